/*
 * Implements the sheet. It reads and writes the sheet record in any layout from 2000 to 2005, owns
 * the pages, and keeps each page's body-text columns numbered as one flow across the pages. After
 * reading, Serialize hands over to FixUpAfterLoad, which restores the back pointers from pages and
 * objects, numbers the flow, renumbers the pages and names unnamed objects. NewPage,
 * ApplyPageSetup and BuildTextColumns place pages one under another and lay out their columns from
 * the page size, margins and column settings; NewFlowIndex gives each new column its flow number.
 * Lookups of objects, tables and fields walk every page's objects in page order and answer the
 * first match.
 */
#include "engine/model/work_form.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/gbk.h"
#include "engine/base/muldiv.h"
#include "engine/model/page_numbers.h"
#include "engine/model/password_scrambler.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/storage/archive.h"
#include "engine/text/text_obj.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CWorkForm, void, 2005);

namespace {

// Screen placement of pages at 100 % zoom and 96 dpi, one under the other; the view arranges them
// again for its own zoom and layout.
constexpr int32_t kPageGap = 3;
constexpr int32_t kScreenDpi = 96;

}  // namespace

// Only the watermark font differs from the member initialisers; it is kept in GBK, so the UTF-8
// literal is converted.
CWorkForm::CWorkForm() { watermark.FontName = Utf8ToGbk("宋体"); }

// Pages are popped from the end, so later pages are destroyed before earlier ones.
CWorkForm::~CWorkForm() {
  while (!pages_.empty()) pages_.pop_back();
}

void CWorkForm::Serialize(CArchive& ar) {
  // Storing always writes the newest layout, 2005. Reading takes the layout the archive recorded
  // for this object and refuses anything outside 2000 to 2005 with ArchiveError.
  int schema = 2005;
  if (ar.IsLoading()) {
    schema = ar.GetObjectSchema();
    if (schema < 2000 || schema > 2005)
      throw ArchiveError(ArchiveCause::BadFormat, "unknown sheet layout");
  }
  // The order below is the file layout. Each field must sit at the same position for reading and
  // writing, and fields from later layouts come only after those of earlier ones.
  ar.SerializeArray(pages_);
  ar.DWord(SheetId);
  ar.Text(SheetName);
  ar.Object(BackPicture);
  ar.DWord(PageWidth);
  ar.DWord(PageHeight);
  ar.DWord(PageOrient);
  ar.DWord(PageLeftMargin);
  ar.DWord(PageTopMargin);
  ar.DWord(PageRightMargin);
  ar.DWord(PageBottomMargin);
  ar.DWord(BackColor);
  ar.DWord(ZoomMode);
  ar.DWord(ZoomPercent);
  ar.Object(Header);
  ar.Object(Footer);
  ar.DWord(PageNumFormat);
  ar.DWord(PageNumPos);
  ar.DWord(PageNumStart);
  ar.DWord(PageNumSkipFirst);
  ar.DWord(PageHeadMargin);
  ar.DWord(PageFootMargin);
  ar.DWord(KeptValue1);
  // Layout 2000 has no column settings, so such sheets keep the single-column defaults.
  if (schema > 2000) {
    ar.DWord(PageColNum);
    // A stored count of 0 is read as one column.
    if (ar.IsLoading() && PageColNum == 0) PageColNum = 1;
    ar.DWord(PageColInterval);
    ar.DWord(PageColLineType);
    ar.DWord(PageColLineWidth);
    ar.DWord(PageColLineColor);
    ar.DWord(PageColOrient);
  }
  if (schema > 2001) {
    if (ar.IsLoading()) {
      // The password is kept in memory as typed. Only the file holds it scrambled, so reading and
      // writing must use the matching pair of functions.
      SheetPassword = UnscramblePassword(ar.ReadText());
    } else {
      ar.WriteText(ScramblePassword(SheetPassword));
    }
  }
  if (schema > 2002) {
    ar.Text(watermark.String);
    ar.Text(watermark.FontName);
    ar.Word(watermark.FontSize);
    ar.DWord(watermark.Color);
    ar.DWord(watermark.HorDraw);
  }
  // A sheet from before layout 2004 leaves ObjectCounter at its initial 0, which makes
  // FixUpAfterLoad name the objects afresh.
  if (schema > 2003) ar.DWord(ObjectCounter);
  if (schema > 2004) {
    ar.DWord(ShowTotalPages);
    ar.DWord(PageNumBelowFooter);
  }
  if (ar.IsLoading()) FixUpAfterLoad();
}

