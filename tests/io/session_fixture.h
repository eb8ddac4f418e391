// A document, its headless view and an open/save session, with a private folder for the test's
// files and another one standing in as the system's temporary folder (so that a test can see
// that nothing is left behind there).
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/io/document_session.h"
#include "engine/io/document_view.h"
#include "engine/io/private_temp_dir.h"
#include "engine/model/body_text_export.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"
#include "tests/model/scripted_ui.h"

namespace vantre::testing {

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("TMPDIR")) old_tmpdir_ = old;
    files_ = std::make_unique<PrivateTempDir>("vantre-io-test");
    ASSERT_TRUE(files_->ok());
    tmp_ = files_->PathOf("system-tmp");
    ASSERT_EQ(::mkdir(tmp_.c_str(), 0700), 0);
    ::setenv("TMPDIR", tmp_.c_str(), 1);
    // Transfers to the test servers never go through a proxy of the environment.
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    session_ = std::make_unique<DocumentSession>(doc_, &view_);
  }
  void TearDown() override {
    session_.reset();
    if (old_tmpdir_) {
      ::setenv("TMPDIR", old_tmpdir_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    files_.reset();
  }

  std::string Path(const std::string& name) const { return files_->PathOf(name); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The body text of every sheet as UTF-8, one paragraph a line.
  std::string Body() const { return GbkToUtf8(BodyTextOfDocument(doc_)); }
  // Puts text into the body's first paragraph without marking the document modified, so that a
  // test can tell a kept document from one emptied (a new document's paragraph is empty).
  void SetBodyText(const std::string& utf8) {
    doc_.SheetAt(0)->PageAt(0)->text_flow()[0]->RowAt(0)->RunAt(0)->SetText(
        PlainToStored(Utf8ToGbk(utf8)));
  }
  // Whether the stand-in temporary folder is empty again.
  bool TemporaryFolderIsEmpty() const { return std::filesystem::is_empty(tmp_); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& m : ui_.messages) out.push_back(GbkToUtf8(m));
    return out;
  }

  ScriptedUi ui_;
  CVexaData doc_;
  HeadlessDocumentView view_;
  std::unique_ptr<DocumentSession> session_;
  std::unique_ptr<PrivateTempDir> files_;
  std::string tmp_;
  std::optional<std::string> old_tmpdir_;
};

}  // namespace vantre::testing
