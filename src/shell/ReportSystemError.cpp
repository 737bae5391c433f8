/*
 * Builds and shows the report for a failed system call: ApiErrorText puts the label, code and
 * description on CRLF-separated lines.
 */
#include "shell/ReportSystemError.h"

#include <cstring>

#include "shell/UserPrompts.h"

namespace tessaron {

std::string SystemErrorText(int errorCode) {
  char buf[400];
  // The GNU strerror_r returns a pointer to the text, which may or may not be buf.
  const char* text = strerror_r(errorCode, buf, sizeof buf);
  std::string s = text ? text : "";
  // The GNU text for a code it doesn't know starts "Unknown error"; that case returns "", so the
  // description line stays empty.
  if (s.rfind("Unknown error", 0) == 0) return {};
  return s;
}

std::string ApiErrorText(const std::string& label, int errorCode) {
  std::string t;
  t += "Windows reported an error in calling the API:\r\n";
  t += "\r\n";
  t += "Details:\r\n";
  // An empty label shows as "Not specified".
  t += "Function: " + (label.empty() ? std::string("Not specified") : label) + "\r\n";
  t += "\r\n";
  t += "Error Number: " + std::to_string(errorCode) + "\r\n";
  t += "\r\n";
  t += "Error Description:\r\n";
  t += SystemErrorText(errorCode) + "\r\n";
  return t;
}

void ReportSystemError(const std::string& label, int errorCode) {
  ShowMessage(ApiErrorText(label, errorCode), MsgIcon::Critical);
}

}  // namespace tessaron
