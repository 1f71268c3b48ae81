// The traverse jig of the automatic alignment and the dialog's
// "动态绘制".
#include "routeplan/alignment/traversejig.h"

#include "routeplan/alignment/dxdlg.h"
#include "routeplan/alignment/ipgeometry.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/acutgeom.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "gi/acgi.h"

#include <algorithm>
#include <cmath>

namespace {

using ge::kPi;
constexpr int kJigColour = 80;
// Curve ends this close to a point end there.
constexpr double kEndTolerance = 0.00001;
// The distance from the vertex to the centre of a fillet between straight
// segments.
constexpr double kFarCentre = 10000000000.0;
// Half the last shown decimal of the azimuth.
constexpr double kHalfShownUnit = 0.005;
constexpr const wchar_t* kNextIp = L"\n>>回车退出 / 请确定下一导线交点:";

// The last sampled point, shared by every jig of the module.
AcGePoint3d g_lastSample(1e300, 1e300, 1e300);

// The traverse asks for this right after it appends a segment, because acdbEntLast gives the
// newest entity and that is then the segment just drawn.
bool Last(ads_name name) {
    return acdbEntLast(name) == RTNORM;
}

// An ads_name is an array of two values, so plain assignment does not work and both parts are
// copied.
void Copy(ads_name to, const ads_name from) {
    to[0] = from[0];
    to[1] = from[1];
}

bool SameName(const ads_name a, const ads_name b) {
    return a[0] == b[0] && a[1] == b[1];
}

// A name that does not resolve or an entity that cannot be opened also gives false. The entity is
// closed before returning, since one left open for reading would block a later FILLET from
// changing it.
bool IsLine(const ads_name name) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return false;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || entity == nullptr) return false;
    const bool line = AcDbLine::cast(entity) != nullptr;
    entity->close();
    return line;
}

// The points may be used only when this returns true; on a failed open they keep what the caller
// had in them.
bool CurveEnds(const ads_name name, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return false;
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk || curve == nullptr) return false;
    const bool ok = curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk;
    curve->close();
    return ok;
}

} // namespace

ManyEntText::ManyEntText() {
    setDatabaseDefaults();
    setColorIndex(kJigColour);
}

// The preview is one entity: a line flattened to elevation 0, an arc through three points, and the
// text drawn by the base class. Returning true tells AutoCAD that no drawing per viewport is
// needed.
bool ManyEntText::worldDraw(AcGiWorldDraw* mode) {
    const AcGePoint3d line[2] = {AcGePoint3d(m_lineStart.x, m_lineStart.y, 0),
                                 AcGePoint3d(m_lineEnd.x, m_lineEnd.y, 0)};
    mode->geometry().polyline(2, line);
    mode->geometry().circularArc(m_arcStart, m_arcMiddle, m_arcEnd);
    AcDbText::worldDraw(mode);
    return true;
}

ManyEntJig::ManyEntJig(const AcGePoint3d& start) : m_ptBase(start), m_ptCursor(start) {}

ManyEntJig::~ManyEntJig() {
    // The preview entity is never appended to the drawing here, so the jig owns it and must free
    // it.
    delete m_entity;
}

CString ManyEntJig::XyLine(const AcGePoint3d& drawing) {
    const AcGePoint3d survey = routeplan::alignment::ToSurvey(drawing);
    CString line;
    line.Format(L"%f  %f", survey.x, survey.y);
    return line;
}

CString ManyEntJig::XyrLine(const AcGePoint3d& drawing, double radius) {
    const AcGePoint3d survey = routeplan::alignment::ToSurvey(drawing);
    CString line;
    line.Format(L"%f  %f  %f", survey.x, survey.y, radius);
    return line;
}

AcEdJig::DragStatus ManyEntJig::sampler() {
    setUserInputControls(
        static_cast<UserInputControls>(kAccept3dCoordinates | kDontUpdateLastPoint | kNullResponseAccepted));
    const DragStatus status = acquirePoint(m_ptCursor, m_ptBase);
    // The comparison is with the last accepted sample, not the previous one, so slow movements add
    // up until they pass the tolerance. Any status other than kNormal still goes through,
    // otherwise Enter or Esc with a resting cursor could not end the drag.
    if (m_ptCursor.distanceTo(g_lastSample) < road::kSamePoint) return status != kNormal ? status : kNoChange;
    g_lastSample = m_ptCursor;
    return status;
}

