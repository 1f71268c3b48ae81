// The natural ground line of a drawn section, trimmed at the slope ends or
// extended to them, the ground after soil replacement, the elevations of the
// ground line's vertices and the benching steps.
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "sectionwork/calc/grounddata.h"

#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"

#include "drafting/cadvar.h"

#include "commonkit/strtools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "roadstore/roadtol.h"

#include <cmath>

namespace {

constexpr int kHdmGroundColour = 256;
constexpr int kHdmThinnedGroundColour = 9;

AcArray<AcGePoint2d> HdmToPoints(const CArray<DL::Point2d, const DL::Point2d&>& in) {
    AcArray<AcGePoint2d> out;
    for (INT_PTR i = 0; i < in.GetSize(); ++i)
        out.append(AcGePoint2d(in[i].x, in[i].y));
    return out;
}

} // namespace

bool CHdmDraw::DrawGroundSide(const Bghn::CBghData& ground, AcGePoint2d base, double datum, bool left,
                              double to, AcArray<AcGePoint2d>& points) const {
    CArray<DL::Point2d, const DL::Point2d&> pts;
    const DL::Point2d at(base.x, base.y);
    const bool built = to < 0 ? ground.GetPts(pts, left, m_set.xFactor, m_set.yFactor, at, datum)
                              : ground.GetPts(pts, 0, to, left, m_set.xFactor, m_set.yFactor, at, datum);
    if (!built || pts.IsEmpty()) return false;
    points = HdmToPoints(pts);
    return true;
}

void CHdmDraw::DrawGroundLine(const Bghn::CBghData& ground, AcGePoint2d base, double datum,
                              AcGePoint3d leftEnd, AcGePoint3d rightEnd, int variant, AcDbObjectId& left,
                              AcDbObjectId& right, bool noLabels) {
    AcArray<AcGePoint2d> lefts, rights;
    if (m_set.cutGroundAtToe == 0) {
        if (!DrawGroundSide(ground, base, datum, true, -1, lefts) ||
            !DrawGroundSide(ground, base, datum, false, -1, rights))
            return;
        if (leftEnd.x < lefts.last().x)
            lefts.append(AcGePoint2d(leftEnd.x, variant == 0 ? lefts.last().y : leftEnd.y));
        if (rights.last().x < rightEnd.x)
            rights.append(AcGePoint2d(rightEnd.x, variant == 0 ? rights.last().y : rightEnd.y));
    } else {
        const double toLeft = std::fabs(base.x - leftEnd.x) / m_set.xFactor;
        const double toRight = std::fabs(base.x - rightEnd.x) / m_set.xFactor;
        if (!DrawGroundSide(ground, base, datum, true, toLeft, lefts) ||
            !DrawGroundSide(ground, base, datum, false, toRight, rights))
            return;
        if (variant == 1) {
            if (KV::IsDoubleEQ(lefts.last().x, leftEnd.x, road::kSameLength))
                lefts.append(AcGePoint2d(leftEnd.x, leftEnd.y));
            if (KV::IsDoubleEQ(rights.last().x, rightEnd.x, road::kSameLength))
                rights.append(AcGePoint2d(rightEnd.x, rightEnd.y));
        }
    }
    const int colour = variant == 0 ? kHdmGroundColour : kHdmThinnedGroundColour;
    DrawPolyline(left, lefts, hdmlayer::kGround, colour);
    DrawPolyline(right, rights, hdmlayer::kGround, colour);
    if (m_set.groundGradePoints != 1 || variant != 0 || noLabels) return;
    CString layer;
    KV::GetCADVar(L"CLAYER", layer);
    KV::SetCADVar(L"CLAYER", hdmlayer::kCentre);
    LabelGroundVertexElevs(ground, lefts, true);
    LabelGroundVertexElevs(ground, rights, false);
    KV::SetCADVar(L"CLAYER", layer.GetString());
}

void CHdmDraw::LabelGroundVertexElevs(const Bghn::CBghData& ground, AcArray<AcGePoint2d> points, bool left) {
    const Bghn::DhhArray& records = left ? ground.m_LeftArr : ground.m_RightArr;
    if (points.isEmpty() || records.IsEmpty()) return;
    const AcGePoint2d centre = points.first();
    points.removeFirst();
    auto text = [](double elev) {
        CString value;
        value.Format(L"%.3f", elev);
        return DL::TrimRight0(value);
    };
    for (int i = 0, r = 0; i < points.length(); ++i, ++r) {
        const Bghn::CDhhData& record = records[std::min<INT_PTR>(r, records.GetSize() - 1)];
        const double offset = (points[i].x - centre.x) / m_set.xFactor;
        double elev = record.m_dGaoCheng1;
        if (!KV::IsDoubleEQ(record.m_dPingJu, offset, road::kSameLength) && !ground.GetElev(offset, elev))
            elev = record.m_dGaoCheng1;
        Label(text(elev), points[i], DL::kBottomLeft, 0);
        if (record.m_bTwoGaoCheng && i + 1 < points.length()) {
            ++i;
            Label(text(record.m_dGaoCheng2), points[i], DL::kBottomLeft, 0);
        }
    }
}

bool CHdmDraw::DrawBenching(const Bghn::CBghData& ground, AcDbObjectId leftGround, AcDbObjectId rightGround,
                            AcDbObjectId leftSlope, AcDbObjectId rightSlope, AcDbObjectId leftFormation,
                            AcDbObjectId rightFormation, const HDM::CEwkData& ewk) {
    m_benchingDrawn = false;
    HDM::StakeStep* record = nullptr;
    HDM::StakeStep computed;
    if (!HDM::Find_Wtj(ground.m_dZh, benching, record) || record == nullptr) {
        record = nullptr;
        if (!allowBenching) return true;
        HDM::CEwkData corrected = ewk;
        m_benchingStatus = stepPross.Process(ground.m_dZh, ground.m_dMidElev1, leftGround, rightGround, leftSlope,
                                             rightSlope, leftFormation, rightFormation, computed, corrected);
        if (m_benchingStatus != CStepPross::kProcessed) return false;
        record = &computed;
    }
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, leftGround, AcDb::kForRead) != Acad::eOk) return false;
    AcGePoint3d start;
    curve->getStartPoint(start);
    curve->close();
    AcArray<AcDbPolyline*> polylines;
    CreateStepPlines(polylines, record, m_set.xFactor, m_set.yFactor, ground.m_dMidElev1, start);
    m_benchingDrawn = !polylines.isEmpty();
    for (int i = 0; i < polylines.length(); ++i) {
        polylines[i]->setLayer(hdmlayer::kBenching);
        AddEntity(polylines[i], kMemberBenching);
    }
    return true;
}
