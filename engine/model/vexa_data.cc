/*
 * Holds a document as an ordered list of sheets, document-info records and the file header fields.
 * The constructor and NewDocument give it one sheet with one page of default body text. Sheets are
 * then inserted, deleted and found by index, id or name, with the current-sheet index kept in
 * range. SerializeDocument writes header fields, sheets and infos in that order. On load it
 * refuses too-new formats or an unaccepted password, and FixUpAfterLoad restores one sheet and one
 * page, renumbers sheet ids and lets tables complete themselves.
 */
#include "engine/model/vexa_data.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/base/app_settings.h"
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/model/password_scrambler.h"
#include "engine/model/recalculation.h"
#include "engine/model/table_page.h"
#include "engine/storage/archive.h"
#include "engine/text/new_document_text.h"
#include "engine/text/text_obj.h"

namespace vantre {

// Set as Signature by ResetFields and written on store; loading reads past it without comparing.
const char kDocumentSignature[] = "QWD DOCUMENT STREAM OF THE OFFICE COMPONENT, FORMAT 2004 R01";

const std::string& DefaultSheetStem() {
  // Converted once on first use and kept; sheet names made here are this stem followed by a
  // number.
  static const std::string stem = Utf8ToGbk("工作表");
  return stem;
}

namespace {

// Every stored document is written with this number whatever FormatVersion was loaded, and a load
// with a higher number is refused.
constexpr uint16_t kNewestFormat = 2005;

}  // namespace

// Names match only at equal byte length. ASCII letters compare without case and other ASCII bytes
// exactly, while a byte from 0x80 up takes its following byte along as one exact pair. E.g.
// "Sheet1" matches "SHEET1", but a name ending in a lone byte from 0x80 up never matches, not even
// itself.
bool SheetNamesMatch(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 0x80) {
      // A double-byte character compares exactly, trail byte included (it may look like a letter).
      if (x != y || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (x != y && !(std::isalpha(x) && std::tolower(x) == std::tolower(y))) {
      return false;
    }
  }
  return true;
}

// Every document starts as a new document, so it has one sheet unless making that sheet fails.
CVexaData::CVexaData() { NewDocument(); }

// Sheets are destroyed last to first, then the info records.
CVexaData::~CVexaData() {
  while (!sheets_.empty()) sheets_.pop_back();
  while (!doc_infos_.empty()) doc_infos_.pop_back();
}

// Leaves no sheets and no info records, with the header fields at their new-document values.
void CVexaData::ResetFields() {
  while (!sheets_.empty()) sheets_.pop_back();
  while (!doc_infos_.empty()) doc_infos_.pop_back();
  current_sheet_ = 0;
  // 1 matches the first sheet's "1" suffix, so the next NewSheetName gives the stem with "2".
  SheetCounter = 1;
  FilePassword.clear();
  ProtectMode = 0;
  ProtectPassword.clear();
  HeaderFlag = 1;
  FormatVersion = kNewestFormat;
  Signature = kDocumentSignature;
  HeaderCode = 134;
  file_name_.clear();
  modified_ = false;
  foreign_origin_ = false;
}

std::unique_ptr<CWorkForm> CVexaData::MakeSheet(int32_t id, const std::string& name) {
  auto sheet = std::make_unique<CWorkForm>();
  sheet->set_document(this);
  sheet->SheetId = id;
  sheet->SheetName = name;
  // A sheet whose first page cannot be made is discarded, so every sheet made here starts with a
  // page.
  if (!sheet->NewPage()) return nullptr;
  return sheet;
}

bool CVexaData::NewDocument() {
  ResetFields();
  auto sheet = MakeSheet(kFirstSheetId, DefaultSheetStem() + "1");
  // ResetFields already emptied the document, so a failure here leaves it with no sheets.
  if (!sheet) return false;
  // The first column of a new document holds one empty paragraph with the stored default formats.
  CTablePage* page = sheet->PageAt(0);
  auto& flow = page->text_flow();
  flow.clear();
  flow.push_back(MakeNewDocumentBodyText());
  // Numbering runs once the flow holds only the default frame.
  sheet->NumberTextFlow();
  sheets_.push_back(std::move(sheet));
  doc_infos_.push_back(CDocInfo::MakeFromSettings());
  return true;
}

CWorkForm* CVexaData::AddSheet(const std::string& name) {
  // The new id is one past the highest, so at least kFirstSheetId + 1; the name is not checked
  // against other sheets.
  return InsertSheetAt(SheetCount(), MaxSheetId() + 1, name);
}

CWorkForm* CVexaData::InsertSheetAt(int index, int32_t id, const std::string& name) {
  // A sheet whose page cannot be made arrives as null, and InsertSheet answers null.
  return InsertSheet(index, MakeSheet(id, name));
}

CWorkForm* CVexaData::InsertSheet(int index, std::unique_ptr<CWorkForm> sheet) {
  if (!sheet) return nullptr;
  sheet->set_document(this);
  // Out-of-range indexes clamp, e.g. a large one appends.
  index = std::clamp(index, 0, SheetCount());
  CWorkForm* raw = sheet.get();
  sheets_.insert(sheets_.begin() + index, std::move(sheet));
  // Keeps current_sheet_ on the same sheet: with current 1, inserting at 0 or 1 moves it to 2.
  // Into an empty document the new sheet is index 0 and current stays 0.
  if (index <= current_sheet_ && SheetCount() > 1) ++current_sheet_;
  return raw;
}

std::string CVexaData::NewSheetName() {
  // The counter is raised before use and stored in the file; names already taken are not checked.
  return DefaultSheetStem() + std::to_string(++SheetCounter);
}

bool CVexaData::DeleteSheet(int index) {
  if (index < 0 || index >= SheetCount()) return false;
  sheets_.erase(sheets_.begin() + index);
  // Only an index past the end is pulled back, to the last sheet, or to 0 when none remain.
  if (current_sheet_ >= SheetCount()) current_sheet_ = std::max(0, SheetCount() - 1);
  return true;
}

CWorkForm* CVexaData::SheetAt(int index) const {
  if (index < 0 || index >= SheetCount()) return nullptr;
  return sheets_[index].get();
}

// An unknown id gives -1 from SheetIndexById and thus null.
CWorkForm* CVexaData::SheetById(int32_t id) const { return SheetAt(SheetIndexById(id)); }

int CVexaData::SheetIndexById(int32_t id) const {
  for (int i = 0; i < SheetCount(); ++i) {
    if (sheets_[i]->SheetId == id) return i;
  }
  return -1;
}

int32_t CVexaData::SheetIdAt(int index) const {
  const CWorkForm* sheet = SheetAt(index);
  return sheet ? sheet->SheetId : -1;
}

CWorkForm* CVexaData::FindSheetByName(const std::string& name) const {
  for (const auto& sheet : sheets_) {
    // The first sheet in order whose name matches under SheetNamesMatch wins.
    if (SheetNamesMatch(sheet->SheetName, name)) return sheet.get();
  }
  return nullptr;
}

std::string CVexaData::SheetNameAt(int index) const {
  const CWorkForm* sheet = SheetAt(index);
  // An index out of range yields the fixed text "nuknow".
  return sheet ? sheet->SheetName : "nuknow";
}

int32_t CVexaData::MaxSheetId() const {
  // Starting at kFirstSheetId keeps the answer at least that, even with no sheets.
  int32_t highest = kFirstSheetId;
  for (const auto& sheet : sheets_) highest = std::max(highest, sheet->SheetId);
  return highest;
}

bool CVexaData::SetSheetId(int index, int32_t id) {
  CWorkForm* sheet = SheetAt(index);
  if (!sheet) return false;
  for (const auto& other : sheets_) {
    // An id held by another sheet is refused; giving a sheet its own id again succeeds.
    if (other.get() != sheet && other->SheetId == id) return false;
  }
  sheet->SheetId = id;
  return true;
}

CWorkForm* CVexaData::SheetOfObject(const CBasicObj* object) const {
  if (!object) return nullptr;
  for (const auto& sheet : sheets_) {
    // The first sheet, in order, whose ContainsObject accepts the object.
    if (sheet->ContainsObject(object)) return sheet.get();
  }
  return nullptr;
}

CDocInfo& CVexaData::DocumentInfo() {
  // With no records one is made from the settings; the last record is answered, while
  // SerializeDocument stamps the first.
  if (doc_infos_.empty()) doc_infos_.push_back(CDocInfo::MakeFromSettings());
  return *doc_infos_.back();
}

std::string CVexaData::DocumentTitle() const {
  size_t slash = file_name_.find_last_of('/');
  std::string name = slash == std::string::npos ? file_name_ : file_name_.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  // Only '/' separates folders, and the last dot ends the title: "/docs/plan.v2.qwd" gives
  // "plan.v2", and a name without a dot comes back whole.
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool CVexaData::SerializeDocument(CArchive& ar, const std::string& password, bool mayAsk) {
  if (ar.IsStoring()) {
    ar.WriteWord(HeaderFlag);
    ar.WriteText(Signature);
    // Always the newest format number; the file password is written scrambled, the protect
    // password as it is.
    ar.WriteWord(kNewestFormat);
    ar.WriteWord(HeaderCode);
    ar.WriteInt(SheetCounter);
    ar.WriteText(ScramblePassword(FilePassword));
    ar.WriteInt(ProtectMode);
    ar.WriteText(ProtectPassword);
    ar.SerializeArray(sheets_);
    // The owner setting is stamped on the first record only when the document is modified, before
    // the records are written.
    if (modified_ && !doc_infos_.empty()) {
      doc_infos_.front()->LastModifiedBy = Settings().GetString("Settings", "Owner", "");
    }
    ar.SerializeArray(doc_infos_);
    return true;
  }

  // Resetting first leaves new-document values in the fields that older formats do not store: 2000
  // has no header code or sheet counter, and 2000 and 2001 have no file password.
  NewDocument();
  HeaderFlag = ar.ReadWord();
  ar.ReadText();  // the signature is not compared
  FormatVersion = ar.ReadWord();
  // A newer format is refused with a warning and the document is left new.
  if (FormatVersion > kNewestFormat) {
    Ui().ShowMessage(
        Utf8ToGbk("低版本办公组件不能打开高版本办公组件做的文件！\n办公组件将自动关闭。"),
        MessageIcon::Warning);
    NewDocument();
    return false;
  }
  if (FormatVersion > 2000) {
    HeaderCode = ar.ReadWord();
    SheetCounter = ar.ReadInt();
  }
  if (FormatVersion > 2001) {
    FilePassword = UnscramblePassword(ar.ReadText());
    // A stored password that differs from `password` needs AskPassword when `mayAsk`; refusal, or
    // no asking allowed, leaves a new document and answers false.
    if (!FilePassword.empty() && FilePassword != password) {
      if (!mayAsk || !Ui().AskPassword(Utf8ToGbk("文件密码"), FilePassword)) {
        NewDocument();
        return false;
      }
    }
  }
  ProtectMode = ar.ReadInt();
  // Format 2000 stores the protect mode the other way round: 0 reads as 1, anything else as 0.
  if (FormatVersion == 2000) ProtectMode = ProtectMode == 0 ? 1 : 0;
  ProtectPassword = ar.ReadText();

  while (!sheets_.empty()) sheets_.pop_back();
  while (!doc_infos_.empty()) doc_infos_.pop_back();
  // The new-document sheet and record made at the start were dropped just above, so only the
  // stored ones are kept.
  ar.SerializeArray(sheets_);
  ar.SerializeArray(doc_infos_);
  FixUpAfterLoad();
  return true;
}

void CVexaData::FixUpAfterLoad() {
  // Null entries left by reading are dropped before anything dereferences them.
  std::erase(sheets_, nullptr);
  std::erase(doc_infos_, nullptr);
  current_sheet_ = 0;
  // Everything after a load may count on a document having a sheet and a sheet having a page.
  if (sheets_.empty()) {
    auto sheet = MakeSheet(kFirstSheetId, DefaultSheetStem() + "1");
    if (sheet) sheets_.push_back(std::move(sheet));
  }
  for (auto& sheet : sheets_) {
    sheet->set_document(this);
    if (sheet->PageCount() == 0) sheet->NewPage();
  }
  for (int k = 0; k < SheetCount(); ++k) {
    sheets_[k]->set_document(this);
    // Stored sheet ids are replaced by consecutive ones in list order: three sheets get
    // kFirstSheetId, +1 and +2.
    sheets_[k]->SheetId = kFirstSheetId + k;
  }
  // Tables complete their cross-references in table-number order, sheet by sheet.
  for (const auto& sheet : sheets_) {
    // Only page objects with a non-negative table number are gathered; equal numbers keep their
    // page-then-list order, as a multimap adds equal keys after existing ones.
    std::multimap<int32_t, CBasicObj*> tables;
    for (const auto& page : sheet->pages()) {
      for (const auto& object : page->objects()) {
        if (object->GetTableNumber() >= 0) tables.emplace(object->GetTableNumber(), object.get());
      }
    }
    // Runs only after every sheet has its final id and a page, once per table, in ascending
    // number.
    for (auto& [number, table] : tables) table->AfterDocumentLoaded();
  }
}

}  // namespace vantre
