// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The game page's side of the Real look: making its pictures while the game's pictures are converted, and
// drawing the segments with it. Plain keeps the page's own drawing.
#pragma once

#include <cstdint>
#include <span>

#include "game/game.h"
#include "platform/bitmap.h"
#include "platform/surface.h"

namespace lk {

// Whether the settings ask for the Real look.
bool RealLcdChosen();

// Before the segments load: the look forgets the last pictures and, in Real, learns the LCD's place on the
// screen (beyond which it draws nothing) and the shadow for a face `faceWidth` pixels wide.
void BeginRealLcd(TGame& game, const Rect& lcdOnScreen, int32_t faceWidth);
// In Real, segment i's layers from its converted picture over the face it was shaded by.
void AddRealLcdSegment(TGame& game, int32_t i, const Bitmap& segment, const Bitmap& face, const Rect& inFace,
                       int32_t faceTop);
// Once every segment is in: the unlit segments' faint ink goes into face picture 1 (in Real).
void FinishRealLcd(TGame& game, Bitmap& face1);

// Draws the segments in the Real look over the face already drawn, at the levels the crystal has reached by
// `now`, and asks for another frame while any is changing. False, with nothing drawn, when the pictures were
// made for Plain: the caller then draws Plain.
bool DrawRealLcd(TGame& game, std::span<const uint8_t> segments, Surface& back, uint32_t now);
// The same at the program's clock now.
bool DrawRealLcd(TGame& game, std::span<const uint8_t> segments, Surface& back);
// Asks for the next frame of a change under way once it is due; called at every game step, paused or not.
void AskForRealLcdFrame(TGame& game, uint32_t now);
void AskForRealLcdFrame(TGame& game);

}  // namespace lk
