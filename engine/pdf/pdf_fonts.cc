/*
 * Finds system fonts through fontconfig, opens them with FreeType, and records which glyphs of
 * each font the pages use, so that HarfBuzz can embed just those glyphs. Chain builds, for each
 * face, weight and style, a list of fonts to fall back through. Glyph walks that list for a code
 * point and caches the answer, and Advance caches each glyph's width in thousandths of an em.
 * Pages report their glyphs through Use, and WriteObjects, called at the end, writes five PDF
 * objects per used font on parallel threads.
 */
#include "engine/pdf/pdf_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <mutex>
#include <thread>

#include "engine/base/gbk.h"
#include "engine/paint/face_stand_ins.h"
#include "engine/pdf/pdf_syntax.h"

namespace vantre::pdf {

// One opened font: its FreeType face for lookups and metrics, its file bytes as a HarfBuzz blob
// for subsetting, and the weight, slant and geometry that FontSet reads when building chains.
class FontFile {
 public:
  std::string path;
  int index = 0;
  FT_Face face = nullptr;
  hb_blob_t* blob = nullptr;
  int units_per_em = 1000;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  std::vector<int16_t> advances;  // thousandths of an em; -1 not yet known
  FaceGeometry geometry;

  // The face and the blob are owned here and released with the FontFile.
  ~FontFile() {
    if (face != nullptr) FT_Done_Face(face);
    if (blob != nullptr) hb_blob_destroy(blob);
  }
};

namespace {

// FcInit runs once per process, however many FontSets are made.
std::once_flag fontconfig_once;

std::string FaceNameUtf8(std::string_view gbk_face) {
  // One leading '@' is dropped before conversion, then whitespace is trimmed from both ends; an
  // all-blank name comes back empty.
  if (!gbk_face.empty() && gbk_face.front() == '@') gbk_face.remove_prefix(1);
  std::string face = GbkToUtf8(gbk_face);
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!face.empty() && space(face.back())) face.pop_back();
  size_t first = 0;
  while (first < face.size() && space(face[first])) ++first;
  return face.substr(first);
}

// Equality that ignores ASCII case: both strings must end together, and bytes outside A to Z
// compare exactly.
bool SameFamily(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(*a) != lower(*b)) return false;
  }
  return *a == *b;
}

// PostScript names keep to the characters a PDF name can hold without escapes.
std::string CleanName(const char* name, uint32_t font) {
  std::string out;
  // A null name gives an empty result, as does a name made only of other characters; both become
  // Font followed by the font's index.
  for (const char* p = name; p != nullptr && *p != '\0'; ++p) {
    char c = *p;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_') {
      out += c;
    }
  }
  if (out.empty()) out = "Font" + std::to_string(font);
  return out;
}

