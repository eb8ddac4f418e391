// What the document-information and protection dialogs exchange with the engine: the engine fills a
// choice from the document, the dialog shows it and changes it, and OK hands it back.
#pragma once

#include <cstdint>
#include <string>

namespace vantre {

// The document's version only rises, a tenth at a time, up to this.
constexpr double kMaxDocumentVersion = 100.0;
constexpr double kDocumentVersionStep = 0.1;

// "文件信息": the eight values of the page (texts GBK) and the lowest version it may choose.
struct DocumentInfoChoice {
  std::string title;
  std::string author;
  std::string company;
  std::string keywords;
  std::string remark;  // several lines
  std::string last_modified_by;
  std::string category;
  double version = 1.0;      // shown with one decimal
  double min_version = 1.0;  // the version the document had; never above kMaxDocumentVersion
};

// The document's protection: none, read-only or form filling (only fields may be typed into).
enum ProtectionMode : int32_t {
  kNoProtection = 0,
  kReadOnlyProtection = 1,
  kFormFillProtection = 2,
};

// The protection dialog's values: the mode and the password that lifts it (GBK; empty = none).
struct ProtectionChoice {
  int32_t mode = kNoProtection;
  std::string password;
};

// The chart dialog: the type's index in the list it showed, and series by rows or by columns.
struct ChartChoice {
  int kind_index = 0;
  bool by_rows = true;
};

// "图表属性": the page "刻度数据" of a category chart's plot (the axis texts, GBK, each label
// followed by "|"; the grid lines; the values above the elements) or the page "饼图" of a pie (how
// its slices are labelled, 0 to 3).
struct ChartPropertiesChoice {
  bool pie = false;
  std::string category_labels;
  std::string value_labels;
  bool show_grid = false;
  bool show_values = false;
  int32_t pie_label_mode = 0;
};

}  // namespace vantre
