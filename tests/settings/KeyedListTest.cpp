#include <gtest/gtest.h>

#include "settings/KeyedList.h"
#include "settings/clsHyperConcat.h"
#include "settings/clsSettings.h"

using namespace tessaron;

TEST(KeyedList, Reading) {
  const std::string list = ";|Video|\\-video none;;;|PATH|\\C:\\roms\\x;|last|\\no end";
  struct { const char* key; const char* want; } rows[] = {
      {"video", "-video none"},   {"VIDEO", "-video none"}, {"path", "C:\\roms\\x"},
      {"last", "no end"},         {"absent", ""},           {"vid", ""},
  };
  for (auto r : rows) EXPECT_EQ(GetListValue(list, r.key), r.want) << r.key;
  EXPECT_EQ(GetListValue("", "x"), "");
  EXPECT_EQ(GetListValue(";|k|nobackslash;", "k"), "");
  // ";;" between entries reads the same as one ";".
  EXPECT_EQ(GetListValue(";|a|\\1;;|b|\\2;", "b"), GetListValue(";|a|\\1;|b|\\2;", "b"));
}

TEST(KeyedList, SetAndRemove) {
  std::string list;
  EXPECT_EQ(SetListValue(list, "A", "1"), ";|A|\\1;");
  EXPECT_EQ(SetListValue(list, "b", "2"), ";|A|\\1;|b|\\2;");
  EXPECT_EQ(SetListValue(list, "a", "3"), ";|b|\\2;|a|\\3;");
  EXPECT_EQ(list, ";|b|\\2;|a|\\3;");
  EXPECT_EQ(RemoveListValue(";|x|\\1;|y|\\2;|X|\\3;", "x"), ";|y|\\2;");
  EXPECT_EQ(RemoveListValue(";|y|\\2;", "absent"), ";|y|\\2;");
}

TEST(clsSettings, AddReplaceDeleteGet) {
  ClsSettings s;
  s.AddParam("cTcbSound", "1");
  s.AddParam("txtBeam", "1.5");
  EXPECT_EQ(s.GetString(), ";|cTcbSound|\\1;|txtBeam|\\1.5;");
  s.AddParam("CTCBSOUND", "0");  // in place, with the key as this call spells it
  EXPECT_EQ(s.GetString(), ";|CTCBSOUND|\\0;|txtBeam|\\1.5;");
  s.ReplaceParam("absent", "x");
  EXPECT_EQ(s.GetString(), ";|CTCBSOUND|\\0;|txtBeam|\\1.5;");
  EXPECT_EQ(s.GetParam("ctcbsound"), "0");
  s.SetString(";|a|\\1;|b|\\2;|A|\\3;");
  s.DelParam("a");
  EXPECT_EQ(s.GetString(), ";|b|\\2;");
  EXPECT_EQ(s.GetParam("a"), "");
  s.AddParam("c", "v\\with\\backslashes");
  EXPECT_EQ(s.GetParam("C"), "v\\with\\backslashes");
}

TEST(clsHyperConcat, GrowthRule) {
  ClsHyperConcat h;
  EXPECT_EQ(h.Capacity(), 15000u);
  EXPECT_EQ(h.Buffer(), 15000);
  h.Concat(std::string(20000, 'x'));  // longer than the chunk: grows by the piece itself
  EXPECT_EQ(h.Capacity(), 35000u);
  EXPECT_EQ(h.usedLength, 20000);
  h.Buffer(10);  // locked by the first Concat
  EXPECT_EQ(h.Buffer(), 15000);
  h.Concat(std::string(14999, 'y'));  // 34999 < 35000: no growth
  EXPECT_EQ(h.Capacity(), 35000u);
  h.Concat("z");  // reaching the capacity grows by one chunk
  EXPECT_EQ(h.Capacity(), 50000u);
  EXPECT_EQ(h.GetString().size(), 35000u);
  EXPECT_EQ(h.GetString().back(), 'z');

  ClsHyperConcat fresh;
  fresh.Buffer(100);
  fresh.SetString("abc");
  EXPECT_EQ(fresh.Capacity(), 103u);
  EXPECT_FALSE(fresh.Locked());
  fresh.Concat("d");
  EXPECT_EQ(fresh.StrCat(), "abcd");
}
