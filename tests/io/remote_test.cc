// Documents on HTTP and FTP servers started beside the tests on 127.0.0.1: local copies in private
// folders that are gone afterwards, the pending error of a failed fetch, names refused before they
// reach a server, and saving to FTP.
#include "engine/base/app_settings.h"
#include "engine/model/document_head.h"
#include "engine/model/native_file.h"
#include "tests/io/helper_processes.h"
#include "tests/io/session_fixture.h"

namespace vantre {
namespace {

using testing::LocalServer;
using testing::SessionTest;

// FTP credentials that SetUpTestSuite hands to the FTP server and SetUp copies into the session's
// FTP settings; the space in the password must survive the login exchange.
constexpr char kUser[] = "vantre";
constexpr char kPassword[] = "se cret";

// A native document whose body reads "远程文档".
std::string NativeDocumentBytes() {
  // A default document is edited in place: the first run of the first row of the first text flow
  // on the first page of the first sheet gets the GBK text in its stored form, and the written
  // bytes are returned as a string for Put.
  CVexaData doc;
  doc.SheetAt(0)->PageAt(0)->text_flow()[0]->RowAt(0)->RunAt(0)->SetText(
      PlainToStored(Utf8ToGbk("远程文档")));
  std::vector<uint8_t> bytes = WriteNativeDocument(doc);
  return {bytes.begin(), bytes.end()};
}

// The same document as the editor saves it, with its product mark at the head.
std::string MarkedDocumentBytes() {
  std::string bytes = NativeDocumentBytes();
  // Overwrites the first kDocumentHeadSize bytes in place, so the length is unchanged and only the
  // head differs from b.qwd; both cases expect the same body.
  bytes.replace(0, kDocumentHeadSize, reinterpret_cast<const char*>(ProductMark().data()),
                kDocumentHeadSize);
  return bytes;
}

// One folder served over HTTP and FTP for the whole suite.
class RemoteTest : public SessionTest {
 protected:
  // Runs once for the suite. Every file is written before either server starts. A server that
  // fails to start leaves its pointer null and its error text saved, and SetUp turns that into a
  // failing ASSERT in each test instead of a crash here.
  static void SetUpTestSuite() {
    served_ = new PrivateTempDir("vantre-served");
    Put("a.txt", "远程文本\n第二行");
    Put("b.qwd", NativeDocumentBytes());
    Put("marked.qwd", MarkedDocumentBytes());
    Put("c.rtf", "{\\rtf1\\ansi\\ansicpg936 \\'d4\\'b6\\'b3\\'cc RTF\\par}");
    Put("name with space.txt", "spaced");
    Put("keep.qwd", "do not delete");
    std::string error;
    http_ = LocalServer::StartHttp(served_->path(), error).release();
    http_error_ = error;
    ftp_ = LocalServer::StartFtp(served_->path(), kUser, kPassword, error).release();
    ftp_error_ = error;
  }
  static void TearDownTestSuite() {
    // The servers are deleted before the folder they serve.
    delete http_;
    delete ftp_;
    delete served_;
  }
  static void Put(const std::string& name, const std::string& bytes) {
    // Binary mode keeps "\n" in a.txt as one byte, so the text reader sees exactly the line ends
    // it is expected to split on.
    std::ofstream(served_->PathOf(name), std::ios::binary) << bytes;
  }
  void SetUp() override {
    SessionTest::SetUp();
    ASSERT_NE(http_, nullptr) << http_error_;
    ASSERT_NE(ftp_, nullptr) << ftp_error_;
    // Each test starts with the live FTP address and the right credentials; failure cases change
    // them afterwards on the same session.
    session_->ftp_server() = {ftp_->Address(), kUser, kPassword};
  }

