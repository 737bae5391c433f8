#pragma once
// The argument text of a MAME command line ("pacman -nosound -beam 1.2") split into the words a
// program receives. Nothing here involves a shell: ";", "$(...)", "`", "|" or ">" in a game
// name, a path or an option are ordinary characters of a word.
#include <string>
#include <string_view>
#include <vector>

namespace tessaron {

// Words are separated by blanks and tabs. Double quotes group a word with blanks in it and are
// removed; a backslash escapes a double quote only in the runs "\"" and "\\\"" (2n backslashes
// before a quote give n backslashes, 2n+1 give n and a literal quote), so Windows-style paths
// keep their backslashes.
std::vector<std::string> SplitArguments(std::string_view text);
// The word written so that SplitArguments gives it back unchanged as one word.
std::string QuoteArgument(std::string_view word);

}  // namespace tessaron
