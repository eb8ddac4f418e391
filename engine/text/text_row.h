// A row of a text object: its runs in order and its paragraph format. Only the rectangle (relative
// to the text object) is used from the page-object base.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/gap_vector.h"
#include "engine/objects/basic_obj.h"
#include "engine/text/row_format.h"
#include "engine/text/sentence.h"

namespace vantre {

class CTextRow : public CBasicObj {
  VANTRE_DECLARE_CLASS(CTextRow)

 public:
  CTextRow() = default;
  explicit CTextRow(const CRect& rect) : CBasicObj(rect) {}

  // RECT alone, the row format as an attribute list, the runs as an array.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // Rectangle and base fields; from another row also its format and deep copies of its runs.
  void CopyFrom(const CBasicObj& other) override;

  // --- Runs ------------------------------------------------------------------------------------
  const GapVector<CSentence>& runs() const { return runs_; }
  int RunCount() const { return static_cast<int>(runs_.size()); }
  CSentence* RunAt(int index) const;
  CSentence* FirstRun() const { return runs_.empty() ? nullptr : runs_.front().get(); }
  // Takes `run` at `index` (appends when out of range) and becomes its parent.
  CSentence* InsertRun(int index, std::unique_ptr<CSentence> run);
  CSentence* AppendRun(std::unique_ptr<CSentence> run) {
    return InsertRun(RunCount(), std::move(run));
  }
  std::unique_ptr<CSentence> TakeRun(int index);
  // Whether the row begins a paragraph (its first run begins with the paragraph mark).
  bool StartsParagraph() const;
  // The row's characters as plain GBK text.
  std::string GetText() const override;

  // --- Format ----------------------------------------------------------------------------------
  const RowFormat& format() const { return format_; }
  RowFormat& mutable_format() { return format_; }

  int32_t GetAlignment() const override { return format_.Alignment; }
  void SetAlignment(ObjectView*, int32_t value) override { format_.Alignment = value; }
  int32_t GetVerAlignment() const override { return format_.VerAlignment; }
  void SetVerAlignment(ObjectView*, int32_t value) override { format_.VerAlignment = value; }
  int32_t GetLineSpace() const override { return format_.LineSpace; }
  void SetLineSpace(ObjectView*, int32_t value) override { format_.LineSpace = value; }
  int32_t GetFirstLineIndent() const override { return format_.FirstLineIndent; }
  void SetFirstLineIndent(ObjectView*, int32_t value) override { format_.FirstLineIndent = value; }

  // Character accessors: getters answer from the first run (the defaults when there is none);
  // setters reach every run.
  int32_t GetWeight() const override;
  void SetWeight(ObjectView* view, int32_t value) override;
  int32_t GetCharMargin() const override;
  void SetCharMargin(ObjectView* view, int32_t value) override;
  int32_t GetCharScale() const override;
  void SetCharScale(ObjectView* view, int32_t value) override;
  std::string GetFontName() const override;
  void SetFontName(ObjectView* view, const std::string& face) override;
  std::string GetSenMacro() const override;
  // Refused on any run: the message is shown once.
  void SetSenMacro(ObjectView* view, const std::string& instruction) override;
  int32_t GetItalic() const override;
  void SetItalic(ObjectView* view, int32_t value) override;
  COLORREF GetFontColor() const override;
  void SetFontColor(ObjectView* view, COLORREF value) override;
  int32_t GetFontHeight() const override;
  int32_t GetUnderLine() const override;
  void SetUnderLine(ObjectView* view, int32_t value) override;
  int32_t GetDeleteLine() const override;
  void SetDeleteLine(ObjectView* view, int32_t value) override;
  int32_t GetSenType() const override;
  void SetSenType(ObjectView* view, int32_t value) override;
  int32_t GetTextEffect() const override;
  void SetTextEffect(ObjectView* view, int32_t value) override;
  COLORREF GetSenGroundColor() const override;
  void SetSenGroundColor(ObjectView* view, COLORREF value) override;
  int32_t GetFontNum() const override;
  void SetFontNum(ObjectView* view, int32_t code) override;
  // Row codes set the row format; character codes reach every run.
  int ApplyAttribute(ObjectView* view, int code, int32_t value) override;

  // --- Layout state ----------------------------------------------------------------------------
  // Set by layout when a page object that text wraps around cut the row's slots.
  bool cut_by_object() const { return cut_by_object_; }
  void set_cut_by_object(bool cut) { cut_by_object_ = cut; }

 private:
  GapVector<CSentence> runs_;
  RowFormat format_;
  bool cut_by_object_ = false;
};

}  // namespace vantre
