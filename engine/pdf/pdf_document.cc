/*
 * Collects the pages drawn on PdfCanvas objects, together with the pictures, hatch patterns and
 * fonts they share, and writes them out as one PDF file. NewPage ends the previous page, taking
 * its content stream and its glyph uses, and finished pages are compressed in batches on worker
 * threads. ImageName and HatchName store each distinct resource once and return the name that
 * content streams use for it. Finish ends the last page and numbers the objects: catalog, page
 * tree, one shared resource dictionary, then fonts, patterns, pictures and pages. It then appends
 * the cross-reference table and the trailer.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <thread>

#include "engine/base/gbk.h"
#include "engine/pdf/pdf_canvas.h"
#include "engine/pdf/pdf_syntax.h"

namespace vantre {
namespace {

constexpr double kPointsPerMm = 72 / 25.4;
// Page contents are most of the work and compress well even at the fastest level.
constexpr int kContentLevel = 1;
// Pictures are compressed once, when first named, at a denser level than page contents.
constexpr int kImageLevel = 6;

// Folds the size and every pixel into a 64-bit hash by xor and then multiply. ImageName treats
// equal hashes as the same picture, so a picture shown on many pages is stored once.
uint64_t HashImage(const RasterImage& image) {
  uint64_t hash = 1469598103934665603ULL;
  auto mix = [&](uint64_t value) { hash = (hash ^ value) * 1099511628211ULL; };
  mix(static_cast<uint32_t>(image.width));
  mix(static_cast<uint32_t>(image.height));
  // Multiplying as size_t keeps a large width times height from overflowing int.
  const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  for (size_t i = 0; i < count; ++i) mix(image.pixels[i]);
  return hash;
}

// At least one thread even when hardware_concurrency reports 0, and at most 8.
unsigned Workers() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

// Runs `job(i)` for i in [0, count) on the worker threads.
template <typename Job>
void ParallelFor(size_t count, Job job) {
  // Never more threads than jobs; with one job or one core, the jobs run inline and in order.
  const size_t workers = std::min<size_t>(Workers(), count);
  if (workers <= 1) {
    for (size_t i = 0; i < count; ++i) job(i);
    return;
  }
  std::vector<std::future<void>> running;
  for (size_t w = 0; w < workers; ++w) {
    // Worker w takes every workers-th index starting at w: with count 10 and 4 workers, worker 1
    // runs 1, 5 and 9. The lambda captures job and count by reference, which holds because every
    // future is waited on before returning.
    running.push_back(std::async(std::launch::async, [&, w] {
      for (size_t i = w; i < count; i += workers) job(i);
    }));
  }
  // get also rethrows any exception a job threw.
  for (auto& r : running) r.get();
}

// The six hatches as 6-point tiles (8 pixels of a 96-dpi screen) of 0.75-point lines, in the
// page's default space, whose y runs upwards.
const char* HatchTile(Hatch hatch) {
  switch (hatch) {
    case Hatch::Horizontal: return "0 3 m 6 3 l S";
    case Hatch::Vertical: return "3 0 m 3 6 l S";
    // Diagonals start and end one point outside the 0..6 tile, so each stroke crosses the tile's
    // corners fully rather than stopping at them.
    case Hatch::ForwardDiagonal: return "-1 7 m 7 -1 l S";
    case Hatch::BackwardDiagonal: return "-1 -1 m 7 7 l S";
    case Hatch::Cross: return "0 3 m 6 3 l 3 0 m 3 6 l S";
    case Hatch::DiagonalCross: return "-1 7 m 7 -1 l -1 -1 m 7 7 l S";
  }
  return "";
}

}  // namespace

// A resolution of zero or less falls back to 1200.
PdfDocument::PdfDocument(int dpi) : dpi_(dpi > 0 ? dpi : 1200) {}

PdfDocument::~PdfDocument() = default;

void PdfDocument::EndPage() {
  // There is no canvas before the first NewPage, or after an earlier EndPage has already taken it.
  if (!canvas_) return;
  // The page's glyphs reach the font set before the canvas is destroyed, because WriteObjects
  // later subsets fonts by them.
  fonts_.Use(canvas_->TakeGlyphUses());
  pages_.push_back(Page{canvas_width_pt_, canvas_height_pt_, canvas_->TakeContent(), false});
  canvas_.reset();
  // Compress finished pages in batches, so that a long document never holds all its pages
  // uncompressed.
  const size_t batch = static_cast<size_t>(Workers()) * 16;
  // With 8 workers a batch is 128 pages; PackPages then compresses every page not yet packed.
  if (pages_.size() - packed_pages_ >= batch) PackPages(packed_pages_);
}

void PdfDocument::PackPages(size_t from) {
  // Without compression pages stay as written and keep packed false, so Finish gives their streams
  // no filter.
  if (!compress_) return;
  ParallelFor(pages_.size() - from, [&](size_t i) {
    Page& page = pages_[from + i];
    if (page.packed) return;
    page.content = pdf::Deflate(page.content, kContentLevel);
    page.packed = true;
  });
  packed_pages_ = pages_.size();
}

PdfCanvas& PdfDocument::NewPage(double width_mm, double height_mm) {
  EndPage();
  // Sizes are clamped to at least one point each way.
  canvas_width_pt_ = std::max(1.0, width_mm * kPointsPerMm);
  canvas_height_pt_ = std::max(1.0, height_mm * kPointsPerMm);
  canvas_ = std::make_unique<PdfCanvas>(*this, dpi_, canvas_width_pt_, canvas_height_pt_);
  return *canvas_;
}

uint32_t PdfDocument::UnicodeOf(std::string_view gbk_character) {
  if (gbk_character.empty()) return 0;
  auto first = static_cast<unsigned char>(gbk_character[0]);
  // An ASCII byte is its own code point; any other single byte maps to U+FFFD.
  if (gbk_character.size() == 1) return first < 0x80 ? first : 0xFFFD;
  auto second = static_cast<unsigned char>(gbk_character[1]);
  // The table for all two-byte codes is allocated on first use. Each slot holds the code point
  // plus one, so that zero can mean not yet converted.
  if (unicode_.empty()) unicode_.assign(65536, 0);
  uint32_t& slot = unicode_[(first << 8) | second];
  if (slot == 0) {
    const std::string utf8 = GbkToUtf8(gbk_character.substr(0, 2));
    uint32_t code = 0xFFFD;
    const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
    // Decodes the UTF-8 that GbkToUtf8 returns; a three-byte sequence yields the lead byte's low 4
    // bits, then 6 bits from each continuation byte. Anything that is not one well-formed sequence
    // stays U+FFFD, and that result is cached too.
    if (utf8.size() == 3 && (u[0] & 0xF0) == 0xE0) {
      code = ((u[0] & 0x0Fu) << 12) | ((u[1] & 0x3Fu) << 6) | (u[2] & 0x3Fu);
    } else if (utf8.size() == 2 && (u[0] & 0xE0) == 0xC0) {
      code = ((u[0] & 0x1Fu) << 6) | (u[1] & 0x3Fu);
    } else if (utf8.size() == 4 && (u[0] & 0xF8) == 0xF0) {
      code =
          ((u[0] & 0x07u) << 18) | ((u[1] & 0x3Fu) << 12) | ((u[2] & 0x3Fu) << 6) | (u[3] & 0x3Fu);
    } else if (utf8.size() == 1) {
      code = u[0];
    }
    slot = code + 1;
  }
  return slot - 1;
}

std::string PdfDocument::ImageName(const RasterImage& image) {
  const uint64_t hash = HashImage(image);
  // emplace inserts only a new hash, mapped to the index the picture is about to get; a known hash
  // returns its earlier index and nothing more is stored.
  auto [it, added] = image_index_.emplace(hash, images_.size());
  if (added) {
    Image stored;
    stored.width = image.width;
    stored.height = image.height;
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    std::string rgb(count * 3, '\0');
    std::string alpha(count, '\0');
    bool translucent = false;
    // Pixels are 0xAARRGGBB: red, green and blue go to the RGB stream, and the top byte goes to
    // the alpha stream.
    for (size_t i = 0; i < count; ++i) {
      const uint32_t p = image.pixels[i];
      rgb[i * 3] = static_cast<char>((p >> 16) & 0xFF);
      rgb[i * 3 + 1] = static_cast<char>((p >> 8) & 0xFF);
      rgb[i * 3 + 2] = static_cast<char>(p & 0xFF);
      alpha[i] = static_cast<char>(p >> 24);
      translucent = translucent || (p >> 24) != 0xFF;
    }
    stored.data = compress_ ? pdf::Deflate(rgb, kImageLevel) : std::move(rgb);
    // The alpha stream is kept only when some pixel is not fully opaque.
    if (translucent) stored.mask = compress_ ? pdf::Deflate(alpha, kImageLevel) : std::move(alpha);
    images_.push_back(std::move(stored));
  }
  return "/Im" + std::to_string(it->second);
}

std::string PdfDocument::HatchName(Hatch hatch, COLORREF color) {
  const auto wanted = std::make_pair(hatch, color);
  // A linear search; each new hatch and colour pair gets the next index, so the third distinct
  // pair becomes /H2.
  auto it = std::find(hatches_.begin(), hatches_.end(), wanted);
  if (it == hatches_.end()) it = hatches_.insert(hatches_.end(), wanted);
  return "/H" + std::to_string(it - hatches_.begin());
}

std::string PdfDocument::Finish() {
  EndPage();
  // A PDF needs a page; a document without any gets one blank A4 page.
  if (pages_.empty()) {
    // The blank page goes through NewPage and EndPage like any other page.
    NewPage(210, 297);
    EndPage();
  }
  PackPages(packed_pages_);

  // 1 catalog, 2 page tree, 3 the resources every page shares, then fonts, hatches, pictures and
  // the pages with their contents.
  std::vector<std::string> objects(3);
  std::vector<uint32_t> font_ids;
  // An object's number is its position in objects plus one, so the next object pushed gets
  // objects.size() + 1. Slots 0 to 2 are reserved here and filled in at the end.
  const auto next_id = [&] { return static_cast<uint32_t>(objects.size() + 1); };
  // WriteObjects numbers its fonts from here, five objects per used font. It reports each font's
  // first object in font_ids, or 0 for a font no page used.
  std::vector<std::string> font_objects = fonts_.WriteObjects(next_id(), &font_ids, compress_);
  for (auto& object : font_objects) objects.push_back(std::move(object));

  std::string resources = "<< /ProcSet [/PDF /Text /ImageC] /Font <<";
  for (size_t font = 0; font < font_ids.size(); ++font) {
    // Fonts no page used have no objects and get no resource name.
    if (font_ids[font] == 0) continue;
    resources += " /F" + std::to_string(font) + ' ' + std::to_string(font_ids[font]) + " 0 R";
  }
  resources += " >> /Pattern <<";
  for (size_t i = 0; i < hatches_.size(); ++i) {
    const uint32_t id = next_id();
    const COLORREF color = hatches_[i].second;
    std::string tile;
    // COLORREF keeps red in its low byte, so the components go to RG as red, green, blue, each
    // scaled to 0..1.
    pdf::AppendNumber(tile, (color & 0xFF) / 255.0);
    tile += ' ';
    pdf::AppendNumber(tile, ((color >> 8) & 0xFF) / 255.0);
    tile += ' ';
    pdf::AppendNumber(tile, ((color >> 16) & 0xFF) / 255.0);
    tile += " RG 0.75 w 0 J ";
    tile += HatchTile(hatches_[i].first);
    tile += '\n';
    // A coloured tiling pattern: one 6 by 6 tile repeated every 6 points, whose stroke colour is
    // set inside the tile.
    objects.push_back(pdf::StreamObject(
        id,
        "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 6 6] /XStep 6 "
        "/YStep 6 /Resources << >>",
        tile, false));
    resources += " /H" + std::to_string(i) + ' ' + std::to_string(id) + " 0 R";
  }
  resources += " >> /XObject <<";
  for (size_t i = 0; i < images_.size(); ++i) {
    Image& image = images_[i];
    const std::string size =
        " /Width " + std::to_string(image.width) + " /Height " + std::to_string(image.height);
    const std::string filter = compress_ ? " /Filter /FlateDecode" : "";
    uint32_t mask = 0;
    // The alpha mask is written first, so that the picture's dictionary can name the mask's object
    // number in /SMask.
    if (!image.mask.empty()) {
      mask = next_id();
      std::string dict = "/Type /XObject /Subtype /Image" + size +
                         " /ColorSpace /DeviceGray /BitsPerComponent 8" + filter;
      objects.push_back(pdf::StreamObject(mask, dict, image.mask, false));
    }
    const uint32_t id = next_id();
    std::string dict = "/Type /XObject /Subtype /Image" + size +
                       " /ColorSpace /DeviceRGB /BitsPerComponent 8" + filter;
    if (mask != 0) dict += " /SMask " + std::to_string(mask) + " 0 R";
    objects.push_back(pdf::StreamObject(id, dict, image.data, false));
    resources += " /Im" + std::to_string(i) + ' ' + std::to_string(id) + " 0 R";
    // Frees the picture's data once it has been copied into objects.
    image = Image{};
  }
  resources += " >> >>";
  // Every page refers to this one dictionary, so any page can use any font, pattern or picture of
  // the document.
  objects[2] = pdf::PlainObject(3, resources);

  std::string kids;
  for (Page& page : pages_) {
    // Each page takes two numbers: the page object, then its content stream at id + 1.
    const uint32_t id = next_id();
    std::string body = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    pdf::AppendNumber(body, page.width_pt);
    body += ' ';
    pdf::AppendNumber(body, page.height_pt);
    body += "] /Resources 3 0 R /Contents " + std::to_string(id + 1) + " 0 R >>";
    objects.push_back(pdf::PlainObject(id, body));
    objects.push_back(
        pdf::StreamObject(id + 1, page.packed ? "/Filter /FlateDecode" : "", page.content, false));
    page.content.clear();
    page.content.shrink_to_fit();
    kids += std::to_string(id) + " 0 R ";
  }
  // The catalog and page tree are filled in last, because the list of kids is only complete now.
  objects[0] = pdf::PlainObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  objects[1] = pdf::PlainObject(
      2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>");

  std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  size_t total = out.size();
  for (const auto& object : objects) total += object.size();
  // Each cross-reference entry takes 20 bytes.
  out.reserve(total + objects.size() * 20 + 128);
  std::vector<size_t> offsets;
  offsets.reserve(objects.size());
  // Each object's offset is recorded before it is appended, and its string is freed once copied.
  for (auto& object : objects) {
    offsets.push_back(out.size());
    out += object;
    object.clear();
    object.shrink_to_fit();
  }
  const size_t xref = out.size();
  // Entry 0 heads the free list with generation 65535; each following entry gives an object's byte
  // offset as ten digits.
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char entry[24];
  for (size_t offset : offsets) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  pages_.clear();
  packed_pages_ = 0;
  return out;
}

}  // namespace vantre
