/*
 * Fills the cells of a selection from their first texts. FillTexts chooses the rule: a repeat, a
 * progression from the first one or two numbers, or, for an automatic fill, the first that fits of
 * a named series, a day-by-day date run, a numeric progression and the repeat. SeriesFill and
 * DateFill read only the trimmed first text, and Progression also reads the second. Each helper
 * returns nothing when its rule does not apply, so the caller can try the next one.
 */
#include "engine/table/cell_fill.h"

#include <cstdio>

#include "engine/formula/numeric_text.h"

namespace vantre {
namespace {

// Strips only ASCII spaces and tabs from both ends, so any other blank character stays.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The series must start with "|", which is dropped first, so "|a|b" gives "a" and "b". The last
// item runs to the end of the string.
std::vector<std::string_view> ItemsOf(std::string_view series) {
  std::vector<std::string_view> items;
  series.remove_prefix(1);  // the empty first item
  while (true) {
    const size_t bar = series.find('|');
    items.push_back(series.substr(0, bar));
    if (bar == std::string_view::npos) break;
    series.remove_prefix(bar + 1);
  }
  return items;
}

// The series item equal to `start` with the items after it, wrapping round.
std::optional<std::vector<std::string>> SeriesFill(std::string_view start, size_t count) {
  // The first series holding `start` wins, and items compare exactly, case included. For example,
  // "Sat" with a count of 4 gives Sat, Sun, Mon, Tues as the index wraps through the modulo.
  for (std::string_view series : FillSeries()) {
    const std::vector<std::string_view> items = ItemsOf(series);
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i] != start) continue;
      std::vector<std::string> out;
      for (size_t k = 0; k < count; ++k) out.emplace_back(items[(i + k) % items.size()]);
      return out;
    }
  }
  return std::nullopt;
}

