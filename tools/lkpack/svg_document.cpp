// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/svg_document.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace lk {
namespace {

// Deleter that lets a Surface release its cairo surface when the unique_ptr is destroyed.
struct SurfaceCloser {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextCloser {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceCloser>;
using Context = std::unique_ptr<cairo_t, ContextCloser>;

// librsvg names an element by a fragment reference; for example id "seg3" becomes "#seg3".
std::string ElementRef(std::string_view id) { return "#" + std::string(id); }

// Copies the error text and then frees the GError, so callers only pass the error pointer on; a
// null error gives a fixed reason.
std::string TakeMessage(GError* error) {
  std::string message = error != nullptr ? error->message : "unknown reason";
  if (error != nullptr) g_error_free(error);
  return message;
}

// A cairo canvas of the given size filled with an opaque colour; drawing happens through its context.
struct Canvas {
  // The surface is declared before the context, so it is created first and the context is made on
  // it; destruction runs in reverse, so the context goes before its surface.
  Canvas(int32_t width, int32_t height, uint32_t background)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), context(cairo_create(surface.get())) {
    // A failed creation, for example at a negative size, gives a surface in an error state rather
    // than null, so the status is what tells.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot make a picture of " + std::to_string(width) + " x " + std::to_string(height));
    // The background is 0xRRGGBB; for example 0x336699 gives red 0x33/255 = 0.2, green 0.4 and
    // blue 0.6.
    cairo_set_source_rgb(context.get(), ((background >> 16) & 255) / 255.0, ((background >> 8) & 255) / 255.0,
                         (background & 255) / 255.0);
    // Painting the whole canvas first makes every pixel opaque, which Take relies on when it drops
    // the alpha byte.
    cairo_paint(context.get());
  }

  // Opaque ARGB32 pixels are 0xFFRRGGBB in native order; the program's pixels drop the alpha byte.
  Bitmap Take() {
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface.get());
    const int32_t width = cairo_image_surface_get_width(surface.get());
    const int32_t height = cairo_image_surface_get_height(surface.get());
    // Rows may be padded, so each row starts at y * stride rather than at y * width * 4.
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    Bitmap picture(width, height);
    for (int32_t y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      uint32_t* out = picture.Row(y);
      // With alpha at 0xFF the mask leaves 0xRRGGBB; for example 0xFF336699 becomes 0x336699.
      for (int32_t x = 0; x < width; ++x) out[x] = row[x] & 0xFFFFFF;
    }
    return picture;
  }

  Surface surface;
  Context context;
};

}  // namespace

SvgDocument::SvgDocument(const std::filesystem::path& file, std::string_view stylesheet) : file_(file) {
  GError* error = nullptr;
  // The handle belongs to this object and is released in the destructor.
  handle_ = rsvg_handle_new_from_file(file.c_str(), &error);
  if (handle_ == nullptr) throw std::runtime_error(file.string() + ": " + TakeMessage(error));
  // 96 DPI fixes how physical units such as mm or pt turn into pixels.
  rsvg_handle_set_dpi(handle_, 96.0);
  if (!stylesheet.empty() &&
      !rsvg_handle_set_stylesheet(handle_, reinterpret_cast<const guint8*>(stylesheet.data()), stylesheet.size(),
                                  &error)) {
    // A destructor does not run when a constructor throws, so the handle is released here first.
    g_object_unref(handle_);
    throw std::runtime_error(file.string() + ": stylesheet: " + TakeMessage(error));
  }
}

SvgDocument::~SvgDocument() { g_object_unref(handle_); }

Bitmap SvgDocument::Render(int32_t width, int32_t height, uint32_t background) const {
  Canvas canvas(width, height, background);
  // The whole canvas is the viewport, so the document is fitted into exactly width x height
  // pixels.
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* error = nullptr;
  if (!rsvg_handle_render_document(handle_, canvas.context.get(), &viewport, &error))
    throw std::runtime_error(file_.string() + ": " + TakeMessage(error));
  // The pixels are copied into the Bitmap before the canvas and its cairo objects are destroyed.
  return canvas.Take();
}

bool SvgDocument::HasElement(std::string_view id) const {
  // gboolean is an int; any value other than FALSE counts as present.
  return rsvg_handle_has_sub(handle_, ElementRef(id).c_str()) != FALSE;
}

std::optional<Rect> SvgDocument::ElementBox(std::string_view id, int32_t width, int32_t height) const {
  // A missing element gives nothing here instead of reaching the geometry call, whose failure
  // would throw.
  if (!HasElement(id)) return std::nullopt;
  // The same viewport as Render, so the box is in the pixels of the whole document drawn at that
  // size.
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  RsvgRectangle ink{};
  RsvgRectangle logical{};
  GError* error = nullptr;
  if (!rsvg_handle_get_geometry_for_layer(handle_, ElementRef(id).c_str(), &viewport, &ink, &logical, &error))
    throw std::runtime_error(file_.string() + ": " + std::string(id) + ": " + TakeMessage(error));
  // Ink of zero width or height, as from an empty group, counts as drawing nothing.
  if (ink.width <= 0 || ink.height <= 0) return std::nullopt;
  // Left and top round down and right and bottom round up, so the box covers every partly inked
  // pixel; for example ink x 10.4 and width 5.2 give left 10 and right 16.
  Rect box{static_cast<int32_t>(std::floor(ink.x)), static_cast<int32_t>(std::floor(ink.y)),
           static_cast<int32_t>(std::ceil(ink.x + ink.width)), static_cast<int32_t>(std::ceil(ink.y + ink.height))};
  return box;
}

Bitmap SvgDocument::RenderElement(std::string_view id, int32_t width, int32_t height, const Rect& box) const {
  // The canvas is only the box's size and always white, whatever background Render would use.
  Canvas canvas(box.Width(), box.Height(), 0xFFFFFF);
  // The document is placed so that the box falls on the canvas; nothing outside it is drawn.
  const RsvgRectangle viewport{static_cast<double>(-box.left), static_cast<double>(-box.top),
                               static_cast<double>(width), static_cast<double>(height)};
  // Shifting the viewport by the box's corner puts that corner at the canvas origin; for example a
  // box at left 40, top 20 puts document pixel (40, 20) at (0, 0).
  GError* error = nullptr;
  if (!rsvg_handle_render_layer(handle_, canvas.context.get(), ElementRef(id).c_str(), &viewport, &error))
    throw std::runtime_error(file_.string() + ": " + std::string(id) + ": " + TakeMessage(error));
  return canvas.Take();
}

}  // namespace lk
