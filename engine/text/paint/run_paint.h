// Painting one run: its background, font, colour, revision marks, character positions and text
// effect. Rows, text boxes and rotated rows place runs and call PaintRun; the other functions are
// the steps it is made of, open to tests and to the painters of rotated text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/paint/canvas.h"

namespace vantre {

class CSentence;
class FontMetrics;
class TextMeasure;
struct PaintContext;

// Text effects of the character format.
enum TextEffect : int32_t {
  kEffectNone = 0,
  kEffectShadow = 1,
  kEffectSolid = 2,
  kEffectHollow = 3,
  kEffectRaisedGrey = 4,
  kEffectRaisedBlack = 5,
  kEffectSunkenGrey = 6,
  kEffectSunkenBlack = 7,
};

// The colours the effects draw their copies in.
constexpr COLORREF kShadowColor = 0x00C0C0C0;
constexpr COLORREF kReliefGrey = 0x00AAAAAA;
// Revisions of a document that names no colours are red.
constexpr COLORREF kDefaultRevisionColor = 0x000000FF;

// Where and how a run is painted.
struct RunPlacement {
  // Device position of the run's top-left corner, relative to the canvas origin.
  CPoint origin;
  // Rotation of the whole run around `origin`, tenths of a degree counter-clockwise.
  int32_t escapement = 0;
};

// The widths text is painted with: the host's, else the fixed metrics.
FontMetrics& PaintMetrics(const PaintContext& pc);

// The font of `run`: face, character height in device units (negative, at least 3, 75 % for
// super- and subscript), weight, italic, underline and strike-out (as the last revision has them),
// character set 134 for Chinese runs. The width for CharScale is left to PaintRun, which needs the
// canvas to read the natural width of Latin faces.
FontSpec RunFont(const PaintContext& pc, const CSentence& run);

// The colour of `run`'s text: FontColor, black when printing in black, the colour of the last
// revision's author and kind when the run has a history.
COLORREF RunTextColor(const PaintContext& pc, const CSentence& run);

// Advance widths of `run`'s characters in 0.01 mm, one per stored character (a leading paragraph
// mark included, at 0): those layout stored when it justified the run's row, else the widths
// layout measures.
std::vector<int32_t> RunPaintWidths(const CSentence& run, TextMeasure& measure);

// Turns widths in 0.01 mm of the characters of `stored` (two bytes each) into advances in device
// units, one per byte of the plain text: the running sum rounded to 0.1 mm and converted to device
// units, then differenced, so that the same layout paints at every zoom without drift. A
// double-byte character's advance is split over its two bytes.
std::vector<int32_t> DeviceAdvances(const PaintContext& pc, std::string_view stored,
                                    const std::vector<int32_t>& widths);

// The plain GBK text `run` paints: without its leading paragraph mark, single-byte characters as
// one byte.
std::string RunPaintText(const CSentence& run);

// Paints `run` at `place`: background, then its inline object or its text in its effect. One
// `measure` serves all the runs of a text object (it keeps the width tables of their fonts).
void PaintRun(PaintContext& pc, const CSentence& run, const RunPlacement& place,
              TextMeasure& measure);
// The same with a measuring context of its own, for a single run.
void PaintRun(PaintContext& pc, const CSentence& run, const RunPlacement& place);

}  // namespace vantre
