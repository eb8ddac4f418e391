/*
 * Builds the sample documents that the tests compare: mixed body text, a three-sheet rich
 * document, a document with header and footer, one of shapes and one of pictures, plus a textual
 * dump of any document. Body text comes from FillColumn, which draws phrases and formats from the
 * shared Material with a local generator seeded per page and column, so one seed always gives the
 * same document. Objects go through Place, which sets their text layer and name. Builders that
 * name objects then set ObjectCounter to the number of names handed out.
 */
#include "tests/support/sample_documents.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <tuple>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/model/native_file.h"
#include "engine/model/page_head_foot.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/pictures/image.h"
#include "engine/pictures/jpeg_decoder.h"
#include "engine/pictures/ole_obj.h"
#include "engine/pictures/wmf_frame.h"
#include "engine/shapes/centred_shape.h"
#include "engine/shapes/draw_rect.h"
#include "engine/shapes/group_obj.h"
#include "engine/shapes/line.h"
#include "engine/shapes/poly_line.h"
#include "engine/shapes/rectangle.h"
#include "engine/text/rotate_char.h"
#include "engine/text/rotate_row.h"
#include "engine/text/single_row_text.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_obj.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/picture_files.h"

namespace vantre::samples {
namespace {

// A small generator of our own: the documents must not change with the standard library's engines.
class Random {
 public:
  // The seed is scaled and offset once. On every call Next adds a fixed increment to the state,
  // mixes the new state with two xor-shift-and-multiply rounds and returns the high 32 bits.
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL) {}
  uint32_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
  // Returns a value in [0, n) by remainder, and 0 when n is 0 or negative, so an empty range never
  // divides by zero; Below(7) == 0 holds about one time in seven.
  int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(n)) : 0; }

 private:
  uint64_t state_;
};

std::string Gbk(const char* utf8) { return Utf8ToGbk(utf8); }

// Texts and formats shared by every generated page, converted once.
struct Material {
  std::vector<std::string> chinese;  // GBK phrases
  std::vector<std::string> latin;    // ASCII phrases
  std::vector<CharFormat> chinese_formats;
  std::vector<CharFormat> latin_formats;
  CharFormat heading;
  std::string song, hei, kai, fang;
  std::vector<std::string> authors;
};

// Entries are appended in the order given; each tuple is author, kind and time.
CEmendInfo History(std::initializer_list<std::tuple<std::string, int16_t, double>> entries) {
  CEmendInfo history;
  for (const auto& [author, kind, time] : entries) history.Append(author, kind, time);
  return history;
}

Material MakeMaterial() {
  Material m;
  for (const char* phrase : {
           "本合同自双方签字之日起生效",
           "甲方应当按期支付全部货款",
           "乙方负责产品的运输和保险",
           "会议纪要已经整理完毕",
           "请各部门于本周五前提交报告",
           "第三季度销售额比去年同期增长",
           "根据公司章程的有关规定",
           "技术部门将在下个月完成系统升级",
           "财务报表应当真实准确完整",
           "办公地点位于市中心",
           "全体员工须遵守安全操作规程",
           "项目进度",
           "质量标准",
           "附件一",
           "说明如下",
           "双方协商一致",
           "验收合格后",
           "不可抗力",
           "违约责任",
           "争议解决方式",
       }) {
    m.chinese.push_back(Gbk(phrase));
  }
  m.latin = {"ISO 9001", "Vantre", "PDF",          "2024-03-15",  "No. 1234",
             "A4",       "100 kg", "USD 2,500.00", "Section 7.2", "office@example.com",
             "Q3",       "CPU",    "OK",           "v2.1",        "(see note 3)",
             "RMB"};
  m.song = Gbk("宋体");
  m.hei = Gbk("黑体");
  m.kai = Gbk("楷体");
  m.fang = Gbk("仿宋");
  m.authors = {Gbk("张三"), Gbk("李四"), Gbk("王五")};

  // Plain runs dominate, as in real text; the others each appear now and then.
  CharFormat plain;
  // With five plain entries among thirteen, a uniform pick is plain about 5 times in 13; each of
  // the eight others comes up about once in 13.
  m.chinese_formats.assign(5, plain);
  CharFormat f;
  f.FontColor = Rgb(255, 0, 0);
  m.chinese_formats.push_back(f);
  f = CharFormat{};
  f.Weight = 700;
  m.chinese_formats.push_back(f);
  f = CharFormat{};
  f.FontName = m.kai;
  f.FontNum = -8;
  m.chinese_formats.push_back(f);
  f = CharFormat{};
  f.UnderLine = 1;
  f.FontColor = Rgb(0, 0, 192);
  m.chinese_formats.push_back(f);
  f = CharFormat{};
  f.SenGroundColor = Rgb(255, 255, 0);
  m.chinese_formats.push_back(f);
  f = CharFormat{};
  f.FontName = m.fang;
  f.CharMargin = 2;
  f.FontNum = 12;
  m.chinese_formats.push_back(f);
  f = CharFormat{};
  f.Emend = History({{m.authors[0], kEmendInsert, 45366.375}}).Clone();
  m.chinese_formats.push_back(f);
  f = CharFormat{};
  f.Emend = History({{m.authors[1], kEmendInsert, 45366.5}, {m.authors[2], kEmendDelete, 45367.25}})
                .Clone();
  m.chinese_formats.push_back(f);

  f = CharFormat{};
  f.FontName = "Times New Roman";
  // Times New Roman with no other settings fills three of the eight Latin entries.
  m.latin_formats.assign(3, f);
  f = CharFormat{};
  f.FontName = "Arial";
  f.Weight = 700;
  m.latin_formats.push_back(f);
  f = CharFormat{};
  f.FontName = "Courier New";
  f.FontNum = 10;
  m.latin_formats.push_back(f);
  m.latin_formats.push_back(plain);
  f = CharFormat{};
  f.FontName = "Times New Roman";
  f.Italic = 1;
  f.CharScale = 75;
  m.latin_formats.push_back(f);
  f = CharFormat{};
  f.FontName = "Times New Roman";
  f.Emend = History({{m.authors[2], kEmendInsert, 45370.125}}).Clone();
  m.latin_formats.push_back(f);

  m.heading.FontName = m.hei;
  m.heading.FontNum = -6;
  m.heading.Weight = 700;
  return m;
}

