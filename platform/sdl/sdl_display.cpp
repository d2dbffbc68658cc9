// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <stdexcept>

#include "platform/palette.h"
#include "platform/sdl/sdl_text.h"

namespace lk {

namespace {

constexpr int32_t kDefaultRefreshRate = 60;
// Presents measured before deciding whether the renderer really waits for the vertical blank.
constexpr int32_t kFramesToMeasure = 20;

std::runtime_error SdlFailure(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

// Whether the machine has a graphics device OpenGL could draw with (the kernel's DRM devices, or the
// proprietary NVIDIA ones). Without one OpenGL can only rasterize on the processor, and merely setting it up
// costs about a quarter of a second at every start.
bool HasGraphicsDevice() {
  std::error_code error;
  return std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidiactl", error);
}

// Whether an OpenGL renderer draws on the processor (Mesa's llvmpipe and softpipe, a virtual X server, a
// machine without a graphics driver). Such a rasterizer spends far more to scale one full-screen texture than
// SDL's own software renderer spends to copy it.
bool RasterizesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  const std::string name = info.name;
  if (name.rfind("opengl", 0) != 0) return false;
  constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr || SDL_GL_GetCurrentContext() == nullptr) return false;
  const unsigned char* text = getString(kGlRenderer);
  if (text == nullptr) return false;
  const std::string rasterizer = reinterpret_cast<const char*>(text);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
    if (rasterizer.find(soft) != std::string::npos) return true;
  }
  return false;
}

// The renderer the user named in SDL_RENDER_DRIVER ("opengl", "opengles2", "software"), or empty: it is taken
// as it is, even where OpenGL draws on the processor.
std::string NamedRenderer() {
  const char* named = std::getenv("SDL_RENDER_DRIVER");
  return named != nullptr ? named : "";
}

// SDL 2's Wayland driver has no window framebuffer of its own: its software renderer draws through an OpenGL
// texture all the same. There the OpenGL renderer is the one to take, whatever rasterizes it.
bool OnWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::string(driver) == "wayland";
}

// The renderer's output in pixels and the window in points: they differ on a high-DPI screen.
Size OutputSize(SDL_Renderer* renderer) {
  Size output;
  SDL_GetRendererOutputSize(renderer, &output.width, &output.height);
  return output;
}
Size WindowSize(SDL_Window* window) {
  Size size;
  SDL_GetWindowSize(window, &size.width, &size.height);
  return size;
}

}  // namespace

SdlDisplay::SdlDisplay(std::string caption, bool stretch, std::string windowSizeFile)
    : caption_(std::move(caption)), stretch_(stretch), windowSizeFile_(std::move(windowSizeFile)) {
  if (!windowSizeFile_.empty()) windowSize_ = ReadWindowSize(windowSizeFile_);
}

SdlDisplay::~SdlDisplay() {
  if (windowSizeChanged_ && windowSize_ && !windowSizeFile_.empty()) WriteWindowSize(windowSizeFile_, *windowSize_);
  Close();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlDisplay::CreateWindow() {
  if (window_) return;
  // Made ready for OpenGL at once: an OpenGL renderer would otherwise make the window anew, where SDL last saw
  // it rather than where it was placed (without a window manager, the centre of a full-screen picture).
  const std::string title = Utf8FromWindows1252(caption_);
  const bool openGlNamed = NamedRenderer().rfind("opengl", 0) == 0;
  const Uint32 openGl = HasGraphicsDevice() || openGlNamed || OnWayland() ? SDL_WINDOW_OPENGL : 0;
  // High-DPI drawing: on a scaled Wayland output the drawable has the screen's pixels, and the pages are drawn
  // at that size instead of being blown up by the compositor. (SDL's X11 driver has no such scaling.)
  for (const Uint32 kind : {openGl, Uint32{0}}) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings_.mode.width,
                               settings_.mode.height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | kind);
    if (window_) break;
  }
  if (!window_) throw SdlFailure("Cannot create the window");
}

