// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game's face with chosen segments lit, drawn at a surface size the way the game page draws it: the
// face across the whole width on the bottom edge, segments converted over the face (blended when scaling
// with high quality) and drawn with white as their transparent colour.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "storage/game_description.h"

namespace lk {

struct GameArt {
  GameDescription description;
  Bitmap face1;                  // normal look
  Bitmap face2;                  // every button pressed
  std::vector<Bitmap> segments;  // one per description segment, in order
};

struct ScreenOptions {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<bool> lit;  // by segment number; missing entries are off
  bool pressed = false;   // every device button drawn pressed
  bool plain = false;     // plain stretching instead of high-quality scaling and blending
};

// Throws std::invalid_argument when the description's face width or height is 0.
Bitmap DrawGameScreen(const GameArt& art, const ScreenOptions& options);

}  // namespace lk
