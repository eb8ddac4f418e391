/*
 * Runs the document's open, save, import and remote transfer commands on a CVexaData document.
 * Every question and message goes through Ui(), and view work goes through an optional
 * DocumentView. An open clears pending_error_, downloads any remote location into a private folder
 * held by fetch_dir_, empties the document through NewDocumentCommand, and then picks the native
 * reader or an import by KindOfPath. Text and RTF imports share BuildAndLayOut, which handles
 * progress, cancelling and running out of memory before layout. Foreign or fetched documents keep
 * import_source_ and a foreign mark, which SaveDocument and WriteNativeFile check so native bytes
 * never replace that source.
 */
#include "engine/io/document_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/gbk.h"
#include "engine/base/progress.h"
#include "engine/base/ui_services.h"
#include "engine/io/body_text_builder.h"
#include "engine/io/document_view.h"
#include "engine/io/file_kind.h"
#include "engine/io/office_conversion.h"
#include "engine/io/plain_text.h"
#include "engine/io/private_temp_dir.h"
#include "engine/io/rtf/rtf_reader.h"
#include "engine/model/body_text_export.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/text/text_obj.h"

namespace vantre {
namespace {

// Description and pattern pairs for the open dialog, split by '|' and ended by "||"; the text is
// converted to GBK when it is used.
constexpr char kOpenFilter[] =
    "Ketto办公组件文件(*.qwd)|*.qwd|Vexa文件(*.pqn)|*.pqn|Word文件(*.doc)|*.doc|RTF文件(*.rtf)|*."
    "rtf|"
    "文本文件(*.txt)|*.txt||";
// The native-only filter, used both by OpenNativeFile's dialog and by the save dialog in
// WriteNativeFile.
constexpr char kNativeFilter[] = "Vexa文件(*.pqn)|*.pqn||";
constexpr char kSaveQuestion[] = "文档已修改，是否保存？";
constexpr char kNotHttp[] = "打开的文件不是http远程文件.";
constexpr char kBadName[] = "文件名称错误！";
constexpr char kNoServer[] = "没指定服务器IP地址。";
constexpr char kConnectError[] = "连接出错。";
constexpr char kFetchFailed[] = "打开文件失败。";
constexpr char kCopyFailed[] = "复制临时文件失败！";
constexpr char kCannotOpenText[] = "打不开文件!";
constexpr char kOpenFailed[] = "打开文档失败。";
constexpr char kOpeningProgress[] = "正在打开文档……";
constexpr char kConvertingProgress[] = "正在转换 Word 文档……";
constexpr char kSaveFailed[] = "保存文档失败。";
constexpr char kNoConverter[] = "没有找到 LibreOffice（soffice），无法打开 Word 文档。";
constexpr char kConverterNotStarted[] = "无法启动 LibreOffice（soffice），无法打开 Word 文档。";
constexpr char kConversionFailed[] = "转换 Word 文档失败。";
constexpr char kConversionTimedOut[] = "转换 Word 文档超时，已停止转换。";
constexpr char kNotWordDocument[] = "“%1”不是 Word 文档，未转换。";
constexpr char kConverterNotIsolated[] =
    "无法让 LibreOffice（soffice）在断开网络的环境中运行，为安全起见未转换 Word 文档。";
// The "%1" and "%2" marks in these messages are filled in by WithNumbers through LimitMessage.
constexpr char kDownloadTooLarge[] = "远程文件超过 %1 MB 的大小上限，已停止下载。";
constexpr char kDownloadTimedOut[] = "下载超过 %1 秒仍未完成，已停止下载。";
constexpr char kDownloadTooSlow[] = "下载速度连续 %1 秒低于每秒 %2 字节，已停止下载。";
// The "%1" here is filled in with the file's name by TellAbout.
constexpr char kOtherKindName[] =
    "“%1”的扩展名表示另一种文件类型，文档只能以 .qwd 或 .pqn 文件保存。";
constexpr char kImportSourceName[] = "“%1”是文档导入时的原文件，不能覆盖它，请另选文件名。";

// Converts the UTF-8 source text to GBK at the point of display; the icon is a warning unless the
// caller picks another.
void Tell(const char* utf8, MessageIcon icon = MessageIcon::Warning) {
  Ui().ShowMessage(Utf8ToGbk(utf8), icon);
}

// `utf8` with "%1" replaced by the name of the file at `path`.
void TellAbout(const char* utf8, const std::string& path) {
  // The text is converted before the search, so the replacement happens in GBK, and the file name
  // is converted too so both parts share one encoding; only the first "%1" is replaced.
  std::string text = Utf8ToGbk(utf8);
  const size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, Utf8ToGbk(FileNameOf(path)));
  Ui().ShowMessage(text, MessageIcon::Warning);
}

// `utf8` with "%1" and "%2" replaced by the numbers, as GBK.
std::string WithNumbers(const char* utf8, int64_t first, int64_t second = 0) {
  std::string text = utf8;
  // The marks are replaced in UTF-8 and converted once at the end; each mark is replaced at its
  // first occurrence, and a missing mark is skipped, so one-number messages ignore `second`. For
  // example, 10 and 1024 fill the too-slow message's "%1" and "%2".
  for (auto [mark, value] : {std::pair{"%1", first}, std::pair{"%2", second}}) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
  }
  return Utf8ToGbk(text);
}

