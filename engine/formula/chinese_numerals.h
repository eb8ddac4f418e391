// Numbers written in Chinese numerals: the special value format, the money text of cheques and
// invoices, and the date functions of formulas.
#pragma once

#include <string>
#include <string_view>

namespace vantre {

enum ChineseNumberMode : int {
  kChineseUpper = 0,  // 壹贰叁 with 拾佰仟
  kChineseLower = 1,  // 一二三 with 十百千
  kChineseMoney = 2,  // upper-case numerals with 元角分整
};

// `text` (an unsigned numeric text; "," allowed) in Chinese numerals, as GBK. An integer part
// longer than 16 digits gives the empty text. A zero integer part is written as the zero numeral
// ("零.伍"), or left out of a money text that has a fraction ("伍角整"); a money fraction whose
// first two digits are zeros counts as none (1.003 gives "壹元整").
std::string ChineseNumber(std::string_view text, int mode);

// Every decimal digit of `text` as a numeral of its own (2016 gives 贰零壹陆 in mode 0, 二○一六 in
// any other mode); other characters are dropped.
std::string ChineseDigits(std::string_view text, int mode);

// "负", put before the numerals of a negative number.
extern const char kChineseNegative[];

}  // namespace vantre
