// A run: characters of one character format and one script class, in the stored two-byte form.
// Only the rectangle (relative to the row) is used from the page-object base.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/basic_obj.h"
#include "engine/text/char_format.h"

namespace vantre {

class CSentence : public CBasicObj {
  VANTRE_DECLARE_CLASS(CSentence)

 public:
  CSentence() = default;
  CSentence(const CRect& rect, std::string storedText);

  // RECT alone, the character format as an attribute list, the stored text.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // Rectangle and base fields; from another run also text, format and script class.
  void CopyFrom(const CBasicObj& other) override;

  // --- Text ------------------------------------------------------------------------------------
  const std::string& text() const { return text_; }
  void SetText(std::string storedText);
  size_t ByteLength() const { return text_.size(); }
  // The run's characters as plain GBK text.
  std::string GetText() const override;
  // Layout moves characters between runs in place. Each change drops the justification.
  void AppendText(std::string_view units);
  void InsertText(size_t offset, std::string_view units);
  // Replaces bytes from `offset` on by `units` (which must fit): layout puts characters back
  // in front of a read position without moving the rest.
  void OverwriteText(size_t offset, std::string_view units);
  void EraseText(size_t offset, size_t count);
  // Whether the run begins with a paragraph mark.
  bool StartsParagraph() const;
  // A run holding nothing but the paragraph mark.
  bool IsBareParagraphMark() const;

  // --- Script class ----------------------------------------------------------------------------
  // A Latin run's first character after a leading paragraph mark is in 0x20..0x7F. A run with no
  // such character keeps the class it had last.
  bool IsLatin() const;
  // The text together with its script class.
  const std::string& GetTextAndClass(bool& latin) const;
  // Same format (no inline object on either) and, unless one is a bare paragraph mark, same class.
  bool CanMergeWith(const CSentence& other) const;
  bool HasFormat(const CharFormat& format, bool latin) const;

  // --- Format ----------------------------------------------------------------------------------
  const CharFormat& format() const { return format_; }
  CharFormat& mutable_format() { return format_; }
  void SetFormat(const CharFormat& format);
  const CBasicObj* inline_object() const { return format_.FollowObj.get(); }
  // Gives the run an inline object (or takes it away with null); the run becomes its parent.
  void SetInlineObject(std::unique_ptr<CBasicObj> object);

  // Face names: a non-Latin run refuses an empty face and a Latin face (one beginning with a
  // printable ASCII character, after an optional "@" of vertical faces). Answers whether it took
  // it.
  bool TrySetFontName(std::string_view face);
  // The automatic instruction: "CHECKBOX()" only on a run whose text is the single character "□".
  // Answers false, changing nothing, when refused. Setting an instruction colours the run blue;
  // clearing it restores black without underline.
  bool TrySetSenMacro(std::string_view instruction);

  // --- Character accessors of the page-object interface ----------------------------------------
  int32_t GetWeight() const override { return format_.Weight; }
  void SetWeight(ObjectView*, int32_t value) override { format_.Weight = value; }
  int32_t GetCharMargin() const override { return format_.CharMargin; }
  void SetCharMargin(ObjectView*, int32_t value) override { format_.CharMargin = value; }
  int32_t GetCharScale() const override { return format_.CharScale; }
  void SetCharScale(ObjectView*, int32_t value) override { format_.CharScale = value; }
  std::string GetFontName() const override { return format_.FontName; }
  void SetFontName(ObjectView*, const std::string& face) override { TrySetFontName(face); }
  std::string GetSenMacro() const override { return format_.SenMacro; }
  // Shows the refusal message of TrySetSenMacro.
  void SetSenMacro(ObjectView* view, const std::string& instruction) override;
  int32_t GetItalic() const override { return format_.Italic; }
  void SetItalic(ObjectView*, int32_t value) override { format_.Italic = value; }
  COLORREF GetFontColor() const override { return format_.FontColor; }
  void SetFontColor(ObjectView*, COLORREF value) override { format_.FontColor = value; }
  // The inline object's height times 10; 75 % of the size for super- and subscript.
  int32_t GetFontHeight() const override;
  int32_t GetUnderLine() const override { return format_.UnderLine; }
  void SetUnderLine(ObjectView*, int32_t value) override { format_.UnderLine = value; }
  int32_t GetDeleteLine() const override { return format_.DeleteLine; }
  void SetDeleteLine(ObjectView*, int32_t value) override { format_.DeleteLine = value; }
  int32_t GetSenType() const override { return format_.SenType; }
  void SetSenType(ObjectView*, int32_t value) override { format_.SenType = value; }
  int32_t GetTextEffect() const override { return format_.TextEffect; }
  void SetTextEffect(ObjectView*, int32_t value) override { format_.TextEffect = value; }
  COLORREF GetSenGroundColor() const override { return format_.SenGroundColor; }
  void SetSenGroundColor(ObjectView*, COLORREF value) override { format_.SenGroundColor = value; }
  int32_t GetFontNum() const override { return format_.FontNum; }
  void SetFontNum(ObjectView*, int32_t code) override { format_.FontNum = code; }
  // Numeric character codes only.
  int ApplyAttribute(ObjectView* view, int code, int32_t value) override;

  // Hands the inline object over (to the run that takes its character); the run keeps its text.
  std::unique_ptr<CBasicObj> TakeInlineObject();

  // --- Justification -----------------------------------------------------------------------------
  // The advances of the characters of a run of a justified row: one for every stored character (a
  // leading paragraph mark included, at width 0), in 0.01 mm, the extra width of justification
  // included; each character stands where the advances before it end. Set by layout; painting and
  // hit testing use them instead of the plain widths. Empty when the run is not justified. Not
  // stored; any change of the text drops them.
  std::span<const int32_t> justified_advances() const {
    return {justified_.get(), justified_ ? text_.size() / 2 : 0};
  }
  bool IsJustified() const { return justified_ != nullptr; }
  // Ignored unless there is one advance for each character.
  void SetJustification(const std::vector<int32_t>& advances);
  void ClearJustification() { justified_.reset(); }

 private:
  std::string text_;
  CharFormat format_;
  // The class last computed, answered while the text has no classifying character.
  mutable bool latin_ = true;
  // A long document has a run for every few words: the advances take no more than they must.
  std::unique_ptr<int32_t[]> justified_;
};

// Shown when "CHECKBOX()" is refused (GBK).
extern const std::string_view kCheckBoxRefusedMessage;
// Tells the user that "CHECKBOX()" was refused; once per command, however many runs refused it.
void ShowCheckBoxRefused();

}  // namespace vantre
