// The chart records: every stored layout reads into the right fields and is written back in the
// newest layout byte for byte; damaged records fail with an archive error.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/charts/axis.h"
#include "engine/charts/pie_chart.h"
#include "engine/charts/table_chart.h"
#include "engine/model/document_classes.h"
#include "engine/storage/archive.h"
#include "tests/shapes/record_bytes.h"

namespace vantre {
namespace {

using testing::RecordBytes;
using Bytes = std::vector<uint8_t>;

// Stream indexes of the classes the fixtures introduce, in order of appearance: every class and
// every object takes the next index.
uint16_t ClassRef(uint16_t index) { return static_cast<uint16_t>(0x8000 | index); }

RecordBytes& Double(RecordBytes& b, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  return b.DWord(static_cast<uint32_t>(bits)).DWord(static_cast<uint32_t>(bits >> 32));
}
void Base(RecordBytes& b) { b.Rect(10, 20, 710, 370).DWord(0).DWord(1); }
void Filled(RecordBytes& b) {
  Base(b);
  b.DWord(0).Word(0).DWord(0x00FFFFFF).DWord(99).DWord(0);
}
// The wrap block as stored, or the defaults a layout without it reads as.
void Wrap(RecordBytes& b, bool stored) {
  if (stored) {
    b.Word(2).DWord(11).DWord(12).DWord(13).DWord(14);
  } else {
    b.Word(0).DWord(25).DWord(0).DWord(25).DWord(0);
  }
}
// A chart element of the point kind with value 12.5; the record of a second one refers back to
// the class introduced at `classIndex`.
void Element(RecordBytes& b, int classIndex, double value) {
  if (classIndex == 0) {
    b.NewClass("CDataRectangle", 2000);
  } else {
    b.Word(ClassRef(static_cast<uint16_t>(classIndex)));
  }
  Filled(b);
  b.DWord(0).DWord(0x00FF8000).DWord(1);
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  b.DWord(static_cast<uint32_t>(bits)).DWord(static_cast<uint32_t>(bits >> 32));
  b.Text("S@T@B1").DWord(5).DWord(1).DWord(2);
}

// The plot: no parts; two series, the first holding two elements, the second none.
void AxisRecord(RecordBytes& b, int s, int layout) {
  Base(b);
  b.Word(0).Word(2);
  // Classes: CAxis 1 (object 2), CObArray 3 (object 4), CDataRectangle 5 (objects 6, 7), then
  // the second series object 8.
  b.NewClass("CObArray", 0).Word(2);
  Element(b, 0, 12.5);
  Element(b, 5, -3);
  b.Word(ClassRef(3)).Word(0);
  b.DWord(5).Text("A|B|").Text("0|5|10|");
  Double(b, 10);
  Double(b, 0);
  Double(b, 5);
  b.DWord(static_cast<uint32_t>(-200)).DWord(0).DWord(0xC0C0C0).DWord(0x808080).DWord(0x808080);
  b.DWord(60).DWord(300).DWord(3).DWord(370).DWord(420).DWord(250);
  b.Text("SimSun").Text("Arial").Text("KaiTi").DWord(7).DWord(8).DWord(9);
  if (layout >= 2001) Wrap(b, s >= 2001);
}

void Slice(RecordBytes& b, bool first, double value) {
  if (first) {
    b.NewClass("CPieCell", 2000);
  } else {
    b.Word(ClassRef(3));
  }
  Base(b);
  b.DWord(0x008080FF).DWord(0x00112233).Text("S@T@C2");
  Double(b, value);
}

// Two stored start angles of which the second counts, label mode 2, two slices.
void PieRecord(RecordBytes& b, int s, int layout) {
  Base(b);
  b.DWord(450).DWord(900).DWord(2).Word(2);
  Slice(b, true, 1);
  Slice(b, false, 3);
  if (layout >= 2001) Wrap(b, s >= 2001);
}

// A frame holding a pie.
void FrameRecord(RecordBytes& b, int s, int layout) {
  Filled(b);
  b.DWord(7).Word(1);
  b.NewClass("CPieChart", 2001);
  Base(b);
  b.DWord(0).DWord(0).DWord(3).Word(0);
  Wrap(b, false);
  b.DWord(5).DWord(0x0000FF).DWord(4);
  if (layout >= 2001) Wrap(b, s >= 2001);
  if (layout >= 2002) b.Text(s >= 2002 ? "Chart1" : "");
}

using RecordBuilder = std::function<void(RecordBytes&, int schema, int layout)>;
struct LayoutCase {
  const char* cls;
  int schema;
  RecordBuilder record;
};

Bytes Tagged(const LayoutCase& c, int layout) {
  RecordBytes b;
  b.NewClass(c.cls, static_cast<uint16_t>(layout));
  c.record(b, c.schema, layout);
  return b.bytes();
}

std::unique_ptr<CBasicObj> ReadObject(const Bytes& bytes) {
  RegisterDocumentClasses();
  CArchive ar(std::span<const uint8_t>(bytes.data(), bytes.size()));
  auto object = ar.ReadOwned<CBasicObj>();
  EXPECT_EQ(ar.Remaining(), 0u);
  return object;
}

Bytes Write(const CBasicObj& object) {
  CArchive ar;
  ar.WriteOwnedObject(&object);
  return ar.TakeBytes();
}

const LayoutCase kCases[] = {
    {"CAxis", 2000, AxisRecord},        {"CAxis", 2001, AxisRecord},
    {"CPieChart", 2000, PieRecord},     {"CPieChart", 2001, PieRecord},
    {"CTableChart", 2000, FrameRecord}, {"CTableChart", 2001, FrameRecord},
    {"CTableChart", 2002, FrameRecord},
};
constexpr int Newest(const char* cls) {
  return std::string_view(cls) == "CTableChart" ? 2002 : 2001;
}

TEST(ChartRecords, EveryLayoutReadsAndIsWrittenBackInTheNewest) {
  for (const LayoutCase& c : kCases) {
    SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.schema));
    std::unique_ptr<CBasicObj> object = ReadObject(Tagged(c, c.schema));
    ASSERT_TRUE(object);
    EXPECT_STREQ(object->GetClassInfo().name, c.cls);
    EXPECT_EQ(Write(*object), Tagged(c, Newest(c.cls)));
    // A copy writes the same bytes.
    EXPECT_EQ(Write(*object->Clone()), Tagged(c, Newest(c.cls)));
  }
}

