#include "platform/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Text.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {
bool IsSep(char c) { return c == '/' || c == '\\'; }

bool StatPath(const std::string& p, struct stat& st) { return ::stat(p.c_str(), &st) == 0; }

// The entry of folder whose name equals want without regard to case; exact match preferred.
std::optional<std::string> MatchInFolder(const std::string& folder, const std::string& want) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = ::readdir(d)) {
    std::string_view n(e->d_name);
    if (n == want) { found = want; break; }
    if (!found && IEquals(n, want)) found = std::string(n);
  }
  ::closedir(d);
  return found;
}
}  // namespace

std::string FolderOf(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i)
    if (IsSep(path[i - 1])) return std::string(path.substr(0, i));
  return {};
}

std::string ExtensionOf(std::string_view path) {
  const size_t dot = path.rfind('.');
  return std::string(dot == std::string_view::npos ? path : path.substr(dot + 1));
}

std::string AddBackslash(std::string_view path) {
  std::string out(path);
  if (out.empty() || !IsSep(out.back())) out += '/';
  return out;
}

std::string CutAtNul(std::string_view text) {
  const size_t nul = text.find('\0');
  return std::string(nul == std::string_view::npos ? text : text.substr(0, nul));
}

std::string ShortPathOf(std::string_view path) { return std::string(path); }

std::string TempFolder() {
  const char* t = std::getenv("TMPDIR");
  std::string dir = (t && *t) ? t : "/tmp";
  return AddBackslash(dir);
}

std::string NormaliseSeparators(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

namespace {
// The path as it is on disk, with the status of what it names (which callers asking what kind of
// entry it is would otherwise fetch again).
std::optional<std::string> ResolveWithStatus(std::string_view path, struct stat& st) {
  if (path.empty()) return std::nullopt;
  std::string exact(path);
  if (StatPath(exact, st)) return exact;
  const std::string norm = NormaliseSeparators(path);
  if (norm != exact && StatPath(norm, st)) return norm;

  std::string resolved = norm[0] == '/' ? "/" : "";
  size_t pos = 0;
  while (pos < norm.size()) {
    size_t next = norm.find('/', pos);
    if (next == std::string::npos) next = norm.size();
    std::string part = norm.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty() || part == ".") continue;
    std::string candidate = resolved + part;
    if (part != ".." && !StatPath(candidate, st)) {
      auto match = MatchInFolder(resolved, part);
      if (!match) return std::nullopt;
      candidate = resolved + *match;
    }
    resolved = candidate;
    if (pos < norm.size()) resolved += '/';
  }
  if (!StatPath(resolved, st)) return std::nullopt;
  return resolved;
}
}  // namespace

std::optional<std::string> ResolvePath(std::string_view path) {
  struct stat st;
  return ResolveWithStatus(path, st);
}

std::optional<std::string> ResolveRegularFile(std::string_view path) {
  struct stat st;
  auto r = ResolveWithStatus(path, st);
  if (r && S_ISREG(st.st_mode)) return r;
  return std::nullopt;
}

bool FileExists(std::string_view path) {
  if (path.empty() || IsSep(path.back())) return false;
  return ResolvePath(path).has_value();
}

bool FolderExists(std::string_view path) {
  if (path.empty()) return false;
  std::string p(path);
  while (p.size() > 1 && IsSep(p.back())) p.pop_back();
  struct stat st;
  return ResolveWithStatus(p, st) && S_ISDIR(st.st_mode);
}

bool IsRegularFile(std::string_view path) { return ResolveRegularFile(path).has_value(); }

long long FileSizeOf(std::string_view path) {
  struct stat st;
  if (!ResolveWithStatus(path, st)) return -1;
  return static_cast<long long>(st.st_size);
}

bool FirstTimeThisRun(std::string_view purpose, const std::string& path) {
  static std::mutex lock;
  static std::set<std::pair<std::string, std::string>, std::less<>> done;
  std::lock_guard<std::mutex> guard(lock);
  return done.emplace(std::string(purpose), path).second;
}

std::string FindInFolders(const std::vector<std::string>& folders, const std::vector<std::string>& names) {
  for (const std::string& folder : folders)
    for (const std::string& name : names)
      if (auto onDisk = ResolveRegularFile(folder + name)) return *onDisk;
  return {};
}

