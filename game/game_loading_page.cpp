// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/game_loading_page.h"

#include <optional>

#include "game/game_images.h"
#include "game/game_page.h"
#include "shell/main_form.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"

namespace lk {

namespace {

// The bar in layout units: from the screen's left edge, 160 long at the start and 480 when every segment is in.
constexpr int32_t kBarTop = 284;
constexpr int32_t kBarHeight = 32;

// The game whose pictures are loading: the game page's.
TGame* LoadingGame() {
  auto* page = dynamic_cast<TGamePage*>(Simulator->Page(kGamePage));
  return page ? page->Game.get() : nullptr;
}

int32_t SegmentCount() {
  const TGame* game = LoadingGame();
  return game ? static_cast<int32_t>(game->Segments.size()) : 0;
}

}  // namespace

// Our picture lists build a picture's surface as it is set, once per picture, so nothing is unbound here.
void TGameLoadingPage::Activate() {
  Loading = true;
  Stage = 0;
  SegmentsLoaded = 0;
}

int32_t TGameLoadingPage::ProgressWidth() const {
  const int32_t count = SegmentCount();
  const int64_t grown = count > 0 ? int64_t{SegmentsLoaded} * Simulator->ScaleX(320) / count : 0;
  return Simulator->ScaleX(160) + static_cast<int32_t>(grown);
}

void TGameLoadingPage::Draw() {
  if (Surface* back = Simulator->BackSurface()) {
    back->Fill(0x000000);
    TSimulatorPage::Draw();
    Simulator->DrawImageAtRect(ImageCaptionGameLoading);
    Simulator->DrawImageAtRect(ImageCaptionPleaseWait);
    // The bar's own place in the picture table is not used here.
    if (Simulator->Images) {
      Simulator->Images->DrawPart(*back, ImageProgress, Rect{0, 0, ProgressWidth(), Simulator->ScaleY(kBarHeight)}, 0,
                                  Simulator->ScaleY(kBarTop), std::nullopt);
    }
  }
  if (Loading) {
    Step();
    // The next step needs a frame even though nothing else changes.
    if (Loading) Simulator->RequestFrame();
  }
}

void TGameLoadingPage::Step() {
  TGame* game = LoadingGame();
  switch (Stage) {
    case 0:  // the first frame only shows the page
      Stage = 1;
      break;
    case 1:
      if (game && MainForm) LoadGameFaces(*MainForm, *game);
      Stage = 2;
      break;
    case 2: {
      if (!game || !MainForm) {
        Stage = 3;
        break;
      }
      // The conversions of a frame are few hundredths of a second together: as many as the budget allows,
      // so that the game does not wait one frame per segment.
      const auto count = static_cast<int32_t>(game->Segments.size());
      const Clock& clock = BudgetClock ? *BudgetClock : MainForm->GetPlatform().GetClock();
      const uint32_t start = clock.Milliseconds();
      while (SegmentsLoaded < count) {
        LoadSegment(*MainForm, *game, SegmentsLoaded);
        ++SegmentsLoaded;
        if (SegmentsLoaded < count && clock.Milliseconds() - start >= FrameBudgetMs) break;
      }
      if (SegmentsLoaded >= count) Stage = 3;
      break;
    }
    case 3:
      if (MainForm) FreeFaceBackground(*MainForm);
      Loading = false;
      Stage = 4;
      Simulator->SetPage(kGamePage);
      break;
    default:
      break;
  }
}

}  // namespace lk
