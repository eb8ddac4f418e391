// The character format of a run (also the default format of a text object and the text tool's input
// format). A value record: copying deep-copies the revision history and the inline object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/objects/basic_obj.h"
#include "engine/text/emend.h"

namespace vantre {

// 宋体, the face of every new run.
inline constexpr std::string_view kDefaultFaceName = "\xCB\xCE\xCC\xE5";
// A run background of this colour paints nothing.
constexpr COLORREF kNoBackground = 0xFFFFFF;
constexpr int32_t kNormalWeight = 400;
constexpr int32_t kNormalCharScale = 100;

struct CharFormat {
  // Field order is part of the format's identity: copies and comparisons walk it in this order.
  std::string FontName{kDefaultFaceName};
  COLORREF FontColor = 0;
  int32_t Weight = kNormalWeight;
  int32_t Italic = 0;
  int32_t CharMargin = 0;  // extra space after each character, 0.1 mm
  int32_t UnderLine = 0;
  int32_t DeleteLine = 0;
  int32_t CharScale =
      kNormalCharScale;  // glyph width in percent; kept as stored even when not positive
  int32_t SenType = 0;   // 0 normal, 1 superscript, 2 subscript
  std::string SenMacro;  // automatic instruction
  std::unique_ptr<CBasicObj> FollowObj;  // inline page object carried by the run
  COLORREF SenGroundColor = kNoBackground;
  int32_t TextEffect = 0;
  int32_t FontNum = kDefaultFontNum;
  std::unique_ptr<CEmendInfo> Emend;  // revision history; absent when never revised

  CharFormat() = default;
  CharFormat(const CharFormat& other);
  CharFormat& operator=(const CharFormat& other);
  CharFormat(CharFormat&&) noexcept = default;
  CharFormat& operator=(CharFormat&&) noexcept = default;
  ~CharFormat() = default;

  // All fields equal; strings byte-wise, histories by author and kind of each entry. Inline objects
  // are equal only when both are absent or both are the same object, so two runs each carrying an
  // object never count as one format.
  friend bool operator==(const CharFormat& a, const CharFormat& b);
  // Equal as operator== compares, leaving the inline objects out.
  bool SameExceptObject(const CharFormat& other) const;

  // Whether `code` names a numeric field of this record (every code but 1, 19, 29 and 36).
  static bool IsNumericCode(int code);
  // Sets the numeric field named by `code`; false for codes that are not numeric character codes.
  bool SetValue(int code, int32_t value);
  // Sets FontName (1) or SenMacro (19); false for other codes.
  bool SetString(int code, std::string_view value);
  // Stores an automatic instruction: a run with one is drawn blue; clearing it restores black text
  // without underline.
  void SetInstruction(std::string_view instruction);
  // Replaces the history by a deep copy of `history`, or clears it when given none.
  void SetEmend(const CEmendInfo* history);

  // The value of a numeric field, 0 for other codes.
  int32_t Value(int code) const;
  // Whether the field named by `code` holds its default. Codes not of this record count as default
  // (their value is 0).
  bool IsDefault(int code) const;

  // Character height in 0.01 mm of this format's size code.
  int32_t FontHeight() const;
};

}  // namespace vantre
