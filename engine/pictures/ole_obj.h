// Embedded objects of other applications. There is no object linking here: the item's stored
// bytes travel unchanged through files, the clipboard, undo and copies; the object shows the
// presentation picture its compound file holds, else a framed placeholder naming its kind, and
// opening it tells the user it cannot be opened here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/basic_obj.h"
#include "engine/pictures/ole_presentation.h"
#include "engine/storage/persistent.h"

namespace vantre {

// "The embedded objects of other applications can be neither inserted nor opened here.", shown when
// one is opened and when the user asks to insert one.
extern const char kOleUnavailableMessage[];

class COleItem : public CPersistent {
  VANTRE_DECLARE_CLASS(COleItem)

 public:
  COleItem() = default;
  COleItem(const COleItem& other) : storage_(other.storage_), class_name_(other.class_name_) {}

  // DWORD n, then the n bytes of the item's compound file, exactly as stored.
  void Serialize(CArchive& ar) override;

  void SetStorage(std::vector<uint8_t> bytes);
  const std::vector<uint8_t>& storage() const { return storage_; }
  // The kind of object: its application's name for it, else the class name it came with (RTF).
  std::string Kind() const;
  void set_class_name(std::string name) { class_name_ = std::move(name); }
  // Read from the compound file on first use.
  const OlePresentation& Presentation() const;

 private:
  std::vector<uint8_t> storage_;
  std::string class_name_;  // not stored
  mutable bool read_ = false;
  mutable OlePresentation presentation_;
};

class COleObj : public CBasicObj {
  VANTRE_DECLARE_CLASS(COleObj)

 public:
  COleObj() = default;
  explicit COleObj(const CRect& rect) : CBasicObj(rect) {}

  // The base record, two kept values, the item as an OBJECT cell and the wrap block (layout 2001);
  // layout 2000 has no wrap block.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& other) override;

  // The stored presentation stretched to the rectangle, or a frame with the object's kind.
  void Draw(PaintContext& pc) const override;
  // Opening the object: it belongs to another application.
  bool OnLButtonDblClk(ObjectView* view, unsigned flags, CPoint point) override;

  void SetItem(std::unique_ptr<COleItem> item) { item_ = std::move(item); }
  const COleItem* item() const { return item_.get(); }

 private:
  int32_t kept_value1_ = 0;
  int32_t kept_value2_ = 0;
  std::unique_ptr<COleItem> item_;
};

}  // namespace vantre
