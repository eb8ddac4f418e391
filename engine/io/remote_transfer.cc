/*
 * Copies files between this machine and HTTP or FTP servers through libcurl easy handles. Each
 * public call checks its inputs, makes a handle, applies CommonOptions and a percent-encoded URL
 * from HttpUrl or FtpUrl, then runs either Download, which streams into a new owner-only local
 * file, or an upload that reads the local file. During a download, a DownloadState is shared by
 * WriteToFile and CheckOverallTime, which count bytes and elapsed time and record which limit
 * ended it. Download removes the partial file on any failure and maps the curl code and those
 * flags to a TransferStatus. InitOnce runs before the first handle is made.
 */
#include "engine/io/remote_transfer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <memory>

#include "engine/base/app_settings.h"
#include "engine/io/file_kind.h"

namespace vantre {
namespace {

// Limit for the connect phase of every transfer, set in CommonOptions.
constexpr long kConnectSeconds = 30;
// An upload that moves less than a byte a second for this long has stalled.
constexpr long kStallSeconds = 60;

void InitOnce() {
  // A function-local static runs curl_global_init a single time, even when first calls overlap;
  // its result is not checked.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

// Deleters let handles and files be released on every early return.
struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// Bytes that may stand in a URL as they are; every other byte is percent-encoded, so names with
// spaces or Chinese characters reach the server unchanged.
bool IsUrlSafe(unsigned char c, bool keepSlash) {
  // Letters, digits, the unreserved marks and the sub-delimiters stay as they are, along with ':'
  // and '@'; a space (0x20) becomes "%20".
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
    case ':':
    case '@': return true;
    case '/': return keepSlash;
    default: return false;
  }
}

// Works byte by byte, so a multi-byte character becomes several escapes. For example, byte 0xE4
// gives c >> 4 = 14 ('E') and c & 15 = 4 ('4'), which makes "%E4".
void AppendEncoded(std::string& url, std::string_view text, bool keepSlash) {
  static const char kHex[] = "0123456789ABCDEF";
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (IsUrlSafe(c, keepSlash)) {
      url.push_back(ch);
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 15]);
    }
  }
}

// The location as typed, with the bytes a URL cannot hold (spaces, Chinese characters, quotes)
// percent-encoded; escapes already there, query and fragment keep their meaning.
std::string HttpUrl(std::string_view location) {
  std::string url = "http://";
  std::string_view rest = location.substr(7);
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    // The test i + 2 < size keeps both digit reads inside the view. A '%' without two hex digits
    // after it is encoded as "%25".
    const bool escape = c == '%' && i + 2 < rest.size() &&
                        std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
                        std::isxdigit(static_cast<unsigned char>(rest[i + 2]));
    if (escape || c == '?' || c == '#') {
      url.push_back(c);
    } else {
      AppendEncoded(url, rest.substr(i, 1), true);
    }
  }
  return url;
}

// Accepts host names, IPv4, "host:port" and bracketed IPv6. Any '@', '/' or blank refuses the
// address, so it cannot add user info or a path to the URL.
bool IsServerAddress(std::string_view address) {
  if (address.empty()) return false;
  for (char c : address) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

std::string FtpUrl(const FtpServer& server, std::string_view remotePath) {
  while (!remotePath.empty() && remotePath.front() == '/') remotePath.remove_prefix(1);
  std::string url = "ftp://" + server.address + "/";
  AppendEncoded(url, remotePath, true);
  return url;
}

// These codes are reported as ConnectFailed; every other failure code becomes TransferFailed.
bool IsConnectError(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_LOGIN_DENIED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: return true;
    default: return false;
  }
}

TransferResult Failure(CURLcode code, const char* buffer) {
  TransferResult result;
  result.status =
      IsConnectError(code) ? TransferStatus::ConnectFailed : TransferStatus::TransferFailed;
  // Prefers curl's detailed message in the error buffer, and falls back to the generic text for
  // the code when the buffer is empty.
  result.error = buffer && *buffer ? buffer : curl_easy_strerror(code);
  return result;
}

