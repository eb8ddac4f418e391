#include "engine/io/rtf/rtf_reader.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/muldiv.h"
#include "engine/base/progress.h"
#include "engine/io/char_tables.h"
#include "engine/io/document_builder.h"
#include "engine/io/rtf/rtf_tokenizer.h"
#include "engine/pictures/bmp_reader.h"
#include "engine/pictures/ole_presentation.h"

namespace vantre {
namespace {

// How the bytes of text decode: one byte per character, GBK, or Big5 (converted to GBK).
enum class CodePage : uint8_t { SingleByte, Gbk, Big5 };

// Where the text of a group goes.
enum class Destination : uint8_t { Body, FontTable, ColorTable };

// Which characters the associated-font words of the moment speak about.
enum class FontSlot : uint8_t { Low, High, DoubleByte };

constexpr int32_t kDefaultFont = -1;  // the document's default font (\deff)
constexpr int32_t kDefaultHalfPoints = 24;
constexpr int32_t kMaxHalfPoints = 3276;
constexpr int32_t kMaxPageLength = 100000;  // 10 m in 0.1 mm: larger values are nonsense
constexpr int32_t kMaxUnicodeSkip = 16;
constexpr size_t kMaxFaceLength = 128;
constexpr size_t kMaxTableEntries = 32768;

// Tables. Boundaries are twips from the row's left edge; cells come out in 0.1 mm.
constexpr int32_t kDefaultRowHeightTwips = 480;
constexpr int64_t kMaxRowHeightTwips = 31680;    // 22 inches
constexpr int64_t kMaxTableWidthTwips = 113385;  // 2 m
constexpr int32_t kMaxTableHeight = 20000;       // 2 m; a longer table goes on as a new one
constexpr int32_t kNarrowestCell = 12;           // repeated or backward boundaries widen to this
constexpr size_t kMaxCellsPerRow = 64;
constexpr int kMaxRowsPerTable = 1000;
// Cells of all the tables of one document; the text of later cells goes to the body text.
constexpr int kMaxCellsPerDocument = 20000;

enum class CellMerge : uint8_t { None, First, Continued };

struct CellDefinition {
  int32_t right = 0;  // \cellx
  CellMerge merge = CellMerge::None;
  int32_t ver_alignment = kVerAlignTop;
};

struct RowDefinition {
  int32_t left = 0;    // \trleft
  int32_t height = 0;  // \trrh; 0 when absent
  std::vector<CellDefinition> cells;
};

// A cell of the row being read, placed in the table.
struct RowCell {
  CRect rect;
  CellMerge merge = CellMerge::None;
  int32_t ver_alignment = kVerAlignTop;
  int made = -1;  // the builder's number of the cell that holds it, once made
};

struct CharState {
  int32_t weight = 400;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool hidden = false;
  int32_t sen_type = 0;
  int32_t font = kDefaultFont;
  int32_t double_byte_font = kDefaultFont;
  FontSlot slot = FontSlot::Low;
  // The associated words (\af, \afs) after \rtlch speak of right-to-left scripts, which GBK text
  // never is.
  bool right_to_left = false;
  int32_t half_points = kDefaultHalfPoints;
  // The size of double-byte text given by \afs after \dbch; 0: the size of \fs.
  int32_t double_byte_half_points = 0;
  COLORREF color = 0;
};

struct ParaState {
  int32_t alignment = kAlignLeft;
  int32_t ver_alignment = kVerAlignBottom;
  int32_t first_indent = 0;  // twips
  bool in_table = false;     // \intbl
};

struct GroupState {
  CharState chars;
  ParaState para;
  Destination destination = Destination::Body;
  int32_t uc = 1;
};

struct FontEntry {
  std::string face;  // GBK
  int32_t charset = 0;
};

enum class Word : uint8_t {
  Rtf,
  Pict,
  Shppict,
  Nonshppict,
  Object,
  Objdata,
  Objw,
  Objh,
  Deff,
  Ansicpg,
  Deflangfe,
  Paperw,
  Paperh,
  Margl,
  Margr,
  Margt,
  Margb,
  Landscape,
  Fonttbl,
  Colortbl,
  ReadDestination,
  SkipDestination,
  F,
  Fcharset,
  Af,
  Afs,
  Loch,
  Hich,
  Dbch,
  Rtlch,
  Ltrch,
  Red,
  Green,
  Blue,
  Cf,
  Par,
  Pard,
  Ql,
  Qr,
  Qc,
  Fahang,
  Facenter,
  Fi,
  Plain,
  B,
  I,
  Ul,
  Ulnone,
  Strike,
  Sub,
  Super,
  Nosupersub,
  Fs,
  V,
  Tab,
  Emdash,
  Endash,
  Bullet,
  Lquote,
  Rquote,
  Ldblquote,
  Rdblquote,
  Space,
  U,
  Uc,
  Cell,
  Row,
  Bin,
  Trowd,
  Trleft,
  Trrh,
  Cellx,
  Clvmgf,
  Clvmrg,
  Clvertalt,
  Clvertalc,
  Clvertalb,
  Intbl,
  Nestcell,
  Nestrow,
};

const std::unordered_map<std::string_view, Word>& Words() {
  static const std::unordered_map<std::string_view, Word> words = [] {
    std::unordered_map<std::string_view, Word> w = {
        {"rtf", Word::Rtf},
        {"deff", Word::Deff},
        {"ansicpg", Word::Ansicpg},
        {"deflangfe", Word::Deflangfe},
        {"paperw", Word::Paperw},
        {"paperh", Word::Paperh},
        {"margl", Word::Margl},
        {"margr", Word::Margr},
        {"margt", Word::Margt},
        {"margb", Word::Margb},
        {"landscape", Word::Landscape},
        {"fonttbl", Word::Fonttbl},
        {"colortbl", Word::Colortbl},
        {"f", Word::F},
        {"fcharset", Word::Fcharset},
        {"af", Word::Af},
        {"afs", Word::Afs},
        {"loch", Word::Loch},
        {"hich", Word::Hich},
        {"dbch", Word::Dbch},
        {"rtlch", Word::Rtlch},
        {"ltrch", Word::Ltrch},
        {"red", Word::Red},
        {"green", Word::Green},
        {"blue", Word::Blue},
        {"cf", Word::Cf},
        {"par", Word::Par},
        {"line", Word::Par},
        {"pard", Word::Pard},
        {"ql", Word::Ql},
        {"qj", Word::Ql},
        {"qr", Word::Qr},
        {"qc", Word::Qc},
        {"fahang", Word::Fahang},
        {"facenter", Word::Facenter},
        {"fi", Word::Fi},
        {"plain", Word::Plain},
        {"b", Word::B},
        {"i", Word::I},
        {"ulnone", Word::Ulnone},
        {"strike", Word::Strike},
        {"striked", Word::Strike},
        {"sub", Word::Sub},
        {"super", Word::Super},
        {"nosupersub", Word::Nosupersub},
        {"fs", Word::Fs},
        {"v", Word::V},
        {"deleted", Word::V},
        {"tab", Word::Tab},
        {"emdash", Word::Emdash},
        {"endash", Word::Endash},
        {"bullet", Word::Bullet},
        {"lquote", Word::Lquote},
        {"rquote", Word::Rquote},
        {"ldblquote", Word::Ldblquote},
        {"rdblquote", Word::Rdblquote},
        {"emspace", Word::Space},
        {"enspace", Word::Space},
        {"qmspace", Word::Space},
        {"u", Word::U},
        {"uc", Word::Uc},
        {"cell", Word::Cell},
        {"nestcell", Word::Nestcell},
        {"row", Word::Row},
        {"nestrow", Word::Nestrow},
        {"bin", Word::Bin},
        {"pict", Word::Pict},
        {"shppict", Word::Shppict},
        {"nonshppict", Word::Nonshppict},
        {"object", Word::Object},
        {"objdata", Word::Objdata},
        {"objw", Word::Objw},
        {"objh", Word::Objh},
        {"trowd", Word::Trowd},
        {"trleft", Word::Trleft},
        {"trrh", Word::Trrh},
        {"cellx", Word::Cellx},
        {"clvmgf", Word::Clvmgf},
        {"clvmrg", Word::Clvmrg},
        {"clvertalt", Word::Clvertalt},
        {"clvertalc", Word::Clvertalc},
        {"clvertalb", Word::Clvertalb},
        {"intbl", Word::Intbl},
    };
    for (std::string_view ul : {"ul", "ulth", "ulwave", "ulhair", "uldb", "uldash", "uld",
                                "uldashd", "uldashdd", "ulw", "ulthd", "ulthdash", "ulldash",
                                "ulthldash", "ulthdashd", "ulthdashdd", "ulhwave", "ululdbwave"}) {
      w.emplace(ul, Word::Ul);
    }
    // Groups whose content is read as body text (or whose own groups are): understood even when
    // marked optional with "\*".
    for (std::string_view d :
         {"field", "fldrslt", "result", "shp", "shpgrp", "shpinst", "shptxt"}) {
      w.emplace(d, Word::ReadDestination);
    }
    // Groups that hold no body text: document information, styles, lists, revision tables,
    // headers and footers, footnotes, field instructions, bookmarks, index entries, pictures,
    // object data and the alternative renderings of shapes.
    for (std::string_view d : {"bkmkend",      "fchars",
                               "filetbl",      "footnote",
                               "info",         "lchars",
                               "listtable",    "listoverridetable",
                               "objname",      "objclass",
                               "objtime",      "objalias",
                               "objsect",      "pn",
                               "pnseclvl",     "pntext",
                               "revtbl",       "stylesheet",
                               "template",     "userprops",
                               "header",       "footer",
                               "headerl",      "headerr",
                               "footerl",      "footerr",
                               "headerf",      "footerf",
                               "shprslt",      "sp",
                               "fldinst",      "wgrffmtfilter",
                               "bkmkstart",    "xe",
                               "tc",           "tcn",
                               "ftnsep",       "ftnsepc",
                               "ftncn",        "aftnsep",
                               "aftnsepc",     "aftncn",
                               "nonesttables", "datafield",
                               "themedata",    "colorschememapping",
                               "latentstyles", "rsidtbl",
                               "generator",    "xmlnstbl",
                               "mmathPr",      "pgdsctbl",
                               "annotation",   "atnid",
                               "atnauthor",    "atndate",
                               "atnref",       "atrfstart",
                               "atrfend",      "comment",
                               "author",       "operator",
                               "title",        "subject",
                               "keywords",     "doccomm",
                               "company",      "category",
                               "manager",      "hlinkbase",
                               "fontemb",      "fontfile",
                               "falt",         "panose",
                               "protusertbl",  "listpicture",
                               "background",   "do",
                               "blipuid",      "picprop",
                               "docvar",       "formfield",
                               "ud",           "nesttableprops",
                               "private",      "txe",
                               "rxe",          "bxe",
                               "ixe"}) {
      w.emplace(d, Word::SkipDestination);
    }
    return w;
  }();
  return words;
}

bool IsLatinByte(unsigned char c) { return c >= 0x20 && c <= 0x7F; }

class RtfReader {
 public:
  RtfReader(std::span<const uint8_t> data, DocumentBuilder& builder)
      : tokens_(data), builder_(builder) {}

