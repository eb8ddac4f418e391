/*
 * Converts the three format records to attribute lists and back. StoredAttributes walks a fixed
 * field order backwards and collects each field that differs from its default into a fixed-size
 * StoredList of plain entries. MakeList turns those entries into attribute objects, and WriteList
 * writes the same records straight to the archive. The Encode and Write entry points therefore
 * produce the same sequence. Decoding walks a list front to back and assigns each code it knows to
 * the record, so a later duplicate of a code overwrites an earlier one.
 */
#include "engine/text/format_attributes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/storage/archive.h"

#include "engine/text/attribute_codes.h"
#include "engine/text/font_size.h"

namespace vantre {
namespace {

// The order in which fields appear on disk, reversed. Its 15 entries are the longest order, which
// the 16 slots of StoredList cover.
constexpr std::array kCharOrder{
    kAttrFontName,   kAttrFontNum,   kAttrFontColor,  kAttrWeight,         kAttrItalic,
    kAttrCharMargin, kAttrUnderLine, kAttrDeleteLine, kAttrCharScale,      kAttrSenType,
    kAttrSenMacro,   kAttrFollowObj, kAttrTextEffect, kAttrSenGroundColor, kAttrEmend};
constexpr std::array kRowOrder{kAttrLineSpace, kAttrAlignment, kAttrVerAlignment,
                               kAttrFirstLineIndent};
constexpr std::array kBoxOrder{kAttrLeftMargin, kAttrTopMargin,    kAttrRightMargin,
                               kAttrBoxText1,   kAttrMenuReplace,  kAttrFieldName,
                               kAttrRowLines,   kAttrRowLineColor, kAttrQuickMenu};

// These three codes are stored as colour attributes, not plain integers, both by MakeAttribute and
// by NumericClassOf.
bool IsColorCode(int code) {
  return code == kAttrFontColor || code == kAttrSenGroundColor || code == kAttrRowLineColor;
}

// Null entries and hyperlink attributes carry nothing the records hold, so every decoder passes
// over them.
bool IsSkipped(const CAttribute* attribute) {
  return !attribute || DynamicCast<CAttrib_HyperLink>(attribute) != nullptr;
}

// One stored attribute of a format, before it becomes an object or a record.
// Left uninitialised by default: the lists are built on every save of every run, and only the
// entries in use are ever set and read.
struct StoredAttribute {
  // Only the member that matches the code is read: text for string codes, object for the inline
  // object, history for the revision history, and value for everything else.
  int code;
  int32_t value;
  const std::string* text;    // string codes
  const CBasicObj* object;    // the inline object
  const CEmendInfo* history;  // the revision history
};

// The stored attributes of a format in list order. Encoding walks the fields in the fixed order and
// inserts each at the head, so the list is that order reversed, defaults left out.
// At most one attribute per field, so a fixed array holds any list without allocating.
struct StoredList {
  std::array<StoredAttribute, 16> items;  // not value-initialised: see StoredAttribute
  size_t count = 0;
  size_t size() const { return count; }
  const StoredAttribute* begin() const { return items.data(); }
  const StoredAttribute* end() const { return items.data() + count; }
};

template <typename Code, size_t N, typename Format, typename Describe>
StoredList StoredAttributes(const std::array<Code, N>& order, const Format& format,
                            Describe describe) {
  static_assert(N <= 16);
  StoredList out;
  // Reverse iteration gives the head-inserted order. For example, with only the size and weight
  // set, the weight entry is added first, so the list reads weight, size.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (format.IsDefault(*it)) continue;
    StoredAttribute& a = out.items[out.count++];
    // Every slot is fully reset before describe runs, so a value entry always has null text.
    // MakeAttribute and WriteList test text first and depend on that.
    a = StoredAttribute{static_cast<int>(*it), 0, nullptr, nullptr, nullptr};
    describe(a);
  }
  return out;
}

StoredList StoredAttributesOf(const CharFormat& format) {
  // The pointers refer to the format's own members, so the StoredList must be used up while the
  // format is alive. The Encode and Write functions here do that within the same call.
  return StoredAttributes(kCharOrder, format, [&](StoredAttribute& a) {
    switch (a.code) {
      case kAttrFontName: a.text = &format.FontName; break;
      case kAttrSenMacro: a.text = &format.SenMacro; break;
      case kAttrFollowObj: a.object = format.FollowObj.get(); break;
      case kAttrEmend: a.history = format.Emend.get(); break;
      default: a.value = format.Value(a.code); break;
    }
  });
}

StoredList StoredAttributesOf(const RowFormat& format) {
  return StoredAttributes(kRowOrder, format,
                          [&](StoredAttribute& a) { a.value = format.Value(a.code); });
}

StoredList StoredAttributesOf(const TextBoxFormat& format) {
  return StoredAttributes(kBoxOrder, format, [&](StoredAttribute& a) {
    switch (a.code) {
      case kAttrBoxText1: a.text = &format.BoxText1; break;
      case kAttrFieldName: a.text = &format.FieldName; break;
      case kAttrQuickMenu: a.text = &format.QuickMenu; break;
      default: a.value = format.Value(a.code); break;
    }
  });
}

// Picks the same class MakeAttribute would create for a numeric code, so a written record names
// the class a loaded list would hold.
const ClassInfo& NumericClassOf(int code) {
  if (code == kAttrLineSpace) return CAttrib_ToNxtRow::kClass;
  if (IsColorCode(code)) return CAttrib_Color::kClass;
  return CAttrib_Int::kClass;
}

std::unique_ptr<CAttribute> MakeAttribute(const StoredAttribute& a) {
  if (a.text) return std::make_unique<CAttrib_String>(a.code, *a.text);
  if (a.code == kAttrFollowObj) return CAttrib_FollowObj::Borrowing(a.object);
  if (a.code == kAttrEmend)
    return std::make_unique<CAttrib_Emend>(a.history ? a.history->Clone() : nullptr);
  if (a.code == kAttrLineSpace) return std::make_unique<CAttrib_ToNxtRow>(a.value);
  if (IsColorCode(a.code))
    return std::make_unique<CAttrib_Color>(a.code, static_cast<COLORREF>(a.value));
  return std::make_unique<CAttrib_Int>(a.code, a.value);
}

AttributeList MakeList(const StoredList& stored) {
  AttributeList list;
  list.reserve(stored.size());
  for (const StoredAttribute& a : stored) list.push_back(MakeAttribute(a));
  return list;
}

// Writes the records the attribute objects would write, without making the objects: a document
// holds hundreds of thousands of formats and a save should not allocate for each value.
void WriteList(CArchive& ar, const StoredList& stored) {
  ar.WriteCount(static_cast<uint32_t>(stored.size()));
  for (const StoredAttribute& a : stored) {
    // Codes are written as 16-bit words.
    const uint16_t code = static_cast<uint16_t>(a.code);
    if (a.text) {
      ar.WriteRecord(CAttrib_String::kClass, [&] {
        ar.WriteWord(code);
        ar.WriteText(*a.text);
      });
    } else if (a.code == kAttrFollowObj) {
      ar.WriteRecord(CAttrib_FollowObj::kClass, [&] {
        ar.WriteWord(code);
        ar.WriteOwnedObject(a.object);
      });
    } else if (a.code == kAttrEmend) {
      ar.WriteRecord(CAttrib_Emend::kClass, [&] {
        ar.WriteWord(code);
        ar.WriteOwnedObject(a.history);
      });
    } else {
      ar.WriteRecord(NumericClassOf(a.code), [&] {
        ar.WriteWord(code);
        ar.WriteInt(a.value);
      });
    }
  }
}

}  // namespace

