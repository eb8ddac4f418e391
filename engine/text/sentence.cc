/*
 * Implements the text run: its stored two-byte text, its character format with an optional inline
 * object, a cached script class, and optional per-character justification advances. Every text
 * mutator drops the advances and then calls IsLatin, so the cached class follows the new first
 * character. Loading, copying, SetFormat and SetInlineObject all make the run the parent of any
 * inline object. TrySetSenMacro guards the check-box instruction, and the page-object setter
 * reports a refusal with a message.
 */
#include "engine/text/sentence.h"

#include <algorithm>

#include "engine/base/text_unit.h"
#include "engine/base/ui_services.h"
#include "engine/storage/archive.h"
#include "engine/text/attribute_codes.h"
#include "engine/text/format_attributes.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CSentence, CBasicObj, 2000);

// "只能对单个字符“□”设置自动指令“CHECKBOX()”。"
const std::string_view kCheckBoxRefusedMessage =
    "\xD6\xBB\xC4\xDC\xB6\xD4\xB5\xA5\xB8\xF6\xD7\xD6\xB7\xFB\xA1\xB0\xA1\xF5\xA1\xB1\xC9\xE8\xD6"
    "\xC3\xD7\xD4"
    "\xB6\xAF\xD6\xB8\xC1\xEE\xA1\xB0"
    "CHECKBOX()"
    "\xA1\xB1\xA1\xA3";

void ShowCheckBoxRefused() { Ui().ShowMessage(kCheckBoxRefusedMessage, MessageIcon::Information); }

