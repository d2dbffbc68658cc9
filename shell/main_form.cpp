// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/main_form.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "config/configuration.h"
#include "platform/keys.h"
#include "platform/palette.h"
#include "shell/app_start.h"
#include "shell/frame_rate_place.h"
#include "shell/house_style.h"
#include "shell/picture_convert.h"
#include "shell/picture_table.h"
#include "storage/file_system.h"
#include "storage/game_info.h"
#include "storage/language.h"
#include "storage/simulator_strings.h"

namespace lk {

// The one form: set by the constructor, and cleared by the destructor only while it still points
// at that form.
TMainForm* MainForm = nullptr;

namespace {

// Transparent colour of the cursor pictures, used only for the first row of ImageInfos.
constexpr uint32_t kCursorColourKey = 0xFF00FF;  // magenta
// Previews and flags are asked for at this unscaled size; LoadImage scales it like every other
// picture.
constexpr int32_t kPreviewWidth = 144;
constexpr int32_t kPreviewHeight = 96;
// Relies on the function key codes running on in order from F1.
constexpr int32_t kScreenshotKey = vk::kF1 + 11;  // F12

}  // namespace

// 40 gives the 32-pixel file and 70 the 64-pixel one; anything under 32 gets the 24-pixel file,
// anything from 96 the 96-pixel one.
TCursorPicture CursorPictureFor(int32_t scaledCursor) {
  if (scaledCursor < 32) return {"Mouses/MouseCursor24.bmp", 24};
  if (scaledCursor < 48) return {"Mouses/MouseCursor32.bmp", 32};
  if (scaledCursor < 64) return {"Mouses/MouseCursor48.bmp", 48};
  if (scaledCursor >= 96) return {"Mouses/MouseCursor96.bmp", 96};
  return {"Mouses/MouseCursor64.bmp", 64};
}

// The global pointer is set first and the surface events are bound before anything can raise them;
// FormCreate runs last, with a try of its own.
TMainForm::TMainForm(Platform& platform, const PageFactory& pages, const RunSettings& runSettings)
    : DXDraw(platform.GetDisplay(), platform.GetText(), platform.GetClock()),
      DXTimer(platform.GetClock()),
      Sounds(platform.GetSound()),
      GameSounds(platform.GetSound()),
      platform_(platform) {
  MainForm = this;
  try {
    // 2 marks the first activation as still to come; AppActivate turns it into 0 then, and later
    // into 1 so that the next tick restores the surfaces.
    ActivationState = 2;
    platform_.GetWindow().SetCaption(kApplicationTitle);
    BindSurfaceEvents();
    DXTimer.SetActiveOnly(true);
    DXTimer.SetInterval(0);
    DXTimer.SetHandler([this] { DXTimerTimer(); });
    DXTimer.SetWanted([this] { return FrameWanted(); });
    DXTimer.SetEnabled(true);
    // The sound device reports a missing output through the log.
    platform_.SetLogSink([](const std::string& line) {
      if (Log) Log->Write(line);
    });
    platform_.GetSound().Initialize();
  } catch (const std::exception& error) {
    Log->Fatal(std::string("An exception is raised in Create constructor ") + error.what());
  }
  FormCreate(pages, runSettings);
}

TMainForm::~TMainForm() {
  // The settings are saved and the simulator released before the drawing area is finalised.
  FormDestroy();
  DXDraw.Finalize();
  platform_.SetLogSink({});
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::BindSurfaceEvents() {
  DXDraw.Events.OnInitializing = [this] { DXDrawInitializing(); };
  DXDraw.Events.OnInitialize = [this] { DXDrawInitialize(); };
  DXDraw.Events.OnInitializeSurface = [this] { DXDrawInitializeSurface(); };
  DXDraw.Events.OnRestoreSurface = [this] { DXDrawRestoreSurface(); };
  DXDraw.Events.OnFinalizeSurface = [this] { DXDrawFinalizeSurface(); };
  DXDraw.Events.OnFinalize = [this] { DXDrawFinalize(); };
}

void TMainForm::FormCreate(const PageFactory& pages, const RunSettings& runSettings) {
  try {
    SimulatorStrings = std::make_unique<TSimulatorStrings>();
    Configuration = std::make_unique<TSimulatorConfiguration>(FileSystem->Folders().SettingsFile());
    Configuration->Load();
    // Load has read the file first, so the command-line values override it for this run only.
    if (runSettings) Configuration->SetForThisRun(runSettings);

    // A stored index can point past the languages: 5 with three languages falls back to 0.
    if (Configuration->LanguageIndex < 0 || Configuration->LanguageIndex >= FileSystem->LanguageCount()) {
      Configuration->LanguageIndex = 0;
    }
    FileSystem->SetLanguage(Configuration->LanguageIndex);

    // The simulator gets pointers into this form and the platform, so FormDestroy resets it before
    // the form's members go.
    Simulator = std::make_unique<TSimulator>(pages);
    Simulator->DXDraw = &DXDraw.GetDisplay();
    Simulator->Mouse = &platform_.GetInput();
    Simulator->Images = &Images;
    Simulator->DXSound = &platform_.GetSound();
    Simulator->Sounds = &Sounds;
    Simulator->FaceImages = &FaceImages;
    Simulator->SegmentImages = &SegmentImages;
    Simulator->GameSounds = &GameSounds;
    // Quitting closes the window rather than ending the process.
    Simulator->OnQuit = [this] { platform_.GetWindow().Close(); };
    Simulator->OnFrameRequest = [this] { RequestFrame(); };
    Configuration->Display = &DXDraw;
    Configuration->Apply();

    Sounds.Clear();
    // Each entry gets its list index through IndexRef; a wave that cannot be loaded ends the
    // program in AddWave.
    for (const TSoundInfo& sound : SoundInfos) AddWave(Sounds, sound.FileName, *sound.IndexRef);

    LayoutWindow();
  } catch (const std::exception& error) {
    Log->Fatal(std::string("An exception is raised in FormCreate procedure") + error.what());
  }
}

void TMainForm::FormDestroy() {
  // Saved while the object still exists, then the simulator is released before the strings it may
  // use.
  if (Configuration) Configuration->Save();
  Configuration.reset();
  Simulator.reset();
  SimulatorStrings.reset();
}

// Showing the form brings up the drawing area; a failure there is fatal.
void TMainForm::Show() { InitializeDrawingArea(); }

void TMainForm::InitializeDrawingArea() {
  try {
    DXDraw.Initialize();
  } catch (const std::exception& error) {
    Log->Fatal(std::string("Cannot initialize DirectDraw: ") + error.what());
  }
}

void TMainForm::FinalizeDrawingArea() { DXDraw.Finalize(); }

// The old surfaces are finalised before new ones are built.
void TMainForm::ReinitializeDrawingArea() {
  DXDraw.Finalize();
  InitializeDrawingArea();
}

// On our platform the display places the window itself: centred in the work area when windowed, the whole
// display in full screen. The pointer is hidden over the drawing area in both, which covers the window.
void TMainForm::LayoutWindow() {
  // Also called from DXDrawInitializing, so each rebuild of the drawing area sets the caption
  // again and hides the pointer again.
  platform_.GetWindow().SetCaption(kApplicationTitle);
  platform_.GetWindow().SetCursorVisible(false);
}

// ---------------------------------------------------------------------------------------------------------
// Keys, mouse, activation

void TMainForm::KeyDown(int32_t key, ShiftState shift) {
  // Traced before any filtering, so Alt and F12 presses appear in the trace too.
  if (trace_) trace_->Key(key);
  // Each input asks for a frame, because the timer draws only when a frame is wanted.
  RequestFrame();
  // Alt alone is swallowed, as its system key message is, so that it reaches no page.
  if (key == vk::kAlt) return;
  if (key == kScreenshotKey) {
    TakeScreenshot();
    return;
  }
  // Key codes are narrowed to 16 bits for the form's own handlers and the simulator.
  FormKeyDown(static_cast<uint16_t>(key), shift);
}

void TMainForm::KeyUp(int32_t key, ShiftState shift) {
  RequestFrame();
  FormKeyUp(static_cast<uint16_t>(key), shift);
}

void TMainForm::FormKeyDown(uint16_t key, ShiftState shift) {
  // Alt+Enter toggles full screen. It is refused while game pictures load, and the drawing area is
  // torn down before the setting flips and built again after Apply.
  if ((shift & kAltHeld) != 0 && key == vk::kEnter) {
    if (GameLoadingBusy()) return;
    DXDraw.Finalize();
    Configuration->Fullscreen = !Configuration->Fullscreen;
    Configuration->Apply();
    InitializeDrawingArea();
    return;
  }
  Simulator->KeyDown(key, shift);
}

void TMainForm::FormKeyUp(uint16_t key, ShiftState shift) { Simulator->KeyUp(key, shift); }

void TMainForm::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  RequestFrame();
  Simulator->MouseDown(button, shift, x, y);
}

void TMainForm::MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  RequestFrame();
  Simulator->MouseUp(button, shift, x, y);
}

