#include "game/module_trust.h"

#include <span>
#include <vector>

#include "base/log.h"
#include "base/safe_file.h"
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

bool AppendToList(const std::string& listFile, std::string_view digest, std::string_view moduleName) {
  const std::string line = std::string(digest) + "  " + std::string(moduleName) + "\n";
  try {
    const TFileHandle file = OpenForAppending(listFile);
    WriteAll(file, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()), listFile);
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
  const std::string digest = Sha256Hex(module);
  const std::string& userList = userList_;
  if (ListHoldsDigest(trustedList_, digest) || ListHoldsDigest(userList, digest)) return true;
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