  static inline PrivateTempDir* served_ = nullptr;
  static inline LocalServer* http_ = nullptr;
  static inline LocalServer* ftp_ = nullptr;
  static inline std::string http_error_, ftp_error_;
};

struct RemoteOpenCase {
  const char* name;
  const char* path;  // after the server's base (HTTP) or "ftp:" (FTP)
  bool ftp;
  const char* body;
};

class RemoteOpenTest : public RemoteTest, public ::testing::WithParamInterface<RemoteOpenCase> {};

TEST_P(RemoteOpenTest, OpensAForeignDocumentAndLeavesNoCopy) {
  const RemoteOpenCase& c = GetParam();
  // FTP locations are built with "FTP:" here, while the failure cases use "ftp:", so both
  // spellings of the prefix are used.
  const std::string location = c.ftp ? std::string("FTP:") + c.path : http_->HttpBase() + c.path;
  ASSERT_TRUE(session_->OpenDocumentFile(location, "", false, false))
      << GbkToUtf8(session_->pending_error());
  // Expected bodies end with "\n" after the last paragraph, e.g. "远程文本\n第二行" is read back as
  // "远程文本\n第二行\n".
  EXPECT_EQ(Body(), c.body);
  EXPECT_TRUE(session_->pending_error().empty());
  EXPECT_TRUE(ui_.messages.empty());
  // Whatever its kind, the document has no file name: its copy was temporary and is gone.
  EXPECT_TRUE(doc_.foreign_origin());
  EXPECT_TRUE(doc_.file_name().empty());
  EXPECT_TRUE(TemporaryFolderIsEmpty());
  // Saving with the location asks for a local native name.
  EXPECT_FALSE(session_->SaveDocument(location));
  EXPECT_EQ(ui_.save_filters.size(), 1u);
}

// FTP paths work with or without a leading "/", and for HTTP only the path before "?" or "#" names
// the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteOpenTest,
    ::testing::Values(
        RemoteOpenCase{"HttpText", "/a.txt", false, "远程文本\n第二行\n"},
        RemoteOpenCase{"HttpNative", "/b.qwd", false, "远程文档\n"},
        RemoteOpenCase{"HttpMarkedNative", "/marked.qwd", false, "远程文档\n"},
        RemoteOpenCase{"HttpRtf", "/c.rtf", false, "远程 RTF\n"},
        RemoteOpenCase{"HttpNameWithSpace", "/name with space.txt", false, "spaced\n"},
        // The name comes from the path: a "/" in the query is no folder.
        RemoteOpenCase{"HttpQueryWithSlash", "/a.txt?q=/x", false, "远程文本\n第二行\n"},
        RemoteOpenCase{"HttpFragment", "/c.rtf#part/two", false, "远程 RTF\n"},
        RemoteOpenCase{"FtpRtf", "/c.rtf", true, "远程 RTF\n"},
        RemoteOpenCase{"FtpNative", "b.qwd", true, "远程文档\n"}),
    [](const auto& info) { return info.param.name; });

struct FetchFailureCase {
  const char* name;
  std::string location;  // "{http}" and "{ftp}" stand for the servers
  // When false, the FTP address is cleared before opening.
  bool withServer;
  const char* pending;  // UTF-8; empty: any text
};

class FetchFailureTest : public RemoteTest,
                         public ::testing::WithParamInterface<FetchFailureCase> {};

TEST_P(FetchFailureTest, FailsWithThePendingErrorAndKeepsTheDocument) {
  const FetchFailureCase& c = GetParam();
  std::string location = c.location;
  // Only "{http}" is substituted; every FTP case writes its "ftp:" location directly.
  for (auto [mark, value] : {std::pair<std::string, std::string>{"{http}", http_->HttpBase()}}) {
    size_t at = location.find(mark);
    if (at != std::string::npos) location.replace(at, mark.size(), value);
  }
  if (!c.withServer) session_->ftp_server().address.clear();
  // These two cases are chosen by name, so the strings must match their names in the case list
  // exactly.
  if (std::string(c.name) == "FtpWrongPassword") session_->ftp_server().password = "wrong";
  if (std::string(c.name) == "FtpClosedPort") session_->ftp_server().address = "127.0.0.1:1";

  // Setting a body first lets the test show that a failed open leaves the current document alone.
  SetBodyText("kept");
  EXPECT_FALSE(session_->OpenDocumentFile(location, "", false, false));
  const std::string pending = GbkToUtf8(session_->pending_error());
  // An empty expectation accepts any non-empty text, for failures whose wording comes from the
  // network layer.
  if (*c.pending) {
    EXPECT_EQ(pending, c.pending);
  } else {
    EXPECT_FALSE(pending.empty());
  }
  // The pending text is not shown on this path, and nothing was emptied.
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(Body(), "kept\n");
  EXPECT_TRUE(TemporaryFolderIsEmpty());
  // The next open starts without it.
  Write("local.txt", "local");
  EXPECT_TRUE(session_->OpenDocumentFile(Path("local.txt"), "", false, false));
  EXPECT_TRUE(session_->pending_error().empty());
}

// Every "文件名称错误！" case is refused from the name alone: a trailing "/", "..", a name found only in
// the query, no path at all, or an embedded CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, FetchFailureTest,
    ::testing::Values(
        FetchFailureCase{"HttpEndsWithSlash", "{http}/folder/", true, "文件名称错误！"},
        FetchFailureCase{"HttpDotDot", "{http}/..", true, "文件名称错误！"},
        FetchFailureCase{"HttpNameOnlyInTheQuery", "{http}/?open=/a.txt", true, "文件名称错误！"},
        FetchFailureCase{"HttpNoPath", "{http}", true, "文件名称错误！"},
        FetchFailureCase{"HttpLineEnd", "{http}/a.txt\r\nX-Injected: 1", true, "文件名称错误！"},
        FetchFailureCase{"HttpMissing", "{http}/missing.txt", true, ""},
        FetchFailureCase{"HttpNobodyListens", "http://127.0.0.1:1/a.txt", true, ""},
        FetchFailureCase{"FtpEndsWithSlash", "ftp:/", true, "文件名称错误！"},
        FetchFailureCase{"FtpLineEndNeverReachesTheServer", "ftp:a.txt\r\nDELE keep.qwd", true,
                         "文件名称错误！"},
        FetchFailureCase{"FtpWithoutServer", "ftp:/a.txt", false, "没指定服务器IP地址。"},
        FetchFailureCase{"FtpMissing", "ftp:/missing.txt", true, "打开文件失败。"},
        FetchFailureCase{"FtpWrongPassword", "ftp:/a.txt", true, ""},
        FetchFailureCase{"FtpClosedPort", "ftp:/a.txt", true, ""}),
    [](const auto& info) { return info.param.name; });

