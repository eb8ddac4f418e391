/*
 * Writes a sheet's pages to BMP files. ExportPageImages lays the sheet out first, so the page
 * count includes pages added by overflowing text. It takes the file names from PageImagePaths,
 * then renders each page at 100 % and 96 dpi and writes it, stopping at the first failure with a
 * GBK message.
 */
#include "engine/frame/page_image_export.h"

#include <QString>
#include <algorithm>
#include <cctype>

#include "engine/base/gbk.h"
#include "engine/model/page_layout.h"
#include "engine/model/render_to_bitmap.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "platform/image_target.h"

namespace vantre {

namespace {

constexpr int kScreenDpi = 96;
constexpr char kTooLarge[] = "页面太大，无法生成位图。";
constexpr char kWriteFailed[] = "无法写入位图文件“%1”。";

// Lowercases only the last four bytes, so "A.BMP" and "a.Bmp" both match; a name shorter than four
// bytes never matches.
bool EndsWithBmp(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return tail == ".bmp";
}

}  // namespace

std::vector<std::string> PageImagePaths(const std::string& chosen, int pageCount) {
  if (pageCount <= 0) return {};
  // A single page keeps the chosen name as it is, even when it lacks ".bmp".
  if (pageCount == 1) return {chosen};
  const std::string stem = EndsWithBmp(chosen) ? chosen.substr(0, chosen.size() - 4) : chosen;
  std::vector<std::string> paths;
  paths.reserve(pageCount);
  // Numbers start at 1 and the ending is always lowercase: "out.BMP" with 3 pages gives out1.bmp,
  // out2.bmp and out3.bmp; "out" gives the same names.
  for (int i = 1; i <= pageCount; ++i) paths.push_back(stem + std::to_string(i) + ".bmp");
  return paths;
}

std::string ExportPageImages(CWorkForm& sheet, TextHost& host, const std::string& chosen) {
  // Text that overflows adds pages: count them once the sheet is laid out.
  LayoutSheet(host, sheet);
  const std::vector<std::string> paths = PageImagePaths(chosen, sheet.PageCount());
  const RasterTargetFactory factory = ImageTargetFactory();
  for (int i = 0; i < static_cast<int>(paths.size()); ++i) {
    std::optional<RasterImage> picture =
        RenderToBitmap(*sheet.PageAt(i), 100, kScreenDpi, factory, &host);
    // When rendering yields no picture, the export stops there; files already written for earlier
    // pages remain.
    if (!picture) return Utf8ToGbk(kTooLarge);
    if (!WriteBmpFile(*picture, kScreenDpi, false, paths[i])) {
      return Utf8ToGbk(
          QString::fromUtf8(kWriteFailed).arg(QString::fromStdString(paths[i])).toStdString());
    }
  }
  // An empty answer means every page was written.
  return {};
}

}  // namespace vantre
