// Formats on disk: each value record becomes a list of attribute objects holding only the fields
// that differ from the record's defaults, and a list read back fills a record field by field.
#pragma once

#include <memory>

#include "engine/text/attribute.h"
#include "engine/text/char_format.h"
#include "engine/text/row_format.h"
#include "engine/text/text_box_format.h"

namespace vantre {

class CArchive;

// Inserts `attribute` at the head of `list`, after deleting any attribute of the same code.
void InsertAttribute(AttributeList& list, std::unique_ptr<CAttribute> attribute);

// Encoding walks the fields in a fixed order and inserts at the head, so lists come out in the
// reverse of that order (a character format with every field set reads 36, 32, 31, 29, 19, ... 1).
// The inline object of a character format is only borrowed: keep `format` alive and unchanged while
// the list is in use.
AttributeList EncodeCharFormat(const CharFormat& format);
AttributeList EncodeRowFormat(const RowFormat& format);
AttributeList EncodeTextBoxFormat(const TextBoxFormat& format);

// Writes the list `Encode...` would make, record for record, without making the attribute objects.
void WriteCharFormatAttributes(CArchive& ar, const CharFormat& format);
void WriteRowFormatAttributes(CArchive& ar, const RowFormat& format);
void WriteTextBoxFormatAttributes(CArchive& ar, const TextBoxFormat& format);

// Decoding assigns the value of every code the record knows; other codes and hyperlink attributes
// are skipped. An inline object and a history are moved out of the list into `format`. A size
// stored by older versions as a height is converted to points.
void DecodeCharFormat(AttributeList& list, CharFormat& format);
void DecodeRowFormat(const AttributeList& list, RowFormat& format);
void DecodeTextBoxFormat(const AttributeList& list, TextBoxFormat& format);

}  // namespace vantre
