// The editor's main window with a 100-page document, on the offscreen platform:
// - start-up to a shown window with the document named on the command line: the start-up
//   sequence, the open and the first paint (the shutdown is outside the timing);
// - what a click in the document costs: the refresh of the toolbars, the three boxes and the
//   status bar that follows every click, key and command, with text selected (target well under
//   1 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "component/document_component.h"
#include "engine/base/app_settings.h"
#include "engine/model/native_file.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "shell/command_bars.h"
#include "shell/main_window.h"
#include "tests/support/sample_documents.h"

namespace {

// A 100-page document written into `dir`, and the editor's folders there; none when the document
// could not be written.
std::optional<vantre::ShellPaths> HundredPagesIn(const QTemporaryDir& dir, std::string& path,
                                                 benchmark::State& state) {
  auto doc = vantre::samples::MakeMixedTextDocument(100);
  path = dir.filePath("hundred.qwd").toStdString();
  std::string message;
  if (!vantre::WriteNativeFile(*doc, path, &message)) {
    state.SkipWithError("could not write the document");
    return std::nullopt;
  }
  vantre::ShellPaths paths;
  paths.settings_dir = paths.data_dir = dir.path().toStdString();
  paths.xdg_data_home = dir.filePath("xdg").toStdString();
  return paths;
}

void BM_StartupWithHundredPages(benchmark::State& state) {
  QTemporaryDir dir;
  std::string path;
  const std::optional<vantre::ShellPaths> paths = HundredPagesIn(dir, path, state);
  if (!paths) return;
  int pages = 0;
  for (auto _ : state) {
    auto window = std::make_unique<vantre::MainWindow>(*paths);
    if (!window->Start({path})) {
      state.SkipWithError("start-up failed");
      break;
    }
    window->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    pages = window->component().document().current_sheet()->PageCount();
    // Nothing to save at the end: the document was not changed.
    window->state().current_file.clear();
    window.reset();
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_StartupWithHundredPages)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RefreshAfterAClick(benchmark::State& state) {
  QTemporaryDir dir;
  std::string path;
  const std::optional<vantre::ShellPaths> paths = HundredPagesIn(dir, path, state);
  if (!paths) return;
  auto window = std::make_unique<vantre::MainWindow>(*paths);
  if (!window->Start({path})) {
    state.SkipWithError("start-up failed");
    return;
  }
  window->component().SelectAll();
  for (auto _ : state) {
    // As after a click: table mode from the release, then everything read and shown.
    window->bars().OnClickReleased();
    window->bars().Refresh();
  }
  window->state().current_file.clear();
  window->component().DiscardChanges();
  window.reset();
}
BENCHMARK(BM_RefreshAfterAClick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("VANTRE_NO_FILE_ASSOCIATION", "1", 1);
  QApplication app(argc, argv);
  vantre::MemorySettings settings;
  vantre::SetSettings(&settings);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vantre::SetSettings(nullptr);
  return 0;
}
