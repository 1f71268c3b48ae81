// The retaining-wall summary table.
#include "sectionwork/walls/walltable.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/dtq.h"
#include "roadstore/projmanager.h"

#include "drafting/entcreate.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>

namespace sectionwork::walls {
namespace {

// A row every this many metres; rows of a column block before the next.
constexpr double kWallTableStep = 5;
// A stretch within this of a whole number of steps has that many rows (the
// stakes are sums of floating steps).
constexpr double kWallTableStepSlack = 1e-6;
constexpr int kWallTableRowsPerColumn = 50;
// The wall heights are stored in millimetres; the table shows metres.
constexpr double kWallTableMillimetre = 0.001;

struct WallTableLayout {
    double th = 2.5;
    int columns = 0;
    std::vector<CString> headers;
};

void WallTableLine(double x1, double y1, double x2, double y2) {
    auto* line = new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
    AcDbObjectId id;
    if (KV::Append(line, id) == Acad::eOk)
        line->close();
    else
        delete line;
}

double WallTableTextUnit() {
    int scale = 1000;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    double height = 2.5;
    if (!DL::GetTextHeight(height) || height <= 0) height = 2.5;
    return scale * height / 1000.0;
}

void DrawWallTableHeader(const WallTableLayout& t, const AcGePoint3d& q) {
    const double w = 8 * t.th;
    WallTableLine(q.x, q.y, q.x + w * t.columns, q.y);
    for (int i = 0; i < t.columns; ++i) {
        WallTableLine(q.x + w * i, q.y, q.x + w * i, q.y - 2 * t.th);
        DrawTableText(AcGePoint3d(q.x + w * i + 4 * t.th, q.y - t.th, 0), t.headers[static_cast<size_t>(i)], t.th);
    }
    WallTableLine(q.x + w * t.columns, q.y, q.x + w * t.columns, q.y - 2 * t.th);
    WallTableLine(q.x, q.y - 2 * t.th, q.x + w * t.columns, q.y - 2 * t.th);
}

void DrawWallTableTotal(const WallTableLayout& t, const AcGePoint3d& q, int rows, double total) {
    const int c = t.columns;
    const double yb = q.y - (2.0 * rows + 2) * t.th;
    for (int i = 0; i <= c; ++i) {
        const bool down = i == 0 || i == c - 1 || i == c;
        WallTableLine(q.x + 8 * t.th * i, q.y, q.x + 8 * t.th * i, down ? yb - 3 * t.th : yb);
    }
    WallTableLine(q.x, yb - 3 * t.th, q.x + 8 * t.th * c, yb - 3 * t.th);
    DrawTableText(AcGePoint3d(q.x + 4 * (c - 1) * t.th, yb - 1.5 * t.th, 0), L"合    计", 1.5 * t.th);
    CString text;
    text.Format(L"%.2f", total);
    DrawTableText(AcGePoint3d(q.x + (8 * c - 4) * t.th, yb - 1.5 * t.th, 0), text, t.th);
}

// One block of adjoining segments at P: the top-left of the next.
AcGePoint3d DrawWallTableBlock(const std::vector<const Dtq::CLiMianData*>& group, const AcGePoint3d& P) {
    WallTableLayout t;
    t.th = WallTableTextUnit();
    t.headers = WallTableHeaders(group.front()->m_StartDtq.m_nType);
    t.columns = static_cast<int>(t.headers.size());
    const double th = t.th, w = 8 * th;
    const double blockStep = (t.columns + 1) * w;
    DrawWallTableHeader(t, P);
    double x = P.x;
    int r = 0, blocks = 1;
    double total = 0;
    bool blockFirst = true;
    const int vol = t.columns - 1;
    auto cellsAt = [&](const _DTQYLBCS& row, int from, int to, double y) {
        for (int i = from; i < to; ++i)
            DrawTableText(AcGePoint3d(x + w * i + 4 * th, y, 0), FormatWallTableCell(row, t.headers[static_cast<size_t>(i)]),
                          th);
    };
    for (size_t g = 0; g < group.size(); ++g) {
        const std::vector<_DTQYLBCS> rows = BuildWallTableRows(*group[g]);
        for (size_t k = 0; k < rows.size(); ++k) {
            if (r == kWallTableRowsPerColumn) {
                x += blockStep;
                ++blocks;
                r = 0;
                DrawWallTableHeader(t, AcGePoint3d(x, P.y, 0));
            }
            const _DTQYLBCS& row = rows[k];
            const double bottom = P.y - 4 * th - 2 * th * r, middle = bottom + th, top = bottom + 2 * th;
            const bool first = k == 0, last = k + 1 == rows.size();
            const bool blockLast = last && g + 1 == group.size();
            if (first) {
                WallTableLine(x, bottom, x + w * vol, bottom);
                if (!blockFirst) WallTableLine(x + w * vol, middle, x + w * t.columns, middle);
                cellsAt(row, 1, vol, middle);
                DrawTableText(AcGePoint3d(x + 4 * th, blockFirst ? middle : top, 0), FormatWallTableCell(row, t.headers[0]),
                              th);
            } else {
                WallTableLine(x + (last && !blockLast ? w : 0), bottom, x + w * vol, bottom);
                WallTableLine(x + w * vol, middle, x + w * t.columns, middle);
                cellsAt(row, 1, vol, middle);
                if (!last || blockLast)
                    DrawTableText(AcGePoint3d(x + 4 * th, middle, 0), FormatWallTableCell(row, t.headers[0]), th);
                DrawTableText(AcGePoint3d(x + w * vol + 4 * th, top, 0), FormatWallTableCell(row, t.headers[vol]), th);
                total += row.volume;
            }
            blockFirst = false;
            ++r;
        }
    }
    const int m = r;
    if (blocks == 1) {
        WallTableLine(P.x, P.y - (2.0 * m + 2) * th, P.x + w, P.y - (2.0 * m + 2) * th);
        DrawWallTableTotal(t, P, m, total);
        return AcGePoint3d(P.x, P.y - (2.0 * m + 2) * th - 7 * th, 0);
    }
    const double full = P.y - (2.0 * kWallTableRowsPerColumn + 2) * th;
    for (int b = 0; b + 1 < blocks; ++b) {
        const double xb = P.x + blockStep * b;
        for (int i = 0; i <= t.columns; ++i)
            WallTableLine(xb + w * i, P.y, xb + w * i, full);
        WallTableLine(xb, full, xb + w * t.columns, full);
    }
    const double xl = P.x + blockStep * (blocks - 1);
    WallTableLine(xl, P.y - (2.0 * m + 2) * th, xl + w, P.y - (2.0 * m + 2) * th);
    DrawWallTableTotal(t, AcGePoint3d(xl, P.y, 0), m, total);
    return AcGePoint3d(P.x, full - 4 * th, 0);
}

} // namespace

double WallSectionArea(const Dtq::CDtq& section) {
    Dtq::PointArray points;
    section.GetPointArr(DL::Point2d(0, 0), points, 1, 1, false);
    AcGePoint2dArray plan;
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        plan.append(AcGePoint2d(points[i].x, points[i].y));
    return std::fabs(ge::polygonArea(plan));
}

std::vector<CString> WallTableHeaders(int type) {
    switch (type) {
    case Dtq::kYXS:
        return {L"桩号", L"h(m)", L"h1(m)", L"h2(m)", L"b(m)", L"b1(m)", L"b2(m)", L"断面面积(m^2)", L"挡墙体积(m^3)"};
    case Dtq::kFXS:
    case Dtq::kZLS:
        return {L"桩号", L"h(m)",  L"h1(m)", L"h2(m)",         L"b(m)",
                L"b1(m)", L"b2(m)", L"b3(m)", L"断面面积(m^2)", L"挡墙体积(m^3)"};
    case Dtq::kHZS:
        return {L"桩号", L"h(m)", L"h1(m)", L"h4(m)", L"b(m)", L"b1(m)", L"b2(m)", L"b3(m)", L"b4(m)",
                L"断面面积(m^2)", L"挡墙体积(m^3)"};
    default: return {L"桩号", L"h(m)", L"断面面积(m^2)", L"挡墙体积(m^3)"};
    }
}

CString FormatWallTableCell(const _DTQYLBCS& row, const CString& header) {
    const struct {
        const wchar_t* header;
        double _DTQYLBCS::* value;
    } cells[] = {{L"桩号", &_DTQYLBCS::stake}, {L"h(m)", &_DTQYLBCS::h},   {L"h1(m)", &_DTQYLBCS::h1},
                 {L"h2(m)", &_DTQYLBCS::h2},   {L"h4(m)", &_DTQYLBCS::h4}, {L"b(m)", &_DTQYLBCS::b},
                 {L"b1(m)", &_DTQYLBCS::b1},   {L"b2(m)", &_DTQYLBCS::b2}, {L"b3(m)", &_DTQYLBCS::b3},
                 {L"b4(m)", &_DTQYLBCS::b4},   {L"断面面积(m^2)", &_DTQYLBCS::area},
                 {L"挡墙体积(m^3)", &_DTQYLBCS::volume}};
    CString text;
    for (const auto& cell : cells)
        if (header == cell.header) text.Format(L"%.2f", row.*cell.value);
    return text;
}

std::vector<_DTQYLBCS> BuildWallTableRows(const Dtq::CLiMianData& segment) {
    const double s = segment.m_dSZh, e = segment.m_dEZh;
    const Dtq::CDtq& A = segment.m_StartDtq;
    const Dtq::CDtq& B = segment.m_EndDtq;
    auto rowOf = [](double stake, const Dtq::CDtq& wall) {
        const Dtq::DtqSize& z = wall.m_size;
        _DTQYLBCS row;
        row.stake = stake;
        row.h = z.h * kWallTableMillimetre;
        row.h1 = z.h1 * kWallTableMillimetre;
        row.h2 = z.h2 * kWallTableMillimetre;
        row.h4 = z.h4 * kWallTableMillimetre;
        row.b = z.b * kWallTableMillimetre;
        row.b1 = z.b1 * kWallTableMillimetre;
        row.b2 = z.b2 * kWallTableMillimetre;
        row.b3 = z.b3 * kWallTableMillimetre;
        row.b4 = z.b4 * kWallTableMillimetre;
        row.area = WallSectionArea(wall);
        return row;
    };
    std::vector<_DTQYLBCS> rows{rowOf(s, A)};
    const int n = static_cast<int>(std::floor((e - s) / kWallTableStep + kWallTableStepSlack));
    for (int i = 1; i < n; ++i) {
        const double stake = s + kWallTableStep * i;
        Dtq::CDtq wall = B;
        wall.m_size.h = A.m_size.h + (B.m_size.h - A.m_size.h) * (stake - s) / (e - s);
        rows.push_back(rowOf(stake, wall));
    }
    if (e - rows.back().stake > DL::GetDoublePrec(-1)) rows.push_back(rowOf(e, B));
    for (size_t k = 1; k < rows.size(); ++k)
        rows[k].volume = (rows[k - 1].area + rows[k].area) / 2 * (rows[k].stake - rows[k - 1].stake);
    return rows;
}

void DrawTableText(const AcGePoint3d& at, const CString& text, double height) {
    auto* entity = new AcDbText(at, text.GetString(), AcDbObjectId::kNull, height, 0);
    entity->setHorizontalMode(AcDb::kTextMid);
    entity->setAlignmentPoint(at);
    AcDbObjectId id;
    if (KV::Append(entity, id) == Acad::eOk)
        entity->close();
    else
        delete entity;
}

bool ReadWallResultForTable(Dtq::CLiMianResult& result, bool left) {
    CString code, path;
    if (!DL::GetMainStake(code) || code.IsEmpty()) return false;
    if (!CProjManager::GetFilePath(CProjManager::eDtqLM, code, path, false) || path.IsEmpty()) {
        acutPrintf(L"\n没有发现立面设计结果文件");
        return false;
    }
    if (!Dtq::ReadDtqLiMianFile(path, result, left, true)) result = Dtq::CLiMianResult();
    result.SortLiMianData();
    return true;
}

bool DrawWallSummaryTable(const Dtq::CLiMianResult& result, bool left) {
    ads_point at;
    if (acedGetPoint(nullptr, L"\n请点取表格左上角", at) != RTNORM) return false;
    AcGePoint3d P(at[0], at[1], 0);
    const double th = WallTableTextUnit();
    DrawTableText(AcGePoint3d(P.x + 40 * th, P.y + 4 * th, 0), left ? L"左侧挡土墙一览表" : L"右侧挡土墙一览表", 2 * th);
    const double precision = DL::GetDoublePrec(-1);
    const INT_PTR count = result.m_arrLiMian.GetSize();
    for (INT_PTR i = 0; i < count;) {
        std::vector<const Dtq::CLiMianData*> group{&result.m_arrLiMian[i]};
        INT_PTR j = i + 1;
        while (j < count && std::fabs(result.m_arrLiMian[j].m_dSZh - result.m_arrLiMian[j - 1].m_dEZh) < precision &&
               result.m_arrLiMian[j].m_StartDtq.m_nType == group.front()->m_StartDtq.m_nType)
            group.push_back(&result.m_arrLiMian[j++]);
        P = DrawWallTableBlock(group, P);
        i = j;
    }
    return true;
}

void DtqSummaryTable() {
    acedInitGet(0, L"L");
    wchar_t answer[64] = L"";
    const int asked = acedGetKword(L"\n 回车 右侧挡墙 /L 左侧挡墙 ", answer, 64);
    if (asked == RTCAN || asked == RTERROR) return;
    const bool left = asked == RTNORM && CString(answer).CompareNoCase(L"L") == 0;
    Dtq::CLiMianResult result;
    if (!ReadWallResultForTable(result, left)) return;
    DrawWallSummaryTable(result, left);
}

} // namespace sectionwork::walls
