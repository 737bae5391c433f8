#include "catalogue/ListXml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "shell/Numbers.h"

namespace tessaron {
namespace {

constexpr std::string_view kEnd = "</mame>";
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
  pending_.append(chunk);
  const size_t used = ScanFrom(0);
  pending_.erase(0, used);
}

// Reads the tags that are whole; returns how much of pending_ is done with.
size_t ListXmlConverter::ScanFrom(size_t pos) {
  const char* data = pending_.data();
  const size_t size = pending_.size();
  while (pos < size) {
    const void* hit = std::memchr(data + pos, '<', size - pos);
    if (!hit) return size;
    const size_t lt = static_cast<size_t>(static_cast<const char*>(hit) - data);
    const std::string_view rest(data + lt, size - lt);
    if (rest.compare(0, kEnd.size(), kEnd) == 0) complete_ = true;
    if (rest.size() < 2) return lt;
    if (rest[1] == '!' || rest[1] == '?') {  // the document type and its declarations
      pos = lt + 1;
      continue;
    }
    // The tag ends at the first '>' outside a quoted attribute value.
    char quote = 0;
    size_t end = 1;
    for (; end < rest.size(); ++end) {
      const char c = rest[end];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    if (end == rest.size()) {
      // The tag continues in the next piece; one that never ends is not a tag, and keeping it
      // would hold the rest of the stream in memory.
      if (rest.size() <= kLongestTag) return lt;
      pos = lt + 1;
      continue;
    }
    size_t used = end + 1;
    if (!Tag(rest, end, used)) {
      if (rest.size() <= kLongestTag) return lt;
      used = end + 1;
    }
    pos = lt + used;
  }
  return size;
}

namespace {

// The tag's name: the word after '<' (with the '/' of a closing tag).
std::string_view TagName(std::string_view tag) {
  size_t n = 1;
  while (n < tag.size() && !IsSpace(tag[n]) && tag[n] != '>' && tag[n] != '/') ++n;
  if (n == 1 && tag.size() > 1 && tag[1] == '/') {
    n = 2;
    while (n < tag.size() && !IsSpace(tag[n]) && tag[n] != '>') ++n;
  }
  return tag.substr(1, n - 1);
}

// Calls take(key, value) for each attribute, values with their entities decoded.
template <typename Take>
void ForEachAttribute(std::string_view attributes, Take take) {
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
    take(name, DecodeXmlEntities(attributes.substr(v + 1, close - v - 1)));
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

void DriverAttribute(ListedMachine& m, std::string_view key, const std::string& value) {
  if (key == "status") m.status = StatusOf(value);
  else if (key == "emulation") m.emulation = StatusOf(value);
  else if (key == "savestate")
    m.saveState = value == "supported" ? SaveStateSupport::kSupported : SaveStateSupport::kUnsupported;
}

// <feature type="sound" status="imperfect"/>: a part MAME emulates badly or not at all.
void Feature(ListedMachine& m, std::string_view attributes) {
  std::string type;
  bool flawed = false;
  ForEachAttribute(attributes, [&](std::string_view key, std::string value) {
    if (key == "type") type = std::move(value);
    else if (key == "status" || key == "overall") flawed = flawed || value == "imperfect" || value == "unemulated";
  });
  if (flawed && !type.empty() && std::find(m.imperfectFeatures.begin(), m.imperfectFeatures.end(), type) ==
                                     m.imperfectFeatures.end())
    m.imperfectFeatures.push_back(type);
}

void Rom(ListedMachine& m, std::string_view attributes) {
  RomFact rom;
  ForEachAttribute(attributes, [&](std::string_view key, std::string value) {
    if (key == "name") rom.name = std::move(value);
    else if (key == "size") rom.size = static_cast<uint32_t>(WholeNumber(value, 0x7FFFFFFF));
    else if (key == "crc") rom.crc = Crc(value);
  });
  if (!rom.name.empty()) m.roms.push_back(std::move(rom));
}

}  // namespace

std::string XmlAttribute(std::string_view attributes, std::string_view key) {
  std::string found;
  bool seen = false;
  ForEachAttribute(attributes, [&](std::string_view name, std::string value) {
    if (seen || name != key) return;
    found = std::move(value);
    seen = true;
  });
  return found;
}

bool ListXmlConverter::Tag(std::string_view rest, size_t end, size_t& used) {
  const std::string_view name = TagName(rest);
  const std::string_view attributes = rest.substr(1 + name.size(), end - 1 - name.size());
  if (name == "machine") {
    if (!attributes.empty() && !IsSpace(attributes.front())) return true;
    Machine(attributes);
    if (!attributes.empty() && attributes.back() == '/') EndMachine();
    return true;
  }
  if (name == "/machine") {
    EndMachine();
    return true;
  }
  if (!inMachine_) return true;
  if (name == "year" || name == "manufacturer") {
    // Their text runs up to the next tag, which may not have arrived yet.
    const size_t close = rest.find('<', end + 1);
    if (close == std::string_view::npos) return false;
    (name == "year" ? current_.year : current_.manufacturer) = DecodeXmlEntities(rest.substr(end + 1, close - end - 1));
    used = close;
  } else if (name == "rom") {
    Rom(current_, attributes);
  } else if (name == "driver") {
    ForEachAttribute(attributes, [&](std::string_view key, std::string value) { DriverAttribute(current_, key, value); });
  } else if (name == "feature") {
    Feature(current_, attributes);
  } else if (name == "input") {
    ForEachAttribute(attributes, [&](std::string_view key, std::string value) {
      if (key == "players") current_.players = WholeNumber(value, 255);
    });
  } else if (name == "display" && !haveDisplay_) {
    haveDisplay_ = true;
    current_.rotation = 0;
    ForEachAttribute(attributes, [&](std::string_view key, std::string value) {
      if (key == "rotate") current_.rotation = WholeNumber(value, 270);
    });
  }
  return true;
}

// The attributes of one <machine ...> start tag, in any order.
void ListXmlConverter::Machine(std::string_view attributes) {
  ++machines_;
  current_ = ListedMachine{};
  inMachine_ = true;
  haveDisplay_ = false;
  ForEachAttribute(attributes, [this](std::string_view key, std::string value) {
    auto yes = [&] { return value == "yes"; };
    if (key == "name") current_.name = std::move(value);
    else if (key == "sourcefile") current_.sourceFile = std::move(value);
    else if (key == "cloneof") current_.cloneOf = std::move(value);
    else if (key == "romof") current_.romOf = std::move(value);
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
