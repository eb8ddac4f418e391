// "文件信息": the document's information on one page of a property sheet without a caption or an
// Apply button. It starts from the values it is given; choice() answers what the fields hold.
#pragma once

#include <QDialog>

#include "engine/base/document_choices.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace vantre {

class DocumentInfoDialog : public QDialog {
 public:
  DocumentInfoDialog(const DocumentInfoChoice& choice, QWidget* parent = nullptr);
  DocumentInfoChoice choice() const;

  QTabWidget* pages() const { return pages_; }
  QLineEdit* title_box() const { return title_; }
  QLineEdit* author_box() const { return author_; }
  QLineEdit* company_box() const { return company_; }
  QLineEdit* keywords_box() const { return keywords_; }
  QPlainTextEdit* remark_box() const { return remark_; }
  QLineEdit* last_modified_by_box() const { return last_modified_by_; }
  QComboBox* category_box() const { return category_; }
  QDoubleSpinBox* version_box() const { return version_; }

 private:
  DocumentInfoChoice initial_;
  QTabWidget* pages_;
  QLineEdit* title_;
  QLineEdit* author_;
  QLineEdit* company_;
  QLineEdit* keywords_;
  QPlainTextEdit* remark_;
  QLineEdit* last_modified_by_;
  QComboBox* category_;
  QDoubleSpinBox* version_;
};

}  // namespace vantre
