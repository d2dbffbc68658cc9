// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/game_images.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "base/log.h"
#include "config/configuration.h"
#include "game/face_layout.h"
#include "game/game_loading_page.h"
#include "game/game_page.h"
#include "game/real_lcd.h"
#include "shell/picture_convert.h"
#include "shell/resampler.h"
#include "shell/simulator.h"
#include "storage/face_geometry.h"
#include "storage/file_system.h"

namespace lk {

namespace {

constexpr uint32_t kSegmentColourKey = 0xFFFFFF;  // white, all 24 colour bits
constexpr int32_t kPageButtonsHeight = 64;        // the band of the game page's own buttons, in layout units

ScalingOptions CurrentScaling() {
  ScalingOptions options;
  options.highQualityScaling = Configuration->HighQualityScaling;
  return options;
}

// The face as the settings show it: the whole device, or zoomed onto the LCD below the page buttons.
FaceLayout CurrentFaceLayout(const TGame& game) {
  const int32_t width = Simulator->ScaleX(640);
  const int32_t height = Simulator->ScaleY(480);
  if (Configuration->LcdZoom) {
    return LcdZoomLayout(game, width, height, Rect{0, Simulator->ScaleY(kPageButtonsHeight), width, height});
  }
  return WholeDeviceLayout(game, width, height);
}

// Where the face picture item goes on the screen: the whole face on the bottom edge, or zoomed, the screen's
// own crop of it at the top-left corner.
Point FacePictureOrigin(const FaceLayout& layout) {
  return layout.zoomed ? Point{0, 0} : Point{layout.faceLeft, layout.faceTop};
}

// Face picture `name` as the layout shows it, opaque; answers its item in FaceImages. Zoomed, the picture is the
// screen's part of the face resampled from the package's picture at the zoomed size (black beyond the face).
int32_t LoadFacePicture(TMainForm& form, TGame& game, std::string_view name, const FaceLayout& layout) {
  const Bitmap picture = TSimulatorFileSystem::LoadGraphicFrom(game.Package, name);
  const int32_t item = form.FaceImages.Add();
  if (layout.zoomed) {
    Bitmap crop(Simulator->ScaleX(640), Simulator->ScaleY(480), 0);
    Resample(crop, RectOfSize(layout.faceLeft, layout.faceTop, layout.faceWidth, layout.faceHeight), picture,
             Rect{0, 0, picture.width, picture.height});
    // The page buttons' band stays black, as above the whole device.
    const int32_t band = std::min(Simulator->ScaleY(kPageButtonsHeight), crop.height);
    std::fill(crop.pixels.begin(), crop.pixels.begin() + static_cast<ptrdiff_t>(band) * crop.width, 0u);
    form.FaceImages.SetPicture(item, std::move(crop), false, 0);
    return item;
  }
  form.FaceImages.SetPicture(
      item,
      ConvertPicture(picture, layout.faceWidth, layout.faceHeight, false, false, nullptr, Rect{}, CurrentScaling()),
      false, 0);
  return item;
}

// The Real look's layers of the segment just converted; after the last one the faint unlit segments go into face
// picture 1 (its copy kept for shading stays as it was).
void PrepareRealLcdSegment(TMainForm& form, TGame& game, int32_t i, const Rect& inFace, int32_t faceTop) {
  const int32_t item = game.Segments.at(static_cast<size_t>(i)).ImageIndex;
  if (!RealLcdChosen() || !form.FaceBackground || item < 0 || item >= form.SegmentImages.Count()) return;
  AddRealLcdSegment(game, i, form.SegmentImages[item].picture.Pixels(), *form.FaceBackground, inFace, faceTop);
  if (static_cast<size_t>(i) + 1 != game.Segments.size()) return;
  if (game.Face1Index < 0 || game.Face1Index >= form.FaceImages.Count()) return;
  Bitmap face = form.FaceImages[game.Face1Index].picture.Pixels();
  FinishRealLcd(game, face);
  form.FaceImages.SetPicture(game.Face1Index, std::move(face), false, 0);
}

TGamePage* HeldGamePage() {
  return Simulator ? dynamic_cast<TGamePage*>(Simulator->Page(kGamePage)) : nullptr;
}

}  // namespace

void LoadGameFaces(TMainForm& form, TGame& game) {
  form.FaceImages.Clear();
  form.SegmentImages.Clear();
  Simulator->SegmentRects.clear();
  const FaceLayout layout = CurrentFaceLayout(game);
  game.Layout = layout;
  try {
    game.Face1Index = LoadFacePicture(form, game, game.Bitmap1, layout);
    game.Face2Index = LoadFacePicture(form, game, game.Bitmap2, layout);
  } catch (const std::exception&) {
    Log->Fatal("Cannot load image file");
  }
  form.FaceBackground = form.FaceImages[game.Face1Index].picture.Pixels();
  BeginRealLcd(game, LcdScreenRect(game, layout), layout.faceWidth);
}

void LoadSegment(TMainForm& form, TGame& game, int32_t i) {
  _TSegment& s = game.Segments.at(static_cast<size_t>(i));
  const FaceLayout& layout = game.Layout;
  // The segment's place in the face picture item, which sits at `origin` on the screen.
  const Point origin = FacePictureOrigin(layout);
  const Rect inFace = SegmentRectInFace(game, layout, static_cast<size_t>(i));
  const Rect rect{inFace.left + layout.faceLeft - origin.x, inFace.top + layout.faceTop - origin.y,
                  inFace.right + layout.faceLeft - origin.x, inFace.bottom + layout.faceTop - origin.y};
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
  Simulator->SegmentRects.push_back(
      Rect{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y});
  PrepareRealLcdSegment(form, game, i, rect, origin.y);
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

void ToggleLcdZoom(TGame& game) {
  if (!MainForm || !Simulator) return;
  Configuration->LcdZoom = !Configuration->LcdZoom;
  LoadGameFaces(*MainForm, game);
  for (size_t i = 0; i < game.Segments.size(); ++i) LoadSegment(*MainForm, game, static_cast<int32_t>(i));
  FreeFaceBackground(*MainForm);
  Simulator->RequestFrame();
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
