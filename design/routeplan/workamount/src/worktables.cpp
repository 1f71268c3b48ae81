// The quantity tables of the plan work amount: plain, by arc radius, by stake
// range and by both, drawn as lines and single-line texts on "PP-COM".
#include "routeplan/workamount/workamount.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/texts.h"
#include "roadstore/brokenchain.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"

#include "db/dbents.h"

namespace {

// Lengths up to this leave their cell empty.
constexpr double kEmptyLength = 0.001;

class Sheet {
public:
    Sheet(const AcGePoint3d& origin, double height, bool plainLines)
        : m_origin(origin), m_height(height), m_plain(plainLines) {}
    void Line(double x1, double y1, double x2, double y2) const {
        const AcGePoint3d a(m_origin.x + x1, m_origin.y + y1, m_origin.z);
        const AcGePoint3d b(m_origin.x + x2, m_origin.y + y2, m_origin.z);
        if (m_plain) {
            KV::addToCurrentSpaceAndClose(new AcDbLine(a, b));
        } else {
            AcDbObjectId id;
            KV::CreateLine(a, b, id);
        }
    }
    void Text(const CString& text, double x, double y, DL::Justify justify) const {
        if (text.IsEmpty()) return;
        DL::Text(text, AcGePoint3d(m_origin.x + x, m_origin.y + y, m_origin.z), m_height, justify, 0);
    }

private:
    AcGePoint3d m_origin;
    double m_height;
    bool m_plain;
};

CString Number(int row) {
    CString text;
    text.Format(L"%d", row + 1);
    return text;
}

} // namespace

CString CCalcPMWorkAmount::ValueText(double value) const {
    if (value <= kEmptyLength) return CString();
    CString text;
    text.Format(m_strValueFmt, value);
    return text;
}

const AcDbObjectIdArray* CCalcPMWorkAmount::RowIds(int row) const {
    const CString& name = m_arrItemName[row];
    if (name.CompareNoCase(m_strFlatKerbName) == 0) return &m_arrFlatKerbIds;
    if (name.CompareNoCase(m_strRoadKerbName) == 0) return &m_arrRoadKerbIds;
    if (name.CompareNoCase(m_strSepKerbName) == 0) return &m_arrSepKerbIds;
    return nullptr;
}

CString CCalcPMWorkAmount::RangeText(const StakeSeg& range) const {
    CString startLetter, endLetter;
    double start = range.start, end = range.end;
    if (m_pBrokenChain != nullptr) {
        start = m_pBrokenChain->AdjustStake(range.start, startLetter);
        end = m_pBrokenChain->AdjustStake(range.end, endLetter);
    }
    CString text;
    text.Format(L"%s%s~%s%s", static_cast<const wchar_t*>(startLetter),
                static_cast<const wchar_t*>(DL::StakeToFullDimStr(start)),
                static_cast<const wchar_t*>(endLetter),
                static_cast<const wchar_t*>(DL::StakeToFullDimStr(end)));
    return text;
}

void CCalcPMWorkAmount::DrawTable(const AcGePoint3d& insert) {
    m_ptInsert = insert;
    CString layer;
    KV::GetCADVar(L"CLAYER", layer);
    layerInfo(L"PP-COM", true); // made when the drawing lacks it
    KV::SetCADVar(L"CLAYER", L"PP-COM");
    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    m_dScale = scale / 1000.0;
    double height = 2.5;
    if (!DL::GetTextHeight(height)) height = 2.5;
    m_dTextHeight = height * m_dScale;

    const bool ranged = !m_vecStakeRange.empty() && m_bHasStakeCode;
    if (m_nCalcType == 3 && ranged)
        m_bSortByArcRad ? DrawRangeRadiusTable() : DrawRangeTable();
    else
        m_bSortByArcRad ? DrawRadiusTable() : DrawPlainTable();

    if (!layer.IsEmpty()) KV::SetCADVar(L"CLAYER", layer);
}

