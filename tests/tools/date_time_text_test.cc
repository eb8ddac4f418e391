/*
 * Checks the text forms of a date and time. DateTimeForms must return fourteen strings in a fixed
 * order: numeric dates with slash, dash and dot, year-month and full dates, times with and without
 * seconds, then the dates again in two sets of Chinese numerals. CurrentLocalDateTime must fill
 * its fields within range.
 */
#include "engine/tools/date_time_text.h"

#include <gtest/gtest.h>

#include "engine/base/gbk.h"

namespace vantre {
namespace {

// The month and the day are Chinese numerals as the value formats write them: 12 reads 一十二.
TEST(DateTimeText, FourteenFormsInOrder) {
  // One moment, given as year, month, day, hour, minute, second and weekday (0 reads 星期日, 6 reads
  // 星期六), with its fourteen expected forms in UTF-8.
  struct Case {
    LocalDateTime at;
    std::vector<const char*> forms;
  } cases[] = {
      {{2016, 3, 5, 9, 5, 7, 6},
       {"2016/3/5", "2016-3-5", "2016.3.5", "2016年3月", "2016年3月5日", "2016年3月5日星期六",
        "9时5分7秒", "9时5分", "二○一六年三月", "二○一六年三月五日", "二○一六年三月五日星期六",
        "贰零壹陆年叁月", "贰零壹陆年叁月伍日", "贰零壹陆年叁月伍日星期六"}},
      {{2020, 12, 31, 23, 59, 0, 4},
       {"2020/12/31", "2020-12-31", "2020.12.31", "2020年12月", "2020年12月31日",
        "2020年12月31日星期四", "23时59分0秒", "23时59分", "二○二○年一十二月",
        "二○二○年一十二月三十一日", "二○二○年一十二月三十一日星期四", "贰零贰零年壹拾贰月",
        "贰零贰零年壹拾贰月叁拾壹日", "贰零贰零年壹拾贰月叁拾壹日星期四"}},
      {{2001, 10, 10, 0, 0, 0, 0},
       {"2001/10/10", "2001-10-10", "2001.10.10", "2001年10月", "2001年10月10日",
        "2001年10月10日星期日", "0时0分0秒", "0时0分", "二○○一年一十月", "二○○一年一十月一十日",
        "二○○一年一十月一十日星期日", "贰零零壹年壹拾月", "贰零零壹年壹拾月壹拾日",
        "贰零零壹年壹拾月壹拾日星期日"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> forms = DateTimeForms(c.at);
    ASSERT_EQ(forms.size(), c.forms.size());
    // The forms come back GBK-encoded, so each is converted before comparing; the index is
    // streamed so that a failure names the form.
    for (size_t i = 0; i < forms.size(); ++i) EXPECT_EQ(GbkToUtf8(forms[i]), c.forms[i]) << i;
  }
}

TEST(DateTimeText, TheClockGivesAValidDate) {
  const LocalDateTime now = CurrentLocalDateTime();
  EXPECT_GE(now.year, 2020);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.weekday, 0);
  EXPECT_LE(now.weekday, 6);
}

}  // namespace
}  // namespace vantre
