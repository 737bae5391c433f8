#include "shell/IniFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <list>

#include "platform/AtomicFile.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/ReportSystemError.h"

namespace tessaron {

namespace {
constexpr size_t kMaxValueChars = 2559;

// The line without its line end.
std::string_view Content(const std::string& line) {
  std::string_view v(line);
  if (!v.empty() && v.back() == '\n') v.remove_suffix(1);
  if (!v.empty() && v.back() == '\r') v.remove_suffix(1);
  return v;
}

std::string_view LineEnd(const std::string& line) {
  std::string_view v(line);
  if (v.size() >= 2 && v.substr(v.size() - 2) == "\r\n") return "\r\n";
  if (!v.empty() && v.back() == '\n') return "\n";
  return {};
}

// A key line's key, or "" for blank lines, comments and headers.
std::string_view KeyOf(std::string_view content) {
  std::string_view t = TrimSpace(content);
  if (t.empty() || t[0] == ';' || t[0] == '[') return {};
  const size_t eq = t.find('=');
  return TrimSpace(eq == std::string_view::npos ? t : t.substr(0, eq));
}

void EnsureLineEnd(std::string& line) {
  if (LineEnd(line).empty()) line += "\r\n";
}
}  // namespace

std::string UnquoteWholeValue(std::string_view raw) {
  std::string_view v = TrimSpace(raw);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return CutAtNul(v);
}

std::string UnquoteValue(std::string_view raw) {
  std::string out = UnquoteWholeValue(raw);
  if (out.size() > kMaxValueChars) out.resize(kMaxValueChars);
  return out;
}

std::string ValueOfKeyLine(std::string_view line) {
  const size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string() : UnquoteWholeValue(line.substr(eq + 1));
}

void IniDocument::IndexLine(Section& s, size_t idx) {
  std::string_view key = KeyOf(Content(s.lines[idx]));
  if (key.empty()) return;
  s.keyLine.emplace(ToLowerAscii(key), idx);
  s.lastKeyLine = idx;
}

IniDocument::IniDocument() {
  // Lines before the first header belong to a section no name reaches.
  sections_.emplace_back();
  sections_[0].valid = false;
}

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument doc;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t nl = bytes.find('\n', pos);
    size_t end = nl == std::string_view::npos ? bytes.size() : nl + 1;
    std::string line(bytes.substr(pos, end - pos));
    pos = end;
    std::string_view t = TrimSpace(Content(line));
    if (!t.empty() && t[0] == '[') {
      Section s;
      const size_t close = t.find(']');
      s.valid = close != std::string_view::npos;
      if (s.valid) s.name = std::string(TrimSpace(t.substr(1, close - 1)));
      s.lines.push_back(std::move(line));
      if (s.valid) doc.sectionIndex_.emplace(ToLowerAscii(s.name), doc.sections_.size());
      doc.sections_.push_back(std::move(s));
      continue;
    }
    Section& cur = doc.sections_.back();
    cur.lines.push_back(std::move(line));
    // Lines before the first header belong to no section and hold no reachable key.
    if (doc.sections_.size() > 1) IndexLine(cur, cur.lines.size() - 1);
  }
  return doc;
}

