#include "engine/text/format_attributes.h"

#include <algorithm>
#include <array>

#include "engine/text/attribute_codes.h"
#include "engine/text/font_size.h"

namespace vantre {
namespace {

constexpr std::array kCharOrder{kAttrFontName,   kAttrFontNum,     kAttrFontColor,  kAttrWeight,
                                kAttrItalic,     kAttrCharMargin,  kAttrUnderLine,  kAttrDeleteLine,
                                kAttrCharScale,  kAttrSenType,     kAttrSenMacro,   kAttrFollowObj,
                                kAttrTextEffect, kAttrSenGroundColor, kAttrEmend};
constexpr std::array kRowOrder{kAttrLineSpace, kAttrAlignment, kAttrVerAlignment, kAttrFirstLineIndent};
constexpr std::array kBoxOrder{kAttrLeftMargin, kAttrTopMargin,  kAttrRightMargin,
                               kAttrBoxText1,   kAttrMenuReplace, kAttrFieldName,
                               kAttrRowLines,   kAttrRowLineColor, kAttrQuickMenu};

bool IsColorCode(int code) {
  return code == kAttrFontColor || code == kAttrSenGroundColor || code == kAttrRowLineColor;
}

// The attribute class that stores a numeric code.
std::unique_ptr<CAttribute> MakeNumeric(int code, int32_t value) {
  if (code == kAttrLineSpace) return std::make_unique<CAttrib_ToNxtRow>(value);
  if (IsColorCode(code)) return std::make_unique<CAttrib_Color>(code, static_cast<COLORREF>(value));
  return std::make_unique<CAttrib_Int>(code, value);
}

bool IsSkipped(const CAttribute* attribute) {
  return !attribute || DynamicCast<CAttrib_HyperLink>(attribute) != nullptr;
}

}  // namespace

void InsertAttribute(AttributeList& list, std::unique_ptr<CAttribute> attribute) {
  if (!attribute) return;
  int code = attribute->code();
  std::erase_if(list, [code](const std::unique_ptr<CAttribute>& a) { return a && a->code() == code; });
  list.insert(list.begin(), std::move(attribute));
}

AttributeList EncodeCharFormat(const CharFormat& format) {
  AttributeList list;
  for (int code : kCharOrder) {
    if (format.IsDefault(code)) continue;
    switch (code) {
      case kAttrFontName: InsertAttribute(list, std::make_unique<CAttrib_String>(code, format.FontName)); break;
      case kAttrSenMacro: InsertAttribute(list, std::make_unique<CAttrib_String>(code, format.SenMacro)); break;
      case kAttrFollowObj: InsertAttribute(list, CAttrib_FollowObj::Borrowing(format.FollowObj.get())); break;
      case kAttrEmend: InsertAttribute(list, std::make_unique<CAttrib_Emend>(format.Emend->Clone())); break;
      default: InsertAttribute(list, MakeNumeric(code, format.Value(code))); break;
    }
  }
  return list;
}

AttributeList EncodeRowFormat(const RowFormat& format) {
  AttributeList list;
  for (int code : kRowOrder) {
    if (!format.IsDefault(code)) InsertAttribute(list, MakeNumeric(code, format.Value(code)));
  }
  return list;
}

AttributeList EncodeTextBoxFormat(const TextBoxFormat& format) {
  AttributeList list;
  for (int code : kBoxOrder) {
    if (format.IsDefault(code)) continue;
    switch (code) {
      case kAttrBoxText1: InsertAttribute(list, std::make_unique<CAttrib_String>(code, format.BoxText1)); break;
      case kAttrFieldName: InsertAttribute(list, std::make_unique<CAttrib_String>(code, format.FieldName)); break;
      case kAttrQuickMenu: InsertAttribute(list, std::make_unique<CAttrib_String>(code, format.QuickMenu)); break;
      default: InsertAttribute(list, MakeNumeric(code, format.Value(code))); break;
    }
  }
  return list;
}

void DecodeCharFormat(AttributeList& list, CharFormat& format) {
  for (auto& attribute : list) {
    if (IsSkipped(attribute.get())) continue;
    int code = attribute->code();
    switch (code) {
      case kAttrFontName:
      case kAttrSenMacro:
        format.SetString(code, attribute->GetString());
        break;
      case kAttrFollowObj:
        if (auto* carrier = DynamicCast<CAttrib_FollowObj>(attribute.get())) format.FollowObj = carrier->TakeObject();
        break;
      case kAttrEmend:
        if (auto* carrier = DynamicCast<CAttrib_Emend>(attribute.get())) format.Emend = carrier->TakeHistory();
        break;
      case kAttrFontNum:
        format.FontNum = ConvertStoredFontNum(attribute->GetValue());
        break;
      default:
        format.SetValue(code, attribute->GetValue());
        break;
    }
  }
}

void DecodeRowFormat(const AttributeList& list, RowFormat& format) {
  for (const auto& attribute : list) {
    if (!IsSkipped(attribute.get())) format.SetValue(attribute->code(), attribute->GetValue());
  }
}

void DecodeTextBoxFormat(const AttributeList& list, TextBoxFormat& format) {
  for (const auto& attribute : list) {
    if (IsSkipped(attribute.get())) continue;
    int code = attribute->code();
    if (!format.SetString(code, attribute->GetString())) format.SetValue(code, attribute->GetValue());
  }
}

}  // namespace vantre
