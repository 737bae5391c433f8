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
  if (facts_.Empty()) return;
  for (size_t i = 0; i < roms.size(); ++i) {
    factsOf_[i] = facts_.IndexOf(roms[i].romName);
    const auto f = FactsOf(i);
    if (IsListedGame(f, true)) ++(f && f->isBios ? listedBiosSets_ : listedGames_);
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

bool IsListedGame(const std::optional<MachineFacts>& facts, bool withBiosSets) {
  return !facts || (facts->IsGame() && (withBiosSets || !facts->isBios));
}

bool Catalogue::IsListed(size_t index, bool withBiosSets) const { return IsListedGame(FactsOf(index), withBiosSets); }

}  // namespace tessaron