// The cursor is drawn with the next frame, not presented here: a flood of motion must never cost a present
// per event, which would hold the loop, the game's steps and the frames up.
void TMainForm::MouseMove(ShiftState shift, int32_t x, int32_t y) {
  // Motion over an inactive window neither wakes a frame nor reaches the page.
  if (!platform_.GetWindow().Active()) return;
  RequestFrame();
  Simulator->MouseMove(shift, x, y);
}

void TMainForm::Activated() {
  RequestFrame();
  AppActivate();
}

void TMainForm::GamepadButtonDown(GamepadButton button) {
  RequestFrame();
  // Without a simulator the button is dropped, and no key is recorded for its release.
  if (!Simulator) return;
  Simulator->GamepadPressed();
  const bool onGamePage = Simulator->CurrentPage() == kGamePage;
  const int32_t key = gamepadKeys_.Down(button, platform_.GetInput().Gamepad().held, onGamePage);
  // This goes straight to FormKeyDown, so gamepad keys are not traced and never take a screenshot;
  // off the game page Y adds Shift, which turns Tab into Shift+Tab.
  if (key != 0) FormKeyDown(static_cast<uint16_t>(key), GamepadKeyShift(button, onGamePage));
}

void TMainForm::GamepadButtonUp(GamepadButton button) {
  RequestFrame();
  const int32_t key = gamepadKeys_.Up(button);
  // The release carries no modifiers, even for a Y that went down with Shift.
  if (key != 0 && Simulator) FormKeyUp(static_cast<uint16_t>(key), 0);
}

