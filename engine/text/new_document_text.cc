#include "engine/text/new_document_text.h"

namespace vantre {

std::unique_ptr<CTextObj> MakeNewDocumentBodyText() {
  auto text = std::make_unique<CTextObj>(CRect{200, 200, 1900, 2770});
  auto row = std::make_unique<CTextRow>(CRect{15, 15, 1685, 52});
  row->mutable_format().FirstLineIndent = 2;
  // Rows, runs and formats as the format's new-document stream stores them, but blank: that
  // stream's run holds 26 "1" characters, which a user must not find on a new page. The run starts
  // after the two-character indent (2 x 3.7 mm).
  row->AppendRun(std::make_unique<CSentence>(CRect{74, 0, 1670, 37}, std::string()));
  text->AppendRow(std::move(row));
  return text;
}

}  // namespace vantre
