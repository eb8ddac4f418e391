#include "engine/io/office_conversion.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                 c == '-' || c == '_' || c == '.' || c == '~';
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

}  // namespace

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

ConversionResult ConvertToRtf(const std::string& program, const std::string& input, const std::string& outDir,
                              const std::string& profileDir, std::chrono::milliseconds timeout) {
  ConversionResult result;
  const std::string profile = "-env:UserInstallation=" + FileUrl(profileDir);
  std::vector<std::string> args = {program,         "--headless",   "--invisible", "--norestore",
                                   "--nolockcheck", "--nodefault", profile,       "--convert-to",
                                   "rtf",           "--outdir",     outDir,        input};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  // Its own process group, so that the helpers it starts can be stopped with it.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  int spawned = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    result.status = ConversionStatus::NotStarted;
    return result;
  }

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  bool exited = false;
  while (!exited) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      exited = true;
    } else if (done < 0 && errno != EINTR) {
      break;
    } else if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      result.status = ConversionStatus::TimedOut;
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
