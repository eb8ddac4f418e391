// Programs the open and save tests run beside themselves: an HTTP server and an FTP server on
// 127.0.0.1 serving a folder, and one-off commands such as the office suite that makes the test
// documents. Every process is started with an argument list, dies with the test process, and is
// stopped by its id.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vantre::testing {

class LocalServer {
 public:
  ~LocalServer();
  int port() const { return port_; }
  // "http://127.0.0.1:port" or "127.0.0.1:port".
  std::string HttpBase() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

  // Python's http.server on a free port of 127.0.0.1, serving `folder`. Null when it did not come
  // up
  // (`error` says why).
  static std::unique_ptr<LocalServer> StartHttp(const std::string& folder, std::string& error);
  // An HTTP server on a free port of 127.0.0.1 that appends the path of every request it gets to
  // `logFile` and answers without a length: "/stream..." endless data as fast as it can go,
  // "/trickle..." two bytes a second, "/steady..." 20 KB a second without end, anything else "ok".
  static std::unique_ptr<LocalServer> StartMisbehavingHttp(const std::string& logFile,
                                                           std::string& error);
  // pyftpdlib on a free port of 127.0.0.1: one user with full rights on `folder`.
  static std::unique_ptr<LocalServer> StartFtp(const std::string& folder, const std::string& user,
                                               const std::string& password, std::string& error);

 private:
  LocalServer(pid_t pid, int port) : pid_(pid), port_(port) {}
  pid_t pid_;
  int port_;
};

// Runs `argv` to its end with no input and its output discarded (its error output goes to
// `errorFile` when one is named); answers the exit status, or -1 when it could not start or was
// stopped after `timeout`.
int RunProgram(const std::vector<std::string>& argv, std::chrono::seconds timeout,
               const std::string& errorFile = {});

}  // namespace vantre::testing
