// What an embedded object of another application shows: the presentation picture stored in its
// compound file (a metafile, an enhanced metafile or a bitmap), and the kind of object it is. The
// compound file is read with libgsf; its bytes are outside input.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantre {

struct OlePresentation {
  enum class Kind { None, Metafile, EnhancedMetafile, Bitmap } kind = Kind::None;
  std::vector<uint8_t> data;  // a Windows metafile (no placeable header), EMF bytes or a DIB
  std::string user_type;      // the object's kind as its application names it (GBK), may be empty
};

// Reads the first presentation stream ("\2OlePres000") and the user type of "\1CompObj" from a
// compound file. Damaged or foreign bytes give an empty presentation.
OlePresentation ReadOlePresentation(std::span<const uint8_t> compound_file);

// The object of an OLE 1 object header as RTF "\objdata" carries it: the class name and the native
// data, which for objects of today's applications is their compound file. False when the header
// does not fit the bytes.
bool ReadOle1Object(std::span<const uint8_t> data, std::string& class_name,
                    std::vector<uint8_t>& native_data);

}  // namespace vantre