const Material& Materials() {
  // Built on the first call and kept for the life of the program; FillColumn holds pointers into
  // its format vectors across runs, and this lifetime keeps them valid.
  static const Material material = MakeMaterial();
  return material;
}

// Height of a format's characters in 0.1 mm.
int32_t CharHeight(const CharFormat& format) { return std::max(1, (format.FontHeight() + 5) / 10); }

// Fills an empty column with `rowCount` rows laid out top-down with plausible rectangles.
void FillColumn(CTextObj& column, Random& rng, int rowCount) {
  const Material& m = Materials();
  const TextBoxFormat& box = column.box_format();
  const int32_t innerWidth =
      std::max<int32_t>(column.GetRect().Width() - box.LeftMargin - box.RightMargin, 200);
  const int32_t fullChars = std::max(4, innerWidth * 10 / kDefaultFontHeight);
  int32_t y = box.TopMargin;
  int rowsLeft = 0;
  bool heading = false;
  RowFormat paragraph;
  for (int r = 0; r < rowCount; ++r) {
    const bool starts = rowsLeft == 0;
    // A paragraph begins once the previous one has used up its rows. A heading, about one time in
    // seven, is a single centred row. Otherwise a body paragraph of 3 to 8 rows is drawn, with
    // first-line indent 2, left alignment one time in five and LineSpace 30 one time in six.
    if (starts) {
      heading = rng.Below(7) == 0;
      rowsLeft = heading ? 1 : 3 + rng.Below(6);
      paragraph = RowFormat{};
      if (heading) {
        paragraph.Alignment = kAlignCenter;
        paragraph.LineSpace = 40;
      } else {
        paragraph.FirstLineIndent = 2;
        if (rng.Below(5) == 0) paragraph.Alignment = kAlignLeft;
        if (rng.Below(6) == 0) paragraph.LineSpace = 30;
      }
    }
    --rowsLeft;
    const bool lastOfParagraph = rowsLeft == 0;

    auto row = std::make_unique<CTextRow>();
    row->mutable_format() = paragraph;
    // The first row of a body paragraph is offset by the width of two default-height Chinese
    // characters.
    int32_t x = starts && !heading ? 2 * kDefaultFontHeight / 10 : 0;
    // Target length in characters: a heading gets 6 to 11, a paragraph's last row a quarter to
    // three quarters of fullChars, other rows three fifths to about 85 percent. With fullChars 40
    // the last row gets 10 to 29 and the others 24 to 33.
    int target = heading           ? 6 + rng.Below(6)
                 : lastOfParagraph ? fullChars / 4 + rng.Below(fullChars / 2)
                                   : fullChars * 3 / 5 + rng.Below(fullChars / 4);
    int chars = 0;
    // Each row opens in Chinese three times in four.
    bool chinese = rng.Below(4) != 0;
    int32_t rowHeight = 0;
    const CharFormat* lastChinese = nullptr;
    while (chars < target) {
      // Chinese text now and then interrupted by a Latin word, often going on in the format it had.
      const CharFormat& format =
          heading ? m.heading
          : chinese
              ? (lastChinese && rng.Below(2) == 0
                     ? *lastChinese
                     : m.chinese_formats[rng.Below(static_cast<int>(m.chinese_formats.size()))])
              : m.latin_formats[rng.Below(static_cast<int>(m.latin_formats.size()))];
      const std::string& phrase = chinese ? m.chinese[rng.Below(static_cast<int>(m.chinese.size()))]
                                          : m.latin[rng.Below(static_cast<int>(m.latin.size()))];
      std::string stored = chinese ? PlainToStored(phrase) : SingleByteToStored(phrase);
      const int32_t height = CharHeight(format);
      // Stored text has two bytes per character unit, so units is half its size; a Chinese unit is
      // as wide as the format's height and a Latin one half that, each plus CharMargin.
      const int32_t perChar = (chinese ? height : height / 2) + format.CharMargin;
      int32_t units = static_cast<int32_t>(stored.size() / 2);
      // A phrase that would pass the right edge ends the row if the row already has a run. On an
      // empty row it is cut to the units that fit, keeping at least one, so every row gets some
      // text and the loop always advances.
      if (x + units * perChar > innerWidth) {
        if (row->RunCount() > 0) break;
        units = std::max<int32_t>(1, (innerWidth - x) / perChar);
        stored.resize(static_cast<size_t>(units) * 2);
      }
      CSentence* last = row->RunAt(row->RunCount() - 1);
      // Merging needs the same format and the same script: IsLatin() differs from chinese exactly
      // when both are Latin or both are Chinese. The merged run grows only at its right edge.
      if (last && last->format() == format && last->IsLatin() != chinese) {
        // The layout keeps neighbours of one format and script in one run.
        CRect r = last->GetRect();
        last->SetText(last->text() + stored);
        last->SetRectRaw(r.left, r.top, r.right + units * perChar, r.bottom);
      } else {
        // Only a new first run on a paragraph's first row gets the two-byte prefix. It is added
        // after units was counted, so it takes no width in the run's rectangle.
        if (row->RunCount() == 0 && starts) stored.insert(0, std::string("\x0D\x00", 2));
        auto run = std::make_unique<CSentence>(CRect{x, 0, x + units * perChar, height},
                                               std::move(stored));
        run->SetFormat(format);
        row->AppendRun(std::move(run));
      }
      if (chinese) lastChinese = &format;
      x += units * perChar;
      chars += units;
      rowHeight = std::max(rowHeight, height);
      // After a Latin run the next one is always Chinese, and the short-circuit means no number is
      // drawn; after a Chinese run it stays Chinese two times in three. Changing this expression
      // changes every later draw and so every generated document.
      if (!heading) chinese = !chinese || rng.Below(3) != 0;
    }
    // Runs of different sizes sit on the row's bottom line.
    for (const auto& run : row->runs()) {
      CRect rr = run->GetRect();
      // Each run keeps its height but is moved so that its bottom meets the row's tallest run: a
      // run of height 4 in a row of height 6 spans 2 to 6.
      run->SetRectRaw(rr.left, rowHeight - rr.Height(), rr.right, rowHeight);
    }
    row->SetRectRaw(box.LeftMargin, y, box.LeftMargin + innerWidth, y + rowHeight);
    // Rows stack downward with a gap of a quarter of LineSpace: 40 adds 10 and 30 adds 7.
    y += rowHeight + paragraph.LineSpace / 4;
    column.AppendRow(std::move(row));
  }
}