// The pending error of a download that a limit ended: which limit, with its value.
std::optional<std::string> LimitMessage(const TransferResult& result,
                                        const DownloadLimits& limits) {
  switch (result.status) {
    // Shifting right by 20 gives whole mebibytes, rounded down: 52428800 bytes shows as 50, and a
    // limit under one mebibyte shows 0.
    case TransferStatus::TooLarge: return WithNumbers(kDownloadTooLarge, limits.max_bytes >> 20);
    case TransferStatus::TimedOut: return WithNumbers(kDownloadTimedOut, limits.overall.count());
    case TransferStatus::TooSlow:
      return WithNumbers(kDownloadTooSlow, limits.slow_period.count(), limits.min_bytes_per_second);
    // Any other status has no limit text, so each caller falls back to its own message.
    default: return std::nullopt;
  }
}

// Equal strings match without touching the disk; otherwise both paths must stat and share device
// and inode, so a hard link or another spelling of one file matches, and a missing file never
// matches a different string.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// The body-text column of `sheet` that text flows into last.
CTextObj* LastBodyText(CWorkForm* sheet) {
  if (!sheet) return nullptr;
  CTextObj* last = nullptr;
  for (const auto& page : sheet->pages()) {
    for (const auto& text : page->text_flow()) {
      // Because the test is ">=", a later column with an equal flow index wins, so ties go to the
      // last one met in page order.
      if (!last || text->flow_index() >= last->flow_index()) last = text.get();
    }
  }
  return last;
}

// Answers the first column of the first page whose text flow is not empty; answers null for a null
// sheet or a sheet with no body text.
CTextObj* FirstBodyText(CWorkForm* sheet) {
  if (!sheet) return nullptr;
  for (const auto& page : sheet->pages()) {
    if (!page->text_flow().empty()) return page->text_flow().front().get();
  }
  return nullptr;
}

// Whether the file at `path` begins as a Word document does.
bool IsWordFile(const std::string& path) {
  // Reads at most 8 bytes, once, retrying only on EINTR; a short read passes just the bytes it
  // got, and an empty or unreadable file answers false.
  uint8_t head[8] = {};
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n;
  while ((n = ::read(fd, head, sizeof head)) < 0 && errno == EINTR) {
  }
  ::close(fd);
  return n > 0 && LooksLikeWordDocument({head, static_cast<size_t>(n)});
}

// Copies `source` into a new file named by the system with the prefix "~qwd" (keeping the
// extension) inside `dir`; answers its path, or empty text.
std::string CopyToTemporaryFile(const std::string& source, const PrivateTempDir& dir) {
  std::vector<uint8_t> bytes;
  int error = 0;
  // Reads the whole source into memory first; an unusable folder or an unreadable source gives
  // empty text.
  if (!dir.ok() || !ReadWholeFile(source, bytes, error)) return {};
  std::string pattern = dir.PathOf("~qwdXXXXXX.doc");
  // mkstemps keeps the last 4 characters (".doc") fixed, replaces the six X's, and creates the
  // file exclusively, so no existing file is ever reused.
  int fd = ::mkstemps(pattern.data(), 4);
  if (fd < 0) return {};
  size_t done = 0;
  // Loops over partial writes and retries on EINTR; any other failure, or a write of zero bytes,
  // closes and deletes the partial copy.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(pattern.c_str());
      return {};
    }
    done += static_cast<size_t>(n);
  }
  // A failed close can mean the data never reached the disk, so the copy is deleted instead of
  // being returned.
  if (::close(fd) != 0) {
    ::unlink(pattern.c_str());
    return {};
  }
  return pattern;
}

}  // namespace