// A download in progress: where its bytes go, how many came, and which limit ended it.
struct DownloadState {
  FILE* file = nullptr;
  const DownloadLimits* limits = nullptr;
  std::chrono::steady_clock::time_point start;
  // Bytes accepted so far; each chunk is checked against max_bytes before it is written.
  int64_t received = 0;
  bool too_large = false;
  bool timed_out = false;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* state) {
  auto& download = *static_cast<DownloadState*>(state);
  const size_t length = size * count;
  // The test is written as a subtraction so that received + length cannot overflow. For example,
  // with 100 bytes of room left, a 200-byte chunk sets too_large.
  if (static_cast<int64_t>(length) > download.limits->max_bytes - download.received) {
    download.too_large = true;
    return 0;  // curl ends the transfer with a write error
  }
  download.received += static_cast<int64_t>(length);
  // A short fwrite count also makes curl end the transfer with a write error.
  return std::fwrite(data, 1, length, download.file);
}

// Called about once a second whatever arrives, also while connecting.
int CheckOverallTime(void* state, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& download = *static_cast<DownloadState*>(state);
  // A nonzero return aborts the transfer; timed_out lets Download tell that abort apart from other
  // errors.
  if (std::chrono::steady_clock::now() - download.start < download.limits->overall) return 0;
  download.timed_out = true;
  return 1;
}

size_t ReadFromFile(char* data, size_t size, size_t count, void* file) {
  // Returns 0 at end of file, which ends the upload.
  return std::fread(data, size, count, static_cast<FILE*>(file));
}

// Settings every transfer shares: no signals, bounded waits, the environment's proxies.
void CommonOptions(CURL* curl, char* errors) {
  // Keeps curl's timeouts from using signals.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  // The defaults call a transfer stalled below 1 byte a second for kStallSeconds; Download
  // replaces them with its own limits.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
}

// A connect time above zero means a connection was made.
bool Connected(CURL* curl) {
  curl_off_t connectTime = 0;
  return curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime) == CURLE_OK &&
         connectTime > 0;
}

// A new file only this user can read, replacing an old one of the same name.
FileHandle CreateLocalFile(const std::string& path) {
  ::unlink(path.c_str());
  // O_EXCL with O_NOFOLLOW makes the open fail rather than write through a link or into a file
  // created after the unlink; mode 0600.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return nullptr;
  FILE* file = ::fdopen(fd, "wb");
  // When fdopen fails the descriptor is closed and a null handle is returned.
  if (!file) ::close(fd);
  return FileHandle(file);
}

TransferResult Download(CURL* curl, const std::string& localPath, char* errors,
                        const DownloadLimits& limits) {
  FileHandle file = CreateLocalFile(localPath);
  if (!file) return {TransferStatus::TransferFailed, "cannot create the local copy"};
  DownloadState state;
  state.file = file.get();
  state.limits = &limits;
  state.start = std::chrono::steady_clock::now();
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
  // An announced length above the cap ends the download before it starts.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckOverallTime);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(limits.min_bytes_per_second));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.slow_period.count()));
  CURLcode code = curl_easy_perform(curl);
  // Closing here rather than in the deleter lets a failed final flush turn a success into a write
  // error.
  bool closed = std::fclose(file.release()) == 0;
  if (code == CURLE_OK && !closed) code = CURLE_WRITE_ERROR;
  if (code == CURLE_OK) return {};
  ::unlink(localPath.c_str());
  // The order decides which status wins: the size cap first, then the overall time. A refused
  // write reaches here as CURLE_WRITE_ERROR with too_large set.
  if (state.too_large || code == CURLE_FILESIZE_EXCEEDED) return {TransferStatus::TooLarge, {}};
  if (state.timed_out) return {TransferStatus::TimedOut, {}};
  // curl gives one code for its own low-speed limit and for a connection that never came.
  if (code == CURLE_OPERATION_TIMEDOUT && Connected(curl)) return {TransferStatus::TooSlow, {}};
  // Every other failure, with the partial file already removed.
  return Failure(code, errors);
}

