#include "haulplan/frame/mainframe.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include "haulplan/doc/haulplandoc.h"
#include "haulplan/frame/eastatusbar.h"

#include "base/dib.h"
#include "base/iconfile.h"
#include "base/resources.h"
#include "ui/commdlg.h"
#include "ui/menu.h"
#include "ui/toolbar.h"
#include "win/cursor.h"
#include "win/msgbox.h"
#include "win/resource.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

namespace {
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_DOCUMENT_MENU = 129;
constexpr UINT IDR_COMMAND_ICONS = 130;
constexpr UINT IDB_APPLICATION_BUTTON = 132;
constexpr UINT IDB_PANE_ICONS = 139;
constexpr UINT ID_FILE_SAVE_FALLBACK = 57603;
constexpr const wchar_t* kFrameClass = L"XTPMainFrame";
// A static control shown at its own size.
constexpr DWORD kRealSizeControl = 0x40;

// The ribbon: tabs, their groups and the controls of each group.
struct RibbonControl {
    UINT id;
    XTPControlType type = xtpControlButton;
    std::vector<UINT> popup = {};
    bool newBlock = false;
};
struct RibbonGroup {
    UINT id;
    std::vector<RibbonControl> controls;
};
struct RibbonTab {
    UINT id;
    std::vector<RibbonGroup> groups;
};

const std::vector<RibbonTab>& RibbonLayout() {
    static const std::vector<RibbonTab> tabs = {
        {135,
         {{136,
           {{57600},
            {57601},
            {57602},
            {57603, xtpControlSplitButtonPopup, {57603, 57604}},
            {57607, xtpControlSplitButtonPopup, {57607, 57606}, true}}}}},
        {145,
         {{164, {{32810}}},
          {146, {{32778}, {32772}, {32773}, {32774}}},
          {32775, {{32776}, {32777}}}}},
        {147,
         {{32792, {{32785}, {32786}, {32787}, {32788}}},
          {32793, {{32790}, {32791}}},
          {61446, {{32814}}}}},
        {148, {{149, {{152}}}, {150, {{158}}}}},
        {162, {{163, {{32803}, {32804, xtpControlRadioButton}, {32808, xtpControlRadioButton}}}}},
        {155, {{160, {{57652}, {57650}, {57651}, {57649}}}}},
        {159, {{161, {{57664}, {32800}}}}},
    };
    return tabs;
}

// A 24-bit bitmap file of `width` × `height` in one colour, with a
// `border`-coloured frame around each 16-pixel-wide image.
std::vector<BYTE> PlainBitmap(int width, int height, COLORREF fill, COLORREF border) {
    platform::DibImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = x % 16 == 0 || x % 16 == 15 || y == 0 || y == height - 1;
            const COLORREF c = edge ? border : fill;
            image.pixels.push_back(std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c));
        }
    return platform::BitmapFileBytes(image, 24);
}

// The program's icon: a blue heap over a dug-out trench, on transparent.
std::vector<BYTE> ProgramIcon() {
    return platform::IconFileBytes(32, 32, [](int x, int y) -> std::uint32_t {
        const bool heap = y >= 6 && y < 16 && x >= 16 - (y - 6) && x <= 15 + (y - 6);
        const bool trench = y >= 20 && y < 27 && x >= 4 && x < 28 && !(y < 25 && x >= 8 && x < 24);
        return heap || trench ? 0xFF0054A6u : 0u;
    });
}

// The frame's own strings: the ribbon's tab and group captions, and the
// framework's commands on the ribbon ("prompt\ncaption"); the application
// button's image and the two pane icons on the transparent green.
const platform::ResourceRegistration kResources({
    .strings = {{135, L"文件(&F)"},
                {136, L"文件"},
                {145, L"数据录入(&I)"},
                {164, L"绘制"},
                {146, L"数据录入"},
                {32775, L"文件读入"},
                {147, L"调配(&A)"},
                {32792, L"弃土坑借土坑"},
                {32793, L"调配原则"},
                {148, L"出表(&T)"},
                {149, L"表1"},
                {150, L"表2"},
                {162, L"设置(&S)"},
                {163, L"颜色"},
                {155, L"窗口(&W)"},
                {160, L"窗口查看"},
                {159, L"帮助(&H)"},
                {161, L"帮助"},
                {57600, L"建立新文档\n新建"},
                {57601, L"打开一个现有文档\n打开"},
                {57602, L"关闭活动文档\n关闭"},
                {57603, L"保存活动文档\n保存"},
                {57604, L"用新名称保存活动文档\n另存为"},
                {57606, L"改变打印机及打印选项\n打印设置"},
                {57607, L"打印活动文档\n打印"},
                {57649, L"将图标排列在窗口底部\n排列图标"},
                {57650, L"以重叠方式排列窗口\n层叠窗口"},
                {57651, L"以平铺方式排列窗口\n平行窗口"},
                {57652, L"以竖直方式排列窗口\n竖直窗口"}},
    .binaries = {ui::ToolBarResource(IDR_COMMAND_ICONS, {57600, 57601, 57603, ID_SEPARATOR, 57607, 32810, 32778,
                                                         32772, 32773, 32774, 32776, 32777, 32785, 32786, 32787,
                                                         32788, 32790, 32791, 32814, 152, 158, 32803, 32804,
                                                         32808, 57664, 32800}),
                 {.type = RT_BITMAP, .name = IDB_APPLICATION_BUTTON,
                  .bytes = PlainBitmap(32, 32, RGB(255, 255, 255), RGB(0, 84, 166))},
                 {.type = RT_BITMAP, .name = IDB_PANE_ICONS,
                  .bytes = PlainBitmap(32, 16, RGB(0, 255, 0), RGB(0, 84, 166))},
                 {.type = RT_GROUP_ICON, .name = MAKEINTRESOURCE(IDR_MAINFRAME), .bytes = ProgramIcon()}},
});

void ShowMessage(HWND owner, const wchar_t* text) {
    ::MessageBox(owner, text, L"Tarvel提示", MB_OK);
}

std::wstring Format3(double value) {
    wchar_t text[64];
    std::swprintf(text, sizeof text / sizeof text[0], L"%.3f", value);
    return text;
}

// The six cells of a record's row.
std::vector<std::wstring> RowCells(int index, const HaulRecord& record) {
    return {std::to_wstring(index + 1), record.source,          record.target,
            Format3(record.soil),       Format3(record.rock), Format3(record.distance)};
}

OperationListRow ReadRow(const std::vector<std::wstring>& cells) {
    OperationListRow row;
    // The cells RowCells wrote (no number: 0).
    row.number = 0;
    KV::ReadWholeInt(cells[0].c_str(), row.number);
    row.source = cells[1];
    row.target = cells[2];
    for (auto [cell, value] : {std::pair{3, &row.soil}, std::pair{4, &row.rock}, std::pair{5, &row.distance}}) {
        *value = 0;
        KV::ReadPlainNumber(cells[static_cast<std::size_t>(cell)].c_str(), *value);
    }
    return row;
}
} // namespace

namespace haulplan {

IMPLEMENT_DYNCREATE(CMainFrame, CXTPMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CXTPMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_SHOWWINDOW()
ON_MESSAGE(XTPWM_DOCKINGPANE_NOTIFY, &CMainFrame::OnDockingPaneNotify)
ON_COMMAND(ID_FILE_OPEN, &CMainFrame::OnFileOpen)
ON_COMMAND(ID_FILE_SAVE_FALLBACK, &CMainFrame::OnFileSave)
ON_COMMAND(XTP_ID_CUSTOMIZE, &CMainFrame::OnCustomize)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CXTPMDIFrameWnd::PreCreateWindow(cs)) return FALSE;
    // The frame's own class: double clicks and the program's icon.
    cs.lpszClass = kFrameClass;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = ::LoadIcon(kResources.Module(), MAKEINTRESOURCE(IDR_MAINFRAME));
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kFrameClass;
    return AfxRegisterClass(&wc);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CXTPMDIFrameWnd::OnCreate(cs) == -1) return -1;

    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    CEaStatusBar& statusBar = TheStatusBar();
    if (!statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                          AFX_IDW_STATUS_BAR))
        return -1;
    if (!statusBar.SetIndicators(indicators, 4)) return -1;
    statusBar.CreateBoxes();

    if (!InitCommandBars()) return -1;
    CXTPCommandBars* bars = GetCommandBars();
    if (!bars) return -1;
    bars->SetTheme(xtpThemeRibbon);

    CXTPToolTipContext* tips = bars->GetToolTipContext();
    tips->SetStyle(xtpToolTipOffice2007);
    tips->SetMargin(CRect(2, 2, 2, 2));
    tips->SetMaxTipWidth(180);
    tips->SetFont(bars->GetPaintManager()->GetRegularFont());
    bars->GetShortcutManager()->SetAccelerators(IDR_MAINFRAME);

    if (!bars->GetImageManager()->SetIcons(IDR_COMMAND_ICONS)) ShowMessage(m_hWnd, L"设置大图标失败!");
    bars->GetImageManager()->SetIcon(IDB_APPLICATION_BUTTON, IDB_APPLICATION_BUTTON);

    if (!BuildRibbon()) return -1;

    m_tabWorkspace.Attach(this, TRUE);

    m_paneManager.InstallDockingPanes(this);
    m_paneManager.SetTheme(xtpPaneThemeOffice2007);
    CXTPDockingPane* operations =
        m_paneManager.CreatePane(kOperationPane, CRect(0, 0, 500, 150), xtpPaneDockBottom);
    m_paneManager.CreatePane(kMiniMapPane, CRect(0, 0, 200, 150), xtpPaneDockRight, operations);
    static const int paneIcons[] = {static_cast<int>(kOperationPane), static_cast<int>(kMiniMapPane)};
    m_paneManager.SetIcons(IDB_PANE_ICONS, paneIcons, 2, RGB(0, 255, 0));
    return 0;
}

