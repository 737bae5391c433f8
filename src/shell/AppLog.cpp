/*
 * Appends a diagnostic log to AppLog.log. Choose makes logging sticky: once it is true it stays
 * true. Start writes a header and sets g_started. Log and Stop write only between Start and Stop.
 * Tidy later strips every double quote from the file. Each entry opens, appends and closes the
 * file.
 */
#include "shell/AppLog.h"

#include <cstdio>
#include <ctime>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"

namespace tessaron::app_log {

namespace {
bool g_chosen = false;
bool g_started = false;

// localtime_r fills the caller's tm instead of shared static storage.
std::tm Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// tm_mon counts from 0 and tm_year counts from 1900, hence the +1 and +1900.
std::string DateText(const std::tm& tm) {
  return "Day: " + std::to_string(tm.tm_mday) + ", Month: " + std::to_string(tm.tm_mon + 1) +
         ", Year: " + std::to_string(tm.tm_year + 1900);
}

std::string TimeText(const std::tm& tm) {
  char buf[16];
  // %02d pads each part, so 9:5:3 becomes 09:05:03.
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

// One quoted entry: the text in double quotes, then CR LF. A log that cannot be written is
// passed over: the program goes on without it.
void WriteQuoted(const std::string& text) {
  FILE* f = std::fopen(LogFilePath().c_str(), "ab");
  if (!f) return;
  const std::string entry = "\"" + text + "\"\r\n";
  std::fwrite(entry.data(), 1, entry.size(), f);
  std::fclose(f);
}
}  // namespace

std::string LogFilePath() {
  const std::string path = ProgramFolder() + "AppLog.log";
  // Uses the path ResolvePath returns when it yields one; otherwise the plain path is used.
  auto existing = ResolvePath(path);
  return existing ? *existing : path;
}

bool CommandLineAsksForLog(const std::vector<std::string>& args) {
  for (const auto& a : args)
    if (IFind(a, "/log") != std::string::npos) return true;
  return false;
}

// The flag is ORed, so a later Choose(false) cannot turn logging off.
void Choose(bool on) { g_chosen = g_chosen || on; }
bool Chosen() { return g_chosen; }
bool Started() { return g_started; }

void Start() {
  if (!g_chosen) return;
  const std::tm tm = Now();
  WriteQuoted("=========Started Logging=========\r\n");
  WriteQuoted("Log: Start at: " + DateText(tm));
  WriteQuoted("Log: Start at: " + TimeText(tm) + "\r\n");
  g_started = true;
}

void Log(const std::string& text) {
  if (!g_chosen || !g_started) return;
  WriteQuoted(TimeText(Now()) + ": " + text);
}

void Stop() {
  if (!g_chosen || !g_started) return;
  const std::tm tm = Now();
  WriteQuoted("Log: Stop at: " + DateText(tm));
  WriteQuoted("Log: Stop at: " + TimeText(tm) + "\r\n");
  WriteQuoted("=========Stopped Logging=========\r\n");
  g_started = false;
}

void Tidy() {
  if (!g_chosen) return;
  const std::string path = LogFilePath();
  if (!FileExists(path)) return;
  WriteTextFile(path, ReplaceAll(ReadWholeFile(path), "\"", ""));
}

}  // namespace tessaron::AppLog