  RtfReadResult Read();
  size_t replaced() const { return replaced_; }

 private:
  GroupState& top() { return stack_.back(); }
  const GroupState& top() const { return stack_.back(); }

  // Reports the bytes read so far every kProgressReportBytes; false once the user cancelled.
  bool KeepGoing() {
    const size_t at = tokens_.position();
    if (at - reported_ < static_cast<size_t>(kProgressReportBytes)) return true;
    reported_ = at;
    cancelled_ = !ReportProgress(static_cast<int64_t>(at), static_cast<int64_t>(tokens_.size()));
    return !cancelled_;
  }
  static RtfReadResult Cancelled() { return {RtfReadStatus::Cancelled, "cancelled"}; }

  RtfReadResult Fail(const char* what) {
    RtfReadResult result{RtfReadStatus::Malformed, what};
    result.detail += " at byte " + std::to_string(tokens_.position());
    return result;
  }

  void HandleText(std::string_view text);
  void HandleHexByte(uint8_t byte);
  // Answers false when the word ends the read with an error (binary data cut short).
  bool HandleWord(const RtfToken& token);
  void HandleSymbol(char symbol);
  // Consumes the rest of the current group, nested groups and binary data included, and closes
  // it. Answers false when the data ends first.
  bool SkipRestOfGroup();
  // Ends a group whose content was consumed by the reader itself.
  void EndConsumedGroup();
  // Reads the rest of a group of hexadecimal (or "\bin") data into `data`; its own control words
  // go to `onWord`, nested groups are passed over. A null `data` skips the data instead (the walk
  // SkipRestOfGroup makes). False when the data ends first.
  template <typename OnWord>
  bool ReadDataGroup(std::vector<uint8_t>* data, OnWord&& onWord);
  // A "\pict" group: the picture goes to the builder, or gives the size of the object whose result
  // it is.
  bool ReadPicture();
  // "\objdata" of an "\object" group: the object goes to the builder when its group closes.
  bool ReadObjectData();
  void CloseGroup();

