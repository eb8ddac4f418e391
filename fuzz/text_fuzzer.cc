// Feeds arbitrary bytes to the text-file importer, as opening a .txt file does: the encoding is
// recognised, the text decoded to GBK and built into the first column of a new document, which
// must then be a whole text object (see whole_text_check.h) that saves and reads back. The
// document is then laid out: the text must come through the chain of pages unchanged.
//
// Big inputs are what layout finds hard, and a fuzzer rarely makes them: an input that begins
// with the byte 0xFA and a count n stands for the rest of it repeated 256 * n + 1 times (at most
// 64 KB), so that a few bytes make one long paragraph, a field of tabs or thousands of lines.
// Bigger inputs are the benchmarks' business: under the sanitizers 64 KB of paragraph marks or tabs
// (a row each) already takes about 10 s, and the fuzzer's time limit per input is 30 s.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/io/body_text_builder.h"
#include "engine/io/document_view.h"
#include "engine/io/plain_text.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "fuzz/whole_text_check.h"

namespace {

constexpr uint8_t kRepeatMark = 0xFA;
constexpr size_t kLargestRepeated = size_t{64} << 10;

std::vector<uint8_t> Input(const uint8_t* data, size_t size) {
  if (size < 3 || data[0] != kRepeatMark) return {data, data + size};
  const std::span<const uint8_t> piece(data + 2, size - 2);
  const size_t copies =
      std::min<size_t>(size_t{256} * data[1] + 1, kLargestRepeated / piece.size());
  std::vector<uint8_t> input;
  input.reserve(copies * piece.size());
  for (size_t i = 0; i < copies; ++i) input.insert(input.end(), piece.begin(), piece.end());
  return input;
}

std::string ChainText(const vantre::CWorkForm& sheet) {
  std::string text;
  for (const auto& page : sheet.pages()) {
    for (const auto& frame : page->text_flow()) text += frame->GetText();
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  CVexaData doc;
  CWorkForm& sheet = *doc.SheetAt(0);
  CTextObj* column = sheet.PageAt(0)->text_flow()[0].get();
  const std::vector<uint8_t> input = Input(data, size);
  const std::string text = DecodeOutsideText(input);
  {
    BodyTextBuilder builder(*column, nullptr);
    BuildPlainText(text, column->default_char_format(), column->RowAt(0)->format(), builder);
  }
  fuzzing::CheckWholeText(*column);
  const std::string built = ChainText(sheet);
  HeadlessDocumentView().LayOutDocument(doc);
  if (ChainText(sheet) != built) __builtin_trap();
  for (const auto& page : sheet.pages()) {
    for (const auto& frame : page->text_flow()) {
      for (const auto& row : frame->rows()) {
        if (row->RunCount() == 0) __builtin_trap();
      }
    }
  }
  const std::vector<uint8_t> written = WriteNativeDocument(doc);
  CVexaData again;
  if (!ReadNativeDocument(again, written, {}, false).ok()) __builtin_trap();
  return 0;
}
