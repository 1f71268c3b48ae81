#include "roadcore/frame/aboutdlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/frameicons.h"

#include "commonkit/fileutil.h"
#include "hostui/hostwnd.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "mfc/collections.h"
#include "ui/gdi.h"
#include "win/cursor.h"

#include <utility>

namespace roadframe {

namespace {

using platform::dialogstyle::kChild;
constexpr const wchar_t* kShowRecord = L"ShowRecord";

// The maker's pages behind the five links, in the order of kAboutLinkIds.
constexpr UINT kAboutLinkIds[5] = {CAboutDlg::IDC_HOME, CAboutDlg::IDC_SOFTWARE, CAboutDlg::IDC_FORUM,
                                   CAboutDlg::IDC_CONTACT, CAboutDlg::IDC_DEMO};
constexpr const wchar_t* kAboutLinkAddresses[5] = {
    L"http://www.tarvel.com/", L"http://www.tarvel.com/download/", L"http://bbs.tarvel.com/",
    L"mailto:support@tarvel.com", L"http://www.tarvel.com/demo/"};

const platform::ResourceRegistration
    kResources(
        {
            .dialogs =
                {{.id = CAboutDlg::IDD,
                  .caption = L"关于",
                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  .rect = {0, 0, 203, 290},
                  .fontName = L"宋体",
                  .fontSize = 9,
                  .controls =
                      {
                          {CAboutDlg::IDC_PICTURE, L"Static", L"", kChild | SS_BITMAP, {7, 7, 189, 60}},
                          {static_cast<UINT>(-1), L"Static", L"版本：", kChild | SS_LEFT, {10, 74, 30, 8}},
                          {CAboutDlg::IDC_RELEASE,
                           L"Edit",
                           L"",
                           kChild | ES_READONLY | ES_AUTOHSCROLL,
                           {42, 72, 150, 12}},
                          {CAboutDlg::IDC_HOME, L"Static", L"主页", kChild | SS_NOTIFY, {10, 90, 40, 8}},
                          {CAboutDlg::IDC_FORUM, L"Static", L"论坛", kChild | SS_NOTIFY, {55, 90, 40, 8}},
                          {CAboutDlg::IDC_CONTACT,
                           L"Static",
                           L"联系我们",
                           kChild | SS_NOTIFY,
                           {100, 90, 40, 8}},
                          {CAboutDlg::IDC_SOFTWARE,
                           L"Static",
                           L"软件下载",
                           kChild | SS_NOTIFY,
                           {10, 102, 40, 8}},
                          {CAboutDlg::IDC_DEMO, L"Static", L"演示下载", kChild | SS_NOTIFY, {55, 102, 40, 8}},
                          {CAboutDlg::IDC_FRAME, L"Static", L"", kChild | SS_BLACKFRAME, {7, 114, 189, 2}},
                          {CAboutDlg::IDC_RECORD_LABEL,
                           L"Static",
                           L"更新记录：",
                           kChild | SS_LEFT,
                           {10, 120, 60, 8}},
                          {CAboutDlg::IDC_RECORD,
                           L"Edit",
                           L"",
                           kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                           {7, 132, 189, 130}},
                          {IDOK,
                           L"Button",
                           L"关闭",
                           kChild | WS_TABSTOP | BS_DEFPUSHBUTTON,
                           {146, 269, 50, 14}},
                          {CAboutDlg::IDC_TOGGLE,
                           L"Button",
                           L"显示更新",
                           kChild | WS_TABSTOP | BS_PUSHBUTTON,
                           {90, 269, 50, 14}},
                      }}},
        });

// The rectangle of a control in the dialog's client coordinates.
RECT ControlRect(CWnd* dialog, int id) {
    RECT r{};
    if (CWnd* item = dialog->GetDlgItem(id)) {
        item->GetWindowRect(&r);
        dialog->ScreenToClient(&r);
    }
    return r;
}

void MoveControl(CWnd* dialog, int id, const RECT& r) {
    if (CWnd* item = dialog->GetDlgItem(id)) item->MoveWindow(&r);
}

} // namespace

AboutBoxContent RoadAboutContent() {
    AboutBoxContent content;
    const CVorlAppInfo* info = g_pVorlAppInfo;
    if (info != nullptr && info->IsProductQEL())
        content.caption = L"关于 Tarvel交通设施";
    else if (info != nullptr && !info->IsProductVORL())
        content.caption = L"关于 Tarvel";
    if (info != nullptr) content.release = info->Release();
    if (info != nullptr && *info->Location() != L'\0') content.historyPath.Format(L"%s\\Sys\\Update.Txt", info->Location());
    return content;
}

BEGIN_MESSAGE_MAP(CAboutDlg, CAcUiDialog)
ON_BN_CLICKED(CAboutDlg::IDC_TOGGLE, &CAboutDlg::OnToggleRecord)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent, HINSTANCE resources) : CAboutDlg(parent, resources, RoadAboutContent()) {}

