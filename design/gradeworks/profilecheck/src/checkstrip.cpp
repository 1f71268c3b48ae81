#include "gradeworks/profilecheck/checkstrip.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"

namespace {

// The strip sits this many pixels left of and below the owner's client area.
constexpr int kCheckStripGap = 3;

const platform::ResourceRegistration kCheckStripResources({
    .dialogs = {{.id = CZDMCheckDlg::IDD,
                 .caption = L"",
                 .style = WS_POPUP,
                 .rect = {0, 0, 595, 53},
                 .fontName = L"MS Shell Dlg",
                 .fontSize = 8,
                 .controls = {{CZDMCheckDlg::IDC_TEXT, L"Edit", L"",
                               platform::dialogstyle::kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                                   ES_AUTOVSCROLL,
                               {0, 0, 595, 53}}}}},
});

} // namespace

BEGIN_MESSAGE_MAP(CZDMCheckDlg, CAcUiDialog)
ON_MESSAGE(CZDMCheckDlg::kPlaceMessage, &CZDMCheckDlg::OnPlace)
END_MESSAGE_MAP()

CZDMCheckDlg::CZDMCheckDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

void CZDMCheckDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEXT, m_strText);
}

BOOL CZDMCheckDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    return TRUE;
}

LRESULT CZDMCheckDlg::OnPlace(WPARAM, LPARAM lParam) {
    const auto* owner = reinterpret_cast<const RECT*>(lParam);
    if (owner == nullptr) return 0;
    SetWindowPos(nullptr, owner->left - kCheckStripGap, owner->bottom + kCheckStripGap, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}
