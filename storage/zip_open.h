// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Opening a ZIP archive for minizip's unz functions through the program's own file opening, so that a FIFO
// or device named like a package is refused instead of blocking the program.
#pragma once

#include <unzip.h>

#include <string>

namespace lk {

// The open archive, or null when the path is not a regular, readable ZIP archive. Close it with unzClose.
unzFile OpenZipArchive(const std::string& path);

}  // namespace lk