// Holds a reference to `doc`, which must outlive the session; `view` is stored as given and may be
// null.
DocumentSession::DocumentSession(CVexaData& doc, DocumentView* view) : doc_(doc), view_(view) {}

DocumentSession::~DocumentSession() {
  // The password leaves no copy in freed memory.
  if (!ftp_server_.password.empty()) {
    // Writing through a volatile pointer keeps the compiler from dropping these stores as dead
    // before the string is freed.
    volatile char* p = ftp_server_.password.data();
    for (size_t i = 0; i < ftp_server_.password.size(); ++i) p[i] = 0;
  }
}

bool DocumentSession::OpenDocumentFile(const std::string& path, const std::string& password,
                                       bool allowDialog, bool askPassword) {
  // Cleared first so that text left over from an earlier fetch is never read as this open's
  // failure.
  pending_error_.clear();
  std::string given = path;
  if (given.empty()) {
    if (!allowDialog) return false;
    std::optional<std::string> chosen = Ui().AskOpenFileName(Utf8ToGbk(kOpenFilter));
    if (!chosen || chosen->empty()) return false;
    given = *chosen;
  }
  // The undo history and editing state are reset before the fetch, so they stay reset even when
  // the open then fails or is cancelled.
  if (view_) {
    view_->ClearUndoHistory();
    view_->ResetEditingState();
  }

  std::string local = given;
  bool fetched = false;
  // For a remote path, `local` names the private copy inside fetch_dir_, which must live until the
  // reading below is finished.
  if (IsHttpPath(given)) {
    local = FetchHttp(given);
    fetched = true;
  } else if (IsFtpPath(given)) {
    local = FetchFtp(given);
    fetched = true;
  }
  // A failed fetch leaves its text for the caller to read; the open is over.
  if (!pending_error_.empty() || local.empty()) {
    DropFetchedCopy();
    return false;
  }
  // Without a view, or after a wanted save fails, this answers false, so the open ends before
  // reading and any fetched copy is dropped.
  if (!NewDocumentCommand()) {
    DropFetchedCopy();
    return false;
  }

  // The kind comes from the local path; for a fetched file that is the name LocalNameOfRemote
  // chose.
  const DocumentKind kind = KindOfPath(local);
  bool ok = false;
  switch (kind) {
    case DocumentKind::Native:
      ok = OpenNativeFile(local, password, allowDialog, askPassword);
      break;
    case DocumentKind::Text: ok = ImportText(local, true); break;
    case DocumentKind::Rtf: ok = ImportRtf(local, true); break;
    case DocumentKind::Word: ok = OpenWordDocument(local); break;
    case DocumentKind::Xml:
      // The XML kind can be read only through an installed reader; an Unknown kind ends with false
      // and no message.
      if (xml_reader_) {
        ok = xml_reader_(doc_, local);
      } else {
        Tell(kOpenFailed);
      }
      break;
    case DocumentKind::Unknown: break;
  }
  // Only a native file opened from local disk keeps its name. Anything else loses its name so the
  // next save asks for one, and import_source_ keeps what the user gave, which SameFile later
  // compares against.
  if (ok && (kind != DocumentKind::Native || fetched)) {
    // Saving asks for a native name: never over the foreign file, never to the temporary copy.
    doc_.set_foreign_origin(true);
    doc_.set_file_name({});
    import_source_ = given;
  }
  // The private copy is deleted once the document holds its content.
  if (fetched && local != given) DropFetchedCopy();
  if (!pending_error_.empty()) Ui().ShowMessage(pending_error_, MessageIcon::Warning);
  if (ok && view_) view_->RefreshAfterOpen();
  return ok;
}

