// Documents made by the installed office suite from Chinese text: its RTF read directly, and its
// Word documents converted back to RTF on open. Without the suite the tests are skipped, and a
// Word document is refused with a message and nothing imported.
#include <cstdlib>

#include "engine/io/office_conversion.h"
#include "engine/model/table_page.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"
#include "tests/io/helper_processes.h"
#include "tests/io/session_fixture.h"

namespace vantre {
namespace {

using testing::SessionTest;

constexpr char kChineseHtml[] =
    "<html><head><meta charset=\"utf-8\"></head><body>"
    "<p>第一段：中文段落，含<b>粗体</b>和 Latin words.</p>"
    "<p align=\"center\">居中的第二段</p>"
    "<p>繁體與简体混排，标点“引号”。</p>"
    "</body></html>";

class OfficeTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    program_ = FindOfficeProgram();
    if (program_.empty()) GTEST_SKIP() << "the office suite (soffice) is not installed";
  }

  // Converts the Chinese HTML page with the suite to `format` ("rtf" or "doc:MS Word 97").
  std::string Make(const std::string& format, const std::string& extension) {
    const std::string html = Write("source.html", kChineseHtml);
    PrivateTempDir profile("vantre-test-profile");
    const int status = testing::RunProgram(
        {program_, "--headless", "--norestore", "-env:UserInstallation=file://" + profile.path(),
         "--infilter=HTML (StarWriter)", "--convert-to", format, "--outdir", files_->path(), html},
        std::chrono::seconds(120));
    const std::string made = Path("source." + extension);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(made));
    return made;
  }

  void ExpectTheChineseDocument() {
    const std::string body = Body();
    for (const char* part : {"第一段：中文段落，含粗体和 Latin words.", "居中的第二段", "繁體與简体混排，标点“引号”。"}) {
      EXPECT_NE(body.find(part), std::string::npos) << part << " in\n" << body;
    }
    const CTextObj* column = doc_.SheetAt(0)->PageAt(0)->text_flow()[0].get();
    bool centred = false;
    for (const auto& row : column->rows()) {
      if (GbkToUtf8(row->GetText()).find("居中的第二段") != std::string::npos) centred = row->format().Alignment == kAlignCenter;
    }
    EXPECT_TRUE(centred);
    EXPECT_TRUE(doc_.foreign_origin());
    EXPECT_TRUE(ui_.messages.empty()) << Messages().front();
  }

  std::string program_;
};

TEST_F(OfficeTest, RtfWrittenByTheSuiteReadsWithItsChineseText) {
  const std::string rtf = Make("rtf", "rtf");
  ASSERT_TRUE(session_->OpenDocumentFile(rtf, "", false, false));
  ExpectTheChineseDocument();
}

TEST_F(OfficeTest, WordDocumentsAreConvertedAndLeaveNoTemporaryFiles) {
  const std::string doc = Make("doc:MS Word 97", "doc");
  ASSERT_TRUE(session_->OpenDocumentFile(doc, "", false, false));
  ExpectTheChineseDocument();
  EXPECT_EQ(session_->import_source(), doc);
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(OfficeTest, ConvertWordToRtfRefusesPathsWithoutFolderOrExtension) {
  EXPECT_TRUE(session_->ConvertWordToRtf("letter.doc").empty());
  EXPECT_TRUE(session_->ConvertWordToRtf(Path("letter")).empty());
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(SessionTest, WithoutTheOfficeSuiteAWordDocumentIsRefusedWithAMessage) {
  const std::string doc = Write("report.doc", "\xd0\xcf\x11\xe0 not really a document");
  session_->set_office_program({});
  ::setenv("VANTRE_SOFFICE", Path("no-such-program").c_str(), 1);
  SetBodyText("before");
  const bool opened = session_->OpenDocumentFile(doc, "", false, false);
  ::unsetenv("VANTRE_SOFFICE");
  EXPECT_FALSE(opened);
  EXPECT_EQ(Messages(), std::vector<std::string>{"没有找到 LibreOffice（soffice），无法打开 Word 文档。"});
  EXPECT_EQ(Body(), "") << "the document was emptied before the kind was known";
  EXPECT_FALSE(doc_.foreign_origin());
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(SessionTest, AConverterThatHangsIsStopped) {
  // A stand-in converter that never ends: the conversion gives up after its time.
  const std::string script = Write("hang.sh", "#!/bin/sh\nexec sleep 600\n");
  ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
  const std::string doc = Write("slow.doc", "anything");
  session_->set_office_program(script);
  session_->set_conversion_timeout(std::chrono::milliseconds(300));
  EXPECT_FALSE(session_->OpenDocumentFile(doc, "", false, false));
  EXPECT_EQ(Messages(), std::vector<std::string>{"转换 Word 文档超时，已停止转换。"});
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

}  // namespace
}  // namespace vantre
