// Importing a long RTF document: 1,000 pages of paragraphs of Chinese text written as \'xx escapes
// (as word processors on Windows write GBK) or as \u escapes (as writers on Linux do), mixed with
// Latin words in several character formats. Measured up to the built text, before any layout.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/body_text_builder.h"
#include "engine/io/rtf/rtf_reader.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"

namespace vantre {
namespace {

// One page's worth: laid out with the fixed metrics on the document's A4 paper, the text of 1,000
// such pages fills 1,026 pages.
constexpr int kParagraphsPerPage = 8;
constexpr int kChineseRunsPerParagraph = 6;
constexpr int kCharactersPerRun = 12;

// GBK codes of common characters, cycled through.
constexpr uint16_t kGbk[] = {0xB5DA, 0xD2BB, 0xB6CE, 0xD6D0, 0xCEC4, 0xCEC4, 0xB5B5,
                             0xB5C4, 0xCAC7, 0xD4DA, 0xB2BB, 0xC1CB, 0xD3D0, 0xBACD,
                             0xC8CB, 0xD5E2, 0xD6D0, 0xB9FA, 0xB4F3, 0xCEAA};
constexpr uint16_t kUnicode[] = {0x7B2C, 0x4E00, 0x6BB5, 0x4E2D, 0x6587, 0x6587, 0x6863,
                                 0x7684, 0x662F, 0x5728, 0x4E0D, 0x4E86, 0x6709, 0x548C,
                                 0x4EBA, 0x8FD9, 0x4E2D, 0x56FD, 0x5927, 0x4E3A};

std::string MakeRtf(int pages, bool unicode) {
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflangfe2052{\\fonttbl{\\f0\\froman Times New Roman;}"
      "{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f2\\fswiss Arial;}}"
      "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440\n";
  static const char kHex[] = "0123456789abcdef";
  size_t next = 0;
  for (int page = 0; page < pages; ++page) {
    for (int p = 0; p < kParagraphsPerPage; ++p) {
      rtf += (p % 4 == 0) ? "\\pard\\qc\\fi0 " : "\\pard\\qj\\fi420 ";
      for (int r = 0; r < kChineseRunsPerParagraph; ++r) {
        rtf += "{\\f1\\fs21 ";
        for (int c = 0; c < kCharactersPerRun; ++c, ++next) {
          const size_t k = next % std::size(kGbk);
          if (unicode) {
            rtf += "\\u" + std::to_string(kUnicode[k]) + "?";
          } else {
            const uint16_t code = kGbk[k];
            for (int shift : {8, 0}) {
              const unsigned byte = (code >> shift) & 0xFF;
              rtf += "\\'";
              rtf += kHex[byte >> 4];
              rtf += kHex[byte & 15];
            }
          }
        }
        rtf += "}";
        switch (r % 3) {
          case 0: rtf += "{\\f2\\b Latin words} "; break;
          case 1: rtf += "{\\f0\\i\\cf2 in italic red} "; break;
          default: rtf += "{\\f0\\ul\\fs24 underlined, with a tab\\tab here} "; break;
        }
      }
      rtf += "\\par\n";
    }
  }
  rtf += "}";
  return rtf;
}

void ImportRtf(benchmark::State& state, bool unicode) {
  const std::string rtf = MakeRtf(static_cast<int>(state.range(0)), unicode);
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size());
  for (auto _ : state) {
    // Opening starts from a new document; making and dropping it is not part of the import.
    state.PauseTiming();
    auto doc = std::make_unique<CVexaData>();
    CWorkForm* sheet = doc->SheetAt(0);
    CTextObj* column = sheet->PageAt(0)->text_flow()[0].get();
    state.ResumeTiming();
    {
      BodyTextBuilder builder(*column, sheet);
      if (!ReadRtf(bytes, builder).ok()) {
        state.SkipWithError("the document did not read");
        break;
      }
    }
    benchmark::DoNotOptimize(column);
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * rtf.size()));
  state.counters["rtf_bytes"] = static_cast<double>(rtf.size());
}

void BM_ImportRtfGbkEscapes(benchmark::State& state) { ImportRtf(state, false); }
BENCHMARK(BM_ImportRtfGbkEscapes)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ImportRtfUnicodeEscapes(benchmark::State& state) { ImportRtf(state, true); }
BENCHMARK(BM_ImportRtfUnicodeEscapes)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantre
