// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/package_builder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/member_decoding.h"
#include "storage/packed_resource.h"
#include "storage/text_rules.h"
#include "storage/zip_file.h"
#include "tools/lkpack/bmp_writer.h"
#include "tools/lkpack/font_sheet.h"
#include "tools/lkpack/game_screen.h"
#include "tools/lkpack/jpeg_writer.h"
#include "tools/lkpack/manifest.h"
#include "tools/lkpack/module_probe.h"
#include "tools/lkpack/svg_document.h"
#include "tools/lkpack/text_1252.h"
#include "tools/lkpack/tone.h"
#include "tools/lkpack/wav_writer.h"
#include "tools/lkpack/zip_writer.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// Name under which the game description is stored; it goes through Add like every other member, so
// the duplicate and length checks apply to it too.
constexpr const char* DescriptionMember = "Game.cfg";
constexpr int32_t PreviewWidth = 432;   // 144 x 96 layout units, three pixels each
constexpr int32_t PreviewHeight = 288;
// Upper bound for every Width and Height read from the manifest; RequireNumber rejects anything
// outside 1 (or the stated minimum) to this value.
constexpr int64_t MaxPictureSide = 16384;
// Extra style rules handed to SvgDocument when rendering the face: this one hides elements of
// class when-down, giving the first face picture, and the next hides when-up, giving the second,
// so one drawing yields both looks.
constexpr const char* NormalLook = ".when-down { display: none !important; }";
constexpr const char* PressedLook = ".when-up { display: none !important; }";

// One archive entry. Entries are written in the order they were added; packed entries go through
// PackResource and are stored uncompressed.
struct Member {
  std::string name;
  std::vector<uint8_t> bytes;
  bool packed = false;
};

// Splits on ';', trims each item and drops empty ones, so "a; ;b;" gives ["a", "b"] and an empty
// text gives an empty list. The loop runs while start <= size so the text after the last ';' is
// still taken.
std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view item = TrimSpaces(text.substr(start, end - start));
    if (!item.empty()) items.emplace_back(item);
    start = end + 1;
  }
  return items;
}

// A member name with one printf-style number ("%d", "%02d") filled in. Done by hand: the pattern comes
// from a file and must never reach a real format function.
std::string FillNumber(const TManifestGroup& group, const std::string& pattern, int32_t number) {
  // Takes the first '%' and the first 'd' after it. Fail is relied on not to return, so npos is
  // never used past this check.
  const size_t percent = pattern.find('%');
  size_t end = percent == std::string::npos ? std::string::npos : pattern.find('d', percent);
  if (end == std::string::npos) group.Fail("Member \"" + pattern + "\" needs one number such as %02d");
  // Whatever sits between '%' and 'd' must be digits only, so "%5xd" is refused; an empty width
  // means no padding.
  const std::string width = pattern.substr(percent + 1, end - percent - 1);
  size_t digits = 0;
  for (char c : width)
    if (c < '0' || c > '9') group.Fail("Member \"" + pattern + "\" has an unknown number format");
  if (!width.empty()) digits = std::stoul(width);
  // At most nine digits of width, and no second '%' after the placeholder, so "a%d%d" fails.
  if (digits > 9 || pattern.find('%', end) != std::string::npos)
    group.Fail("Member \"" + pattern + "\" has an unknown number format");
  std::string text = std::to_string(number);
  // Pads with leading zeros: "Seg%03d.bmp" with 7 gives "Seg007.bmp", with 1234 gives
  // "Seg1234.bmp" (wider numbers are never cut).
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return pattern.substr(0, percent) + text + pattern.substr(end + 1);
}

// Collects members in members_ and records in inputs_ every path it looks at, found or not, for
// the depfile. A failing check throws through Fail, so nothing is written once any check fails.
class Builder {
 public:
  // The manifest is the first input, so editing it rebuilds the package.
  explicit Builder(const BuildOptions& options) : options_(options), manifest_(options.manifest) {
    inputs_.insert(fs::absolute(options.manifest).lexically_normal().string());
  }

