#pragma once
// Current MAME builds no longer have -listinfo; their -listxml says the same about romsets in
// some 270 MB of XML. The converter reads that XML as it streams out of MAME, keeps each
// machine's facts (ListedMachine) and gives the text in the "game (" block shape the subset index
// parser reads, so the XML is never held in memory or written to disk.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/MachineFacts.h"

namespace tessaron {

class ListXmlConverter {
 public:
  // Feed the XML in pieces of any size, split anywhere.
  void Feed(std::string_view chunk);
  // The blocks so far: "game (", tab "name " name, tab "romof " parent, ")", lines ended by CR LF,
  // one block per clone. The parent named is the clone's cloneof, not MAME's romof: in a merged
  // collection the parent's archive holds its clones, while a BIOS named by romof never holds the
  // games that need it.
  const std::string& InfoText() const { return out_; }
  int Machines() const { return machines_; }
  // The machines whose closing tag has been read, in MAME's order.
  const std::vector<ListedMachine>& Facts() const { return facts_; }
  std::vector<ListedMachine> TakeFacts() { return std::move(facts_); }
  // True once the closing </mame> tag has been read: the listing is whole.
  bool Complete() const { return complete_; }

 private:
  // The tags anything is read from; every other tag is passed over.
  enum class ReadTag { kNone, kMachine, kEndMachine, kEndListing, kYear, kManufacturer, kRom, kDriver, kFeature,
                       kInput, kDisplay };
  static ReadTag KindOf(std::string_view name);
  size_t Scan(std::string_view data);
  // Handles the tag of that kind and name at rest[0], ending at rest[end]; false when its text
  // content is not all there yet.
  bool Tag(ReadTag kind, std::string_view name, std::string_view rest, size_t end, size_t& used);
  void Machine(std::string_view attributes);
  void EndMachine();

  std::string pending_;  // the unread tail of the input, from a '<' whose tag is not yet whole
  std::string out_;
  std::vector<ListedMachine> facts_;
  ListedMachine current_;
  bool inMachine_ = false;
  bool haveDisplay_ = false;
  int machines_ = 0;
  bool complete_ = false;
};

// Replaces the five predefined entities and character references (&#38; &#x26;).
std::string DecodeXmlEntities(std::string_view text);
// The decoded value of key among a start tag's attributes (the text after the tag's name), in
// either quotes; "" when the tag has no such attribute.
std::string XmlAttribute(std::string_view attributes, std::string_view key);

}  // namespace tessaron