// Called by the drag for each accepted sample. In segment mode it shows the azimuth from m_ptBase
// to the cursor; in fillet mode the cursor's distance from the corner m_ptBase sets m_dRadius,
// which RunTraverse reads after the drag.
bool ManyEntJig::update() {
    if (m_entity == nullptr) return false;
    if (m_bSegmentMode) {
        const double base[3] = {m_ptBase.x, m_ptBase.y, m_ptBase.z};
        const double cursor[3] = {m_ptCursor.x, m_ptCursor.y, m_ptCursor.z};
        // acutAngle measures anticlockwise from the drawing's X axis in radians. With north at
        // 90°, a cursor due east has direction 0, giving 360 - (0 - 90) = 450 and so an azimuth of
        // 90.
        const double direction = acutAngle(base, cursor);
        // Clockwise from north, brought into [0, 360) whatever the north.
        m_dAzimuth = std::fmod(360 - (direction - m_dCoorAng) * 180 / kPi, 360.0);
        // fmod keeps the sign of its first argument: north at -90° and a direction of 350° give
        // -80, which becomes 280.
        if (m_dAzimuth < 0) m_dAzimuth += 360;
        // A direction a rounding short of north reads 0.00, not 360.00.
        if (360 - m_dAzimuth < kHalfShownUnit) m_dAzimuth = 0;
        const double r = 0.1 * m_dViewSize;
        m_arcPts[0] = ge::polar(m_ptBase, direction, r);
        // The arc's middle point lies 0.001 radians clockwise of north, so the arc through the
        // three points sweeps clockwise from north to the segment, the way the azimuth is counted.
        m_arcPts[1] = ge::polar(m_ptBase, m_dCoorAng - 0.001, r);
        m_arcPts[2] = ge::polar(m_ptBase, m_dCoorAng, r);
        m_dTextHeight = 0.05 * m_dViewSize;
        m_ptTextRef = m_ptBase + AcGeVector3d(0, 0.2 * m_dViewSize, 0);
        m_entity->m_lineStart = m_ptBase;
        m_entity->m_lineEnd = m_ptTextRef;
        m_text.Format(L" 方位角:%.2f", m_dAzimuth);
    } else {
        const double d = m_ptBase.distanceTo(m_ptCursor);
        ComputeFilletPreview(d, m_vecPrev, m_vecCur, m_ptBase, m_arcPts[0], m_arcPts[1], m_arcPts[2]);
        m_entity->m_lineStart = m_ptBase;
        m_entity->m_lineEnd = m_arcPts[1];
        m_text.Format(L" 倒角半径:%.2f", m_dRadius);
    }
    m_entity->m_arcStart = m_arcPts[0];
    m_entity->m_arcMiddle = m_arcPts[1];
    m_entity->m_arcEnd = m_arcPts[2];
    m_entity->setTextString(m_text);
    m_entity->setHeight(m_dTextHeight > 0 ? m_dTextHeight : 0.05 * m_dViewSize);
    m_entity->setWidthFactor(1);
    m_entity->setHorizontalMode(AcDb::kTextLeft);
    m_entity->setVerticalMode(AcDb::kTextBottom);
    m_entity->setPosition(m_ptCursor);
    // With bottom alignment AcDbText is placed by its alignment point, so setting the position
    // alone would not move the text with the cursor.
    m_entity->setAlignmentPoint(m_ptCursor);
    return true;
}

AcDbEntity* ManyEntJig::entity() const {
    return m_entity;
}

// Both vectors must point away from the vertex. The cursor distance d is taken as the distance to
// the fillet's centre, so the radius is d times the sine of half the angle. At a right angle with
// d = 100 the radius is 70.71, the tangent points lie 70.71 from the vertex and the arc's middle
// 29.29. A maximum of 50 moves the centre to 70.71 and the tangent points to 50.
void ManyEntJig::ComputeFilletPreview(double d, const AcGeVector3d& vPrev, const AcGeVector3d& vCur,
                                      const AcGePoint3d& vertex, AcGePoint3d& onPrev, AcGePoint3d& middle,
                                      AcGePoint3d& onCur) {
    // Without a distance or a direction there is nothing to construct: the arc shrinks to the
    // vertex and m_dRadius keeps its value.
    if (KV::IsDoubleEQ(d, 0, -1) || vPrev.isZeroLength() || vCur.isZeroLength()) {
        onPrev = middle = onCur = vertex;
        return;
    }
    const AcGeVector3d u = vPrev.normal() + vCur.normal();
    const double half = vCur.angleTo(vPrev) / 2;
    const double s = std::sin(half);
    m_dRadius = std::min(std::fabs(s) * d, m_dMaxRadius);
    // The sine is 0 when both vectors point the same way, where the division would fail.
    const double e = KV::IsDoubleEQ(s, 0, -1) ? kFarCentre : m_dRadius / s;
    const double t = std::fabs(std::cos(half)) * e;
    onPrev = vertex + vPrev.normal() * t;
    // Opposite vectors cancel out and leave no bisector to follow, so the middle stays on the
    // vertex.
    middle = u.isZeroLength() ? vertex : vertex + u.normal() * (e - m_dRadius);
    onCur = vertex + vCur.normal() * t;
}

