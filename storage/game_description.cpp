// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/game_description.h"

#include <algorithm>
#include <string_view>

#include "base/log.h"
#include "storage/compact_writer.h"
#include "storage/file_system.h"
#include "storage/text_rules.h"

namespace lk {

namespace {

// The fewest bytes one entry of each list takes: a Count must not promise more entries than the rest holds.
constexpr size_t kSoundBytes = 2 + 1;
// Five 16-bit words plus one byte, the least a Name text takes.
constexpr size_t kSegmentBytes = 5 * 2 + 1;
// Five words and no text.
constexpr size_t kButtonBytes = 5 * 2;

// The fields of a description in their order, for the reader and the writer alike. A field is named by its
// key and the group it is in ("Bitmaps", "segment 3"); a list is its Count followed by its entries.
template <class Fields>
void HeadFields(Fields& f, auto& head) {
  // Head fields have an empty group, so an error names only the key ("it ends inside Name"). The
  // order of these calls is the stored order for both reader and writer.
  f.Text("", "Plugin", head.Plugin);
  f.Text("", "Name", head.Name);
  f.Text("", "Model", head.Model);
  f.Text("", "Series", head.Series);
  f.Text("", "Manufacturer", head.Manufacturer);
  f.Text("", "Year", head.Year);
  f.Text("", "SimilarTo", head.SimilarTo);
  f.Text("", "Photographer", head.Photographer);
  f.Text("", "Programmer", head.Programmer);
}

// Segments need at least one entry (least 1); sounds and buttons may be empty.
template <class Fields>
void BodyFields(Fields& f, auto& body) {
  f.Text("Bitmaps", "Bitmap1", body.Bitmap1);
  f.Text("Bitmaps", "Bitmap2", body.Bitmap2);
  f.Number("Bitmaps", "Left", body.FaceLeft);
  f.Number("Bitmaps", "Top", body.FaceTop);
  f.Number("Bitmaps", "Width", body.FaceWidth);
  f.Number("Bitmaps", "Height", body.FaceHeight);
  // Entries are grouped as "sound 0", "sound 1" and so on, so a read that ends inside the third
  // sound's name reports "it ends inside sound 2 Name".
  f.List("Sounds", "sound", body.Sounds, kSoundBytes, 0, [&f](const std::string& at, auto& sound) {
    f.Number(at, "Index", sound.Index);
    f.Text(at, "Name", sound.Name);
  });
  f.List("Segments", "segment", body.Segments, kSegmentBytes, 1, [&f](const std::string& at, auto& segment) {
    f.Number(at, "Index", segment.Index);
    f.Number(at, "Left", segment.Left);
    f.Number(at, "Top", segment.Top);
    f.Number(at, "Width", segment.Width);
    f.Number(at, "Height", segment.Height);
    f.Text(at, "Name", segment.Name);
  });
  f.List("Buttons", "button", body.Buttons, kButtonBytes, 0, [&f](const std::string& at, auto& button) {
    f.Number(at, "Index", button.Index);
    f.Number(at, "Left", button.Left);
    f.Number(at, "Top", button.Top);
    f.Number(at, "Width", button.Width);
    f.Number(at, "Height", button.Height);
  });
}

// FieldName("segment 3", "Left") gives "segment 3 Left"; FieldName("", "Name") gives "Name".
std::string FieldName(std::string_view group, std::string_view key) {
  return group.empty() ? std::string(key) : std::string(group) + " " + std::string(key);
}

std::string CutShort(std::string_view group, std::string_view key) {
  return "the description is cut short: it ends inside " + FieldName(group, key);
}

// Numbers are 16-bit words in the description; a list's Count is a 32-bit integer.
class FieldWriter {
 public:
  // The group only matters for the reader's error texts, so the writer ignores it.
  void Text(std::string_view /*group*/, std::string_view key, const std::string& value) {
    writer_.WriteShortString(key, value);
  }
  void Number(std::string_view /*group*/, std::string_view key, int32_t value) {
    // The writer keeps the low 16 bits, so values from 0 to 65535 read back unchanged.
    writer_.WriteWord(key, static_cast<uint16_t>(value));
  }
  template <class Entry, class Each>
  void List(std::string_view /*list*/, std::string_view entryName, const std::vector<Entry>& entries,
            size_t /*entryBytes*/, int32_t /*least*/, Each each) {
    // Count is a 32-bit integer, matching ReadInteger in Count. The writer checks neither
    // entryBytes nor least.
    writer_.WriteInteger("Count", static_cast<int32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) each(std::string(entryName) + " " + std::to_string(i), entries[i]);
  }
  const std::vector<uint8_t>& Bytes() const { return writer_.Bytes(); }

 private:
  TVeCompactWriter writer_;
};

}  // namespace

// What the reader's fields do: read each value, and turn the stream's failure into one that names the field.
class DescriptionReader::Fields {
 public:
  explicit Fields(DescriptionReader& owner) : owner_(owner) {}

  void Text(std::string_view group, std::string_view key, std::string& value) {
    try {
      value = owner_.reader_.ReadShortString(key, "");
    } catch (const EStorageError& failure) {
      // The stream's message stays what(), and the field where the bytes ran out goes into
      // Detail().
      throw EDescriptionError(failure.what(), CutShort(group, key));
    }
  }
  void Number(std::string_view group, std::string_view key, int32_t& value) {
    try {
      value = owner_.reader_.ReadWord(key, 0);
    } catch (const EStorageError& failure) {
      throw EDescriptionError(failure.what(), CutShort(group, key));
    }
  }
  template <class Entry, class Each>
  void List(const std::string& list, std::string_view entryName, std::vector<Entry>& entries, size_t entryBytes,
            int32_t least, Each each) {
    // Count is validated before the resize, so a damaged count cannot request a huge vector.
    entries.resize(owner_.Count(list, entryBytes, least));
    for (size_t i = 0; i < entries.size(); ++i) each(std::string(entryName) + " " + std::to_string(i), entries[i]);
  }