// Days from 1970-01-01 of a civil date, and back (the proleptic Gregorian calendar).
long DaysFromCivil(long y, unsigned m, unsigned d) {
  // Counting years from March puts the leap day at the end of the year, so January and February
  // belong to the year before. For 1970-1-1: y becomes 1969, era 4, yoe 369, doy 306, doe 135080,
  // and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

// The steps mirror DaysFromCivil from the same March-based origin, and m and y are moved back to a
// January-based year at the end.
void CivilFromDays(long z, long& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<long>(yoe) + era * 400 + (m <= 2);
}

// Reads digits at `at`, at most `most` of them; false when there are none.
bool ReadNumber(std::string_view text, size_t& at, size_t most, long& value) {
  // `most` bounds the digits, so a year of four digits and a month or day of two cannot overflow
  // `value`. Leading zeros are read, so "06" gives 6.
  const size_t begin = at;
  value = 0;
  while (at < text.size() && at - begin < most && text[at] >= '0' && text[at] <= '9')
    value = value * 10 + (text[at++] - '0');
  return at > begin;
}

bool ReadSeparator(std::string_view text, size_t& at, std::string_view separator) {
  // An empty separator always matches and moves nothing, which lets the dashed and slashed forms
  // end right after the day.
  if (text.substr(at, separator.size()) != separator) return false;
  at += separator.size();
  return true;
}

// The three date forms "2000年6月1日", "2000-6-1" and "2000/6/1", a day apart.
std::optional<std::vector<std::string>> DateFill(std::string_view start, size_t count) {
  static constexpr std::string_view kYear = "\xC4\xEA", kMonth = "\xD4\xC2", kDay = "\xC8\xD5";
  struct Form {
    std::string_view afterYear, afterMonth, afterDay;
  };
  static constexpr Form kForms[] = {{kYear, kMonth, kDay}, {"-", "-", ""}, {"/", "/", ""}};
  for (const Form& form : kForms) {
    size_t at = 0;
    long y = 0, m = 0, d = 0;
    // Every part must match and `at` must reach the end, so any text after the day rejects this
    // form and the next one is tried.
    if (!ReadNumber(start, at, 4, y) || !ReadSeparator(start, at, form.afterYear) ||
        !ReadNumber(start, at, 2, m) || !ReadSeparator(start, at, form.afterMonth) ||
        !ReadNumber(start, at, 2, d) || !ReadSeparator(start, at, form.afterDay) ||
        at != start.size())
      continue;
    if (m < 1 || m > 12 || d < 1 || d > 31) continue;
    // An impossible day such as 2000-2-30 still gives a day count, and converting it back yields
    // 2000-3-1, which the check below rejects.
    const long first = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
    long check = 0;
    unsigned cm = 0, cd = 0;
    CivilFromDays(first, check, cm, cd);
    if (cm != static_cast<unsigned>(m) || cd != static_cast<unsigned>(d)) continue;  // 2月30日
    std::vector<std::string> out;
    for (size_t k = 0; k < count; ++k) {
      long ny = 0;
      unsigned nm = 0, nd = 0;
      CivilFromDays(first + static_cast<long>(k), ny, nm, nd);
      // Numbers are written without leading zeros, so a start of "2000-06-01" continues as
      // "2000-6-2".
      out.push_back(std::to_string(ny) + std::string(form.afterYear) + std::to_string(nm) +
                    std::string(form.afterMonth) + std::to_string(nd) + std::string(form.afterDay));
    }
    return out;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> Progression(const std::vector<std::string>& texts,
                                                    bool geometric) {
  const std::optional<double> first = NumericTextValue(Trimmed(texts[0]));
  if (!first) return std::nullopt;
  // Read into plain values: the optimiser cannot see that a present second value is set.
  bool hasSecond = false;
  double secondValue = 0;
  if (texts.size() > 1) {
    if (const std::optional<double> read = NumericTextValue(Trimmed(texts[1]))) {
      hasSecond = true;
      secondValue = *read;
    }
  }
  // The first text, and the second when it set the step or ratio, stay as typed. Arithmetic "1",
  // "3", "", "" gives 1, 3, 5, 7; "5", "x", "" gives 5, 6, 7; geometric "2", "6", "", "" gives 2,
  // 6, 18, 54.
  std::vector<std::string> out = texts;
  double value = *first, step = 1, ratio = 1;
  size_t from = 1;
  if (geometric) {
    // A ratio needs two numbers and a first one that is not 0.
    if (!hasSecond || *first == 0) return std::nullopt;
    ratio = secondValue / *first;
    value = secondValue;
    from = 2;
  } else if (hasSecond) {
    step = secondValue - *first;
    value = secondValue;
    from = 2;
  }
  for (size_t i = from; i < out.size(); ++i) {
    value = geometric ? value * ratio : value + step;
    out[i] = FormatAutomaticNumber(value);
  }
  return out;
}

}  // namespace

const std::vector<std::string_view>& FillSeries() {
  // Built on the first call and kept for the program's life. The views point into string literals,
  // so the reference and its items stay valid.
  static const std::vector<std::string_view> series = {
      // |A|B|C|D|E|F|G|H|I|J|K|L|M|N|O|P|Q|R|S|T|U|V|W|X|Y|Z
      "|A|B|C|D|E|F|G|H|I|J|K|L|M|N|O|P|Q|R|S|T|U|V|W|X|Y|Z",
      // |a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t|u|v|w|x|y|z
      "|a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t|u|v|w|x|y|z",
      // |First|Second|Third|Fourth|Fifth|Sixth|Seventh|Eighth|Ninth|Tenth
      "|First|Second|Third|Fourth|Fifth|Sixth|Seventh|Eighth|Ninth|Tenth",
      // |January|February|March|April|May|June|July|August|September|October|November|December
      "|January|February|March|April|May|June|July|August|September|October|November|December",
      // |Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday
      "|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday",
      // |Mon|Tues|Wed|Thur|Fri|Sat|Sun
      "|Mon|Tues|Wed|Thur|Fri|Sat|Sun",
      // |星期一|星期二|星期三|星期四|星期五|星期六|星期日
      "|\xD0\xC7\xC6\xDA\xD2\xBB|\xD0\xC7\xC6\xDA\xB6\xFE|\xD0\xC7\xC6\xDA\xC8\xFD|"
      "\xD0\xC7\xC6\xDA\xCB\xC4|\xD0\xC7\xC6\xDA\xCE\xE5|\xD0\xC7\xC6\xDA\xC1\xF9|"
      "\xD0\xC7\xC6\xDA\xC8\xD5",
      // |一月|二月|三月|四月|五月|六月|七月|八月|九月|十月|十一月|十二月
      "|\xD2\xBB\xD4\xC2|\xB6\xFE\xD4\xC2|\xC8\xFD\xD4\xC2|\xCB\xC4\xD4\xC2|\xCE\xE5\xD4\xC2|"
      "\xC1\xF9\xD4\xC2|\xC6\xDF\xD4\xC2|\xB0\xCB\xD4\xC2|\xBE\xC5\xD4\xC2|\xCA\xAE\xD4\xC2|"
      "\xCA\xAE\xD2\xBB\xD4\xC2|\xCA\xAE\xB6\xFE\xD4\xC2",
      // |1月|2月|3月|4月|5月|6月|7月|8月|9月|10月|11月|12月
      "|1\xD4\xC2|2\xD4\xC2|3\xD4\xC2|4\xD4\xC2|5\xD4\xC2|6\xD4\xC2|7\xD4\xC2|8\xD4\xC2|9\xD4\xC2|"
      "10\xD4\xC2|11\xD4\xC2|12\xD4\xC2",
      // |第一|第二|第三|第四|第五|第六|第七|第八|第九|第十
      "|\xB5\xDA\xD2\xBB|\xB5\xDA\xB6\xFE|\xB5\xDA\xC8\xFD|\xB5\xDA\xCB\xC4|\xB5\xDA\xCE\xE5|"
      "\xB5\xDA\xC1\xF9|\xB5\xDA\xC6\xDF|\xB5\xDA\xB0\xCB|\xB5\xDA\xBE\xC5|\xB5\xDA\xCA\xAE",
      // |一|二|三|四|五|六|七|八|九|十
      "|\xD2\xBB|\xB6\xFE|\xC8\xFD|\xCB\xC4|\xCE\xE5|\xC1\xF9|\xC6\xDF|\xB0\xCB|\xBE\xC5|\xCA\xAE",
      // |第一季度|第二季度|第三季度|第四季度
      "|\xB5\xDA\xD2\xBB\xBC\xBE\xB6\xC8|\xB5\xDA\xB6\xFE\xBC\xBE\xB6\xC8|"
      "\xB5\xDA\xC8\xFD\xBC\xBE\xB6\xC8|\xB5\xDA\xCB\xC4\xBC\xBE\xB6\xC8",
      // |第1季度|第2季度|第3季度|第4季度
      "|\xB5\xDA"
      "1\xBC\xBE\xB6\xC8|\xB5\xDA"
      "2\xBC\xBE\xB6\xC8|\xB5\xDA"
      "3\xBC\xBE\xB6\xC8|\xB5\xDA"
      "4\xBC\xBE\xB6\xC8",
      // |甲|乙|丙|丁|戊|己|庚|辛|壬|癸
      "|\xBC\xD7|\xD2\xD2|\xB1\xFB|\xB6\xA1|\xCE\xEC|\xBC\xBA|\xB8\xFD|\xD0\xC1|\xC8\xC9|\xB9\xEF",
      // |Ⅰ|Ⅱ|Ⅲ|Ⅳ|Ⅴ|Ⅵ|Ⅶ|Ⅷ|Ⅸ|Ⅹ
      "|\xA2\xF1|\xA2\xF2|\xA2\xF3|\xA2\xF4|\xA2\xF5|\xA2\xF6|\xA2\xF7|\xA2\xF8|\xA2\xF9|\xA2\xFA",
  };
  return series;
}

std::optional<std::vector<std::string>> FillTexts(FillKind kind,
                                                  const std::vector<std::string>& texts) {
  // A single cell has nothing to fill. The trimmed first text is the start, so an all-blank first
  // cell gives nothing.
  if (texts.size() < 2) return std::nullopt;
  const std::string_view start = Trimmed(texts[0]);
  if (start.empty()) return std::nullopt;
  switch (kind) {
    case FillKind::kRepeat: return std::vector<std::string>(texts.size(), std::string(start));
    case FillKind::kArithmetic: return Progression(texts, false);
    case FillKind::kGeometric: return Progression(texts, true);
    case FillKind::kAutomatic: break;
  }
  // The order matters: a text equal to a series item is not tried as a date or number. The count
  // is the whole selection, so the first text is replaced by its trimmed form.
  if (auto series = SeriesFill(start, texts.size())) return series;
  if (auto dates = DateFill(start, texts.size())) return dates;
  if (NumericTextValue(start)) return Progression(texts, false);
  // Any other text is repeated as in kRepeat.
  return std::vector<std::string>(texts.size(), std::string(start));
}

}  // namespace vantre
