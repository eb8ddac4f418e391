/*
 * A page owns its body-text frames, its page objects and an optional page-number frame, and points
 * back to its sheet for table numbers, page index, header and footer. Adding, inserting and
 * removing take or give up ownership, set the object's page, invalidate it in the view and mark
 * the view modified. An object already owned by the page is never taken a second time. Serialize
 * stores objects split by layer and restores the layer flags on load.
 */
#include "engine/model/table_page.h"

#include <algorithm>

#include "engine/model/work_form.h"
#include "engine/objects/object_view.h"
#include "engine/storage/archive.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_obj.h"

namespace vantre {

// Serialize reads schemas 2000 to 2002 and writes the 2002 layout.
VANTRE_IMPLEMENT_CLASS(CTablePage, CBasicObj, 2002);

CTablePage::CTablePage() = default;

// Objects are destroyed last to first, then the body-text frames.
CTablePage::~CTablePage() {
  while (!objects_.empty()) objects_.pop_back();
  while (!text_flow_.empty()) text_flow_.pop_back();
}

void CTablePage::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CBasicObj::Serialize(ar);
    ar.SerializeArray(text_flow_);
    // Two lists by layer, each in drawing order.
    for (int above = 1; above >= 0; --above) {
      uint32_t n = 0;
      // Each pass writes its count, then its objects in list order, so order within a layer
      // survives but the mix of layers does not: [below B1, above A1, below B2] is stored as [A1]
      // then [B1, B2] and reloads as [A1, B1, B2].
      for (const auto& o : objects_) n += (o->IsAboveText() == (above == 1));
      ar.WriteCount(n);
      for (const auto& o : objects_) {
        if (o->IsAboveText() == (above == 1)) ar.WriteObject(o.get());
      }
    }
    return;
  }

  int schema = ar.GetObjectSchema();
  // Schemas outside 2000 to 2002 throw before anything of the page is read.
  if (schema < 2000 || schema > 2002)
    throw ArchiveError(ArchiveCause::BadFormat, "unknown page layout");
  CBasicObj::Serialize(ar);
  // Only the entries added from index `first` on are marked: 1 sets them above the text, 0 below,
  // and -1 leaves each as read.
  auto readObjects = [&](int aboveText) {
    size_t first = objects_.size();
    ar.SerializeList(objects_);
    for (size_t i = first; i < objects_.size(); ++i) {
      if (!objects_[i]) continue;
      if (aboveText == 1) objects_[i]->SetAboveText();
      if (aboveText == 0) objects_[i]->SetBelowText();
    }
  };
  if (schema == 2002) {
    ar.SerializeArray(text_flow_);
    readObjects(1);
    readObjects(0);
  } else {
    // The older pages kept one list; each object keeps its default layer (above the text).
    readObjects(-1);
    // Schema 2000 has no body text; 2001 stores it after the object list.
    if (schema == 2001) ar.SerializeArray(text_flow_);
  }
  // A null cell carries no object: drop it rather than keep holes in the lists.
  std::erase(objects_, nullptr);
  std::erase(text_flow_, nullptr);
  // This loop dereferences every entry, so it has to follow the erase of nulls.
  for (auto& o : objects_) o->SetParent(nullptr);
}

CBasicObj* CTablePage::AddObject(ObjectView* view, std::unique_ptr<CBasicObj> object,
                                 bool keepNumber) {
  if (!object) return nullptr;
  CBasicObj* raw = object.get();
  // ContainsObject maps the object to its top-level owner, so an object nested in something
  // already on the page also counts. Releasing keeps the object alive under its present owner, and
  // the caller gets the same pointer back.
  if (ContainsObject(raw)) {
    object.release();  // already ours: keep the one owner
    return raw;
  }
  // A non-negative table number marks a table; it is renumbered past the sheet's highest, e.g. 4
  // gives 5, unless `keepNumber` is set or the page has no sheet.
  if (sheet_ && !keepNumber && raw->GetTableNumber() >= 0)
    raw->SetTableNumber(sheet_->MaxTableNumber() + 1);
  // Without a sheet the page index passed is 0.
  raw->SetPage(this, sheet_ ? sheet_->IndexOfPage(this) : 0);
  raw->SetParent(nullptr);
  // The tail of the list is drawn last, so the new object lies above all others.
  objects_.push_back(std::move(object));
  raw->Invalidate(view);
  if (view) {
    // An object with a nonzero round_type makes the page's text lay out again.
    if (raw->round_type() != 0) view->RelayoutText(this);
    view->SetModified();
  }
  return raw;
}