// Six capitals naming the subset, different for different glyph sets of one font.
std::string SubsetTag(uint32_t font, const std::map<uint32_t, uint32_t>& glyphs) {
  // Only the font index and the glyph ids feed the hash, so the same glyph set of a font always
  // gets the same tag. Each of the six base-26 digits picks a letter.
  uint64_t hash = 1469598103934665603ULL ^ font;
  for (const auto& [glyph, unicode] : glyphs) hash = (hash ^ glyph) * 1099511628211ULL;
  std::string tag;
  for (int i = 0; i < 6; ++i) {
    tag += static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag;
}

void AppendHex4(std::string& out, uint32_t value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Writes four uppercase hex digits of the low 16 bits, so 0x41 becomes 0041.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

void AppendUtf16Hex(std::string& out, uint32_t unicode) {
  // Code points beyond U+FFFF become a UTF-16 surrogate pair: U+1F600 minus 0x10000 is 0xF600,
  // which gives D83D then DE00. Values above U+10FFFF are written as FFFD.
  if (unicode >= 0x10000 && unicode <= 0x10FFFF) {
    unicode -= 0x10000;
    AppendHex4(out, 0xD800 + (unicode >> 10));
    AppendHex4(out, 0xDC00 + (unicode & 0x3FF));
  } else {
    AppendHex4(out, unicode > 0xFFFF ? 0xFFFD : unicode);
  }
}

std::string ToUnicodeCMap(const std::map<uint32_t, uint32_t>& glyphs) {
  std::string out =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // Glyphs with no known code point (0) are left out, as are glyph ids beyond the two-byte code
  // space declared above.
  std::vector<std::pair<uint32_t, uint32_t>> entries;
  for (const auto& entry : glyphs) {
    if (entry.second != 0 && entry.first <= 0xFFFF) entries.push_back(entry);
  }
  // A block holds at most 100 entries.
  for (size_t start = 0; start < entries.size(); start += 100) {
    const size_t end = std::min(entries.size(), start + 100);
    AppendInt(out, static_cast<int64_t>(end - start));
    out += " beginbfchar\n";
    for (size_t i = start; i < end; ++i) {
      out += '<';
      AppendHex4(out, entries[i].first);
      out += "> <";
      AppendUtf16Hex(out, entries[i].second);
      out += ">\n";
    }
    out += "endbfchar\n";
  }
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

// The subset of `file` holding `glyphs` (and .notdef) at their own glyph ids, so that the glyph ids
// of the content streams stay valid; empty when HarfBuzz cannot subset the font.
std::string Subset(const FontFile& file, const std::map<uint32_t, uint32_t>& glyphs, bool* cff) {
  hb_face_t* face = hb_face_create(file.blob, static_cast<unsigned>(file.index));
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  std::string out;
  if (input != nullptr) {
    hb_set_t* set = hb_subset_input_glyph_set(input);
    // Glyph 0 is always kept.
    hb_set_add(set, 0);
    for (const auto& entry : glyphs) hb_set_add(set, entry.first);
    // Hinting instructions are dropped from the subset as well.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
    if (hb_face_t* subset = hb_subset_or_fail(face, input)) {
      hb_blob_t* blob = hb_face_reference_blob(subset);
      unsigned length = 0;
      const char* data = hb_blob_get_data(blob, &length);
      out.assign(data, length);
      hb_blob_t* glyf = hb_face_reference_table(subset, HB_TAG('g', 'l', 'y', 'f'));
      *cff = hb_blob_get_length(glyf) == 0;
      hb_blob_destroy(glyf);
      hb_blob_destroy(blob);
      hb_face_destroy(subset);
    }
    hb_subset_input_destroy(input);
  }
  hb_face_destroy(face);
  return out;
}

// The widths of the used glyphs as runs of consecutive ids: "first [w w …]".
std::string WidthArray(FontSet& set, uint32_t font, const std::map<uint32_t, uint32_t>& glyphs) {
  std::string out = "[";
  // UINT32_MAX marks that no run is open yet. The map yields ids in ascending order, so glyphs 3,
  // 4 and 7 give [3 [w w] 7 [w]].
  uint32_t next = UINT32_MAX;
  for (const auto& [glyph, unicode] : glyphs) {
    if (glyph != next) {
      if (next != UINT32_MAX) out += "] ";
      AppendInt(out, glyph);
      out += " [";
    } else {
      out += ' ';
    }
    // Advance gives ems, and the width table wants thousandths.
    AppendNumber(out, set.Advance(font, glyph) * 1000);
    next = glyph + 1;
  }
  if (next != UINT32_MAX) out += ']';
  out += ']';
  return out;
}

}  // namespace

FontSet::FontSet() {
  std::call_once(fontconfig_once, [] { FcInit(); });
}

// The FreeType library lives as long as the program: faces of every font set come from it.
FontSet::~FontSet() = default;

uint32_t FontSet::Load(const std::string& path, int index, int weight, bool italic) {
  auto key = std::make_pair(path, index);
  // A font file and face index pair is opened once; later requests get the same id, whatever
  // weight or style they state.
  if (auto it = by_path_.find(key); it != by_path_.end()) return it->second;
  auto file = std::make_unique<FontFile>();
  file->path = path;
  file->index = index;
  file->weight = weight;
  file->slant = italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN;
  // One FreeType library for the whole program, made on first use; if it cannot be made, every
  // Load fails.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    FT_Init_FreeType(&made);
    return made;
  }();
  if (library == nullptr || FT_New_Face(library, path.c_str(), index, &file->face) != 0) {
    // Cleared so that the discarded FontFile's destructor frees no face.
    file->face = nullptr;
    return UINT32_MAX;
  }
  file->blob = hb_blob_create_from_file(path.c_str());
  FT_Face face = file->face;
  file->units_per_em = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  // One width slot per glyph, at least one slot, all unknown until Advance reads them.
  file->advances.assign(static_cast<size_t>(std::max<FT_Long>(face->num_glyphs, 1)), -1);
  const double em = file->units_per_em;
  FaceGeometry& g = file->geometry;
  // Each geometry value is taken only when the face gives it with the expected sign; otherwise
  // FaceGeometry's own value stays. Descender and underline position are negative in the font and
  // are stored positive: a descender of -200 at 1000 units per em gives 0.2.
  if (face->ascender > 0) g.ascent = face->ascender / em;
  if (face->descender < 0) g.descent = -face->descender / em;
  if (face->underline_position < 0) g.underline = -face->underline_position / em;
  if (face->underline_thickness > 0) g.line_width = face->underline_thickness / em;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0) {
    g.strike_out = os2->yStrikeoutPosition / em;
  }
  files_.push_back(std::move(file));
  // used_ grows together with files_, so a font id indexes both.
  used_.emplace_back();
  const auto id = static_cast<uint32_t>(files_.size() - 1);
  by_path_.emplace(std::move(key), id);
  return id;
}

