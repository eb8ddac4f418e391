// Opening and saving documents by file type, for the component's commands and automation: native
// files, plain text, RTF, Word documents (converted to RTF), and files on HTTP and FTP servers.
// Every question goes through UiServices; everything the view must do goes through DocumentView.
//
// Paths are local UTF-8 paths, or remote locations ("http://...", "ftp:..."). Messages are GBK.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/io/remote_transfer.h"

namespace vantre {

class CTextObj;
class CVexaData;
class DocumentView;
class PrivateTempDir;

class DocumentSession {
 public:
  // `view` may be null: a component without a view cannot empty the document, so it opens
  // nothing but native files.
  DocumentSession(CVexaData& doc, DocumentView* view);
  ~DocumentSession();
  DocumentSession(const DocumentSession&) = delete;
  DocumentSession& operator=(const DocumentSession&) = delete;

  // The open command: a dialog when `path` is empty and `allowDialog`; fetches remote locations;
  // empties the document (saving it first if the user wants); reads the file by its kind. A
  // foreign kind, or any remote file, leaves the document of foreign origin without a file name.
  bool OpenDocumentFile(const std::string& path, const std::string& password, bool allowDialog,
                        bool askPassword);
  // Reads a native file into the document (read access is enough); asks to save a modified
  // document first.
  bool OpenNativeFile(const std::string& path, const std::string& password, bool allowDialog,
                      bool askPassword);
  // Saves natively to `path` (empty: the save-as dialog); a document of foreign origin always
  // asks for a native name first, and never writes over the file it was imported from.
  bool SaveDocument(const std::string& path);
  // Writes the document to `path`, asking for a name when it is empty (`path` then receives it).
  // Refuses, saying why, a name whose extension says another kind (NamesOtherKind) and the file
  // the document was imported from. A failed write keeps the old file, file name and modified
  // state, and says why.
  bool WriteNativeFile(std::string& path);
  // Writes a copy by the kind its name says: the body text for a ".txt" name, else as
  // WriteNativeFile. Neither ever goes over the file the document was imported from.
  bool WriteCopy(std::string& path);
  // Writes the body text as a text file (BodyTextFileOfDocument) whatever the name, never over
  // the file the document was imported from; the document keeps its name and state.
  bool WriteTextCopy(const std::string& path);
  // Asks to save a modified document, then empties it. Stops, keeping the document, when the
  // user wanted the save and it failed or was cancelled.
  bool NewDocumentCommand();
  // Uploads the document under `remoteName` to the FTP server.
  bool SaveToFtp(const std::string& remoteName);

  // Insert a local text or RTF file at the caret of the current text column.
  bool ImportTextFile(const std::string& path);
  bool ImportRtfFile(const std::string& path);
  // Converts a Word document to RTF; answers the RTF file's path, or empty text (the user was told
  // why when the converter is missing or failed).
  std::string ConvertWordToRtf(const std::string& path);
  // Copy a remote file into a private folder; answer its local path, or empty text with
  // pending_error() set.
  std::string FetchHttp(const std::string& remotePath);
  std::string FetchFtp(const std::string& remotePath);

  // The failure text of the last fetch (GBK); cleared when an open starts.
  const std::string& pending_error() const { return pending_error_; }
  // The component's FTP server settings, kept in memory only.
  FtpServer& ftp_server() { return ftp_server_; }
  // The file or location a foreign document was opened from; empty for native documents.
  const std::string& import_source() const { return import_source_; }

  // The converter program for Word documents; empty (the default) looks for it when needed.
  void set_office_program(std::string program) { office_program_ = std::move(program); }
  void set_conversion_timeout(std::chrono::milliseconds timeout) { conversion_timeout_ = timeout; }
  // The reader of the engine's XML form, installed by the layer that has it.
  using XmlReader = std::function<bool(CVexaData& doc, const std::string& path)>;
  void set_xml_reader(XmlReader reader) { xml_reader_ = std::move(reader); }

 private:
  bool OpenWordDocument(const std::string& path);
  // The imports; an open replaces the new document's body text, once the file has been read.
  bool ImportText(const std::string& path, bool replaceBody);
  bool ImportRtf(const std::string& path, bool replaceBody);
  // An import starts from an empty first column, keeping its paragraph format.
  void EmptyBodyForImport();
  CTextObj* TextImportTarget() const;
  void LayOutAfterImport();
  // Runs `build` (which fills the first column) and lays the document out, showing progress. Out
  // of memory says so; running out of memory or cancelling an open leaves a new empty document.
  enum class ImportEnd { Done, Cancelled, OutOfMemory };
  ImportEnd BuildAndLayOut(bool replaceBody, const std::function<void()>& build);
  // Empties the document and its windows without asking anything.
  void EmptyDocument();
  void DropFetchedCopy();

  CVexaData& doc_;
  DocumentView* view_;
  FtpServer ftp_server_;
  std::string pending_error_;
  std::string import_source_;
  // Downloads into a fresh private folder under `name`; on failure the folder goes and `failure`
  // gives the pending error.
  std::string FetchToPrivateCopy(
      const std::string& name,
      const std::function<TransferResult(const std::string& local)>& download,
      const std::function<std::string(const TransferResult&)>& failure);
  std::unique_ptr<PrivateTempDir> fetch_dir_;
  std::unique_ptr<PrivateTempDir> conversion_dir_;
  std::string office_program_;
  std::chrono::milliseconds conversion_timeout_{60000};
  XmlReader xml_reader_;
};

}  // namespace vantre