bool DocumentSession::OpenNativeFile(const std::string& path, const std::string& password,
                                     bool allowDialog, bool askPassword) {
  // The foreign mark and import source are dropped at once, even if the save question below is
  // then cancelled.
  doc_.set_foreign_origin(false);
  import_source_.clear();
  if (doc_.modified()) {
    Answer answer = Ui().AskYesNoCancel(Utf8ToGbk(kSaveQuestion), MessageIcon::Question);
    if (answer == Answer::Cancel) return false;
    // "Yes" saves under the current name, and an empty name reaches the save dialog through
    // WriteNativeFile; a failed save stops the open, while "No" discards the changes.
    if (answer == Answer::Yes && !SaveDocument(doc_.file_name())) return false;
  }
  if (view_) view_->ResetEditingState();

  std::string target = path;
  if (target.empty()) {
    if (!allowDialog) return false;
    std::optional<std::string> chosen = Ui().AskOpenFileName(Utf8ToGbk(kNativeFilter));
    if (!chosen || chosen->empty()) return false;
    target = *chosen;
  }
  // Reading needs no more than read access: a read-only file opens, and a later save over it is
  // refused as a write.
  int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Ui().ShowMessage(NativeReadErrorMessage(errno, target), MessageIcon::Warning);
    return false;
  }
  ::close(fd);

  ReadResult result;
  {
    // The scope ends the wait indicator before any result message is shown.
    WaitIndicator wait;
    result = ReadNativeFile(doc_, target, password, askPassword);
  }
  switch (result.status) {
    case ReadStatus::Ok:
    // An empty file counts as a success, and the document takes the file's name.
    case ReadStatus::Empty: break;
    case ReadStatus::Refused:
      // The user has seen why: the version message, or the password prompt they left.
      return false;
    case ReadStatus::Corrupt:
    case ReadStatus::IoError: Ui().ShowMessage(result.message, MessageIcon::Warning); return false;
  }
  // Extra windows are removed before the modified flag is cleared and rebuilt after it, so the
  // rebuild sees the sheets that were read.
  if (view_) view_->RemoveExtraSheetWindows();
  doc_.SetModified(false);
  if (view_) view_->RebuildSheetWindows();
  doc_.set_file_name(target);
  if (view_) {
    view_->ResetCaret();
    view_->ClearUndoHistory();
    view_->Redraw();
  }
  return true;
}

bool DocumentSession::SaveDocument(const std::string& path) {
  std::string target = path;
  // There are three cases. A target that is the import source is cleared so the dialog asks for a
  // name. A target other than the current name is a native save-as, so the foreign mark goes.
  // Otherwise a foreign document keeps its mark and its target is cleared below. For example, a
  // document imported from a.rtf saved to b.qwd writes b.qwd.
  if (doc_.foreign_origin() && !import_source_.empty() && !target.empty() &&
      SameFile(target, import_source_)) {
    // The file the document came from keeps its own format: the user chooses a native name.
    target.clear();
  } else if (target != doc_.file_name()) {
    doc_.set_foreign_origin(false);
  }
  if (doc_.foreign_origin()) target.clear();
  // WriteNativeFile may fill `target` from the dialog; only after a successful write does the
  // document take that name, lose its foreign mark and become unmodified.
  if (!WriteNativeFile(target)) return false;
  doc_.set_foreign_origin(false);
  import_source_.clear();
  doc_.SetModified(false);
  doc_.set_file_name(target);
  return true;
}

bool DocumentSession::WriteNativeFile(std::string& path) {
  if (path.empty()) {
    // A chosen name with no dot in its file part gets ".qwd", so "report" becomes "report.qwd",
    // while "report.v2" is left as it is.
    std::optional<std::string> chosen = Ui().AskSaveFileName(Utf8ToGbk(kNativeFilter), "qwd");
    if (!chosen || chosen->empty()) return false;
    path = *chosen;
    if (std::string_view(FileNameOf(path)).find('.') == std::string_view::npos) path += ".qwd";
  }
  // Native bytes go neither under a name that says another kind nor over the imported file.
  if (NamesOtherKind(path)) {
    TellAbout(kOtherKindName, path);
    return false;
  }
  if (!import_source_.empty() && SameFile(path, import_source_)) {
    TellAbout(kImportSourceName, path);
    return false;
  }
  // The free writer may change the name or the modified flag; both are put back after a successful
  // write.
  const bool wasModified = doc_.modified();
  const std::string oldName = doc_.file_name();
  std::string message;
  bool written;
  {
    WaitIndicator wait;
    // The qualified name calls the free writer, not this member.
    written = vantre::WriteNativeFile(doc_, path, &message);
  }
  if (!written) {
    Ui().ShowMessage(message, MessageIcon::Warning);
    return false;
  }
  // Which name and state the document takes is the caller's business.
  doc_.set_file_name(oldName);
  doc_.SetModified(wasModified);
  return true;
}

bool DocumentSession::WriteCopy(std::string& path) {
  // An empty path goes the native way so the dialog asks for a native name; only a name that
  // KindOfPath calls Text gets the body text.
  if (path.empty() || KindOfPath(path) != DocumentKind::Text) return WriteNativeFile(path);
  return WriteTextCopy(path);
}

bool DocumentSession::WriteTextCopy(const std::string& path) {
  if (!import_source_.empty() && SameFile(path, import_source_)) {
    TellAbout(kImportSourceName, path);
    return false;
  }
  int error = 0;
  // `error` receives an errno-style code, which picks the message shown.
  if (!WriteBodyTextFile(doc_, path, error)) {
    Ui().ShowMessage(FileWriteErrorMessage(error, path), MessageIcon::Warning);
    return false;
  }
  return true;
}

bool DocumentSession::NewDocumentCommand() {
  // Answers false before asking anything when there is no view, since EmptyDocument needs one.
  if (!view_) return false;
  if (doc_.modified()) {
    // There are only Yes and No here: "No" discards the changes, and a failed save keeps the
    // document as it was.
    Answer answer = Ui().AskYesNo(Utf8ToGbk(kSaveQuestion), MessageIcon::Question);
    if (answer == Answer::Yes && !SaveDocument(doc_.file_name())) return false;
  }
  EmptyDocument();
  return true;
}

void DocumentSession::EmptyDocument() {
  // The caller must ensure view_ is not null. Extra windows go before the data is replaced, and
  // windows are rebuilt after it.
  view_->RemoveExtraSheetWindows();
  doc_.NewDocument();
  doc_.SetModified(false);
  view_->RebuildSheetWindows();
  doc_.set_file_name({});
  import_source_.clear();
  view_->ResetCaret();
  view_->ClearUndoHistory();
  view_->Redraw();
}

bool DocumentSession::SaveToFtp(const std::string& remoteName) {
  std::string_view name = FileNameOf(remoteName);
  // The name check looks only at the last path component; a control character anywhere in the name
  // refuses it.
  if (name.empty() || name == "." || name == ".." || HasControlCharacter(remoteName)) {
    Tell(kBadName);
    return false;
  }
  if (ftp_server_.address.empty()) {
    Tell(kNoServer);
    return false;
  }
  // An untitled or foreign document is written to a private temporary file, so no file of the
  // user's is created or touched; otherwise the document's own file is rewritten first, so the
  // upload carries the current content.
  const bool useTemporary = doc_.file_name().empty() || doc_.foreign_origin();
  std::unique_ptr<PrivateTempDir> dir;
  std::string local;
  if (useTemporary) {
    dir = std::make_unique<PrivateTempDir>("vantre-ftp");
    if (!dir->ok()) {
      Tell(kSaveFailed);
      return false;
    }
    local = dir->PathOf("pqntemp.pqn");
    // From here on the document is native, even if the upload below fails.
    if (!WriteNativeFile(local)) return false;
    doc_.set_foreign_origin(false);
    import_source_.clear();
  } else {
    local = doc_.file_name();
    // The file on disk is now current, but the document keeps its modified flag, since
    // WriteNativeFile puts the flag back.
    if (!WriteNativeFile(local)) return false;
  }

  TransferResult result;
  {
    WaitIndicator wait;
    result = FtpUpload(ftp_server_, remoteName, local);
  }
  if (useTemporary) {
    // Deleting the folder deletes the temporary file, and the document is left without a name so
    // the next save asks for one.
    dir.reset();
    doc_.set_file_name({});
  }
  // A connection failure shows the server's own text when there is any.
  if (result.status == TransferStatus::ConnectFailed) {
    if (result.error.empty()) {
      Tell(kConnectError);
    } else {
      Ui().ShowMessage(result.error, MessageIcon::Warning);
    }
    return false;
  }
  if (!result.ok()) {
    Tell(kSaveFailed);
    return false;
  }
  return true;
}

