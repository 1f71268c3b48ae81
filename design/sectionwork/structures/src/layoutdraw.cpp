// A road layout drawn as a typical cross-section: its boards and slope
// profiles, the median's scenery, the width dimensions, the elevation marks
// relative to the design elevation point, the title and the scales.
#include "sectionwork/structures/structfile.h"

#include "structdraw.h"

#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"

#include "drafting/dims.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"
#include "ge/vector3d.h"

#include <cmath>
#include <vector>

namespace {

constexpr const wchar_t* kLayoutGreenBelt = L"绿化带";
constexpr const wchar_t* kLayoutFastLane = L"快车道";
constexpr const wchar_t* kLayoutSlowLane = L"慢车道";
constexpr const wchar_t* kLayoutElevBlock = L"Commres\\Block\\hdm_GC.dwg";
// Edge points closer than this across (drawing units) are one mark.
constexpr double kLayoutSameStation = 0.01;
// A median wider than this gets its tree.
constexpr double kLayoutTreeMedian = 1.99;
// Lines in drawing units.
constexpr double kLayoutTitleLineWidth = 0.05;

using BoardList = CArray<CHDMBKData, CHDMBKData&>;

// Each board takes the step stored with the board inside it; the innermost
// none.
void LayoutShiftSteps(BoardList& boards) {
    // The loop runs from the outside in so that each board still reads its neighbour's unshifted
    // step: 0.1, 0.2, 0.3 becomes 0, 0.1, 0.2. Running outwards would copy the first step to all
    // of them.
    for (INT_PTR k = boards.GetSize() - 1; k >= 1; --k)
        boards[k].m_dHeightDiff = boards[k - 1].m_dHeightDiff;
    if (!boards.IsEmpty()) boards[0].m_dHeightDiff = 0;
}

bool LayoutIsLane(const CString& name) {
    return name.CompareNoCase(kLayoutFastLane) == 0 || name.CompareNoCase(kLayoutSlowLane) == 0;
}

// The boards are stored from the centre outwards, so only the first one can be the median.
bool LayoutIsGreenBelt(const BoardList& boards) {
    return !boards.IsEmpty() && boards[0].m_strName.CompareNoCase(kLayoutGreenBelt) == 0;
}

// The dimension line runs through the midpoint lowered by below: from (0, 0) to (10, 0) with below
// 5 it passes (5, -5). The caller supplies the text, since the drawn length includes the drawing's
// scale and horizontal factor.
void LayoutDimension(const AcGePoint3d& from, const AcGePoint3d& to, double below, const CString& text,
                     const AcDbObjectId& style) {
    const AcGePoint3d through = from + (to - from) / 2 - AcGeVector3d(0, below, 0);
    AcDbObjectId id;
    KV::CreateAlignedDim(from, to, through, id, text.GetString(), style);
}

// The height at x of the line through the two points; false when it is
// upright.
bool LayoutLineHeight(const AcGePoint3d& a, const AcGePoint3d& b, double x, double& y) {
    // An upright line has no single height at x and would divide by zero below.
    if (std::fabs(b.x - a.x) <= ge::kZeroLength) return false;
    y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    return true;
}

// The width factor of the suite's text style, 1 when it cannot be read.
double LayoutTextWidthFactor() {
    AcDbTextStyleTableRecord* style = nullptr;
    if (acdbOpenObject(style, DL::GetTextStyleID(), AcDb::kForRead) != Acad::eOk) return 1;
    const double factor = style->xScale();
    style->close();
    // A stored factor of zero or less would make the title vanish or turn round, so 1 stands in
    // for it.
    return factor > 0 ? factor : 1;
}

} // namespace

