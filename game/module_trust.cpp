#include "game/module_trust.h"

#include <fstream>
#include <vector>

#include "shell/log.h"
#include "storage/text_rules.h"
#include "tools/lkpack/sha256.h"

namespace lk {

namespace {

constexpr std::streamsize kListReadLimit = 1024 * 1024;

std::string ReadListText(const std::string& listFile) {
  std::ifstream file(listFile, std::ios::binary);
  if (!file) return {};
  std::string text(static_cast<size_t>(kListReadLimit), '\0');
  file.read(text.data(), kListReadLimit);
  text.resize(static_cast<size_t>(file.gcount()));
  return text;
}

bool AppendToList(const std::string& listFile, std::string_view digest, std::string_view moduleName) {
  std::ofstream file(listFile, std::ios::binary | std::ios::app);
  file << digest << "  " << moduleName << "\n";
  file.flush();
  return static_cast<bool>(file);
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
