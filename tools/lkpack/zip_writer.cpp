// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/zip_writer.h"

#include <zip.h>

#include <stdexcept>
#include <system_error>

namespace lk {

// path_ is declared before temporary_, so it is already set when the temporary name is built from
// it; for example "game.lk" is written as "game.lk.part".
ZipWriter::ZipWriter(std::filesystem::path path) : path_(std::move(path)), temporary_(path_.string() + ".part") {
  // APPEND_STATUS_CREATE starts a new archive in place of any file already at that name.
  zip_ = zipOpen64(temporary_.c_str(), APPEND_STATUS_CREATE);
  if (zip_ == nullptr) throw std::runtime_error(path_.string() + ": cannot create the package");
}

ZipWriter::~ZipWriter() {
  // Finish sets zip_ to null, so a finished writer skips this cleanup.
  if (zip_ == nullptr) return;
  // Without Finish, the half-written archive is closed and deleted, and any error is ignored
  // because a destructor must not throw.
  zipClose(zip_, nullptr);
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

void ZipWriter::Add(const std::string& name, std::span<const uint8_t> bytes, ZipMethod method) {
  // A fixed time stamp: the same sources give the same package.
  zip_fileinfo info{};
  info.tmz_date.tm_year = 2026;
  info.tmz_date.tm_mon = 0;
  info.tmz_date.tm_mday = 1;
  const bool deflated = method == ZipMethod::Deflated;
  // Stored members use method 0 at level 0; the last argument asks for zip64 headers for members
  // of 4 GiB or more.
  if (zipOpenNewFileInZip64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, deflated ? Z_DEFLATED : 0,
                            deflated ? Z_BEST_COMPRESSION : 0, bytes.size() >= 0xFFFFFFFFu) != ZIP_OK ||
      zipWriteInFileInZip(zip_, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK ||
      zipCloseFileInZip(zip_) != ZIP_OK)
    throw std::runtime_error(path_.string() + ": cannot write member " + name);
}

void ZipWriter::Finish() {
  // zip_ is cleared at once so the destructor never closes the archive again, even when this
  // throws below.
  const int closed = zipClose(zip_, nullptr);
  zip_ = nullptr;
  std::error_code error;
  // The rename is tried only after a good close, and error then holds its failure.
  if (closed == ZIP_OK) std::filesystem::rename(temporary_, path_, error);
  if (closed != ZIP_OK || error) {
    // On either failure the temporary file is removed and the real name is left as it was.
    std::filesystem::remove(temporary_, error);
    throw std::runtime_error(path_.string() + ": cannot finish the package");
  }
}

}  // namespace lk
