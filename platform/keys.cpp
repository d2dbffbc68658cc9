#include "platform/keys.h"

#include <SDL_scancode.h>
#include <SDL_keyboard.h>

#include <array>
#include <utility>

namespace lk {

namespace {

struct KeyPair {
  int32_t code;
  SDL_Scancode scancode;
};

// First entry of a code is its main key; SDL names come from it.
constexpr KeyPair kKeys[] = {
    {8, SDL_SCANCODE_BACKSPACE},     {9, SDL_SCANCODE_TAB},
    {13, SDL_SCANCODE_RETURN},       {13, SDL_SCANCODE_KP_ENTER},
    {16, SDL_SCANCODE_LSHIFT},       {16, SDL_SCANCODE_RSHIFT},
    {17, SDL_SCANCODE_LCTRL},        {17, SDL_SCANCODE_RCTRL},
    {18, SDL_SCANCODE_LALT},         {18, SDL_SCANCODE_RALT},
    {19, SDL_SCANCODE_PAUSE},        {20, SDL_SCANCODE_CAPSLOCK},
    {27, SDL_SCANCODE_ESCAPE},       {32, SDL_SCANCODE_SPACE},
    {33, SDL_SCANCODE_PAGEUP},       {34, SDL_SCANCODE_PAGEDOWN},
    {35, SDL_SCANCODE_END},          {36, SDL_SCANCODE_HOME},
    {37, SDL_SCANCODE_LEFT},         {38, SDL_SCANCODE_UP},
    {39, SDL_SCANCODE_RIGHT},        {40, SDL_SCANCODE_DOWN},
    {44, SDL_SCANCODE_PRINTSCREEN},  {45, SDL_SCANCODE_INSERT},
    {46, SDL_SCANCODE_DELETE},       {48, SDL_SCANCODE_0},
    {49, SDL_SCANCODE_1},            {50, SDL_SCANCODE_2},
    {51, SDL_SCANCODE_3},            {52, SDL_SCANCODE_4},
    {53, SDL_SCANCODE_5},            {54, SDL_SCANCODE_6},
    {55, SDL_SCANCODE_7},            {56, SDL_SCANCODE_8},
    {57, SDL_SCANCODE_9},            {91, SDL_SCANCODE_LGUI},
    {92, SDL_SCANCODE_RGUI},         {93, SDL_SCANCODE_APPLICATION},
    {96, SDL_SCANCODE_KP_0},         {97, SDL_SCANCODE_KP_1},
    {98, SDL_SCANCODE_KP_2},         {99, SDL_SCANCODE_KP_3},
    {100, SDL_SCANCODE_KP_4},        {101, SDL_SCANCODE_KP_5},
    {102, SDL_SCANCODE_KP_6},        {103, SDL_SCANCODE_KP_7},
    {104, SDL_SCANCODE_KP_8},        {105, SDL_SCANCODE_KP_9},
    {106, SDL_SCANCODE_KP_MULTIPLY}, {107, SDL_SCANCODE_KP_PLUS},
    {109, SDL_SCANCODE_KP_MINUS},    {110, SDL_SCANCODE_KP_PERIOD},
    {111, SDL_SCANCODE_KP_DIVIDE},   {144, SDL_SCANCODE_NUMLOCKCLEAR},
    {145, SDL_SCANCODE_SCROLLLOCK},  {186, SDL_SCANCODE_SEMICOLON},
    {187, SDL_SCANCODE_EQUALS},      {188, SDL_SCANCODE_COMMA},
    {189, SDL_SCANCODE_MINUS},       {190, SDL_SCANCODE_PERIOD},
    {191, SDL_SCANCODE_SLASH},       {192, SDL_SCANCODE_GRAVE},
    {219, SDL_SCANCODE_LEFTBRACKET}, {220, SDL_SCANCODE_BACKSLASH},
    {221, SDL_SCANCODE_RIGHTBRACKET}, {222, SDL_SCANCODE_APOSTROPHE},
    {226, SDL_SCANCODE_NONUSBACKSLASH},
};

// Letters and function keys run in step in both numberings.
constexpr int32_t kLetterScancodeA = SDL_SCANCODE_A;
constexpr int32_t kF1Scancode = SDL_SCANCODE_F1;
constexpr int32_t kF13Scancode = SDL_SCANCODE_F13;

const std::array<int32_t, SDL_NUM_SCANCODES>& ScancodeTable() {
  static const std::array<int32_t, SDL_NUM_SCANCODES> table = [] {
    std::array<int32_t, SDL_NUM_SCANCODES> t{};
    for (const KeyPair& pair : kKeys) t[pair.scancode] = pair.code;
    for (int32_t i = 0; i < 26; ++i) t[static_cast<size_t>(kLetterScancodeA + i)] = vk::kLetterA + i;
    for (int32_t i = 0; i < 12; ++i) t[static_cast<size_t>(kF1Scancode + i)] = vk::kF1 + i;
    for (int32_t i = 0; i < 12; ++i) t[static_cast<size_t>(kF13Scancode + i)] = vk::kF1 + 12 + i;
    return t;
  }();
  return table;
}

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
  if ((code >= 48 && code <= 57) || (code >= 65 && code <= 90)) return std::string(1, static_cast<char>(code));
  if (code >= vk::kNumpad0 && code <= vk::kNumpad0 + 9) return std::string(1, static_cast<char>('0' + code - 96));
  if (code >= vk::kF1 && code <= vk::kF1 + 23) {
    // Appending (rather than "F" + ...) keeps g++ 12's optimiser from a false -Wrestrict.
    std::string name = "F";
    name += std::to_string(code - vk::kF1 + 1);
    return name;
  }
  return {};
}

}  // namespace

int32_t VirtualKeyFromScancode(int32_t scancode) {
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return ScancodeTable()[static_cast<size_t>(scancode)];
}

int32_t ScancodeFromVirtualKey(int32_t code) {
  if (code <= 0 || code > 255) return 0;
  if (code >= vk::kLetterA && code < vk::kLetterA + 26) return kLetterScancodeA + code - vk::kLetterA;
  if (code >= vk::kF1 && code < vk::kF1 + 12) return kF1Scancode + code - vk::kF1;
  if (code >= vk::kF1 + 12 && code < vk::kF1 + 24) return kF13Scancode + code - vk::kF1 - 12;
  for (const KeyPair& pair : kKeys) {
    if (pair.code == code) return pair.scancode;
  }
  return 0;
}

std::string KeyName(int32_t code) {
  std::string name = FixedName(code);
  if (!name.empty()) return name;
  const int32_t scancode = ScancodeFromVirtualKey(code);
  if (scancode == 0) return {};
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

}  // namespace lk
