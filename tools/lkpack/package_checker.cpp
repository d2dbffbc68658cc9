// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/package_checker.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "shell/picture_table.h"
#include "storage/game_description.h"
#include "storage/language.h"
#include "storage/member_decoding.h"
#include "storage/module_file_check.h"
#include "storage/resource_limits.h"
#include "storage/text_rules.h"
#include "storage/zip_file.h"
#include "tools/lkpack/module_probe.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// A private folder for the package's module while it is probed, removed afterwards.
class TemporaryFolder {
 public:
  // mkdtemp replaces the X's in place, so the string's buffer becomes the created folder's path.
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "lkpack-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    // The error_code keeps the destructor from throwing.
    fs::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Gathers every problem instead of stopping at the first; Run returns them all, empty when none
// was found.
class Checker {
 public:
  Checker(const fs::path& package, const CheckOptions& options, std::vector<std::string>* notes)
      : package_(package), options_(options), notes_(notes) {}

  std::vector<std::string> Run() {
    try {
      // An archive that cannot be opened is the only problem reported, since nothing else can be
      // read.
      zip_ = std::make_unique<TZipFile>(package_.string());
    } catch (const std::exception& error) {
      Problem("cannot be opened as a ZIP archive (" + FailureReason(error) + ")");
      return problems_;
    }
    // A description member makes it a game; otherwise Strings.txt makes it a base or language
    // package.
    if (const std::optional<std::string> description = FindDescriptionMember(zip_->FileNames())) {
      CheckGame(*description);
    } else if (ContainsName(zip_->FileNames(), "Strings.txt")) {
      CheckBase();
    } else {
      Problem("is neither a game package (no .cfg member) nor a base file (no Strings.txt)");
    }
    return problems_;
  }

 private:
  void Problem(const std::string& text) { problems_.push_back(text); }
  void Note(const std::string& text) {
    if (notes_ != nullptr) notes_->push_back(text);
  }

  // The member's bytes, or nothing after reporting why not.
  std::optional<std::vector<uint8_t>> Extract(const std::string& what, const std::string& name) {
    // A missing or unextractable member becomes a problem and an empty result; callers just skip
    // their check.
    if (!ContainsName(zip_->FileNames(), name)) {
      Problem(what + " \"" + name + "\" is missing from the package");
      return std::nullopt;
    }
    TMemoryStream stream;
    try {
      // The program's own bound for this kind of member.
      zip_->ExtractFile(name, stream, MaxMemberSizeOf(name));
    } catch (const std::exception& error) {
      Problem(what + " \"" + name + "\" cannot be extracted (" + FailureReason(error) + ")");
      return std::nullopt;
    }
    return std::move(stream.Bytes());
  }

  std::optional<Bitmap> Picture(const std::string& what, const std::string& name) {
    const std::string extension = UpperExtension(name);
    // The extension is checked before extracting; the message repeats the program's own wording
    // for this failure.
    if (extension != ".BMP" && extension != ".JPG") {
      Problem(what + " \"" + name + "\" is neither .bmp nor .jpg (Graphic file format undefined in file " + name + ")");
      return std::nullopt;
    }
    const auto bytes = Extract(what, name);
    if (!bytes) return std::nullopt;
    try {
      return DecodePictureMember(extension == ".JPG" ? PictureFormat::Jpeg : PictureFormat::Bmp, *bytes);
    } catch (const std::exception& error) {
      Problem(what + " \"" + name + "\" cannot be decoded (" + error.what() + ")");
      return std::nullopt;
    }
  }

  void Sound(const std::string& what, const std::string& name) {
    const auto bytes = Extract(what, name);
    if (!bytes) return;
    try {
      DecodeWaveMember(*bytes);
    } catch (const std::exception& error) {
      Problem(what + " \"" + name + "\" cannot be read as a wave (" + error.what() + ")");
    }
  }

  void CheckGame(const std::string& descriptionName) {
    const auto bytes = Extract("the description", descriptionName);
    // An unreadable description ends the game check, since every later check needs its names.
    if (!bytes) return;
    GameDescription d;
    try {
      d = ReadGameDescription(*bytes);
    } catch (const EDescriptionError& error) {
      Problem(error.Detail());
      return;
    } catch (const std::exception& error) {
      Problem(std::string(error.what()));
      return;
    }
    // After the body problems, the module and every member are still checked, so one run lists
    // them all.
    for (const std::string& problem : DescriptionBodyProblems(d)) Problem(problem);

    CheckModule(d);
    Picture("face picture 1", d.Bitmap1);
    Picture("face picture 2", d.Bitmap2);
    for (size_t i = 0; i < d.Sounds.size(); ++i) Sound("sound " + std::to_string(i), d.Sounds[i].Name);
    for (size_t i = 0; i < d.Segments.size(); ++i)
      Picture("segment " + std::to_string(i) + " picture", d.Segments[i].Name);
    Picture("the preview", "Preview1.bmp");
    Picture("the preview", "Preview2.bmp");
  }

