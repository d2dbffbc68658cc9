// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The shared interface pictures and sounds of the base packages. Every row names its member and points at a
// global index slot that the loading fills with the item's index in Simulator->Images (or ->Sounds). Pages and
// controls read the slots at every draw, so they may be built before the pictures load and follow a reload.
// A slot holds -1 until its item is loaded; drawing index -1 draws nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lk {

struct TImageInfo {
  std::string FileName;  // member path inside the base packages
  int32_t* IndexRef;     // the slot that receives the index in Images
  int32_t Left;          // where the picture belongs, in layout units; also the size it is scaled to
  int32_t Top;
  int32_t Width;
  int32_t Height;
};

struct TSoundInfo {
  std::string FileName;
  int32_t* IndexRef;  // the slot that receives the index in Sounds
};

inline constexpr size_t kImageInfoCount = 63;
inline constexpr size_t kSoundInfoCount = 2;

// Row 0 is the mouse cursor: the main window gives it its file name and size when the surfaces are built; it
// keeps its own size. The other rows are fixed.
extern std::array<TImageInfo, kImageInfoCount> ImageInfos;
extern const std::array<TSoundInfo, kSoundInfoCount> SoundInfos;

// Index slots, one per row, in table order. The comment names the member.
extern int32_t ImageCursor;                  // row 0, "Mouses/MouseCursor<size>.bmp"
extern int32_t ImageFont0;                   // "Font_0.bmp", normal text
extern int32_t ImageFont1;                   // "Font_1.bmp", highlighted text
extern int32_t ImageFont2;                   // "Font_2.bmp", the table menu's font
extern int32_t ImageSlider;                  // "Slider.bmp"
extern int32_t ImageSliderThumb0;            // "SliderThumb_0.bmp"
extern int32_t ImageSliderThumb1;            // "SliderThumb_1.bmp"
extern int32_t ImageCaptionSelectGame;       // "Captions/SelectGame.bmp"
extern int32_t ImageCaptionExitGame;         // "Captions/ExitGame.bmp"
extern int32_t ImageCaptionSettings;         // "Captions/Settings.bmp"
extern int32_t ImageCaptionSelectLanguage;   // "Captions/SelectLanguage.bmp"
extern int32_t ImageCaptionGameLoading;      // "Captions/GameLoading.bmp"
extern int32_t ImageCaptionInformation;      // "Captions/Information.bmp"
extern int32_t ImageCaptionInstruction;      // "Captions/Instruction.bmp"
extern int32_t ImageCaptionHallOfFame;       // "Captions/HallOfFame.bmp"
extern int32_t ImageCaptionPleaseWait;       // "Captions/PleaseWait.bmp"
extern int32_t ImageProgress;                // "Progress.bmp"
extern int32_t ImageYes0;                    // "Buttons/Yes_0.bmp"
extern int32_t ImageYes1;                    // "Buttons/Yes_1.bmp"
extern int32_t ImageNo0;                     // "Buttons/No_0.bmp"
extern int32_t ImageNo1;                     // "Buttons/No_1.bmp"
extern int32_t ImageCredits0;                // "Buttons/Credits_0.bmp"
extern int32_t ImageCredits1;                // "Buttons/Credits_1.bmp"
extern int32_t ImageExit0;                   // "Buttons/Exit_0.bmp"
extern int32_t ImageExit1;                   // "Buttons/Exit_1.bmp"
extern int32_t ImageSettings0;               // "Buttons/Settings_0.bmp"
extern int32_t ImageSettings1;               // "Buttons/Settings_1.bmp"
extern int32_t ImageRandom0;                 // "Buttons/Random_0.bmp"
extern int32_t ImageRandom1;                 // "Buttons/Random_1.bmp"
extern int32_t ImagePlay0;                   // "Buttons/Play_0.bmp"
extern int32_t ImagePlay1;                   // "Buttons/Play_1.bmp"
extern int32_t ImageInformation0;            // "Buttons/Information_0.bmp"
extern int32_t ImageInformation1;            // "Buttons/Information_1.bmp"
extern int32_t ImageInstruction0;            // "Buttons/Instruction_0.bmp"
extern int32_t ImageInstruction1;            // "Buttons/Instruction_1.bmp"
extern int32_t ImageView0;                   // "Buttons/View_0.bmp"
extern int32_t ImageView1;                   // "Buttons/View_1.bmp"
extern int32_t ImageBack0;                   // "Buttons/Back_0.bmp"
extern int32_t ImageBack1;                   // "Buttons/Back_1.bmp"
extern int32_t ImageGameA0;                  // "Buttons/GameA_0.bmp"
extern int32_t ImageGameA1;                  // "Buttons/GameA_1.bmp"
extern int32_t ImageGameB0;                  // "Buttons/GameB_0.bmp"
extern int32_t ImageGameB1;                  // "Buttons/GameB_1.bmp"
extern int32_t ImagePause0;                  // "Buttons/Pause_0.bmp"
extern int32_t ImagePause1;                  // "Buttons/Pause_1.bmp"
extern int32_t ImagePaused;                  // "Buttons/Paused.bmp"
extern int32_t ImageAccept0;                 // "Buttons/Accept_0.bmp"
extern int32_t ImageAccept1;                 // "Buttons/Accept_1.bmp"
extern int32_t ImageGraphics0;               // "Buttons/Graphics_0.bmp"
extern int32_t ImageGraphics1;               // "Buttons/Graphics_1.bmp"
extern int32_t ImageSound0;                  // "Buttons/Sound_0.bmp"
extern int32_t ImageSound1;                  // "Buttons/Sound_1.bmp"
extern int32_t ImageControls0;               // "Buttons/Controls_0.bmp"
extern int32_t ImageControls1;               // "Buttons/Controls_1.bmp"
extern int32_t ImageAdvanced0;               // "Buttons/Advanced_0.bmp"
extern int32_t ImageAdvanced1;               // "Buttons/Advanced_1.bmp"
extern int32_t ImageLanguages0;              // "Buttons/Languages_0.bmp"
extern int32_t ImageLanguages1;              // "Buttons/Languages_1.bmp"
extern int32_t ImageIntro;                   // "Intro.bmp"
extern int32_t ImageLeft0;                   // "Left_0.bmp"
extern int32_t ImageLeft1;                   // "Left_1.bmp"
extern int32_t ImageRight0;                  // "Right_0.bmp"
extern int32_t ImageRight1;                  // "Right_1.bmp"

extern int32_t SoundSelect;  // "Sounds/Select.wav": the mouse entered a control
extern int32_t SoundClick;   // "Sounds/Click.wav": a control acted

}  // namespace lk
