// Shared state of one layout pass and the internal steps the layout files call on each other.
#pragma once

#include <cstdint>

#include "engine/text/layout/text_measure.h"
#include "engine/text/text_host.h"

namespace vantre {

class CTextObj;
class CTextRow;

struct LayoutContext {
  explicit LayoutContext(TextHost& h) : host(h), measure(h.Metrics()) {}
  TextHost& host;
  // One measuring context (and width cache) for the whole pass, through every frame it reaches.
  TextMeasure measure;
  // Set while a whole chain is poured frame by frame: rows handed on wait for the walk to reach
  // their frame instead of being poured at once.
  bool whole_chain = false;
};

// The dimensions layout takes from a text object, widened to 64 bits: files can hold any size.
struct BoxGeometry {
  int64_t width = 0;
  int64_t height = 0;
  int64_t left_margin = 0;
  int64_t top_margin = 0;
  int64_t right_margin = 0;
  int64_t inner_width = 2;  // H
  int64_t limit = 0;        // rows must end above this: the height minus the top margin
  bool body = false;
};
BoxGeometry GeometryOf(const CTextObj& text);

// Keeps a computed coordinate inside the 32-bit rectangles, far from overflowing when offset.
int32_t ToUnits(int64_t value);

// The height of the tallest run of `row` with text, 0.1 mm.
int32_t ContentHeight(const CTextRow& row);
// Removes the runs of `row` that have neither text nor an object; a removed run's width goes to the
// run before it when the two touch.
void RemoveEmptyRuns(CTextRow& row);

void LayoutRowIn(LayoutContext& ctx, CTextObj& text, int rowIndex, bool measure, bool justify);
void RepositionRowsIn(LayoutContext& ctx, CTextObj& text, bool measure, int firstRow);
// Pours one object from the row before `rowIndex` on. Answers the body frame rows were handed to
// when it still has to be poured, else null.
CTextObj* PourObject(LayoutContext& ctx, CTextObj& text, int rowIndex);
// Pours `text` and, as the chain asks, the frames it hands rows on to.
void ReflowChain(LayoutContext& ctx, CTextObj& text, int rowIndex, bool followChain);

}  // namespace vantre
