// The plan drawing dialog (planzzcdlg.h).
#include "sawgutter/dialogs/planzzcdlg.h"
#include "sawgutter/sketch/gutterops.h"
#include "sawgutter/sketch/sketchentity.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/blocklibrary.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/markdialogs.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"
#include "ui/menu.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <algorithm>

namespace sawgutter {

namespace {

using PlanDlg = CDrawZZCOnPlaneDlg;
const wchar_t* const kFilesCategory = L"锯齿形街沟设计结果文件";
// The number of file rows the grid starts with. More can be added from its context menu.
constexpr int kFirstItems = 4;
// The share of the grid's width given to the caption column.
constexpr double kDivider = 0.2;
// The label's leader: its first leg rises this far right and up.
constexpr double kLeader = 5;

// Builds the dialog and the grid's context menu in memory. The preview boxes are plain static
// controls that show the block's name as text.
platform::ResourceTable PlanTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = PlanDlg::IDD,
                               .caption = L"平面绘制街沟",
                               .style = kModal,
                               .rect = {0, 0, 300, 220},
                               .fontName = L"宋体",
                               .fontSize = 9};
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    const DWORD radio = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON;
    const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
    add(PlanDlg::IDC_GRID_FRAME, L"Static", L"", kChild, {7, 7, 286, 80});
    add(static_cast<UINT>(-1), L"Button", L"标注样式", kChild | BS_GROUPBOX, {7, 92, 140, 100});
    // WS_GROUP on the first radio button starts the group in which the two types exclude each
    // other.
    add(PlanDlg::IDC_TYPE2, L"Button", L"Ⅱ型雨水口", radio | WS_GROUP, {12, 104, 60, 10});
    add(PlanDlg::IDC_TYPE3, L"Button", L"Ⅲ型雨水口", radio, {80, 104, 60, 10});
    add(static_cast<UINT>(-1), L"Static", L"图例:", kChild, {12, 118, 30, 8});
    add(PlanDlg::IDC_PREVIEW2, L"Static", L"", kChild | WS_BORDER, {12, 128, 60, 40});
    add(PlanDlg::IDC_PREVIEW3, L"Static", L"", kChild | WS_BORDER, {80, 128, 60, 40});
    add(PlanDlg::IDC_CHOOSE2, L"Button", L"选择图例", kButton, {12, 172, 60, 14});
    add(PlanDlg::IDC_CHOOSE3, L"Button", L"选择图例", kButton, {80, 172, 60, 14});
    add(PlanDlg::IDC_DRAW_GULLY, L"Button", L"绘制雨水口", check, {155, 96, 80, 10});
    add(PlanDlg::IDC_GULLY_STAKE, L"Button", L"标注桩号", check, {165, 110, 60, 10});
    add(PlanDlg::IDC_GULLY_HEIGHT, L"Button", L"标注高程", check, {230, 110, 60, 10});
    add(PlanDlg::IDC_DRAW_SHED, L"Button", L"绘制分水点", check, {155, 126, 80, 10});
    add(PlanDlg::IDC_SHED_STAKE, L"Button", L"标注桩号", check, {165, 140, 60, 10});
    add(PlanDlg::IDC_SHED_HEIGHT, L"Button", L"标注高程", check, {230, 140, 60, 10});
    add(PlanDlg::IDC_REVERSE, L"Button", L"反方向绘制", check, {155, 156, 80, 10});
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {180, 199, 50, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {240, 199, 50, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    // The outer entry has no caption because it is never shown: OnGridNotify opens its submenu
    // directly as a popup.
    platform::MenuTemplate menu{.id = PlanDlg::IDM_FILES,
                                .items = {{L"", 0, MF_POPUP,
                                           {{L"增加文件", PlanDlg::ID_ADD_FILE}, {L"删除文件", PlanDlg::ID_DELETE_FILE}}}}};
    table.menus.push_back(std::move(menu));
    return table;
}

const platform::ResourceRegistration kPlanResources(PlanTemplate());

// Only a Yes answer counts as consent to go on.
bool Ask(const CString& text) {
    return ::MessageBox(adsw_acadMainWnd(), text, L"Tarvel提示", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Looks for the block library in the user's settings folder under several spellings. If none is
// there, the result is the path where it belongs, and OnInitDialog uses that as the target of its
// copy. Without application info only the bare file name is left.
CString Library() {
    if (g_pVorlAppInfo == nullptr) return kBlockLibrary;
    const CString folder = g_pVorlAppInfo->UserSettingsDir();
    for (const wchar_t* name : {L"zzcblocks.dwg", L"ZZCBlocks.dwg", L"ZZCBLOCKS.DWG"})
        if (KV::IsExist(folder + L"\\" + name)) return folder + L"\\" + name;
    return folder + L"\\" + kBlockLibrary;
}

} // namespace

// A result file item: its in-place button chooses a file.
class ResultFileItem : public CXTPPropertyGridItem {
public:
    // The dialog pointer is borrowed, not owned. It stays valid because the grid holding these
    // items is a member of that dialog.
    ResultFileItem(CDrawZZCOnPlaneDlg* dialog, const CString& caption, const CString& value)
        : CXTPPropertyGridItem(caption, value), m_dialog(dialog) {
        SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
        SetDescription(L"锯齿形街沟设计结果文件");
    }

protected:
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) override { m_dialog->PickFile(this); }

private:
    CDrawZZCOnPlaneDlg* m_dialog;
};

BEGIN_MESSAGE_MAP(CDrawZZCOnPlaneDlg, CAcUiDialog)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CDrawZZCOnPlaneDlg::OnGridNotify)
END_MESSAGE_MAP()

CDrawZZCOnPlaneDlg::CDrawZZCOnPlaneDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kPlanResources.Module()) {
    // The name under which GetDialogData and SetDialogData keep this dialog's settings between
    // runs.
    SetDialogName(L"sawgutter:CDrawZZCOnPlaneDlg");
}