namespace {

// "□", the one character that may carry a check-box instruction.
constexpr std::string_view kCheckBoxChar = "\xA1\xF5";
constexpr std::string_view kCheckBoxInstruction = "CHECKBOX()";

// Folds case for ASCII only: bytes outside A..Z, including the high bytes of two-byte characters,
// must match exactly.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Answers an empty view when the text is all blanks, so an all-blank run never equals the
// check-box character.
std::string_view TrimBlanks(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r\n";
  size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

}  // namespace

CSentence::CSentence(const CRect& rect, std::string storedText) : CBasicObj(rect) {
  SetText(std::move(storedText));
}

void CSentence::Serialize(CArchive& ar) {
  SerializeRectOnly(ar);
  if (ar.IsStoring()) {
    WriteCharFormatAttributes(ar, format_);
    ar.WriteText(text_);
    return;
  }
  AttributeList attributes;
  ar.SerializeList(attributes);
  DecodeCharFormat(attributes, format_);
  std::string text = ar.ReadText();
  // Characters take two bytes each; a stray last byte cannot be a character and is dropped.
  if (text.size() % 2 != 0) text.pop_back();
  SetText(std::move(text));
  // Makes this run the parent of the inline object decoded with the format, as SetFormat and
  // SetInlineObject do.
  if (format_.FollowObj) format_.FollowObj->SetParent(this);
}

std::unique_ptr<CBasicObj> CSentence::Clone() const {
  auto copy = std::make_unique<CSentence>();
  CopyBaseInto(*copy);
  return copy;
}

void CSentence::CopyFrom(const CBasicObj& other) {
  CBasicObj::CopyFrom(other);
  const auto* run = DynamicCast<CSentence>(&other);
  if (!run || run == this) return;
  text_ = run->text_;
  SetFormat(run->format_);
  // The cached class is copied too, because a text with no classifying character keeps whatever
  // class it had.
  latin_ = run->latin_;
}

void CSentence::SetText(std::string storedText) {
  text_ = std::move(storedText);
  justified_.reset();
  // Called for its side effect: it refreshes the cached latin_ from the new first character.
  IsLatin();
}

void CSentence::AppendText(std::string_view units) {
  text_.append(units);
  justified_.reset();
  IsLatin();
}

void CSentence::InsertText(size_t offset, std::string_view units) {
  text_.insert(std::min(offset, text_.size()), units);
  justified_.reset();
  IsLatin();
}

void CSentence::OverwriteText(size_t offset, std::string_view units) {
  // Changes nothing when the units would run past the end, e.g. 6 bytes at offset 4 of an 8-byte
  // text.
  if (offset > text_.size() || units.size() > text_.size() - offset) return;
  text_.replace(offset, units.size(), units);
  justified_.reset();
  IsLatin();
}

void CSentence::EraseText(size_t offset, size_t count) {
  if (offset >= text_.size()) return;
  text_.erase(offset, count);
  justified_.reset();
  IsLatin();
}

std::unique_ptr<CBasicObj> CSentence::TakeInlineObject() {
  std::unique_ptr<CBasicObj> object = std::move(format_.FollowObj);
  if (object) object->SetParent(nullptr);
  return object;
}

void CSentence::SetJustification(const std::vector<int32_t>& advances) {
  justified_.reset();
  // One advance per two-byte character: a 10-byte run takes exactly 5. Any other count, or none,
  // leaves the run unjustified, because the reset above already ran.
  if (advances.empty() || advances.size() != text_.size() / 2) return;
  justified_ = std::make_unique_for_overwrite<int32_t[]>(advances.size());
  std::copy(advances.begin(), advances.end(), justified_.get());
}

std::string CSentence::GetText() const { return StoredToPlain(text_); }

bool CSentence::StartsParagraph() const {
  return text_.size() >= 2 && UnitAt(text_, 0) == kParagraphMark;
}

bool CSentence::IsBareParagraphMark() const { return text_.size() == 2 && StartsParagraph(); }

bool CSentence::IsLatin() const {
  // Skips the two bytes of a leading paragraph mark. For a bare mark, first equals the size and
  // the cached class is answered unchanged.
  size_t first = StartsParagraph() ? 2 : 0;
  if (first < text_.size()) {
    unsigned char c = static_cast<unsigned char>(text_[first]);
    latin_ = c >= 0x20 && c <= 0x7F;
  }
  return latin_;
}

const std::string& CSentence::GetTextAndClass(bool& latin) const {
  latin = IsLatin();
  return text_;
}

bool CSentence::CanMergeWith(const CSentence& other) const {
  if (inline_object() || other.inline_object()) return false;
  if (!(format_ == other.format_)) return false;
  // A bare paragraph mark has no class of its own, so it merges with a run of either class.
  if (IsBareParagraphMark() || other.IsBareParagraphMark()) return true;
  return IsLatin() == other.IsLatin();
}

bool CSentence::HasFormat(const CharFormat& format, bool latin) const {
  return IsLatin() == latin && format_ == format;
}

void CSentence::SetFormat(const CharFormat& format) {
  format_ = format;
  if (format_.FollowObj) format_.FollowObj->SetParent(this);
}

void CSentence::SetInlineObject(std::unique_ptr<CBasicObj> object) {
  format_.FollowObj = std::move(object);
  if (format_.FollowObj) format_.FollowObj->SetParent(this);
}

bool CSentence::TrySetFontName(std::string_view face) {
  if (!IsLatin()) {
    if (face.empty()) return false;
    // A leading '@' is dropped before the test; a face of '@' alone leaves an empty name and is
    // accepted.
    std::string_view name = face.front() == '@' ? face.substr(1) : face;
    // A Latin face would draw Chinese characters as boxes.
    if (!name.empty() && name.front() >= 0x21 && name.front() <= 0x7E) return false;
  }
  format_.FontName = face;
  return true;
}

bool CSentence::TrySetSenMacro(std::string_view instruction) {
  // Only the check-box instruction is tested, and case-insensitively; every other instruction is
  // accepted. The run's plain text, trimmed of blanks, must equal kCheckBoxChar exactly.
  if (EqualsIgnoringAsciiCase(instruction, kCheckBoxInstruction) &&
      TrimBlanks(GetText()) != kCheckBoxChar) {
    return false;
  }
  format_.SetInstruction(instruction);
  return true;
}

void CSentence::SetSenMacro(ObjectView*, const std::string& instruction) {
  if (!TrySetSenMacro(instruction)) ShowCheckBoxRefused();
}

int32_t CSentence::GetFontHeight() const {
  if (const CBasicObj* object = inline_object()) return object->GetRect().Height() * 10;
  int32_t height = format_.FontHeight();
  // SenType 1 and 2 scale the height to three quarters by integer arithmetic, e.g. 120 becomes 90.
  return format_.SenType == 1 || format_.SenType == 2 ? height * 3 / 4 : height;
}

int CSentence::ApplyAttribute(ObjectView*, int code, int32_t value) {
  return format_.SetValue(code, value) ? 1 : 0;
}

}  // namespace vantre
