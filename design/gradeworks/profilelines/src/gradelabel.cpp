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

namespace {

// Half the arrow block's length and its height, paper millimetres.
constexpr double kArrowHalfLengthMm = 5;
constexpr double kArrowHalfHeightMm = 0.5;

// Where the label of the stretch from B to A stands.
struct GradeLabelPlace {
    CString text;
    double angle = 0;
    AcGeVector2d along, up;
    AcGePoint2d arrowAt, textAt;
};

GradeLabelPlace PlaceGradeLabel(const AcGePoint2d& a, const AcGePoint2d& b, double scale, double grade, int mode,
                                double height, const GradeLabelSpot& spot) {
    int decimals = kGradeDecimalsDefault;
    if (!DL::GetDimPrec(decimals)) decimals = kGradeDecimalsDefault;
    GradeLabelPlace place;
    place.text = GradeLabelText(grade, mode, decimals);
    const AcGeVector2d along = a - b;
    const bool rising = b.y - a.y < 0;
    // Falling stretches turn the other way round, a level one not at all.
    place.angle = along.angle();
    if (!rising && place.angle > 0) place.angle -= ge::kTwoPi;
    place.up = AcGeVector2d(0, 1);
    place.along = AcGeVector2d(1, 0);
    if (!along.isZeroLength()) {
        place.up = along.perpVector().normal();
        place.along = along.normal();
    }
    const double paper = scale / 1000;
    const AcGePoint2d middle = b + along / 2 + place.along * spot.along;
    // Under the line the text hangs under the arrow: its foot a text's
    // height farther off.
    const AcGeVector2d off = place.up * (spot.under ? -1.0 : 1.0);
    place.arrowAt = middle + off * ((kArrowOffsetMm + spot.farther) * paper);
    place.textAt = place.arrowAt + off * (kTextOffsetMm * paper + (spot.under ? height : 0));
    return place;
}

// The rectangle from `at` across ±half along `along` and from `from` to
// `to` along `up`.
std::array<AcGePoint2d, 4> Rectangle(const AcGePoint2d& at, const AcGeVector2d& along, const AcGeVector2d& up,
                                     double half, double from, double to) {
    return {at - along * half + up * from, at + along * half + up * from, at + along * half + up * to,
            at - along * half + up * to};
}

} // namespace

std::array<std::array<AcGePoint2d, 4>, 2> GradeLabelBoxes(const AcGePoint2d& a, const AcGePoint2d& b, double scale,
                                                          double grade, double height, int mode,
                                                          const GradeLabelSpot& spot) {
    const GradeLabelPlace place = PlaceGradeLabel(a, b, scale, grade, mode, height, spot);
    const double paper = scale / 1000;
    const double width = DL::SheetTextWidth(place.text.GetString(), height);
    return {Rectangle(place.arrowAt, place.along, place.up, kArrowHalfLengthMm * paper,
                      -kArrowHalfHeightMm * paper, kArrowHalfHeightMm * paper),
            Rectangle(place.textAt, place.along, place.up, width / 2, 0, height)};
}

bool DrawGradeLabel(const AcGePoint2d& a, const AcGePoint2d& b, double scale, double grade, double height,
                    int mode, AcDbObjectIdArray& ids, const GradeLabelSpot& spot) {
    const GradeLabelPlace place = PlaceGradeLabel(a, b, scale, grade, mode, height, spot);
    const bool rising = b.y - a.y < 0;
    const wchar_t* block = rising ? kRisingArrowBlock : kFallingArrowBlock;
    const double paper = scale / 1000;
    const double insertion[3] = {place.arrowAt.x, place.arrowAt.y, 0};
    AcDbObjectId arrow;
    if (RoadPub::vorl_ins_sysblk(block, insertion, paper, paper, place.angle * 180 / ge::kPi, arrow))
        ids.append(arrow);
    else
        ReportMissingArrow(block);
    const AcDbObjectId label = DL::Text(place.text.GetString(), place.textAt, height, DL::kBottomCenter, place.angle);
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
