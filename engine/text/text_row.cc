/*
 * Implements a text row, which keeps its own paragraph format and owns its runs: it serializes
 * them, deep-copies them and sets their parent as they come in or leave. The character getters
 * read the first run and fall back to default formats for an empty row. The character setters and
 * ApplyAttribute fan out to every run, while codes the row format accepts stop at the row.
 */
#include "engine/text/text_row.h"

#include "engine/base/ui_services.h"
#include "engine/storage/archive.h"
#include "engine/text/format_attributes.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CTextRow, CBasicObj, 2000);

void CTextRow::Serialize(CArchive& ar) {
  // Storing and loading keep the same order: rectangle, row format attributes, then the run array.
  SerializeRectOnly(ar);
  if (ar.IsStoring()) {
    WriteRowFormatAttributes(ar, format_);
    ar.WriteArray(runs_);
    return;
  }
  AttributeList attributes;
  ar.SerializeList(attributes);
  DecodeRowFormat(attributes, format_);
  std::vector<std::unique_ptr<CSentence>> runs;
  ar.SerializeArray(runs);
  // Rows hold runs, never holes.
  std::erase(runs, nullptr);
  runs_ = std::move(runs);
  // After null entries are dropped, each remaining run gets this row as its parent. For example,
  // three stored entries with one null leave two runs, both parented here.
  for (auto& run : runs_) run->SetParent(this);
}

std::unique_ptr<CBasicObj> CTextRow::Clone() const {
  auto copy = std::make_unique<CTextRow>();
  // The clone gets the base fields only; the format and runs come across only through CopyFrom.
  CopyBaseInto(*copy);
  return copy;
}

void CTextRow::CopyFrom(const CBasicObj& other) {
  CBasicObj::CopyFrom(other);
  const auto* row = DynamicCast<CTextRow>(&other);
  // Copying from itself or from a non-row object stops after the base fields.
  if (!row || row == this) return;
  format_ = row->format_;
  cut_by_object_ = row->cut_by_object_;
  // The copies are built in a local vector and moved in at the end, so runs_ is untouched while
  // the source is read. Each copy is parented to this row, not to the source.
  std::vector<std::unique_ptr<CSentence>> runs;
  runs.reserve(row->runs_.size());
  for (const auto& run : row->runs_) {
    auto copy = std::make_unique<CSentence>();
    copy->CopyFrom(*run);
    copy->SetParent(this);
    runs.push_back(std::move(copy));
  }
  runs_ = std::move(runs);
}

CSentence* CTextRow::RunAt(int index) const {
  return index >= 0 && index < RunCount() ? runs_[static_cast<size_t>(index)].get() : nullptr;
}

CSentence* CTextRow::InsertRun(int index, std::unique_ptr<CSentence> run) {
  if (!run) return nullptr;
  // Any out-of-range index, negative included, appends: with 3 runs, an index of -1 or 7 becomes
  // 3.
  if (index < 0 || index > RunCount()) index = RunCount();
  run->SetParent(this);
  CSentence* inserted = run.get();
  runs_.insert(static_cast<size_t>(index), std::move(run));
  return inserted;
}

std::unique_ptr<CSentence> CTextRow::TakeRun(int index) {
  if (index < 0 || index >= RunCount()) return nullptr;
  std::unique_ptr<CSentence> run = runs_.take(static_cast<size_t>(index));
  // The caller now owns a run with no parent.
  run->SetParent(nullptr);
  return run;
}

bool CTextRow::StartsParagraph() const {
  return !runs_.empty() && runs_.front()->StartsParagraph();
}

std::string CTextRow::GetText() const {
  std::string text;
  for (const auto& run : runs_) text += run->GetText();
  return text;
}

namespace {

// The format getters of a row read its first run, or the defaults.
const CharFormat& FirstFormat(const CTextRow& row) {
  // A function-local static keeps the returned reference valid after the call, even for an empty
  // row.
  static const CharFormat kDefaults;
  return row.FirstRun() ? row.FirstRun()->format() : kDefaults;
}

}  // namespace

