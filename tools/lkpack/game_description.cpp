/*
 * Turns a GameDescription into the compact byte format and reads it back. WriteGameDescription
 * emits the text fields and the Bitmaps group first. It then writes the Sounds, Segments and
 * Buttons lists, each as a Count followed by one group per entry named by its decimal index.
 * ReadGameDescription reads the same values in the same order through FieldReader, so the two
 * sequences must change together. FieldReader wraps TVeCompactReader on a shared TMemoryStream. It
 * turns any read failure into an EDescriptionError naming the field. It also checks each Count
 * against the bytes left before a list is resized.
 */
#include "tools/lkpack/game_description.h"

#include <exception>
#include <functional>

#include "storage/compact_reader.h"
#include "tools/lkpack/compact_writer.h"

namespace lk {

// The field order here is the order ReadGameDescription reads, so any reordering or new field has
// to be made in both places.
std::vector<uint8_t> WriteGameDescription(const GameDescription& d) {
  TVeCompactWriter w;
  w.WriteShortString("Plugin", d.plugin);
  w.WriteShortString("Name", d.name);
  w.WriteShortString("Model", d.model);
  w.WriteShortString("Series", d.series);
  w.WriteShortString("Manufacturer", d.manufacturer);
  w.WriteShortString("Year", d.year);
  w.WriteShortString("SimilarTo", d.similarTo);
  w.WriteShortString("Photographer", d.photographer);
  w.WriteShortString("Programmer", d.programmer);
  w.BeginGroup("Bitmaps");
  w.WriteShortString("Bitmap1", d.bitmap1);
  w.WriteShortString("Bitmap2", d.bitmap2);
  w.WriteWord("Left", d.left);
  w.WriteWord("Top", d.top);
  w.WriteWord("Width", d.width);
  w.WriteWord("Height", d.height);
  w.EndGroup("Bitmaps");

  w.BeginGroup("Sounds");
  // The Count comes before the entries so the reader can size the list before reading them; sizes
  // are narrowed to int32_t, the type the reader reads back.
  w.WriteInteger("Count", static_cast<int32_t>(d.sounds.size()));
  for (size_t i = 0; i < d.sounds.size(); ++i) {
    w.BeginGroup(std::to_string(i));
    w.WriteWord("Index", d.sounds[i].index);
    w.WriteShortString("Name", d.sounds[i].name);
    w.EndGroup(std::to_string(i));
  }
  w.EndGroup("Sounds");

  w.BeginGroup("Segments");
  w.WriteInteger("Count", static_cast<int32_t>(d.segments.size()));
  for (size_t i = 0; i < d.segments.size(); ++i) {
    const DescriptionSegment& s = d.segments[i];
    w.BeginGroup(std::to_string(i));
    w.WriteWord("Index", s.index);
    w.WriteWord("Left", s.left);
    w.WriteWord("Top", s.top);
    w.WriteWord("Width", s.width);
    w.WriteWord("Height", s.height);
    w.WriteShortString("Name", s.name);
    w.EndGroup(std::to_string(i));
  }
  w.EndGroup("Segments");

  w.BeginGroup("Buttons");
  w.WriteInteger("Count", static_cast<int32_t>(d.buttons.size()));
  for (size_t i = 0; i < d.buttons.size(); ++i) {
    const DescriptionButton& b = d.buttons[i];
    w.BeginGroup(std::to_string(i));
    w.WriteWord("Index", b.index);
    w.WriteWord("Left", b.left);
    w.WriteWord("Top", b.top);
    w.WriteWord("Width", b.width);
    w.WriteWord("Height", b.height);
    w.EndGroup(std::to_string(i));
  }
  w.EndGroup("Buttons");
  return w.Bytes();
}

namespace {

// The fewest bytes one entry of each list takes: the Count must not promise more entries than that.
constexpr size_t SoundBytes = 2 + 1;
// Index word, four geometry words, and at least one byte for the Name short string.
constexpr size_t SegmentBytes = 2 + 4 * 2 + 1;
// Index plus four geometry words; buttons carry no text.
constexpr size_t ButtonBytes = 2 + 4 * 2;

// Reads through the compact reader and names the field in progress when it fails.
class FieldReader {
 public:
  // stream_ is kept only to ask Remaining(); reader_ reads from the same stream, so both see one
  // position. stream_ is declared first, so it is ready when reader_ is built.
  explicit FieldReader(TMemoryStream& stream) : stream_(stream), reader_(stream) {}

