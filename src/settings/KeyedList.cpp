/*
 * Reads and edits keyed lists held in one string: an entry is found by a case-blind search for
 * "|key|", and it runs to the next ";". Get, Replace and Add act on the first match only, while
 * Remove and Set act on every match.
 */
#include "settings/KeyedList.h"

#include "platform/Text.h"

namespace tessaron {

namespace {
std::string Pattern(std::string_view key) {
  std::string p = "|";
  p += key;
  p += '|';
  return p;
}
}  // namespace

std::string KeyedEntry(std::string_view key, std::string_view value) {
  std::string e = Pattern(key);
  e += '\\';
  e += value;
  e += ';';
  return e;
}

std::string GetListValue(std::string_view list, std::string_view key) {
  // The bars on both sides keep one key from matching inside a longer one. For
  // ";|cTcbStereo_Value|\1;" p is 1, q is the final ";", and the text after the backslash gives
  // "1", so a value cannot hold ";".
  const size_t p = IFind(list, Pattern(key));
  if (p == std::string_view::npos) return {};
  // A last entry without its ";" runs to the end of the list.
  const size_t q = list.find(';', p);
  std::string_view entry = list.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p);
  const size_t bs = entry.find('\\');
  // An entry without a backslash carries no value.
  if (bs == std::string_view::npos) return {};
  return std::string(entry.substr(bs + 1));
}

std::string RemoveListValue(std::string_view list, std::string_view key) {
  std::string out(list);
  const std::string pat = Pattern(key);
  // Searches again from the start after each erase, because erasing shifts the later text. The
  // erased span takes the entry's own ";" with it, or the rest of the list when there is none.
  for (size_t p; (p = IFind(out, pat)) != std::string::npos;) {
    const size_t q = out.find(';', p);
    out.erase(p, q == std::string::npos ? std::string::npos : q - p + 1);
  }
  return out;
}

std::string SetListValue(std::string& list, std::string_view key, std::string_view value) {
  list = RemoveListValue(list, key);
  if (list.empty() || list.back() != ';') list += ';';
  list += KeyedEntry(key, value);
  return list;
}

std::string ReplaceListValue(std::string_view list, std::string_view key, std::string_view value) {
  const size_t p = IFind(list, Pattern(key));
  if (p == std::string_view::npos) return std::string(list);
  const size_t q = list.find(';', p);
  std::string out(list.substr(0, p));
  out += KeyedEntry(key, value);
  // When there is no ";" the old entry ran to the end, so nothing follows the new entry, which
  // closes with its own ";".
  if (q != std::string_view::npos) out += list.substr(q + 1);
  return out;
}

void AddListValue(std::string& list, std::string_view key, std::string_view value) {
  if (IFind(list, Pattern(key)) != std::string::npos) {
    list = ReplaceListValue(list, key, value);
    return;
  }
  if (list.empty() || list.back() != ';') list += ';';
  list += KeyedEntry(key, value);
}

}  // namespace tessaron