// On refusal, fills `refused` and answers null. `errors` must outlive the handle, because curl
// writes into it during perform.
CurlHandle NewFtpHandle(const FtpServer& server, std::string_view remotePath, char* errors,
                        TransferResult& refused) {
  InitOnce();
  // Whatever reaches the server's commands must be free of line ends.
  if (!IsServerAddress(server.address) || HasControlCharacter(server.user) ||
      HasControlCharacter(server.password)) {
    // A bad address or bad credentials count as ConnectFailed; a bad remote path counts as
    // TransferFailed.
    refused = {TransferStatus::ConnectFailed, {}};
    return nullptr;
  }
  if (HasControlCharacter(remotePath)) {
    refused = {TransferStatus::TransferFailed, {}};
    return nullptr;
  }
  CurlHandle curl(curl_easy_init());
  if (!curl) {
    refused = {TransferStatus::ConnectFailed, "cannot start a transfer"};
    return nullptr;
  }
  CommonOptions(curl.get(), errors);
  const std::string url = FtpUrl(server, remotePath);
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  // Only ftp may be used, whatever the URL turns into.
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl.get(), CURLOPT_USERNAME,
                   server.user.empty() ? "anonymous" : server.user.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, server.password.c_str());
  // Active mode: the server connects back for the data.
  curl_easy_setopt(curl.get(), CURLOPT_FTPPORT, "-");
  return curl;
}

int64_t PositiveSetting(const char* key, int64_t fallback) {
  // The setting is read as an int, so 0, missing or negative values all give the fallback.
  const int value = Settings().GetInt("Settings", key, 0);
  return value > 0 ? value : fallback;
}

}  // namespace

DownloadLimits DownloadLimitsFromSettings() {
  const DownloadLimits defaults;
  DownloadLimits limits;
  // Megabytes to bytes: the default 1 << 30 becomes 1024, and a setting of 50 gives 50 << 20 =
  // 52428800.
  limits.max_bytes = PositiveSetting("DownloadMaxMB", defaults.max_bytes >> 20) << 20;
  limits.overall =
      std::chrono::seconds(PositiveSetting("DownloadTimeout", defaults.overall.count()));
  limits.min_bytes_per_second = PositiveSetting("DownloadMinSpeed", defaults.min_bytes_per_second);
  limits.slow_period =
      std::chrono::seconds(PositiveSetting("DownloadSlowTime", defaults.slow_period.count()));
  return limits;
}

TransferResult HttpDownload(std::string_view url, const std::string& localPath,
                            const DownloadLimits& limits) {
  InitOnce();
  if (!IsHttpPath(url) || HasControlCharacter(url))
    return {TransferStatus::TransferFailed, "not an http location"};
  CurlHandle curl(curl_easy_init());
  if (!curl) return {TransferStatus::ConnectFailed, "cannot start a transfer"};
  char errors[CURL_ERROR_SIZE] = {};
  CommonOptions(curl.get(), errors);
  const std::string target = HttpUrl(url);
  curl_easy_setopt(curl.get(), CURLOPT_URL, target.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http");
  // The first request must be http, but a redirect may lead to https; at most 5 redirects are
  // followed.
  curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
  // An HTTP status of 400 or above is returned as a failure instead of being saved as the file.
  curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
  return Download(curl.get(), localPath, errors, limits);
}

TransferResult FtpDownload(const FtpServer& server, std::string_view remotePath,
                           const std::string& localPath, const DownloadLimits& limits) {
  char errors[CURL_ERROR_SIZE] = {};
  TransferResult refused;
  CurlHandle curl = NewFtpHandle(server, remotePath, errors, refused);
  if (!curl) return refused;
  return Download(curl.get(), localPath, errors, limits);
}

TransferResult FtpUpload(const FtpServer& server, std::string_view remotePath,
                         const std::string& localPath) {
  char errors[CURL_ERROR_SIZE] = {};
  TransferResult refused;
  CurlHandle curl = NewFtpHandle(server, remotePath, errors, refused);
  if (!curl) return refused;
  int fd = ::open(localPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {TransferStatus::TransferFailed, "cannot read the local file"};
  // The file size from fstat is passed to curl as the upload length.
  struct stat st {};
  FILE* raw = ::fstat(fd, &st) == 0 ? ::fdopen(fd, "rb") : nullptr;
  if (!raw) {
    ::close(fd);
    return {TransferStatus::TransferFailed, "cannot read the local file"};
  }
  FileHandle file(raw);
  curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, ReadFromFile);
  curl_easy_setopt(curl.get(), CURLOPT_READDATA, file.get());
  curl_easy_setopt(curl.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(st.st_size));
  CURLcode code = curl_easy_perform(curl.get());
  // Upload failures skip Download's TooLarge, TimedOut and TooSlow statuses and go straight to
  // Failure.
  if (code != CURLE_OK) return Failure(code, errors);
  return {};
}

}  // namespace vantre
