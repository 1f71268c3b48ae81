// The design line on the sketch: its points in the drawing, the radius
// limits of its vertical curves, the further design lines clipped to the
// sketch's stakes.
#include "gradeworks/sketch/designline.h"
#include "gradeworks/sketch/sketchmap.h"
#include "gradeworks/sketch/vcurvedrag.h"
#include "stakeorder.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "editorkit/drawutil.h"

#include "ed/aced.h"

#include "db/dbents.h"
#include "ge/vector3d.h"

#include <cmath>
#include <cwchar>
#include <memory>
#include <vector>

namespace gradeworks::sketch {

namespace {

// Shared by the design line, the clipped further lines, the grade point markers and the grade
// labels. They differ by colour only.
constexpr const wchar_t* kDesignLineLayer = kSketchLayerDesign;
// Colour 0: by block.
constexpr unsigned short kClippedLineColour = 0;
// The design line's origin to the right of the sketch's base point.
constexpr double kDesignLineOriginX = 10;

} // namespace

// Maps stake and elevation linearly, each with its own scale, from the sketch's start stake and
// lowest elevation. With start stake 1000, lowest elevation 50 and scales 1 and 10, stake 1200 at
// elevation 53 lies 200 right of and 30 above this line's own base point. The result is true for
// all input, also for stakes outside the sketch.
bool CVSDesignLine::StakeElevToPt(double stake, double elevation, AcGePoint3d& point) const {
    const SketchParam& param = m_pSketch->m_param;
    point.set((stake - param.m_dStartStake) * param.m_dHScale + m_ptBase.x,
              (elevation - param.m_nMinElev) * param.m_dVScale + m_ptBase.y, 0);
    return true;
}

// Finds the point on the straight grade between the two grade points around the stake. Vertical
// curves are not counted. Fails where StkGetPosition finds no position for the stake.
bool CVSDesignLine::StakeToPt(double stake, AcGePoint3d& point) const {
    int behind = 0, ahead = 0;
    if (!m_sjgFile.StkGetPosition(stake, behind, ahead)) return false;
    const ZDM::CBgsData& i = m_sjgFile.gradePoints[behind];
    const ZDM::CBgsData& j = m_sjgFile.gradePoints[ahead];
    double elevation = i.elevation;
    // Keeps the division from a zero stake difference. In that case the elevation of the point
    // behind is used. Example: from (100, 20) to (200, 25), stake 140 gives 20 + 40 * (-5) /
    // (-100) = 22.
    if (behind != ahead && std::fabs(i.stake - j.stake) > 0)
        elevation = i.elevation + (stake - i.stake) * (i.elevation - j.elevation) / (i.stake - j.stake);
    return StakeElevToPt(stake, elevation, point);
}

// Draws the straight grades between two stakes as one new polyline. Grade points inside the range
// are taken as they are, and a range end that falls within the line gets an interpolated vertex. A
// range from 100 to 500 over points at 0, 200, 400 and 600 gives vertices at 100, 200, 400 and
// 500.
bool CVSDesignLine::DrawClipped(double fromStake, double toStake) {
    const ZDM::CBgsDataArray& grades = m_sjgFile.gradePoints;
    const int n = static_cast<int>(grades.GetSize());
    if (n < 2) return false;
    const double precision = DL::GetDoublePrec(-1);
    const SketchParam& param = m_pSketch->m_param;
    std::unique_ptr<AcDbPolyline> polygon(
        m_sjgFile.GetDsgnLine(m_ptBase, param.m_dHScale, param.m_dVScale, param.m_dStartStake, param.m_nMinElev));
    // The loop below reads vertex i as grade point i, which holds only while the polygon has one
    // vertex for each grade point.
    if (!polygon || static_cast<int>(polygon->numVerts()) != n) return false;

    auto line = std::make_unique<AcDbPolyline>();
    unsigned int count = 0;
    auto add = [&](const AcGePoint3d& point) { line->addVertexAt(count++, AcGePoint2d(point.x, point.y)); };
    AcGePoint3d at;
    // The precision is used with opposite effect here and in the loop. A range that starts within
    // it of the first grade point takes that point itself and adds no interpolated vertex beside
    // it.
    if (fromStake - precision > grades[0].stake && StakeToPt(fromStake, at)) add(at);
    for (int i = 0; i < n; ++i) {
        if (grades[i].stake > fromStake - precision && grades[i].stake < toStake + precision) {
            polygon->getPointAt(static_cast<unsigned int>(i), at);
            add(at);
        }
    }
    if (toStake + precision < grades[n - 1].stake && StakeToPt(toStake, at)) add(at);

    line->setLayer(kDesignLineLayer);
    line->setColorIndex(kClippedLineColour);
    AcDbObjectId id;
    // Until Append succeeds the unique_ptr owns the line and deletes it on this return. Afterwards
    // the drawing owns it, so it is released and closed, not deleted.
    if (KV::Append(line.get(), id) != Acad::eOk) return false;
    line.release()->close();
    m_pSketch->TagEntity(id);
    return true;
}

// Caps one point's radius at the largest that ZdmGetMaxRET allows, and sets it to 0 where that
// call fails. Only the size is compared: with a limit of 3000, a radius of -5000 becomes 3000 and
// one of 2000 stays. The first and last point carry no vertical curve and are refused.
bool CVSDesignLine::LimitRadius(int index, ZDM::CZdmSjgFile& data) const {
    const int n = static_cast<int>(data.gradePoints.GetSize());
    if (index <= 0 || index >= n - 1) return false;
    double r = 0, e = 0, t = 0;
    ZDM::CBgsData& point = data.gradePoints[index];
    if (!data.ZdmGetMaxRET(index, r, e, t))
        point.radius = 0;
    else if (std::fabs(point.radius) > std::fabs(r))
        point.radius = std::fabs(r);
    return true;
}

// Limits the radii that a change at one grade point can touch: its own and those of its direct
// neighbours. For an end point only the one inner neighbour is left. It needs at least three
// points, since two have no inner point.
bool CVSDesignLine::LimitRadiiAround(int index, ZDM::CZdmSjgFile& data) const {
    const int n = static_cast<int>(data.gradePoints.GetSize());
    if (n <= 2) return false;
    if (index == 0) {
        LimitRadius(1, data);
    } else if (index == n - 1) {
        LimitRadius(n - 2, data);
    } else {
        // The two tests keep the neighbours inside the line. With five points, index 1 limits 2
        // and then 1, and index 3 limits 2 and then 3. The point itself comes last, so its limit
        // is asked for when the neighbours' radii in data are already capped.
        if (index > 1) LimitRadius(index - 1, data);
        if (index + 2 < n) LimitRadius(index + 1, data);
        LimitRadius(index, data);
    }
    return true;
}

// The order matters. DrawGcps builds the records that DrawGradeLabels writes its label ids into,
// and WriteData comes last, when the ids and the final radii are set.
bool CVSDesignLine::Draw() {
    UpdatePolyline();
    DrawGcps();
    DrawGradeLabels();
    DrawFeatureStakes();
    WriteData(m_pSketch->m_idSketch);
    return true;
}

// Brings the drawing up to date after the grade data changed. An index of 0 or more limits the
// radii around that point, a negative one those of the whole line. The limits come first because
// the curves are drawn from the radii left in m_sjgFile.
void CVSDesignLine::Refresh(int index) {
    if (index >= 0) {
        LimitRadiiAround(index, m_sjgFile);
    } else {
        for (int i = 1; i + 1 < m_sjgFile.gradePoints.GetSize(); ++i)
            LimitRadiiAround(i, m_sjgFile);
    }
    UpdatePolyline();
    DrawGcps();
    DrawGradeLabels();
    UpdateFeatureStakes();
    WriteData(m_pSketch->m_idSketch);
    // Comes after DrawGcps, which can still set a radius to 0 and so change the design elevations
    // that these labels compare with.
    UpdateRefPointLabels(&m_sjgFile);
}

// The same shift is written out in DrawDesignLine and DrawOtherDesignLines, so the three have to
// change together. The plan curve band starts at the same distance from the base through its own
// constant.
AcGePoint3d CVSectionSketchMap::DesignLineOrigin() const {
    return m_ptBase + AcGeVector3d(kDesignLineOriginX, 0, 0);
}

// The line object lives only for this call. What lasts is the entities in the drawing, the data
// written for the sketch, and the ids and grades handed back to the sketch.
void CVSectionSketchMap::DrawDesignLine() {
    CVSDesignLine line;
    line.SetSketch(this);
    line.SetBasePoint(m_ptBase + AcGeVector3d(kDesignLineOriginX, 0, 0));
    line.SetGroundLine(m_zrgFile);
    line.SetGradeFile(m_sjgFile);
    line.SetRefPoints(m_arrRefPoint);
    line.SetEntStakes(m_arrEntStake);
    line.Draw();
}

void CVSectionSketchMap::DrawOtherDesignLines() {
    // One object serves all further lines, with only its grade file replaced in each round. It
    // gets no ground line or reference points, as DrawClipped uses neither.
    CVSDesignLine line;
    line.SetSketch(this);
    line.SetBasePoint(m_ptBase + AcGeVector3d(kDesignLineOriginX, 0, 0));
    for (int i = 0; i < m_arrOtherSjg.GetSize(); ++i) {
        line.SetGradeFile(m_arrOtherSjg[i]);
        line.DrawClipped(m_param.m_dStartStake, m_param.m_dEndStake);
    }
}

} // namespace gradeworks::sketch