 private:
  DescriptionReader& owner_;
};

size_t DescriptionReader::Count(const std::string& list, size_t entryBytes, int32_t least) {
  int32_t count = 0;
  try {
    count = reader_.ReadInteger("Count", 0);
  } catch (const EStorageError& failure) {
    throw EDescriptionError(failure.what(), CutShort(list, "Count"));
  }
  // Built once for both count failures below.
  const std::string programText = "Damaged game description: " + list + " count " + std::to_string(count);
  // This also catches a negative count before the size_t cast below could turn it into a huge one.
  if (count < least)
    throw EDescriptionError(programText,
                            "the " + list + " count " + std::to_string(count) + " is below " + std::to_string(least));
  // Dividing instead of multiplying cannot overflow. For example, 7 sounds at 3 bytes with 20
  // bytes left gives 20 / 3 = 6, and 7 > 6 is rejected. It is only a lower bound, so an entry can
  // still end short and throw from Text or Number.
  if (static_cast<size_t>(count) > stream_.Remaining() / entryBytes)
    throw EDescriptionError(programText, "the description is cut short: the " + list + " count " +
                                             std::to_string(count) + " needs more bytes than the " +
                                             std::to_string(stream_.Remaining()) + " left");
  return static_cast<size_t>(count);
}

DescriptionHead DescriptionReader::ReadHead() {
  DescriptionHead head;
  Fields fields(*this);
  HeadFields(fields, head);
  return head;
}

DescriptionBody DescriptionReader::ReadBody() {
  DescriptionBody body;
  Fields fields(*this);
  BodyFields(fields, body);
  return body;
}

GameDescription ReadGameDescription(std::span<const uint8_t> bytes, size_t* extraBytes) {
  // The bytes are copied into a stream owned here, so the span only needs to live for this call.
  TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  DescriptionReader reader(stream);
  GameDescription description;
  static_cast<DescriptionHead&>(description) = reader.ReadHead();
  static_cast<DescriptionBody&>(description) = reader.ReadBody();
  // Trailing bytes are reported, not treated as an error.
  if (extraBytes != nullptr) *extraBytes = stream.Remaining();
  return description;
}

namespace {

std::string Rectangle(int64_t left, int64_t top, int64_t width, int64_t height) {
  return "left " + std::to_string(left) + ", top " + std::to_string(top) + ", " + std::to_string(width) + " x " +
         std::to_string(height);
}

}  // namespace

std::vector<std::string> DescriptionBodyProblems(const DescriptionBody& d) {
  std::vector<std::string> problems;
  const std::string faceSize = std::to_string(d.FaceWidth) + " x " + std::to_string(d.FaceHeight);
  // Checks go on after a problem, so every problem is listed.
  if (d.FaceWidth == 0 || d.FaceHeight == 0) problems.push_back("the face size is " + faceSize);
  // 64 bits: every field is up to 65535, and sums of them must not wrap.
  const auto insideFace = [&d](int64_t left, int64_t top, int64_t width, int64_t height) {
    // Only the right and bottom edges are compared, because stored numbers are never negative. For
    // example, FaceLeft 600 with a segment at Left 50 and Width 10 reaches 660, which is more than
    // a FaceWidth of 640.
    return left + width <= d.FaceWidth && top + height <= d.FaceHeight;
  };
  for (size_t i = 0; i < d.Segments.size(); ++i) {
    const _TSegment& s = d.Segments[i];
    const std::string what = "segment " + std::to_string(i);
    if (s.Width == 0 || s.Height == 0) problems.push_back(what + " has no size");
    // Segment positions are offset by the segment origin, while buttons are measured from the
    // face's corner and are compared as they stand.
    const int64_t left = int64_t{d.FaceLeft} + s.Left;
    const int64_t top = int64_t{d.FaceTop} + s.Top;
    if (!insideFace(left, top, s.Width, s.Height))
      problems.push_back(what + " (" + Rectangle(left, top, s.Width, s.Height) + ") lies outside the face (" +
                         faceSize + ")");
  }
  for (size_t i = 0; i < d.Buttons.size(); ++i) {
    const _TButton& b = d.Buttons[i];
    const std::string what = "button " + std::to_string(i);
    // The index must name a bit, Index - 1, of a 32-bit button mask.
    if (b.Index < 1 || b.Index > 32)
      problems.push_back(what + " has the number " + std::to_string(b.Index) + ", not 1 to 32");
    if (!insideFace(b.Left, b.Top, b.Width, b.Height))
      problems.push_back(what + " (" + Rectangle(b.Left, b.Top, b.Width, b.Height) + ") lies outside the face (" +
                         faceSize + ")");
  }
  return problems;
}

std::vector<uint8_t> WriteGameDescription(const GameDescription& description) {
  FieldWriter writer;
  HeadFields(writer, static_cast<const DescriptionHead&>(description));
  // The same field lists as the reader, so the output reads back with ReadGameDescription.
  BodyFields(writer, static_cast<const DescriptionBody&>(description));
  return writer.Bytes();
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
  // The static loader uses no file system state, so this works while FileSystem is still being
  // built.
  TSimulatorFileSystem::LoadFile(package, *member, stream);
  return *member;
}

}  // namespace lk
