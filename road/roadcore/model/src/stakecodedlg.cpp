// The stake-code dialogs over the project's stake-code database.
#include "roadcore/model/stakecodedlg.h"
#include "commonkit/inisetting.h"

#include "roadcore/model/roadinfo.h"
#include "roadcore/model/stakedef.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"

#include "commonkit/listhelpers.h"
#include "commonkit/message.h"
#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"
#include "roadstore/stkcd.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ui/dialog.h"

#include <cwchar>
#include <cwctype>

namespace {

using namespace platform::dialogstyle;
// Three dialogs add a stake code, choose the main one and delete codes, all working on a flat list
// of code and road name pairs. Each reads the list from the database when it opens, shows it as
// rows, and builds the pairs again from the rows to write the whole list back. Row order carries
// meaning: the main stake is the first pair, so making a code the main one means moving it to the
// top. A successful write also sends the message that the codes have changed.
constexpr UINT kStakeCodeStatic = static_cast<UINT>(IDC_STATIC);
// Single selection lets SelectedRow stand for the whole choice, and the selection stays visible
// while the focus is on a button.
constexpr DWORD kStakeCodeList = kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
constexpr DWORD kDefault = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;

// The dialog templates are laid out here in code. The control ids have to agree with those in
// DoDataExchange and the message maps. The code field turns typed letters into upper case, and the
// road name field is disabled, so the user cannot edit the name.
const platform::ResourceRegistration kStakeCodeResources({
    .dialogs =
        {{.id = CInputStakeDlg::IDD,
          .caption = L"桩号代号输入",
          .style = kModal,
          .rect = {0, 0, 293, 204},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{kStakeCodeStatic, L"Button", L"", kChild | BS_GROUPBOX, {8, 8, 149, 63}},
               {kStakeCodeStatic, L"Static", L"桩号代号:", kChild | SS_LEFT, {17, 20, 40, 10}},
               {CInputStakeDlg::IDC_CODE,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP | ES_UPPERCASE | ES_AUTOHSCROLL,
                {59, 18, 90, 13}},
               {kStakeCodeStatic, L"Static", L"道路名称:", kChild | SS_LEFT, {17, 39, 40, 10}},
               {CInputStakeDlg::IDC_NAME,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_DISABLED | ES_AUTOHSCROLL,
                {59, 37, 90, 13}},
               {CInputStakeDlg::IDC_MAIN,
                L"Button",
                L"设为主桩号",
                kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                {17, 56, 80, 10}},
               {kStakeCodeStatic, L"Button", L"代号输入说明:", kChild | BS_GROUPBOX, {161, 8, 124, 63}},
               {kStakeCodeStatic,
                L"Static",
                L"1.同一工程下桩号代号不能重复.\n2.桩号代号长度限制在50个字符.\n3.输入的空格自动被忽略.\n4."
                L"输入的字母将自动转换为大写. ",
                kChild | SS_LEFT,
                {167, 18, 114, 50}},
               {kStakeCodeStatic, L"Button", L"已有代号:", kChild | BS_GROUPBOX, {8, 85, 277, 84}},
               {CInputStakeDlg::IDC_LIST, L"SysListView32", L"", kStakeCodeList, {14, 96, 266, 71}},
               {IDOK, L"Button", L"确  认", kDefault, {183, 176, 50, 14}},
               {IDCANCEL, L"Button", L"取  消", kButton, {241, 176, 50, 14}}}},
         {.id = CDefineMainStakeDlg::IDD,
          .caption = L"定义主桩线",
          .style = kModal,
          .rect = {0, 0, 212, 135},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{kStakeCodeStatic, L"Button", L"选择主桩号代号", kChild | BS_GROUPBOX, {5, 5, 202, 104}},
                       {CDefineMainStakeDlg::IDC_LIST, L"SysListView32", L"", kStakeCodeList, {11, 16, 190, 85}},
                       {CDefineMainStakeDlg::IDC_PICK, L"Button", L"图中点取", kButton, {20, 115, 50, 14}},
                       {IDOK, L"Button", L"确  认", kDefault, {82, 115, 50, 14}},
                       {IDCANCEL, L"Button", L"取　消", kButton, {144, 115, 50, 14}}}},
         {.id = CDelStakeDlg::IDD,
          .caption = L"清除桩号代号",
          .style = kModal,
          .rect = {0, 0, 212, 129},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{CDelStakeDlg::IDC_LIST, L"SysListView32", L"", kStakeCodeList, {10, 5, 190, 95}},
                       {CDelStakeDlg::IDC_DELETE, L"Button", L"删  除", kDefault, {42, 110, 50, 14}},
                       {IDCANCEL, L"Button", L"退  出", kButton, {127, 110, 50, 14}}}}},
});

