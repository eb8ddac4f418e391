// Inserting a photograph: a 4000 x 3000 JPEG file, made here with libjpeg-turbo, decoded into the
// stored 24-bit BMP bytes and placed on a page as a framed picture, as the component's insert
// command does. Drawing the placed picture again must cost no second decode.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/recording_canvas.h"
#include "engine/pictures/image.h"
#include "engine/pictures/picture_file.h"
#include "tests/support/picture_files.h"

namespace vantre {
namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A photograph-like picture: smooth gradients with some fine detail, at quality 85 (what cameras
// and phones write), so the decoder has real coefficients to work through.
std::vector<uint8_t> EncodePhotograph(int width, int height) {
  uint32_t noise = 12345;
  return testing_util::EncodeJpeg(
      width, height, 3, JCS_RGB, 85, [&](int y, std::vector<uint8_t>& row) {
        for (int x = 0; x < width; ++x) {
          noise = noise * 1103515245 + 12345;
          const int grain = static_cast<int>((noise >> 16) & 15);
          row[3 * x] = static_cast<uint8_t>((x * 255 / width + grain) & 255);
          row[3 * x + 1] = static_cast<uint8_t>((y * 255 / height + grain) & 255);
          row[3 * x + 2] = static_cast<uint8_t>(((x + y) / 29 + grain) & 255);
        }
      });
}

// The JPEG file the insertions read, written once into the temporary folder and removed at exit.
const std::string& PhotographPath() {
  static const std::string path = [] {
    char name[] = "/tmp/vantre_bench_photo_XXXXXX.jpg";
    const int fd = mkstemps(name, 4);
    if (fd < 0) std::abort();
    std::vector<uint8_t> jpeg = EncodePhotograph(kWidth, kHeight);
    FILE* file = fdopen(fd, "wb");
    if (!file || std::fwrite(jpeg.data(), 1, jpeg.size(), file) != jpeg.size()) std::abort();
    std::fclose(file);
    std::string made = name;
    std::atexit([] { std::remove(PhotographPath().c_str()); });
    return made;
  }();
  return path;
}

void BM_InsertJpegPicture(benchmark::State& state) {
  const std::string& path = PhotographPath();
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVexaData>();
    doc->NewDocument();
    CTablePage* page = doc->current_sheet()->PageAt(0);
    state.ResumeTiming();
    PictureFileObject made = MakePictureObject(path, {200, 200, 2200, 1700}, kNewImageKeptValue);
    if (!made.object || !page->AddObject(nullptr, std::move(made.object))) {
      state.SkipWithError("the picture was not inserted");
      break;
    }
    benchmark::DoNotOptimize(page);
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertJpegPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// Repainting the inserted picture: the pixels decoded at insertion are drawn again as they are.
void BM_RepaintInsertedPicture(benchmark::State& state) {
  PictureFileObject made =
      MakePictureObject(PhotographPath(), {200, 200, 2200, 1700}, kNewImageKeptValue);
  if (!made.object) {
    state.SkipWithError("the picture was not inserted");
    return;
  }
  RecordingCanvas canvas({.dpi_x = 96, .dpi_y = 96});
  for (auto _ : state) {
    PaintContext pc(canvas);
    made.object->Draw(pc);
    canvas.Clear();
  }
}
BENCHMARK(BM_RepaintInsertedPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantre
