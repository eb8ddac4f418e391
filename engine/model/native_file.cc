/*
 * Converts native documents to and from bytes and files, and turns errno codes into GBK messages.
 * ReadNativeFile reads the whole file and hands the bytes to ReadNativeDocument, which restores
 * the stream header over a product mark, deserializes through CArchive and resets the document on
 * failure. WriteNativeFile serializes through WriteNativeDocument and writes atomically; on
 * failure it restores the modified flag and LastModifiedBy. On success both paths leave the
 * document unmodified with `path` as its file name.
 */
#include "engine/model/native_file.h"

#include <algorithm>
#include <cerrno>

#include "engine/base/file_io.h"
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/model/document_classes.h"
#include "engine/model/document_head.h"
#include "engine/model/vexa_data.h"
#include "engine/storage/archive.h"

namespace vantre {
namespace {

// Only the first "%1" is replaced, and with the file name alone, not the folder; the whole text is
// then converted from UTF-8 to GBK.
std::string WithName(const char* utf8Message, const std::string& path) {
  std::string text = utf8Message;
  size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, std::string(FileNameOf(path)));
  return Utf8ToGbk(text);
}

}  // namespace

std::string FileWriteErrorMessage(int error, const std::string& path) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return Utf8ToGbk("目的磁盘驱动器已满。");
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return WithName("无法对 %1 进行写操作，因为它是只读文件或已经被其他人打开。", path);
    default: return Utf8ToGbk("保存文档失败。");
  }
}

std::string NativeReadErrorMessage(int error, const std::string& path) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: return Utf8ToGbk("无法找到该文件。\n请验证给出的路径和文件名是否正确。");
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY: return WithName("无法对 %1 进行读操作，它已经被其他人打开。", path);
    default: return Utf8ToGbk("打开文档失败。");
  }
}

ReadResult ReadNativeDocument(CVexaData& doc, std::span<const uint8_t> bytes,
                              const std::string& password, bool mayAsk) {
  // Empty input returns before anything is registered or reset, so the document stays as it was,
  // unlike the other failures.
  if (bytes.empty()) return {ReadStatus::Empty, {}};
  RegisterDocumentClasses();
  ReadResult result;
  try {
    // A file the editor saved carries its product mark where the stream's header belongs: the
    // header is put back in memory, the file itself stays as it is.
    std::vector<uint8_t> restored;
    // The copy is overwritten only over the header's length, and `bytes` then spans the copy;
    // `restored` lives in the same scope as the archive, so it outlasts the read.
    if (StartsWithHead(bytes, ProductMark())) {
      restored.assign(bytes.begin(), bytes.end());
      std::copy(ComponentHeader().begin(), ComponentHeader().end(), restored.begin());
      bytes = restored;
    }
    CArchive ar(bytes);
    // A false return means Refused; a thrown ArchiveError or bad_alloc means Corrupt. Any other
    // exception leaves this function.
    if (!doc.SerializeDocument(ar, password, mayAsk)) {
      result = {ReadStatus::Refused, Utf8ToGbk("打开文档失败。")};
    }
  } catch (const ArchiveError&) {
    result = {ReadStatus::Corrupt, Utf8ToGbk("打开文档失败。")};
  } catch (const std::bad_alloc&) {
    result = {ReadStatus::Corrupt, Utf8ToGbk(kOutOfMemoryMessage)};
  }
  // The modified flag is cleared after success and after a reset alike.
  if (!result.ok()) doc.NewDocument();
  doc.SetModified(false);
  return result;
}

std::vector<uint8_t> WriteNativeDocument(CVexaData& doc) {
  CArchive ar;
  // When storing, the result is ignored; no password is passed and nothing is asked.
  doc.SerializeDocument(ar, {}, false);
  return ar.TakeBytes();
}

ReadResult ReadNativeFile(CVexaData& doc, const std::string& path, const std::string& password,
                          bool mayAsk) {
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!ReadWholeFile(path, bytes, error))
    return {ReadStatus::IoError, NativeReadErrorMessage(error, path)};
  ReadResult result = ReadNativeDocument(doc, bytes, password, mayAsk);
  // An IoError returns before the document is touched; the file name is set only after a
  // successful read.
  if (result.ok()) doc.set_file_name(path);
  return result;
}

bool WriteNativeFile(CVexaData& doc, const std::string& path, std::string* message) {
  // Both values are saved before serializing so that a failed write can put them back.
  bool wasModified = doc.modified();
  std::string lastModifiedBy =
      doc.doc_infos().empty() ? std::string() : doc.doc_infos().front()->LastModifiedBy;
  std::vector<uint8_t> bytes = WriteNativeDocument(doc);
  int error = 0;
  if (!WriteFileAtomically(path, bytes, error)) {
    // A failed save leaves the document exactly as it was, information included.
    if (!doc.doc_infos().empty()) doc.doc_infos().front()->LastModifiedBy = lastModifiedBy;
    doc.SetModified(wasModified);
    if (message) *message = FileWriteErrorMessage(error, path);
    return false;
  }
  doc.set_file_name(path);
  doc.SetModified(false);
  return true;
}

}  // namespace vantre
