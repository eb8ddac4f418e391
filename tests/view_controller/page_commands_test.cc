// The page commands through the view's routing over scripted dialogs: pages inserted, deleted and
// trimmed at the end, the header and footer, page setup, page numbers and watermark, each one undo
// step and each refused under protection.
#include <gtest/gtest.h>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/model/page_head_foot.h"
#include "engine/seals/seal.h"
#include "engine/text/sentence.h"
#include "engine/text/text_row.h"
#include "engine/undo/undo_manager.h"
#include "engine/view_controller/page_commands.h"
#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {

// Helpers for working on the first sheet's pages.
class PageCommandsTest : public SheetControllerTest {
 protected:
  void Send(int id) { host_.SendCommand(id); }
  bool Enabled(int id) { return controller_->UpdateCommand(id).enabled; }
  CWorkForm& Sheet() { return *doc_.SheetAt(0); }
  int CurrentIndex() { return Sheet().IndexOfPage(controller_->CurrentPage()); }
  // Pages are only added, never removed. Afterwards the first page is current whatever was current
  // before.
  void Pages(int count) {
    while (Sheet().PageCount() < count) Sheet().NewPage();
    controller_->SetCurrentPage(Sheet().PageAt(0));
  }
  void MarkPage(int index) {
    // The marker is a 10 x 10 filled object, added with no controller.
    Sheet().PageAt(index)->AddObject(nullptr, std::make_unique<CFilledObj>(CRect{0, 0, 10, 10}));
  }
  // Which pages hold the marker object, by index.
  std::vector<bool> Marked() {
    // A page counts as marked when it holds any object at all.
    std::vector<bool> marks;
    for (const auto& page : Sheet().pages()) marks.push_back(!page->objects().empty());
    return marks;
  }
};

