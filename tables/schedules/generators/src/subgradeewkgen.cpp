// The subgrade earthwork table generator: the drawing rows of either
// source, the table rows with their kilometre subtotals, the runs, the
// page sums and the page entities.
#include "schedules/generators/subgradeewkgen.h"

#include "schedules/generators/subgradeewkrows.h"

#include "schedules/office/exportbuffers.h"
#include "schedules/tablepub/tablepub.h"

#include "commonkit/strtools.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/earthalloc.h"
#include "roadstore/projmanager.h"

#include "makerlibs/corelib.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"


#include <algorithm>
#include <array>
#include <cwchar>

CDrawSubgradeEwkTable::CDrawSubgradeEwkTable(const wchar_t* stakeCode, FileType type)
    : CDrawKmRunTable(stakeCode), m_nFileType(type) {
    m_nTableType = kSubgradeEwkTable;
}

CDrawTable::ErrorCode CDrawSubgradeEwkTable::GetDataArr() {
    m_stakeArr.setLogicalLength(0);
    m_drawDataArr.RemoveAll();
    m_rowArr.RemoveAll();
    m_allocArr.RemoveAll();
    m_strUnclassed.Empty();
    PageAllocTexts().RemoveAll();
    if (const ErrorCode code = GetData(); code != Success) return code;
    GetAllocData();
    if (!m_rowArr.IsEmpty() && m_stakeArr.length() == m_rowArr.GetSize()) return Success;
    if (m_bShowMsg) MessageBox(adsw_acadMainWnd(), L"桩号错误, 不绘制!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
    return NoData;
}

namespace {

// The subtotal texts of a block: length, cut, the six class volumes, fill,
// borrow, spoil, use in place, deficit and surplus (each soil, rock), then
// the fill made in place (soil, rock).
void SubEwkBlockSums(const std::vector<const CTsfjsDrawData*>& block, int decimals, int volumeDecimals,
                     SUBGRADEEWK_STRUCT& row) {
    double sums[21] = {};
    for (const CTsfjsDrawData* data : block) {
        sums[0] += data->m_length;
        sums[1] += data->m_cutVolume;
        if (data->m_classVolume.GetSize() == 6)
            for (int k = 0; k < 6; ++k) sums[2 + k] += data->m_classVolume[k];
        sums[8] += data->m_fillVolume;
        const double rest[] = {data->m_borrowSoil,        data->m_borrowRock,       data->m_spoilSoil,
                               data->m_spoilRock,         data->m_soilInPlace,      data->m_rockInPlace,
                               data->m_deficitSoil,       data->m_deficitRock,      data->m_soilSurplus,
                               data->m_rockSurplus,       data->m_soilFilledInPlace, data->m_rockFilledInPlace};
        for (int k = 0; k < 12; ++k) sums[9 + k] += rest[k];
    }
    for (int k = 0; k < 21; ++k) row.m_text[30 + k] = TablePub::FormatString(sums[k], k == 0 ? decimals : volumeDecimals, false);
}

} // namespace

CDrawTable::ErrorCode CDrawSubgradeEwkTable::GetData() {
    if (!DataFileExists()) return FileMissing;
    if (m_nFileType == AllocationFile) {
        CAllocationEwkFile file;
        const CString path = CProjManager::ConvertToAbsolutePath(m_strFilePath, true);
        const bool read = file.ReadFile(path);
        if (read) file.GetDrawData(m_drawDataArr, m_allocArr);
        if (!read || m_drawDataArr.IsEmpty()) {
            // A file that gives no table is named, and why: empty, damaged
            // where it is wrong, or without rows.
            if (m_bShowMsg)
                MessageBox(adsw_acadMainWnd(), file.NoTableText(path.GetString()).c_str(), L"Tarvel提示",
                           MB_OK | MB_ICONWARNING);
            return read ? EmptyTable : ReadError;
        }
        // A stretch no proportion row covers took the default classes: told,
        // and said under the table's rows.
        m_strUnclassed = schedules::DefaultClassText(file.DefaultClassIntervals(),
                                                     [this](double stake) { return WrittenStakeText(stake); });
    } else {
        if (m_ewkArr.GetSize() < 2) return ReadError;
        CalcDrawData(m_proArr);
        // A stretch no class row covers is told, with what its row shows,
        // and the table says it under its rows.
        m_strUnclassed = schedules::UnclassedText(schedules::UnclassedIntervals(m_drawDataArr),
                                                  [this](double stake) { return WrittenStakeText(stake); });
    }
    if (!m_strUnclassed.IsEmpty()) acutPrintf(L"\n%s", m_strUnclassed.GetString());
    // Each kilometre's subtotal covers its kilometre: an interval across a
    // whole kilometre is split there.
    if (m_bIsKm) schedules::SplitAtKilometres(m_drawDataArr, m_BrokenChain);
    const int volumeDecimals = m_bIsInteger ? 0 : m_nDataPrec;
    std::vector<const CTsfjsDrawData*> block;
    const INT_PTR n = m_drawDataArr.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        const CTsfjsDrawData& data = m_drawDataArr[i];
        m_stakeArr.append(data.m_stake);
        const bool closes = i > 0 && (JustifyStakeIsKm(data.m_stake) || i == n - 1);
        SUBGRADEEWK_STRUCT row;
        ConvertToTblStruct(row, data);
        if (closes) {
            row.m_kmFlag = 1;
            SubEwkBlockSums(block, m_nDataPrec, volumeDecimals, row);
            block.clear();
        }
        if (closes || i != n - 1) block.push_back(&data);
        m_rowArr.Add(row);
    }
    return m_rowArr.IsEmpty() ? EmptyTable : Success;
}

