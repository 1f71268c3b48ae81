// Hatch pattern definitions: the line families of the standard patterns and
// their placement for a hatch. Internal to the database.
#pragma once
#pragma GCC visibility push(default)

#include <string>
#include <vector>

namespace dbhatch {

// A family of parallel lines: the angle (radians), a point of the first
// line, the offset from one line to the next and the dashes (positive
// drawn, negative gaps, zero a dot; none: a solid line), all in the hatch
// plane as a drawing file gives them (groups 53, 43/44, 45/46, 49).
struct PatternLine {
    double angle = 0, baseX = 0, baseY = 0, offsetX = 0, offsetY = 0;
    std::vector<double> dashes;
};

// The families of a standard pattern ("ANSI31", "ANSI37", "AR-CONC",
// "DOTS", "LINE", "NET"; "SOLID" has none) at scale 1 and angle 0; false
// for a name not in the catalogue (the name is compared without case).
bool standardPattern(const std::wstring& name, std::vector<PatternLine>& out);

// The families a hatch draws: a predefined pattern turned by angle and
// scaled; user-defined lines space apart at angle (crossed at right angles
// when isDouble). False when the pattern is not known.
bool placedPattern(int patternType, const std::wstring& name, double angle, double scale, double space,
                   bool isDouble, std::vector<PatternLine>& out);

} // namespace dbhatch

#pragma GCC visibility pop
