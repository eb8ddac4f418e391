/*
 * Builds a one-page document holding one of each seal and button kind the seal tests read: two
 * seals of the round class, a square seal, a rounded button and a shaped text box of three points.
 * Each object gets a name, then its ownership moves into the first page of the first sheet. The
 * sheet's object counter is then set to match the five objects.
 */
#include "tests/support/seal_documents.h"

#include "engine/base/gbk.h"
#include "engine/buttons/button.h"
#include "engine/buttons/draw_obj.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/seals/rect_seal.h"
#include "engine/seals/seal.h"
#include "engine/seals/seal_text.h"

namespace vantre::samples {

std::unique_ptr<CVexaData> MakeSealsDocument() {
  auto doc = std::make_unique<CVexaData>();
  // A fresh document is expected to start with a sheet holding a page; neither pointer is checked
  // before it is dereferenced.
  CTablePage& page = *doc->SheetAt(0)->PageAt(0);

  auto round = std::make_unique<CSeal>(CRect{200, 200, 590, 590});
  round->BuildDefaultLook(Utf8ToGbk("你的公司名称"));
  round->SetArcText(SealArc::Lower, Utf8ToGbk("合同专用章"));
  round->SetBottomText(1, "1234567890");
  round->SetEditPassword("edit");
  round->SetPassword("use");
  round->set_seal_mark(12345);
  round->SetObjectName("Seal1");
  page.AddObject(nullptr, std::move(round));

  auto oval = std::make_unique<CSeal>(CRect{800, 200, 1300, 550});
  oval->BuildDefaultLook(Utf8ToGbk("椭圆印章文字"));
  oval->RelayoutSeal();
  oval->set_seal_mark(7);
  oval->SetObjectName("Seal2");
  page.AddObject(nullptr, std::move(oval));

  auto square = std::make_unique<CRectSeal>(CRect{200, 800, 400, 1030});
  square->ApplyStampLook(Utf8ToGbk("方型印章"));
  square->SetPassword("square");
  square->set_seal_mark(321);
  square->SetObjectName("Seal3");
  page.AddObject(nullptr, std::move(square));

  auto button = std::make_unique<TButton>(CRect{800, 800, 1100, 900});
  button->set_shape(kButtonRounded);
  button->set_corner({60, 40});
  button->SetInstruction(nullptr, "Beep();PageDown();");
  SetFrameText(*button, Utf8ToGbk("确定"), button->default_char_format());
  button->SetObjectName("Button1");
  page.AddObject(nullptr, std::move(button));

  auto shaped = std::make_unique<CDrawObj>(CRect{800, 1000, 1100, 1200});
  // The points span 300 by 200, the same size as the box's rectangle (800..1100 by 1000..1200).
  shaped->set_points({{0, 0}, {300, 100}, {0, 200}});
  shaped->SetFillColor(0x00C0FFC0);
  shaped->SetNoFill(0);
  SetFrameText(*shaped, "A", shaped->default_char_format());
  shaped->SetObjectName("Shaped1");
  page.AddObject(nullptr, std::move(shaped));
  // Five, one for each object added above.
  doc->SheetAt(0)->ObjectCounter = 5;
  return doc;
}

}  // namespace vantre::samples