bool CMainFrame::BuildRibbon() {
    // The ribbon takes the place of the menu bar: its application button
    // pops up the menu's first popup.
    CMenu menu;
    menu.LoadMenu(IDR_MAINFRAME);
    CXTPRibbonBar* ribbon = GetCommandBars()->AddRibbonBar(L"The Ribbon");
    if (!ribbon) {
        menu.DestroyMenu();
        return false;
    }
    CXTPControl* application = ribbon->AddSystemButton();
    if (CMenu* file = menu.GetSafeHmenu() ? menu.GetSubMenu(0) : nullptr) {
        CString caption;
        menu.GetMenuString(0, caption, MF_BYPOSITION);
        application->SetCaption(caption);
        application->SetCommandBar(file);
    }
    application->SetIconId(static_cast<int>(IDB_APPLICATION_BUTTON));

    for (const RibbonTab& tabRow : RibbonLayout()) {
        CXTPRibbonTab* tab = ribbon->AddTab(static_cast<int>(tabRow.id));
        for (const RibbonGroup& groupRow : tabRow.groups) {
            CXTPRibbonGroup* group = tab->AddGroup(static_cast<int>(groupRow.id));
            for (const RibbonControl& row : groupRow.controls) {
                CXTPControl* control = group->Add(row.type, static_cast<int>(row.id));
                control->SetBeginGroup(row.newBlock);
                if (CXTPControls* popup = control->GetControls())
                    for (UINT id : row.popup)
                        popup->Add(xtpControlButton, static_cast<int>(id));
            }
        }
    }
    return true;
}

LRESULT CMainFrame::OnDockingPaneNotify(WPARAM wParam, LPARAM lParam) {
    if (wParam != XTP_DPN_SHOWWINDOW) return 0;
    auto* pane = reinterpret_cast<CXTPDockingPane*>(lParam);
    if (!pane) return 0;
    if (pane->GetChild()) return 1;
    switch (pane->GetID()) {
    case kOperationPane:
        if (!m_wndOperationList.GetSafeHwnd()) {
            if (!m_wndOperationList.Create(WS_CHILD | LVS_REPORT | LVS_SINGLESEL | LVS_SHAREIMAGELISTS,
                                           CRect(0, 0, 0, 0), this, 0))
                return 1;
            static const std::pair<const wchar_t*, int> columns[] = {
                {L"操作", 60}, {L"从", 150}, {L"到", 150}, {L"土", 100}, {L"石", 100}, {L"运距", 80}};
            int index = 0;
            for (const auto& [heading, width] : columns)
                m_wndOperationList.InsertColumn(index++, heading, LVCFMT_LEFT, width);
            // What was published before the window existed.
            if (m_hasPending) {
                FillOperationList(m_pendingRecords);
            } else if (CMDIChildWnd* child = MDIGetActive()) {
                if (auto* doc = dynamic_cast<CHaulplanDoc*>(child->GetActiveDocument()))
                    if (CAllocationManager* model = doc->GetAllocationManager())
                        FillOperationList(model->GetHaulRecords());
            }
            m_pendingRecords.clear();
            m_hasPending = false;
        }
        pane->Attach(&m_wndOperationList);
        return 1;
    case kMiniMapPane:
        if (!m_wndMiniMap.GetSafeHwnd() &&
            !m_wndMiniMap.Create(L"test", WS_CHILD | SS_BLACKRECT | kRealSizeControl, CRect(0, 0, 0, 0), this, 0))
            return 1; // the pane stays empty
        pane->Attach(&m_wndMiniMap);
        return 1;
    default:
        return 1;
    }
}

