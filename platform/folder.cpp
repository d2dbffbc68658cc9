// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/folder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace lk {

namespace {

bool SameLetter(char a, char b) {
  // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative values.
  // Case is folded by the current C locale.
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
  // Greedy match with one backtrack point: linear in practice and never recursive, whatever the mask.
  size_t n = 0;
  size_t m = 0;
  // starMask is the position of the latest '*' in the mask and starName the name position its
  // match began at. On a mismatch the star takes one more name character and matching resumes
  // after the star. For "A.LKP" against "*.lkp": '.' fails on 'A', the star takes 'A', and the
  // rest matches.
  size_t starMask = std::string::npos;
  size_t starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && SameLetter(mask[m], name[n])))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& mask) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives an empty list. An error while stepping stops the listing
  // with the names found so far. An entry whose type cannot be read is skipped.
  std::filesystem::directory_iterator it(folder, error);
  if (error) return names;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (MatchesMask(name, mask)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace lk