// One row of one run each; the rectangles follow the text's length.
void AddRows(CTextObj& text, const std::vector<std::pair<std::string, CharFormat>>& lines) {
  int32_t y = text.box_format().TopMargin;
  for (const auto& [plain, format] : lines) {
    std::string stored = PlainToStored(plain);
    const int32_t height = CharHeight(format);
    // Every unit gets the full format height as its width, whatever its script.
    const int32_t width = static_cast<int32_t>(stored.size() / 2) * height;
    auto row = std::make_unique<CTextRow>(
        CRect{text.box_format().LeftMargin, y, text.box_format().LeftMargin + width, y + height});
    auto run = std::make_unique<CSentence>(CRect{0, 0, width, height}, std::move(stored));
    run->SetFormat(format);
    row->AppendRun(std::move(run));
    text.AppendRow(std::move(row));
    // The next row starts 5 below the bottom of this one.
    y += height + 5;
  }
}

// Sets the object's text layer and name before the page takes ownership, and returns what
// AddObject gives back for the placed object.
CBasicObj* Place(CTablePage& page, std::unique_ptr<CBasicObj> object, bool above,
                 const std::string& name) {
  if (above) {
    object->SetAboveText();
  } else {
    object->SetBelowText();
  }
  object->SetObjectName(name);
  return page.AddObject(nullptr, std::move(object));
}

// Every column of every page is emptied and refilled with `rows` rows, each from its own generator
// seeded with seed + 31 * page + flow_index. Seed 1000 on page 2, column 3 gives 1065. Columns
// don't depend on each other's draws, but they do depend on flow_index, so NumberTextFlow must run
// first.
void FillBody(CWorkForm& sheet, uint64_t seed, int rows) {
  for (int p = 0; p < sheet.PageCount(); ++p) {
    for (const auto& column : sheet.PageAt(p)->text_flow()) {
      column->ClearRows();
      Random rng(seed + static_cast<uint64_t>(p) * 31 +
                 static_cast<uint64_t>(column->flow_index()));
      FillColumn(*column, rng, rows);
    }
  }
}

void BuildContractSheet(CWorkForm& sheet) {
  const Material& m = Materials();
  sheet.SheetName = Gbk("合同正文");
  while (sheet.PageCount() < 3) sheet.NewPage();
  // Numbering comes after the last NewPage, so every column has its flow_index before FillBody
  // seeds from it.
  sheet.NumberTextFlow();
  FillBody(sheet, 1000, kRichRowsPerColumn);
  sheet.SheetPassword = "Contract-01";
  sheet.watermark.String = Gbk("机密文件");
  sheet.watermark.FontName = m.hei;
  sheet.watermark.FontSize = 6000;
  sheet.watermark.Color = Rgb(255, 128, 128);
  sheet.watermark.HorDraw = 0;

  CTablePage& first = *sheet.PageAt(0);
  // A locked, hatched text box above the text whose three rows each carry a different format:
  // large, revised by three entries, and green with two entries.
  auto box = std::make_unique<CTextObj>(CRect{1150, 260, 1880, 620});
  box->SetNoFill(0);
  box->SetFillColor(Rgb(230, 245, 255));
  box->SetFillPattern(2);
  box->SetHatchColor(Rgb(0, 0, 128));
  box->SetLock(1);
  TextBoxFormat& format = box->mutable_box_format();
  format.LeftMargin = 20;
  format.TopMargin = 10;
  format.RightMargin = 20;
  format.BoxText1 = Gbk("客户");
  format.MenuReplace = 0;
  format.FieldName = Gbk("甲方名称");
  format.RowLines = 1;
  format.RowLineColor = Rgb(128, 128, 128);
  format.QuickMenu = Gbk("甲方|乙方|丙方");
  CharFormat revised;
  revised.Emend = History({{m.authors[0], kEmendInsert, 45366.375},
                           {m.authors[1], kEmendDelete, 45366.625},
                           {m.authors[2], kEmendInsert, 45368.0}})
                      .Clone();
  CharFormat deleted;
  deleted.FontColor = Rgb(0, 128, 0);
  deleted.Emend =
      History({{m.authors[1], kEmendInsert, 45367.5}, {m.authors[0], kEmendDelete, 45367.75}})
          .Clone();
  CharFormat large;
  large.FontName = m.hei;
  large.FontNum = -4;
  large.TextEffect = 1;
  AddRows(*box, {{Gbk("甲方：万创科技有限公司"), large},
                 {Gbk("地址：市中心大道八号"), revised},
                 {Gbk("联系人：张三"), deleted}});
  Place(first, std::move(box), true, "Obj1");

  auto frame = std::make_unique<CTextFrame>(CRect{200, 1500, 1000, 1900});
  frame->set_side_flags({1, 0, 1, 0});
  frame->set_border_style(0);
  frame->set_border_color(Rgb(255, 0, 0));
  frame->set_border_width(4);
  frame->SetNoPrint(1);
  frame->set_round_type(1);
  frame->set_round_margins({30, 10, 30, 10});
  CharFormat italic;
  italic.Italic = 1;
  italic.SenType = 1;
  AddRows(*frame, {{Gbk("注：以上条款双方均已阅读"), CharFormat{}}, {"Note 1", italic}});
  Place(first, std::move(frame), false, "Obj2");

  auto seal = std::make_unique<CRotateChar>(CPoint{1500, 2300});
  seal->SetText(Gbk("合同专用章"));
  seal->SetAngle(450);
  seal->SetFontName(nullptr, m.kai);
  seal->SetFontNum(nullptr, -4);
  seal->SetWeight(nullptr, 700);
  seal->SetItalic(nullptr, 1);
  seal->SetUnderLine(nullptr, 1);
  seal->SetCharScale(nullptr, 120);
  seal->set_round_type(2);
  seal->set_round_margins({15, 15, 15, 15});
  Place(first, std::move(seal), true, "Obj3");

  CTablePage& second = *sheet.PageAt(1);
  auto single = std::make_unique<CSingleRowText>(CRect{300, 400, 1100, 460});
  single->set_frame_kind(kFrameNone);
  AddRows(*single, {{Gbk("单行文本 Single row"), CharFormat{}}});
  Place(second, std::move(single), true, "Obj4");

  auto rotated = std::make_unique<CRotateRow>(CRect{600, 1200, 1400, 1260});
  rotated->SetAngle(-450);
  rotated->set_border_style(1);
  CharFormat red;
  red.FontColor = Rgb(255, 0, 0);
  AddRows(*rotated, {{Gbk("旋转的一行"), red}});
  Place(second, std::move(rotated), false, "Obj5");
  // Five objects were named Obj1 to Obj5, so the counter is 5.
  sheet.ObjectCounter = 5;
}

