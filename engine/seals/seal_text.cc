/*
 * Turns GBK seal text into one character object per character, joins those characters back, and
 * fills a text frame with a single paragraph. MakeSealChar sets the text and colour before
 * FitCharToFont, so the box is sized from the font the character object then holds.
 */
#include "engine/seals/seal_text.h"

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/text/font_size.h"
#include "engine/text/rotate_char.h"
#include "engine/text/sentence.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_row.h"

namespace vantre {

std::vector<std::string> SplitSealChars(std::string_view gbk) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < gbk.size();) {
    // A lead byte at the very end has no trail byte, so it is cut as a one-byte piece; "A"
    // followed by a lone lead byte gives two one-byte pieces.
    const bool wide = IsGbkLeadByte(static_cast<unsigned char>(gbk[i])) && i + 1 < gbk.size();
    const size_t length = wide ? 2 : 1;
    chars.emplace_back(gbk.substr(i, length));
    i += length;
  }
  return chars;
}

void FitCharToFont(CRotateChar& c) {
  // The font height divided by ten, rounded half up: a height of 125 gives a side of 13.
  const int32_t side = (FontNumToHeight(c.GetFontNum()) + 5) / 10;
  const CRect r = c.GetRect();
  c.SetRect(r.left, r.top, r.left + side, r.top + side);
}

std::unique_ptr<CRotateChar> MakeSealChar(const std::string& character, COLORREF colour) {
  auto c = std::make_unique<CRotateChar>(CPoint{0, 0});
  c->SetText(character);
  c->SetFontColor(nullptr, colour);
  FitCharToFont(*c);
  return c;
}

std::string JoinSealChars(const std::vector<std::unique_ptr<CRotateChar>>& chars) {
  std::string text;
  for (const auto& c : chars) text += c->GetText();
  return text;
}

void SetFrameText(CTextObj& frame, std::string_view gbk, const CharFormat& format) {
  frame.ClearRows();
  frame.mutable_default_char_format() = format;
  auto row = std::make_unique<CTextRow>(CRect{});
  row->mutable_format() = frame.default_row_format();
  auto run = std::make_unique<CSentence>(CRect{}, PlainToStored(gbk));
  run->SetFormat(format);
  row->AppendRun(std::move(run));
  frame.AppendRow(std::move(row));
  // The row and run are built with empty rectangles, so the frame is flagged to be laid out before
  // it is shown.
  frame.needs_first_layout = true;
}

}  // namespace vantre
