// The curve elements table of the plan alignment module.
#include "routeplan/tables/curvetable.h"

#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"

#include "base/hostconst.h"
#include "commonkit/strtools.h"
#include "drafting/settings.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr int kPageRows = 30;
constexpr double kHeadingHeight = 24, kDataRowHeight = 6, kFooterHeight = 12;
constexpr double kColumnWidths[] = {5,  10, 15, 15, 15, 15, 15, 15, 20, 15, 15, 15, 20,
                                    15, 15, 15, 20, 15, 15, 15, 15, 15, 12, 12, 12, 10};
constexpr int kColumns = static_cast<int>(sizeof(kColumnWidths) / sizeof(kColumnWidths[0]));
// Pages lie side by side, this many table widths apart.
constexpr double kPageStep = 1.5;

const wchar_t* const kBlank = L" ";
const wchar_t* const kInfinite = L"无穷大";

// Where a heading text sits in the heading row: in band 1 to 4, across
// bands 3 and 4, or on the boundary of bands 2 and 3.
enum Place { Band1 = 1, Band2, Band3, Band4, Across34, Between23 };

struct HeadingText {
    const wchar_t* text;
    int first, last; // the columns it is centred over
    Place place;
};

constexpr HeadingText kHeadingTexts[] = {
    {L"单", 0, 0, Band1},
    {L"元", 0, 0, Band2},
    {L"序", 0, 0, Band3},
    {L"号", 0, 0, Band4},
    {L"单", 1, 1, Band1},
    {L"元", 1, 1, Band2},
    {L"类", 1, 1, Band3},
    {L"别", 1, 1, Band4},
    {L"单 元 要 素 值", 2, 7, Band1},
    {L"参数", 2, 2, Between23},
    {L"A/R", 2, 2, Across34},
    {L"起点", 3, 3, Band2},
    {L"半径", 3, 3, Band3},
    {L"Rb", 3, 3, Band4},
    {L"终点", 4, 4, Band2},
    {L"半径", 4, 4, Band3},
    {L"Re", 4, 4, Band4},
    {L"长度", 5, 5, Between23},
    {L"L", 5, 5, Across34},
    {L"转 角 值", 6, 7, Band2},
    {L"左", 6, 6, Band3},
    {L"转", 6, 6, Band4},
    {L"右", 7, 7, Band3},
    {L"转", 7, 7, Band4},
    {L"线 形 单 元 位 置", 8, 19, Band1},
    {L"起 点", 8, 11, Band2},
    {L"中 点", 12, 15, Band2},
    {L"终 点", 16, 19, Band2},
    {L"导 线 资 料", 20, 24, Band1},
    {L"切交点坐标", 20, 21, Band2},
    {L"X", 20, 20, Across34},
    {L"Y", 21, 21, Across34},
    {L"切线长", 22, 23, Band2},
    {L"T1", 22, 22, Across34},
    {L"T2", 23, 23, Across34},
    {L"铉长", 24, 24, Band2},
    {L"S", 24, 24, Across34},
    {L"备", 25, 25, Band2},
    {L"注", 25, 25, Band3},
};

CString Number(double value, int decimals) {
    return DL::FormatString(value, decimals, false);
}

CString Radius(double radius, int decimals) {
    return HhQx::IsInfinite(radius) ? CString(kInfinite) : Number(radius, decimals);
}

// An angle in the drawing's format, its degrees marked with the degree sign
// as the sheet shows them ("78°32'27\"", "78.5408°"), not with the "d" the
// host writes into an angle to be typed back.
CString Angle(double angle, int form, int precision) {
    wchar_t text[64] = {0};
    acdbAngToS(angle, form, precision, text, 64);
    CString result = text;
    if (form == 0) result += L"d";
    result.Replace(L'd', L'\u00B0');
    return result;
}

} // namespace

CTablePqx::CTablePqx(AcGePoint3d base) : CTable() {
    m_ptBase = base;
    m_ptFirstPage = base;
    m_nPageRows = kPageRows;
    int scale = 1000;
    if (DL::GetDrawingScale(scale)) m_nScale = scale;
}

void CTablePqx::InitGeometry() {
    const double f = m_nScale / 1000.0;
    m_bVertLineFirstRow = 0;
    m_bVertLineLastRow = false;
    m_arrRowHeight.RemoveAll();
    m_arrRowHeight.Add(kHeadingHeight * f);
    for (int i = 0; i < kPageRows; ++i)
        m_arrRowHeight.Add(kDataRowHeight * f);
    m_arrRowHeight.Add(kFooterHeight * f);
    m_arrColWidth.RemoveAll();
    for (double width : kColumnWidths)
        m_arrColWidth.Add(width * f);
}