// The limit comes from the LISP function kv_js_f_max, which gets each segment with a point on it.
// A result of 0 means no fillet: RunTraverse then asks for no radius. It also stands for a
// previous entity that is not a line and for a call that fails or answers with anything but a
// real.
double ManyEntJig::GetMaxFilletRadius(const ads_name previous, const ads_name current,
                                      const AcGePoint3d& farEnd) {
    if (!IsLine(previous)) return 0;
    AcGePoint3d start, end;
    if (!CurveEnds(previous, start, end)) return 0;
    // Picks the end of the previous segment away from the corner: if its start touches the current
    // segment, the far end is its end point.
    const AcGePoint3d pick = CurveEndsAt(current, start) ? end : start;
    const double p1[3] = {pick.x, pick.y, pick.z}, p2[3] = {farEnd.x, farEnd.y, farEnd.z};
    modulekit::RbChain call(acutBuildList(RTSTR, L"kv_js_f_max", RTENAME, previous, RT3DPOINT, p1, RTENAME,
                                          current, RT3DPOINT, p2, 0));
    resbuf* answer = nullptr;
    double radius = 0;
    if (acedInvoke(call.get(), &answer) == RTNORM && answer != nullptr && answer->restype == RTREAL)
        radius = answer->resval.rreal;
    acutRelRb(answer);
    return radius;
}

bool ManyEntJig::CurveEndsAt(const ads_name entity, const AcGePoint3d& point) {
    AcGePoint3d start, end;
    if (!CurveEnds(entity, start, end)) return false;
    return start.distanceTo(point) <= kEndTolerance || end.distanceTo(point) <= kEndTolerance;
}

