// The -listxml stream of current MAME, fed in pieces split anywhere: the result never depends on
// where the pieces were cut, and every block it gives is one the subset parser reads.
#include "FuzzSupport.h"
#include "catalogue/ListXml.h"
#include "catalogue/Subsets.h"

using namespace tessaron;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const size_t piece = in.ConsumeIntegralInRange<size_t>(1, 64);
  const std::string xml = in.ConsumeRemainingBytesAsString();

  ListXmlConverter whole;
  whole.Feed(xml);
  ListXmlConverter pieces;
  for (size_t at = 0; at < xml.size(); at += piece) pieces.Feed(std::string_view(xml).substr(at, piece));
  fuzz::Check(whole.InfoText() == pieces.InfoText(), "the blocks do not depend on how the stream was cut");
  fuzz::Check(whole.Machines() == pieces.Machines() && whole.Complete() == pieces.Complete(),
              "counts do not depend on how the stream was cut");
  fuzz::Check(whole.InfoText().size() <= xml.size() * 4 + 64, "the output stays in proportion to the input");
  (void)ParseListInfo(whole.InfoText());
  (void)DecodeXmlEntities(xml);
  return 0;
}