  // The "\object" group being read (its depth in the group stack; 0 for none) and what it gave.
  size_t object_depth_ = 0;
  ImportedObject object_;
  bool object_has_data_ = false;
  // The "\shppict" group being read (its depth; 0 for none), and whether its picture was refused
  // or left out: then the "\nonshppict" group after it gives the picture in its older form.
  size_t shppict_depth_ = 0;
  bool shppict_refused_ = false;

  size_t replaced_ = 0;
  size_t reported_ = 0;
  bool cancelled_ = false;
  // Text of the body: raw bytes wait in raw_ until their code page decodes them into chars_;
  // chars_ go to the builder when the format may change.
  void SettleRaw();
  void EmitChars();
  void FlushText() {
    SettleRaw();
    EmitChars();
  }
  void EmitSymbol(unsigned char byte);
  void EmitCellSeparator();
  // Paragraph ends wait for what follows them: the last one, before the end of the document, ends
  // the last paragraph instead of beginning an empty one.
  void EmitPendingParagraph();
  void EndText();
  void AppendUnicode(int32_t value);
  void EndParagraph();

  // Tables: the text of cells goes into the cells of a table the builder places in the body text.
  // Nested tables are read flat into the cells of the outer one.
  void OpenTable();
  // Fills the row in progress and ends the table; what follows begins a new paragraph.
  void CloseTable();
  // Called before text or a paragraph end goes out: whether it belongs to the open table, entering
  // the cell it goes into. Text that no cell can take ends the table and goes to the body text.
  bool TableTakesText();
  // Places the cells of a new row from the row definition; false when no row can be made.
  bool StartRow();
  // Makes the cell (or grows the merged cell above) for cell `index` of the row.
  void MakeRowCell(size_t index);
  void FinishRow();
  void LeaveCell();

  void CommitFont();
  void CommitColor();
  std::string DecodeFace(std::string_view raw, CodePage page) const;

  CodePage DocumentPage() const;
  CodePage PageOfFont(int32_t font) const;
  CodePage CurrentPage() const { return PageOfFont(top().chars.font); }
  const FontEntry* FindFont(int32_t font) const;
  void StateChanged() {
    formats_dirty_ = true;
    tokens_.set_double_byte(CurrentPage() != CodePage::SingleByte);
  }
  void RefreshFormats();
  RowFormat MakeRowFormat() const;

  RtfTokenizer tokens_;
  DocumentBuilder& builder_;
  std::vector<GroupState> stack_;
  GroupState last_state_;  // the document group's state once it has closed

  std::string raw_;
  std::string chars_;
  int32_t skip_ = 0;             // fallback characters still to skip after \u
  bool star_ = false;            // the group was marked optional with "\*"
  bool cell_separator_ = false;  // a cell ended; its separator goes before the next text of the row
  struct PendingParagraph {
    RowFormat row;
    CharFormat mark;
  };
  std::optional<PendingParagraph> pending_paragraph_;

  RowDefinition row_definition_;  // the one in effect: from the last \trowd on
  CellDefinition next_cell_;      // properties given for the next \cellx
  bool table_open_ = false;
  bool row_defined_ = false;  // a \trowd came after the last \row
  bool row_open_ = false;     // cells of the row are being read
  bool in_cell_ = false;
  size_t row_cell_ = 0;  // the cell of the row that text goes into next
  std::vector<RowCell> row_;
  std::vector<RowCell> previous_row_;
  int32_t table_bottom_ = 0;
  int32_t row_bottom_ = 0;
  int table_rows_ = 0;
  int cells_made_ = 0;
  bool tables_refused_ = false;  // the document has made as many cells as it may

  std::unordered_map<int32_t, FontEntry> fonts_;
  int32_t default_font_ = 0;
  bool in_font_entry_ = false;
  int32_t entry_font_ = 0;
  int32_t entry_charset_ = 0;
  std::string entry_face_;

  std::vector<COLORREF> colors_;
  int32_t red_ = 0, green_ = 0, blue_ = 0;

  CodePage ansi_page_ = CodePage::SingleByte;
  CodePage language_page_ = CodePage::SingleByte;

