// The exception that storage classes raise: it carries the text the caller reports or wraps.
#pragma once

#include <stdexcept>
#include <string>

namespace lk {

class EStorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reading past the end of a memory stream.
class EStreamReadError : public EStorageError {
 public:
  EStreamReadError() : EStorageError("Stream read error") {}
};

}  // namespace lk