namespace gradeworks::sketch {

namespace {

constexpr const wchar_t* kVerticalCurveLayer = kSketchLayerCurve;
constexpr unsigned short kDesignLineColour = 2;
constexpr unsigned short kGcpMarkerColour = 1;
constexpr double kGcpMarkerRadius = 9;
constexpr unsigned short kVerticalCurveColour = 6;
constexpr unsigned short kCurveEndMarkColour = 90;
constexpr double kCurveEndMarkDepth = 3;
constexpr double kCurveEndMarkHalfHeight = 10;
constexpr double kGradeLabelHeight = 2.5;
constexpr unsigned short kGradeLabelColour = 10;
// A segment shorter than this gets no grade label.
constexpr double kShortestLabelledSegment = 0.0001;
// A reference point label within this of the difference is kept.
constexpr double kRefLabelTol = 0.0001;

} // namespace

// Writes the design line again as straight segments. An existing polyline is emptied and refilled,
// so it keeps its object id, layer and colour. Only a new one gets those and is appended.
bool CVSDesignLine::UpdatePolyline() {
    const int n = static_cast<int>(m_sjgFile.gradePoints.GetSize());
    if (n < 2) return false;
    SketchParam& param = m_pSketch->m_param;
    AcDbPolyline* line = nullptr;
    const bool existing = !param.m_idDesignLine.isNull() && param.m_idDesignLine.isValid();
    if (existing) {
        const Acad::ErrorStatus es = acdbOpenObject(line, param.m_idDesignLine, AcDb::kForWrite);
        if (es != Acad::eOk || line == nullptr) {
            acutPrintf(L"\n 错误：无法更新设计线，请重试。错误原因：%d", static_cast<int>(es));
            return false;
        }
        // Drops the old vertices, so that the loop below can add the new ones from index 0.
        line->reset(false, 0);
    } else {
        line = new AcDbPolyline();
    }
    std::unique_ptr<AcDbPolyline> polygon(
        m_sjgFile.GetDsgnLine(m_ptBase, param.m_dHScale, param.m_dVScale, param.m_dStartStake, param.m_nMinElev));
    for (unsigned int i = 0; polygon && i < polygon->numVerts(); ++i) {
        AcGePoint2d at;
        polygon->getPointAt(i, at);
        line->addVertexAt(i, at, 0.0, -1.0, -1.0);
    }
    AcDbObjectId id = param.m_idDesignLine;
    if (!existing) {
        line->setLayer(kDesignLineLayer);
        line->setColorIndex(kDesignLineColour);
        if (KV::Append(line, id) != Acad::eOk) {
            // Reached only for a new polyline, which no database owns after the failed append. An
            // existing one must not be deleted here, since it belongs to the drawing.
            delete line;
            acutPrintf(L"\n 警告：内存不足！");
            return false;
        }
    }
    line->close();
    m_pSketch->TagEntity(id);
    // param refers to the sketch's own parameters, so the next call finds this id and updates the
    // same polyline.
    param.m_idDesignLine = id;
    return true;
}

namespace {

// The bracket at one end of a vertical curve, open towards the curve.
AcDbObjectId DrawCurveEndMark(const AcGePoint3d& point, bool start, const CVSectionSketchMap& sketch) {
    const double dx = start ? kCurveEndMarkDepth : -kCurveEndMarkDepth;
    AcGePoint2dArray vertices;
    vertices.append(AcGePoint2d(point.x + dx, point.y + kCurveEndMarkHalfHeight));
    vertices.append(AcGePoint2d(point.x, point.y + kCurveEndMarkHalfHeight));
    vertices.append(AcGePoint2d(point.x, point.y - kCurveEndMarkHalfHeight));
    vertices.append(AcGePoint2d(point.x + dx, point.y - kCurveEndMarkHalfHeight));
    AcDbObjectId id;
    if (!KV::CreatePline(vertices, id)) return AcDbObjectId::kNull;
    DL::SetToLayer(id, kVerticalCurveLayer, kCurveEndMarkColour);
    sketch.TagEntity(id);
    return id;
}

} // namespace

// Rebuilds the markers, vertical curves and end marks of all grade points, together with the
// records that hold their ids. It also corrects radii in m_sjgFile, and after the loop it copies
// that file back to the sketch so that both hold the same values.
void CVSDesignLine::DrawGcps() {
    // Must run before the list is cleared, since the ids of the old entities are taken from it.
    EraseGcpEntities();
    m_arrGcp.RemoveAll();
    ZDM::CBgsDataArray& grades = m_sjgFile.gradePoints;
    const int n = static_cast<int>(grades.GetSize());
    if (n < 2) return;
    const SketchParam& param = m_pSketch->m_param;
    std::vector<GcpDrawRecord> records;
    for (int i = 0; i < n; ++i) {
        ZDM::CBgsData& point = grades[i];
        const bool end = i == 0 || i == n - 1;
        // The first and last point cannot have a curve, so their radius becomes 0. Between them
        // the sign is dropped, and later steps work with positive radii.
        point.radius = end ? 0 : std::fabs(point.radius);
        GcpDrawRecord record;
        record.m_dStake = point.stake;
        if (!m_zrgFile.ZdmCalZrElev(point.stake, record.m_dGroundElev)) record.m_dGroundElev = 0;
        record.m_dDesignElev = point.elevation;
        AcGePoint3d at;
        StakeElevToPt(point.stake, point.elevation, at);
        if (KV::CreateCircle(at, AcGeVector3d(0, 0, 1), kGcpMarkerRadius, record.m_idMarker)) {
            DL::SetToLayer(record.m_idMarker, kDesignLineLayer, kGcpMarkerColour);
            m_pSketch->TagEntity(record.m_idMarker);
        }
        if (!end) {
            std::unique_ptr<AcDbPolyline> curve(m_sjgFile.GetVtclCurve(
                m_ptBase, param.m_dHScale, param.m_dVScale, param.m_dStartStake, param.m_nMinElev, i));
            AcDbObjectId id;
            if (curve && curve->numVerts() > 0) {
                curve->setLayer(kVerticalCurveLayer);
                curve->setColorIndex(kVerticalCurveColour);
                // Resetting the curve after a failed append sends the point down the same path as
                // one without a curve.
                if (KV::Append(curve.get(), id) != Acad::eOk) curve.reset();
            }
            if (curve && !id.isNull()) {
                // Both ends are read while the curve is still open and held by the pointer. The
                // end marks need them after it is closed.
                AcGePoint3d first, last;
                curve->getPointAt(0, first);
                curve->getPointAt(curve->numVerts() - 1, last);
                curve.release()->close();
                record.m_idCurve = id;
                m_pSketch->TagEntity(id);
                record.m_idCurveStart = DrawCurveEndMark(first, true, *m_pSketch);
                record.m_idCurveEnd = DrawCurveEndMark(last, false, *m_pSketch);
            } else {
                // With no curve in the drawing the radius goes to 0 too, so that the record and
                // the grade data do not claim one.
                point.radius = 0;
            }
        }
        record.m_dRadius = point.radius;
        records.push_back(record);
    }
    *m_pSketch->GetSjgFile() = m_sjgFile;
    // DrawGradeLabels pairs record i with grade point i. The pairs match only if the grade points
    // are themselves in stake order.
    SortByStake(records, [](const GcpDrawRecord& record) { return record.m_dStake; });
    for (const GcpDrawRecord& record : records)
        m_arrGcp.Add(record);
}

// Writes slope and length at the middle of each segment between grade points. A rise of 6 over 300
// reads 2.000% and 300.000m. It relies on DrawGcps having just made one record for each point, and
// does nothing if the counts differ.
void CVSDesignLine::DrawGradeLabels() {
    const ZDM::CBgsDataArray& grades = m_sjgFile.gradePoints;
    const int n = static_cast<int>(grades.GetSize());
    if (n < 2 || m_arrGcp.GetSize() != n) return;
    int from = 0;
    for (int i = 1; i < n; ++i) {
        const double length = grades[i].stake - grades[from].stake;
        // A segment that is too short, or runs backwards, gets no label and leaves from where it
        // was. The next label then spans from that earlier point, which also avoids dividing by a
        // length near 0.
        if (length < 0 || std::fabs(length) < kShortestLabelledSegment) continue;
        const double grade = (grades[i].elevation - grades[from].elevation) * 100 / length;
        AcGePoint3d at;
        StakeToPt(grades[from].stake + length / 2, at);
        CString text;
        text.Format(L"%.3f%%\n%.3fm", grade, length);
        auto label = std::make_unique<AcDbText>();
        label->setTextString(text);
        if (!m_pSketch->m_idTextStyle.isNull()) label->setTextStyle(m_pSketch->m_idTextStyle);
        label->setHeight(kGradeLabelHeight);
        label->setHorizontalMode(AcDb::kTextMid);
        label->setVerticalMode(AcDb::kTextVertMid);
        label->setPosition(at);
        // Text that is not justified left on the baseline is placed by its alignment point, so
        // this is set as well as the position.
        label->setAlignmentPoint(at);
        label->setLayer(kDesignLineLayer);
        label->setColorIndex(kGradeLabelColour);
        AcDbObjectId id;
        if (KV::Append(label.get(), id) == Acad::eOk) {
            label.release()->close();
            m_pSketch->TagEntity(id);
            // Both neighbours hold the same label: it is the grade before point i and the grade
            // after point i - 1.
            m_arrGcp[i].m_idPreGrade = id;
            m_arrGcp[i - 1].m_idSuccGrade = id;
            // The first point has no grade before it and the last has none after it, so those ids
            // are kept null.
            if (i == 1) m_arrGcp[0].m_idPreGrade = AcDbObjectId::kNull;
            if (i == n - 1) m_arrGcp[n - 1].m_idSuccGrade = AcDbObjectId::kNull;
        }
        from = i;
    }
}

// Erases what the records point to but leaves the records in place. The caller clears or rebuilds
// the list, as their ids are of no further use.
void CVSDesignLine::EraseGcpEntities() {
    for (int i = 0; i < m_arrGcp.GetSize(); ++i) {
        const GcpDrawRecord& record = m_arrGcp[i];
        for (const AcDbObjectId& id : {record.m_idMarker, record.m_idCurve, record.m_idCurveStart, record.m_idCurveEnd,
                                       record.m_idPreGrade, record.m_idSuccGrade})
            if (!id.isNull() && id.isValid()) KV::Erase(id);
    }
}

// Sets each reference point's label to the design elevation minus the point's own elevation. The
// design elevation includes the vertical curves here, so a changed radius shows. Where there is no
// design elevation at the stake, the text stays as it was.
void CVSDesignLine::UpdateRefPointLabels(const ZDM::CZdmSjgFile* data) {
    if (data == nullptr || m_arrRefPoint.IsEmpty()) return;
    for (int i = 0; i < m_arrRefPoint.GetSize(); ++i) {
        const RefPointRecord& point = m_arrRefPoint[i];
        if (point.m_idText.isNull() || !point.m_idText.isValid()) continue;
        AcDbText* label = nullptr;
        if (acdbOpenObject(label, point.m_idText, AcDb::kForWrite) != Acad::eOk || label == nullptr) continue;
        // The label's text as written (KV::FloatToStr); one that no longer
        // reads is written again.
        double shown = 0;
        const bool read = KV::ReadPlainNumber(label->textStringConst(), shown);
        double design = 0;
        if (data->ZdmCalSjElev(point.m_dStake, design, true)) {
            const double difference = design - point.m_dElev;
            // A label is written again if its text is no number, if it is off by more than the
            // tolerance, or if the difference is almost 0. For a difference of 1.2, a shown 1.25
            // becomes 1.200, while a shown 1.2 is left alone.
            if (!read || std::fabs(shown - difference) > kRefLabelTol || std::fabs(difference) < kRefLabelTol) {
                label->setTextString(KV::FloatToStr(difference, 3));
            }
        }
        label->close();
        // Redrawn at once, after the label is closed, so that the new value can be seen while a
        // command is still running.
        Tarvel::redrawEntityNow(point.m_idText);
    }
}

} // namespace gradeworks::sketch

