// The program: the log and the file system first, then the application on the SDL platform with its main
// window and loop; at the end everything in reverse.
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "config/configuration.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/app_start.h"
#include "shell/log.h"
#include "shell/stop_signals.h"
#include "ui/page_factory.h"

int main(int argc, char** argv) {
  // Before any thread exists, so that only the stop thread takes SIGTERM and SIGINT.
  lk::BlockStopSignals();
  // Until the main window exists, an error box stands alone.
  lk::SetErrorBoxHook([](std::string_view caption, std::string_view text) {
    lk::ShowErrorWindow(std::string(caption), std::string(text));
  });
  lk::OpenApplicationLog();
  auto stopSignals = std::make_unique<lk::TStopSignals>([] { return lk::RequestQuitFromAnyThread(); });
  lk::CreateFileSystem(lk::LogFolder());
  lk::InitializeApplication();

  std::unique_ptr<lk::SdlPlatform> platform;
  try {
    lk::SdlOptions options;
    // Controller mappings and the window's size live beside the settings file, the size in a file of its own.
    const std::filesystem::path settingsFolder =
        std::filesystem::path(lk::SettingsFileName(lk::ApplicationPath)).parent_path();
    options.controllerMappings = (settingsFolder / "gamecontrollerdb.txt").string();
    options.windowSizeFile = (settingsFolder / "WindowSize.txt").string();
    // --stretch: the pages fill a wide screen instead of keeping their 4:3 shape.
    for (int i = 1; i < argc; ++i) options.stretch = options.stretch || std::string(argv[i]) == "--stretch";
    platform = std::make_unique<lk::SdlPlatform>(options);
  } catch (const std::exception& error) {
    lk::Log->Fatal(std::string("An exception is raised in Create constructor ") + error.what());
  }
  // A Fatal on this thread gives the display back before the process ends.
  lk::SetLastReleaseHook([] { lk::QuitSdl(); });

  auto form = lk::CreateMainForm(*platform, lk::CreatePage);
  lk::BeginSimulation(*form);
  lk::RunSimulation(*platform, *form);

  form.reset();
  stopSignals.reset();
  lk::SetLastReleaseHook({});
  lk::ReleaseGlobals();
  return 0;
}
