#include "catalogue/Catalogue.h"

#include <algorithm>

#include "platform/Text.h"

namespace tessaron {

bool IsPlainGameName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.front() == '-') return false;
  for (unsigned char c : name)
    if (c <= ' ' || c == 0x7F || std::string_view("/\\;|\"").find(static_cast<char>(c)) != std::string_view::npos) return false;
  return true;
}

int Catalogue::FindByName(std::string_view name) const {
  const auto it = std::lower_bound(byName_.begin(), byName_.end(), name, [this](int32_t i, std::string_view key) {
    return ILess(roms[static_cast<size_t>(i)].romName, key);
  });
  return it != byName_.end() && IEquals(roms[static_cast<size_t>(*it)].romName, name) ? *it : -1;
}

void Catalogue::ResetAvailability() {
  for (auto& r : roms) {
    r.available = false;
    r.inArchive = false;
  }
}

void Catalogue::Erase() {
  roms.clear();
  facts_.Clear();
  factsOf_.clear();
  byName_.clear();
  present_ = false;
}

void Catalogue::Assign(std::vector<GameRecord> games) {
  roms = std::move(games);
  present_ = true;
  RebuildIndex();
}

void Catalogue::RebuildIndex() {
  // A sorted list of indexes takes a twentieth of a hash table's memory for 45,000 names; of
  // names alike but for case, the first record comes first and is the one found.
  byName_.resize(roms.size());
  for (size_t i = 0; i < roms.size(); ++i) byName_[i] = static_cast<int32_t>(i);
  std::stable_sort(byName_.begin(), byName_.end(), [this](int32_t a, int32_t b) {
    return ILess(roms[static_cast<size_t>(a)].romName, roms[static_cast<size_t>(b)].romName);
  });
  LinkFacts();
}

void Catalogue::SetFacts(MachineFactsTable facts) {
  facts_ = std::move(facts);
  LinkFacts();
}

void Catalogue::LinkFacts() {
  factsOf_.assign(roms.size(), -1);
  listedGames_ = listedBiosSets_ = 0;
  if (!facts_.Empty()) MatchFacts();
  for (size_t i = 0; i < roms.size(); ++i) {
    if (!IsListed(i, true)) continue;
    const bool bios = factsOf_[i] >= 0 && facts_.IsBios(static_cast<size_t>(factsOf_[i]));
    ++(bios ? listedBiosSets_ : listedGames_);
  }
}

// Both name orders are walked side by side, as a search of the facts per record would cost far
// more. MAME's names are lower case, so the facts' order is the catalogue's; a name of the facts
// in another case, which no record could find by its name, is passed over.
void Catalogue::MatchFacts() {
  const auto& machines = facts_.ByName();
  auto machine = machines.begin();
  for (const int32_t record : byName_) {
    const std::string_view name = roms[static_cast<size_t>(record)].romName;
    while (machine != machines.end() && (HasUpperCase(facts_.NameAt(*machine)) || ILess(facts_.NameAt(*machine), name)))
      ++machine;
    if (machine != machines.end() && IEquals(facts_.NameAt(*machine), name))
      factsOf_[static_cast<size_t>(record)] = static_cast<int32_t>(*machine);
  }
}

std::optional<MachineFacts> Catalogue::FactsOf(size_t index) const {
  if (index >= factsOf_.size() || factsOf_[index] < 0) return std::nullopt;
  return facts_.At(static_cast<size_t>(factsOf_[index]));
}

size_t Catalogue::ListedCount(bool withBiosSets) const {
  if (facts_.Empty()) return roms.size();
  return listedGames_ + (withBiosSets ? listedBiosSets_ : 0);
}

bool Catalogue::IsListed(size_t index, bool withBiosSets) const {
  return facts_.IsListedGame(index < factsOf_.size() ? factsOf_[index] : -1, withBiosSets);
}

}  // namespace tessaron
