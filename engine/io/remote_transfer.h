// Copies files between this machine and HTTP or FTP servers (libcurl). The caller has made the
// local path inside a private folder and has refused remote names with control characters; these
// functions never ask the user anything and never log a password.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantre {

// The FTP server of the component: address ("host" or "host:port"), user name and password, held
// in memory only.
struct FtpServer {
  std::string address;
  std::string user;
  std::string password;
};

enum class TransferStatus {
  Ok,
  ConnectFailed,   // the server could not be reached or refused the login
  TransferFailed,  // connected, but the file could not be read or written
  TooLarge,        // the download passed DownloadLimits::max_bytes
  TimedOut,        // the download took longer than DownloadLimits::overall
  TooSlow,         // less than min_bytes_per_second came for slow_period
};

// How far a download may go. Bytes are counted as they arrive, so the size cap holds whether or
// not the server announced a length.
struct DownloadLimits {
  int64_t max_bytes = int64_t{1} << 30;
  std::chrono::seconds overall{600};
  int64_t min_bytes_per_second = 1024;
  std::chrono::seconds slow_period{60};
};

// The limits from the application profile, section "Settings": "DownloadMaxMB" (megabytes),
// "DownloadTimeout" (seconds for the whole download), "DownloadMinSpeed" (bytes a second) and
// "DownloadSlowTime" (seconds below that speed). A missing or non-positive value keeps the default
// of DownloadLimits.
DownloadLimits DownloadLimitsFromSettings();

struct TransferResult {
  TransferStatus status = TransferStatus::Ok;
  std::string error;  // the transfer library's description (ASCII), empty on success
  bool ok() const { return status == TransferStatus::Ok; }
};

// Downloads `url` ("http://...", upper or lower case) to `localPath`. Redirects are followed to
// http and https only; an HTTP error status is a failure.
TransferResult HttpDownload(std::string_view url, const std::string& localPath,
                            const DownloadLimits& limits = DownloadLimitsFromSettings());

// Downloads or uploads `remotePath` (a path on the server, relative to the login folder) in binary
// mode, with passive mode off.
TransferResult FtpDownload(const FtpServer& server, std::string_view remotePath,
                           const std::string& localPath,
                           const DownloadLimits& limits = DownloadLimitsFromSettings());
TransferResult FtpUpload(const FtpServer& server, std::string_view remotePath,
                         const std::string& localPath);

}  // namespace vantre
