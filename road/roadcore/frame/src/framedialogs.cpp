#include "roadcore/frame/framedialogs.h"

#include "hostui/hostwnd.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/dialog.h"

#include "safename.h"

namespace {

constexpr const wchar_t* kFrameDlgCaption = L"Tarvel提示";
using namespace platform::dialogstyle;

const platform::ResourceRegistration kFrameDlgResources({
    .dialogs =
        {{.id = CAskLibNameDlg::IDD,
          .caption = L"请输入图库名称",
          .style = kModal,
          .rect = {0, 0, 220, 80},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CAskLibNameDlg::IDC_NOTE, L"Static", L"", kChild | SS_LEFT, {7, 7, 206, 20}},
               {CAskLibNameDlg::IDC_NAME,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                {7, 32, 206, 14}},
               {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {106, 58, 50, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {163, 58, 50, 14}}}},
         {.id = CSelPMAlignDlg::IDD,
          .caption = L"选择路线",
          .style = kModal,
          .rect = {0, 0, 160, 140},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CSelPMAlignDlg::IDC_LIST,
                L"ListBox",
                L"",
                kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
                {7, 7, 146, 100}},
               {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {46, 118, 50, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {103, 118, 50, 14}}}}},
});

// A name that becomes a file name: no control character, and not dots
// alone (".", "..", "..." would name a folder or nothing).
bool HasControlOrOnlyDots(const CString& name) {
    bool onlyDots = !name.IsEmpty();
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        if (c < L' ' || c == 0x7F) return true;
        onlyDots = onlyDots && c == L'.';
    }
    return onlyDots;
}

} // namespace

// ---------------------------------------------------------------------------
// CAskLibNameDlg

CAskLibNameDlg::CAskLibNameDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

void CAskLibNameDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_NOTE, m_note);
    DDX_Text(dx, IDC_NAME, m_strName);
}

BOOL CAskLibNameDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    const bool block = m_nMode == kBlockName;
    SetWindowText(block ? L"请输入图块名称" : L"请输入图库名称");
    CString note;
    note.Format(L"注意：%s名称中不能包含 %s 等特殊字符\n并且不能与已有的%s重名", block ? L"图块" : L"图库",
                roadframe::kForbiddenNameChars, block ? L"图块" : L"图库");
    m_note.SetWindowText(note);
    return TRUE;
}

void CAskLibNameDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_strName.Trim();
    CWnd* edit = GetDlgItem(IDC_NAME);
    if (m_strName.IsEmpty()) {
        MessageBox(L"名称不能为空！", kFrameDlgCaption, MB_OK | MB_ICONINFORMATION);
        if (edit) edit->SetFocus();
        return;
    }
    if (m_strName.FindOneOf(roadframe::kForbiddenNameChars) >= 0 || HasControlOrOnlyDots(m_strName)) {
        MessageBox(CString(L"名称不能包括下列字符：\n") + roadframe::kForbiddenNameChars, kFrameDlgCaption,
                   MB_OK | MB_ICONINFORMATION);
        if (edit) edit->SetFocus();
        return;
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CSelPMAlignDlg

BEGIN_MESSAGE_MAP(CSelPMAlignDlg, CAcUiDialog)
ON_LBN_DBLCLK(CSelPMAlignDlg::IDC_LIST, &CSelPMAlignDlg::OnDblclkList)
END_MESSAGE_MAP()

CSelPMAlignDlg::CSelPMAlignDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

void CSelPMAlignDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CSelPMAlignDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    for (INT_PTR i = 0; i < m_names.GetSize(); ++i)
        m_list.AddString(m_names[i]);
    if (m_list.GetCount() > 0) m_list.SetCurSel(0);
    return TRUE;
}

void CSelPMAlignDlg::OnOK() {
    const int selected = m_list.GetCurSel();
    if (selected < 0) {
        MessageBox(L"请选择路线!", kFrameDlgCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_nIndex = selected;
    EndDialog(IDOK);
}

namespace roadframe {

int ChooseAlignmentByDialog(const CStringArray& names) {
    CSelPMAlignDlg dialog(acedGetAcadFrame());
    dialog.m_names.Copy(names);
    if (dialog.DoModal() != IDOK) return -1;
    return dialog.m_nIndex;
}

} // namespace roadframe
