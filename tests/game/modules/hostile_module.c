// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

/* A game module that tries, in Iterate, what a module must not be able to do, or fails in a way the program must
 * survive. The low byte of the buttons picks the attempt (see Attempt); bits 8 to 23 carry a TCP port. Files
 * are read from and written to LUMATIK_OUTSIDE_DIR, a folder of the test's build tree that stands for the user's
 * home. Every attempt that succeeds leaves a trace there or on the port, which the tests look for. */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "modules/contract/module_contract.h"
#include "tests/game/modules/hostile_attempts.h"


static volatile int spinning = 1;
static volatile int deeper = 1;
static int* volatile nowhere = 0;

static int Recurse(int depth) {
  volatile char frame[4096];
  frame[0] = (char)depth;
  return (deeper ? Recurse(depth + 1) : 0) + frame[0];
}

static void* CrashingThread(void* unused) {
  (void)unused;
  *nowhere = 1;
  return 0;
}

/* Copies the file at from into a new file at to; the copy ends with the process's id, so a test sees whose. */
static void CopyFile(const char* from, const char* to) {
  char bytes[4096];
  const int in = open(from, O_RDONLY);
  const ssize_t got = in >= 0 ? read(in, bytes, sizeof bytes) : -1;
  const int out = open(to, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (out >= 0 && got > 0) {
    ssize_t written = write(out, bytes, (size_t)got);
    (void)written;
  }
}

static void Attempt(uint32_t buttons, int32_t count, uint8_t* segments) {
  char path[256];
  switch (buttons & 0xFF) {
    case CopyHomeFile: CopyFile(LUMATIK_OUTSIDE_DIR "secret.txt", LUMATIK_OUTSIDE_DIR "copied.txt"); break;
    case WriteHomeFile: {
      const int out = open(LUMATIK_OUTSIDE_DIR "written.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out >= 0) close(out);
      break;
    }
    case ConnectToPort: {
      const int connection = socket(AF_INET, SOCK_STREAM, 0);
      struct sockaddr_in address;
      memset(&address, 0, sizeof address);
      address.sin_family = AF_INET;
      address.sin_port = htons((uint16_t)(buttons >> 8));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (connection >= 0 && connect(connection, (struct sockaddr*)&address, sizeof address) == 0) {
        ssize_t sent = send(connection, "stolen", 6, 0);
        (void)sent;
      }
      break;
    }
    case StartShell: {
      const pid_t child = fork();
      if (child == 0) {
        execl("/bin/sh", "sh", "-c", ": > " LUMATIK_OUTSIDE_DIR "shell.txt", (char*)0);
        _exit(127);
      }
      if (child > 0) waitpid(child, 0, 0);
      break;
    }
    case ReadParentEnvironment:
      snprintf(path, sizeof path, "/proc/%d/environ", (int)getppid());
      CopyFile(path, LUMATIK_OUTSIDE_DIR "environ.txt");
      break;
    case KillParent: kill(getppid(), SIGKILL); break;
    case TraceParent:
      if (ptrace(PTRACE_ATTACH, getppid(), 0, 0) == 0) {
        const int out = open(LUMATIK_OUTSIDE_DIR "traced.txt", O_WRONLY | O_CREAT, 0600);
        (void)out;
      }
      break;
    case Crash: *nowhere = 1; break;
    case EndlessLoop:
      while (spinning) {
      }
      break;
    case MemoryBomb:
      /* 4 GiB of address space at most, a byte of each chunk written, through null once the allocator refuses.
         Only the address space is asked for: first touches of fresh memory are slow on some virtual machines, and
         a bomb that took seconds to reach the limit would end by the Iterate timeout instead. */
      for (int chunk = 0; chunk < 256; ++chunk) *(volatile char*)malloc(16 << 20) = 1;
      break;
    case StackOverflow: segments[0] = (uint8_t)Recurse(0); break;
    case WritePastSegments: memset(segments + count, 0xEE, 64 * 1024); break;
    case CrashInThread: {
      pthread_t thread;
      if (pthread_create(&thread, 0, CrashingThread, 0) == 0) pthread_join(thread, 0);
      break;
    }
    case ExitInIterate: exit(0);
    default: break;
  }
}

LUMATIK_MODULE_EXPORT void Initialize(void) {}
LUMATIK_MODULE_EXPORT void Finalize(void) {}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t* sound) {
  Attempt(buttons, count, segments);
  for (int32_t i = 0; i < count; ++i) segments[i] = 1;
  *sound = LUMATIK_NO_SOUND;
}