CTextObj* DocumentSession::TextImportTarget() const {
  if (view_) {
    // Prefers the column holding the caret; otherwise uses the first body column of the current
    // sheet.
    if (CTextObj* text = view_->CaretTextColumn()) return text;
  }
  return FirstBodyText(doc_.current_sheet());
}

void DocumentSession::EmptyBodyForImport() {
  CTextObj* text = FirstBodyText(doc_.current_sheet());
  if (!text) return;
  // Keeps the first row's paragraph format (or the default when there are no rows), then leaves
  // one empty row holding one empty run, with the caret set to {0, 0, 0}.
  RowFormat paragraph =
      text->RowCount() > 0 ? text->RowAt(0)->format() : text->default_row_format();
  text->ClearRows();
  auto row = std::make_unique<CTextRow>();
  row->mutable_format() = paragraph;
  auto run = std::make_unique<CSentence>();
  run->SetFormat(text->default_char_format());
  row->AppendRun(std::move(run));
  text->AppendRow(std::move(row));
  text->set_caret({0, 0, 0});
}

void DocumentSession::LayOutAfterImport() {
  // The import built paragraphs into one column; laid out, they flow over as many pages as they
  // need.
  if (view_) view_->LayOutDocument(doc_);
}

bool DocumentSession::ImportTextFile(const std::string& path) { return ImportText(path, false); }

bool DocumentSession::ImportRtfFile(const std::string& path) { return ImportRtf(path, false); }

bool DocumentSession::ImportText(const std::string& path, bool replaceBody) {
  struct stat st {};
  // Only a missing file fails silently; other stat errors fall through to the read, which reports
  // them.
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return false;
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!ReadWholeFile(path, bytes, error)) {
    Tell(error == ENOMEM ? kOutOfMemoryMessage : kCannotOpenText, MessageIcon::Error);
    return false;
  }
  // The body is emptied only after a successful read, so an unreadable file leaves the new
  // document untouched.
  if (replaceBody) EmptyBodyForImport();
  CTextObj* target = TextImportTarget();
  if (!target) return false;
  size_t lost = 0;
  const ImportEnd end = BuildAndLayOut(replaceBody, [&] {
    // Decoding runs inside the build, so it happens under the progress window and the
    // out-of-memory handling; the bytes are released right after to free memory for building.
    const std::string text = DecodeOutsideText(bytes, &lost);
    bytes = {};
    CharFormat format = target->default_char_format();
    // The import format is the column's default stripped of its object link, macro and emend, so
    // the inserted text carries none of them.
    format.FollowObj.reset();
    format.SenMacro.clear();
    format.SetEmend(nullptr);
    const CTextRow* caretRow = target->CaretRow();
    const RowFormat paragraph = caretRow ? caretRow->format() : target->default_row_format();
    BodyTextBuilder builder(*target, nullptr);
    BuildPlainText(text, format, paragraph, builder);
    builder.Finish();
    // `lost` adds the decoding losses to the builder's dropped characters.
    lost += builder.dropped_characters();
  });
  if (end != ImportEnd::Done) return false;
  // Said once for the whole import.
  if (lost > 0) Ui().ShowMessage(LostCharactersNotice(lost), MessageIcon::Information);
  return true;
}

bool DocumentSession::ImportRtf(const std::string& path, bool replaceBody) {
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!ReadWholeFile(path, bytes, error)) {
    Tell(error == ENOMEM ? kOutOfMemoryMessage : kOpenFailed);
    return false;
  }
  if (replaceBody) EmptyBodyForImport();
  CWorkForm* sheet = doc_.current_sheet();
  // RTF goes into the last column in flow order, and the builder is also given the sheet.
  CTextObj* target = LastBodyText(sheet);
  if (!target) {
    Tell(kOpenFailed);
    return false;
  }
  RtfReadResult result;
  size_t lost = 0;
  const ImportEnd end = BuildAndLayOut(replaceBody, [&] {
    BodyTextBuilder builder(*target, sheet);
    result = ReadRtf(bytes, builder);
    builder.Finish();
    lost = result.replaced_characters + builder.dropped_characters();
    // An out-of-memory status from the reader becomes bad_alloc, so BuildAndLayOut handles it the
    // same way as a failed allocation.
    if (result.status == RtfReadStatus::OutOfMemory) throw std::bad_alloc();
  });
  if (end != ImportEnd::Done) return false;
  // After any other reader failure, the text already built stays in the document.
  if (!result.ok()) {
    // The text read before the fault stays, laid out.
    Tell(kOpenFailed);
    return false;
  }
  if (lost > 0) Ui().ShowMessage(LostCharactersNotice(lost), MessageIcon::Information);
  return true;
}

