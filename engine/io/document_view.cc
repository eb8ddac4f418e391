/*
 * Lays documents out through a headless text host using the caller's font metrics or, without
 * them, fixed metrics the view owns, and records that a layout happened.
 */
#include "engine/io/document_view.h"

#include "engine/model/headless_text_host.h"
#include "engine/model/page_layout.h"
#include "engine/paint/font_metrics.h"

namespace vantre {

HeadlessDocumentView::HeadlessDocumentView(FontMetrics* metrics) : metrics_(metrics) {
  if (!metrics_) {
    // With no metrics given, metrics_ points into own_metrics_, which lives as long as the view.
    own_metrics_ = std::make_unique<FixedFontMetrics>();
    metrics_ = own_metrics_.get();
  }
}

HeadlessDocumentView::~HeadlessDocumentView() = default;

void HeadlessDocumentView::LayOutDocument(CVexaData& doc) {
  HeadlessTextHost host(doc, *metrics_);
  LayoutDocument(host, doc);
  laid_out_ = true;
}

}  // namespace vantre
