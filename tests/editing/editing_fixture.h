// A one-sheet document with an empty body text, the text tool working on it through the scripted
// view of the tool tests and a headless layout host with the fixed metrics (a Chinese character of
// the default size is 3.7 mm wide, an ASCII character half of that).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/base/virtual_key.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/table_page.h"
#include "engine/paint/font_metrics.h"
#include "engine/text/text_obj.h"
#include "engine/tools/text_tool.h"
#include "tests/tools/fake_tool_view.h"

namespace vantre::editing_test {

class EditingTest : public ::testing::Test {
 protected:
  explicit EditingTest(int undoDepth = 30) : view(1, undoDepth) {
    for (const auto& frame : view.Page(0).text_flow()) frame->ClearRows();
    tool.AttachSheet(&view.Sheet());
  }
  ~EditingTest() override { SetOverwriteMode(false); }

  CTextObj& Body(int page = 0) { return *view.Page(page).text_flow().front(); }
  TextEditor& Ed() { return tool.editor(); }

  // Types UTF-8 text byte by byte as character messages (GBK).
  void Type(const std::string& utf8) {
    for (char c : Utf8ToGbk(utf8)) tool.OnChar(view, static_cast<uint8_t>(c));
  }
  void Key(int key, unsigned modifiers = 0) { tool.OnKeyDown(view, key, modifiers); }

  // The whole text in UTF-8, paragraph marks as "¶".
  std::string Text() {
    std::string out;
    for (char c : GbkToUtf8(Ed().PlainText(0, Ed().Length()))) {
      if (c == '\r') {
        out += "\xC2\xB6";
      } else {
        out += c;
      }
    }
    return out;
  }
  // The runs of row `row` of the caret's frame, as UTF-8 texts.
  std::vector<std::string> Runs(const CTextObj& text, int row = 0) {
    std::vector<std::string> runs;
    for (const auto& run : text.RowAt(row)->runs()) runs.push_back(GbkToUtf8(run->GetText()));
    return runs;
  }
  // A device point in the left part of the character starting at `offset`, page 0: a click there
  // puts the caret before it.
  CPoint DevicePointAt(int64_t offset) {
    CaretBox before = CaretGeometry(Ed(), offset);
    CaretBox after = CaretGeometry(Ed(), offset + 2);
    CPoint p{before.rect.left + (after.rect.left - before.rect.left) / 4 + 1,
             (before.rect.top + before.rect.bottom) / 2};
    if (after.rect.top != before.rect.top) p.x = before.rect.left + 2;
    return view.Device(0, p);
  }
  int64_t Caret() { return Ed().caret(); }
  size_t UndoCount() { return view.Undo().undo_count(); }

  testing::FakeToolView view;
  FixedFontMetrics metrics;
  HeadlessTextHost host{view.Document(), metrics};
  CTextTool tool{host};
};

}  // namespace vantre::editing_test
