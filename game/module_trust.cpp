// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/module_trust.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <span>
#include <vector>

#include "base/log.h"
#include "base/safe_file.h"
#include "storage/module_file_check.h"
#include "storage/sha256.h"
#include "storage/text_rules.h"

namespace lk {

namespace {

constexpr size_t kListReadLimit = 1024 * 1024;

// A list that cannot be read (missing, not a regular file, larger than any list) trusts nothing.
std::string ReadListText(const std::string& listFile) {
  try {
    return ReadWholeFile(listFile, kListReadLimit);
  } catch (const EFileError&) {
    return {};
  }
}

// The list is rewritten whole (a line appended in place could be half written at a power cut). Another copy of
// the program may add to the same list at the same time: the lock on the folder keeps either from losing the
// other's line.
bool AppendToList(const std::string& listFile, std::string_view digest, std::string_view moduleName) {
  const size_t slash = listFile.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : listFile.substr(0, slash + 1);
  const TFileHandle folderHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderHandle) return false;
  while (::flock(folderHandle.Get(), LOCK_EX) != 0)
    if (errno != EINTR) return false;
  std::string text;
  struct stat status {};
  if (::lstat(listFile.c_str(), &status) == 0) {
    // A list that is there but cannot be read is left as it is rather than replaced by one line.
    try {
      text = ReadWholeFile(listFile, kListReadLimit);
    } catch (const EFileError&) {
      return false;
    }
  }
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += std::string(digest) + "  " + std::string(moduleName) + "\n";
  try {
    WriteFileDurably(listFile, text);
    return true;
  } catch (const EFileError&) {
    return false;
  }
}

}  // namespace

bool ListHoldsDigest(const std::string& listFile, std::string_view digest) {
  for (const std::string& line : SplitLines(ReadListText(listFile))) {
    const std::string_view trimmed = TrimSpaces(line);
    const std::string_view first = trimmed.substr(0, trimmed.find_first_of(" \t"));
    if (SameTextIgnoringCase(first, digest)) return true;
  }
  return false;
}

std::string TrustQuestionText(std::string_view gameName, std::string_view digest) {
  return "The game \"" + std::string(gameName) +
         "\" comes with a game module that is not on the list of trusted modules.\n\nSHA-256: " +
         std::string(digest) +
         "\n\nA game module runs with all the rights of this program. Trust this module and start the game?";
}

bool TModuleTrust::Approve(std::span<const uint8_t> module, const std::string& moduleName,
                           const std::string& gameName) const {
  // What is no shared library for this machine cannot load whoever trusts it: refused first, with the reason
  // lkpack check gives.
  const auto refuse = [&](const char* text, const std::string& problem) {
    Log->Fatal(text + moduleName + "\rThe game \"" + gameName + "\": the module \"" + moduleName + "\" " + problem);
  };
  try {
    SharedLibraryExports(module);
  } catch (const std::runtime_error& problem) {
    refuse("Cannot load module ", problem.what());
  }
  const std::string digest = Sha256Hex(module);
  const std::string& userList = userList_;
  if (ListHoldsDigest(trustedList_, digest) || ListHoldsDigest(userList, digest)) return true;
  // Nor is a module offered for trust that lacks the game interface (a trusted one hears it from the loader).
  if (const std::optional<std::string> problem = ModuleLoadProblem(module)) refuse("Incorrect module ", *problem);
  const std::string described = "Game module " + moduleName + " of " + gameName + " (SHA-256 " + digest + ")";
  if (!ask_ || !ask_("Untrusted game module", TrustQuestionText(gameName, digest))) {
    Log->Write(described + " is not trusted: the game is not started");
    return false;
  }
  Log->Write(described + " trusted by the user");
  if (!AppendToList(userList, digest, moduleName)) Log->Write("Cannot write " + userList);
  return true;
}

}  // namespace lk
