#include "engine/text/editing/text_input.h"

#include <exception>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/storage/archive.h"
#include "engine/text/sentence.h"

namespace vantre {
namespace {

// Far more runs than a paste of any real document holds; a count above it is not text.
constexpr uint32_t kMostPastedRuns = 1u << 22;

}  // namespace

std::optional<std::string> GbkCharAssembler::Feed(uint8_t byte) {
  std::string unit;
  if (lead_ != 0) {
    const uint8_t lead = lead_;
    lead_ = 0;
    if (byte >= 0x40 && byte != 0x7F && byte != 0xFF) {
      unit.push_back(static_cast<char>(lead));
      unit.push_back(static_cast<char>(byte));
      return unit;
    }
    // Not a trail byte: the lone lead is dropped and the byte stands for itself.
  }
  if (byte < 32) return std::nullopt;
  if (byte > 126) {
    if (IsGbkLeadByte(byte)) lead_ = byte;
    return std::nullopt;
  }
  AppendUnit(unit, byte);
  return unit;
}

std::vector<std::string> SplitImeResult(std::string_view gbk) {
  std::vector<std::string> segments;
  int cls = -1;
  for (size_t i = 0; i < gbk.size();) {
    const unsigned char c = static_cast<unsigned char>(gbk[i]);
    const size_t n = c >= 0x80 && i + 1 < gbk.size() ? 2 : 1;
    const int now = c >= 0x20 && c < 0x7F ? 1 : 0;
    if (now != cls) segments.emplace_back();
    cls = now;
    segments.back().append(gbk.substr(i, n));
    i += n;
  }
  return segments;
}

std::string PlainTextToUnits(std::string_view gbk, bool keepTabs) {
  std::string units;
  units.reserve(gbk.size() * 2);
  for (size_t i = 0; i < gbk.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(gbk[i]);
    if (c >= 0x80) {
      if (i + 1 < gbk.size() && IsGbkLeadByte(c)) {
        units.push_back(static_cast<char>(c));
        units.push_back(gbk[i + 1]);
        ++i;
      }
      continue;
    }
    if (c == '\r') {
      AppendUnit(units, kParagraphMark);
      if (i + 1 < gbk.size() && gbk[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      AppendUnit(units, kParagraphMark);
    } else if (c == '\t') {
      if (keepTabs) {
        AppendUnit(units, '\t');
      } else {
        units += SingleByteToStored(kTabAsSpaces);
      }
    } else if (c >= 0x20 && c != 0x7F) {
      AppendUnit(units, c);
    }
  }
  return units;
}

std::vector<uint8_t> EncodeFormattedText(const RunList& runs) {
  try {
    CArchive ar;
    ar.WriteCount(static_cast<uint32_t>(runs.size()));
    for (const auto& run : runs) ar.WriteOwnedObject(run.get());
    return ar.TakeBytes();
  } catch (const std::exception&) {
    return {};
  }
}

DecodedRuns DecodeFormattedText(std::span<const uint8_t> bytes) {
  DecodedRuns result;
  try {
    CArchive ar(bytes);
    // Every run record takes more than sixteen bytes (its rectangle alone).
    const uint32_t count = ar.ReadCount(16);
    if (count > kMostPastedRuns) return {};
    for (uint32_t i = 0; i < count; ++i) {
      std::unique_ptr<CSentence> run = ar.ReadOwned<CSentence>();
      if (!run) return {};
      // Text is stored two bytes per character; an odd tail is not a character.
      if (run->ByteLength() % 2 != 0) return {};
      // A run standing for an inline object holds nothing but its placeholder, and the object is a
      // page object, not a page. (A text object read from a stream is never a body-text column:
      // the chain position is not stored.)
      if (const CBasicObj* object = run->inline_object()) {
        if (run->ByteLength() != 2 || std::string_view(object->GetClassInfo().name) == "CTablePage")
          return {};
      }
      result.runs.push_back(std::move(run));
    }
    if (ar.Remaining() != 0) return {};
  } catch (const std::exception&) {
    return {};
  }
  result.ok = true;
  return result;
}

std::string UnreadableFormattedTextMessage() {
  return Utf8ToGbk("剪贴板中的文字数据已损坏，不能粘贴。");
}

}  // namespace vantre
