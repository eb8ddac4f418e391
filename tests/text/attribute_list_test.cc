/*
 * Tests how character, row and text-box formats become attribute lists and back, and how each
 * attribute class is stored in an archive. The Encode functions build a list holding only fields
 * that differ from the default, InsertAttribute keeps one entry per code, and the Decode functions
 * write matching codes back into a format while skipping the rest. The archive tests compare exact
 * bytes built with StreamBuilder and then read them back through RoundTrip, so both the writer and
 * the reader of each record are pinned down. Ownership of the inline object and the revision
 * history is followed: the object is borrowed when encoding, copied when decoding a borrowed one,
 * and moved when decoding one the list owns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "archive_test_util.h"
#include "engine/text/attribute_codes.h"
#include "engine/text/format_attributes.h"

namespace vantre {
namespace {

using testing_util::Bytes;
using testing_util::RoundTrip;
using testing_util::StoreObject;
using testing_util::StreamBuilder;

// Attribute codes in list order, for comparing a list's layout with an expected sequence.
std::vector<int> Codes(const AttributeList& list) {
  std::vector<int> codes;
  for (const auto& a : list) codes.push_back(a->code());
  return codes;
}

// The class of each attribute, so a test can tell CAttrib_Int from CAttrib_Color or CAttrib_String
// even when they hold the same kind of value.
std::vector<const ClassInfo*> Classes(const AttributeList& list) {
  std::vector<const ClassInfo*> classes;
  for (const auto& a : list) classes.push_back(&a->GetClassInfo());
  return classes;
}

// Fifteen fields get values that differ from a default-constructed CharFormat, so each one
// produces an attribute. The history has one insertion entry whose time is checked again after
// decoding.
CharFormat EveryFieldSet() {
  CharFormat f;
  f.FontName = "Arial";
  f.FontNum = 12;
  f.FontColor = 0xFF;
  f.Weight = 700;
  f.Italic = 1;
  f.CharMargin = 3;
  f.UnderLine = 1;
  f.DeleteLine = 1;
  f.CharScale = 75;
  f.SenType = 1;
  f.SenMacro = "BEEP()";
  f.FollowObj = std::make_unique<CBasicObj>(CRect{0, 0, 50, 40});
  f.TextEffect = 2;
  f.SenGroundColor = 0x00FFFF;
  f.Emend = std::make_unique<CEmendInfo>();
  f.Emend->Append("ann", kEmendInsert, 38000.25);
  return f;
}

// Fifteen set fields give fifteen attributes, with the history (code 36) first and the font name
// (code 1) last. Strings use CAttrib_String, colours use CAttrib_Color and the inline object uses
// CAttrib_FollowObj.
TEST(AttributeListTest, CharFormatIsWrittenHeadFirstInReverseFieldOrder) {
  CharFormat f = EveryFieldSet();
  AttributeList list = EncodeCharFormat(f);
  EXPECT_EQ(Codes(list), (std::vector<int>{36, 32, 31, 29, 19, 11, 10, 9, 8, 7, 5, 4, 3, 2, 1}));
  const std::vector<const ClassInfo*> expected{
      &CAttrib_Emend::kClass,     &CAttrib_Color::kClass,  &CAttrib_Int::kClass,
      &CAttrib_FollowObj::kClass, &CAttrib_String::kClass, &CAttrib_Int::kClass,
      &CAttrib_Int::kClass,       &CAttrib_Int::kClass,    &CAttrib_Int::kClass,
      &CAttrib_Int::kClass,       &CAttrib_Int::kClass,    &CAttrib_Int::kClass,
      &CAttrib_Color::kClass,     &CAttrib_Int::kClass,    &CAttrib_String::kClass};
  EXPECT_EQ(Classes(list), expected);
  // The inline object is only borrowed for writing.
  EXPECT_EQ(DynamicCast<CAttrib_FollowObj>(list[3].get())->object(), f.FollowObj.get());
}

// A default format encodes to an empty list. Changing only the font colour yields exactly one
// CAttrib_Color under kAttrFontColor that carries that value.
TEST(AttributeListTest, OnlyNonDefaultFieldsAreWritten) {
  EXPECT_TRUE(EncodeCharFormat(CharFormat{}).empty());
  CharFormat red;
  red.FontColor = 0x0000FF;
  AttributeList list = EncodeCharFormat(red);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(&list[0]->GetClassInfo(), &CAttrib_Color::kClass);
  EXPECT_EQ(list[0]->code(), kAttrFontColor);
  EXPECT_EQ(list[0]->GetValue(), 0x0000FF);

  EXPECT_TRUE(EncodeRowFormat(RowFormat{}).empty());
  EXPECT_TRUE(EncodeTextBoxFormat(TextBoxFormat{}).empty());
}

// Four row fields give four attributes, ending in CAttrib_ToNxtRow. Nine assigned box fields give
// nine codes, of which the first is a string and the second a colour.
TEST(AttributeListTest, RowAndBoxFormatOrders) {
  AttributeList rows = EncodeRowFormat(RowFormat{30, 1, 0, -50});
  EXPECT_EQ(Codes(rows), (std::vector<int>{35, 6, 14, 15}));
  EXPECT_EQ(&rows[3]->GetClassInfo(), &CAttrib_ToNxtRow::kClass);

  TextBoxFormat box;
  box.LeftMargin = box.TopMargin = box.RightMargin = 15;
  box.BoxText1 = "menu";
  box.MenuReplace = 0;
  box.FieldName = "name";
  box.RowLines = 1;
  box.RowLineColor = 0xC0C0C0;
  box.QuickMenu = "|a|b|";
  AttributeList boxes = EncodeTextBoxFormat(box);
  EXPECT_EQ(Codes(boxes), (std::vector<int>{37, 34, 33, 28, 27, 26, 18, 17, 16}));
  EXPECT_EQ(&boxes[1]->GetClassInfo(), &CAttrib_Color::kClass);
  EXPECT_EQ(&boxes[0]->GetClassInfo(), &CAttrib_String::kClass);
}

// Inserting a code that is already present replaces that entry in place instead of appending, so
// Weight stays first with 400 and the list keeps two entries.
TEST(AttributeListTest, InsertReplacesAnAttributeOfTheSameCode) {
  AttributeList list;
  InsertAttribute(list, std::make_unique<CAttrib_Int>(kAttrWeight, 700));
  InsertAttribute(list, std::make_unique<CAttrib_Int>(kAttrItalic, 1));
  InsertAttribute(list, std::make_unique<CAttrib_Int>(kAttrWeight, 400));
  EXPECT_EQ(Codes(list), (std::vector<int>{kAttrWeight, kAttrItalic}));
  EXPECT_EQ(list[0]->GetValue(), 400);
}

// An unknown code, a CAttrib_HyperLink that reuses the weight code and a row-only code are mixed
// in. DecodeCharFormat ignores all three and still rebuilds every field, and the inline object
// comes back as a new copy because the encoded list only borrowed it. The object pointers are
// cleared before the rest is compared, and DecodeRowFormat picks up the row code from the same
// list.
TEST(AttributeListTest, DecodingRestoresEveryFieldAndSkipsForeignAttributes) {
  CharFormat original = EveryFieldSet();
  AttributeList list = EncodeCharFormat(original);
  InsertAttribute(list, std::make_unique<CAttrib_Int>(99, 7));               // unknown code
  list.push_back(std::make_unique<CAttrib_HyperLink>(kAttrWeight, 1, "x"));  // never decoded
  InsertAttribute(list, std::make_unique<CAttrib_Int>(kAttrLineSpace, 40));  // a row code

  CharFormat decoded;
  DecodeCharFormat(list, decoded);
  const CBasicObj* inlineObject = decoded.FollowObj.get();
  ASSERT_NE(inlineObject, nullptr);
  EXPECT_NE(inlineObject, original.FollowObj.get());  // a borrowed object is copied, never shared
  EXPECT_EQ(inlineObject->GetRect(), original.FollowObj->GetRect());
  decoded.FollowObj.reset();
  original.FollowObj.reset();
  EXPECT_TRUE(decoded == original);
  ASSERT_NE(decoded.Emend, nullptr);
  EXPECT_EQ(decoded.Emend->entries[0]->time, 38000.25);

  RowFormat row;
  DecodeRowFormat(list, row);
  EXPECT_EQ(row.LineSpace, 40);
}

// Stored size values that equal a known height become point codes (370 gives 10, 2540 gives 72).
// 400 has no match and stays as it is, and negative named codes pass through unchanged. A code
// below the named range still measures like -9, with height 370.
TEST(AttributeListTest, StoredSizeCodes) {
  struct Case {
    int32_t stored;
    int32_t decoded;
  } cases[] = {{370, 10}, {400, 400}, {-20, -20}, {-9, -9}, {2540, 72}};
  for (const Case& c : cases) {
    AttributeList list;
    InsertAttribute(list, std::make_unique<CAttrib_Int>(kAttrFontNum, c.stored));
    CharFormat f;
    DecodeCharFormat(list, f);
    EXPECT_EQ(f.FontNum, c.decoded) << c.stored;
  }
  CharFormat tiny;
  tiny.FontNum = -20;
  EXPECT_EQ(tiny.FontHeight(), 370);  // behaves as "五号"
}

// An attribute read from an archive owns its object, so decoding moves that object into the format
// instead of copying it, and the carrier is left empty.
TEST(AttributeListTest, ReadingOwnsTheInlineObjectAndMovesItIntoTheFormat) {
  RegisterTextClasses();
  CAttrib_FollowObj carrier(std::make_unique<CBasicObj>(CRect{1, 2, 3, 4}));
  auto read = RoundTrip(static_cast<const CAttribute&>(carrier));
  auto* readCarrier = DynamicCast<CAttrib_FollowObj>(read.get());
  ASSERT_NE(readCarrier, nullptr);
  const CBasicObj* readObject = readCarrier->object();
  ASSERT_NE(readObject, nullptr);
  AttributeList list;
  list.push_back(std::move(read));
  CharFormat f;
  DecodeCharFormat(list, f);
  EXPECT_EQ(f.FollowObj.get(), readObject);  // moved, not copied
  EXPECT_EQ(readCarrier->object(), nullptr);
}

// Each record is the class tag (the class name with schema 2000) followed by the fields shown. The
// code is a word, an int32 is four bytes in two's complement (-50 is 0xFFFFFFCE), text is a length
// byte followed by its bytes, a hyperlink number is a word (-2 is 0xFFFE), and a null inline
// object is a zero word. CAttrib_ToNxtRow writes code 15 for itself. Reading each record back
// keeps its class and writes the same bytes again.
TEST(AttributeClasses, Records) {
  CEmendInfo history;
  history.Append("a", kEmendDelete, 0.0);
  struct Case {
    std::unique_ptr<CAttribute> attribute;
    Bytes record;  // after the class tag
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<CAttribute>(7), StreamBuilder().Word(7).bytes()});
  cases.push_back({std::make_unique<CAttrib_String>(1, "Arial"),
                   StreamBuilder().Word(1).Text("Arial").bytes()});
  cases.push_back(
      {std::make_unique<CAttrib_Int>(35, -50), StreamBuilder().Word(35).DWord(0xFFFFFFCE).bytes()});
  cases.push_back(
      {std::make_unique<CAttrib_Color>(3, 0xFF), StreamBuilder().Word(3).DWord(0xFF).bytes()});
  cases.push_back(
      {std::make_unique<CAttrib_ToNxtRow>(40), StreamBuilder().Word(15).DWord(40).bytes()});
  cases.push_back({std::make_unique<CAttrib_HyperLink>(5, -2, "url"),
                   StreamBuilder().Word(5).Word(0xFFFE).Text("url").bytes()});
  cases.push_back(
      {std::make_unique<CAttrib_FollowObj>(), StreamBuilder().Word(29).Word(0).bytes()});
  // The history follows as a nested object: CEmendInfo with schema 2 and count 1, then a CEmend
  // with the author, kind 1, and the zero time as eight zero bytes.
  cases.push_back({std::make_unique<CAttrib_Emend>(history.Clone()), StreamBuilder()
                                                                         .Word(36)
                                                                         .NewClass("CEmendInfo", 2)
                                                                         .Word(1)
                                                                         .NewClass("CEmend", 1)
                                                                         .Text("a")
                                                                         .Word(1)
                                                                         .DWord(0)
                                                                         .DWord(0)
                                                                         .bytes()});
  for (const Case& c : cases) {
    const ClassInfo& cls = c.attribute->GetClassInfo();
    Bytes expected = StreamBuilder().NewClass(cls.name, 2000).Append(c.record).bytes();
    EXPECT_EQ(StoreObject(*c.attribute), expected) << cls.name;
    auto back = RoundTrip(*c.attribute);
    EXPECT_EQ(&back->GetClassInfo(), &cls);
    EXPECT_EQ(StoreObject(*back), expected) << cls.name;
  }
}

// Differs compares strings byte by byte and integers by value, and Assign takes the source's code
// as well as its value. A hyperlink counts as different only when both its number and its text
// differ. Cloning a carrier copies its object, but Differs looks at neither the object nor the
// history, so full and empty carriers compare equal, while Assign gives the copy its own equal
// history.
TEST(AttributeClasses, CloneAssignAndDiffers) {
  CAttrib_String face(1, "Arial");
  EXPECT_FALSE(face.Differs(*face.Clone()));
  EXPECT_TRUE(face.Differs(CAttrib_String(1, "arial")));  // byte-wise

  CAttrib_Int weight(4, 700);
  EXPECT_TRUE(weight.Differs(CAttrib_Int(4, 400)));
  CAttrib_Int other(5, 1);
  other.Assign(weight);
  EXPECT_EQ(other.code(), 4);
  EXPECT_EQ(other.GetValue(), 700);

  CAttrib_HyperLink link(5, 1, "a");
  EXPECT_FALSE(link.Differs(CAttrib_HyperLink(5, 2, "a")));  // only the number differs
  EXPECT_FALSE(link.Differs(CAttrib_HyperLink(5, 1, "b")));  // only the text differs
  EXPECT_TRUE(link.Differs(CAttrib_HyperLink(5, 2, "b")));

  CAttrib_FollowObj carrier(std::make_unique<CBasicObj>(CRect{0, 0, 5, 5}));
  auto cloned = carrier.Clone();
  const CBasicObj* clonedObject = DynamicCast<CAttrib_FollowObj>(cloned.get())->object();
  ASSERT_NE(clonedObject, nullptr);
  EXPECT_NE(clonedObject, carrier.object());
  EXPECT_FALSE(carrier.Differs(CAttrib_FollowObj()));

  CEmendInfo history;
  history.Append("a", kEmendInsert, 0.0);
  CAttrib_Emend marks(history.Clone());
  CAttrib_Emend copy;
  copy.Assign(marks);
  ASSERT_NE(copy.history(), nullptr);
  EXPECT_NE(copy.history(), marks.history());
  EXPECT_TRUE(copy.history()->SameAs(history));
  EXPECT_FALSE(marks.Differs(CAttrib_Emend()));
}

}  // namespace
}  // namespace vantre
