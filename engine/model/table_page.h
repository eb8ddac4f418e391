// A page of a sheet: its body-text columns and its page objects in drawing order.
#pragma once

#include <memory>
#include <vector>

#include "engine/objects/basic_obj.h"

namespace vantre {

class CTextObj;
class CTextFrame;
class CWorkForm;

class CTablePage : public CBasicObj {
  VANTRE_DECLARE_CLASS(CTablePage)

 public:
  CTablePage();
  ~CTablePage() override;

  // Schema 2002: base record, TextFlow, objects above text, objects below text. Older schemas keep
  // all objects in one list (read as above-text objects).
  void Serialize(CArchive& ar) override;

  CWorkForm* sheet() const { return sheet_; }
  void set_sheet(CWorkForm* sheet) { sheet_ = sheet; }

  std::vector<std::unique_ptr<CTextObj>>& text_flow() { return text_flow_; }
  const std::vector<std::unique_ptr<CTextObj>>& text_flow() const { return text_flow_; }
  // All page objects; list order is drawing order, head lowest.
  const std::vector<std::unique_ptr<CBasicObj>>& objects() const { return objects_; }

  // Appends `object` at the top of its layer (taking ownership) unless present. A table gets the
  // next table number of the sheet unless `keepNumber`. Marks the document modified.
  CBasicObj* AddObject(ObjectView* view, std::unique_ptr<CBasicObj> object,
                       bool keepNumber = false);
  // Unlinks `object`; it is deleted unless `removed` takes it. Answers whether it was on the page.
  bool RemoveObject(ObjectView* view, CBasicObj* object,
                    std::unique_ptr<CBasicObj>* removed = nullptr);
  bool ContainsObject(const CBasicObj* object) const;
  // Like AddObject, but at `index` of the object list (clamped to the list), so that an object
  // taken off the page returns to its former place in the drawing order. The table number is kept.
  CBasicObj* InsertObjectAt(ObjectView* view, std::unique_ptr<CBasicObj> object, int index);
  // The place of `object` in the object list, or -1. Compares addresses only, so it is safe to ask
  // about an object that may no longer exist.
  int IndexOfObject(const CBasicObj* object) const;

  // The page object under `point` (page units): the above-text objects from head to tail, the
  // first that meets a 1-unit square at the point winning; then the below-text objects in the same
  // order, but only when `altHeld` or `altSelSetting` (the setting "AltSel") is 0; then the sheet's
  // header, then its footer. Null when nothing is there.
  CBasicObj* HitTest(CPoint point, bool altHeld, int altSelSetting) const;
  // The page's own handle test stays reachable beside the object search.
  using CBasicObj::HitTest;

  // The page with its canvas origin at the page's top-left corner, clipped to the page: on screen
  // the page frame first; when printing with the background option the background; then the
  // below-text layer (footer, header, page-number frame, visible below-text objects), the body
  // text, and the visible above-text objects. Drawing only selected objects leaves out header,
  // footer, page number and unselected objects, never the body text.
  void Draw(PaintContext& pc) const override;

  // The page-number frame made by page renumbering; not stored.
  CTextFrame* page_number_frame() const { return page_number_frame_.get(); }
  void set_page_number_frame(std::unique_ptr<CTextFrame> frame);

 private:
  CWorkForm* sheet_ = nullptr;
  std::vector<std::unique_ptr<CTextObj>> text_flow_;
  std::vector<std::unique_ptr<CBasicObj>> objects_;
  std::unique_ptr<CTextFrame> page_number_frame_;
};

}  // namespace vantre
