// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Listing the files of a folder by a mask such as "*.LKP".
#pragma once

#include <string>
#include <vector>

namespace lk {

// Whether a file name matches a mask of '*' (any run of characters) and '?' (one character), comparing
// letters without regard to case.
bool MatchesMask(const std::string& name, const std::string& mask);

// The names (not paths) of the regular files in the folder that match the mask, sorted by byte value.
// A missing or unreadable folder gives an empty list.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& mask);

}  // namespace lk
