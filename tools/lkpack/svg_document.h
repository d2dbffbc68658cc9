// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// An SVG file rasterised with librsvg and cairo into the program's 32-bit pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/geometry.h"

typedef struct _RsvgHandle RsvgHandle;

namespace lk {

class SvgDocument {
 public:
  // A user stylesheet (CSS) applies over the document's own styles. Throws std::runtime_error with the
  // file's name and librsvg's reason.
  explicit SvgDocument(const std::filesystem::path& file, std::string_view stylesheet = {});
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  // The whole document scaled to fit width x height, composed over an opaque background.
  Bitmap Render(int32_t width, int32_t height, uint32_t background) const;

  bool HasElement(std::string_view id) const;
  // The ink bounds of element id, in the pixels of the document drawn at width x height, widened to whole
  // pixels; nothing when the element is missing or draws nothing.
  std::optional<Rect> ElementBox(std::string_view id, int32_t width, int32_t height) const;
  // Element id alone, in its place in the document drawn at width x height, on white; only the part box.
  Bitmap RenderElement(std::string_view id, int32_t width, int32_t height, const Rect& box) const;

 private:
  std::filesystem::path file_;
  RsvgHandle* handle_ = nullptr;
};

}  // namespace lk
