// A document builder that keeps what a reader hands it, for checking readers without a document.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/io/document_builder.h"

namespace vantre::testing {

struct RecordedPiece {
  std::string text;  // GBK
  CharFormat format;
};

struct RecordedParagraph {
  std::vector<RecordedPiece> pieces;
  RowFormat format;
  std::optional<CharFormat> mark;  // the format of the mark that begins it (none for the first)
};

class RecordingBuilder : public DocumentBuilder {
 public:
  RecordingBuilder() { paragraphs.emplace_back(); }

  void AppendText(std::string_view gbk, const CharFormat& format) override {
    auto& pieces = paragraphs.back().pieces;
    if (!pieces.empty() && pieces.back().format == format) {
      pieces.back().text.append(gbk);
    } else {
      pieces.push_back({std::string(gbk), format});
    }
  }
  void EndParagraph(const RowFormat& format, const CharFormat& markFormat) override {
    paragraphs.back().format = format;
    paragraphs.emplace_back();
    paragraphs.back().mark = markFormat;
  }
  void EndText(const RowFormat& format) override {
    paragraphs.back().format = format;
    ++ended;
  }
  void SetPageWidth(int32_t width) override { page_width = width; }
  void SetPageHeight(int32_t height) override { page_height = height; }
  void SetPageMargin(PageMargin side, int32_t value) override { margins[static_cast<int>(side)] = value; }
  void SetLandscape() override { landscape = true; }

  // All text as UTF-8, paragraphs joined by "\n".
  std::string Text() const {
    std::string out;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      if (i > 0) out += "\n";
      for (const auto& piece : paragraphs[i].pieces) out += GbkToUtf8(piece.text);
    }
    return out;
  }
  // The format of the first piece whose text contains `utf8`.
  const CharFormat* FormatOf(const std::string& utf8) const {
    const std::string gbk = Utf8ToGbk(utf8);
    for (const auto& paragraph : paragraphs) {
      for (const auto& piece : paragraph.pieces) {
        if (piece.text.find(gbk) != std::string::npos) return &piece.format;
      }
    }
    return nullptr;
  }

  std::vector<RecordedParagraph> paragraphs;
  std::optional<int32_t> page_width, page_height;
  std::optional<int32_t> margins[4];
  bool landscape = false;
  int ended = 0;
};

}  // namespace vantre::testing
