/*
 * Serves text frames as a host without a window. It lists the objects a top-level frame wraps
 * around and finds the next frame of the body-text chain, adding a page when asked. It answers
 * which pages count as visible and reads per-author revision colours from the last information
 * object's InfoText2 markup. NextFrame records the first page it added to each sheet in renumber_,
 * and RenumberChain later numbers that sheet's flow from there once. Parsed styles are cached in
 * mutable members and parsed again only when the markup changes.
 */
#include "engine/model/headless_text_host.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "engine/model/doc_info.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/text/text_obj.h"

namespace vantre {
namespace {

constexpr COLORREF kRevisionRed = 0x000000FF;

// Only ASCII letters fold case; other bytes compare as they are.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == ':' || c == '.';
}

// The five named entities and numeric references; anything else stays as written.
std::string DecodeEntities(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out.push_back(s[i]);
      continue;
    }
    // A reference spanning more than ten bytes from "&" to ";" is not examined, and its "&" is
    // kept as a plain character.
    const size_t semi = s.find(';', i);
    if (semi == std::string_view::npos || semi - i > 10) {
      out.push_back(s[i]);
      continue;
    }
    const std::string_view name = s.substr(i + 1, semi - i - 1);
    if (name == "amp")
      out.push_back('&');
    else if (name == "lt")
      out.push_back('<');
    else if (name == "gt")
      out.push_back('>');
    else if (name == "quot")
      out.push_back('"');
    else if (name == "apos")
      out.push_back('\'');
    else if (name.size() > 1 && name[0] == '#') {
      // A numeric reference, decimal or hex, gives one byte: "&#65;" and "&#x41;" both give "A",
      // while "&#0;", "&#300;" and "&#x;" are kept as written.
      unsigned value = 0;
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
      if (error != std::errc() || end != digits.data() + digits.size() || value == 0 ||
          value > 0xFF) {
        out.append(s.substr(i, semi - i + 1));
      } else {
        out.push_back(static_cast<char>(value));
      }
    } else {
      out.append(s.substr(i, semi - i + 1));
    }
    // The loop resumes after the ";" of a handled reference.
    i = semi;
  }
  return out;
}

bool ParseColor(std::string_view text, COLORREF& color) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  int64_t value = 0;
  // The trimmed text must be a whole decimal integer, so "+5" and "255px" fail. Signed and
  // unsigned 32-bit forms are both accepted, so "-1" becomes 0xFFFFFFFF. On failure color keeps
  // its value.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (value < INT32_MIN || value > UINT32_MAX) return false;
  color = static_cast<COLORREF>(value);
  return true;
}

}  // namespace

std::vector<const CBasicObj*> HeadlessTextHost::WrapObjects(const CTextObj& text) {
  std::vector<const CBasicObj*> objects;
  // Only frames without a parent get wrap objects. These are the page's objects with a non-zero
  // round_type, not counting the frame itself.
  if (text.GetParent()) return objects;
  const CTablePage* page = text.page();
  if (!page) return objects;
  for (const auto& object : page->objects()) {
    if (object.get() != &text && object->round_type() != 0) objects.push_back(object.get());
  }
  return objects;
}

CTextObj* HeadlessTextHost::NextFrame(const CTextObj& frame, bool addPage) {
  CTablePage* page = frame.page();
  CWorkForm* sheet = page ? page->sheet() : nullptr;
  if (!sheet || !frame.IsBodyText()) return nullptr;
  const auto& flow = page->text_flow();
  auto it =
      std::find_if(flow.begin(), flow.end(), [&](const auto& t) { return t.get() == &frame; });
  if (it == flow.end()) return nullptr;
  if (++it != flow.end()) return it->get();
  // The stored page index is checked against the sheet and looked up again when it no longer
  // matches; pages with an empty text flow are passed over.
  int index = frame.page_index();
  if (sheet->PageAt(index) != page) index = sheet->IndexOfPage(page);
  if (index < 0) return nullptr;
  for (int p = index + 1; p < sheet->PageCount(); ++p) {
    const auto& columns = sheet->PageAt(p)->text_flow();
    if (!columns.empty()) return columns.front().get();
  }
  if (!addPage) return nullptr;
  CTablePage* added = sheet->NewPage();
  if (!added || added->text_flow().empty()) return nullptr;
  ++pages_added_;
  // emplace keeps an entry already present, so several pages added before RenumberChain renumber
  // from the first of them. Adding to a 3-page sheet records 3, and a second addition leaves it at
  // 3.
  renumber_.emplace(sheet, sheet->PageCount() - 1);
  return added->text_flow().front().get();
}

bool HeadlessTextHost::IsFrameVisible(const CTextObj& frame) const {
  // all_visible_ overrides the set, so after ShowAllPages, hiding one page has no effect until
  // HideAllPages is called.
  return all_visible_ || visible_.count(frame.page()) != 0;
}

