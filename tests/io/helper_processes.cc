/*
 * Starts helper processes for the I/O tests and keeps them from outliving the test. Spawn forks
 * and execs an argument list in a process group of its own, with SIGKILL as its parent-death
 * signal, and points its standard streams at /dev/null, a pipe or an error file. StartScript runs
 * one of three embedded Python servers through Spawn and reads the "PORT n" line each prints once
 * it has bound a free port of 127.0.0.1. The LocalServer factories wrap that pid and port, and the
 * destructor kills the whole group through Stop. RunProgram uses Spawn without a pipe and polls
 * until the program ends or its timeout passes.
 */
#include "tests/io/helper_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace vantre::testing {
namespace {

// Debian's interpreter: pyftpdlib is its package, whatever python3 comes first on PATH.
constexpr char kPython[] = "/usr/bin/python3";

// Stops serving after two minutes even when nobody stops it.
constexpr char kHttpScript[] = R"(
import functools, http.server, sys, threading
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=sys.argv[1]))
print("PORT", server.server_address[1], flush=True)
threading.Timer(120, server.shutdown).start()
server.serve_forever()
)";

// Every handler answers with HTTP/1.0 and no length, so a client can only see the end of a body
// when the connection closes. The OSError catch ends a handler quietly once the client hangs up.
// daemon_threads keeps the endless handlers from holding the process open, and a timer shuts the
// server down after 120 seconds.
constexpr char kMisbehavingHttpScript[] = R"(
import http.server, sys, threading, time
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    def log_message(self, *args):
        pass
    def do_GET(self):
        with open(sys.argv[1], "a") as log:
            log.write(self.path + "\n")
        self.send_response(200)
        self.end_headers()
        try:
            if self.path.startswith("/stream"):
                block = b"x" * 65536
                while True:
                    self.wfile.write(block)
            elif self.path.startswith("/trickle"):
                while True:
                    self.wfile.write(b"xx")
                    self.wfile.flush()
                    time.sleep(1)
            elif self.path.startswith("/steady"):
                while True:
                    self.wfile.write(b"x" * 2048)
                    self.wfile.flush()
                    time.sleep(0.1)
            else:
                self.wfile.write(b"ok")
        except OSError:
            pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print("PORT", server.server_address[1], flush=True)
threading.Timer(120, server.shutdown).start()
server.serve_forever()
)";

// The arguments are the folder, the user name and the password. The server is polled in
// non-blocking rounds of half a second until a 120-second deadline, and then every connection is
// closed. The one user gets the permission string shown, which gives full rights on the folder.
constexpr char kFtpScript[] = R"(
import logging, sys, time
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.disable(logging.CRITICAL)
users = DummyAuthorizer()
users.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm="elradfmw")
FTPHandler.authorizer = users
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print("PORT", server.address[1], flush=True)
end = time.time() + 120
while time.time() < end:
    server.serve_forever(timeout=0.5, blocking=False)
server.close_all()
)";

