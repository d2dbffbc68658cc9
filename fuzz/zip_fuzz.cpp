// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Opens, lists and extracts every member of an archive made of the input.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/zip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader opens archives by path; an in-memory file keeps the disk out of the loop.
  static const int fd = memfd_create("zip_fuzz", 0);
  if (fd < 0) return 0;
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  try {
    lk::TZipFile zip(path);
    std::vector<std::string> names;
    zip.ReadFileNames(names);
    for (const std::string& name : names) {
      lk::TMemoryStream stream;
      try {
        zip.ExtractFile(name, stream);
      } catch (const lk::EStorageError&) {
      }
    }
  } catch (const lk::EStorageError&) {
  }
  return 0;
}
