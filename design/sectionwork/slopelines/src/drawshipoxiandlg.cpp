// The slope indication line dialog: the main road and its files at first,
// another road picked on the drawing (taken whole only when its centre line
// is there and continuous), the file choosers and the checks of OK.
#include "sectionwork/slopelines/drawshipoxiandlg.h"

#include "sectionwork/landlines/roadpick.h"

#include "roadcore/model/corecalls.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"

#include "commonkit/fileutil.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <utility>

namespace {

using SpxDlg = CHDMDrawShiPoXianDlg;

constexpr const wchar_t* kSpxDlgCaption = L"Tarvel提示";
// Hide read-only, overwrite prompt, no change of folder.
constexpr DWORD kSpxFileFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;

// Builds the dialog box in code as a one-entry resource table. Rectangles are left, top, width and
// height in dialog units. Controls that the code does not address by id share 0xFFFF; the others
// need the ids used by DoDataExchange and the message map.
platform::ResourceTable DrawShiPoXianTemplate() {
    platform::DialogTemplate d{.id = SpxDlg::IDD,
                               .caption = L"绘制示坡线",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 300, 160},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kEdit;
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(0xFFFF, L"Button", L"获取路线数据", kChild | BS_GROUPBOX, {5, 4, 290, 34});
    add(0xFFFF, L"Static", L"桩号代号：", kChild, {12, 16, 40, 8});
    add(SpxDlg::IDC_SPX_CODE, L"Static", L"桩号代号", kChild, {52, 16, 50, 8});
    add(0xFFFF, L"Static", L"道路名称：", kChild, {108, 16, 40, 8});
    add(SpxDlg::IDC_SPX_ROAD, L"Static", L"道路名称", kChild, {148, 16, 80, 8});
    add(SpxDlg::IDC_SPX_PICK, L"Button", L"选择道路", kButton, {232, 14, 56, 14});
    add(0xFFFF, L"Button", L"基本数据", kChild | BS_GROUPBOX, {5, 42, 290, 92});
    const struct {
        UINT browse, edit;
        const wchar_t* label;
    } files[] = {{SpxDlg::IDC_SPX_BROWSE_HDR, SpxDlg::IDC_SPX_HDR, L"*放坡结果文件"},
                 {SpxDlg::IDC_SPX_BROWSE_HDM, SpxDlg::IDC_SPX_HDM, L"*横断面文件"},
                 {SpxDlg::IDC_SPX_BROWSE_CG, SpxDlg::IDC_SPX_CG, L"超高文件"},
                 {SpxDlg::IDC_SPX_BROWSE_JK, SpxDlg::IDC_SPX_JK, L"加宽文件"}};
    // Rows are 18 units apart, so the four buttons start at 54, 72, 90 and 108. The last one ends
    // at 122, inside the group box that runs from 42 to 134; a fifth row would start at 126 and
    // end at 140, outside the box and level with the OK button.
    short y = 54;
    for (const auto& f : files) {
        add(f.browse, L"Button", f.label, kButton, {12, y, 60, 14});
        add(f.edit, L"Edit", L"", kEdit, {76, static_cast<short>(y + 1), 212, 12});
        y = static_cast<short>(y + 18);
    }
    add(0xFFFF, L"Static", L"含\"*\"为必选文件", kChild, {12, 140, 80, 8});
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {180, 140, 50, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {240, 140, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registered during static initialisation of the module, before a dialog can be constructed. The
// constructor takes its Module() as the template's source when the caller passes no resource
// handle.
const platform::ResourceRegistration kDrawShiPoXianResources(DrawShiPoXianTemplate());

// The dialog's paths in the job's order.
CString SpxDlg::* const kSpxDlgPaths[CShiPoXianFiles::kFileCount] = {
    &SpxDlg::m_strHdm,  &SpxDlg::m_strHdr,   &SpxDlg::m_strCg,   &SpxDlg::m_strJk,
    &SpxDlg::m_strBghn, &SpxDlg::m_strBgs,   &SpxDlg::m_strSpd,  &SpxDlg::m_strDtq,
    &SpxDlg::m_strDtqLM, &SpxDlg::m_strHthn, &SpxDlg::m_strZbg,  &SpxDlg::m_strYbg};

} // namespace

IMPLEMENT_DYNAMIC(CHDMDrawShiPoXianDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CHDMDrawShiPoXianDlg, CAcUiDialog)
ON_BN_CLICKED(CHDMDrawShiPoXianDlg::IDC_SPX_PICK, &CHDMDrawShiPoXianDlg::OnPickRoad)
ON_BN_CLICKED(CHDMDrawShiPoXianDlg::IDC_SPX_BROWSE_HDR, &CHDMDrawShiPoXianDlg::OnBrowseHdr)
ON_BN_CLICKED(CHDMDrawShiPoXianDlg::IDC_SPX_BROWSE_HDM, &CHDMDrawShiPoXianDlg::OnBrowseHdm)
ON_BN_CLICKED(CHDMDrawShiPoXianDlg::IDC_SPX_BROWSE_CG, &CHDMDrawShiPoXianDlg::OnBrowseCg)
ON_BN_CLICKED(CHDMDrawShiPoXianDlg::IDC_SPX_BROWSE_JK, &CHDMDrawShiPoXianDlg::OnBrowseJk)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CHDMDrawShiPoXianDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CHDMDrawShiPoXianDlg::CHDMDrawShiPoXianDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kDrawShiPoXianResources.Module()) {}

CHDMDrawShiPoXianDlg::~CHDMDrawShiPoXianDlg() = default;

// Copies the members, not the controls, through the pointer table, so text typed in the edits
// counts after an UpdateData(TRUE), which OnOK performs. The eight paths without an edit field
// come along as TakeRoad last set them.
CShiPoXianFiles CHDMDrawShiPoXianDlg::Files() const {
    CShiPoXianFiles files;
    for (int i = 0; i < CShiPoXianFiles::kFileCount; ++i)
        files.m_paths[i] = this->*kSpxDlgPaths[i];
    return files;
}

// UpdateData runs this in both directions: TRUE overwrites these six members from the controls,
// FALSE the reverse. A member changed in code is therefore lost if UpdateData(TRUE) runs before
// UpdateData(FALSE).
void CHDMDrawShiPoXianDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_SPX_CODE, m_strStakeCode);
    DDX_Text(dx, IDC_SPX_ROAD, m_strRoadName);
    DDX_Text(dx, IDC_SPX_HDR, m_strHdr);
    DDX_Text(dx, IDC_SPX_HDM, m_strHdm);
    DDX_Text(dx, IDC_SPX_CG, m_strCg);
    DDX_Text(dx, IDC_SPX_JK, m_strJk);
}