// The frame as it was presented (reduced to the mode's colour depth, like the shown one).
void TMainForm::TakeScreenshot() {
  // There is no presented frame to copy until the drawing area can draw.
  if (!DXDraw.CanDraw()) return;
  const std::filesystem::path folder = ScreenshotFolder();
  if (folder.empty()) {
    Log->Write("Cannot save screenshot: neither XDG_PICTURES_DIR nor HOME is set");
    return;
  }
  Bitmap frame = DXDraw.GetDisplay().PrimarySurface().Pixels();
  // Reduced to the mode's bits per pixel, so the file has the colours the display showed.
  ReduceForDepth(frame, DXDraw.GetDisplay().Settings().mode.bitsPerPixel);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills this local copy, leaving std::localtime's shared buffer untouched.
  localtime_r(&now, &local);
  Log->Write("Screenshot " + screenshots_.Save(std::move(frame), folder, local).string());
  // The click tells the user the capture was made.
  Simulator->PlayClick();
}

void TMainForm::Deactivated() {
  RequestFrame();
  AppDeactivate();
}

void TMainForm::Exposed() { RequestFrame(); }

void TMainForm::CloseRequested() { platform_.GetWindow().Close(); }

void TMainForm::AppActivate() {
  platform_.GetWindow().SetCursorVisible(false);
  // The first activation only clears the start mark. A later one in full screen sets 1, so
  // DXTimerTimer restores the surfaces before it draws; windowed activations leave the state as it
  // is.
  if (ActivationState == 2) {
    ActivationState = 0;
  } else if (DXDraw.Requested().fullscreen) {
    ActivationState = 1;
  }
}

void TMainForm::AppDeactivate() { platform_.GetWindow().SetCursorVisible(true); }

// ---------------------------------------------------------------------------------------------------------
// The frame

void TMainForm::DXTimerTimer() {
  // Save failures from screenshots are logged on every tick, even when no frame can be drawn.
  for (const std::string& failure : screenshots_.FinishedFailures()) Log->Write(failure);
  if (ActivationState == 1) {
    // The restore runs on the timer's drawing path, and then the state returns to 0.
    DXDraw.Restore();
    ActivationState = 0;
  }
  // Returning here leaves frameWanted_ set, so the frame is still wanted once drawing becomes
  // possible.
  if (!DXDraw.CanDraw()) return;
  // Cleared before drawing, so that a page asking for the next frame while it draws (the loading page) gets it.
  frameWanted_ = false;
  try {
    Simulator->Draw();
    if (Configuration->ShowFramePerSecond) DrawFrameRate();
    DXDraw.Flip();
    if (trace_) trace_->Frame(Simulator->CurrentPage());
  } catch (const std::exception& error) {
    // A frame that throws is logged and shown in a message box; the loop goes on and the next
    // wanted frame is tried again.
    ReportFrameError(error);
  }
}

bool TMainForm::FrameWanted() const {
  // With the frame rate shown, every tick wants a frame so the figure keeps counting;
  // Configuration is checked because it can be empty before FormCreate and after FormDestroy.
  return frameWanted_ || (Configuration && Configuration->ShowFramePerSecond);
}