// The same limit is written out in the dialog's hint and in the refusal message, so the three have
// to change together.
constexpr int kMaxCodeLength = 50;

// A null handle selects the module that holds the templates registered above.
HINSTANCE Resources(HINSTANCE given) {
    return given != nullptr ? given : kStakeCodeResources.Module();
}

// The stake-code list as flat pairs; empty when the database does not open.
CStringArray ReadPairs(CStringArray* brokenChains = nullptr) {
    CStringArray pairs;
    DL::ConnectTokv_stkcd();
    // A failed read clears the array, so a partly read list is not shown or later written back as
    // if complete.
    if (!DL::ReadStake_Mdb(pairs)) pairs.RemoveAll();
    if (brokenChains != nullptr && !DL::ReadStkBC_Mdb(*brokenChains)) brokenChains->RemoveAll();
    DL::DisConnectkv_stkcd();
    return pairs;
}

// Replaces the list (and the broken-chain-file table when given); false
// after a message when the database refuses.
bool WritePairs(CWnd* owner, const CStringArray& pairs, const CStringArray* brokenChains = nullptr) {
    DL::ConnectTokv_stkcd();
    bool written = DL::WriteStake_Mdb(pairs);
    // The second table is written only after the first has succeeded.
    if (written && brokenChains != nullptr) written = DL::WriteStkBC_Mdb(*brokenChains);
    // The connection is closed before the message box, so it is not held open while the user
    // reads.
    DL::DisConnectkv_stkcd();
    if (!written) {
        KV::MsgOk(owner->GetSafeHwnd(), L"桩号代号数据库写入失败, 请检查工程的桩号代号数据库!");
        return false;
    }
    DL::SendStakeCodesChangedMsg();
    return true;
}

void SetUpList(CListCtrl& list, int format, int codeWidth, int nameWidth) {
    // Dragging a header changes only the order on screen. Column 0 stays the code and column 1 the
    // name, so RowPairs still reads them correctly.
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    list.InsertColumn(0, L"桩号代号", format, codeWidth);
    list.InsertColumn(1, L"道路名称", format, nameWidth);
}

void InsertRow(CListCtrl& list, int row, const CString& code, const CString& name) {
    list.InsertItem(row, code);
    list.SetItemText(row, 1, name);
}

// Rows are added after those already there. A last code without a name is dropped: "A", "Main",
// "B" gives one row.
void FillRows(CListCtrl& list, const CStringArray& pairs) {
    for (INT_PTR i = 0; i + 1 < pairs.GetSize(); i += 2)
        InsertRow(list, list.GetItemCount(), pairs[i], pairs[i + 1]);
}

// The reverse of FillRows. It keeps the row order, on which the main stake depends.
CStringArray RowPairs(const CListCtrl& list) {
    CStringArray pairs;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        pairs.Add(list.GetItemText(row, 0));
        pairs.Add(list.GetItemText(row, 1));
    }
    return pairs;
}

// A row outside the list is ignored, so the dialogs can ask for row 0 even when the list is empty.
void SelectRow(CListCtrl& list, int row) {
    if (row < 0 || row >= list.GetItemCount()) return;
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(row);
    list.EnsureVisible(row, FALSE);
}

// Gives -1 when nothing is selected; callers test for a negative row.
int SelectedRow(const CListCtrl& list) {
    return list.GetNextItem(-1, LVNI_SELECTED);
}

