// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module that writes down every call it gets, in order, for the tests of the host's calling order.
// Iterate lights segment i when bit i of the buttons is set and answers the buttons as its sound code;
// Automatic answers 0x40 (Right).
//
// The module runs in a process of its own while the test loads the same file to read what it wrote: the record
// is a file beside the library ("<library>.calls"), mapped by both when they load it (before the module's
// process is confined, which maps nothing afterwards).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "modules/contract/module_contract.h"

namespace {

constexpr size_t kRecordSize = 4 * 1024 * 1024;

struct Record {
  size_t length;
  char calls[kRecordSize - sizeof(size_t)];
};

Record* record = nullptr;
Record unshared{};

__attribute__((constructor)) void MapRecord() {
  Dl_info self{};
  record = &unshared;
  if (dladdr(reinterpret_cast<void*>(&MapRecord), &self) == 0 || self.dli_fname == nullptr) return;
  const std::string path = std::string(self.dli_fname) + ".calls";
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0) return;
  if (ftruncate(file, kRecordSize) == 0) {
    void* mapped = mmap(nullptr, kRecordSize, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (mapped != MAP_FAILED) record = static_cast<Record*>(mapped);
  }
  close(file);
}

void Add(const std::string& call) {
  if (record->length + call.size() >= sizeof record->calls) return;
  std::memcpy(record->calls + record->length, call.data(), call.size());
  record->length += call.size();
  record->calls[record->length] = '\0';
}

}  // namespace

LUMATIK_MODULE_EXPORT const char* Recorded() { return record->calls; }
LUMATIK_MODULE_EXPORT void ClearRecorded() {
  record->length = 0;
  record->calls[0] = '\0';
}

LUMATIK_MODULE_EXPORT void Initialize() { Add("Initialize;"); }
LUMATIK_MODULE_EXPORT void Finalize() { Add("Finalize;"); }
LUMATIK_MODULE_EXPORT void SetTime(int32_t hours, int32_t minutes) {
  Add("SetTime " + std::to_string(hours) + ":" + std::to_string(minutes) + ";");
}
LUMATIK_MODULE_EXPORT void ZeroMiss() { Add("ZeroMiss;"); }
LUMATIK_MODULE_EXPORT void Automatic(int32_t* buttons) {
  Add("Automatic;");
  *buttons = LUMATIK_BUTTON_RIGHT;
}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t* sound) {
  Add("Iterate " + std::to_string(buttons) + " " + std::to_string(count) + ";");
  for (int32_t i = 0; i < count && i < 32; ++i) segments[i] = (buttons >> i) & 1;
  *sound = static_cast<int32_t>(buttons);
}
