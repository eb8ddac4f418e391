// What readers of foreign formats produce, as calls: paragraphs of formatted text and the page
// setup. A reader walks its format and calls a builder; it never touches the document itself, so
// the same reader can fill the body text, a test's recording, or later a table cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/text/char_format.h"
#include "engine/text/row_format.h"

namespace vantre {

enum class PageMargin { Left, Top, Right, Bottom };

// A picture met in the text, as its format stored it.
struct ImportedPicture {
  enum class Kind { Bitmap, Jpeg, Png, Metafile, EnhancedMetafile } kind = Kind::Bitmap;
  // Bitmap: a whole BMP file; Jpeg and Png: the file; Metafile: a Windows metafile (no
  // placeable header); EnhancedMetafile: its records.
  std::vector<uint8_t> bytes;
  CSize size;  // 0.1 mm; zero when the format gave none
};

// An embedded object of another application: its class and its compound file.
struct ImportedObject {
  std::string class_name;
  std::vector<uint8_t> storage;
  CSize size;  // 0.1 mm
};

class DocumentBuilder {
 public:
  virtual ~DocumentBuilder() = default;

  // Characters of one format, as GBK: ASCII, tabs and whole double-byte characters, and single
  // bytes above 0x7F only as characters of their own. Never a paragraph mark.
  virtual void AppendText(std::string_view gbk, const CharFormat& format) = 0;
  // Ends the current paragraph with `format`; the next one begins with a paragraph mark of
  // `markFormat`.
  virtual void EndParagraph(const RowFormat& format, const CharFormat& markFormat) = 0;
  // The format of the paragraph that is still open when the text ends.
  virtual void EndText(const RowFormat& format) = 0;

  // Page setup of the sheet, 0.1 mm; the reader has checked the values for sense.
  virtual void SetPageWidth(int32_t width) = 0;
  virtual void SetPageHeight(int32_t height) = 0;
  virtual void SetPageMargin(PageMargin side, int32_t value) = 0;
  virtual void SetLandscape() = 0;

  // Tables. BeginTable places a new table where the text has come to; its cells are rectangles in
  // 0.1 mm relative to the table's top-left corner. Between EnterTableCell and LeaveTableCell the
  // text and paragraph ends go into that cell, after what it already holds. EndTable closes the
  // table: later text follows it. A builder that keeps no tables leaves these as they are.
  virtual void BeginTable() {}
  // Makes an empty cell and answers its number in the table (-1 when none was made).
  virtual int AddTableCell(const CRect& /*rect*/, int32_t /*verAlignment*/) { return -1; }
  // Moves the bottom edge of a cell made before: a cell merged with the ones below it grows down.
  virtual void SetTableCellBottom(int /*cell*/, int32_t /*bottom*/) {}
  virtual void EnterTableCell(int /*cell*/) {}
  // `format` is the format of the cell's last paragraph.
  virtual void LeaveTableCell(const RowFormat& /*format*/) {}
  virtual void EndTable() {}

  // Pictures and embedded objects placed where the text has come to. A builder that keeps none
  // leaves these as they are. AddPicture answers whether the picture was placed: a reader offered
  // another form of a refused picture gives that one instead.
  virtual bool AddPicture(const ImportedPicture& /*picture*/) { return false; }
  virtual void AddEmbeddedObject(const ImportedObject& /*object*/) {}
};

}  // namespace vantre