// A single dot is allowed and two in a row are not: "A.B" passes, "A..B" does not.
bool IsPathOrControl(const CString& code) {
    if (code.Find(L"..") >= 0) return true;
    for (int i = 0; i < code.GetLength(); ++i) {
        const wchar_t c = code[i];
        if (c == L'/' || c == L'\\' || c == L':' || std::iswcntrl(c)) return true;
    }
    return false;
}

} // namespace

namespace roadmodel {
// The registration is local to this source file, so other code gets its module through this
// function.
HINSTANCE StakeCodeResources() {
    return kStakeCodeResources.Module();
}
} // namespace roadmodel

namespace DL {

// Returns the message to show, or an empty string when the code is accepted. The code comes by
// value, so trimming it here leaves the caller's text alone and the caller has to trim its own.
CString StakeCodeRefusal(CString code, bool anyCharacters, const CStringArray& pairs) {
    code.Trim();
    if (code.IsEmpty()) return L"桩号代号不能为空! 请重输!";
    if (!anyCharacters) {
        for (int i = 0; i < code.GetLength(); ++i)
            if (!std::iswalnum(code[i]) || code[i] > 0x7f)
                return L"桩号代号只能由英文字母和数字组成! 请重输!";
    }
    // This test also runs when any character is allowed, and that is when it matters: letters and
    // digits alone could not fail it.
    if (IsPathOrControl(code)) return L"桩号代号不能含有路径字符(/ \\ : ..)或控制字符! 请重输!";
    // The length is taken after trimming: 50 characters pass, 51 do not.
    if (code.GetLength() > kMaxCodeLength) return L"桩号代号不能超过50字符! 请重输!";
    // Steps over the names and compares the codes without regard to case or outer blanks, so "k1"
    // is refused when "K1" exists.
    for (INT_PTR i = 0; i < pairs.GetSize(); i += 2) {
        CString stored = pairs[i];
        stored.Trim();
        if (stored.CompareNoCase(code) == 0) return L"输入的桩号代号不能与已有桩号代号重复! 请重输!";
    }
    return CString();
}

} // namespace DL

// ---------------------------------------------------------------------------
// CInputStakeDlg

CInputStakeDlg::CInputStakeDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, Resources(resources)) {}

void CInputStakeDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_ctrlStakeList);
    DDX_Text(dx, IDC_CODE, m_strStakeCode);
    DDX_Text(dx, IDC_NAME, m_strRoadName);
    DDX_Check(dx, IDC_MAIN, m_bMainStake);
}

BOOL CInputStakeDlg::OnInitDialog() {
    // The base call runs the data exchange that attaches the list control, so it has to come
    // before the columns and rows are set up.
    CAcUiDialog::OnInitDialog();
    SetUpList(m_ctrlStakeList, LVCFMT_CENTER, 185, 185);
    const CStringArray stored = ReadPairs();
    CStringArray shown;
    for (INT_PTR i = 0; i + 1 < stored.GetSize(); i += 2) {
        CString code = stored[i];
        code.Trim();
        bool hidden = false;
        for (INT_PTR k = 0; k < m_arrHiddenCodes.GetSize() && !hidden; ++k)
            hidden = code.CompareNoCase(m_arrHiddenCodes[k]) == 0;
        if (hidden) continue;
        shown.Add(stored[i]);
        shown.Add(stored[i + 1]);
    }
    FillRows(m_ctrlStakeList, shown);
    const CString any = DL::GetIniVal(L"桩号代号支持汉字", L"0", L"桩号");
    // Any non-zero number turns the setting on; the default of 0 restricts codes to ASCII letters
    // and digits.
    m_bAllowChinese = KV::SettingInteger(any, 0, L"[桩号]桩号代号支持汉字") != 0;
    return TRUE;
}

// Checks against the rows on display, not against a fresh read of the database.
bool CInputStakeDlg::CheckStakeCode() {
    const CString refusal = DL::StakeCodeRefusal(m_strStakeCode, m_bAllowChinese, RowPairs(m_ctrlStakeList));
    if (refusal.IsEmpty()) return true;
    KV::MsgOk(GetSafeHwnd(), refusal);
    return false;
}

