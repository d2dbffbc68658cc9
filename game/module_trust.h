// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Game modules are code from packages: before one is loaded its SHA-256 digest must be on the list the build
// writes for the bundled modules ("TrustedModules.txt" beside the program's own base package) or on the user's
// own list beside the settings file ("UserTrustedModules.txt"). Both hold one "<sha256 hex>  <module file name>"
// per line. A module on neither list is loaded only when the user says yes to a question naming the game and the
// digest.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "storage/program_folders.h"

namespace lk {

// Asks a yes/no question and blocks until it is answered; true for yes.
using TrustQuestion = std::function<bool(const std::string& caption, const std::string& text)>;

// Whether a line of the list starts with the digest (compared ignoring case). A missing or unreadable list
// holds nothing; only its first MiB is read.
bool ListHoldsDigest(const std::string& listFile, std::string_view digest);

// The question asked for a module on neither list.
std::string TrustQuestionText(std::string_view gameName, std::string_view digest);

class TModuleTrust {
 public:
  // The lists are the folders' own. Without a question every untrusted module is refused.
  TModuleTrust(const TProgramFolders& folders, TrustQuestion ask)
      : trustedList_(folders.TrustedModulesFile()), userList_(folders.UserTrustedModulesFile()), ask_(std::move(ask)) {}

  // A module that is no shared library for this machine (the ELF check of lkpack) ends the program with the
  // reason before anything else, and so does one lacking the game interface before it is offered for trust.
  // Otherwise true when the module's digest is on either list, or the user trusts it now (it is then added to
  // the user's list). False when the user says no; that is written to the log. Needs Log.
  bool Approve(std::span<const uint8_t> module, const std::string& moduleName, const std::string& gameName) const;

 private:
  std::string trustedList_;
  std::string userList_;
  TrustQuestion ask_;
};

}  // namespace lk
