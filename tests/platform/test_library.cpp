// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A tiny shared library for the dynamic library tests.
extern "C" __attribute__((visibility("default"))) int LkTestAnswer() { return 42; }
