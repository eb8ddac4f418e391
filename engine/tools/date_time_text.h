// The texts "日期和时间" offers: the local date and time in fourteen forms, in the order the dialog
// lists them.
#pragma once

#include <string>
#include <vector>

namespace vantre {

struct LocalDateTime {
  int year = 0;
  int month = 1;  // 1 … 12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 0;  // 0 Sunday … 6 Saturday
};

// Now, in the machine's time zone.
LocalDateTime CurrentLocalDateTime();

// The forms (GBK): 2016/3/5, 2016-3-5, 2016.3.5; 2016年3月, 2016年3月5日, 2016年3月5日星期六;
// 9时5分7秒, 9时5分; the year digit by digit and the month and day as Chinese numerals, lower
// case (二○一六年三月 …) and then upper case (贰零壹陆年叁月 …), each as year and month; year,
// month and day; and all three with the weekday.
std::vector<std::string> DateTimeForms(const LocalDateTime& t);

}  // namespace vantre
