// The insertion tool of each object kind the control's InsertObject takes, by kind.
#pragma once

#include "engine/view_core/command_ids.h"

namespace vantre::component_cmd {

// Indexed by the kind number that InsertObject receives, and the comment beside each entry is its
// index: kind 17 is the rectangle tool and kind 21 the table tool. InsertObject bounds-checks the
// kind with std::size of this array. Appending an entry adds a kind; moving one changes the
// meaning of every number hosts already send.
constexpr int kInsertObjectCommands[27] = {
    cmd::kInsertButton,            // 0
    cmd::kInsertCircle,            // 1
    cmd::kInsertCircularSeal,      // 2
    cmd::kInsertCone,              // 3
    cmd::kInsertCurve,             // 4
    cmd::kInsertPolyline,          // 5
    cmd::kInsertCrossPolygon,      // 6
    cmd::kInsertCube,              // 7
    cmd::kInsertCylinder,          // 8
    cmd::kInsertEllipse,           // 9
    cmd::kInsertFourPointedStar,   // 10
    cmd::kInsertPicture,           // 11
    cmd::kInsertLine,              // 12
    cmd::kInsertFivePointedStar,   // 13
    cmd::kInsertPolygon,           // 14
    cmd::kInsertRegularPolygon,    // 15
    cmd::kInsertPyramid,           // 16
    cmd::kInsertRectangle,         // 17
    cmd::kInsertSquareSeal,        // 18
    cmd::kInsertRotatedText,       // 19
    cmd::kInsertRoundedRectangle,  // 20
    cmd::kInsertTable,             // 21
    cmd::kInsertTextCircle,        // 22
    cmd::kInsertTextBox,           // 23
    cmd::kInsertWatermark,         // 24
    cmd::kInsertChart,             // 25
    cmd::kInsertEmbeddedObject,    // 26
};

}  // namespace vantre::component_cmd