CAboutDlg::CAboutDlg(CWnd* parent, HINSTANCE resources, AboutBoxContent content)
    : CAcUiDialog(IDD, parent, resources), m_content(std::move(content)) {}

CAboutDlg::~CAboutDlg() {
    if (m_picture != nullptr) ::DeleteObject(m_picture);
}

void CAboutDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    for (int i = 0; i < 5; ++i)
        DDX_Control(dx, static_cast<int>(kAboutLinkIds[i]), m_links[i]);
}

BOOL CAboutDlg::OnInitDialog() {
    SetDialogName(m_content.dialogName);
    CAcUiDialog::OnInitDialog();
    m_frameRect = ControlRect(this, IDC_FRAME);
    m_closeRect = ControlRect(this, IDOK);
    m_toggleRect = ControlRect(this, IDC_TOGGLE);
    // The full size from the template: the host may have kept a folded one
    // under the dialog's name.
    if (const platform::DialogTemplate* t = platform::FindDialogResource(m_hResourceModule, IDD)) {
        m_dialogRect = RECT{0, 0, t->rect.cx, t->rect.cy};
        MapDialogRect(&m_dialogRect);
    } else {
        GetWindowRect(&m_dialogRect);
    }
    if (CWnd* frame = GetDlgItem(IDC_FRAME)) frame->ShowWindow(SW_HIDE);

    const UINT icon = m_content.icon != 0 ? m_content.icon : EditionIcon(g_pVorlAppInfo);
    if (HICON loaded = LoadIcon(m_hResourceModule, MAKEINTRESOURCE(icon))) {
        SetIcon(loaded, TRUE);
        SetIcon(loaded, FALSE);
    }
    if (!m_content.caption.IsEmpty()) SetWindowText(m_content.caption);
    // The picture is data of the installation, never code: a bitmap file.
    if (!m_content.picturePath.IsEmpty()) {
        m_picture = static_cast<HBITMAP>(::LoadImage(nullptr, m_content.picturePath, IMAGE_BITMAP, 0, 0,
                                                     LR_LOADFROMFILE | LR_LOADMAP3DCOLORS));
        if (m_picture != nullptr)
            if (auto* picture = static_cast<CStatic*>(GetDlgItem(IDC_PICTURE))) picture->SetBitmap(m_picture);
    }
    if (m_picture == nullptr && !m_content.pictureMissingText.IsEmpty())
        if (CWnd* picture = GetDlgItem(IDC_PICTURE)) {
            picture->ModifyStyle(SS_TYPEMASK, SS_CENTER | SS_CENTERIMAGE);
            picture->SetWindowText(m_content.pictureMissingText);
        }
    for (int i = 0; i < 5; ++i) {
        m_links[i].SetURL(kAboutLinkAddresses[i]);
        m_links[i].SetUnderline(CHyperLink::ulHover);
    }
    SetDlgItemText(IDC_RELEASE, m_content.release);
    LoadUpdateHistory();
    SetDlgItemText(IDC_RECORD, m_recordText);

    DWORD shown = 0;
    m_shown = GetDialogData(kShowRecord, shown) && shown == 1;
    ApplyRecordVisibility();
    return TRUE;
}

void CAboutDlg::LoadUpdateHistory() {
    m_recordText.Empty();
    if (m_content.historyPath.IsEmpty()) return;
    CStringArray lines;
    if (KV::ReadTextFileToStringArray2(m_content.historyPath, lines, true, nullptr, nullptr) != 0) return;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        m_recordText += lines[i] + L"\r\n";
}

void CAboutDlg::ApplyRecordVisibility() {
    const int show = m_shown ? SW_SHOW : SW_HIDE;
    for (int id : {IDC_RECORD_LABEL, IDC_RECORD})
        if (CWnd* item = GetDlgItem(id)) item->ShowWindow(show);
    SetDlgItemText(IDC_TOGGLE, m_shown ? L"隐藏更新" : L"显示更新");
    RECT close = m_closeRect, toggle = m_toggleRect;
    int height = m_dialogRect.bottom - m_dialogRect.top;
    if (!m_shown) {
        // The dialog ends below the picture frame, the buttons just under it.
        const int up = close.top - m_frameRect.bottom;
        if (up > 0) {
            height -= up;
            close.top -= up;
            close.bottom -= up;
            toggle.top -= up;
            toggle.bottom -= up;
        }
    }
    // Where the dialog is now, with the height it needs.
    RECT window{};
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, m_dialogRect.right - m_dialogRect.left, height);
    MoveControl(this, IDOK, close);
    MoveControl(this, IDC_TOGGLE, toggle);
}

void CAboutDlg::OnToggleRecord() {
    m_shown = !m_shown;
    ApplyRecordVisibility();
}

void CAboutDlg::OnOK() {
    SetDialogData(kShowRecord, static_cast<DWORD>(m_shown ? 1 : 0));
    CAcUiDialog::OnOK();
}

void ShowAboutBox(HINSTANCE resources) {
    CAboutDlg dialog(acedGetAcadFrame(), resources);
    dialog.DoModal();
}

} // namespace roadframe
