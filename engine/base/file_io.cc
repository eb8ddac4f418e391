#include "engine/base/file_io.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vantre {
namespace {

constexpr char kTemporaryPrefix[] = "/.vantre-save-";

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// A fresh hidden name in `directory`; unpredictable, so that nobody can plant a file under it.
std::string TemporaryName(const std::string& directory) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[6] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    static unsigned counter = 0;
    unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter;
    for (unsigned char& r : random) r = static_cast<unsigned char>(seed >>= 5);
  }
  std::string name = directory + kTemporaryPrefix;
  for (unsigned char r : random) name.push_back(kLetters[r % (sizeof kLetters - 1)]);
  return name;
}

// Whether an existing file at `path` is one the user keeps from being written: read-only by its
// permission bits (also for a user who could override them) or not writable by this process.
int RefusalOfTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  // A link is replaced itself: what it points to is nobody's business here.
  if (!S_ISREG(st.st_mode)) return 0;
  if ((st.st_mode & 0222) == 0) return EACCES;
  if (::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
    return errno;
  return 0;
}

}  // namespace

std::string_view FileNameOf(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, int& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return false;
  }
  bytes.clear();
  bytes.reserve(static_cast<size_t>(st.st_size));
  uint8_t buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  error = 0;
  return true;
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool AtomicFile::Fail(int code) {
  if (error_ == 0) error_ = code != 0 ? code : EIO;
  Discard();
  return false;
}

bool AtomicFile::Open(const std::string& path) {
  Discard();
  error_ = 0;
  path_ = path;
  directory_ = DirectoryOf(path);
  if (int refusal = RefusalOfTarget(path)) return Fail(refusal);
  // An unnamed file first: killed before Commit, the process leaves nothing in the user's folder.
  fd_ = ::open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd_ >= 0) return true;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return Fail(errno);
  // File systems without unnamed files: a hidden named one.
  std::string pattern = directory_ + kTemporaryPrefix + "XXXXXX";
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) return Fail(errno);
  temporary_ = pattern;
  return true;
}

bool AtomicFile::Write(std::span<const uint8_t> bytes) {
  if (fd_ < 0) return Fail(error_ ? error_ : EBADF);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return Fail(error_ ? error_ : EBADF);
  // Keep the permissions of the file being replaced; a new file gets the usual ones.
  struct stat old {};
  mode_t mode = 0666;
  if (::stat(path_.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  if (::fchmod(fd_, mode) != 0) return Fail(errno);
  if (::fsync(fd_) != 0) return Fail(errno);
  if (temporary_.empty()) {
    // A name is needed only for the instant between linking the finished file in and the rename.
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_);
    for (int attempt = 0; attempt < 16 && temporary_.empty(); ++attempt) {
      std::string name = TemporaryName(directory_);
      int linked = ::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
      if (linked != 0 && errno == ENOENT)
        linked = ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
      if (linked == 0) {
        temporary_ = name;
      } else if (errno != EEXIST) {
        return Fail(errno);
      }
    }
    if (temporary_.empty()) return Fail(EEXIST);
  }
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return Fail(errno);
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) return Fail(errno);
  temporary_.clear();
  return true;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, int& error) {
  AtomicFile file;
  const bool ok = file.Open(path) && file.Write(bytes) && file.Commit();
  error = ok ? 0 : file.error();
  return ok;
}

}  // namespace vantre
