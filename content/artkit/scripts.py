# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

"""Loading the art scripts, which live in the package folders (no Python packages) beside what they draw."""

import os
import types


def load(path):
    """The Python file at path as a module of its own, named after its place under content/."""
    parts = os.path.normpath(os.path.abspath(path)).split(os.sep)
    name = "content_" + "_".join(parts[-3:]).removesuffix(".py")
    module = types.ModuleType(name)
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        code = compile(source.read(), path, "exec")
    exec(code, module.__dict__)
    return module


def load_beside(script, file_name):
    """The Python file `file_name` in the folder of `script` (a module's __file__)."""
    return load(os.path.join(os.path.dirname(os.path.abspath(script)), file_name))