CDrawZZCOnPlaneDlg::~CDrawZZCOnPlaneDlg() = default;

// The file rows are children of the grid's single category. The result is null until OnInitDialog
// has added it.
CXTPPropertyGridItem* CDrawZZCOnPlaneDlg::Files() const {
    return m_grid.GetCategoryCount() > 0 ? m_grid.GetCategory(0) : nullptr;
}

// Restores the remembered settings, fills the grid, makes sure a block library is at hand and only
// then shows the state in the controls.
BOOL CDrawZZCOnPlaneDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    const std::pair<const wchar_t*, bool*> flags[] = {
        {L"m_bDrawGully", &m_bDrawGully}, {L"m_bDimGullyStk", &m_bDimGullyStk}, {L"m_bDimGullyH", &m_bDimGullyH},
        {L"m_bDrawShed", &m_bDrawShed},   {L"m_bDimShedStk", &m_bDimShedStk},   {L"m_bDimShedH", &m_bDimShedH},
        {L"m_bReverseDraw", &m_bReverseDraw}};
    for (const auto& [key, field] : flags) {
        DWORD value = 0;
        // A key that was never saved leaves the field at its default.
        if (GetDialogData(key, value)) *field = value == 1;
    }
    DWORD type = 0;
    if (GetDialogData(L"m_nGullyType", type)) m_nGullyType = static_cast<int>(type);
    CString text;
    if (GetDialogData(L"m_strBlockNameType2", text)) m_strBlockNameType2 = text;
    if (GetDialogData(L"m_strBlockNameType3", text)) m_strBlockNameType3 = text;
    CString first;
    CString code;
    // The first row is prefilled with the result file named after the main stake code in the
    // project folder, but only if it exists.
    if (DL::GetMainStake(code) && !code.IsEmpty()) {
        CString folder;
        DL::GetCurPrjDir(folder);
        const CString path = folder + L"\\" + code + L".jg";
        if (KV::IsExist(path)) first = path;
    }
    CRect frame;
    if (CWnd* box = GetDlgItem(IDC_GRID_FRAME)) {
        // The static frame only marks the place for the grid. Its rectangle comes in screen
        // coordinates and must be converted, since a child window is placed in client coordinates.
        box->GetWindowRect(&frame);
        ScreenToClient(&frame);
    }
    m_grid.Create(frame, this, IDC_GRID);
    m_grid.ShowHelp(TRUE);
    m_grid.SetViewDivider(kDivider);
    CXTPPropertyGridItem* category = m_grid.AddCategory(kFilesCategory);
    category->SetDescription(L"请确保当前打开的图形与文件对应，否则将无法绘制。");
    for (int i = 1; i <= kFirstItems; ++i) {
        CString caption;
        caption.Format(L"文件%d", i);
        // The category takes over the new item, so it is not deleted here.
        CXTPPropertyGridItem* item = category->AddChildItem(new ResultFileItem(this, caption, i == 1 ? first : CString()));
        // Ids start at 1 and match the number in the caption. DeleteFile restores this after a
        // removal.
        item->SetID(static_cast<UINT>(i));
    }
    category->Expand();
    category->Select();
    m_strLibrary = Library();
    // On first use the user's folder has no library yet, so the shipped one is copied there. The
    // last argument of CopyFile makes it fail rather than overwrite an existing file.
    if (!KV::IsExist(m_strLibrary)) {
        const CString shipped = g_pVorlAppInfo != nullptr
                                    ? CString(g_pVorlAppInfo->Location()) + L"\\RuzidaRuruvar\\sys\\" + kBlockLibrary
                                    : CString(kBlockLibrary);
        if (!KV::IsExist(shipped)) {
            ::MessageBox(adsw_acadMainWnd(), L"错误：找不到文件：" + shipped + L"\n\n软件可能被破坏，请重新安装。",
                         L"Tarvel提示", MB_OK | MB_ICONERROR);
            return TRUE;
        }
        ::CopyFile(shipped, m_strLibrary, TRUE);
    }
    // A remembered block may be gone from the library, in which case the standard name takes its
    // place.
    if (!BlockPub::IsBlockExist(m_strLibrary, m_strBlockNameType2)) m_strBlockNameType2 = L"2型雨水口";
    if (!BlockPub::IsBlockExist(m_strLibrary, m_strBlockNameType3)) m_strBlockNameType3 = L"3型雨水口";
    ShowControls();
    Enable();
    return TRUE;
}