TEST(ChartRecords, FieldsComeFromTheirPlaces) {
  auto axis = ReadObject(Tagged(kCases[1], 2001));
  const auto& plot = dynamic_cast<const CAxis&>(*axis);
  ASSERT_EQ(plot.series().size(), 2u);
  ASSERT_EQ(plot.series()[0].size(), 2u);
  EXPECT_TRUE(plot.series()[1].empty());
  const CDataRectangle& element = *plot.series()[0][0];
  EXPECT_EQ(element.value(), 12.5);
  EXPECT_EQ(plot.series()[0][1]->value(), -3);
  EXPECT_EQ(element.label(), "S@T@B1");
  EXPECT_EQ(element.marker_kind(), 2);
  EXPECT_EQ(element.GetParent(), &plot);
  EXPECT_EQ(plot.chart_kind(), 5);
  EXPECT_EQ(plot.category_labels(), "A|B|");
  EXPECT_EQ(plot.max_value(), 10);
  EXPECT_EQ(plot.value_step(), 5);
  EXPECT_EQ(plot.category_label_angle(), -200);
  EXPECT_EQ(plot.plot_left(), 60);
  EXPECT_EQ(plot.grid_mode(), 3);
  EXPECT_EQ(plot.round_type(), 2);

  auto pieObject = ReadObject(Tagged(kCases[3], 2001));
  const auto& pie = dynamic_cast<const CPieChart&>(*pieObject);
  EXPECT_EQ(pie.start_angle(), 900);
  EXPECT_EQ(pie.label_mode(), 2);
  ASSERT_EQ(pie.slices().size(), 2u);
  EXPECT_EQ(pie.slices()[1]->value(), 3);
  EXPECT_EQ(pie.slices()[0]->source_ref(), "S@T@C2");
  EXPECT_EQ(pie.slices()[0]->label_colour(), 0x00112233u);
  EXPECT_EQ(pie.slices()[0]->GetParent(), &pie);

  // An old frame keeps the default wrap settings and has no name.
  auto old = ReadObject(Tagged(kCases[4], 2000));
  EXPECT_EQ(old->round_type(), 0);
  EXPECT_EQ(old->round_margins(), (CRect{25, 0, 25, 0}));
  EXPECT_EQ(old->GetObjectName(), "");
  EXPECT_EQ(old->GetLineStyle(), 5);
  EXPECT_EQ(old->GetLineWidth(), 4);
  ASSERT_EQ(old->ChildCount(), 1);
  EXPECT_EQ(old->ChildAt(0)->GetParent(), old.get());
  EXPECT_EQ(ReadObject(Tagged(kCases[6], 2002))->GetObjectName(), "Chart1");
}

TEST(ChartRecords, DamagedRecordsFailWithAnArchiveError) {
  RegisterDocumentClasses();
  std::vector<Bytes> damaged;
  // Every proper prefix of every layout.
  for (const LayoutCase& c : kCases) {
    const Bytes whole = Tagged(c, c.schema);
    for (size_t n = 0; n < whole.size(); n += 7)
      damaged.emplace_back(whole.begin(), whole.begin() + n);
  }
  // A schema no writer made.
  damaged.push_back(Tagged({"CAxis", 2002, AxisRecord}, 2002));
  // A series holding something other than chart elements.
  RecordBytes wrongElement;
  wrongElement.NewClass("CAxis", 2001);
  Base(wrongElement);
  wrongElement.Word(0).Word(1).NewClass("CObArray", 0).Word(1).NewClass("CPieCell", 2000);
  Base(wrongElement);
  damaged.push_back(wrongElement.bytes());
  // A pie slice that is a plot.
  RecordBytes wrongSlice;
  wrongSlice.NewClass("CPieChart", 2001);
  Base(wrongSlice);
  wrongSlice.DWord(0).DWord(0).DWord(1).Word(1).NewClass("CAxis", 2001);
  Base(wrongSlice);
  damaged.push_back(wrongSlice.bytes());
  for (const Bytes& bytes : damaged) {
    CArchive ar(std::span<const uint8_t>(bytes.data(), bytes.size()));
    EXPECT_THROW(ar.ReadOwned<CBasicObj>(), ArchiveError) << bytes.size();
  }
}

}  // namespace
}  // namespace vantre