// Replaces the road and its whole set of paths, including files the user had chosen by hand, so
// that files of two roads are not mixed. Changes members alone; the caller must follow with
// UpdateData(FALSE) to show them.
void CHDMDrawShiPoXianDlg::TakeRoad(const CString& stakeCode, const CString& roadName) {
    m_strStakeCode = stakeCode;
    m_strRoadName = roadName;
    CShiPoXianFiles files;
    // With no stake code the project is not asked, and the paths come from a freshly constructed
    // CShiPoXianFiles, which drops those of the previous road.
    if (!stakeCode.IsEmpty()) files.FromProject(stakeCode);
    for (int i = 0; i < CShiPoXianFiles::kFileCount; ++i)
        this->*kSpxDlgPaths[i] = files.m_paths[i];
}

BOOL CHDMDrawShiPoXianDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // A failed lookup empties its string, so whatever the call may have left there is not used.
    // The dialog still opens without a project, and the files can then be chosen by hand.
    if (!DL::GetCurPrjDir(m_strPrjDir)) m_strPrjDir.Empty();
    CString code, name;
    if (!DL::GetMainStake(code)) code.Empty();
    if (!DL::GetMainRoad(name)) name.Empty();
    TakeRoad(code, name);
    // The base class has already filled the controls from members that were not set yet, so they
    // are filled a second time after TakeRoad.
    UpdateData(FALSE);
    return TRUE;
}

