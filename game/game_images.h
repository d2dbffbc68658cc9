// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The main window's loading of the running game's pictures: both faces at the width of the surface, and one
// picture per LCD segment shaded by the face underneath it. The game loading page runs these step by step;
// every surface initialization reloads them all at once through the main window's game hooks.
#pragma once

#include <cstdint>

#include "game/game.h"
#include "shell/main_form.h"

namespace lk {

// Clears the face and segment pictures and Simulator->SegmentRects, loads both faces at SW x FP (their
// indexes go to game.Face1Index and Face2Index) and keeps face 1 as form.FaceBackground. Any failure ends the
// program with "Cannot load image file".
void LoadGameFaces(TMainForm& form, TGame& game);
// Converts segment picture i over its part of FaceBackground, records its place in the face (form.SegmentRect)
// and its screen rectangle (appended to Simulator->SegmentRects). Any failure ends the program with
// "Cannot load image file " and the segment's name.
void LoadSegment(TMainForm& form, TGame& game, int32_t i);
void FreeFaceBackground(TMainForm& form);
// Faces and every segment with a progress step after each, then the background is let go; nothing without a
// game.
void LoadGameImages(TMainForm& form, TGame* game);

// Switches the game page between the whole device and the LCD filling the screen (remembered in the settings)
// and makes the game's pictures anew for it from the package's pictures, without the please-wait screen.
void ToggleLcdZoom(TGame& game);

// The hooks the main window needs of the game runtime, reaching the game pages through Simulator at each call
// (so they stay safe while the pages are built and destroyed).
TGameImageHooks GameImageHooks();

}  // namespace lk
