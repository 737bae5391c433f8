#pragma once
// The optional diagnostic trace AppLog.log in the program folder, kept only when the program was
// started with "/log". Entries are written quoted while the program runs and tidied at shutdown.
#include <string>
#include <vector>

namespace tessaron::app_log {

bool CommandLineAsksForLog(const std::vector<std::string>& args);  // "/log" anywhere, any case
void Choose(bool on);
bool Chosen();
bool Started();
void Start();
void Log(const std::string& text);
void Stop();
void Tidy();
std::string LogFilePath();

}  // namespace tessaron::AppLog
