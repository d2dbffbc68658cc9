// A tiny shared library for the dynamic library tests.
extern "C" __attribute__((visibility("default"))) int LkTestAnswer() { return 42; }