void CWorkForm::FixUpAfterLoad() {
  // Null page entries are dropped first, so the loops below can dereference every page and page
  // indices match positions.
  std::erase(pages_, nullptr);
  // Objects learn their page as AddObject tells it; the editing tools compare pages through it.
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->set_sheet(this);
    for (const auto& object : pages_[i]->objects())
      object->SetPage(pages_[i].get(), static_cast<int32_t>(i));
  }
  // This gives flow numbers from 0 in page order, then column order.
  NumberTextFlow();
  // Page numbers are made from the settings, never stored.
  RenumberPages(*this, nullptr);
  // A stored counter means the names are settled. With 0, objects are counted in page order and
  // unnamed ones take their count. Example: page 0 holds A (named) and B (unnamed), and page 1
  // holds C (unnamed); B becomes "Obj2", C becomes "Obj3", and the counter ends at 3.
  if (ObjectCounter != 0) return;
  for (auto& page : pages_) {
    for (const auto& object : page->objects()) {
      ++ObjectCounter;
      if (object->GetObjectName().empty())
        object->SetObjectName("Obj" + std::to_string(ObjectCounter));
    }
  }
}

CRect CWorkForm::PagePlacement(int index) const {
  // 64 bits: a damaged file can hold any page size, and a sheet can grow many pages.
  const int64_t w = MulDiv(PageWidth, kScreenDpi, 254);
  const int64_t h = MulDiv(PageHeight, kScreenDpi, 254);
  // Each page takes its height plus a gap above and below. If h is 1123, page 0 starts at 3 and
  // page 1 at 3 + 1129 = 1132.
  const int64_t top = kPageGap + int64_t{index} * (h + 2 * kPageGap);
  return {kPageGap, ClampToDocument(top), ClampToDocument(kPageGap + w), ClampToDocument(top + h)};
}

CTablePage* CWorkForm::AddPage(std::unique_ptr<CTablePage> page) {
  // Appending goes through InsertPage, so the sheet back pointer is set in one place.
  return InsertPage(PageCount(), std::move(page));
}

CTablePage* CWorkForm::InsertPage(int index, std::unique_ptr<CTablePage> page) {
  if (!page) return nullptr;
  // The index is clamped to 0 … count: -1 inserts at the front, and too large an index appends.
  index = std::clamp(index, 0, PageCount());
  page->set_sheet(this);
  CTablePage* raw = page.get();
  pages_.insert(pages_.begin() + index, std::move(page));
  return raw;
}

CTablePage* CWorkForm::NewPage() {
  auto page = std::make_unique<CTablePage>();
  page->SetRect(PagePlacement(PageCount()));
  CTablePage* raw = AddPage(std::move(page));
  BuildTextColumns(raw);
  return raw;
}

CTablePage* CWorkForm::RemovePage(CTablePage* page, std::unique_ptr<CTablePage>* removed) {
  // With one page, or with none, the call answers null and changes nothing.
  if (PageCount() <= 1) return nullptr;
  int index = IndexOfPage(page);
  if (index < 0) return nullptr;
  std::unique_ptr<CTablePage> taken = std::move(pages_[index]);
  pages_.erase(pages_.begin() + index);
  if (removed) *removed = std::move(taken);
  // After the erase, index - 1 is the page before the removed one. Removing page 0 answers the new
  // page 0, which exists because at least two pages were there.
  return pages_[index > 0 ? index - 1 : 0].get();
}