void BuildTwoColumnSheet(CWorkForm& sheet) {
  sheet.PageColNum = 2;
  sheet.PageColInterval = 80;
  sheet.PageColLineType = 1;
  sheet.PageColLineWidth = 2;
  sheet.PageColLineColor = Rgb(0, 0, 255);
  // The column settings are all assigned before BuildTextColumns lays out page 0; the second page
  // follows, and every column is numbered before FillBody.
  sheet.BuildTextColumns(sheet.PageAt(0));
  sheet.NewPage();
  sheet.NumberTextFlow();
  FillBody(sheet, 2000, kRichRowsPerColumn);

  auto box = std::make_unique<CTextObj>(CRect{400, 2200, 1700, 2500});
  CharFormat bold;
  bold.Weight = 700;
  AddRows(*box, {{Gbk("两栏排版的说明"), bold}, {Gbk("正文分为左右两栏"), CharFormat{}}});
  Place(*sheet.PageAt(1), std::move(box), false, "Obj1");
  sheet.ObjectCounter = 1;
}

void BuildAppendixSheet(CWorkForm& sheet) {
  // All page setup fields are assigned first and then applied together by ApplyPageSetup; no body
  // text is generated for this sheet.
  sheet.PageWidth = 2970;
  sheet.PageHeight = 2100;
  sheet.PageOrient = 2;
  sheet.SetMargins(250, 180, 250, 180);
  sheet.BackColor = Rgb(255, 250, 240);
  sheet.ZoomMode = 2;
  sheet.ZoomPercent = 75;
  sheet.PageNumFormat = 2;
  sheet.PageNumPos = 3;
  sheet.PageNumStart = 5;
  sheet.PageNumSkipFirst = 1;
  sheet.PageHeadMargin = 120;
  sheet.PageFootMargin = 130;
  sheet.KeptValue1 = 7;
  sheet.PageColOrient = 0;
  sheet.ShowTotalPages = 1;
  sheet.PageNumBelowFooter = 1;
  sheet.SheetPassword = "Zz9";
  sheet.ApplyPageSetup();

  auto mark = std::make_unique<CRotateChar>(CPoint{2500, 200});
  mark->SetText(Gbk("附"));
  mark->SetAngle(900);
  Place(*sheet.PageAt(0), std::move(mark), true, "Obj1");
  sheet.ObjectCounter = 1;
}

// Lines of the description; texts are shown as UTF-8.
class Describer {
 public:
  // Returns everything written so far without clearing the buffer.
  std::string Take() { return out_.str(); }

  void Document(const CVexaData& doc) {
    // One line for the document, one for each info record, then each sheet in order.
    out_ << "document HeaderFlag=" << doc.HeaderFlag << " FormatVersion=" << doc.FormatVersion
         << " HeaderCode=" << doc.HeaderCode << " SheetCounter=" << doc.SheetCounter
         << " FilePassword=" << Quote(doc.FilePassword) << " ProtectMode=" << doc.ProtectMode
         << " ProtectPassword=" << Quote(doc.ProtectPassword)
         << " Signature=" << Quote(doc.Signature) << "\n";
    for (const auto& info : doc.doc_infos()) {
      out_ << "info Version=" << info->Version << " Title=" << Quote(info->Title)
           << " Author=" << Quote(info->Author) << " Company=" << Quote(info->Company)
           << " Keywords=" << Quote(info->Keywords) << " Remark=" << Quote(info->Remark)
           << " Category=" << Quote(info->Category)
           << " LastModifiedBy=" << Quote(info->LastModifiedBy)
           << " InfoText=" << Quote(info->InfoText) << " InfoList=" << info->InfoList.size()
           << " TrackRevisions=" << info->TrackRevisions << " InfoText2=" << Quote(info->InfoText2)
           << "\n";
    }
    for (const auto& sheet : doc.sheets()) Sheet(*sheet);
  }

 private:
  // Texts are held as GBK in the model and shown as quoted UTF-8.
  static std::string Quote(const std::string& gbk) { return "\"" + GbkToUtf8(gbk) + "\""; }
  static std::string Rect(const CRect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
  }

