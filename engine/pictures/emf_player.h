// Plays enhanced metafiles on the engine's canvas: the records documents use (shapes, lines,
// polygons and Bézier curves, paths, text, bitmaps, pens, brushes and fonts, the window, viewport
// and world transforms, saved states and clipping rectangles). Pictures play through the same
// canvas as everything else, so screen, PDF, page images and print show the same thing, and the
// engine stays free of any window system.
//
// The bytes are outside input: every record is checked against the bytes there are, object
// handles against the table the header declares, and the work of one picture is bounded.
// A record the player does not know is passed over.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/base/geometry.h"

namespace vantre {

class Canvas;

// What an enhanced metafile's header says.
struct EmfHeader {
  CRect bounds;  // inclusive, in the reference device's pixels
  CRect frame;   // in 0.01 mm
  CSize device;  // the reference device in pixels
  CSize millimetres;
  uint32_t bytes = 0;
  uint32_t records = 0;
  uint16_t handles = 0;
};

// Reads the header record; empty with `error` set when the bytes are not an enhanced metafile.
std::optional<EmfHeader> ReadEmfHeader(std::span<const uint8_t> emf, std::string* error = nullptr);

struct EmfPlayResult {
  bool ok = false;  // the header was read and the records played to their end
  int records_played = 0;
  int records_skipped = 0;  // records of kinds the player does not know
  std::string error;        // why playing stopped early
};

// Plays `emf` with its frame stretched onto `dest` (device units of `canvas`). The canvas state
// is the same afterwards.
EmfPlayResult PlayEmf(std::span<const uint8_t> emf, Canvas& canvas, const CRect& dest);

}  // namespace vantre
