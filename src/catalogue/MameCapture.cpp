#include "catalogue/MameCapture.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "catalogue/BuildProgress.h"
#include "catalogue/ListXml.h"
#include "catalogue/PreparedFullList.h"
#include "platform/AtomicFile.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "shell/Numbers.h"
#include "shell/UserPrompts.h"

namespace tessaron {
namespace {

constexpr Listing kAllListings[] = {Listing::GameList, Listing::Details, Listing::Clones, Listing::Info};

CaptureOptions& Options() {
  static CaptureOptions options;
  return options;
}

// The dialect an executable speaks is kept with its size and time of change, so neither a later
// build nor a later run of the program runs MAME once more only to find it out; a replaced MAME
// is asked again.
std::string DialectFilePath() { return DataFolder() + "MameDialects.ini"; }

struct ExecutableStamp {
  std::string size, modified;
};

std::optional<ExecutableStamp> StampOf(const std::string& mame) {
  const auto identity = IdentityOf(mame);
  if (!identity) return std::nullopt;
  char modified[32];
  std::snprintf(modified, sizeof modified, "%lld.%09lld", static_cast<long long>(identity->modifiedNs / 1000000000),
                static_cast<long long>(identity->modifiedNs % 1000000000));
  return ExecutableStamp{std::to_string(identity->size), modified};
}

MameDialect RememberedDialect(const std::string& mame) {
  const auto stamp = StampOf(mame);
  const std::string file = DialectFilePath();
  if (!stamp || ini_store::Read(file, mame, "Size") != stamp->size ||
      ini_store::Read(file, mame, "Modified") != stamp->modified)
    return MameDialect::Unknown;
  const std::string dialect = ini_store::Read(file, mame, "Dialect");
  if (dialect == "current") return MameDialect::Current;
  return dialect == "classic" ? MameDialect::Classic : MameDialect::Unknown;
}

void RememberDialect(const std::string& mame, MameDialect dialect) {
  const auto stamp = StampOf(mame);
  if (!stamp) return;
  ini_store::WriteMany(DialectFilePath(), mame,
                       {{"Size", stamp->size},
                        {"Modified", stamp->modified},
                        {"Dialect", dialect == MameDialect::Current ? "current" : "classic"}});
}

const char* SwitchOf(Listing listing, MameDialect dialect) {
  const bool current = dialect == MameDialect::Current;
  switch (listing) {
    case Listing::GameList: return "-listfull";
    case Listing::Details: return current ? "-listsource" : "-listdetails";
    case Listing::Clones: return "-listclones";
    case Listing::Info: return current ? "-listxml" : "-listinfo";
  }
  return "";
}

// A listing stops when the caller's options say so or when the user presses Escape while it runs.
WaitOptions ListingWait(bool pumpEvents) {
  WaitOptions wait;
  wait.pumpEvents = pumpEvents;
  wait.timeoutMs = Options().timeoutSeconds * 1000;
  Prompts().ClearCancel();
  wait.cancelRequested = [ask = Options().cancelRequested] { return Prompts().CancelRequested() || (ask && ask()); };
  return wait;
}

// MAME writes a listing under this name; it gets the listing's own name only once MAME finished,
// so a listing file is always whole.
std::string UnfinishedPath(const std::string& path) { return path + ".part"; }

bool RenameFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

ProcessSpec ToFileSpec(const std::string& mame, const char* option, const std::string& path) {
  ProcessSpec spec;
  spec.program = mame;
  spec.arguments = {option};
  spec.stdoutPath = UnfinishedPath(path);
  spec.outputLimit = kMaxListingBytes;
  return spec;
}

ProcessResult RunToFile(const std::string& mame, const char* option, const std::string& path, bool pump) {
  return RunProcess(ToFileSpec(mame, option, path), ListingWait(pump));
}

std::optional<std::vector<ListedMachine>>& CapturedFacts() {
  static std::optional<std::vector<ListedMachine>> facts;
  return facts;
}

// How many machines the listing is expected to hold: as many as the last build's, or on a first
// build as many as the game list names (a heading line, then one line a machine).
size_t ExpectedMachines() {
  if (const size_t known = MachineFactsTable::CountInFile(MachineFactsFilePath())) return known;
  const std::string games = ListingOnDisk(Listing::GameList) ? ReadWholeFile(ListingPath(Listing::GameList)) : "";
  const auto lines = static_cast<size_t>(std::count(games.begin(), games.end(), '\n'));
  return lines > 1 ? lines - 1 : 0;
}

// "Reading machine details: 12,345 of ~45,000", every thousand machines.
class MachineCountStatus {
 public:
  explicit MachineCountStatus(bool on) : on_(on), expected_(on ? ExpectedMachines() : 0) {}
  void Show(int machines) {
    if (!on_ || machines / 1000 == shown_ / 1000) return;
    shown_ = machines;
    std::string text = "Reading machine details: " + WithThousands(static_cast<size_t>(machines));
    const bool expectedKnown = expected_ >= static_cast<size_t>(machines);
    if (expectedKnown) text += " of ~" + WithThousands(RoundedExpectation());
    Prompts().Status(text);
    if (expectedKnown) ReportBuildStep(BuildStep::kCaptureInfo, static_cast<double>(machines) / expected_);
  }

