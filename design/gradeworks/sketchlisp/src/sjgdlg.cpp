/*
 * Computes the design elevation of a road at a comma-separated list of typed stakes. Opening the
 * dialog looks up the main road's design file, and choosing another file replaces the path and the
 * broken chain together. Compute reads that file anew, resolves each typed stake through the
 * chain, and fills the list with one row per stake and the result box with the elevations found.
 * The chain in m_brokenChain has to belong to the chosen file, since both the reading and the
 * stake lookup use it.
 */
#include "gradeworks/sketchlisp/sjgdlg.h"
#include "gradeworks/sketchlisp/textsplit.h"
#include "roadfilechoice.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/projmanager.h"

#include "drafting/cadvar.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"

namespace {

constexpr DWORD kSjgModal = platform::dialogstyle::kModal;
constexpr DWORD kSjgChild = platform::dialogstyle::kChild;
constexpr DWORD kSjgEdit = platform::dialogstyle::kEdit;
constexpr DWORD kSjgButton = platform::dialogstyle::kButton;

const platform::ResourceRegistration kSjgDialogResources({
    .dialogs = {{.id = CSjgDlg::IDD,
                 .caption = L"计算任意点设计标高",
                 .style = kSjgModal,
                 .rect = {0, 0, 260, 250},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Static", L"主桩号代号", kSjgChild, {7, 9, 50, 10}},
                              {CSjgDlg::IDC_STAKE_CODE, L"Edit", L"", kSjgEdit | ES_READONLY, {60, 7, 80, 14}},
                              {CSjgDlg::IDC_CHOOSE_FILE, L"Button", L"设计标高文件", kSjgButton, {7, 25, 50, 14}},
                              {CSjgDlg::IDC_FILE, L"Edit", L"", kSjgEdit | ES_READONLY, {60, 25, 193, 14}},
                              {0xffff, L"Static", L"桩号(逗号隔开):", kSjgChild, {7, 45, 60, 10}},
                              {CSjgDlg::IDC_STAKES, L"Edit", L"", kSjgEdit, {70, 43, 183, 14}},
                              {0xffff, L"Static", L"计  算  结  果:", kSjgChild, {7, 63, 60, 10}},
                              {CSjgDlg::IDC_RESULT, L"Edit", L"", kSjgEdit, {70, 61, 183, 14}},
                              {CSjgDlg::IDC_LIST, L"SysListView32", L"",
                               kSjgChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                               {7, 80, 246, 140}},
                              {CSjgDlg::IDC_COMPUTE, L"Button", L"计   算", kSjgButton | BS_DEFPUSHBUTTON,
                               {140, 228, 50, 14}},
                              {IDCANCEL, L"Button", L"退   出", kSjgButton, {203, 228, 50, 14}}}}},
});

// Rounds to three decimals and keeps trailing zeros: 12.5 gives "12.500".
CString SjgElevationText(double elevation) {
    CString text;
    text.Format(L"%.3f", elevation);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CSjgDlg, CDialog)
ON_BN_CLICKED(CSjgDlg::IDC_CHOOSE_FILE, &CSjgDlg::OnChooseFile)
ON_BN_CLICKED(CSjgDlg::IDC_COMPUTE, &CSjgDlg::Compute)
END_MESSAGE_MAP()

CSjgDlg::CSjgDlg(CWnd* parent) : CDialog(IDD, parent) {}

// Also attaches m_list to its window, so the list can be used only after the first exchange, which
// CDialog::OnInitDialog sets off.
void CSjgDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Text(dx, IDC_STAKE_CODE, m_strStakeCode);
    DDX_Text(dx, IDC_FILE, m_strFilePath);
    DDX_Text(dx, IDC_STAKES, m_strStakes);
    DDX_Text(dx, IDC_RESULT, m_strResult);
}

