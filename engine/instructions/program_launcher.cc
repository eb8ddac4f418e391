/*
 * Starts a program detached by forking twice: the child opens a new session, forks the grandchild
 * that execs the program, and exits at once, so the caller reaps only that child. A close-on-exec
 * pipe carries errno back: a successful exec closes the write end with nothing written, while a
 * failed fork or exec writes the error. Launcher answers the installed launcher when one is set,
 * otherwise a static PosixProgramLauncher.
 */
#include "engine/instructions/program_launcher.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vantre {

namespace {

// Set by SetLauncher and not owned; while it is null, Launcher answers the real launcher.
ProgramLauncher* g_installed = nullptr;

bool WriteAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool PosixProgramLauncher::StartDetached(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.front().empty()) return false;
  // Everything the children need is made before forking: after a fork in a threaded process only
  // async-signal-safe calls are allowed.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    setsid();
    const pid_t grandchild = fork();
    if (grandchild < 0) {
      const int error = errno;
      WriteAll(report[1], &error, sizeof error);
      _exit(1);
    }
    if (grandchild == 0) {
      const int null_input = open("/dev/null", O_RDONLY);
      if (null_input >= 0) dup2(null_input, STDIN_FILENO);
      if (null_input > STDIN_FILENO) close(null_input);
      execvp(argv[0], argv.data());
      const int error = errno;
      WriteAll(report[1], &error, sizeof error);
      _exit(127);
    }
    _exit(0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t n;
  // Read only after the child has exited and the parent's write end is closed, so this ends once
  // the grandchild has exec'd (zero bytes) or written its errno.
  do {
    n = read(report[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  close(report[0]);
  // Nothing to read: the pipe closed on a successful exec.
  return n == 0;
}

ProgramLauncher& Launcher() {
  static PosixProgramLauncher real;
  return g_installed ? *g_installed : real;
}

void SetLauncher(ProgramLauncher* launcher) { g_installed = launcher; }

}  // namespace vantre