  // For a game, BuildGame adds the generated members first; extra members from the Members group
  // follow, and Add rejects any that repeat a generated name. The package is written before the
  // depfile.
  void Run() {
    const TManifestGroup root = manifest_.Root();
    const std::string kind = root.RequireText("Kind");
    if (kind == "game") {
      BuildGame(root);
    } else if (kind != "base" && kind != "language") {
      root.Fail("Kind must be \"base\", \"language\" or \"game\", not \"" + kind + "\"");
    }
    if (const auto members = root.Group("Members"))
      for (const TManifestGroup& group : members->Groups()) AddMember(group);
    // Base and language packages must end up with a Strings.txt member, whichever From produced
    // it.
    if (kind != "game" && !HasMember("Strings.txt")) root.Fail("a " + kind + " package needs a member Strings.txt");
    WritePackage();
    WriteDepfile();
  }

 private:
  std::vector<uint8_t> ReadInput(const fs::path& path, const TManifestGroup& group) {
    // Recorded before opening, so even an unreadable file appears in the depfile.
    inputs_.insert(fs::absolute(path).lexically_normal().string());
    std::ifstream file(path, std::ios::binary);
    if (!file) group.Fail("cannot read " + path.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  fs::path Input(const TManifestGroup& group, std::string_view key) {
    // The path is recorded even when it is missing, so the build reruns once the file appears.
    const fs::path path = manifest_.Resolve(group.RequireText(key));
    inputs_.insert(fs::absolute(path).lexically_normal().string());
    if (!fs::is_regular_file(path)) group.Fail(std::string(key) + ": " + path.string() + " does not exist");
    return path;
  }

  bool HasMember(std::string_view name) const {
    // Linear scan compared with SameName, the same comparison used for every duplicate check.
    for (const Member& member : members_)
      if (SameName(member.name, name)) return true;
    return false;
  }

  void Add(const TManifestGroup& group, std::string name, std::vector<uint8_t> bytes, bool packed) {
    // Fail throws, so a rejected member is never pushed.
    if (HasMember(name)) group.Fail("member " + name + " is given twice");
    if (name.size() > 255) group.Fail("member name " + name + " is longer than 255 characters");
    const std::string extension = UpperExtension(name);
    // Only these three kinds may be packed; WritePackage packs exactly the members flagged here.
    if (packed && extension != ".BMP" && extension != ".JPG" && extension != ".WAV")
      group.Fail("only pictures (.bmp, .jpg) and sounds (.wav) can be packed: " + name);
    members_.push_back(Member{std::move(name), std::move(bytes), packed});
  }

  // A missing Packed key means not packed; any nonzero number means packed.
  static bool Packed(const TManifestGroup& group) { return group.Number("Packed").value_or(0) != 0; }

  // A picture encoded by the extension of its member name.
  static std::vector<uint8_t> EncodePicture(const TManifestGroup& group, const std::string& name, const Bitmap& picture) {
    // The extension alone chooses the encoder; JPEG quality defaults to 90 when Quality is absent.
    const std::string extension = UpperExtension(name);
    if (extension == ".BMP") return EncodeBmp24(picture);
    if (extension == ".JPG")
      return EncodeJpeg(picture, static_cast<int32_t>(group.Number("Quality").value_or(90)));
    group.Fail("a picture member must end in .bmp or .jpg: " + name);
  }

  void AddMember(const TManifestGroup& group) {
    const std::string& name = group.Name();
    const std::string from = group.RequireText("From");
    // Dispatches on From; every branch ends in Add, so the name checks run for all kinds.
    if (from == "text") {
      Add(group, name, JoinTexts(group), false);
    } else if (from == "svg") {
      const SvgDocument document(Input(group, "File"));
      // Background defaults to colour 0 when not given.
      const auto width = static_cast<int32_t>(group.RequireNumber("Width", 1, MaxPictureSide));
      const auto height = static_cast<int32_t>(group.RequireNumber("Height", 1, MaxPictureSide));
      const Bitmap picture = document.Render(width, height, group.Colour("Background").value_or(0));
      Add(group, name, EncodePicture(group, name, picture), Packed(group));
    } else if (from == "font") {
      FontSheetStyle style;
      style.fontFile = Input(group, "Font").string();
      // A font sheet needs at least 16 by 14 pixels and a Size from 1 to 1024; ink defaults to
      // 0xFFFFFF, paper to 0, and the outline is optional.
      style.width = static_cast<int32_t>(group.RequireNumber("Width", 16, MaxPictureSide));
      style.height = static_cast<int32_t>(group.RequireNumber("Height", 14, MaxPictureSide));
      style.size = static_cast<int32_t>(group.RequireNumber("Size", 1, 1024));
      style.ink = group.Colour("Ink").value_or(0xFFFFFF);
      style.outline = group.Colour("Outline");
      style.paper = group.Colour("Paper").value_or(0);
      Add(group, name, EncodePicture(group, name, DrawFontSheet(style)), Packed(group));
    } else if (from == "tone") {
      Add(group, name, Tone(group, name), Packed(group));
    } else if (from == "file") {
      const fs::path path = Input(group, "File");
      std::vector<uint8_t> bytes = ReadInput(path, group);
      // A file taken as it is must decode with the program's own decoders, so a broken picture or
      // sound stops the build instead of reaching a package.
      CheckDecodes(group, name, bytes);
      Add(group, name, std::move(bytes), Packed(group));
    } else {
      group.Fail("From must be \"text\", \"svg\", \"font\", \"tone\" or \"file\", not \"" + from + "\"");
    }
  }

  std::vector<uint8_t> Tone(const TManifestGroup& group, const std::string& name) {
    // Volume must be 0 to 100. An invalid_argument from the tone text or the encoder is turned
    // into a manifest failure that names this group.
    if (UpperExtension(name) != ".WAV") group.Fail("a tone member must end in .wav: " + name);
    try {
      return EncodeWave(MakeTones(group.RequireText("Tones"),
                                  static_cast<int32_t>(group.RequireNumber("Volume", 0, 100))));
    } catch (const std::invalid_argument& error) {
      group.Fail(error.what());
    }
  }

  // A picture or sound taken as it is must be one the program can read.
  static void CheckDecodes(const TManifestGroup& group, const std::string& name, const std::vector<uint8_t>& bytes) {
    // Only .bmp, .jpg and .wav are decoded; other extensions pass unchecked.
    const std::string extension = UpperExtension(name);
    try {
      if (extension == ".BMP") DecodePictureMember(PictureFormat::Bmp, bytes);
      if (extension == ".JPG") DecodePictureMember(PictureFormat::Jpeg, bytes);
      if (extension == ".WAV") DecodeWaveMember(bytes);
    } catch (const std::exception& error) {
      group.Fail(name + " cannot be read by the program: " + error.what());
    }
  }

  // The files joined in order, with CR LF line ends, in Windows-1252. A listed fragment that is not
  // there yet is left out with a warning: games add their strings as they arrive.
  std::vector<uint8_t> JoinTexts(const TManifestGroup& group) {
    std::string joined;
    size_t found = 0;
    for (const std::string& file : SplitList(group.RequireText("Files"))) {
      // Each listed path is recorded even when missing, so the depfile reruns the build once the
      // fragment arrives.
      const fs::path path = manifest_.Resolve(file);
      inputs_.insert(fs::absolute(path).lexically_normal().string());
      if (!fs::is_regular_file(path)) {
        std::fprintf(stderr, "lkpack: warning: %s: %s is missing and left out\n", group.Where().c_str(),
                     path.string().c_str());
        continue;
      }
      ++found;
      const std::vector<uint8_t> bytes = ReadInput(path, group);
      std::string text;
      try {
        // Text that cannot be expressed in Windows-1252 fails the build with the file's path.
        text = To1252(std::string(bytes.begin(), bytes.end()));
      } catch (const std::exception& error) {
        group.Fail(path.string() + ": " + error.what());
      }
      // Every line, the last included, ends in CR LF whatever the source used.
      for (const std::string& line : SplitLines(text)) joined += line + "\r\n";
    }
    // A list where every fragment is missing is an error; a partly missing one only warns.
    if (found == 0) group.Fail("none of the Files exists");
    return std::vector<uint8_t>(joined.begin(), joined.end());
  }

  // Reads the description, probes the module, renders both faces, checks each segment against the
  // probe, then buttons, sounds and previews. Generated members are kept aside and added at the
  // end in a fixed order: description, module, faces, segments, sounds, previews.
  void BuildGame(const TManifestGroup& root) {
    GameArt art;
    GameDescription& d = art.description;
    const TManifestGroup info = root.RequireGroup("Description");
    d.Plugin = info.RequireText("Plugin");
    d.Name = info.RequireText("Name");
    d.Model = info.RequireText("Model");
    d.Series = info.Text("Series").value_or("");
    d.Manufacturer = info.Text("Manufacturer").value_or("");
    d.Year = info.Text("Year").value_or("");
    d.SimilarTo = info.Text("SimilarTo").value_or("");
    d.Photographer = info.Text("Photographer").value_or("");
    d.Programmer = info.Text("Programmer").value_or("");

    if (!options_.moduleDir) info.Fail("a game package needs --module-dir, the folder of the built modules");
    // The module file is Module plus ".so" in the module folder; it is stored in the package under
    // the Plugin name.
    const fs::path module = *options_.moduleDir / (info.RequireText("Module") + ".so");
    if (!fs::is_regular_file(module)) info.Fail("the built module " + module.string() + " does not exist");
    ModuleProbe probe;
    try {
      // Any probe failure is reported against the Description group with the module's path.
      probe = ProbeModule(options_.probeProgram, module);
    } catch (const std::exception& error) {
      info.Fail(module.string() + ": " + error.what());
    }

    const TManifestGroup faceGroup = root.RequireGroup("Face");
    const fs::path faceFile = Input(faceGroup, "File");
    const auto width = static_cast<int32_t>(faceGroup.RequireNumber("Width", 1, MaxPictureSide));
    const auto height = static_cast<int32_t>(faceGroup.RequireNumber("Height", 1, MaxPictureSide));
    d.FaceWidth = width;
    d.FaceHeight = height;
    d.Bitmap1 = faceGroup.RequireText("Bitmap1");
    d.Bitmap2 = faceGroup.RequireText("Bitmap2");
    // Both faces come from the same file with opposite style rules and background 0.
    art.face1 = SvgDocument(faceFile, NormalLook).Render(width, height, 0);
    art.face2 = SvgDocument(faceFile, PressedLook).Render(width, height, 0);

    const TManifestGroup segmentGroup = root.RequireGroup("Segments");
    const SvgDocument lcd(Input(segmentGroup, "File"));
    // Count must match what the probe found the module writing.
    const auto count = static_cast<int32_t>(segmentGroup.RequireNumber("Count", 1, 65535));
    if (count != probe.segmentCount)
      segmentGroup.Fail("Count is " + std::to_string(count) + " but the module " + module.filename().string() +
                        " drives " + std::to_string(probe.segmentCount) + " segments");
    // Only seg-Count, the id right after the last expected one, is looked for, so a layout with
    // one extra segment is caught.
    if (lcd.HasElement("seg-" + std::to_string(count)))
      segmentGroup.Fail("the layout has seg-" + std::to_string(count) + " beyond Count " + std::to_string(count));
    const std::string pattern = segmentGroup.RequireText("Member");
    const bool packedSegments = Packed(segmentGroup);
    std::vector<Member> segmentMembers;
    for (int32_t i = 0; i < count; ++i) {
      const std::string id = "seg-" + std::to_string(i);
      // The box is in face pixels and must lie wholly inside the face; the picture is cropped to
      // it.
      const auto box = lcd.ElementBox(id, width, height);
      if (!box) segmentGroup.Fail("the layout has no visible element " + id);
      if (box->left < 0 || box->top < 0 || box->right > width || box->bottom > height)
        segmentGroup.Fail(id + " reaches outside the face");
      Bitmap picture = lcd.RenderElement(id, width, height, *box);
      _TSegment segment;
      segment.Index = i;
      segment.Left = box->left;
      segment.Top = box->top;
      segment.Width = box->Width();
      segment.Height = box->Height();
      // For example pattern "Seg%02d.bmp" and i = 3 give member name "Seg03.bmp".
      segment.Name = FillNumber(segmentGroup, pattern, i);
      // Held back and added later through Add, so duplicate names are still caught.
      segmentMembers.push_back(Member{segment.Name, EncodePicture(segmentGroup, segment.Name, picture), packedSegments});
      d.Segments.push_back(segment);
      art.segments.push_back(std::move(picture));
    }

    if (const auto buttons = root.Group("Buttons")) {
      const SvgDocument face(faceFile);
      // Keys are button numbers, values are element ids on the face drawing.
      for (const auto& [number, id] : buttons->TextValues()) {
        int32_t index = 0;
        try {
          index = std::stoi(number);
        } catch (const std::exception&) {
          buttons->Fail("button number " + number + " is not a number");
        }
        // The round trip rejects "01", "+3" and "3x" (which stoi reads as 3); only plain 1 to 32
        // is accepted.
        if (index < 1 || index > 32 || std::to_string(index) != number)
          buttons->Fail("button number " + number + " must be from 1 to 32");
        const auto box = face.ElementBox(id, width, height);
        if (!box) buttons->Fail("the face has no visible element " + id);
        if (box->left < 0 || box->top < 0 || box->right > width || box->bottom > height)
          buttons->Fail(id + " reaches outside the face");
        d.Buttons.push_back(_TButton{index, box->left, box->top, box->Width(), box->Height()});
      }
    }

    std::vector<Member> soundMembers;
    if (const auto sounds = root.Group("Sounds")) {
      for (const TManifestGroup& sound : sounds->Groups()) {
        int32_t code = 0;
        try {
          // A sound group is named by its code, checked by the same round trip as button numbers,
          // for example "12" but not "012".
          code = std::stoi(sound.Name());
        } catch (const std::exception&) {
          sound.Fail("a sound group is named by its sound code");
        }
        if (code < 0 || code > 65535 || std::to_string(code) != sound.Name())
          sound.Fail("a sound code is from 0 to 65535");
        const std::string name = sound.RequireText("Member");
        d.Sounds.push_back(_TSound{code, name});
        // Tone requires the member name to end in .wav.
        soundMembers.push_back(Member{name, Tone(sound, name), Packed(sound)});
      }
    }

    std::vector<Member> previewMembers;
    const TManifestGroup previews = root.RequireGroup("Previews");
    // Two previews with fixed names, each with its own Lit, drawn from the rendered art at 432 by
    // 288.
    for (const char* name : {"Preview1.bmp", "Preview2.bmp"}) {
      const TManifestGroup preview = previews.RequireGroup(name);
      ScreenOptions screen;
      screen.width = PreviewWidth;
      screen.height = PreviewHeight;
      screen.lit = LitSegments(preview, count, probe.clockSegments);
      previewMembers.push_back(Member{name, EncodePicture(preview, name, DrawGameScreen(art, screen)), Packed(preview)});
    }

    std::vector<uint8_t> description;
    try {
      // A description the writer refuses is reported against the Description group.
      description = WriteGameDescription(d);
    } catch (const std::invalid_argument& error) {
      info.Fail(error.what());
    }
    Add(info, DescriptionMember, std::move(description), false);
    Add(info, d.Plugin, ReadInput(module, info), false);
    const bool packedFaces = Packed(faceGroup);
    Add(faceGroup, d.Bitmap1, EncodePicture(faceGroup, d.Bitmap1, art.face1), packedFaces);
    Add(faceGroup, d.Bitmap2, EncodePicture(faceGroup, d.Bitmap2, art.face2), packedFaces);
    for (Member& member : segmentMembers) Add(segmentGroup, member.name, std::move(member.bytes), member.packed);
    for (Member& member : soundMembers) Add(root, member.name, std::move(member.bytes), member.packed);
    for (Member& member : previewMembers) Add(previews, member.name, std::move(member.bytes), member.packed);
  }

  // Lit is "all", "none", "time" or a ';' list of segment numbers. With count 20, "0; 5;12" lights
  // 0, 5 and 12; "20" or "x" fails.
  static std::vector<bool> LitSegments(const TManifestGroup& preview, int32_t count, const std::vector<int32_t>& clock) {
    const std::string lit = preview.RequireText("Lit");
    std::vector<bool> on(static_cast<size_t>(count), lit == "all");
    if (lit == "all" || lit == "none") return on;
    if (lit == "time") {
      // "time" lights the segments the probe saw lit for its clock; any number outside 0 to
      // count-1 is ignored.
      for (int32_t segment : clock)
        if (segment >= 0 && segment < count) on[static_cast<size_t>(segment)] = true;
      return on;
    }
    for (const std::string& item : SplitList(lit)) {
      // A failed stoi leaves -1, which the range check below rejects.
      int32_t segment = -1;
      try {
        segment = std::stoi(item);
      } catch (const std::exception&) {
      }
      if (segment < 0 || segment >= count || std::to_string(segment) != item)
        preview.Fail("Lit must be \"all\", \"none\", \"time\" or segment numbers 0 to " + std::to_string(count - 1) +
                     ", not " + item);
      on[static_cast<size_t>(segment)] = true;
    }
    return on;
  }

  // Packed members are stored as PackResource output; JPEGs are stored as they are, everything
  // else is deflated. Members keep the order they were added in.
  void WritePackage() {
    ZipWriter zip(options_.output);
    for (const Member& member : members_) {
      const std::string extension = UpperExtension(member.name);
      if (member.packed) {
        zip.Add(member.name, PackResource(member.bytes), ZipMethod::Stored);
      } else {
        zip.Add(member.name, member.bytes, extension == ".JPG" ? ZipMethod::Stored : ZipMethod::Deflated);
      }
    }
    zip.Finish();
  }

  void WriteDepfile() const {
    // With no depfile requested, nothing is written.
    if (!options_.depfile) return;
    std::ofstream file(*options_.depfile, std::ios::binary);
    // Make syntax: the output, a colon, then each input on a continuation line; inputs_ is a set,
    // so the list is sorted with no repeats.
    file << Escape(fs::absolute(options_.output).lexically_normal().string()) << ":";
    for (const std::string& input : inputs_) file << " \\\n  " << Escape(input);
    file << "\n";
    if (!file) throw std::runtime_error(options_.depfile->string() + ": cannot write the dependency file");
  }

  static std::string Escape(const std::string& path) {
    std::string escaped;
    for (char c : path) {
      if (c == ' ' || c == '#') escaped += '\\';
      if (c == '$') escaped += '$';
      escaped += c;
    }
    return escaped;
  }

  // Held by reference: the options must outlive the Builder, which BuildPackage ensures.
  const BuildOptions& options_;
  TManifest manifest_;
  std::vector<Member> members_;
  // Absolute, normalized path strings, so the same file reached two ways appears once.
  std::set<std::string> inputs_;
};

}  // namespace

void BuildPackage(const BuildOptions& options) { Builder(options).Run(); }

}  // namespace lk
