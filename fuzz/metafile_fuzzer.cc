// Feeds arbitrary bytes to the metafile readers: played as an enhanced metafile, and converted as a
// Windows metafile whose result is played in turn, each onto a recording canvas at two sizes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/paint/recording_canvas.h"
#include "engine/pictures/emf_player.h"
#include "engine/pictures/wmf_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  const std::span<const uint8_t> bytes(data, size);
  for (const CRect& dest : {CRect{0, 0, 300, 200}, CRect{40, 900, -20, 10}}) {
    RecordingCanvas canvas;
    PlayEmf(bytes, canvas, dest);
    if (auto converted = ConvertWmfToEmf(bytes)) PlayEmf(converted->emf, canvas, dest);
  }
  return 0;
}
