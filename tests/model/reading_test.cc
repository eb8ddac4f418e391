// Reading documents: refusal, passwords, post-load fix-ups, and saves that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/app_settings.h"
#include "engine/base/gbk.h"
#include "engine/model/document_head.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/text/text_obj.h"
#include "tests/model/scripted_ui.h"

namespace vantre {
namespace {

using testing::ScriptedUi;

std::vector<uint8_t> Bytes(CVexaData& doc) { return WriteNativeDocument(doc); }

bool Contains(const std::vector<uint8_t>& bytes, const std::string& needle) {
  return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

TEST(Reading, ANewerFormatIsRefusedWithTheMessageAndLeavesANewDocument) {
  ScriptedUi ui;
  CVexaData source;
  // The second sheet makes a loaded read visible: a refused read must leave doc as a new document
  // with a single sheet.
  source.AddSheet("second");
  std::vector<uint8_t> bytes = Bytes(source);
  bytes[63] = 0xD6;  // FormatVersion 2006
  CVexaData doc;
  doc.set_file_name("/tmp/old.qwd");
  // With true as the last argument the reader may use the scripted UI: here it shows one warning,
  // and in the password test it prompts.
  ReadResult result = ReadNativeDocument(doc, bytes, "", true);
  EXPECT_EQ(result.status, ReadStatus::Refused);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(GbkToUtf8(ui.messages[0]),
            "低版本办公组件不能打开高版本办公组件做的文件！\n办公组件将自动关闭。");
  EXPECT_EQ(ui.icons[0], MessageIcon::Warning);
  // Refusal resets doc to a new document, so it has one sheet and loses the file name set before
  // the read.
  EXPECT_EQ(doc.SheetCount(), 1);
  EXPECT_EQ(doc.file_name(), "");
}

TEST(Reading, TheFilePasswordIsStoredScrambledAndCheckedExactly) {
  CVexaData source;
  // Set before writing; the next check shows the stream never holds this text as plain bytes.
  source.FilePassword = "Secret7";
  std::vector<uint8_t> bytes = Bytes(source);
  EXPECT_FALSE(Contains(bytes, "Secret7"));

  {
    ScriptedUi ui;
    CVexaData doc;
    // A matching supplied password opens the file without a prompt and stays on the document.
    EXPECT_TRUE(ReadNativeDocument(doc, bytes, "Secret7", false).ok())
        << "the given password opens it";
    EXPECT_EQ(doc.FilePassword, "Secret7");
    EXPECT_TRUE(ui.password_titles.empty());
  }
  {
    ScriptedUi ui;
    CVexaData doc;
    // Comparison is case-sensitive, and with false as the last argument a wrong password is
    // refused without asking the user.
    EXPECT_EQ(ReadNativeDocument(doc, bytes, "secret7", false).status, ReadStatus::Refused)
        << "case matters and no prompt may be shown";
    EXPECT_TRUE(ui.password_titles.empty());
  }
  {
    ScriptedUi ui;
    ui.password_entries = {"SECRET7"};  // the prompt answers false for a wrong entry, like a cancel
    CVexaData doc;
    // The extra sheet shows that a refused read resets doc to one sheet rather than keeping what
    // it held.
    doc.AddSheet("kept?");
    EXPECT_EQ(ReadNativeDocument(doc, bytes, "", true).status, ReadStatus::Refused);
    ASSERT_EQ(ui.password_titles.size(), 1u);
    EXPECT_EQ(GbkToUtf8(ui.password_titles[0]), "文件密码");
    EXPECT_EQ(doc.SheetCount(), 1);
    EXPECT_TRUE(doc.FilePassword.empty());
  }
  {
    ScriptedUi ui;
    // When no password is passed, the prompt's answer is checked, and a correct entry opens the
    // file.
    ui.password_entries = {"Secret7"};
    CVexaData doc;
    EXPECT_TRUE(ReadNativeDocument(doc, bytes, "", true).ok());
  }
}

// Files the editor saved carry its product mark in place of the stream's header; both heads read
// the same document, and a head that is neither is still refused.
TEST(Reading, EitherHeadReadsTheSameDocument) {
  ScriptedUi ui;
  CVexaData source;
  source.AddSheet("second");
  const std::vector<uint8_t> plain = Bytes(source);
  // withHead overwrites the first bytes of a copy of this stream, so plain itself stays unchanged
  // for every case.
  ASSERT_TRUE(StartsWithHead(plain, ComponentHeader()));
  auto withHead = [&](std::span<const uint8_t> head) {
    std::vector<uint8_t> bytes = plain;
    std::copy(head.begin(), head.end(), bytes.begin());
    return bytes;
  };
  std::vector<uint8_t> almostMark(ProductMark().begin(), ProductMark().end());
  // This differs from the product mark only in its last byte, so reading must compare the whole
  // mark to refuse it.
  almostMark.back() = '7';
  // A head with no document after it must fail rather than give an empty document.
  const std::vector<uint8_t> onlyTheMark(ProductMark().begin(), ProductMark().end());
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool reads;
  } cases[] = {
      {"component header", plain, true},
      {"product mark", withHead(ProductMark()), true},
      {"another mark", withHead(almostMark), false},
      {"the mark and nothing after it", onlyTheMark, false},
  };
  for (const Case& c : cases) {
    CVexaData doc;
    // A snapshot taken before reading shows that the reader leaves its input bytes as they were.
    const std::vector<uint8_t> given = c.bytes;
    ReadResult result = ReadNativeDocument(doc, c.bytes, "", false);
    EXPECT_EQ(result.ok(), c.reads) << c.name;
    // A default CVexaData has one sheet and the source has two, so the count tells whether the
    // body was really loaded.
    EXPECT_EQ(doc.SheetCount(), c.reads ? 2 : 1) << c.name;
    EXPECT_EQ(c.bytes, given) << c.name << ": the bytes read are not changed";
  }
}

TEST(Reading, PasswordsNotStartingWithPrintableAsciiAreDropped) {
  // After a write and read, "abc" and the one led by CR LF are kept, while the GBK text, the one
  // led by byte 0x01 and the empty one come back empty.
  struct Case {
    std::string password;
    bool kept;
  } cases[] = {
      {"abc", true}, {"\r\nabc", true}, {Utf8ToGbk("密码"), false}, {"\x01x", false}, {"", false},
  };
  for (const Case& c : cases) {
    CVexaData source;
    source.SheetAt(0)->SheetPassword = c.password;
    std::vector<uint8_t> bytes = Bytes(source);
    CVexaData doc;
    ASSERT_TRUE(ReadNativeDocument(doc, bytes, "", false).ok());
    EXPECT_EQ(doc.SheetAt(0)->SheetPassword, c.kept ? c.password : std::string())
        << GbkToUtf8(c.password);
  }
}

TEST(Reading, SheetIdsAreReassignedAndObjectsNamedAfterLoad) {
  CVexaData source;
  source.AddSheet("b");
  // Stored ids are not kept: after reading, the sheets are numbered 0xE900 and 0xE901 in order,
  // whatever ids were written.
  source.SetSheetId(0, 0xF000);
  source.SetSheetId(1, 0xF100);
  CTablePage* page = source.SheetAt(0)->PageAt(0);
  for (int i = 0; i < 3; ++i)
    page->AddObject(nullptr, std::make_unique<CTextObj>(CRect{0, 0, 100, 100}));
  page->objects()[1]->SetObjectName("Named");
  std::vector<uint8_t> bytes = Bytes(source);

  CVexaData doc;
  ASSERT_TRUE(ReadNativeDocument(doc, bytes, "", false).ok());
  EXPECT_EQ(doc.SheetIdAt(0), 0xE900);
  EXPECT_EQ(doc.SheetIdAt(1), 0xE901);
  const CWorkForm* sheet = doc.SheetAt(0);
  // With a stored counter of zero, reading sets it to the object count and names each unnamed
  // object Obj plus its one-based position, so objects 1 and 3 become Obj1 and Obj3.
  EXPECT_EQ(sheet->ObjectCounter, 3);
  const auto& objects = sheet->PageAt(0)->objects();
  EXPECT_EQ(objects[0]->GetObjectName(), "Obj1");
  EXPECT_EQ(objects[1]->GetObjectName(), "Named");
  EXPECT_EQ(objects[2]->GetObjectName(), "Obj3");
  // Reading also makes the first sheet current.
  EXPECT_EQ(doc.current_sheet(), doc.SheetAt(0));

  // A counter stored non-zero is trusted and no names are given.
  doc.SheetAt(0)->ObjectCounter = 9;
  // Writing the read document again with a non-zero counter shows the naming step is skipped: the
  // cleared name stays empty.
  doc.SheetAt(0)->PageAt(0)->objects()[0]->SetObjectName("");
  std::vector<uint8_t> again = Bytes(doc);
  CVexaData reread;
  ASSERT_TRUE(ReadNativeDocument(reread, again, "", false).ok());
  EXPECT_EQ(reread.SheetAt(0)->ObjectCounter, 9);
  EXPECT_EQ(reread.SheetAt(0)->PageAt(0)->objects()[0]->GetObjectName(), "");
}

TEST(Reading, AnUnfilledObjectForgetsItsFillSettings) {
  CVexaData source;
  CTablePage* page = source.SheetAt(0)->PageAt(0);
  CBasicObj* box = page->AddObject(nullptr, std::make_unique<CTextObj>(CRect{0, 0, 100, 100}));
  box->SetFillColor(0x0000FF);
  box->SetFillPattern(3);
  // With the no-fill flag set, reading replaces the stored colour and pattern with kNoColor and
  // pattern 99.
  box->SetNoFill(1);
  std::vector<uint8_t> bytes = Bytes(source);
  CVexaData doc;
  ASSERT_TRUE(ReadNativeDocument(doc, bytes, "", false).ok());
  const CBasicObj* read = doc.SheetAt(0)->PageAt(0)->objects()[0].get();
  EXPECT_EQ(read->GetFillColor(), kNoColor);
  EXPECT_EQ(read->GetFillPattern(), 99);

  // Clearing the flag on the same source and reading into the same doc again shows the stored fill
  // returns unchanged.
  box->SetNoFill(0);
  bytes = Bytes(source);
  ASSERT_TRUE(ReadNativeDocument(doc, bytes, "", false).ok());
  read = doc.SheetAt(0)->PageAt(0)->objects()[0].get();
  EXPECT_EQ(read->GetFillColor(), 0x0000FFu);
  EXPECT_EQ(read->GetFillPattern(), 3);
}

TEST(Writing, AModifiedDocumentRecordsItsLastEditorFromTheSettings) {
  MemorySettings settings;
  // SetSettings installs the store the writer reads the owner from; it is reset to null at the end
  // so later tests do not see it.
  settings.SetString("Settings", "Owner", "Wang");
  SetSettings(&settings);
  CVexaData doc;
  doc.DocumentInfo().LastModifiedBy = "Earlier";
  // Writing an unmodified document leaves LastModifiedBy alone; only after SetModified does
  // writing copy the Owner setting into it.
  Bytes(doc);
  EXPECT_EQ(doc.DocumentInfo().LastModifiedBy, "Earlier") << "an unmodified document keeps it";
  doc.SetModified();
  Bytes(doc);
  EXPECT_EQ(doc.DocumentInfo().LastModifiedBy, "Wang");
  SetSettings(nullptr);
}

class NativeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder, named by gtest's random seed and the test name, and TearDown
    // removes it with everything inside.
    dir_ =
        std::filesystem::temp_directory_path() /
        ("vantre-model-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(NativeFileTest, SaveAndOpenSetTheFileNameAndClearModified) {
  CVexaData doc;
  doc.SetModified();
  std::string path = (dir_ / "a.qwd").string();
  std::string message;
  // A successful save updates the document: its file name becomes the path and its modified flag
  // is cleared.
  ASSERT_TRUE(WriteNativeFile(doc, path, &message));
  EXPECT_EQ(doc.file_name(), path);
  EXPECT_FALSE(doc.modified());
  // The saved file is the same size as the stream WriteNativeDocument gives for the document.
  EXPECT_EQ(std::filesystem::file_size(path), WriteNativeDocument(doc).size())
      << "the file is the document's stream";

  CVexaData opened;
  ASSERT_TRUE(ReadNativeFile(opened, path, "", false).ok());
  EXPECT_EQ(opened.file_name(), path);
  // Only a.qwd is left in the folder, so anything else the save wrote along the way is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1)
      << "no temporary file is left";
}

TEST_F(NativeFileTest, AFailedSaveKeepsTheOldFileAndTheDocumentState) {
  // The parent folder is never created, so this save must fail.
  std::string path = (dir_ / "missing-folder" / "a.qwd").string();
  CVexaData doc;
  doc.set_file_name("/somewhere/else.qwd");
  doc.SetModified();
  std::string message;
  EXPECT_FALSE(WriteNativeFile(doc, path, &message));
  EXPECT_EQ(GbkToUtf8(message), "保存文档失败。");
  // A failed save keeps the earlier file name and the modified flag, so the document still counts
  // as unsaved.
  EXPECT_EQ(doc.file_name(), "/somewhere/else.qwd");
  EXPECT_TRUE(doc.modified());
}

TEST_F(NativeFileTest, OpenFailuresGiveTheirMessagesAndANewDocument) {
  CVexaData doc;
  // A missing file gives IoError together with a message for the user.
  ReadResult missing = ReadNativeFile(doc, (dir_ / "nothing.qwd").string(), "", false);
  EXPECT_EQ(missing.status, ReadStatus::IoError);
  EXPECT_EQ(GbkToUtf8(missing.message), "无法找到该文件。\n请验证给出的路径和文件名是否正确。");

  std::string empty = (dir_ / "empty.qwd").string();
  // A zero-length file gives Empty and leaves doc untouched, unlike the corrupt file below, which
  // resets it.
  std::ofstream(empty).close();
  doc.SheetAt(0)->SheetName = "unchanged";
  EXPECT_EQ(ReadNativeFile(doc, empty, "", false).status, ReadStatus::Empty);
  EXPECT_EQ(doc.SheetAt(0)->SheetName, "unchanged") << "an empty file changes nothing";

  std::string garbage = (dir_ / "garbage.qwd").string();
  std::ofstream(garbage) << "not a document at all";
  doc.set_file_name("/x.qwd");
  ReadResult corrupt = ReadNativeFile(doc, garbage, "", false);
  EXPECT_EQ(corrupt.status, ReadStatus::Corrupt);
  EXPECT_EQ(GbkToUtf8(corrupt.message), "打开文档失败。");
  EXPECT_EQ(doc.file_name(), "");
  // The reset gives the default first sheet name, stored in GBK and converted here before
  // comparing.
  EXPECT_EQ(GbkToUtf8(doc.SheetAt(0)->SheetName), "工作表1");
}

}  // namespace
}  // namespace vantre
