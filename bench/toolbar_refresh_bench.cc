// What a click in the document costs the main window: the refresh of the toolbars, the three boxes
// and the status bar that follows every click, key and command (a 100-page document, text
// selected, on the offscreen platform). The target is well under 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

#include "component/document_component.h"
#include "engine/base/app_settings.h"
#include "engine/model/native_file.h"
#include "engine/model/vexa_data.h"
#include "shell/command_bars.h"
#include "shell/main_window.h"
#include "tests/support/sample_documents.h"

namespace {

void BM_RefreshAfterAClick(benchmark::State& state) {
  QTemporaryDir dir;
  auto doc = vantre::samples::MakeMixedTextDocument(100);
  const std::string path = dir.filePath("hundred.qwd").toStdString();
  std::string message;
  if (!vantre::WriteNativeFile(*doc, path, &message)) {
    state.SkipWithError("could not write the document");
    return;
  }
  vantre::ShellPaths paths;
  paths.settings_dir = paths.data_dir = dir.path().toStdString();
  paths.xdg_data_home = dir.filePath("xdg").toStdString();
  auto window = std::make_unique<vantre::MainWindow>(paths);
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
