// The fonts a PDF draws its text with: the installed font files that stand in for the faces
// documents name (found through fontconfig), their glyphs and advances (FreeType), and at the end
// each file embedded once as a subset of the glyphs the pages used (HarfBuzz), as a CID font with
// Identity-H encoding and a ToUnicode map so that the text can be searched and copied.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantre::pdf {

class FontFile;

// A glyph of a font file, with the character it shows.
struct GlyphUse {
  uint32_t font = 0;  // index in FontSet
  uint32_t glyph = 0;
  uint32_t unicode = 0;
};

// Geometry of a face, in ems (fractions of the character height).
struct FaceGeometry {
  double ascent = 0.88;    // above the baseline
  double descent = 0.12;   // below, positive
  double underline = 0.1;  // below the baseline, positive
  double line_width = 0.05;
  double strike_out = 0.26;  // above the baseline
};

// The font files one requested face draws from, best first; a character takes the first that has
// a glyph for it.
struct FaceChain {
  std::vector<uint32_t> fonts;
  // Half-width Chinese faces: the Latin font their printable ASCII characters are drawn from.
  std::vector<uint32_t> latin_fonts;
  bool half_width = false;
  bool fake_bold = false;
  bool fake_italic = false;
  FaceGeometry geometry;       // of the first font
  double average_width = 0.5;  // in ems, as Windows reports a TrueType face's average
  std::unordered_map<uint32_t, uint64_t> glyphs;  // code point -> font << 32 | glyph (cache)
  // The same by GBK character code, which every character drawn looks up: a single byte as itself,
  // a double-byte character as lead << 8 | trail, then the single bytes looked up as Latin; 0
  // before the first lookup. `used_on` holds the canvas that last recorded the code's glyph as
  // used.
  static constexpr size_t kCodes = 65536 + 256;
  std::vector<uint64_t> by_code;
  std::vector<uint32_t> used_on;
};

class FontSet {
 public:
  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The chain for a face as the document stores it (GBK, "@" of vertical faces ignored).
  FaceChain& Chain(std::string_view gbk_face, uint8_t charset, int weight, bool italic);

  // The glyph showing `unicode` from `chain` (the Latin fonts first when `latin`), as font index
  // and glyph; false when no font of the machine has one.
  bool Glyph(FaceChain& chain, uint32_t unicode, bool latin, uint32_t* font, uint32_t* glyph);
  // A glyph's advance in ems.
  double Advance(uint32_t font, uint32_t glyph);

  size_t size() const { return files_.size(); }

  // Records that pages used these glyphs.
  void Use(const std::vector<GlyphUse>& uses);

  // The PDF objects of every used font, numbered from `first_id`; `font_ids` receives the object
  // number of each font's Type 0 dictionary (0 for unused fonts). Subsetting runs in parallel.
  std::vector<std::string> WriteObjects(uint32_t first_id, std::vector<uint32_t>* font_ids,
                                        bool compress);

 private:
  uint32_t Load(const std::string& path, int index, int weight, bool italic);
  int32_t FindFamily(const char* utf8_family, int weight, bool italic);

  std::vector<std::unique_ptr<FontFile>> files_;
  std::map<std::pair<std::string, int>, uint32_t> by_path_;
  std::map<std::string, std::unique_ptr<FaceChain>> chains_;
  std::map<std::string, int32_t> families_;         // family|weight|italic -> font index or -1
  std::vector<std::map<uint32_t, uint32_t>> used_;  // per font: glyph -> unicode
};

}  // namespace vantre::pdf
