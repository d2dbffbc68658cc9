// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace lk {

std::string Sha256Hex(std::span<const uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // EVP_Digest answers 1 on success. For SHA-256 the length is 32, which gives 64 digits.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("cannot compute SHA-256");
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    // The high nibble comes first: a byte 0x3A becomes "3a".
    text.push_back(Hex[digest[i] >> 4]);
    text.push_back(Hex[digest[i] & 15]);
  }
  return text;
}

}  // namespace lk
