/*
 * Flattens body text into plain text. It walks each sheet's pages, their text-flow columns, rows
 * and runs in order, reads the stored text as two-byte units and turns paragraph marks into line
 * ends. The document form joins the sheets, and the file form converts the result to UTF-8 lines
 * ended by CR LF.
 */
#include "engine/model/body_text_export.h"

#include "engine/base/file_io.h"
#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre {

std::string BodyTextOfSheet(const CWorkForm& sheet) {
  std::string out;
  bool inParagraph = false;
  for (const auto& page : sheet.pages()) {
    for (const auto& column : page->text_flow()) {
      for (const auto& row : column->rows()) {
        for (const auto& run : row->runs()) {
          const std::string& stored = run->text();
          for (size_t i = 0; i + 1 < stored.size(); i += 2) {
            // Units are two bytes, and a trailing odd byte is ignored; a zero second byte marks a
            // one-byte character, so 'A','\0' yields "A". Placeholders vanish without opening a
            // paragraph. inParagraph carries across runs, columns and pages, so
            // mark,"Hi",mark,"Yo" gives "Hi\nYo\n" and the leading mark writes nothing.
            TextUnit unit = UnitAt(stored, i);
            if (unit == kParagraphMark) {
              // A mark begins a paragraph, so it ends the one before it.
              if (inParagraph) out.push_back('\n');
              inParagraph = true;
              continue;
            }
            if (unit == kObjectPlaceholder) continue;
            inParagraph = true;
            out.push_back(stored[i]);
            if (stored[i + 1] != '\0') out.push_back(stored[i + 1]);
          }
        }
      }
    }
  }
  if (inParagraph) out.push_back('\n');
  return out;
}

std::string BodyTextOfDocument(const CVexaData& doc) {
  std::string out;
  for (const auto& sheet : doc.sheets()) out += BodyTextOfSheet(*sheet);
  return out;
}

std::string BodyTextFileOfDocument(const CVexaData& doc) {
  std::string out = "\xEF\xBB\xBF";
  for (char c : GbkToUtf8(BodyTextOfDocument(doc))) {
    // CR is added after the conversion to UTF-8, so each LF in the converted text becomes CR LF.
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

bool WriteBodyTextFile(const CVexaData& doc, const std::string& path, int& error) {
  const std::string text = BodyTextFileOfDocument(doc);
  return WriteFileAtomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                             error);
}

}  // namespace vantre