void CDrawSubgradeEwkTable::ConvertToTblStruct(SUBGRADEEWK_STRUCT& row, const CTsfjsDrawData& data) {
    const auto number = [this](double value) { return TablePub::FormatString(value, m_nDataPrec, false); };
    const auto volume = [this](double value) {
        return TablePub::FormatString(DL::SetDblPrec(value, m_bIsInteger ? 0 : m_nDataPrec), m_nDataPrec, false);
    };
    row.m_text[0] = WrittenStakeText(data.m_stake);
    if (data.m_hasSection) {
        row.m_text[1] = number(data.m_cutArea);
        row.m_text[2] = number(data.m_fillArea);
    }
    row.m_text[3] = number(data.m_length);
    row.m_text[4] = volume(data.m_cutVolume);
    const int decimals = m_bIsInteger ? 0 : m_nDataPrec;
    const schedules::ShownQuantities shown = schedules::ShownBalance(data, decimals, decimals);
    for (int k = 0; shown.classed && k < 6; ++k) {
        if (!shown.classShown[k]) continue;
        row.m_text[5 + 2 * k] = number(data.m_classPercent[k]);
        row.m_text[6 + 2 * k] = volume(shown.classVolumes[k]);
    }
    row.m_text[17] = volume(data.m_fillVolume);
    // The in-place use on both sides: the fill it makes (compacted) and the
    // cut it takes (natural).
    row.m_text[18] = volume(data.m_soilFilledInPlace);
    row.m_text[20] = volume(data.m_soilInPlace);
    if (shown.rockInPlace) {
        row.m_text[19] = volume(data.m_rockFilledInPlace);
        row.m_text[21] = volume(data.m_rockInPlace);
    }
    row.m_text[22] = volume(shown.deficit);
    row.m_text[24] = volume(shown.soilSurplus);
    if (shown.rockSurplusShown) row.m_text[25] = volume(shown.rockSurplus);
    if (data.m_borrowSoil > 0) row.m_text[26] = volume(data.m_borrowSoil);
    if (data.m_borrowRock > 0) row.m_text[27] = volume(data.m_borrowRock);
    if (data.m_spoilSoil > 0) row.m_text[28] = volume(data.m_spoilSoil);
    if (data.m_spoilRock > 0) row.m_text[29] = volume(data.m_spoilRock);
}

void CDrawSubgradeEwkTable::CalcDrawData(const EarthProArray& proportions) {
    schedules::SubgradeEwkDrawRows(m_ewkArr, proportions, m_soilFactor, m_bIsQB, schedules::kScheduleSubgradeEwkRule,
                                   m_drawDataArr);
}

CStringArray& CDrawSubgradeEwkTable::PageAllocTexts() {
    static CStringArray texts;
    return texts;
}

