// Documents built in memory through the model API, for tests, benchmarks and fuzz seeds. There is
// no layout here: rows and runs get plausible rectangles so that the stored records look like those
// of documents made by the editor, and every builder is deterministic (same call, same bytes).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/vexa_data.h"

namespace vantre::samples {

// One sheet whose body text spans `pages` pages (at least 1): one column per page, each holding 40
// rows of mixed Chinese (GBK) and Latin runs in several character formats (colours, bold, sizes,
// faces, underline, backgrounds), some runs with a revision history, and paragraphs whose first row
// starts with the paragraph mark. About 2.3 KB of stored characters per page.
std::unique_ptr<CVexaData> MakeMixedTextDocument(int pages);

// Rows in each body column of the rich document: enough for every kind of run, few enough that a
// test can cut the stream at many points.
constexpr int kRichRowsPerColumn = 12;

// Three sheets exercising the stored fields of the document, its sheets and pages:
//   "合同正文"  three pages of mixed body text, a sheet password, a watermark, and free objects
//   above
//              and below the text: a filled text box with revised runs, a bordered frame and a
//              rotated character (both with wrap settings), a one-row box and a rotated row;
//   "两栏排版"  two pages of two columns (PageColNum 2, columns laid out by BuildTextColumns), a
//              column separator, a text box below the text;
//   "附表"      landscape, changed margins, page numbering and zoom, an empty body column.
// Document protection, a protection password and a filled-in document information with revision
// tracking on. `filePassword` (printable ASCII first) makes the file ask for it.
std::unique_ptr<CVexaData> MakeRichDocument(const std::string& filePassword = {});

// One page holding an object of every drawing class, each in its styles and kinds: lines with every
// end type, polylines and curves of the four kinds, the eleven framed shapes, a filled rectangle,
// chart elements of every kind, circles with arcs, pies and chords, regular polygons and a group of
// three objects. Filled, hatched, below and above the text.
std::unique_ptr<CVexaData> MakeShapesDocument();

// The shapes document with a second page of pictures: a bitmap in each of the three modes (the
// stretched one framed and outlined), a decoded photograph, a Windows metafile, an embedded object
// with a stored picture of itself and one without, a rectangle filled with a tiled picture, and a
// background picture for the sheet.
std::unique_ptr<CVexaData> MakeDrawingsDocument();
// One sheet of three pages with a header (bold text and a filled rectangle inside it) and a footer,
// numbered "第 n 页  共 m 页" at the bottom centre from the second page on.
std::unique_ptr<CVexaData> MakeHeadedDocument();

// The sheet names of the rich document, GBK, in order.
std::vector<std::string> RichDocumentSheetNames();

// The stream of a new document (its one paragraph empty).
std::vector<uint8_t> NewDocumentBytes();

// The format's new-document stream (529 bytes): a new document whose paragraph holds 26 "1"
// characters.
std::vector<uint8_t> NewDocumentStream();

// Everything a document stores, as text (UTF-8), one line per record: the document fields, each
// information object, each sheet with its fields, each page with its body columns and objects in
// layer order, each text object with its box format, rows and runs (text, every character-format
// field, histories). Two documents that store the same content describe the same, so a read can be
// checked against the document that was written. Object names are left out: no text record stores
// one.
std::string DescribeDocument(const CVexaData& doc);

}  // namespace vantre::samples
