#include "tools/lkpack/game_screen.h"

#include <stdexcept>

#include "platform/geometry.h"
#include "shell/picture_convert.h"

namespace lk {
namespace {

constexpr int64_t LayoutWidth = 640;
constexpr int64_t LayoutHeight = 480;
constexpr uint32_t White = 0xFFFFFF;

// Copies source's part from onto target at (x, y), leaving out keyed pixels when a key is given.
void Blit(Bitmap& target, int32_t x, int32_t y, const Bitmap& source, const Rect& from, const uint32_t* key = nullptr) {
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

Bitmap DrawGameScreen(const GameArt& art, const ScreenOptions& options) {
  const GameDescription& d = art.description;
  if (d.width == 0 || d.height == 0) throw std::invalid_argument("the face has no size");
  const int64_t sw = options.width;
  const int64_t sh = options.height;
  const int64_t w = d.width;
  const int64_t h = d.height;
  const ScalingOptions scaling{!options.plain};

  const auto facePixelHeight = static_cast<int32_t>(h * LayoutWidth * sh / (w * LayoutHeight));
  const int32_t faceTop = options.height - facePixelHeight;
  const Bitmap face = ConvertPicture(art.face1, options.width, facePixelHeight, false, false, nullptr, {}, scaling);

  Bitmap screen(options.width, options.height, 0);
  Blit(screen, 0, faceTop, face, Whole(face));

  for (size_t i = 0; i < d.segments.size() && i < art.segments.size(); ++i) {
    if (i >= options.lit.size() || !options.lit[i]) continue;
    const DescriptionSegment& s = d.segments[i];
    const auto x = static_cast<int32_t>(sw * (s.left + d.left) / w);
    const auto y = static_cast<int32_t>((s.top + d.top) * LayoutWidth * sh / (w * LayoutHeight));
    const auto sx = static_cast<int32_t>(sw * s.width / w);
    const auto sy = static_cast<int32_t>(sh * s.height * LayoutWidth / (w * LayoutHeight));
    const Bitmap segment = ConvertPicture(art.segments[i], sx, sy, true, true, &face, Rect{x, y, x + sx, y + sy}, scaling);
    Blit(screen, x, y + faceTop, segment, Whole(segment), &White);
  }

  if (options.pressed) {
    const Bitmap pressed = ConvertPicture(art.face2, options.width, facePixelHeight, false, false, nullptr, {}, scaling);
    const int64_t faceLayoutHeight = h * LayoutWidth / w;
    for (const DescriptionButton& b : d.buttons) {
      if (b.index < 1 || b.index > 32) continue;
      const int64_t left = b.left * LayoutWidth / w - 2;
      const int64_t top = b.top * LayoutWidth / w + LayoutHeight - faceLayoutHeight - 2;
      const int64_t right = left + b.width * LayoutWidth / w + 6;
      const int64_t bottom = top + b.height * LayoutWidth / w + 6;
      const Rect onScreen{static_cast<int32_t>(left * sw / LayoutWidth), static_cast<int32_t>(top * sh / LayoutHeight),
                          static_cast<int32_t>(right * sw / LayoutWidth), static_cast<int32_t>(bottom * sh / LayoutHeight)};
      const Rect inFace{onScreen.left, onScreen.top - faceTop, onScreen.right, onScreen.bottom - faceTop};
      Blit(screen, onScreen.left, onScreen.top, pressed, inFace);
    }
  }
  return screen;
}

}  // namespace lk