namespace gradeworks::sketch {

// Lets the user drag the vertical curve of one inner grade point and then stores the result in the
// drawing, the record and the grade data. The new radius is stored only once the curve itself is
// written, so the earlier returns leave the old radius in both places.
bool CVSDesignLine::DesignVCurve(int index, CWnd* owner, const VCurveRowShow& showRow) {
    const int n = static_cast<int>(m_sjgFile.gradePoints.GetSize());
    if (index <= 0 || index >= n - 1) {
        acutPrintf(L"\n 首末桩不能做竖曲线设计。");
        return false;
    }
    const double stake = m_sjgFile.gradePoints[index].stake;
    const double precision = DL::GetDoublePrec(-1);
    // The record is looked up by stake, within the precision, and not by index. If none matches,
    // the sketch has to be drawn again first.
    int found = -1;
    for (int i = 0; i < m_arrGcp.GetSize() && found < 0; ++i)
        if (std::fabs(m_arrGcp[i].m_dStake - stake) < precision) found = i;
    if (found < 0) {
        acutPrintf(L"\n 错误：无法在草图中找到对应的变坡点数据，请重新绘制草图。");
        return false;
    }
    GcpDrawRecord& record = m_arrGcp[found];
    AcGePoint3d gcp;
    m_pSketch->StakeElevToPoint(stake, record.m_dDesignElev, gcp);
    CVSDragVCurveJig jig;
    jig.SetGradeFile(m_sjgFile);
    jig.SetSketchParams(m_pSketch->m_param);
    jig.SetDesignLine(this);
    jig.SetOwner(owner);
    jig.SetRowShow(showRow);
    double radius = 0;
    AcGePoint2dArray points;
    if (!jig.DoDrag(index, m_ptBase, gcp, radius, points)) {
        // On this and the later failure returns the labels are worked out again from m_sjgFile,
        // which still holds the radius from before the drag.
        UpdateRefPointLabels(&m_sjgFile);
        return false;
    }
    AcDbPolyline* curve = nullptr;
    // An id stays valid after its entity is erased, so that is tested separately. An erased curve
    // is replaced by a new one, whose id goes into the record.
    const bool existing = !record.m_idCurve.isNull() && record.m_idCurve.isValid() && !record.m_idCurve.isErased();
    if (existing) {
        const Acad::ErrorStatus es = acdbOpenObject(curve, record.m_idCurve, AcDb::kForWrite);
        if (es != Acad::eOk || curve == nullptr) {
            acutPrintf(L"\n 错误：无法更新竖曲线，请重试。错误原因：%d", static_cast<int>(es));
            UpdateRefPointLabels(&m_sjgFile);
            return false;
        }
        curve->reset(false, 0);
    } else {
        curve = new AcDbPolyline();
    }
    for (int i = 0; i < points.length(); ++i)
        curve->addVertexAt(static_cast<unsigned int>(i), points[i], 0.0, -1.0, -1.0);
    if (!existing) {
        curve->setLayer(kVerticalCurveLayer);
        curve->setColorIndex(kVerticalCurveColour);
        AcDbObjectId id;
        if (KV::Append(curve, id) != Acad::eOk) {
            // Only a new curve can get here, and after the failed append it still belongs to this
            // method.
            delete curve;
            acutPrintf(L"\n 警告：内存不足！");
            UpdateRefPointLabels(&m_sjgFile);
            return false;
        }
        record.m_idCurve = id;
        m_pSketch->TagEntity(id);
    }
    curve->close();
    record.m_dRadius = radius;
    m_sjgFile.gradePoints[index].radius = radius;
    // The end marks are not moved but erased and drawn again at the new ends. The old ones go
    // first, because their ids are overwritten below.
    for (const AcDbObjectId& id : {record.m_idCurveStart, record.m_idCurveEnd})
        if (!id.isNull() && id.isValid() && !id.isErased()) KV::Erase(id);
    // Needs at least one point from a successful drag. The first and last point of the curve carry
    // the start and end mark.
    const AcGePoint2d& first = points[0];
    const AcGePoint2d& last = points[points.length() - 1];
    record.m_idCurveStart = DrawCurveEndMark(AcGePoint3d(first.x, first.y, 0), true, *m_pSketch);
    record.m_idCurveEnd = DrawCurveEndMark(AcGePoint3d(last.x, last.y, 0), false, *m_pSketch);
    // Written only now, when the record holds the new radius, curve id and end mark ids.
    WriteGcpData(m_pSketch->GetSketchId());
    UpdateRefPointLabels(&m_sjgFile);
    return true;
}

} // namespace gradeworks::sketch