// Copies the fields into the controls, the reverse of ReadControls. Gully type 0 stands for the
// first radio button and any other value for the second.
void CDrawZZCOnPlaneDlg::ShowControls() {
    CheckRadioButton(IDC_TYPE2, IDC_TYPE3, m_nGullyType == 0 ? IDC_TYPE2 : IDC_TYPE3);
    const std::pair<UINT, bool> checks[] = {{IDC_DRAW_GULLY, m_bDrawGully}, {IDC_GULLY_STAKE, m_bDimGullyStk},
                                            {IDC_GULLY_HEIGHT, m_bDimGullyH}, {IDC_DRAW_SHED, m_bDrawShed},
                                            {IDC_SHED_STAKE, m_bDimShedStk},  {IDC_SHED_HEIGHT, m_bDimShedH},
                                            {IDC_REVERSE, m_bReverseDraw}};
    for (const auto& [id, on] : checks)
        CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* preview = GetDlgItem(IDC_PREVIEW2)) preview->SetWindowText(m_strBlockNameType2);
    if (CWnd* preview = GetDlgItem(IDC_PREVIEW3)) preview->SetWindowText(m_strBlockNameType3);
}

void CDrawZZCOnPlaneDlg::ReadControls() {
    m_nGullyType = IsDlgButtonChecked(IDC_TYPE3) ? 1 : 0;
    m_bDrawGully = IsDlgButtonChecked(IDC_DRAW_GULLY) != 0;
    m_bDimGullyStk = IsDlgButtonChecked(IDC_GULLY_STAKE) != 0;
    m_bDimGullyH = IsDlgButtonChecked(IDC_GULLY_HEIGHT) != 0;
    m_bDrawShed = IsDlgButtonChecked(IDC_DRAW_SHED) != 0;
    m_bDimShedStk = IsDlgButtonChecked(IDC_SHED_STAKE) != 0;
    m_bDimShedH = IsDlgButtonChecked(IDC_SHED_HEIGHT) != 0;
    m_bReverseDraw = IsDlgButtonChecked(IDC_REVERSE) != 0;
}

