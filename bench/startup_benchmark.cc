// Start-up of the editor to a shown main window with a 100-page document named on the command
// line, on the offscreen platform: the start-up sequence, the open, and the first paint of the
// window. The window's shutdown is outside the timing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "component/document_component.h"
#include "engine/base/app_settings.h"
#include "engine/model/native_file.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "shell/main_window.h"
#include "tests/support/sample_documents.h"

namespace {

void BM_StartupWithHundredPages(benchmark::State& state) {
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
  int pages = 0;
  for (auto _ : state) {
    auto window = std::make_unique<vantre::MainWindow>(paths);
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