  bool formats_dirty_ = true;
  CharFormat latin_format_;
  CharFormat other_format_;
  CharFormat symbol_format_;
};

RtfReadResult RtfReader::Read() {
  RtfToken first = tokens_.Next();
  if (first.kind != RtfTokenKind::GroupStart) return Fail("no RTF group");
  RtfToken magic = tokens_.Next();
  if (magic.kind != RtfTokenKind::ControlWord || magic.text != "rtf")
    return Fail("no \\rtf header");
  stack_.reserve(32);
  stack_.emplace_back();
  StateChanged();

  while (!stack_.empty()) {
    if (!KeepGoing()) return Cancelled();
    RtfToken token = tokens_.Next();
    if (token.kind != RtfTokenKind::ControlSymbol || token.symbol != '*') {
      if (token.kind != RtfTokenKind::ControlWord) star_ = false;
    }
    switch (token.kind) {
      case RtfTokenKind::End:
        EndText();
        return Fail("unbalanced braces: the data ends inside a group");
      case RtfTokenKind::GroupStart:
        if (static_cast<int>(stack_.size()) >= kMaxRtfNesting) {
          EndText();
          return Fail("groups nested too deep");
        }
        if (top().destination == Destination::Body) FlushText();
        skip_ = 0;
        stack_.push_back(stack_.back());
        break;
      case RtfTokenKind::GroupEnd: CloseGroup(); break;
      case RtfTokenKind::Text: HandleText(token.text); break;
      case RtfTokenKind::HexByte: HandleHexByte(token.byte); break;
      case RtfTokenKind::ControlSymbol:
        if (skip_ > 0 && token.symbol != '*') {
          --skip_;
          break;
        }
        HandleSymbol(token.symbol);
        break;
      case RtfTokenKind::ControlWord: {
        if (!HandleWord(token)) {
          if (cancelled_) return Cancelled();
          EndText();
          return Fail("binary data cut short");
        }
        break;
      }
    }
  }
  EndText();
  return {};
}

void RtfReader::EndText() {
  if (!stack_.empty()) FlushText();
  if (table_open_) CloseTable();
  if (pending_paragraph_) {
    builder_.EndText(pending_paragraph_->row);
    pending_paragraph_.reset();
    return;
  }
  builder_.EndText(MakeRowFormat());
}

void RtfReader::EmitPendingParagraph() {
  if (!pending_paragraph_) return;
  builder_.EndParagraph(pending_paragraph_->row, pending_paragraph_->mark);
  pending_paragraph_.reset();
}

template <typename OnWord>
bool RtfReader::ReadDataGroup(std::vector<uint8_t>* data, OnWord&& onWord) {
  if (top().destination == Destination::Body) FlushText();
  int depth = 1;
  int high = -1;  // the first digit of a byte
  for (;;) {
    // A skipped group (a picture's data) can be most of the file.
    if (!KeepGoing()) return false;
    RtfToken token = tokens_.Next();
    switch (token.kind) {
      case RtfTokenKind::End: return false;
      case RtfTokenKind::GroupStart: ++depth; break;
      case RtfTokenKind::GroupEnd:
        if (--depth == 0) {
          EndConsumedGroup();
          return true;
        }
        break;
      case RtfTokenKind::ControlWord:
        if (token.text == "bin" && token.has_param) {
          if (!data) {
            if (!tokens_.SkipBytes(token.param)) return false;
            break;
          }
          std::span<const uint8_t> bytes = tokens_.TakeBytes(token.param);
          if (bytes.size() != static_cast<size_t>(std::max(token.param, 0))) return false;
          if (depth == 1) data->insert(data->end(), bytes.begin(), bytes.end());
        } else if (depth == 1) {
          onWord(token);
        }
        break;
      case RtfTokenKind::Text:
        if (depth != 1 || !data) break;
        for (char ch : token.text) {
          int digit = -1;
          if (ch >= '0' && ch <= '9') digit = ch - '0';
          if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
          if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
          if (digit < 0) continue;  // line ends and blanks between the digits
          if (high < 0) {
            high = digit;
          } else {
            data->push_back(static_cast<uint8_t>(high << 4 | digit));
            high = -1;
          }
        }
        break;
      default: break;
    }
  }
}

bool RtfReader::ReadPicture() {
  const bool alternative = shppict_depth_ != 0 && object_depth_ == 0;
  if (alternative) shppict_refused_ = true;
  struct {
    int32_t w = 0, h = 0, goal_w = 0, goal_h = 0, scale_x = 100, scale_y = 100;
    bool metafile = false, bitmap_words = false, emf = false, png = false, jpeg = false;
  } p;
  std::vector<uint8_t> data;
  const bool ok = ReadDataGroup(&data, [&p](const RtfToken& t) {
    const int32_t v = t.has_param ? t.param : 0;
    if (t.text == "picw") p.w = v;
    if (t.text == "pich") p.h = v;
    if (t.text == "picwgoal") p.goal_w = v;
    if (t.text == "pichgoal") p.goal_h = v;
    if (t.text == "picscalex" && v > 0) p.scale_x = v;
    if (t.text == "picscaley" && v > 0) p.scale_y = v;
    if (t.text == "wmetafile") p.metafile = true;
    if (t.text == "picmap" || t.text == "dibitmap") p.bitmap_words = true;
    if (t.text == "emfblip") p.emf = true;
    if (t.text == "pngblip") p.png = true;
    if (t.text == "jpegblip") p.jpeg = true;
  });
  if (!ok) return false;
  auto scaled = [](int64_t v, int64_t scale, int64_t den) {
    return static_cast<int32_t>(std::clamp<int64_t>(v * scale / den, 0, kMaxPageLength));
  };
  // The size the picture is shown at: its goal (twips) when given, else by its kind.
  CSize size;
  if (p.goal_w > 0 && p.goal_h > 0) {
    size = {scaled(int64_t{p.goal_w} * 254, p.scale_x, 1440 * 100),
            scaled(int64_t{p.goal_h} * 254, p.scale_y, 1440 * 100)};
  }
  ImportedPicture picture;
  if (p.emf || (p.metafile && !p.bitmap_words)) {
    picture.kind =
        p.emf ? ImportedPicture::Kind::EnhancedMetafile : ImportedPicture::Kind::Metafile;
    if (size.cx == 0) size = {scaled(p.w, p.scale_x, 1000), scaled(p.h, p.scale_y, 1000)};
    picture.bytes = std::move(data);
  } else if (p.png || p.jpeg) {
    picture.kind = p.png ? ImportedPicture::Kind::Png : ImportedPicture::Kind::Jpeg;
    if (size.cx == 0)
      size = {scaled(int64_t{p.w} * 254, p.scale_x, 96 * 100),
              scaled(int64_t{p.h} * 254, p.scale_y, 96 * 100)};
    picture.bytes = std::move(data);
  } else {
    std::optional<std::vector<uint8_t>> bmp = BmpFromDib(data);
    if (!bmp) return true;  // a bitmap the rules refuse is left out
    if (size.cx == 0) {
      const std::optional<BmpHeader> header = ReadBmpHeader(*bmp);
      if (!header) return true;
      size = {scaled(int64_t{header->width} * 254, p.scale_x, 96 * 100),
              scaled(int64_t{header->height} * 254, p.scale_y, 96 * 100)};
    }
    picture.kind = ImportedPicture::Kind::Bitmap;
    picture.bytes = std::move(*bmp);
  }
  picture.size = size;
  // The picture of an object's result only tells the object's size.
  if (object_depth_ != 0) {
    if (p.w > 0 && p.h > 0) object_.size = {p.w / 10, p.h / 10};
    return true;
  }
  EmitPendingParagraph();
  if (builder_.AddPicture(picture) && alternative) shppict_refused_ = false;
  return true;
}

bool RtfReader::ReadObjectData() {
  std::vector<uint8_t> data;
  if (!ReadDataGroup(&data, [](const RtfToken&) {})) return false;
  if (object_depth_ == 0) return true;
  object_has_data_ = ReadOle1Object(data, object_.class_name, object_.storage);
  return true;
}

void RtfReader::CloseGroup() {
  // The end of an "\object" group places the object it described.
  if (object_depth_ != 0 && stack_.size() == object_depth_) {
    if (object_has_data_) {
      FlushText();
      EmitPendingParagraph();
      builder_.AddEmbeddedObject(object_);
    }
    object_depth_ = 0;
    object_has_data_ = false;
    object_ = {};
  }
  if (shppict_depth_ != 0 && stack_.size() == shppict_depth_) shppict_depth_ = 0;
  GroupState& group = top();
  if (group.destination == Destination::Body) FlushText();
  if (group.destination == Destination::FontTable && in_font_entry_ && !entry_face_.empty())
    CommitFont();
  const Destination closed = group.destination;
  if (stack_.size() == 1) last_state_ = group;
  stack_.pop_back();
  skip_ = 0;
  if (stack_.empty()) return;
  // A font entry that was a group of its own ends with it.
  if (closed == Destination::FontTable && top().destination == Destination::FontTable)
    in_font_entry_ = false;
  StateChanged();
}

void RtfReader::EndConsumedGroup() {
  if (stack_.size() == 1) last_state_ = stack_.back();
  stack_.pop_back();
  skip_ = 0;
  if (!stack_.empty()) StateChanged();
}

bool RtfReader::SkipRestOfGroup() {
  return ReadDataGroup(nullptr, [](const RtfToken&) {});
}

void RtfReader::HandleText(std::string_view text) {
  if (skip_ > 0) {
    size_t n = std::min<size_t>(static_cast<size_t>(skip_), text.size());
    skip_ -= static_cast<int32_t>(n);
    text.remove_prefix(n);
    if (text.empty()) return;
  }
  switch (top().destination) {
    case Destination::Body:
      if (!top().chars.hidden) raw_.append(text);
      break;
    case Destination::FontTable:
      for (char c : text) {
        if (c == ';') {
          CommitFont();
        } else if (entry_face_.size() < kMaxFaceLength) {
          entry_face_.push_back(c);
        }
      }
      break;
    case Destination::ColorTable:
      for (char c : text) {
        if (c == ';') CommitColor();
      }
      break;
  }
}

void RtfReader::HandleHexByte(uint8_t byte) {
  if (skip_ > 0) {
    --skip_;
    return;
  }
  switch (top().destination) {
    case Destination::Body:
      if (!top().chars.hidden) raw_.push_back(static_cast<char>(byte));
      break;
    case Destination::FontTable:
      if (entry_face_.size() < kMaxFaceLength) entry_face_.push_back(static_cast<char>(byte));
      break;
    case Destination::ColorTable: break;
  }
}

void RtfReader::HandleSymbol(char symbol) {
  switch (symbol) {
    case '*': star_ = true; return;
    case '~':
      if (top().destination == Destination::Body && !top().chars.hidden) raw_.push_back(' ');
      return;
    case '_':
      if (top().destination == Destination::Body && !top().chars.hidden) raw_.push_back('-');
      return;
    default:
      // Optional hyphens, index subentry marks and unknown symbols show nothing.
      return;
  }
}

bool RtfReader::HandleWord(const RtfToken& token) {
  const bool optional = star_;
  star_ = false;
  const auto& words = Words();
  auto found = words.find(token.text);
  if (found == words.end()) {
    if (optional) return SkipRestOfGroup();
    if (skip_ > 0) --skip_;
    return true;
  }
  const Word word = found->second;
  if (optional && word != Word::ReadDestination && word != Word::Fonttbl &&
      word != Word::Colortbl && word != Word::Objdata && word != Word::Shppict) {
    return SkipRestOfGroup();
  }
  if (skip_ > 0 && word != Word::Bin) {
    --skip_;
    return true;
  }
  const int32_t value = token.param;
  const bool has = token.has_param;
  // Words that switch something on take 0 to switch it off.
  const bool on = !has || value != 0;
  GroupState& g = top();
  CharState& c = g.chars;
  ParaState& p = g.para;

  // Character-producing words keep the text in order; every other word may change the format, so
  // the text before it goes out first.
  switch (word) {
    case Word::Tab:
    case Word::Emdash:
    case Word::Endash:
    case Word::Bullet:
    case Word::Lquote:
    case Word::Rquote:
    case Word::Ldblquote:
    case Word::Rdblquote:
    case Word::Space:
    case Word::U:
    case Word::Uc: break;
    default:
      if (g.destination == Destination::Body) FlushText();
      break;
  }

  switch (word) {
    case Word::Rtf: break;
    case Word::Deff:
      if (has) default_font_ = value;
      StateChanged();
      break;
    case Word::Ansicpg:
      ansi_page_ = value == 936   ? CodePage::Gbk
                   : value == 950 ? CodePage::Big5
                                  : CodePage::SingleByte;
      StateChanged();
      break;
    case Word::Deflangfe:
      if (value == 2052) language_page_ = CodePage::Gbk;
      if (value == 1028) language_page_ = CodePage::Big5;
      StateChanged();
      break;
    case Word::Paperw:
    case Word::Paperh:
    case Word::Margl:
    case Word::Margr:
    case Word::Margt:
    case Word::Margb: {
      if (!has) break;
      const int64_t length = int64_t{value} * 254 / 1440;
      const bool paper = word == Word::Paperw || word == Word::Paperh;
      if (length > kMaxPageLength || length < (paper ? 10 : 0)) break;
      const auto v = static_cast<int32_t>(length);
      if (word == Word::Paperw) builder_.SetPageWidth(v);
      if (word == Word::Paperh) builder_.SetPageHeight(v);
      if (word == Word::Margl) builder_.SetPageMargin(PageMargin::Left, v);
      if (word == Word::Margr) builder_.SetPageMargin(PageMargin::Right, v);
      if (word == Word::Margt) builder_.SetPageMargin(PageMargin::Top, v);
      if (word == Word::Margb) builder_.SetPageMargin(PageMargin::Bottom, v);
      break;
    }
    case Word::Landscape: builder_.SetLandscape(); break;
    case Word::Fonttbl:
      g.destination = Destination::FontTable;
      in_font_entry_ = false;
      break;
    case Word::Colortbl:
      g.destination = Destination::ColorTable;
      red_ = green_ = blue_ = 0;
      break;
    case Word::ReadDestination: break;
    case Word::SkipDestination: return SkipRestOfGroup();
    case Word::Pict: return ReadPicture();
    case Word::Shppict:
      shppict_depth_ = stack_.size();
      shppict_refused_ = false;
      break;
    case Word::Nonshppict:
      // Read only in place of a refused picture of the group before.
      if (!shppict_refused_) return SkipRestOfGroup();
      shppict_refused_ = false;
      break;
    case Word::Object:
      object_ = {};
      object_depth_ = stack_.size();
      break;
    case Word::Objdata: return ReadObjectData();
    case Word::Objw:
    case Word::Objh:
      if (object_depth_ != 0 && has && value > 0 && value <= kMaxPageLength * 6) {
        const auto length = static_cast<int32_t>(int64_t{value} * 254 / 1440);
        (word == Word::Objw ? object_.size.cx : object_.size.cy) = length;
      }
      break;
    case Word::F:
      if (g.destination == Destination::FontTable) {
        if (in_font_entry_ && !entry_face_.empty()) CommitFont();
        in_font_entry_ = has;
        entry_font_ = value;
        entry_charset_ = 0;
        entry_face_.clear();
      } else if (g.destination == Destination::Body && has && fonts_.count(value)) {
        c.font = value;
        StateChanged();
      }
      break;
    case Word::Fcharset:
      if (g.destination == Destination::FontTable) entry_charset_ = value;
      break;
    case Word::Af:
      if (c.slot == FontSlot::DoubleByte && !c.right_to_left && has && fonts_.count(value)) {
        c.double_byte_font = value;
        StateChanged();
      }
      break;
    case Word::Afs:
      // Writers that size Chinese apart from Latin text say it here (\dbch\afs48 for 24 points).
      if (c.slot == FontSlot::DoubleByte && !c.right_to_left && has && value >= 1 &&
          value <= kMaxHalfPoints) {
        c.double_byte_half_points = value;
        StateChanged();
      }
      break;
    case Word::Rtlch: c.right_to_left = true; break;
    case Word::Ltrch: c.right_to_left = false; break;
    case Word::Loch: c.slot = FontSlot::Low; break;
    case Word::Hich: c.slot = FontSlot::High; break;
    case Word::Dbch: c.slot = FontSlot::DoubleByte; break;
    case Word::Red:
    case Word::Green:
    case Word::Blue: {
      if (g.destination != Destination::ColorTable) break;
      const int32_t component = std::clamp(value, 0, 255);
      (word == Word::Red ? red_ : word == Word::Green ? green_ : blue_) = component;
      break;
    }
    case Word::Cf:
      if (has && value >= 0 && static_cast<size_t>(value) < colors_.size()) {
        c.color = colors_[static_cast<size_t>(value)];
        StateChanged();
      }
      break;
    case Word::Par:
      if (g.destination == Destination::Body) EndParagraph();
      break;
    case Word::Pard: p = ParaState{}; break;
    case Word::Ql: p.alignment = kAlignLeft; break;
    case Word::Qr: p.alignment = kAlignRight; break;
    case Word::Qc: p.alignment = kAlignCenter; break;
    case Word::Fahang: p.ver_alignment = kVerAlignTop; break;
    case Word::Facenter: p.ver_alignment = kVerAlignMiddle; break;
    case Word::Fi:
      if (has) p.first_indent = value;
      break;
    case Word::Plain:
      c = CharState{};
      StateChanged();
      break;
    case Word::B:
      c.weight = on ? 700 : 400;
      StateChanged();
      break;
    case Word::I:
      c.italic = on;
      StateChanged();
      break;
    case Word::Ul:
      c.underline = on;
      StateChanged();
      break;
    case Word::Ulnone:
      c.underline = false;
      StateChanged();
      break;
    case Word::Strike:
      c.strike = on;
      StateChanged();
      break;
    case Word::Sub:
      c.sen_type = on ? 2 : 0;
      StateChanged();
      break;
    case Word::Super:
      c.sen_type = on ? 1 : 0;
      StateChanged();
      break;
    case Word::Nosupersub:
      c.sen_type = 0;
      StateChanged();
      break;
    case Word::Fs:
      // The size of all text, double-byte text included.
      if (has && value >= 1 && value <= kMaxHalfPoints) {
        c.half_points = value;
        c.double_byte_half_points = 0;
        StateChanged();
      }
      break;
    case Word::V: c.hidden = on; break;
    case Word::Tab:
      if (g.destination == Destination::Body && !c.hidden) raw_.push_back('\t');
      break;
    case Word::Emdash: AppendUnicode(0x2014); break;
    case Word::Endash: AppendUnicode(0x2013); break;
    case Word::Bullet: AppendUnicode(0x2022); break;
    case Word::Lquote: AppendUnicode(0x2018); break;
    case Word::Rquote: AppendUnicode(0x2019); break;
    case Word::Ldblquote: AppendUnicode(0x201C); break;
    case Word::Rdblquote: AppendUnicode(0x201D); break;
    case Word::Space:
      if (g.destination == Destination::Body && !c.hidden) raw_.push_back(' ');
      break;
    case Word::U:
      if (!has) break;
      AppendUnicode(value < 0 ? value + 0x10000 : value);
      skip_ = g.uc;
      break;
    case Word::Uc:
      if (has && value >= 0 && value <= kMaxUnicodeSkip) g.uc = value;
      break;
    case Word::Cell:
      if (g.destination != Destination::Body) break;
      if (TableTakesText()) {
        LeaveCell();
        ++row_cell_;
      } else {
        cell_separator_ = true;
      }
      break;
    case Word::Row:
      if (g.destination != Destination::Body) break;
      if (!table_open_) {
        cell_separator_ = false;
        EndParagraph();
        break;
      }
      LeaveCell();
      if (row_open_) FinishRow();
      row_defined_ = false;
      break;
    case Word::Nestcell:
      if (g.destination == Destination::Body) cell_separator_ = true;
      break;
    case Word::Nestrow:
      if (g.destination == Destination::Body) EndParagraph();
      break;
    case Word::Trowd:
      if (g.destination != Destination::Body) break;
      row_definition_ = RowDefinition{};
      next_cell_ = CellDefinition{};
      if (!table_open_) OpenTable();
      row_defined_ = table_open_;
      break;
    case Word::Trleft: row_definition_.left = value; break;
    case Word::Trrh: row_definition_.height = value; break;
    case Word::Cellx:
      if (row_definition_.cells.size() < kMaxCellsPerRow) {
        next_cell_.right = value;
        row_definition_.cells.push_back(next_cell_);
      }
      next_cell_ = CellDefinition{};
      break;
    case Word::Clvmgf: next_cell_.merge = CellMerge::First; break;
    case Word::Clvmrg: next_cell_.merge = CellMerge::Continued; break;
    case Word::Clvertalt: next_cell_.ver_alignment = kVerAlignTop; break;
    case Word::Clvertalc: next_cell_.ver_alignment = kVerAlignMiddle; break;
    case Word::Clvertalb: next_cell_.ver_alignment = kVerAlignBottom; break;
    case Word::Intbl: p.in_table = true; break;
    case Word::Bin:
      if (has && !tokens_.SkipBytes(value)) return false;
      break;
  }
  return true;
}

void RtfReader::AppendUnicode(int32_t value) {
  if (top().chars.hidden) return;
  if (top().destination == Destination::Body) {
    SettleRaw();
    // A surrogate half stands for a character outside the basic plane, which GBK does not have:
    // the high half gives one "?", the low half nothing.
    if (value >= 0xDC00 && value < 0xE000) return;
    if (!AppendUnicodeAsGbk(chars_, static_cast<uint32_t>(value))) ++replaced_;
  } else if (top().destination == Destination::FontTable) {
    std::string gbk;
    AppendUnicodeAsGbk(gbk, static_cast<uint32_t>(value));
    if (entry_face_.size() + gbk.size() <= kMaxFaceLength) entry_face_ += gbk;
  }
}

void RtfReader::SettleRaw() {
  if (raw_.empty()) return;
  const CodePage page = CurrentPage();
  const size_t size = raw_.size();
  for (size_t i = 0; i < size;) {
    const auto b = static_cast<unsigned char>(raw_[i]);
    if (b < 0x80) {
      chars_.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    if (page != CodePage::SingleByte && b != 0x80 && b != 0xFF && i + 1 < size &&
        IsDoubleByteTrail(static_cast<unsigned char>(raw_[i + 1]))) {
      if (page == CodePage::Big5) {
        AppendBig5AsGbk(chars_, b, static_cast<unsigned char>(raw_[i + 1]));
      } else {
        chars_.push_back(static_cast<char>(b));
        chars_.push_back(raw_[i + 1]);
      }
      i += 2;
      continue;
    }
    // A byte that is not a whole double-byte character is a symbol character.
    EmitChars();
    EmitSymbol(b);
    ++i;
  }
  raw_.clear();
}

void RtfReader::EmitCellSeparator() {
  EmitPendingParagraph();
  if (!cell_separator_) return;
  cell_separator_ = false;
  builder_.AppendText("\t", latin_format_);
}

void RtfReader::EmitChars() {
  if (chars_.empty()) return;
  if (formats_dirty_) RefreshFormats();
  TableTakesText();
  EmitCellSeparator();
  // Latin text and other text take their own faces: a face of Latin letters cannot show Chinese.
  const std::string_view text = chars_;
  size_t start = 0;
  bool latin = IsLatinByte(static_cast<unsigned char>(text[0]));
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const bool isLatin = IsLatinByte(b);
    if (isLatin != latin) {
      builder_.AppendText(text.substr(start, i - start), latin ? latin_format_ : other_format_);
      start = i;
      latin = isLatin;
    }
    i += (b >= 0x81 && b != 0xFF && i + 1 < text.size()) ? 2 : 1;
  }
  builder_.AppendText(text.substr(start), latin ? latin_format_ : other_format_);
  chars_.clear();
}

void RtfReader::EmitSymbol(unsigned char byte) {
  if (formats_dirty_) RefreshFormats();
  TableTakesText();
  EmitCellSeparator();
  const char text[1] = {static_cast<char>(byte)};
  builder_.AppendText(std::string_view(text, 1), symbol_format_);
}

void RtfReader::EndParagraph() {
  FlushText();
  if (formats_dirty_) RefreshFormats();
  TableTakesText();
  cell_separator_ = false;
  EmitPendingParagraph();
  pending_paragraph_ = PendingParagraph{MakeRowFormat(), latin_format_};
}

void RtfReader::OpenTable() {
  if (tables_refused_) return;
  EmitPendingParagraph();
  builder_.BeginTable();
  table_open_ = true;
  row_open_ = in_cell_ = false;
  row_cell_ = 0;
  row_.clear();
  previous_row_.clear();
  table_bottom_ = 0;
  table_rows_ = 0;
}

void RtfReader::CloseTable() {
  if (!table_open_) return;
  LeaveCell();
  if (row_open_) FinishRow();
  builder_.EndTable();
  table_open_ = row_defined_ = false;
  previous_row_.clear();
  // The table stands in a paragraph of its own.
  if (!stack_.empty() && formats_dirty_) RefreshFormats();
  pending_paragraph_ = PendingParagraph{MakeRowFormat(), latin_format_};
}

bool RtfReader::TableTakesText() {
  if (!table_open_) return false;
  if (in_cell_) return true;
  if (!row_open_ && !row_defined_ && !top().para.in_table) {
    CloseTable();
    return false;
  }
  if (!row_open_ && !StartRow()) return false;
  if (row_cell_ < row_.size()) {
    MakeRowCell(row_cell_);
    builder_.EnterTableCell(row_[row_cell_].made);
  } else {
    // More cells than boundaries: the text joins the last cell.
    builder_.EnterTableCell(row_.back().made);
    cell_separator_ = true;
  }
  in_cell_ = true;
  return true;
}

bool RtfReader::StartRow() {
  const RowDefinition& definition = row_definition_;
  if (definition.cells.empty()) {
    CloseTable();
    return false;
  }
  if (cells_made_ + static_cast<int>(definition.cells.size()) > kMaxCellsPerDocument) {
    tables_refused_ = true;
    CloseTable();
    return false;
  }
  int64_t twips =
      definition.height == 0 ? kDefaultRowHeightTwips : std::abs(int64_t{definition.height});
  twips = std::min(twips, kMaxRowHeightTwips);
  const auto height = static_cast<int32_t>((twips * 254 + 1439) / 1440);
  if (table_rows_ >= kMaxRowsPerTable || table_bottom_ + height > kMaxTableHeight) {
    // The rows go on in a table of their own.
    CloseTable();
    OpenTable();
    if (!table_open_) return false;
  }
  const int32_t top = table_bottom_;
  row_bottom_ = top + height;
  row_.clear();
  int32_t edge = 0;
  for (const CellDefinition& cell : definition.cells) {
    const int64_t offset =
        std::clamp(int64_t{cell.right} - definition.left, int64_t{0}, kMaxTableWidthTwips);
    const int32_t right =
        std::max(static_cast<int32_t>(offset * 254 / 1440), edge + kNarrowestCell);
    row_.push_back(
        RowCell{CRect{edge, top, right, row_bottom_}, cell.merge, cell.ver_alignment, -1});
    edge = right;
  }
  row_open_ = true;
  row_cell_ = 0;
  return true;
}

void RtfReader::MakeRowCell(size_t index) {
  RowCell& cell = row_[index];
  if (cell.made >= 0) return;
  if (cell.merge == CellMerge::Continued) {
    // The cell above with the same boundaries, begun or continued as merged, grows down over it.
    for (const RowCell& above : previous_row_) {
      if (above.made >= 0 && above.merge != CellMerge::None && above.rect.left == cell.rect.left &&
          above.rect.right == cell.rect.right) {
        builder_.SetTableCellBottom(above.made, cell.rect.bottom);
        cell.made = above.made;
        return;
      }
    }
  }
  cell.made = builder_.AddTableCell(cell.rect, cell.ver_alignment);
  ++cells_made_;
}

void RtfReader::FinishRow() {
  // Cells the row left without a \cell are still part of the grid.
  for (size_t i = 0; i < row_.size(); ++i) MakeRowCell(i);
  table_bottom_ = row_bottom_;
  ++table_rows_;
  previous_row_ = std::move(row_);
  row_.clear();
  row_open_ = false;
  row_cell_ = 0;
}

void RtfReader::LeaveCell() {
  if (!in_cell_) return;
  // A paragraph end just before the end of the cell ends the cell's last paragraph.
  const RowFormat format = pending_paragraph_ ? pending_paragraph_->row : MakeRowFormat();
  pending_paragraph_.reset();
  builder_.LeaveTableCell(format);
  in_cell_ = false;
  cell_separator_ = false;
}

void RtfReader::CommitFont() {
  if (in_font_entry_ && fonts_.size() < kMaxTableEntries) {
    CodePage page = entry_charset_ == 134   ? CodePage::Gbk
                    : entry_charset_ == 136 ? CodePage::Big5
                    : entry_charset_ == 2   ? CodePage::SingleByte
                                            : DocumentPage();
    fonts_[entry_font_] = FontEntry{DecodeFace(entry_face_, page), entry_charset_};
    StateChanged();
  }
  in_font_entry_ = false;
  entry_face_.clear();
}

void RtfReader::CommitColor() {
  if (colors_.size() < kMaxTableEntries) {
    colors_.push_back(static_cast<COLORREF>(red_) | static_cast<COLORREF>(green_) << 8 |
                      static_cast<COLORREF>(blue_) << 16);
  }
  red_ = green_ = blue_ = 0;
}

std::string RtfReader::DecodeFace(std::string_view raw, CodePage page) const {
  std::string face;
  for (size_t i = 0; i < raw.size(); ++i) {
    const auto b = static_cast<unsigned char>(raw[i]);
    if (b < 0x20) continue;
    if (b >= 0x81 && b != 0xFF && i + 1 < raw.size() &&
        IsDoubleByteTrail(static_cast<unsigned char>(raw[i + 1]))) {
      if (page == CodePage::Big5) {
        AppendBig5AsGbk(face, b, static_cast<unsigned char>(raw[i + 1]));
      } else {
        face.push_back(raw[i]);
        face.push_back(raw[i + 1]);
      }
      ++i;
      continue;
    }
    if (b < 0x80) face.push_back(static_cast<char>(b));
  }
  const size_t first = face.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = face.find_last_not_of(' ');
  return face.substr(first, last - first + 1);
}

CodePage RtfReader::DocumentPage() const {
  return ansi_page_ != CodePage::SingleByte ? ansi_page_ : language_page_;
}

const FontEntry* RtfReader::FindFont(int32_t font) const {
  auto it = fonts_.find(font == kDefaultFont ? default_font_ : font);
  return it == fonts_.end() ? nullptr : &it->second;
}

CodePage RtfReader::PageOfFont(int32_t font) const {
  if (const FontEntry* entry = FindFont(font)) {
    if (entry->charset == 134) return CodePage::Gbk;
    if (entry->charset == 136) return CodePage::Big5;
    if (entry->charset == 2) return CodePage::SingleByte;
  }
  return DocumentPage();
}

void RtfReader::RefreshFormats() {
  formats_dirty_ = false;
  const CharState& c = top().chars;
  CharFormat f;
  f.Weight = c.weight;
  f.Italic = c.italic ? 1 : 0;
  f.UnderLine = c.underline ? 1 : 0;
  f.DeleteLine = c.strike ? 1 : 0;
  f.SenType = c.sen_type;
  f.FontColor = c.color;
  f.FontNum = (c.half_points + 1) / 2;

  auto isLatinFace = [](const std::string& face) {
    return !face.empty() && static_cast<unsigned char>(face[0]) >= 0x21 &&
           static_cast<unsigned char>(face[0]) <= 0x7E;
  };
  const FontEntry* font = FindFont(c.font);
  const FontEntry* doubleByte =
      c.double_byte_font == kDefaultFont ? nullptr : FindFont(c.double_byte_font);

  latin_format_ = f;
  latin_format_.FontName = font && !font->face.empty() ? font->face : std::string(kDefaultFaceName);
  // Other text takes the double-byte face, else the run's face, when it is not a Latin face.
  other_format_ = f;
  if (c.double_byte_half_points > 0) other_format_.FontNum = (c.double_byte_half_points + 1) / 2;
  if (doubleByte && !doubleByte->face.empty() && !isLatinFace(doubleByte->face)) {
    other_format_.FontName = doubleByte->face;
  } else if (font && !font->face.empty() && !isLatinFace(font->face)) {
    other_format_.FontName = font->face;
  } else {
    other_format_.FontName = std::string(kDefaultFaceName);
  }
  symbol_format_ = f;
  symbol_format_.FontName = "Symbol";
}

RowFormat RtfReader::MakeRowFormat() const {
  const GroupState& g = stack_.empty() ? last_state_ : stack_.back();
  RowFormat row;
  row.Alignment = g.para.alignment;
  row.VerAlignment = g.para.ver_alignment;
  const int64_t indent = int64_t{g.para.first_indent} * 254 / 1440;
  const int32_t magnitude =
      static_cast<int32_t>(std::min<int64_t>(indent < 0 ? -indent : indent, INT32_MAX));
  const int32_t height = MulDiv((g.chars.half_points + 1) / 2, 254, 72);
  row.FirstLineIndent = height > 0 && MulDiv(magnitude, 1, height) == 2 ? 2 : -magnitude;
  return row;
}

}  // namespace

RtfReadResult ReadRtf(std::span<const uint8_t> data, DocumentBuilder& builder) {
  try {
    RtfReader reader(data, builder);
    RtfReadResult result = reader.Read();
    result.replaced_characters = reader.replaced();
    return result;
  } catch (const std::bad_alloc&) {
    return {RtfReadStatus::OutOfMemory, "out of memory"};
  }
}

}  // namespace vantre