IniDocument::Section* IniDocument::FindSection(std::string_view name) {
  auto it = sectionIndex_.find(ToLowerAscii(name));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
  auto it = sectionIndex_.find(ToLowerAscii(name));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

bool IniDocument::Has(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  return s && s->keyLine.count(ToLowerAscii(key));
}

const std::string* IniDocument::KeyLine(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  auto it = s->keyLine.find(ToLowerAscii(TrimSpace(key)));
  return it == s->keyLine.end() ? nullptr : &s->lines[it->second];
}

std::string IniDocument::Get(std::string_view section, std::string_view key) const {
  const std::string* line = KeyLine(section, key);
  if (!line) return {};
  std::string value = ValueOfKeyLine(Content(*line));
  if (value.size() > kMaxValueChars) value.resize(kMaxValueChars);
  return value;
}

std::optional<std::string> IniDocument::RawLine(std::string_view section, std::string_view key) const {
  const std::string* line = KeyLine(section, key);
  if (!line) return std::nullopt;
  return std::string(Content(*line));
}

void IniDocument::SetRawLine(std::string_view section, std::string_view key, std::string_view line) {
  Set(section, key, "");
  Section* s = FindSection(section);
  std::string& held = s->lines[s->keyLine.at(ToLowerAscii(TrimSpace(key)))];
  held = std::string(line) + std::string(LineEnd(held));
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  const Section* s = FindSection(section);
  if (!s) return keys;
  for (size_t i = 1; i < s->lines.size(); ++i) {
    std::string_view k = KeyOf(Content(s->lines[i]));
    if (!k.empty() && s->keyLine.at(ToLowerAscii(k)) == i) keys.emplace_back(k);
  }
  return keys;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  Section* s = FindSection(section);
  if (!s) {
    auto& tail = sections_.back().lines;
    if (!tail.empty()) {  // separate the new section from what the file already holds
      EnsureLineEnd(tail.back());
      tail.emplace_back("\r\n");
    }
    Section fresh;
    fresh.name = std::string(section);
    fresh.lines.push_back("[" + fresh.name + "]\r\n");
    sectionIndex_.emplace(ToLowerAscii(fresh.name), sections_.size());
    sections_.push_back(std::move(fresh));
    s = &sections_.back();
  }
  const std::string lkey = ToLowerAscii(TrimSpace(key));
  auto it = s->keyLine.find(lkey);
  if (it != s->keyLine.end()) {
    std::string& line = s->lines[it->second];
    std::string_view written = KeyOf(Content(line));
    line = std::string(written) + "=" + std::string(value) + std::string(LineEnd(line));
    if (it->second == s->lines.size() - 1 && LineEnd(line).empty()) line += "\r\n";
    return;
  }
  // New keys go after the last key of the section, so that blank lines stay between sections.
  const size_t after = s->lastKeyLine ? s->lastKeyLine : 0;
  EnsureLineEnd(s->lines[after]);
  s->lines.insert(s->lines.begin() + static_cast<long>(after) + 1,
                  std::string(TrimSpace(key)) + "=" + std::string(value) + "\r\n");
  s->keyLine.emplace(lkey, after + 1);
  s->lastKeyLine = after + 1;
}

void IniDocument::Remove(std::string_view section, std::string_view key) {
  Section* s = FindSection(section);
  if (!s) return;
  auto it = s->keyLine.find(ToLowerAscii(TrimSpace(key)));
  if (it == s->keyLine.end()) return;
  // Later duplicates of the key would surface; they go too, so the key is really gone.
  const std::string lkey = it->first;
  std::erase_if(s->lines, [&](const std::string& line) {
    return ToLowerAscii(KeyOf(Content(line))) == lkey;  // a header's key is "", never lkey
  });
  s->keyLine.clear();
  s->lastKeyLine = 0;
  for (size_t i = 1; i < s->lines.size(); ++i) IndexLine(*s, i);
}

std::string IniDocument::Serialize() const {
  size_t total = 0;
  for (const auto& s : sections_)
    for (const auto& l : s.lines) total += l.size();
  std::string out;
  out.reserve(total);
  for (const auto& s : sections_)
    for (const auto& l : s.lines) out += l;
  return out;
}

// ---------------------------------------------------------------------------------------------

namespace ini_store {
namespace {
using Clock = std::chrono::steady_clock;

struct Cached {
  std::string path;
  FileIdentity id;
  IniDocument doc;
  bool dirty = false;  // memory holds writes the disk has not seen yet
  Clock::time_point stored{};
};

// Replacing a file costs the disk far more than changing the parsed copy, so a burst of writes
// to one file (a whole list written key by key) reaches the disk at most once per window. The
// first write of a burst is stored at once; the rest follow when the window has passed, before
// another program is started, when the window system next idles, and at exit.
constexpr auto kCoalesceWindow = std::chrono::milliseconds(20);

constexpr size_t kMaxCachedFiles = 24;
std::list<Cached> g_cache;  // most recently used first

// nullopt unless path names a regular file: a folder of that name is read as no file at all.
std::optional<FileIdentity> RegularFileIdentity(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return IdentityOf(st);
}

// The path as it exists, matched without regard to case; for a new file, its folder resolved.
std::string DiskPath(const std::string& path) {
  if (auto r = ResolvePath(path)) return *r;
  const std::string folder = FolderOf(path);
  if (folder.empty()) return path;
  auto rf = ResolvePath(folder);
  return rf ? AddBackslash(*rf) + path.substr(folder.size()) : path;
}

bool Store(Cached* c);

// A full disk fails every write of a burst the same way (a list written key by key): the user
// hears of it once, not once for every key.
void ReportStoreFailure(const std::string& path, int error) {
  static std::string lastPath;
  static int lastError = 0;
  static Clock::time_point lastAt{};
  const auto now = Clock::now();
  const bool repeated = path == lastPath && error == lastError && now - lastAt < std::chrono::seconds(2);
  lastPath = path;
  lastError = error;
  lastAt = now;
  if (!repeated) ReportSystemError("SaveWinINI() in clsCfgWriter", error);
  errno = error;
}

void FlushDue(bool all) {
  const auto now = Clock::now();
  for (auto& c : g_cache)
    if (c.dirty && (all || now - c.stored >= kCoalesceWindow)) Store(&c);
}

void FlushAtExit() { FlushDue(true); }

// The parsed file, loaded again when it changed on disk. Null when the file does not exist.
Cached* Load(const std::string& path, bool createIfMissing) {
  FlushDue(false);
  std::optional<FileIdentity> id = RegularFileIdentity(path);
  const std::string disk = id ? path : DiskPath(path);
  if (!id && disk != path) id = RegularFileIdentity(disk);
  for (auto it = g_cache.begin(); it != g_cache.end(); ++it) {
    if (it->path != disk) continue;
    if (it->dirty || (id && it->id == *id)) {
      g_cache.splice(g_cache.begin(), g_cache, it);
      return &g_cache.front();
    }
    g_cache.erase(it);
    break;
  }
  if (!id && !createIfMissing) return nullptr;
  Cached c;
  c.path = disk;
  c.id = id.value_or(FileIdentity{});
  constexpr int64_t kMostBytes = int64_t{64} << 20;  // profile files hold settings, not data
  c.doc = id ? IniDocument::Parse(ReadWholeFile(disk, kMostBytes)) : IniDocument::Parse("");
  g_cache.push_front(std::move(c));
  if (g_cache.size() > kMaxCachedFiles) {
    if (g_cache.back().dirty) Store(&g_cache.back());
    g_cache.pop_back();
  }
  return &g_cache.front();
}

bool Store(Cached* c) {
  struct stat written;
  if (!WriteFileAtomically(c->path, c->doc.Serialize(), false, &written)) {
    // An identity no file has: the next access reads what the disk really holds.
    c->id = {};
    c->dirty = false;
    ReportStoreFailure(c->path, errno);
    return false;
  }
  c->id = IdentityOf(written);
  c->dirty = false;
  c->stored = Clock::now();
  return true;
}

bool StoreOrDefer(Cached* c) {
  if (Clock::now() - c->stored >= kCoalesceWindow) return Store(c);
  static const bool kRegistered = std::atexit(FlushAtExit) == 0;
  (void)kRegistered;
  c->dirty = true;
  return true;
}
}  // namespace

std::string Read(const std::string& path, std::string_view section, std::string_view key) {
  Cached* c = Load(path, false);
  return c ? c->doc.Get(section, key) : std::string();
}

std::vector<std::string> Keys(const std::string& path, std::string_view section) {
  Cached* c = Load(path, false);
  return c ? c->doc.Keys(section) : std::vector<std::string>{};
}

std::optional<std::string> ReadRawLine(const std::string& path, std::string_view section, std::string_view key) {
  Cached* c = Load(path, false);
  return c ? c->doc.RawLine(section, key) : std::nullopt;
}

bool WriteRawLine(const std::string& path, std::string_view section, std::string_view key, std::string_view line) {
  Cached* c = Load(path, true);
  c->doc.SetRawLine(section, key, line);
  return Store(c);
}

bool Remove(const std::string& path, std::string_view section, std::string_view key) {
  Cached* c = Load(path, false);
  if (!c || !c->doc.Has(section, key)) return true;
  c->doc.Remove(section, key);
  return Store(c);
}

bool Write(const std::string& path, std::string_view section, std::string_view key, std::string_view value) {
  Cached* c = Load(path, true);
  c->doc.Set(section, key, value);
  return StoreOrDefer(c);
}

bool WriteMany(const std::string& path, std::string_view section,
               const std::vector<std::pair<std::string, std::string>>& entries) {
  Cached* c = Load(path, true);
  for (const auto& [k, v] : entries) c->doc.Set(section, k, v);
  return Store(c);
}

void FlushAll() { FlushDue(true); }

bool HasPendingWrites() {
  for (const auto& c : g_cache)
    if (c.dirty) return true;
  return false;
}

void Forget(const std::string& path) {
  FlushDue(true);
  const std::string disk = DiskPath(path);
  g_cache.remove_if([&](const Cached& c) { return c.path == disk || c.path == path; });
}
}  // namespace ini_store

}  // namespace tessaron