// Clear of the page's controls: the box of the widest figure keeps the place from moving with the number.
void TMainForm::DrawFrameRate() {
  Surface& back = DXDraw.GetDisplay().BackSurface();
  const TextStyle style = FrameRateStyle(back.Height());
  const Size box = platform_.GetText().Measure("888", style);
  std::vector<Rect> controls;
  const TSimulatorPage& page = Simulator->GetPage();
  for (int32_t i = 0; i < page.ControlCount(); ++i) {
    // Hidden controls do not block a place.
    if (page.Controls(i).Visible) controls.push_back(page.Controls(i).ScreenRect());
  }
  const Point at = FrameRatePlace(box, Size{back.Width(), back.Height()}, controls);
  // The figure is drawn on the back surface before Flip, so it appears with the frame it measures.
  platform_.GetText().Draw(back, at.x, at.y, std::to_string(DXTimer.FrameRate()), style);
}

void TMainForm::ReportFrameError(const std::exception& error) {
  // Logged and shown, but not fatal, unlike errors while the form is built.
  Log->Write(std::string("Exception: ") + error.what());
  platform_.ShowMessage(MessageKind::Error, kApplicationTitle, error.what());
}

// ---------------------------------------------------------------------------------------------------------
// Surface events

void TMainForm::DXDrawInitializing() {
  Log->Write("Initializing DirectDraw");
  LayoutWindow();
  // LoadProgress starts at 0 for the please-wait screen; SurfaceLoading stays true until
  // DXDrawInitializeSurface has finished.
  SurfaceLoading = true;
  LoadProgress = 0;
  // The palette of 8-bit modes is the platform's own table; the display reduces each frame to it.
  DXDraw.EraseBackground();
}

// Opens the block that DXDrawFinalize closes with "end // Finilize DirectDraw"; the surface block
// inside it opens and closes within DXDrawInitializeSurface.
void TMainForm::DXDrawInitialize() { Log->BeginBlock("Initialize DirectDraw"); }

void TMainForm::DXDrawInitializeSurface() {
  Log->BeginBlock("Initialize DirectDraw surfaces");
  LoadedCount = 0;
  // Computed once per rebuild before any loading starts, so ProgressStep divides by a fixed total.
  progressTotal_ = ProgressTotal();
  // While game pictures are still loading, the shared pictures and previews are neither cleared
  // nor loaded again; only the flags and the held game segments are redone.
  if (!GameLoadingBusy()) {
    Simulator->ClearImages();
    LoadSharedPictures();
    LoadPreviews();
  }
  LoadFlags();
  // Called after every Add and Then above, and before the game images reload and SurfaceLoading
  // drops.
  loadingPictures_.Finish();
  // The game image hook is optional and runs only when segments are held.
  if (HeldGameSegments() > 0 && GameImages.LoadGameImages) GameImages.LoadGameImages();
  SurfaceLoading = false;
  Log->EndBlock();
}

void TMainForm::DXDrawRestoreSurface() {
  Log->Write("Restore DirectDraw surfaces");
  RequestFrame();
}

// "Finilize" is spelt as the log's readers and tools know these lines: not to be corrected.
void TMainForm::DXDrawFinalizeSurface() { Log->Write("Finilize DirectDraw surfaces"); }

void TMainForm::DXDrawFinalize() { Log->EndBlockWith("Finilize DirectDraw"); }

// An unset LoadingBusy hook counts as not busy.
bool TMainForm::GameLoadingBusy() const { return GameImages.LoadingBusy && GameImages.LoadingBusy(); }

int32_t TMainForm::HeldGameSegments() const {
  return GameImages.HeldGameSegments ? GameImages.HeldGameSegments() : 0;
}

int32_t TMainForm::ProgressTotal() const {
  // 3 languages, 4 held segments, 20 shared pictures and 6 games make 33 steps; while busy only
  // the 7 language and segment steps count.
  int32_t total = FileSystem->LanguageCount() + HeldGameSegments();
  if (!GameLoadingBusy()) total += static_cast<int32_t>(kImageInfoCount) + FileSystem->GameCount();
  return total;
}

void TMainForm::ProgressStep() {
  // The percentage is taken before the count rises, so a total of 20 shows 0, 5, … 95; a total of
  // 0 shows 0.
  LoadProgress = progressTotal_ > 0 ? LoadedCount * 100 / progressTotal_ : 0;
  ++LoadedCount;
  // The please-wait screen is painted again at each step.
  DXDraw.PaintPleaseWait();
}

// ---------------------------------------------------------------------------------------------------------
// Pictures and sounds