// Works from the controls and not from the fields, because the fields follow the check boxes only
// when OnOK calls ReadControls.
void CDrawZZCOnPlaneDlg::Enable() {
    const bool gully = IsDlgButtonChecked(IDC_DRAW_GULLY) != 0;
    const bool shed = IsDlgButtonChecked(IDC_DRAW_SHED) != 0;
    const bool type2 = IsDlgButtonChecked(IDC_TYPE3) == 0;
    // Label options need their symbol to be drawn, and only the chosen type's preview and button
    // are usable.
    const std::pair<UINT, bool> rules[] = {{IDC_GULLY_STAKE, gully}, {IDC_GULLY_HEIGHT, gully}, {IDC_SHED_STAKE, shed},
                                           {IDC_SHED_HEIGHT, shed},  {IDC_PREVIEW2, type2},     {IDC_CHOOSE2, type2},
                                           {IDC_PREVIEW3, !type2},   {IDC_CHOOSE3, !type2}};
    for (const auto& [id, on] : rules)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

BOOL CDrawZZCOnPlaneDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case IDC_TYPE2:
        case IDC_TYPE3:
        case IDC_DRAW_GULLY:
        case IDC_DRAW_SHED:
        case IDC_GULLY_STAKE:
        case IDC_GULLY_HEIGHT:
        case IDC_SHED_STAKE:
        case IDC_SHED_HEIGHT: {
            // Auto buttons have already switched when BN_CLICKED arrives, so Enable sees the new
            // state.
            const BOOL handled = CAcUiDialog::OnCommand(wParam, lParam);
            Enable();
            return handled;
        }
        case IDC_CHOOSE2:
        case IDC_CHOOSE3: {
            CString library = m_strLibrary;
            CString& name = id == IDC_CHOOSE2 ? m_strBlockNameType2 : m_strBlockNameType3;
            // The picker works on a copy, so the stored name changes only if it reports success.
            CString chosen = name;
            if (BlockPub::ShowSelectBlockDlg(library, chosen)) name = chosen;
            ShowControls();
            Enable();
            return TRUE;
        }
        default: break;
        }
    }
    // Commands from the popup menu carry 0 in the high word, the same value as BN_CLICKED. They
    // therefore pass through the switch above and reach these tests by its default case.
    if (id == ID_ADD_FILE) {
        AddFile();
        return TRUE;
    }
    if (id == ID_DELETE_FILE) {
        DeleteFile();
        return TRUE;
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

LRESULT CDrawZZCOnPlaneDlg::OnGridNotify(WPARAM wParam, LPARAM lParam) {
    if (wParam != XTP_PGN_RCLICK) return 0;
    // A right click does not have to fall on the selected row, so the row is selected first.
    // DeleteFile acts on the selection.
    if (lParam != 0) reinterpret_cast<CXTPPropertyGridItem*>(lParam)->Select();
    CMenu menu;
    if (!menu.LoadMenu(IDM_FILES)) return 0;
    POINT cursor{};
    GetCursorPos(&cursor);
    // The dialog is the menu's owner, so the chosen entry comes back through OnCommand.
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTALIGN, cursor.x, cursor.y, this);
    return 0;
}

void CDrawZZCOnPlaneDlg::AddFile() {
    CXTPPropertyGridItem* category = Files();
    if (category == nullptr) return;
    // The count plus one is a free number because the rows are always numbered without gaps.
    const int n = category->GetChildCount() + 1;
    CString caption;
    caption.Format(L"文件%d", n);
    auto* item = new CXTPPropertyGridItem(caption);
    item->SetID(static_cast<UINT>(n));
    category->AddChildItem(item);
}