// Starts `argv` with its standard output on a pipe; the child dies when the test process does.
pid_t Spawn(const std::vector<std::string>& argv, int* outRead, const std::string& errorFile = {}) {
  // O_CLOEXEC keeps the parent's read end from leaking into the exec'd program. The write end
  // still reaches the child as its standard output, because dup2 clears close-on-exec on the new
  // descriptor.
  int pipeFds[2] = {-1, -1};
  if (outRead && ::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  std::vector<char*> args;
  // The pointers borrow from `argv`, which stays alive until the child has exec'd.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Taken before the fork so that the child can compare it with its own parent after setting the
  // death signal.
  const pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid == 0) {
    // A group of its own, so that helpers it starts are stopped with it.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died between fork and prctl, no death signal will ever come. In that case the
    // child has been re-parented, so it quits at once with 127.
    if (::getppid() != parent) ::_exit(127);
    // Standard input reads from /dev/null, so a program that asks for input sees end-of-file and
    // does not wait.
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(outRead ? pipeFds[1] : null, 1);
    // If the error file cannot be opened, standard error falls back to /dev/null rather than the
    // test's own terminal.
    int error =
        errorFile.empty() ? null : ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(error < 0 ? null : error, 2);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  // The parent closes its copy of the write end so that a read sees end-of-file once the child
  // closes its output. If the fork failed, both ends are closed before answering -1.
  if (outRead) {
    ::close(pipeFds[1]);
    if (pid < 0) {
      ::close(pipeFds[0]);
      return -1;
    }
    *outRead = pipeFds[0];
  }
  return pid;
}

// The negative pid sends SIGKILL to the whole group made by setpgid, so any helpers the process
// started are killed too. waitpid is retried on EINTR so that the child is reaped.
void Stop(pid_t pid) {
  ::kill(-pid, SIGKILL);
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Runs a server script and reads the port it reports on its first line; 0 when it did not come up.
int StartScript(const char* script, std::vector<std::string> extra, std::string& error,
                pid_t& pid) {
  // "-u" turns off Python's output buffering. The script is passed with "-c", so the `extra`
  // strings become sys.argv[1:].
  std::vector<std::string> argv = {kPython, "-u", "-c", script};
  argv.insert(argv.end(), extra.begin(), extra.end());
  int out = -1;
  pid = Spawn(argv, &out);
  if (pid < 0) {
    error = "cannot start " + std::string(kPython);
    return 0;
  }
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Reads until a newline arrives or 20 seconds pass, polling 200 ms at a time. A read of 0 or
  // less means the child closed its output or died, and it ends the wait early.
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out, POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char buffer[256];
    ssize_t n = ::read(out, buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<size_t>(n));
  }
  ::close(out);
  // For example, "PORT 40123\n" passes the prefix check, and atoi from offset 5 reads 40123,
  // stopping at the newline. Any other first line, or none at all, stops the child and puts what
  // was read into `error`.
  if (line.rfind("PORT ", 0) != 0) {
    Stop(pid);
    error = "the server did not start (is python3-pyftpdlib installed?): " + line;
    return 0;
  }
  return std::atoi(line.c_str() + 5);
}

}  // namespace

// Kills the server's whole process group and reaps it. This is the only way a server ends before
// its own 120-second timer.
LocalServer::~LocalServer() { Stop(pid_); }

std::unique_ptr<LocalServer> LocalServer::StartHttp(const std::string& folder, std::string& error) {
  pid_t pid = -1;
  const int port = StartScript(kHttpScript, {folder}, error, pid);
  // A port of 0 or less means StartScript failed and already filled `error`. It also catches a
  // "PORT" line whose number atoi reads as 0.
  if (port <= 0) return nullptr;
  return std::unique_ptr<LocalServer>(new LocalServer(pid, port));
}

std::unique_ptr<LocalServer> LocalServer::StartMisbehavingHttp(const std::string& logFile,
                                                               std::string& error) {
  pid_t pid = -1;
  const int port = StartScript(kMisbehavingHttpScript, {logFile}, error, pid);
  if (port <= 0) return nullptr;
  return std::unique_ptr<LocalServer>(new LocalServer(pid, port));
}

std::unique_ptr<LocalServer> LocalServer::StartFtp(const std::string& folder,
                                                   const std::string& user,
                                                   const std::string& password,
                                                   std::string& error) {
  pid_t pid = -1;
  const int port = StartScript(kFtpScript, {folder, user, password}, error, pid);
  if (port <= 0) return nullptr;
  return std::unique_ptr<LocalServer>(new LocalServer(pid, port));
}

int RunProgram(const std::vector<std::string>& argv, std::chrono::seconds timeout,
               const std::string& errorFile) {
  // With no pipe, the program's standard output goes to /dev/null.
  pid_t pid = Spawn(argv, nullptr, errorFile);
  if (pid < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    // WNOHANG with a 20 ms sleep turns the wait into a poll, so the deadline can be checked
    // between attempts.
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      // Helpers the program left behind go with it.
      ::kill(-pid, SIGKILL);
      break;
    }
    // EINTR is simply retried, while any other waitpid error answers -1.
    if (done < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      // On timeout the whole group is killed and reaped, and the status is -1.
      Stop(pid);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Only a normal exit gives its status. A death by signal answers -1, the same as a timeout or a
  // failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vantre::testing