void SdlDisplay::CreateRenderer() {
  // Made anew for every placement: a GL drawable made for one window size may never follow the window to
  // another (seen with Mesa under a virtual X server without a window manager).
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  // A window made without OpenGL (no graphics device) would be made anew for an accelerated renderer.
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) != 0) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  }
  if (renderer_ && NamedRenderer().empty() && !OnWayland() && RasterizesInSoftware(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (!renderer_) {
    // SDL would back the software renderer's window surface with an OpenGL texture again: it is shown through
    // the X server's own image calls instead. (Wayland has no such calls: the hint would leave it no renderer.)
    if (!OnWayland()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) throw SdlFailure("Cannot create a renderer");
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  softwareRenderer_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The mode's size, or the size the user last gave the window in this mode, within the desktop's work area.
Size SdlDisplay::WindowedSize() const {
  const Size mode{settings_.mode.width, settings_.mode.height};
  if (!windowSize_ || !(windowSize_->mode == mode)) return mode;
  Size size = windowSize_->window;
  SDL_Rect work{0, 0, size.width, size.height};
  const int displayIndex = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDisplayUsableBounds(displayIndex, &work) == 0 && work.w > 0 && work.h > 0) {
    size.width = std::min(size.width, work.w);
    size.height = std::min(size.height, work.h);
  }
  return size;
}

void SdlDisplay::PlaceWindow() {
  const int32_t width = settings_.mode.width;
  const int32_t height = settings_.mode.height;
  modeSwitched_ = false;
  if (!settings_.fullscreen) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowAlwaysOnTop(window_, SDL_FALSE);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    const Size size = WindowedSize();
    SDL_SetWindowSize(window_, size.width, size.height);
    // Centred in the desktop's work area, never left of or above it.
    SDL_Rect work{0, 0, size.width, size.height};
    const int displayIndex = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayUsableBounds(displayIndex, &work) != 0) SDL_GetDisplayBounds(displayIndex, &work);
    SDL_SetWindowPosition(window_, work.x + std::max(0, (work.w - size.width) / 2),
                          work.y + std::max(0, (work.h - size.height) / 2));
    return;
  }
  SDL_SetWindowResizable(window_, SDL_FALSE);
  // Full screen in the mode asked for; where the display has no such mode, the desktop with the picture scaled.
  SDL_DisplayMode wanted{};
  wanted.w = width;
  wanted.h = height;
  SDL_DisplayMode closest{};
  const int displayIndex = std::max(0, SDL_GetWindowDisplayIndex(window_));
  const bool exact = SDL_GetClosestDisplayMode(displayIndex, &wanted, &closest) != nullptr && closest.w == width &&
                     closest.h == height;
  if (exact && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0) {
    // A full-screen request is carried out by the window manager; where there is none, a window the user had
    // resized would keep its size while SDL draws for the mode's, showing a corner of the picture. Giving the
    // window the mode's size at the display's corner first makes it cover the screen either way.
    SDL_Rect bounds{0, 0, width, height};
    SDL_GetDisplayBounds(displayIndex, &bounds);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  }
  if (exact && SDL_SetWindowDisplayMode(window_, &closest) == 0 &&
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) {
    modeSwitched_ = true;
    return;
  }
  // Where the display lacks the mode: a borderless window on top covering the desktop, the picture scaled into
  // it. Done by hand rather than by a full-screen request, which needs a window manager to carry it out.
  SDL_SetWindowFullscreen(window_, 0);
  SDL_Rect desktop{0, 0, width, height};
  SDL_GetDisplayBounds(displayIndex, &desktop);
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowAlwaysOnTop(window_, SDL_TRUE);
  SDL_SetWindowSize(window_, desktop.w, desktop.h);
  SDL_SetWindowPosition(window_, desktop.x, desktop.y);
}

// Asks for the focus, a quarter second apart: a minute, as long as a loaded machine may take to map a window.
constexpr int32_t kFocusAsks = 240;