// Downloads end at the first limit they reach, and the pending error says which one.
TEST_F(RemoteTest, DownloadLimitsEndDownloadsAndSayWhich) {
  MemorySettings settings;
  // Limits: 1 MB size cap, 3 s total time, and a minimum of 1000 bytes per second that may be
  // missed for at most 2 s in a row.
  settings.SetInt("Settings", "DownloadMaxMB", 1);
  settings.SetInt("Settings", "DownloadTimeout", 3);
  settings.SetInt("Settings", "DownloadMinSpeed", 1000);
  settings.SetInt("Settings", "DownloadSlowTime", 2);
  SetSettings(&settings);
  // Resets the settings when the test leaves, including an early return from a failed ASSERT, so
  // later tests keep their defaults.
  struct Restore {
    ~Restore() { SetSettings(nullptr); }
  } restore;
  std::string error;
  auto server = LocalServer::StartMisbehavingHttp(Path("requests.log"), error);
  ASSERT_NE(server, nullptr) << error;
  const struct {
    const char* path;
    const char* pending;
  } cases[] = {
      {"/stream.txt", "远程文件超过 1 MB 的大小上限，已停止下载。"},
      {"/trickle.txt", "下载速度连续 2 秒低于每秒 1000 字节，已停止下载。"},
      {"/steady.txt", "下载超过 3 秒仍未完成，已停止下载。"},
  };
  // Set once before all three failures; the check after the loop shows that none of them replaced
  // it.
  SetBodyText("保留的正文");
  for (const auto& c : cases) {
    EXPECT_FALSE(session_->OpenDocumentFile(server->HttpBase() + c.path, "", false, false))
        << c.path;
    EXPECT_EQ(GbkToUtf8(session_->pending_error()), c.pending) << c.path;
    EXPECT_TRUE(TemporaryFolderIsEmpty()) << c.path;
  }
  EXPECT_EQ(Body(), "保留的正文\n");
}

