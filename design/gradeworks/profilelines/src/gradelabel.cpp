// The grade label: its text, the arrow block and the value along the
// stretch.
#include "gradeworks/profilelines/gradelabel.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadmarks.h"

#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/vector2d.h"

#include <set>
#include <string>

namespace gradeworks {
namespace {

constexpr const wchar_t* kRisingArrowBlock = L"$zpdfh";
constexpr const wchar_t* kFallingArrowBlock = L"$ypdfh";
// Decimals when the drawing keeps none, and the most a format takes.
constexpr int kGradeDecimalsDefault = 3;
constexpr int kGradeDecimalsMost = 10;
// Paper millimetres from the stretch to the arrow, and from the arrow to
// the text.
constexpr double kArrowOffsetMm = 2;
constexpr double kTextOffsetMm = 1;

int g_gradeLabelRuns = 0;
std::set<std::wstring> g_gradeArrowsReported;

void ReportMissingArrow(const wchar_t* block) {
    if (g_gradeLabelRuns > 0 && !g_gradeArrowsReported.insert(block).second) return;
    acutPrintf(L"\n找不到坡度符号图块 %s。", block);
}

} // namespace

CString GradeLabelText(double grade, int mode, int decimals) {
    if (decimals < 0 || decimals > kGradeDecimalsMost) decimals = kGradeDecimalsDefault;
    double value = grade;
    const wchar_t* unit = L"";
    if (mode == 0) {
        value = grade * 100;
        unit = L"%";
    } else if (mode == 1) {
        value = grade * 1000;
        unit = L"‰";
    }
    // Trailing zeros and a dangling point go; a grade that rounds to 0
    // keeps one decimal.
    CString text;
    DL::SetDblPrec(value, text, decimals);
    if (decimals > 0 && text == L"0") text = L"0.0";
    return text + unit;
}

bool DrawGradeLabel(const AcGePoint2d& a, const AcGePoint2d& b, double scale, double grade, double height,
                    int mode, AcDbObjectIdArray& ids) {
    int decimals = kGradeDecimalsDefault;
    if (!DL::GetDimPrec(decimals)) decimals = kGradeDecimalsDefault;
    const CString text = GradeLabelText(grade, mode, decimals);

    const AcGeVector2d along = a - b;
    const bool rising = b.y - a.y < 0;
    const wchar_t* block = rising ? kRisingArrowBlock : kFallingArrowBlock;
    // Falling stretches turn the other way round, a level one not at all.
    double angle = along.angle();
    if (!rising && angle > 0) angle -= ge::kTwoPi;
    AcGeVector2d up(0, 1);
    if (!along.isZeroLength()) up = along.perpVector().normal();
    const double paper = scale / 1000;
    const AcGePoint2d middle = b + along / 2;
    const AcGePoint2d arrowAt = middle + up * (kArrowOffsetMm * paper);
    const AcGePoint2d textAt = arrowAt + up * (kTextOffsetMm * paper);

    const double insertion[3] = {arrowAt.x, arrowAt.y, 0};
    AcDbObjectId arrow;
    if (RoadPub::vorl_ins_sysblk(block, insertion, paper, paper, angle * 180 / ge::kPi, arrow))
        ids.append(arrow);
    else
        ReportMissingArrow(block);
    const AcDbObjectId label = DL::Text(text.GetString(), textAt, height, DL::kBottomCenter, angle);
    if (!label.isNull()) ids.append(label);
    return true;
}

GradeLabelRun::GradeLabelRun() {
    if (g_gradeLabelRuns++ == 0) g_gradeArrowsReported.clear();
}

GradeLabelRun::~GradeLabelRun() {
    --g_gradeLabelRuns;
}

} // namespace gradeworks