void CHDMDrawShiPoXianDlg::OnPickRoad() {
    // Typed paths are saved to the members first, because the UpdateData(FALSE) at the end
    // rewrites the edits even when no road was taken.
    UpdateData(TRUE);
    // Hides the modal dialog and hands input to the drawing editor for the pick.
    // CompleteEditorCommand must follow on both outcomes, which is why the result is kept in
    // chosen and acted on afterwards.
    BeginEditorCommand();
    CString code, name;
    // A road that fails the check leaves the dialog's road as it was.
    const bool chosen = PickStakedRoad(code, name);
    CompleteEditorCommand();
    if (chosen) TakeRoad(code, name);
    UpdateData(FALSE);
}

// Shared by the four file buttons; path refers to the member behind the button's edit field, so
// the choice lands there directly.
void CHDMDrawShiPoXianDlg::Browse(CString& path, const wchar_t* extension, const wchar_t* name,
                                  const wchar_t* filter) {
    // Fetches what was typed in the other edits, since the closing UpdateData(FALSE) writes the
    // whole dialog and would otherwise put older text back.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, extension, name, kSpxFileFlags, filter, this);
    // The structure keeps a bare pointer into m_strPrjDir, so that string must stay unchanged
    // until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir;
    if (dialog.DoModal() != IDOK) return;
    path = dialog.GetPathName();
    UpdateData(FALSE);
}

void CHDMDrawShiPoXianDlg::OnBrowseHdr() {
    Browse(m_strHdr, L"hdr", L"*.hdr", L"放坡结果文件 (*.hdr)|*.hdr||");
}
// The Excel entry comes second in the filter, so the list opens on hdm files, and hdm is also the
// extension added to a name typed without one. The cg and jk choosers are built the same way.
void CHDMDrawShiPoXianDlg::OnBrowseHdm() {
    Browse(m_strHdm, L"hdm", L"*.hdm", L"横断面文件 (*.hdm)|*.hdm|Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|");
}
void CHDMDrawShiPoXianDlg::OnBrowseCg() {
    Browse(m_strCg, L"cg", L"*.cg", L"超高文件 (*.cg)|*.cg|Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|");
}
void CHDMDrawShiPoXianDlg::OnBrowseJk() {
    Browse(m_strJk, L"jk", L"*.jk", L"加宽文件 (*.jk)|*.jk|Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|");
}

// Closes the dialog with IDOK only when the checks pass, so a caller that sees IDOK can count on
// both required paths being set and having existed at that moment.
void CHDMDrawShiPoXianDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const wchar_t* refusal = nullptr;
    // The first failing test decides the message, so one problem is reported at a time. An empty
    // cg or jk path passes because those files are optional, but one that is filled in must exist.
    // With good hdr and hdm files, cg empty and jk naming a missing file, the jk message appears.
    if (m_strHdr.IsEmpty() || m_strHdm.IsEmpty())
        refusal = L"必须选择:放坡结果文件和横断面文件!";
    else if (!KV::IsExist(m_strHdr))
        refusal = L"放坡结果文件不存在!";
    else if (!KV::IsExist(m_strHdm))
        refusal = L"横断面文件不存在!";
    else if (!m_strCg.IsEmpty() && !KV::IsExist(m_strCg))
        refusal = L"超高文件不存在!";
    else if (!m_strJk.IsEmpty() && !KV::IsExist(m_strJk))
        refusal = L"加宽文件不存在!";
    if (refusal != nullptr) {
        ::MessageBox(GetSafeHwnd(), refusal, kSpxDlgCaption, MB_OK);
        // Leaving without the base class call keeps the dialog open with the user's entries.
        return;
    }
    CAcUiDialog::OnOK();
}

// Answering TRUE to this AutoCAD message keeps the keyboard focus in the dialog when the mouse
// moves over the drawing.
LRESULT CHDMDrawShiPoXianDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
