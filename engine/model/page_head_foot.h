// The header or the footer of a sheet: a framed text object drawn on every page, placed from the
// sheet's header or footer position and the height of its own text, holding objects of its own.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/text/text_frame.h"

namespace vantre {

class CWorkForm;
class TextHost;

// Height given to an empty header or footer, 0.1 mm.
constexpr int32_t kEmptyHeadFootHeight = 60;
// A header's bottom lies this far below the header position, 0.1 mm.
constexpr int32_t kHeaderBelowPosition = 10;

class CPageHeadFoot : public CTextFrame {
  VANTRE_DECLARE_CLASS(CPageHeadFoot)

 public:
  CPageHeadFoot();
  // A new header (isHeader) or footer: left text margin 5, top and right 0; a header draws its
  // frame's bottom side, a footer its top side.
  static std::unique_ptr<CPageHeadFoot> Make(bool isHeader);

  // The frame record in its first layout, the child objects, the header flag. The layout has
  // never changed, so no stored schema is consulted.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& other) override;

  // The frame, then its child objects with their origin at the frame's top-left corner; a dotted
  // rectangle marks its area on screen while it is being edited.
  void Draw(PaintContext& pc) const override;

  bool is_header() const { return is_header_ != 0; }
  void set_is_header(bool header) { is_header_ = header ? 1 : 0; }
  bool has_objects() const { return !children().empty(); }

 private:
  int32_t is_header_ = 0;
};

// Where the header or footer sits on the sheet's pages: between the printable area's left and
// right edges; a header ends 1 mm below the header position and grows upwards with its text, a
// footer starts at the footer position from the bottom edge and grows downwards.
CRect HeadFootPlacement(const CWorkForm& sheet, const CPageHeadFoot& frame);
// Lays the text out at the placement's width (when a host is given) and places the frame.
void PlaceHeadFoot(const CWorkForm& sheet, CPageHeadFoot& frame, TextHost* host);
// Both of the sheet's, where present.
void PlaceHeadFoots(CWorkForm& sheet, TextHost* host);

}  // namespace vantre
