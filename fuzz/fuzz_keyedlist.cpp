// Keyed lists and control-state lists, as stored in settings.dat and templates: any text reads,
// an entry set reads back, and a state list written again gives the same states.
#include "FuzzSupport.h"
#include "settings/KeyedList.h"
#include "settings/OptionModel.h"

using namespace tessaron;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string key = in.ConsumeRandomLengthString(16);
  const std::string value = in.ConsumeRandomLengthString(32);
  std::string list = in.ConsumeRemainingBytesAsString();

  ControlStates states = ControlStates::Defaults();
  ApplyControlStateList(list, states);
  const std::string written = WriteControlStateList(states);
  ControlStates again = ControlStates::Defaults();
  ApplyControlStateList(written, again);
  fuzz::Check(again == states, "a state list written again gives the same states");

  (void)GetListValue(list, key);
  (void)ReplaceListValue(list, key, value);
  const std::string without = RemoveListValue(list, key);
  const bool plain = key.find_first_of("|\\;") == std::string::npos && value.find(';') == std::string::npos;
  SetListValue(list, key, value);
  if (plain && !key.empty()) fuzz::Check(GetListValue(list, key) == value, "a value set reads back");
  (void)without;
  return 0;
}
