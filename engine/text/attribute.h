// Typed attribute objects: the stored form of every format. Each carries a 16-bit attribute code
// and one value; a format is written as a list of the attributes whose values differ from the
// defaults.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/objects/basic_obj.h"
#include "engine/storage/persistent.h"
#include "engine/text/emend.h"

namespace vantre {

class CAttribute : public CPersistent {
  VANTRE_DECLARE_CLASS(CAttribute)

 public:
  CAttribute() = default;
  explicit CAttribute(int code) : code_(static_cast<uint16_t>(code)) {}
  CAttribute(const CAttribute&) = delete;
  CAttribute& operator=(const CAttribute&) = delete;

  // WORD code; subclasses append their value.
  void Serialize(CArchive& ar) override;

  int code() const { return code_; }
  void set_code(int code) { code_ = static_cast<uint16_t>(code); }

  // A new attribute of the same class, code and value (carried objects are deep-copied).
  virtual std::unique_ptr<CAttribute> Clone() const;
  // Takes the code and, as far as this class can hold it, the value of `other`.
  virtual void Assign(const CAttribute& other) { code_ = other.code_; }
  // Numeric value; 0 for classes without one.
  virtual int32_t GetValue() const { return 0; }
  // Text value; empty for classes without one.
  virtual std::string GetString() const { return {}; }
  // Whether the values differ (codes are not compared).
  virtual bool Differs(const CAttribute& /*other*/) const { return false; }

 private:
  uint16_t code_ = 0;
};

class CAttrib_String : public CAttribute {
  VANTRE_DECLARE_CLASS(CAttrib_String)

 public:
  CAttrib_String() = default;
  CAttrib_String(int code, std::string value) : CAttribute(code), value_(std::move(value)) {}

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CAttribute> Clone() const override;
  void Assign(const CAttribute& other) override;
  std::string GetString() const override { return value_; }
  bool Differs(const CAttribute& other) const override { return value_ != other.GetString(); }

 private:
  std::string value_;
};

// Shared body of the attributes holding one int32 (not a stored class of its own).
class NumericAttribute : public CAttribute {
 public:
  void Serialize(CArchive& ar) override;
  void Assign(const CAttribute& other) override;
  int32_t GetValue() const override { return value_; }
  void SetValue(int32_t value) { value_ = value; }
  bool Differs(const CAttribute& other) const override { return value_ != other.GetValue(); }

 protected:
  NumericAttribute() = default;
  NumericAttribute(int code, int32_t value) : CAttribute(code), value_(value) {}

 private:
  int32_t value_ = 0;
};

class CAttrib_Int : public NumericAttribute {
  VANTRE_DECLARE_CLASS(CAttrib_Int)

 public:
  CAttrib_Int() = default;
  CAttrib_Int(int code, int32_t value) : NumericAttribute(code, value) {}
  std::unique_ptr<CAttribute> Clone() const override;
};

class CAttrib_Color : public NumericAttribute {
  VANTRE_DECLARE_CLASS(CAttrib_Color)

 public:
  CAttrib_Color() = default;
  CAttrib_Color(int code, COLORREF value) : NumericAttribute(code, static_cast<int32_t>(value)) {}
  std::unique_ptr<CAttribute> Clone() const override;
};

// The line spacing of a row (code 15).
class CAttrib_ToNxtRow : public NumericAttribute {
  VANTRE_DECLARE_CLASS(CAttrib_ToNxtRow)

 public:
  CAttrib_ToNxtRow();
  explicit CAttrib_ToNxtRow(int32_t value);
  std::unique_ptr<CAttribute> Clone() const override;
};

// A number and a text. Kept readable and writable, but no format uses it.
class CAttrib_HyperLink : public CAttribute {
  VANTRE_DECLARE_CLASS(CAttrib_HyperLink)

 public:
  CAttrib_HyperLink() = default;
  CAttrib_HyperLink(int code, int16_t number, std::string text)
      : CAttribute(code), number_(number), text_(std::move(text)) {}

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CAttribute> Clone() const override;
  void Assign(const CAttribute& other) override;
  int32_t GetValue() const override { return number_; }
  std::string GetString() const override { return text_; }
  // Only a change of both the number and the text counts.
  bool Differs(const CAttribute& other) const override {
    return number_ != other.GetValue() && text_ != other.GetString();
  }

 private:
  int16_t number_ = 0;
  std::string text_;
};

// The inline page object of a run (code 29). Either owns the object (after reading, or as a clone)
// or only borrows it from the run's format for writing, so the object has one owner at any time.
class CAttrib_FollowObj : public CAttribute {
  VANTRE_DECLARE_CLASS(CAttrib_FollowObj)

 public:
  CAttrib_FollowObj();
  explicit CAttrib_FollowObj(std::unique_ptr<CBasicObj> object);
  // An attribute that writes `object` without owning it; `object` must outlive it.
  static std::unique_ptr<CAttrib_FollowObj> Borrowing(const CBasicObj* object);

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CAttribute> Clone() const override;
  void Assign(const CAttribute& other) override;
  // Inline objects never make two attributes differ.
  bool Differs(const CAttribute&) const override { return false; }

  const CBasicObj* object() const { return owned_ ? owned_.get() : borrowed_; }
  // Hands the object to the caller: the owned one itself, a clone of a borrowed one.
  std::unique_ptr<CBasicObj> TakeObject();

 private:
  std::unique_ptr<CBasicObj> owned_;
  const CBasicObj* borrowed_ = nullptr;
};

// The revision history of a run (code 36).
class CAttrib_Emend : public CAttribute {
  VANTRE_DECLARE_CLASS(CAttrib_Emend)

 public:
  CAttrib_Emend();
  explicit CAttrib_Emend(std::unique_ptr<CEmendInfo> history);

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CAttribute> Clone() const override;
  void Assign(const CAttribute& other) override;
  // Histories never make two attributes differ.
  bool Differs(const CAttribute&) const override { return false; }

  const CEmendInfo* history() const { return history_.get(); }
  std::unique_ptr<CEmendInfo> TakeHistory() { return std::move(history_); }

 private:
  std::unique_ptr<CEmendInfo> history_;
};

// An attribute list as records hold it, head first.
using AttributeList = std::vector<std::unique_ptr<CAttribute>>;

}  // namespace vantre
