// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/picture_pipeline.h"

#include <algorithm>
#include <exception>
#include <string>
#include <thread>
#include <utility>

#include "base/log.h"

namespace lk {

PicturePipeline::PicturePipeline(size_t inFlight)
    : inFlight_(inFlight > 0 ? inFlight : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4)) {}

PicturePipeline::~PicturePipeline() {
  // Each worker reads its picture through a raw pointer into steps_, so the steps must outlive the
  // workers; receive is never called here.
  for (Step& step : steps_) {
    if (step.converted.valid()) step.converted.wait();
  }
}

void PicturePipeline::Add(TZipFile& package, std::string_view name, const PictureTarget& target, Receive receive) {
  while (running_ >= inFlight_) RunOldest();
  Step step;
  // The read happens here, on the loading thread, in request order. The unique_ptr keeps the
  // address stable while the deque moves the Step.
  step.packed = std::make_unique<const PackedPicture>(TSimulatorFileSystem::ReadPictureFrom(package, name));
  step.receive = std::move(receive);
  // A member that could not be read starts no worker and is not counted in running_.
  if (!step.packed->readFailure) {
    step.converted = std::async(std::launch::async, [packed = step.packed.get(), target, path = package.Path()] {
      Converted result;
      Bitmap picture;
      try {
        picture = TSimulatorFileSystem::DecodePicture(*packed);
      } catch (const std::exception& failure) {
        result.decodeFailure = PictureDecodeDetail(path, packed->name, failure);
        return result;
      }
      try {
        result.picture = ConvertPicture(picture, target.width, target.height, target.transparent, target.blend, nullptr,
                                        Rect{}, target.options);
      } catch (const std::exception&) {
      }
      return result;
    });
    ++running_;
  }
  steps_.push_back(std::move(step));
}

void PicturePipeline::Then(std::function<void()> step) {
  // With nothing pending the step runs at once, which is already its place in the order.
  if (steps_.empty()) {
    step();
    return;
  }
  steps_.push_back(Step{nullptr, {}, {}, std::move(step)});
}

void PicturePipeline::Finish() {
  while (!steps_.empty()) RunOldest();
}

void PicturePipeline::RunOldest() {
  Step step = std::move(steps_.front());
  steps_.pop_front();
  if (step.then) {
    step.then();
    return;
  }
  // Only steps that started a worker were counted, so only they release a slot.
  if (step.converted.valid()) --running_;
  // Reporting the read first, then the decode failure, then the conversion failure gives the same
  // log order as loading one picture at a time; get() blocks until the worker finishes.
  TSimulatorFileSystem::ReportPictureRead(*step.packed);
  Converted converted = step.converted.get();
  if (converted.decodeFailure) Log->Fatal(kCannotLoadGraphic + step.packed->name + "\r" + *converted.decodeFailure);
  if (!converted.picture) Log->Fatal(kCannotLoadImage + step.packed->name);
  step.receive(std::move(*converted.picture));
}

}  // namespace lk
