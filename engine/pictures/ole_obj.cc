/*
 * Embedded objects keep their compound-file bytes in a COleItem, which COleObj owns and writes as
 * an object cell after its base record. The item parses its presentation on first request and
 * caches it until SetStorage replaces the bytes; a metafile presentation is converted to EMF once,
 * at that point. COleObj::Draw plays that EMF or decodes the DIB into its rectangle, and otherwise
 * draws a frame captioned with the object's kind.
 */
#include "engine/pictures/ole_obj.h"

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/objects/paint_context.h"
#include "engine/pictures/bmp_reader.h"
#include "engine/pictures/dibmap.h"
#include "engine/pictures/emf_player.h"
#include "engine/pictures/wmf_converter.h"
#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(COleItem, void, 2000);
VANTRE_IMPLEMENT_CLASS(COleObj, CBasicObj, 2001);

const char kOleUnavailableMessage[] = "其他应用程序的嵌入对象不能在这里插入或打开。";

namespace {
// The layout that adds the wrap block; it equals COleObj's registered schema, so every store
// writes one.
constexpr int kOleObjWithWrap = 2001;
// The placeholder's caption when the object does not say what it is.
constexpr char kUnknownKind[] = "嵌入对象";
}  // namespace

// --- COleItem -----------------------------------------------------------------------------------

void COleItem::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteDWord(static_cast<uint32_t>(storage_.size()));
    ar.WriteBytes(storage_.data(), storage_.size());
    return;
  }
  const uint32_t n = ar.ReadDWord();
  if (n > ar.Remaining()) throw ArchiveError(ArchiveCause::EndOfFile, "object bytes cut short");
  std::vector<uint8_t> bytes(n);
  ar.ReadBytes(bytes.data(), n);
  SetStorage(std::move(bytes));
}

void COleItem::SetStorage(std::vector<uint8_t> bytes) {
  storage_ = std::move(bytes);
  // Clearing the cache makes the next Presentation call parse the new bytes.
  read_ = false;
  presentation_ = {};
}

const OlePresentation& COleItem::Presentation() const {
  if (!read_) {
    // Set before parsing, so bytes that give no presentation are not parsed again on every paint.
    read_ = true;
    presentation_ = ReadOlePresentation(storage_);
    // Metafile presentations are drawn as enhanced metafiles.
    if (presentation_.kind == OlePresentation::Kind::Metafile) {
      if (auto emf = ConvertWmfToEmf(presentation_.data)) {
        presentation_.kind = OlePresentation::Kind::EnhancedMetafile;
        presentation_.data = std::move(emf->emf);
      } else {
        // A metafile that does not convert is dropped, which makes Draw show the placeholder
        // frame.
        presentation_.kind = OlePresentation::Kind::None;
      }
    }
  }
  return presentation_;
}

std::string COleItem::Kind() const {
  const std::string& type = Presentation().user_type;
  if (!type.empty()) return type;
  return class_name_;
}

// --- COleObj ------------------------------------------------------------------------------------

void COleObj::Serialize(CArchive& ar) {
  // Loading checks the layout found in the archive; storing uses the class's own schema, 2001.
  const int schema = ar.IsLoading() ? ar.GetObjectSchema() : GetClassInfo().schema;
  if (schema != 2000 && schema != kOleObjWithWrap)
    throw ArchiveError(ArchiveCause::BadFormat, "unknown embedded object layout");
  CBasicObj::Serialize(ar);
  ar.DWord(kept_value1_);
  ar.DWord(kept_value2_);
  ar.Object(item_);
  if (schema == kOleObjWithWrap) SerializeWrapBlock(ar);
}

std::unique_ptr<CBasicObj> COleObj::Clone() const {
  auto copy = std::make_unique<COleObj>();
  CopyBaseInto(*copy);
  copy->CopyFrom(*this);
  return copy;
}

void COleObj::CopyFrom(const CBasicObj& other) {
  CBasicObj::CopyFrom(other);
  const auto* ole = DynamicCast<COleObj>(&other);
  // An object of another kind contributes only the base fields.
  if (!ole || ole == this) return;
  kept_value1_ = ole->kept_value1_;
  kept_value2_ = ole->kept_value2_;
  // The item is copied deeply; its copy constructor leaves the presentation cache behind, so the
  // copy parses it again on demand.
  item_ = ole->item_ ? std::make_unique<COleItem>(*ole->item_) : nullptr;
}

void COleObj::Draw(PaintContext& pc) const {
  const CRect area = pc.ToDevice(rect_).Normalized();
  Canvas& canvas = pc.canvas;
  const OlePresentation* shown = item_ ? &item_->Presentation() : nullptr;
  bool drawn = false;
  canvas.Save();
  // The clip keeps a presentation that draws beyond its rectangle inside it; Restore removes it
  // before the base class draws.
  canvas.IntersectClip(area);
  if (shown && shown->kind == OlePresentation::Kind::EnhancedMetafile) {
    // An EMF that plays no record counts as not drawn and gets the placeholder.
    drawn = PlayEmf(shown->data, canvas, area).records_played > 0;
  } else if (shown && shown->kind == OlePresentation::Kind::Bitmap) {
    if (auto file = BmpFromDib(shown->data)) {
      if (auto image = DecodeBmp(*file)) {
        canvas.DrawImage(area, *image);
        drawn = true;
      }
    }
  }
  if (!drawn) {
    // A frame with the object's kind in its top-left corner.
    canvas.SetPen({PenStyle::Solid, 1, pc.PrintColor(0x808080)});
    canvas.SetBrush({BrushSpec::Kind::Null, 0, Hatch::Horizontal});
    canvas.DrawRectangle(area);
    std::string kind = item_ ? item_->Kind() : std::string();
    if (kind.empty()) kind = Utf8ToGbk(kUnknownKind);
    FontSpec font;
    font.face = Utf8ToGbk("宋体");
    font.charset = 134;
    // At least one device unit high, so a far zoomed-out view still gets a usable font.
    font.height = -std::max(1, pc.ToDeviceY(37));
    canvas.SetFont(font);
    canvas.SetBackground(false, 0);
    canvas.SetTextColor(pc.PrintColor(0x808080));
    canvas.DrawText({area.left + 3, area.top + 3}, kind);
  }
  canvas.Restore();
  CBasicObj::Draw(pc);
}

bool COleObj::OnLButtonDblClk(ObjectView*, unsigned, CPoint) {
  // Double-clicking only explains that such objects cannot be opened here.
  Ui().ShowMessage(Utf8ToGbk(kOleUnavailableMessage), MessageIcon::Information);
  return true;
}

}  // namespace vantre