void CDrawZZCOnPlaneDlg::DeleteFile() {
    CXTPPropertyGridItem* category = Files();
    CXTPPropertyGridItem* selected = m_grid.GetSelectedItem();
    // Only a row of the file category can go, not the category itself, and the last row stays.
    if (category == nullptr || selected == nullptr || selected->GetParentItem() != category ||
        category->GetChildCount() < 2)
        return;
    selected->Remove();
    // Closes the gap in the numbering. After the second of three rows is removed, the former third
    // becomes number 2.
    for (int i = 0; i < category->GetChildCount(); ++i) {
        CString caption;
        caption.Format(L"文件%d", i + 1);
        category->GetChild(i)->SetCaption(caption);
        category->GetChild(i)->SetID(static_cast<UINT>(i + 1));
    }
}

void CDrawZZCOnPlaneDlg::PickFile(CXTPPropertyGridItem* item) {
    CString code;
    DL::GetMainStake(code);
    CString chosen;
    // Any result other than 1 leaves the row's earlier path in place.
    if (KV::GetFileD(L"锯齿形街沟设计结果文件", code, L"jg", 0, chosen) == 1) item->SetValue(chosen);
}

// The keys must match those read in OnInitDialog, or a setting is not found again. Flags are
// stored as 1 or 0.
void CDrawZZCOnPlaneDlg::Remember() {
    const std::pair<const wchar_t*, bool> flags[] = {
        {L"m_bDrawGully", m_bDrawGully}, {L"m_bDimGullyStk", m_bDimGullyStk}, {L"m_bDimGullyH", m_bDimGullyH},
        {L"m_bDrawShed", m_bDrawShed},   {L"m_bDimShedStk", m_bDimShedStk},   {L"m_bDimShedH", m_bDimShedH},
        {L"m_bReverseDraw", m_bReverseDraw}};
    for (const auto& [key, on] : flags)
        SetDialogData(key, static_cast<DWORD>(on ? 1 : 0));
    SetDialogData(L"m_nGullyType", static_cast<DWORD>(m_nGullyType));
    SetDialogData(L"m_strBlockNameType2", m_strBlockNameType2);
    SetDialogData(L"m_strBlockNameType3", m_strBlockNameType3);
}

