#pragma once
// What every command of tessaron-cli shares: its arguments and how it talks to the terminal.
#include <optional>
#include <string>
#include <vector>

#include "shell/UserPrompts.h"

namespace tessaron {
class Catalogue;
class SubsetIndex;
}  // namespace tessaron

namespace tessaron::cli {

struct Args {
  std::vector<std::string> words;  // positional words after the command name
  std::vector<std::pair<std::string, std::string>> options;  // "--name value" or "--flag" ("")

  bool Has(const std::string& name) const;
  std::optional<std::string> Value(const std::string& name) const;
  const std::string& Word(size_t i) const;  // "" when missing
};

// Options that take a value; everything else starting with "--" is a flag.
Args ParseArgs(const std::vector<std::string>& raw, const std::vector<std::string>& valueOptions);

// Messages go to stderr with their title; questions get the answer given with --yes / --no
// (No when neither was given, so that nothing destructive happens unasked).
class TerminalPrompts : public UserPrompts {
 public:
  explicit TerminalPrompts(bool answerYes) : answerYes_(answerYes) {}
  MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons,
                       MsgAnswer defaultAnswer) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& initial) override;
  void Status(const std::string& text) override;
  void Progress(int value) override;

 private:
  bool answerYes_;
};

int Usage(const std::string& text);  // prints text to stderr, returns 2

// The MAME of the configuration ([Setup] MamePath0) becomes the reference MAME, when one is set.
void UseConfiguredMame();
// The catalogue and subset index as the main window loads them; false (and says what to run) when
// there is no catalogue. A missing subset index only means merged sets mark no dependants.
bool LoadCatalogueFiles(Catalogue& roms, SubsetIndex& subsets);

}  // namespace tessaron::cli
