#include "engine/io/body_text_builder.h"

#include "engine/io/imported_objects.h"

#include <algorithm>
#include <new>

#include "engine/io/char_tables.h"
#include "engine/model/work_form.h"
#include "engine/table/table_frame.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre {
namespace {

constexpr char kStoredMark[] = {'\r', '\0'};
// Layout pours a run from its front and hands the rest of it on to the next page; a run holding a
// whole long paragraph would be copied once for every page. Built runs stop at this length (an
// even number of stored bytes), and layout joins the pieces again as it pours them.
constexpr size_t kLongestBuiltRun = 4096;
// The character a run carrying an inline object stands for.
constexpr char kStoredObject[] = {'\x16', '\0'};

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c != 0xFF; }

// The script class a run holding `stored` belongs to: decided by its first character after a
// leading paragraph mark; a run with no such character joins either class.
int ClassOfStored(const std::string& stored) {
  size_t first = stored.size() >= 2 && stored[0] == '\r' && stored[1] == '\0' ? 2 : 0;
  if (first >= stored.size()) return 0;
  unsigned char c = static_cast<unsigned char>(stored[first]);
  return c >= 0x20 && c <= 0x7F ? 1 : 2;
}

void RemoveEmptyRuns(CTextRow& row) {
  for (int i = row.RunCount() - 1; i >= 0 && row.RunCount() > 1; --i) {
    const CSentence* run = row.RunAt(i);
    if (run->ByteLength() == 0 && !run->inline_object()) row.TakeRun(i);
  }
}

}  // namespace

BodyTextBuilder::BodyTextBuilder(CTextObj& text, CWorkForm* sheet) : text_(text), sheet_(sheet) {
  StartAtCaret();
}

BodyTextBuilder::~BodyTextBuilder() {
  try {
    Finish();
  } catch (const std::bad_alloc&) {
    // The builder is going because memory ran out: the text object is being given up, and the
    // text after the caret goes with the builder.
  }
}

void BodyTextBuilder::StartAtCaret() {
  if (text_.RowCount() == 0) {
    auto row = std::make_unique<CTextRow>();
    row->mutable_format() = text_.default_row_format();
    row_ = text_.AppendRow(std::move(row));
    row_index_ = first_row_ = paragraph_first_row_ = 0;
    return;
  }
  const TextPos caret = text_.caret();
  row_index_ = first_row_ = std::clamp(caret.row, 0, text_.RowCount() - 1);
  row_ = text_.RowAt(row_index_);

  if (row_->RunCount() > 0) {
    const int runIndex = std::clamp(caret.run, 0, row_->RunCount() - 1);
    CSentence* run = row_->RunAt(runIndex);
    const size_t length = run->ByteLength();
    size_t offset = caret.run >= row_->RunCount()
                        ? length
                        : std::min<size_t>(std::max(caret.offset, 0), length);
    offset &= ~size_t{1};
    // Nothing may come before a paragraph mark: it is the first character of its row.
    if (runIndex == 0 && run->StartsParagraph() && offset < 2) offset = 2;
    // Runs [0, keep) stay before the imported text; the rest follow it.
    int keep = runIndex + 1;
    if (offset < length) {
      if (offset == 0) {
        keep = runIndex;
      } else if (!run->inline_object()) {
        auto piece = std::make_unique<CSentence>();
        piece->CopyFrom(*run);
        piece->SetText(run->text().substr(offset));
        run->SetText(run->text().substr(0, offset));
        tail_runs_.push_back(std::move(piece));
      }
    }
    std::vector<std::unique_ptr<CSentence>> after;
    while (row_->RunCount() > keep) after.push_back(row_->TakeRun(row_->RunCount() - 1));
    for (auto it = after.rbegin(); it != after.rend(); ++it) tail_runs_.push_back(std::move(*it));
    if (keep > 0) {
      CSentence* head = row_->RunAt(keep - 1);
      if (!head->inline_object()) {
        run_ = head;
        open_text_ = head->text();
        int cls = ClassOfStored(open_text_);
        run_class_ = cls == 0 ? RunClass::None : cls == 1 ? RunClass::Latin : RunClass::Other;
      }
    }
  }
  while (text_.RowCount() > row_index_ + 1)
    tail_rows_.push_back(text_.TakeRow(text_.RowCount() - 1));
  std::reverse(tail_rows_.begin(), tail_rows_.end());

  paragraph_first_row_ = row_index_;
  while (paragraph_first_row_ > 0 && !text_.RowAt(paragraph_first_row_)->StartsParagraph())
    --paragraph_first_row_;
}

