// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/image_list.h"

#include <utility>

namespace lk {

// The new item sits at the end, so on an empty list the answer is 0.
int32_t ImageList::Add() {
  items_.emplace_back();
  return Count() - 1;
}

void ImageList::SetPicture(int32_t index, Bitmap picture, bool transparent, uint32_t transparentColour) {
  // at() throws std::out_of_range for an index outside the list, unlike Draw and DrawPart, which
  // ignore it.
  Item& item = items_.at(static_cast<size_t>(index));
  item.picture = Surface(std::move(picture));
  item.transparent = transparent;
  item.transparentColour = transparentColour;
}

const ImageList::Item* ImageList::Find(int32_t index) const {
  // Negative indices and indices from Count() up answer null, which lets the drawing methods skip
  // them.
  if (index < 0 || index >= Count()) return nullptr;
  return &items_[static_cast<size_t>(index)];
}

void ImageList::Draw(Surface& target, int32_t index, int32_t x, int32_t y) const {
  const Item* item = Find(index);
  if (!item) return;
  std::optional<uint32_t> key;
  // Without a key the picture is drawn opaque.
  if (item->transparent) key = item->transparentColour;
  target.Draw(x, y, item->picture, key);
}

void ImageList::DrawPart(Surface& target, int32_t index, const Rect& from, int32_t x, int32_t y,
                         std::optional<uint32_t> colourKey) const {
  // The item's own transparent flag plays no part here; only the caller's key counts.
  if (const Item* item = Find(index)) target.Draw(x, y, item->picture, from, colourKey);
}

}  // namespace lk
