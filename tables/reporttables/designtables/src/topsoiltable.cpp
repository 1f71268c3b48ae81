// The topsoil stripping quantity table and (bl_qingchubiaotugclb).
#include "reporttables/designtables/topsoiltable.h"

#include "reporttables/records/moduleinstance.h"
#include "reporttables/records/stakecode.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"

#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ui/commdlg.h"

#include <cmath>

namespace {

// The seven columns (the last one writes nothing), the rows and the rows a sheet.
constexpr double kTopsoilWidths[7] = {53, 48, 48, 48, 48, 48, 64.6};
constexpr double kTopsoilRowHeight = 8.0;
constexpr int kTopsoilRowsPerSheet = 20;
// The data area's top left corner above the template's insertion point.
constexpr double kTopsoilTop = 92;
// The first text right of its column's left line.
constexpr double kTopsoilTextIndent = 5;
// An area below this is no stripping.
constexpr double kTopsoilNoArea = 0.00001;
// The oldest earthwork results that hold the stripping width and the fill
// side's stripping area.
constexpr int kTopsoilEwkVersion = 400;

double TopsoilTableWidth() {
    double width = 0;
    for (double column : kTopsoilWidths)
        width += column;
    return width;
}

// The file the user chooses, starting in the project folder at `initial`;
// false when the dialog is cancelled.
bool AskTopsoilFile(const wchar_t* extension, const wchar_t* filter, const CString& initial, CString& path) {
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    CFileDialog dialog(TRUE, extension, initial.IsEmpty() ? nullptr : initial.GetString(),
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST, filter, nullptr);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

bool IsOlderThicknessFile(const CString& path) {
    const int dot = path.ReverseFind(L'.');
    return dot >= 0 && path.Mid(dot).CompareNoCase(L".hth") == 0;
}

} // namespace

CQingChuBiaoTuGCLB::CQingChuBiaoTuGCLB() {
    m_stakeFormat.GetSet();
}

CQingChuBiaoTuGCLB::~CQingChuBiaoTuGCLB() = default;

bool CQingChuBiaoTuGCLB::ReadData() {
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    folder.TrimRight(L'\\');
    CString stakeCode;
    if (!DL::GetMainStake(stakeCode) || !reporttables::IsUsableStakeCode(stakeCode)) stakeCode.Empty();
    CString earthwork;
    CString thickness;
    if (!stakeCode.IsEmpty()) {
        m_brokenChain.SetStakeCode(stakeCode);
        earthwork = folder + L"\\" + stakeCode + L".ewk";
        if (!CProjManager::GetFilePath(CProjManager::eHthn, stakeCode, thickness, false)) thickness.Empty();
    }
    if (earthwork.IsEmpty() || !KV::IsExist(earthwork)) {
        if (!AskTopsoilFile(L"ewk", L"土方计算结果文件 (*.ewk)|*.ewk|Excel文件(*.xls)|*.xls|", earthwork, earthwork))
            return false;
    }
    if (thickness.IsEmpty() || !KV::IsExist(thickness)) {
        if (!AskTopsoilFile(L"hthn", L"换土层厚度定义文件(*.hthn)|*.hthn|Excel文件(*.xls)|*.xls|", thickness,
                            thickness))
            return false;
    }
    return ReadData(earthwork, thickness);
}

bool CQingChuBiaoTuGCLB::ReadData(const CString& earthworkFile, const CString& thicknessFile) {
    return ReadEarthwork(earthworkFile) && ReadThickness(thicknessFile);
}

bool CQingChuBiaoTuGCLB::ReadEarthwork(const CString& path) {
    m_earthworkRecords.RemoveAll();
    if (!HDM::ReadEwkFile(path, m_earthworkRecords)) {
        m_earthworkRecords.RemoveAll();
        acutPrintf(L"\n文件：%s 无法读取，请使用“横断计算绘图”重新生成该文件。", path.GetString());
        return false;
    }
    if (m_earthworkRecords.IsEmpty()) {
        acutPrintf(L"\n文件：%s 没有任何数据，请使用“横断计算绘图”重新生成该文件。", path.GetString());
        return false;
    }
    if (m_earthworkRecords[0].m_nVersion < kTopsoilEwkVersion) {
        acutPrintf(L"\n文件：%s 的版本太低，不包含绘制所需的数据。\n请使用“横断计算绘图”重新生成该文件。",
                   path.GetString());
        return false;
    }
    return true;
}

bool CQingChuBiaoTuGCLB::ReadThickness(const CString& path) {
    m_olderRecords.RemoveAll();
    m_thicknessRecords.RemoveAll();
    bool read = false;
    bool empty = true;
    if (IsOlderThicknessFile(path)) {
        read = HDM::ReadHthFile(path, m_olderRecords);
        empty = m_olderRecords.IsEmpty();
    } else {
        CString error;
        read = HDM::ReadHthnFile(path, m_thicknessRecords, nullptr, error);
        empty = m_thicknessRecords.IsEmpty();
    }
    if (!read) {
        acutPrintf(L"\n文件：%s 无法读取，请使用“换土层厚度定义”重新生成该文件。", path.GetString());
        return false;
    }
    if (empty) {
        acutPrintf(L"\n文件：%s 没有任何数据，请使用“换土层厚度定义”重新生成该文件。", path.GetString());
        return false;
    }
    return true;
}

TopsoilRangeSum CQingChuBiaoTuGCLB::SumRange(const HDM::CEwkDataArray& records, double start, double end, double p) {
    TopsoilRangeSum sum;
    for (INT_PTR i = 0; i + 1 < records.GetSize(); ++i) {
        const HDM::CEwkData& here = records[i];
        const HDM::CEwkData& next = records[i + 1];
        const bool inside = here.m_dStake > start - p && here.m_dStake < end + p && next.m_dStake > start - p &&
                            next.m_dStake < end + p;
        if (!inside) {
            if (here.m_dStake > end - p) break;
            continue;
        }
        if (!here.m_bValid && !next.m_bValid) continue;
        // The stripping width of records from version 400 on.
        sum.widthSum += here.m_dSpare;
        ++sum.widthCount;
        if (KV::IsDoubleEQ(next.m_dStake, end, p)) {
            sum.widthSum += next.m_dSpare;
            ++sum.widthCount;
        }
        const double length = next.m_dStake - here.m_dStake;
        if (std::fabs(here.m_dClearFill) >= kTopsoilNoArea && std::fabs(next.m_dClearFill) >= kTopsoilNoArea)
            sum.fill += (here.m_dClearFill + next.m_dClearFill) * length / 2;
        if (std::fabs(here.m_dClearCut) >= kTopsoilNoArea && std::fabs(next.m_dClearCut) >= kTopsoilNoArea)
            sum.cut += (here.m_dClearCut + next.m_dClearCut) * length / 2;
    }
    return sum;
}

CString CQingChuBiaoTuGCLB::NumberText(double value) const {
    return DL::ConvertDoubleToString(value, m_settings.precision);
}

CString CQingChuBiaoTuGCLB::StakeText(double stake) const {
    CString prefix;
    return DL::StakeToFullDimStr(m_stakeFormat, m_brokenChain.AdjustStake(stake, prefix));
}

void CQingChuBiaoTuGCLB::Draw() {
    AcGePoint3d corner;
    if (!reporttables::PickTableCorner(corner, true)) return;
    reporttables::CSysVarHold echo(L"CMDECHO");
    reporttables::MakeSheetLayer();
    if (!reporttables::LocationTemplate(L"Quelt\\bl_qcbtslb.dwg", m_strBlockPath)) return;
    m_settings = reporttables::ReadSheetSettings();
    if (!m_olderRecords.IsEmpty()) HDM::HthConverToHthn(m_olderRecords, m_thicknessRecords);
    m_insertPoint = corner;
    for (INT_PTR first = 0; first < m_thicknessRecords.GetSize(); first += kTopsoilRowsPerSheet) {
        HDM::CHthnDataArray group;
        for (INT_PTR i = first; i < m_thicknessRecords.GetSize() && i < first + kTopsoilRowsPerSheet; ++i)
            group.Add(m_thicknessRecords[i]);
        DrawSheet(group, kTopsoilWidths, kTopsoilRowHeight);
        m_insertPoint.x += reporttables::kFixedSheetStep * m_settings.scale;
    }
}

void CQingChuBiaoTuGCLB::DrawSheet(const HDM::CHthnDataArray& group, const double (&widths)[7], double rowHeight) {
    const double s = m_settings.scale;
    const AcGePoint3d centre =
        reporttables::DrawFramedTemplate(reporttables::kPaperA3, m_insertPoint, m_strBlockPath, s, false);
    const AcGePoint3d origin(centre.x - TopsoilTableWidth() / 2 * s, centre.y + kTopsoilTop * s, 0);
    const double p = DL::GetDoublePrec(-1);
    const auto cell = [&](int column, double y, const CString& text) {
        double x = kTopsoilTextIndent;
        for (int k = 0; k < column; ++k)
            x += widths[k];
        reporttables::CellText(text, AcGePoint3d(origin.x + x * s, y, 0), m_settings.textHeight, DL::kBottomLeft);
    };
    double lengthTotal = 0;
    double fillTotal = 0;
    double cutTotal = 0;
    for (INT_PTR j = 0; j < group.GetSize(); ++j) {
        const HDM::CHthnData& record = group[j];
        const double y = origin.y + (-rowHeight * (j + 2) + m_dTextOffset) * s;
        const TopsoilRangeSum sum = SumRange(m_earthworkRecords, record.m_dStartStake, record.m_dEndStake, p);
        const double length = record.m_dEndStake - record.m_dStartStake;
        lengthTotal += length;
        fillTotal += sum.fill;
        cutTotal += sum.cut;
        cell(0, y, StakeText(record.m_dStartStake) + L" - " + StakeText(record.m_dEndStake));
        cell(1, y, NumberText(length));
        cell(2, y, sum.widthCount > 0 ? NumberText(sum.widthSum / sum.widthCount) : CString(L"0"));
        cell(3, y, NumberText(record.m_dThick * 100));
        cell(4, y, NumberText(sum.fill));
        cell(5, y, NumberText(sum.cut));
    }
    const double totalY = origin.y - (rowHeight * (kTopsoilRowsPerSheet + 2) - m_dTextOffset) * s;
    cell(1, totalY, NumberText(lengthTotal));
    cell(4, totalY, NumberText(fillTotal));
    cell(5, totalY, NumberText(cutTotal));
}

namespace reporttables {

int BlQingChuBiaoTuGclbFn() {
    acDocManager->pushResourceHandle(ModuleInstance());
    {
        CQingChuBiaoTuGCLB table;
        if (table.ReadData()) table.Draw();
    }
    acDocManager->popResourceHandle();
    return RTNORM;
}

} // namespace reporttables