void CMainFrame::OnShowWindow(BOOL show, UINT status) {
    CXTPMDIFrameWnd::OnShowWindow(show, status);
    // The open panes ask for their windows the first time the frame shows.
    if (show) m_paneManager.UpdatePanes();
}

void CMainFrame::FillOperationList(const std::vector<HaulRecord>& records) {
    m_wndOperationList.DeleteAllItems();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::vector<std::wstring> cells = RowCells(static_cast<int>(i), records[i]);
        const int row = m_wndOperationList.InsertItem(static_cast<int>(i), cells[0].c_str());
        for (int column = 1; column < 6; ++column)
            m_wndOperationList.SetItemText(row, column, cells[static_cast<std::size_t>(column)].c_str());
    }
}

void CMainFrame::RefreshOperationList(const std::vector<HaulRecord>& records) {
    if (m_wndOperationList.GetSafeHwnd()) {
        FillOperationList(records);
        return;
    }
    m_pendingRecords = records;
    m_hasPending = true;
}

void CMainFrame::ReadOperationList(std::vector<OperationListRow>& rows) const {
    if (!m_wndOperationList.GetSafeHwnd()) {
        for (std::size_t i = 0; i < m_pendingRecords.size(); ++i)
            rows.push_back(ReadRow(RowCells(static_cast<int>(i), m_pendingRecords[i])));
        return;
    }
    for (int i = 0; i < m_wndOperationList.GetItemCount(); ++i) {
        std::vector<std::wstring> cells;
        for (int column = 0; column < 6; ++column)
            cells.push_back(m_wndOperationList.GetItemText(i, column).GetString());
        rows.push_back(ReadRow(cells));
    }
}

void CMainFrame::ClearOperationList() {
    if (m_wndOperationList.GetSafeHwnd()) m_wndOperationList.DeleteAllItems();
    m_pendingRecords.clear();
    m_hasPending = true;
}

void CMainFrame::SetMiniMapScene(CDbDatabase* scene) {
    m_wndMiniMap.SetDatabase(scene);
}

void CMainFrame::SetCursorText(float x, float y, float z) {
    TheStatusBar().SetCursorText(x, y, z);
}

void CMainFrame::SetPrincipleText(int flag) {
    TheStatusBar().SetPrincipleText(flag);
}

CKVListCtrl* CMainFrame::GetOperationList() {
    return m_wndOperationList.GetSafeHwnd() ? &m_wndOperationList : nullptr;
}

CAllocationMiniMapWnd* CMainFrame::GetMiniMap() {
    return m_wndMiniMap.GetSafeHwnd() ? &m_wndMiniMap : nullptr;
}

void CMainFrame::OnClose() {
    if (CXTPCommandBars* bars = GetCommandBars()) bars->SaveCommandBars(L"CommandBars");
    CXTPDockingPaneLayout layout(&m_paneManager);
    m_paneManager.GetLayout(&layout);
    layout.Save(L"NormalLayout");
    CXTPMDIFrameWnd::OnClose();
}

void CMainFrame::OnFileOpen() {
    CFileDialog dialog(TRUE, L"ewh", nullptr, OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
                       L"土石方调配文件(*.ewh)|*.ewh|", nullptr);
    if (dialog.DoModal() != IDOK) return;
    if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(dialog.GetPathName());
}

void CMainFrame::OnFileSave() {
    ShowMessage(m_hWnd, L"存储");
}

void CMainFrame::OnCustomize() {
    CXTPCommandBars* bars = GetCommandBars();
    if (!bars) return;
    CXTPCustomizeKeyboardPage keyboard(bars);
    CXTPCustomizeOptionsPage options(bars);
    CXTPCustomizeSheet sheet(bars);
    sheet.AddPage(&keyboard);
    sheet.AddPage(&options);
    CMenu menu;
    if (menu.LoadMenu(IDR_DOCUMENT_MENU)) sheet.GetCommandsPage()->InsertCategories(&menu);
    sheet.GetCommandsPage()->InsertAllCommandsCategory();
    sheet.GetCommandsPage()->InsertNewMenuCategory();
    sheet.DoModal();
}

} // namespace haulplan
