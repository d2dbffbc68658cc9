// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A list of pictures already converted to their on-screen size, each drawn opaque or with a transparent
// colour. The pages address items by index.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/bitmap.h"
#include "platform/surface.h"

namespace lk {

class ImageList {
 public:
  struct Item {
    Surface picture;
    bool transparent = false;
    uint32_t transparentColour = 0;
  };

  void Clear() { items_.clear(); }
  // Adds an empty item and answers its index.
  int32_t Add();
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }

  // The index must be below Count().
  void SetPicture(int32_t index, Bitmap picture, bool transparent, uint32_t transparentColour);
  const Item& operator[](int32_t index) const { return items_.at(static_cast<size_t>(index)); }

  // Item `index` with its top-left corner at (x, y), keyed by its transparent colour when it is transparent.
  // An index outside the list draws nothing.
  void Draw(Surface& target, int32_t index, int32_t x, int32_t y) const;
  // The part `from` of item `index`, opaque or keyed by a colour of the caller's choosing, whatever the
  // item's own flag says (text with black as key, segments with white, a pressed button opaque).
  void DrawPart(Surface& target, int32_t index, const Rect& from, int32_t x, int32_t y,
                std::optional<uint32_t> colourKey) const;

 private:
  const Item* Find(int32_t index) const;

  std::vector<Item> items_;
};

}  // namespace lk
