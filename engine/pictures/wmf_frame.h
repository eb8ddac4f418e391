// A metafile picture on a page: the metafile played into the object's rectangle, with an optional
// outline.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/objects/basic_obj.h"
#include "engine/pictures/meta_file.h"

namespace vantre {

class CWMFFrame : public CBasicObj {
  VANTRE_DECLARE_CLASS(CWMFFrame)

 public:
  CWMFFrame();
  explicit CWMFFrame(const CRect& rect);

  // The base record, line style, colour and width, the kept flag, then the metafile as an OBJECT
  // cell (reading replaces the one made by the constructor).
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& other) override;

  // Not on paper when NoPrinte is set; the metafile stretched to the rectangle, then the outline.
  void Draw(PaintContext& pc) const override;

  // Reads a Windows metafile file into the frame. A file that cannot be opened answers false with
  // the errno value in `file_error` (the caller tells the user); one that cannot be converted
  // answers false with `file_error` 0 and leaves the frame empty.
  bool LoadWmfFile(const std::string& path, int& file_error);
  CMetaFile& meta_file() { return *meta_file_; }
  const CMetaFile& meta_file() const { return *meta_file_; }

  void SetLineStyle(int32_t style) override { line_style_ = style; }
  int32_t GetLineStyle() const override { return line_style_; }
  void SetLineColor(COLORREF color) override { line_color_ = color; }
  COLORREF GetLineColor() const override { return line_color_; }
  void SetLineWidth(int32_t width) override { line_width_ = width; }
  int32_t GetLineWidth() const override { return line_width_; }
  int32_t kept_flag() const { return kept_flag_; }

 private:
  int32_t kept_flag_ = 1;
  std::unique_ptr<CMetaFile> meta_file_;
  int32_t line_style_ = 5;
  COLORREF line_color_ = 0;
  int32_t line_width_ = 1;
};

}  // namespace vantre