DocumentSession::ImportEnd DocumentSession::BuildAndLayOut(bool replaceBody,
                                                           const std::function<void()>& build) {
  ImportEnd end = ImportEnd::Done;
  try {
    // The indicator and progress window live inside the try block, so both are gone before the
    // failure handling below runs.
    WaitIndicator wait;
    ProgressTask progress(Utf8ToGbk(kOpeningProgress));
    progress.SetStep(0, 200);
    build();
    // The document is marked modified before layout. A cancel seen before layout skips it, and a
    // cancel is checked again after layout.
    doc_.SetModified(true);
    progress.SetStep(200, 1000);
    if (!progress.cancelled()) LayOutAfterImport();
    if (progress.cancelled()) end = ImportEnd::Cancelled;
  } catch (const std::bad_alloc&) {
    end = ImportEnd::OutOfMemory;
  }
  if (end != ImportEnd::Done) {
    // What was built is released before anything else is asked of memory; an open then ends with
    // a new empty document, an insertion keeps what it had come to.
    doc_.SetModified(true);
    if (replaceBody && view_) EmptyDocument();
    if (end == ImportEnd::OutOfMemory) Tell(kOutOfMemoryMessage);
    return end;
  }
  if (view_) view_->Redraw();
  return end;
}

std::string DocumentSession::ConvertWordToRtf(const std::string& path) {
  const std::string_view name = FileNameOf(path);
  // A path with no '/', or a file name with no dot, answers empty text without any message.
  if (path.find('/') == std::string::npos || name.find('.') == std::string_view::npos) return {};
  // Only a real Word file goes to the converter: other content under a .doc name (a web page, a
  // flat ODF file) would have it fetch whatever addresses the content names.
  if (!IsWordFile(path)) {
    TellAbout(kNotWordDocument, path);
    return {};
  }
  // A configured program is preferred; otherwise the program is searched for on every call.
  const std::string program = office_program_.empty() ? FindOfficeProgram() : office_program_;
  if (program.empty()) {
    Tell(kNoConverter);
    return {};
  }
  // conversion_dir_ outlives this call because the returned RTF path lies inside it; the caller
  // resets it after the import. The profile folder is local and goes on return.
  conversion_dir_ = std::make_unique<PrivateTempDir>("vantre-convert");
  PrivateTempDir profile("vantre-office-profile");
  if (!conversion_dir_->ok() || !profile.ok()) {
    conversion_dir_.reset();
    Tell(kConversionFailed);
    return {};
  }
  ConversionResult result;
  {
    WaitIndicator wait;
    // How long the converter will take is unknown: the bar shows how much of its time it has used.
    ProgressTask progress(Utf8ToGbk(kConvertingProgress));
    // The limit is at least 1, so progress has a nonzero scale even when the timeout is zero.
    const auto limit = std::max<int64_t>(conversion_timeout_.count(), 1);
    result = ConvertToRtf(
        program, path, conversion_dir_->path(), profile.path(), conversion_timeout_,
        [&](std::chrono::milliseconds elapsed) { return ReportProgress(elapsed.count(), limit); });
  }
  switch (result.status) {
    case ConversionStatus::Ok: return result.rtf_path;
    case ConversionStatus::Cancelled:
      // Ends without a word, as a cancelled open does.
      break;
    case ConversionStatus::NotStarted: Tell(kConverterNotStarted); break;
    case ConversionStatus::TimedOut: Tell(kConversionTimedOut); break;
    case ConversionStatus::Failed: Tell(kConversionFailed); break;
    case ConversionStatus::NoIsolation: Tell(kConverterNotIsolated); break;
  }
  // Every outcome other than success drops the output folder and answers empty text.
  conversion_dir_.reset();
  return {};
}

