// Opening and saving local files by kind: native documents with their passwords and failures, text
// files in their encodings, RTF files, and the rules that keep foreign files from being
// overwritten.
#include <sys/stat.h>

#include "engine/base/text_unit.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/table/table_frame.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"
#include "tests/io/session_fixture.h"

namespace vantre {
namespace {

using testing::SessionTest;

// A new document's one paragraph is empty.
constexpr char kNewDocumentBody[] = "";

// A document whose body reads `utf8`, saved at `path` with `password`.
void SaveDocumentWithText(const std::string& path, const std::string& utf8,
                          const std::string& password = {}) {
  // A new CVexaData already has a sheet, a page, a text column, a row and a run. The UTF-8 text is
  // converted to GBK and then into stored form before it is set.
  CVexaData doc;
  CTextObj* column = doc.SheetAt(0)->PageAt(0)->text_flow()[0].get();
  column->RowAt(0)->RunAt(0)->SetText(PlainToStored(Utf8ToGbk(utf8)));
  doc.FilePassword = password;
  std::string message;
  // An ASSERT in a void helper only returns from the helper. The calling test carries on, and
  // later checks fail on the missing file.
  ASSERT_TRUE(WriteNativeFile(doc, path, &message));
}

void ChangeBody(CVexaData& doc, const std::string& utf8) {
  CTextObj* column = doc.SheetAt(0)->PageAt(0)->text_flow()[0].get();
  column->RowAt(0)->RunAt(0)->SetText(PlainToStored(Utf8ToGbk(utf8)));
  // Marking the document modified makes the next open or new-document command ask about saving
  // first.
  doc.SetModified(true);
}

// --- Native files
// -----------------------------------------------------------------------------------

TEST_F(SessionTest, NativeFileOpensAndBecomesTheFileName) {
  SaveDocumentWithText(Path("a.qwd"), "正文 text");
  ASSERT_TRUE(session_->OpenDocumentFile(Path("a.qwd"), "", false, false));
  EXPECT_EQ(Body(), "正文 text\n");
  EXPECT_EQ(doc_.file_name(), Path("a.qwd"));
  EXPECT_FALSE(doc_.foreign_origin());
  // A freshly opened native file is unmodified, has no foreign origin and keeps its path as the
  // file name.
  EXPECT_FALSE(doc_.modified());
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(SessionTest, AReadOnlyNativeFileOpensAndASaveOverItIsRefusedAsAWrite) {
  SaveDocumentWithText(Path("locked.qwd"), "kept");
  ASSERT_EQ(::chmod(Path("locked.qwd").c_str(), 0444), 0);
  const std::string before = Read(Path("locked.qwd"));
  ASSERT_TRUE(session_->OpenDocumentFile(Path("locked.qwd"), "", false, false));
  EXPECT_EQ(Body(), "kept\n");
  EXPECT_TRUE(ui_.messages.empty());
  ChangeBody(doc_, "changed");
  // The save is refused with the read-only message, the bytes on disk stay the same, and the
  // document stays modified.
  EXPECT_FALSE(session_->SaveDocument(Path("locked.qwd")));
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "无法对 locked.qwd 进行写操作，因为它是只读文件或已经被其他人打开。"});
  EXPECT_EQ(Read(Path("locked.qwd")), before);
  EXPECT_TRUE(doc_.modified());
}

// given is the password passed to the open, ask says whether a prompt is allowed, entries are the
// queued answers to prompts, and opens and prompts are the expected result and the expected number
// of prompts.
struct PasswordCase {
  const char* name;
  std::string given;
  bool ask;
  std::vector<std::string> entries;
  bool opens;
  size_t prompts;
};

class ProtectedFileTest : public SessionTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(ProtectedFileTest, OpensOnlyWithThePassword) {
  const PasswordCase& c = GetParam();
  SaveDocumentWithText(Path("secret.qwd"), "机密", "Abc");
  const std::string before = Read(Path("secret.qwd"));
  // Entries are queued in GBK, like the password given to the open. In the "Cancelled" case one
  // prompt is shown with no entry queued.
  for (const auto& entry : c.entries) ui_.password_entries.push_back(Utf8ToGbk(entry));

