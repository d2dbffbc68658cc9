// The game description of a package, as lkpack writes it and reads it back with the program's compact
// reader, in the field order the program asks for.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace lk {

struct DescriptionSound {
  uint16_t index = 0;  // the sound code that plays it
  std::string name;
};

struct DescriptionSegment {
  uint16_t index = 0;
  uint16_t left = 0, top = 0, width = 0, height = 0;  // face pixels from the segment origin
  std::string name;
};

struct DescriptionButton {
  uint16_t index = 0;  // 1 to 32: bit index - 1 of the button mask
  uint16_t left = 0, top = 0, width = 0, height = 0;  // face pixels from the face's corner
};

struct GameDescription {
  std::string plugin, name, model, series, manufacturer, year, similarTo, photographer, programmer;
  std::string bitmap1, bitmap2;
  uint16_t left = 0, top = 0, width = 0, height = 0;  // segment origin and face size
  std::vector<DescriptionSound> sounds;
  std::vector<DescriptionSegment> segments;
  std::vector<DescriptionButton> buttons;
};

// Throws std::invalid_argument when a text is longer than a short string holds.
std::vector<uint8_t> WriteGameDescription(const GameDescription& description);

// The description cannot be read: the text names the field where it ended or went wrong.
class EDescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads every field through TVeCompactReader. Counts are checked against what the bytes can hold before
// anything is allocated. Bytes after the last button are ignored, as the program does; extraBytes tells
// how many there were.
GameDescription ReadGameDescription(std::span<const uint8_t> bytes, size_t* extraBytes = nullptr);

}  // namespace lk