bool CTablePqx::BuildUnitRows(CStringArray& rows) {
    int decimals = 3;
    DL::GetDimPrec(decimals);
    int angleForm = 1, anglePrec = 6;
    DL::GetAngForm(angleForm);
    DL::GetAngPrec(anglePrec);
    // A row's stakes keep their kilometre: a table is read row by row.
    auto stake = [](double value) { return DL::StakeToFullDimStr(value); };
    auto azimuth = [&](double direction) {
        return Angle(KV::MakeAngleIn2PI(ge::kPi / 2 - direction), angleForm, anglePrec);
    };
    int number = 0;
    for (INT_PTR r = 0; r < m_arrQxData.GetSize(); ++r) {
        const HhQx::CQxData& record = m_arrQxData[r];
        if (record.m_qxdyArr.GetSize() == 0) {
            acutPrintf(L"\n提取的线形数据错误!");
            return false;
        }
        AcGePoint3d start = record.m_spt;
        double direction = record.dAng0;
        double startStake = record.dStartStk;
        const int turn = record.k;
        for (INT_PTR u = 0; u < record.m_qxdyArr.GetSize(); ++u) {
            HhQx::CQxdy unit = record.m_qxdyArr[u];
            const double endDirection = unit.CalcEndPt(start, direction, turn);
            const AcGePoint3d end = unit.ept;
            const double turnAngle =
                KV::MakeAngleIn2PI(turn == -1 ? endDirection - direction : direction - endDirection);
            AcGePoint3d middle;
            const double middleDirection = unit.CalcAnyPtOnCurve(start, direction, turn, unit.L / 2, middle);
            const double endStake = startStake + unit.L;

            CStringArray fields;
            CString text;
            text.Format(L"%d ", ++number);
            fields.Add(text);
            const CString angle = Angle(turnAngle, angleForm, anglePrec);
            const CString left = turn == -1 ? angle : CString(kBlank);
            const CString right = turn == -1 ? CString(kBlank) : angle;
            switch (unit.nType) {
            case 0:
                fields.Add(L"直线");
                fields.Add(kBlank);
                fields.Add(kInfinite);
                fields.Add(kInfinite);
                fields.Add(Number(unit.L, decimals));
                fields.Add(kBlank);
                fields.Add(kBlank);
                break;
            case 1:
                fields.Add(L"圆曲线");
                fields.Add(Number(unit.R1, decimals));
                fields.Add(Number(unit.R1, decimals));
                fields.Add(Number(unit.R1, decimals));
                fields.Add(Number(unit.L, decimals));
                fields.Add(left);
                fields.Add(right);
                break;
            default:
                fields.Add(L"回旋线");
                fields.Add(Number(unit.A, decimals));
                fields.Add(Radius(unit.R1, decimals));
                fields.Add(Radius(unit.R2, decimals));
                fields.Add(Number(unit.L, decimals));
                fields.Add(left);
                fields.Add(right);
                break;
            }
            const struct {
                double stake;
                AcGePoint3d point;
                double direction;
            } places[] = {{startStake, start, direction},
                          {startStake + unit.L / 2, middle, middleDirection},
                          {endStake, end, endDirection}};
            for (const auto& place : places) {
                fields.Add(stake(place.stake));
                fields.Add(Number(place.point.y, decimals));
                fields.Add(Number(place.point.x, decimals));
                fields.Add(azimuth(place.direction));
            }
            if (unit.nType == 0) {
                for (int i = 0; i < 6; ++i)
                    fields.Add(kBlank);
            } else {
                double a = 0, chord = 0, t1 = 0, t2 = 0, q = 0, p = 0;
                unit.CalcCurve(a, chord, t1, t2, q, p);
                const double x = start.x + t1 * std::cos(direction);
                const double y = start.y + t1 * std::sin(direction);
                fields.Add(Number(y, decimals));
                fields.Add(Number(x, decimals));
                fields.Add(Number(t1, decimals));
                fields.Add(Number(t2, decimals));
                fields.Add(Number(chord, decimals));
                fields.Add(kBlank);
            }
            CString row;
            for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
                if (i > 0) row += L",";
                // An empty text would merge with its neighbour's separator
                // and shift every later cell: it is a blank.
                row += fields[i].IsEmpty() ? CString(kBlank) : fields[i];
            }
            rows.Add(row);
            start = end;
            direction = endDirection;
            startStake = endStake;
        }
    }
    return true;
}

