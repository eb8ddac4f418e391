// The view as the view tests show it: a sheet at 100 % in a 1000 x 800 client area, scrolled to
// its start.
#pragma once

#include <memory>

#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/view/table_view.h"
#include "engine/view_core/page_arrangement.h"
#include "engine/view_core/view_host.h"

namespace vantre::testing {

inline std::unique_ptr<CTableView> ShowAtFullSize(ViewHost& host, CVexaData& doc,
                                                  CWorkForm& sheet) {
  sheet.ZoomMode = kZoomPercent;
  sheet.ZoomPercent = 100;
  auto view = std::make_unique<CTableView>(nullptr, host, doc, sheet);
  view->resize(1000, 800);
  view->OnInitialUpdate();
  return view;
}

}  // namespace vantre::testing
