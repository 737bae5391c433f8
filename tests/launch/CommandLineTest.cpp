/*
 * Tests SplitArguments, which breaks a command line into words using whitespace, double quotes and
 * backslash rules. It also tests QuoteArgument, whose output must split back into exactly the word
 * it was given.
 */
#include "launch/CommandLine.h"

#include "support/TestSupport.h"

namespace tessaron {
namespace {

using Words = std::vector<std::string>;

// A backslash is literal unless it is followed by a quote. Then "\"" gives a plain quote, and "\\"
// followed by a quote gives one backslash plus a quote that opens or closes. An unclosed quote
// runs to the end of the text.
TEST(SplitArguments, WordsQuotesAndBackslashes) {
  struct Row {
    const char* text;
    Words words;
  } rows[] = {
      {"", {}},
      {"   ", {}},
      {"pong", {"pong"}},
      {" pong  -sound none\t-video  none ", {"pong", "-sound", "none", "-video", "none"}},
      {"pong -rompath \"/my roms/;/usr/share\"", {"pong", "-rompath", "/my roms/;/usr/share"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"C:\\mame\\roms\\ x", {"C:\\mame\\roms\\", "x"}},
      {"a\\\"b", {"a\"b"}},
      {"a\\\\\"b c\"", {"a\\b c"}},
      {"unclosed \"quote here", {"unclosed", "quote here"}},
  };
  for (const auto& r : rows) EXPECT_EQ(SplitArguments(r.text), r.words) << r.text;
}

// No shell sees these words, so characters such as ;, $(, backquotes, |, > and & stay inside the
// words.
TEST(SplitArguments, ShellCharactersAreOrdinaryCharacters) {
  EXPECT_EQ(SplitArguments("pong;rm -rf x $(touch y) `id` a|b >out &"),
            (Words{"pong;rm", "-rf", "x", "$(touch", "y)", "`id`", "a|b", ">out", "&"}));
}

// Each word is quoted inside a surrounding command line and must split back whole, with its
// neighbours intact.
TEST(QuoteArgument, EveryWordComesBackWhole) {
  for (const std::string word : {"plain", "", "two words", "tab\there", "quote\"inside", "\"", "trail\\",
                                 "/roms with space/\\", "back\\\\\"slash", "$(touch x); `id` | > &", "\\\\server\\share"}) {
    const std::string text = "pong " + QuoteArgument(word) + " -x";
    EXPECT_EQ(SplitArguments(text), (Words{"pong", word, "-x"})) << text;
  }
  EXPECT_EQ(QuoteArgument("plain"), "plain");
}

}  // namespace
}  // namespace tessaron
