/*
 * Asks for an offset and a target file, works out the ground elevation of the sections at that
 * offset and writes one text line per stake. RunFixedOffset leads: the dialog validates the input
 * and keeps it as text, FixedOffsetLines turns the editor's sections into lines, and the result is
 * written and reported. The ground data itself is only read.
 */
#include "levelsheet/frame/elevdlg.h"
#include "ui/dialog.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "ui/commdlg.h"

#include <cwchar>

namespace {

using namespace platform::dialogstyle;

// Registered during static initialisation, so the template numbered IDD exists before a CTUElveDlg
// is built. The target box is read-only: its path comes from the browse button.
const platform::ResourceRegistration kElevResources({
    .dialogs = {{.id = CTUElveDlg::IDD,
                 .caption = L"提定距标高",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 240, 84},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xFFFF, L"Static", L"距离中桩的距离：", kChild, {7, 10, 70, 10}},
                     {CTUElveDlg::IDC_OFFSET, L"Edit", L"", kEdit | WS_GROUP, {80, 8, 50, 12}},
                     {0xFFFF, L"Static", L"（注意：左侧负右侧正）", kChild, {134, 10, 100, 10}},
                     {0xFFFF, L"Static", L"提取后存储文件为：", kChild, {7, 30, 70, 10}},
                     {CTUElveDlg::IDC_TARGET, L"Edit", L"", kEdit | ES_READONLY | WS_GROUP, {80, 28, 130, 12}},
                     {CTUElveDlg::IDC_BROWSE, L"Button", L"...", kButton, {214, 28, 18, 12}},
                     {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON | WS_GROUP, {124, 62, 50, 14}},
                     {IDCANCEL, L"Button", L"取消", kButton, {182, 62, 50, 14}},
                 }}},
});

} // namespace

BEGIN_MESSAGE_MAP(CTUElveDlg, CDialog)
ON_BN_CLICKED(CTUElveDlg::IDC_BROWSE, &CTUElveDlg::OnBrowse)
END_MESSAGE_MAP()

void CTUElveDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_OFFSET, m_strOffset);
    DDX_Text(dx, IDC_TARGET, m_strTarget);
}

BOOL CTUElveDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Selects the whole default offset, so typing replaces it. This follows the base call, which
    // puts the text into the box.
    SendDlgItemMessage(IDC_OFFSET, EM_SETSEL, 0, -1);
    return TRUE;
}

void CTUElveDlg::OnBrowse() {
    // Fetches the typed offset first; otherwise UpdateData(FALSE) below would overwrite it with
    // the older member value.
    UpdateData(TRUE);
    CFileDialog dialog(FALSE, L"bgz", nullptr, OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       L"纵断面自然标高文件 (*.bgz)|*.bgz||", this);
    if (dialog.DoModal() != IDOK) return;
    m_strTarget = dialog.GetPathName();
    UpdateData(FALSE);
}

// Each failed check returns without EndDialog, so the dialog stays open for a correction. The path
// is checked before the number, and m_bAccepted is set only when both pass.
void CTUElveDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_strTarget.IsEmpty()) {
        KV::ShowMessage(GetSafeHwnd(), L"请确定文件保存的路径!", L"");
        return;
    }
    // The check works on a trimmed copy, while m_strOffset keeps the text as typed for
    // RunFixedOffset.
    CString offset = m_strOffset;
    offset.Trim();
    if (!KV::IsNum(offset)) {
        KV::ShowMessage(GetSafeHwnd(), L"要增加的桩号必须是合法的实数!", L"");
        SendDlgItemMessage(IDC_OFFSET, EM_SETSEL, 0, -1);
        if (CWnd* edit = GetDlgItem(IDC_OFFSET)) edit->SetFocus();
        return;
    }
    m_bAccepted = true;
    EndDialog(IDOK);
}

namespace levelsheet {

// Lines come out in the order of the sections. An elevation of 35.5 gives "( stake 35.500 )", with
// the stake name supplied by the editor's chain. A section whose GetElev fails adds no line and
// raises `skipped`, which restarts from zero on each call.
CStringArray FixedOffsetLines(const GroundEditor& editor, double offset, int& skipped) {
    CStringArray lines;
    skipped = 0;
    for (int i = 0; i < editor.data.GetSize(); ++i) {
        Bghn::CBghData section;
        editor.data[i].ToBgh(section);
        double elevation = 0;
        if (!section.GetElev(offset, elevation)) {
            ++skipped;
            continue;
        }
        CString value;
        value.Format(L"%.3f", elevation);
        const CString stake = editor.chain.GetBCStake(KV::FloatToStr(editor.data[i].Zh, 3), false, false);
        lines.Add(L"( " + stake + L" " + value + L" )");
    }
    return lines;
}

bool RunFixedOffset(GroundEditor& editor, HWND owner) {
    CTUElveDlg dialog;
    if (dialog.DoModal() != IDOK || !dialog.m_bAccepted) return false;
    int skipped = 0;
    double offset = 0; // the offset the dialog took
    ui::ReadTypedNumber(dialog.m_strOffset, offset);
    const CStringArray lines = FixedOffsetLines(editor, offset, skipped);
    // The write comes before any message, so a failure is reported alone and returns false.
    // Skipped stakes do not count as a failure: their number is shown first, then the completion
    // message.
    if (KV::WriteStringArrayToTextFile(dialog.m_strTarget, lines, false) != KV::FO_OK) {
        KV::ShowMessage(owner, L"不能写入文件 " + dialog.m_strTarget + L", 提取的标高没有保存!", L"X");
        return false;
    }
    if (skipped > 0) {
        CString message;
        message.Format(L"有%d个桩号在该距离处没有地面高程, 已跳过。", skipped);
        KV::ShowMessage(owner, message, L"!");
    }
    KV::ShowMessage(owner, L"已提取并保存完毕!\n 文件路径为" + dialog.m_strTarget, L"");
    return true;
}

} // namespace levelsheet
