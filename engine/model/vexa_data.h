// The document: its sheets, document information, passwords and protection, file name and
// modified state. One instance lives as long as the component; opening or creating a document
// replaces its content in place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/model/doc_info.h"
#include "engine/model/work_form.h"

namespace vantre {

class CArchive;
class CBasicObj;
class Recalculation;

class CVexaData {
 public:
  CVexaData();
  ~CVexaData();
  CVexaData(const CVexaData&) = delete;
  CVexaData& operator=(const CVexaData&) = delete;

  // Replaces everything by the new-document content: one sheet "工作表1" with one page holding the
  // default body text, and one document information object. Clears file name and modified state.
  bool NewDocument();

  // Reads or writes the whole document record. Writing ignores the password arguments and answers
  // true. Reading answers false when the document was refused (a newer format, a wrong or cancelled
  // password); the document is then a new empty one. Stream errors throw ArchiveError.
  bool SerializeDocument(CArchive& ar, const std::string& password, bool mayAsk);

  // --- Sheets ---
  const std::vector<std::unique_ptr<CWorkForm>>& sheets() const { return sheets_; }
  int SheetCount() const { return static_cast<int>(sheets_.size()); }
  CWorkForm* AddSheet(const std::string& name);
  CWorkForm* InsertSheetAt(int index, int32_t id, const std::string& name);
  // Takes a sheet made elsewhere (a pasted one) into the document at `index`, clamped to 0 … count.
  CWorkForm* InsertSheet(int index, std::unique_ptr<CWorkForm> sheet);
  std::string NewSheetName();
  bool DeleteSheet(int index);
  CWorkForm* SheetAt(int index) const;
  CWorkForm* SheetById(int32_t id) const;
  int SheetIndexById(int32_t id) const;
  int32_t SheetIdAt(int index) const;
  CWorkForm* FindSheetByName(const std::string& name) const;
  std::string SheetNameAt(int index) const;
  int32_t MaxSheetId() const;
  bool SetSheetId(int index, int32_t id);
  CWorkForm* SheetOfObject(const CBasicObj* object) const;
  CWorkForm* current_sheet() const { return SheetAt(current_sheet_); }
  int current_sheet_index() const { return current_sheet_; }
  void set_current_sheet(int index) { current_sheet_ = index; }

  // --- Information ---
  const std::vector<std::unique_ptr<CDocInfo>>& doc_infos() const { return doc_infos_; }
  // The last information object, made from the settings when there is none.
  CDocInfo& DocumentInfo();
  void SetTrackRevisions(bool on) { DocumentInfo().TrackRevisions = on ? 1 : 0; }

  // --- File state ---
  const std::string& file_name() const { return file_name_; }  // a local path (UTF-8)
  void set_file_name(const std::string& path) { file_name_ = path; }
  // The file name without directory and extension.
  std::string DocumentTitle() const;
  bool modified() const { return modified_; }
  void SetModified(bool flag = true) { modified_ = flag; }
  bool foreign_origin() const { return foreign_origin_; }
  void set_foreign_origin(bool flag) { foreign_origin_ = flag; }

  // Stored fields.
  int32_t SheetCounter = 1;
  std::string FilePassword;  // as typed; scrambled only in files
  int32_t ProtectMode = 0;
  std::string ProtectPassword;
  uint16_t HeaderFlag = 1;
  uint16_t FormatVersion = 2005;
  std::string Signature;
  uint16_t HeaderCode = 134;

 private:
  void ResetFields();
  std::unique_ptr<CWorkForm> MakeSheet(int32_t id, const std::string& name);
  void FixUpAfterLoad();

  std::vector<std::unique_ptr<CWorkForm>> sheets_;
  int current_sheet_ = 0;
  std::vector<std::unique_ptr<CDocInfo>> doc_infos_;
  std::string file_name_;
  bool modified_ = false;
  bool foreign_origin_ = false;
  // The formula recalculation of this document, made on first use (recalculation.h).
  friend Recalculation& RecalculationOf(CVexaData& document);
  std::unique_ptr<Recalculation> recalculation_;
};

// Whether two sheet names (GBK) are the same ignoring the case of ASCII letters; double-byte
// characters compare exactly.
bool SheetNamesMatch(const std::string& a, const std::string& b);
// "工作表" in GBK: the stem of default sheet names.
const std::string& DefaultSheetStem();
// The signature text at the head of every file.
extern const char kDocumentSignature[];

}  // namespace vantre
