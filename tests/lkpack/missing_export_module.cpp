// A library that lacks Iterate, for the module file check: it must not pass as a game module.
extern "C" __attribute__((visibility("default"))) void Initialize() {}
extern "C" __attribute__((visibility("default"))) void Finalize() {}
