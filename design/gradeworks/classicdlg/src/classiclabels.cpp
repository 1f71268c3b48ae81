// The classic sketch's labels on its design line: the plan curves' main
// points, the grade and length of each segment and the marks at the ends
// of each vertical curve.
#include "gradeworks/classicdlg/sqxdlg.h"

#include "gradeworks/sketch/designline.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/frame/texts.h"

#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/vector3d.h"

#include <cmath>
#include <numbers>

namespace gradeworks::classicdlg {

namespace {

constexpr const wchar_t* kClassicLabelLayer = L"纵草图-平曲线标注";
constexpr const wchar_t* kClassicGradeLayer = L"纵草图-设计线";
constexpr const wchar_t* kClassicMarkLayer = L"纵草图-竖曲线";
constexpr unsigned short kClassicLabelColour = 6;
constexpr double kClassicLabelHeight = 3;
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

} // namespace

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
            delete made;
            continue;
        }
        made->close();
        const AcGePoint3d& p = label.m_ptOnGrade;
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
        const double length = grades[i].stake - grades[from].stake;
        if (length < kClassicShortestSegment) continue;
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
