#pragma once
// The per-game lock: a locked game starts from the Run button only after its password has been
// typed (letters compared without regard to case). The password is kept as a salted one-way hash
// in the record's Password field; a clear-text value from an older settings.dat is still accepted
// and is replaced by its hash before the record is stored again.
#include <string>
#include <string_view>

#include "settings/GameSettingsStore.h"

namespace tessaron {

// The text stored for a password: a salted hash of its lower-case form ("" stays "").
std::string HashGamePassword(std::string_view password);
bool IsHashedPassword(std::string_view stored);
// Whether an entry opens a lock whose stored value is stored (hash or older clear text).
bool PasswordMatches(std::string_view stored, std::string_view entry);
// Replaces a clear-text Password in the record by its hash; true when it changed.
bool UpgradeStoredPassword(GameSettings& record);
// The same for every record (after a load), so that no clear text reaches the file again.
// Returns how many records changed.
int UpgradeClearTextPasswords(GameSettingsStore& db);

// The Run button's check on the game's record: true when the game may start. Asks
// "Password please?" for a locked game and says when the entry is wrong.
bool CheckGamePassword(const GameSettings& record);

// Locks the game with a password (a record is created when the game has none) or removes the
// lock. Storing the file is the caller's.
void SetGamePassword(GameSettingsStore& db, const std::string& romName, std::string_view password);
void ClearGamePassword(GameSettingsStore& db, const std::string& romName);
// The menu's way: asks "Password please?" then "Reenter password"; false when cancelled or
// the two entries differ (which is said).
bool AskAndSetGamePassword(GameSettingsStore& db, const std::string& romName);

}  // namespace tessaron