  std::string Text(const std::string& field) {
    return Guard(field, [&] { return reader_.ReadShortString(field, ""); });
  }
  uint16_t Word(const std::string& field) {
    return Guard(field, [&] { return reader_.ReadWord(field, 0); });
  }
  // A negative count is rejected by the first test even when least is 0. The second test divides
  // the remaining bytes instead of multiplying count by entryBytes, so it cannot overflow. For
  // example, 25 bytes left and ButtonBytes 10 allow at most 2 buttons, so a count of 3 throws.
  size_t Count(const std::string& list, size_t entryBytes, size_t least) {
    const int32_t count = Guard(list + " Count", [&] { return reader_.ReadInteger("Count", 0); });
    if (count < static_cast<int32_t>(least))
      throw EDescriptionError("the " + list + " count " + std::to_string(count) + " is below " + std::to_string(least));
    if (static_cast<size_t>(count) > stream_.Remaining() / entryBytes)
      throw EDescriptionError("the description is cut short: the " + list + " count " + std::to_string(count) +
                              " needs more bytes than the " + std::to_string(stream_.Remaining()) + " left");
    return static_cast<size_t>(count);
  }

 private:
  // Any std::exception from the read, whatever its cause, is reported as the description ending
  // inside this field. The return type follows the lambda, so Text and Word keep their own types.
  template <class Read>
  auto Guard(const std::string& field, Read read) -> decltype(read()) {
    try {
      return read();
    } catch (const std::exception&) {
      throw EDescriptionError("the description is cut short: it ends inside " + field);
    }
  }

  TMemoryStream& stream_;
  TVeCompactReader reader_;
};

}  // namespace

GameDescription ReadGameDescription(std::span<const uint8_t> bytes, size_t* extraBytes) {
  // The span is copied into a vector for the stream, so the caller's bytes need not outlive the
  // read.
  TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  FieldReader r(stream);
  GameDescription d;
  d.plugin = r.Text("Plugin");
  d.name = r.Text("Name");
  d.model = r.Text("Model");
  d.series = r.Text("Series");
  d.manufacturer = r.Text("Manufacturer");
  d.year = r.Text("Year");
  d.similarTo = r.Text("SimilarTo");
  d.photographer = r.Text("Photographer");
  d.programmer = r.Text("Programmer");
  d.bitmap1 = r.Text("Bitmaps Bitmap1");
  d.bitmap2 = r.Text("Bitmaps Bitmap2");
  d.left = r.Word("Bitmaps Left");
  d.top = r.Word("Bitmaps Top");
  d.width = r.Word("Bitmaps Width");
  d.height = r.Word("Bitmaps Height");

  // resize only runs after Count has bounded the value by the bytes left, so a damaged count
  // cannot cause a huge allocation.
  d.sounds.resize(r.Count("Sounds", SoundBytes, 0));
  for (size_t i = 0; i < d.sounds.size(); ++i) {
    // The prefix gives field names such as "sound 2 Name", which reach the reader and any error
    // text.
    const std::string at = "sound " + std::to_string(i) + " ";
    d.sounds[i].index = r.Word(at + "Index");
    d.sounds[i].name = r.Text(at + "Name");
  }
  // Segments need at least one entry; sounds and buttons may be empty.
  d.segments.resize(r.Count("Segments", SegmentBytes, 1));
  for (size_t i = 0; i < d.segments.size(); ++i) {
    const std::string at = "segment " + std::to_string(i) + " ";
    DescriptionSegment& s = d.segments[i];
    s.index = r.Word(at + "Index");
    s.left = r.Word(at + "Left");
    s.top = r.Word(at + "Top");
    s.width = r.Word(at + "Width");
    s.height = r.Word(at + "Height");
    s.name = r.Text(at + "Name");
  }
  d.buttons.resize(r.Count("Buttons", ButtonBytes, 0));
  for (size_t i = 0; i < d.buttons.size(); ++i) {
    const std::string at = "button " + std::to_string(i) + " ";
    DescriptionButton& b = d.buttons[i];
    b.index = r.Word(at + "Index");
    b.left = r.Word(at + "Left");
    b.top = r.Word(at + "Top");
    b.width = r.Word(at + "Width");
    b.height = r.Word(at + "Height");
  }
  // Whatever the stream still holds after the last button is reported, not treated as an error.
  if (extraBytes != nullptr) *extraBytes = stream.Remaining();
  return d;
}

}  // namespace lk
