#include "engine/pdf/pdf_syntax.h"

#include <zlib.h>

#include <charconv>
#include <cmath>

namespace vantre::pdf {

void AppendInt(std::string& out, int64_t value) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

void AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) value = 0;
  const double rounded = std::round(value * 1000) / 1000;
  if (rounded == std::trunc(rounded) && std::abs(rounded) < 9e15) {
    AppendInt(out, static_cast<int64_t>(rounded));
    return;
  }
  char buffer[48];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3);
  while (end > buffer && end[-1] == '0') --end;
  if (end > buffer && end[-1] == '.') --end;
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  if (text == "-0") text = "0";
  out.append(text);
}

std::string Deflate(std::string_view data, int level) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                level) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

std::string StreamObject(uint32_t id, std::string_view dict, std::string_view data, bool compress,
                         int level) {
  std::string packed;
  if (compress) packed = Deflate(data, level);
  const bool flate = compress && (!packed.empty() || data.empty());
  std::string_view body = flate ? std::string_view(packed) : data;
  std::string out;
  out.reserve(body.size() + dict.size() + 96);
  AppendInt(out, id);
  out += " 0 obj\n<< /Length ";
  AppendInt(out, static_cast<int64_t>(body.size()));
  if (flate) out += " /Filter /FlateDecode";
  if (!dict.empty()) {
    out += ' ';
    out += dict;
  }
  out += " >>\nstream\n";
  out += body;
  out += "\nendstream\nendobj\n";
  return out;
}

std::string PlainObject(uint32_t id, std::string_view body) {
  std::string out;
  out.reserve(body.size() + 32);
  AppendInt(out, id);
  out += " 0 obj\n";
  out += body;
  out += "\nendobj\n";
  return out;
}

std::string LiteralString(std::string_view text) {
  std::string out = "(";
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    if (c == '\r') {
      out += "\\r";
      continue;
    }
    out += c;
  }
  out += ')';
  return out;
}

}  // namespace vantre::pdf
