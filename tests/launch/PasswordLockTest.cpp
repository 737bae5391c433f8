/*
 * Tests the per-game password lock. Hashes are salted and matched without regard to letter case,
 * while older clear-text passwords are still accepted and can be upgraded in place.
 * CheckGamePassword asks before a locked game runs, and Set, Clear and AskAndSet edit records in a
 * GameSettingsStore. ScriptedPrompts answers each question in turn, with std::nullopt meaning a
 * cancel, and records every message shown, which the tests count.
 */
#include "launch/PasswordLock.h"

#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ScriptedPrompts;

TEST(PasswordHash, SaltedOneWayAndBlindToLetterCase) {
  const std::string a = HashGamePassword("Secret");
  const std::string b = HashGamePassword("Secret");
  EXPECT_TRUE(IsHashedPassword(a));
  // The text is checked without its first letter, so a lowercased copy inside the hash would also
  // be caught.
  EXPECT_EQ(a.find("ecret"), std::string::npos);
  EXPECT_NE(a, b);  // each hash has its own salt
  EXPECT_LT(a.size(), 200u);
  for (const char* entry : {"Secret", "secret", "SECRET"}) EXPECT_TRUE(PasswordMatches(a, entry)) << entry;
  for (const char* entry : {"", "Secret ", "Secre", "other"}) EXPECT_FALSE(PasswordMatches(a, entry)) << entry;
  // An empty password stays empty rather than hashed, so it still reads as "no password".
  EXPECT_EQ(HashGamePassword(""), "");
}

TEST(PasswordHash, OlderClearTextIsAcceptedAndReplacedByItsHash) {
  // A stored value that is not a hash is compared as text, still without regard to case.
  EXPECT_TRUE(PasswordMatches("Old", "oLD"));
  EXPECT_FALSE(PasswordMatches("Old", "new"));

  GameSettingsStore db;
  const std::string keptHash = HashGamePassword("kept");
  // Of the plain, empty and already-hashed records, only the plain one is converted, so the count
  // is 1.
  const std::pair<const char*, std::string> stored[] = {{"one", "Plain"}, {"two", ""}, {"three", keptHash}};
  for (const auto& [name, password] : stored) {
    GameSettings record;
    record.name = name;
    record.passwordOn = -1;
    record.password = password;
    db.Put(record);
  }

  EXPECT_EQ(UpgradeClearTextPasswords(db), 1);
  EXPECT_TRUE(IsHashedPassword(db.Get("one")->password));
  EXPECT_TRUE(PasswordMatches(db.Get("one")->password, "plain"));
  EXPECT_EQ(db.Get("two")->password, "");
  EXPECT_EQ(db.Get("three")->password, keptHash);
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
    GameSettings record;
    record.passwordOn = r.on;
    record.password = r.stored;
    EXPECT_EQ(CheckGamePassword(record), r.runs);
    if (r.on == 0) {
      EXPECT_TRUE(prompts.messages.empty());
      continue;
    }
    ASSERT_GE(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Password please?");
    EXPECT_EQ(prompts.messages[0].title, "Tessaron");
    if (!r.runs) {
      // A refusal adds a second, critical message after the question.
      ASSERT_EQ(prompts.messages.size(), 2u);
      EXPECT_EQ(prompts.messages[1].text, "Sorry, password was incorrect, can't run!");
      EXPECT_EQ(prompts.messages[1].icon, MsgIcon::Critical);
    }
  }
}

TEST(PasswordCheck, SetAndClearStoreTheGamesRecord) {
  ScriptedPrompts prompts;
  GameSettingsStore db;
  {
    GameSettings record;
    record.name = "pacman";
    record.secondsPlayed = 42;
    db.Put(record);
  }

  // "PACMAN" finds the existing "pacman" record and keeps its other fields, such as secondsPlayed.
  SetGamePassword(db, "PACMAN", "Ghost");
  SetGamePassword(db, "galaga", "Bee");  // no record yet: one is made
  ASSERT_EQ(db.Count(), 2);
  const GameSettings pacman = *db.Get("pacman");
  EXPECT_EQ(pacman.secondsPlayed, 42);
  EXPECT_NE(pacman.passwordOn, 0);
  EXPECT_TRUE(PasswordMatches(pacman.password, "ghost"));
  EXPECT_TRUE(PasswordMatches(db.Get("galaga")->password, "BEE"));

  ClearGamePassword(db, "galaga");
  // Clearing a game that has no record does not make one, so the count stays 2.
  ClearGamePassword(db, "nothere");
  EXPECT_EQ(db.Count(), 2);
  EXPECT_EQ(db.Get("galaga")->passwordOn, 0);
  EXPECT_EQ(db.Get("galaga")->password, "");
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
    EXPECT_EQ(db.Contains("pong"), r.set);
    ASSERT_EQ(prompts.messages.size(), r.messages);
    if (r.messages >= 2) EXPECT_EQ(prompts.messages[1].text, "Reenter password");
  }
}

}  // namespace
}  // namespace tessaron
