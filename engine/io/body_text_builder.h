// Builds imported text into a text object at its caret: the text before the caret stays, the text
// after it follows the imported content, and the caret ends after it. Rows are paragraphs until the
// text is laid out. Page setup goes to the sheet the text belongs to. A table is carried by the
// text as an inline object at the point the text has come to; its cells are built the same way.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/document_builder.h"

namespace vantre {

class CSentence;
class CTableCell;
class CTableFrame;
class CTextObj;
class CTextRow;
class CWorkForm;

class BodyTextBuilder : public DocumentBuilder {
 public:
  // `sheet` may be null: the page setup is then dropped.
  BodyTextBuilder(CTextObj& text, CWorkForm* sheet);
  ~BodyTextBuilder() override;
  BodyTextBuilder(const BodyTextBuilder&) = delete;
  BodyTextBuilder& operator=(const BodyTextBuilder&) = delete;

  void AppendText(std::string_view gbk, const CharFormat& format) override;
  // How many control characters (NUL and the like, not tabs) AppendText left out.
  size_t dropped_characters() const { return dropped_; }
  void EndParagraph(const RowFormat& format, const CharFormat& markFormat) override;
  void EndText(const RowFormat& format) override;
  void SetPageWidth(int32_t width) override;
  void SetPageHeight(int32_t height) override;
  void SetPageMargin(PageMargin side, int32_t value) override;
  void SetLandscape() override;
  void BeginTable() override;
  int AddTableCell(const CRect& rect, int32_t verAlignment) override;
  void SetTableCellBottom(int cell, int32_t bottom) override;
  void EnterTableCell(int cell) override;
  void LeaveTableCell(const RowFormat& format) override;
  void EndTable() override;
  // Carried by the text at the point it has come to, like a table.
  bool AddPicture(const ImportedPicture& picture) override;
  void AddEmbeddedObject(const ImportedObject& object) override;

  // Puts the text that followed the caret back after the imported content and sets the caret.
  // Also run by the destructor, so a reader that stops half-way leaves a whole text object.
  void Finish();

 private:
  enum class RunClass { None, Latin, Other };

  void StartAtCaret();
  void AppendSegment(std::string_view stored, RunClass cls, const CharFormat& format);
  void CloseRun();
  int32_t NextTableNumber() const;
  // A run carrying `object` at the end of the current row; answers the run.
  CSentence* CarryObject(std::unique_ptr<CBasicObj> object);
  // Gives `format` to every row of the open paragraph.
  void SetParagraphFormat(const RowFormat& format);

  CTextObj& text_;
  CWorkForm* sheet_;
  CTextRow* row_ = nullptr;
  int row_index_ = 0;
  int first_row_ = 0;            // the caret's row
  int paragraph_first_row_ = 0;  // the first row of the open paragraph
  std::optional<RowFormat> last_format_;
  // The run text is appended to; its text lives in open_text_ until the run is closed.
  CSentence* run_ = nullptr;
  std::string open_text_;
  RunClass run_class_ = RunClass::None;
  std::vector<std::unique_ptr<CSentence>> tail_runs_;
  std::vector<std::unique_ptr<CTextRow>> tail_rows_;
  bool finished_ = false;
  size_t dropped_ = 0;

  // The open table (owned by the run that carries it), its cells in the order they were made, and
  // the builder of the cell the text goes into.
  CTableFrame* table_ = nullptr;
  CSentence* table_carrier_ = nullptr;
  std::vector<CTableCell*> table_cells_;
  std::unique_ptr<BodyTextBuilder> cell_;
};

}  // namespace vantre
