// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/app_start.h"

#include <malloc.h>

#include <cstdlib>
#include <ctime>

#include "base/log.h"
#include "config/shortcut.h"
#include "platform/keys.h"
#include "platform/main_loop.h"
#include "storage/file_system.h"

namespace lk {

std::string ApplicationPath;

void CreateFileSystem(const TProgramFolders& folders) {
  ApplicationPath = folders.ProgramFolder;
  FileSystem = std::make_unique<TSimulatorFileSystem>(folders);
}

void CreateFileSystem(const std::string& applicationPath) { CreateFileSystem(PortableFolders(applicationPath)); }

void InitializeApplication() {
  // A large screen's pictures are megabytes each, converted one after another: the allocator keeps such blocks
  // for the next picture rather than handing them back to the kernel, whose fresh pages each cost a fault.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  Log->Write("Initialize application");
}

std::unique_ptr<TMainForm> CreateMainForm(Platform& platform, const PageFactory& pages,
                                          const RunSettings& runSettings) {
  platform.GetWindow().SetCaption(kApplicationTitle);
  SetErrorBoxHook([&platform](std::string_view caption, std::string_view text) {
    platform.ShowMessage(MessageKind::Error, std::string(caption), std::string(text));
  });
  // Keys outside the settings file's own name table are stored by the platform's names; the settings are
  // read while the main form is created.
  SetPlatformKeyNames([](uint8_t code) { return KeyName(static_cast<int32_t>(code)); });
  Log->Write("Create main form");
  return std::make_unique<TMainForm>(platform, pages, runSettings);
}

void BeginSimulation(TMainForm& form) {
  Log->Write("Run simulation");
  form.Show();
}

void RunSimulation(Platform& platform, TMainForm& form) { RunLoop(platform, form, form.GetFrameTimer()); }

void ReleaseGlobals() {
  SetErrorBoxHook({});
  SetPlatformKeyNames({});
  FileSystem.reset();
  Log.reset();
}

}  // namespace lk