int32_t FontSet::FindFamily(const char* utf8_family, int weight, bool italic) {
  // Failed lookups are cached as -1 as well, so fontconfig is asked only once per family, weight
  // and style.
  std::string key = std::string(utf8_family) + '|' + std::to_string(weight) + (italic ? "i" : "");
  if (auto it = families_.find(key); it != families_.end()) return it->second;
  int32_t result = -1;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8_family));
  // Weights are OpenType values, with 0 or less meaning 400, converted to fontconfig's scale.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight <= 0 ? 400 : weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult status = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &status)) {
    // fontconfig always answers with some font; only one of the family asked for will do.
    bool same = false;
    FcChar8* family = nullptr;
    // A matched font may list several family names, and a match on any of them counts.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
      if (SameFamily(reinterpret_cast<const char*>(family), utf8_family)) same = true;
    }
    FcChar8* file = nullptr;
    int index = 0;
    int found_weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &found_weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    if (same && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      uint32_t id =
          Load(reinterpret_cast<const char*>(file), index, found_weight, slant != FC_SLANT_ROMAN);
      if (id != UINT32_MAX) result = static_cast<int32_t>(id);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  families_.emplace(std::move(key), result);
  return result;
}

FaceChain& FontSet::Chain(std::string_view gbk_face, uint8_t charset, int weight, bool italic) {
  // Weights of 0 or below mean 400, and weights are capped at 1000, so 0 and 400 share one chain.
  weight = weight <= 0 ? 400 : std::min(weight, 1000);
  std::string key(gbk_face);
  // The key uses the raw GBK name, so names that differ only in trimmed spaces or a leading '@'
  // get separate chains.
  key += '|' + std::to_string(charset) + '|' + std::to_string(weight) + (italic ? "i" : "");
  if (auto it = chains_.find(key); it != chains_.end()) return *it->second;
  auto chain = std::make_unique<FaceChain>();
  const std::string face = FaceNameUtf8(gbk_face);
  const FaceStandIns* entry = FindFaceStandIns(face);
  // Adds a family's font once; a family that fontconfig cannot match, or a font already in the
  // list, is skipped.
  auto add = [&](std::vector<uint32_t>& list, const char* family) {
    int32_t id = FindFamily(family, weight, italic);
    if (id >= 0 && std::find(list.begin(), list.end(), static_cast<uint32_t>(id)) == list.end())
      list.push_back(static_cast<uint32_t>(id));
  };
  constexpr uint8_t kGb2312Charset = 134;
  if (!face.empty()) add(chain->fonts, face.c_str());
  if (entry != nullptr) {
    for (const char* const* family = entry->families; *family != nullptr; ++family) {
      add(chain->fonts, *family);
    }
  } else if (charset != kGb2312Charset) {
    add(chain->fonts, kLatinFallbackFamily);
  }
  for (const char* const* family = kChineseFallbackFamilies; *family != nullptr; ++family) {
    add(chain->fonts, *family);
  }
  // Faces with a Latin family get a second list, searched first for Latin lookups, and half_width
  // is set along with it.
  if (entry != nullptr && entry->latin_family != nullptr) {
    chain->half_width = true;
    if (!face.empty()) add(chain->latin_fonts, face.c_str());
    add(chain->latin_fonts, entry->latin_family);
  }
  if (!chain->fonts.empty()) {
    const FontFile& first = *files_[chain->fonts.front()];
    chain->geometry = first.geometry;
    // Bold is faked when 600 or heavier is asked for but the first font is lighter than demibold;
    // italic is faked likewise when the first font is upright.
    chain->fake_bold = weight >= 600 && first.weight < FC_WEIGHT_DEMIBOLD;
    chain->fake_italic = italic && first.slant == FC_SLANT_ROMAN;
    const uint32_t font = chain->fonts.front();
    // The average width comes from the first font's glyphs for single-byte characters; a zero
    // result keeps FaceChain's default.
    const double average = WeightedAverageCharWidth([&](char c) {
      uint32_t glyph = FT_Get_Char_Index(files_[font]->face, static_cast<unsigned char>(c));
      return Advance(font, glyph);
    });
    if (average > 0) chain->average_width = average;
  }
  // Chains are held through unique_ptr, so the references handed out stay valid as chains_ grows.
  return *chains_.emplace(std::move(key), std::move(chain)).first->second;
}