namespace {
// Told once a run for each file: a list draw may ask for the same icon many times.
void ReportRefusedFile(const std::string& path, int error, int64_t limit) {
  if (!FirstTimeThisRun("refused", path)) return;
  const std::string why = error == EFBIG ? "it is larger than " + std::to_string(limit >> 20) + " MB"
                                         : "it is not a regular file (a pipe or a device)";
  ShowMessage("Tessaron didn't read " + path + ": " + why + ".", MsgIcon::Exclamation);
}

// Reads what fd holds, at most limit bytes: false with EFBIG when there is more.
bool ReadUpTo(int fd, int64_t knownSize, int64_t limit, std::string& out) {
  // One read of the known size: a stream copy of a 40 MB history file costs several times more.
  if (knownSize > 0) out.resize(static_cast<size_t>(knownSize));
  size_t got = 0;
  bool ok = true;
  char more[65536];  // past the known size (a growing file), without moving what was read
  for (;;) {
    ssize_t n;
    if (got < out.size()) {
      n = ::read(fd, out.data() + got, out.size() - got);
    } else {
      n = ::read(fd, more, sizeof more);
      if (n > 0) out.append(more, static_cast<size_t>(n));
    }
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    got += static_cast<size_t>(n);
    if (static_cast<int64_t>(got) > limit) {
      errno = EFBIG;
      ok = false;
      break;
    }
  }
  out.resize(got);
  return ok;
}
}  // namespace

bool ReadWholeFile(std::string_view path, std::string& out, int64_t limit) {
  out.clear();
  const std::string real = ResolvePath(path).value_or(std::string(path));
  // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
  const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  int refusal = 0;
  const bool known = ::fstat(fd, &st) == 0;
  // A folder is no more a file than a missing one is, and hangs nothing: it goes unmentioned.
  if (known && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return false;
  }
  if (!known || !S_ISREG(st.st_mode)) refusal = EINVAL;
  else if (st.st_size > limit) refusal = EFBIG;
  bool ok = refusal == 0;
  if (ok) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ok = ReadUpTo(fd, st.st_size, limit, out);
    if (!ok && errno == EFBIG) refusal = EFBIG;
  }
  ::close(fd);
  if (refusal != 0) {
    out.clear();
    ReportRefusedFile(real, refusal, limit);
    errno = refusal;
  }
  return ok;
}

std::string ReadWholeFile(std::string_view path, int64_t limit) {
  std::string data;
  ReadWholeFile(path, data, limit);
  return data;
}

bool WriteTextFile(std::string_view path, std::string_view text) {
  std::string data(text);
  data += "\r\n";
  auto existing = ResolvePath(path);
  return WriteFileAtomically(existing ? *existing : std::string(path), data);
}

bool DeleteFileIfExists(std::string_view path) {
  auto r = ResolvePath(path);
  if (!r) return true;
  return ::unlink(r->c_str()) == 0;
}

int FolderWriteError(std::string_view folder) {
  std::string probe = AddBackslash(ResolvePath(folder).value_or(std::string(folder))) + ".write-test.XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return errno;
  ::close(fd);
  ::unlink(probe.c_str());
  return 0;
}

bool MakeFolder(std::string_view path) {
  std::string p = NormaliseSeparators(path);
  if (FolderExists(p)) return true;
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/') {
      std::string part = p.substr(0, i);
      if (!part.empty() && !FolderExists(part)) ::mkdir(part.c_str(), 0755);
    }
  }
  return FolderExists(p);
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (;;) {
    size_t hit = IFind(text, find, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(replacement);
    pos = hit + find.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::string FindFileBelow(std::string_view name, std::string_view folder, const FolderProgress& progress) {
  const std::string dir = AddBackslash(NormaliseSeparators(folder));
  if (progress) progress(dir);
  std::vector<std::string> subfolders;
  std::string hit;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return {};
  while (dirent* e = ::readdir(d)) {
    std::string n(e->d_name);
    if (n == "." || n == "..") continue;
    // The entry's type comes with it on most file systems: a search of a whole drive then needs no
    // extra call per file. Links are never followed into, so a link to a folder is not a folder.
    bool isFolder = e->d_type == DT_DIR;
    if (e->d_type == DT_UNKNOWN) {
      struct stat st;
      if (::lstat((dir + n).c_str(), &st) != 0) continue;
      isFolder = S_ISDIR(st.st_mode);
    }
    if (isFolder) subfolders.push_back(n);
    else if (hit.empty() && IEquals(n, name)) hit = dir + n;
  }
  ::closedir(d);
  if (!hit.empty()) return hit;
  for (const auto& sub : subfolders) {
    std::string below = FindFileBelow(name, dir + sub, progress);
    if (!below.empty()) return below;
  }
  return {};
}

}  // namespace tessaron
