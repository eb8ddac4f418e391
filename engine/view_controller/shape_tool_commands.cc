// The insertion tools of the drawing objects: one command per kind, each choosing its tool (ticked
// while it is current); none of them does anything in a protected document. The regular polygon
// first asks for its number of sides.
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

struct ToolCommand {
  int id;
  ToolKind kind;
};

constexpr ToolCommand kToolCommands[] = {
    {cmd::kInsertLine, ToolKind::Line},
    {cmd::kInsertRectangle, ToolKind::Rectangle},
    {cmd::kInsertRoundedRectangle, ToolKind::RoundedRectangle},
    {cmd::kInsertEllipse, ToolKind::Ellipse},
    {cmd::kInsertTextBox, ToolKind::TextBox},
    {cmd::kInsertTextCircle, ToolKind::TextCircle},
    {cmd::kInsertButton, ToolKind::Button},
    {cmd::kInsertCircle, ToolKind::Circle},
    {cmd::kInsertPolyline, ToolKind::Polyline},
    {cmd::kInsertPolygon, ToolKind::Polygon},
    {cmd::kInsertCurve, ToolKind::Curve},
    {cmd::kInsertRegularPolygon, ToolKind::RegularPolygon},
    {cmd::kInsertCrossPolygon, ToolKind::CrossPolygon},
    {cmd::kInsertFivePointedStar, ToolKind::FivePointedStar},
    {cmd::kInsertFourPointedStar, ToolKind::FourPointedStar},
    {cmd::kInsertCylinder, ToolKind::Cylinder},
    {cmd::kInsertCube, ToolKind::Cube},
    {cmd::kInsertCone, ToolKind::Cone},
    {cmd::kInsertPyramid, ToolKind::Pyramid},
};

// "多边形": the number of sides of new regular polygons, opening at 5 each time; Cancel keeps the
// number chosen before.
void AskPolygonSides(SheetController& v) {
  static const std::string title = Utf8ToGbk("多边形");
  static const std::string label = Utf8ToGbk("多边形边数：");
  if (std::optional<int> sides = Ui().AskWholeNumber(title, label, 5, 3, 100))
    v.set_polygon_sides(*sides);
}

}  // namespace

void RegisterShapeToolCommands(ViewCommandRegistry& r) {
  for (const ToolCommand& c : kToolCommands) {
    const ToolKind kind = c.kind;
    r.Add(
        c.id,
        [kind](SheetController& v, int) {
          if (v.ProtectMode() != 0) return;
          if (kind == ToolKind::RegularPolygon) AskPolygonSides(v);
          v.ChooseInsertTool(kind);
        },
        [kind](SheetController& v, int) {
          return CommandState{v.ProtectMode() == 0, v.insert_tool_current(kind)};
        });
  }
}

}  // namespace vantre
