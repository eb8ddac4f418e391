// GBK engine text to and from Qt strings, and the engine's file-dialog filters in Qt's form.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vantre {

QString FromGbk(std::string_view gbk);
std::string ToGbk(const QString& text);

// "描述(*.ext)|*.ext|描述2(*.a)|*.a||" to "描述(*.ext);;描述2(*.a)". A description without its own
// pattern in parentheses gets the pattern appended so that Qt can read it.
QString QtFileFilter(std::string_view gbkFilter);

}  // namespace vantre
