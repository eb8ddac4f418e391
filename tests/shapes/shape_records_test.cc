// The records of the drawing objects: every stored layout reads into the right fields and is
// written back in the newest layout byte for byte; damaged records fail with an archive error.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/document_classes.h"
#include "engine/objects/basic_obj.h"
#include "engine/shapes/centred_shape.h"
#include "engine/shapes/draw_rect.h"
#include "engine/shapes/group_obj.h"
#include "engine/shapes/line.h"
#include "engine/shapes/poly_line.h"
#include "engine/shapes/rectangle.h"
#include "engine/storage/archive.h"
#include "engine/storage/class_registry.h"
#include "tests/shapes/record_bytes.h"

namespace vantre {
namespace {

using testing::RecordBytes;
using Bytes = std::vector<uint8_t>;

// The pieces of the fixtures. `stored` says whether the record's schema holds the piece with the
// fixture's values; a piece the schema lacks reads as the defaults, which the newest layout then
// writes.
void Base(RecordBytes& b) { b.Rect(10, 20, 300, 400).DWord(1).DWord(0); }
// The base piece followed by the fill piece. Only its third value, 0x00112233, is checked, as
// GetFillColor in FieldsComeFromTheirPlaces.
void Filled(RecordBytes& b) {
  Base(b);
  b.DWord(0).Word(0).DWord(0x00112233).DWord(2).DWord(0x00445566);
}
// Line style 1, colour 0xFF and width 3, as FieldsComeFromTheirPlaces reads them back.
void Line(RecordBytes& b) { b.DWord(1).DWord(0xFF).DWord(3); }
// The first word, 3 when stored, is what round_type() returns for a polyline. The unstored values
// are the defaults that the newest writer emits for a record read from an older schema.
void Wrap(RecordBytes& b, bool stored) {
  if (stored) {
    b.Word(3).DWord(11).DWord(12).DWord(13).DWord(14);
  } else {
    b.Word(0).DWord(25).DWord(0).DWord(25).DWord(0);
  }
}
// "Obj7" comes back from GetObjectName. An older schema has no name, so the newest layout writes
// empty text.
void Name(RecordBytes& b, bool stored) { b.Text(stored ? "Obj7" : ""); }

// A record of `cls` as schema `fields` stores it, laid out as schema `layout`.
using RecordBuilder = std::function<void(RecordBytes&, int fields, int layout)>;

// cls is the registered class name, and schema is the version whose fields the record holds.
struct LayoutCase {
  const char* cls;
  int schema;
  RecordBuilder record;
};

// The Wrap piece exists from layout 2001. For example, CLine of schema 2000 read back and written
// as 2001 must carry the default Wrap bytes.
void LineRecord(RecordBytes& b, int s, int layout) {
  Base(b);
  Line(b);
  if (layout >= 2001) Wrap(b, s >= 2001);
}
// The arrow record adds two double words after the line piece and before Wrap.
void ArrowRecord(RecordBytes& b, int s, int layout) {
  Base(b);
  Line(b);
  b.DWord(1).DWord(5);
  if (layout >= 2001) Wrap(b, s >= 2001);
}
// Point count 3, then capacity 10, then the curve kind and the three points (0,0), (100,50) and
// (200,0).
void PolyRecord(RecordBytes& b, int s, int layout) {
  Filled(b);
  b.Word(3).Word(10).DWord(kOpenCurve);
  b.DWord(0).DWord(0).DWord(100).DWord(50).DWord(200).DWord(0);
  Line(b);
  if (layout >= 2001) Wrap(b, s >= 2001);
  // From layout 2002 the start and end types follow. Schema 2002 stores 2 and 6, which
  // FieldsComeFromTheirPlaces checks; older schemas write 0 and 0.
  if (layout >= 2002) b.DWord(s >= 2002 ? 2 : 0).DWord(s >= 2002 ? 6 : 0);
}
// The shape kind word and two double words come before the line piece. The name exists from layout
// 2002.
void DrawRectRecord(RecordBytes& b, int s, int layout) {
  Filled(b);
  b.Word(kShapeFivePointedStar).DWord(30).DWord(40);
  Line(b);
  if (layout > 2000) Wrap(b, s > 2000);
  if (layout > 2001) Name(b, s > 2001);
}
void RectangleRecord(RecordBytes& b, int s, int layout) {
  Filled(b);
  Line(b);
  if (layout > 2000) Wrap(b, s > 2000);
  if (layout > 2001) Name(b, s > 2001);
}
// The builder ignores schema and layout, so these cases hold only while the newest schema writes
// the same bytes. Kinds 5 and 6 carry one double word more.
RecordBuilder DataRecord(int kind) {
  return [kind](RecordBytes& b, int, int) {
    Filled(b);
    Line(b);
    b.DWord(7).DWord(9).Text("Q1").DWord(kind).DWord(0);
    if (kind == 5 || kind == 6) b.DWord(3);
  };
}
// Centre (500,600) and radius 70. From layout 2002 the arc follows: 30, 120 and a pie when stored,
// otherwise the default 0, 360 and an arc alone. The name exists from layout 2003.
void CircleRecord(RecordBytes& b, int s, int layout) {
  Filled(b);
  b.DWord(500).DWord(600).DWord(70);
  Line(b);
  if (layout > 2000) Wrap(b, s > 2000);
  if (layout > 2001) {
    if (s > 2001) {
      b.Word(30).Word(120).Word(kArcPie);
    } else {
      b.Word(0).Word(360).Word(kArcOnly);
    }
  }
  if (layout > 2002) Name(b, s > 2002);
}
void PolygonRecord(RecordBytes& b, int s, int layout) {
  Filled(b);
  // The float 15.5 is read back as the angle 155.
  b.Word(6).Float(15.5f).DWord(500).DWord(600).DWord(70);
  Line(b);
  if (layout > 2000) Wrap(b, s > 2000);
  if (layout > 2001) Name(b, s > 2001);
}
// A group at (10, 20) holding one line; the older schemas stored the line in page coordinates, so
// its rectangle there is the newest one moved by the group's corner.
void GroupRecord(RecordBytes& b, int s, int layout) {
  Base(b);
  // Page coordinates appear only in the record as an old schema stored it, never when that record
  // is written back as the newest layout. For schema 2000 the child is stored at (15,26)-(60,80)
  // and written back at (5,6)-(50,60).
  const bool pageCoordinates = s <= 2001 && layout == s;
  const int32_t dx = pageCoordinates ? 10 : 0, dy = pageCoordinates ? 20 : 0;
  // One child, tagged as a CLine of schema 2001, whose own Wrap carries defaults.
  b.Word(1).NewClass("CLine", 2001).Rect(5 + dx, 6 + dy, 50 + dx, 60 + dy).DWord(0).DWord(0);
  Line(b);
  Wrap(b, false);
  if (layout >= 2001) Wrap(b, s >= 2001);
  // The group's scale: 80 when schema 2002 stores it, otherwise the default 100.
  if (layout > 2001) b.Float(s > 2001 ? 80.0f : 100.0f);
}

Bytes Tagged(const LayoutCase& c, int layout) {
  RecordBytes b;
  b.NewClass(c.cls, static_cast<uint16_t>(layout));
  c.record(b, c.schema, layout);
  return b.bytes();
}

// Bytes left over fail the test, but the object is still returned so later checks can run.
std::unique_ptr<CBasicObj> ReadObject(const Bytes& bytes) {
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

// Built once and shared by both loops over every stored layout.
const std::vector<LayoutCase>& LayoutCases() {
  static const std::vector<LayoutCase> cases = {
      {"CLine", 2000, LineRecord},
      {"CLine", 2001, LineRecord},
      {"CArrowLine", 2000, ArrowRecord},
      {"CArrowLine", 2001, ArrowRecord},
      {"CPolyLine", 2000, PolyRecord},
      {"CPolyLine", 2001, PolyRecord},
      {"CPolyLine", 2002, PolyRecord},
      {"CDrawRect", 2000, DrawRectRecord},
      {"CDrawRect", 2001, DrawRectRecord},
      {"CDrawRect", 2002, DrawRectRecord},
      {"CRectangle", 2000, RectangleRecord},
      {"CRectangle", 2001, RectangleRecord},
      {"CRectangle", 2002, RectangleRecord},
      {"CDataRectangle", 2000, DataRecord(4)},
      {"CDataRectangle", 2000, DataRecord(5)},
      {"CCircle", 2000, CircleRecord},
      {"CCircle", 2001, CircleRecord},
      {"CCircle", 2002, CircleRecord},
      {"CCircle", 2003, CircleRecord},
      {"COutCirPoly", 2000, PolygonRecord},
      {"COutCirPoly", 2001, PolygonRecord},
      {"COutCirPoly", 2002, PolygonRecord},
      {"CGroupObj", 2000, GroupRecord},
      {"CGroupObj", 2001, GroupRecord},
      {"CGroupObj", 2002, GroupRecord},
  };
  return cases;
}

int CurrentSchema(const char* cls) {
  // Classes are registered before the lookup, so the test does not depend on another test having
  // registered them.
  RegisterDocumentClasses();
  return FindClass(cls)->schema;
}

std::string CaseName(const LayoutCase& c) {
  return std::string(c.cls) + " schema " + std::to_string(c.schema);
}

TEST(ShapeRecords, EveryLayoutReadsAndIsWrittenBackInTheNewest) {
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(CaseName(c));
    const int newest = CurrentSchema(c.cls);
    // The record is read as its own schema stored it. Writing it back must give the same fields in
    // the newest class's layout.
    std::unique_ptr<CBasicObj> object = ReadObject(Tagged(c, c.schema));
    ASSERT_TRUE(object);
    EXPECT_STREQ(object->GetClassInfo().name, c.cls);
    EXPECT_EQ(Write(*object), Tagged(c, newest));
  }
}

TEST(ShapeRecords, FieldsComeFromTheirPlaces) {
  RegisterDocumentClasses();
  // This reads the newest polyline layout, where every field sits in its stored place.
  auto poly = ReadObject(Tagged({"CPolyLine", 2002, PolyRecord}, 2002));
  auto& p = static_cast<CPolyLine&>(*poly);
  EXPECT_EQ(p.kind(), kOpenCurve);
  EXPECT_EQ(p.points(), (std::vector<CPoint>{{0, 0}, {100, 50}, {200, 0}}));
  EXPECT_EQ(p.StartType(), 2);
  EXPECT_EQ(p.EndType(), 6);
  EXPECT_EQ(p.GetLineStyle(), 1);
  EXPECT_EQ(p.GetLineColor(), 0xFFu);
  EXPECT_EQ(p.GetLineWidth(), 3);
  EXPECT_EQ(p.GetFillColor(), 0x00112233u);
  EXPECT_EQ(p.round_type(), 3);

  auto circle = ReadObject(Tagged({"CCircle", 2003, CircleRecord}, 2003));
  const auto& c = static_cast<const CCircle&>(*circle);
  EXPECT_EQ(c.centre(), (CPoint{500, 600}));
  EXPECT_EQ(c.radius(), 70);
  EXPECT_TRUE(c.IsArcSegment());
  EXPECT_EQ(c.GetObjectName(), "Obj7");

  auto polygon = ReadObject(Tagged({"COutCirPoly", 2002, PolygonRecord}, 2002));
  EXPECT_EQ(static_cast<const COutCirPoly&>(*polygon).sides(), 6);
  EXPECT_EQ(polygon->GetAngle(), 155);

  auto group = ReadObject(Tagged({"CGroupObj", 2002, GroupRecord}, 2002));
  EXPECT_EQ(static_cast<const CGroupObj&>(*group).scale(), 80.0f);
  ASSERT_EQ(group->ChildCount(), 1);
  EXPECT_EQ(group->ChildAt(0)->GetParent(), group.get());
}

TEST(ShapeRecords, AGroupOfAnOlderSchemaKeepsItsChildrenWhereTheyWereOnThePage) {
  RegisterDocumentClasses();
  for (int schema : {2000, 2001}) {
    auto group = ReadObject(Tagged({"CGroupObj", schema, GroupRecord}, schema));
    ASSERT_EQ(group->ChildCount(), 1);
    // Stored at (15, 26) on the page; the group's corner is (10, 20).
    EXPECT_EQ(group->ChildAt(0)->GetRect(), (CRect{5, 6, 50, 60})) << schema;
  }
}

TEST(ShapeRecords, AChartElementStoresItsMarkerKindOnlyForPoints) {
  RegisterDocumentClasses();
  CDataRectangle column;
  column.SetElementKind(kElementCone);
  CDataRectangle point;
  point.SetElementKind(kElementPoint);
  // A point writes one more double word, its marker kind, than any other element.
  EXPECT_EQ(Write(point).size(), Write(column).size() + 4);
}

TEST(ShapeRecords, EveryTruncationOfARecordIsRefused) {
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(CaseName(c));
    const Bytes whole = Tagged(c, c.schema);
    // Every prefix shorter than the whole record, including the empty one, must throw.
    for (size_t n = 0; n < whole.size(); ++n) {
      Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      CArchive ar(std::span<const uint8_t>(part.data(), part.size()));
      EXPECT_THROW(ar.ReadOwned<CBasicObj>(), ArchiveError) << n << " bytes";
    }
  }
}

struct DamageCase {
  const char* what;
  Bytes bytes;
  ArchiveCause cause;
};

TEST(ShapeRecords, DamagedRecordsAreRefusedWithTheirCause) {
  RegisterDocumentClasses();
  std::vector<DamageCase> cases;
  {
    RecordBytes b;
    b.NewClass("CPolyLine", 2002);
    Filled(b);
    // 65535 points promised, three present: refused before anything is allocated.
    b.Word(0xFFFF).Word(0xFFFF).DWord(0).DWord(0).DWord(0).DWord(1).DWord(1).DWord(2).DWord(2);
    cases.push_back({"a point count beyond the bytes left", b.bytes(), ArchiveCause::EndOfFile});
  }
  // Schemas below 2000 and above 2002 name no polyline layout.
  for (uint16_t schema : {1999, 2003}) {
    RecordBytes b;
    b.NewClass("CPolyLine", schema);
    PolyRecord(b, 2002, 2002);
    cases.push_back({"a polyline schema of no known layout", b.bytes(), ArchiveCause::BadFormat});
  }
  {
    RecordBytes b;
    b.NewClass("CCircle", 2004);
    CircleRecord(b, 2003, 2003);
    cases.push_back({"a circle schema of no known layout", b.bytes(), ArchiveCause::BadFormat});
  }
  {
    // Group (class 1, object 2), line (class 3, object 4), then a reference back to the line.
    RecordBytes b;
    b.NewClass("CGroupObj", 2002);
    Base(b);
    // A count of 2 makes the second child the reference Word(4), which points at the line read
    // just before.
    b.Word(2).NewClass("CLine", 2001).Rect(0, 0, 5, 5).DWord(0).DWord(0);
    Line(b);
    Wrap(b, false);
    b.Word(4);
    Wrap(b, false);
    b.Float(100.0f);
    cases.push_back({"a group child referring back", b.bytes(), ArchiveCause::BadIndex});
  }
  {
    RecordBytes b;
    b.NewClass("CGroupObj", 2002);
    Base(b);
    // One child, given as a reference to object 2, which is the group still being read.
    b.Word(1).Word(2);
    cases.push_back({"a group holding itself", b.bytes(), ArchiveCause::BadIndex});
  }
  {
    RecordBytes b;
    b.NewClass("CGroupObj", 2002);
    Base(b);
    // A table page is not accepted as the child of a group, whatever bytes follow.
    b.Word(1).NewClass("CTablePage", 2002);
    Base(b);
    b.Word(0).Word(0).Word(0);
    Wrap(b, false);
    b.Float(100.0f);
    cases.push_back({"a group holding a page", b.bytes(), ArchiveCause::BadClass});
  }
  for (const DamageCase& c : cases) {
    CArchive ar(std::span<const uint8_t>(c.bytes.data(), c.bytes.size()));
    try {
      ar.ReadOwned<CBasicObj>();
      // If the read succeeds, the case fails; the cause is compared only when ArchiveError is
      // thrown.
      ADD_FAILURE() << c.what << ": read";
    } catch (const ArchiveError& e) {
      EXPECT_EQ(e.cause(), c.cause) << c.what << ": " << e.what();
    }
  }
}

TEST(ShapeRecords, APolylineKeepsItsStoredCapacityUnlessItsPointsOutgrowIt) {
  RegisterDocumentClasses();
  CPolyLine poly(kClosedPolygon);
  // Three points are added without any capacity being set, so both stored values are 3.
  for (int i = 0; i < 3; ++i) poly.AddPoint({i, i});
  Bytes bytes = Write(poly);
  // After the class tag (20 bytes: tag, schema, length, "CPolyLine") and the unfilled base (28):
  // the count and the capacity.
  const size_t at = 6 + 9 + 28;
  EXPECT_EQ(bytes[at], 3);
  EXPECT_EQ(bytes[at + 2], 3);
}

}  // namespace
}  // namespace vantre
