/*
 * Makes picture files in memory. JPEGs go through libjpeg's memory destination. Windows metafiles
 * collect records in WmfBuilder's body_, and Build adds the headers and the end record. Compound
 * files are written through libgsf's OLE writer, and helpers make the CompObj and presentation
 * streams that an embedded object carries.
 */
#include "tests/support/picture_files.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <cstdlib>

namespace vantre::testing_util {
namespace {

void Append(Bytes& out, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

Bytes EncodeJpeg(int width, int height, int components, J_COLOR_SPACE space, int quality,
                 const std::function<void(int y, std::vector<uint8_t>& row)>& fill_row) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // libjpeg's standard error manager ends the process on a fatal error, so no failure ever reaches
  // the caller.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  // The colour space must be set before jpeg_set_defaults, which chooses its settings from it.
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * static_cast<size_t>(components));
  while (info.next_scanline < info.image_height) {
    // The same row buffer is passed for every scanline, so fill_row must write all width *
    // components bytes each time.
    fill_row(static_cast<int>(info.next_scanline), row);
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes jpeg(out, out + size);
  // jpeg_mem_dest allocated the output with malloc; it is copied into the result first and then
  // freed.
  std::free(out);
  return jpeg;
}

WmfBuilder& WmfBuilder::Record(uint16_t function, std::vector<int16_t> params) {
  // The record size counts 16-bit words: two for the size itself, one for the function and one per
  // parameter, so {0, 0} gives 5.
  Append(body_, 3 + params.size(), 4);
  Append(body_, function, 2);
  for (int16_t p : params) Append(body_, static_cast<uint16_t>(p), 2);
  return *this;
}

WmfBuilder& WmfBuilder::Raw(uint16_t function, const Bytes& params) {
  Append(body_, 3 + params.size() / 2, 4);
  Append(body_, function, 2);
  body_.insert(body_.end(), params.begin(), params.end());
  return *this;
}

// The size field is in words over the 18-byte header and the records, the end record included but
// not the placement header; an empty body gives (18 + 6) / 2 = 12.
Bytes WmfBuilder::Build(bool placeable, uint16_t type) const {
  Bytes out;
  if (placeable) {
    const uint16_t header[] = {0xCDD7, 0x9AC6, 0, 0, 0, 1000, 500, 1440, 0, 0, 0};
    for (uint16_t w : header) Append(out, w, 2);
  }
  Bytes records = body_;
  Append(records, 3, 4);  // the end record
  Append(records, 0, 2);
  Append(out, type, 2);
  Append(out, 9, 2);
  Append(out, 0x300, 2);
  Append(out, (18 + records.size()) / 2, 4);
  Append(out, 4, 2);
  Append(out, 16, 4);
  Append(out, 0, 2);
  out.insert(out.end(), records.begin(), records.end());
  return out;
}

WmfBuilder WmfDrawing() {
  WmfBuilder b;
  b.Record(0x020B, {0, 0})                  // window origin
      .Record(0x020C, {500, 1000})          // window extent
      .Record(0x02FA, {0, 10, 0, 0xFF, 0})  // pen: solid, 10 wide, red
      .Record(0x012D, {0})
      .Record(0x02FC, {0, 0, 0xFF, 0})  // brush: solid blue
      .Record(0x012D, {1})
      .Record(0x041B, {400, 500, 100, 100})  // rectangle
      .Record(0x0214, {0, 0})
      .Record(0x0213, {500, 1000})
      .Record(0x0324, {3, 0, 0, 100, 0, 0, 100})  // triangle
      .Raw(0x0521, {2, 0, 'H', 'i', 20, 0, 10, 0});
  return b;
}

Bytes CompoundFile(const std::vector<std::pair<std::string, Bytes>>& streams) {
  gsf_init();
  GsfOutput* memory = gsf_output_memory_new();
  GsfOutfile* file = gsf_outfile_msole_new(memory);
  for (const auto& [name, bytes] : streams) {
    GsfOutput* stream = gsf_outfile_new_child(file, name.c_str(), FALSE);
    gsf_output_write(stream, bytes.size(), bytes.data());
    gsf_output_close(stream);
    g_object_unref(stream);
  }
  gsf_output_close(GSF_OUTPUT(file));
  g_object_unref(file);
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
  // The bytes are copied out only after the compound file has been closed, and before the memory
  // output that holds them is released.
  Bytes out(data, data + gsf_output_size(memory));
  g_object_unref(memory);
  return out;
}

Bytes CompObjStream(const std::string& user_type) {
  Bytes out;
  for (int i = 0; i < 7; ++i) Append(out, 0, 4);
  // Seven zero double words, then the type name's length counting its terminating zero, then the
  // name and that zero; "Equation" is stored with length 9.
  Append(out, user_type.size() + 1, 4);
  out.insert(out.end(), user_type.begin(), user_type.end());
  out.push_back(0);
  return out;
}

Bytes BitmapPresentation(const Bytes& bmp) {
  // The first 14 bytes, the BMP file header, are dropped; the last value written ahead of the
  // bitmap is the size of what remains.
  const Bytes dib(bmp.begin() + 14, bmp.end());
  Bytes out;
  for (uint32_t v : {0xFFFFFFFFu, 8u, 4u /* no target device */, 1u, 0xFFFFFFFFu, 0u, 0u, 100u, 50u,
                     static_cast<uint32_t>(dib.size())})
    Append(out, v, 4);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

}  // namespace vantre::testing_util
