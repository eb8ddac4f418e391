// A document builder that keeps what a reader hands it, for checking readers without a document.
#pragma once

#include <iterator>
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

struct RecordedCell {
  CRect rect;
  int32_t ver_alignment = 0;
  std::vector<RecordedParagraph> paragraphs{1};
  // The cell's text as UTF-8, paragraphs joined by "\n".
  std::string Text() const;
};

using RecordedTable = std::vector<RecordedCell>;

// A table stands in the body text as this character.
constexpr char kTablePlace = '#';

class RecordingBuilder : public DocumentBuilder {
 public:
  RecordingBuilder() { paragraphs.emplace_back(); }

  void AppendText(std::string_view gbk, const CharFormat& format) override {
    auto& pieces = Target().back().pieces;
    if (!pieces.empty() && pieces.back().format == format) {
      pieces.back().text.append(gbk);
    } else {
      pieces.push_back({std::string(gbk), format});
    }
  }
  void EndParagraph(const RowFormat& format, const CharFormat& markFormat) override {
    auto& target = Target();
    target.back().format = format;
    target.emplace_back();
    target.back().mark = markFormat;
  }
  void EndText(const RowFormat& format) override {
    paragraphs.back().format = format;
    ++ended;
  }
  void SetPageWidth(int32_t width) override { page_width = width; }
  void SetPageHeight(int32_t height) override { page_height = height; }
  void SetPageMargin(PageMargin side, int32_t value) override {
    margins[static_cast<int>(side)] = value;
  }
  void SetLandscape() override { landscape = true; }

  void BeginTable() override {
    tables.emplace_back();
    paragraphs.back().pieces.push_back({std::string(1, kTablePlace), {}});
  }
  int AddTableCell(const CRect& rect, int32_t verAlignment) override {
    RecordedCell cell;
    cell.rect = rect;
    cell.ver_alignment = verAlignment;
    tables.back().push_back(cell);
    return static_cast<int>(tables.back().size()) - 1;
  }
  void SetTableCellBottom(int cell, int32_t bottom) override {
    tables.back().at(static_cast<size_t>(cell)).rect.bottom = bottom;
  }
  void EnterTableCell(int cell) override { cell_ = &tables.back().at(static_cast<size_t>(cell)); }
  void LeaveTableCell(const RowFormat& format) override {
    cell_->paragraphs.back().format = format;
    cell_ = nullptr;
  }
  // Like the body text, keeps no table without cells.
  void EndTable() override {
    cell_ = nullptr;
    if (tables.empty() || !tables.back().empty()) return;
    tables.pop_back();
    for (auto p = paragraphs.rbegin(); p != paragraphs.rend(); ++p) {
      for (auto piece = p->pieces.rbegin(); piece != p->pieces.rend(); ++piece) {
        if (piece->text == std::string(1, kTablePlace)) {
          p->pieces.erase(std::next(piece).base());
          return;
        }
      }
    }
  }

  // Takes every picture but those of the kinds in `refused`.
  bool AddPicture(const ImportedPicture& picture) override {
    for (ImportedPicture::Kind kind : refused) {
      if (picture.kind == kind) return false;
    }
    pictures.push_back(picture);
    picture_paragraphs.push_back(paragraphs.size() - 1);
    return true;
  }
  void AddEmbeddedObject(const ImportedObject& object) override { objects.push_back(object); }

  // All body text as UTF-8, paragraphs joined by "\n".
  std::string Text() const { return TextOf(paragraphs); }
  static std::string TextOf(const std::vector<RecordedParagraph>& paragraphs) {
    std::string out;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      if (i > 0) out += "\n";
      for (const auto& piece : paragraphs[i].pieces) out += GbkToUtf8(piece.text);
    }
    return out;
  }
  // The format of the first piece, in the body text and then in the table cells, whose text
  // contains `utf8`.
  const CharFormat* FormatOf(const std::string& utf8) const {
    const std::string gbk = Utf8ToGbk(utf8);
    auto find = [&](const std::vector<RecordedParagraph>& in) -> const CharFormat* {
      for (const auto& paragraph : in) {
        for (const auto& piece : paragraph.pieces) {
          if (piece.text.find(gbk) != std::string::npos) return &piece.format;
        }
      }
      return nullptr;
    };
    if (const CharFormat* found = find(paragraphs)) return found;
    for (const auto& table : tables) {
      for (const auto& cell : table) {
        if (const CharFormat* found = find(cell.paragraphs)) return found;
      }
    }
    return nullptr;
  }

  std::vector<RecordedParagraph> paragraphs;
  std::optional<int32_t> page_width, page_height;
  std::optional<int32_t> margins[4];
  bool landscape = false;
  int ended = 0;
  std::vector<RecordedTable> tables;
  std::vector<ImportedPicture> pictures;
  std::vector<ImportedPicture::Kind> refused;
  std::vector<size_t> picture_paragraphs;  // the paragraph each picture was placed in
  std::vector<ImportedObject> objects;

 private:
  std::vector<RecordedParagraph>& Target() { return cell_ ? cell_->paragraphs : paragraphs; }
  RecordedCell* cell_ = nullptr;
};

inline std::string RecordedCell::Text() const { return RecordingBuilder::TextOf(paragraphs); }

}  // namespace vantre::testing
