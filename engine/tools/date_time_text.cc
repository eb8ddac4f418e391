/*
 * Builds the date and time texts from a LocalDateTime read off the system clock.
 * CurrentLocalDateTime converts std::tm into calendar numbers. DateTimeForms appends eight forms
 * with Arabic digits, then calls AddChineseForms twice, lower mode then upper, three forms each,
 * so the list always holds fourteen entries. Every fixed character passes through Utf8ToGbk, so
 * each form is GBK.
 */
#include "engine/tools/date_time_text.h"

#include <array>
#include <ctime>

#include "engine/base/gbk.h"
#include "engine/formula/chinese_numerals.h"

namespace vantre {
namespace {

constexpr std::array<const char*, 7> kWeekdays = {"星期日", "星期一", "星期二", "星期三",
                                                  "星期四", "星期五", "星期六"};

std::string Weekday(int weekday) {
  // Wraps any int into 0 to 6: -1 gives 6 and 9 gives 2; index 0 is Sunday, as in tm_wday.
  return Utf8ToGbk(kWeekdays[static_cast<size_t>(((weekday % 7) + 7) % 7)]);
}

// The three Chinese forms of one case.
void AddChineseForms(const LocalDateTime& t, int mode, std::vector<std::string>& forms) {
  const std::string year = ChineseDigits(std::to_string(t.year), mode) + Utf8ToGbk("年");
  const std::string month = ChineseNumber(std::to_string(t.month), mode) + Utf8ToGbk("月");
  const std::string day = ChineseNumber(std::to_string(t.day), mode) + Utf8ToGbk("日");
  forms.push_back(year + month);
  forms.push_back(year + month + day);
  forms.push_back(year + month + day + Weekday(t.weekday));
}

}  // namespace

LocalDateTime CurrentLocalDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0: tm_year 116 and tm_mon 2 give 2016 and 3.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
          local.tm_min,         local.tm_sec,     local.tm_wday};
}

std::vector<std::string> DateTimeForms(const LocalDateTime& t) {
  // std::to_string pads nothing: month 3 and minute 5 appear as "3" and "5", not "03" and "05".
  const std::string y = std::to_string(t.year), m = std::to_string(t.month),
                    d = std::to_string(t.day);
  const std::string date = y + Utf8ToGbk("年") + m + Utf8ToGbk("月");
  const std::string h = std::to_string(t.hour), min = std::to_string(t.minute);
  std::vector<std::string> forms;
  forms.push_back(y + "/" + m + "/" + d);
  forms.push_back(y + "-" + m + "-" + d);
  forms.push_back(y + "." + m + "." + d);
  forms.push_back(date);
  forms.push_back(date + d + Utf8ToGbk("日"));
  forms.push_back(date + d + Utf8ToGbk("日") + Weekday(t.weekday));
  forms.push_back(h + Utf8ToGbk("时") + min + Utf8ToGbk("分") + std::to_string(t.second) +
                  Utf8ToGbk("秒"));
  forms.push_back(h + Utf8ToGbk("时") + min + Utf8ToGbk("分"));
  AddChineseForms(t, kChineseLower, forms);
  AddChineseForms(t, kChineseUpper, forms);
  return forms;
}

}  // namespace vantre
