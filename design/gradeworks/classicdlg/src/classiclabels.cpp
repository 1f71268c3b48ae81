// The classic sketch's plan curves and labels: the curves read from the IP
// file or the drawing, the plan curve band, the plan curves' main points on
// the design line, the grade and length of each segment and the marks at
// the ends of each vertical curve.
#include "gradeworks/classicdlg/sqxdlg.h"
#include "gradeworks/sketch/sketchmap.h"

#include "gradeworks/sketch/designline.h"

#include "roadcore/curvetools/curvaturemap.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/vector3d.h"

#include <cmath>
#include <numbers>

namespace gradeworks::classicdlg {

namespace {

constexpr const wchar_t* kClassicLabelLayer = sketch::kSketchLayerFeatures;
constexpr const wchar_t* kClassicGradeLayer = sketch::kSketchLayerDesign;
constexpr const wchar_t* kClassicMarkLayer = sketch::kSketchLayerCurve;
constexpr unsigned short kClassicLabelColour = 6;
constexpr double kClassicLabelHeight = 3;
// The label is turned to read upwards, so this starts it 5 above the design line and 1 to the left
// of its tick, which runs alongside.
const AcGeVector3d kClassicLabelOffset(-1, 5, 0);
constexpr double kClassicTickBelow = 5;
constexpr double kClassicTickAbove = 40;
constexpr double kClassicGradeHeight = 2.5;
constexpr unsigned short kClassicGradeColour = 10;
// A segment shorter than this gets no grade label.
constexpr double kClassicShortestSegment = 0.0001;
constexpr double kClassicMarkDepth = 3;
constexpr double kClassicMarkHalfHeight = 10;
constexpr unsigned short kClassicMarkColour = 90;
constexpr const wchar_t* kClassicBandLayer = sketch::kSketchLayerPlanBand;
constexpr const wchar_t* kClassicBandTextLayer = sketch::kSketchLayerHead;
// The band's base right of the base point and below it (the middle of the
// head table's first row), its amplitude (0.6 of the row) and decimals.
constexpr double kClassicBandRight = 10;
constexpr double kClassicBandDown = 7.5;
constexpr double kClassicBandAmplitude = 9;
constexpr int kClassicBandDecimals = 3;

} // namespace

// Fills m_arrQxData with the curves and m_arrEntStakes with the stakes of their elements, counted
// from the sketch's start stake. The ticks, the stake labels and the feature labels are all drawn
// from the second list.
bool CSqxDlg::LoadPlanCurves() {
    CString failure;
    const bool read = sketch::ReadPlanCurves(m_strJdFile, m_strStakeCode, m_arrQxData, failure);
    if (!failure.IsEmpty()) acutPrintf(L"%s", failure.GetString());
    // Emptied before the early return, so after a failed read no element stakes of an earlier road
    // are left to be drawn.
    m_arrEntStakes.RemoveAll();
    if (!read) return false;
    for (INT_PTR i = 0; i < m_arrQxData.GetSize(); ++i)
        for (INT_PTR j = 0; j < m_arrQxData[i].m_qxdyArr.GetSize(); ++j)
            DebugPrintf(L"\n curve tyle = %d  %f", m_arrQxData[i].m_qxdyArr[j].nType, m_arrQxData[i].m_qxdyArr[j].L);
    ZDM::CurveElementStakes(m_arrQxData, m_dStartStake, m_arrEntStakes);
    return true;
}

// Taken from the start of the first curve to the end of the last, not summed, so the list has to
// be in stake order. DrawSketch compares it with the length of the ground line's range.
double CSqxDlg::PlanCurveLength() const {
    if (m_arrQxData.GetSize() == 0) return 0;
    return m_arrQxData[m_arrQxData.GetSize() - 1].GetEndStake() - m_arrQxData[0].dStartStk;
}

void CSqxDlg::DrawPlanCurveBand() {
    // Just the band's own layer is emptied here; its texts lie on the head layer, which DrawHead
    // empties before this is reached.
    EraseLayerEntities(kClassicBandLayer);
    HhQx::CDrawCurvatureMap band;
    band.SetQxData(m_arrQxData);
    band.SetPolyLineLayer(kClassicBandLayer);
    band.SetTextLayer(kClassicBandTextLayer);
    band.SetBasePoint(AcGePoint3d(m_ptBase.x + kClassicBandRight, m_ptBase.y - kClassicBandDown, 0));
    band.SetZDMDrawData(m_dHScale, kClassicBandAmplitude, true);
    band.SetZDMDrawDimParam(kClassicBandDecimals, true);
    band.SetZDMDrawStkRange(m_dStartStake, m_dEndStake);
    AcArray<AcDbObjectId> ids;
    band.DrawCurvatureMap(ids);
}

// The point is left untouched when the design has no elevation at the stake, so it may be used
// after a true result alone.
bool CSqxDlg::StakeToDesignPoint(double stake, AcGePoint3d& point) const {
    double elevation = 0;
    if (!m_sjgFile.ZdmCalSjElev(stake, elevation, false)) return false;
    point = SketchPoint(stake, elevation);
    return true;
}

void CSqxDlg::DrawCurveElementLabels() {
    EraseLayerEntities(kClassicLabelLayer);
    CStakeDimBaseSet dims;
    dims.GetSet();
    // Hands the design line to the label builder as a function, so that the labels' points on the
    // grade come from this dialog's scales and origin.
    const auto onGrade = [this](double stake, AcGePoint3d& at) { return StakeToDesignPoint(stake, at); };
    for (const sketch::FeatureStakeLabel& label : sketch::CurveFeatureLabels(m_arrEntStakes, onGrade)) {
        const CString text = dims.StakeToDimStr(label.m_dStake, nullptr, nullptr, label.m_strName.GetString());
        AcDbText* made = DL::CreateText(text.GetString(), label.m_ptOnGrade + kClassicLabelOffset, kClassicLabelHeight,
                                        DL::kBottomLeft, std::numbers::pi / 2, kClassicLabelLayer);
        AcDbObjectId id;
        if (made == nullptr) {
            acutPrintf(L"\n程序错误：资源不足,创建文字失败，请重新启动AutoCAD。");
            continue;
        }
        made->setColorIndex(kClassicLabelColour);
        if (KV::Append(made, id) != Acad::eOk) {
            // An entity the drawing did not take still belongs to this code and has to be deleted;
            // one that was appended is closed instead.
            delete made;
            continue;
        }
        made->close();
        const AcGePoint3d& p = label.m_ptOnGrade;
        // With the design line at y = 100 the tick runs from 95 to 140, which carries it up beside
        // the label.
        if (KV::CreateLine(AcGePoint3d(p.x, p.y - kClassicTickBelow, 0), AcGePoint3d(p.x, p.y + kClassicTickAbove, 0),
                           id))
            DL::SetToLayer(id, kClassicLabelLayer, kClassicLabelColour);
    }
}

void CSqxDlg::DrawGradeLabels() {
    const ZDM::CBgsDataArray& grades = m_sjgFile.gradePoints;
    AcArray<AcDbEntity*> labels;
    int from = 0;
    for (int i = 1; i < grades.GetSize(); ++i) {
        // Measured from the last point that ended a labelled segment, not from the neighbour. With
        // stakes 0, 0.00005 and 100 the second is passed over and the label reads 100 m, measured
        // from 0.
        const double length = grades[i].stake - grades[from].stake;
        if (length < kClassicShortestSegment) continue;
        // In percent, rising positive: from 10 to 12 over 100 m gives 2.000. The length check
        // above also keeps a zero length out of the division.
        const double grade = (grades[i].elevation - grades[from].elevation) * 100 / length;
        AcGePoint3d at;
        StakeToDesignPoint(grades[from].stake + length / 2, at);
        CString text;
        text.Format(L"%.3f%%\n%.3fm", grade, length);
        if (AcDbText* label = DL::CreateText(text.GetString(), at, kClassicGradeHeight, DL::kMidCenter, 0,
                                             kClassicGradeLayer, m_idTextStyle)) {
            label->setColorIndex(kClassicGradeColour);
            labels.append(label);
        }
        from = i;
    }
    AcDbObjectIdArray ids;
    DL::AddToModelSpace(labels, ids);
}

// Draws a square bracket 20 high whose arms point into the curve: to the right at its start, to
// the left at its end. The mark is returned outside the drawing, so the caller has to append or
// delete it.
AcDbPolyline* CSqxDlg::CreateVCurveEndMark(const AcGePoint3d& point, bool start) {
    const double dx = start ? kClassicMarkDepth : -kClassicMarkDepth;
    auto* mark = new AcDbPolyline();
    mark->addVertexAt(0, AcGePoint2d(point.x + dx, point.y + kClassicMarkHalfHeight));
    mark->addVertexAt(1, AcGePoint2d(point.x, point.y + kClassicMarkHalfHeight));
    mark->addVertexAt(2, AcGePoint2d(point.x, point.y - kClassicMarkHalfHeight));
    mark->addVertexAt(3, AcGePoint2d(point.x + dx, point.y - kClassicMarkHalfHeight));
    mark->setLayer(kClassicMarkLayer);
    mark->setColorIndex(kClassicMarkColour);
    return mark;
}

} // namespace gradeworks::classicdlg