void BodyTextBuilder::AppendText(std::string_view gbk, const CharFormat& format) {
  if (finished_) return;
  if (cell_) {
    cell_->AppendText(gbk, format);
    return;
  }
  std::string stored;
  RunClass cls = RunClass::None;
  auto flush = [&] {
    if (!stored.empty()) AppendSegment(stored, cls, format);
    stored.clear();
  };
  for (size_t i = 0; i < gbk.size();) {
    unsigned char c = static_cast<unsigned char>(gbk[i]);
    if (c >= 0x80) {
      if (cls != RunClass::Other) flush();
      cls = RunClass::Other;
      stored.push_back(static_cast<char>(c));
      if (IsLeadByte(c) && i + 1 < gbk.size() &&
          IsDoubleByteTrail(static_cast<unsigned char>(gbk[i + 1]))) {
        stored.push_back(gbk[i + 1]);
        i += 2;
      } else {
        stored.push_back('\0');
        ++i;
      }
      continue;
    }
    ++i;
    // Control characters other than the tab have no place in a run; a paragraph mark is made only
    // by EndParagraph.
    if (c < 0x20 && c != '\t') {
      ++dropped_;
      continue;
    }
    RunClass next = c >= 0x20 ? RunClass::Latin : RunClass::Other;
    if (cls != next) flush();
    cls = next;
    stored.push_back(static_cast<char>(c));
    stored.push_back('\0');
  }
  flush();
}

void BodyTextBuilder::AppendSegment(std::string_view stored, RunClass cls,
                                    const CharFormat& format) {
  while (!stored.empty()) {
    if (run_ && (run_class_ == RunClass::None || run_class_ == cls) && run_->format() == format &&
        open_text_.size() < kLongestBuiltRun) {
      // Both lengths are even: characters are never split.
      const size_t taken = std::min(stored.size(), kLongestBuiltRun - open_text_.size());
      open_text_.append(stored.substr(0, taken));
      stored.remove_prefix(taken);
      run_class_ = cls;
      continue;
    }
    CloseRun();
    auto run = std::make_unique<CSentence>();
    run->SetFormat(format);
    run_ = row_->AppendRun(std::move(run));
    open_text_.clear();
    run_class_ = cls;
  }
}

void BodyTextBuilder::CloseRun() {
  if (!run_) return;
  run_->SetText(std::move(open_text_));
  open_text_.clear();
  run_ = nullptr;
  run_class_ = RunClass::None;
}

void BodyTextBuilder::SetParagraphFormat(const RowFormat& format) {
  for (int i = paragraph_first_row_; i <= row_index_; ++i)
    text_.RowAt(i)->mutable_format() = format;
}

void BodyTextBuilder::EndParagraph(const RowFormat& format, const CharFormat& markFormat) {
  if (finished_) return;
  if (cell_) {
    cell_->EndParagraph(format, markFormat);
    return;
  }
  CloseRun();
  if (row_->RunCount() == 0) {
    // An empty paragraph still holds a run: every row has one.
    auto empty = std::make_unique<CSentence>();
    empty->SetFormat(markFormat);
    row_->AppendRun(std::move(empty));
  }
  SetParagraphFormat(format);
  auto row = std::make_unique<CTextRow>();
  row->mutable_format() = format;
  row_ = text_.AppendRow(std::move(row));
  row_index_ = text_.RowCount() - 1;
  paragraph_first_row_ = row_index_;
  auto mark = std::make_unique<CSentence>();
  mark->SetFormat(markFormat);
  run_ = row_->AppendRun(std::move(mark));
  open_text_.assign(kStoredMark, 2);
  run_class_ = RunClass::None;
}

void BodyTextBuilder::EndText(const RowFormat& format) {
  if (finished_) return;
  EndTable();
  CloseRun();
  SetParagraphFormat(format);
  last_format_ = format;
}

void BodyTextBuilder::Finish() {
  if (finished_) return;
  EndTable();
  finished_ = true;
  CloseRun();
  if (first_row_ != row_index_) RemoveEmptyRuns(*text_.RowAt(first_row_));
  if (tail_runs_.empty()) {
    RemoveEmptyRuns(*row_);
  } else {
    // The row keeps at least one run of its own only when it has text.
    for (int i = row_->RunCount() - 1; i >= 0; --i) {
      const CSentence* run = row_->RunAt(i);
      if (run->ByteLength() == 0 && !run->inline_object()) row_->TakeRun(i);
    }
  }
  TextPos caret{row_index_, 0, 0};
  if (row_->RunCount() > 0) {
    caret.run = row_->RunCount() - 1;
    caret.offset = static_cast<int32_t>(row_->RunAt(caret.run)->ByteLength());
  }
  for (auto& run : tail_runs_) row_->AppendRun(std::move(run));
  tail_runs_.clear();
  if (row_->RunCount() == 0) {
    auto run = std::make_unique<CSentence>();
    run->SetFormat(text_.default_char_format());
    row_->AppendRun(std::move(run));
  }
  bool sameParagraph = true;
  for (auto& row : tail_rows_) {
    if (row->StartsParagraph()) sameParagraph = false;
    if (sameParagraph && last_format_) row->mutable_format() = *last_format_;
    text_.AppendRow(std::move(row));
  }
  tail_rows_.clear();
  text_.set_caret(caret);
}

void BodyTextBuilder::SetPageWidth(int32_t width) {
  if (!sheet_) return;
  sheet_->PageWidth = width;
  sheet_->ApplyPageSetup();
}

