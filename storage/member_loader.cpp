// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The member loaders of TSimulatorFileSystem.
#include <exception>
#include <string>

#include "base/log.h"
#include "storage/file_system.h"
#include "storage/member_decoding.h"
#include "storage/resource_limits.h"
#include "storage/storage_error.h"
#include "storage/text_rules.h"

namespace lk {

// This builds the second line of the fatal message, e.g. "games/a.zip: the picture "Back.jpg"
// cannot be decoded (Bad JPEG: too many scans)".
std::string PictureDecodeDetail(const std::string& packagePath, std::string_view name, const std::exception& failure) {
  return packagePath + ": the picture \"" + std::string(name) + "\" cannot be decoded (" + failure.what() + ")";
}

void TSimulatorFileSystem::LoadFile(TZipFile& archive, std::string_view name, TMemoryStream& stream) {
  Log->BeginBlock("Open file " + std::string(name));
  try {
    // Extraction is capped at MaxMemberSizeOf(name). Any failure ends the program, so a caller
    // always gets the whole member.
    archive.ExtractFile(name, stream, MaxMemberSizeOf(name));
  } catch (const std::exception& failure) {
    // The next line names the package and says why.
    Log->Fatal("Cannot deflate file " + std::string(name) + "\r" + FailureDetail(failure));
  }
  // The stream is rewound so that readers start at the first byte, whatever position extraction
  // left.
  stream.Seek(0);
  Log->EndBlock();
}

// Reading, reporting and decoding are separate steps. The read step stores its failure instead of
// throwing, ReportPictureRead turns it or an unknown extension into a fatal log line, and only
// then is the picture decoded.
Bitmap TSimulatorFileSystem::LoadGraphicFrom(TZipFile& archive, std::string_view name) {
  const PackedPicture packed = ReadPictureFrom(archive, name);
  ReportPictureRead(packed);
  try {
    return DecodePicture(packed);
  } catch (const std::exception& failure) {
    Log->Fatal(kCannotLoadGraphic + packed.name + "\r" + PictureDecodeDetail(archive.Path(), packed.name, failure));
  }
}

PackedPicture TSimulatorFileSystem::ReadPictureFrom(TZipFile& archive, std::string_view name) {
  PackedPicture packed;
  packed.name = name;
  try {
    // The failure is kept in packed.readFailure, so this function returns normally even when
    // extraction fails. The stream is still rewound below.
    archive.ExtractFile(name, packed.bytes, MaxMemberSizeOf(name));
  } catch (const std::exception& failure) {
    packed.readFailure = FailureDetail(failure);
  }
  packed.bytes.Seek(0);
  return packed;
}

void TSimulatorFileSystem::ReportPictureRead(const PackedPicture& packed) {
  Log->BeginBlock("Open file " + packed.name);
  // The failure's line names the package and says why.
  if (packed.readFailure) Log->Fatal("Cannot deflate file " + packed.name + "\r" + *packed.readFailure);
  Log->EndBlock();
  const std::string extension = UpperExtension(packed.name);
  // The extension is checked in upper case, so ".bmp" and ".Jpg" also pass.
  if (extension != ".BMP" && extension != ".JPG") Log->Fatal("Graphic file format undefined in file " + packed.name);
}

Bitmap TSimulatorFileSystem::DecodePicture(const PackedPicture& packed) {
  // Every name that is not ".JPG" is decoded as BMP; ReportPictureRead has already limited the
  // names to these two extensions.
  const PictureFormat format = UpperExtension(packed.name) == ".JPG" ? PictureFormat::Jpeg : PictureFormat::Bmp;
  return DecodePictureMember(format, packed.bytes.View());
}

void TSimulatorFileSystem::LoadWaveFrom(TZipFile& archive, std::string_view name, Wave& wave) {
  TMemoryStream stream;
  // LoadFile already ends the program on an extraction failure, so only decoding can fail here.
  // That message names the package path and the decoder's reason.
  LoadFile(archive, name, stream);
  try {
    wave = DecodeWaveMember(stream.View());
  } catch (const std::exception& failure) {
    Log->Fatal("Cannot load wave-file " + std::string(name) + "\r" + archive.Path() + ": the sound \"" +
               std::string(name) + "\" cannot be read as a wave (" + failure.what() + ")");
  }
}

}  // namespace lk
