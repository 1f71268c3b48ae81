// The grade label of one stretch of straight grade on a profile: a grade
// arrow block ("$zpdfh" on rising stretches, "$ypdfh" on level and falling
// ones) 2 paper millimetres above the stretch's middle and the grade's
// value 1 millimetre above it, both along the stretch.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point2d.h"
#include "mfc/cstring.h"

#include <array>

namespace gradeworks {

// The grade as written: mode 0 percent, 1 per mille, any other the grade
// itself, with the decimals (trailing zeros removed, a whole value without
// its point, "0." written "0.0").
CString GradeLabelText(double grade, int mode, int decimals);

// Where a label stands on its stretch: over it (the arrow 2 paper
// millimetres off the line, the text 1 millimetre over the arrow) or, with
// `under`, as far under it (the arrow under the line, the text under the
// arrow); `along` drawing units from the stretch's middle towards A, and
// `farther` paper millimetres farther off the line.
struct GradeLabelSpot {
    bool under = false;
    double along = 0;
    double farther = 0;
};

// The label of the stretch from B (left) to A (right) at the drawing scale
// denominator (1000 for 1:1000), text height and mode as above, in its
// spot; the ids of the block reference (when its drawing could be
// inserted) and of the text are appended. The current layer and text style
// apply. A missing arrow block is reported once in a GradeLabelRun, at each
// call outside one.
bool DrawGradeLabel(const AcGePoint2d& a, const AcGePoint2d& b, double scale, double grade, double height,
                    int mode, AcDbObjectIdArray& ids, const GradeLabelSpot& spot = {});

// What the label of the stretch from B to A covers, as DrawGradeLabel
// draws it with the drawing's decimals: the arrow's box and the text's box
// as the sheets' fonts draw it, each four corners counter-clockwise.
std::array<std::array<AcGePoint2d, 4>, 2> GradeLabelBoxes(const AcGePoint2d& a, const AcGePoint2d& b, double scale,
                                                          double grade, double height, int mode,
                                                          const GradeLabelSpot& spot = {});

// The labels drawn while one lives make one run.
class GradeLabelRun {
public:
    GradeLabelRun();
    ~GradeLabelRun();
    GradeLabelRun(const GradeLabelRun&) = delete;
    GradeLabelRun& operator=(const GradeLabelRun&) = delete;
};

} // namespace gradeworks

#pragma GCC visibility pop