bool DocumentSession::OpenWordDocument(const std::string& path) {
  // Checked on the original before copying, so a file that is not a Word document gets no copy;
  // ConvertWordToRtf checks the copy again.
  if (!IsWordFile(path)) {
    TellAbout(kNotWordDocument, path);
    return false;
  }
  PrivateTempDir copies("vantre-word");
  // The converter works on a private ".doc" copy, which is deleted right after conversion whatever
  // the outcome.
  const std::string copy = CopyToTemporaryFile(path, copies);
  if (copy.empty()) {
    Tell(kCopyFailed);
    return false;
  }
  // One window for the conversion and the import that follows it.
  ProgressTask progress(Utf8ToGbk(kOpeningProgress));
  progress.SetStep(0, 500);
  const std::string rtf = ConvertWordToRtf(copy);
  ::unlink(copy.c_str());
  if (rtf.empty()) return false;
  progress.SetStep(500, 1000);
  const bool ok = ImportRtf(rtf, true);
  // The RTF folder is released after the import, whether or not it succeeded.
  conversion_dir_.reset();
  return ok;
}

std::string DocumentSession::FetchToPrivateCopy(
    const std::string& name,
    const std::function<TransferResult(const std::string& local)>& download,
    const std::function<std::string(const TransferResult&)>& failure) {
  // Assigning a new folder destroys any earlier one held here.
  fetch_dir_ = std::make_unique<PrivateTempDir>("vantre-fetch");
  if (!fetch_dir_->ok()) {
    pending_error_ = Utf8ToGbk(kFetchFailed);
    return {};
  }
  fetch_dir_->RemoveOnTerminationSignals();
  const std::string local = fetch_dir_->PathOf(name);
  TransferResult result;
  {
    WaitIndicator wait;
    result = download(local);
  }
  // On failure the folder and any partial file go, and `failure` supplies the GBK text.
  if (!result.ok()) {
    pending_error_ = failure(result);
    fetch_dir_.reset();
    return {};
  }
  return local;
}

std::string DocumentSession::FetchHttp(const std::string& remotePath) {
  const std::optional<std::string> name = LocalNameOfRemote(remotePath);
  if (!name || HasControlCharacter(remotePath)) {
    pending_error_ = Utf8ToGbk(kBadName);
    return {};
  }
  if (!IsHttpPath(remotePath)) {
    pending_error_ = Utf8ToGbk(kNotHttp);
    return {};
  }
  // The limits are read once per fetch and shared by the download and its failure message.
  const DownloadLimits limits = DownloadLimitsFromSettings();
  return FetchToPrivateCopy(
      *name, [&](const std::string& local) { return HttpDownload(remotePath, local, limits); },
      [&](const TransferResult& result) {
        if (std::optional<std::string> limit = LimitMessage(result, limits)) return *limit;
        return result.error.empty() ? Utf8ToGbk(kFetchFailed) : result.error;
      });
}

std::string DocumentSession::FetchFtp(const std::string& remotePath) {
  const std::optional<std::string> name = LocalNameOfRemote(remotePath);
  if (!name || HasControlCharacter(remotePath)) {
    pending_error_ = Utf8ToGbk(kBadName);
    return {};
  }
  if (ftp_server_.address.empty()) {
    pending_error_ = Utf8ToGbk(kNoServer);
    return {};
  }
  const DownloadLimits limits = DownloadLimitsFromSettings();
  return FetchToPrivateCopy(
      *name,
      // The path on the server follows "FTP:".
      [&](const std::string& local) {
        return FtpDownload(ftp_server_, std::string_view(remotePath).substr(4), local, limits);
      },
      [&](const TransferResult& result) {
        if (std::optional<std::string> limit = LimitMessage(result, limits)) return *limit;
        // Failures other than a connection failure get the generic text; a connection failure
        // shows the server's text when there is any.
        if (result.status != TransferStatus::ConnectFailed) return Utf8ToGbk(kFetchFailed);
        return result.error.empty() ? Utf8ToGbk(kConnectError) : result.error;
      });
}

// Releasing the folder also deletes the local copy inside it.
void DocumentSession::DropFetchedCopy() { fetch_dir_.reset(); }

}  // namespace vantre