// Draws segment after segment and settles each corner once both its segments exist. The loop
// alternates between segment mode, which gets the radius for the newest corner, and fillet mode,
// which applies it, records it and drags the next segment. The caller must already have put the
// start point into m_lines.
void ManyEntJig::RunTraverse() {
    m_dCoorAng = DL::GetNorthDirection() * kPi / 180;
    DebugPrintf(L"\n m_dCoorAng = %f", m_dCoorAng);
    // Read once per traverse, so the preview sizes stay fixed if the view is zoomed while drawing.
    KV::GetCADVar(L"VIEWSIZE", m_dViewSize);
    m_dTextHeight = 0.05 * m_dViewSize;
    delete m_entity;
    m_entity = new ManyEntText();

    setDispPrompt(kNextIp);
    if (drag() != kNormal) {
        // Dropping the start point too leaves the list empty, which OnDynamicDraw takes as nothing
        // drawn. Later exits keep the points collected so far.
        m_lines.RemoveAll();
        return;
    }
    ads_name current{}, previous{};
    AcDbObjectId id;
    m_lines.Add(XyLine(m_ptCursor));
    AddLineBetween(id, m_ptBase, m_ptCursor, 0);
    Last(current);
    m_vecPrev = -m_vecCur;
    m_vecCur = m_ptCursor - m_ptBase;
    m_ptBase = m_ptCursor;

    // The next segment from m_ptBase; false when the user ends the traverse.
    const auto nextSegment = [&]() {
        setDispPrompt(kNextIp);
        if (drag() != kNormal) return false;
        m_lines.Add(XyLine(m_ptCursor));
        // The name must be saved before Last overwrites it, and likewise m_vecPrev before m_vecCur
        // changes. m_ptBase is not moved here, because the corner is still needed for the fillet
        // and its record.
        Copy(previous, current);
        AddLineBetween(id, m_ptBase, m_ptCursor, 0);
        Last(current);
        m_vecPrev = -m_vecCur;
        m_vecCur = m_ptCursor - m_ptBase;
        return true;
    };

    AcGePoint3d saved;
    for (int counter = 1;; ++counter) {
        if (m_bSegmentMode) {
            // After the first segment there is no corner yet, so a second one is drawn before any
            // radius is asked for.
            if (counter == 1) {
                if (!nextSegment()) return;
                continue;
            }
            // The fillet drag overwrites m_ptCursor, so the end of the new segment is kept here.
            saved = m_ptCursor;
            m_bSegmentMode = false;
            m_dRadius = 0;
            m_dMaxRadius = GetMaxFilletRadius(previous, current, saved);
            if (m_dMaxRadius > 0) {
                CString prompt;
                prompt.Format(L"\n >><回车> 动态倒角 / 输入倒角半径(0~%.3f)", m_dMaxRadius);
                // Bit 4 refuses negative numbers, while 0 and Enter stay allowed. Typing 0 leaves
                // the corner sharp, Enter goes on to the drag.
                acedInitGet(4, nullptr);
                double typed = 0;
                const int rc = acedGetReal(prompt, &typed);
                if (rc == RTNORM) {
                    // A typed 500 with a maximum of 320 becomes 320.
                    m_dRadius = std::min(typed, m_dMaxRadius);
                } else if (rc == RTNONE) {
                    setDispPrompt(L"\n >>拖动确定倒角半径:");
                    if (drag() != kNormal) return;
                } else {
                    return;
                }
            }
            continue;
        }

        // Fillet mode: the corner is settled.
        if (m_dRadius > 0) {
            // The radius is set by a command of its own, and the next FILLET call uses it.
            acedCommand(RTSTR, L"FILLET", RTSTR, L"R", RTREAL, m_dRadius, RTNONE);
            AcGePoint3d ps, pe;
            CurveEnds(previous, ps, pe);
            // FILLET keeps the parts nearest the picks, so both picks are the ends away from the
            // corner.
            const AcGePoint3d previousPick = CurveEndsAt(current, ps) ? pe : ps;
            const double p1[3] = {previousPick.x, previousPick.y, 0}, p2[3] = {saved.x, saved.y, 0};
            acedCommand(RTSTR, L"FILLET", RTLB, RTENAME, previous, RT3DPOINT, p1, RTLE, RTLB, RTENAME,
                        current, RT3DPOINT, p2, RTLE, RTNONE);
            ads_name last{};
            // A new last entity means the fillet added something. The segment to continue from is
            // whichever entity ends at the saved point, so current is set again by position.
            if (Last(last) && !SameName(last, current)) {
                if (CurveEndsAt(previous, saved)) {
                    Copy(current, previous);
                } else if (CurveEndsAt(last, saved)) {
                    Copy(current, last);
                }
            }
        }
        m_bSegmentMode = true;
        // The corner is the last record but one: with start, A and B in the list, index 1 is A.
        // This must run before m_ptBase moves on to B.
        if (m_lines.GetSize() >= 2) m_lines[m_lines.GetSize() - 2] = XyrLine(m_ptBase, m_dRadius);
        m_ptBase = saved;
        if (!nextSegment()) return;
    }
}

bool AddLineBetween(AcDbObjectId& id, const AcGePoint3d& a, const AcGePoint3d& b, int draw) {
    auto* line = new AcDbLine(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0));
    // Until the append succeeds the line belongs to this function and is deleted; afterwards the
    // drawing owns it and it is only closed.
    if (KV::Append(line, id) != Acad::eOk) {
        delete line;
        return false;
    }
    if (draw == 1) line->draw();
    line->close();
    return true;
}

// If no start point is given, the caller's list stays as it is; otherwise the result replaces it,
// even when it is empty.
void DrawTraverse(CStringArray& lines) {
    ads_point start;
    if (acedGetPoint(nullptr, L"\n >>请确定导线起点:", start) != RTNORM) return;
    ManyEntJig jig(AcGePoint3d(start[0], start[1], 0));
    jig.m_lines.Add(ManyEntJig::XyLine(jig.m_ptBase));
    jig.RunTraverse();
    lines.Copy(jig.m_lines);
}

void CDxdlg::OnDynamicDraw() {
    RemoveEmptyRows();
    if (m_list.GetItemCount() > 1 && KV::MsgYesNo(GetSafeHwnd(), L"是否保存现有内容?", true)) OnSave();
    BeginEditorCommand();
    // Only what this traverse gives replaces the table.
    m_lines.RemoveAll();
    DrawTraverse(m_lines);
    acedCommand(RTSTR, L"REDRAW", RTNONE);
    CompleteEditorCommand();
    // An abandoned traverse leaves the table untouched. The test comes after CompleteEditorCommand
    // so that the editor command is ended in this case too.
    if (m_lines.GetSize() == 0) return;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        CString line;
        // ConvertLines reads lines of number, X, Y and an optional radius, so each record gets a
        // number in front, starting at 0.
        line.Format(L"%d %s", static_cast<int>(i), m_lines[i].GetString());
        m_lines[i] = line;
    }
    ConvertLines(m_lines);
    m_lines.RemoveAll();
}
