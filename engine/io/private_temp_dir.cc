/*
 * Makes a folder only this user can enter, under $TMPDIR when that is an absolute existing folder
 * and otherwise under /tmp. The folder and everything in it are removed when the object goes. On
 * request the path is also entered into one of eight fixed slots, which a handler for SIGINT,
 * SIGTERM, SIGHUP and SIGQUIT reads, removing the plain files of each used folder before passing
 * the signal on to the handler that was there before. When every slot is taken, the folder is
 * simply not removed on a signal.
 */
#include "engine/io/private_temp_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace vantre {
namespace {

// The folders to remove on a termination signal. The handler may run at any moment on any
// thread, so it reads only these fixed slots and calls only async-signal-safe functions.
constexpr int kSlots = 8;
struct SignalSlot {
  std::atomic<bool> used{false};
  char path[PATH_MAX] = {};
};
SignalSlot g_slots[kSlots];

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignalCount = sizeof kTerminationSignals / sizeof kTerminationSignals[0];
struct sigaction g_previous[kSignalCount];
std::mutex g_install;
bool g_installed = false;

// Removes the plain files of `path` and the folder itself with system calls only.
void RemoveFlatFolder(const char* path) {
  // O_NOFOLLOW keeps a symbolic link put in the folder's place from being followed.
  int dir = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
  if (dir >= 0) {
    alignas(dirent64) char buffer[4096];
    // The listing is read again from the start as long as a pass removed something, since
    // unlinking while reading can make entries be skipped.
    for (bool removed = true; removed;) {
      removed = false;
      ::lseek(dir, 0, SEEK_SET);
      for (ssize_t n; (n = ::getdents64(dir, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
          const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
          at += entry->d_reclen;
          const char* name = entry->d_name;
          if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
          // Flags 0 remove only non-folders; a subfolder stays, and then the rmdir below fails and
          // leaves the folder.
          if (::unlinkat(dir, name, 0) == 0) removed = true;
        }
      }
    }
    ::close(dir);
  }
  ::rmdir(path);
}

void OnTerminationSignal(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  for (SignalSlot& slot : g_slots) {
    if (slot.used.load()) RemoveFlatFolder(slot.path);
  }
  for (int i = 0; i < kSignalCount; ++i) {
    if (kTerminationSignals[i] != signal) continue;
    const struct sigaction& previous = g_previous[i];
    // The previous handler is called as it was installed, with the siginfo arguments only when it
    // asked for them.
    if (previous.sa_flags & SA_SIGINFO) {
      previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signal);
    } else {
      // The default action ends the process: put it back and let the signal arrive again once
      // this handler returns.
      ::sigaction(signal, &previous, nullptr);
      ::raise(signal);
    }
  }
  errno = savedErrno;
}

void InstallHandlersOnce() {
  std::lock_guard<std::mutex> lock(g_install);
  if (g_installed) return;
  g_installed = true;
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction previous {};
    if (::sigaction(kTerminationSignals[i], nullptr, &previous) != 0) continue;
    // An ignored signal is left ignored: hooking it would make it end the process.
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) continue;
    g_previous[i] = previous;
    struct sigaction ours {};
    ours.sa_sigaction = OnTerminationSignal;
    // SA_RESTART lets system calls interrupted by the signal resume when a previous handler
    // returns.
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    ::sigaction(kTerminationSignals[i], &ours, nullptr);
  }
}

}  // namespace

std::string SystemTempFolder() {
  const char* env = std::getenv("TMPDIR");
  struct stat st {};
  if (env && *env == '/' && ::stat(env, &st) == 0 && S_ISDIR(st.st_mode)) return env;
  return "/tmp";
}

PrivateTempDir::PrivateTempDir(std::string_view prefix) {
  std::string pattern = SystemTempFolder() + "/" + std::string(prefix) + "-XXXXXX";
  // mkdtemp makes the folder with mode 0700 and a name nobody else holds.
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

PrivateTempDir::~PrivateTempDir() {
  // The slot is released before removal, so a signal from here on no longer reads this path.
  if (signal_slot_ >= 0) g_slots[signal_slot_].used.store(false);
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string PrivateTempDir::PathOf(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void PrivateTempDir::RemoveOnTerminationSignals() {
  // Nothing is done without a folder, when it is already registered, or when the path would not
  // fit a slot.
  if (path_.empty() || signal_slot_ >= 0 || path_.size() >= PATH_MAX) return;
  InstallHandlersOnce();
  static std::mutex claim;
  std::lock_guard<std::mutex> lock(claim);
  for (int i = 0; i < kSlots; ++i) {
    if (g_slots[i].used.load()) continue;
    // The path, with its terminating NUL, is copied before the slot is marked used, so the handler
    // never reads a half-written path.
    std::memcpy(g_slots[i].path, path_.c_str(), path_.size() + 1);
    g_slots[i].used.store(true);
    signal_slot_ = i;
    return;
  }
}

}  // namespace vantre