CTablePage* CWorkForm::PageAt(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages_[index].get();
}

int CWorkForm::IndexOfPage(const CTablePage* page) const {
  // Pages are mostly looked up as they are added, at the end.
  if (!pages_.empty() && pages_.back().get() == page) return PageCount() - 1;
  for (int i = 0; i < PageCount(); ++i) {
    if (pages_[i].get() == page) return i;
  }
  return -1;
}

CTablePage* CWorkForm::PageOfObject(const CBasicObj* object) const {
  for (const auto& page : pages_) {
    if (page->ContainsObject(object)) return page.get();
  }
  return nullptr;
}

bool CWorkForm::ContainsObject(const CBasicObj* object) const {
  return PageOfObject(object) != nullptr;
}

CRect CWorkForm::PrintableRect() const {
  return {PageLeftMargin, PageTopMargin, ClampToDocument(int64_t{PageWidth} - PageRightMargin),
          ClampToDocument(int64_t{PageHeight} - PageBottomMargin)};
}

bool CWorkForm::SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The check runs in 64 bits so that huge margins cannot wrap, and 10 units is 1 mm. With a width
  // of 2100, left 1000 and right 1095 leave 5, so the margins are refused and nothing changes.
  if (int64_t{PageWidth} - left - right < 10 || int64_t{PageHeight} - top - bottom < 10)
    return false;
  PageLeftMargin = left;
  PageTopMargin = top;
  PageRightMargin = right;
  PageBottomMargin = bottom;
  return true;
}

// PageColNum itself may be 0, negative or above 5; only the count used for building is clamped.
int32_t CWorkForm::TextColumnCount() const { return std::clamp(PageColNum, 1, kMaxTextColumns); }

namespace {

// 64 bits: a file can hold any page size, margins, spacing and column count.
int64_t ColumnWidth(const CWorkForm& s, int64_t columns) {
  // The gaps between columns and both margins are taken from the page width, and the rest is split
  // evenly. A width of 2100, margins of 200, two columns and a gap of 65 give (2100 − 65 − 400) /
  // 2 = 817.
  return (int64_t{s.PageWidth} - (columns - 1) * s.PageColInterval - s.PageRightMargin -
          s.PageLeftMargin) /
         columns;
}

}  // namespace

int64_t CWorkForm::TextColumnWidth() const { return ColumnWidth(*this, TextColumnCount()); }

void CWorkForm::ApplyPageSetup() {
  // The rule looks at the column count as set, whatever number of columns gets built.
  if (ColumnWidth(*this, std::max(PageColNum, 1)) < 1) PageColInterval = 1;
  // Existing columns are numbered first, so columns the loop creates take numbers after them.
  NumberTextFlow();
  for (int i = 0; i < PageCount(); ++i) {
    // Every page is placed again from its index, since the page size may have changed.
    pages_[i]->SetRect(PagePlacement(i));
    BuildTextColumns(pages_[i].get());
  }
}

int CWorkForm::NewFlowIndex(int pageIndex) const {
  // A page added at the end of a numbered sheet follows the last column before it; looking
  // through every page for each page added would make a long text's pages cost their square.
  if (pageIndex == PageCount() - 1) {
    // Example: page 2 is last and has no columns yet, and the last column of page 1 has number 7;
    // the new column gets 8. If no earlier page has columns, it gets 0.
    for (int p = pageIndex; p >= 0; --p) {
      const auto& flow = pages_[p]->text_flow();
      if (!flow.empty()) return flow.back()->flow_index() + 1;
    }
    return 0;
  }
  // On any other page, a new column takes a number above every existing one.
  return HighestFlowIndex() + 1;
}

int CWorkForm::HighestFlowIndex() const {
  int highest = -1;
  for (const auto& page : pages_) {
    for (const auto& text : page->text_flow()) highest = std::max(highest, text->flow_index());
  }
  return highest;
}

