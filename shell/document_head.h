// The 65 bytes at the head of the documents the editor saves. The component writes its own header
// there (01 00 3C, the 60-byte signature, D5 07); after a save the editor puts its product mark in
// its place, and before it opens a file it puts the component header back.
//
// Both rewrites are guarded so that they can never damage a file that is not what they expect: the
// mark goes only over the component header, and the header goes back only over the mark.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantre {

constexpr size_t kDocumentHeadSize = 65;
// "MORLAK OFFICE SYSTEM DOCUMENT - WRITTEN BY THE MORLAK EDITOR 2016", no terminator.
const std::array<uint8_t, kDocumentHeadSize>& ProductMark();
// The first 65 bytes of every native file the component writes.
const std::array<uint8_t, kDocumentHeadSize>& ComponentHeader();

enum class HeadRewrite {
  Done,
  NotApplicable,  // the file is shorter than 65 bytes or its head is not what is replaced
  Unreadable,     // nothing was written
  WriteFailed,    // the file kept its old content
};

// After a successful save of `path`: the component header becomes the product mark.
HeadRewrite WriteProductMark(const std::string& path);
// Before an open: the product mark becomes the component header again.
HeadRewrite RestoreComponentHeader(const std::string& path);

}  // namespace vantre
