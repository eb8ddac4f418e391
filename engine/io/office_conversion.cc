#include "engine/io/office_conversion.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace vantre {
namespace {

bool IsRunnable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A file URL for a local absolute path: every byte but the unreserved ones and "/" escaped.
std::string FileUrl(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (char ch : path) {
    auto c = static_cast<unsigned char>(ch);
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url.push_back(ch);
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 15]);
    }
  }
  return url;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// What the child tells the parent through the status pipe before it dies; nothing (the pipe
// closed by exec) means the program runs.
enum ChildFailure : char { kNoNamespace = 'N', kNoExec = 'X' };

// Writes `text` to the file at `path` (a /proc file of this process). Async-signal-safe.
bool WriteProcFile(const char* path, const char* text) {
  int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const size_t length = std::strlen(text);
  const bool ok = ::write(fd, text, length) == static_cast<ssize_t>(length);
  return ::close(fd) == 0 && ok;
}

// Puts the calling (single-threaded, just forked) process into a network namespace of its own.
// Only async-signal-safe calls; the map texts are made before the fork.
bool CutOffNetwork(const char* uidMap, const char* gidMap) {
  if (::unshare(CLONE_NEWNET) == 0) return true;
  // Without the right to make one directly: a user namespace of our own gives it, with this user
  // mapped to itself so that files keep their owner.
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
  return WriteProcFile("/proc/self/setgroups", "deny") &&
         WriteProcFile("/proc/self/uid_map", uidMap) && WriteProcFile("/proc/self/gid_map", gidMap);
}

}  // namespace

bool LooksLikeWordDocument(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kCompoundFile[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  return bytes.size() >= sizeof kCompoundFile &&
         std::memcmp(bytes.data(), kCompoundFile, sizeof kCompoundFile) == 0;
}

std::string FindOfficeProgram() {
  if (const char* configured = std::getenv("VANTRE_SOFFICE")) {
    return IsRunnable(configured) ? std::string(configured) : std::string();
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && dir.front() == '/') {
      std::string candidate = dir + "/soffice";
      if (IsRunnable(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

ConversionResult ConvertToRtf(const std::string& program, const std::string& input,
                              const std::string& outDir, const std::string& profileDir,
                              std::chrono::milliseconds timeout, const ConversionWatch& keepGoing) {
  ConversionResult result;
  const std::string profile = "-env:UserInstallation=" + FileUrl(profileDir);
  std::vector<std::string> args = {program,         "--headless",  "--invisible", "--norestore",
                                   "--nolockcheck", "--nodefault", profile,       "--convert-to",
                                   "rtf",           "--outdir",    outDir,        input};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // Everything the child needs is made before the fork: after it, only system calls.
  const std::string uidMap = std::to_string(::getuid()) + " " + std::to_string(::getuid()) + " 1";
  const std::string gidMap = std::to_string(::getgid()) + " " + std::to_string(::getgid()) + " 1";
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  int status_pipe[2] = {-1, -1};
  if (null < 0 || ::pipe2(status_pipe, O_CLOEXEC) != 0) {
    if (null >= 0) ::close(null);
    result.status = ConversionStatus::NotStarted;
    return result;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Its own process group, so that the helpers it starts can be stopped with it.
    ::setpgid(0, 0);
    for (int fd : {0, 1, 2}) ::dup2(null, fd);
    char failure = kNoNamespace;
    if (CutOffNetwork(uidMap.c_str(), gidMap.c_str())) {
      ::execve(program.c_str(), argv.data(), environ);
      failure = kNoExec;
    }
    (void)!::write(status_pipe[1], &failure, 1);
    ::_exit(127);
  }
  ::close(null);
  ::close(status_pipe[1]);
  if (pid < 0) {
    ::close(status_pipe[0]);
    result.status = ConversionStatus::NotStarted;
    return result;
  }
  char failure = 0;
  ssize_t told;
  while ((told = ::read(status_pipe[0], &failure, 1)) < 0 && errno == EINTR) {
  }
  ::close(status_pipe[0]);
  if (told == 1) {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    result.status =
        failure == kNoNamespace ? ConversionStatus::NoIsolation : ConversionStatus::NotStarted;
    return result;
  }

  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  bool exited = false;
  while (!exited) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    using std::chrono::milliseconds;
    const auto elapsed =
        std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
    if (done == pid) {
      exited = true;
    } else if (done < 0 && errno != EINTR) {
      break;
    } else if (elapsed >= timeout || (keepGoing && !keepGoing(elapsed))) {
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      result.status = elapsed >= timeout ? ConversionStatus::TimedOut : ConversionStatus::Cancelled;
      return result;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Helpers left behind by the launcher go with it.
  ::kill(-pid, SIGKILL);
  if (!exited || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return result;

  const std::string rtf = outDir + "/" + BaseName(input) + ".rtf";
  struct stat st {};
  if (::stat(rtf.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return result;
  result.status = ConversionStatus::Ok;
  result.rtf_path = rtf;
  return result;
}

}  // namespace vantre