BOOL CSjgDlg::OnInitDialog() {
    // The members are filled before the base class call, because its data exchange then shows them
    // in the boxes.
    if (g_pVorlAppInfo != nullptr) m_strProjectFolder = g_pVorlAppInfo->CurPrjDir();
    CString mainCode;
    if (DL::GetMainStake(mainCode)) {
        m_strStakeCode = mainCode;
        // With no file found the path is emptied, and Compute asks for one until the user has
        // chosen it.
        if (!CProjManager::GetFilePath(CProjManager::eBgs, mainCode, m_strFilePath, true)) m_strFilePath.Empty();
        m_brokenChain.SetStakeCode(mainCode);
    }
    CDialog::OnInitDialog();
    CRect area;
    m_list.GetClientRect(&area);
    // Each of the two columns takes half the client width, so the width must be measured after the
    // base class has attached the list.
    const int half = area.Width() / 2;
    m_list.InsertColumn(0, L"桩  号", LVCFMT_LEFT, half);
    m_list.InsertColumn(1, L"标  高（米）", LVCFMT_LEFT, half);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP |
                            LVS_EX_GRIDLINES);
    UpdateData(FALSE);
    return TRUE;
}

void CSjgDlg::OnChooseFile() {
    // Fetches the stakes typed so far. Without this the UpdateData(FALSE) at the end would
    // overwrite them with the members' older text.
    UpdateData(TRUE);
    if (!gradeworks::sketchlisp::ChooseRoadDataFile(this, L"bgs", L"*.bgs",
                                                    L"纵断面设计标高文件 (*.bgs)|*.bgs|Excel文件(*.xls)|*.xls|",
                                                    m_strProjectFolder, m_strFilePath, m_brokenChain))
        return;
    UpdateData(FALSE);
}

void CSjgDlg::Compute() {
    UpdateData(TRUE);
    if (m_strFilePath.IsEmpty()) {
        KV::ShowMessage(L"请选择设计标高文件!", L"");
        return;
    }
    // Read on every click, so a file edited in between is taken up. When reading fails the
    // previous rows and results stay, as they are cleared further down.
    if (!m_grade.Read(m_strFilePath, &m_brokenChain)) return;
    CStringArray stakes;
    SplitCommaList(m_strStakes, stakes);
    m_strResult.Empty();
    m_list.DeleteAllItems();
    const double precision = DL::GetDoublePrec(-1);
    // The count guards the indexing in the range check: with 0 points the first condition holds
    // and no element is touched. The check compares with the first and last point, so it relies on
    // ascending stakes. With points from 0 to 1000 and a precision of 0.001, a stake of 1000.0005
    // is still inside and 1000.002 is not.
    const INT_PTR points = m_grade.gradePoints.GetSize();
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        const CString& typed = stakes[i];
        // The row goes in with the typed text before any check, so a refused stake stays visible
        // beside its reason. It adds nothing to the result box: three stakes with one refused give
        // three rows and two numbers.
        const int row = m_list.InsertItem(m_list.GetItemCount(), typed);
        double stake = 0;
        if (!m_brokenChain.IsHaveStake(typed) || !m_brokenChain.GetRealStake(typed, stake, false)) {
            m_list.SetItemText(row, 1, L"桩号不存在");
            continue;
        }
        // A file without grade points reaches no stake.
        if (points == 0 || stake < m_grade.gradePoints[0].stake - precision ||
            stake > m_grade.gradePoints[points - 1].stake + precision) {
            m_list.SetItemText(row, 1, L"桩号超出范围");
            continue;
        }
        // An accepted stake is shown in the chain's own notation in place of the typed text.
        m_list.SetItemText(row, 0, DL::SetBCStakePrec(m_brokenChain.GetBCStake(stake, false), -1, false));
        double elevation = 0;
        if (!m_grade.ZdmCalSjElev(stake, elevation, true)) elevation = 0;
        const CString text = SjgElevationText(elevation);
        m_list.SetItemText(row, 1, text);
        m_strResult += text + L",";
    }
    // Removes the comma after the last number. With no stake accepted the text is empty and stays
    // so.
    m_strResult.TrimRight(L',');
    UpdateData(FALSE);
}
