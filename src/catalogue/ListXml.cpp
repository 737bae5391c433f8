#include "catalogue/ListXml.h"

#include <cstring>
#include <optional>

namespace tessaron {
namespace {

constexpr std::string_view kMachine = "<machine";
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
    if (rest.size() < kMachine.size() + 1) return lt;  // too little to tell the tag yet
    if (rest.compare(0, kMachine.size(), kMachine) != 0 || !IsSpace(rest[kMachine.size()])) {
      pos = lt + 1;
      continue;
    }
    // The start tag ends at the first '>' outside a quoted attribute value.
    char quote = 0;
    size_t end = kMachine.size();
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
      // The tag continues in the next piece; one that never ends is not a machine tag, and
      // keeping it would hold the rest of the stream in memory.
      if (rest.size() <= kLongestTag) return lt;
      pos = lt + 1;
      continue;
    }
    Machine(rest.substr(kMachine.size(), end - kMachine.size()));
    pos = lt + end + 1;
  }
  return size;
}

std::string XmlAttribute(std::string_view attributes, std::string_view key) {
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
    if (name == key) return DecodeXmlEntities(attributes.substr(v + 1, close - v - 1));
    i = close + 1;
  }
  return {};
}

// The attributes of one <machine ...> start tag, in any order.
void ListXmlConverter::Machine(std::string_view attributes) {
  ++machines_;
  const std::string name = XmlAttribute(attributes, "name");
  const std::string romof = XmlAttribute(attributes, "romof");
  if (name.empty() || romof.empty()) return;
  out_ += "game (\r\n\tname ";
  out_ += name;
  out_ += "\r\n\tromof ";
  out_ += romof;
  out_ += "\r\n)\r\n";
}

}  // namespace tessaron
