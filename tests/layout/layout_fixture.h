// A document with a headless host measuring with the fixed metrics (half-width ASCII), and short
// ways to fill text objects and read back how their text was broken into rows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/paint/font_metrics.h"
#include "engine/text/text_obj.h"

namespace vantre::layout_test {

// Stored characters of UTF-8 text: Chinese as GBK pairs, ASCII as c, 0.
inline std::string Units(const std::string& utf8) { return PlainToStored(Utf8ToGbk(utf8)); }
inline std::string Mark() { return std::string("\r\0", 2); }

// One run of a row to build.
struct Piece {
  std::string text;  // UTF-8; a leading "¶" is the paragraph mark
  CharFormat format{};
};

inline std::unique_ptr<CSentence> MakeRun(const Piece& piece) {
  std::string utf8 = piece.text;
  std::string stored;
  const std::string pilcrow = "\xC2\xB6";
  if (utf8.rfind(pilcrow, 0) == 0) {
    stored = Mark();
    utf8 = utf8.substr(pilcrow.size());
  }
  stored += Units(utf8);
  auto run = std::make_unique<CSentence>(CRect{}, stored);
  run->SetFormat(piece.format);
  return run;
}

inline CTextRow* AddRow(CTextObj& text, const std::vector<Piece>& pieces,
                        const RowFormat& format = {}) {
  auto row = std::make_unique<CTextRow>();
  row->mutable_format() = format;
  for (const Piece& piece : pieces) row->AppendRun(MakeRun(piece));
  return text.AppendRow(std::move(row));
}

// Each paragraph becomes one (unpoured) row; every paragraph but the first begins with the mark.
inline void SetParagraphs(CTextObj& text, const std::vector<std::string>& paragraphs,
                          const RowFormat& format = {}, const CharFormat& chars = {}) {
  text.ClearRows();
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    AddRow(text, {{(i > 0 ? "\xC2\xB6" : "") + paragraphs[i], chars}}, format);
  }
}

// The text of each row in UTF-8, the paragraph mark shown as "¶".
inline std::vector<std::string> RowTexts(const CTextObj& text) {
  std::vector<std::string> rows;
  for (const auto& row : text.rows()) {
    std::string utf8;
    for (const auto& run : row->runs()) {
      for (char c : GbkToUtf8(run->GetText())) {
        if (c == '\r') {
          utf8 += "\xC2\xB6";
        } else {
          utf8 += c;
        }
      }
    }
    rows.push_back(utf8);
  }
  return rows;
}

inline std::string AllText(const CTextObj& text) {
  std::string all;
  for (const std::string& row : RowTexts(text)) all += row;
  return all;
}

// n copies of a UTF-8 character or string.
inline std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class LayoutTest : public ::testing::Test {
 protected:
  CWorkForm& Sheet() { return *doc.SheetAt(0); }
  CTablePage& Page(int i = 0) { return *Sheet().PageAt(i); }
  CTextObj& Body(int page = 0, int column = 0) {
    return *Page(page).text_flow()[static_cast<size_t>(column)];
  }

  // A free box on page 1 whose inner width is `inner` (margins 15), `height` high.
  CTextObj& FreeBox(int32_t inner, int32_t height = 2000) {
    auto box = std::make_unique<CTextObj>(CRect{100, 100, 100 + inner + 30, 100 + height});
    return static_cast<CTextObj&>(*Page().AddObject(nullptr, std::move(box)));
  }

  CVexaData doc;
  FixedFontMetrics metrics;
  HeadlessTextHost host{doc, metrics};
};

// Width of one Chinese character of the default size, 0.1 mm.
constexpr int32_t kHan = 37;

}  // namespace vantre::layout_test
