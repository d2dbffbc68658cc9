#include "storage/game_description.h"

#include <algorithm>

#include "base/log.h"
#include "storage/compact_writer.h"
#include "storage/file_system.h"
#include "storage/text_rules.h"

namespace lk {

namespace {

// The fewest bytes one entry of each list takes: a Count must not promise more entries than the rest holds.
constexpr size_t kSoundBytes = 2 + 1;
constexpr size_t kSegmentBytes = 5 * 2 + 1;
constexpr size_t kButtonBytes = 5 * 2;

std::string Numbered(const char* entry, size_t i, const char* field) {
  return std::string(entry) + " " + std::to_string(i) + " " + field;
}

}  // namespace

std::string DescriptionReader::Text(const std::string& field) {
  try {
    return reader_.ReadShortString(field, "");
  } catch (const EStorageError& failure) {
    throw EDescriptionError(failure.what(), "the description is cut short: it ends inside " + field);
  }
}

int32_t DescriptionReader::Word(const std::string& field) {
  try {
    return reader_.ReadWord(field, 0);
  } catch (const EStorageError& failure) {
    throw EDescriptionError(failure.what(), "the description is cut short: it ends inside " + field);
  }
}

size_t DescriptionReader::Count(const std::string& list, size_t entryBytes, int32_t least) {
  int32_t count = 0;
  try {
    count = reader_.ReadInteger("Count", 0);
  } catch (const EStorageError& failure) {
    throw EDescriptionError(failure.what(), "the description is cut short: it ends inside " + list + " Count");
  }
  const std::string programText = "Damaged game description: " + list + " count " + std::to_string(count);
  if (count < least)
    throw EDescriptionError(programText,
                            "the " + list + " count " + std::to_string(count) + " is below " + std::to_string(least));
  if (static_cast<size_t>(count) > stream_.Remaining() / entryBytes)
    throw EDescriptionError(programText, "the description is cut short: the " + list + " count " +
                                             std::to_string(count) + " needs more bytes than the " +
                                             std::to_string(stream_.Remaining()) + " left");
  return static_cast<size_t>(count);
}

DescriptionHead DescriptionReader::ReadHead() {
  DescriptionHead head;
  head.Plugin = Text("Plugin");
  head.Name = Text("Name");
  head.Model = Text("Model");
  head.Series = Text("Series");
  head.Manufacturer = Text("Manufacturer");
  head.Year = Text("Year");
  head.SimilarTo = Text("SimilarTo");
  head.Photographer = Text("Photographer");
  head.Programmer = Text("Programmer");
  return head;
}

DescriptionBody DescriptionReader::ReadBody() {
  DescriptionBody body;
  reader_.BeginGroup("Bitmaps");
  body.Bitmap1 = Text("Bitmaps Bitmap1");
  body.Bitmap2 = Text("Bitmaps Bitmap2");
  body.FaceLeft = Word("Bitmaps Left");
  body.FaceTop = Word("Bitmaps Top");
  body.FaceWidth = Word("Bitmaps Width");
  body.FaceHeight = Word("Bitmaps Height");
  reader_.EndGroup("Bitmaps");

  reader_.BeginGroup("Sounds");
  body.Sounds.resize(Count("Sounds", kSoundBytes, 0));
  for (size_t i = 0; i < body.Sounds.size(); ++i) {
    _TSound& sound = body.Sounds[i];
    reader_.BeginGroup(std::to_string(i));
    sound.Index = Word(Numbered("sound", i, "Index"));
    sound.Name = Text(Numbered("sound", i, "Name"));
    reader_.EndGroup(std::to_string(i));
  }
  reader_.EndGroup("Sounds");

  reader_.BeginGroup("Segments");
  body.Segments.resize(Count("Segments", kSegmentBytes, 1));
  for (size_t i = 0; i < body.Segments.size(); ++i) {
    _TSegment& segment = body.Segments[i];
    reader_.BeginGroup(std::to_string(i));
    segment.Index = Word(Numbered("segment", i, "Index"));
    segment.Left = Word(Numbered("segment", i, "Left"));
    segment.Top = Word(Numbered("segment", i, "Top"));
    segment.Width = Word(Numbered("segment", i, "Width"));
    segment.Height = Word(Numbered("segment", i, "Height"));
    segment.Name = Text(Numbered("segment", i, "Name"));
    reader_.EndGroup(std::to_string(i));
  }
  reader_.EndGroup("Segments");

  reader_.BeginGroup("Buttons");
  body.Buttons.resize(Count("Buttons", kButtonBytes, 0));
  for (size_t i = 0; i < body.Buttons.size(); ++i) {
    _TButton& button = body.Buttons[i];
    reader_.BeginGroup(std::to_string(i));
    button.Index = Word(Numbered("button", i, "Index"));
    button.Left = Word(Numbered("button", i, "Left"));
    button.Top = Word(Numbered("button", i, "Top"));
    button.Width = Word(Numbered("button", i, "Width"));
    button.Height = Word(Numbered("button", i, "Height"));
    reader_.EndGroup(std::to_string(i));
  }
  reader_.EndGroup("Buttons");
  return body;
}

GameDescription ReadGameDescription(std::span<const uint8_t> bytes, size_t* extraBytes) {
  TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  DescriptionReader reader(stream);
  GameDescription description;
  static_cast<DescriptionHead&>(description) = reader.ReadHead();
  static_cast<DescriptionBody&>(description) = reader.ReadBody();
  if (extraBytes != nullptr) *extraBytes = stream.Remaining();
  return description;
}

namespace {

void WriteNumber(TVeCompactWriter& w, std::string_view name, int32_t value) {
  w.WriteWord(name, static_cast<uint16_t>(value));
}

}  // namespace

std::vector<uint8_t> WriteGameDescription(const GameDescription& d) {
  TVeCompactWriter w;
  w.WriteShortString("Plugin", d.Plugin);
  w.WriteShortString("Name", d.Name);
  w.WriteShortString("Model", d.Model);
  w.WriteShortString("Series", d.Series);
  w.WriteShortString("Manufacturer", d.Manufacturer);
  w.WriteShortString("Year", d.Year);
  w.WriteShortString("SimilarTo", d.SimilarTo);
  w.WriteShortString("Photographer", d.Photographer);
  w.WriteShortString("Programmer", d.Programmer);
  w.BeginGroup("Bitmaps");
  w.WriteShortString("Bitmap1", d.Bitmap1);
  w.WriteShortString("Bitmap2", d.Bitmap2);
  WriteNumber(w, "Left", d.FaceLeft);
  WriteNumber(w, "Top", d.FaceTop);
  WriteNumber(w, "Width", d.FaceWidth);
  WriteNumber(w, "Height", d.FaceHeight);
  w.EndGroup("Bitmaps");

  w.BeginGroup("Sounds");
  w.WriteInteger("Count", static_cast<int32_t>(d.Sounds.size()));
  for (size_t i = 0; i < d.Sounds.size(); ++i) {
    w.BeginGroup(std::to_string(i));
    WriteNumber(w, "Index", d.Sounds[i].Index);
    w.WriteShortString("Name", d.Sounds[i].Name);
    w.EndGroup(std::to_string(i));
  }
  w.EndGroup("Sounds");

  w.BeginGroup("Segments");
  w.WriteInteger("Count", static_cast<int32_t>(d.Segments.size()));
  for (size_t i = 0; i < d.Segments.size(); ++i) {
    const _TSegment& s = d.Segments[i];
    w.BeginGroup(std::to_string(i));
    WriteNumber(w, "Index", s.Index);
    WriteNumber(w, "Left", s.Left);
    WriteNumber(w, "Top", s.Top);
    WriteNumber(w, "Width", s.Width);
    WriteNumber(w, "Height", s.Height);
    w.WriteShortString("Name", s.Name);
    w.EndGroup(std::to_string(i));
  }
  w.EndGroup("Segments");

  w.BeginGroup("Buttons");
  w.WriteInteger("Count", static_cast<int32_t>(d.Buttons.size()));
  for (size_t i = 0; i < d.Buttons.size(); ++i) {
    const _TButton& b = d.Buttons[i];
    w.BeginGroup(std::to_string(i));
    WriteNumber(w, "Index", b.Index);
    WriteNumber(w, "Left", b.Left);
    WriteNumber(w, "Top", b.Top);
    WriteNumber(w, "Width", b.Width);
    WriteNumber(w, "Height", b.Height);
    w.EndGroup(std::to_string(i));
  }
  w.EndGroup("Buttons");
  return w.Bytes();
}

std::optional<std::string> FindDescriptionMember(const std::vector<std::string>& names) {
  const auto found =
      std::find_if(names.begin(), names.end(), [](const std::string& name) { return UpperExtension(name) == ".CFG"; });
  if (found == names.end()) return std::nullopt;
  return *found;
}

std::string LoadDescriptionMember(TZipFile& package, TMemoryStream& stream) {
  std::vector<std::string> names;
  package.ReadFileNames(names);
  const std::optional<std::string> member = FindDescriptionMember(names);
  if (!member) Log->Fatal("Cannot find config file in zip-file");
  TSimulatorFileSystem::LoadFile(package, *member, stream);
  return *member;
}

}  // namespace lk