// Three pages with the middle one marked and current. Inserting after puts the new page at index
// 2; inserting before puts it at 1 and pushes the marked page to 2. Either way the new page
// becomes current.
TEST_F(PageCommandsTest, InsertedPagesGoBesideTheCurrentOneAndBecomeCurrent) {
  struct Case {
    int id;
    std::vector<bool> marks;  // the current page is the marked one
    int current;
  } cases[] = {
      {cmd::kInsertPageAfter, {false, true, false, false}, 2},
      {cmd::kInsertPageBefore, {false, false, true, false}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A new document and sheet for each case, so each one starts from a single page.
    doc_.NewDocument();
    controller_->SetSheet(Sheet());
    Pages(3);
    MarkPage(1);
    controller_->SetCurrentPage(Sheet().PageAt(1));
    // With the history cleared, the insert is the only step the undo and redo below act on.
    controller_->Undo().Clear();
    Send(c.id);
    EXPECT_EQ(Marked(), c.marks);
    EXPECT_EQ(CurrentIndex(), c.current);
    EXPECT_TRUE(doc_.modified());
    // Flow numbers follow page order, the new page's column included.
    int expected = 0;
    for (const auto& page : Sheet().pages()) {
      for (const auto& column : page->text_flow()) EXPECT_EQ(column->flow_index(), expected++);
    }
    controller_->DoUndo(false);
    EXPECT_EQ(Marked(), (std::vector<bool>{false, true, false}));
    // DoUndo(true) redoes the insert, bringing the four-page layout back.
    controller_->DoUndo(true);
    EXPECT_EQ(Marked(), c.marks);
  }
}

// Deleting the only page is disabled. With three pages, deleting the marked middle page leaves two
// empty pages with the first current.
TEST_F(PageCommandsTest, DeletingThePageKeepsOneAndComesBackOnUndo) {
  EXPECT_FALSE(Enabled(cmd::kDeletePage)) << "the only page";
  Pages(3);
  MarkPage(1);
  controller_->SetCurrentPage(Sheet().PageAt(1));
  controller_->Undo().Clear();
  Send(cmd::kDeletePage);
  EXPECT_EQ(Marked(), (std::vector<bool>{false, false}));
  EXPECT_EQ(CurrentIndex(), 0);
  controller_->DoUndo(false);
  // Undo brings the page back at its old index and makes it current again. The step leaves the
  // undo history, so the count is zero.
  EXPECT_EQ(Marked(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(CurrentIndex(), 1);
  EXPECT_EQ(controller_->Undo().undo_count(), 0u);
}

// Empty pages after the last page holding something are removed, but at least one page always
// remains, and the last remaining page becomes current. The call returns true even when nothing is
// removed.
TEST_F(PageCommandsTest, TrailingEmptyPagesGoUpToTheLastPageWithSomething) {
  struct Case {
    const char* name;
    int pages;
    int marked;  // -1: none
    size_t left;
  } cases[] = {
      {"one page", 1, -1, 1},
      {"all empty", 4, -1, 1},
      {"object on the second", 4, 1, 2},
      {"object on the last", 3, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc_.NewDocument();
    controller_->SetSheet(Sheet());
    Pages(c.pages);
    if (c.marked >= 0) MarkPage(c.marked);
    controller_->SetCurrentPage(Sheet().PageAt(c.pages - 1));
    controller_->Undo().Clear();
    EXPECT_TRUE(DeleteTrailingEmptyPages(*controller_));
    EXPECT_EQ(static_cast<size_t>(Sheet().PageCount()), c.left);
    EXPECT_EQ(CurrentIndex(), static_cast<int>(c.left) - 1);
    // When no page was removed, no undo step was recorded.
    if (static_cast<int>(c.left) == c.pages) {
      EXPECT_EQ(controller_->Undo().undo_count(), 0u);
      continue;
    }
    controller_->DoUndo(false);
    EXPECT_EQ(Sheet().PageCount(), c.pages);
  }
}

TEST_F(PageCommandsTest, TextOnTheLastPageKeepsIt) {
  Pages(2);
  controller_->SetCurrentPage(Sheet().PageAt(1));
  // The typed "x" goes into the first column of the text chain on page 0, so this alone leaves the
  // second page empty.
  Type("x");
  ASSERT_EQ(Sheet().PageCount(), 2);
  // The text went into the first column of the chain; a character on the second page keeps it.
  auto row = std::make_unique<CTextRow>();
  row->AppendRun(std::make_unique<CSentence>(CRect{}, PlainToStored("y")));
  // A row with "y" is appended straight into the second page's first column, which is enough to
  // keep that page.
  Sheet().PageAt(1)->text_flow()[0]->AppendRow(std::move(row));
  EXPECT_TRUE(DeleteTrailingEmptyPages(*controller_));
  EXPECT_EQ(Sheet().PageCount(), 2);
}

// Under both protection modes, each page command is disabled and sending it changes nothing, and
// trimming returns false.
TEST_F(PageCommandsTest, ProtectionRefusesEveryPageCommand) {
  Pages(3);
  doc_.SetModified(false);
  for (const int mode : {1, 2}) {
    doc_.ProtectMode = mode;
    for (const int id :
         {cmd::kInsertPageAfter, cmd::kInsertPageBefore, cmd::kDeletePage, cmd::kHeader,
          cmd::kFooter, cmd::kPageNumber, cmd::kPageSetup, cmd::kInsertWatermark}) {
      SCOPED_TRACE(id);
      EXPECT_FALSE(Enabled(id));
      Send(id);
    }
    EXPECT_FALSE(DeleteTrailingEmptyPages(*controller_));
  }
  EXPECT_EQ(Sheet().PageCount(), 3);
  EXPECT_EQ(Sheet().Header, nullptr);
  EXPECT_FALSE(doc_.modified());
  // Page setup never showed its dialog, so it has no preset.
  EXPECT_TRUE(ui_.page_setup_presets.empty());
}

// The first press makes a header and puts the text tool into it, placed where HeadFootPlacement
// says, and typing then goes into the header.
TEST_F(PageCommandsTest, HeaderIsMadeAndEditedThenDeletedAfterTheQuestion) {
  Send(cmd::kHeader);
  auto* header = DynamicCast<CPageHeadFoot>(Sheet().Header.get());
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->is_header());
  EXPECT_EQ(controller_->TextTool().edited_object(), header);
  EXPECT_EQ(header->GetRect(), HeadFootPlacement(Sheet(), *header));
  EXPECT_TRUE(doc_.modified());
  Type("abc");
  EXPECT_EQ(GbkToUtf8(header->GetText()), "abc");

  // With a header present, the command asks before deleting it. A No keeps the header.
  ui_.answers = {Answer::No};
  Send(cmd::kHeader);
  EXPECT_EQ(Sheet().Header.get(), header) << "cancelled";
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(GbkToUtf8(ui_.messages.back()), "真的要删除页眉？");
  EXPECT_EQ(ui_.icons.back(), MessageIcon::Question);
  ui_.answers = {Answer::Yes};
  Send(cmd::kHeader);
  // Deleting the header also ends the text editing inside it.
  EXPECT_EQ(Sheet().Header, nullptr);
  EXPECT_EQ(controller_->TextTool().edited_object(), nullptr);
  controller_->DoUndo(false);
  ASSERT_NE(Sheet().Header, nullptr);
  // Undo brings the header back with its typed text.
  EXPECT_EQ(GbkToUtf8(Sheet().Header->GetText()), "abc");

  Send(cmd::kFooter);
  ASSERT_NE(Sheet().Footer, nullptr);
  EXPECT_FALSE(DynamicCast<CPageHeadFoot>(Sheet().Footer.get())->is_header());
}

// An OK with unchanged settings neither marks the document modified nor records a step.
TEST_F(PageCommandsTest, PageNumbersMarkTheDocumentModifiedOnlyWhenTheSettingsChange) {
  Pages(3);
  doc_.SetModified(false);
  ui_.page_number_dialogs = {[](PageNumberChoice&) { return true; }};
  Send(cmd::kPageNumber);
  EXPECT_FALSE(doc_.modified()) << "OK without a change";
  EXPECT_EQ(controller_->Undo().undo_count(), 0u);

  ui_.page_number_dialogs = {[](PageNumberChoice& c) {
    c.format = 1;
    c.show_total = true;
    // A first number above the allowed maximum is stored as kMaxFirstPageNumber.
    c.first_number = 20000;
    return true;
  }};
  Send(cmd::kPageNumber);
  EXPECT_TRUE(doc_.modified());
  EXPECT_EQ(Sheet().PageNumStart, kMaxFirstPageNumber);
  ASSERT_NE(Sheet().PageAt(2)->page_number_frame(), nullptr);
  // On the third of three pages, the number and the total both read 10001.
  EXPECT_EQ(GbkToUtf8(Sheet().PageAt(2)->page_number_frame()->GetText()), "10001/10001");
  // Undo restores the old format and removes the page-number frames.
  controller_->DoUndo(false);
  EXPECT_EQ(Sheet().PageNumFormat, 0);
  EXPECT_EQ(Sheet().PageAt(2)->page_number_frame(), nullptr);
}

TEST_F(PageCommandsTest, PageSetupStoresTheChoiceAndUndoesAsOneStep) {
  // An A4 landscape setup with two columns, where the column spacing is wider than the page and
  // the background has no colour.
  ui_.page_setups = {[](PageSetupChoice& c) {
    c.width = 2970;
    c.height = 2100;
    c.orientation = kLandscape;
    c.left = 100;
    c.columns = 2;
    c.column_spacing = 5000;  // wider than the page: becomes 1
    c.back_color = kNoColor;
    return true;
  }};
  Send(cmd::kPageSetup);
  ASSERT_EQ(ui_.page_setup_presets.size(), 1u);
  // The dialog is offered the sheet's current width, 2100.
  EXPECT_EQ(ui_.page_setup_presets[0].width, 2100);
  EXPECT_EQ(Sheet().PageWidth, 2970);
  EXPECT_EQ(Sheet().PageOrient, kLandscape);
  EXPECT_EQ(Sheet().PageLeftMargin, 100);
  EXPECT_EQ(Sheet().PageColNum, 2);
  // A spacing of 5000, wider than the page, is stored as 1. kNoColor is stored as 0x00FFFFFF.
  EXPECT_EQ(Sheet().PageColInterval, 1);
  EXPECT_EQ(Sheet().BackColor, 0x00FFFFFFu);
  // Two columns give the page two text-flow columns.
  EXPECT_EQ(Page().text_flow().size(), 2u);
  EXPECT_TRUE(doc_.modified());
  controller_->DoUndo(false);
  EXPECT_EQ(Sheet().PageWidth, 2100);
  EXPECT_EQ(Sheet().PageColNum, 1);
  // One undo brings back the width, the single column and the spacing of 65.
  EXPECT_EQ(Sheet().PageColInterval, 65);
}

// Background picture mode 2 with a path that cannot be read: the whole choice is dropped,
// including the new width. One message is shown and no step is recorded.
TEST_F(PageCommandsTest, AnUnreadableBackgroundPictureChangesNothing) {
  ui_.page_setups = {[](PageSetupChoice& c) {
    c.width = 1000;
    c.picture_mode = 2;
    c.picture_path = "/nonexistent/picture.bmp";
    return true;
  }};
  Send(cmd::kPageSetup);
  EXPECT_EQ(Sheet().PageWidth, 2100);
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(controller_->Undo().undo_count(), 0u);
}

TEST_F(PageCommandsTest, WatermarkIsSetDeletedOrLeftByTheDialogsEnding) {
  // Three showings: OK stores the text, size and horizontal drawing; Cancel keeps the old
  // watermark despite its edit; Delete clears the text.
  ui_.watermarks = {
      [](WatermarkChoice& c) {
        c.text = Utf8ToGbk("样本");
        c.size = kWatermarkLarge;
        c.horizontal = true;
        return WatermarkAnswer::Ok;
      },
      [](WatermarkChoice& c) {
        c.text = "changed";
        return WatermarkAnswer::Cancel;
      },
      [](WatermarkChoice&) { return WatermarkAnswer::Delete; },
  };
  Send(cmd::kInsertWatermark);
  EXPECT_EQ(GbkToUtf8(Sheet().watermark.String), "样本");
  EXPECT_EQ(Sheet().watermark.FontSize, kWatermarkLarge);
  // A horizontal choice of true is stored as HorDraw 1.
  EXPECT_EQ(Sheet().watermark.HorDraw, 1);
  Send(cmd::kInsertWatermark);
  EXPECT_EQ(GbkToUtf8(Sheet().watermark.String), "样本");
  Send(cmd::kInsertWatermark);
  EXPECT_EQ(Sheet().watermark.String, "");
  controller_->DoUndo(false);
  EXPECT_EQ(GbkToUtf8(Sheet().watermark.String), "样本");
}

// Pasting is disabled until a page is copied. The copy comes from the current first page, which is
// marked, and the paste inserts it after that page and makes it current.
TEST_F(PageCommandsTest, ACopiedPageIsPastedAfterTheCurrentOneAndDamagedDataPastesNothing) {
  Pages(2);
  MarkPage(0);
  EXPECT_FALSE(Enabled(cmd::kPastePage)) << "nothing copied";
  Send(cmd::kCopyPage);
  ASSERT_FALSE(window_.clipboard_page.empty());
  ASSERT_TRUE(Enabled(cmd::kPastePage));
  Send(cmd::kPastePage);
  EXPECT_EQ(Marked(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(CurrentIndex(), 1);
  controller_->DoUndo(false);
  EXPECT_EQ(Marked(), (std::vector<bool>{true, false}));

  const std::vector<uint8_t> good = window_.clipboard_page;
  // The data is cut to one byte, to half, and to one byte short of the whole. Each paste is
  // refused.
  for (size_t cut : {size_t{1}, good.size() / 2, good.size() - 1}) {
    // The cast to long gives the iterator arithmetic a signed count.
    window_.clipboard_page.assign(good.begin(), good.begin() + static_cast<long>(cut));
    Send(cmd::kPastePage);
  }
  window_.clipboard_page = good;
  window_.clipboard_page.push_back(0);  // a byte after the page
  // A stray byte after a complete page is refused as well. Across the four refusals the page count
  // stays 2 and four messages are shown.
  Send(cmd::kPastePage);
  EXPECT_EQ(Sheet().PageCount(), 2);
  ASSERT_EQ(ui_.messages.size(), 4u);
  EXPECT_EQ(GbkToUtf8(ui_.messages[0]), "剪贴板中的页面数据已损坏，不能粘贴。");
}

// A page is copied with its seals only when each seal's password is given.
TEST_F(PageCommandsTest, APageWithASealIsCopiedOnlyWithTheSealsPassword) {
  // A 390 x 390 seal protected by the password "use". A wrong password leaves the clipboard empty;
  // the right one lets the page be copied.
  auto seal = std::make_unique<CSeal>(CRect{0, 0, 390, 390});
  seal->BuildDefaultLook("AB");
  seal->SetPassword("use");
  Sheet().PageAt(0)->AddObject(controller_.get(), std::move(seal));
  ui_.password_entries = {"wrong"};
  Send(cmd::kCopyPage);
  EXPECT_TRUE(window_.clipboard_page.empty());
  ui_.password_entries = {"use"};
  Send(cmd::kCopyPage);
  EXPECT_FALSE(window_.clipboard_page.empty());
  // Each copy attempt asks for the password once.
  EXPECT_EQ(ui_.password_titles.size(), 2u);
}

// Number format 1 with the total shown. After the second page is added, OnPagesAdded gives both
// pages frames, and the frames read "1/2" and "2/2" because the total is recounted.
TEST_F(PageCommandsTest, PagesTheTextAddsAreNumberedAndCountInTheTotal) {
  Sheet().PageNumFormat = 1;
  Sheet().ShowTotalPages = 1;
  controller_->OnPagesAdded();
  Sheet().NewPage();
  controller_->OnPagesAdded();
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(Sheet().PageAt(i)->page_number_frame(), nullptr);
    EXPECT_EQ(GbkToUtf8(Sheet().PageAt(i)->page_number_frame()->GetText()),
              std::to_string(i + 1) + "/2");
  }
}

}  // namespace
}  // namespace vantre
