/*
 * Builds the curves that the window and pane tests display, and turns a property grid into plain
 * rows they can compare. Element and Curve assemble raw data; BasicCurve adds a point, an angle
 * and a traverse, and TwoIpCurve replaces those while keeping the elements. Dump reads the grid
 * and Captions builds on it. Nothing is shared between calls, so a test may change the curve it
 * gets.
 */
#include "curvetestdata.h"

#include "base/codepage.h"
#include "ge/planpoint.h"
#include "ui/propgrid.h"

#include <cmath>

namespace standardstest {

namespace {
constexpr double kForty = 40 * kPi / 180;
// 300 * 0.698132 - 80: each spiral takes up half its length of the full arc. Change it together
// with the radius, the angle or the spirals.
constexpr double kArcLength = 129.4395102393195; // R 300 between spirals of 80 at 40°
} // namespace

// Each element is placed at the origin, so a test that depends on end points has to set them
// itself.
HhQx::CQxdy Element(int index, int type, double r1, double r2, double length) {
    return HhQx::CQxdy(index, type, r1, r2, length, HhQx::Length, AcGePoint3d::kOrigin, 0, -1);
}

HhQx::CQxData Curve(int kind, int jdType, int turn, std::initializer_list<HhQx::CQxdy> elements) {
    HhQx::CQxData curve;
    curve.nQxType = kind;
    curve.nJdType = jdType;
    curve.k = turn;
    for (const HhQx::CQxdy& element : elements)
        curve.m_qxdyArr.Add(element);
    return curve;
}

HhQx::CQxData BasicCurve() {
    HhQx::CQxData curve = Curve(
        1, 1, -1,
        {Element(1, 2, kInf, 300, 80), Element(2, 1, 300, 300, kArcLength), Element(-2, 2, 300, kInf, 80)});
    const AcGePoint3d ip(kEast, kNorth, 0);
    curve.m_jd = ip;
    curve.dTurnAng1 = kForty;
    // The legs are 200 long, more than the tangent of 149.491, so the curve fits between their
    // ends. The single point fills both middle places of the traverse.
    curve.m_traversePts.append(ge::polar(ip, kPi, 200));
    curve.m_traversePts.append(ip);
    curve.m_traversePts.append(ip);
    curve.m_traversePts.append(ge::polar(ip, kForty, 200));
    return curve;
}

HhQx::CQxData TwoIpCurve() {
    HhQx::CQxData curve = BasicCurve();
    const AcGePoint3d ip1(kEast - 60, kNorth, 0);
    // The side between the points runs at 20°, halfway through the turn. The outer legs therefore
    // meet 60 / cos 20° = 63.851 from each real point.
    const AcGePoint3d ip2 = ge::polar(ip1, kForty / 2, 120);
    curve.nJdType = 2;
    curve.m_jd1 = ip1;
    curve.m_jd2 = ip2;
    curve.dTurnAng1 = kForty / 2;
    curve.dTurnAng2 = kForty / 2;
    // The basic traverse has to go first, or its four points would stay ahead of these six.
    curve.m_traversePts.removeAll();
    curve.m_traversePts.append(ge::polar(ip1, kPi, 300));
    curve.m_traversePts.append(ip1);
    curve.m_traversePts.append(ip2);
    curve.m_traversePts.append(ge::polar(ip2, kForty, 300));
    curve.m_traversePts.append(ip1);
    curve.m_traversePts.append(ip2);
    return curve;
}

// Rows nested below a category's direct children are not listed.
std::vector<Row> Dump(const CXTPPropertyGrid& grid) {
    std::vector<Row> rows;
    for (int c = 0; c < grid.GetCategoryCount(); ++c) {
        const CXTPPropertyGridItem* category = grid.GetCategory(c);
        rows.push_back({category->GetCaption().GetString(), L"", category->GetID(), false, true});
        for (int i = 0; i < category->GetChildCount(); ++i) {
            const CXTPPropertyGridItem* row = category->GetChild(i);
            rows.push_back({row->GetCaption().GetString(), row->GetValue().GetString(), row->GetID(),
                            row->GetReadOnly() != FALSE, false});
        }
    }
    return rows;
}

std::vector<std::wstring> Captions(const CXTPPropertyGrid& grid) {
    std::vector<std::wstring> captions;
    for (const Row& row : Dump(grid))
        captions.push_back(row.caption);
    return captions;
}

// Gives one line per row for a failure message, with a bracket in front of categories, converted
// to UTF-8 for the narrow test output.
std::string Print(const std::vector<Row>& rows) {
    std::wstring text;
    for (const Row& row : rows)
        text += (row.category ? L"[" : L"  ") + row.caption + L" = " + row.value + L" #" +
                std::to_wstring(row.id) + (row.readOnly ? L" ro" : L"") + L"\n";
    return platform::WideToUtf8(text);
}

} // namespace standardstest
