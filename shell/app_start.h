// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The program's start and end, in their fixed order: the log, the file system over the packages, the
// application, the main window and its loop; at the end the main window, the file system and last the log.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"
#include "shell/main_form.h"
#include "shell/simulator.h"
#include "storage/program_folders.h"

namespace lk {

// The folder of the executable with a trailing "/".
extern std::string ApplicationPath;

// Before the entry point: ApplicationPath := the program folder, then the file system over the folders'
// package roots (Log must exist). Every other path of the program comes from FileSystem->Folders().
void CreateFileSystem(const TProgramFolders& folders);
// The portable form of a program folder.
void CreateFileSystem(const std::string& applicationPath);

// The entry point's first steps: the random generator is seeded, "Initialize application".
void InitializeApplication();
// "Create main form": the main window, its constructor and FormCreate; the application gets its title,
// Fatal's error box goes through the platform's message box and the settings take the platform's key names.
std::unique_ptr<TMainForm> CreateMainForm(Platform& platform, const PageFactory& pages,
                                          const RunSettings& runSettings = {});
// "Run simulation" and the window's first show, which builds the surfaces and loads every picture.
void BeginSimulation(TMainForm& form);
// The message loop until the main window is closed.
void RunSimulation(Platform& platform, TMainForm& form);
// Process end, after the main window is gone: the file system, then the log ("Debug.log" is deleted unless
// Fatal was reported). Fatal's box goes back to standard error.
void ReleaseGlobals();

}  // namespace lk