void CCalcPMWorkAmount::DrawPlainTable() {
    const int n = static_cast<int>(m_arrItemName.GetSize());
    if (n == 0) return;
    const double s = m_dScale, H = m_dTextHeight, h = 3 * H;
    const double widths[] = {10 * s, 30 * s, 30 * s, 30 * s, 30 * s, 30 * s};
    double total = 0;
    for (double w : widths)
        total += w;
    const Sheet sheet(m_ptInsert, H, true);
    for (int i = 0; i <= n + 1; ++i)
        sheet.Line(0, -i * h, total, -i * h);
    double x = 0;
    for (int c = 0; c <= 6; ++c) {
        sheet.Line(x, 0, x, -(n + 1) * h);
        if (c < 6) x += widths[c];
    }
    const wchar_t* heads[] = {L"序号", L"项目名称", L"直线型(m)", L"曲线型(m)", L"总长度(m)", L"备注"};
    for (int i = -1; i < n; ++i) {
        const CString cells[] = {i < 0 ? CString(heads[0]) : Number(i),
                                 i < 0 ? CString(heads[1]) : m_arrItemName[i],
                                 i < 0 ? CString(heads[2]) : ValueText(m_arrStraightLen[i]),
                                 i < 0 ? CString(heads[3]) : ValueText(m_arrCurveLen[i]),
                                 i < 0 ? CString(heads[4]) : ValueText(m_arrTotalLen[i]),
                                 i < 0 ? CString(heads[5]) : CString()};
        const double top = -(i + 1) * h;
        x = 0;
        for (int c = 0; c < 6; ++c) {
            sheet.Text(cells[c], x + 3 * s, top - 2 * H, DL::kBottomLeft);
            x += widths[c];
        }
    }
}

void CCalcPMWorkAmount::DrawRadiusTable() {
    const int n = static_cast<int>(m_arrItemName.GetSize());
    if (n == 0) return;
    CArray<double, double> radii;
    CollectArcRadii(radii);
    const int k = static_cast<int>(radii.GetSize());
    const double s = m_dScale, H = m_dTextHeight, h = 3 * H;
    const double d = 10 * s, m = 30 * s, a = 20 * s, B = a * (k + 1);
    const double curveX = d + 2 * m;
    const double width = d + 4 * m + B;
    const Sheet sheet(m_ptInsert, H, false);

    for (int i = 0; i <= n + 1; ++i)
        sheet.Line(0, -i * h, width, -i * h);
    sheet.Line(curveX, -h / 2, curveX + B, -h / 2);
    const double bottom = -(n + 1) * h;
    for (double x : {0.0, d, d + m, curveX, curveX + B, d + 3 * m + B, width})
        sheet.Line(x, 0, x, bottom);
    for (int j = 1; j <= k; ++j)
        sheet.Line(curveX + j * a, -h / 2, curveX + j * a, bottom);

    sheet.Text(L"序号", H, -H, DL::kTopLeft);
    sheet.Text(L"项目名称", d + H, -H, DL::kTopLeft);
    sheet.Text(L"直线型(m)", d + m + H, -H, DL::kTopLeft);
    sheet.Text(L"总长度(m)", curveX + B + H, -H, DL::kTopLeft);
    sheet.Text(L"备注", d + 3 * m + B + H, -H, DL::kTopLeft);
    sheet.Text(L"曲线型(m)", curveX + B / 2, -h / 4, DL::kMidCenter);
    const double subY = -h / 2 - (h / 2 - H) / 2;
    for (int j = 0; j < k; ++j) {
        CString head;
        head.Format(L"R=%s(m)", static_cast<const wchar_t*>(DL::FormatString(radii[j], m_nPrec, false)));
        sheet.Text(head, curveX + j * a + H, subY, DL::kTopLeft);
    }
    sheet.Text(L"其他", curveX + k * a + H, subY, DL::kTopLeft);

    for (int i = 0; i < n; ++i) {
        const double top = -(i + 1) * h;
        sheet.Text(Number(i), H, top - H, DL::kTopLeft);
        sheet.Text(m_arrItemName[i], d + H, top - H, DL::kTopLeft);
        const AcDbObjectIdArray* ids = RowIds(i);
        if (ids == nullptr) continue;
        sheet.Text(ValueText(m_arrStraightLen[i]), d + m + H, top - H, DL::kTopLeft);
        double written = 0;
        for (int j = 0; j < k; ++j) {
            double sum = 0;
            CalcArcLengthByRadius(*ids, sum, nullptr, radii[j]);
            if (sum > kEmptyLength) written += sum;
            sheet.Text(ValueText(sum), curveX + j * a + H, top - H, DL::kTopLeft);
        }
        sheet.Text(ValueText(Round(m_arrCurveLen[i] - written)), curveX + k * a + H, top - H, DL::kTopLeft);
        sheet.Text(ValueText(m_arrTotalLen[i]), curveX + B + H, top - H, DL::kTopLeft);
    }
}