bool CTablePage::RemoveObject(ObjectView* view, CBasicObj* object,
                              std::unique_ptr<CBasicObj>* removed) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const auto& o) { return o.get() == object; });
  // Only the page-object list is searched: body-text frames and nested objects answer false.
  if (it == objects_.end()) return false;
  // Invalidated while still on the page; `taken` keeps it alive through the relayout check, and it
  // is destroyed at return unless moved into `removed`.
  object->Invalidate(view);
  std::unique_ptr<CBasicObj> taken = std::move(*it);
  objects_.erase(it);
  if (view) {
    if (taken->round_type() != 0) view->RelayoutText(this);
    view->SetModified();
  }
  if (removed) *removed = std::move(taken);
  return true;
}

CBasicObj* CTablePage::InsertObjectAt(ObjectView* view, std::unique_ptr<CBasicObj> object,
                                      int index) {
  if (!object) return nullptr;
  CBasicObj* raw = object.get();
  if (ContainsObject(raw)) {
    object.release();  // already ours: keep the one owner
    return raw;
  }
  // E.g. index 7 on three objects appends, and -1 puts it at the head, drawn lowest.
  index = std::clamp(index, 0, static_cast<int>(objects_.size()));
  raw->SetPage(this, sheet_ ? sheet_->IndexOfPage(this) : 0);
  raw->SetParent(nullptr);
  objects_.insert(objects_.begin() + index, std::move(object));
  raw->Invalidate(view);
  if (view) {
    if (raw->round_type() != 0) view->RelayoutText(this);
    view->SetModified();
  }
  return raw;
}

int CTablePage::IndexOfObject(const CBasicObj* object) const {
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i].get() == object) return static_cast<int>(i);
  }
  return -1;
}

CBasicObj* CTablePage::HitTest(CPoint point, bool altHeld, int altSelSetting) const {
  // The point is tested as the square from (x, y) to (x+1, y+1).
  const CRect probe{point.x, point.y, point.x + 1, point.y + 1};
  for (const auto& o : objects_) {
    if (o->IsAboveText() && o->Intersects(probe)) return o.get();
  }
  // Below-text objects are searched only when `altHeld` or the setting is 0; otherwise the search
  // goes straight on to header and footer.
  if (altHeld || altSelSetting == 0) {
    for (const auto& o : objects_) {
      if (!o->IsAboveText() && o->Intersects(probe)) return o.get();
    }
  }
  if (sheet_) {
    if (sheet_->Header && sheet_->Header->Intersects(probe)) return sheet_->Header.get();
    if (sheet_->Footer && sheet_->Footer->Intersects(probe)) return sheet_->Footer.get();
  }
  return nullptr;
}

bool CTablePage::ContainsObject(const CBasicObj* object) const {
  // Null, or an object with no top-level owner, is never contained; the page-number frame is not
  // searched.
  const CBasicObj* top = object ? object->TopLevel() : nullptr;
  if (!top) return false;
  for (const auto& o : objects_) {
    if (o.get() == top) return true;
  }
  for (const auto& t : text_flow_) {
    if (t.get() == top) return true;
  }
  return false;
}

void CTablePage::set_page_number_frame(std::unique_ptr<CTextFrame> frame) {
  // Any previous frame is destroyed here.
  page_number_frame_ = std::move(frame);
}

}  // namespace vantre
