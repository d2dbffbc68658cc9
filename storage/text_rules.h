// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The 8-bit text rules shared by the string table, the languages and the package member names: no character
// set conversion, case folding of ASCII letters only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lk {

// Lines end with CR LF, CR or LF; a zero byte ends the text. A final line ending adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Without the spaces (and control characters) at both ends.
std::string_view TrimSpaces(std::string_view text);

// Without its first and last character (the quotes of a value, which are not verified).
std::string_view StripQuotes(std::string_view text);

std::string UpperCase(std::string_view text);
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view prefix);

// The extension of a file or member name with its dot, upper-cased ("" when there is none).
std::string UpperExtension(std::string_view name);

// Whether names holds name, compared ignoring case.
bool ContainsName(const std::vector<std::string>& names, std::string_view name);

}  // namespace lk
