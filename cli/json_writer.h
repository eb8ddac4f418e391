// A small streaming JSON writer for the tool's machine-readable output. Strings given to it are
// UTF-8; control characters and quotes are escaped.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vantre::cli {

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);
  void String(std::string_view utf8);
  void Int(int64_t value);
  void Double(double value);
  void Bool(bool value);
  void Null();

  // Key and value in one call.
  void Field(std::string_view key, std::string_view utf8) {
    Key(key);
    String(utf8);
  }
  void Field(std::string_view key, const char* utf8) {
    Key(key);
    String(utf8);
  }
  void Field(std::string_view key, int64_t value) {
    Key(key);
    Int(value);
  }
  void Field(std::string_view key, int32_t value) {
    Key(key);
    Int(value);
  }
  void Field(std::string_view key, uint32_t value) {
    Key(key);
    Int(value);
  }
  void Field(std::string_view key, double value) {
    Key(key);
    Double(value);
  }
  void Field(std::string_view key, bool value) {
    Key(key);
    Bool(value);
  }

  // A short array of numbers on one line, such as a rectangle.
  void IntArray(std::string_view key, std::initializer_list<int64_t> values);

  const std::string& str() const { return out_; }

 private:
  void BeforeValue();
  void WriteString(std::string_view utf8);
  void Indent();

  std::string out_;
  // One entry per open container: whether it already holds an element.
  std::vector<bool> has_element_;
  bool after_key_ = false;
};

}  // namespace vantre::cli
