// Documents made by the installed office suite from Chinese text: its RTF read directly, and its
// Word documents converted back to RTF on open. Without the suite the tests are skipped, and a
// Word document is refused with a message and nothing imported.
#include <signal.h>

#include <algorithm>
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

// The head of every Word 97-2003 file (an OLE compound file).
constexpr char kWordMagic[] = "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1";

// The page mixes bold text, a centred paragraph, traditional and simplified characters and curly
// quotes. This lets ExpectTheChineseDocument check the text, the alignment and the punctuation
// after conversion.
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
    // Skipping in SetUp skips the body of every OfficeTest test when the suite cannot be found.
    if (program_.empty()) GTEST_SKIP() << "the office suite (soffice) is not installed";
  }

  // Converts the Chinese HTML page with the suite to `format` ("rtf" or "doc:MS Word 97").
  std::string Make(const std::string& format, const std::string& extension) {
    const std::string html = Write("source.html", kChineseHtml);
    // Each conversion gets a private, fresh profile folder through -env:UserInstallation, so that
    // separate runs do not share suite state.
    PrivateTempDir profile("vantre-test-profile");
    const int status = testing::RunProgram(
        {program_, "--headless", "--norestore", "-env:UserInstallation=file://" + profile.path(),
         "--infilter=HTML (StarWriter)", "--convert-to", format, "--outdir", files_->path(), html},
        std::chrono::seconds(120));
    // The suite names its output after the input, with the new extension, in the --outdir folder.
    // "doc:MS Word 97" therefore gives "source.doc".
    const std::string made = Path("source." + extension);
    // EXPECT rather than ASSERT, so the path is still returned. If the file is missing, the open
    // that follows fails and reports it.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(made));
    return made;
  }

  void ExpectTheChineseDocument() {
    const std::string body = Body();
    // The bold markup is gone from the body, so the first paragraph must read as one unbroken
    // string.
    for (const char* part : {"第一段：中文段落，含粗体和 Latin words.", "居中的第二段",
                             "繁體與简体混排，标点“引号”。"}) {
      EXPECT_NE(body.find(part), std::string::npos) << part << " in\n" << body;
    }
    const CTextObj* column = doc_.SheetAt(0)->PageAt(0)->text_flow()[0].get();
    bool centred = false;
    // The last row containing the second paragraph decides the result. If no row contains it,
    // `centred` stays false and the test fails.
    for (const auto& row : column->rows()) {
      if (GbkToUtf8(row->GetText()).find("居中的第二段") != std::string::npos)
        centred = row->format().Alignment == kAlignCenter;
    }
    EXPECT_TRUE(centred);
    EXPECT_TRUE(doc_.foreign_origin());
    // The << part is evaluated only when the expectation fails, and the list is then non-empty, so
    // front() is valid.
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
  // import_source keeps the .doc path, not the RTF file made in between.
  EXPECT_EQ(session_->import_source(), doc);
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(OfficeTest, ConvertWordToRtfRefusesPathsWithoutFolderOrExtension) {
  // Both the bare file name and the path without an extension give an empty result, and neither
  // shows a message.
  EXPECT_TRUE(session_->ConvertWordToRtf("letter.doc").empty());
  EXPECT_TRUE(session_->ConvertWordToRtf(Path("letter")).empty());
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(SessionTest, WithoutTheOfficeSuiteAWordDocumentIsRefusedWithAMessage) {
  // Only the head of the file matters here: it lets the kind check take the file as a Word
  // document before any converter is looked for.
  const std::string doc = Write("report.doc", std::string(kWordMagic) + " not really a document");
  // Clearing the configured program and pointing VANTRE_SOFFICE at a file that does not exist
  // makes the program lookup fail.
  session_->set_office_program({});
  ::setenv("VANTRE_SOFFICE", Path("no-such-program").c_str(), 1);
  // The body is filled first, so that an empty body afterwards proves the document was cleared.
  SetBodyText("before");
  const bool opened = session_->OpenDocumentFile(doc, "", false, false);
  ::unsetenv("VANTRE_SOFFICE");
  EXPECT_FALSE(opened);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"没有找到 LibreOffice（soffice），无法打开 Word 文档。"});
  EXPECT_EQ(Body(), "") << "the document was emptied before the kind was known";
  EXPECT_FALSE(doc_.foreign_origin());
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(SessionTest, AConverterThatHangsIsStopped) {
  // A stand-in converter that never ends: the conversion gives up after its time.
  const std::string script = Write("hang.sh", "#!/bin/sh\nexec sleep 600\n");
  ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
  const std::string doc = Write("slow.doc", std::string(kWordMagic) + "anything");
  session_->set_office_program(script);
  // A 300 ms limit makes the timeout path run quickly.
  session_->set_conversion_timeout(std::chrono::milliseconds(300));
  EXPECT_FALSE(session_->OpenDocumentFile(doc, "", false, false));
  EXPECT_EQ(Messages(), std::vector<std::string>{"转换 Word 文档超时，已停止转换。"});
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

// The conversion shows progress, and cancelling it stops the converter at once (well before its
// time runs out) and leaves no temporary file and a new empty document, without a word.
TEST_F(SessionTest, CancellingAConversionStopsTheConverter) {
  const std::string pidFile = Path("converter.pid");
  // The script finds its --outdir argument and leaves a partial RTF file there, which must be
  // removed. It then records its pid, which $$ keeps across exec, and sleeps.
  const std::string script = Write("slow.sh",
                                   "#!/bin/sh\n"
                                   "while [ $# -gt 0 ]; do\n"
                                   "  if [ \"$1\" = --outdir ]; then out=\"$2\"; fi\n"
                                   "  shift\n"
                                   "done\n"
                                   "echo partial > \"$out/partial.rtf\"\n"
                                   "echo $$ > " +
                                       pidFile +
                                       "\n"
                                       "exec sleep 600\n");
  ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
  session_->set_office_program(script);
  // The generous timeout shows that only the cancel, not the time limit, can stop the converter.
  session_->set_conversion_timeout(std::chrono::seconds(60));
  // The fake UI cancels at the tenth progress update. So exactly 10 progress values are expected,
  // in non-decreasing order, under one progress text, with the progress depth back at 0
  // afterwards.
  ui_.cancel_at_update = 10;
  EXPECT_FALSE(session_->OpenDocumentFile(Write("letter.doc", std::string(kWordMagic) + "body"), "",
                                          false, false));
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(ui_.progress_texts.size(), 1u);
  EXPECT_EQ(ui_.progress_depth, 0);
  ASSERT_EQ(ui_.progress.size(), 10u);
  EXPECT_TRUE(std::is_sorted(ui_.progress.begin(), ui_.progress.end()));
  EXPECT_EQ(Body(), "");
  EXPECT_TRUE(TemporaryFolderIsEmpty());
  const std::string pid = Read(pidFile);
  ASSERT_FALSE(pid.empty()) << "the converter had not started";
  // Signal 0 sends nothing and fails once the process no longer exists. A converter that is still
  // running, or not yet reaped, would make kill succeed.
  EXPECT_NE(::kill(std::stoi(pid), 0), 0) << "the converter still runs";
}

// Content that names addresses on a server, given a .doc name: the office suite would fetch them.
TEST_F(SessionTest, OnlyRealWordFilesAreConvertedAndNothingIsFetched) {
  const std::string program = FindOfficeProgram();
  if (program.empty()) GTEST_SKIP() << "the office suite (soffice) is not installed";
  std::string error;
  auto server = testing::LocalServer::StartMisbehavingHttp(Path("requests.log"), error);
  ASSERT_NE(server, nullptr) << error;
  const std::string base = server->HttpBase();
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"page.doc", "<html><head><link rel=\"stylesheet\" href=\"" + base +
                       "/style.css\"></head><body><p>x</p>"
                       "<img src=\"" +
                       base + "/picture.png\"></body></html>"},
      {"flat.doc",
       "<?xml version=\"1.0\"?><office:document "
       "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
       " xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
       "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
       " office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:body><office:text>"
       "<draw:frame><draw:image xlink:href=\"" +
           base +
           "/image.png\"/></draw:frame>"
           "</office:text></office:body></office:document>"},
      {"zipped.doc", std::string("PK\x03\x04", 4) + "word/document.xml"},
  };
  session_->set_office_program(program);
  for (const auto& c : cases) {
    // Cleared for each case, so that every case expects exactly its own message.
    ui_.messages.clear();
    EXPECT_FALSE(session_->OpenDocumentFile(Write(c.name, c.content), "", false, false)) << c.name;
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"“" + std::string(c.name) + "”不是 Word 文档，未转换。"});
  }
  // An empty log means the server received no request at all, during any of the attempts.
  EXPECT_EQ(Read(Path("requests.log")), "");
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

