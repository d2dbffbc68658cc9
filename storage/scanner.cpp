// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/scanner.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/folder.h"
#include "storage/storage_error.h"

namespace lk {

void TVemloScanner::Scan(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Only a folder that is known not to exist is skipped quietly. If the existence test itself
  // fails, the listing below is still tried.
  if (!fs::exists(fs::path(folder), error) && !error) return;
  std::vector<std::string> files, folders;
  fs::directory_iterator it(fs::path(folder), error);
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    const std::string name = it->path().filename().string();
    // is_directory follows links, and a failed type test reads as not a folder, so such entries
    // are reported as files.
    if (!it->is_directory(typeError))
      files.push_back(name);
    else if (!it->is_symlink(typeError))  // a linked folder could lead back up the tree
      folders.push_back(name);
  }
  if (error) throw EStorageError("Cannot list folder " + folder);
  // Sorting gives byte order, and all files are reported before any sub-folder.
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  for (const std::string& name : files)
    if (OnFile && MatchesMask(name, Mask)) OnFile(*this, folder + name);
  for (const std::string& name : folders) {
    // Each folder is reported before its contents. Its path has no trailing slash, unlike the one
    // passed to Scan.
    if (OnDirectory) OnDirectory(*this, folder + name);
    if (Recursive) Scan(folder + name + "/");
  }
}

}  // namespace lk
