/*
 * Holds the parts every command of the command-line tool shares: the argument parser, the terminal
 * prompts, the usage helper and the catalogue loading. ParseArgs splits the words after a command
 * into positional words and options; Has, Value and Word then read them back, with the first match
 * winning. TerminalPrompts writes every message to stderr and answers questions from its flag,
 * never reading input. LoadCatalogueFiles fails only on the catalogue; the subset index may fail
 * to load without failing the call.
 */
#include "app/cli/CliCommon.h"

#include <cstdio>
#include <iostream>

#include "catalogue/FullList.h"
#include "catalogue/Subsets.h"
#include "platform/Paths.h"
#include "shell/Config.h"

namespace tessaron::cli {

bool Args::Has(const std::string& name) const {
  // Linear search; when an option is given twice, Value returns the first occurrence.
  for (const auto& [k, v] : options)
    if (k == name) return true;
  return false;
}

std::optional<std::string> Args::Value(const std::string& name) const {
  for (const auto& [k, v] : options)
    if (k == name) return v;
  return std::nullopt;
}

// Past the end it returns a static empty string, so a caller can test e.g. Word(5) == "build"
// without checking the bounds first.
const std::string& Args::Word(size_t i) const {
  static const std::string kEmpty;
  return i < words.size() ? words[i] : kEmpty;
}

Args ParseArgs(const std::vector<std::string>& raw, const std::vector<std::string>& valueOptions) {
  Args a;
  for (size_t i = 0; i < raw.size(); ++i) {
    const std::string& w = raw[i];
    // Only words longer than two characters that start with "--" are options; a bare "--" or "-x"
    // stays a positional word.
    if (w.size() > 2 && w.rfind("--", 0) == 0) {
      const std::string name = w.substr(2);
      bool takesValue = false;
      for (const auto& v : valueOptions) takesValue = takesValue || v == name;
      // A value option takes the next word, whatever that word looks like: with timeout as a value
      // option, "--timeout --report" gives timeout = "--report". As the last word it gets "", so
      // Value returns an empty string rather than nullopt.
      if (takesValue && i + 1 < raw.size()) a.options.emplace_back(name, raw[++i]);
      else a.options.emplace_back(name, "");
    } else {
      a.words.push_back(w);
    }
  }
  return a;
}

MsgAnswer TerminalPrompts::MessageBox(const std::string& text, const std::string& title, MsgIcon,
                                      MsgButtons buttons, MsgAnswer) {
  std::cerr << "[" << title << "] " << text << "\n";
  // Yes/No and Yes/No/Cancel questions get Yes only when answerYes_ is set, and No otherwise. An
  // Ok-only box gets Ok, and every other button set gets Cancel. The default answer is never used.
  if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) {
    std::cerr << (answerYes_ ? "  -> Yes (--yes)\n" : "  -> No (give --yes to agree)\n");
    return answerYes_ ? MsgAnswer::Yes : MsgAnswer::No;
  }
  return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

// Nothing is read from the terminal: the prompt is printed and nullopt is returned, as for a
// cancelled box.
std::optional<std::string> TerminalPrompts::InputBox(const std::string& prompt, const std::string& title,
                                                     const std::string&) {
  std::cerr << "[" << title << "] " << prompt << "\n";
  return std::nullopt;
}

void TerminalPrompts::Status(const std::string& text) { std::cerr << text << "\n"; }

// It ends with a carriage return rather than a newline, so each new percentage overwrites the same
// line.
void TerminalPrompts::Progress(int value) { std::cerr << "  " << value << "%\r" << std::flush; }

int Usage(const std::string& text) {
  std::cerr << text << "\n";
  return 2;
}

void UseConfiguredMame() {
  const std::string mame = ReadSetting("Setup", "MamePath0");
  if (!mame.empty()) SetReferenceMamePath(mame);
}

bool LoadCatalogueFiles(Catalogue& roms, SubsetIndex& subsets) {
  if (!roms.LoadWithFacts(FullListFilePath())) {
    std::cerr << "cannot load " << FullListFilePath() << " (run: tessaron-cli catalogue build)\n";
    return false;
  }
  // Without the index merged sets mark no dependants; a damaged one is worth a word.
  if (!subsets.Load(SubsetsFilePath()) && FileExists(SubsetsFilePath()))
    std::cerr << SubsetsFilePath() << " is damaged and was not used: merged sets mark no clones available "
              << "(run: tessaron-cli catalogue build)\n";
  return true;
}

}  // namespace tessaron::cli