int32_t CTextRow::GetWeight() const { return FirstFormat(*this).Weight; }
int32_t CTextRow::GetCharMargin() const { return FirstFormat(*this).CharMargin; }
int32_t CTextRow::GetCharScale() const { return FirstFormat(*this).CharScale; }
std::string CTextRow::GetFontName() const { return FirstFormat(*this).FontName; }
std::string CTextRow::GetSenMacro() const { return FirstFormat(*this).SenMacro; }
int32_t CTextRow::GetItalic() const { return FirstFormat(*this).Italic; }
COLORREF CTextRow::GetFontColor() const { return FirstFormat(*this).FontColor; }
int32_t CTextRow::GetUnderLine() const { return FirstFormat(*this).UnderLine; }
int32_t CTextRow::GetDeleteLine() const { return FirstFormat(*this).DeleteLine; }
int32_t CTextRow::GetSenType() const { return FirstFormat(*this).SenType; }
int32_t CTextRow::GetTextEffect() const { return FirstFormat(*this).TextEffect; }
COLORREF CTextRow::GetSenGroundColor() const { return FirstFormat(*this).SenGroundColor; }
int32_t CTextRow::GetFontNum() const { return FirstFormat(*this).FontNum; }

int32_t CTextRow::GetFontHeight() const {
  // An empty row reports the height that a default-constructed character format computes.
  return FirstRun() ? FirstRun()->GetFontHeight() : CharFormat{}.FontHeight();
}

void CTextRow::SetWeight(ObjectView* view, int32_t value) {
  for (auto& run : runs_) run->SetWeight(view, value);
}
void CTextRow::SetCharMargin(ObjectView* view, int32_t value) {
  for (auto& run : runs_) run->SetCharMargin(view, value);
}
void CTextRow::SetCharScale(ObjectView* view, int32_t value) {
  for (auto& run : runs_) run->SetCharScale(view, value);
}
void CTextRow::SetFontName(ObjectView* view, const std::string& face) {
  for (auto& run : runs_) run->SetFontName(view, face);
}
void CTextRow::SetItalic(ObjectView* view, int32_t value) {
  for (auto& run : runs_) run->SetItalic(view, value);
}
void CTextRow::SetFontColor(ObjectView* view, COLORREF value) {
  for (auto& run : runs_) run->SetFontColor(view, value);
}
void CTextRow::SetUnderLine(ObjectView* view, int32_t value) {
  for (auto& run : runs_) run->SetUnderLine(view, value);
}
void CTextRow::SetDeleteLine(ObjectView* view, int32_t value) {
  for (auto& run : runs_) run->SetDeleteLine(view, value);
}
void CTextRow::SetSenType(ObjectView* view, int32_t value) {
  for (auto& run : runs_) run->SetSenType(view, value);
}
void CTextRow::SetTextEffect(ObjectView* view, int32_t value) {
  for (auto& run : runs_) run->SetTextEffect(view, value);
}
void CTextRow::SetSenGroundColor(ObjectView* view, COLORREF value) {
  for (auto& run : runs_) run->SetSenGroundColor(view, value);
}
void CTextRow::SetFontNum(ObjectView* view, int32_t code) {
  for (auto& run : runs_) run->SetFontNum(view, code);
}

void CTextRow::SetSenMacro(ObjectView*, const std::string& instruction) {
  bool refused = false;
  // Every run is tried even after one refuses; refusals are gathered so the message is shown at
  // most once, after the loop.
  for (auto& run : runs_) refused |= !run->TrySetSenMacro(instruction);
  if (refused) ShowCheckBoxRefused();
}

int CTextRow::ApplyAttribute(ObjectView* view, int code, int32_t value) {
  // A code the row format accepts is a paragraph code and ends here with 1. Otherwise the result
  // is nonzero if any run took the code, and 0 if none did or the row has no runs.
  if (format_.SetValue(code, value)) return 1;
  int taken = 0;
  for (auto& run : runs_) taken |= run->ApplyAttribute(view, code, value);
  return taken;
}

}  // namespace vantre
