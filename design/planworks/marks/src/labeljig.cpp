// The dragged coordinate label (labeljig.h).
#include "planworks/marks/labeljig.h"

#include "roadcore/curvepub/curvemeasure.h"

#include "drafting/entcreate.h"

#include "db/dbmain.h"
#include "ge/getol.h"
#include "ge/planpoint.h"
#include "gi/acgi.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace planworks {
namespace {

// Used in DoIt() for the quarter turn off the centre line and the half turn on each reversal.
constexpr double kJigPi = std::numbers::pi;
// A cursor that moved less than this did not move.
constexpr AcGeTol kJigSameCursor{0.001, AcGeTol::kDefaultEqualVector};
constexpr double kJigWidthFactor = 0.7;
// Null response accepted, last point not updated, 3D coordinates accepted.
constexpr int kJigControls = 138;

// Direction in plan: z is dropped, so points at different heights still give a horizontal unit
// vector. When both points coincide in plan, as before the cursor has moved off the start, the X
// axis stands in and callers never normalise a zero vector.
AcGeVector3d PlanUnit(const AcGePoint3d& from, const AcGePoint3d& to) {
    AcGeVector3d v = to - from;
    v.z = 0;
    return v.isZeroLength() ? AcGeVector3d::kXAxis : v.normal();
}

} // namespace

void SortByDistance(CArray<Dist_Ang, Dist_Ang&>& records) {
    std::vector<Dist_Ang> sorted;
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        sorted.push_back(records[i]);
    // A stable sort keeps records at equal distance in their original order, so on a tie DoIt()
    // uses the earlier piece.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Dist_Ang& a, const Dist_Ang& b) { return a.dist < b.dist; });
    for (size_t i = 0; i < sorted.size(); ++i)
        records[static_cast<INT_PTR>(i)] = sorted[i];
}

ManyEntText::~ManyEntText() = default;

bool ManyEntText::worldDraw(AcGiWorldDraw* mode) {
    if (mode == nullptr) return true;
    AcDbPolyline leader;
    leader.addVertexAt(0, AcGePoint2d(m_ptLeader.x, m_ptLeader.y));
    leader.addVertexAt(1, AcGePoint2d(m_ptStart.x, m_ptStart.y));
    leader.addVertexAt(2, AcGePoint2d(m_ptEnd.x, m_ptEnd.y));
    mode->geometry().pline(leader, 0, 1);
    // The end points are passed in the reverse order to update(), so n points to the other side of
    // the line from the first text. With m_dGap 1 and m_dTextHeight 3, step is 4 and the two extra
    // texts sit 4 and 8 units off the line.
    const AcGeVector3d n = PlanUnit(m_ptEnd, m_ptStart).perpVector();
    const AcGeVector3d d = PlanUnit(m_ptStart, m_ptEnd);
    const double step = m_dGap + m_dTextHeight;
    mode->geometry().text(m_ptStart + n * step, AcGeVector3d::kZAxis, d, m_dTextHeight, kJigWidthFactor, 0.0,
                          m_strSecond.GetString());
    mode->geometry().text(m_ptStart + n * (2 * step), AcGeVector3d::kZAxis, d, m_dTextHeight, kJigWidthFactor,
                          0.0, m_strThird.GetString());
    // The base class draws the first text, with the string, position and rotation that update()
    // set.
    return AcDbText::worldDraw(mode);
}

ManyEntJig::ManyEntJig(const AcGePoint3d& labelled, const AcGePoint3d& start)
    : m_ptStart(start), m_ptLabel(labelled), m_ptCursor(start) {}

ManyEntJig::~ManyEntJig() {
    delete m_pEntity;
}

// The jig keeps ownership; the pointer dies with the jig or at the next NewEntity().
AcDbEntity* ManyEntJig::entity() const {
    return m_pEntity;
}

AcEdJig::DragStatus ManyEntJig::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kJigControls));
    setKeywordList(L"Reverse");
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point, m_ptStart);
    if (status != kNormal) return status;
    // m_hasCursor lets the first point through even if it equals the start point that the
    // constructor put in m_ptCursor. Later points within the tolerance return kNoChange, which
    // spares a redraw.
    if (m_hasCursor && point.isEqualTo(m_ptCursor, kJigSameCursor)) return kNoChange;
    m_ptCursor = point;
    m_hasCursor = true;
    return kNormal;
}

