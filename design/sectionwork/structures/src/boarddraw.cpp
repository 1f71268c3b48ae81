// One board of a road layout drawn from its inner bottom point (outline,
// cross-slope arrows, pavement labels, kerbs, the layout drawing's scenery)
// and a slope profile drawn from a road edge.
#include "sectionwork/structures/structfile.h"

#include "structdraw.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/point2d.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A board is recognised by its name: DrawScenery and DrawStructure compare m_strName with these
// four texts without regard to case. A board with another name still gets its outline but no
// scenery.
constexpr const wchar_t* kBoardFastLane = L"快车道";
constexpr const wchar_t* kBoardSlowLane = L"慢车道";
constexpr const wchar_t* kBoardSidewalk = L"人行道";
constexpr const wchar_t* kBoardGreenBelt = L"绿化带";
// Compared exactly with the slope type a board stores, so the text has to stay equal to the one
// the board list offers. A board with a different slope type is drawn with one plane.
constexpr const wchar_t* kBoardTwoWay = L"双坡";
// Polyline widths in drawing units.
constexpr double kBoardOutlineWidth = 0.25;
constexpr double kBoardKerbMarkWidth = 0.2;
constexpr double kBoardLeaderWidth = 0.05;
constexpr double kSlopeProfileWidth = 0.05;
// One car for every lane this wide.
constexpr double kBoardLaneWidth = 3.5;

// The widths belong to the segment that starts at this vertex. Left at 0 they give a hairline; a
// start of 0 with a wider end gives a pointed arrow head.
struct BoardVertex {
    AcGePoint3d at;
    double startWidth = 0;
    double endWidth = 0;
};

// Flattens the points to x and y, with straight segments between them. The new polyline is handed
// to structdraw::Append and not touched afterwards, so closing it has to come before that call.
void BoardPolyline(const std::vector<BoardVertex>& vertices, int color, bool closed = false) {
    auto* line = new AcDbPolyline();
    unsigned int at = 0;
    for (const BoardVertex& vertex : vertices)
        line->addVertexAt(at++, AcGePoint2d(vertex.at.x, vertex.at.y), 0, vertex.startWidth, vertex.endWidth);
    line->setClosed(closed);
    structdraw::Append(line, color);
}

// Two points that coincide give the direction +x instead of a division by zero, so a board without
// width still yields a usable direction and an angle of 0.
AcGeVector3d BoardUnit(const AcGePoint3d& from, const AcGePoint3d& to) {
    AcGeVector3d u = to - from;
    const double length = u.length();
    return length > 0 ? u / length : AcGeVector3d(1, 0, 0);
}

double BoardAngle(const AcGeVector3d& direction) {
    return std::atan2(direction.y, direction.x);
}

} // namespace

// Draws one board and passes the chain on: `current` comes in as the inner bottom point and leaves
// as the outer top point, from which the next board's step rises. Boards therefore have to be
// drawn outward in order. `lowest` is overwritten with this board's lowest vertex, so a caller
// that wants the minimum of a side must compare the results itself.
void CHDMBKData::Draw(AcGePoint3d& current, AcGePoint3d& lowest, double scale, double textHeight, bool left,
                      DimStruct& span) {
    // The helpers below read the scale, the side and the text height from these members, so they
    // are set before the outline is drawn.
    m_dScale = scale;
    m_bLeft = left;
    m_dTextHeight = textHeight;
    AcGePoint3d p1, p2, p3;
    DrawOutline(current, p1, p2, p3, lowest);
    if (m_nDrawType == 1 || m_nDrawType == 2) {
        // Arrows point downhill. A two-way board falls from its crown p3 to both edges; with one
        // plane a negative slope falls outward, from p1 to p2, and a positive one inward.
        if (m_strSlopeType == kBoardTwoWay) {
            DrawSlopeArrow(p3, p1);
            DrawSlopeArrow(p3, p2);
        } else if (m_dCrossSlope < 0) {
            DrawSlopeArrow(p1, p2);
        } else {
            DrawSlopeArrow(p2, p1);
        }
    }
    if (m_nDrawType == 2) DrawStructure(p1, p2);
    if (m_nDrawType == 0 && m_bDrawLegend) DrawScenery(p1, p2, p3);
    // The span is given by x, not by inner and outer: a left board grows toward -x, so its outer
    // point p2 is the left end.
    span.ptLeft = left ? p2 : p1;
    span.ptRight = left ? p1 : p2;
    span.strName = m_strName;
    current = p2;
}

void CHDMBKData::DrawOutline(const AcGePoint3d& p0, AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                             AcGePoint3d& lowest) const {
    // The scale s applies in both directions, h stretches widths and v heights. With all three at
    // 1, a right board 5 wide with slope -0.02, step 0.18 and thickness 0.38, starting at (0, 0),
    // has p1 (0, 0.18), p2 (5, 0.08) and its lowest point at (5, -0.30).
    const double s = m_dScale, h = m_dXFactor, v = m_dYFactor;
    const double d = m_bLeft ? -1 : 1;
    p1 = p0 + AcGeVector3d(0, m_dHeightDiff * s * v, 0);
    // The layout drawing is level.
    const double b = m_nDrawType == 0 ? 0 : m_dCrossSlope;
    const bool twoWay = m_strSlopeType == kBoardTwoWay;
    if (twoWay) {
        // The sign of the slope is ignored here: the crown always lies above the edges, and p2
        // ends level with p1. A board 7 wide with slope 0.02 has its crown 3.5 out and 0.07 up.
        const double half = m_dWidth / 2;
        p3 = p1 + AcGeVector3d(d * half * s * h, std::fabs(b) * half * s * v, 0);
        p2 = p3 + AcGeVector3d(d * half * s * h, -std::fabs(b) * half * s * v, 0);
    } else {
        p2 = p1 + AcGeVector3d(d * m_dWidth * s * h, b * m_dWidth * s * v, 0);
        // With one plane p3 is just the middle of the top edge. It is no vertex of the outline but
        // gives the scenery its place.
        p3 = p1 + (p2 - p1) / 2;
    }
    // The line runs up the step from p0 to p1, along the top to p2, then down and back along the
    // bottom to p1. The order matters because the points are joined as they stand.
    std::vector<AcGePoint3d> points = {p0, p1};
    if (twoWay) points.push_back(p3);
    points.push_back(p2);
    if (std::fabs(m_dThickness) > 0) {
        const AcGeVector3d down(0, -m_dThickness * s * v, 0);
        points.push_back(p2 + down);
        // The bottom repeats the crown, which keeps the thickness the same across a two-way board.
        if (twoWay) points.push_back(p3 + down);
        points.push_back(p1 + down);
    }
    points.push_back(p1);
    std::vector<BoardVertex> vertices;
    lowest = points.front();
    for (const AcGePoint3d& point : points) {
        vertices.push_back({point, kBoardOutlineWidth, kBoardOutlineWidth});
        // On equal heights the earlier point stays, so a level bottom reports its outer corner.
        if (point.y < lowest.y) lowest = point;
    }
    BoardPolyline(vertices, m_nLineColor);
}

void CHDMBKData::DrawSlopeArrow(const AcGePoint3d& from, const AcGePoint3d& to) const {
    const double s = m_dScale;
    CString number;
    // The slope is shown as a percentage without its sign, since the arrow already tells the
    // direction. For -0.02 the text goes from "2.000000" to "2." to "2"; the zeros are cut before
    // the point, so that "10.000000" stops at "10." and keeps its 10.
    number.Format(L"%f", std::fabs(m_dCrossSlope) * 100);
    number.TrimLeft(L'0');
    number.TrimRight(L'0');
    number.TrimRight(L'.');
    // A slope of 0 is trimmed away completely, which leaves a level board without arrow and label.
    if (number.IsEmpty()) return;
    CString label;
    if (m_strCrownType.IsEmpty())
        label.Format(L"%s%%", number.GetString());
    else
        label.Format(L"%s%%(%s)", number.GetString(), m_strCrownType.GetString());

    const AcGeVector3d u = BoardUnit(from, to);
    const AcGePoint3d m = from + (to - from) / 2 + AcGeVector3d(0, s, 0);
    // The shaft is made as long as the label, so the width has to be measured with the same height
    // the text is drawn in.
    const double w = structdraw::TextWidth(label, m_dTextHeight * s);
    // Toward -x the normal turns the other way, so that it points upward.
    const bool towardMinusX = u.x < 0;
    const AcGeVector3d n = towardMinusX ? AcGeVector3d(u.y, -u.x, 0) : AcGeVector3d(-u.y, u.x, 0);
    const AcGePoint3d tip = m + u * (w / 2);
    // The head is half an arrow: from the tip the line goes back 2 and out 0.4 on the label's
    // side, then returns to the shaft, both lengths times the scale.
    BoardPolyline({{m - u * (w / 2)}, {tip}, {tip - u * (2 * s) + n * (0.4 * s)}, {tip - u * (2 * s)}}, m_nArrowColor);
    // The label reads from left to right.
    const double rotation = towardMinusX ? BoardAngle(from - to) : BoardAngle(to - from);
    structdraw::Text(label, m + n * (m_dSlopeTextOffset * s), m_dTextHeight * s, DL::kBottomCenter, m_nArrowColor,
                     rotation);
}

