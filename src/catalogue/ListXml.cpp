#include "catalogue/ListXml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "shell/Numbers.h"

namespace tessaron {
namespace {

constexpr size_t kLongestTag = 1 << 16;

void AppendUtf8(std::string& out, unsigned long cp) {
  if (cp == 0 || cp > 0x10FFFF) return;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::optional<unsigned long> CharacterReference(std::string_view ref) {
  if (ref.size() < 2 || ref[0] != '#') return std::nullopt;
  const bool hex = ref[1] == 'x' || ref[1] == 'X';
  const std::string digits(ref.substr(hex ? 2 : 1));
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  char* end = nullptr;
  const unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
  if (end != digits.c_str() + digits.size()) return std::nullopt;
  return cp;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string DecodeXmlEntities(std::string_view text) {
  if (text.find('&') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t semi = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
    if (semi == std::string_view::npos || semi - i > 12) {
      out.push_back(text[i]);
      continue;
    }
    const std::string_view ref = text.substr(i + 1, semi - i - 1);
    if (ref == "amp") out.push_back('&');
    else if (ref == "lt") out.push_back('<');
    else if (ref == "gt") out.push_back('>');
    else if (ref == "quot") out.push_back('"');
    else if (ref == "apos") out.push_back('\'');
    else if (auto cp = CharacterReference(ref)) AppendUtf8(out, *cp);
    else {
      out.push_back(text[i]);
      continue;
    }
    i = semi;
  }
  return out;
}

void ListXmlConverter::Feed(std::string_view chunk) {
  // A tag cut at the end of the last piece is whole, with a year's text after it, before the
  // second '<' that follows; only that much is copied to join it. Most pieces end inside a tag
  // nobody reads, and then nothing is left over at all.
  while (!pending_.empty() && !chunk.empty()) {
    const size_t first = chunk.find('<');
    const size_t take =
        first == std::string_view::npos ? chunk.size() : std::min(chunk.size(), chunk.find('<', first + 1));
    pending_.append(chunk.substr(0, take));
    chunk.remove_prefix(take);
    pending_.erase(0, Scan(pending_));
  }
  if (!chunk.empty()) pending_.assign(chunk.substr(Scan(chunk)));
}

namespace {

// The tag's name: the word after '<' (with the '/' of a closing tag); nullopt when the text ends
// before the name does.
std::optional<std::string_view> TagName(std::string_view tag) {
  size_t n = tag.size() > 1 && tag[1] == '/' ? 2 : 1;
  while (n < tag.size() && !IsSpace(tag[n]) && tag[n] != '>' && tag[n] != '/') ++n;
  if (n == tag.size()) return std::nullopt;
  return tag.substr(1, n - 1);
}

// Where the tag ends: the first '>' outside a quoted attribute value; npos when not yet arrived.
size_t TagEnd(std::string_view tag) {
  for (size_t i = 1; i < tag.size(); ++i) {
    const char c = tag[i];
    if (c == '>') return i;
    if (c == '"' || c == '\'') {
      i = tag.find(c, i + 1);
      if (i == std::string_view::npos) break;
    }
  }
  return std::string_view::npos;
}

// Nine in ten tags of a listing (DIP switches, ports, devices) say nothing that is kept, and no
// tag holds a '<' of its own, so those are passed over without looking for where they end. The
// first letters of the tag, '<' and three after it, tell most of them before KindOf must; every
// tag KindOf knows passes here.
bool MayBeRead(std::string_view tag) {
  switch (tag[1]) {
    case 'm': case 'y': case 'r': case 'f': case 'i': return true;
    case '/': return tag[2] == 'm';
    case 'd': return tag[2] == 'r' || (tag[2] == 'i' && tag[3] == 's');  // driver, display
    default: return false;
  }
}

}  // namespace

ListXmlConverter::ReadTag ListXmlConverter::KindOf(std::string_view name) {
  static constexpr std::pair<std::string_view, ReadTag> kRead[] = {
      {"machine", ReadTag::kMachine}, {"/machine", ReadTag::kEndMachine}, {"rom", ReadTag::kRom},
      {"driver", ReadTag::kDriver},   {"display", ReadTag::kDisplay},     {"input", ReadTag::kInput},
      {"feature", ReadTag::kFeature}, {"year", ReadTag::kYear},           {"manufacturer", ReadTag::kManufacturer},
      {"/mame", ReadTag::kEndListing}};
  for (const auto& [read, kind] : kRead)
    if (name == read) return kind;
  return ReadTag::kNone;
}

// Reads the tags that are whole; returns how much of data is done with.
size_t ListXmlConverter::Scan(std::string_view data) {
  size_t pos = 0;
  while (pos < data.size()) {
    const void* hit = std::memchr(data.data() + pos, '<', data.size() - pos);
    if (!hit) return data.size();
    const size_t lt = static_cast<size_t>(static_cast<const char*>(hit) - data.data());
    const std::string_view rest = data.substr(lt);
    pos = lt + 1;
    if (rest.size() < 4) return lt;
    if (!MayBeRead(rest)) continue;  // the document type and its declarations among them
    const auto name = TagName(rest);
    // A tag that continues in the next piece waits for it; one that never ends is not a tag, and
    // keeping it would hold the rest of the stream in memory.
    const bool mayWait = rest.size() <= kLongestTag;
    if (!name) {
      if (mayWait) return lt;
      continue;
    }
    const ReadTag kind = KindOf(*name);
    if (kind == ReadTag::kNone) continue;
    const size_t end = TagEnd(rest);
    if (end == std::string_view::npos) {
      if (mayWait) return lt;
      continue;
    }
    size_t used = end + 1;
    if (!Tag(kind, *name, rest, end, used)) {
      if (mayWait) return lt;
      used = end + 1;
    }
    pos = lt + used;
  }
  return data.size();
}

namespace {

// Calls take(key, value) for each attribute, values with their entities decoded. A value lives
// until the next call: most hold no entity and are passed as they stand in the tag.
template <typename Take>
void ForEachAttribute(std::string_view attributes, Take take) {
  std::string decoded;
  size_t i = 0;
  while (i < attributes.size()) {
    while (i < attributes.size() && IsSpace(attributes[i])) ++i;
    const size_t eq = attributes.find('=', i);
    if (eq == std::string_view::npos) break;
    std::string_view name = attributes.substr(i, eq - i);
    while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
    size_t v = eq + 1;
    while (v < attributes.size() && IsSpace(attributes[v])) ++v;
    if (v >= attributes.size() || (attributes[v] != '"' && attributes[v] != '\'')) break;
    const size_t close = attributes.find(attributes[v], v + 1);
    if (close == std::string_view::npos) break;
    const std::string_view value = attributes.substr(v + 1, close - v - 1);
    if (value.find('&') == std::string_view::npos) {
      take(name, value);
    } else {
      decoded = DecodeXmlEntities(value);
      take(name, std::string_view(decoded));
    }
    i = close + 1;
  }
}

DriverStatus StatusOf(std::string_view value) {
  if (value == "good") return DriverStatus::kGood;
  if (value == "imperfect") return DriverStatus::kImperfect;
  if (value == "preliminary") return DriverStatus::kPreliminary;
  return DriverStatus::kUnknown;
}

int WholeNumber(std::string_view value, int limit) {
  // Counted wide: a ROM size near the limit times ten would overflow an int.
  int64_t n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return 0;
    n = std::min<int64_t>(limit, n * 10 + (c - '0'));
  }
  return static_cast<int>(n);
}

// A CRC is written with at most eight digits; longer text, even with leading zeros, is no CRC.
std::optional<uint32_t> Crc(std::string_view value) {
  if (value.size() > 8) return std::nullopt;
  return ParseHexDigits(value);
}

void DriverAttribute(ListedMachine& m, std::string_view key, std::string_view value) {
  if (key == "status") m.status = StatusOf(value);
  else if (key == "emulation") m.emulation = StatusOf(value);
  else if (key == "savestate")
    m.saveState = value == "supported" ? SaveStateSupport::kSupported : SaveStateSupport::kUnsupported;
}

// <feature type="sound" status="imperfect"/>: a part MAME emulates badly or not at all.
void Feature(ListedMachine& m, std::string_view attributes) {
  std::string type;
  bool flawed = false;
  ForEachAttribute(attributes, [&](std::string_view key, std::string_view value) {
    if (key == "type") type = value;
    else if (key == "status" || key == "overall") flawed = flawed || value == "imperfect" || value == "unemulated";
  });
  if (flawed && !type.empty() && std::find(m.imperfectFeatures.begin(), m.imperfectFeatures.end(), type) ==
                                     m.imperfectFeatures.end())
    m.imperfectFeatures.push_back(type);
}

void Rom(ListedMachine& m, std::string_view attributes) {
  RomFact rom;
  ForEachAttribute(attributes, [&](std::string_view key, std::string_view value) {
    if (key == "name") rom.name = value;
    else if (key == "size") rom.size = static_cast<uint32_t>(WholeNumber(value, 0x7FFFFFFF));
    else if (key == "crc") rom.crc = Crc(value);
  });
  if (!rom.name.empty()) m.roms.push_back(std::move(rom));
}

}  // namespace

std::string XmlAttribute(std::string_view attributes, std::string_view key) {
  std::string found;
  bool seen = false;
  ForEachAttribute(attributes, [&](std::string_view name, std::string_view value) {
    if (seen || name != key) return;
    found = value;
    seen = true;
  });
  return found;
}

bool ListXmlConverter::Tag(ReadTag kind, std::string_view name, std::string_view rest, size_t end, size_t& used) {
  const std::string_view attributes = rest.substr(1 + name.size(), end - 1 - name.size());
  switch (kind) {
    case ReadTag::kMachine:
      if (!attributes.empty() && !IsSpace(attributes.front())) return true;
      Machine(attributes);
      if (!attributes.empty() && attributes.back() == '/') EndMachine();
      return true;
    case ReadTag::kEndMachine:
      EndMachine();
      return true;
    case ReadTag::kEndListing:
      complete_ = true;
      return true;
    default:
      break;
  }
  if (!inMachine_) return true;
  switch (kind) {
    case ReadTag::kYear:
    case ReadTag::kManufacturer: {
      // Their text runs up to the next tag, which may not have arrived yet.
      const size_t close = rest.find('<', end + 1);
      if (close == std::string_view::npos) return false;
      (kind == ReadTag::kYear ? current_.year : current_.manufacturer) =
          DecodeXmlEntities(rest.substr(end + 1, close - end - 1));
      used = close;
      break;
    }
    case ReadTag::kRom:
      Rom(current_, attributes);
      break;
    case ReadTag::kDriver:
      ForEachAttribute(attributes,
                       [&](std::string_view key, std::string_view value) { DriverAttribute(current_, key, value); });
      break;
    case ReadTag::kFeature:
      Feature(current_, attributes);
      break;
    case ReadTag::kInput:
      ForEachAttribute(attributes, [&](std::string_view key, std::string_view value) {
        if (key == "players") current_.players = WholeNumber(value, 255);
      });
      break;
    case ReadTag::kDisplay:
      if (haveDisplay_) break;
      haveDisplay_ = true;
      current_.rotation = 0;
      ForEachAttribute(attributes, [&](std::string_view key, std::string_view value) {
        if (key == "rotate") current_.rotation = WholeNumber(value, 270);
      });
      break;
    default:
      break;
  }
  return true;
}

// The attributes of one <machine ...> start tag, in any order.
void ListXmlConverter::Machine(std::string_view attributes) {
  ++machines_;
  current_ = ListedMachine{};
  inMachine_ = true;
  haveDisplay_ = false;
  ForEachAttribute(attributes, [this](std::string_view key, std::string_view value) {
    auto yes = [&] { return value == "yes"; };
    if (key == "name") current_.name = value;
    else if (key == "sourcefile") current_.sourceFile = value;
    else if (key == "cloneof") current_.cloneOf = value;
    else if (key == "romof") current_.romOf = value;
    else if (key == "isbios") current_.isBios = yes();
    else if (key == "isdevice") current_.isDevice = yes();
    else if (key == "ismechanical") current_.isMechanical = yes();
    else if (key == "runnable") current_.runnable = !(value == "no");
  });
  if (current_.name.empty() || current_.cloneOf.empty()) return;
  out_ += "game (\r\n\tname ";
  out_ += current_.name;
  out_ += "\r\n\tromof ";
  out_ += current_.cloneOf;
  out_ += "\r\n)\r\n";
}

void ListXmlConverter::EndMachine() {
  if (!inMachine_) return;
  inMachine_ = false;
  if (!current_.name.empty()) facts_.push_back(std::move(current_));
}

}  // namespace tessaron
