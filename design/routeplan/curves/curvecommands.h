// The commands that design a curve unit, a spiral between a line and a
// circle or two circles, and an S/C pair on a traverse, around the design
// dialogs of curvedialogs.h. Each sets an undo mark; the curve-unit and
// spiral commands also hold the drafting variables at neutral values, the
// road text style and the layer "AXIS" current, and give all three back on
// every ending.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"

// Curve-unit design types, as PrepareCurveUnitDesign takes them.
enum CurveUnitCommand : int {
    CU_BASIC = 0,      // jbxqx
    CU_CONVEX = 1,     // txqx
    CU_COMPOUND = 2,   // txfqx
    CU_FIVE_UNIT = 3,  // djdwdy
    CU_SWITCHBACK = 4, // wdyhtqx
};

// Designs curve units until the pick ends (interactive) or once on `given`
// (`useGiven`). RTNORM with `result` the reference entity (the first drawn
// element in argument mode; {0, 0} when none), or RTERROR when the
// prepared curve's tangents cannot be computed.
int RunCurveUnitCommand(CurveUnitCommand type, AcDbObjectId given, bool useGiven, ads_name result);

// Spiral kinds: 0 line to circle, 1 egg between nested circles, 2 S and
// 3 C between circles apart. RTNORM when the dialog ran (and for a refused
// C pair); 1 on every other ending.
enum SpiralCommand : int { SP_LINE_CIRCLE = 0, SP_EGG = 1, SP_S = 2, SP_C = 3 };
int RunSpiralCommand(SpiralCommand kind);

// The S/C pair on three traverse lines or a designed pair: RTNORM after the
// dialog ran, RTERROR when the picks fail or a corner curve cannot be made.
int RunTraverSCCommand();

#pragma GCC visibility pop
