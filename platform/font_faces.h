// Which installed fonts paint the faces documents name. Documents keep their face names exactly as
// stored (mostly Windows faces such as 宋体 or Arial); only painting and measuring substitute.
//
// Three mechanisms carry the same table:
//   - PaintFamilies() gives the family list every QFont made by the canvas and the metrics uses, so
//     drawing never depends on how the machine's fontconfig is set up;
//   - InstallFontSubstitutions() registers the table with QFont for any other QFont made from a
//     stored face name (dialogs, face lists); the program calls it once after QGuiApplication
//     exists;
//   - fonts/vantre-fonts.conf, installed to share/vantre/fonts, gives other programs on the system
//     (viewers of exported files, converters) the same aliases through fontconfig.
// Vantre's own painting draws the printable ASCII characters of the Chinese system faces from a
// Latin face (HalfWidthLatinFamilies), fitted into their half-width cells; fontconfig and QFont
// cannot split a face by character, so the other two mechanisms keep the Chinese stand-ins.
#pragma once

#include <cstdint>
#include <string_view>

#include <QFont>
#include <QString>
#include <QStringList>

namespace vantre {

// The Chinese system faces (宋体, 新宋体, 黑体, 楷体, 仿宋, their _GB2312 forms and their English
// names, ASCII names compared without case, a leading "@" of vertical faces ignored). Their
// printable ASCII characters are half the character height wide, and layout measures them that way
// whatever font paints them.
bool IsHalfWidthChineseFace(std::string_view gbk_face);

// The face as painting names it: the GBK face as text, without the "@" of vertical faces.
QString PaintFaceName(std::string_view gbk_face);

// The families to ask Qt for, best first: the face itself (used when it is installed), its
// stand-ins, then fallbacks for the character set (134 = GB2312 puts a Chinese face right behind
// the named one; any set ends with one so that Chinese characters always find glyphs).
QStringList PaintFamilies(std::string_view gbk_face, uint8_t charset);

// A font of the face's families at `pixel_size` (the em, i.e. the character height), with a weight
// of 1..1000 (0 = normal) and without kerning, which the device contexts documents were made with
// did not apply.
QFont PaintFont(std::string_view gbk_face, uint8_t charset, int pixel_size, int weight,
                bool italic);

// The families the printable ASCII characters of a Chinese system face are drawn from, best first:
// the face itself (used when it is installed), then a Latin face of its kind (Liberation Serif for
// the Song, Kai and FangSong faces, Liberation Sans for the Hei faces), whose letters read clearly
// at every size; the painter fits them into the half-width cells. Empty for other faces.
QStringList HalfWidthLatinFamilies(std::string_view gbk_face);
// A font of those families, as PaintFont makes one.
QFont HalfWidthLatinFont(std::string_view gbk_face, int pixel_size, int weight, bool italic);

// The average character width of `font` in its pixels as Windows reports it for classic TrueType
// faces: the frequency-weighted mean of the lowercase letters and the space. The stand-ins are
// metric-compatible, so Liberation Sans gives Arial's average. Requested stretch is not applied.
double WindowsAverageCharWidth(const QFont& font);

// The face names a user may choose: the face names documents use that the stand-ins above serve
// (宋体, 黑体, 楷体, 仿宋 …, Arial …), then the scalable families fontconfig knows, each once,
// without those whose name contains "711". Needs a QGuiApplication for the installed families.
QStringList ChoosableFaceNames();

// Registers the stand-ins of every known face with QFont::insertSubstitutions. Needs a
// QGuiApplication; calling it again changes nothing.
void InstallFontSubstitutions();

}  // namespace vantre
