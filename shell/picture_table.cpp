// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/picture_table.h"

namespace lk {

// Each slot is constant-initialised to -1, so it holds -1 before any dynamic initialisation runs.
// That includes ImageInfos, whose std::string members make it dynamically initialised. Rows find
// their slot by address, not by position, so the order of these definitions binds nothing.
int32_t ImageCursor = -1;
// The three font rows share one size, 160 x 336, at origin 0, 0, so switching from one font
// picture to another keeps the same scaled size.
int32_t ImageFont0 = -1;
int32_t ImageFont1 = -1;
int32_t ImageFont2 = -1;
// The thumbs are 16 x 32, taller than the 256 x 24 bar. Both thumb rows share one rectangle, as
// every _0 / _1 pair below does, so swapping a control's two pictures never moves or resizes it.
int32_t ImageSlider = -1;
int32_t ImageSliderThumb0 = -1;
int32_t ImageSliderThumb1 = -1;
int32_t ImageCaptionSelectGame = -1;
int32_t ImageCaptionExitGame = -1;
int32_t ImageCaptionSettings = -1;
int32_t ImageCaptionSelectLanguage = -1;
int32_t ImageCaptionGameLoading = -1;
int32_t ImageCaptionInformation = -1;
int32_t ImageCaptionInstruction = -1;
int32_t ImageCaptionHallOfFame = -1;
int32_t ImageCaptionPleaseWait = -1;
// Progress sits at top 448 with height 32, so it ends exactly at 480, the bottom of the 640 x 480
// layout. PleaseWait spans 252 .. 284.
int32_t ImageProgress = -1;
// Yes and No share top 300 and size 128 x 64, and their lefts leave 96 units on each side (96 on
// the left, 640 − 416 − 128 = 96 on the right). Credits at 256 is centred: (640 − 128) / 2 = 256.
int32_t ImageYes0 = -1;
int32_t ImageYes1 = -1;
int32_t ImageNo0 = -1;
int32_t ImageNo1 = -1;
int32_t ImageCredits0 = -1;
int32_t ImageCredits1 = -1;
// Exit, Settings, Random and Play sit at lefts 16, 176, 336 and 496, a step of 160 (128 wide plus
// a 32 gap). Play ends at 624, leaving the same 16 as the left margin. Accept reuses Play's
// rectangle.
int32_t ImageExit0 = -1;
int32_t ImageExit1 = -1;
int32_t ImageSettings0 = -1;
int32_t ImageSettings1 = -1;
int32_t ImageRandom0 = -1;
int32_t ImageRandom1 = -1;
int32_t ImagePlay0 = -1;
int32_t ImagePlay1 = -1;
// The top-row buttons reuse those columns at top 0. Back shares Information's rectangle, GameA
// shares Instruction's, and View, Pause_0, Pause_1 and Paused all share 496, 0.
int32_t ImageInformation0 = -1;
int32_t ImageInformation1 = -1;
int32_t ImageInstruction0 = -1;
int32_t ImageInstruction1 = -1;
int32_t ImageView0 = -1;
int32_t ImageView1 = -1;
int32_t ImageBack0 = -1;
int32_t ImageBack1 = -1;
int32_t ImageGameA0 = -1;
int32_t ImageGameA1 = -1;
int32_t ImageGameB0 = -1;
int32_t ImageGameB1 = -1;
int32_t ImagePause0 = -1;
int32_t ImagePause1 = -1;
int32_t ImagePaused = -1;
int32_t ImageAccept0 = -1;
int32_t ImageAccept1 = -1;
// Graphics through Languages form a column at left 16 with tops 64 .. 320 in steps of 64, the
// button height, so they stack with no gap or overlap and the last ends at 384.
int32_t ImageGraphics0 = -1;
int32_t ImageGraphics1 = -1;
int32_t ImageSound0 = -1;
int32_t ImageSound1 = -1;
int32_t ImageControls0 = -1;
int32_t ImageControls1 = -1;
int32_t ImageAdvanced0 = -1;
int32_t ImageAdvanced1 = -1;
int32_t ImageLanguages0 = -1;
int32_t ImageLanguages1 = -1;
// Intro's 640 x 480 covers the whole layout.
int32_t ImageIntro = -1;
// The 16 x 128 arrows at top 176 span 176 .. 304, centred on 240. Right at 608 ends at 624, 16
// from the right edge, mirroring Left at 16.
int32_t ImageLeft0 = -1;
int32_t ImageLeft1 = -1;
int32_t ImageRight0 = -1;
int32_t ImageRight1 = -1;
int32_t SoundSelect = -1;
int32_t SoundClick = -1;

// Row 0 starts as the 32-unit cursor of a 640 x 480 surface; the main window sets it for the real surface.
std::array<TImageInfo, kImageInfoCount> ImageInfos{{
    {"Mouses/MouseCursor32.bmp", &ImageCursor, 0, 0, 32, 32},
    {"Font_0.bmp", &ImageFont0, 0, 0, 160, 336},
    {"Font_1.bmp", &ImageFont1, 0, 0, 160, 336},
    {"Font_2.bmp", &ImageFont2, 0, 0, 160, 336},
    {"Slider.bmp", &ImageSlider, 0, 0, 256, 24},
    {"SliderThumb_0.bmp", &ImageSliderThumb0, 0, 0, 16, 32},
    {"SliderThumb_1.bmp", &ImageSliderThumb1, 0, 0, 16, 32},
    {"Captions/SelectGame.bmp", &ImageCaptionSelectGame, 0, 0, 640, 64},
    {"Captions/ExitGame.bmp", &ImageCaptionExitGame, 0, 100, 640, 64},
    {"Captions/Settings.bmp", &ImageCaptionSettings, 0, 0, 640, 64},
    {"Captions/SelectLanguage.bmp", &ImageCaptionSelectLanguage, 0, 0, 640, 64},
    {"Captions/GameLoading.bmp", &ImageCaptionGameLoading, 0, 100, 640, 64},
    {"Captions/Information.bmp", &ImageCaptionInformation, 0, 0, 640, 64},
    {"Captions/Instruction.bmp", &ImageCaptionInstruction, 0, 0, 640, 64},
    {"Captions/HallOfFame.bmp", &ImageCaptionHallOfFame, 0, 0, 640, 64},
    {"Captions/PleaseWait.bmp", &ImageCaptionPleaseWait, 0, 252, 640, 32},
    {"Progress.bmp", &ImageProgress, 0, 448, 640, 32},
    {"Buttons/Yes_0.bmp", &ImageYes0, 96, 300, 128, 64},
    {"Buttons/Yes_1.bmp", &ImageYes1, 96, 300, 128, 64},
    {"Buttons/No_0.bmp", &ImageNo0, 416, 300, 128, 64},
    {"Buttons/No_1.bmp", &ImageNo1, 416, 300, 128, 64},
    {"Buttons/Credits_0.bmp", &ImageCredits0, 256, 300, 128, 64},
    {"Buttons/Credits_1.bmp", &ImageCredits1, 256, 300, 128, 64},
    {"Buttons/Exit_0.bmp", &ImageExit0, 16, 416, 128, 64},
    {"Buttons/Exit_1.bmp", &ImageExit1, 16, 416, 128, 64},
    {"Buttons/Settings_0.bmp", &ImageSettings0, 176, 416, 128, 64},
    {"Buttons/Settings_1.bmp", &ImageSettings1, 176, 416, 128, 64},
    {"Buttons/Random_0.bmp", &ImageRandom0, 336, 416, 128, 64},
    {"Buttons/Random_1.bmp", &ImageRandom1, 336, 416, 128, 64},
    {"Buttons/Play_0.bmp", &ImagePlay0, 496, 416, 128, 64},
    {"Buttons/Play_1.bmp", &ImagePlay1, 496, 416, 128, 64},
    {"Buttons/Information_0.bmp", &ImageInformation0, 16, 0, 128, 64},
    {"Buttons/Information_1.bmp", &ImageInformation1, 16, 0, 128, 64},
    {"Buttons/Instruction_0.bmp", &ImageInstruction0, 176, 0, 128, 64},
    {"Buttons/Instruction_1.bmp", &ImageInstruction1, 176, 0, 128, 64},
    {"Buttons/View_0.bmp", &ImageView0, 496, 0, 128, 64},
    {"Buttons/View_1.bmp", &ImageView1, 496, 0, 128, 64},
    {"Buttons/Back_0.bmp", &ImageBack0, 16, 0, 128, 64},
    {"Buttons/Back_1.bmp", &ImageBack1, 16, 0, 128, 64},
    {"Buttons/GameA_0.bmp", &ImageGameA0, 176, 0, 128, 64},
    {"Buttons/GameA_1.bmp", &ImageGameA1, 176, 0, 128, 64},
    {"Buttons/GameB_0.bmp", &ImageGameB0, 336, 0, 128, 64},
    {"Buttons/GameB_1.bmp", &ImageGameB1, 336, 0, 128, 64},
    {"Buttons/Pause_0.bmp", &ImagePause0, 496, 0, 128, 64},
    {"Buttons/Pause_1.bmp", &ImagePause1, 496, 0, 128, 64},
    {"Buttons/Paused.bmp", &ImagePaused, 496, 0, 128, 64},
    {"Buttons/Accept_0.bmp", &ImageAccept0, 496, 416, 128, 64},
    {"Buttons/Accept_1.bmp", &ImageAccept1, 496, 416, 128, 64},
    {"Buttons/Graphics_0.bmp", &ImageGraphics0, 16, 64, 128, 64},
    {"Buttons/Graphics_1.bmp", &ImageGraphics1, 16, 64, 128, 64},
    {"Buttons/Sound_0.bmp", &ImageSound0, 16, 128, 128, 64},
    {"Buttons/Sound_1.bmp", &ImageSound1, 16, 128, 128, 64},
    {"Buttons/Controls_0.bmp", &ImageControls0, 16, 192, 128, 64},
    {"Buttons/Controls_1.bmp", &ImageControls1, 16, 192, 128, 64},
    {"Buttons/Advanced_0.bmp", &ImageAdvanced0, 16, 256, 128, 64},
    {"Buttons/Advanced_1.bmp", &ImageAdvanced1, 16, 256, 128, 64},
    {"Buttons/Languages_0.bmp", &ImageLanguages0, 16, 320, 128, 64},
    {"Buttons/Languages_1.bmp", &ImageLanguages1, 16, 320, 128, 64},
    {"Intro.bmp", &ImageIntro, 0, 0, 640, 480},
    {"Left_0.bmp", &ImageLeft0, 16, 176, 16, 128},
    {"Left_1.bmp", &ImageLeft1, 16, 176, 16, 128},
    {"Right_0.bmp", &ImageRight0, 608, 176, 16, 128},
    {"Right_1.bmp", &ImageRight1, 608, 176, 16, 128},
}};

// The array is const, yet IndexRef is int32_t*, so the loading can still write each slot through
// it. Unlike ImageInfos, no row here is rewritten.
const std::array<TSoundInfo, kSoundInfoCount> SoundInfos{{
    {"Sounds/Select.wav", &SoundSelect},
    {"Sounds/Click.wav", &SoundClick},
}};

}  // namespace lk