void HeadlessTextHost::RenumberChain(const CTextObj& frame) {
  const CTablePage* page = frame.page();
  CWorkForm* sheet = page ? page->sheet() : nullptr;
  if (!sheet) return;
  auto added = renumber_.find(sheet);
  if (added == renumber_.end()) return;
  const int first = added->second;
  // The entry is erased before numbering, so each recorded addition causes one renumbering.
  renumber_.erase(added);
  sheet->NumberTextFlowFrom(first);
}

void HeadlessTextHost::ParseRevisionStyles() const {
  const auto& infos = document_.doc_infos();
  // The last information object supplies the markup; with none, the text is empty and no styles
  // result.
  const std::string& text =
      infos.empty() || !infos.back() ? std::string() : infos.back()->InfoText2;
  if (styles_parsed_ && text == parsed_styles_text_) return;
  styles_parsed_ = true;
  parsed_styles_text_ = text;
  styles_.clear();
  const std::string_view s = text;
  // Each "<" starts a candidate tag, and only a tag named EmendStyle, in any case, is read.
  // Attributes are key = value with single or double quotes. A key without "=" or with an unquoted
  // value is skipped, and an unclosed quote ends the tag's scan. Both colours start as red and
  // change only through values ParseColor accepts.
  for (size_t at = s.find('<'); at != std::string_view::npos; at = s.find('<', at + 1)) {
    size_t i = at + 1;
    size_t nameEnd = i;
    while (nameEnd < s.size() && IsNameChar(s[nameEnd])) ++nameEnd;
    if (!EqualsNoCase(s.substr(i, nameEnd - i), "EmendStyle")) continue;
    std::string author;
    bool hasAuthor = false;
    RevisionStyle style{kRevisionRed, kRevisionRed};
    i = nameEnd;
    while (i < s.size() && s[i] != '>') {
      if (!IsNameChar(s[i])) {
        ++i;
        continue;
      }
      size_t keyEnd = i;
      while (keyEnd < s.size() && IsNameChar(s[keyEnd])) ++keyEnd;
      const std::string_view key = s.substr(i, keyEnd - i);
      size_t j = keyEnd;
      while (j < s.size() && (s[j] == ' ' || s[j] == '\t' || s[j] == '\r' || s[j] == '\n')) ++j;
      if (j >= s.size() || s[j] != '=') {
        i = keyEnd;
        continue;
      }
      ++j;
      while (j < s.size() && (s[j] == ' ' || s[j] == '\t' || s[j] == '\r' || s[j] == '\n')) ++j;
      if (j >= s.size() || (s[j] != '"' && s[j] != '\'')) {
        i = j;
        continue;
      }
      const char quote = s[j];
      const size_t close = s.find(quote, j + 1);
      if (close == std::string_view::npos) break;
      const std::string value = DecodeEntities(s.substr(j + 1, close - j - 1));
      if (EqualsNoCase(key, "Emender")) {
        author = value;
        hasAuthor = true;
      } else if (EqualsNoCase(key, "InsertColor")) {
        ParseColor(value, style.insert_color);
      } else if (EqualsNoCase(key, "DeleteColor")) {
        ParseColor(value, style.delete_color);
      }
      i = close + 1;
    }
    // The first style of an author counts.
    if (hasAuthor) styles_.emplace(author, style);
    // The next search starts after the position where this tag's scan stopped.
    at = i;
    if (at >= s.size()) break;
  }
}

COLORREF HeadlessTextHost::RevisionColor(const std::string& author, int kind) const {
  ParseRevisionStyles();
  auto it = styles_.find(author);
  if (it == styles_.end()) return kRevisionRed;
  // Kind 1 gets the deletion colour and kind 2 the insertion colour; any other kind, or an author
  // with no style, gets red.
  if (kind == 1) return it->second.delete_color;
  if (kind == 2) return it->second.insert_color;
  return kRevisionRed;
}

void HeadlessTextHost::RelayoutText(CTablePage* page) {
  if (!page) return;
  // Every frame of the page is reflowed from its start.
  for (const auto& frame : page->text_flow()) frame->ReflowFrom(*this, 0, false);
}

void HeadlessTextHost::SetModified() { document_.SetModified(true); }

void HeadlessTextHost::ShowAllPages() {
  all_visible_ = true;
  // Clearing the set means pages marked before a switch are not remembered after it.
  visible_.clear();
}

void HeadlessTextHost::HideAllPages() {
  all_visible_ = false;
  visible_.clear();
}

void HeadlessTextHost::SetPageVisible(const CTablePage* page, bool visible) {
  if (visible) {
    visible_.insert(page);
  } else {
    visible_.erase(page);
  }
}

}  // namespace vantre