void TMainForm::LoadImage(TZipFile* package, std::string_view name, int32_t x, int32_t y, int32_t width,
                          int32_t height, bool blend, bool transparent, uint32_t transparentColor, int32_t& index) {
  PictureTarget target;
  // Only the requested size is scaled; the receiver registers the picture at the unscaled place
  // and size given here.
  target.width = Simulator->ScaleX(width);
  target.height = Simulator->ScaleY(height);
  target.transparent = transparent;
  target.blend = blend;
  target.options.highQualityScaling = Configuration->HighQualityScaling;
  // Without a package, the file is looked up by name among all packages.
  TZipFile& source = package != nullptr ? *package : FileSystem->PackageOf(name);
  // index is captured by reference and written when the picture is delivered, so the variable
  // behind it must outlive the load.
  auto receive = [this, x, y, width, height, transparent, transparentColor, &index](Bitmap converted) {
    const int32_t item = Simulator->AddImage(x, y, width, height);
    Images.SetPicture(item, std::move(converted), transparent, transparentColor);
    index = item;
  };
  loadingPictures_.Add(source, name, target, std::move(receive));
}

void TMainForm::AfterPictures(std::function<void()> step) { loadingPictures_.Then(std::move(step)); }

void TMainForm::AddWave(WaveList& list, std::string_view name, int32_t& index) {
  try {
    Wave wave;
    FileSystem->LoadWave(name, wave);
    index = list.Add(std::move(wave), std::string(name));
  } catch (const std::exception&) {
    // Any failure, whatever its kind, ends the program and names the sound.
    Log->Fatal(kCannotLoadSound + std::string(name));
  }
}

void TMainForm::LoadSharedPictures() {
  // The cursor follows the scale of a 32-pixel cursor: if ScaleX(32) gives 64, the 64-pixel
  // picture is used.
  const TCursorPicture cursor = CursorPictureFor(Simulator->ScaleX(32));
  // Row 0 is rewritten before the loop, so the cursor's file and size follow the current scale at
  // each rebuild.
  TImageInfo& cursorRow = ImageInfos[0];
  cursorRow.FileName = cursor.FileName;
  cursorRow.Width = cursor.Size;
  cursorRow.Height = cursor.Size;
  // The cursor first, at its own size and keyed by magenta; the others scaled, opaque.
  for (size_t row = 0; row < ImageInfos.size(); ++row) {
    const TImageInfo& info = ImageInfos[row];
    const bool isCursor = row == 0;
    // Only the cursor row is transparent, keyed by magenta; no row is blended.
    LoadImage(nullptr, info.FileName, info.Left, info.Top, info.Width, info.Height, false, isCursor,
              isCursor ? kCursorColourKey : 0, *info.IndexRef);
    // One progress step per row, as ProgressTotal counts them.
    AfterPictures([this] { ProgressStep(); });
  }
}

void TMainForm::LoadPreviews() {
  for (int32_t i = 0; i < FileSystem->GameCount(); ++i) {
    TGameInfo& game = FileSystem->Games(i);
    // game is captured by reference, so the game list must stay put until the queued steps have
    // run.
    AfterPictures([&game] { Log->Write("Loading image file " + game.Preview1Name); });
    LoadImage(&game.Package(), game.Preview1Name, 0, 0, kPreviewWidth, kPreviewHeight, false, false, 0,
              game.Preview1Index);
    AfterPictures([&game] { Log->Write("Loading image file " + game.Preview2Name); });
    LoadImage(&game.Package(), game.Preview2Name, 0, 0, kPreviewWidth, kPreviewHeight, false, false, 0,
              game.Preview2Index);
    // One progress step per game, after both of its previews.
    AfterPictures([this] { ProgressStep(); });
  }
}

void TMainForm::LoadFlags() {
  for (int32_t i = 0; i < FileSystem->LanguageCount(); ++i) {
    TLanguage& language = FileSystem->Languages(i);
    // A language missing either flag picture loads neither of them.
    if (!language.FlagPicture1.empty() && !language.FlagPicture2.empty()) {
      AfterPictures([&language] { Log->Write("Loading image file " + language.FlagPicture1); });
      LoadImage(&language.Archive(), language.FlagPicture1, 0, 0, kPreviewWidth, kPreviewHeight, false, false, 0,
                language.FlagImage1);
      AfterPictures([&language] { Log->Write("Loading image file " + language.FlagPicture2); });
      LoadImage(&language.Archive(), language.FlagPicture2, 0, 0, kPreviewWidth, kPreviewHeight, false, false, 0,
                language.FlagImage2);
    }
    // The step is counted for every language, with or without flags, matching ProgressTotal's
    // language count.
    AfterPictures([this] { ProgressStep(); });
  }
}

}  // namespace lk
