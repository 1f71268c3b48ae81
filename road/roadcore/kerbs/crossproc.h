// The driver of the intersection kerb processing: finds the intersections of
// centre lines on "Axis" and has each one divided into corner regions,
// each region filleted, and the central green strip ends closed. Three
// entries: a set of selected centre lines taken pair by pair
// (LWCrossProc), lines just converted to roads each against the centre lines
// it crosses but not against one another (XZDLCrossProc), and one centre
// line against all it crosses (SetCrossId, then CrossProc). The processing
// runs inside the caller's command and opens no transaction of its own.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/kerbs/crossone.h"
#include "roadcore/kerbs/kerbradius.h"
#include "roadstore/roadtol.h"

#include "db/dbid.h"
#include "mfc/collections.h"

namespace JckPub {

using CrossOneArray = CArray<CCrossOneProc, CCrossOneProc&>;

// Two centre lines whose ends lie this near continue each other.
inline constexpr double kAxisJoinTol = road::kJoinedEnds;

class CCrossProc {
public:
    CCrossProc() { InitValue(); }
    CCrossProc(const CCrossProc& other) { ForOne(other); }
    CCrossProc& operator=(const CCrossProc& other) {
        if (this != &other) ForOne(other);
        return *this;
    }
    virtual ~CCrossProc() = default;

    // Every pair of the lines (later first), lines continuing each other
    // left out. Fewer than two: a message, nothing changed.
    static void LWCrossProc(const AcDbObjectIdArray& lines);
    // Each line against the centre lines it crosses, the other lines of the
    // list left out.
    void XZDLCrossProc(const AcDbObjectIdArray& lines);
    // False when the id is not valid.
    bool SetCrossId(const AcDbObjectId& id);
    // False when the line crosses no other centre line.
    bool CrossProc();

    // The intersections the last CrossProc found.
    const CrossOneArray& Crosses() const { return m_crosses; }

protected:
    void InitValue();
    void ForOne(const CCrossProc& other);
    bool GetAllCrossRegionAxis();

    AcDbObjectId m_crossId;
    AcDbObjectIdArray m_lineIds;
    CrossOneArray m_crosses;
    BDataArray m_lkb;
    BDataArray m_csb;
    bool m_bSetFileRead = false;
};

} // namespace JckPub

#pragma GCC visibility pop
