/*
 * Checks the keyed-list string format, in which each entry is written as ';|key|\value;', through
 * reading, setting, replacing, appending and removing entries. Keys compare without regard to
 * case. Setting a key moves its entry to the end, while adding replaces an existing entry where it
 * stands.
 */
#include <gtest/gtest.h>

#include "settings/KeyedList.h"

using namespace tessaron;

TEST(KeyedList, Reading) {
  // Empty entries between ';' are skipped and the value starts after the backslash; 'vid' finds
  // nothing because only whole keys match, later backslashes such as those in the path stay in the
  // value, and 'last' reads to the end of the string though it has no closing ';'.
  const std::string list = ";|Video|\\-video none;;;|PATH|\\C:\\roms\\x;|last|\\no end";
  struct { const char* key; const char* want; } rows[] = {
      {"video", "-video none"},   {"VIDEO", "-video none"}, {"path", "C:\\roms\\x"},
      {"last", "no end"},         {"absent", ""},           {"vid", ""},
  };
  for (auto r : rows) EXPECT_EQ(GetListValue(list, r.key), r.want) << r.key;
  EXPECT_EQ(GetListValue("", "x"), "");
  // An entry whose value lacks the leading backslash gives no value.
  EXPECT_EQ(GetListValue(";|k|nobackslash;", "k"), "");
  // ";;" between entries reads the same as one ";".
  EXPECT_EQ(GetListValue(";|a|\\1;;|b|\\2;", "b"), GetListValue(";|a|\\1;|b|\\2;", "b"));
}

TEST(KeyedList, SetAndRemove) {
  std::string list;
  EXPECT_EQ(SetListValue(list, "A", "1"), ";|A|\\1;");
  EXPECT_EQ(SetListValue(list, "b", "2"), ";|A|\\1;|b|\\2;");
  // Setting a key that exists in any case drops the old entry and appends a new one, spelt as this
  // call spells it, so 'a' moves behind 'b'.
  EXPECT_EQ(SetListValue(list, "a", "3"), ";|b|\\2;|a|\\3;");
  EXPECT_EQ(list, ";|b|\\2;|a|\\3;");
  // Every entry whose key matches regardless of case is dropped, here both 'x' and 'X'; an absent
  // key leaves the list unchanged.
  EXPECT_EQ(RemoveListValue(";|x|\\1;|y|\\2;|X|\\3;", "x"), ";|y|\\2;");
  EXPECT_EQ(RemoveListValue(";|y|\\2;", "absent"), ";|y|\\2;");
}

TEST(KeyedList, AddReplacesInPlaceOrAppends) {
  std::string s;
  AddListValue(s, "cTcbSound", "1");
  AddListValue(s, "txtBeam", "1.5");
  EXPECT_EQ(s, ";|cTcbSound|\\1;|txtBeam|\\1.5;");
  AddListValue(s, "CTCBSOUND", "0");  // in place, with the key as this call spells it
  EXPECT_EQ(s, ";|CTCBSOUND|\\0;|txtBeam|\\1.5;");
  EXPECT_EQ(ReplaceListValue(s, "absent", "x"), s);
  EXPECT_EQ(GetListValue(s, "ctcbsound"), "0");
  // RemoveListValue returns the new list rather than changing its argument, and drops both 'a' and
  // 'A'.
  s = RemoveListValue(";|a|\\1;|b|\\2;|A|\\3;", "a");
  EXPECT_EQ(s, ";|b|\\2;");
  EXPECT_EQ(GetListValue(s, "a"), "");
  // Backslashes inside the value survive the round trip, since only the one right after the key
  // marks the value's start.
  AddListValue(s, "c", "v\\with\\backslashes");
  EXPECT_EQ(GetListValue(s, "C"), "v\\with\\backslashes");
}