TEST_F(RemoteTest, FetchHttpRefusesOtherLocations) {
  // A non-HTTP location yields no bytes and a pending error, and the served keep.qwd is read back
  // unchanged.
  EXPECT_TRUE(session_->FetchHttp("ftp:/a.txt").empty());
  EXPECT_EQ(GbkToUtf8(session_->pending_error()), "打开的文件不是http远程文件.");
  EXPECT_EQ(Read(served_->PathOf("keep.qwd")), "do not delete");
}

TEST_F(RemoteTest, SavingANeverSavedDocumentToFtpUploadsACopyAndLeavesNoName) {
  // The sheet name marks the content, so the uploaded file can be read back and identified; the
  // document is flagged as modified before the upload.
  doc_.SheetAt(0)->SheetName = Utf8ToGbk("上传");
  doc_.SetModified(true);
  ASSERT_TRUE(session_->SaveToFtp("uploaded.qwd")) << (Messages().empty() ? "" : Messages()[0]);
  EXPECT_TRUE(ui_.messages.empty());
  // The upload goes through a temporary copy: the document still has no file name, and the
  // temporary folder is empty afterwards.
  EXPECT_TRUE(doc_.file_name().empty());
  EXPECT_TRUE(TemporaryFolderIsEmpty());
  CVexaData uploaded;
  ASSERT_TRUE(ReadNativeFile(uploaded, served_->PathOf("uploaded.qwd"), "", false).ok());
  EXPECT_EQ(GbkToUtf8(uploaded.SheetAt(0)->SheetName), "上传");
}

TEST_F(RemoteTest, SavingANamedDocumentToFtpWritesItAndUploadsIt) {
  std::string own = Path("own.qwd");
  ASSERT_TRUE(session_->SaveDocument(own));
  // Changed after the local save, so equal bytes below show that SaveToFtp first rewrote own.qwd
  // and then uploaded that same file.
  doc_.SheetAt(0)->SheetName = Utf8ToGbk("自己");
  ASSERT_TRUE(session_->SaveToFtp("copy.qwd"));
  EXPECT_EQ(doc_.file_name(), own);
  EXPECT_EQ(Read(own), Read(served_->PathOf("copy.qwd")));
}

TEST_F(RemoteTest, SavingAnImportToFtpNeverTouchesTheImportedFile) {
  const std::string txt = Write("source.txt", "source");
  ASSERT_TRUE(session_->OpenDocumentFile(txt, "", false, false));
  ASSERT_TRUE(session_->SaveToFtp("from-text.qwd"));
  // The imported text file is neither overwritten nor adopted as the file name; a local import,
  // unlike a remote one, has no foreign origin.
  EXPECT_EQ(Read(txt), "source");
  EXPECT_TRUE(doc_.file_name().empty());
  EXPECT_FALSE(doc_.foreign_origin());
}

TEST_F(RemoteTest, SaveToFtpFailuresAreShown) {
  const struct {
    const char* name;
    std::string remote;
    std::string address;
    const char* message;  // empty: any text
  } cases[] = {
      {"LineEnd", "x.qwd\r\nDELE keep.qwd", ftp_->Address(), "文件名称错误！"},
      {"EmptyName", "", ftp_->Address(), "文件名称错误！"},
      {"NoServer", "x.qwd", "", "没指定服务器IP地址。"},
      {"ClosedPort", "x.qwd", "127.0.0.1:1", ""},
      {"MissingFolder", "no/such/folder/x.qwd", ftp_->Address(), "保存文档失败。"},
  };
  for (const auto& c : cases) {
    // Unlike fetch failures, which only leave a pending error, each save failure shows exactly one
    // message. Clearing the list first keeps the count to one case.
    ui_.messages.clear();
    // Each case sets its own address, since a previous case may have left a different one.
    session_->ftp_server().address = c.address;
    EXPECT_FALSE(session_->SaveToFtp(c.remote)) << c.name;
    ASSERT_EQ(ui_.messages.size(), 1u) << c.name;
    if (*c.message) {
      EXPECT_EQ(Messages()[0], c.message) << c.name;
    }
    EXPECT_TRUE(TemporaryFolderIsEmpty()) << c.name;
  }
  // keep.qwd survives every case, including the name that carries "DELE keep.qwd" after a line
  // end.
  EXPECT_EQ(Read(served_->PathOf("keep.qwd")), "do not delete");
}

}  // namespace
}  // namespace vantre
