#include "tests/support/stored_layouts.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/model/doc_info.h"
#include "engine/model/password_scrambler.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/storage/archive.h"
#include "engine/text/text_obj.h"

namespace vantre::samples {
namespace {

// The archive writes a new class as its name and the schema of the writing object's class
// information, and tags later objects by that information's index. So an object that stands in for
// a sheet, page or information record under the real class name and an older schema is stored
// exactly as an old writer stored the real one; the reader creates the real class by name. These
// class descriptions are never registered. A std::map keeps their addresses stable.
const ClassInfo& StandInClass(const char* name, uint16_t schema) {
  static std::map<std::pair<std::string, uint16_t>, ClassInfo> classes;
  auto [it, added] = classes.try_emplace({name, schema}, ClassInfo{name, schema, nullptr, nullptr});
  return it->second;
}

// The archive knows written objects by address; a stand-in freed before the write ends could hand
// its address to the next one and turn it into a back-reference. Every stand-in lives in `kept`.
using KeptObjects = std::vector<std::unique_ptr<CPersistent>>;

template <typename T, typename... Args>
const CPersistent* Keep(KeptObjects& kept, Args&&... args) {
  kept.push_back(std::make_unique<T>(std::forward<Args>(args)...));
  return kept.back().get();
}

class StoredPage : public CPersistent {
 public:
  StoredPage(CTablePage& page, uint16_t schema) : page_(page), schema_(schema) {}
  const ClassInfo& GetClassInfo() const override { return StandInClass("CTablePage", schema_); }

  void Serialize(CArchive& ar) override {
    ar.WriteRect(page_.GetRect());
    ar.WriteInt(page_.GetLock());
    ar.WriteInt(page_.GetNoPrint());
    if (schema_ >= 2002) {
      WriteColumns(ar);
      WriteObjects(ar, 1);
      WriteObjects(ar, 0);
      return;
    }
    WriteObjects(ar, -1);
    if (schema_ == 2001) WriteColumns(ar);
  }

 private:
  void WriteColumns(CArchive& ar) {
    ar.WriteCount(static_cast<uint32_t>(page_.text_flow().size()));
    for (const auto& column : page_.text_flow()) ar.WriteObject(column.get());
  }
  // `above` 1 or 0 picks one layer; -1 writes every object in the page's order.
  void WriteObjects(CArchive& ar, int above) {
    uint32_t n = 0;
    for (const auto& o : page_.objects()) n += above < 0 || o->IsAboveText() == (above == 1);
    ar.WriteCount(n);
    for (const auto& o : page_.objects()) {
      if (above < 0 || o->IsAboveText() == (above == 1)) ar.WriteObject(o.get());
    }
  }

  CTablePage& page_;
  uint16_t schema_;
};

class StoredSheet : public CPersistent {
 public:
  StoredSheet(CWorkForm& sheet, const StoredLayout& layout, KeptObjects& kept)
      : sheet_(sheet), layout_(layout), kept_(kept) {}
  const ClassInfo& GetClassInfo() const override {
    return StandInClass("CWorkForm", layout_.work_form_schema);
  }

  void Serialize(CArchive& ar) override {
    const CWorkForm& s = sheet_;
    const int schema = layout_.work_form_schema;
    ar.WriteCount(static_cast<uint32_t>(s.PageCount()));
    for (const auto& page : s.pages())
      ar.WriteObject(Keep<StoredPage>(kept_, *page, layout_.table_page_schema));
    ar.WriteInt(s.SheetId);
    ar.WriteText(s.SheetName);
    ar.WriteObject(s.BackPicture.get());
    for (int32_t v : {s.PageWidth, s.PageHeight, s.PageOrient, s.PageLeftMargin, s.PageTopMargin,
                      s.PageRightMargin, s.PageBottomMargin}) {
      ar.WriteInt(v);
    }
    ar.WriteDWord(s.BackColor);
    ar.WriteInt(s.ZoomMode);
    ar.WriteInt(s.ZoomPercent);
    ar.WriteObject(s.Header.get());
    ar.WriteObject(s.Footer.get());
    for (int32_t v : {s.PageNumFormat, s.PageNumPos, s.PageNumStart, s.PageNumSkipFirst,
                      s.PageHeadMargin, s.PageFootMargin, s.KeptValue1}) {
      ar.WriteInt(v);
    }
    if (schema > 2000) {
      ar.WriteInt(s.PageColNum);
      ar.WriteInt(s.PageColInterval);
      ar.WriteInt(s.PageColLineType);
      ar.WriteInt(s.PageColLineWidth);
      ar.WriteDWord(s.PageColLineColor);
      ar.WriteInt(s.PageColOrient);
    }
    if (schema > 2001) ar.WriteText(ScramblePassword(s.SheetPassword));
    if (schema > 2002) {
      ar.WriteText(s.watermark.String);
      ar.WriteText(s.watermark.FontName);
      ar.WriteWord(static_cast<uint16_t>(s.watermark.FontSize));
      ar.WriteDWord(s.watermark.Color);
      ar.WriteInt(s.watermark.HorDraw);
    }
    if (schema > 2003) ar.WriteInt(s.ObjectCounter);
    if (schema > 2004) {
      ar.WriteInt(s.ShowTotalPages);
      ar.WriteInt(s.PageNumBelowFooter);
    }
  }

 private:
  CWorkForm& sheet_;
  const StoredLayout& layout_;
  KeptObjects& kept_;
};

class StoredInfo : public CPersistent {
 public:
  StoredInfo(const CDocInfo& info, uint16_t schema) : info_(info), schema_(schema) {}
  const ClassInfo& GetClassInfo() const override { return StandInClass("CDocInfo", schema_); }

  void Serialize(CArchive& ar) override {
    ar.WriteFloat(info_.Version);
    for (const std::string* text :
         {&info_.Remark, &info_.Keywords, &info_.Category, &info_.LastModifiedBy, &info_.Company,
          &info_.Author, &info_.InfoText, &info_.Title}) {
      ar.WriteText(*text);
    }
    if (schema_ > 2000) {
      ar.WriteCount(static_cast<uint32_t>(info_.InfoList.size()));
      for (const auto& item : info_.InfoList) ar.WriteObject(item.get());
      ar.WriteInt(info_.TrackRevisions);
    }
    if (schema_ > 2001) ar.WriteText(info_.InfoText2);
  }

 private:
  const CDocInfo& info_;
  uint16_t schema_;
};

}  // namespace

std::vector<uint8_t> WriteWithLayout(CVexaData& doc, const StoredLayout& layout) {
  KeptObjects kept;
  CArchive ar;
  const int version = layout.format_version;
  ar.WriteWord(doc.HeaderFlag);
  ar.WriteText(doc.Signature);
  ar.WriteWord(layout.format_version);
  if (version > 2000) {
    ar.WriteWord(doc.HeaderCode);
    ar.WriteInt(doc.SheetCounter);
  }
  if (version > 2001) ar.WriteText(ScramblePassword(doc.FilePassword));
  ar.WriteInt(doc.ProtectMode);
  ar.WriteText(doc.ProtectPassword);
  ar.WriteCount(static_cast<uint32_t>(doc.SheetCount()));
  for (const auto& sheet : doc.sheets())
    ar.WriteObject(Keep<StoredSheet>(kept, *sheet, layout, kept));
  ar.WriteCount(static_cast<uint32_t>(doc.doc_infos().size()));
  for (const auto& info : doc.doc_infos())
    ar.WriteObject(Keep<StoredInfo>(kept, *info, layout.doc_info_schema));
  return ar.TakeBytes();
}

}  // namespace vantre::samples
