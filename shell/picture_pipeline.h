// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The pictures of a surface initialization: read from their packages in order on the loading thread, decoded
// and converted on a few threads at once, and handed over in the order they were asked for, so that the picture
// list, the log and a failure come out exactly as from loading one picture after another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "shell/picture_convert.h"
#include "storage/file_system.h"

namespace lk {

// The beginning of the text a picture that cannot be converted ends the program with.
inline constexpr const char* kCannotLoadImage = "Cannot load image file ";

// What ConvertPicture is asked for: the picture's size on screen and how it is drawn.
struct PictureTarget {
  int32_t width = 0;
  int32_t height = 0;
  bool transparent = false;
  bool blend = false;
  ScalingOptions options;
};

class PicturePipeline {
 public:
  // Receives the converted picture, on the loading thread.
  using Receive = std::function<void(Bitmap converted)>;

  // At most `inFlight` pictures are decoded at once (and held in memory undelivered); 0 picks one per core, at
  // most four.
  explicit PicturePipeline(size_t inFlight = 0);
  // Waits for the pictures in flight and hands none of them over.
  ~PicturePipeline();
  PicturePipeline(const PicturePipeline&) = delete;
  PicturePipeline& operator=(const PicturePipeline&) = delete;

  // Reads the member now and converts it in the background; `receive` runs once every step added before it has
  // run. A member that cannot be read, decoded or converted ends the program when its turn comes, with the
  // text LoadGraphicFrom gives, or kCannotLoadImage and the name where only the conversion failed.
  void Add(TZipFile& package, std::string_view name, const PictureTarget& target, Receive receive);
  // A step of the loading thread (a log line, the progress bar) in its place among the pictures.
  void Then(std::function<void()> step);
  // Runs every step still waiting, in order.
  void Finish();

 private:
  struct Converted {
    std::optional<Bitmap> picture;
    // The package and why; otherwise, without a picture, the conversion failed.
    std::optional<std::string> decodeFailure;
  };
  struct Step {
    std::unique_ptr<const PackedPicture> packed;  // read by the worker until `converted` is ready
    std::future<Converted> converted;
    Receive receive;
    std::function<void()> then;
  };

  void RunOldest();

  size_t inFlight_;
  size_t running_ = 0;
  std::deque<Step> steps_;
};

}  // namespace lk
