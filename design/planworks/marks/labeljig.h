// The coordinate label dragged on screen while it is placed: ManyEntText
// shows the leader and the label's second and third lines beside its own
// first line, and ManyEntJig moves it with the cursor, either turning the
// label line about its fixed start (direction mode) or keeping it square to
// the nearest centre-line piece while the cursor gives its start
// (perpendicular mode "V", "Reverse" turning it half a turn). Neither is
// ever added to the drawing; the caller reads the jig's points, angle and
// cancel flag and draws the label itself.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvepub/sptidept.h"

#include "db/dbents.h"
#include "ed/jig.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcGiWorldDraw;

namespace planworks {

// A distance and an angle; sorted by distance to find the nearest piece.
struct Dist_Ang {
    double dist = 0;
    double ang = 0;
};

// Sorts the records by ascending distance.
void SortByDistance(CArray<Dist_Ang, Dist_Ang&>& records);

class ManyEntText : public AcDbText {
public:
    ManyEntText() = default;
    ~ManyEntText() override;

    // The leader, the second and third lines, then the text itself.
    bool worldDraw(AcGiWorldDraw* mode) override;

    AcGePoint3d m_ptLeader; // P0, the labelled point
    AcGePoint3d m_ptStart;  // P1, the label line's start
    AcGePoint3d m_ptEnd;    // P2, its end (the direction)
    CString m_strSecond;    // below the label line (the Y text)
    CString m_strThird;     // further below (the elevation text)
    double m_dTextHeight = 0;
    double m_dGap = 0;
    CString m_strMode;
};

class ManyEntJig : public AcEdJig {
public:
    ManyEntJig(const AcGePoint3d& labelled, const AcGePoint3d& start);
    ~ManyEntJig() override;

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    // Runs the drag in the jig's mode and sets the cancel flag.
    void DoIt();

    AcGePoint3d m_ptStart;  // A, the label's start
    AcGePoint3d m_ptLabel;  // B, the labelled point
    AcGePoint3d m_ptCursor; // C, the last point acquired
    double m_dTextHeight = 0;
    double m_dGap = 0;
    CString m_strFirst, m_strSecond, m_strThird;
    CString m_strMode; // "V": perpendicular mode
    double m_dAngle = 0;
    double m_dLineLength = 0;
    int m_nCancel = 0;
    CArray<SptIdEpt, SptIdEpt&> m_pieces;

private:
    ManyEntText* NewEntity();
    DragStatus Drag(const wchar_t* prompt);

    ManyEntText* m_pEntity = nullptr;
    bool m_hasCursor = false;
};

} // namespace planworks

#pragma GCC visibility pop
