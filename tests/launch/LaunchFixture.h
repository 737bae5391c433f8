#pragma once
// A program folder with a fake MAME copied into a folder of its own (so that its mame.cfg is the
// test's), a catalogue of a few games and a settings database, for launch tests.
#include <filesystem>

#include "catalogue/Catalogue.h"
#include "launch/GameRunner.h"
#include "launch/Rompath.h"
#include "launch/RunGame.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/KeyedList.h"
#include "settings/GameSettingsStore.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron::test {

// Waits for the game to end and books a fixed five seconds, so booking tests need no clock.
class QuickGameWaiter : public GameWaiter {
 public:
  int calls = 0;
  int32_t WaitForGame(ChildProcess& game, int32_t startSeconds) override {
    ++calls;
    game.WaitFor(20000);
    return startSeconds + 5;
  }
};

inline std::string CopyFakeMame(const std::string& fixture, const std::string& target) {
  std::filesystem::create_directories(std::filesystem::path(target).parent_path());
  std::filesystem::copy_file(std::string(TESSARON_FIXTURES) + "/" + fixture, target,
                             std::filesystem::copy_options::overwrite_existing);
  return target;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  for (auto line : SplitLines(text)) out.emplace_back(line);
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

class LaunchFixture : public ::testing::Test {
 protected:
  ProgramHome home;
  ScriptedPrompts prompts;
  QuickGameWaiter window;
  Catalogue roms;
  GameSettingsStore db;
  std::string mame;          // the fake's path
  std::string argsLog = home / "args.txt";
  std::string cfgSeen = home / "cfg-seen.txt";

  void SetUp() override {
    mame = CopyFakeMame("fakemame-launch-classic.sh", home / "Mame Folder/mame");
    SetReferenceMamePath(mame);
    WriteSetting("Setup", "MamePath0", mame);
    ::setenv("FAKEMAME_ARGS", argsLog.c_str(), 1);
    ::setenv("FAKEMAME_CFG", cfgSeen.c_str(), 1);
    SetGameWaiter(&window);
    ForgetMameConfigProbes();
    db.filePath = DataFolder() + "settings.dat";
    roms.Assign({Game("pong", "Pong (Rev E)", true), Game("galaxian", "Galaxian (Namco set 1)", false)});
  }
  void TearDown() override {
    SetGameWaiter(nullptr);
    ::unsetenv("FAKEMAME_ARGS");
    ::unsetenv("FAKEMAME_CFG");
    db.filePath.clear();  // the destructor must not save into a removed folder
  }

  static GameRecord Game(const std::string& name, const std::string& description, bool available) {
    GameRecord g;
    g.RomName = name;
    g.Description = description;
    g.Available = available;
    return g;
  }

  LaunchTarget Target(const std::string& name = "pong") { return LaunchTarget{roms, roms.FindByName(name), db}; }

  std::vector<std::string> ArgsSeen() const { return FileExists(argsLog) ? Lines(ReadRawFile(argsLog)) : std::vector<std::string>{"<not run>"}; }

  // A record for the game holding the given control-state list.
  void GiveSettings(const std::string& name, const std::string& list) {
    db.BlankTempElementAll();
    db.TempElement.FolderName = name;
    db.TempElement.Settings = list;
    db.Item_Add();
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> out;
    for (const auto& m : prompts.messages) out.push_back(m.text);
    return out;
  }
};

}  // namespace tessaron::test