// Checks the choices and collects the paths while the dialog is open. Returning before the base
// call keeps it open so the user can correct the input.
void CDrawZZCOnPlaneDlg::OnOK() {
    ReadControls();
    if (!m_bDrawGully && !m_bDrawShed) {
        ::MessageBox(adsw_acadMainWnd(), L"绘制雨水口、绘制分水点，请至少选择一项。", L"Tarvel提示",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A label box can be ticked while disabled. Clearing its flag prevents labels without symbols,
    // and the cleared state is also what gets remembered.
    if (!m_bDrawGully) m_bDimGullyStk = m_bDimGullyH = false;
    if (!m_bDrawShed) m_bDimShedStk = m_bDimShedH = false;
    std::vector<CString> paths;
    if (CXTPPropertyGridItem* category = Files())
        for (int i = 0; i < category->GetChildCount(); ++i) {
            CString path = category->GetChild(i)->GetValue();
            path.Trim();
            // Empty rows are normal, as the grid starts with several, and are passed over without
            // a question.
            if (path.IsEmpty()) continue;
            if (!KV::IsExist(path) && !Ask(L"文件" + path + L"不存在。\n\n是否忽略该错误并继续绘制？")) return;
            paths.push_back(path);
        }
    if (paths.empty()) {
        ::MessageBox(adsw_acadMainWnd(), L"请选择锯齿形街沟结果文件。", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // From here on the controls are no longer needed: the drawing uses only the fields and the
    // collected paths.
    CAcUiDialog::OnOK();
    int drawn = 0;
    if (DrawFiles(paths, drawn)) {
        // Settings are kept only if the run was not broken off by the user.
        Remember();
        // A run that placed nothing (every file passed over, or none with a
        // gully or watershed on its road) says so.
        acutPrintf(drawn > 0 ? L"\n绘制完毕。" : L"\n没有绘制任何雨水口或分水点。");
    }
}

// Draws the files one after another. A file that cannot be read or whose road is missing is
// skipped if the user agrees. Otherwise the result is false, while symbols from earlier files stay
// in the drawing.
bool CDrawZZCOnPlaneDlg::DrawFiles(const std::vector<CString>& paths, int& drawn) {
    drawn = 0;
    AcDbObjectId block;
    // The block stays null when no gullies are wanted or when it could not be brought in, and
    // DrawOne checks for that.
    if (m_bDrawGully)
        BlockPub::InSertBlockFromDwgToCurDb(m_strLibrary, m_nGullyType == 0 ? m_strBlockNameType2 : m_strBlockNameType3,
                                            block);
    double height = 0;
    if (!DL::GetTextHeight(height)) height = 0;
    int decimals = 0;
    if (!DL::GetDimPrec(decimals)) decimals = 3;
    for (const CString& path : paths) {
        ZDM::CZZCData data;
        CString reason;
        if (!data.ReadFile(path, reason)) {
            if (!Ask(reason + L"\n\n是否忽略该错误并继续绘制？")) return false;
            continue;
        }
        CRoadStake road;
        // The stake code stored in the result file decides which road the points belong to.
        if (!road.Set(data.name, false)) {
            CString text;
            text.Format(L"错误：在当前图形中找不到桩号代号为：%s的道路。\n\n是否忽略该错误并继续绘制？", data.name.GetString());
            if (!Ask(text)) return false;
            continue;
        }
        drawn += DrawOne(data, block, height, decimals);
    }
    return true;
}

int CDrawZZCOnPlaneDlg::DrawOne(const ZDM::CZZCData& data, AcDbObjectId block, double textHeight, int decimals) {
    // A gully or watershed already on the plan at its place (drawn by the
    // layout or an earlier run) is replaced, not drawn a second time.
    std::vector<AcGePoint3d> places[2];
    for (const ZDM::CZZCSegMent& segment : data.segments)
        for (const ZDM::GullyOrShed& point : segment.points) {
            // Without a block no new gully can be placed, so the existing ones are not marked for
            // erasing either.
            if (point.gully ? !m_bDrawGully || block.isNull() : !m_bDrawShed) continue;
            CEntityOnPlane plan;
            plan.SetStake(point.stake);
            plan.SetStakeCode(data.name);
            plan.SetAxisOffset(AxisDistanceAt(point.stake, data.offsets));
            // The kind doubles as the array index, so both constants must stay within 0 and 1.
            if (plan.CalcPosition()) places[point.gully ? kGully : kWatershed].push_back(plan.GetPosition());
        }
    // All erasing is done before the first symbol is drawn, so nothing made by this run can be
    // mistaken for an old one.
    for (const int kind : {kWatershed, kGully})
        ErasePlanSymbolsAt(data.name, kind, places[kind]);
    int drawn = 0;
    for (const ZDM::CZZCSegMent& segment : data.segments)
        for (const ZDM::GullyOrShed& point : segment.points) {
            if (point.gully ? !m_bDrawGully : !m_bDrawShed) continue;
            const double distance = AxisDistanceAt(point.stake, data.offsets);
            CEntityOnPlane plan;
            plan.SetKind(point.gully ? kGully : kWatershed);
            plan.SetStake(point.stake);
            plan.SetElevation(point.second);
            plan.SetStakeCode(data.name);
            plan.SetAxisOffset(distance);
            plan.SetReversed(m_bReverseDraw);
            // A point that has no position on the road is reported and left out, and the rest of
            // the file goes on.
            if (!plan.CalcPosition()) {
                acutPrintf(L"\n桩号%.3f处的雨水口或分水点不在道路上，未绘制。", point.stake);
                continue;
            }
            if (!point.gully) {
                plan.Draw();
                ++drawn;
                if (m_bDimShedStk || m_bDimShedH)
                    Label(data.name, kWatershed, plan.GetPosition(), point.stake, point.second, m_bDimShedStk,
                          m_bDimShedH, textHeight, decimals);
            } else {
                if (block.isNull()) continue;
                auto* reference = new AcDbBlockReference(plan.GetPosition(), block);
                // The block follows the road's direction and is turned by half a circle on the
                // side with negative offset. Reverse drawing adds another half turn, so with both
                // the symbol faces as it would with neither.
                reference->setRotation(plan.GetRoadAngle() + (distance < 0 ? ge::kPi : 0) + (m_bReverseDraw ? ge::kPi : 0));
                AcDbObjectId id;
                // If the append fails, the drawing has not taken the reference and it must be
                // deleted here. After success the database owns it, and it only has to be closed.
                if (KV::Append(reference, id) != Acad::eOk) {
                    delete reference;
                    continue;
                }
                reference->close();
                // The data written below belongs to the inserted block, so its id has to be set
                // first.
                plan.SetEntityId(id);
                ++drawn;
                if (m_bDimGullyStk || m_bDimGullyH)
                    Label(data.name, kGully, plan.GetPosition(), point.stake, point.second, m_bDimGullyStk,
                          m_bDimGullyH, textHeight, decimals);
            }
            plan.WriteXdata();
        }
    return drawn;
}

// Draws a leader with a horizontal shelf, the stake above it and the elevation below. Each piece
// is tagged with the stake code, the kind and the symbol's place, which ties it to that symbol.
void CDrawZZCOnPlaneDlg::Label(const CString& stakeCode, int kind, const AcGePoint3d& at, double stake,
                               double elevation, bool stakeText, bool heightText, double textHeight,
                               int decimals) {
    const CString stakeLabel = DL::StakeToDimStr(stake, nullptr, CString(), CString());
    const CString heightLabel = L"(" + DL::TrimRight0(DL::ConvertDoubleToString(elevation, decimals)) + L")";
    double stakeWidth = 0, heightWidth = 0;
    DL::GetTextWidth(stakeLabel, textHeight, stakeWidth);
    DL::GetTextWidth(heightLabel, textHeight, heightWidth);
    // The shelf is sized for the wider of the two texts, even when only one of them is drawn.
    const double w = std::max(stakeWidth, heightWidth);
    const double d = w / 5;
    auto* leader = new AcDbPolyline();
    leader->addVertexAt(0, AcGePoint2d(at.x, at.y));
    leader->addVertexAt(1, AcGePoint2d(at.x + kLeader, at.y + kLeader));
    // The shelf leaves a margin d at both ends of the text. With w = 10, d is 2 and the shelf is 2
    // * 2 + 10 = 14 long.
    leader->addVertexAt(2, AcGePoint2d(at.x + kLeader + 2 * d + w, at.y + kLeader));
    AcDbObjectId id;
    if (KV::Append(leader, id) == Acad::eOk)
        leader->close();
    else
        delete leader;
    TagPlanLabel(id, stakeCode, kind, at);
    // The texts start one margin in from the bend and keep d / 2 away from the shelf, which is 1
    // for a width of 10. The stake hangs on its bottom left corner and the elevation on its top
    // left, so they grow away from the line.
    if (stakeText)
        TagPlanLabel(
            DL::Text(stakeLabel, AcGePoint3d(at.x + kLeader + d, at.y + kLeader + d / 2, 0), DL::kBottomLeft),
            stakeCode, kind, at);
    if (heightText)
        TagPlanLabel(
            DL::Text(heightLabel, AcGePoint3d(at.x + kLeader + d, at.y + kLeader - d / 2, 0), DL::kTopLeft),
            stakeCode, kind, at);
}

} // namespace sawgutter
