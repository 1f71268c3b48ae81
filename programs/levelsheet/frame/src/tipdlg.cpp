#include "levelsheet/frame/tipdlg.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "commonkit/message.h"
#include "ui/app.h"
#include "ui/gdi.h"

#include <ctime>

namespace {

using namespace platform::dialogstyle;

constexpr const wchar_t* kTipSection = L"Tip";
constexpr UINT kLongestTipLine = 1000;
constexpr UINT IDS_DID_YOU_KNOW = 106, IDS_NO_TIPS_FILE = 107, IDS_TIPS_TROUBLE = 108;

const platform::ResourceRegistration kTipResources({
    .strings = {{IDS_DID_YOU_KNOW, L"你知道吗..."},
                {IDS_NO_TIPS_FILE, L"Tips file does not exist in the prescribed directory"},
                {IDS_TIPS_TROUBLE, L"Trouble reading the tips file"}},
    .dialogs = {{.id = CTipDayDlg::IDD,
                 .caption = L"每日一贴",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 230, 130},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {CTipDayDlg::IDC_PICTURE, L"Static", L"", kChild, {7, 7, 216, 90}},
                     {CTipDayDlg::IDC_TIP, L"Static", L"", kChild, {40, 30, 176, 60}},
                     {CTipDayDlg::IDC_STARTUP, L"Button", L"启动时显示", kCheck | WS_GROUP, {7, 108, 70, 10}},
                     {CTipDayDlg::IDC_NEXT, L"Button", L"下一条", kButton, {110, 106, 50, 14}},
                     {IDOK, L"Button", L"关闭", kButton | BS_DEFPUSHBUTTON, {168, 106, 50, 14}},
                 }}},
});

CString Text(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// A line the tips skip: it begins with a blank, a tab, a line end or ";".
bool Skipped(const wchar_t* line) {
    return line[0] == L' ' || line[0] == L'\t' || line[0] == L'\r' || line[0] == L'\n' || line[0] == L';' || !line[0];
}

} // namespace

BEGIN_MESSAGE_MAP(CTipDayDlg, CDialog)
ON_BN_CLICKED(CTipDayDlg::IDC_NEXT, &CTipDayDlg::OnNextTip)
ON_WM_PAINT()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CTipDayDlg::CTipDayDlg(const CString& tipsPath, CWnd* parent) : CDialog(IDD, parent) {
    CWinApp* app = AfxGetApp();
    m_bStartup = app && app->GetProfileInt(kTipSection, L"StartUp", 0) ? FALSE : TRUE;
    const UINT position = app ? app->GetProfileInt(kTipSection, L"FilePos", 0) : 0;
    auto file = std::make_unique<CStdioFile>();
    if (tipsPath.IsEmpty() || !file->Open(tipsPath, CFile::modeRead | CFile::typeText)) {
        m_strTip = Text(IDS_NO_TIPS_FILE);
        return;
    }
    m_file = std::move(file);
    CFileStatus status;
    CString stamp;
    if (m_file->GetStatus(status)) {
        const std::time_t written = status.m_mtime.GetTime();
        char text[64] = {};
        if (ctime_r(&written, text)) stamp = CString(text);
        stamp.TrimRight(L" \r\n");
    }
    ULONGLONG start = position;
    if (app && stamp != app->GetProfileString(kTipSection, L"TimeStamp", L"")) {
        app->WriteProfileString(kTipSection, L"TimeStamp", stamp);
        start = 0;
    }
    try {
        m_file->Seek(static_cast<LONGLONG>(start), CFile::begin);
    } catch (CFileException* error) {
        error->Delete();
        KV::ShowMessage(nullptr, Text(IDS_TIPS_TROUBLE), L"X");
        return;
    }
    GetNextTipString(m_strTip);
}

CTipDayDlg::~CTipDayDlg() {
    if (!m_file) return;
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kTipSection, L"FilePos", static_cast<int>(m_file->GetPosition()));
    m_file->Close();
}

void CTipDayDlg::GetNextTipString(CString& next) {
    next.Empty();
    if (!m_file) return;
    wchar_t line[kLongestTipLine] = {};
    // One pass over the file at most: a file of skipped lines gives no tip.
    bool rewound = false;
    for (;;) {
        if (!m_file->ReadString(line, kLongestTipLine)) {
            if (rewound) return;
            rewound = true;
            try {
                m_file->Seek(0, CFile::begin);
            } catch (CFileException* error) {
                error->Delete();
                KV::ShowMessage(GetSafeHwnd(), Text(IDS_TIPS_TROUBLE), L"X");
                return;
            }
            continue;
        }
        if (!Skipped(line)) break;
    }
    next = line;
}

void CTipDayDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_STARTUP, m_bStartup);
    DDX_Text(dx, IDC_TIP, m_strTip);
}

BOOL CTipDayDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_file) GetDlgItem(IDC_NEXT)->EnableWindow(FALSE);
    return TRUE;
}

void CTipDayDlg::OnNextTip() {
    GetNextTipString(m_strTip);
    UpdateData(FALSE);
}

void CTipDayDlg::OnOK() {
    UpdateData(TRUE);
    CDialog::OnOK();
    if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kTipSection, L"StartUp", m_bStartup ? 0 : 1);
}

void CTipDayDlg::OnPaint() {
    CPaintDC dc(this);
    CWnd* picture = GetDlgItem(IDC_PICTURE);
    if (!picture) return;
    CRect r;
    picture->GetWindowRect(&r);
    ScreenToClient(&r);
    dc.FillSolidRect(&r, RGB(255, 255, 255));
    const CString title = Text(IDS_DID_YOU_KNOW);
    const CSize size = dc.GetTextExtent(title);
    dc.TextOut(r.left + 30, r.top + (30 - static_cast<int>(size.cy)) / 2, title);
}

HBRUSH CTipDayDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    if (wnd && wnd->GetDlgCtrlID() == IDC_TIP) return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}
