// Starting another program for a document's instruction: always as a list of arguments, never
// through a shell, detached so that it outlives nothing of ours and leaves no child to reap. Tests
// put a recording launcher in its place.
#pragma once

#include <string>
#include <vector>

namespace vantre {

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts `arguments[0]` (looked up on PATH unless it holds a "/") with the rest as its
  // arguments (UTF-8). False when it could not be started.
  virtual bool StartDetached(const std::vector<std::string>& arguments) = 0;
};

// The program the desktop opens files and addresses with.
inline constexpr char kDesktopOpener[] = "xdg-open";

// Forks twice and executes the program in a new session; reports an exec failure through a pipe
// that closes on a successful exec.
class PosixProgramLauncher : public ProgramLauncher {
 public:
  bool StartDetached(const std::vector<std::string>& arguments) override;
};

// The process's launcher (a PosixProgramLauncher unless one was installed). Never null.
ProgramLauncher& Launcher();
// Installs `launcher` (not owned); null restores the real one.
void SetLauncher(ProgramLauncher* launcher);

}  // namespace vantre