// A converter that reaches for the network finds none, and the conversion still succeeds.
TEST_F(SessionTest, TheConverterRunsWithoutNetworkAccess) {
  std::string error;
  auto server = testing::LocalServer::StartMisbehavingHttp(Path("requests.log"), error);
  ASSERT_NE(server, nullptr) << error;
  // Asks the server for a page, then writes the RTF file where the real suite would.
  const std::string script =
      Write("converter.sh",
            "#!/bin/sh\n"
            "/usr/bin/python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], "
            "timeout=5)' " +
                server->HttpBase() +
                "/probe 2>/dev/null\n"
                "while [ $# -gt 0 ]; do\n"
                "  if [ \"$1\" = --outdir ]; then out=\"$2\"; fi\n"
                "  last=\"$1\"; shift\n"
                "done\n"
                "name=$(basename \"$last\"); name=${name%.*}\n"
                "printf '{\\\\rtf1 converted\\\\par}' > \"$out/$name.rtf\"\n");
  ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
  session_->set_office_program(script);
  ASSERT_TRUE(session_->OpenDocumentFile(Write("letter.doc", std::string(kWordMagic) + "body"), "",
                                         false, false))
      << (Messages().empty() ? "" : Messages()[0]);
  EXPECT_EQ(Body(), "converted\n");
  // The conversion succeeded, yet the server logged nothing, so the converter's fetch never
  // reached it.
  EXPECT_EQ(Read(Path("requests.log")), "");
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

}  // namespace
}  // namespace vantre
