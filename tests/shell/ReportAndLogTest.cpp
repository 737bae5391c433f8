/*
 * Checks the exact text of system error reports and the application log. The log's life cycle is
 * shown in order: Choose arms logging and Start opens a run. While a run is open, entries are
 * written quoted, and Stop closes the run. Tidy then rewrites the file without quotes.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/AppLog.h"
#include "shell/ReportSystemError.h"
#include "support/TestSupport.h"

using namespace tessaron;
using namespace tessaron::test;

TEST(ReportSystemError, ExactLayout) {
  ScriptedPrompts prompts;
  // An empty function name prints as Not specified. The description is the system's text for the
  // code, here for ENOENT.
  ReportSystemError("", ENOENT);
  ReportSystemError("modMisc.ShellAndWait", 0xFFFF);
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[0].text,
            "Windows reported an error in calling the API:\r\n\r\nDetails:\r\nFunction: Not specified\r\n\r\n"
            "Error Number: 2\r\n\r\nError Description:\r\nNo such file or directory\r\n");
  EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(prompts.messages[0].title, "Tessaron");
  // A code without a system text leaves the description line empty.
  EXPECT_NE(prompts.messages[1].text.find("Function: modMisc.ShellAndWait\r\n"), std::string::npos);
  EXPECT_NE(prompts.messages[1].text.find("Error Number: 65535\r\n\r\nError Description:\r\n\r\n"), std::string::npos);
  EXPECT_EQ(SystemErrorText(0xFFFF), "");
}

TEST(AppLog, SwitchIsFoundAnywhereInAnyCase) {
  // The switch counts when /log appears anywhere inside any argument, in any case. Log without the
  // slash does not count.
  EXPECT_TRUE(app_log::CommandLineAsksForLog({"/LOG"}));
  EXPECT_TRUE(app_log::CommandLineAsksForLog({"x", "--foo/Log"}));
  EXPECT_FALSE(app_log::CommandLineAsksForLog({"log", "-l"}));
}

// The log's flags are process-wide, so its whole life cycle is one test.
TEST(AppLog, QuotedWhileRunningTidiedAtShutdownAndSilentWithoutTheSwitch) {
  ProgramHome home;
  // Without Choose(true), a full cycle writes no file at all.
  app_log::Start();
  app_log::Log("Loading frmMain..");
  app_log::Stop();
  app_log::Tidy();
  EXPECT_FALSE(FileExists(home / "AppLog.log"));

  // Entries before Start or after Stop are dropped. The two runs add to the same file, which is
  // why two start banners are counted.
  app_log::Choose(true);
  app_log::Log("before start");
  for (int run = 0; run < 2; ++run) {
    app_log::Start();
    app_log::Log("Loading frmMain..");
    app_log::Log("Reading screenshot: \"x\".png");
    if (run == 0) {
      const std::string running = ReadFile(home / "AppLog.log");
      EXPECT_NE(running.find("\"=========Started Logging=========\r\n\"\r\n"), std::string::npos);
      EXPECT_NE(running.find(": Loading frmMain..\"\r\n"), std::string::npos);
    }
    app_log::Stop();
    app_log::Log("after stop");
    app_log::Tidy();
  }
  const std::string log = ReadFile(home / "AppLog.log");
  EXPECT_EQ(log.find('"'), std::string::npos);
  EXPECT_EQ(log.find("before start"), std::string::npos);
  EXPECT_EQ(log.find("after stop"), std::string::npos);
  const auto lines = SplitLines(log);
  // One run: started + blank, date, time + blank, 2 entries, stop date, stop time + blank,
  // stopped + blank, and the blank line of the rewrite.
  ASSERT_GE(lines.size(), 13u);
  EXPECT_EQ(lines[0], "=========Started Logging=========");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2].rfind("Log: Start at: Day: ", 0), 0u);
  EXPECT_EQ(lines[3].rfind("Log: Start at: ", 0), 0u);
  EXPECT_EQ(lines[3].size(), std::string("Log: Start at: 12:34:56").size());
  // Each entry starts with an eight-character time such as 12:34:56. Tidy removes the entry's own
  // quotes too, so "x".png becomes x.png.
  EXPECT_EQ(lines[5].substr(8), ": Loading frmMain..");
  EXPECT_EQ(lines[6].substr(8), ": Reading screenshot: x.png");
  EXPECT_EQ(lines[7].rfind("Log: Stop at: Day: ", 0), 0u);
  EXPECT_EQ(lines[10], "=========Stopped Logging=========");
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(lines[13], "=========Started Logging=========");
  size_t starts = 0;
  for (auto l : lines) starts += l == "=========Started Logging=========";
  EXPECT_EQ(starts, 2u);
}
