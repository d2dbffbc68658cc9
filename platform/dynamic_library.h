// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A shared library loaded by path, its exports looked up by name; unloaded with the object.
#pragma once

#include <memory>
#include <string>

namespace lk {

class DynamicLibrary {
 public:
  // Null on failure, with the loader's reason in *error when given.
  static std::unique_ptr<DynamicLibrary> Load(const std::string& path, std::string* error = nullptr);
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  // The address of an export, null when there is none.
  void* Symbol(const std::string& name) const;

  template <typename Function>
  Function* Lookup(const std::string& name) const {
    return reinterpret_cast<Function*>(Symbol(name));
  }

 private:
  explicit DynamicLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace lk