void SdlDisplay::Open(const DisplaySettings& settings) {
  if (settings.mode.width <= 0 || settings.mode.height <= 0) {
    throw std::runtime_error("Cannot open a display of " + std::to_string(settings.mode.width) + "x" +
                             std::to_string(settings.mode.height));
  }
  Close();
  settings_ = settings;
  CreateWindow();
  PlaceWindow();
  // Without a window manager (Xvfb) nobody gives a new window the focus: take it.
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  SDL_SetWindowInputFocus(window_);
  // A window that was hidden may not have moved yet; now that it is shown, place it once more.
  PlaceWindow();
  CreateRenderer();
  focusAsksLeft_ = kFocusAsks;
  lastFocusAsk_ = SDL_GetTicks64();

  SDL_RenderSetVSync(renderer_, settings_.waitForVerticalBlank ? 1 : 0);
  // At the drawable's pixels; the settings keep the mode that was asked for.
  const Size surface =
      SurfaceSizeFor(ModeInPixels(settings_.mode, WindowSize(window_), OutputSize(renderer_)), stretch_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface.width,
                               surface.height);
  if (!texture_) throw SdlFailure("Cannot create the screen texture");
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  back_ = Surface(surface.width, surface.height);
  primary_ = Surface(surface.width, surface.height);

  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  pacing_ = softwareRenderer_ || (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0;
  // The please-wait screen comes first and must never wait for the vertical blank: the first flip asks for it.
  SetVerticalBlankWait(false);
  deadline_ = 0;
  lastPresent_ = 0;
  measuredTicks_ = 0;
  measuredFrames_ = 0;
  shown_ = Rect{};
  Show(primary_);
}

bool SdlDisplay::HasInputFocus() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlDisplay::KeepAskingForFocus() {
  if (focusAsksLeft_ <= 0 || !window_) return;
  if (HasInputFocus()) {
    focusAsksLeft_ = 0;
    return;
  }
  const uint64_t now = SDL_GetTicks64();
  if (now - lastFocusAsk_ < 250) return;
  lastFocusAsk_ = now;
  --focusAsksLeft_;
  SDL_RaiseWindow(window_);
  SDL_SetWindowInputFocus(window_);
}

void SdlDisplay::Close() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  back_ = Surface();
  primary_ = Surface();
}

Surface& SdlDisplay::BackSurface() {
  if (!IsOpen()) throw std::logic_error("The display is not open");
  return back_;
}

Surface& SdlDisplay::PrimarySurface() {
  if (!IsOpen()) throw std::logic_error("The display is not open");
  return primary_;
}

void SdlDisplay::SetVerticalBlankWait(bool wait) {
  SDL_RenderSetVSync(renderer_, wait ? 1 : 0);
  waitingForVerticalBlank_ = wait;
}

void SdlDisplay::Flip() {
  if (!IsOpen()) return;
  if (settings_.waitForVerticalBlank && !waitingForVerticalBlank_) SetVerticalBlankWait(true);
  primary_.Pixels().pixels = back_.Pixels().pixels;
  Show(primary_);
  Pace();
}

void SdlDisplay::ShowPrimary() {
  if (!IsOpen()) return;
  if (waitingForVerticalBlank_) SetVerticalBlankWait(false);
  Show(primary_);
}

void SdlDisplay::Draw(const Surface& surface) {
  const Bitmap* frame = &surface.Pixels();
  if (settings_.mode.bitsPerPixel == 8 || settings_.mode.bitsPerPixel == 16) {
    reduced_ = surface.Pixels();
    ReduceForDepth(reduced_, settings_.mode.bitsPerPixel);
    frame = &reduced_;
  }
  // The surface keeps its size; it is scaled to the window with its aspect kept and black bars beside it. The
  // window's size is read at every frame: full screen is reached asynchronously where no window manager helps.
  Size output;
  SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
  SDL_RenderSetViewport(renderer_, nullptr);
  shown_ = FitKeepingAspect(Size{frame->width, frame->height}, output);
  const SDL_Rect target{shown_.left, shown_.top, shown_.Width(), shown_.Height()};
  SDL_UpdateTexture(texture_, nullptr, frame->pixels.data(), frame->width * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

void SdlDisplay::Show(const Surface& surface) {
  Draw(surface);
  SDL_RenderPresent(renderer_);
}

Bitmap SdlDisplay::ReadBack() {
  if (!IsOpen()) return {};
  Draw(primary_);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  Bitmap pixels(width, height);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.pixels.data(), width * 4) != 0) {
    return {};
  }
  for (uint32_t& pixel : pixels.pixels) pixel &= 0x00FFFFFF;
  return pixels;
}

