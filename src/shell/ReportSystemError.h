#pragma once
// The report shown when a call to the operating system failed.
#include <string>

namespace tessaron {

// The report's text for a label and an error code (errno taken right after the failed call).
std::string ApiErrorText(const std::string& label, int errorCode);
// Shows ApiErrorText in a message box with a critical icon and an OK button.
void ReportSystemError(const std::string& label, int errorCode);
// The system's description of an error code, or "" when it has none.
std::string SystemErrorText(int errorCode);

}  // namespace tessaron
