// The widening area table: for every intersection point whose curve is
// widened, the radius, the widening, the lengths of the circular curve and
// of both transitions, the widened length and area, and the sum of the areas.
#include "routeplan/tables/table.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/projmanager.h"

#include "base/hostconst.h"
#include "commonkit/fileutil.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"

#include <cmath>

namespace {

constexpr int kDefaultScale = 1000;
constexpr int kColumns = 10;
constexpr int kTextsPerRow = 9;

// Headings of columns 2 to 8: top, middle and bottom line.
const wchar_t* const kHeadings[][3] = {
    {L"平曲线", L"半 径", L"(m)"},   {L"加宽", L"宽度", L"(m)"},     {L"圆曲线", L"长 度", L"(m)"},
    {L"缓和段1", L"长 度", L"(m)"},  {L"缓和段2", L"长 度", L"(m)"}, {L"总加宽", L"长 度", L"(m)"},
    {L"加 宽", L"总面积", L"(m^2)"},
};

CString Fixed(double value) {
    CString text;
    text.Format(L"%f", value);
    return text;
}

// The triangle over a transition of length l for widening b: 0 without a
// transition, NaN when the transition is shorter than the widening.
double TransitionArea(double b, double l) {
    if (l == 0) return 0;
    if (l < b) return std::nan("");
    return 0.5 * b * std::sqrt(l * l - b * b);
}

} // namespace

int CTable::DrawWidenAreaHead(int& dataRows) {
    m_arrColWidth.RemoveAll();
    m_arrRowHeight.RemoveAll();
    int scale = kDefaultScale;
    DL::GetDrawingScale(scale);
    // Not truncated to whole units: at 1:100 rows would be 0 high.
    const double rowH = scale * 7.0 / 1000.0;
    const double colW = scale * 20.0 / 1000.0;
    for (int c = 0; c < kColumns; ++c)
        m_arrColWidth.Add(colW);
    m_arrRowHeight.Add(2 * rowH);
    for (int r = 0; r <= dataRows; ++r)
        m_arrRowHeight.Add(rowH);

    ads_name before = {0, 0};
    const bool hadEntities = acdbEntLast(before) == RTNORM;
    if (DrawTable() != RTNORM) return RTERROR;

    // DrawTable draws the outline (a polyline), then the interior vertical
    // rules from the left: the first line after it is the rule between
    // columns 0 and 1, which the joint heading replaces.
    ads_name at = {0, 0}, next = {0, 0};
    bool more = acdbEntNext(hadEntities ? before : nullptr, next) == RTNORM;
    while (more) {
        AcDbObjectId id;
        AcDbEntity* entity = nullptr;
        if (acdbGetObjectId(id, next) == Acad::eOk &&
            acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) == Acad::eOk) {
            const bool isLine = AcDbLine::cast(entity) != nullptr;
            if (isLine) entity->erase();
            entity->close();
            if (isLine) break;
        }
        at[0] = next[0];
        at[1] = next[1];
        more = acdbEntNext(at, next) == RTNORM;
    }

    const double x0 = m_ptBase.x, y0 = m_ptBase.y;
    DrawLine(AcGePoint3d(x0 + colW, y0 - rowH, 0), AcGePoint3d(x0 + colW, y0 - (dataRows + 2) * rowH, 0));
    DrawLine(AcGePoint3d(x0, y0 - rowH, 0), AcGePoint3d(x0 + 2 * colW, y0 - rowH, 0));

    const double quarter = m_arrRowHeight[0] / 4;
    const AcGeVector3d up(0, quarter, 0), line(0, 0.4 * rowH, 0);
    int row = 0;
    AcGePoint3d c;
    for (int col = 0; col < 2; ++col) {
        GetCellCenter(row, col, c);
        DrawText(c + up, col == 0 ? L"交" : L"点", true);
        DrawText(c - up, col == 0 ? L"交点号" : L"桩 号", true);
    }
    for (int col = 2; col <= 8; ++col) {
        GetCellCenter(row, col, c);
        const auto& heading = kHeadings[col - 2];
        DrawText(c + line, heading[0], true);
        DrawText(c, heading[1], true);
        DrawText(c - line, heading[2], true);
    }
    int col = 9;
    GetCellCenter(row, col, c);
    DrawText(c, L"备   注", true);
    int total = dataRows + 1;
    col = 0;
    GetCellCenter(total, col, c);
    DrawText(c, L"合 计", true);
    return RTNORM;
}

int CTable::DrawWidenAreaTable(const CString& path) {
    if (!KV::IsExist(path)) {
        acutPrintf(L"\n读文件错误!");
        return RTERROR;
    }
    CString stakeCode;
    CProjManager::GetStakeCode(path, stakeCode);
    CBrokenChain chains;
    chains.SetStakeCode(stakeCode);
    // The file read as the sections read it (text or workbook): a file they
    // refuse, named by its line and word, draws nothing.
    CgJk::WideAreaTableArray curves;
    if (!CgJk::ReadWidenTables(path, curves, &chains)) {
        acutPrintf(L"\n加宽文件%s未读入, 不绘制加宽表", path.GetString());
        return RTERROR;
    }
    int n = static_cast<int>(curves.GetSize());
    m_nPageRows = n;
    if (n == 0) return RTNORM;
    if (DrawWidenAreaHead(n) != RTNORM) return RTERROR;

    double sum = 0;
    for (int r = 0; r < n; ++r) {
        const CgJk::WideAreaTable& curve = curves[r];
        CString letter;
        const double written = chains.AdjustStake(curve.m_jdStake, letter);
        CString texts[kTextsPerRow];
        texts[0] = curve.m_jdName;
        texts[0].MakeUpper();
        texts[1] = letter + DL::StakeToFullDimStr(written);
        const double radius = curve.m_radius, b = curve.m_widenWidth, lc = curve.m_circleLength;
        const double l1 = curve.m_widenLength1, l2 = curve.m_widenLength2;
        const double values[] = {radius, b, lc, l1, l2};
        for (int f = 0; f < 5; ++f)
            texts[2 + f] = Fixed(values[f]);
        texts[7] = Fixed(lc + l1 + l2);
        const double area =
            TransitionArea(b, l1) + TransitionArea(b, l2) +
            (radius > 0 ? 0.5 * (lc / radius) * (radius * radius - (radius - b) * (radius - b))
                        : std::nan(""));
        if (std::isfinite(area)) {
            texts[8] = Fixed(area);
            sum += area;
        } else {
            acutPrintf(L"\n交点%s: 半径不大于0或缓和段长度小于加宽值, 不计加宽面积",
                       static_cast<const wchar_t*>(texts[0]));
        }
        int row = r + 1;
        for (int col = 0; col < kTextsPerRow; ++col) {
            if (texts[col].IsEmpty()) continue;
            AcGePoint3d c;
            GetCellCenter(row, col, c);
            DrawText(c, texts[col], true);
        }
    }
    int row = n + 1, col = 8;
    AcGePoint3d c;
    GetCellCenter(row, col, c);
    DrawText(c, Fixed(sum), true);
    return RTNORM;
}