void SdlDisplay::Pace() {
  if (!settings_.waitForVerticalBlank) return;
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t now = SDL_GetPerformanceCounter();
  SDL_DisplayMode mode{};
  int refresh = kDefaultRefreshRate;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) refresh = mode.refresh_rate;
  const uint64_t period = frequency / static_cast<uint64_t>(refresh);

  if (!pacing_) {
    // A renderer that claims to wait but returns at once (some X servers) is paced like one that cannot.
    if (lastPresent_ != 0 && measuredFrames_ < kFramesToMeasure) {
      measuredTicks_ += now - lastPresent_;
      if (++measuredFrames_ == kFramesToMeasure) {
        pacing_ = measuredTicks_ / static_cast<uint64_t>(kFramesToMeasure) < period / 2;
      }
    }
    lastPresent_ = now;
    if (!pacing_) return;
  }
  // Deadlines on an absolute schedule, so the rate does not drift; after a long stall start afresh rather
  // than rush.
  deadline_ = deadline_ == 0 || now > deadline_ + period ? now + period : deadline_ + period;
  while (now < deadline_) {
    const uint64_t remainingMs = (deadline_ - now) * 1000 / frequency;
    if (remainingMs > 1) {
      SDL_Delay(static_cast<Uint32>(remainingMs - 1));
    } else {
      SDL_Delay(0);
    }
    now = SDL_GetPerformanceCounter();
  }
}

std::vector<DisplayMode> SdlDisplay::Modes() {
  const int displayIndex = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  std::vector<Size> resolutions;
  const int count = SDL_GetNumDisplayModes(displayIndex);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(displayIndex, i, &mode) == 0) resolutions.push_back(Size{mode.w, mode.h});
  }
  if (resolutions.empty()) {
    const DisplayMode current = CurrentMode();
    if (current.width > 0) resolutions.push_back(Size{current.width, current.height});
  }
  return ModesOfResolutions(std::move(resolutions));
}

DisplayMode SdlDisplay::CurrentMode() {
  const int displayIndex = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(displayIndex, &mode) != 0) return DisplayMode{0, 0, 32};
  // Frames are always 32-bit; the depth the program shows is the one it asked for.
  return DisplayMode{mode.w, mode.h, settings_.fullscreen && IsOpen() ? settings_.mode.bitsPerPixel : 32};
}

void SdlDisplay::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (window_) SDL_SetWindowTitle(window_, Utf8FromWindows1252(caption_).c_str());
}

Point SdlDisplay::WindowToSurface(Point window) const {
  if (!IsOpen() || shown_.Empty()) return window;
  // Mouse events come in the window's points, the picture is shown in the renderer's pixels.
  const Point pixels = WindowToPixels(window, WindowSize(window_), OutputSize(renderer_));
  return ScreenToPicture(pixels, shown_, Size{primary_.Width(), primary_.Height()});
}

void SdlDisplay::WindowResized() {
  if (!window_) return;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (IsOpen() && !settings_.fullscreen && (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) == 0) {
    Size size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    const WindowSizeRecord record{Size{settings_.mode.width, settings_.mode.height}, size};
    if (!windowSize_ || !(*windowSize_ == record)) {
      windowSize_ = record;
      windowSizeChanged_ = true;
    }
  }
  ShowPrimary();
}

std::string SdlDisplay::RendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return {};
  return info.name;
}

uint32_t SdlDisplay::WindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

}  // namespace lk
