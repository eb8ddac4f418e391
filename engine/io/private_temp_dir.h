// A folder only this user can enter, made with a unique name under the system's temporary folder
// and removed with everything in it when the object goes. Files named from outside (remote names,
// converted documents) are only ever made inside one.
#pragma once

#include <string>
#include <string_view>

namespace vantre {

class PrivateTempDir {
 public:
  // Makes the folder; path() is empty when that failed.
  explicit PrivateTempDir(std::string_view prefix = "vantre");
  ~PrivateTempDir();
  PrivateTempDir(const PrivateTempDir&) = delete;
  PrivateTempDir& operator=(const PrivateTempDir&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // path() + "/" + name; the caller has checked that `name` is a plain file name.
  std::string PathOf(std::string_view name) const;
  // Also removes the folder (it holds plain files only) when the process is ended by SIGINT,
  // SIGTERM, SIGHUP or SIGQUIT, before the signal's previous action runs: an interrupted download
  // leaves nothing in the temporary folder. A signal the process ignores stays ignored.
  void RemoveOnTerminationSignals();

 private:
  std::string path_;
  int signal_slot_ = -1;
};

// The system's temporary folder: $TMPDIR when it names a folder, else /tmp.
std::string SystemTempFolder();

}  // namespace vantre
