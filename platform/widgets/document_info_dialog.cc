/*
 * Builds the document-information dialog as a single tab of labelled fields. Its text fields hold
 * GBK, so values are converted to QString for display and back to GBK when choice() reads them.
 * The constructor keeps a copy of the given choice in initial_, and choice() starts from that
 * copy, so any member the dialog has no field for comes back unchanged. The remark box is the only
 * multi-line field and gets its own line-end handling: it is normalised to LF for the box and
 * restored to the original style on the way out.
 */
#include "platform/widgets/document_info_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/widgets/dialog_buttons.h"
#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

// The box works with LF; remarks keep the line ends they had, CR LF (the system's own) unless they
// held bare LFs only.
QString RemarkForBox(std::string_view gbk) {
  // Only CR LF pairs become LF and a lone CR stays in place, so "a\r\nb" shows as the two lines
  // "a" and "b".
  return FromGbk(gbk).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
std::string RemarkFromBox(QString text, std::string_view initial) {
  // The style comes from the starting remark, not the edited text: LF is kept only if the original
  // had at least one LF and no CR LF. An empty or one-line original therefore gets CR LF, so
  // typing "a", Enter, "b" into an empty remark yields "a\r\nb".
  const bool bareLineFeeds = initial.find('\n') != std::string_view::npos &&
                             initial.find("\r\n") == std::string_view::npos;
  if (!bareLineFeeds) text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return ToGbk(text);
}

// Ties the label to the box as its buddy so the caption's & mnemonic moves focus there, and
// returns the box with its own type so callers can keep typed pointers.
template <typename Box>
Box* AddRow(QWidget* page, QFormLayout* form, const char* caption, Box* box) {
  auto* label = new QLabel(QString::fromUtf8(caption), page);
  label->setBuddy(box);
  form->addRow(label, box);
  return box;
}

QLineEdit* AddLine(QWidget* page, QFormLayout* form, const char* caption, std::string_view gbk) {
  auto* box = AddRow(page, form, caption, new QLineEdit(page));
  box->setText(FromGbk(gbk));
  // Shows a long value from its start rather than from its end.
  box->setCursorPosition(0);
  return box;
}

}  // namespace

DocumentInfoDialog::DocumentInfoDialog(const DocumentInfoChoice& choice, QWidget* parent)
    : QDialog(parent), initial_(choice) {
  setWindowTitle(QString());
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  auto* page = new QWidget(pages_);
  auto* form = new QFormLayout(page);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  title_ = AddLine(page, form, "&T.标题:", choice.title);
  author_ = AddLine(page, form, "&A.作者:", choice.author);
  company_ = AddLine(page, form, "&C.公司:", choice.company);
  keywords_ = AddLine(page, form, "&K.关键词:", choice.keywords);
  remark_ = AddRow(page, form, "&D.备注:", new QPlainTextEdit(page));
  remark_->setPlainText(RemarkForBox(choice.remark));
  remark_->setTabChangesFocus(true);
  // Four text lines plus 12 pixels for frame and margins; at a line spacing of 15 pixels the box
  // is 72 pixels high.
  remark_->setFixedHeight(remark_->fontMetrics().lineSpacing() * 4 + 12);
  last_modified_by_ = AddLine(page, form, "&O.上次修改者:", choice.last_modified_by);
  category_ = AddRow(page, form, "&G.文档    类别:", new QComboBox(page));
  category_->setEditable(true);
  // Typed text is not added to the list; choice() reads it back through currentText(), which gives
  // the edit text.
  category_->setInsertPolicy(QComboBox::NoInsert);
  // An empty category adds no list item, so the drop-down does not offer a blank entry.
  if (!choice.category.empty()) category_->addItem(FromGbk(choice.category));
  category_->setEditText(FromGbk(choice.category));
  version_ = AddRow(page, form, "&V.文件    版本:", new QDoubleSpinBox(page));
  // The C locale makes the box show and parse a decimal point whatever the system locale.
  version_->setLocale(QLocale::c());
  version_->setDecimals(1);
  version_->setSingleStep(kDocumentVersionStep);
  // The lower bound is kept within 0 and kMaxDocumentVersion so setRange never gets a minimum
  // above its maximum; setValue then clamps a version below that bound up to it.
  const double lowest = std::clamp(choice.min_version, 0.0, kMaxDocumentVersion);
  version_->setRange(lowest, kMaxDocumentVersion);
  version_->setValue(choice.version);
  version_->setMaximumWidth(version_->sizeHint().width() * 2);
  pages_->addTab(page, QStringLiteral("文件信息"));
  layout->addWidget(pages_);
  QDialogButtonBox* buttons = OkCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  setMinimumWidth(420);
}

DocumentInfoChoice DocumentInfoDialog::choice() const {
  // Copying initial_ carries min_version and any other member without a field into the result.
  DocumentInfoChoice choice = initial_;
  choice.title = ToGbk(title_->text());
  choice.author = ToGbk(author_->text());
  choice.company = ToGbk(company_->text());
  choice.keywords = ToGbk(keywords_->text());
  // The starting remark is passed so that its line-end style is restored.
  choice.remark = RemarkFromBox(remark_->toPlainText(), initial_.remark);
  choice.last_modified_by = ToGbk(last_modified_by_->text());
  choice.category = ToGbk(category_->currentText());
  choice.version = version_->value();
  return choice;
}

}  // namespace vantre
