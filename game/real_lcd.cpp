// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/real_lcd.h"

#include "config/configuration.h"
#include "shell/main_form.h"
#include "shell/simulator.h"

namespace lk {

bool RealLcdChosen() { return Configuration && Configuration->LcdLook == kLcdLookReal; }

void BeginRealLcd(TGame& game, const Rect& lcdOnScreen, int32_t faceWidth) {
  game.Response.Reset();
  if (!RealLcdChosen() || lcdOnScreen.Empty()) {
    game.Look.Begin(Rect{}, ShadowShape{});
    return;
  }
  game.Look.Begin(lcdOnScreen, ShadowForFaceWidth(faceWidth));
}

void AddRealLcdSegment(TGame& game, int32_t i, const Bitmap& segment, const Bitmap& face, const Rect& inFace,
                       int32_t faceTop) {
  if (!RealLcdChosen() || game.Look.Window().Empty() || i < 0) return;
  game.Look.AddSegment(static_cast<size_t>(i), segment, face, inFace, faceTop);
}

void FinishRealLcd(TGame& game, Bitmap& face1) {
  if (!RealLcdChosen() || game.Look.Window().Empty()) return;
  game.Look.BakeGhosts(face1);
}

bool DrawRealLcd(TGame& game, std::span<const uint8_t> segments, Surface& back, uint32_t now) {
  // The look of the pictures as they were made (the face holds the faint segments only then); a look chosen
  // since comes with the next reload.
  if (game.Look.Window().Empty() || game.Look.Segments() != segments.size()) return false;
  game.Response.Follow(segments, now);
  game.Look.Draw(back, game.Response.Levels());
  return true;
}

void AskForRealLcdFrame(TGame& game, uint32_t now) {
  if (game.Response.FrameDue(now) && Simulator) Simulator->RequestFrame();
}

}  // namespace lk

namespace lk {

namespace {
uint32_t Now() { return MainForm ? MainForm->GetPlatform().GetClock().Milliseconds() : 0; }
}  // namespace

bool DrawRealLcd(TGame& game, std::span<const uint8_t> segments, Surface& back) {
  if (game.Look.Window().Empty()) return false;
  return DrawRealLcd(game, segments, back, Now());
}

void AskForRealLcdFrame(TGame& game) { AskForRealLcdFrame(game, Now()); }

}  // namespace lk
