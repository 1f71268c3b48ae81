// The shared records of the kerb commands: the working copy of one road-edge
// entity (CRoad), the fillet drag state the drag callbacks share with the
// command, and the small helpers the commands use on the view, result-buffer
// lists and points.
#pragma once
#pragma GCC visibility push(default)

#include "drafting/glgeom.h"

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "ed/aced.h"
#include "mfc/collections.h"
#include "mfc/object.h"

namespace kerbfillet {

// Kinds of a CRoad.
inline constexpr int kKindLine = 100;
inline constexpr int kKindArc = 101;

// One road-edge entity as read before the junction is analysed. It always
// owns one arc record and one line record, whatever its kind; assignment
// copies the name, the kind and only the record of the kind.
class CRoad : public CObject {
    DECLARE_DYNCREATE(CRoad)

public:
    CRoad();
    CRoad(const CRoad& other);
    CRoad& operator=(const CRoad& other);
    ~CRoad() override;

    ads_name name{0, 0};
    int kind = 0;
    atype* arc;
    linfo* line;
};

using CRoadArray = CArray<CRoad, CRoad&>;

// What the fillet command and its drag callbacks share (the host passes the
// callbacks no user data). Zero when the module loads.
struct FilletDragState {
    double corner[3];
    double cursor[3];
    double dragCentre[3];
    double sidePoint[3];
    double tangent1[3];
    double tangent2[3];
    double radius;
    double maxRadius;
    double lastRadius;
    double halfAngle;
    double bisectorAngle;
    linfo line1, line2; // the pieces' records, the one of each piece's kind
    atype arc1, arc2;
};
FilletDragState& DragState();

// The application whose extended data marks the road drawing's entities.
inline constexpr const wchar_t* kRoadApp = L"RAVOV";

// What the corners of one pass are filleted with.
struct JunctionPass {
    const resbuf* filter = nullptr; // the pass's edges: LINE and ARC on its layer carrying kRoadApp
    ads_name processed = {0, 0};    // the pieces filleted at a corner of this pass
    double centre[3] = {0, 0, 0};   // the junction centre
};

// A selection set of a command, freed when it goes.
class SelectionSet {
public:
    SelectionSet() = default;
    ~SelectionSet() { Free(); }
    SelectionSet(const SelectionSet&) = delete;
    SelectionSet& operator=(const SelectionSet&) = delete;

    // acedSSGet into the set (freed first); true when anything was selected.
    bool Select(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter) {
        Free();
        m_has = acedSSGet(mode, pt1, pt2, filter, m_name) == RTNORM;
        return m_has;
    }
    // The set of one entity, or an empty one for null.
    bool Make(const ads_name entity) {
        Free();
        m_has = acedSSAdd(entity, nullptr, m_name) == RTNORM;
        return m_has;
    }
    void Free() {
        if (m_has) acedSSFree(m_name);
        m_has = false;
    }
    bool Has() const { return m_has; }
    std::int32_t Length() const {
        std::int32_t n = 0;
        if (m_has) acedSSLength(m_name, &n);
        return n;
    }
    bool Member(std::int32_t i, ads_name out) const { return m_has && acedSSName(m_name, i, out) == RTNORM; }
    const std::int32_t* Name() const { return m_name; }
    std::int32_t* Name() { return m_name; }

private:
    ads_name m_name = {0, 0};
    bool m_has = false;
};

// Pans the point to the middle of the view unless it lies strictly inside
// the visible rectangle (half-height 0.49 VIEWSIZE about VIEWCTR, 1.4 times
// as wide). RTNORM when it panned, RTERROR when the point was visible.
int PanIntoView(const double point[3]);

// The first buffer of the list whose type code is code, or null.
const resbuf* FindGroupRb(const resbuf* list, int code);

// Each of the x, y and z differences strictly smaller than tolerance.
bool PointsNear(const double p[3], const double q[3], double tolerance);

} // namespace kerbfillet

#pragma GCC visibility pop
