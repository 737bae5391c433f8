// Profile files: any bytes parse; an untouched document is written back byte for byte; a value
// set under a name the format can hold reads back as written, and every other key keeps its value.
#include "FuzzSupport.h"
#include "platform/Text.h"
#include "shell/IniFile.h"

using namespace tessaron;

namespace {
bool StorableName(std::string_view name, std::string_view forbiddenFirst, std::string_view forbidden) {
  if (name.empty() || name != TrimSpace(name)) return false;
  if (forbiddenFirst.find(name.front()) != std::string_view::npos) return false;
  for (char c : name)
    if (c == '\r' || c == '\n' || c == '\0' || forbidden.find(c) != std::string_view::npos) return false;
  return true;
}
bool StorableValue(std::string_view value) { return value.find_first_of("\r\n") == std::string_view::npos; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string section = in.ConsumeRandomLengthString(24);
  const std::string key = in.ConsumeRandomLengthString(24);
  const std::string value = in.ConsumeRandomLengthString(64);
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  IniDocument doc = IniDocument::Parse(bytes);
  fuzz::Check(doc.Serialize() == bytes, "an unchanged document serialises to its own bytes");
  const std::vector<std::string> keysBefore = doc.Keys(section);
  (void)doc.Has(section, key);
  (void)doc.Get(section, key);

  const IniDocument original = doc;
  doc.Set(section, key, value);
  const IniDocument reread = IniDocument::Parse(doc.Serialize());
  if (StorableName(section, "", "]") && StorableName(key, ";[", "=") && StorableValue(value)) {
    fuzz::Check(reread.Get(section, key) == UnquoteValue(value), "a value set reads back");
    for (const std::string& other : keysBefore)
      if (!IEquals(TrimSpace(other), TrimSpace(key)))
        fuzz::Check(reread.Get(section, other) == original.Get(section, other), "other keys keep their values");
  }
  return 0;
}
