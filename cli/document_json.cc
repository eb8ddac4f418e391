/*
 * Writes a whole document as one JSON object through JsonWriter. DocumentToJson writes the file
 * fields, the document information and the sheets. WriteSheet writes each sheet's page fields and
 * pages, and WriteObject writes every flow column and page object. WriteObject recurses into child
 * objects, and through WriteTextContent into objects inline in text runs, passing the sheet name
 * down so that table cells get qualified references. Stored GBK strings are converted to UTF-8 as
 * they are written, and passwords appear only as booleans saying whether one is set.
 */
#include "cli/document_json.h"

#include "cli/json_writer.h"
#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/formula/cell_attrib.h"
#include "engine/formula/cell_name.h"
#include "engine/formula/formula_cell.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/table/table_frame.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre::cli {
namespace {

void WriteRect(JsonWriter& w, std::string_view key, const CRect& r) {
  // The array is written in the order left, top, right, bottom.
  w.IntArray(key, {r.left, r.top, r.right, r.bottom});
}

void WriteGbk(JsonWriter& w, std::string_view key, const std::string& gbk) {
  // Every stored string passes through here so that the JSON holds UTF-8 rather than GBK.
  w.Field(key, GbkToUtf8(gbk));
}

void WriteCharFormat(JsonWriter& w, const CharFormat& f) {
  w.Key("format");
  w.BeginObject();
  WriteGbk(w, "FontName", f.FontName);
  w.Field("FontNum", f.FontNum);
  w.Field("FontColor", f.FontColor);
  w.Field("Weight", f.Weight);
  w.Field("Italic", f.Italic);
  w.Field("CharMargin", f.CharMargin);
  w.Field("UnderLine", f.UnderLine);
  w.Field("DeleteLine", f.DeleteLine);
  w.Field("CharScale", f.CharScale);
  w.Field("SenType", f.SenType);
  WriteGbk(w, "SenMacro", f.SenMacro);
  w.Field("SenGroundColor", f.SenGroundColor);
  w.Field("TextEffect", f.TextEffect);
  // "Emend" appears only when the format carries revision entries; a plain run has no such key.
  if (f.Emend) {
    w.Key("Emend");
    w.BeginArray();
    for (const auto& entry : f.Emend->entries) {
      w.BeginObject();
      WriteGbk(w, "author", entry->author);
      w.Field("kind", static_cast<int32_t>(entry->kind));
      w.Field("time", entry->time);
      w.EndObject();
    }
    w.EndArray();
  }
  w.EndObject();
}

// Objects are written with the name of the sheet they belong to, which qualifies cell names.
void WriteObject(JsonWriter& w, const CBasicObj& object, std::string_view sheet);

// The value format's class and the settings that decide its presentation.
void WriteValueFormat(JsonWriter& w, const CCell_Attrib& format) {
  w.Key("value_format");
  w.BeginObject();
  w.Field("class", format.GetClassInfo().name);
  w.Field("typeCode", static_cast<int32_t>(format.typeCode));
  // Only the first class that matches adds its settings; a format of none of these classes writes
  // only its class, its typeCode and any raw value.
  if (const auto* amount = dynamic_cast<const CAttrib_Amount*>(&format)) {
    w.Field("thousands", amount->thousands);
    w.Field("decimals", amount->decimals);
    w.Field("negativeStyle", static_cast<int32_t>(amount->negativeStyle));
  } else if (const auto* money = dynamic_cast<const CAttrib_Money*>(&format)) {
    WriteGbk(w, "symbol", std::string(CurrencySymbol(money->symbolIndex)));
    w.Field("decimals", money->decimals);
    w.Field("negativeStyle", static_cast<int32_t>(money->negativeStyle));
  } else if (const auto* accountant = dynamic_cast<const CAttrib_Accountant*>(&format)) {
    WriteGbk(w, "symbol", std::string(CurrencySymbol(accountant->symbolIndex)));
    w.Field("decimals", accountant->decimals);
  } else if (const auto* percent = dynamic_cast<const CAttrib_Percent*>(&format)) {
    w.Field("decimals", percent->decimals);
  } else if (const auto* special = dynamic_cast<const CAttrib_Special*>(&format)) {
    w.Field("specialKind", static_cast<int32_t>(special->specialKind));
  }
  // The raw value appears only when hasRaw is set, even if rawValue holds text.
  if (format.hasRaw) WriteGbk(w, "raw", format.rawValue);
  w.EndObject();
}

// A table's name, size and every cell in row order with its name as formulas write it.
void WriteTable(JsonWriter& w, const CTableFrame& table, std::string_view sheet) {
  // The "table" key goes into the object that the caller has already opened, alongside its class
  // and rect.
  w.Key("table");
  w.BeginObject();
  const std::string tableName = table.TableName();
  WriteGbk(w, "TableName", tableName);
  w.Field("rows", table.RowCount());
  w.Field("columns", table.ColumnCount());
  w.Key("cells");
  w.BeginArray();
  for (int r = 0; r < table.RowCount(); ++r) {
    // Cells are visited row by row in each row's own order, so merged or uneven rows give as many
    // entries as the row holds, not rows × columns.
    for (const CTableCell* cell : table.RowAt(r)->cells) {
      const CPoint at = table.CellPosition(cell, true);
      const CellPosition position{at.x, at.y};
      w.BeginObject();
      // "name" is the bare cell name; "reference" adds the sheet and table so that it can be used
      // across tables and sheets.
      w.Field("name", CellName(position));
      WriteGbk(w, "reference", QualifiedCellName(sheet, tableName, position, 2));
      WriteRect(w, "rect", cell->GetRect());
      WriteGbk(w, "text", cell->GetText());
      WriteGbk(w, "Formula", cell->Formula);
      // Remarks and value formats are written only when present, so absent keys mean empty.
      if (!cell->Postil.empty()) WriteGbk(w, "Postil", cell->Postil);
      if (const CCell_Attrib* format = cell->value_format()) WriteValueFormat(w, *format);
      w.EndObject();
    }
  }
  w.EndArray();
  w.EndObject();
}

void WriteTextContent(JsonWriter& w, const CTextObj& text, std::string_view sheet) {
  // Writes keys straight into the object opened by WriteObject, so "box", "flow_index" and "rows"
  // sit beside the object's class and rect.
  const TextBoxFormat& box = text.box_format();
  w.Key("box");
  w.BeginObject();
  w.Field("LeftMargin", box.LeftMargin);
  w.Field("TopMargin", box.TopMargin);
  w.Field("RightMargin", box.RightMargin);
  WriteGbk(w, "FieldName", box.FieldName);
  WriteGbk(w, "QuickMenu", box.QuickMenu);
  WriteGbk(w, "BoxText1", box.BoxText1);
  w.Field("MenuReplace", static_cast<int32_t>(box.MenuReplace));
  w.Field("RowLines", box.RowLines);
  w.Field("RowLineColor", box.RowLineColor);
  w.EndObject();
  // A negative flow index is left out, so the key appears only when the index is zero or more.
  if (text.flow_index() >= 0) w.Field("flow_index", text.flow_index());
  w.Key("rows");
  w.BeginArray();
  for (const auto& row : text.rows()) {
    w.BeginObject();
    WriteRect(w, "rect", row->GetRect());
    const RowFormat& rf = row->format();
    w.Field("LineSpace", rf.LineSpace);
    w.Field("Alignment", rf.Alignment);
    w.Field("VerAlignment", rf.VerAlignment);
    w.Field("FirstLineIndent", rf.FirstLineIndent);
    w.Key("runs");
    w.BeginArray();
    for (const auto& run : row->runs()) {
      w.BeginObject();
      WriteRect(w, "rect", run->GetRect());
      // Run text is converted from its stored form to plain text first, and only then from GBK to
      // UTF-8.
      w.Field("text", GbkToUtf8(StoredToPlain(run->text())));
      WriteCharFormat(w, run->format());
      if (const CBasicObj* inline_object = run->inline_object()) {
        w.Key("inline_object");
        // The inline object is written in full by WriteObject, with the same sheet name, which is
        // why WriteObject is declared before this function.
        WriteObject(w, *inline_object, sheet);
      }
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
}

void WriteObject(JsonWriter& w, const CBasicObj& object, std::string_view sheet) {
  w.BeginObject();
  w.Field("class", object.GetClassInfo().name);
  WriteRect(w, "rect", object.GetRect());
  w.Field("above_text", object.IsAboveText());
  w.Field("Lock", object.GetLock());
  w.Field("NoPrinte", object.GetNoPrint());
  w.Field("RoundType", object.round_type());
  WriteGbk(w, "name", object.GetObjectName());
  // A zero angle is left out, so the key appears only on rotated objects.
  if (object.GetAngle() != 0) w.Field("angle", object.GetAngle());
  if (const auto* text = DynamicCast<CTextObj>(&object)) {
    WriteTextContent(w, *text, sheet);
  } else if (const auto* table = DynamicCast<CTableFrame>(&object)) {
    WriteTable(w, *table, sheet);
  } else if (std::string plain = object.GetText(); !plain.empty()) {
    WriteGbk(w, "text", plain);
  }
  // Children are written recursively with the same sheet name, so nesting in the JSON mirrors
  // nesting in the document.
  if (object.ChildCount() > 0) {
    w.Key("children");
    w.BeginArray();
    for (const auto& child : object.children()) WriteObject(w, *child, sheet);
    w.EndArray();
  }
  w.EndObject();
}

void WriteSheet(JsonWriter& w, const CWorkForm& sheet) {
  w.BeginObject();
  WriteGbk(w, "SheetName", sheet.SheetName);
  w.Field("SheetId", sheet.SheetId);
  // Only the presence of a sheet password is written, never the password itself.
  w.Field("has_password", !sheet.SheetPassword.empty());
  w.Field("PageWidth", sheet.PageWidth);
  w.Field("PageHeight", sheet.PageHeight);
  w.Field("PageOrient", sheet.PageOrient);
  w.IntArray("margins", {sheet.PageLeftMargin, sheet.PageTopMargin, sheet.PageRightMargin,
                         sheet.PageBottomMargin});
  w.Field("PageHeadMargin", sheet.PageHeadMargin);
  w.Field("PageFootMargin", sheet.PageFootMargin);
  w.Field("PageColNum", sheet.PageColNum);
  w.Field("PageColInterval", sheet.PageColInterval);
  w.Field("BackColor", sheet.BackColor);
  w.Field("ZoomMode", sheet.ZoomMode);
  w.Field("ZoomPercent", sheet.ZoomPercent);
  w.Field("PageNumFormat", sheet.PageNumFormat);
  w.Field("PageNumPos", sheet.PageNumPos);
  w.Field("PageNumStart", sheet.PageNumStart);
  w.Field("ObjectCounter", sheet.ObjectCounter);
  w.Key("watermark");
  w.BeginObject();
  WriteGbk(w, "String", sheet.watermark.String);
  WriteGbk(w, "FontName", sheet.watermark.FontName);
  w.Field("FontSize", static_cast<int32_t>(sheet.watermark.FontSize));
  w.Field("Color", sheet.watermark.Color);
  w.Field("HorDraw", sheet.watermark.HorDraw);
  w.EndObject();
  // Headers and footers are reported only as present or absent; their contents are not written.
  w.Field("has_header", sheet.Header != nullptr);
  w.Field("has_footer", sheet.Footer != nullptr);
  w.Key("pages");
  w.BeginArray();
  for (const auto& page : sheet.pages()) {
    w.BeginObject();
    WriteRect(w, "rect", page->GetRect());
    w.Key("text_flow");
    w.BeginArray();
    // Flow columns and page objects go through the same writer but into separate arrays, so the
    // JSON keeps them apart.
    for (const auto& column : page->text_flow()) WriteObject(w, *column, sheet.SheetName);
    w.EndArray();
    w.Key("objects");
    w.BeginArray();
    for (const auto& object : page->objects()) WriteObject(w, *object, sheet.SheetName);
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

}  // namespace

std::string DocumentToJson(const CVexaData& doc) {
  JsonWriter w;
  w.BeginObject();
  // The header fields are cast to int32_t before they are written, and the document information's
  // Version is written as a double.
  w.Field("HeaderFlag", static_cast<int32_t>(doc.HeaderFlag));
  w.Field("FormatVersion", static_cast<int32_t>(doc.FormatVersion));
  w.Field("HeaderCode", static_cast<int32_t>(doc.HeaderCode));
  w.Field("SheetCounter", doc.SheetCounter);
  // Like the sheet password, the file and protection passwords appear only as booleans.
  w.Field("has_file_password", !doc.FilePassword.empty());
  w.Field("ProtectMode", doc.ProtectMode);
  w.Field("has_protect_password", !doc.ProtectPassword.empty());
  w.Key("doc_info");
  w.BeginArray();
  for (const auto& info : doc.doc_infos()) {
    w.BeginObject();
    WriteGbk(w, "Title", info->Title);
    WriteGbk(w, "Author", info->Author);
    WriteGbk(w, "Company", info->Company);
    WriteGbk(w, "Keywords", info->Keywords);
    WriteGbk(w, "Remark", info->Remark);
    WriteGbk(w, "Category", info->Category);
    WriteGbk(w, "LastModifiedBy", info->LastModifiedBy);
    w.Field("Version", static_cast<double>(info->Version));
    w.Field("TrackRevisions", info->TrackRevisions);
    w.EndObject();
  }
  w.EndArray();
  w.Key("sheets");
  w.BeginArray();
  for (const auto& sheet : doc.sheets()) WriteSheet(w, *sheet);
  w.EndArray();
  w.EndObject();
  return w.str();
}

}  // namespace vantre::cli
