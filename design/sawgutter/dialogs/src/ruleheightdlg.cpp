// The ruler height dialog (ruleheightdlg.h).
#include "sawgutter/dialogs/ruleheightdlg.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

namespace sawgutter {

namespace {

using HeightDlg = CInputRuleHeightRangeDlg;
// Asks for a new whole-number height range for a ruler while showing the old one read-only beside
// it. A static table built in code supplies the dialog template, and the constructor hands its
// module to the base class. The caller sets the old values before opening. Opening copies them to
// the new ones, and OK reads the edits back and closes only when the bottom lies below the top.
constexpr int kHeightLimit = 100000;

platform::ResourceTable HeightTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = HeightDlg::IDD,
                               .caption = L"输入标尺高度范围",
                               .style = kModal,
                               .rect = {0, 0, 200, 80},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // The labels and tildes below share the id -1, because no code looks them up; only the edits
    // and buttons need ids of their own.
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(static_cast<UINT>(-1), L"Static", L"原始标尺高度范围：", kChild, {7, 9, 80, 8});
    add(HeightDlg::IDC_OLD_BOTTOM, L"Edit", L"", kEdit | ES_READONLY, {90, 7, 40, 13});
    add(static_cast<UINT>(-1), L"Static", L"~", kChild, {133, 9, 8, 8});
    add(HeightDlg::IDC_OLD_TOP, L"Edit", L"", kEdit | ES_READONLY, {143, 7, 40, 13});
    add(static_cast<UINT>(-1), L"Static", L"请输入新的标尺高度范围：", kChild, {7, 29, 80, 8});
    add(HeightDlg::IDC_NEW_BOTTOM, L"Edit", L"", kEdit, {90, 27, 40, 13});
    add(static_cast<UINT>(-1), L"Static", L"~", kChild, {133, 29, 8, 8});
    add(HeightDlg::IDC_NEW_TOP, L"Edit", L"", kEdit, {143, 27, 40, 13});
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {80, 59, 50, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {140, 59, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Built once during static initialisation, so the template is registered before a dialog
// constructed later asks for its module.
const platform::ResourceRegistration kHeightResources(HeightTemplate());

int IntOf(CWnd* edit, int fallback) {
    CString text;
    edit->GetWindowText(text);
    text.Trim();
    // A whole number by the typed rule; empty or none: the fallback.
    int value = fallback;
    ui::ReadTypedInteger(text, value);
    return value;
}

} // namespace

CInputRuleHeightRangeDlg::CInputRuleHeightRangeDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kHeightResources.Module()) {}

CInputRuleHeightRangeDlg::~CInputRuleHeightRangeDlg() = default;

BOOL CInputRuleHeightRangeDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // The new range starts as the old one, so OK without typing gives back the old range, provided
    // that its bottom is below its top.
    m_nNewBottom = m_nOldBottom;
    m_nNewTop = m_nOldTop;
    // The edits must be attached to their controls before the input limits are set and before OnOK
    // reads through them.
    m_editBottom.SubclassDlgItem(IDC_NEW_BOTTOM, this);
    m_editTop.SubclassDlgItem(IDC_NEW_TOP, this);
    m_editBottom.SetInputSInt(m_nNewBottom, -kHeightLimit, kHeightLimit, 0, 1, nullptr);
    m_editTop.SetInputSInt(m_nNewTop, -kHeightLimit, kHeightLimit, 0, 1, nullptr);
    const std::pair<UINT, int> shown[] = {
        {IDC_OLD_BOTTOM, m_nOldBottom}, {IDC_OLD_TOP, m_nOldTop}, {IDC_NEW_BOTTOM, m_nNewBottom}, {IDC_NEW_TOP, m_nNewTop}};
    for (const auto& [id, value] : shown) {
        CString text;
        text.Format(L"%d", value);
        if (CWnd* edit = GetDlgItem(id)) edit->SetWindowText(text);
    }
    return TRUE;
}

void CInputRuleHeightRangeDlg::OnOK() {
    // An emptied edit keeps the member's last value. After a refused OK that is the pair just
    // read, not the old range, so the new values count only once the dialog returned IDOK.
    m_nNewBottom = IntOf(&m_editBottom, m_nNewBottom);
    m_nNewTop = IntOf(&m_editTop, m_nNewTop);
    // Equal heights are refused too: 10 and 10 shows the message and leaves the dialog open, 10
    // and 11 closes it.
    if (m_nNewBottom >= m_nNewTop) {
        ::MessageBox(adsw_acadMainWnd(), L"结束高度必须大于起始高度。", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CAcUiDialog::OnOK();
}

} // namespace sawgutter
