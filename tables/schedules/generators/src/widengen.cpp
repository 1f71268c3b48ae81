#include "schedules/generators/widengen.h"

#include "schedules/office/exportbuffers.h"
#include "schedules/styles/tablestyle.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"
#include "roadstore/sheetarray.h"

#include "commonkit/strtools.h"
#include "ed/aced.h"
#include "win/files.h"

#include <cmath>
#include <cstdlib>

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
    CStringArray lines;
    if (!path.IsEmpty()) {
        if (!PathFileExists(path)) return FileMissing;
        if (path.GetLength() >= 4 && path.Right(4).CompareNoCase(L".xls") == 0) {
            if (!DL::ReadStringArrayFromExcel(L"加宽", path, lines)) return ReadError;
        } else if (!DL::ReadTextFileToStringArray(path, lines, true)) {
            acutPrintf(L"\n读文件错误!");
            return ReadError;
        }
    }
    CStringArray curves;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.MakeUpper();
        if (line.Find(L"JD") >= 0) curves.Add(line);
    }
    // The road owning the list, its broken chain for the stakes.
    CString stakeCode = m_strStakeCode;
    CProjManager::GetStakeCode(path, stakeCode);
    SetStakeCode(stakeCode);
    CStakeDimBaseSet stakeTexts;
    stakeTexts.GetSet();
    const CTableStyle* style = GetStyle();
    const int decimals = style != nullptr ? style->GetDataPrec() : 3;
    const auto number = [decimals](double value) { return TablePub::FormatString(value, decimals, false); };

    for (int i = 0; i < curves.GetSize(); ++i) {
        CStringArray words;
        KVOLD::DisSpaceString(curves[i], words);
        const auto word = [&words](int k) { return k < words.GetSize() ? std::wcstod(words[k], nullptr) : 0.0; };
        ROADWIDEN_STRUCT row;
        row.m_text[0] = words.GetSize() > 0 ? words[0] : CString();
        double stake = 0.0;
        if (words.GetSize() > 1) {
            stake = RealStake(words[1]);
            CString letter;
            row.m_text[1] = DL::StakeToFullDimStr(stakeTexts, m_BrokenChain.AdjustStake(stake, letter));
        }
        for (int k = 2; k <= 6; ++k)
            if (k < words.GetSize()) row.m_text[k] = number(word(k));
        const double radius = word(2), widening = word(3), curve = word(4), first = word(5), second = word(6);
        row.m_text[7] = number(curve + first + second);
        double area = 0.0;
        if (WideningArea(radius, widening, curve, first, second, area)) {
            row.m_text[8] = number(area);
        } else {
            acutPrintf(L"\n%s: 缓和段长度小于加宽宽度或半径为 0, 未计算加宽面积", row.m_text[0].GetString());
        }
        m_rows.Add(row);
        m_stakeArr.append(stake);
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
