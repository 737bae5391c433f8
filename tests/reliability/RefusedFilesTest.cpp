// A data file that is a pipe, a device or far larger than its kind ever is: the reader refuses it
// at once, names it, and the program goes on as without the file. Each reader runs in a child
// process, so a reader that waits for a writer or reads /dev/zero without end fails the test
// (by the alarm or the memory limit) instead of stopping the suite.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "catalogue/FullList.h"
#include "catalogue/Subsets.h"
#include "graphics/PictureLoading.h"
#include "settings/GameSettingsStore.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

namespace fs = std::filesystem;

// Runs read in a child and hands back the one message it showed ("" when none), or what went wrong.
std::string MessageOfReader(const std::function<bool()>& read) {
  int out[2];
  if (::pipe(out) != 0) return "<no pipe>";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    ::alarm(20);
    const rlimit memory{size_t{2} << 30, size_t{2} << 30};
    ::setrlimit(RLIMIT_AS, &memory);
    ScriptedPrompts prompts;
    const bool loaded = read();
    std::string report = loaded ? "<loaded>" : "";
    for (const auto& m : prompts.messages) report += (report.empty() ? "" : "|") + m.text;
    (void)!::write(out[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string report;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "<reader killed by signal " + std::to_string(WTERMSIG(status)) + ">";
  return report;
}

TEST(RefusedFiles, PipesDevicesAndHugeFilesAreRefusedByName) {
  ProgramHome home;
  fs::create_directories(DataFolder());
  struct Reader {
    const char* name;
    std::string path;
    long long mostBytes;
    std::function<bool()> read;
  };
  const std::string icon = home / "icons/pacman.ico";
  fs::create_directories(home / "icons");
  const Reader readers[] = {
      {"FullList.dat", FullListFilePath(), 128LL << 20, [] { return Catalogue().Load(FullListFilePath()); }},
      {"Subsets.dat", SubsetsFilePath(), 64LL << 20, [] { return SubsetIndex().Load(SubsetsFilePath()); }},
      {"settings.dat", DataFolder() + "settings.dat", 256LL << 20,
       [] {
         GameSettingsStore db(DataFolder() + "settings.dat");
         const bool loaded = db.Load();
         db.SetPath("");
         return loaded;
       }},
      {"an icon", icon, (128LL << 20) + 4096, [icon] { return !ReadImageFile(icon, "ico").isNull(); }},
  };
  const struct {
    const char* what;
    std::function<void(const std::string&, long long)> make;
    std::string why;
  } kinds[] = {
      {"a pipe", [](const std::string& p, long long) { ::mkfifo(p.c_str(), 0644); },
       "it is not a regular file (a pipe or a device)"},
      {"a link to /dev/zero", [](const std::string& p, long long) { fs::create_symlink("/dev/zero", p); },
       "it is not a regular file (a pipe or a device)"},
      {"one byte beyond its kind's limit", [](const std::string& p, long long most) {
         WriteFile(p, "");
         fs::resize_file(p, static_cast<uintmax_t>(most) + 1);  // sparse: no room taken
       },
       "it is larger than"},
  };
  for (const Reader& r : readers) {
    for (const auto& k : kinds) {
      SCOPED_TRACE(std::string(r.name) + " as " + k.what);
      k.make(r.path, r.mostBytes);
      const std::string message = MessageOfReader(r.read);
      EXPECT_EQ(message.rfind("Tessaron didn't read " + r.path + ": " + k.why, 0), 0u) << message;
      EXPECT_EQ(message.find('|'), std::string::npos) << "told more than once: " << message;
      fs::remove(r.path);
    }
  }
}

}  // namespace
}  // namespace tessaron::test