bool ManyEntJig::update() {
    if (m_pEntity == nullptr) return false;
    m_pEntity->setHeight(m_dTextHeight);
    m_pEntity->setWidthFactor(kJigWidthFactor);
    m_pEntity->setTextString(m_strFirst.GetString());
    m_pEntity->setHorizontalMode(AcDb::kTextLeft);
    m_pEntity->setVerticalMode(AcDb::kTextBottom);
    if (m_strMode == L"V") {
        m_pEntity->setRotation(m_dAngle);
        // In V mode the cursor places the near end and the line runs m_dLineLength along the fixed
        // m_dAngle. With angle 0, length 20 and cursor (10,5), m_ptStart becomes (30,5). It must
        // be set before the lines below read it, and sampler() then uses it as its next base
        // point.
        m_ptStart = m_ptCursor + AcGeVector3d(std::cos(m_dAngle), std::sin(m_dAngle), 0) * m_dLineLength;
        m_pEntity->m_ptLeader = m_ptLabel;
        m_pEntity->m_ptStart = m_ptCursor;
        m_pEntity->m_ptEnd = m_ptStart;
        m_pEntity->setPosition(m_ptCursor + PlanUnit(m_ptCursor, m_ptStart).perpVector() * m_dGap);
    } else {
        // Outside V mode m_ptStart stays fixed, and the text turns to follow the cursor.
        m_pEntity->setRotation(ge::planAngle(m_ptStart, m_ptCursor));
        m_pEntity->m_ptLeader = m_ptLabel;
        m_pEntity->m_ptStart = m_ptStart;
        m_pEntity->m_ptEnd = m_ptCursor;
        m_pEntity->setPosition(m_ptStart + PlanUnit(m_ptStart, m_ptCursor).perpVector() * m_dGap);
    }
    return true;
}

// Replaces the previous entity and copies in what worldDraw() needs, since the entity has no link
// back to the jig. The first string is left to update().
ManyEntText* ManyEntJig::NewEntity() {
    delete m_pEntity;
    m_pEntity = new ManyEntText();
    m_pEntity->m_strSecond = m_strSecond;
    m_pEntity->m_strThird = m_strThird;
    m_pEntity->m_dTextHeight = m_dTextHeight;
    m_pEntity->m_dGap = m_dGap;
    m_pEntity->m_strMode = m_strMode;
    return m_pEntity;
}

AcEdJig::DragStatus ManyEntJig::Drag(const wchar_t* prompt) {
    setDispPromptText(prompt);
    return drag();
}

// Reports through m_nCancel: 1 means cancelled or no usable centre line, 0 means the drag ended
// otherwise.
void ManyEntJig::DoIt() {
    m_nCancel = 0;
    if (m_strMode != L"V") {
        NewEntity();
        const DragStatus status = Drag(L"\n>>点取标注方向:");
        if (status == kCancel || status == kOther || status == kModeless) m_nCancel = 1;
        return;
    }
    if (m_pieces.IsEmpty()) {
        setDispPromptText(L"\n没有选取道路中心线!");
        m_nCancel = 1;
        return;
    }
    CArray<Dist_Ang, Dist_Ang&> records;
    for (INT_PTR i = 0; i < m_pieces.GetSize(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, m_pieces[i].id, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d nearest;
        const AcDbCurve* curve = AcDbCurve::cast(entity);
        const bool found =
            curve != nullptr && curve->getClosestPointTo(m_ptLabel, nearest, false) == Acad::eOk;
        // Closed before either outcome is tested, so the skip below cannot leave the entity open.
        entity->close();
        double angle = 0;
        if (!found || !CurvePub::GetAngAtPt(m_pieces[i].id, nearest, angle)) continue;
        Dist_Ang record;
        record.dist = ge::planDistance(nearest, m_ptLabel);
        // Turns the line square to the road: a centre line heading of pi/2 gives a label angle of
        // 0.
        record.ang = angle - kJigPi / 2;
        records.Add(record);
    }
    SortByDistance(records);
    if (records.IsEmpty()) {
        setDispPromptText(L"\n取道路中心线角度出错!");
        m_nCancel = 1;
        return;
    }
    m_dAngle = records[0].ang;
    NewEntity();
    DragStatus status = Drag(L"\n>>改变文字标注方向R/<点取标注点>:");
    while (status == kKW1) {
        // Each Reverse keyword adds half a turn and drags the same entity again; update() picks up
        // the new angle. Two reversals add a full turn, which restores the direction.
        m_dAngle += kJigPi;
        status = Drag(L"\n>>改变文字标注方向R/<点取标注点>:");
    }
    KV::FlushAcadGraphicsQueue();
    if (status == kCancel || status == kOther || status == kModeless) m_nCancel = 1;
}

} // namespace planworks
