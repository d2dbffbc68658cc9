// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The Real look of a game's LCD: every segment becomes an ink layer (its darkening of the face and its own
// colour, with the soft shadow it casts through the glass onto the backdrop), made once when the game's
// pictures are converted; the unlit segments are baked into the face at a faint ink. Per frame only the layers
// of the segments that are lit or still changing are laid over the face, each at the level the crystal's
// response (game/lcd_response.h) has reached.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace lk {

// Full ink: the level a settled lit segment is drawn at.
inline constexpr int32_t kFullInk = 256;
// The faint ink of an unlit segment: about 4 %.
inline constexpr int32_t kGhostInk = 10;

// What a segment does to the pixels under it: each pixel is darkened by its coverage and gets its colour added.
struct InkLayer {
  Rect at;  // on the surface (or the face, for the segment's own ink before it is placed)
  // 0xAARRGGBB: A the coverage (255 covers the pixel whole), RGB the colour already multiplied by the coverage.
  std::vector<uint32_t> pixels;
  // Per row, the first and one past the last pixel with any coverage (an empty row has first == last).
  std::vector<std::pair<int32_t, int32_t>> rows;

  bool Empty() const { return pixels.empty(); }
};

// The shadow a lit segment casts through about a millimetre of glass, in surface pixels.
struct ShadowShape {
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t radius = 0;    // of each of the two box blurs that soften it
  int32_t strength = 0;  // the darkening under a wide segment, of 256
};

// The shadow for a face drawn `faceWidth` pixels wide: a handheld's face is about ten centimetres across, and
// the light comes from above and a little from the left.
ShadowShape ShadowForFaceWidth(int32_t faceWidth);

// The ink of a converted segment picture (white is see-through) over the part `inFace` of the face it was
// shaded by: the coverage is how much darker the segment is than the face under it.
InkLayer SegmentInk(const Bitmap& segment, const Bitmap& face, const Rect& inFace);

// The segment's ink with its shadow under it, moved down by `screenTop`, kept inside `window` (on the surface).
InkLayer ShadowedInk(const InkLayer& ink, const ShadowShape& shadow, int32_t screenTop, const Rect& window);

// Lays `layer` over the target at `level` (0 to kFullInk); the parts outside the target are left out.
void DrawInkLayer(Bitmap& target, const InkLayer& layer, int32_t level);
inline void DrawInkLayer(Surface& target, const InkLayer& layer, int32_t level) {
  DrawInkLayer(target.Pixels(), layer, level);
}

// The Real look's pictures of the running game.
class LcdLook {
 public:
  // Forgets every segment; `window` is the LCD's part of the surface, beyond which nothing is drawn.
  void Begin(const Rect& window, const ShadowShape& shadow);
  // Segment i's layers, from its converted picture over its part of the face (the face on the surface starts
  // at `screenTop`).
  void AddSegment(size_t i, const Bitmap& segment, const Bitmap& face, const Rect& inFace, int32_t screenTop);
  // Every unlit segment's faint ink, into the face picture.
  void BakeGhosts(Bitmap& face) const;

  // Lays the layer of every segment whose level is above nothing over the target.
  void Draw(Surface& target, std::span<const int32_t> levels) const;
  size_t Segments() const { return layers_.size(); }
  const InkLayer& Layer(size_t i) const { return layers_.at(i); }
  const Rect& Window() const { return window_; }

 private:
  Rect window_;
  ShadowShape shadow_;
  std::vector<InkLayer> layers_;  // on the surface, shadow included
  std::vector<InkLayer> inks_;    // in the face, the segment alone
};

}  // namespace lk