void CHDMBKData::DrawStructure(const AcGePoint3d& p1, const AcGePoint3d& p2) const {
    const double s = m_dScale, v = m_dYFactor;
    // The label column starts on the board's bottom, three quarters of the way from the inner to
    // the outer edge.
    const AcGePoint3d q = p1 + (p2 - p1) * 0.75 - AcGeVector3d(0, m_dThickness * s * v, 0);
    m_LMStruct.DrawLabelColumn(q, (m_dThickness + 2) * s * v, m_dTextHeight * s);
    // Lanes carry no kerbs, and the board list opens no kerb editor for them either; kerb texts
    // they may still hold are passed over here.
    if (m_strName.CompareNoCase(kBoardFastLane) == 0 || m_strName.CompareNoCase(kBoardSlowLane) == 0) return;
    // A left board's inner edge is its right edge; a right board's its left.
    const CString& innerKerb = m_bLeft ? m_strRightKerb : m_strLeftKerb;
    const CString& outerKerb = m_bLeft ? m_strLeftKerb : m_strRightKerb;
    // The x direction from the outer edge into the board. The inner edge needs the opposite sign,
    // so both marks end up inside the board.
    const int inward = m_bLeft ? 1 : -1;
    // The first board of a side has no kerb at its inner edge, even when one is stored.
    if (!m_bFirst && !innerKerb.IsEmpty()) {
        DrawKerbMark(p1, -inward);
        DrawKerbLabel(p1, innerKerb);
    }
    if (!outerKerb.IsEmpty()) {
        DrawKerbMark(p2, inward);
        DrawKerbLabel(p2, outerKerb);
    }
}

// A closed rectangle 0.1 wide and 0.2 deep before scaling, hanging from the edge point. `into` is
// 1 or -1 and picks the side of the point it lies on.
void CHDMBKData::DrawKerbMark(const AcGePoint3d& at, int into) const {
    const double s = m_dScale;
    const AcGeVector3d across(into * 0.1 * s * m_dXFactor, 0, 0);
    const AcGeVector3d down(0, -0.2 * s * m_dYFactor, 0);
    const double w = kBoardKerbMarkWidth;
    BoardPolyline({{at, w, w}, {at + across, w, w}, {at + across + down, w, w}, {at + down, w, w}}, m_nLineColor,
                  true);
}

void CHDMBKData::DrawKerbLabel(const AcGePoint3d& at, const CString& kerb) const {
    if (kerb.IsEmpty()) return;
    const double s = m_dScale, h = m_dXFactor, v = m_dYFactor;
    // The radius follows the height factor alone, because a circle cannot be stretched differently
    // in x and y.
    const double r = m_dKerbRadius * s * v;
    structdraw::Append(new AcDbCircle(at, AcGeVector3d(0, 0, 1), r), m_nKerbColor);
    // The leader leaves the circle at -45 degrees and runs down at -67.5 degrees. Its first piece
    // widens from 0 and forms the arrow head touching the circle; the last piece is level and
    // carries the text, which ends where the landing ends.
    const double start = -std::numbers::pi / 4, turned = -3 * std::numbers::pi / 8;
    const AcGePoint3d first = at + AcGeVector3d(r * std::cos(start), r * std::sin(start), 0);
    // The leader's direction is stretched with the section, not made a unit.
    const AcGeVector3d e(std::cos(turned) * h, std::sin(turned) * v, 0);
    const AcGePoint3d second = first + e * (0.25 * s);
    const AcGePoint3d third = second + e * (1.0 * s);
    const AcGePoint3d landing = third + AcGeVector3d(1.5 * s * h, 0, 0);
    BoardPolyline({{first, 0, kBoardLeaderWidth}, {second}, {third}, {landing}}, m_nKerbColor);
    structdraw::Text(kerb, landing + AcGeVector3d(0, 0.05 * s, 0), m_dTextHeight * s, DL::kBottomRight, m_nKerbColor);
}

