/*
 * Swaps the fixed-size head of a saved file between the component's own header and the product
 * mark, in either direction. Both heads are built once into static arrays. ReplaceHead reads the
 * whole file, checks that it begins with the expected head, and writes it back atomically with the
 * other head in its place.
 */
#include "shell/document_head.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/model/vexa_data.h"

namespace vantre {

namespace {

// Files shorter than the head, or starting with anything else, are left alone and reported as
// NotApplicable. Marking a file a second time therefore changes nothing.
HeadRewrite ReplaceHead(const std::string& path, const std::array<uint8_t, kDocumentHeadSize>& expected,
                        const std::array<uint8_t, kDocumentHeadSize>& replacement) {
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!ReadWholeFile(path, bytes, error)) return HeadRewrite::Unreadable;
  if (bytes.size() < kDocumentHeadSize || !std::equal(expected.begin(), expected.end(), bytes.begin())) {
    return HeadRewrite::NotApplicable;
  }
  std::copy(replacement.begin(), replacement.end(), bytes.begin());
  return WriteFileAtomically(path, bytes, error) ? HeadRewrite::Done : HeadRewrite::WriteFailed;
}

}  // namespace

const std::array<uint8_t, kDocumentHeadSize>& ProductMark() {
  static const auto mark = [] {
    static constexpr char kText[] = "MORLAK OFFICE SYSTEM DOCUMENT - WRITTEN BY THE MORLAK EDITOR 2016";
    // Ties the text's length, without its terminating zero, to kDocumentHeadSize, so changing
    // either one without the other fails to compile.
    static_assert(sizeof kText - 1 == kDocumentHeadSize);
    std::array<uint8_t, kDocumentHeadSize> bytes{};
    std::memcpy(bytes.data(), kText, kDocumentHeadSize);
    return bytes;
  }();
  return mark;
}

// These bytes must equal the start of what the component writes, or WriteProductMark finds nothing
// to replace.
const std::array<uint8_t, kDocumentHeadSize>& ComponentHeader() {
  static const auto header = [] {
    std::array<uint8_t, kDocumentHeadSize> bytes{};
    bytes[0] = 0x01;
    bytes[1] = 0x00;
    bytes[2] = 0x3C;
    std::memcpy(bytes.data() + 3, kDocumentSignature, 60);
    bytes[63] = 0xD5;
    bytes[64] = 0x07;
    return bytes;
  }();
  return header;
}

HeadRewrite WriteProductMark(const std::string& path) { return ReplaceHead(path, ComponentHeader(), ProductMark()); }

// The inverse of WriteProductMark: a file that starts with the mark gets the component header
// back.
HeadRewrite RestoreComponentHeader(const std::string& path) {
  return ReplaceHead(path, ProductMark(), ComponentHeader());
}

}  // namespace vantre
