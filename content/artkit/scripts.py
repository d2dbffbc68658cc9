"""Loading the art scripts, which live in the package folders (no Python packages) beside what they draw."""

import importlib.util
import os


def load(path):
    """The Python file at path as a module of its own, named after its place under content/."""
    parts = os.path.normpath(os.path.abspath(path)).split(os.sep)
    name = "content_" + "_".join(parts[-3:]).removesuffix(".py")
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def load_beside(script, file_name):
    """The Python file `file_name` in the folder of `script` (a module's __file__)."""
    return load(os.path.join(os.path.dirname(os.path.abspath(script)), file_name))