void BodyTextBuilder::SetPageHeight(int32_t height) {
  if (!sheet_) return;
  sheet_->PageHeight = height;
  sheet_->ApplyPageSetup();
}

void BodyTextBuilder::SetPageMargin(PageMargin side, int32_t value) {
  if (!sheet_) return;
  int32_t left = sheet_->PageLeftMargin, top = sheet_->PageTopMargin;
  int32_t right = sheet_->PageRightMargin, bottom = sheet_->PageBottomMargin;
  switch (side) {
    case PageMargin::Left: left = value; break;
    case PageMargin::Top: top = value; break;
    case PageMargin::Right: right = value; break;
    case PageMargin::Bottom: bottom = value; break;
  }
  // Margins that leave less than 1 mm of paper are refused, as in page setup.
  if (sheet_->SetMargins(left, top, right, bottom)) sheet_->ApplyPageSetup();
}

void BodyTextBuilder::SetLandscape() {
  if (sheet_) sheet_->PageOrient = 2;
}

}  // namespace vantre

namespace vantre {

void BodyTextBuilder::BeginTable() {
  if (finished_) return;
  EndTable();
  auto table = std::make_unique<CTableFrame>();
  CTableFrame* made = table.get();
  made->SetTableNumber(NextTableNumber());
  table_carrier_ = CarryObject(std::move(table));
  table_ = made;
}

CSentence* BodyTextBuilder::CarryObject(std::unique_ptr<CBasicObj> object) {
  CloseRun();
  CharFormat format = text_.default_char_format();
  format.FollowObj.reset();
  format.SenMacro.clear();
  format.SetEmend(nullptr);
  auto carrier = std::make_unique<CSentence>();
  carrier->SetFormat(format);
  carrier->SetText(std::string(kStoredObject, 2));
  carrier->SetInlineObject(std::move(object));
  return row_->AppendRun(std::move(carrier));
}

bool BodyTextBuilder::AddPicture(const ImportedPicture& picture) {
  // A cell's text carries its pictures as the body text does.
  if (cell_) return cell_->AddPicture(picture);
  if (finished_ || table_) return false;
  auto object = MakeImportedPicture(picture);
  if (!object) return false;
  CarryObject(std::move(object));
  return true;
}

void BodyTextBuilder::AddEmbeddedObject(const ImportedObject& imported) {
  if (cell_) return cell_->AddEmbeddedObject(imported);
  if (finished_ || table_) return;
  if (auto object = MakeImportedObject(imported)) CarryObject(std::move(object));
}

int32_t BodyTextBuilder::NextTableNumber() const {
  // Formulas name tables by number: a table the text carries takes one no table of the sheet has.
  int32_t highest = sheet_ ? sheet_->MaxTableNumber() : 0;
  auto consider = [&](const CSentence& run) {
    if (const CBasicObj* object = run.inline_object())
      highest = std::max(highest, object->GetTableNumber());
  };
  for (const auto& row : text_.rows()) {
    for (const auto& run : row->runs()) consider(*run);
  }
  for (const auto& row : tail_rows_) {
    for (const auto& run : row->runs()) consider(*run);
  }
  for (const auto& run : tail_runs_) consider(*run);
  return highest + 1;
}

int BodyTextBuilder::AddTableCell(const CRect& rect, int32_t verAlignment) {
  if (!table_) return -1;
  auto cell = std::make_unique<CTableCell>(rect);
  cell->VerAlignment = verAlignment;
  CTableCell* made = table_->AddCell(std::move(cell));
  // Every cell holds a row with a run, also one that never receives text.
  BodyTextBuilder(*made, nullptr).Finish();
  table_cells_.push_back(made);
  return static_cast<int>(table_cells_.size()) - 1;
}

void BodyTextBuilder::SetTableCellBottom(int cell, int32_t bottom) {
  if (cell < 0 || static_cast<size_t>(cell) >= table_cells_.size()) return;
  CTableCell* target = table_cells_[static_cast<size_t>(cell)];
  const CRect r = target->GetRect();
  if (bottom > r.top) target->SetRectRaw(r.left, r.top, r.right, bottom);
}

void BodyTextBuilder::EnterTableCell(int cell) {
  cell_.reset();
  if (cell < 0 || static_cast<size_t>(cell) >= table_cells_.size()) return;
  cell_ = std::make_unique<BodyTextBuilder>(*table_cells_[static_cast<size_t>(cell)], nullptr);
}

void BodyTextBuilder::LeaveTableCell(const RowFormat& format) {
  if (!cell_) return;
  cell_->EndText(format);
  cell_.reset();
}

void BodyTextBuilder::EndTable() {
  cell_.reset();
  if (!table_) return;
  if (table_cells_.empty()) {
    // A table without cells would be an invisible object of no size: it is not kept.
    for (int i = row_->RunCount() - 1; i >= 0; --i) {
      if (row_->RunAt(i) == table_carrier_) {
        row_->TakeRun(i);
        break;
      }
    }
  } else {
    table_->RebuildIndex();
  }
  table_ = nullptr;
  table_carrier_ = nullptr;
  table_cells_.clear();
}

}  // namespace vantre
