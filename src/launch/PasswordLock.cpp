/*
 * Hashes per-game passwords with crypt_r and a yescrypt salt and tags each hash with "{crypt}",
 * while untagged clear-text values are still compared ignoring case. Both hashing and checking
 * lower-case the text first, so either form ignores letter case. UpgradeClearTextPasswords
 * rewrites untagged values as hashes. The prompts for checking, setting and clearing a lock read
 * and write GameSettings records through the store and leave saving to the caller.
 */
#include "launch/PasswordLock.h"

#include <crypt.h>

#include <optional>

#include "platform/Text.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {

// Marks a stored hash; what follows is a crypt(3) string (yescrypt with its own random salt).
constexpr std::string_view kHashTag = "{crypt}";

// The whole stored crypt string can serve as setting: crypt_r reads the salt from it, and a
// matching password gives back that same string.
std::optional<std::string> Crypt(std::string_view password, const char* setting) {
  // crypt_r keeps its working state in data, so calls share no static buffer.
  crypt_data data{};
  const std::string phrase(password);
  const char* out = crypt_r(phrase.c_str(), setting, &data);
  // Failures come back as NULL or as a text starting with "*".
  if (!out || out[0] == '*') return std::nullopt;
  return std::string(out);
}

}  // namespace

std::string HashGamePassword(std::string_view password) {
  if (password.empty()) return {};
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  // Count 0 with no random bytes of our own lets the library pick yescrypt's default cost and a
  // random salt; on failure the result is "".
  if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting)) return {};
  // Lower-casing before hashing keeps the case-insensitive rule of the clear-text comparison.
  const auto hashed = Crypt(ToLowerAscii(password), setting);
  return hashed ? std::string(kHashTag) + *hashed : std::string();
}

bool IsHashedPassword(std::string_view stored) { return stored.starts_with(kHashTag); }

bool PasswordMatches(std::string_view stored, std::string_view entry) {
  // An untagged value is older clear text, compared ignoring case.
  if (!IsHashedPassword(stored)) return IEquals(stored, entry);
  const std::string setting(stored.substr(kHashTag.size()));
  const auto hashed = Crypt(ToLowerAscii(entry), setting.c_str());
  // A match means the full crypt output equals the stored string after the tag.
  return hashed && *hashed == setting;
}

bool UpgradeStoredPassword(GameSettings& record) {
  // Empty and already tagged values are left alone, so a second run changes nothing.
  if (record.password.empty() || IsHashedPassword(record.password)) return false;
  std::string hashed = HashGamePassword(record.password);
  if (hashed.empty()) return false;
  record.password = std::move(hashed);
  return true;
}

int UpgradeClearTextPasswords(GameSettingsStore& db) {
  // Runs at every start; nearly every record has no password, or a hashed one, and is not copied.
  return db.UpdateEach(UpgradeStoredPassword,
                       [](const GameSettings& r) { return !r.password.empty() && !IsHashedPassword(r.password); });
}

bool CheckGamePassword(const GameSettings& record) {
  // Only passwordOn 0 means unlocked; any other value asks.
  if (record.passwordOn == 0) return true;
  // A cancelled box is taken as an empty entry.
  const std::string entry = Prompts().InputBox("Password please?", kAppTitle, "").value_or("");
  if (!PasswordMatches(record.password, entry)) {
    ShowMessage("Sorry, password was incorrect, can't run!", MsgIcon::Critical);
    return false;
  }
  return true;
}

void SetGamePassword(GameSettingsStore& db, const std::string& romName, std::string_view password) {
  GameSettings record = db.GetOrBlank(romName);
  // -1 switches the lock on, as anything but 0 does for CheckGamePassword.
  record.passwordOn = -1;
  record.password = HashGamePassword(password);
  db.Put(record);
}

void ClearGamePassword(GameSettingsStore& db, const std::string& romName) {
  auto record = db.Get(romName);
  if (!record) return;  // a game without a record is never locked
  record->passwordOn = 0;
  record->password.clear();
  db.Put(*record);
}

bool AskAndSetGamePassword(GameSettingsStore& db, const std::string& romName) {
  const auto first = Prompts().InputBox("Password please?", kAppTitle, "");
  // A cancel or an empty first entry ends here, so this path never sets an empty password.
  if (!first || first->empty()) return false;
  const auto second = Prompts().InputBox("Reenter password", kAppTitle, "");
  if (!second) return false;
  // The entries are compared ignoring case, as the lock itself ignores case.
  if (!IEquals(*first, *second)) {
    ShowMessage("The passwords were not the same, the password was not set!", MsgIcon::Exclamation);
    return false;
  }
  SetGamePassword(db, romName, *first);
  return true;
}

}  // namespace tessaron
