// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/keys.h"

#include <SDL_scancode.h>
#include <SDL_keyboard.h>

#include <array>
#include <utility>

namespace lk {

namespace {

// Pairs a virtual-key code with one SDL scancode; a code may appear in several entries.
struct KeyPair {
  int32_t code;
  SDL_Scancode scancode;
};

// Keys with a virtual-key code of their own. First entry of a code is its main key; SDL names come from it.
constexpr KeyPair kKeys[] = {
    {8, SDL_SCANCODE_BACKSPACE},     {9, SDL_SCANCODE_TAB},
    {12, SDL_SCANCODE_CLEAR},        {13, SDL_SCANCODE_RETURN},
    {13, SDL_SCANCODE_KP_ENTER},     {13, SDL_SCANCODE_RETURN2},
    {16, SDL_SCANCODE_LSHIFT},       {16, SDL_SCANCODE_RSHIFT},
    {17, SDL_SCANCODE_LCTRL},        {17, SDL_SCANCODE_RCTRL},
    {18, SDL_SCANCODE_LALT},         {18, SDL_SCANCODE_RALT},
    {19, SDL_SCANCODE_PAUSE},        {20, SDL_SCANCODE_CAPSLOCK},
    {27, SDL_SCANCODE_ESCAPE},       {31, SDL_SCANCODE_MODE},
    {32, SDL_SCANCODE_SPACE},        {33, SDL_SCANCODE_PAGEUP},
    {34, SDL_SCANCODE_PAGEDOWN},     {35, SDL_SCANCODE_END},
    {36, SDL_SCANCODE_HOME},         {37, SDL_SCANCODE_LEFT},
    {38, SDL_SCANCODE_UP},           {39, SDL_SCANCODE_RIGHT},
    {40, SDL_SCANCODE_DOWN},         {41, SDL_SCANCODE_SELECT},
    {43, SDL_SCANCODE_EXECUTE},      {44, SDL_SCANCODE_PRINTSCREEN},
    {45, SDL_SCANCODE_INSERT},       {46, SDL_SCANCODE_DELETE},
    {47, SDL_SCANCODE_HELP},         {48, SDL_SCANCODE_0},
    {49, SDL_SCANCODE_1},            {50, SDL_SCANCODE_2},
    {51, SDL_SCANCODE_3},            {52, SDL_SCANCODE_4},
    {53, SDL_SCANCODE_5},            {54, SDL_SCANCODE_6},
    {55, SDL_SCANCODE_7},            {56, SDL_SCANCODE_8},
    {57, SDL_SCANCODE_9},            {91, SDL_SCANCODE_LGUI},
    {92, SDL_SCANCODE_RGUI},         {93, SDL_SCANCODE_APPLICATION},
    {95, SDL_SCANCODE_SLEEP},        {96, SDL_SCANCODE_KP_0},
    {97, SDL_SCANCODE_KP_1},         {98, SDL_SCANCODE_KP_2},
    {99, SDL_SCANCODE_KP_3},         {100, SDL_SCANCODE_KP_4},
    {101, SDL_SCANCODE_KP_5},        {102, SDL_SCANCODE_KP_6},
    {103, SDL_SCANCODE_KP_7},        {104, SDL_SCANCODE_KP_8},
    {105, SDL_SCANCODE_KP_9},        {106, SDL_SCANCODE_KP_MULTIPLY},
    {107, SDL_SCANCODE_KP_PLUS},     {108, SDL_SCANCODE_SEPARATOR},
    {109, SDL_SCANCODE_KP_MINUS},    {110, SDL_SCANCODE_KP_PERIOD},
    {111, SDL_SCANCODE_KP_DIVIDE},   {144, SDL_SCANCODE_NUMLOCKCLEAR},
    {145, SDL_SCANCODE_SCROLLLOCK},  {146, SDL_SCANCODE_KP_EQUALS},
    {166, SDL_SCANCODE_AC_BACK},     {167, SDL_SCANCODE_AC_FORWARD},
    {168, SDL_SCANCODE_AC_REFRESH},  {169, SDL_SCANCODE_AC_STOP},
    {170, SDL_SCANCODE_AC_SEARCH},   {171, SDL_SCANCODE_AC_BOOKMARKS},
    {172, SDL_SCANCODE_AC_HOME},     {173, SDL_SCANCODE_AUDIOMUTE},
    {174, SDL_SCANCODE_VOLUMEDOWN},  {175, SDL_SCANCODE_VOLUMEUP},
    {176, SDL_SCANCODE_AUDIONEXT},   {177, SDL_SCANCODE_AUDIOPREV},
    {178, SDL_SCANCODE_AUDIOSTOP},   {179, SDL_SCANCODE_AUDIOPLAY},
    {180, SDL_SCANCODE_MAIL},        {181, SDL_SCANCODE_MEDIASELECT},
    {182, SDL_SCANCODE_APP1},        {183, SDL_SCANCODE_APP2},
    {186, SDL_SCANCODE_SEMICOLON},   {187, SDL_SCANCODE_EQUALS},
    {188, SDL_SCANCODE_COMMA},       {189, SDL_SCANCODE_MINUS},
    {190, SDL_SCANCODE_PERIOD},      {191, SDL_SCANCODE_SLASH},
    {192, SDL_SCANCODE_GRAVE},       {219, SDL_SCANCODE_LEFTBRACKET},
    {220, SDL_SCANCODE_BACKSLASH},   {221, SDL_SCANCODE_RIGHTBRACKET},
    {222, SDL_SCANCODE_APOSTROPHE},  {226, SDL_SCANCODE_NONUSBACKSLASH},
    {247, SDL_SCANCODE_CRSEL},       {248, SDL_SCANCODE_EXSEL},
};

// Keys that SDL reports but leaves without a name; they are named after SDL's own identifiers.
struct OwnName {
  SDL_Scancode scancode;
  const char* name;
};
// Looked up before SDL's own name, so a listed key always reads by the name given here.
constexpr OwnName kOwnNames[] = {
    {SDL_SCANCODE_NONUSBACKSLASH, "NonUSBackslash"}, {SDL_SCANCODE_INTERNATIONAL1, "International1"},
    {SDL_SCANCODE_INTERNATIONAL2, "International2"}, {SDL_SCANCODE_INTERNATIONAL3, "International3"},
    {SDL_SCANCODE_INTERNATIONAL4, "International4"}, {SDL_SCANCODE_INTERNATIONAL5, "International5"},
    {SDL_SCANCODE_INTERNATIONAL6, "International6"}, {SDL_SCANCODE_INTERNATIONAL7, "International7"},
    {SDL_SCANCODE_INTERNATIONAL8, "International8"}, {SDL_SCANCODE_INTERNATIONAL9, "International9"},
    {SDL_SCANCODE_LANG1, "Lang1"},                   {SDL_SCANCODE_LANG2, "Lang2"},
    {SDL_SCANCODE_LANG3, "Lang3"},                   {SDL_SCANCODE_LANG4, "Lang4"},
    {SDL_SCANCODE_LANG5, "Lang5"},                   {SDL_SCANCODE_LANG6, "Lang6"},
    {SDL_SCANCODE_LANG7, "Lang7"},                   {SDL_SCANCODE_LANG8, "Lang8"},
    {SDL_SCANCODE_LANG9, "Lang9"},
};

// Letters and function keys run in step in both numberings.
constexpr int32_t kLetterScancodeA = SDL_SCANCODE_A;
// F1 to F12 and F13 to F24 are two separate runs of scancodes, hence two starting points.
constexpr int32_t kF1Scancode = SDL_SCANCODE_F1;
constexpr int32_t kF13Scancode = SDL_SCANCODE_F13;
// Codes from here up name keys in the settings file; lower ones are the mouse buttons of the numbering.
constexpr int32_t kFirstKeyCode = 8;
// Upper bound of both the code table and the free codes handed out to the remaining keys.
constexpr int32_t kLastKeyCode = 255;

// Own names come first; otherwise SDL_GetScancodeName, which answers an empty string for a key
// without a name, and Tables treats that empty name as a key to leave without a code.
std::string ScancodeName(int32_t scancode) {
  for (const OwnName& own : kOwnNames) {
    if (own.scancode == scancode) return own.name;
  }
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

struct KeyTables {
  // Zero means the scancode has no code.
  std::array<int32_t, SDL_NUM_SCANCODES> codeOf{};      // scancode -> virtual-key code
  // Zero means the code has no scancode; scancode 0 is SDL_SCANCODE_UNKNOWN and is never paired,
  // so zero cannot be mistaken for a real key.
  std::array<int32_t, kLastKeyCode + 1> scancodeOf{};  // virtual-key code -> its main scancode
};

// A later pair for a scancode replaces its code, but a code keeps the first scancode it got, so
// the first kKeys entry of a code stays its main key: code 13 keeps SDL_SCANCODE_RETURN while
// keypad Enter also maps to 13.
void Pair(KeyTables& t, int32_t code, int32_t scancode) {
  t.codeOf[static_cast<size_t>(scancode)] = code;
  if (t.scancodeOf[static_cast<size_t>(code)] == 0) t.scancodeOf[static_cast<size_t>(code)] = scancode;
}

// Every other key with a name takes a code the numbering leaves free, in scancode order, so that any key the
// controls page accepts has a code and a name that reads back as that code.
const KeyTables& Tables() {
  // Built once on first use; C++11 and later initialise a function-local static thread-safely.
  static const KeyTables tables = [] {
    KeyTables t;
    // The fixed keys are paired first, so they hold their codes before any free code is handed
    // out.
    for (const KeyPair& pair : kKeys) Pair(t, pair.code, pair.scancode);
    for (int32_t i = 0; i < 26; ++i) Pair(t, vk::kLetterA + i, kLetterScancodeA + i);
    for (int32_t i = 0; i < 12; ++i) Pair(t, vk::kF1 + i, kF1Scancode + i);
    // F13 to F24 take codes 124 to 135, continuing from vk::kF1 + 12.
    for (int32_t i = 0; i < 12; ++i) Pair(t, vk::kF1 + 12 + i, kF13Scancode + i);
    // Free codes start at 8 and only move up, since a code once taken stays taken.
    int32_t free = kFirstKeyCode;
    // Scancode 0 is skipped; going in scancode order gives lower scancodes the lower free codes.
    for (int32_t scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode) {
      // Keys already paired by the fixed tables, and keys with no name, get no free code.
      if (t.codeOf[static_cast<size_t>(scancode)] != 0 || ScancodeName(scancode).empty()) continue;
      while (free <= kLastKeyCode && t.scancodeOf[static_cast<size_t>(free)] != 0) ++free;
      // Once codes 8 to 255 are all used, the remaining scancodes stay at code 0.
      if (free > kLastKeyCode) break;
      Pair(t, free, scancode);
    }
    return t;
  }();
  return tables;
}

// Names that take precedence over SDL's; an empty answer for any other code sends KeyName on to
// the scancode name.
std::string FixedName(int32_t code) {
  switch (code) {
    case 8: return "BkSp";
    case 9: return "Tab";
    case 13: return "Enter";
    case 27: return "Esc";
    case 32: return "Space";
    case 33: return "PgUp";
    case 34: return "PgDn";
    case 35: return "End";
    case 36: return "Home";
    case 37: return "Left";
    case 38: return "Up";
    case 39: return "Right";
    case 40: return "Down";
    case 45: return "Ins";
    case 46: return "Del";
    default: break;
  }
  // Digits and letters name themselves by their ASCII value: 55 reads "7", 65 reads "A".
  if ((code >= 48 && code <= 57) || (code >= 65 && code <= 90)) return std::string(1, static_cast<char>(code));
  // Keypad digits read as plain digits: 99 minus 96 gives '3'.
  if (code >= vk::kNumpad0 && code <= vk::kNumpad0 + 9) return std::string(1, static_cast<char>('0' + code - 96));
  // Codes 112 to 135 read F1 to F24: 124 gives "F13".
  if (code >= vk::kF1 && code <= vk::kF1 + 23) {
    // Appending (rather than "F" + ...) keeps g++ 12's optimiser from a false -Wrestrict.
    std::string name = "F";
    name += std::to_string(code - vk::kF1 + 1);
    return name;
  }
  return {};
}

}  // namespace

// Out-of-range scancodes answer 0 before the table is indexed.
int32_t VirtualKeyFromScancode(int32_t scancode) {
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return Tables().codeOf[static_cast<size_t>(scancode)];
}

// Codes above 255 have no table slot and answer 0, as do codes that were never paired.
int32_t ScancodeFromVirtualKey(int32_t code) {
  if (code <= 0 || code > kLastKeyCode) return 0;
  return Tables().scancodeOf[static_cast<size_t>(code)];
}

// A fixed name wins over the SDL name, so code 13 reads "Enter" whatever SDL calls its key; codes
// in neither table read empty.
std::string KeyName(int32_t code) {
  std::string name = FixedName(code);
  if (!name.empty()) return name;
  const int32_t scancode = ScancodeFromVirtualKey(code);
  if (scancode == 0) return {};
  return ScancodeName(scancode);
}

}  // namespace lk