  void Sheet(const CWorkForm& s) {
    out_ << "sheet Id=" << s.SheetId << " Name=" << Quote(s.SheetName)
         << " BackPicture=" << (s.BackPicture != nullptr) << " Page=" << s.PageWidth << "x"
         << s.PageHeight << " Orient=" << s.PageOrient << " Margins="
         << Rect({s.PageLeftMargin, s.PageTopMargin, s.PageRightMargin, s.PageBottomMargin})
         << " BackColor=" << s.BackColor << " Zoom=" << s.ZoomMode << "/" << s.ZoomPercent
         << " Header=" << (s.Header != nullptr) << " Footer=" << (s.Footer != nullptr)
         << " PageNum=" << s.PageNumFormat << "/" << s.PageNumPos << "/" << s.PageNumStart << "/"
         << s.PageNumSkipFirst << " HeadFoot=" << s.PageHeadMargin << "/" << s.PageFootMargin
         << " KeptValue1=" << s.KeptValue1 << " Columns=" << s.PageColNum << "/"
         << s.PageColInterval << "/" << s.PageColLineType << "/" << s.PageColLineWidth << "/"
         << s.PageColLineColor << "/" << s.PageColOrient
         << " SheetPassword=" << Quote(s.SheetPassword)
         << " Watermark=" << Quote(s.watermark.String) << "/" << Quote(s.watermark.FontName) << "/"
         << s.watermark.FontSize << "/" << s.watermark.Color << "/" << s.watermark.HorDraw
         << " ObjectCounter=" << s.ObjectCounter << " ShowTotalPages=" << s.ShowTotalPages
         << " PageNumBelowFooter=" << s.PageNumBelowFooter << "\n";
    // Header and footer come before the pages; an absent one writes nothing.
    HeadFoot(s.Header.get(), " header");
    HeadFoot(s.Footer.get(), " footer");
    for (const auto& page : s.pages()) {
      out_ << " page " << Rect(page->GetRect()) << " Lock=" << page->GetLock()
           << " NoPrinte=" << page->GetNoPrint() << " columns=" << page->text_flow().size()
           << " objects=" << page->objects().size() << "\n";
      for (const auto& column : page->text_flow()) Object(*column, "  column");
      // The stored order: the objects above the text, then those below, each in drawing order.
      for (int above = 1; above >= 0; --above) {
        for (const auto& object : page->objects()) {
          if (object->IsAboveText() == (above == 1)) Object(*object, above ? "  above" : "  below");
        }
      }
    }
  }

  void HeadFoot(const CBasicObj* o, const char* label) {
    if (!o) return;
    Object(*o, label);
    // Only a CPageHeadFoot adds its header flag and child count, and its children are printed as
    // objects at a deeper indent.
    if (const auto* frame = DynamicCast<CPageHeadFoot>(o)) {
      out_ << "   is_header=" << frame->is_header() << " children=" << frame->ChildCount() << "\n";
      for (const auto& child : frame->children()) Object(*child, "   child");
    }
  }

  void Object(const CBasicObj& o, const char* label) {
    out_ << label << " " << o.GetClassInfo().name << " " << Rect(o.GetRect())
         << " Lock=" << o.GetLock() << " NoPrinte=" << o.GetNoPrint()
         << " NoFill=" << o.GetNoFill();
    if (o.GetNoFill() == 0) {
      out_ << " Fill=" << o.GetFillColor() << "/" << o.GetFillPattern() << "/" << o.GetHatchColor()
           << " FillPicture=" << (o.GetFillPicture() != nullptr);
    }
    out_ << " Wrap=" << o.round_type() << Rect(o.round_margins()) << " Angle=" << o.GetAngle()
         << "\n";
    // These checks are independent: an object that matches several casts prints every matching
    // block, and a text object's rows follow last.
    if (const auto* frame = DynamicCast<CTextFrame>(&o)) {
      out_ << "   frame sides=" << Rect(frame->side_flags()) << " border=" << frame->border_style()
           << "/" << frame->border_color() << "/" << frame->border_width()
           << " kind=" << frame->frame_kind() << " link=" << frame->linked_object() << "\n";
    }
    if (const auto* rotated = DynamicCast<CRotateChar>(&o)) {
      out_ << "   rotated text=" << Quote(rotated->GetText())
           << " face=" << Quote(rotated->GetFontName()) << " size=" << rotated->GetFontNum()
           << " weight=" << rotated->GetWeight() << " italic=" << rotated->GetItalic()
           << " underline=" << rotated->GetUnderLine() << " strike=" << rotated->GetDeleteLine()
           << " scale=" << rotated->GetCharScale() << " kept=" << rotated->kept_value1() << "/"
           << rotated->kept_value2() << "\n";
    }
    if (const auto* text = DynamicCast<CTextObj>(&o)) Text(*text);
  }

  void Text(const CTextObj& t) {
    const TextBoxFormat& b = t.box_format();
    out_ << "   box flow=" << t.flow_index() << " margins=" << b.LeftMargin << "/" << b.TopMargin
         << "/" << b.RightMargin << " BoxText1=" << Quote(b.BoxText1)
         << " MenuReplace=" << b.MenuReplace << " FieldName=" << Quote(b.FieldName)
         << " RowLines=" << b.RowLines << "/" << b.RowLineColor
         << " QuickMenu=" << Quote(b.QuickMenu) << " rows=" << t.RowCount() << "\n";
    for (const auto& row : t.rows()) {
      const RowFormat& f = row->format();
      out_ << "    row " << Rect(row->GetRect()) << " LineSpace=" << f.LineSpace
           << " Alignment=" << f.Alignment << " VerAlignment=" << f.VerAlignment
           << " FirstLineIndent=" << f.FirstLineIndent << "\n";
      for (const auto& run : row->runs()) Run(*run);
    }
  }

  void Run(const CSentence& run) {
    const CharFormat& f = run.format();
    out_ << "     run " << Rect(run.GetRect()) << " text=" << Quote(StoredToPlain(run.text()))
         << " bytes=" << run.ByteLength() << " face=" << Quote(f.FontName) << " size=" << f.FontNum
         << " color=" << f.FontColor << " weight=" << f.Weight << " italic=" << f.Italic
         << " spacing=" << f.CharMargin << " underline=" << f.UnderLine
         << " strike=" << f.DeleteLine << " scale=" << f.CharScale << " script=" << f.SenType
         << " macro=" << Quote(f.SenMacro) << " inline=" << (f.FollowObj != nullptr)
         << " background=" << f.SenGroundColor << " effect=" << f.TextEffect << "\n";
    if (f.Emend) {
      for (const auto& e : f.Emend->entries) {
        out_ << "      revision " << Quote(e->author) << " kind=" << e->kind
             << " time=" << std::setprecision(17) << e->time << std::setprecision(6) << "\n";
      }
    }
  }

