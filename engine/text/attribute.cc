/*
 * Implements the stored attribute classes: each Serialize writes or reads the 16-bit code through
 * the base and then appends its own value, Clone builds a fresh attribute of the same class and
 * code, and Assign copies the code and whatever value the receiving class can hold through the
 * virtual GetValue and GetString. The two carrier classes, inline object and revision history,
 * deep-copy what they carry on Clone and Assign, so no two attributes share an owned object.
 */
#include "engine/text/attribute.h"

#include "engine/storage/archive.h"
#include "engine/text/attribute_codes.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CAttribute, void, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_String, CAttribute, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_Int, CAttribute, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_Color, CAttribute, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_ToNxtRow, CAttribute, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_HyperLink, CAttribute, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_FollowObj, CAttribute, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_Emend, CAttribute, 2000);

void CAttribute::Serialize(CArchive& ar) { ar.Word(code_); }

std::unique_ptr<CAttribute> CAttribute::Clone() const {
  // The base copy keeps only the code; subclasses override it to add their value.
  return std::make_unique<CAttribute>(code());
}

void CAttrib_String::Serialize(CArchive& ar) {
  CAttribute::Serialize(ar);
  ar.Text(value_);
}

std::unique_ptr<CAttribute> CAttrib_String::Clone() const {
  return std::make_unique<CAttrib_String>(code(), value_);
}

void CAttrib_String::Assign(const CAttribute& other) {
  CAttribute::Assign(other);
  // A source class without text answers an empty GetString, so the value is cleared rather than
  // kept.
  value_ = other.GetString();
}

void NumericAttribute::Serialize(CArchive& ar) {
  CAttribute::Serialize(ar);
  ar.DWord(value_);
}

void NumericAttribute::Assign(const CAttribute& other) {
  CAttribute::Assign(other);
  // A source without a number, such as a string attribute, gives 0.
  value_ = other.GetValue();
}

std::unique_ptr<CAttribute> CAttrib_Int::Clone() const {
  return std::make_unique<CAttrib_Int>(code(), GetValue());
}

std::unique_ptr<CAttribute> CAttrib_Color::Clone() const {
  return std::make_unique<CAttrib_Color>(code(), static_cast<COLORREF>(GetValue()));
}

CAttrib_ToNxtRow::CAttrib_ToNxtRow() : NumericAttribute(kAttrLineSpace, 0) {}

CAttrib_ToNxtRow::CAttrib_ToNxtRow(int32_t value) : NumericAttribute(kAttrLineSpace, value) {}

std::unique_ptr<CAttribute> CAttrib_ToNxtRow::Clone() const {
  auto copy = std::make_unique<CAttrib_ToNxtRow>(GetValue());
  // The constructor fixed the line-spacing code; the copy then takes whatever code this attribute
  // carries.
  copy->set_code(code());
  return copy;
}

void CAttrib_HyperLink::Serialize(CArchive& ar) {
  CAttribute::Serialize(ar);
  ar.Word(number_);
  ar.Text(text_);
}

std::unique_ptr<CAttribute> CAttrib_HyperLink::Clone() const {
  return std::make_unique<CAttrib_HyperLink>(code(), number_, text_);
}

void CAttrib_HyperLink::Assign(const CAttribute& other) {
  CAttribute::Assign(other);
  // Only the low 16 bits of the source number survive: a source value of 70000 becomes 4464.
  number_ = static_cast<int16_t>(other.GetValue());
  text_ = other.GetString();
}

CAttrib_FollowObj::CAttrib_FollowObj() : CAttribute(kAttrFollowObj) {}

CAttrib_FollowObj::CAttrib_FollowObj(std::unique_ptr<CBasicObj> object)
    : CAttribute(kAttrFollowObj), owned_(std::move(object)) {}

std::unique_ptr<CAttrib_FollowObj> CAttrib_FollowObj::Borrowing(const CBasicObj* object) {
  auto attribute = std::make_unique<CAttrib_FollowObj>();
  attribute->borrowed_ = object;
  return attribute;
}

void CAttrib_FollowObj::Serialize(CArchive& ar) {
  CAttribute::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(object());
  } else {
    // On loading, the borrowed pointer is dropped first so that object() answers the freshly read
    // owned object.
    borrowed_ = nullptr;
    owned_ = ar.ReadOwned<CBasicObj>();
  }
}

std::unique_ptr<CAttribute> CAttrib_FollowObj::Clone() const {
  // Whether the source owns or borrows its object, the copy owns a clone of its own.
  auto copy = std::make_unique<CAttrib_FollowObj>(object() ? object()->Clone() : nullptr);
  copy->set_code(code());
  return copy;
}

void CAttrib_FollowObj::Assign(const CAttribute& other) {
  CAttribute::Assign(other);
  const auto* carrier = DynamicCast<CAttrib_FollowObj>(&other);
  // Assigning an attribute to itself stops here with its object untouched; going on would clear
  // borrowed_ before reading it through carrier and leave the attribute empty.
  if (carrier == this) return;
  borrowed_ = nullptr;
  // A source of another class, or one carrying no object, leaves this attribute without one.
  owned_ = carrier && carrier->object() ? carrier->object()->Clone() : nullptr;
}

std::unique_ptr<CBasicObj> CAttrib_FollowObj::TakeObject() {
  // An owned object leaves the attribute itself; a borrowed one stays with its owner and a clone
  // is handed out, and clearing borrowed_ makes a second call answer null.
  if (owned_) return std::move(owned_);
  const CBasicObj* borrowed = borrowed_;
  borrowed_ = nullptr;
  return borrowed ? borrowed->Clone() : nullptr;
}

CAttrib_Emend::CAttrib_Emend() : CAttribute(kAttrEmend) {}

CAttrib_Emend::CAttrib_Emend(std::unique_ptr<CEmendInfo> history)
    : CAttribute(kAttrEmend), history_(std::move(history)) {}

void CAttrib_Emend::Serialize(CArchive& ar) {
  CAttribute::Serialize(ar);
  ar.Object(history_);
}

std::unique_ptr<CAttribute> CAttrib_Emend::Clone() const {
  auto copy = std::make_unique<CAttrib_Emend>(history_ ? history_->Clone() : nullptr);
  copy->set_code(code());
  return copy;
}

void CAttrib_Emend::Assign(const CAttribute& other) {
  CAttribute::Assign(other);
  const auto* carrier = DynamicCast<CAttrib_Emend>(&other);
  // Self-assignment keeps the history; a source of another class or without a history clears it.
  if (carrier == this) return;
  history_ = carrier && carrier->history() ? carrier->history()->Clone() : nullptr;
}

}  // namespace vantre
