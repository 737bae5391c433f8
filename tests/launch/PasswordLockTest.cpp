#include "launch/PasswordLock.h"

#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ScriptedPrompts;

TEST(PasswordHash, SaltedOneWayAndBlindToLetterCase) {
  const std::string a = HashGamePassword("Secret");
  const std::string b = HashGamePassword("Secret");
  EXPECT_TRUE(IsHashedPassword(a));
  EXPECT_EQ(a.find("ecret"), std::string::npos);
  EXPECT_NE(a, b);  // each hash has its own salt
  EXPECT_LT(a.size(), 200u);
  for (const char* entry : {"Secret", "secret", "SECRET"}) EXPECT_TRUE(PasswordMatches(a, entry)) << entry;
  for (const char* entry : {"", "Secret ", "Secre", "other"}) EXPECT_FALSE(PasswordMatches(a, entry)) << entry;
  EXPECT_EQ(HashGamePassword(""), "");
}

TEST(PasswordHash, OlderClearTextIsAcceptedAndReplacedByItsHash) {
  EXPECT_TRUE(PasswordMatches("Old", "oLD"));
  EXPECT_FALSE(PasswordMatches("Old", "new"));

  GameSettingsStore db;
  const char* stored[] = {"Plain", "", nullptr};
  for (const char* name : {"one", "two", "three"}) {
    db.BlankTempElementAll();
    db.tempElement.folderName = name;
    db.tempElement.passwordOn = -1;
    db.ItemAdd();
  }
  db.ItemGet(0);
  db.tempElement.password = stored[0];
  db.ItemReplace(0);
  db.ItemGet(2);
  db.tempElement.password = HashGamePassword("kept");
  const std::string keptHash = db.tempElement.password;
  db.ItemReplace(2);
  db.BlankTempElementAll();
  db.tempElement.folderName = "working";
  db.tempElement.password = "Also";

  EXPECT_EQ(UpgradeClearTextPasswords(db), 1);
  EXPECT_EQ(db.tempElement.folderName, "working");  // the working record stays, hashed too
  EXPECT_TRUE(PasswordMatches(db.tempElement.password, "also"));
  EXPECT_TRUE(IsHashedPassword(db.tempElement.password));
  db.ItemGet(0);
  EXPECT_TRUE(IsHashedPassword(db.tempElement.password));
  EXPECT_TRUE(PasswordMatches(db.tempElement.password, "plain"));
  db.ItemGet(1);
  EXPECT_EQ(db.tempElement.password, "");
  db.ItemGet(2);
  EXPECT_EQ(db.tempElement.password, keptHash);
}

TEST(PasswordCheck, LockedGamesNeedTheirPassword) {
  struct Row {
    const char* what;
    int16_t on;
    std::string stored;
    std::optional<std::string> entry;
    bool runs;
  } rows[] = {
      {"not locked", 0, "x", std::nullopt, true},
      {"right, other case", -1, HashGamePassword("Pass"), "pASS", true},
      {"wrong", -1, HashGamePassword("Pass"), "pas", false},
      {"cancelled", -1, HashGamePassword("Pass"), std::nullopt, false},
      {"empty password, empty entry", -1, "", "", true},
      {"empty password, cancelled", -1, "", std::nullopt, true},
      {"older clear text", 1, "Clear", "CLEAR", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    ScriptedPrompts prompts;
    prompts.inputs.push_back(r.entry);
    GameSettingsStore db;
    db.tempElement.passwordOn = r.on;
    db.tempElement.password = r.stored;
    EXPECT_EQ(CheckGamePassword(db), r.runs);
    if (r.on == 0) {
      EXPECT_TRUE(prompts.messages.empty());
      continue;
    }
    ASSERT_GE(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Password please?");
    EXPECT_EQ(prompts.messages[0].title, "Tessaron");
    if (!r.runs) {
      ASSERT_EQ(prompts.messages.size(), 2u);
      EXPECT_EQ(prompts.messages[1].text, "Sorry, password was incorrect, can't run!");
      EXPECT_EQ(prompts.messages[1].icon, MsgIcon::Critical);
    }
  }
}

TEST(PasswordCheck, SetAndClearStoreTheGamesRecord) {
  ScriptedPrompts prompts;
  GameSettingsStore db;
  db.BlankTempElementAll();
  db.tempElement.folderName = "pacman";
  db.tempElement.secondsPlayed = 42;
  db.ItemAdd();

  SetGamePassword(db, "PACMAN", "Ghost");
  SetGamePassword(db, "galaga", "Bee");  // no record yet: one is made
  ASSERT_EQ(db.lastIndex, 1);
  db.ItemGet(db.IndexOf("pacman"));
  EXPECT_EQ(db.tempElement.secondsPlayed, 42);
  EXPECT_NE(db.tempElement.passwordOn, 0);
  EXPECT_TRUE(PasswordMatches(db.tempElement.password, "ghost"));
  db.ItemGet(db.IndexOf("galaga"));
  EXPECT_TRUE(PasswordMatches(db.tempElement.password, "BEE"));

  ClearGamePassword(db, "galaga");
  ClearGamePassword(db, "nothere");
  EXPECT_EQ(db.lastIndex, 1);
  db.ItemGet(db.IndexOf("galaga"));
  EXPECT_EQ(db.tempElement.passwordOn, 0);
  EXPECT_EQ(db.tempElement.password, "");
}

TEST(PasswordCheck, AskingTwiceMustAgree) {
  struct Row {
    std::optional<std::string> first, second;
    bool set;
    size_t messages;
  } rows[] = {
      {"Abc", "aBC", true, 2},
      {"Abc", "abd", false, 3},
      {std::nullopt, std::nullopt, false, 1},
      {"", "", false, 1},
      {"Abc", std::nullopt, false, 2},
  };
  for (const auto& r : rows) {
    ScriptedPrompts prompts;
    prompts.inputs = {r.first, r.second};
    GameSettingsStore db;
    EXPECT_EQ(AskAndSetGamePassword(db, "pong"), r.set);
    EXPECT_EQ(db.IndexOf("pong") >= 0, r.set);
    ASSERT_EQ(prompts.messages.size(), r.messages);
    if (r.messages >= 2) EXPECT_EQ(prompts.messages[1].text, "Reenter password");
  }
}

}  // namespace
}  // namespace tessaron
