// Feeds arbitrary bytes to the readers of embedded objects: as the OLE 1 header RTF carries, and
// as a compound file whose presentation picture and user type are read (and the picture played).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/paint/recording_canvas.h"
#include "engine/pictures/emf_player.h"
#include "engine/pictures/ole_presentation.h"
#include "engine/pictures/wmf_converter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  const std::span<const uint8_t> bytes(data, size);
  std::string name;
  std::vector<uint8_t> native;
  if (ReadOle1Object(bytes, name, native)) ReadOlePresentation(native);
  OlePresentation shown = ReadOlePresentation(bytes);
  RecordingCanvas canvas;
  if (shown.kind == OlePresentation::Kind::EnhancedMetafile)
    PlayEmf(shown.data, canvas, {0, 0, 64, 64});
  if (shown.kind == OlePresentation::Kind::Metafile) {
    if (auto emf = ConvertWmfToEmf(shown.data)) PlayEmf(emf->emf, canvas, {0, 0, 64, 64});
  }
  return 0;
}
