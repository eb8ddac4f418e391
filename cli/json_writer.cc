/*
 * Builds indented JSON text in a string as values are streamed in. has_element_ is a stack with
 * one flag per open object or array, so BeforeValue knows whether to write a comma before it
 * breaks the line and indents. after_key_ skips that step once, so a value follows its "key: " on
 * the same line. Every End call needs a matching Begin, and every Key needs exactly one value
 * after it. str() gives the text written so far.
 */
#include "cli/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vantre::cli {

// Two spaces per open container. The End methods pop their entry before they call this, so a
// closing bracket lines up with the line that holds its opening one.
void JsonWriter::Indent() {
  out_.push_back('\n');
  out_.append(has_element_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  // At the top level the stack is empty, so no comma and no line break is written.
  if (!has_element_.empty()) {
    if (has_element_.back()) out_.push_back(',');
    has_element_.back() = true;
    Indent();
  }
}

void JsonWriter::BeginObject() {
  BeforeValue();
  out_.push_back('{');
  has_element_.push_back(false);
}

void JsonWriter::EndObject() {
  bool any = has_element_.back();
  has_element_.pop_back();
  // A container that never got an element closes on the same line, giving "{}" or "[]".
  if (any) Indent();
  out_.push_back('}');
}

void JsonWriter::BeginArray() {
  BeforeValue();
  out_.push_back('[');
  has_element_.push_back(false);
}

void JsonWriter::EndArray() {
  bool any = has_element_.back();
  has_element_.pop_back();
  if (any) Indent();
  out_.push_back(']');
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  WriteString(key);
  out_.append(": ");
  after_key_ = true;
}

void JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  WriteString(utf8);
}

void JsonWriter::WriteString(std::string_view utf8) {
  out_.push_back('"');
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out_.append("\\\""); break;
      case '\\': out_.append("\\\\"); break;
      case '\n': out_.append("\\n"); break;
      case '\r': out_.append("\\r"); break;
      case '\t': out_.append("\\t"); break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out_.append(buffer);
        } else {
          out_.push_back(static_cast<char>(c));
        }
    }
  }
  out_.push_back('"');
}

void JsonWriter::Int(int64_t value) {
  BeforeValue();
  out_.append(std::to_string(value));
}

void JsonWriter::Double(double value) {
  BeforeValue();
  // JSON has no way to write NaN or infinity, so both become null.
  if (!std::isfinite(value)) {
    out_.append("null");
    return;
  }
  char buffer[64];
  // to_chars writes the shortest form that reads back as the same double, so 0.1 comes out as
  // "0.1".
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, ptr);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_.append(value ? "true" : "false");
}

void JsonWriter::IntArray(std::string_view key, std::initializer_list<int64_t> values) {
  Key(key);
  // The numbers are written directly, not through BeforeValue, so the flag Key set has to be
  // cleared here. For example, IntArray("rect", {1, 2, 3, 4}) writes "rect": [1, 2, 3, 4] on one
  // line.
  after_key_ = false;
  out_.push_back('[');
  bool first = true;
  for (int64_t v : values) {
    if (!first) out_.append(", ");
    first = false;
    out_.append(std::to_string(v));
  }
  out_.push_back(']');
}

void JsonWriter::Null() {
  BeforeValue();
  out_.append("null");
}

}  // namespace vantre::cli
