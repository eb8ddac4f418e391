// A main window over a private folder that holds its settings and documents, with scripted answers
// to every question and file dialog.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "component/document_component.h"
#include "engine/base/app_settings.h"
#include "engine/base/file_io.h"
#include "engine/model/native_file.h"
#include "engine/model/vexa_data.h"
#include "shell/main_window.h"
#include "tests/model/scripted_ui.h"
#include "tests/support/sample_documents.h"

namespace vantre::testing {

// SetUp installs the in-memory settings and points every shell folder into the temporary folder;
// TearDown destroys the window before uninstalling the settings, so whatever the window does while
// being destroyed still finds them installed.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stops the test before anything is written if the temporary folder could not be made.
    ASSERT_TRUE(dir.isValid());
    SetSettings(&settings);
    paths.settings_dir = paths.data_dir = dir.path().toStdString();
    paths.xdg_data_home = dir.filePath("xdg").toStdString();
  }
  void TearDown() override {
    window.reset();
    SetSettings(nullptr);
  }

  std::string Path(const std::string& name) const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
  }
  MainWindow& MakeWindow() {
    window = std::make_unique<MainWindow>(paths);
    return *window;
  }
  MainWindow& Started(const std::vector<std::string>& words = {}) {
    MakeWindow();
    // Only EXPECTed, so a window whose start failed is still handed back and the test goes on.
    EXPECT_TRUE(window->Start(words));
    return *window;
  }
  // Writes a mixed-text sample of the given page count into the temporary folder and returns its
  // full path.
  std::string WriteSample(const std::string& name, int pages = 2) {
    auto doc = samples::MakeMixedTextDocument(pages);
    std::string message;
    EXPECT_TRUE(WriteNativeFile(*doc, Path(name), &message)) << message;
    return Path(name);
  }
  std::vector<uint8_t> Read(const std::string& path) const {
    std::vector<uint8_t> bytes;
    int error = 0;
    ReadWholeFile(path, bytes, error);
    return bytes;
  }
  // A change made through the command set: a sheet inserted at the end.
  void Edit() {
    DocumentComponent& c = window->component();
    ASSERT_EQ(c.InsertSheet(c.GetInterface(), 0), 1);
    // After the insert the component must report itself modified.
    ASSERT_EQ(c.IsModified(), 1);
  }

  MemorySettings settings;
  ScriptedUi ui;
  QTemporaryDir dir;
  ShellPaths paths;
  // Declared last, so it is destroyed before the temporary folder is removed and before the
  // settings object goes.
  std::unique_ptr<MainWindow> window;
};

}  // namespace vantre::testing