 private:
  // "~45,000" for 45,294: the count of the last build is a guess for this one.
  size_t RoundedExpectation() const { return expected_ < 10000 ? expected_ : (expected_ + 500) / 1000 * 1000; }
  bool on_;
  size_t expected_;
  int shown_ = 0;
};

constexpr size_t kXmlSliceBytes = 16 << 10;

// -listxml read as it streams; the listing file gets the converted blocks only when the XML
// arrived whole, so a MAME that stopped half-way leaves no listing.
class XmlListing {
 public:
  explicit XmlListing(bool showCount) : status_(showCount) {}
  XmlListing(const XmlListing&) = delete;
  XmlListing& operator=(const XmlListing&) = delete;

  // The run; it feeds this object, which must live until the run has ended.
  ProcessSpec Spec(const std::string& mame) {
    ProcessSpec spec;
    spec.program = mame;
    spec.arguments = {"-listxml"};
    spec.outputLimit = kMaxXmlListingBytes;
    // The reader takes up to a megabyte at a time; fed in slices, the count on the splash still
    // moves by the thousand.
    spec.onOutput = [this](std::string_view chunk) {
      for (size_t at = 0; at < chunk.size() && !tooLarge_; at += kXmlSliceBytes) {
        converter_.Feed(chunk.substr(at, kXmlSliceBytes));
        tooLarge_ = static_cast<int64_t>(converter_.InfoText().size()) > kMaxListingBytes;
        status_.Show(converter_.Machines());
      }
    };
    return spec;
  }

  // Writes the listing file and keeps the facts when the run ended whole; r as it should be told.
  ProcessResult Finish(ProcessResult r, const std::string& path) {
    if (tooLarge_ && r.Started()) r.end = ProcessEnd::OutputTooLarge;
    if (r.end == ProcessEnd::Exited && converter_.Complete() && !converter_.Facts().empty()) {
      WriteFileAtomically(path, converter_.InfoText());
      CapturedFacts() = converter_.TakeFacts();
    }
    return r;
  }

