// The horizontal curve table job: its settings, its curve units and its run.
#include "reporttables/curvetable/pqxbtable.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/records/tablefiles.h"
#include "reporttables/records/tablerows.h"

#include "schedules/tablepub/tablepub.h"

#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "commonkit/fileutil.h"
#include "drafting/rbutil.h"

#include "ed/aced.h"

namespace {

constexpr double kPqxbColumnWidths[25] = {8,  22, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14,
                                          15, 15, 15, 15, 15, 15, 15, 15, 14, 14, 16, 22};

} // namespace

CPqxbTable::CPqxbTable() {
    int scale = 1000;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    m_dScale = scale / 1000.0;
    double height = 2.5;
    if (!DL::GetTextHeight(height)) height = 2.5;
    m_dTextHeight = height * m_dScale;
    if (!DL::GetAngForm(m_nAngForm)) m_nAngForm = 0;
    if (!DL::GetAngPrec(m_nAngPrec)) m_nAngPrec = 0;
    for (double width : kPqxbColumnWidths)
        m_arrColWidth.Add(width);
    if (g_pVorlAppInfo == nullptr) return;
    const CString project = g_pVorlAppInfo->CurPrjDir();
    const CString install = g_pVorlAppInfo->Location();
    if (!project.IsEmpty()) {
        m_strSettingsFile = project + L"\\kvvrcfg.ini";
        if (!install.IsEmpty()) TablePub::CopyWhenMissing(m_strSettingsFile, install + L"\\sys\\kvvrcfg.ini");
    }
    const CString user = g_pVorlAppInfo->UserSettingsDir();
    if (!user.IsEmpty()) {
        m_strPointCharFile = user + L"\\PCCPointChar.xml";
        if (!install.IsEmpty()) TablePub::CopyWhenMissing(m_strPointCharFile, install + L"\\Interchange\\sys\\PCCPointChar.xml");
    }
}

void CPqxbTable::SetPaperSize(int paper) {
    static constexpr int kRows[] = {61, 42, 30, 20, 20};
    if (paper < 0 || paper > 4) return;
    m_nPaperSize = paper;
    m_nRowsPerSheet = kRows[paper];
}

bool CPqxbTable::GetCurveData(HhQx::CurveArray& curves) {
    if (m_nDataSource == 1) {
        CString app = L"DOZI_*";
        if (!KV::GetEntAppName(m_pickedEntity, app)) return false;
        return HhQx::GetQxDataArr_DefineZh(m_pickedEntity, curves, app);
    }
    CString name;
    return HhQx::ReadJdFile(m_strFilePath, curves, true, name);
}

bool CPqxbTable::Run() {
    HhQx::CurveArray curves;
    if (!GetCurveData(curves)) return false;
    if (!BuildRows(curves)) return false;
    reporttables::CurveTableRows().Copy(m_rows);
    switch (m_nOutputKind) {
    case 0:
        return DrawSheets();
    case 1:
    case 2:
        // The rows wait in the module's rows for the export's writer.
        return reporttables::RunOfficeExport(L"", reporttables::kExportCurves, m_nOutputKind == 1);
    default:
        return true;
    }
}