// The new pair is added to an array and not to the list control. If the write fails, the dialog
// stays open with its rows unchanged, and a second try does not meet its own code as a duplicate.
void CInputStakeDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (!CheckStakeCode()) return;
    m_strStakeCode.Trim();
    CStringArray pairs = RowPairs(m_ctrlStakeList);
    if (m_bMainStake) {
        // The name goes in first and the code is then put before it, giving code, name, followed
        // by the old pairs. With "K" as the main code and "A" stored, the order becomes K, A.
        pairs.InsertAt(0, m_strRoadName);
        pairs.InsertAt(0, m_strStakeCode);
    } else {
        pairs.Add(m_strStakeCode);
        pairs.Add(m_strRoadName);
    }
    // With writing turned off, the full list is only handed over in m_arrPairs and saving is left
    // to the caller.
    if (m_bWriteOnOk && !WritePairs(this, pairs)) return;
    m_arrPairs.Copy(pairs);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CDefineMainStakeDlg

BEGIN_MESSAGE_MAP(CDefineMainStakeDlg, CAcUiDialog)
ON_BN_CLICKED(CDefineMainStakeDlg::IDC_PICK, &CDefineMainStakeDlg::OnPickInDrawing)
END_MESSAGE_MAP()

CDefineMainStakeDlg::CDefineMainStakeDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, Resources(resources)) {}

void CDefineMainStakeDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_ctrlStakeList);
}

BOOL CDefineMainStakeDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetUpList(m_ctrlStakeList, LVCFMT_LEFT, 60, 180);
    FillRows(m_ctrlStakeList, ReadPairs());
    m_ctrlStakeList.SetFocus();
    SelectRow(m_ctrlStakeList, 0);
    // FALSE tells the dialog manager that the focus has already been set; TRUE would move it to
    // the first control in tab order.
    return FALSE;
}

// The dialog gives way to the drawing editor during the pick. Each way out after
// BeginEditorCommand has to cancel or complete it, so a new return needs one of the two calls.
void CDefineMainStakeDlg::OnPickInDrawing() {
    BeginEditorCommand();
    modulekit::RbChain filter(
        acutBuildList(0, L"LINE,ARc,*POLYLINE", -3, 1001, DL::StakeDefPattern(false).GetString(), 0));
    AcDbObjectId picked;
    for (;;) {
        CString keywords;
        AcGePoint3d point;
        const int rc = DL::mentsel(L"\n点取已经定义桩号的道路中心线:", keywords, filter.get(), picked, point);
        // Code 2 ends the loop with a picked entity, 3 and 4 leave the dialog as it was, and any
        // other result asks again.
        if (rc == 2) break;
        // Enter, a pick of nothing and Esc give the dialog back as it was (Esc
        // asking again would never end).
        if (rc == 3 || rc == 4) {
            CancelEditorCommand();
            return;
        }
        acutPrintf(L"\n请点取已经定义桩号的道路中心线:");
    }
    // Passed in as the pattern and used below as the application found on the entity.
    CString app = DL::StakeDefPattern(false);
    if (!KV::GetEntAppName(picked, app)) {
        CompleteEditorCommand();
        return;
    }
    CString roadName;
    if (!KV::EntGetData(picked, 1000, roadName, RoadPub::kRoadInfoApp)) roadName.Empty();
    // The entity's road name is read before this call, and the list is changed only after the
    // dialog is back.
    CompleteEditorCommand();

    const CString code = DL::StakeCodeOfApp(app, false);
    for (int row = 0; row < m_ctrlStakeList.GetItemCount(); ++row) {
        CString stored = m_ctrlStakeList.GetItemText(row, 0);
        stored.Trim();
        if (stored.CompareNoCase(code) != 0) continue;
        // A drawing without a road name keeps the listed one.
        if (!roadName.IsEmpty()) m_ctrlStakeList.SetItemText(row, 1, roadName);
        SelectRow(m_ctrlStakeList, row);
        return;
    }
    CString name;
    // For a code not yet listed, the name stored under the stake application comes first and the
    // road name is the substitute. A substitute is also written to the entity, at the moment of
    // the pick and not at OK.
    if (!KV::EntGetData(picked, 1000, name, app)) name.Empty();
    if (name.IsEmpty() && !roadName.IsEmpty()) {
        name = roadName;
        OxData(picked).SetxData(app, 1000, name.GetString());
    }
    // The new row goes to the top and is selected, so pressing OK next makes it the main stake.
    InsertRow(m_ctrlStakeList, 0, code, name);
    SelectRow(m_ctrlStakeList, 0);
}

