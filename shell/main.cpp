// The program: the log and the file system first, then the application on the SDL platform with its main
// window and loop; at the end everything in reverse.
#include <exception>
#include <memory>
#include <string>

#include "platform/sdl/sdl_platform.h"
#include "shell/app_start.h"
#include "shell/log.h"
#include "ui/page_factory.h"

int main() {
  lk::OpenApplicationLog();
  lk::CreateFileSystem(lk::LogFolder());
  lk::InitializeApplication();

  std::unique_ptr<lk::SdlPlatform> platform;
  try {
    platform = std::make_unique<lk::SdlPlatform>();
  } catch (const std::exception& error) {
    lk::Log->Fatal(std::string("An exception is raised in Create constructor ") + error.what());
  }

  auto form = lk::CreateMainForm(*platform, lk::CreatePage);
  lk::BeginSimulation(*form);
  lk::RunSimulation(*platform, *form);

  form.reset();
  lk::ReleaseGlobals();
  return 0;
}