  std::ostringstream out_;
};

}  // namespace

std::unique_ptr<CVexaData> MakeMixedTextDocument(int pages) {
  auto doc = std::make_unique<CVexaData>();
  CWorkForm& sheet = *doc->SheetAt(0);
  // The sheet starts with one page; for `pages` of 1 or less it keeps that one, otherwise pages -
  // 1 are added.
  for (int p = 1; p < pages; ++p) sheet.NewPage();
  sheet.NumberTextFlow();
  FillBody(sheet, 1, 40);
  // Marked unmodified so that the built state counts as the document's starting state; the other
  // builders end the same way.
  doc->SetModified(false);
  return doc;
}

std::vector<std::string> RichDocumentSheetNames() {
  return {Gbk("合同正文"), Gbk("两栏排版"), Gbk("附表")};
}

std::unique_ptr<CVexaData> MakeRichDocument(const std::string& filePassword) {
  auto doc = std::make_unique<CVexaData>();
  // The first name is also the one BuildContractSheet gives sheet 0; the other two are passed to
  // AddSheet.
  const std::vector<std::string> names = RichDocumentSheetNames();
  BuildContractSheet(*doc->SheetAt(0));
  BuildTwoColumnSheet(*doc->AddSheet(names[1]));
  BuildAppendixSheet(*doc->AddSheet(names[2]));
  // Three sheets exist now, matching SheetCounter.
  doc->SheetCounter = 3;
  doc->FilePassword = filePassword;
  doc->ProtectMode = 2;
  doc->ProtectPassword = Gbk("保护口令");

  CDocInfo& info = doc->DocumentInfo();
  info.Title = Gbk("供货合同");
  info.Author = Gbk("张三");
  info.Company = Gbk("万创科技有限公司");
  info.Keywords = Gbk("合同;供货");
  info.Remark = Gbk("第二稿");
  info.Category = Gbk("法律文书");
  info.LastModifiedBy = Gbk("李四");
  info.Version = 2.5f;
  info.TrackRevisions = 1;
  // InfoText is plain ASCII and is left unconverted; the other info texts are GBK.
  info.InfoText = "kept as read";
  info.InfoText2 = Gbk("张三,255;李四,16711680");
  doc->SetModified(false);
  return doc;
}

namespace {

// Turns the fill on with the given colour and pattern (none by default) and a fixed hatch colour,
// then hands the same object back so that it can wrap a make_unique call.
std::unique_ptr<CBasicObj> Filled(std::unique_ptr<CBasicObj> object, COLORREF color,
                                  int32_t pattern = kNoPattern) {
  object->SetNoFill(0);
  object->SetFillColor(color);
  object->SetFillPattern(pattern);
  object->SetHatchColor(0x00404040);
  return object;
}

std::unique_ptr<CBasicObj> ArrowLine(CRect r, int32_t style, int32_t start, int32_t end) {
  auto line = std::make_unique<CArrowLine>(r);
  line->SetLineStyle(style);
  line->SetLineColor(0x00800000);
  line->SetEndTypes(start, end);
  return line;
}

}  // namespace

std::unique_ptr<CVexaData> MakeHeadedDocument() {
  auto doc = std::make_unique<CVexaData>();
  CWorkForm& sheet = *doc->SheetAt(0);
  // Two pages are added to the default one, giving three.
  sheet.NewPage();
  sheet.NewPage();
  sheet.PageNumFormat = 5;
  sheet.PageNumPos = 4;
  sheet.PageNumSkipFirst = 1;
  sheet.ShowTotalPages = 1;
  CharFormat bold;
  bold.Weight = 700;
  // The header gets one bold row and a filled rectangle as a child; SetHeader then takes it over,
  // so the local header is not used afterwards.
  auto header = CPageHeadFoot::Make(true);
  header->SetRect(200, 90, 1900, 160);
  AddRows(*header, {{Gbk("万创科技 内部文件"), bold}});
  auto mark = std::make_unique<CRectangle>(CRect{1500, 5, 1650, 55});
  mark->SetFillColor(0x000000C0);
  header->AddChild(std::move(mark));
  sheet.SetHeader(std::move(header));
  auto footer = CPageHeadFoot::Make(false);
  footer->SetRect(200, 2800, 1900, 2860);
  AddRows(*footer, {{Gbk("地址：市中心大道八号"), CharFormat{}}});
  sheet.SetFooter(std::move(footer));
  // Body text goes into the first column of page 0; the header and footer belong to the sheet, not
  // to a page.
  AddRows(*sheet.PageAt(0)->text_flow()[0], {{Gbk("正文第一段"), CharFormat{}}});
  return doc;
}

