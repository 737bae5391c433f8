#include "catalogue/Catalogue.h"

#include "platform/Text.h"

namespace tessaron {

bool IsPlainGameName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.front() == '-') return false;
  for (unsigned char c : name)
    if (c <= ' ' || c == 0x7F || std::string_view("/\\;|\"").find(static_cast<char>(c)) != std::string_view::npos) return false;
  return true;
}

int Catalogue::FindByName(std::string_view name) const {
  auto it = byName_.find(ToLowerAscii(name));
  return it == byName_.end() ? -1 : it->second;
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
  byName_.clear();
  byName_.reserve(roms.size() * 2);
  for (size_t i = 0; i < roms.size(); ++i) byName_.emplace(ToLowerAscii(roms[i].romName), static_cast<int>(i));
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
  // One hash lookup per machine costs less than a search of the facts per record.
  for (size_t m = 0; m < facts_.Count(); ++m) {
    const auto it = byName_.find(facts_.At(m).name);
    if (it != byName_.end()) factsOf_[static_cast<size_t>(it->second)] = static_cast<int32_t>(m);
  }
  // A name the catalogue holds twice (a file changed by hand) is found by its own search.
  for (size_t i = 0; i < roms.size(); ++i)
    if (factsOf_[i] < 0 && FindByName(roms[i].romName) != static_cast<int>(i)) factsOf_[i] = facts_.IndexOf(roms[i].romName);
  for (size_t i = 0; i < roms.size(); ++i) {
    if (!IsListed(i, true)) continue;
    const MachineFacts* f = FactsOf(i);
    ++(f && f->isBios ? listedBiosSets_ : listedGames_);
  }
}

const MachineFacts* Catalogue::FactsOf(size_t index) const {
  return index < factsOf_.size() && factsOf_[index] >= 0 ? &facts_.At(static_cast<size_t>(factsOf_[index])) : nullptr;
}

size_t Catalogue::ListedCount(bool withBiosSets) const {
  if (facts_.Empty()) return roms.size();
  return listedGames_ + (withBiosSets ? listedBiosSets_ : 0);
}

bool IsListedGame(const MachineFacts* facts, bool withBiosSets) {
  return !facts || (facts->IsGame() && (withBiosSets || !facts->isBios));
}

bool Catalogue::IsListed(size_t index, bool withBiosSets) const { return IsListedGame(FactsOf(index), withBiosSets); }

}  // namespace tessaron
