// (ljsjb): the subgrade design table, from its dialog to its job.
#include "reporttables/records/moduleinstance.h"
#include "reporttables/subgradedesign/ljsjbdlg.h"
#include "reporttables/subgradedesign/ljsjbtable.h"

#include "drafting/cadvar.h"

#include "db/adsdef.h"
#include "ed/acdocman.h"

namespace reporttables {

// Runs the subgrade design table from user input to output: it shows the dialog, copies the
// accepted values into a job and runs that job. Cancel leaves without creating a job. The function
// answers RTNORM in either case, so a caller cannot tell from it whether the job finished.
int LjsjbFn() {
    acDocManager->pushResourceHandle(ModuleInstance());
    KV::Set0();
    {
        // The inner block ends the lives of the dialog and the job before Set1 and before the
        // module's resource handle is popped.
        CLjsjbDlg dialog(nullptr);
        if (dialog.DoModal() == IDOK) {
            CLjsjbTable job;
            dialog.GetTableStakes(job.m_dialogStakes);
            job.m_nOutputKind = dialog.m_nOutputKind;
            job.m_dThickness = dialog.m_dThickness;
            job.m_strStakeCode = dialog.m_strStakeCode;
            job.m_strRoadName = dialog.m_strRoadName;
            job.m_strGroundFile = dialog.m_strFiles[CLjsjbDlg::kGround];
            job.m_strDesignFile = dialog.m_strFiles[CLjsjbDlg::kDesign];
            job.m_strSlopeFile = dialog.m_strFiles[CLjsjbDlg::kSlopes];
            job.m_strSectionFile = dialog.m_strFiles[CLjsjbDlg::kSections];
            job.m_strSuperFile = dialog.m_strFiles[CLjsjbDlg::kSuper];
            job.m_strWidenFile = dialog.m_strFiles[CLjsjbDlg::kWidening];
            job.m_strIpFile = dialog.m_strFiles[CLjsjbDlg::kIps];
            job.m_bThicknessFromSections = dialog.m_bThicknessFromSections != FALSE;
            // Goes through the setter because the paper also decides the rows per sheet.
            job.SetPaperSize(dialog.m_nBorderType);
            job.m_dFirstStake = dialog.m_dFirstStake;
            job.m_dLastStake = dialog.m_dLastStake;
            job.Run();
        }
    }
    KV::Set1();
    acDocManager->popResourceHandle();
    return RTNORM;
}

} // namespace reporttables
