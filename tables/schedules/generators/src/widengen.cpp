#include "schedules/generators/widengen.h"

#include "schedules/office/exportbuffers.h"
#include "schedules/styles/tablestyle.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"

#include "ed/aced.h"
#include "win/files.h"

#include <cmath>

CDrawWidenTable::CDrawWidenTable() : CDrawTable(nullptr) {
    m_nTableType = kWidenTable;
}

CDrawTable::ErrorCode CDrawWidenTable::GetDataArr() {
    m_rows.RemoveAll();
    m_stakeArr.setLogicalLength(0);
    return GetTableDataWidenTable();
}

namespace {

// The widened area: two transition triangles and the ring sector of the
// widening along the circular curve; false when it is not defined.
bool WideningArea(double radius, double widening, double curve, double first, double second, double& area) {
    const double w2 = widening * widening;
    if (radius == 0.0 || first * first < w2 || second * second < w2) return false;
    area = 0.5 * widening * std::sqrt(first * first - w2) + 0.5 * widening * std::sqrt(second * second - w2) +
           0.5 * (curve / radius) * (radius * radius - (radius - widening) * (radius - widening));
    return std::isfinite(area);
}

} // namespace

CDrawTable::ErrorCode CDrawWidenTable::GetTableDataWidenTable() {
    // Absolute even when missing, so a missing list is told as such.
    const CString path = CProjManager::ConvertToAbsolutePath(m_strFilePath, false);
    if (path.IsEmpty()) return EmptyTable;
    if (!PathFileExists(path)) return FileMissing;
    // The road owning the list, its broken chain for the stakes.
    CString stakeCode = m_strStakeCode;
    CProjManager::GetStakeCode(path, stakeCode);
    SetStakeCode(stakeCode);
    // The file read as the sections read it: a file they refuse (named by
    // its line and word) makes no row.
    CgJk::WideAreaTableArray curves;
    if (!CgJk::ReadWidenTables(path, curves, &m_BrokenChain)) {
        acutPrintf(L"\n加宽文件%s未读入, 不生成路面加宽表", path.GetString());
        return ReadError;
    }
    CStakeDimBaseSet stakeTexts;
    stakeTexts.GetSet();
    const CTableStyle* style = GetStyle();
    const int decimals = style != nullptr ? style->GetDataPrec() : 3;
    const auto number = [decimals](double value) { return TablePub::FormatString(value, decimals, false); };

    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        const CgJk::WideAreaTable& curve = curves[i];
        ROADWIDEN_STRUCT row;
        row.m_text[0] = curve.m_jdName;
        row.m_text[0].MakeUpper();
        CString letter;
        row.m_text[1] = DL::StakeToFullDimStr(stakeTexts, m_BrokenChain.AdjustStake(curve.m_jdStake, letter));
        const double radius = curve.m_radius, widening = curve.m_widenWidth, length = curve.m_circleLength,
                     first = curve.m_widenLength1, second = curve.m_widenLength2;
        const double values[] = {radius, widening, length, first, second};
        for (int k = 0; k < 5; ++k)
            row.m_text[2 + k] = number(values[k]);
        row.m_text[7] = number(length + first + second);
        double area = 0.0;
        if (WideningArea(radius, widening, length, first, second, area)) {
            row.m_text[8] = number(area);
        } else {
            acutPrintf(L"\n%s: 缓和段长度小于加宽宽度或半径为 0, 未计算加宽面积", row.m_text[0].GetString());
        }
        m_rows.Add(row);
        m_stakeArr.append(curve.m_jdStake);
    }
    return m_rows.GetSize() == 0 ? EmptyTable : Success;
}

AcDbObjectId CDrawWidenTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CRDWidenTblEnt, CWidenTableStyle>(
        page, point, [this](CRDWidenTblEnt& entity) { entity.SetData(m_rows); }, false);
}

void CDrawWidenTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    schedules::FillExportBuffer(input.roadWiden, m_rows);
}