// Removes every earlier attribute of the same code, skipping null slots, before inserting, so the
// list holds that code once and the new attribute at the head. A null attribute leaves the list
// untouched.
void InsertAttribute(AttributeList& list, std::unique_ptr<CAttribute> attribute) {
  if (!attribute) return;
  int code = attribute->code();
  std::erase_if(list,
                [code](const std::unique_ptr<CAttribute>& a) { return a && a->code() == code; });
  list.insert(list.begin(), std::move(attribute));
}

AttributeList EncodeCharFormat(const CharFormat& format) {
  return MakeList(StoredAttributesOf(format));
}
AttributeList EncodeRowFormat(const RowFormat& format) {
  return MakeList(StoredAttributesOf(format));
}
AttributeList EncodeTextBoxFormat(const TextBoxFormat& format) {
  return MakeList(StoredAttributesOf(format));
}

void WriteCharFormatAttributes(CArchive& ar, const CharFormat& format) {
  WriteList(ar, StoredAttributesOf(format));
}
void WriteRowFormatAttributes(CArchive& ar, const RowFormat& format) {
  WriteList(ar, StoredAttributesOf(format));
}
void WriteTextBoxFormatAttributes(CArchive& ar, const TextBoxFormat& format) {
  WriteList(ar, StoredAttributesOf(format));
}

// The list is not const because the inline object and the history are taken out of their carriers
// rather than copied.
void DecodeCharFormat(AttributeList& list, CharFormat& format) {
  for (auto& attribute : list) {
    if (IsSkipped(attribute.get())) continue;
    int code = attribute->code();
    switch (code) {
      case kAttrFontName:
      case kAttrSenMacro: format.SetString(code, attribute->GetString()); break;
      case kAttrFollowObj:
        // The class check means an attribute with this code but another class sets nothing.
        if (auto* carrier = DynamicCast<CAttrib_FollowObj>(attribute.get()))
          format.FollowObj = carrier->TakeObject();
        break;
      case kAttrEmend:
        if (auto* carrier = DynamicCast<CAttrib_Emend>(attribute.get()))
          format.Emend = carrier->TakeHistory();
        break;
      // Runs through ConvertStoredFontNum, so for example a stored 370 becomes 10 points.
      case kAttrFontNum: format.FontNum = ConvertStoredFontNum(attribute->GetValue()); break;
      default: format.SetValue(code, attribute->GetValue()); break;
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
    // String codes are tried first; SetValue is used only when SetString reports that the code is
    // not one of its strings.
    if (!format.SetString(code, attribute->GetString()))
      format.SetValue(code, attribute->GetValue());
  }
}

}  // namespace vantre
