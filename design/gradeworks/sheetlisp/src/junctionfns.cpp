// (zdm_jck): the junction marks of a profile sheet.
#include "gradeworks/sheetlisp/sheetlisp.h"

#include "gradeworks/crosssketch/crosssketch.h"

#include "roadcore/frame/stakedimtext.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"

#include "dbframe/dbutil.h"
#include "modulekit/lispargs.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <cmath>
#include <vector>

namespace {

// Draws the junction marks of a profile sheet and returns the next free junction number to LISP.
// The arguments are the scales, two base points, the grade file, the first number, the stake range
// and the band height, with an optional list of crossings. That list is parsed completely into
// marks before anything is drawn, so a malformed one draws nothing. Each mark then gets its arms,
// is drawn at its stake and labelled, and a base line along the sheet closes the work.
constexpr const wchar_t* kJckUsage =
    L"\n 调用形式为：(list 横向比例 竖向比例 基点,标尺基点,文件名,交叉口编号,起始桩号,结束桩号,表栏高,(list (桩号 "
    L"相交道路的道路方向列表)))";
constexpr const wchar_t* kJckLayer = L"纵断_交叉口";

double JckWrapped(double angle) {
    // An infinite angle would keep the loops below running forever, as adding or subtracting a
    // turn does not change it.
    if (!std::isfinite(angle)) return angle;
    while (angle < 0)
        angle += ge::kTwoPi;
    // Brings the angle into 0 to a full turn, both ends included: -π/2 becomes 3π/2, while exactly
    // 2π stays as it is.
    while (angle > ge::kTwoPi)
        angle -= ge::kTwoPi;
    return angle;
}

// The crossings of the list: (stake directions) each; false at the first
// that is not of that shape.
bool JckCrossings(const modulekit::LispList& list, double armLength, std::vector<CCrossSketch>& marks) {
    const resbuf* rb = list.first;
    while (rb != nullptr && rb != list.end && rb->restype == RTLB) {
        rb = rb->rbnext;
        // The stake has to be a real; a crossing whose stake is written as the integer 1200 is
        // rejected.
        if (rb == nullptr || rb == list.end || rb->restype != RTREAL) return false;
        CCrossSketch mark;
        mark.m_dArmLength = armLength;
        mark.m_dStake = rb->resval.rreal;
        rb = rb->rbnext;
        if (rb == nullptr || rb == list.end) return false;
        // AutoLISP folds a list of two or three reals into one point node without brackets, so the
        // directions are its coordinates and a single step passes them. Other lengths, or lists
        // with integers, arrive bracketed and take the next branch.
        if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
            const int count = rb->restype == RTPOINT ? 2 : 3;
            for (int i = 0; i < count; ++i)
                mark.m_arrGivenAngles.push_back(rb->resval.rpoint[i]);
            rb = rb->rbnext;
        } else if (rb->restype == RTLB) {
            for (rb = rb->rbnext; rb != nullptr && rb != list.end && rb->restype != RTLE; rb = rb->rbnext) {
                if (rb->restype == RTREAL)
                    mark.m_arrGivenAngles.push_back(JckWrapped(rb->resval.rreal));
                else if (rb->restype == RTSHORT)
                    mark.m_arrGivenAngles.push_back(JckWrapped(rb->resval.rint));
                else if (rb->restype == RTLONG)
                    mark.m_arrGivenAngles.push_back(JckWrapped(static_cast<double>(rb->resval.rlong)));
                else
                    return false;
            }
            // Running out before the closing bracket means the list is malformed; rb must not be
            // followed any further.
            if (rb == nullptr || rb == list.end) return false;
            rb = rb->rbnext; // the directions' closing bracket
        } else {
            return false;
        }
        if (rb == nullptr || rb == list.end || rb->restype != RTLE) return false;
        rb = rb->rbnext; // the crossing's closing bracket
        mark.NormalizeGivenAngles();
        marks.push_back(std::move(mark));
    }
    // Anything left over after the last crossing also makes the list invalid. An empty list is
    // accepted and gives no marks.
    return rb == list.end;
}

void JckBaseLine(const AcGePoint3d& base, double length) {
    AcDbPolyline* line = CCrossSketch::MakeRoadLine(base, length);
    AcDbObjectId id;
    // A line that was added is still open and has to be closed; one that was not added is still
    // owned here and is deleted.
    if (Tarvel::addToModelSpace(line, id) == Acad::eOk)
        line->close();
    else
        delete line;
}

} // namespace

int ZdmJckFn() {
    acedRetNil();
    const modulekit::ArgMessage usage{kJckUsage};
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(nullptr);
    const double horizontal = in.Number(usage);
    const double vertical = in.Number(usage);
    const AcGePoint3d base = in.Point(usage);
    const AcGePoint3d rulerBase = in.Point(usage);
    const CString path = in.String(usage);
    const double rulerElevation = in.Number(usage);
    // Not const, as it counts up with each mark drawn.
    int number = in.Int(usage);
    const double startStake = in.Number(usage);
    const double endStake = in.Number(usage);
    const double bandHeight = in.Number(usage);
    if (!in) return RTERROR;
    std::vector<CCrossSketch> marks;
    // Without the list there are no marks, so nothing is drawn and the number comes back
    // unchanged.
    if (in.More()) {
        const modulekit::LispList crossings = in.List(modulekit::ArgMessage{kJckUsage});
        if (!in) return RTERROR;
        if (!JckCrossings(crossings, bandHeight, marks)) {
            acutPrintf(L"%s", kJckUsage);
            return RTERROR;
        }
    }

    CString mainCode;
    CBrokenChain chain;
    if (DL::GetMainStake(mainCode) && !mainCode.IsEmpty()) chain.SetStakeCode(mainCode);
    ZDM::CZdmSjgFile grade;
    grade.Read(path, &chain);
    CStakeDimBaseSet stakeTexts;
    stakeTexts.GetSet();

    for (CCrossSketch& mark : marks) {
        // Scale factor and layer have to be in the mark before DrawAtStake, which is given only
        // the base point, the start stake and the ids.
        mark.m_dHorizontalFactor = horizontal;
        mark.m_strLayer = kJckLayer;
        mark.ArmsFromGivenAngles();
        AcDbObjectIdArray ids;
        // A mark that is not drawn gets no label and uses up no number. Starting at 5 with three
        // crossings, the second of them not drawn, the labels are 5 and 6 and LISP receives 7.
        if (!mark.DrawAtStake(base, startStake, ids) || ids.isEmpty()) continue;
        CCrossSketch::DrawJunctionLabel(grade, stakeTexts, rulerBase, rulerElevation, number, startStake, mark.m_dStake,
                                        horizontal, vertical, ids);
        ++number;
    }
    // The length is the stake range times the horizontal factor: 1000 to 1500 at 0.5 gives 250. It
    // depends on the list having crossings, not on any of them being drawn.
    if (!marks.empty()) JckBaseLine(base, (endStake - startStake) * horizontal);
    acedRetInt(number);
    return RTNORM;
}