bool FontSet::Glyph(FaceChain& chain, uint32_t unicode, bool latin, uint32_t* font,
                    uint32_t* glyph) {
  // Latin lookups set the top bit of the key, so a code point is cached separately for each kind
  // of lookup.
  const uint32_t key = unicode | (latin ? 0x80000000u : 0);
  if (auto it = chain.glyphs.find(key); it != chain.glyphs.end()) {
    *font = static_cast<uint32_t>(it->second >> 32);
    *glyph = static_cast<uint32_t>(it->second);
    return *font != UINT32_MAX;
  }
  // Misses are cached too, with font UINT32_MAX, so each missing character is searched for only
  // once.
  uint64_t found = static_cast<uint64_t>(UINT32_MAX) << 32;
  auto search = [&](const std::vector<uint32_t>& fonts) {
    for (uint32_t id : fonts) {
      // A glyph index of 0 from FreeType means the font lacks the character.
      if (FT_UInt index = FT_Get_Char_Index(files_[id]->face, unicode); index != 0) {
        found = (static_cast<uint64_t>(id) << 32) | index;
        return true;
      }
    }
    return false;
  };
  // A Latin lookup tries latin_fonts first and falls back to the main list; other lookups search
  // only the main list.
  if (!(latin && search(chain.latin_fonts))) search(chain.fonts);
  chain.glyphs.emplace(key, found);
  *font = static_cast<uint32_t>(found >> 32);
  *glyph = static_cast<uint32_t>(found);
  return *font != UINT32_MAX;
}

double FontSet::Advance(uint32_t font, uint32_t glyph) {
  FontFile& file = *files_[font];
  // Glyph ids beyond the font's glyph count have no width.
  if (glyph >= file.advances.size()) return 0;
  int16_t& cached = file.advances[glyph];
  // The advance is read in font units and rounded: 1229 units at 2048 per em give 600 thousandths,
  // returned as 0.6. Clamping to 0..32767 fits int16 and keeps -1 free as the unknown marker.
  if (cached < 0) {
    FT_Fixed advance = 0;
    FT_Get_Advance(file.face, glyph, FT_LOAD_NO_SCALE, &advance);
    // Whole thousandths, as the PDF's width table states them, so that placing glyphs by those
    // widths lands exactly where the engine's advances put them.
    cached = static_cast<int16_t>(
        std::clamp<long>(std::lround(advance * 1000.0 / file.units_per_em), 0, 32767));
  }
  return cached / 1000.0;
}

void FontSet::Use(const std::vector<GlyphUse>& uses) {
  for (const GlyphUse& use : uses) {
    // A glyph recorded twice keeps its first code point, because emplace leaves an existing entry;
    // unknown font ids are ignored.
    if (use.font < used_.size()) used_[use.font].emplace(use.glyph, use.unicode);
  }
}