void CCalcPMWorkAmount::DrawRangeTable() {
    const int n = static_cast<int>(m_arrItemName.GetSize());
    const int r = static_cast<int>(m_vecStakeRange.size());
    if (n == 0 || r == 0) return;
    const double s = m_dScale, H = m_dTextHeight, h = 3 * H;
    const double c = 10 * s, d = 30 * s, f = 40 * s;
    const double width = c + 2 * f + 3 * d;
    const double bottom = -h * (1 + n * r);
    const Sheet sheet(m_ptInsert, H, false);

    sheet.Line(0, 0, width, 0);
    for (int i = 0; i <= n; ++i)
        sheet.Line(0, -h - i * r * h, width, -h - i * r * h);
    for (int i = 0; i < n; ++i)
        for (int j = 1; j < r; ++j)
            sheet.Line(c + f / 2, -h - (i * r + j) * h, c + 1.5 * f + 2 * d, -h - (i * r + j) * h);
    for (double x : {0.0, c, c + f, c + f + d, c + f + 2 * d, c + 2 * f + 2 * d, width})
        sheet.Line(x, 0, x, bottom);
    sheet.Line(c + f / 2, -h, c + f / 2, bottom);
    sheet.Line(c + 1.5 * f + 2 * d, -h, c + 1.5 * f + 2 * d, bottom);

    sheet.Text(L"序号", H, -H, DL::kTopLeft);
    sheet.Text(L"项目名称", c + H, -H, DL::kTopLeft);
    sheet.Text(L"直线型(m)", c + f + H, -H, DL::kTopLeft);
    sheet.Text(L"曲线型(m)", c + f + d + H, -H, DL::kTopLeft);
    sheet.Text(L"总长度(m)", c + f + 2 * d + H, -H, DL::kTopLeft);
    sheet.Text(L"备注", c + 2 * f + 2 * d + H, -H, DL::kTopLeft);

    for (int i = 0; i < n; ++i) {
        const double middle = -h - (2 * i + 1) * r * h / 2;
        sheet.Text(Number(i), H, middle, DL::kMidLeft);
        sheet.Text(m_arrItemName[i], c + H, middle, DL::kMidLeft);
        const AcDbObjectIdArray* ids = RowIds(i);
        double blockTotal = 0;
        for (int j = 0; j < r; ++j) {
            const double top = -h - (i * r + j) * h;
            const StakeSeg& range = m_vecStakeRange[static_cast<std::size_t>(j)];
            sheet.Text(RangeText(range), c + f / 2 + H, top - H, DL::kTopLeft);
            if (ids == nullptr) continue;
            double straight = 0, curved = 0;
            CalcEdgeLength(*ids, straight, curved, &range);
            const double total = Round(straight + curved);
            blockTotal += total;
            sheet.Text(ValueText(straight), c + f + H, top - H, DL::kTopLeft);
            sheet.Text(ValueText(curved), c + f + d + H, top - H, DL::kTopLeft);
            sheet.Text(ValueText(total), c + f + 2 * d + H, top - H, DL::kTopLeft);
        }
        sheet.Text(ValueText(Round(blockTotal)), c + 1.5 * f + 2 * d + H, middle, DL::kMidLeft);
    }
}

