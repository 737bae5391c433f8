/*
 * Drives RunStartupSequence through FakeHost, which logs each host call as a short string and
 * writes Subsets.dat or FullList.dat when asked to build them. StartupRig's ScriptedPrompts
 * records every message, status and progress value, and answers from a queue. Each test starts in
 * a fresh program folder, sometimes marked Configured first. It then checks the outcome, the
 * questions in the order asked, the host calls and the settings written back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/Config.h"
#include "shell/Startup.h"
#include "support/TestSupport.h"

using namespace tessaron;
using namespace tessaron::test;

namespace {
// Records what the sequence asked the window to do; the catalogue files "load" when they exist.
struct FakeHost : StartupHost {
  // Host calls in the order made, so tests can check the last entry as well as whether a call
  // happened.
  std::vector<std::string> calls;
  // Empty means set-up gives no path; otherwise it is stored as MamePath0, as a filled-in set-up
  // window would store it.
  std::string setupAnswer;
  std::string systemMame;
  std::string dataFolder;
  // What LoadCatalogue reports; false leads the sequence to the list-data-unloadable question.
  bool catalogueLoads = true;

  void LoadEmulatorMenus() override { calls.push_back("menus"); }
  std::string ShowSetupWindow() override {
    calls.push_back("setup");
    if (!setupAnswer.empty()) WriteSetting("Setup", "MamePath0", setupAnswer);
    return setupAnswer;
  }
  std::string SystemMame() override { return systemMame; }
  void ApplySkin(const std::string& f) override { calls.push_back("skin " + f); }
  bool LoadSubsets(const std::string&) override {
    calls.push_back("load subsets");
    return true;
  }
  void BuildSubsets() override {
    calls.push_back("build subsets");
    WriteFile(dataFolder + "Subsets.dat", "x");
  }
  void BuildFullList(bool report, const std::string& previous) override {
    // The label records both arguments: report true with a non-empty previous gives "build list
    // with report over previous", report false with an empty previous gives just "build list".
    calls.push_back(std::string("build list") + (report ? " with report" : "") + (previous.empty() ? "" : " over previous"));
    WriteFile(dataFolder + "FullList.dat", "x");
  }
  bool LoadCatalogue(const std::string&) override {
    calls.push_back("load list");
    return catalogueLoads;
  }
  void LoadSettingsDatabase(const std::string&) override { calls.push_back("settings"); }
  void ReadRomFolders() override { calls.push_back("folders"); }
  void ScanRomFolders() override { calls.push_back("scan"); }
  void MeasureRowHeight() override { calls.push_back("row height"); }
  void ResetVisibleList() override { calls.push_back("reset list"); }
  void ApplySortFilter(int n) override { calls.push_back("filter " + std::to_string(n)); }
  void ReadPictureFolders() override { calls.push_back("picture folders"); }
  void ReadPictureExtensions() override { calls.push_back("picture extensions"); }
  void Finish() override { calls.push_back("finish"); }

  // Exact match only, so "build list" does not match "build list over previous"; the
  // unloadable-catalogue test relies on this.
  bool Called(const std::string& c) const {
    for (const auto& x : calls)
      if (x == c) return true;
    return false;
  }
};

struct StartupRig {
  ProgramHome home;
  ScriptedPrompts prompts;
  FakeHost host;
  // Declared after home because it is built from home's path, and members are initialised in
  // declaration order.
  std::string mame = home / "mame/mame";
  StartupRig() {
    host.dataFolder = home / "Data/";
    // 1234 bytes, the size later expected in FileSize0.
    WriteFile(mame, std::string(1234, 'm'));
  }
  // Stores the MAME path and both data files, the already-set-up state that the version and skin
  // tests start from.
  void Configured() {
    WriteSetting("Setup", "MamePath0", mame);
    WriteFile(home / "Data/FullList.dat", "x");
    WriteFile(home / "Data/Subsets.dat", "x");
  }
  // Message texts only, in the order they were shown.
  std::vector<std::string> Questions() const {
    std::vector<std::string> q;
    for (const auto& m : prompts.messages) q.push_back(m.text);
    return q;
  }
};
}  // namespace

TEST(Startup, FirstRunAsksForSetupThenBuildsBothFilesAfterTheirQuestions) {
  StartupRig r;
  // Set-up returns the real MAME, so the sequence can go on to build the catalogue.
  r.host.setupAnswer = r.mame;
  EXPECT_EQ(RunStartupSequence(r.host), StartupOutcome::Ready);
  EXPECT_EQ(r.Questions(), (std::vector<std::string>{startup_text::kFirstRun, startup_text::kSubsetsMissing,
                                                     startup_text::kListDataMissing}));
  EXPECT_EQ(r.prompts.messages[0].title, "Question");
  EXPECT_EQ(r.prompts.messages[2].title, "List data");
  EXPECT_TRUE(r.host.Called("build subsets"));
  // The list build gets a non-empty previous list even on a first run.
  EXPECT_TRUE(r.host.Called("build list over previous"));
  EXPECT_EQ(r.host.calls.back(), "finish");
  EXPECT_EQ(ReferenceMamePath(), r.mame);
  EXPECT_EQ(r.prompts.statuses.front(), "Finding Mame...");
  // The build starts the bar afresh (this host's builds report nothing) and the stages' own
  // values wait until it is done.
  EXPECT_EQ(r.prompts.progress, (std::vector<int>{0, 10, 15, 20, 0, 50, 60, 62, 80, 90, 95, 100}));
}

// A first run on a system with its own MAME: that MAME is taken and the catalogue built for it
// without a question. A path that was set and is gone still goes to set-up.
TEST(Startup, FirstRunWithTheSystemsMameAsksNothing) {
  StartupRig r;
  r.host.systemMame = r.mame;
  EXPECT_EQ(RunStartupSequence(r.host), StartupOutcome::Ready);
  EXPECT_EQ(r.Questions(), std::vector<std::string>{});
  EXPECT_FALSE(r.host.Called("setup"));
  EXPECT_TRUE(r.host.Called("build subsets"));
  EXPECT_TRUE(r.host.Called("build list over previous"));
  EXPECT_EQ(ReadSetting("Setup", "MamePath0"), r.mame);
  // The recorded size is the fake MAME's byte count from the rig's constructor.
  EXPECT_EQ(ReadSetting("Setup", "FileSize0"), "1234");
  EXPECT_EQ(ReferenceMamePath(), r.mame);

  StartupRig gone;
  gone.host.systemMame = gone.mame;
  // A stored path that no longer exists: the system MAME is not used in its place, and the
  // invalid-path question comes first.
  WriteSetting("Setup", "MamePath0", gone.home / "gone/mame");
  gone.prompts.answers = {MsgAnswer::No};
  EXPECT_EQ(RunStartupSequence(gone.host), StartupOutcome::ShutDown);
  EXPECT_EQ(gone.Questions(), std::vector<std::string>{startup_text::kPathInvalid});
}

TEST(Startup, RefusingSetupOrLeavingItEmptyShutsDown) {
  {
    StartupRig r;
    // Refusing the first-run question ends start-up before the set-up window opens.
    r.prompts.answers = {MsgAnswer::No};
    EXPECT_EQ(RunStartupSequence(r.host), StartupOutcome::ShutDown);
    EXPECT_FALSE(r.host.Called("setup"));
  }
  {
    StartupRig r;
    // With no scripted answers the prompts take their defaults, set-up returns an empty path, and
    // the not-set message follows.
    WriteSetting("Setup", "MamePath0", r.home / "gone/mame");
    EXPECT_EQ(RunStartupSequence(r.host), StartupOutcome::ShutDown);
    ASSERT_EQ(r.prompts.messages.size(), 2u);
    EXPECT_EQ(r.prompts.messages[0].text, startup_text::kPathInvalid);
    EXPECT_EQ(r.prompts.messages[1].text, startup_text::kPathNotSet);
  }
}

TEST(Startup, NewVersionCheck) {
  // fileSize is the stored FileSize0, questions the expected message count, rebuilt whether both
  // files are built again, stored the FileSize0 left afterwards.
  struct Case { const char* fileSize; std::vector<MsgAnswer> answers; size_t questions; bool rebuilt; std::string stored; };
  const Case cases[] = {
      {"1234", {}, 0, false, "1234"},                                   // same size: no question
      {"", {}, 0, false, ""},                                           // not numeric: no question
      {"999", {MsgAnswer::Yes}, 1, true, "1234"},                       // rebuild, no further questions
      {"999", {MsgAnswer::No, MsgAnswer::Yes}, 2, false, "1234"},       // stop bothering me
      {"999", {MsgAnswer::No, MsgAnswer::No}, 2, false, "999"},
  };
  for (const auto& c : cases) {
    StartupRig r;
    r.Configured();
    // Any value other than "1234" differs from the fake MAME's real size.
    WriteSetting("Setup", "FileSize0", c.fileSize);
    r.prompts.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(RunStartupSequence(r.host), StartupOutcome::Ready);
    EXPECT_EQ(r.prompts.messages.size(), c.questions) << c.fileSize;
    EXPECT_EQ(r.host.Called("build subsets"), c.rebuilt);
    EXPECT_EQ(r.host.Called("build list with report over previous"), c.rebuilt);
    // The saved subsets are loaded only when they were not rebuilt.
    EXPECT_EQ(r.host.Called("load subsets"), !c.rebuilt);
    EXPECT_EQ(ReadSetting("Setup", "FileSize0"), c.stored);
  }
}

TEST(Startup, MissingSkinFileFallsBackToOriginal) {
  StartupRig r;
  r.Configured();
  // No skin.ini exists under this name: the setting falls back to "original", yet the host is
  // still handed the vanished skin's path.
  WriteSetting("Skin", "Name", "Vanished");
  RunStartupSequence(r.host);
  EXPECT_EQ(ReadSetting("Skin", "Name"), "original");
  EXPECT_TRUE(r.host.Called("skin " + BitmapsFolder() + "Vanished/skin.ini"));

  StartupRig s;
  s.Configured();
  WriteFile(s.home / "Bitmaps/Blue/skin.ini", "");
  WriteSetting("Skin", "Name", "Blue");
  RunStartupSequence(s.host);
  EXPECT_TRUE(s.host.Called("skin " + s.home.Path() + "Bitmaps/Blue/skin.ini"));
}

TEST(Startup, FatalAnswersAboutTheCatalogue) {
  {
    StartupRig r;
    r.Configured();
    // Without Subsets.dat the sequence asks before rebuilding; answering No ends start-up with
    // this message.
    std::filesystem::remove(r.home / "Data/Subsets.dat");
    r.prompts.answers = {MsgAnswer::No};
    EXPECT_EQ(RunStartupSequence(r.host), StartupOutcome::ShutDown);
    EXPECT_EQ(r.prompts.messages.back().text,
              "Tessaron needs to subset data to display roms properly.\r\n\r\nIf you're having problems, try freeing "
              "up hard drive space.");
  }
  {
    StartupRig r;
    r.Configured();
    // A list that fails to load can be rebuilt on Yes; the rebuild gets neither a report nor a
    // previous list.
    r.host.catalogueLoads = false;
    r.prompts.answers = {MsgAnswer::Yes};
    EXPECT_EQ(RunStartupSequence(r.host), StartupOutcome::Ready);
    EXPECT_EQ(r.prompts.messages[0].text, startup_text::kListDataUnloadable);
    EXPECT_TRUE(r.host.Called("build list"));  // no report, no previous list
  }
  {
    StartupRig r;
    r.Configured();
    r.host.catalogueLoads = false;
    r.prompts.answers = {MsgAnswer::No};
    EXPECT_EQ(RunStartupSequence(r.host), StartupOutcome::ShutDown);
    EXPECT_EQ(r.prompts.messages.back().icon, MsgIcon::Exclamation);
  }
}

TEST(Startup, SortFilterIsRestoredOnlyForEntriesZeroToEight) {
  // Values 0 to 8 restore that filter; out-of-range, non-numeric and empty values apply none,
  // though the list is still reset.
  struct { const char* value; const char* want; } rows[] = {{"3", "filter 3"}, {"8", "filter 8"}, {"9", ""},
                                                            {"-1", ""},       {"x", ""},         {"", ""}};
  for (auto row : rows) {
    StartupRig r;
    r.Configured();
    WriteSetting("Rom List", "SortFilter", row.value);
    RunStartupSequence(r.host);
    EXPECT_TRUE(r.host.Called("reset list"));
    bool filtered = false;
    // rfind with position 0 tests for the "filter " prefix only.
    for (const auto& c : r.host.calls) filtered = filtered || c.rfind("filter ", 0) == 0;
    // An empty want means no filter call is expected.
    EXPECT_EQ(filtered, *row.want != 0) << row.value;
    if (*row.want) EXPECT_TRUE(r.host.Called(row.want));
  }
}