std::vector<std::string> FontSet::WriteObjects(uint32_t first_id, std::vector<uint32_t>* font_ids,
                                               bool compress) {
  // Fonts no page used keep 0.
  font_ids->assign(files_.size(), 0);
  constexpr uint32_t kObjectsPerFont = 5;
  std::vector<uint32_t> fonts;
  for (uint32_t font = 0; font < files_.size(); ++font) {
    if (used_[font].empty()) continue;
    (*font_ids)[font] = first_id + static_cast<uint32_t>(fonts.size()) * kObjectsPerFont;
    fonts.push_back(font);
    // Widths are read below from several threads; fill them in first.
    for (const auto& entry : used_[font]) Advance(font, entry.first);
  }
  // Each thread writes only its own five slots, so the threads share no output.
  std::vector<std::string> objects(fonts.size() * kObjectsPerFont);
  auto write = [&](size_t n) {
    const uint32_t font = fonts[n];
    const FontFile& file = *files_[font];
    const std::map<uint32_t, uint32_t>& glyphs = used_[font];
    const uint32_t id = (*font_ids)[font];
    bool cff = false;
    std::string program = Subset(file, glyphs, &cff);
    const std::string name =
        SubsetTag(font, glyphs) + "+" + CleanName(FT_Get_Postscript_Name(file.face), font);
    std::string* out = &objects[n * kObjectsPerFont];
    std::string ref = " 0 R";
    // The Type0 font that pages name uses Identity-H, so two-byte codes in the content streams
    // pass straight through as CIDs. It points at the CID font (id + 1) and at the ToUnicode map
    // (id + 3).
    out[0] =
        PlainObject(id, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                            " /Encoding /Identity-H /DescendantFonts [" + std::to_string(id + 1) +
                            ref + "] /ToUnicode " + std::to_string(id + 3) + ref + " >>");
    // TrueType subsets get /CIDToGIDMap /Identity, so each CID selects the glyph with the same id;
    // glyphs missing from /W take the default width of 1000.
    out[1] = PlainObject(
        id + 1, "<< /Type /Font /Subtype /" + std::string(cff ? "CIDFontType0" : "CIDFontType2") +
                    " /BaseFont /" + name +
                    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                    " /FontDescriptor " +
                    std::to_string(id + 2) + ref + " /DW 1000 /W " +
                    WidthArray(*this, font, glyphs) + (cff ? "" : " /CIDToGIDMap /Identity") +
                    " >>");
    const double em = file.units_per_em;
    std::string descriptor =
        "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [";
    AppendNumber(descriptor, file.face->bbox.xMin * 1000 / em);
    descriptor += ' ';
    AppendNumber(descriptor, file.face->bbox.yMin * 1000 / em);
    descriptor += ' ';
    AppendNumber(descriptor, file.face->bbox.xMax * 1000 / em);
    descriptor += ' ';
    AppendNumber(descriptor, file.face->bbox.yMax * 1000 / em);
    descriptor += "] /ItalicAngle 0 /Ascent ";
    AppendNumber(descriptor, file.geometry.ascent * 1000);
    descriptor += " /Descent ";
    AppendNumber(descriptor, -file.geometry.descent * 1000);
    descriptor += " /CapHeight ";
    // The cap height is estimated as 0.8 of the ascent.
    AppendNumber(descriptor, file.geometry.ascent * 800);
    descriptor += " /StemV 80";
    // When subsetting fails, the font is left unembedded and the descriptor names no font file.
    if (!program.empty()) {
      descriptor += cff ? " /FontFile3 " : " /FontFile2 ";
      descriptor += std::to_string(id + 4) + ref;
    }
    descriptor += " >>";
    out[2] = PlainObject(id + 2, descriptor);
    out[3] = StreamObject(id + 3, "", ToUnicodeCMap(glyphs), compress);
    // Object id + 4 is still written, as null, so the numbering matches what font_ids promised.
    if (program.empty()) {
      out[4] = PlainObject(id + 4, "null");
    } else if (cff) {
      out[4] = StreamObject(id + 4, "/Subtype /OpenType", program, compress);
    } else {
      // /Length1 gives the size of the TrueType program before compression.
      out[4] =
          StreamObject(id + 4, "/Length1 " + std::to_string(program.size()), program, compress);
    }
  };
  std::vector<std::future<void>> jobs;
  jobs.reserve(fonts.size());
  // One thread per used font, not bounded by the number of workers.
  for (size_t n = 0; n < fonts.size(); ++n)
    jobs.push_back(std::async(std::launch::async, write, n));
  for (auto& job : jobs) job.get();
  return objects;
}

}  // namespace vantre::pdf
