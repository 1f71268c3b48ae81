// Transition sections: curves on "PP-DL-JCKGdd" that carry elevations
// across the junction from the control points lying on them. Every
// calculation line that crosses one is cut there, and the cut ends take the
// elevation the transition section has at that spot.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/gearrays.h"

#include <vector>

class AcDbLine;
template <class T> class AcArray;

namespace junctionwork {

inline constexpr const wchar_t* kTransitionLayer = L"PP-DL-JCKGdd";

// One curve and its points: a transition section with its control points
// (with their elevations), or a calculation line with the points where
// transition sections cross it.
struct Jsx_Gdd {
    AcDbObjectId m_id;
    AcGePoint3dArray m_points;
};

// The transition records of the curves: those with at least two control
// points on them that are closed or have control point blocks at both ends.
void BuildGddRecords(const AcDbObjectIdArray& curves, std::vector<Jsx_Gdd>& transitions);
// Gives the line's ends (within 0.1 of a transition curve) that curve's
// interpolated elevation there. The line is open for write.
void SetLineEndsFromGdd(const std::vector<Jsx_Gdd>& transitions, AcDbLine* line);
// Adds the pieces of one cut calculation line to model space, each line in
// the colour of its place and with its ends set; other pieces are deleted.
void AppendCutPieces(const std::vector<Jsx_Gdd>& transitions, AcArray<void*>& pieces);

class CCrossWayGdd {
public:
    // Gathers the transition sections in the junction's extents.
    CCrossWayGdd(AcDbObjectId boundary, const AcDbObjectIdArray& calcLines);
    virtual ~CCrossWayGdd();
    // Finds the crossings of the calculation lines and cuts them; the
    // number of lines cut.
    int Process();
    int TransitionCount() const { return static_cast<int>(m_gdds.size()); }

private:
    int SplitCrossedCalcLines();

    std::vector<Jsx_Gdd> m_gdds;
    AcDbObjectId m_boundary;
    AcDbObjectIdArray m_calcLines;
    std::vector<Jsx_Gdd> m_crossings;
};

// "dljck_gdddefine": the selected curves, joined and cut to the junction,
// as transition sections; no value.
int DefineTransitionFn();
// "dljck_gddprocbyhand": picked crossings cut one at a time; nil.
int TransitionByHandFn();

} // namespace junctionwork

#pragma GCC visibility pop