void CWorkForm::BuildTextColumns(CTablePage* page) {
  if (!page) return;
  const int columns = TextColumnCount();
  const int64_t gap = PageColInterval;
  const int64_t width = TextColumnWidth();
  // Columns start below the larger of the header margin and the top margin.
  const int64_t y0 = std::max(PageHeadMargin, PageTopMargin);
  // With the defaults, the height is 2970 − max(200, 170) − 200 = 2570.
  const int64_t height =
      int64_t{PageHeight} - std::max(PageBottomMargin, PageFootMargin) - PageTopMargin;
  int pageIndex = IndexOfPage(page);

  // Ruled-line settings follow the first column of the first page.
  const CTextObj* model = nullptr;
  if (!pages_.empty() && !pages_[0]->text_flow().empty()) model = pages_[0]->text_flow()[0].get();

  auto& flow = page->text_flow();
  for (int i = 0; i < columns; ++i) {
    // Column i starts after i widths and i gaps. With a width of 817 and a gap of 65, the second
    // column spans 1082 to 1899.
    const int64_t x = PageLeftMargin + i * (width + gap);
    CRect r{ClampToDocument(x), ClampToDocument(y0), ClampToDocument(x + width),
            ClampToDocument(y0 + height)};
    CTextObj* column;
    if (i < static_cast<int>(flow.size())) {
      column = flow[i].get();
      // An existing column keeps its text and flow number; a change of size only marks it for a
      // first layout.
      if (column->GetRect().Size() != r.Size()) column->needs_first_layout = true;
      column->SetRectRaw(r.left, r.top, r.right, r.bottom);
    } else {
      auto created = std::make_unique<CTextObj>();
      created->SetRectRaw(r.left, r.top, r.right, r.bottom);
      created->set_flow_index(NewFlowIndex(pageIndex));
      column = created.get();
      flow.push_back(std::move(created));
    }
    column->SetPage(page, pageIndex);
    column->SetEditActive(nullptr, true);
    if (model && model != column) {
      column->mutable_box_format().RowLines = model->box_format().RowLines;
      column->mutable_box_format().RowLineColor = model->box_format().RowLineColor;
    }
  }
}

void CWorkForm::NumberTextFlowFrom(int firstPage) {
  // A firstPage equal to the count numbers nothing.
  firstPage = std::clamp(firstPage, 0, PageCount());
  int next = 0;
  // The search looks backwards for the last numbered column before firstPage, skipping pages
  // without columns. If none is found, numbering starts at 0.
  for (int p = firstPage - 1; p >= 0; --p) {
    if (!pages_[p]->text_flow().empty()) {
      next = pages_[p]->text_flow().back()->flow_index() + 1;
      break;
    }
  }
  for (int p = firstPage; p < PageCount(); ++p) {
    for (auto& text : pages_[p]->text_flow()) {
      text->set_flow_index(next++);
      text->SetPage(pages_[p].get(), p);
      text->SetEditActive(nullptr, true);
    }
  }
}

void CWorkForm::SetBackPicture(std::unique_ptr<CBasicObj> picture) {
  BackPicture = std::move(picture);
  // The old picture is deleted by the assignment. A null picture simply removes the background.
  if (BackPicture) BackPicture->SetRect(0, 0, PageWidth, PageHeight);
}

void CWorkForm::SetHeader(std::unique_ptr<CBasicObj> frame) { Header = std::move(frame); }
void CWorkForm::SetFooter(std::unique_ptr<CBasicObj> frame) { Footer = std::move(frame); }

CBasicObj* CWorkForm::FindObjectByName(const std::string& name) const {
  for (const auto& page : pages_) {
    for (const auto& object : page->objects()) {
      if (object->GetObjectName() == name) return object.get();
    }
  }
  return nullptr;
}