std::unique_ptr<CVexaData> MakeShapesDocument() {
  auto doc = std::make_unique<CVexaData>();
  CTablePage& page = *doc->SheetAt(0)->PageAt(0);
  int n = 0;
  // Names run Shape1, Shape2 and so on in placement order, so n ends as the number of placed
  // objects.
  auto place = [&](std::unique_ptr<CBasicObj> object, bool above = true) {
    Place(page, std::move(object), above, "Shape" + std::to_string(++n));
  };
  // Lines: the styles down the left margin, the end types beside them.
  const int32_t styles[] = {0, 1, 2, 3, 4, 100, 101};
  for (int i = 0; i < 7; ++i) {
    place(ArrowLine({150, 150 + 60 * i, 550, 150 + 60 * i}, styles[i], 0, 0));
    place(ArrowLine({650, 150 + 60 * i, 1000, 150 + 60 * i + 30}, 0, i % 4, i + 1));
  }
  auto plain = std::make_unique<CLine>(CRect{1100, 150, 1300, 550});
  plain->SetLineWidth(6);
  place(std::move(plain));
  // Polylines and curves of the four kinds.
  for (int32_t kind = kOpenPolyline; kind <= kClosedCurve; ++kind) {
    auto poly = std::make_unique<CPolyLine>(kind);
    // Each kind gets its own 450-wide slot, and the same four points are shifted into it.
    const int32_t x = 150 + 450 * kind;
    for (CPoint p : {CPoint{0, 150}, CPoint{100, 0}, CPoint{250, 120}, CPoint{350, 20}})
      poly->AddPoint({x + p.x, 620 + p.y});
    // Only the open kinds get end types; the two closed kinds are filled, the curve with pattern
    // 4.
    if (kind == kOpenPolyline || kind == kOpenCurve) poly->SetEndTypes(3, 2);
    if (kind == kClosedPolygon || kind == kClosedCurve)
      place(Filled(std::move(poly), 0x0080FFFF, kind == kClosedCurve ? 4 : kNoPattern));
    else
      place(std::move(poly));
  }
  // The framed shapes, in two rows.
  for (int32_t shape = kShapeRectangle; shape <= kShapePyramid; ++shape) {
    // Six shapes to a row, 300 apart, with rows 330 apart: the shape numbered 7 lands at (450,
    // 1230).
    const int32_t x = 150 + 300 * (shape % 6), y = 900 + 330 * (shape / 6);
    auto framed = std::make_unique<CDrawRect>(shape, CRect{x, y, x + 250, y + 250});
    framed->SetCorner(60, 60);
    if (shape == kShapeEllipse) framed->SetLineStyle(106);
    // In the 0x00BBGGRR layout, adding 0x1000 per shape raises the green byte by 16: shape 2 gives
    // 0x00C0A040.
    place(Filled(std::move(framed), 0x00C08040 + 0x1000 * static_cast<COLORREF>(shape)));
  }
  place(Filled(std::make_unique<CRectangle>(CRect{1550, 1230, 1900, 1480}), 0x00E0E0FF, 5), false);
  // Chart elements of every kind on a base line.
  for (int32_t kind = kElementColumn; kind <= kElementLinePoint; ++kind) {
    auto element = std::make_unique<CDataRectangle>();
    const int32_t x = 150 + 250 * kind;
    element->SetRect(x, 1900 - 60 * (kind + 2), x + 150, 1900);
    element->SetElementKind(kind);
    element->SetMarkerKind(kind == kElementPoint ? 1 : 3);
    element->SetValues(kind * 10, kind + 1);
    // The digit is ASCII, which GBK keeps as single bytes, so it can be appended between the
    // converted characters.
    element->SetLabel(Gbk("第") + std::to_string(kind) + Gbk("项"));
    place(Filled(std::move(element), 0x004080C0));
  }
  // Circles: full, arc, pie and chord; regular polygons of 3, 5 and 8 sides.
  const int32_t arcs[][3] = {
      {0, 360, kArcOnly}, {30, 300, kArcOnly}, {45, 315, kArcPie}, {200, 60, kArcChord}};
  for (int i = 0; i < 4; ++i) {
    auto circle = std::make_unique<CCircle>();
    circle->SetCentre({250 + 400 * i, 2150}, 150);
    circle->SetArc(arcs[i][0], arcs[i][1], arcs[i][2]);
    // Each row of arcs gives start angle, end angle and arc kind; only the third, the pie, is
    // hatched, with pattern 2.
    place(Filled(std::move(circle), 0x0060C060, i == 2 ? 2 : kNoPattern));
  }
  for (int i = 0; i < 3; ++i) {
    auto polygon = std::make_unique<COutCirPoly>();
    polygon->SetCentre({250 + 400 * i, 2500}, 150);
    // 3, 5 and 8 sides, turned by 0, 150 and 300.
    polygon->SetSides(i == 0 ? 3 : i == 1 ? 5 : 8);
    polygon->SetAngle(150 * i);
    place(Filled(std::move(polygon), 0x00A0A0FF));
  }
  // A group of a rectangle, a circle and a line.
  auto group = std::make_unique<CGroupObj>();
  std::vector<std::unique_ptr<CBasicObj>> members;
  members.push_back(Filled(std::make_unique<CRectangle>(CRect{1400, 2350, 1700, 2650}), 0xFFFFFF));
  auto ring = std::make_unique<CCircle>();
  ring->SetCentre({1550, 2500}, 120);
  members.push_back(std::move(ring));
  members.push_back(ArrowLine({1400, 2350, 1700, 2650}, 0, 1, 1));
  // The three members are handed to the group together, and the group is then placed as one named
  // object.
  group->AddChildren(nullptr, std::move(members));
  place(std::move(group));
  // The objects are named already: a reader then leaves the counter and the names alone.
  doc->SheetAt(0)->ObjectCounter = n;
  doc->SetModified(false);
  return doc;
}

namespace {

// A 24-bit BMP of `width` x `height` pixels: red rising to the right, blue downwards, a green
// diagonal band, so that centring, tiling and stretching each show a different picture.
std::vector<uint8_t> PatternBmp(int32_t width, int32_t height) {
  testing_util::BmpSpec layout;
  layout.width = width;
  layout.height = height;
  // Rows are padded to a multiple of 4 bytes: a width of 5 gives (5 * 24 + 31) / 32 = 4 words, or
  // 16 bytes, and a width of 48 gives exactly 144.
  const int32_t stride = ((width * 24 + 31) / 32) * 4;
  layout.pixels.assign(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // BMP rows are stored bottom-up with each pixel as blue, green, red, so picture row y is
      // stored row height - 1 - y.
      uint8_t* p = &layout.pixels[static_cast<size_t>((height - 1 - y) * stride + 3 * x)];
      p[0] = static_cast<uint8_t>(255 * y / std::max(1, height - 1));
      // Blue grows from 0 at the top to 255 at the bottom, and red likewise from left to right;
      // the green band covers pixels whose x and y differ by less than max(2, width / 8), which is
      // 6 for a width of 48.
      p[1] = std::abs(x - y) < std::max(2, width / 8) ? 200 : 40;
      p[2] = static_cast<uint8_t>(255 * x / std::max(1, width - 1));
    }
  }
  return testing_util::BuildBmp(layout);
}

