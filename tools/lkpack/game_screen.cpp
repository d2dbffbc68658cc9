// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/game_screen.h"

#include <stdexcept>

#include "platform/geometry.h"
#include "shell/picture_convert.h"
#include "storage/face_geometry.h"

namespace lk {
namespace {

// Segment pictures use this colour as their transparent key.
constexpr uint32_t White = 0xFFFFFF;

// Copies source's part from onto target at (x, y), leaving out keyed pixels when a key is given.
void Blit(Bitmap& target, int32_t x, int32_t y, const Bitmap& source, const Rect& from, const uint32_t* key = nullptr) {
  // Source pixels outside the picture are skipped, so a from rectangle reaching past the source's
  // edge copies only the part that exists.
  for (int32_t sy = from.top; sy < from.bottom; ++sy)
    for (int32_t sx = from.left; sx < from.right; ++sx) {
      if (!source.Contains(sx, sy)) continue;
      const uint32_t colour = source.At(sx, sy);
      if (key != nullptr && colour == *key) continue;
      target.Set(x + sx - from.left, y + sy - from.top, colour);
    }
}

Rect Whole(const Bitmap& picture) { return Rect{0, 0, picture.width, picture.height}; }

}  // namespace

// The face is converted to the full surface width and placed at faceTop. Lit segments are then
// converted over the face, and a pressed face, when asked for, is copied only inside each button's
// rectangle.
Bitmap DrawGameScreen(const GameArt& art, const ScreenOptions& options) {
  const GameDescription& d = art.description;
  // Checked before any conversion, so a sizeless face never reaches the layout helpers.
  if (d.FaceWidth == 0 || d.FaceHeight == 0) throw std::invalid_argument("the face has no size");
  const ScalingOptions scaling{!options.plain};

  const int32_t facePixelHeight = FacePixelHeight(d.FaceWidth, d.FaceHeight, options.height);
  const int32_t faceTop = FaceScreenTop(d.FaceWidth, d.FaceHeight, options.height);
  const Bitmap face = ConvertPicture(art.face1, options.width, facePixelHeight, false, false, nullptr, {}, scaling);

  Bitmap screen(options.width, options.height, 0);
  Blit(screen, 0, faceTop, face, Whole(face));

  // The loop stops at the shorter of the description's list and the art's list, so segments
  // without a picture are skipped.
  for (size_t i = 0; i < d.Segments.size() && i < art.segments.size(); ++i) {
    if (i >= options.lit.size() || !options.lit[i]) continue;
    const Rect inFace = SegmentFaceRect(d.Segments[i], d.FaceLeft, d.FaceTop, d.FaceWidth, options.width, options.height);
    const Bitmap segment =
        ConvertPicture(art.segments[i], inFace.Width(), inFace.Height(), true, true, &face, inFace, scaling);
    // Segment rectangles are in face coordinates, so faceTop moves them down to the face's place
    // on the screen.
    Blit(screen, inFace.left, inFace.top + faceTop, segment, Whole(segment), &White);
  }

  if (options.pressed) {
    // The pressed face is converted once, at the same size as the normal face, and then only its
    // button areas are copied.
    const Bitmap pressed = ConvertPicture(art.face2, options.width, facePixelHeight, false, false, nullptr, {}, scaling);
    for (const _TButton& b : d.Buttons) {
      // A number without a bit of the button mask is never drawn pressed.
      if (b.Index < 1 || b.Index > 32) continue;
      const Rect onScreen = LayoutRectOnSurface(DeviceButtonLayoutRect(b, d.FaceWidth, d.FaceHeight), options.width,
                                                options.height);
      // The pressed bitmap starts at the face's top, not the screen's. With faceTop 40, a button
      // at screen row 100 reads row 60 of the pressed face.
      const Rect inFace{onScreen.left, onScreen.top - faceTop, onScreen.right, onScreen.bottom - faceTop};
      Blit(screen, onScreen.left, onScreen.top, pressed, inFace);
    }
  }
  return screen;
}

}  // namespace lk
