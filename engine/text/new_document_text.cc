#include "engine/text/new_document_text.h"

#include "engine/base/text_unit.h"

namespace vantre {

std::unique_ptr<CTextObj> MakeNewDocumentBodyText() {
  auto text = std::make_unique<CTextObj>(CRect{200, 200, 1900, 2770});
  auto row = std::make_unique<CTextRow>(CRect{15, 15, 1685, 52});
  row->mutable_format().FirstLineIndent = 2;
  // The run starts after the two-character indent (2 x 3.7 mm) and holds 26 stored "1" characters.
  row->AppendRun(std::make_unique<CSentence>(CRect{74, 0, 1670, 37}, SingleByteToStored(std::string(26, '1'))));
  text->AppendRow(std::move(row));
  return text;
}

}  // namespace vantre