std::unique_ptr<CImage> Picture(const CRect& rect, std::vector<uint8_t> bmp, int32_t mode,
                                bool framed = false) {
  // framed chooses CFrameImage over a plain CImage; the picture is loaded from the BMP bytes and
  // handed over before the mode is set.
  std::unique_ptr<CImage> image =
      framed ? std::make_unique<CFrameImage>(rect) : std::make_unique<CImage>(rect);
  CDibmap picture;
  picture.LoadFromBytes(std::move(bmp));
  image->SetPicture(nullptr, std::move(picture));
  image->set_picture_mode(mode);
  return image;
}

std::unique_ptr<COleObj> Embedded(const CRect& rect, std::vector<uint8_t> storage) {
  auto item = std::make_unique<COleItem>();
  item->SetStorage(std::move(storage));
  auto object = std::make_unique<COleObj>(rect);
  object->SetItem(std::move(item));
  return object;
}

}  // namespace

std::unique_ptr<CVexaData> MakeDrawingsDocument() {
  auto doc = MakeShapesDocument();
  CWorkForm& sheet = *doc->SheetAt(0);
  CTablePage& page = *sheet.NewPage();
  // Numbering continues from the shapes document's counter, so the new names don't repeat Shape1
  // onwards.
  int n = sheet.ObjectCounter;
  auto place = [&](std::unique_ptr<CBasicObj> object, bool above = true) {
    Place(page, std::move(object), above, "Shape" + std::to_string(++n));
  };
  // The three picture modes side by side, the framed one outlined.
  place(Picture({150, 150, 650, 550}, PatternBmp(48, 32), kPictureCentred));
  place(Picture({750, 150, 1250, 550}, PatternBmp(48, 32), kPictureTiled));
  auto framed = Picture({1350, 150, 1850, 550}, PatternBmp(48, 32), kPictureStretched, true);
  framed->SetLineStyle(1);
  framed->SetLineColor(0x000000C0);
  framed->SetLineWidth(4);
  place(std::move(framed));
  // A photograph as the insertion stores it: decoded into BMP bytes.
  std::vector<uint8_t> photo_bmp;
  const std::vector<uint8_t> jpeg =
      testing_util::EncodeJpeg(64, 48, 3, JCS_RGB, 90, [](int y, std::vector<uint8_t>& row) {
        for (size_t x = 0; x < row.size() / 3; ++x) {
          row[3 * x] = static_cast<uint8_t>(x * 4);
          row[3 * x + 1] = static_cast<uint8_t>(y * 5);
          row[3 * x + 2] = 160;
        }
      });
  // If decoding fails, no photograph is placed and n is not advanced, so every later name and the
  // counter come out one lower.
  if (DecodeJpegToBmp(jpeg, photo_bmp) == JpegResult::Ok)
    place(Picture({150, 700, 650, 1075}, std::move(photo_bmp), kPictureStretched));
  // A Windows metafile, kept as the enhanced metafile it converts to.
  auto metafile = std::make_unique<CWMFFrame>(CRect{750, 700, 1250, 950});
  // The metafile is built with its placement header.
  metafile->meta_file().LoadWmf(testing_util::WmfDrawing().Build(true));
  place(std::move(metafile));
  // Embedded objects: one with a stored picture of itself, one with only its kind.
  place(Embedded({1350, 700, 1850, 950},
                 testing_util::CompoundFile(
                     {{"\001CompObj", testing_util::CompObjStream("Paint Picture")},
                      {"\002OlePres000", testing_util::BitmapPresentation(PatternBmp(40, 20))}})));
  place(Embedded(
      {1350, 1050, 1850, 1300},
      testing_util::CompoundFile({{"\001CompObj", testing_util::CompObjStream("Equation")}})));
  // A rectangle filled with a picture, below the text.
  auto filled = std::make_unique<CRectangle>(CRect{150, 1200, 650, 1600});
  // The fill picture is a separate 16 x 16 tiled image held by the rectangle, not an object of the
  // page, so it gets no name.
  filled->SetFillPicture(Picture({150, 1200, 650, 1600}, PatternBmp(16, 16), kPictureTiled));
  place(std::move(filled), false);
  // The sheet's background picture: pale, so that the pictures on it stand out.
  testing_util::BmpSpec paper;
  paper.width = paper.height = 4;
  // A 4 x 4 picture at 24 bits has 12-byte rows, 48 bytes in all; every third byte, the blue of
  // each pixel, is 0xD8 and the rest are 0xE8.
  paper.pixels.assign(48, 0xE8);
  for (size_t i = 0; i < paper.pixels.size(); i += 3) paper.pixels[i] = 0xD8;
  // The background picture is given an empty rectangle and is not counted in n.
  sheet.SetBackPicture(Picture({}, testing_util::BuildBmp(paper), kPictureTiled));
  sheet.ObjectCounter = n;
  doc->SetModified(false);
  return doc;
}

std::vector<uint8_t> NewDocumentBytes() {
  CVexaData doc;
  // The bytes of a default CVexaData as WriteNativeDocument writes it, with nothing added.
  return WriteNativeDocument(doc);
}

std::vector<uint8_t> NewDocumentStream() {
  CVexaData doc;
  // The default document's first column must already have a row with a run; that run's text
  // becomes 26 single-byte '1' characters in stored form.
  doc.SheetAt(0)->PageAt(0)->text_flow()[0]->RowAt(0)->RunAt(0)->SetText(
      SingleByteToStored(std::string(26, '1')));
  return WriteNativeDocument(doc);
}

std::string DescribeDocument(const CVexaData& doc) {
  Describer describer;
  // A fresh Describer is made on each call, so each result holds only this document.
  describer.Document(doc);
  return describer.Take();
}

}  // namespace vantre::samples
