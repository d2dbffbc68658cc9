// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#ifndef LUMATIK_TESTS_GAME_MODULES_HOSTILE_ATTEMPTS_H
#define LUMATIK_TESTS_GAME_MODULES_HOSTILE_ATTEMPTS_H

/* What the hostile test module tries in Iterate, picked by the buttons it is given (plain C: the module is C). */
enum Attempt {
  CopyHomeFile = 1,
  WriteHomeFile = 2,
  ConnectToPort = 3,
  StartShell = 4,
  ReadParentEnvironment = 5,
  KillParent = 6,
  TraceParent = 7,
  Crash = 8,
  EndlessLoop = 9,
  MemoryBomb = 10,
  StackOverflow = 11,
  WritePastSegments = 12,
  CrashInThread = 13,
  ExitInIterate = 14,
};

#endif
