// The info panel's RTF subset: any text loads into a document without harm.
#include <QTextDocument>

#include "FuzzGui.h"
#include "FuzzSupport.h"
#include "mainwindow/RtfReader.h"

using namespace tessaron;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view rtf(reinterpret_cast<const char*>(data), size);
  QTextDocument doc;
  const QFont font("Tahoma", 10);
  ResetInfoDocument(doc, font, 40.0);
  LoadRtfSubset(doc, rtf, font, QColor(255, 255, 255));
  fuzz::Check(doc.characterCount() <= static_cast<int>(size) + 2, "no more characters than the source holds");
  doc.setTextWidth(200);
  (void)doc.size();
  return 0;
}
