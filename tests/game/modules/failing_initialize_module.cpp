// A game module whose Initialize fails.
#include <cstdint>
#include <stdexcept>

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT void Initialize() { throw std::runtime_error("no memory for the game"); }
EXPORT void Finalize() {}
EXPORT void Iterate(uint32_t, int32_t, uint8_t*, int32_t*) {}
