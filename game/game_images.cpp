#include "game/game_images.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "base/log.h"
#include "config/configuration.h"
#include "game/game_loading_page.h"
#include "game/game_page.h"
#include "shell/picture_convert.h"
#include "shell/simulator.h"
#include "storage/face_geometry.h"
#include "storage/file_system.h"

namespace lk {

namespace {

constexpr uint32_t kSegmentColourKey = 0xFFFFFF;  // white, all 24 colour bits

ScalingOptions CurrentScaling() {
  ScalingOptions options;
  options.highQualityScaling = Configuration->HighQualityScaling;
  return options;
}

// Face picture `name` at the width of the surface, opaque; answers its item in FaceImages.
int32_t LoadFacePicture(TMainForm& form, TGame& game, std::string_view name, int32_t width, int32_t height) {
  const Bitmap picture = TSimulatorFileSystem::LoadGraphicFrom(game.Package, name);
  const int32_t item = form.FaceImages.Add();
  form.FaceImages.SetPicture(item, ConvertPicture(picture, width, height, false, false, nullptr, Rect{},
                                                  CurrentScaling()),
                             false, 0);
  return item;
}

TGamePage* HeldGamePage() {
  return Simulator ? dynamic_cast<TGamePage*>(Simulator->Page(kGamePage)) : nullptr;
}

}  // namespace

void LoadGameFaces(TMainForm& form, TGame& game) {
  form.FaceImages.Clear();
  form.SegmentImages.Clear();
  Simulator->SegmentRects.clear();
  const int32_t width = Simulator->ScaleX(640);
  const int32_t height = game.FacePixelHeight(Simulator->ScaleY(480));
  try {
    game.Face1Index = LoadFacePicture(form, game, game.Bitmap1, width, height);
    game.Face2Index = LoadFacePicture(form, game, game.Bitmap2, width, height);
  } catch (const std::exception&) {
    Log->Fatal("Cannot load image file");
  }
  form.FaceBackground = form.FaceImages[game.Face1Index].picture.Pixels();
}

void LoadSegment(TMainForm& form, TGame& game, int32_t i) {
  _TSegment& s = game.Segments.at(static_cast<size_t>(i));
  const int32_t surfaceHeight = Simulator->ScaleY(480);
  const Rect rect = SegmentFaceRect(s, game.FaceLeft, game.FaceTop, game.FaceWidth, Simulator->ScaleX(640), surfaceHeight);
  form.SegmentRect = rect;
  try {
    const Bitmap picture = TSimulatorFileSystem::LoadGraphicFrom(game.Package, s.Name);
    const int32_t item = form.SegmentImages.Add();
    const Bitmap* background = form.FaceBackground ? &*form.FaceBackground : nullptr;
    form.SegmentImages.SetPicture(item, ConvertPicture(picture, rect.Width(), rect.Height(), true, true,
                                                       background, rect, CurrentScaling()),
                                  true, kSegmentColourKey);
    s.ImageIndex = item;
  } catch (const std::exception&) {
    Log->Fatal("Cannot load image file " + s.Name);
  }
  const int32_t faceTop = FaceScreenTop(game.FaceWidth, game.FaceHeight, surfaceHeight);
  Simulator->SegmentRects.push_back(Rect{rect.left, rect.top + faceTop, rect.right, rect.bottom + faceTop});
}

void FreeFaceBackground(TMainForm& form) { form.FaceBackground.reset(); }

void LoadGameImages(TMainForm& form, TGame* game) {
  if (!game) return;
  LoadGameFaces(form, *game);
  for (size_t i = 0; i < game->Segments.size(); ++i) {
    LoadSegment(form, *game, static_cast<int32_t>(i));
    form.ProgressStep();
  }
  FreeFaceBackground(form);
}

TGameImageHooks GameImageHooks() {
  TGameImageHooks hooks;
  hooks.LoadingBusy = [] {
    auto* page = Simulator ? dynamic_cast<TGameLoadingPage*>(Simulator->Page(kGameLoadingPage)) : nullptr;
    return page != nullptr && page->Loading;
  };
  hooks.HeldGameSegments = [] {
    const TGamePage* page = HeldGamePage();
    return page && page->HasGame() ? static_cast<int32_t>(page->Game->Segments.size()) : 0;
  };
  hooks.LoadGameImages = [] {
    TGamePage* page = HeldGamePage();
    if (page && MainForm) LoadGameImages(*MainForm, page->Game.get());
  };
  return hooks;
}

}  // namespace lk
