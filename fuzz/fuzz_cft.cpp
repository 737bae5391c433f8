// Favorites templates: any bytes are refused (wrong version or damaged) or give entries, and
// entries written again read back the same.
#include "FuzzSupport.h"
#include "favorites/FavoritesTemplate.h"

using namespace tessaron;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TemplateProblem problem = TemplateProblem::None;
  auto entries = ParseFavoritesTemplate({reinterpret_cast<const char*>(data), size}, problem);
  fuzz::Check(entries.has_value() == (problem == TemplateProblem::None), "a refusal always says why");
  if (!entries) return 0;
  auto again = ParseFavoritesTemplate(FavoritesTemplateBytes(*entries), problem);
  fuzz::Check(again && again->size() == entries->size(), "a written template reads back whole");
  for (size_t i = 0; i < entries->size(); ++i)
    fuzz::Check((*again)[i].romName == (*entries)[i].romName && (*again)[i].checked == (*entries)[i].checked,
                "entries read back unchanged");
  return 0;
}