void CDefineMainStakeDlg::OnOK() {
    const int row = SelectedRow(m_ctrlStakeList);
    if (row < 0) {
        KV::MsgOk(GetSafeHwnd(), L"请选择要定义为主桩线的桩号代号!");
        return;
    }
    // Both texts are copied before the row is deleted, since they cannot be read afterwards.
    // Choosing C in A, B, C gives C, A, B.
    const CString code = m_ctrlStakeList.GetItemText(row, 0), name = m_ctrlStakeList.GetItemText(row, 1);
    m_ctrlStakeList.DeleteItem(row);
    InsertRow(m_ctrlStakeList, 0, code, name);
    SelectRow(m_ctrlStakeList, 0);
    // On failure the dialog stays open with the new order showing, and OK can be pressed again.
    if (!WritePairs(this, RowPairs(m_ctrlStakeList))) return;
    EndDialog(IDOK);
}

void CDefineMainStakeDlg::OnCancel() {
    EndDialog(IDCANCEL);
}

// ---------------------------------------------------------------------------
// CDelStakeDlg

BEGIN_MESSAGE_MAP(CDelStakeDlg, CAcUiDialog)
ON_BN_CLICKED(CDelStakeDlg::IDC_DELETE, &CDelStakeDlg::OnDelete)
END_MESSAGE_MAP()

CDelStakeDlg::CDelStakeDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, Resources(resources)) {}

void CDelStakeDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_ctrlStakeList);
}

BOOL CDelStakeDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetUpList(m_ctrlStakeList, LVCFMT_LEFT, 60, 180);
    // Reads the broken-chain table along with the codes, so a deletion can be carried through both
    // and both written together on leaving.
    FillRows(m_ctrlStakeList, ReadPairs(&m_arrStakeBC));
    m_ctrlStakeList.SetFocus();
    SelectRow(m_ctrlStakeList, 0);
    return FALSE;
}

// Deletes in memory only: the row and the code's broken-chain entry go now, and the database is
// changed when the dialog is left.
void CDelStakeDlg::OnDelete() {
    const int row = SelectedRow(m_ctrlStakeList);
    if (row < 0) {
        KV::MsgOk(GetSafeHwnd(), L"请选择要清除的桩号代号!");
        return;
    }
    CString code = m_ctrlStakeList.GetItemText(row, 0);
    code.Trim();
    for (INT_PTR i = 0; i + 1 < m_arrStakeBC.GetSize(); i += 2) {
        CString stored = m_arrStakeBC[i];
        stored.Trim();
        if (stored.CompareNoCase(code) != 0) continue;
        // Removes the code and its value together, which keeps the array in pairs. The loop ends
        // here, so at most one entry goes for each deletion.
        m_arrStakeBC.RemoveAt(i, 2);
        break;
    }
    KV::ListCtrlDelItem(&m_ctrlStakeList);
    m_bDeleted = true;
}

// Leaving the dialog is what saves the deletions; there is no way to drop them here. After a
// failed write the dialog stays open with the flag still set, so the next attempt to leave writes
// again. Without a deletion nothing is written and no change message is sent.
void CDelStakeDlg::OnCancel() {
    if (m_bDeleted && !WritePairs(this, RowPairs(m_ctrlStakeList), &m_arrStakeBC)) return;
    EndDialog(IDCANCEL);
}
