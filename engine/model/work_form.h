// A sheet: one paper format, margins, text columns, header and footer, page numbering, watermark,
// background, zoom, and its pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/storage/persistent.h"

namespace vantre {

class CBasicObj;
class CTablePage;
class CTextObj;
class CVexaData;
class ObjectView;

constexpr int32_t kFirstSheetId = 0xE900;
// The page-setup dialog offers 1 to 5 text columns; a file may hold any PageColNum, which is kept.
constexpr int32_t kMaxTextColumns = 5;

struct Watermark {
  std::string String;
  std::string FontName;  // GBK; "宋体" by default
  int16_t FontSize = 5000;
  COLORREF Color = 0x00E1E1E1;
  int32_t HorDraw = 0;
};

class CWorkForm : public CPersistent {
  VANTRE_DECLARE_CLASS(CWorkForm)

 public:
  CWorkForm();
  ~CWorkForm() override;

  void Serialize(CArchive& ar) override;

  CVexaData* document() const { return document_; }
  void set_document(CVexaData* document) { document_ = document; }

  // --- Pages ---
  const std::vector<std::unique_ptr<CTablePage>>& pages() const { return pages_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  CTablePage* AddPage(std::unique_ptr<CTablePage> page);
  CTablePage* InsertPage(int index, std::unique_ptr<CTablePage> page);
  // A page of the sheet's format with its text columns built, appended at the end.
  CTablePage* NewPage();
  // Refused (null) when the sheet has one page. Answers the page before the removed one, or the new
  // first page. The page is deleted unless `removed` takes it.
  CTablePage* RemovePage(CTablePage* page, std::unique_ptr<CTablePage>* removed = nullptr);
  CTablePage* PageAt(int index) const;
  int IndexOfPage(const CTablePage* page) const;
  CTablePage* PageOfObject(const CBasicObj* object) const;
  bool ContainsObject(const CBasicObj* object) const;

  // --- Format ---
  CSize PageSize() const { return {PageWidth, PageHeight}; }
  CRect PrintableRect() const;
  // Refused (false) when less than 1 mm of width or height would remain.
  bool SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Page size, margins and columns changed together: a column width below 1 unit resets the gap to
  // 1; then the body text is numbered again and every page's columns rebuilt.
  void ApplyPageSetup();
  // Lays out the columns of `page` (creating missing ones). Columns are never deleted.
  void BuildTextColumns(CTablePage* page);
  // PageColNum within 1 .. kMaxTextColumns: the columns a page is built with.
  int32_t TextColumnCount() const;
  // The width of each of those columns (0.1 mm; below 1 when they do not fit).
  int64_t TextColumnWidth() const;
  // Gives every body-text column its flow number, page index and page, in page then column order.
  void NumberTextFlow() { NumberTextFlowFrom(0); }
  // The same for the pages from `firstPage` on, when the pages before it are numbered already
  // (pages added at the end): numbering goes on from the last column before them.
  void NumberTextFlowFrom(int firstPage);
  int HighestFlowIndex() const;
  // The flow number a column created on the page at `pageIndex` starts with.
  int NewFlowIndex(int pageIndex) const;

  // Replaces (and deletes) the background picture; the new one covers the whole page.
  void SetBackPicture(std::unique_ptr<CBasicObj> picture);
  void SetHeader(std::unique_ptr<CBasicObj> frame);
  void SetFooter(std::unique_ptr<CBasicObj> frame);

  // --- Objects ---
  CBasicObj* FindObjectByName(const std::string& name) const;
  CBasicObj* FindTable(int32_t number) const;
  int32_t MaxTableNumber() const;
  // Sets the field in every page object; answers whether any object took it.
  bool SetFieldValue(ObjectView* view, const std::string& field, const std::string& value);
  std::string GetFieldValue(const std::string& field) const;
  // Copies every setting but the pages.
  void CopyFrom(const CWorkForm& other);

  // --- Record database ---
  // The document's directory + title + ".files/" + sheet name + ".mdb"; empty without a file name
  // with an extension.
  std::string RecordDatabasePath() const;

  // Fields, in stored order where stored.
  int32_t SheetId = kFirstSheetId;
  std::string SheetName;
  std::unique_ptr<CBasicObj> BackPicture;
  int32_t PageWidth = 2100, PageHeight = 2970;
  int32_t PageOrient = 1;
  int32_t PageLeftMargin = 200, PageTopMargin = 200, PageRightMargin = 200, PageBottomMargin = 200;
  COLORREF BackColor = 0x00FFFFFF;
  int32_t ZoomMode = 1, ZoomPercent = 100;
  std::unique_ptr<CBasicObj> Header, Footer;
  int32_t PageNumFormat = 0, PageNumPos = 5, PageNumStart = 1, PageNumSkipFirst = 0;
  int32_t PageHeadMargin = 150, PageFootMargin = 170;
  int32_t KeptValue1 = 0;
  int32_t PageColNum = 1, PageColInterval = 65;
  int32_t PageColLineType = 0, PageColLineWidth = 1;
  COLORREF PageColLineColor = 0x00C0C0C0;
  int32_t PageColOrient = 1;
  std::string SheetPassword;  // as typed; scrambled only in files
  Watermark watermark;
  int32_t ObjectCounter = 0;
  int32_t ShowTotalPages = 0, PageNumBelowFooter = 0;
  int32_t ShowPagerMargin = 1;  // not stored
  int32_t current_record = 0;   // not stored

 private:
  // After reading: owners, flow numbers and default object names.
  void FixUpAfterLoad();
  CRect PagePlacement(int index) const;

  CVexaData* document_ = nullptr;
  std::vector<std::unique_ptr<CTablePage>> pages_;
};

}  // namespace vantre