  void CheckModule(const GameDescription& d) {
    // The member is extracted and checked as a file even when a built module is what gets probed.
    const auto module = Extract("the module", d.Plugin);
    if (!module) return;
    // Looked at before anything runs it: what is not a game module for this machine is never loaded.
    if (const std::optional<std::string> problem = ModuleFileProblem(*module)) {
      Problem("the module \"" + d.Plugin + "\" " + *problem);
      return;
    }
    fs::path library;
    std::unique_ptr<TemporaryFolder> folder;
    // filename() drops any folder part of Plugin, so the built module is always looked up directly
    // in moduleDir.
    const fs::path built = options_.moduleDir ? *options_.moduleDir / fs::path(d.Plugin).filename() : fs::path();
    if (options_.moduleDir && !d.Plugin.empty() && fs::is_regular_file(built)) {
      std::ifstream file(built, std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      // A mismatch is a problem, but the built file is still the one probed.
      if (bytes != *module) Problem("the module \"" + d.Plugin + "\" differs from the built " + built.string());
      library = built;
    } else if (options_.runPackageModule) {
      try {
        // The folder lives until this function returns, past the probe, and is then removed.
        folder = std::make_unique<TemporaryFolder>();
        library = folder->Path() / "module.so";
        std::ofstream file(library, std::ios::binary);
        file.write(reinterpret_cast<const char*>(module->data()), static_cast<std::streamsize>(module->size()));
        if (!file) throw std::runtime_error("cannot save the module for the probe");
      } catch (const std::exception& error) {
        Problem(error.what());
        return;
      }
    } else {
      Note("the segment count was not compared with the module: no built module \"" + d.Plugin +
           "\" (--module-dir), and the package's own module runs only with --run-module");
      return;
    }
    try {
      const ModuleProbe probe = ProbeModule(options_.probeProgram, library);
      // The segment count written by the module must equal the number of segments in the
      // description.
      if (static_cast<size_t>(probe.segmentCount) != d.Segments.size())
        Problem("the description has " + std::to_string(d.Segments.size()) + " segments but the module drives " +
                std::to_string(probe.segmentCount));
    } catch (const std::exception& error) {
      Problem("the module \"" + d.Plugin + "\" cannot be probed: " + error.what());
    }
  }

  void CheckBase() {
    const auto strings = Extract("the string table", "Strings.txt");
    if (strings) {
      const std::string text(strings->begin(), strings->end());
      try {
        ReadLanguageHeader(text);
      } catch (const std::exception& error) {
        Problem("Strings.txt has a bad header (" + std::string(error.what()) + ")");
      }
      bool section = false;
      // Case-insensitive search for the [STRINGS] line; it stops comparing once found.
      for (const std::string& line : SplitLines(text)) section = section || UpperCase(line) == "[STRINGS]";
      if (!section) Problem("Strings.txt has no [STRINGS] line, so it holds no texts");
    }
    // Only a package named Base.lkp must carry every interface picture from row 1 on and every
    // interface sound.
    if (SameName(package_.filename().string(), "Base.lkp")) {
      for (size_t row = 1; row < ImageInfos.size(); ++row)
        if (!ContainsName(zip_->FileNames(), ImageInfos[row].FileName))
          Problem("the interface picture \"" + ImageInfos[row].FileName + "\" is missing");
      for (const TSoundInfo& sound : SoundInfos)
        if (!ContainsName(zip_->FileNames(), sound.FileName))
          Problem("the interface sound \"" + sound.FileName + "\" is missing");
    }
    // True only when exactly one flag is present.
    if (ContainsName(zip_->FileNames(), "Flag1.bmp") != ContainsName(zip_->FileNames(), "Flag2.bmp"))
      Problem("a language needs both Flag1.bmp and Flag2.bmp, or neither");
    // Every picture and sound member is decoded, listed or not.
    for (const std::string& name : zip_->FileNames()) {
      const std::string extension = UpperExtension(name);
      if (extension == ".BMP" || extension == ".JPG") Picture("the picture", name);
      if (extension == ".WAV") Sound("the sound", name);
    }
  }

  fs::path package_;
  // Held by reference: the options must outlive the Checker, which CheckPackage ensures.
  const CheckOptions& options_;
  std::vector<std::string>* notes_;
  std::unique_ptr<TZipFile> zip_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckPackage(const fs::path& package, const CheckOptions& options,
                                      std::vector<std::string>* notes) {
  return Checker(package, options, notes).Run();
}

}  // namespace lk
