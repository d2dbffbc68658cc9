// A game module that lacks the required "Iterate".
#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT void Initialize() {}
EXPORT void Finalize() {}
EXPORT void Iterat() {}