void CHDMBKData::DrawScenery(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const {
    const double s = m_dScale, xs = s * m_dXFactor, ys = s * m_dYFactor;
    const bool left = m_bLeft;
    // Each item of scenery has a block for either side of the road; the board's side decides which
    // one is inserted.
    auto insert = [&](const wchar_t* leftBlock, const wchar_t* rightBlock, const AcGePoint3d& at) {
        return structdraw::InsertInstalledBlock(left ? leftBlock : rightBlock, at, xs, ys);
    };
    if (m_strName.CompareNoCase(kBoardFastLane) == 0) {
        // The lane count is rounded down but is at least 1, and the lanes share the whole width. A
        // width of 7.5 gives 2 lanes of 3.75 with cars at 1.875 and 5.625; a width of 3 gives one
        // car at 1.5.
        const int lanes = std::max(1, static_cast<int>(std::floor(m_dWidth / kBoardLaneWidth)));
        const double lane = m_dWidth / lanes;
        const AcGeVector3d u = BoardUnit(p1, p2);
        for (int i = 1; i <= lanes; ++i)
            insert(L"Dwglib\\正面汽车\\hdm_h8806.dwg", L"Dwglib\\正面汽车\\hdm_h8805.dwg",
                   p1 + u * ((i - 0.5) * lane * xs));
    } else if (m_strName.CompareNoCase(kBoardSlowLane) == 0) {
        insert(L"Dwglib\\人\\B11026.dwg", L"Dwglib\\人\\B11025.dwg", p3);
    } else if (m_strName.CompareNoCase(kBoardSidewalk) == 0) {
        insert(L"Dwglib\\人\\B11023.dwg", L"Dwglib\\人\\B11024.dwg", p1 + (p2 - p1) * 0.7);
        const AcGePoint3d quarter = p1 + (p2 - p1) * 0.25;
        insert(L"Dwglib\\立面树\\B39033.dwg", L"Dwglib\\立面树\\B39034.dwg", quarter);
        insert(L"Dwglib\\三维路灯\\cd21018.dwg", L"Dwglib\\三维路灯\\cd21019.dwg", quarter);
    } else if (m_strName.CompareNoCase(kBoardGreenBelt) == 0 && !m_bFirst) {
        // The median's scenery is the road layout's.
        insert(L"Dwglib\\立面树\\B39031.dwg", L"Dwglib\\立面树\\B39032.dwg", p3);
        insert(L"Dwglib\\三维路灯\\cd21022.dwg", L"Dwglib\\三维路灯\\cd21023.dwg", p3);
        // The hedge is cut to the board's own width, half of it on either side of the middle point
        // p3.
        structdraw::InsertClippedHedge(p3, p3.x - m_dWidth * xs / 2, p3.x + m_dWidth * xs / 2, xs, ys);
    }
}

void DrawBPView(const CBPView& profile, const AcGePoint3d& start, double scale, bool left, bool labels) {
    // Without rows there is nothing to draw; past this check the polyline has at least two points.
    if (profile.rows.IsEmpty()) return;
    double textHeight = 0;
    // The text height set for the drawing wins; the profile's own height serves when there is none
    // or it is not positive.
    if (!DL::GetTextHeight(textHeight) || textHeight <= 0) textHeight = profile.params[CBPView::kTextHeight];
    const double sigma = left ? -1 : 1;
    const double xs = scale * profile.params[CBPView::kXFactor], ys = scale * profile.params[CBPView::kYFactor];
    // Each row is a step from the previous point, so row i lies between points i and i + 1. With
    // scale and factors at 1, the rows (3, -2) and (1, 0) on the left side lead from (0, 0) to
    // (-3, -2) and (-4, -2).
    std::vector<AcGePoint3d> points = {start};
    for (INT_PTR i = 0; i < profile.rows.GetSize(); ++i)
        points.push_back(points.back() + AcGeVector3d(sigma * profile.rows[i].width * xs, profile.rows[i].height * ys, 0));
    auto* line = new AcDbPolyline();
    for (unsigned int k = 0; k < points.size(); ++k)
        line->addVertexAt(k, AcGePoint2d(points[k].x, points[k].y));
    line->setConstantWidth(kSlopeProfileWidth);
    structdraw::Append(line, static_cast<int>(profile.params[CBPView::kLineColor]));
    if (!labels) return;
    const int textColor = static_cast<int>(profile.params[CBPView::kTextColor]);
    for (INT_PTR i = 0; i < profile.rows.GetSize(); ++i) {
        // A row without a label keeps its line and just gets no text.
        if (profile.rows[i].label.IsEmpty()) continue;
        const AcGePoint3d& from = points[static_cast<size_t>(i)];
        const AcGePoint3d& to = points[static_cast<size_t>(i) + 1];
        // Read from left to right; the label stands on the upper side.
        AcGeVector3d along = BoardUnit(from, to);
        // Turning the direction toward +x also turns the normal upward, so text on a left slope is
        // neither upside down nor below the line.
        if (along.x < 0) along = -along;
        const AcGeVector3d up(-along.y, along.x, 0);
        const AcGePoint3d at = from + (to - from) / 2 + up * (0.1 * scale);
        structdraw::Text(L"1:" + profile.rows[i].label, at, scale * textHeight, DL::kBottomCenter, textColor,
                         BoardAngle(along));
    }
}