  EXPECT_EQ(session_->OpenDocumentFile(Path("secret.qwd"), Utf8ToGbk(c.given), false, c.ask),
            c.opens);
  EXPECT_EQ(ui_.password_titles.size(), c.prompts);
  if (c.opens) {
    EXPECT_EQ(Body(), "机密\n");
    EXPECT_EQ(doc_.file_name(), Path("secret.qwd"));
    return;
  }
  // A refused file leaves a new empty document without a file name, and no further message.
  EXPECT_EQ(Body(), kNewDocumentBody);
  EXPECT_TRUE(doc_.file_name().empty());
  EXPECT_TRUE(ui_.messages.empty());
  // So the next save asks for a name and cannot overwrite the protected file.
  EXPECT_FALSE(session_->SaveDocument(doc_.file_name()));
  EXPECT_EQ(ui_.save_filters.size(), 1u);
  EXPECT_EQ(Read(Path("secret.qwd")), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProtectedFileTest,
    ::testing::Values(PasswordCase{"GivenPassword", "Abc", true, {}, true, 0},
                      PasswordCase{"TypedPassword", "", true, {"Abc"}, true, 1},
                      PasswordCase{"Cancelled", "", true, {}, false, 1},
                      PasswordCase{"WrongPassword", "", true, {"abc"}, false, 1},
                      PasswordCase{"WrongPasswordWithoutPrompt", "abc", false, {}, false, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(SessionTest, NativeFilesThatCannotBeReadSayWhy) {
  // A folder with a native extension and a file whose head cannot be read both fail as "打开文档失败。",
  // while a missing path gets its own message.
  ASSERT_EQ(::mkdir(Path("folder.qwd").c_str(), 0700), 0);
  Write("broken.qwd", std::string("\x01\x00\x3c", 3) + "not a document");
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {Path("missing.qwd"), "无法找到该文件。\n请验证给出的路径和文件名是否正确。"},
      {Path("folder.qwd"), "打开文档失败。"},
      {Path("broken.qwd"), "打开文档失败。"},
  };
  for (const auto& c : cases) {
    ui_.messages.clear();
    EXPECT_FALSE(session_->OpenDocumentFile(c.path, "", false, false)) << c.path;
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.path;
    // Every failure leaves a new empty document without a file name.
    EXPECT_EQ(Body(), kNewDocumentBody);
    EXPECT_TRUE(doc_.file_name().empty());
  }
}

TEST_F(SessionTest, AnEmptyNativeFileOpensWithoutChangingTheContent) {
  Write("empty.qwd", "");
  SetBodyText("kept");
  // A zero-byte native file counts as opened: the body is left alone, but the path becomes the
  // file name.
  ASSERT_TRUE(session_->OpenNativeFile(Path("empty.qwd"), "", false, false));
  EXPECT_EQ(Body(), "kept\n");
  EXPECT_EQ(doc_.file_name(), Path("empty.qwd"));
}

TEST_F(SessionTest, OpeningOverAModifiedDocumentAsksFirst) {
  SaveDocumentWithText(Path("other.qwd"), "other");
  ChangeBody(doc_, "edited");
  // Cancel on the save prompt stops the open and keeps the edits. Answering No afterwards throws
  // the edits away and opens the file.
  ui_.answers = {Answer::Cancel};
  EXPECT_FALSE(session_->OpenNativeFile(Path("other.qwd"), "", false, false));
  EXPECT_EQ(Body(), "edited\n");
  EXPECT_TRUE(doc_.modified());
  EXPECT_EQ(Messages(), std::vector<std::string>{"文档已修改，是否保存？"});
  // back() is the icon of the last message, which here is the save prompt.
  EXPECT_EQ(ui_.icons.back(), MessageIcon::Question);

  ui_.answers = {Answer::No};
  EXPECT_TRUE(session_->OpenNativeFile(Path("other.qwd"), "", false, false));
  EXPECT_EQ(Body(), "other\n");
}

TEST_F(SessionTest, DialogsOfferTheirFiltersAndCancellingOpensNothing) {
  // With the third argument false and no path, no dialog appears and nothing opens. With it true,
  // each call records its filter and, having no path queued, opens nothing.
  EXPECT_FALSE(session_->OpenDocumentFile("", "", false, false));
  EXPECT_TRUE(ui_.open_filters.empty());
  EXPECT_FALSE(session_->OpenDocumentFile("", "", true, false));
  EXPECT_FALSE(session_->OpenNativeFile("", "", true, false));
  // OpenDocumentFile offers five kinds of file, while OpenNativeFile offers only the one kind.
  ASSERT_EQ(ui_.open_filters.size(), 2u);
  EXPECT_EQ(GbkToUtf8(ui_.open_filters[0]),
            "Ketto办公组件文件(*.qwd)|*.qwd|Vexa文件(*.pqn)|*.pqn|Word文件(*.doc)|*.doc|RTF文件(*."
            "rtf)|*.rtf|"
            "文本文件(*.txt)|*.txt||");
  EXPECT_EQ(GbkToUtf8(ui_.open_filters[1]), "Vexa文件(*.pqn)|*.pqn||");

  // A native document saved under a .pqn name opens like a .qwd one.
  SaveDocumentWithText(Path("chosen.pqn"), "chosen");
  ui_.open_paths = {Path("chosen.pqn")};
  EXPECT_TRUE(session_->OpenDocumentFile("", "", true, false));
  EXPECT_EQ(Body(), "chosen\n");
}

// --- Text files
// -------------------------------------------------------------------------------------

struct TextFileCase {
  const char* name;
  const char* file;
  std::string bytes;
  const char* body;
};

class TextFileTest : public SessionTest, public ::testing::WithParamInterface<TextFileCase> {};

TEST_P(TextFileTest, OpensAsAForeignDocument) {
  const std::string path = Write(GetParam().file, GetParam().bytes);
  ASSERT_TRUE(session_->OpenDocumentFile(path, "", false, false));
  EXPECT_EQ(Body(), GetParam().body);
  EXPECT_TRUE(doc_.foreign_origin());
  // An imported document has no file name, so a save must ask for one. import_source keeps the
  // path it came from.
  EXPECT_TRUE(doc_.file_name().empty());
  EXPECT_EQ(session_->import_source(), path);
  EXPECT_TRUE(ui_.messages.empty());
  // Every paragraph keeps the new document's two-character indent.
  const CTextObj* column = doc_.SheetAt(0)->PageAt(0)->text_flow()[0].get();
  // Each row is checked, so every wrapped row of every paragraph must carry an indent of 2.
  for (const auto& row : column->rows()) EXPECT_EQ(row->format().FirstLineIndent, 2);
}

// CRLF, LF and a lone CR each end a paragraph, and the last paragraph gets its own "\n". The
// UTF-16 case needs its explicit length of 8 because of its NUL bytes. The extension is matched
// regardless of case.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileTest,
    ::testing::Values(
        TextFileCase{"Gbk", "gbk.txt", "\xb5\xda\xd2\xbb\xb6\xce\r\n\xb5\xda\xb6\xfe\xb6\xce",
                     "第一段\n第二段\n"},
        TextFileCase{"Utf8", "utf8.txt", "第一段 one\n第二段 two\r最后",
                     "第一段 one\n第二段 two\n最后\n"},
        TextFileCase{"Utf16", "utf16.txt", std::string("\xff\xfe\x2d\x4e\n\0a\0", 8), "中\na\n"},
        TextFileCase{"CapitalExtension", "NOTE.TXT", "Latin only", "Latin only\n"}),
    [](const auto& info) { return info.param.name; });

// What outside text loses on the way in is said once per import, with the count.
TEST_F(SessionTest, CharactersAnImportCannotKeepAreCountedAndToldOnce) {
  const struct {
    const char* file;
    std::string bytes;
    const char* body;
    size_t lost;
  } cases[] = {
      {"emoji.txt", "笑\xf0\x9f\x98\x80 \xe2\x80\xa2 点", "笑? ? 点\n", 2},
      {"nul-utf8.txt", std::string("中\0文\0", 8), "中文\n", 2},
      {"nul-gbk.txt", std::string("\xd6\xd0\0x", 4), "中x\n", 1},
      {"odd-utf16.txt",
       std::string("\xff\xfe\x2d\x4e\x3d\xd8\x00\xde"
                   "a",
                   9),
       "中?\n", 2},
      {"bullet.rtf", "{\\rtf1\\ansi\\ansicpg936 \\u8226? item \\u-10179?\\u-8704?\\par}",
       "? item ?\n", 2},
      {"clean.txt", "干净的文字", "干净的文字\n", 0},
  };
  for (const auto& c : cases) {
    ui_.messages.clear();
    // Clearing the flag stops the open from asking to save the previous import, so the expected
    // message list holds only the loss warning.
    doc_.SetModified(false);
    ASSERT_TRUE(session_->OpenDocumentFile(Write(c.file, c.bytes), "", false, false)) << c.file;
    EXPECT_EQ(Body(), c.body) << c.file;
    std::vector<std::string> expected;
    // Nothing lost means no message at all, as the clean.txt case checks.
    if (c.lost > 0) {
      expected.push_back("有 " + std::to_string(c.lost) +
                         " 个字符无法按原样保留（表情符号等 GBK 编码没有的字符、NUL "
                         "等控制字符、不完整或无效的字符），已替换为“?”或略去。");
    }
    EXPECT_EQ(Messages(), expected) << c.file;
  }
}

TEST_F(SessionTest, ImportedTextIsLaidOutOverAsManyPagesAsItNeeds) {
  std::string text, expected;
  for (int i = 0; i < 300; ++i) {
    const std::string line = "第" + std::to_string(i) +
                             "段：一段足够长的中文文字，让它在一行里放不下，必须折成好几行才能排完"
                             "。再加一句话，确保它比栏宽更长。";
    text += line + "\n";
    expected += line + "\n";
  }
  ASSERT_TRUE(session_->OpenDocumentFile(Write("long.txt", text), "", false, false));
  EXPECT_EQ(Body(), expected);
  const CWorkForm* sheet = doc_.SheetAt(0);
  // 300 long paragraphs fill more than three pages of the first sheet.
  EXPECT_GT(sheet->PageCount(), 3);
  // Paragraphs became rows of the column width: more rows than paragraphs.
  const CTextObj* column = sheet->PageAt(0)->text_flow()[0].get();
  EXPECT_GT(column->RowCount(), 1);
  // Row 1 continues paragraph 0, so the paragraph was wrapped, and row 0 has been given a real
  // height by layout.
  EXPECT_FALSE(column->RowAt(1)->StartsParagraph());
  EXPECT_GT(column->RowAt(0)->GetRect().bottom, 0);
}

TEST_F(SessionTest, AMissingTextFileFailsSilentlyLeavingANewDocument) {
  SetBodyText("before");
  EXPECT_FALSE(session_->OpenDocumentFile(Path("missing.txt"), "", false, false));
  // Unlike a missing native file, a missing text file shows no message. The document is still
  // reset.
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(Body(), kNewDocumentBody);
}

TEST_F(SessionTest, ImportingTextInsertsItAtTheCaret) {
  ChangeBody(doc_, "before after");
  CTextObj* column = doc_.SheetAt(0)->PageAt(0)->text_flow()[0].get();
  // The caret is placed inside the row so that the import lands between "before " and "after", as
  // the expected body shows.
  column->set_caret({0, 0, 14});
  ASSERT_TRUE(session_->ImportTextFile(Write("insert.txt", "inserted\nnew paragraph ")));
  // The newline in the file splits the paragraph, and its trailing text joins "after" in the same
  // paragraph.
  EXPECT_EQ(Body(), "before inserted\nnew paragraph after\n");
  EXPECT_TRUE(doc_.modified());
  // Importing into the open document marks it modified but does not make it foreign.
  EXPECT_FALSE(doc_.foreign_origin());
}

TEST_F(SessionTest, AnUnknownKindFailsWithoutAMessageAfterTheDocumentWasEmptied) {
  Write("data.xyz", "whatever");
  ChangeBody(doc_, "edited");
  ui_.answers = {Answer::No};
  // After the No answer the document is emptied, and only then is the kind found unknown. The open
  // fails with no message beyond the save prompt.
  EXPECT_FALSE(session_->OpenDocumentFile(Path("data.xyz"), "", false, false));
  EXPECT_EQ(Messages(), std::vector<std::string>{"文档已修改，是否保存？"});
  EXPECT_EQ(Body(), kNewDocumentBody);
}

// --- RTF files
// --------------------------------------------------------------------------------------

TEST_F(SessionTest, RtfFileOpensWithItsFormatsAndPageSetup) {
  const std::string path = Write(
      "doc.rtf",
      "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
      "\\paperw16838\\paperh11906\\landscape\\margl1440\n"
      "\\pard\\qc\\b\\'b1\\'ea\\'cc\\'e2\\par\\pard\\plain\\fi420\\fs21 \\'d5\\'fd\\'ce\\'c4 "
      "text\\par}");
  ASSERT_TRUE(session_->OpenDocumentFile(path, "", false, false));
  EXPECT_EQ(Body(), "标题\n正文 text\n");
  const CWorkForm* sheet = doc_.SheetAt(0);
  // 16838 twips is 297 mm and is expected as 2970, so page sizes are in tenths of a millimetre.
  // Likewise 11906 gives 2100, and \margl1440, one inch or 25.4 mm, gives 254. \landscape gives
  // orientation 2.
  EXPECT_EQ(sheet->PageWidth, 2970);
  EXPECT_EQ(sheet->PageHeight, 2100);
  EXPECT_EQ(sheet->PageOrient, 2);
  EXPECT_EQ(sheet->PageLeftMargin, 254);
  const CTextObj* column = sheet->PageAt(0)->text_flow()[0].get();
  ASSERT_GE(column->RowCount(), 2);
  EXPECT_EQ(column->RowAt(0)->format().Alignment, kAlignCenter);
  EXPECT_EQ(column->RowAt(0)->RunAt(0)->format().Weight, 700);
  // \fi420 with \fs21 is expected as an indent of 2: 420 twips over a 10.5-point, 210-twip
  // character.
  EXPECT_EQ(column->RowAt(1)->format().FirstLineIndent, 2);
  // \pard resets the paragraph, so the centring of the title does not carry over to the second
  // paragraph.
  EXPECT_EQ(column->RowAt(1)->format().Alignment, kAlignLeft);
  EXPECT_TRUE(doc_.foreign_origin());
}

TEST_F(SessionTest, ADamagedRtfFileSaysSoAndKeepsWhatWasRead) {
  const std::string path = Write("cut.rtf", "{\\rtf1 kept text {\\b more");
  EXPECT_FALSE(session_->OpenDocumentFile(path, "", false, false));
  EXPECT_EQ(Messages(), std::vector<std::string>{"打开文档失败。"});
  // The truncated file fails with a message, but the text read before the cut stays in the body,
  // and the document is not marked foreign.
  EXPECT_EQ(Body(), "kept text more\n");
  EXPECT_FALSE(doc_.foreign_origin());
}

// The texts of the cells of every table the first sheet's body text carries, table by table.
std::vector<std::vector<std::string>> CarriedCellTexts(const CVexaData& doc) {
  // Walks every page, column, row and run of the first sheet. Each run whose inline object is a
  // CTableFrame adds one table, with its cell texts in the order cells() gives them.
  std::vector<std::vector<std::string>> tables;
  for (const auto& page : doc.SheetAt(0)->pages()) {
    for (const auto& column : page->text_flow()) {
      for (const auto& row : column->rows()) {
        for (const auto& run : row->runs()) {
          const auto* table = DynamicCast<CTableFrame>(run->inline_object());
          if (!table) continue;
          tables.emplace_back();
          for (const auto& cell : table->cells())
            tables.back().push_back(GbkToUtf8(cell->GetText()));
        }
      }
    }
  }
  return tables;
}

TEST_F(SessionTest, RtfTablesOpenIntoTheBodyTextAndSurviveASaveAndReopen) {
  // There are three rows of two cells. \clvmgf starts a vertical merge in the first column and
  // \clvmrg continues it, so one table of five cells is expected: "中", "b", the merged "c", "d\re"
  // and "f". A \par inside a cell becomes "\r".
  const std::string path =
      Write("tables.rtf",
            "{\\rtf1\\ansi\\ansicpg936 before\\par\n"
            "\\trowd\\cellx1440\\cellx2880\\pard\\intbl \\'d6\\'d0\\cell {\\b b}\\cell\\row\n"
            "\\trowd\\clvmgf\\cellx1440\\cellx2880\\pard\\intbl c\\cell d\\par e\\cell\\row\n"
            "\\trowd\\clvmrg\\cellx1440\\cellx2880\\pard\\intbl\\cell f\\cell\\row\n"
            "\\pard after\\par}");
  ASSERT_TRUE(session_->OpenDocumentFile(path, "", false, false));
  const std::vector<std::vector<std::string>> expected{{"中", "b", "c", "d\re", "f"}};
  EXPECT_EQ(CarriedCellTexts(doc_), expected);
  // The tables must survive a round trip through the native format, and the text around them must
  // keep its place.
  ASSERT_TRUE(session_->SaveDocument(Path("tables.qwd")));
  ASSERT_TRUE(session_->OpenDocumentFile(Path("tables.qwd"), "", false, false));
  EXPECT_EQ(CarriedCellTexts(doc_), expected);
  const std::string body = Body();
  EXPECT_EQ(body.find("before"), 0u) << body;
  EXPECT_NE(body.find("after"), std::string::npos) << body;
}

// --- Saving
// -----------------------------------------------------------------------------------------

TEST_F(SessionTest, SavingAnImportWithItsOwnPathAsksForANativeName) {
  const std::string rtf = Write("letter.rtf", "{\\rtf1 Dear reader\\par}");
  const std::string before = Read(rtf);
  ASSERT_TRUE(session_->OpenDocumentFile(rtf, "", false, false));

  // Saving an import over its own source shows the dialog with the native filter and default
  // extension "qwd". No path is queued, so the save fails and the RTF keeps its bytes.
  EXPECT_FALSE(session_->SaveDocument(rtf));
  ASSERT_EQ(ui_.save_filters.size(), 1u);
  EXPECT_EQ(GbkToUtf8(ui_.save_filters[0]), "Vexa文件(*.pqn)|*.pqn||");
  EXPECT_EQ(ui_.save_extensions[0], "qwd");
  EXPECT_EQ(Read(rtf), before);

  // A name typed without an extension takes ".qwd".
  ui_.save_paths = {Path("letter")};
  // The typed name "letter" becomes "letter.qwd", and the document then belongs to that file,
  // unmodified and no longer foreign.
  ASSERT_TRUE(session_->SaveDocument(rtf));
  EXPECT_EQ(Read(rtf), before);
  EXPECT_EQ(doc_.file_name(), Path("letter.qwd"));
  EXPECT_FALSE(doc_.foreign_origin());
  EXPECT_FALSE(doc_.modified());
  CVexaData again;
  ASSERT_TRUE(ReadNativeFile(again, Path("letter.qwd"), "", false).ok());
  EXPECT_EQ(GbkToUtf8(BodyTextOfDocument(again)), "Dear reader\n");
}

TEST_F(SessionTest, SavingAnImportUnderAnotherNameWritesThere) {
  const std::string txt = Write("notes.txt", "notes");
  ASSERT_TRUE(session_->OpenDocumentFile(txt, "", false, false));
  // A save to a different path writes there directly, without a dialog, and leaves the source file
  // as it was.
  ASSERT_TRUE(session_->SaveDocument(Path("notes.qwd")));
  EXPECT_EQ(Read(txt), "notes");
  EXPECT_EQ(doc_.file_name(), Path("notes.qwd"));
  EXPECT_TRUE(ui_.save_filters.empty());
}

TEST_F(SessionTest, AFailedSaveKeepsTheFileNameTheModifiedFlagAndTheOldFile) {
  SaveDocumentWithText(Path("kept.qwd"), "old");
  ASSERT_TRUE(session_->OpenDocumentFile(Path("kept.qwd"), "", false, false));
  ChangeBody(doc_, "new");
  // The folder does not exist, so the write fails with a message. The file name, the modified flag
  // and the old file are all kept.
  EXPECT_FALSE(session_->SaveDocument(Path("no-such-folder/x.qwd")));
  EXPECT_EQ(Messages(), std::vector<std::string>{"保存文档失败。"});
  EXPECT_EQ(doc_.file_name(), Path("kept.qwd"));
  EXPECT_TRUE(doc_.modified());
  CVexaData again;
  ASSERT_TRUE(ReadNativeFile(again, Path("kept.qwd"), "", false).ok());
  EXPECT_EQ(GbkToUtf8(BodyTextOfDocument(again)), "old\n");
}

// answer is the reply to the save prompt, and hasFileName decides whether the document first comes
// from a named file. saveAs is the path the save dialog returns, and emptied is the expected
// result.
struct NewDocumentCase {
  const char* name;
  Answer answer;
  bool hasFileName;
  std::optional<std::string> saveAs;  // the save dialog's answer
  bool emptied;
};

class NewDocumentCommandTest : public SessionTest,
                               public ::testing::WithParamInterface<NewDocumentCase> {};

TEST_P(NewDocumentCommandTest, AsksToSaveAndStopsWhenTheWantedSaveFails) {
  const NewDocumentCase& c = GetParam();
  if (c.hasFileName) {
    SaveDocumentWithText(Path("named.qwd"), "saved");
    ASSERT_TRUE(session_->OpenDocumentFile(Path("named.qwd"), "", false, false));
  }
  ChangeBody(doc_, "changed");
  ui_.answers = {c.answer};
  // With no saveAs, no path is queued, so the save dialog yields nothing.
  if (c.saveAs) ui_.save_paths = {Path(*c.saveAs)};
  // The command answers whether the document was emptied. A wanted save that fails stops it and
  // keeps the edits.
  EXPECT_EQ(session_->NewDocumentCommand(), c.emptied);
  EXPECT_EQ(Messages().at(0), "文档已修改，是否保存？");
  EXPECT_EQ(Body(), c.emptied ? kNewDocumentBody : "changed\n");
  if (c.emptied) {
    EXPECT_TRUE(doc_.file_name().empty());
  }
  // A "Yes" that emptied the document must have written the edits either to the existing name or
  // to the chosen one.
  if (c.answer == Answer::Yes && c.emptied) {  // the save went where the user wanted
    CVexaData saved;
    const std::string path = c.hasFileName ? Path("named.qwd") : Path(*c.saveAs);
    ASSERT_TRUE(ReadNativeFile(saved, path, "", false).ok());
    EXPECT_EQ(GbkToUtf8(BodyTextOfDocument(saved)), "changed\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewDocumentCommandTest,
    ::testing::Values(NewDocumentCase{"No", Answer::No, false, std::nullopt, true},
                      NewDocumentCase{"YesWithAName", Answer::Yes, true, std::nullopt, true},
                      NewDocumentCase{"YesChoosingAName", Answer::Yes, false, "chosen.qwd", true},
                      NewDocumentCase{"YesThenCancel", Answer::Yes, false, std::nullopt, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(SessionTest, WithoutAViewTheDocumentCannotBeEmptied) {
  // A session with no view refuses both the new-document command and an open, and leaves the
  // document as it was.
  DocumentSession viewless(doc_, nullptr);
  ChangeBody(doc_, "kept");
  EXPECT_FALSE(viewless.NewDocumentCommand());
  Write("a.txt", "text");
  EXPECT_FALSE(viewless.OpenDocumentFile(Path("a.txt"), "", false, false));
  EXPECT_EQ(Body(), "kept\n");
}

}  // namespace
}  // namespace vantre
