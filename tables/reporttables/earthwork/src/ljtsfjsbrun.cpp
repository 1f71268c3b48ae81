// The subgrade earth and rock table's run (bl_lujitushifangjsb): the
// dialog's choice taken into rows (and the table file for office output),
// then the drawing or the office export.
#include "reporttables/earthwork/ljtsfjsbtable.h"
#include "reporttables/earthwork/tsfbdlg.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/records/moduleinstance.h"

#include "schedules/generators/subgradeewkrows.h"

#include "roadcore/frame/drawsettings.h"

#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

bool CLuJiTuShiFangJSB::GetInput() {
    acDocManager->pushResourceHandle(reporttables::ModuleInstance());
    LjtsfjsbInput input;
    bool chosen = false;
    {
        CBl_tsfbDlg dialog(nullptr);
        chosen = dialog.DoModal() == IDOK;
        if (chosen) input = dialog.Input();
    }
    acDocManager->popResourceHandle();
    return chosen && TakeInput(input);
}

bool CLuJiTuShiFangJSB::TakeInput(const LjtsfjsbInput& input) {
    m_nSheetSize = input.sheetSize;
    m_nOutputType = input.outputType;
    m_bPerKm = input.perKm;
    m_bInteger = input.integer;
    m_brokenChain = input.brokenChain;
    int decimals = m_nDecimals;
    if (DL::GetDimPrec(decimals)) m_nDecimals = decimals;
    m_nClassDecimals = m_nDecimals;
    m_strRoadName = input.roadName;
    m_strStakeCode = input.stakeCode;
    m_dataFile.reset();
    m_strUnclassed.Empty();
    m_rows.RemoveAll();
    m_allocations.RemoveAll();
    m_steps.RemoveAll();
    if (input.fileType == 1) {
        m_records.Copy(input.records);
        m_bTopsoil = input.topsoil;
        m_factors = input.factors;
        CalcFromEwk(input.proportions);
        // A stretch no class row covers is told, with what its row shows,
        // and the table says it under its rows.
        m_strUnclassed = schedules::UnclassedText(schedules::UnclassedIntervals(m_rows),
                                                  [this](double stake) { return S(stake); });
    } else if (CString fault; !ReadAllocation(input.allocationPath, &fault)) {
        // A damaged or empty file is named, and why: no table of a part of
        // the road or of rows it could not read; nor of a file without
        // section or earthwork rows.
        acutPrintf(L"\n%s", fault.GetString());
        return false;
    }
    if (!m_strUnclassed.IsEmpty()) acutPrintf(L"\n%s", m_strUnclassed.GetString());
    // Each kilometre's subtotal covers its kilometre: an interval across a
    // whole kilometre is split there.
    if (m_bPerKm) schedules::SplitAtKilometres(m_rows, m_brokenChain);
    if (m_nOutputType == 0) return true;
    auto file = std::make_shared<reporttables::CTableTempFile>(L"Ljtsfjsb", L".dat");
    if (!WriteTempFile(*file)) {
        acutPrintf(L"\n写入临时文件：%s失败，请重试。", file->Path().GetString());
        return false;
    }
    m_dataFile = std::move(file);
    return true;
}

bool CLuJiTuShiFangJSB::Output() {
    if (m_nOutputType == 0) return DrawTable();
    return ExportToOffice();
}

bool CLuJiTuShiFangJSB::ExportToOffice() {
    if (m_nOutputType != 1 && m_nOutputType != 2) return true;
    if (!m_dataFile) return false;
    return reporttables::RunOfficeExport(m_dataFile->Path(), reporttables::kExportEarthAndRock, m_nOutputType == 1);
}

namespace reporttables {

int BlLuJiTuShiFangJsbFn() {
    CLuJiTuShiFangJSB table;
    // The call answers -5002 when no table was asked for or built, -5001 when
    // the output failed and 5100 when the table was drawn or written.
    if (!table.GetInput())
        acedRetInt(kLjtsfjsbNoInput);
    else
        acedRetInt(table.Output() ? kLjtsfjsbDone : kLjtsfjsbNoOutput);
    return RTNORM;
}

} // namespace reporttables