void CTablePqx::DrawHeading(int page, int pages) {
    if (m_arrColWidth.GetSize() < kColumns || m_arrRowHeight.GetSize() < 2) return;
    double xs[kColumns + 1];
    xs[0] = m_ptBase.x;
    for (int i = 0; i < kColumns; ++i)
        xs[i + 1] = xs[i] + m_arrColWidth[i];
    const double top = m_ptBase.y;
    const double h = m_arrRowHeight[0];
    const double q = h / 4;
    const double bottom = top - h;
    auto at = [](double x, double y) { return AcGePoint3d(x, y, 0); };

    for (const HeadingText& t : kHeadingTexts) {
        double y = top;
        switch (t.place) {
        case Across34:
            y = top - 3 * q;
            break;
        case Between23:
            y = top - 2 * q;
            break;
        default:
            y = top - (2 * static_cast<int>(t.place) - 1) * q / 2;
            break;
        }
        DrawText(at((xs[t.first] + xs[t.last + 1]) / 2, y), t.text, false);
    }
    for (int g : {8, 12, 16}) {
        DrawText(at((xs[g] + xs[g + 1]) / 2, top - 3 * q), L"桩 号", false);
        DrawText(at((xs[g + 1] + xs[g + 3]) / 2, top - 5 * q / 2), L"坐 标", false);
        DrawText(at((xs[g + 1] + xs[g + 2]) / 2, top - 7 * q / 2), L"X", false);
        DrawText(at((xs[g + 2] + xs[g + 3]) / 2, top - 7 * q / 2), L"Y", false);
        DrawText(at((xs[g + 3] + xs[g + 4]) / 2, top - 5 * q / 2), L"走向", false);
        DrawText(at((xs[g + 3] + xs[g + 4]) / 2, top - 7 * q / 2), L"方位角", false);
    }

    // Heading rules down to the bottom of the heading row.
    const struct {
        double from;
        std::initializer_list<int> columns;
    } rules[] = {{top, {1, 2, 8, 20, 25}},
                 {top - q, {3, 4, 5, 6, 12, 16, 22, 24}},
                 {top - 2 * q, {7, 9, 11, 13, 15, 17, 19, 21, 23}},
                 {top - 3 * q, {10, 14, 18}}};
    for (const auto& rule : rules)
        for (int c : rule.columns)
            DrawLine(at(xs[c], rule.from), at(xs[c], bottom));
    DrawLine(at(xs[2], top - q), at(xs[25], top - q));
    const int spans[][2] = {{6, 8}, {8, 12}, {12, 16}, {16, 20}, {20, 25}};
    for (const auto& span : spans)
        DrawLine(at(xs[span[0]], top - 2 * q), at(xs[span[1]], top - 2 * q));
    for (int c : {9, 13, 17})
        DrawLine(at(xs[c], top - 3 * q), at(xs[c + 2], top - 3 * q));

    // The footer row.
    const INT_PTR last = m_arrRowHeight.GetSize() - 1;
    double footerTop = top;
    for (INT_PTR i = 0; i < last; ++i)
        footerTop -= m_arrRowHeight[i];
    const double footerBottom = footerTop - m_arrRowHeight[last];
    const double footerMiddle = (footerTop + footerBottom) / 2;
    for (int c : {4, 8, 9, 12, 13, 15, 16, 18, 19, 22, 23}) {
        const double x = (xs[c] + xs[c + 1]) / 2;
        DrawLine(at(x, footerTop), at(x, footerBottom));
    }
    const struct {
        int column;
        const wchar_t* text;
    } footer[] = {{6, L"线 路 单 元 要 素 表"},
                  {9, L"编 制"},
                  {13, L"复  核"},
                  {16, L"审  核"},
                  {19, L"日期"},
                  {22, L"图号表"}};
    for (const auto& f : footer)
        DrawText(at(xs[f.column], footerMiddle), f.text, false);
    CString pageText;
    pageText.Format(L"第%d页 共%d页", page, pages);
    DrawText(at(xs[25], footerMiddle), pageText, false);
}

bool CTablePqx::FillRows(CStringArray& rows, int& first, int& last) {
    const int count = static_cast<int>(rows.GetSize());
    const int from = first < 0 ? 0 : first;
    const int to = last > count - 1 ? count - 1 : last;
    int dataRow = 1;
    for (int i = from; i <= to; ++i, ++dataRow) {
        CStringArray fields;
        KV::SeparateString(rows[i], L',', fields, false);
        for (int col = 0; col < static_cast<int>(fields.GetSize()) && col < kColumns; ++col) {
            int row = dataRow, column = col;
            SetCellText(row, column, fields[col], false);
        }
    }
    return true;
}

int CTablePqx::DrawTable() {
    CStringArray rows;
    BuildUnitRows(rows);
    const int count = static_cast<int>(rows.GetSize());
    const int pages = count == 0 ? 1 : (count + kPageRows - 1) / kPageRows;
    InitGeometry();
    double width = 0;
    for (INT_PTR i = 0; i < m_arrColWidth.GetSize(); ++i)
        width += m_arrColWidth[i];
    for (int k = 0; k < pages; ++k) {
        m_ptBase = m_ptFirstPage;
        m_ptBase.x += k * kPageStep * width;
        CTable::DrawTable();
        DrawHeading(k + 1, pages);
        int first = k * kPageRows, last = k * kPageRows + kPageRows - 1;
        FillRows(rows, first, last);
    }
    m_ptBase = m_ptFirstPage;
    return RTNORM;
}
