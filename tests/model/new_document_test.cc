// The new-document stream is the format's fixed test vector: 529 bytes, laid out field by field.
// Its one paragraph holds 26 "1" characters; a new document is the same document with that
// paragraph empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/text/text_obj.h"

namespace vantre {
namespace {

// Builds the expected bytes from the documented layout, independently of the writer.
class Expected {
 public:
  void Word(uint16_t v) { bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)}); }
  void DWord(uint32_t v) {
    bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
  }
  void Rect(int l, int t, int r, int b) {
    DWord(l);
    DWord(t);
    DWord(r);
    DWord(b);
  }
  void Text(const std::string& s) {
    bytes.push_back(static_cast<uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void NewClass(const std::string& name, uint16_t schema) {
    Word(0xFFFF);
    Word(schema);
    Word(static_cast<uint16_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
  }
  std::vector<uint8_t> bytes;
};

constexpr int kVectorCharacters = 26;

// `characters` "1" characters in the body text's only run.
std::vector<uint8_t> ExpectedNewDocument(int characters = kVectorCharacters) {
  Expected e;
  e.Word(1);
  e.Text("QWD DOCUMENT STREAM OF THE OFFICE COMPONENT, FORMAT 2004 R01");
  e.Word(2005);
  e.Word(134);
  e.DWord(1);
  e.Text("");
  e.DWord(0);
  e.Text("");
  e.Word(1);  // sheets
  e.NewClass("CWorkForm", 2005);
  e.Word(1);  // pages
  e.NewClass("CTablePage", 2002);
  e.Rect(3, 3, 797, 1126);
  e.DWord(0);
  e.DWord(0);
  e.Word(1);  // text flow
  e.NewClass("CTextObj", 2000);
  e.Rect(200, 200, 1900, 2770);
  e.DWord(0);
  e.DWord(0);
  e.DWord(1);  // NoFill
  e.Word(1);   // rows
  e.NewClass("CTextRow", 2000);
  e.Rect(15, 15, 1685, 52);
  e.Word(1);
  e.NewClass("CAttrib_Int", 2000);
  e.Word(35);
  e.DWord(2);
  e.Word(1);  // runs
  e.NewClass("CSentence", 2000);
  e.Rect(74, 0, 1670, 37);
  e.Word(0);
  std::string ones;
  for (int i = 0; i < characters; ++i) ones += std::string("1\0", 2);
  e.Text(ones);
  e.Word(3);  // the box margins, each a CAttrib_Int of the class with index 9
  for (uint16_t code : {18, 17, 16}) {
    e.Word(0x8009);
    e.Word(code);
    e.DWord(15);
  }
  e.Word(0);
  e.Word(0);
  e.DWord(0xE900);
  e.Text(Utf8ToGbk("工作表1"));
  e.Word(0);  // no background picture
  e.DWord(2100);
  e.DWord(2970);
  e.DWord(1);
  for (int i = 0; i < 4; ++i) e.DWord(200);
  e.DWord(0x00FFFFFF);
  e.DWord(1);
  e.DWord(100);
  e.Word(0);
  e.Word(0);
  for (uint32_t v : {0u, 5u, 1u, 0u, 150u, 170u, 0u, 1u, 65u, 0u, 1u, 0x00C0C0C0u, 1u}) e.DWord(v);
  e.Text("");
  e.Text("");
  e.Text(Utf8ToGbk("宋体"));
  e.Word(5000);
  e.DWord(0x00E1E1E1);
  e.DWord(0);
  for (int i = 0; i < 3; ++i) e.DWord(0);
  e.Word(1);
  e.NewClass("CDocInfo", 2002);
  e.DWord(0x3F800000);  // 1.0f
  for (int i = 0; i < 8; ++i) e.Text("");
  e.Word(0);
  e.DWord(0);
  e.Text("");
  return e.bytes;
}

TEST(NewDocumentStream, ANewDocumentIsTheVectorWithItsParagraphEmpty) {
  CVexaData doc;
  EXPECT_EQ(WriteNativeDocument(doc), ExpectedNewDocument(0));
  const CTextObj& column = *doc.SheetAt(0)->PageAt(0)->text_flow()[0];
  ASSERT_EQ(column.RowCount(), 1);
  EXPECT_EQ(column.RowAt(0)->GetFirstLineIndent(), 2);
  ASSERT_EQ(column.RowAt(0)->RunCount(), 1);
  EXPECT_EQ(column.RowAt(0)->RunAt(0)->text(), "");
  // So does a document emptied again after a read.
  ASSERT_TRUE(ReadNativeDocument(doc, ExpectedNewDocument(), "", false).ok());
  doc.NewDocument();
  EXPECT_EQ(WriteNativeDocument(doc), ExpectedNewDocument(0));
}

TEST(NewDocumentStream, ReadsBackIntoTheNewDocumentAndWritesBackUnchanged) {
  std::vector<uint8_t> bytes = ExpectedNewDocument();
  ASSERT_EQ(bytes.size(), 529u);
  CVexaData doc;
  doc.AddSheet("extra");  // the read must replace this content entirely
  ASSERT_TRUE(ReadNativeDocument(doc, bytes, "", false).ok());

  ASSERT_EQ(doc.SheetCount(), 1);
  const CWorkForm* sheet = doc.SheetAt(0);
  EXPECT_EQ(GbkToUtf8(sheet->SheetName), "工作表1");
  EXPECT_EQ(sheet->SheetId, 0xE900);
  ASSERT_EQ(sheet->PageCount(), 1);
  const CTablePage* page = sheet->PageAt(0);
  ASSERT_EQ(page->text_flow().size(), 1u);
  const CTextObj* column = page->text_flow()[0].get();
  EXPECT_EQ(column->GetRect(), (CRect{200, 200, 1900, 2770}));  // 170 x 257 mm at (20 mm, 20 mm)
  EXPECT_EQ(column->flow_index(), 0);
  EXPECT_TRUE(column->IsEditActive());
  EXPECT_EQ(column->page(), page);
  EXPECT_EQ(doc.doc_infos().size(), 1u);
  EXPECT_FALSE(doc.modified());
  ASSERT_EQ(column->RowCount(), 1);
  ASSERT_EQ(column->RowAt(0)->RunCount(), 1);
  EXPECT_EQ(GbkToUtf8(column->RowAt(0)->RunAt(0)->GetText()), std::string(kVectorCharacters, '1'));

  EXPECT_EQ(WriteNativeDocument(doc), bytes);
}

}  // namespace
}  // namespace vantre