bool CDrawSubgradeEwkTable::GetAllocData() {
    if (m_nFileType == EarthworkFile) return false;
    const INT_PTR n = m_drawDataArr.GetSize();
    INT_PTR i = 0;
    while (i < n - 1) {
        INT_PTR last = i + 1;
        while (last < n - 1 && last - i + 1 < kAllocPageRows && !(m_bIsKm && JustifyStakeIsKm(m_drawDataArr[last].m_stake)))
            ++last;
        CString text = GetAllocatonStr(m_drawDataArr[i].m_stake, m_drawDataArr[last].m_stake);
        text.Replace(L"|", L"\n");
        PageAllocTexts().Add(text);
        i = last;
    }
    return true;
}

CString CDrawSubgradeEwkTable::GetAllocatonStr(double s1, double s2) {
    const auto volume = [this](double value) { return TablePub::FormatString(value, m_nDataPrec, false); };
    CString result;
    for (INT_PTR k = 0; k < m_allocArr.GetSize(); ++k) {
        const OneAllocationData& step = m_allocArr[k];
        const double spanStart = std::min(step.m_cutStart, step.m_fillStart);
        const double spanEnd = std::max(step.m_cutEnd, step.m_fillEnd);
        if (spanStart > s2 || spanEnd < s1) continue;
        CString text;
        switch (step.m_kind) {
        case CAllocationEwkFile::kHaul:
            text.Format(L"远运利用%s～%s调运到%s～%s", WrittenStakeText(step.m_cutStart).GetString(),
                        WrittenStakeText(step.m_cutEnd).GetString(), WrittenStakeText(step.m_fillStart).GetString(),
                        WrittenStakeText(step.m_fillEnd).GetString());
            break;
        case CAllocationEwkFile::kBorrow:
            text.Format(L"从借土坑%s借土运到%s～%s",
                        WrittenStakeText((step.m_cutStart + step.m_cutEnd) / 2).GetString(),
                        WrittenStakeText(step.m_fillStart).GetString(), WrittenStakeText(step.m_fillEnd).GetString());
            break;
        case CAllocationEwkFile::kSpoil:
            text.Format(L"将%s～%s弃方运到弃土坑%s", WrittenStakeText(step.m_cutStart).GetString(),
                        WrittenStakeText(step.m_cutEnd).GetString(),
                        WrittenStakeText((step.m_fillStart + step.m_fillEnd) / 2).GetString());
            break;
        default:
            continue;
        }
        if (step.m_soil > 0) text += L"，运土" + volume(step.m_soil);
        if (step.m_rock > 0) text += L"，运石" + volume(step.m_rock);
        result += L"|" + text;
    }
    result.TrimLeft(L'|');
    return result;
}

bool CDrawSubgradeEwkTable::GetSumData(const SubgradeEwkArray& rows, int first, int last, int decimals,
                                       SUBGRADEEWK_SUM_STRUCT& sum) {
    return CSubgradeEwkTblEnt::SumIntervals(rows, first, last, decimals, sum);
}

AcDbObjectId CDrawSubgradeEwkTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CSubgradeEwkTblEnt, CSubgradeEWKTableStyle>(page, point, [this](CSubgradeEwkTblEnt& entity) {
        entity.SetStartStake(m_dStartStake);
        entity.SetEndStake(m_dEndStake);
        entity.SetStakeArr(m_stakeArr);
        entity.SetData(m_rowArr);
        entity.SetAlloData(m_allocArr);
        entity.SetSoilFactor(m_soilFactor);
        entity.SetEarthProArray(m_proArr);
        entity.SetFileType(m_nFileType);
        entity.SetIsKm(m_bIsKm);
        entity.SetIsQB(m_bIsQB);
        entity.SetIsInteger(m_bIsInteger);
        entity.SetNote(m_strUnclassed);
    });
}

void CDrawSubgradeEwkTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    schedules::FillExportBuffer(input.subgradeEwk, m_rowArr);
    input.subgradeEwkRemarks.Copy(PageAllocTexts());
    input.subgradeEwkNote = m_strUnclassed;
    input.isKm = m_bIsKm;
    input.roadName = GetRoadName();
}
