#include "catalogue/MameCapture.h"

#include <sys/stat.h>

#include <map>
#include <tuple>

#include "catalogue/ListXml.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"

namespace tessaron {
namespace {

constexpr Listing kAllListings[] = {Listing::GameList, Listing::Details, Listing::Clones, Listing::Info};

CaptureOptions& Options() {
  static CaptureOptions options;
  return options;
}

// Dialects already found, per executable as it is on disk now: a replaced MAME is asked again.
using DialectKey = std::tuple<std::string, long long, long long>;
std::map<DialectKey, MameDialect>& KnownDialects() {
  static std::map<DialectKey, MameDialect> known;
  return known;
}

DialectKey KeyOf(const std::string& mame) {
  struct stat st {};
  if (::stat(mame.c_str(), &st) != 0) return {mame, -1, -1};
  return {mame, static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec)};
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

// A listing MAME left empty gets its placeholder back, so that an empty listing file always
// looks the same whatever went wrong.
void KeepPlaceholder(const std::string& path) {
  if (FileSizeOf(path) <= 0) WriteTextFile(path, "");
}

ProcessResult RunToFile(const std::string& mame, const char* option, const std::string& path, bool pump) {
  ProcessSpec spec;
  spec.program = mame;
  spec.arguments = {option};
  spec.stdoutPath = path;
  spec.outputLimit = kMaxListingBytes;
  return RunProcess(spec, ListingWait(pump));
}

// -listxml read as it streams; the listing file gets the converted blocks only when the XML
// arrived whole, so a MAME that stopped half-way leaves the placeholder.
ProcessResult RunXmlToInfo(const std::string& mame, const std::string& path, bool pump) {
  ListXmlConverter converter;
  bool tooLarge = false;
  ProcessSpec spec;
  spec.program = mame;
  spec.arguments = {"-listxml"};
  spec.outputLimit = kMaxXmlListingBytes;
  spec.onOutput = [&](std::string_view chunk) {
    if (!tooLarge) converter.Feed(chunk);
    tooLarge = tooLarge || static_cast<int64_t>(converter.InfoText().size()) > kMaxListingBytes;
  };
  ProcessResult r = RunProcess(spec, ListingWait(pump));
  if (tooLarge && r.Started()) r.end = ProcessEnd::OutputTooLarge;
  if (r.end != ProcessEnd::OutputTooLarge && converter.Complete() && !converter.InfoText().empty())
    WriteFileAtomically(path, converter.InfoText());
  return r;
}

// A MAME that does not know a switch says so and prints nothing.
bool Rejected(const ProcessResult& r, const std::string& path) {
  return r.Started() && !r.ExitedWith(0) && FileSizeOf(path) <= 0;
}

// A run that was stopped or crashed may have written part of a listing, which would pass for a
// whole one: such a file goes back to the placeholder.
bool Finish(const ProcessResult& r, const std::string& path, const char* option) {
  if (r.end == ProcessEnd::OutputTooLarge) ShowMessage(ListingTooLargeText(option), MsgIcon::Exclamation);
  const bool whole = r.end == ProcessEnd::Exited;
  if (!whole) WriteTextFile(path, "");
  else KeepPlaceholder(path);
  return whole;
}

// Captures one listing into its file; false when MAME could not be started or did not end by
// itself.
bool CaptureOne(Listing listing, const std::string& mame, bool pump) {
  const std::string path = ListingPath(listing);
  const bool dialectMatters = listing == Listing::Details || listing == Listing::Info;
  const DialectKey key = KeyOf(mame);
  const auto known = KnownDialects().find(key);
  MameDialect dialect = known != KnownDialects().end() ? known->second : MameDialect::Unknown;
  ProcessResult r;
  if (dialectMatters && dialect == MameDialect::Unknown) {
    const char* classic = SwitchOf(listing, MameDialect::Classic);
    r = RunToFile(mame, classic, path, pump);
    if (r.end != ProcessEnd::Exited) return Finish(r, path, classic);
    dialect = Rejected(r, path) ? MameDialect::Current : MameDialect::Classic;
    KnownDialects()[key] = dialect;
    if (dialect == MameDialect::Classic) return Finish(r, path, classic);
  }
  const char* option = SwitchOf(listing, dialect);
  if (listing == Listing::Info && dialect == MameDialect::Current) r = RunXmlToInfo(mame, path, pump);
  else r = RunToFile(mame, option, path, pump);
  return Finish(r, path, option);
}

// MAME for each missing listing; stops at the first run that failed to start or was stopped,
// as the others would go the same way.
bool Capture(const std::vector<Listing>& missing, bool pump) {
  const std::string mame = ResolvePath(ReferenceMamePath()).value_or(ReferenceMamePath());
  for (Listing l : missing)
    if (!CaptureOne(l, mame, pump)) return false;
  return true;
}

std::vector<Listing> MakePlaceholders(std::initializer_list<Listing> listings) {
  std::vector<Listing> missing;
  for (Listing l : listings) {
    if (FileExists(ListingPath(l))) continue;
    WriteTextFile(ListingPath(l), "");
    missing.push_back(l);
  }
  return missing;
}

}  // namespace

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

std::string ListingTooLargeText(const std::string& option) {
  return "Mame's listing " + option + " grew larger than " + std::to_string(kMaxListingBytes >> 20) +
         " MB, far more than any real listing, so it was not kept.";
}

void SetCaptureOptions(CaptureOptions options) { Options() = std::move(options); }

void ForgetMameDialects() { KnownDialects().clear(); }

// MAME is run directly with its standard output going into the listing files; no batch file
// ("lstarray.bat", "subsets.bat") is written, so there is none to wait for or to delete.
bool CaptureFullListings(bool showStatus) {
  if (showStatus) Prompts().Status("Preparing...");
  const auto missing = MakePlaceholders({Listing::GameList, Listing::Details, Listing::Clones, Listing::Info});
  if (showStatus) Prompts().Status("Shelling Mame...");
  const bool started = Capture(missing, true);
  if (showStatus) Prompts().Status("Loading and parsing strings...");
  return started;
}

bool CaptureSubsetListing(bool showStatus) {
  const auto missing = MakePlaceholders({Listing::Info});
  if (missing.empty()) return true;
  if (showStatus) Prompts().Status("Shelling Mame...");
  const bool started = Capture(missing, false);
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

void DeleteListingFiles() {
  for (Listing l : kAllListings) DeleteFileIfExists(ListingPath(l));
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