 private:
  ListXmlConverter converter_;
  MachineCountStatus status_;
  bool tooLarge_ = false;
};

// A MAME that does not know a switch says so and prints nothing.
bool Rejected(const ProcessResult& r, const std::string& path) {
  return r.Started() && !r.ExitedWith(0) && FileSizeOf(UnfinishedPath(path)) <= 0;
}

// Only a listing MAME finished by itself, with success, becomes the listing file; what a run that
// was stopped, crashed or failed wrote would pass for a whole listing and is dropped. What went
// wrong is told unless report is off.
bool Finish(const ProcessResult& r, const std::string& path, const char* option, bool report = true) {
  const std::string unfinished = UnfinishedPath(path);
  const bool whole = r.ExitedWith(0);
  if (whole && FileExists(unfinished) && !RenameFile(unfinished, path)) {
    DeleteFileIfExists(unfinished);
    return false;
  }
  DeleteFileIfExists(unfinished);
  if (!report) return whole;
  if (r.end == ProcessEnd::OutputTooLarge) ShowMessage(ListingTooLargeText(option), MsgIcon::Exclamation);
  else if (!whole && r.Started()) ShowMessage(ListingUnfinishedText(option), MsgIcon::Exclamation);
  return whole;
}

bool DialectMatters(Listing listing) { return listing == Listing::Details || listing == Listing::Info; }

// A MAME not asked before is tried with the classic switch of a listing whose switch differs: a
// classic MAME answers with the listing itself, which is kept (captured is set); a current one
// refuses it, and the listing is left to capture. Unknown when MAME failed otherwise (told).
MameDialect FindDialect(Listing listing, const std::string& mame, bool pump, bool& captured) {
  const std::string path = ListingPath(listing);
  const char* classic = SwitchOf(listing, MameDialect::Classic);
  const ProcessResult r = RunToFile(mame, classic, path, pump);
  if (r.end != ProcessEnd::Exited) {
    Finish(r, path, classic);
    return MameDialect::Unknown;
  }
  const MameDialect dialect = Rejected(r, path) ? MameDialect::Current : MameDialect::Classic;
  RememberDialect(mame, dialect);
  if (dialect == MameDialect::Current) {
    DeleteFileIfExists(UnfinishedPath(path));
    return dialect;
  }
  captured = Finish(r, path, classic);
  return captured ? dialect : MameDialect::Unknown;
}

// A short listing read as it comes and written to its file in one go once MAME has ended. MAME
// writes its listings unbuffered, a few bytes a call (-listfull makes some 570,000 calls); into a
// pipe read every few milliseconds those calls cost it half the system time they cost into a
// file. The file is written under its unfinished name, where a run to a file leaves it.
class GatheredListing {
 public:
  ProcessSpec Spec(const std::string& mame, const char* option) {
    ProcessSpec spec;
    spec.program = mame;
    spec.arguments = {option};
    spec.outputLimit = kMaxListingBytes;
    spec.onOutput = [this](std::string_view chunk) { text_.append(chunk); };
    return spec;
  }
  void Keep(const std::string& path) {
    WriteFileAtomically(UnfinishedPath(path), text_);
    text_ = std::string();
  }

 private:
  std::string text_;
};

// The full list's three listings end within seconds while -listxml runs on; once all three are
// whole (written now or on disk before), the list is made from them aside. It is taken only for
// the listing files it was made from, and dropped when the capture fails after all.
class FullListAside {
 public:
  explicit FullListAside(const std::vector<Listing>& running) {
    for (Listing l : {Listing::GameList, Listing::Details, Listing::Clones}) {
      const bool runs = std::find(running.begin(), running.end(), l) != running.end();
      if (!runs && !ListingOnDisk(l)) return;
      paths_.push_back(runs ? UnfinishedPath(ListingPath(l)) : ListingPath(l));
      left_ += runs ? 1 : 0;
    }
  }
  void Ended(const ProcessResult& r) {
    whole_ = whole_ && r.ExitedWith(0);
    if (--left_ == 0 && whole_ && paths_.size() == 3) PrepareFullListAside(paths_[0], paths_[1], paths_[2]);
  }