CBasicObj* CWorkForm::FindTable(int32_t number) const {
  for (const auto& page : pages_) {
    for (const auto& object : page->objects()) {
      // A negative table number never matches, so FindTable(-1) finds nothing even when objects
      // answer -1.
      if (object->GetTableNumber() >= 0 && object->GetTableNumber() == number) return object.get();
    }
  }
  return nullptr;
}

int32_t CWorkForm::MaxTableNumber() const {
  // The maximum starts at 0, so a sheet without numbered tables answers 0 and negative numbers
  // never count.
  int32_t highest = 0;
  for (const auto& page : pages_) {
    for (const auto& object : page->objects())
      highest = std::max(highest, object->GetTableNumber());
  }
  return highest;
}

bool CWorkForm::SetFieldValue(ObjectView* view, const std::string& field,
                              const std::string& value) {
  bool any = false;
  for (const auto& page : pages_) {
    // `|=` is used rather than `||`, so every object is offered the value, not only those before
    // the first one that takes it.
    for (const auto& object : page->objects()) any |= object->SetFieldValue(view, field, value);
  }
  return any;
}

std::string CWorkForm::GetFieldValue(const std::string& field) const {
  for (const auto& page : pages_) {
    for (const auto& object : page->objects()) {
      std::string value = object->GetFieldValue(field);
      // The first non-empty value in page and object order wins; an empty value cannot be told
      // apart from an absent field.
      if (!value.empty()) return value;
    }
  }
  return {};
}

void CWorkForm::CopyFrom(const CWorkForm& other) {
  SheetName = other.SheetName;
  // Pictures and frames are cloned, so each sheet owns its own. SheetId, pages, the document
  // pointer and current_record are not copied.
  BackPicture = other.BackPicture ? other.BackPicture->Clone() : nullptr;
  PageWidth = other.PageWidth;
  PageHeight = other.PageHeight;
  PageOrient = other.PageOrient;
  PageLeftMargin = other.PageLeftMargin;
  PageTopMargin = other.PageTopMargin;
  PageRightMargin = other.PageRightMargin;
  PageBottomMargin = other.PageBottomMargin;
  BackColor = other.BackColor;
  ZoomMode = other.ZoomMode;
  ZoomPercent = other.ZoomPercent;
  Header = other.Header ? other.Header->Clone() : nullptr;
  Footer = other.Footer ? other.Footer->Clone() : nullptr;
  PageNumFormat = other.PageNumFormat;
  PageNumPos = other.PageNumPos;
  PageNumStart = other.PageNumStart;
  PageNumSkipFirst = other.PageNumSkipFirst;
  PageHeadMargin = other.PageHeadMargin;
  PageFootMargin = other.PageFootMargin;
  KeptValue1 = other.KeptValue1;
  PageColNum = other.PageColNum;
  PageColInterval = other.PageColInterval;
  PageColLineType = other.PageColLineType;
  PageColLineWidth = other.PageColLineWidth;
  PageColLineColor = other.PageColLineColor;
  PageColOrient = other.PageColOrient;
  SheetPassword = other.SheetPassword;
  watermark = other.watermark;
  ObjectCounter = other.ObjectCounter;
  ShowTotalPages = other.ShowTotalPages;
  PageNumBelowFooter = other.PageNumBelowFooter;
  ShowPagerMargin = other.ShowPagerMargin;
}

std::string CWorkForm::RecordDatabasePath() const {
  if (!document_) return {};
  const std::string& file = document_->file_name();
  size_t slash = file.find_last_of('/');
  size_t dot = file.find_last_of('.');
  // The last part of the path needs a dot. "/a/b.c/doc" has its last dot before its last slash, so
  // it answers empty.
  if (file.empty() || dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return {};
  std::string directory = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  // "/data/report.vx" with sheet 工作表1 gives "/data/report.files/工作表1.mdb". The sheet name is
  // converted from GBK to UTF-8 to match the path.
  return directory + document_->DocumentTitle() + ".files/" + GbkToUtf8(SheetName) + ".mdb";
}

}  // namespace vantre
