// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A program folder with a game package around one of the test modules, and the host a game needs: the
// headless platform's timers and a scripted answer to the trust question.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/headless/headless_platform.h"
#include "storage/sha256.h"
#include "tests/support/byte_builder.h"
#include "tests/support/package_fixture.h"

namespace lk::test {

struct SegmentFields {
  uint32_t index, left, top, width, height;
  std::string name;
};
struct ButtonFields {
  uint32_t index, left, top, width, height;
};

struct DescriptionFields {
  std::string plugin = "game.so";
  std::string name = "Test game";
  std::string bitmap1 = "Face1.bmp";
  std::string bitmap2 = "Face2.bmp";
  uint32_t left = 0, top = 0, width = 640, height = 480;
  std::vector<std::pair<uint32_t, std::string>> sounds;
  std::vector<SegmentFields> segments{{0, 0, 0, 1, 1, "S0.bmp"}, {1, 0, 0, 1, 1, "S1.bmp"}, {2, 0, 0, 1, 1, "S2.bmp"}};
  std::vector<ButtonFields> buttons;
  // Overrides the stored counts (damaged descriptions).
  std::optional<int32_t> soundCount, segmentCount, buttonCount;
};

inline std::string Description(const DescriptionFields& d) {
  ByteBuilder b;
  auto text = [&](const std::string& s) { b.U8(static_cast<uint32_t>(s.size())).Text(s); };
  text(d.plugin);
  text(d.name);
  for (const char* field : {"LK-TEST-07", "Series", "Maker", "2026", "None", "Ph", "Pr"}) text(field);
  text(d.bitmap1);
  text(d.bitmap2);
  b.U16(d.left).U16(d.top).U16(d.width).U16(d.height);
  b.U32(static_cast<uint32_t>(d.soundCount.value_or(static_cast<int32_t>(d.sounds.size()))));
  for (const auto& [index, name] : d.sounds) {
    b.U16(index);
    text(name);
  }
  b.U32(static_cast<uint32_t>(d.segmentCount.value_or(static_cast<int32_t>(d.segments.size()))));
  for (const SegmentFields& s : d.segments) {
    b.U16(s.index).U16(s.left).U16(s.top).U16(s.width).U16(s.height);
    text(s.name);
  }
  b.U32(static_cast<uint32_t>(d.buttonCount.value_or(static_cast<int32_t>(d.buttons.size()))));
  for (const ButtonFields& k : d.buttons) b.U16(k.index).U16(k.left).U16(k.top).U16(k.width).U16(k.height);
  return AsText(b.Get());
}

// A short 8-bit mono wave.
inline std::string WaveFile() {
  ByteBuilder b;
  b.Text("RIFF").U32(40).Text("WAVE").Text("fmt ").U32(16).U16(1).U16(1).U32(11025).U32(11025).U16(1).U16(8);
  b.Text("data").U32(4).Bytes({0x80, 0x90, 0xA0, 0xB0});
  return AsText(b.Get());
}

// The bytes of a test module ("recording", "crashing", ...).
inline std::string ModuleBytes(const std::string& module) {
  std::ifstream file(std::string(GAME_TEST_MODULES) + module + ".so", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

inline std::string DigestOf(const std::string& bytes) {
  return Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

class GameFolder : public PackageFolder {
 protected:
  void SetUp() override {
    PackageFolder::SetUp();
    platform_.GetSound().Initialize();
  }
  void TearDown() override {
    packages_.clear();
    PackageFolder::TearDown();
  }

  // The host of the game; `ask` answers the trust question and counts how often it was asked.
  TGameHost Host(std::optional<bool> answer = std::nullopt) {
    TGameHost host{PortableFolders(AppPath()), [this] { return platform_.CreateTimer(); }, {}};
    if (answer) {
      host.AskTrust = [this, yes = *answer](const std::string& caption, const std::string& text) {
        questions_.push_back(caption + "\n" + text);
        return yes;
      };
    }
    return host;
  }

  // Adds the module's digest to the build's trusted list.
  void TrustModule(const std::string& module) {
    std::ofstream(AppPath() + "Base/TrustedModules.txt", std::ios::app)
        << DigestOf(ModuleBytes(module)) << "  " << module << ".so\n";
  }

  // An open game package "Games/Test.lkp" with the module as "game.so", the description, the sounds it
  // names and any further members.
  TZipFile& GamePackage(const std::string& module, const DescriptionFields& description = {},
                        std::vector<ZipMember> extra = {}) {
    std::vector<ZipMember> members{{"Game.cfg", Description(description)}, {"game.so", ModuleBytes(module)}};
    for (const auto& sound : description.sounds) members.push_back({sound.second, WaveFile()});
    members.insert(members.end(), extra.begin(), extra.end());
    const std::string name = "Games/Test" + std::to_string(packages_.size()) + ".lkp";
    packages_.push_back(std::make_unique<TZipFile>(Package(name, members)));
    return *packages_.back();
  }

  // A started game whose module is trusted by the build's list.
  std::unique_ptr<TGame> TrustedGame(const std::string& module, const DescriptionFields& description = {}) {
    TrustModule(module);
    TZipFile& package = GamePackage(module, description);
    return TGame::Create(package, Host());
  }

  std::string CachePath(int slot) const { return AppPath() + "Base/Cached/" + std::to_string(slot) + ".so"; }

  HeadlessPlatform platform_;
  std::vector<std::string> questions_;
  std::vector<std::unique_ptr<TZipFile>> packages_;
};

}  // namespace lk::test