 private:
  std::vector<std::string> paths_;
  int left_ = 0;
  bool whole_ = true;
};

// What a current MAME lists, run side by side. The short listings keep one processor busy for a
// moment each; -listxml keeps both busy for most of a build, and the short ones beside it cost
// less than after it. Only the first failure is told, as a run after it would have been in turn.
bool CaptureSideBySide(const std::vector<Listing>& listings, const std::string& mame, bool pump) {
  std::optional<XmlListing> xml;  // made only for -listxml: it counts the machines to expect
  std::vector<GatheredListing> gathered(listings.size());
  std::vector<ProcessSpec> specs;
  for (size_t i = 0; i < listings.size(); ++i)
    specs.push_back(listings[i] == Listing::Info ? xml.emplace(pump).Spec(mame)
                                                 : gathered[i].Spec(mame, SwitchOf(listings[i], MameDialect::Current)));
  FullListAside aside(listings);
  for (size_t i = 0; i < listings.size(); ++i) {
    if (listings[i] == Listing::Info) continue;
    specs[i].onEnded = [&, i](const ProcessResult& r) {
      if (r.ExitedWith(0)) gathered[i].Keep(ListingPath(listings[i]));
      aside.Ended(r);
    };
  }
  std::vector<ProcessResult> results = RunProcesses(specs, ListingWait(pump));
  for (size_t i = 0; i < listings.size(); ++i)
    if (listings[i] == Listing::Info) results[i] = xml->Finish(results[i], ListingPath(Listing::Info));
  bool whole = true;
  for (size_t i = 0; i < listings.size(); ++i) {
    const bool done = Finish(results[i], ListingPath(listings[i]), SwitchOf(listings[i], MameDialect::Current), whole);
    if (done) ReportBuildStep(CaptureStepOf(listings[i]), 1.0);
    whole = done && whole;
  }
  if (!whole) DropFullListPreparedAside();  // a failed build takes nothing: its memory goes back
  return whole;
}

// Captures one listing into its file, one run at a time; false when MAME could not be started or
// did not end by itself. (A current MAME's -listxml streams through CaptureSideBySide.)
bool CaptureAndCount(Listing listing, const std::string& mame, MameDialect dialect, bool pump) {
  const std::string path = ListingPath(listing);
  const char* option = SwitchOf(listing, dialect);
  if (!Finish(RunToFile(mame, option, path, pump), path, option)) return false;
  ReportBuildStep(CaptureStepOf(listing), 1.0);
  return true;
}

// MAME for each missing listing; stops at the first run that failed to start or was stopped,
// as the others would go the same way. On a first build the game list comes first, as it tells
// how many machines -listxml will bring. A MAME of unknown dialect is then asked by the first
// listing whose switch differs. A current MAME writes the rest side by side; a classic one, one
// after the other.
bool Capture(std::vector<Listing> missing, bool pump) {
  if (missing.empty()) return true;
  DropFullListPreparedAside();
  const std::string mame = ResolvePath(ReferenceMamePath()).value_or(ReferenceMamePath());
  MameDialect dialect = RememberedDialect(mame);
  const bool listsMachines = std::find(missing.begin(), missing.end(), Listing::Info) != missing.end();
  if (missing.front() == Listing::GameList &&
      MachineFactsTable::CountInFile(MachineFactsFilePath()) == 0) {
    if (!CaptureAndCount(Listing::GameList, mame, dialect, pump)) return false;
    missing.erase(missing.begin());
  }
  const auto probed = std::find_if(missing.begin(), missing.end(), DialectMatters);
  if (probed != missing.end() && dialect == MameDialect::Unknown) {
    bool captured = false;
    dialect = FindDialect(*probed, mame, pump, captured);
    if (dialect == MameDialect::Unknown) return false;
    if (captured) {
      ReportBuildStep(CaptureStepOf(*probed), 1.0);
      missing.erase(probed);
    }
  }
  if (dialect == MameDialect::Current) return missing.empty() || CaptureSideBySide(missing, mame, pump);
  // A classic MAME has no machine facts; when it lists the machines, those of another MAME must
  // not stay.
  if (listsMachines) CapturedFacts() = std::vector<ListedMachine>{};
  for (Listing l : missing)
    if (!CaptureAndCount(l, mame, dialect, pump)) return false;
  return true;
}

}  // namespace

// Earlier versions left a line break behind for a listing that failed; no listing is that short.
bool ListingOnDisk(Listing listing) {
  const std::string path = ListingPath(listing);
  const int64_t size = FileSizeOf(path);
  return size > 2 || (size > 0 && !TrimSpace(ReadWholeFile(path)).empty());
}

std::vector<Listing> ListingsToCapture(bool subsets, bool fullList) {
  std::vector<Listing> wanted;
  if (fullList) {
    wanted = {Listing::GameList, Listing::Details, Listing::Clones, Listing::Info};
  } else if (subsets && !ListingOnDisk(Listing::Info)) {
    // On a first build the game list comes first: it takes a moment and says how many machines
    // -listxml will bring, so that the half minute that takes moves the splash bar. The full
    // list's build takes the game list as it finds it.
    if (MachineFactsTable::CountInFile(MachineFactsFilePath()) == 0) wanted.push_back(Listing::GameList);
    wanted.push_back(Listing::Info);
  }
  std::vector<Listing> missing;
  for (Listing l : wanted)
    if (!ListingOnDisk(l)) missing.push_back(l);
  return missing;
}

std::string ListingFileName(Listing listing) {
  switch (listing) {
    case Listing::GameList: return "gamelist.txt";
    case Listing::Details: return "mdetails.txt";
    case Listing::Clones: return "clist.txt";
    case Listing::Info: return "infolist.txt";
  }
  return "";
}

std::string ListingPath(Listing listing) { return ProgramFolder() + ListingFileName(listing); }

std::string ListingUnfinishedText(const std::string& option) {
  return "Mame didn't finish its listing " + option +
         " (it was stopped, crashed or reported an error), so the catalogue was not rebuilt and the existing one "
         "is kept.";
}

std::string ListingTooLargeText(const std::string& option) {
  return "Mame's listing " + option + " grew larger than " + std::to_string(kMaxListingBytes >> 20) +
         " MB, far more than any real listing, so it was not kept.";
}

void SetCaptureOptions(CaptureOptions options) { Options() = std::move(options); }

void ForgetMameDialects() {
  ini_store::Forget(DialectFilePath());
  DeleteFileIfExists(DialectFilePath());
}

// MAME is run directly with its standard output going into the listing files; no batch file
// ("lstarray.bat", "subsets.bat") is written, so there is none to wait for or to delete.
bool CaptureFullListings(bool showStatus) {
  if (showStatus) Prompts().Status("Preparing...");
  const auto missing = ListingsToCapture(false, true);
  if (showStatus) Prompts().Status("Shelling Mame...");
  const bool started = Capture(missing, true);
  if (showStatus) Prompts().Status("Loading and parsing strings...");
  return started;
}

bool CaptureSubsetListing(bool showStatus) {
  // When the full list is built next, its listings are captured now, beside -listxml.
  const auto missing = ListingsToCapture(true, BuildStepPlanned(BuildStep::kParseGames));
  if (missing.empty()) return true;
  if (showStatus) Prompts().Status("Shelling Mame...");
  // -listxml takes half a minute: the window stays alive and Escape stops it.
  const bool started = Capture(missing, true);
  if (showStatus) Prompts().Status("Reading text to memory...");
  return started;
}

std::string ReadListing(const std::string& path) {
  std::string text;
  if (FileSizeOf(path) > kMaxListingBytes) {
    ShowMessage(ListingTooLargeText(path.substr(path.rfind('/') + 1)), MsgIcon::Exclamation);
    return text;
  }
  if (!ReadWholeFile(path, text) && FileExists(path)) ShowMessage("Couldn't read file!");
  return text;
}

std::optional<std::vector<ListedMachine>> TakeCapturedMachineFacts() {
  auto facts = std::move(CapturedFacts());
  CapturedFacts().reset();
  return facts;
}

void DeleteListingFiles() {
  DropFullListPreparedAside();
  for (Listing l : kAllListings) {
    DeleteFileIfExists(ListingPath(l));
    DeleteFileIfExists(UnfinishedPath(ListingPath(l)));  // left by a run that was killed
  }
}

std::string CaptureMameOutput(const std::vector<std::string>& arguments) {
  const std::string output = ProgramFolder() + "MameOutput.txt";
  WriteTextFile(output, "");
  const auto mame = ResolveRegularFile(ReferenceMamePath());
  if (!mame) return {};
  // The arguments go to MAME as they are, without the "runmame.bat" a command prompt needed.
  ProcessSpec spec;
  spec.program = *mame;
  spec.arguments = arguments;
  spec.stdoutPath = output;
  // Current MAME says "not found" and gives its verdicts on its error output.
  spec.errorToOutput = true;
  spec.outputLimit = kMaxListingBytes;
  if (RunProcess(spec).end == ProcessEnd::OutputTooLarge) {
    ShowMessage(ListingTooLargeText(arguments.empty() ? std::string() : arguments.back()), MsgIcon::Exclamation);
    DeleteFileIfExists(output);
    return {};
  }
  std::string result = ReadWholeFile(output);
  DeleteFileIfExists(output);
  return result;
}

}  // namespace tessaron
