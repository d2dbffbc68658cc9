// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Walks a folder: reports the files that match a mask and every sub-folder, optionally descending.
#pragma once

#include <functional>
#include <string>

namespace lk {

class TVemloScanner {
 public:
  using TFileEvent = std::function<void(TVemloScanner& sender, const std::string& path)>;

  std::string Mask = "*.*";  // letters match without regard to case
  bool Recursive = true;
  TFileEvent OnFile;
  TFileEvent OnDirectory;

  // folder ends with "/". Entries come in byte order of their names. A folder that does not exist holds
  // nothing; one that cannot be listed throws EStorageError.
  void Scan(const std::string& folder);
};

}  // namespace lk