void CCalcPMWorkAmount::DrawRangeRadiusTable() {
    const int n = static_cast<int>(m_arrItemName.GetSize());
    const int r = static_cast<int>(m_vecStakeRange.size());
    if (n == 0 || r == 0) return;
    CArray<double, double> radii;
    CollectArcRadii(radii);
    const int k = static_cast<int>(radii.GetSize());
    const double s = m_dScale, H = m_dTextHeight, h = 3 * H;
    const double c = 10 * s, d = 30 * s, f = 40 * s, a = 20 * s, B = a * (k + 1);
    const double curveX = c + f + d;
    const double width = c + 2 * f + 2 * d + B;
    const double totalX = curveX + B;
    const double bottom = -h * (1 + n * r);
    const Sheet sheet(m_ptInsert, H, false);

    sheet.Line(0, 0, width, 0);
    for (int i = 0; i <= n; ++i)
        sheet.Line(0, -h - i * r * h, width, -h - i * r * h);
    for (int i = 0; i < n; ++i)
        for (int j = 1; j < r; ++j)
            sheet.Line(c + f / 2, -h - (i * r + j) * h, totalX + f, -h - (i * r + j) * h);
    for (double x : {0.0, c, c + f, curveX, totalX, totalX + f, width})
        sheet.Line(x, 0, x, bottom);
    sheet.Line(c + f / 2, -h, c + f / 2, bottom);
    sheet.Line(totalX + f / 2, -h, totalX + f / 2, bottom);
    sheet.Line(curveX, -h / 2, curveX + B, -h / 2);
    for (int j = 1; j <= k; ++j)
        sheet.Line(curveX + j * a, -h / 2, curveX + j * a, bottom);

    sheet.Text(L"序号", H, -H, DL::kTopLeft);
    sheet.Text(L"项目名称", c + H, -H, DL::kTopLeft);
    sheet.Text(L"直线型(m)", c + f + H, -H, DL::kTopLeft);
    sheet.Text(L"总长度(m)", totalX + H, -H, DL::kTopLeft);
    sheet.Text(L"备注", totalX + f + H, -H, DL::kTopLeft);
    sheet.Text(L"曲线型(m)", curveX + B / 2, -h / 4, DL::kMidCenter);
    const double subY = -h / 2 - (h / 2 - H) / 2;
    for (int j = 0; j < k; ++j) {
        CString head;
        head.Format(L"R=%s(m)", static_cast<const wchar_t*>(DL::FormatString(radii[j], m_nPrec, false)));
        sheet.Text(head, curveX + j * a + H, subY, DL::kTopLeft);
    }
    sheet.Text(L"其他", curveX + k * a + H, subY, DL::kTopLeft);

    for (int i = 0; i < n; ++i) {
        const double middle = -h - (2 * i + 1) * r * h / 2;
        sheet.Text(Number(i), H, middle, DL::kMidLeft);
        sheet.Text(m_arrItemName[i], c + H, middle, DL::kMidLeft);
        const AcDbObjectIdArray* ids = RowIds(i);
        double blockTotal = 0;
        for (int j = 0; j < r; ++j) {
            const double top = -h - (i * r + j) * h;
            const StakeSeg& range = m_vecStakeRange[static_cast<std::size_t>(j)];
            sheet.Text(RangeText(range), c + f / 2 + H, top - H, DL::kTopLeft);
            if (ids == nullptr) continue;
            double straight = 0, curved = 0;
            CalcEdgeLength(*ids, straight, curved, &range);
            const double total = Round(straight + curved);
            blockTotal += total;
            sheet.Text(ValueText(straight), c + f + H, top - H, DL::kTopLeft);
            double written = 0;
            for (int q = 0; q < k; ++q) {
                double sum = 0;
                CalcArcLengthByRadius(*ids, sum, &range, radii[q]);
                if (sum > kEmptyLength) written += sum;
                sheet.Text(ValueText(sum), curveX + q * a + H, top - H, DL::kTopLeft);
            }
            sheet.Text(ValueText(Round(curved - written)), curveX + k * a + H, top - H, DL::kTopLeft);
            sheet.Text(ValueText(total), totalX + H, top - H, DL::kTopLeft);
        }
        sheet.Text(ValueText(Round(blockTotal)), totalX + f / 2 + H, middle, DL::kMidLeft);
    }
}
