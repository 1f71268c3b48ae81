// The classic dialog's data files: read with the main road's broken chains
// and chosen in the data file dialog; the tools' enable rules and the
// export of its list.
#include "gradeworks/classicdlg/sqxdlg.h"

#include "gradeworks/designdlg/gcprows.h"
#include "gradeworks/sketchlisp/selpredatadlg.h"

#include "roadcore/sectiondata/rfdfile.h"
#include "roadstore/brokenchain.h"

#include "commonkit/excelexport.h"
#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "drafting/officereport.h"

#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <vector>

namespace gradeworks::classicdlg {

// Loads the ground file first, then the design file, then the reference points. When the ground
// file is unnamed, absent or unreadable it opens the file dialog and still returns false, whatever
// was chosen there, so the new paths take effect only on another call.
bool CSqxDlg::LoadPreData() {
    CBrokenChain chain;
    chain.SetStakeCode(m_strStakeCode);
    m_strZrgFile.Trim();
    if (m_strZrgFile.IsEmpty()) {
        SelectPreData(0);
        return false;
    }
    // Emptied ahead of the existence check, so a path that leads nowhere leaves no ground points
    // from an earlier file.
    m_zrgFile.groundPoints.RemoveAll();
    if (!KV::IsExist(m_strZrgFile.GetString()) || !m_zrgFile.Read(m_strZrgFile, &chain)) {
        SelectPreData(0);
        return false;
    }
    // The sort has to precede the stake range below, which takes the first and last elements as
    // its two ends.
    m_zrgFile.SortBgzArray();
    const ZDM::CBgzDataArray& ground = m_zrgFile.groundPoints;
    if (ground.GetSize() < 2) {
        ::MessageBox(GetSafeHwnd(), L"自然标高数据不完整，请重新输入!", L"Tarvel市政提示", MB_OK | MB_TASKMODAL);
        return false;
    }
    m_dStartStake = ground[0].stake;
    m_dEndStake = ground[ground.GetSize() - 1].stake;
    m_strSjgFile.Trim();
    // A design file its reader refuses (a word that is no number) is named
    // and drawn from no grade line: one started anew would be saved over it.
    ZDM::CZdmSjgFile read;
    // A name whose file does not exist skips the read and leaves the local empty. The block below
    // then clears the design and marks it modified, while a blank name clears it without that
    // mark.
    if (!m_strSjgFile.IsEmpty() && KV::IsExist(m_strSjgFile.GetString())) {
        std::vector<ZDM::CBgzRefusal> refused;
        read.Read(m_strSjgFile, &chain, refused);
        if (!refused.empty()) {
            ::MessageBox(GetSafeHwnd(), ZDM::RefusedGradeFileText(m_strSjgFile, refused), L"Tarvel市政提示",
                         MB_OK | MB_TASKMODAL);
            return false;
        }
    }
    m_sjgFile.RemoveAll();
    if (!m_strSjgFile.IsEmpty()) {
        m_sjgFile = read;
        m_sjgFile.SortBgsArray();
        ZDM::CBgsDataArray& design = m_sjgFile.gradePoints;
        // Two points are just the ends of the line, so they are moved onto the ground's range with
        // their elevations kept: over ground from 0 to 500, stakes 20 and 480 become 0 and 500.
        // Three or more points keep their stakes.
        if (design.GetSize() == 2) {
            design[0].stake = m_dStartStake;
            design[1].stake = m_dEndStake;
            m_bModified = true;
        } else if (design.GetSize() < 2) {
            m_sjgFile.RemoveAll();
            m_bModified = true;
        }
    }
    m_strRfdFile.Trim();
    m_arrRfd.RemoveAll();
    if (m_strRfdFile.IsEmpty()) return true;
    // Reference points are optional: a failed read is reported, but the load still counts as
    // successful.
    if (!ZDM::ZdmGetRfd(m_strRfdFile, m_arrRfd, &chain))
        ::MessageBox(GetSafeHwnd(), L"参考点文件不存在或文件被破坏，请重新输入!", L"Tarvel市政提示",
                     MB_OK | MB_TASKMODAL);
    ZDM::SortRfdArray(m_arrRfd);
    return true;
}

// Hands the current paths to the dialog and takes them back only on OK, so cancelling changes no
// member. It loads nothing itself.
bool CSqxDlg::SelectPreData(int mode) {
    CAcModuleResourceOverride resources;
    CSelPreDataDlg choice(acedGetAcadFrame());
    choice.m_nMode = mode;
    choice.m_strZrgPath = m_strZrgFile;
    choice.m_strSjgPath = m_strSjgFile;
    choice.m_strRfdPath = m_strRfdFile;
    choice.m_strJdPath = m_strJdFile;
    choice.m_arrSjgPath.Copy(m_arrBgsPaths);
    if (choice.DoModal() != IDOK) return false;
    m_strZrgFile = choice.m_strZrgPath;
    m_strSjgFile = choice.m_strSjgPath;
    m_strRfdFile = choice.m_strRfdPath;
    m_strJdFile = choice.m_strJdPath;
    m_arrBgsPaths.Copy(choice.m_arrSjgPath);
    UpdateData(FALSE);
    return true;
}

bool CSqxDlg::IsInteriorRowSelected() const {
    const int row = m_listGcp.GetNextItem(-1, LVNI_SELECTED);
    // With four rows only 1 and 2 pass. No selection gives -1, which fails the first test.
    return row > 0 && row + 1 < m_listGcp.GetItemCount();
}

// While a command is active the buttons stay as they are.
void CSqxDlg::UpdateButtonState() {
    int active = 0;
    KV::GetCADVar(L"CMDACTIVE", active);
    if (active != 0) return;
    const BOOL sketch = m_bSketchDrawn ? TRUE : FALSE;
    // In the mode that picks points from the drawing no list row is needed, so the flag alone is
    // enough.
    const BOOL point = IsInteriorRowSelected() || m_bTuMianDianQuBPD ? TRUE : FALSE;
    for (int id : {IDC_PULL_GRADE, IDC_SAVE, IDC_ADD_GCP})
        GetDlgItem(id)->EnableWindow(sketch);
    for (int id : {IDC_DELETE_GCP, IDC_SIGHT_DISTANCE})
        GetDlgItem(id)->EnableWindow(point);
    GetDlgItem(IDC_VERTICAL_CURVE)->EnableWindow(sketch && point);
}

void CSqxDlg::GetExportTable(CStringArray& titles, CStringArray& cells) const {
    designdlg::GetGcpExportTable(m_listGcp, 0, m_listGcp.GetHeaderCtrl()->GetItemCount(), titles, cells);
}

void CSqxDlg::OnExportList() {
    CStringArray titles, cells;
    GetExportTable(titles, cells);
    ReportOfficeExport(KV::ShowExcelTable(titles, cells));
}

} // namespace gradeworks::classicdlg
