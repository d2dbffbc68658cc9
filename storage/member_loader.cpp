// The member loaders of TSimulatorFileSystem.
#include <exception>
#include <string>

#include "base/log.h"
#include "storage/file_system.h"
#include "storage/member_decoding.h"
#include "storage/resource_limits.h"
#include "storage/text_rules.h"

namespace lk {

void TSimulatorFileSystem::LoadFile(TZipFile& archive, std::string_view name, TMemoryStream& stream) {
  Log->BeginBlock("Open file " + std::string(name));
  try {
    archive.ExtractFile(name, stream, MaxMemberSizeOf(name));
  } catch (const std::exception& failure) {
    // The archive's own text names the package.
    Log->Fatal("Cannot deflate file " + std::string(name) + "\r" + failure.what());
  }
  stream.Seek(0);
  Log->EndBlock();
}

Bitmap TSimulatorFileSystem::LoadGraphicFrom(TZipFile& archive, std::string_view name) {
  TMemoryStream stream;
  LoadFile(archive, name, stream);
  const std::string extension = UpperExtension(name);
  if (extension != ".BMP" && extension != ".JPG")
    Log->Fatal("Graphic file format undefined in file " + std::string(name));
  try {
    return DecodePictureMember(extension == ".JPG" ? PictureFormat::Jpeg : PictureFormat::Bmp, stream.View());
  } catch (const std::exception&) {
    Log->Fatal("Cannot load graphic-file " + std::string(name));
  }
}

void TSimulatorFileSystem::LoadWaveFrom(TZipFile& archive, std::string_view name, Wave& wave) {
  TMemoryStream stream;
  LoadFile(archive, name, stream);
  try {
    wave = DecodeWaveMember(stream.View());
  } catch (const std::exception&) {
    Log->Fatal("Cannot load wave-file " + std::string(name));
  }
}

}  // namespace lk
