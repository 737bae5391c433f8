#pragma once
// Current MAME builds no longer have -listinfo; their -listxml says the same about romsets in
// some 270 MB of XML. The converter reads that XML as it streams out of MAME, keeps only each
// machine's name and romof, and gives the text in the "game (" block shape the subset index
// parser reads, so the XML is never held in memory or written to disk.
#include <string>
#include <string_view>

namespace tessaron {

class ListXmlConverter {
 public:
  // Feed the XML in pieces of any size, split anywhere.
  void Feed(std::string_view chunk);
  // The blocks so far: "game (", tab "name " name, tab "romof " romof, ")", lines ended by CR LF,
  // one block per machine that has a romof.
  const std::string& InfoText() const { return out_; }
  int Machines() const { return machines_; }
  // True once the closing </mame> tag has been read: the listing is whole.
  bool Complete() const { return complete_; }

 private:
  size_t ScanFrom(size_t pos);
  void Machine(std::string_view attributes);

  std::string pending_;  // the unread tail of the input, from a '<' whose tag is not yet whole
  std::string out_;
  int machines_ = 0;
  bool complete_ = false;
};

// Replaces the five predefined entities and character references (&#38; &#x26;).
std::string DecodeXmlEntities(std::string_view text);
// The decoded value of key among a start tag's attributes (the text after the tag's name), in
// either quotes; "" when the tag has no such attribute.
std::string XmlAttribute(std::string_view attributes, std::string_view key);

}  // namespace tessaron