// Draws both sides from base outwards, then the median's scenery, the dimensions, the elevation
// marks and the title. The later steps work from the spans that the boards report, so the boards
// have to be drawn first.
void CHDMView::Draw(const AcGePoint3d& base) {
    const double s = structdraw::ScaleFactor(), th = structdraw::TextHeight();
    const double h = m_dXFactor, v = m_dYFactor;
    const bool labels = m_nDrawType == 1 || m_nDrawType == 2;
    LayoutShiftSteps(m_arrLeftBK);
    LayoutShiftSteps(m_arrRightBK);

    // The lowest point over both sides; the dimensions hang from this height so that they clear
    // the boards.
    AcGePoint3d lowest = base;
    // One point, current, is passed through the boards' Draw calls and on to the slope profile, so
    // the order of the array is the order outwards from the centre.
    auto drawSide = [&](BoardList& boards, bool left, std::vector<DimStruct>& spans) {
        AcGePoint3d current = base;
        for (INT_PTR k = 0; k < boards.GetSize(); ++k) {
            CHDMBKData& board = boards[k];
            board.SetDrawType(m_nDrawType);
            board.SetXFactor(h);
            board.SetYFactor(v);
            AcGePoint3d low;
            DimStruct span;
            board.Draw(current, low, s, th, left, span);
            if (low.y < lowest.y) lowest = low;
            if (left)
                spans.insert(spans.begin(), span);
            else
                spans.push_back(span);
        }
        CBPView& profile = left ? m_LeftBP : m_RightBP;
        profile.params[CBPView::kXFactor] = h;
        profile.params[CBPView::kYFactor] = v;
        DrawBPView(profile, current, s, left, labels);
        return current;
    };
    std::vector<DimStruct> leftSpans, rightSpans;
    const AcGePoint3d leftEdge = drawSide(m_arrLeftBK, true, leftSpans);
    drawSide(m_arrRightBK, false, rightSpans);

    const bool leftMedian = LayoutIsGreenBelt(m_arrLeftBK), rightMedian = LayoutIsGreenBelt(m_arrRightBK);
    const bool median = leftMedian || rightMedian;
    if (m_nDrawType == 0 && m_bDrawLegend && median) {
        const double n = leftMedian ? m_arrLeftBK[0].m_dWidth : 0;
        const double nr = rightMedian ? m_arrRightBK[0].m_dWidth : 0;
        // The tree depends on both halves together: 1.5 and 0.5 give 2.0 and get one, 1.0 and 0.5
        // do not. The hedge is drawn in either case, clipped to the median's edges.
        if (n + nr > kLayoutTreeMedian)
            structdraw::InsertInstalledBlock(L"Dwglib\\立面树\\B39038.dwg", base, s * h, s * v);
        structdraw::InsertClippedHedge(base, base.x - n * s * h, base.x + nr * s * h, s * h, s * v);
    }

    // The centre is taken before the spans are merged, because the merge moves the right end of
    // the innermost left span away from it.
    const AcGePoint3d centre = !leftSpans.empty() ? leftSpans.back().ptRight
                               : !rightSpans.empty() ? rightSpans.front().ptLeft
                                                     : base;

    // One span over the two innermost boards of one name.
    if (!leftSpans.empty() && !rightSpans.empty() &&
        leftSpans.back().strName.CompareNoCase(rightSpans.front().strName) == 0) {
        // Two halves from -1 to 0 and from 0 to 1 become one span from -1 to 1, dimensioned once
        // as 2. The right half is dropped, so rightSpans then starts with the board beyond it.
        leftSpans.back().ptRight = rightSpans.front().ptRight;
        rightSpans.erase(rightSpans.begin());
    }
    std::vector<DimStruct> spans = leftSpans;
    spans.insert(spans.end(), rightSpans.begin(), rightSpans.end());

    const AcDbObjectId style = CadStyle::GetDimStyle();
    std::vector<AcGePoint3d> edges;
    auto widthText = [&](const DimStruct& span) {
        // Dividing by scale and horizontal factor gives back the design width: 37.5 drawn at s = 1
        // and h = 10 reads 3.75.
        return structdraw::StrippedNumber((span.ptRight.x - span.ptLeft.x) / (s * h), 2);
    };
    for (DimStruct& span : spans) {
        // The edge points are copied before the span is levelled to the lowest height below, since
        // the elevation marks need their true heights. The median's edges get no mark of their
        // own.
        if (span.strName.CompareNoCase(kLayoutGreenBelt) != 0) {
            edges.push_back(span.ptLeft);
            edges.push_back(span.ptRight);
        }
        span.ptLeft.y = lowest.y;
        span.ptRight.y = lowest.y;
        // Draw type 0 has three rows of dimensions: names at 10, widths at 14.5 and the total at
        // 19. The other types have no names, so the widths move up to 10 and the total to 14.5.
        if (m_nDrawType == 0) {
            LayoutDimension(span.ptLeft, span.ptRight, 10 * s, span.strName, style);
            LayoutDimension(span.ptLeft, span.ptRight, 14.5 * s, widthText(span), style);
        } else {
            LayoutDimension(span.ptLeft, span.ptRight, 10 * s, widthText(span), style);
        }
    }
    if (!spans.empty()) {
        // The spans are levelled by now, so the total runs horizontally from the outermost left
        // end to the outermost right end.
        DimStruct total{spans.front().ptLeft, spans.back().ptRight, CString()};
        LayoutDimension(total.ptLeft, total.ptRight, (m_nDrawType == 0 ? 19 : 14.5) * s, widthText(total), style);
    }

    if (labels && structdraw::IsInstalled(kLayoutElevBlock)) {
        // The design elevation point the edge elevations are relative to.
        int position = 0, onDivider = 1;
        // If the setting cannot be read, these defaults leave the design point at the centre.
        if (!DL::GetDesignLinePos(position, onDivider)) {
            position = 0;
            onDivider = 1;
        }
        AcGePoint3d design = centre;
        // The design point keeps the centre's x and takes the height at which the lane beside the
        // median, extended, would reach it.
        if (position == 0 && onDivider == 0 && median) {
            const int count = static_cast<int>(edges.size());
            int first = -1;
            if (m_arrLeftBK.GetSize() > 1 && LayoutIsLane(m_arrLeftBK[1].m_strName))
                first = count / 2 - 2;
            else if (m_arrRightBK.GetSize() > 1 && LayoutIsLane(m_arrRightBK[1].m_strName))
                first = 0;
            double y = 0;
            if (count >= 2 && first >= 0 && first + 1 < count &&
                LayoutLineHeight(edges[static_cast<size_t>(first)], edges[static_cast<size_t>(first) + 1], design.x, y))
                design.y = y;
        } else if (position == 1) {
            design = leftEdge;
        } else if (position == 2 && median && !rightSpans.empty()) {
            // After a merge the first right span is the board beyond the median, so its left end
            // is the median's right edge.
            design = rightSpans.front().ptLeft;
        }

        // Neighbouring boards share a station, which would put two marks on top of each other. The
        // higher point survives: heights 0.10 and 0.15 at one x leave 0.15. Going backwards, an
        // erase moves only entries already handled, and an empty list skips the loop.
        for (size_t i = edges.size(); i-- > 1;) {
            for (size_t j = i; j-- > 0;) {
                if (std::fabs(edges[j].x - edges[i].x) >= kLayoutSameStation) continue;
                if (edges[i].y < edges[j].y) edges[j] = edges[i];
                edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        const AcGeVector3d rise(0, (m_dElevTextRise * v + m_dElevTextGap) * s, 0);
        for (const AcGePoint3d& edge : edges) {
            structdraw::InsertInstalledBlock(kLayoutElevBlock, edge, s * h, s * v, m_nElevColor);
            // Scale and vertical factor are divided out again: a drawn difference of -0.75 at s =
            // 0.5 and v = 10 reads -0.15.
            structdraw::Text(structdraw::StrippedNumber((edge.y - design.y) / (s * v), 2), edge + rise, th * s,
                             DL::kBottomLeft, m_nElevColor);
        }
        structdraw::InsertInstalledBlock(kLayoutElevBlock, design, s * h, s * v, m_nDesignElevColor);
        structdraw::Text(L"%%p0(设计高程)", design + rise, th * s, DL::kBottomLeft, m_nDesignElevColor);
    }

    DrawTitle(centre, s, th);
}

// The title stands 30 scaled units under the centre, with its two underlines beneath it and the
// scales at its right end. Without a name the scales start at the title's own point.
void CHDMView::DrawTitle(const AcGePoint3d& centre, double scale, double textHeight) const {
    const double s = scale, th = textHeight;
    const AcGePoint3d p = centre - AcGeVector3d(0, 30 * s, 0);
    AcGePoint3d q = p;
    if (!m_strName.IsEmpty()) {
        const double factor = LayoutTextWidthFactor();
        AcDbText* title = DL::CreateText(m_strName.GetString(), p, s * th, DL::kBottomCenter, 0);
        if (title != nullptr) {
            title->setWidthFactor(factor);
            structdraw::Append(title, m_nTitleColor);
        }
        // The width is measured with the same factor that the title text was given, so the
        // underlines end where the text does.
        const double w = structdraw::TextWidth(m_strName, s * th, &factor);
        const double y = p.y - 0.2 * s;
        structdraw::Polyline({AcGePoint3d(p.x - w / 2, y, 0), AcGePoint3d(p.x + w / 2, y, 0)}, kLayoutTitleLineWidth,
                             m_nTitleColor);
        structdraw::Polyline({AcGePoint3d(p.x - w / 2, y - 0.1 * s, 0), AcGePoint3d(p.x + w / 2, y - 0.1 * s, 0)}, 0,
                             m_nTitleColor);
        q = AcGePoint3d(p.x + w / 2, p.y - 0.3 * s, 0);
    }
    q.x += s * th;
    // A factor of 1 means 1:1000, so a horizontal factor of 10 is written as 1:100.
    structdraw::Text(L"横 1:" + structdraw::StrippedNumber(1000 / m_dXFactor, 2), q, 0.5 * s * th, DL::kBottomLeft,
                     m_nTitleColor);
    // The scale texts are half the title's height; a step of 0.75 heights leaves a quarter height
    // free between the two lines.
    q.y += 0.75 * s * th;
    structdraw::Text(L"竖 1:" + structdraw::StrippedNumber(1000 / m_dYFactor, 2), q, 0.5 * s * th, DL::kBottomLeft,
                     m_nTitleColor);
}
