// The sketch's point-by-point edits: the design line redrawn around a
// changed point, a stake moved, the marker and view, fill and cut at a
// point, picking a point on the drawing, and the restore point records.
#include "gradeworks/sketch/designline.h"
#include "gradeworks/sketch/fillcut.h"
#include "gradeworks/sketch/sketchmap.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadmarks.h"

#include "dbframe/dbutil.h"
#include "editorkit/prompts.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <cmath>

namespace gradeworks::sketch {

namespace {

// A pick lands on a grade change point within this many drawing units
// across (and this many over the vertical scale up).
constexpr double kGcpPickReach = 9;
// The marker's scale and the view's margin at the ends: the view height
// divided by these.
constexpr double kGcpMarkerViewShare = 15;
// ZoomToGcp turns this into the margin beside an end point: with a view 500 high the margin is 500
// / 5 = 100 drawing units.
constexpr double kGcpZoomViewShare = 5;

// The sketch's design line with its records, the radii limited around the
// point (every interior one for -1) and drawn anew; the sketch takes the
// limited design.
void RefreshSketchDesignLine(CVSectionSketchMap& sketch, int index) {
    // The line works on its own copy of the grade file, so the limited radii reach the sketch
    // through the assignment at the end. Without that step the drawing and the sketch's grade
    // points would disagree.
    CVSDesignLine line;
    line.SetSketch(&sketch);
    line.SetBasePoint(sketch.DesignLineOrigin());
    line.SetGroundLine(*sketch.GetZrgFile());
    line.SetGradeFile(*sketch.GetSjgFile());
    line.ReadData(sketch.GetSketchId());
    line.Refresh(index);
    *sketch.GetSjgFile() = line.GetGradeFile();
}

} // namespace

// Redraws after one grade change point has changed, then renews the labels over the stretch that
// can differ. Moving a point changes the grades on both sides of it, which also alters the
// vertical curves at its two neighbours. The stretch therefore runs from the start of the previous
// curve to the end of the next one. An index out of range does nothing.
void CVSectionSketchMap::RedrawDesignLine(int index) {
    const int count = static_cast<int>(m_sjgFile.gradePoints.GetSize());
    if (index < 0 || index >= count) return;
    RefreshSketchDesignLine(*this, index);
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    double before = 0;
    double after = 0;
    // For the first point there is no previous curve, so the stretch starts at the point itself.
    double from = points[0].stake;
    if (index > 0) {
        m_sjgFile.BgsGetVCurveLen(index - 1, before, after);
        // With the previous point at stake 200 and 40 of its curve lying before it, relabelling
        // starts at 160.
        from = points[index - 1].stake - before;
    }
    // The last point has no next curve, so the stretch ends at the last stake. Otherwise a next
    // point at 500 with 30 of curve after it gives 530.
    double to = points[count - 1].stake;
    if (index + 1 < count) {
        m_sjgFile.BgsGetVCurveLen(index + 1, before, after);
        to = points[index + 1].stake + after;
    }
    // The labels follow the refresh because they must show the elevations of the limited design.
    // The label record is written last, once the list has its final content.
    RelabelRange(from, to);
    ShowGcpMarker(index);
    WriteStakeLabels();
}

// Tells whether a point could stand at the stake without meeting or passing a neighbour. The gap
// must be at least the precision: if that were 0.01, a point between 100 and 200 could stand from
// 100.01 to 199.99. The first and last points are bounded on one side. The index is not checked
// here, so the caller must pass one in range.
bool StakeKeepsOrder(const ZDM::CZdmSjgFile& data, int index, double stake) {
    const double precision = DL::GetDoublePrec(-1);
    const ZDM::CBgsDataArray& points = data.gradePoints;
    if (index > 0 && stake < points[index - 1].stake + precision) return false;
    if (index + 1 < points.GetSize() && stake > points[index + 1].stake - precision) return false;
    return true;
}

// Moves one point along the line, keeping its elevation. Both checks come before anything changes,
// so a false return leaves the design, labels and drawing untouched.
bool CVSectionSketchMap::EditGcpStake(int index, double stake) {
    if (index < 0 || index >= m_sjgFile.gradePoints.GetSize()) return false;
    if (!StakeKeepsOrder(m_sjgFile, index, stake)) return false;
    ZDM::CBgsData& point = m_sjgFile.gradePoints[index];
    // The old label is found by the old stake and elevation, so it has to go before the point
    // takes its new stake.
    RemoveStakeLabel(point.stake, point.elevation);
    point.stake = stake;
    AddStakeLabel(stake, point.elevation, true);
    // The redraw assigns a whole new grade file to the sketch, so the reference to the point must
    // not be used after this call.
    RedrawDesignLine(index);
    return true;
}

// Redraws the whole design line and renews every label from the first to the last. Unlike
// RedrawDesignLine it neither moves the marker nor changes the view. A sketch without labels stops
// after the drawing step.
void CVSectionSketchMap::RebuildDesignLine() {
    RefreshSketchDesignLine(*this, -1);
    if (m_arrStakeLabel.IsEmpty()) return;
    // The ends of the list serve as the range, which relies on the labels being in stake order, as
    // ReadStakeLabels leaves them.
    RelabelRange(m_arrStakeLabel[0].m_dStake, m_arrStakeLabel[m_arrStakeLabel.GetSize() - 1].m_dStake);
    WriteStakeLabels();
}

// Puts the marker on a point and brings the point into view. One marker is reused: its block
// reference is moved when it can be opened, and a new one is inserted when there is none or it was
// erased.
void CVSectionSketchMap::ShowGcpMarker(int index) {
    if (index < 0 || index >= m_sjgFile.gradePoints.GetSize()) return;
    const ZDM::CBgsData& point = m_sjgFile.gradePoints[index];
    AcGePoint3d at;
    StakeElevToPoint(point.stake, point.elevation, at);
    // The size follows the current view height, taken before the zoom below: a view 300 high gives
    // a scale of 300 / 15 = 20.
    const double scale = RoadPub::dw_psc(kGcpMarkerViewShare);
    bool moved = false;
    if (!m_param.m_idGcpMarker.isNull()) {
        AcDbBlockReference* marker = nullptr;
        if (acdbOpenObject(marker, m_param.m_idGcpMarker, AcDb::kForWrite) == Acad::eOk) {
            marker->setPosition(at);
            marker->setScaleFactors(AcGeScale3d(scale, scale, 1));
            // The marker has to be closed here because TagEntity opens it again for writing.
            marker->close();
            moved = true;
        }
    }
    if (!moved) {
        const double position[3] = {at.x, at.y, at.z};
        AcDbObjectId inserted;
        if (RoadPub::vorl_ins_sysblk(RoadPub::kCircMarkBlock, position, scale, scale, 0, inserted)) {
            // A moved marker keeps its id, but an inserted one has a new id. It is stored in the
            // parameter record at once so that the next load finds the same marker.
            m_param.m_idGcpMarker = inserted;
            WriteSketchParam();
        }
    }
    if (!m_param.m_idGcpMarker.isNull()) TagEntity(m_param.m_idGcpMarker);
    ZoomToGcp(index);
}

void CVSectionSketchMap::EraseGcpMarker() {
    // The id stays in the parameters after the erase. ShowGcpMarker then fails to open it and
    // inserts a new marker.
    const AcDbObjectId& marker = m_param.m_idGcpMarker;
    if (!marker.isNull() && marker.isValid() && !marker.isErased()) Tarvel::eraseEntity(marker);
}

// Shows the stretch from the previous point to the next. At either end of the design the missing
// neighbour is replaced by the point itself, moved outwards by the margin.
void CVSectionSketchMap::ZoomToGcp(int index) const {
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    const int count = static_cast<int>(points.GetSize());
    if (index < 0 || index >= count) return;
    const double margin = RoadPub::dw_psc(kGcpZoomViewShare);
    AcGePoint3d from;
    AcGePoint3d to;
    if (index > 0) {
        StakeElevToPoint(points[index - 1].stake, points[index - 1].elevation, from);
    } else {
        StakeElevToPoint(points[index].stake, points[index].elevation, from);
        from.x -= margin;
    }
    if (index + 1 < count) {
        StakeElevToPoint(points[index + 1].stake, points[index + 1].elevation, to);
    } else {
        StakeElevToPoint(points[index].stake, points[index].elevation, to);
        to.x += margin;
    }
    CadView::CCadView::SetCurrentView(from, to, 1);
}

bool CVSectionSketchMap::GetFillCutAtGcp(int index, double& cut, double& ground) const {
    return GetFillCutAtGcp(m_sjgFile, index, cut, ground);
}

// The stake and design elevation come from the given data, while the ground comes from this
// sketch, so a changed copy of the design can be measured before the sketch takes it. The index
// must be in range in both designs. On failure the outputs keep their values.
bool CVSectionSketchMap::GetFillCutAtGcp(const ZDM::CZdmSjgFile& data, int index, double& cut,
                                         double& ground) const {
    if (index < 0 || index >= m_sjgFile.gradePoints.GetSize() || index >= data.gradePoints.GetSize()) return false;
    const double stake = data.gradePoints[index].stake;
    double groundElevation = 0;
    double designElevation = 0;
    if (!m_zrgFile.ZdmCalZrElev(stake, groundElevation)) return false;
    if (!data.ZdmCalSjElev(stake, designElevation, true)) return false;
    ground = groundElevation;
    // Positive means cut and negative means fill: ground 105 over design 102 gives 3, ground 100
    // gives -2.
    cut = groundElevation - designElevation;
    return true;
}

bool CVSectionSketchMap::BuildDesignProfilePoints(AcGePoint3dArray& points) const {
    // The namespace is needed in this call, as the member's own name hides the free function.
    return sketch::BuildDesignProfilePoints(m_sjgFile, DesignLineOrigin(), m_param.m_dHScale, m_param.m_dVScale,
                                            m_param.m_dStartStake, m_param.m_nMinElev, points);
}

void CVSectionSketchMap::GetGroundLinePoints(AcGePoint3dArray& points) const {
    // The list is emptied before the line is opened, so a missing ground line gives no points
    // rather than those of an earlier call.
    points.setLogicalLength(0);
    AcDbPolyline* line = nullptr;
    if (acdbOpenObject(line, m_param.m_idGroundLine, AcDb::kForRead) != Acad::eOk) return;
    AcGePoint3d point;
    for (unsigned int i = 0; i < line->numVerts(); ++i) {
        line->getPointAt(i, point);
        points.append(AcGePoint3d(point.x, point.y, 0));
    }
    line->close();
}

// Asks until an interior point is picked. A pick is first matched by stake and elevation together,
// then by the nearest stake alone. The start and end cannot be chosen, so fewer than three points
// means there is nothing to select. Cancelling returns false and leaves the index unchanged.
bool CVSectionSketchMap::SelectGcp(int& index) const {
    const ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    const int count = static_cast<int>(points.GetSize());
    if (count < 3) {
        ::MessageBox(adsw_acadMainWnd(), L"没有变坡点可以选择，请先使用“动态拉坡”命令设计变坡点。", L"Tarvel提示",
                     MB_OK | MB_ICONERROR);
        return false;
    }
    const wchar_t* const startNote = L"\n提示：不允许选择起点，请重新选择。";
    const wchar_t* const endNote = L"\n提示：不允许选择终点，请重新选择。";
    const double precision = DL::GetDoublePrec(-1);
    for (;;) {
        Tarvel::CAcUiPrPoint prompt(L"\n请从图面上选择变坡点", nullptr);
        // Allowing an empty answer lets Enter end the prompt with a result other than normal,
        // which leaves the loop.
        prompt.setAllowNone(true);
        if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return false;
        const double stake = XToStake(prompt.value().x);
        const double elevation = PointToElevation(prompt.value());
        if (stake <= m_param.m_dStartStake) acutPrintf(startNote);
        if (stake >= m_param.m_dEndStake) acutPrintf(endNote);
        const double across = kGcpPickReach;
        // The reach is converted to elevation: at a vertical scale of 10, 9 drawing units are 0.9
        // of elevation.
        const double up = kGcpPickReach / m_param.m_dVScale;
        for (int i = 0; i + 1 < count; ++i) {
            if (std::fabs(points[i].stake - stake) > across || std::fabs(points[i].elevation - elevation) > up)
                continue;
            // The start is passed over in silence here, so a later point also within reach can
            // still be taken. The end is left out by the loop's bound.
            if (i == 0) continue;
            index = i;
            return true;
        }
        // No point was near enough in both directions, so the pick's stake decides and its height
        // no longer counts.
        for (int i = 0; i + 1 < count; ++i) {
            int taken = -1;
            if (std::fabs(stake - points[i].stake) < precision) {
                taken = i;
            } else if (points[i].stake < stake && stake < points[i + 1].stake) {
                // Between points at 100 and 200 a pick at 140 takes the first (40 is less than
                // 60). At exactly 150 the comparison fails and the later point wins.
                taken = stake - points[i].stake < points[i + 1].stake - stake ? i : i + 1;
            }
            if (taken < 0) continue;
            if (taken == 0) {
                // Choosing the start or end prints the note without returning, so the user is
                // asked again.
                acutPrintf(startNote);
            } else if (taken == count - 1) {
                acutPrintf(endNote);
            } else {
                index = taken;
                return true;
            }
        }
    }
}

// Records the design as it stood before an edit, with a text for it. The result is false when that
// design equals the newest record's.
bool CVSectionSketchMap::PushUndo(const CString& text, const ZDM::CZdmSjgFile& before) {
    COperatorRecord record;
    record.m_sjgFile = before;
    record.m_strText = text;
    return AddOperatorRecord(record);
}

bool CVSectionSketchMap::AddOperatorRecord(const COperatorRecord& record) {
    const INT_PTR count = m_arrOperatorRecord.GetSize();
    // The comparison is with the newest record alone and covers the grade points, not the text.
    // The same design may therefore appear again later in the list, but not twice in a row.
    if (count > 0 && IsSameBgsArray(m_arrOperatorRecord[count - 1].m_sjgFile, record.m_sjgFile)) return false;
    m_arrOperatorRecord.Add(record);
    // Each change to the list is saved straight away, here as in the two methods below, so the
    // stored records keep pace with memory.
    SaveUndoData();
    return true;
}

bool CVSectionSketchMap::DropOperatorRecordsFrom(int index) {
    if (index < 0 || index >= m_arrOperatorRecord.GetSize()) return false;
    // Removes the record at the index and all newer ones: with 5 records, index 2 removes 3 and
    // keeps records 0 and 1.
    m_arrOperatorRecord.RemoveAt(index, m_arrOperatorRecord.GetSize() - index);
    SaveUndoData();
    return true;
}

void CVSectionSketchMap::ClearOperatorRecords() {
    m_arrOperatorRecord.RemoveAll();
    SaveUndoData();
}

} // namespace gradeworks::sketch
