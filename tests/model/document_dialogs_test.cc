// The document-information and protection dialogs' effect on the document, over scripted answers:
// what OK and Cancel change, the version that only rises, the modified flag, the protection's
// password and a save and read of what the dialog wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/app_settings.h"
#include "engine/base/gbk.h"
#include "engine/model/doc_info_edit.h"
#include "engine/model/native_file.h"
#include "engine/model/protection_change.h"
#include "engine/model/vexa_data.h"
#include "tests/model/scripted_ui.h"

namespace vantre {
namespace {

// Sets every text and the version to values that differ from a fresh document. Applying this
// choice must therefore change each field. The texts pass through Utf8ToGbk because the tests
// compare them with the document's fields, which hold GBK bytes; the keywords are plain ASCII and
// stay as typed.
DocumentInfoChoice FilledInfo() {
  DocumentInfoChoice c;
  c.title = Utf8ToGbk("年度报告");
  c.author = Utf8ToGbk("张三");
  c.company = Utf8ToGbk("某某公司");
  c.keywords = "plan, 2026";
  // The remark keeps its CRLF break, so a remark of several lines must come through the copy and
  // the file round trip byte for byte.
  c.remark = Utf8ToGbk("第一行\r\n第二行");
  c.last_modified_by = Utf8ToGbk("李四");
  c.category = Utf8ToGbk("报告");
  // 1.3 is a whole tenth above the default 1.0, so the rule that the version only rises lets it
  // through unchanged.
  c.version = 1.3;
  return c;
}

// The seven texts in the page's order.
std::vector<std::string> TextsOf(const CDocInfo& i) {
  // Both overloads list the same seven fields in the same order, so comparing the two vectors
  // checks each text against its counterpart. The version is left out because it is compared with
  // a float tolerance instead.
  return {i.Title, i.Author, i.Company, i.Keywords, i.Remark, i.LastModifiedBy, i.Category};
}
std::vector<std::string> TextsOf(const DocumentInfoChoice& c) {
  return {c.title, c.author, c.company, c.keywords, c.remark, c.last_modified_by, c.category};
}

// Three dialog answers are queued, one per EditDocumentInfo call in the order below: nullopt plays
// Cancel, then a copy of the document's own values, then the filled values.
TEST(DocumentInfoDialog, OkCopiesTheEightValuesBackAndMarksTheDocumentOnlyWhenTheyChanged) {
  testing::ScriptedUi ui;
  CVexaData doc;
  doc.DocumentInfo().Title = "old";
  const DocumentInfoChoice filled = FilledInfo();
  // Built from the document itself, so answering with it changes nothing and OK must leave the
  // modified flag clear.
  DocumentInfoChoice unchanged = DocumentInfoChoiceOf(doc.DocumentInfo());
  ui.infos = {std::nullopt, unchanged, filled};

  EXPECT_FALSE(EditDocumentInfo(doc)) << "Cancel";
  EXPECT_EQ(doc.DocumentInfo().Title, "old");
  EXPECT_FALSE(doc.modified());
  // The dialog is preset from the document before it opens, even when the answer is Cancel. A
  // fresh document offers 1.0 as both its value and its lowest choice.
  ASSERT_EQ(ui.info_presets.size(), 1u);
  EXPECT_EQ(ui.info_presets[0].title, "old");
  EXPECT_DOUBLE_EQ(ui.info_presets[0].version, 1.0);
  EXPECT_DOUBLE_EQ(ui.info_presets[0].min_version, 1.0);

  // OK returns true even when nothing changed, so only the modified flag tells this case from a
  // real edit.
  EXPECT_TRUE(EditDocumentInfo(doc)) << "OK with nothing changed";
  EXPECT_FALSE(doc.modified());

  EXPECT_TRUE(EditDocumentInfo(doc));
  EXPECT_EQ(TextsOf(doc.DocumentInfo()), TextsOf(filled));
  EXPECT_FLOAT_EQ(doc.DocumentInfo().Version, 1.3f);
  EXPECT_TRUE(doc.modified()) << "closing must ask before the new information is lost";
  // Editing changes the one info record in place rather than adding a second.
  EXPECT_EQ(doc.doc_infos().size(), 1u);
}

// The version rises a tenth at a time up to 100 and never falls; a stored value the dialog cannot
// show is kept unless the user moves it.
TEST(DocumentInfoDialog, TheVersionOnlyRisesWithinTheDialogsRange) {
  // A float NaN is a stored version the dialog cannot show. It is checked with isnan below because
  // NaN never compares equal to itself.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float stored;
    double shown;   // preset value and lowest choice
    double chosen;  // what the dialog answers
    float result;
    bool changed;
  } cases[] = {
      {"raised", 1.0f, 1.0, 2.5, 2.5f, true},
      {"lowered is refused", 2.0f, 2.0, 1.0, 2.0f, false},
      {"beyond 100 is 100", 99.5f, 99.5, 250, 100.0f, true},
      {"a value between tenths left as shown", 1.25f, 1.3, 1.3, 1.25f, false},
      {"a value between tenths raised", 1.25f, 1.3, 1.4, 1.4f, true},
      {"a stored value above 100 left alone", 150.0f, 100.0, 100.0, 150.0f, false},
      {"a negative value shown as 0", -3.0f, 0.0, 0.0, -3.0f, false},
      {"not a number shown as 1", nan, 1.0, 1.0, nan, false},
      {"not a number raised", nan, 1.0, 1.2, 1.2f, true},
      {"an answer that is not a number", 1.0f, 1.0, std::nan(""), 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDocInfo info;
    info.Version = c.stored;
    // The stored float is shown at the nearest tenth and kept within 0 to 100: 1.25f shows as 1.3,
    // 150 as 100 and -3 as 0, while NaN shows as 1. The shown value is also the lowest choice
    // allowed.
    DocumentInfoChoice choice = DocumentInfoChoiceOf(info);
    EXPECT_DOUBLE_EQ(choice.version, c.shown);
    EXPECT_DOUBLE_EQ(choice.min_version, c.shown);
    choice.version = c.chosen;
    // The return value reports whether anything was written. Answering exactly the shown value
    // keeps an unshowable stored value such as 1.25f or 150 as it was. A higher answer replaces
    // it, with 250 capped at 100. A lower answer or a NaN answer is refused.
    EXPECT_EQ(ApplyDocumentInfoChoice(choice, info), c.changed);
    if (std::isnan(c.result)) {
      EXPECT_TRUE(std::isnan(info.Version));
    } else {
      EXPECT_FLOAT_EQ(info.Version, c.result);
    }
  }
}

TEST(DocumentInfoDialog, WhatOkWroteIsSavedAndReadBack) {
  testing::ScriptedUi ui;
  MemorySettings settings;
  // The user name comes from the Owner key under Settings. It stays installed through the edit and
  // the write, and is cleared only after both.
  settings.SetString("Settings", "Owner", Utf8ToGbk("王五"));
  SetSettings(&settings);
  CVexaData doc;
  doc.NewDocument();
  ui.infos = {FilledInfo()};
  ASSERT_TRUE(EditDocumentInfo(doc));

  CVexaData reread;
  // The written buffer is read straight into a second document, so everything compared below has
  // passed through the native format.
  ASSERT_TRUE(ReadNativeDocument(reread, WriteNativeDocument(doc), "", false).ok());
  SetSettings(nullptr);
  DocumentInfoChoice expected = FilledInfo();
  // A modified document is saved under the user's name, whatever the page said.
  expected.last_modified_by = Utf8ToGbk("王五");
  EXPECT_EQ(TextsOf(reread.DocumentInfo()), TextsOf(expected));
  // The version travels as a float, so it is compared with a float tolerance against 1.3f rather
  // than the double 1.3.
  EXPECT_FLOAT_EQ(reread.DocumentInfo().Version, 1.3f);
}

TEST(ProtectionDialog, ThePasswordTheDialogAndWhatOkChanges) {
  struct Case {
    const char* what;
    int32_t mode;
    const char* password;
    std::deque<std::string> entries;         // typed into the password prompt
    std::optional<ProtectionChoice> answer;  // the dialog's answer
    ProtectionOutcome outcome;
    int prompts;
    int32_t mode_after;
    const char* password_after;
    bool modified;
  } cases[] = {
      {"protect a free document",
       0,
       "",
       {},
       ProtectionChoice{1, "pw"},
       ProtectionOutcome::kChanged,
       0,
       1,
       "pw",
       true},
      {"form filling without a password",
       0,
       "",
       {},
       ProtectionChoice{2, ""},
       ProtectionOutcome::kChanged,
       0,
       2,
       "",
       true},
      {"cancelled dialog", 0, "", {}, std::nullopt, ProtectionOutcome::kCancelled, 0, 0, "", false},
      {"prompt cancelled",
       1,
       "pw",
       {},
       ProtectionChoice{0, ""},
       ProtectionOutcome::kRefused,
       1,
       1,
       "pw",
       false},
      {"wrong password",
       2,
       "pw",
       {"PW"},
       ProtectionChoice{0, ""},
       ProtectionOutcome::kRefused,
       1,
       2,
       "pw",
       false},
      {"right password lifts it",
       1,
       "pw",
       {"pw"},
       ProtectionChoice{0, "typed"},
       ProtectionOutcome::kChanged,
       1,
       0,
       "",
       true},
      {"right password changes the kind",
       1,
       "pw",
       {"pw"},
       ProtectionChoice{2, "new"},
       ProtectionOutcome::kChanged,
       1,
       2,
       "new",
       true},
      {"protected without a password asks nothing",
       1,
       "",
       {},
       ProtectionChoice{0, ""},
       ProtectionOutcome::kChanged,
       0,
       0,
       "",
       true},
      {"a mode the dialog does not offer is none",
       0,
       "",
       {},
       ProtectionChoice{7, "x"},
       ProtectionOutcome::kChanged,
       0,
       0,
       "",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScriptedUi ui;
    CVexaData doc;
    doc.ProtectMode = c.mode;
    doc.ProtectPassword = c.password;
    // The prompt's answers are taken from this queue. An empty queue plays a cancelled prompt, as
    // in the prompt cancelled case.
    ui.password_entries = c.entries;
    ui.protections = {c.answer};
    // A document with a stored password is asked for it first. A wrong or cancelled entry gives
    // kRefused before the dialog opens and leaves the mode, the password and the modified flag as
    // they were. An empty stored password skips the prompt. A mode the dialog does not offer
    // becomes 0 and drops the typed password.
    EXPECT_EQ(ChangeProtection(doc), c.outcome);
    // One title is recorded per prompt shown, so the size counts the prompts.
    EXPECT_EQ(static_cast<int>(ui.password_titles.size()), c.prompts);
    EXPECT_EQ(doc.ProtectMode, c.mode_after);
    EXPECT_EQ(doc.ProtectPassword, c.password_after);
    EXPECT_EQ(doc.modified(), c.modified);
    EXPECT_TRUE(ui.messages.empty()) << "the prompt itself says when the password is wrong";
    // The dialog is preset only when it actually opens, and then with the document's own mode and
    // password.
    if (c.outcome != ProtectionOutcome::kRefused) {
      ASSERT_EQ(ui.protection_presets.size(), 1u);
      EXPECT_EQ(ui.protection_presets[0].mode, c.mode);
      EXPECT_EQ(ui.protection_presets[0].password, c.password);
    } else {
      EXPECT_TRUE(ui.protection_presets.empty()) << "the dialog stays closed";
    }
  }
}

TEST(ProtectionDialog, AStoredModeTheDialogDoesNotKnowShowsAsReadOnly) {
  CVexaData doc;
  doc.ProtectMode = 5;
  doc.ProtectPassword = "k";
  // The unknown stored mode 5 is offered as read-only and keeps its password. With mode 0 the
  // password is hidden, although the document still holds it.
  const ProtectionChoice choice = ProtectionChoiceOf(doc);
  EXPECT_EQ(choice.mode, kReadOnlyProtection);
  EXPECT_EQ(choice.password, "k");
  doc.ProtectMode = 0;
  EXPECT_EQ(ProtectionChoiceOf(doc).password, "") << "no protection shows no password";
}

}  // namespace
}  // namespace vantre
