#include "curverows.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/propitems.h"

#include "ge/planegeom.h"
#include "ui/propgrid.h"

#include <algorithm>
#include <cmath>

namespace curverows {
namespace {

constexpr double kInfiniteRadius = 1e8;

bool IsArcArcKind(int kind) {
    return kind >= 6 && kind <= 9;
}
bool IsTurnBackKind(int kind) {
    return kind == 12 || kind == 14;
}

// Adds the row (taken over) read-only in the pane; counts it.
class RowAdder {
public:
    RowAdder(Display display, int& count) : m_display(display), m_count(count) {}
    CXTPPropertyGridItem* Add(CXTPPropertyGridItem* parent, CXTPPropertyGridItem* row, UINT id = 0) {
        if (id) row->SetID(id);
        if (m_display == Display::Pane) row->SetReadOnly(TRUE);
        ++m_count;
        return parent->AddChildItem(row);
    }
    CXTPPropertyGridItem* Float(CXTPPropertyGridItem* parent, const CString& caption, double value,
                                UINT id = 0) {
        return Add(parent, new CCustomItemFloat(caption, value), id);
    }
    CXTPPropertyGridItem* Text(CXTPPropertyGridItem* parent, const CString& caption, const CString& value,
                               UINT id = 0) {
        return Add(parent, new CXTPPropertyGridItem(caption, value), id);
    }
    CXTPPropertyGridItem* Point(CXTPPropertyGridItem* parent, const CString& caption,
                                const AcGePoint3d& point, UINT id = 0) {
        return Add(parent, new CCustomItemAcGePoint(caption, point), id);
    }

private:
    Display m_display;
    int& m_count;
};

// A convex curve (two spirals) shows the arc between them: of length 0 when
// they meet, with the first spiral's end radius.
void InsertConvexArc(HhQx::CQxData& curve) {
    HhQx::CQxdy arc;
    arc.nIndex = 2;
    arc.nType = 1;
    const INT_PTR count = curve.m_qxdyArr.GetSize();
    if (count >= 2) {
        const HhQx::CQxdy& first = curve.m_qxdyArr[0];
        const HhQx::CQxdy& second = curve.m_qxdyArr[1];
        arc.R1 = arc.R2 = first.R2;
        arc.spt = first.ept;
        arc.ept = second.spt;
        arc.L = arc.spt.distanceTo(arc.ept);
    } else {
        arc.R1 = arc.R2 = kInfiniteRadius;
        arc.L = 0;
    }
    curve.m_qxdyArr.InsertAt(std::min<INT_PTR>(1, count), arc);
}

CString Degrees(double radians) {
    CString text;
    text.Format(L"%.3f°", radians * 180.0 / ge::kPi);
    return text;
}

} // namespace

int AddCurveRows(CXTPPropertyGrid& grid, const HhQx::CQxData& source, Display display) {
    HhQx::CQxData curve(source);
    const int kind = curve.nQxType;
    const bool window = display == Display::Window;

    // The tangents are solved on a copy of their own: the rows show the
    // curve's own data even where the solution fails and clears it.
    double T1 = 0, T2 = 0;
    if (!IsArcArcKind(kind)) {
        HhQx::CQxData solved(source);
        solved.CalcCurveT(T1, T2); // an unsolved curve shows what it gives
        if (source.nJdType == 2) {
            T1 -= solved.m_jd.distanceTo(solved.m_jd1);
            T2 -= solved.m_jd.distanceTo(solved.m_jd2);
        }
    }
    if (kind == 2) InsertConvexArc(curve);

    const INT_PTR count = curve.m_qxdyArr.GetSize();
    const int onlyType = count == 1 ? curve.m_qxdyArr[0].nType : -1;
    int rows = 0;
    RowAdder add(display, rows);

    CXTPPropertyGridItem* props = grid.AddCategory(L"曲线属性");
    ++rows;
    add.Text(props, L"曲线类型", DLPMDX::GetQxTypeStr(kind), kIdCurveType);
    add.Text(props, L"交点类型", DLPMDX::GetJdTypeStr(curve.nJdType), kIdJdType);
    if (!window) {
        if (IsTurnBackKind(kind)) {
            add.Point(props, L"起点坐标", curve.m_spt);
            add.Point(props, L"终点坐标", curve.m_ept);
        } else if (!IsArcArcKind(kind)) {
            if (curve.nJdType == 1) {
                add.Point(props, L"交点坐标", curve.m_jd, kIdJdPoint);
            } else if (curve.nJdType == 2) {
                add.Point(props, L"交点坐标1", curve.m_jd1, kIdJdPoint1);
                add.Point(props, L"交点坐标2", curve.m_jd2, kIdJdPoint2);
            }
        }
    }
    // The data window leaves out the tangents and angles of a lone line or
    // spiral.
    const bool tangents = !IsArcArcKind(kind) && !(window && (onlyType == 0 || onlyType == 2));
    if (tangents) {
        add.Float(props, L"切线长T1", T1, kIdT1);
        add.Float(props, L"切线长T2", T2, kIdT2);
        auto angle = [&](const wchar_t* caption, double radians) {
            if (window)
                add.Text(props, caption, Degrees(radians));
            else
                add.Float(props, caption, radians);
        };
        if (curve.nJdType == 1) {
            angle(L"转向角", curve.dTurnAng1);
        } else if (curve.nJdType == 2) {
            angle(L"转向角1", curve.dTurnAng1);
            angle(L"转向角2", curve.dTurnAng2);
        }
    }
    if (!(window && onlyType == 0)) {
        if (curve.k == -1)
            add.Text(props, L"转向", L"左转");
        else if (curve.k == 1)
            add.Text(props, L"转向", L"右转");
    }
    props->Expand();

    CXTPPropertyGridItem* data = grid.AddCategory(L"曲线数据");
    ++rows;
    int lines = 1, arcs = 1, spirals = 1;
    for (INT_PTR i = 0; i < count; ++i) {
        const HhQx::CQxdy& element = curve.m_qxdyArr[i];
        if (element.nType == 0) {
            CString caption;
            caption.Format(L"L%d", lines++);
            add.Float(data, caption, element.L);
        } else if (element.nType == 1) {
            add.Float(data, L"圆曲线长Ly", element.L, window ? kIdArcLength + arcs : 0);
            add.Float(data, L"圆曲线半径Ry", element.R1, kIdArcRadius + arcs);
            ++arcs;
        } else if (element.nType == 2) {
            add.Float(data, L"缓和段长Ls", element.L, kIdSpiralLength + spirals);
            if (i == 0) add.Float(data, L"起始半径Rs", element.R1);
            if (i == count - 1) add.Float(data, L"终止半径Re", element.R2);
            add.Float(data, L"缓和参量A", element.A, kIdSpiralParam + spirals);
            ++spirals;
        }
    }
    data->Expand();
    return rows;
}

UINT DragRowId(int dragType, Display display) {
    static constexpr UINT kIds[] = {kIdT1,
                                    kIdT2,
                                    kIdSpiralLength + 1,
                                    kIdSpiralLength + 2,
                                    kIdSpiralLength + 3,
                                    kIdSpiralParam + 1,
                                    kIdArcRadius + 1,
                                    kIdSpiralParam + 2,
                                    kIdArcRadius + 2,
                                    kIdSpiralParam + 3};
    if (dragType >= 0 && dragType <= 9) return kIds[dragType];
    if (display == Display::Window && (dragType == 11 || dragType == 12))
        return kIdArcLength + static_cast<UINT>(dragType - 10);
    return 0;
}

CheckTextPlace PlaceCheckText(int rowsHeight, int textWidth, int lineHeight, const CRect& view,
                              bool hasText) {
    constexpr int kLineWidth = 190;
    CheckTextPlace place;
    if (!hasText) {
        place.text =
            CRect(view.left, view.top + rowsHeight, view.left + kLineWidth + 1, view.top + rowsHeight + 1);
        place.window = CRect(view.left, view.top, view.left + kLineWidth, view.top + rowsHeight + 1);
        return place;
    }
    const int lines = (std::max(textWidth, 0) + kLineWidth - 1) / kLineWidth;
    const int textHeight = lines * lineHeight;
    if (textHeight + rowsHeight <= view.Height()) {
        place.text = CRect(view.left, view.top + rowsHeight, view.left + kLineWidth + 1,
                           view.top + rowsHeight + textHeight);
        place.window = CRect(view.left, view.top, view.left + kLineWidth, view.top + rowsHeight + textHeight);
        return place;
    }
    const int height = std::max(rowsHeight, textHeight);
    place.text = CRect(view.left + kLineWidth, view.top, view.left + 2 * kLineWidth + 1, view.top + height);
    place.window = CRect(view.left, view.top, view.left + 2 * kLineWidth, view.top + height);
    return place;
}

} // namespace curverows
