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
  ProgramHome home_;
  ScriptedPrompts prompts_;
  QuickGameWaiter window_;
  Catalogue roms_;
  GameSettingsStore db_;
  std::string mame_;          // the fake's path
  std::string argsLog_ = home_ / "args.txt";
  std::string cfgSeen_ = home_ / "cfg-seen.txt";

  void SetUp() override {
    mame_ = CopyFakeMame("fakemame-launch-classic.sh", home_ / "Mame Folder/mame");
    SetReferenceMamePath(mame_);
    WriteSetting("Setup", "MamePath0", mame_);
    ::setenv("FAKEMAME_ARGS", argsLog_.c_str(), 1);
    ::setenv("FAKEMAME_CFG", cfgSeen_.c_str(), 1);
    SetGameWaiter(&window_);
    ForgetMameConfigProbes();
    db_.SetPath(DataFolder() + "settings.dat");
    roms_.Assign({Game("pong", "Pong (Rev E)", true), Game("galaxian", "Galaxian (Namco set 1)", false)});
  }
  void TearDown() override {
    SetGameWaiter(nullptr);
    ::unsetenv("FAKEMAME_ARGS");
    ::unsetenv("FAKEMAME_CFG");
    db_.SetPath({});  // the destructor must not save into a removed folder
  }

  static GameRecord Game(const std::string& name, const std::string& description, bool available) {
    GameRecord g;
    g.romName = name;
    g.description = description;
    g.available = available;
    return g;
  }

  LaunchTarget Target(const std::string& name = "pong") { return LaunchTarget{roms_, roms_.FindByName(name), db_}; }

  std::vector<std::string> ArgsSeen() const { return FileExists(argsLog_) ? Lines(ReadRawFile(argsLog_)) : std::vector<std::string>{"<not run>"}; }

  // A record for the game holding the given control-state list.
  void GiveSettings(const std::string& name, const std::string& list) {
    GameSettings record;
    record.name = name;
    record.settings = list;
    db_.Put(record);
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> out;
    for (const auto& m : prompts_.messages) out.push_back(m.text);
    return out;
  }
};

}  // namespace tessaron::test
