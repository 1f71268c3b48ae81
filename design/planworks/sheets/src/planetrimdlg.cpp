// The plan sheet trimming dialog and `planworks_planplot` (planetrimdlg.h).
#include "planworks/sheets/planetrimdlg.h"
#include "planworks/entries/sheetentries.h"
#include "planworks/sheets/boundarymarks.h"
#include "planworks/sheets/cutstyle.h"
#include "planworks/sheets/sheetcut.h"
#include "planworks/sheets/sheetlayouts.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/plotlists.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"

#include "commonkit/inisetting.h"
#include "drafting/cadvar.h"
#include "drafting/layerslide.h"
#include "drafting/oxdata.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>

namespace planworks {
namespace {

// The dialog data store files the saved values under this name, so renaming it makes LoadSettings
// miss what users saved before.
constexpr const wchar_t* kTrimDlgName = L"planworks:CPlaneTrimDwgDlg";
// SaveLayoutIniSettings writes under this section; whatever reads the values back has to use the
// same text.
constexpr const wchar_t* kTrimLayoutSection = L"布局裁图出图设置";
// Upper limit handed to the number boxes, large enough to leave the length open in practice.
constexpr double kTrimBigLength = 1e30;
// The least width and stake spacing the boxes take: an input bound.
constexpr double kTrimLeastWidth = 0.001;
// Taken off the width of a frame's drawing area when OnFrameSizeChanged proposes a sheet length.
constexpr double kTrimAreaMargin = 40;
// An extension nearer 0 than this is stored as this value: the style's
// stand-in for no extension, not a tolerance.
constexpr double kTrimZeroExtension = 0.001;
constexpr int kTrimColumnWidth = 90;

using TrimDlg = CPlaneTrimDwgDlg;

constexpr DWORD kTrimEdit = platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP;
// No tab stop here: the first button of each radio group adds WS_GROUP and WS_TABSTOP, so Tab
// enters a group once and the arrow keys move inside it.
constexpr DWORD kTrimRadio = platform::dialogstyle::kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kTrimCheck = platform::dialogstyle::kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kTrimButton = platform::dialogstyle::kChild | WS_TABSTOP;
// There is no CBS_SORT, so AddString appends. The handlers rely on this: a selection index is also
// the index into the array the box was filled from.
constexpr DWORD kTrimCombo = platform::dialogstyle::kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Being a namespace-scope object, this registers the template during static initialisation, before
// a dialog can be constructed. The order of the controls is the tab order and also bounds the
// radio groups, so a control moved between two radio buttons changes how they behave. The id
// 0xFFFF marks labels and group boxes that the code does not address.
const platform::ResourceRegistration kTrimDialogResources({
    .dialogs = {{.id = TrimDlg::IDD,
                 .caption = L"平面裁图",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 360, 280},
                 .fontName = L"新宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xFFFF, L"Button", L"裁图参数", platform::dialogstyle::kChild | BS_GROUPBOX, {4, 4, 170, 190}},
                     {0xFFFF, L"Static", L"图幅:", platform::dialogstyle::kChild, {10, 16, 40, 8}},
                     {TrimDlg::IDC_FRAME_SIZE, L"ComboBox", L"", kTrimCombo, {60, 14, 50, 80}},
                     {0xFFFF, L"Static", L"出图方式:", platform::dialogstyle::kChild, {10, 32, 40, 8}},
                     {TrimDlg::IDC_MODEL, L"Button", L"模型空间", kTrimRadio | WS_GROUP | WS_TABSTOP, {10, 42, 50, 10}},
                     {TrimDlg::IDC_LAYOUTS, L"Button", L"多布局空间", kTrimRadio, {62, 42, 54, 10}},
                     {TrimDlg::IDC_ONE_LAYOUT, L"Button", L"单布局空间", kTrimRadio, {118, 42, 54, 10}},
                     {0xFFFF, L"Static", L"裁图方式:", platform::dialogstyle::kChild, {10, 56, 40, 8}},
                     {TrimDlg::IDC_FIXED, L"Button", L"固定长度", kTrimRadio | WS_GROUP | WS_TABSTOP, {10, 66, 50, 10}},
                     {TrimDlg::IDC_CUT_LINES, L"Button", L"按裁图线", kTrimRadio, {62, 66, 50, 10}},
                     {TrimDlg::IDC_FRAMES, L"Button", L"按布局裁图框", kTrimRadio, {114, 66, 58, 10}},
                     {0xFFFF, L"Static", L"道路左侧宽度:", platform::dialogstyle::kChild, {10, 82, 60, 8}},
                     {TrimDlg::IDC_LEFT_WIDTH, L"Edit", L"", kTrimEdit, {74, 80, 40, 12}},
                     {0xFFFF, L"Static", L"道路右侧宽度:", platform::dialogstyle::kChild, {10, 96, 60, 8}},
                     {TrimDlg::IDC_RIGHT_WIDTH, L"Edit", L"", kTrimEdit, {74, 94, 40, 12}},
                     {0xFFFF, L"Static", L"起始分图号:", platform::dialogstyle::kChild, {10, 110, 60, 8}},
                     {TrimDlg::IDC_START_INDEX, L"Edit", L"", kTrimEdit, {74, 108, 40, 12}},
                     {0xFFFF, L"Static", L"打断符长度:", platform::dialogstyle::kChild, {10, 124, 60, 8}},
                     {TrimDlg::IDC_BREAK_LEN, L"Edit", L"", kTrimEdit, {74, 122, 40, 12}},
                     {0xFFFF, L"Static", L"打断线路外:", platform::dialogstyle::kChild, {10, 138, 60, 8}},
                     {TrimDlg::IDC_BREAK_OUT, L"Edit", L"", kTrimEdit, {74, 136, 40, 12}},
                     {0xFFFF, L"Static", L"裁图线路外:", platform::dialogstyle::kChild, {10, 152, 60, 8}},
                     {TrimDlg::IDC_TRIM_OUT, L"Edit", L"", kTrimEdit, {74, 150, 40, 12}},
                     {0xFFFF, L"Static", L"附加标注:", platform::dialogstyle::kChild, {10, 168, 40, 8}},
                     {TrimDlg::IDC_DIM_BREAK, L"Button", L"标打断线", kTrimCheck, {54, 166, 50, 10}},
                     {TrimDlg::IDC_DIM_WIDTH, L"Button", L"标路宽", kTrimCheck, {108, 166, 50, 10}},
                     {0xFFFF, L"Button", L"布局页面设置", platform::dialogstyle::kChild | BS_GROUPBOX,
                      {4, 196, 170, 50}},
                     {0xFFFF, L"Static", L"打印设备:", platform::dialogstyle::kChild, {10, 210, 40, 8}},
                     {TrimDlg::IDC_PRINTER, L"ComboBox", L"", kTrimCombo, {54, 208, 116, 80}},
                     {0xFFFF, L"Static", L"纸张设置:", platform::dialogstyle::kChild, {10, 228, 40, 8}},
                     {TrimDlg::IDC_PAPER, L"ComboBox", L"", kTrimCombo, {54, 226, 116, 80}},
                     {0xFFFF, L"Button", L"桩号分段", platform::dialogstyle::kChild | BS_GROUPBOX, {178, 4, 178, 242}},
                     {0xFFFF, L"Static", L"桩号范围:", platform::dialogstyle::kChild, {184, 16, 40, 8}},
                     {TrimDlg::IDC_RANGE_START, L"Edit", L"", kTrimEdit, {226, 14, 56, 12}},
                     {0xFFFF, L"Static", L"~", platform::dialogstyle::kChild, {284, 16, 8, 8}},
                     {TrimDlg::IDC_RANGE_END, L"Edit", L"", kTrimEdit, {294, 14, 56, 12}},
                     {TrimDlg::IDC_LIST, L"SysListView32", L"", platform::dialogstyle::kChild | LVS_REPORT | WS_BORDER |
                                                                      WS_TABSTOP, {184, 30, 100, 150}},
                     {TrimDlg::IDC_CREATE_LIST, L"Button", L"生成桩号列表-->", kTrimButton, {288, 30, 64, 14}},
                     {TrimDlg::IDC_OPEN_LIST, L"Button", L"打开列表", kTrimButton, {288, 48, 64, 14}},
                     {TrimDlg::IDC_SAVE_LIST, L"Button", L"保存列表", kTrimButton, {288, 66, 64, 14}},
                     {0xFFFF, L"Static", L"固定分图长度:", platform::dialogstyle::kChild, {184, 186, 60, 8}},
                     {TrimDlg::IDC_STAKE_DIST, L"Edit", L"", kTrimEdit, {248, 184, 50, 12}},
                     {0xFFFF, L"Static", L"首桩延伸长度:", platform::dialogstyle::kChild, {184, 200, 60, 8}},
                     {TrimDlg::IDC_PRE_LENGTH, L"Edit", L"", kTrimEdit, {248, 198, 50, 12}},
                     {0xFFFF, L"Static", L"尾桩延伸长度:", platform::dialogstyle::kChild, {184, 214, 60, 8}},
                     {TrimDlg::IDC_LAST_LENGTH, L"Edit", L"", kTrimEdit, {248, 212, 50, 12}},
                     {0xFFFF, L"Static", L"每幅重叠长度:", platform::dialogstyle::kChild, {184, 228, 60, 8}},
                     {TrimDlg::IDC_WRAP, L"Edit", L"", kTrimEdit, {248, 226, 50, 12}},
                     {TrimDlg::IDC_SELECT_ROAD, L"Button", L"选择道路", kTrimButton, {4, 256, 60, 14}},
                     {TrimDlg::IDC_DRAG, L"Button", L"动态拖动", kTrimButton, {70, 256, 60, 14}},
                     {IDOK, L"Button", L"裁图", platform::dialogstyle::kChild | BS_DEFPUSHBUTTON | WS_TABSTOP,
                      {232, 256, 60, 14}},
                     {IDCANCEL, L"Button", L"退出", kTrimButton, {296, 256, 60, 14}}}}},
});

} // namespace

// Cancel has no entry, so the base class closes the dialog and SaveSettings is not reached.
// IDC_FRAMES has none either: UpdateControlStates enables it in frame mode alone, where the other
// two buttons of its group are disabled.
BEGIN_MESSAGE_MAP(CPlaneTrimDwgDlg, CAcUiDialog)
ON_BN_CLICKED(IDOK, &CPlaneTrimDwgDlg::OnBnClickedOk)
ON_BN_CLICKED(CPlaneTrimDwgDlg::IDC_CREATE_LIST, &CPlaneTrimDwgDlg::OnCreateStakeList)
ON_BN_CLICKED(CPlaneTrimDwgDlg::IDC_OPEN_LIST, &CPlaneTrimDwgDlg::OnOpenList)
ON_BN_CLICKED(CPlaneTrimDwgDlg::IDC_SAVE_LIST, &CPlaneTrimDwgDlg::OnSaveList)
ON_BN_CLICKED(CPlaneTrimDwgDlg::IDC_SELECT_ROAD, &CPlaneTrimDwgDlg::OnSelectRoad)
ON_BN_CLICKED(CPlaneTrimDwgDlg::IDC_DRAG, &CPlaneTrimDwgDlg::OnDynamicDrag)
ON_BN_CLICKED(CPlaneTrimDwgDlg::IDC_MODEL, &CPlaneTrimDwgDlg::OnOptionChanged)
ON_BN_CLICKED(CPlaneTrimDwgDlg::IDC_LAYOUTS, &CPlaneTrimDwgDlg::OnOptionChanged)
ON_BN_CLICKED(CPlaneTrimDwgDlg::IDC_ONE_LAYOUT, &CPlaneTrimDwgDlg::OnOptionChanged)
ON_BN_CLICKED(CPlaneTrimDwgDlg::IDC_FIXED, &CPlaneTrimDwgDlg::OnOptionChanged)
ON_BN_CLICKED(CPlaneTrimDwgDlg::IDC_CUT_LINES, &CPlaneTrimDwgDlg::OnOptionChanged)
ON_CBN_SELCHANGE(CPlaneTrimDwgDlg::IDC_FRAME_SIZE, &CPlaneTrimDwgDlg::OnFrameSizeChanged)
ON_CBN_SELCHANGE(CPlaneTrimDwgDlg::IDC_PRINTER, &CPlaneTrimDwgDlg::OnPrinterChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CPlaneTrimDwgDlg::IDC_LIST, &CPlaneTrimDwgDlg::OnBeginEditList)
ON_NOTIFY(LVN_ENDLABELEDIT, CPlaneTrimDwgDlg::IDC_LIST, &CPlaneTrimDwgDlg::OnEndEditList)
END_MESSAGE_MAP()

CPlaneTrimDwgDlg::CPlaneTrimDwgDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CPlaneTrimDwgDlg::~CPlaneTrimDwgDlg() = default;

// Each value falls back to its own default, so a first run or a partly filled store still gives a
// complete set. The dialog name must already be set, because the store is looked up by it.
void CPlaneTrimDwgDlg::LoadSettings() {
    DWORD number = 0;
    CString text;
    // Lengths are kept as text and whole numbers as DWORD, matching SaveSettings. A missing or
    // empty text gives the default, so StakeDist without an entry becomes 200.
    const auto real = [&](const wchar_t* key, double fallback) {
        return GetDialogData(key, text) && !text.IsEmpty() ? SheetNumberOf(text) : fallback;
    };
    // The cast undoes the one in SaveSettings: -5 is stored as 4294967291 and comes back as -5.
    const auto whole = [&](const wchar_t* key, int fallback) {
        return GetDialogData(key, number) ? static_cast<int>(number) : fallback;
    };
    m_nBorderNum = whole(L"BorderNum", 0);
    // In frame mode OnInitDialog fixes both choices itself. SaveSettings skips them under the same
    // test, so a run in frame mode leaves the user's ordinary choices in the store.
    if (m_nFrameMode == 0) {
        m_nPlotType = whole(L"PlotType", 0);
        m_nTrimType = whole(L"TrimType", 0);
    }
    m_dLeftWidth = real(L"LeftWidth", 50);
    m_dRightWidth = real(L"RightWidth", 50);
    m_nStartIndex = whole(L"StartIndex", 1);
    m_nBreakLineLen = whole(L"BreakLineLen", 5);
    m_nBreakLineOutDist = whole(L"BreakLineOutDist", 5);
    m_nTrimLineOutDist = whole(L"TrimLineOutDist", 5);
    m_bDimBreakLine = whole(L"DimBreakLine", 0) == 1;
    m_bDimRoadWidth = whole(L"DimRoadWidth", 0) == 1;
    // The printer is remembered by name and not by index, since the list of devices can differ at
    // the next start; OnInitDialog looks the name up again.
    m_strPrinter = GetDialogData(L"SelPrinter", text) ? text : CString();
    m_dStakeDist = real(L"StakeDist", 200);
    m_dPreLength = real(L"PreLength", 0);
    m_dLastLength = real(L"LastLength", 0);
    m_dWrapLength = real(L"WrapLength", 0);
}

// Keys and value kinds must stay paired with LoadSettings. A key changed on one side alone makes
// the setting fall back to its default.
void CPlaneTrimDwgDlg::SaveSettings() {
    SetDialogData(L"BorderNum", static_cast<DWORD>(m_nBorderNum));
    if (m_nFrameMode == 0) {
        SetDialogData(L"PlotType", static_cast<DWORD>(m_nPlotType));
        SetDialogData(L"TrimType", static_cast<DWORD>(m_nTrimType));
    }
    SetDialogData(L"LeftWidth", SheetLengthText(m_dLeftWidth));
    SetDialogData(L"RightWidth", SheetLengthText(m_dRightWidth));
    SetDialogData(L"StartIndex", static_cast<DWORD>(m_nStartIndex));
    SetDialogData(L"BreakLineLen", static_cast<DWORD>(m_nBreakLineLen));
    SetDialogData(L"BreakLineOutDist", static_cast<DWORD>(m_nBreakLineOutDist));
    SetDialogData(L"TrimLineOutDist", static_cast<DWORD>(m_nTrimLineOutDist));
    SetDialogData(L"DimBreakLine", static_cast<DWORD>(m_bDimBreakLine ? 1 : 0));
    SetDialogData(L"DimRoadWidth", static_cast<DWORD>(m_bDimRoadWidth ? 1 : 0));
    SetDialogData(L"SelPrinter", m_strPrinter);
    SetDialogData(L"StakeDist", SheetLengthText(m_dStakeDist));
    SetDialogData(L"PreLength", SheetLengthText(m_dPreLength));
    SetDialogData(L"LastLength", SheetLengthText(m_dLastLength));
    SetDialogData(L"WrapLength", SheetLengthText(m_dWrapLength));
}

// Into the project copy the layouts read back (DL::GetIniVal); without a
// project or work folder there is no copy and nothing is written.
void CPlaneTrimDwgDlg::SaveLayoutIniSettings() {
    CString size;
    // The bare index is written, so A3 is stored as 3. The paper below goes in as the canonical
    // name taken from m_canonicalPapers, not as the text shown in the box.
    size.Format(L"%d", m_nBorderNum);
    DL::SetIniVal(L"图幅", size, kTrimLayoutSection);
    DL::SetIniVal(L"打印设备", m_strPrinter, kTrimLayoutSection);
    DL::SetIniVal(L"纸张设置", m_strPaper, kTrimLayoutSection);
}

// Copies the controls into the members that the rest of the class works from. Handlers call it
// before anything that may run ShowFields, which would otherwise overwrite typed text with old
// values. The range boxes, printer and paper are not covered: OnCreateStakeList and OnBnClickedOk
// fetch those themselves.
void CPlaneTrimDwgDlg::ReadFields() {
    CString text;
    const auto real = [&](int id) {
        GetDlgItemText(id, text);
        return SheetNumberOf(text);
    };
    // GetCurSel gives -1 when nothing is selected; the lower limit turns that into 0, which is A0.
    m_nBorderNum = std::max(0, m_comboFrame.GetCurSel());
    // The codes are 0 for model space, 1 for a layout per sheet and 2 for a single layout. Model
    // space is the remaining case, so it also applies when no button is checked.
    m_nPlotType = IsDlgButtonChecked(IDC_LAYOUTS) == BST_CHECKED     ? 1
                  : IsDlgButtonChecked(IDC_ONE_LAYOUT) == BST_CHECKED ? 2
                                                                      : 0;
    // The codes are 0 for fixed length, 1 for cut lines and 2 for layout frames, with fixed length
    // as the remaining case.
    m_nTrimType = IsDlgButtonChecked(IDC_CUT_LINES) == BST_CHECKED ? 1
                  : IsDlgButtonChecked(IDC_FRAMES) == BST_CHECKED  ? 2
                                                                   : 0;
    m_dLeftWidth = real(IDC_LEFT_WIDTH);
    m_dRightWidth = real(IDC_RIGHT_WIDTH);
    // The whole-number boxes are parsed as reals and then cut toward zero, so a value of 3.7
    // becomes 3.
    m_nStartIndex = static_cast<int>(real(IDC_START_INDEX));
    m_nBreakLineLen = static_cast<int>(real(IDC_BREAK_LEN));
    m_nBreakLineOutDist = static_cast<int>(real(IDC_BREAK_OUT));
    m_nTrimLineOutDist = static_cast<int>(real(IDC_TRIM_OUT));
    m_bDimBreakLine = IsDlgButtonChecked(IDC_DIM_BREAK) == BST_CHECKED;
    m_bDimRoadWidth = IsDlgButtonChecked(IDC_DIM_WIDTH) == BST_CHECKED;
    m_dStakeDist = real(IDC_STAKE_DIST);
    m_dPreLength = real(IDC_PRE_LENGTH);
    m_dLastLength = real(IDC_LAST_LENGTH);
    m_dWrapLength = real(IDC_WRAP);
}

// The reverse of ReadFields, with the same codes for the radio buttons. It leaves the range boxes
// alone; SetRangeTexts fills them.
void CPlaneTrimDwgDlg::ShowFields() {
    m_comboFrame.SetCurSel(m_nBorderNum);
    // CheckRadioButton clears the whole id range from IDC_MODEL to IDC_ONE_LAYOUT, so these three
    // ids have to stay consecutive with no other control's id between them.
    CheckRadioButton(IDC_MODEL, IDC_ONE_LAYOUT, m_nPlotType == 1 ? IDC_LAYOUTS : m_nPlotType == 2 ? IDC_ONE_LAYOUT : IDC_MODEL);
    // Cleared one by one, so this group does not depend on the order of its ids.
    for (const int id : {IDC_FIXED, IDC_CUT_LINES, IDC_FRAMES})
        CheckDlgButton(id, BST_UNCHECKED);
    CheckDlgButton(m_nTrimType == 1 ? IDC_CUT_LINES : m_nTrimType == 2 ? IDC_FRAMES : IDC_FIXED, BST_CHECKED);
    SetDlgItemText(IDC_LEFT_WIDTH, SheetLengthText(m_dLeftWidth));
    SetDlgItemText(IDC_RIGHT_WIDTH, SheetLengthText(m_dRightWidth));
    SetDlgItemInt(IDC_START_INDEX, static_cast<UINT>(m_nStartIndex), FALSE);
    SetDlgItemInt(IDC_BREAK_LEN, static_cast<UINT>(m_nBreakLineLen), FALSE);
    SetDlgItemInt(IDC_BREAK_OUT, static_cast<UINT>(m_nBreakLineOutDist), FALSE);
    SetDlgItemInt(IDC_TRIM_OUT, static_cast<UINT>(m_nTrimLineOutDist), FALSE);
    CheckDlgButton(IDC_DIM_BREAK, m_bDimBreakLine ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DIM_WIDTH, m_bDimRoadWidth ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_STAKE_DIST, SheetLengthText(m_dStakeDist));
    SetDlgItemText(IDC_PRE_LENGTH, SheetLengthText(m_dPreLength));
    SetDlgItemText(IDC_LAST_LENGTH, SheetLengthText(m_dLastLength));
    SetDlgItemText(IDC_WRAP, SheetLengthText(m_dWrapLength));
}

// Formats the two ends the way the list cells are formatted. Callers first give m_rows its road
// through SetRoad.
void CPlaneTrimDwgDlg::SetRangeTexts() {
    SetDlgItemText(IDC_RANGE_START, m_rows.CellText(m_dStartStake));
    SetDlgItemText(IDC_RANGE_END, m_rows.CellText(m_dEndStake));
}

// The order matters throughout: the dialog name comes before the stored settings, the settings
// before the controls are filled, and the controls are filled before the change handlers run,
// because those read them back.
BOOL CPlaneTrimDwgDlg::OnInitDialog() {
    SetDialogName(kTrimDlgName);
    CAcUiDialog::OnInitDialog();
    LoadSettings();
    // The chains get their stake code before SetRoad receives them; OnSelectRoad keeps the same
    // order.
    m_chains.SetStakeCode(m_strStakeCode);
    if (m_bRoadChosen) m_rows.SetRoad(m_dStartStake, m_dEndStake, m_chains);

    m_comboFrame.SubclassDlgItem(IDC_FRAME_SIZE, this);
    m_comboPrinter.SubclassDlgItem(IDC_PRINTER, this);
    m_comboPaper.SubclassDlgItem(IDC_PAPER, this);
    // Entry i is named A followed by i, so the selection index serves directly as the frame number
    // and as the BorderType value.
    for (int i = 0; i < 5; ++i) {
        CString name;
        name.Format(L"A%d", i);
        m_comboFrame.AddString(name);
    }
    int scale = 1000;
    // A drawing without a usable scale is treated as 1:1000.
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    m_nScale = scale;
    double height = 2.5;
    if (!DL::GetTextHeight(height) || height <= 0) height = 2.5;
    // Turns the plotted text height into drawing units: 2.5 stays 2.5 at 1:1000 and becomes 1.25
    // at 1:500.
    m_dTextHeight = height * m_nScale / 1000.0;
    // The two widths and the stake spacing have to be above zero, while the extensions and the
    // overlap may be 0.
    const struct {
        CSuperEdit* edit;
        int id;
        double low;
    } edits[] = {{&m_editLeft, IDC_LEFT_WIDTH, kTrimLeastWidth},  {&m_editRight, IDC_RIGHT_WIDTH, kTrimLeastWidth},
                 {&m_editStakeDist, IDC_STAKE_DIST, kTrimLeastWidth}, {&m_editPre, IDC_PRE_LENGTH, 0},
                 {&m_editLast, IDC_LAST_LENGTH, 0},                 {&m_editWrap, IDC_WRAP, 0}};
    for (const auto& e : edits) {
        e.edit->SubclassDlgItem(e.id, this);
        e.edit->SetInputFloat(e.low, e.low, kTrimBigLength, 0, 0, L"");
    }
    m_list.SubclassDlgItem(IDC_LIST, this);
    m_rows.SetUpColumns(kTrimColumnWidth);
    // Frame mode overrides the loaded choices, so this has to follow LoadSettings and precede
    // ShowFields. With trim type 2, OnBnClickedOk cuts nothing and just leaves the segments in
    // m_segs.
    if (m_nFrameMode != 0) {
        m_nPlotType = 1;
        m_nTrimType = 2;
        SetDlgItemText(IDOK, L"生成裁图框");
    }
    DL::EnumAllPrinters(m_printers);
    int chosen = 0;
    for (INT_PTR i = 0; i < m_printers.GetSize(); ++i) {
        m_comboPrinter.AddString(m_printers[i]);
        // The comparison ignores case. A saved printer that is no longer installed leaves the
        // index at 0, the first device.
        if (m_printers[i].CompareNoCase(m_strPrinter) == 0) chosen = static_cast<int>(i);
    }
    if (m_comboPrinter.GetCount() > 0) m_comboPrinter.SetCurSel(chosen);
    KV::CreateLayer(L"VORL_FGZH", L"CONTINUOUS", -1, false);
    if (m_bRoadChosen) SetRangeTexts();
    // The boxes must be filled before the two handlers below: both start with ReadFields, and
    // empty boxes would replace the loaded settings.
    ShowFields();
    UpdateControlStates();
    OnPrinterChanged();
    OnFrameSizeChanged();
    return TRUE;
}

// Picks the first paper whose display name contains the frame size. For frame 3 and the names
// Letter, ISO A3, A3 Extra it picks index 1. Without a match it takes the first paper, and an
// empty list gets no selection.
void CPlaneTrimDwgDlg::SelectPaperOfFrame() {
    CString size;
    size.Format(L"A%d", m_nBorderNum);
    int chosen = 0;
    for (INT_PTR i = 0; i < m_paperNames.GetSize(); ++i)
        if (m_paperNames[i].Find(size) >= 0) {
            chosen = static_cast<int>(i);
            break;
        }
    if (m_comboPaper.GetCount() > 0) m_comboPaper.SetCurSel(chosen);
}

// Rebuilds the paper list for the chosen device. ReadFields runs first because SelectPaperOfFrame
// needs the current frame number.
void CPlaneTrimDwgDlg::OnPrinterChanged() {
    ReadFields();
    m_comboPaper.ResetContent();
    m_canonicalPapers.RemoveAll();
    m_paperNames.RemoveAll();
    const int at = m_comboPrinter.GetCurSel();
    // The two arrays run in parallel: the box shows m_paperNames, while OnBnClickedOk uses the
    // same index in m_canonicalPapers. Without a valid printer both stay empty.
    if (at >= 0 && at < m_printers.GetSize()) DL::EnumAllForms(m_printers[at], m_canonicalPapers, m_paperNames);
    for (INT_PTR i = 0; i < m_paperNames.GetSize(); ++i)
        m_comboPaper.AddString(m_paperNames[i]);
    SelectPaperOfFrame();
}

// Reads the boxes first, so that ShowFields at the end changes the sheet length and puts the other
// typed values back.
void CPlaneTrimDwgDlg::OnFrameSizeChanged() {
    ReadFields();
    CBorderManager border;
    // If the border type cannot be set, the sheet length stays as it was.
    if (border.SetBorderType(static_cast<BorderType>(m_nBorderNum), false, L"")) {
        const AcDbExtents area = border.GetDrawArea(AcGePoint3d::kOrigin);
        // The width is cut to a whole number before the margin comes off: 390.6 gives 390 and then
        // 350. The result replaces a length typed earlier.
        m_dStakeDist = std::fabs(std::trunc(area.maxPoint().x - area.minPoint().x) - kTrimAreaMargin);
    }
    SelectPaperOfFrame();
    ShowFields();
}

// An automatic radio button has already switched when its click arrives, so ReadFields sees the
// new choice.
void CPlaneTrimDwgDlg::OnOptionChanged() {
    ReadFields();
    UpdateControlStates();
}

// Decides from the members and not from the controls, so callers bring the members up to date
// first.
void CPlaneTrimDwgDlg::UpdateControlStates() {
    const auto enable = [this](std::initializer_list<int> ids, bool on) {
        for (const int id : ids)
            GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE);
    };
    // Frame mode keeps both layout buttons usable but shuts out model space, the other cut methods
    // and the settings of the marks. Returning here keeps the ordinary rules below from enabling
    // them again.
    if (m_nFrameMode != 0) {
        enable({IDC_MODEL, IDC_FIXED, IDC_CUT_LINES}, false);
        enable({IDC_FRAMES}, true);
        enable({IDC_BREAK_LEN, IDC_BREAK_OUT, IDC_TRIM_OUT, IDC_START_INDEX, IDC_DIM_BREAK, IDC_DIM_WIDTH, IDC_DRAG},
               false);
        enable({IDC_PRINTER, IDC_PAPER}, true);
        return;
    }
    enable({IDC_MODEL, IDC_FIXED, IDC_CUT_LINES}, true);
    enable({IDC_FRAMES}, false);
    const bool model = m_nPlotType == 0;
    // Break lines and width labels are passed on by TrimInModelSpace alone, and printer and paper
    // by TrimToLayouts alone, so the two sets of controls switch in opposite directions.
    enable({IDC_BREAK_LEN, IDC_BREAK_OUT, IDC_TRIM_OUT, IDC_DIM_BREAK, IDC_DIM_WIDTH}, model);
    enable({IDC_PRINTER, IDC_PAPER}, !model);
    // With cut lines, CutLineSheetSegments supplies the segments after the dialog closes, so the
    // list and its range play no part.
    enable({IDC_STAKE_DIST, IDC_CREATE_LIST, IDC_DRAG, IDC_LIST, IDC_RANGE_START, IDC_RANGE_END}, m_nTrimType == 0);
}

// The range goes to DivideRange as text along with the spacing, the first extension and the
// overlap. The last extension is not part of the division; it is handed to the cutting classes
// later.
void CPlaneTrimDwgDlg::OnCreateStakeList() {
    ReadFields();
    CString from, to;
    GetDlgItemText(IDC_RANGE_START, from);
    GetDlgItemText(IDC_RANGE_END, to);
    from.Trim();
    to.Trim();
    m_rows.DivideRange(this, from, to, GetDlgItem(IDC_RANGE_START), GetDlgItem(IDC_RANGE_END), m_dStakeDist,
                       m_dPreLength, m_dWrapLength);
}

void CPlaneTrimDwgDlg::OnOpenList() {
    m_rows.OpenFile(this, m_strStakeCode);
}

void CPlaneTrimDwgDlg::OnSaveList() {
    m_rows.SaveFile(this, m_strStakeCode);
}

// A zero result lets the list open its label editor.
void CPlaneTrimDwgDlg::OnBeginEditList(NMHDR* header, LRESULT* result) {
    *result = 0;
    m_rows.BeginEdit(header);
}

// For this notification a zero result tells the list not to store the typed text itself, so
// updating the cell is left to m_rows.EndEdit.
void CPlaneTrimDwgDlg::OnEndEditList(NMHDR* header, LRESULT* result) {
    *result = 0;
    m_rows.EndEdit(header);
}

// BeginEditorCommand hides the dialog so the user can pick in the drawing, and
// CompleteEditorCommand brings it back whether or not the pick succeeded. The members change only
// after a successful pick, so a cancelled one keeps the earlier road.
void CPlaneTrimDwgDlg::OnSelectRoad() {
    BeginEditorCommand();
    CString app;
    AcDbObjectIdArray pieces;
    CRoadStake road;
    bool built = false;
    if (PickStakedRoad(L"\n选择定义桩号的道路中心线:", app, pieces, road, built) && built) {
        m_RoadStake = road;
        m_pieces = pieces;
        DL::GetRoadName(pieces[0], m_strRoadInfo);
        // Drops the first five characters of the application name and keeps the rest as the stake
        // code; ABCDEXY would give XY. PlanPlotFn cuts the name the same way.
        m_strStakeCode = app.Mid(5);
        m_chains.SetStakeCode(m_strStakeCode);
        m_RoadStake.GetStakeRange(m_dStartStake, m_dEndStake);
        m_bRoadChosen = true;
        m_rows.SetRoad(m_dStartStake, m_dEndStake, m_chains);
        SetRangeTexts();
    }
    CompleteEditorCommand();
}

// Lets the user move the segment boundaries in the drawing. Both checks come before the dialog is
// hidden, so their messages appear over it.
void CPlaneTrimDwgDlg::OnDynamicDrag() {
    ReadFields();
    std::vector<StakeSeg> segs;
    // A false result means the rows could not be read; an empty result means they were read but
    // hold no segment. The two get different messages.
    if (!m_rows.ReadSegments(this, segs)) {
        ShowSheetMessage(this, L"提取桩号分段失败!        ");
        return;
    }
    if (segs.empty()) {
        ShowSheetMessage(this, L"没有分段桩号!         ");
        return;
    }
    BeginEditorCommand();
    const CSheetBoundaryMarks marks(m_RoadStake, m_pieces, m_dStartStake, m_dEndStake,
                                    {L"CTZH_Data", L"\n请选取黄色桩号分割线:", m_dStartStake, m_strStakeCode,
                                     m_dTextHeight});
    // The dragging works on a local copy, and the rows are refilled only when it reports success,
    // so an abandoned drag leaves the list unchanged.
    if (marks.DragSegments(segs)) m_rows.FillRows(segs);
    CompleteEditorCommand();
}

// Checks the input, closes the dialog and then does the cutting inside this same handler. The
// early returns leave the dialog open with nothing saved, so the user can correct the input and
// try again.
void CPlaneTrimDwgDlg::OnBnClickedOk() {
    ReadFields();
    m_segs.clear();
    if (!m_bRoadChosen) {
        ShowSheetMessage(this, L"请先选择道路!         ");
        return;
    }
    // Cut lines are read from the drawing later, by the trim methods, so the list is not required
    // for them.
    if (m_nTrimType != 1) {
        if (!m_rows.ReadSegments(this, m_segs)) {
            ShowSheetMessage(this, L"提取桩号分段失败!        ");
            return;
        }
        if (m_segs.empty()) {
            ShowSheetMessage(this, L"没有分段桩号!         ");
            return;
        }
    }
    // With no selection the printer name loaded from the settings stays in force; the paper below
    // is treated likewise.
    const int printer = m_comboPrinter.GetCurSel();
    if (printer >= 0 && printer < m_printers.GetSize()) m_strPrinter = m_printers[printer];
    const int paper = m_comboPaper.GetCurSel();
    if (paper >= 0 && paper < m_canonicalPapers.GetSize()) m_strPaper = m_canonicalPapers[paper];
    ShowSheetMessage(this, L"裁图期间请不要缩放视区或按 ESC/CTRL + C退出，否则将引起丢图!");
    // This hides the dialog and marks the modal loop as finished, but DoModal returns only after
    // the handler does. The members stay valid for the cutting below, which works from them and
    // not from the controls.
    EndDialog(IDOK);
    // Type 2 together with a layout target runs neither branch: the segments just stay in m_segs.
    if (m_nPlotType == 0)
        TrimInModelSpace();
    else if (m_nTrimType != 2)
        TrimToLayouts();
    // Reached even when a trim method returns early, so the settings are kept once the input has
    // passed the checks.
    SaveSettings();
    SaveLayoutIniSettings();
}

// Copies the members into a CCutStyle and a CCutDWG and runs the region cut. Both are local and
// last for this one run.
void CPlaneTrimDwgDlg::TrimInModelSpace() {
    // For cut lines the segments are collected here, now that the dialog no longer covers the
    // drawing. A failure ends the run before anything is cut.
    if (m_nTrimType == 1 && !CutLineSheetSegments(m_RoadStake, m_segs)) return;
    if (m_segs.empty()) return;
    CCutStyle style;
    CString paper;
    // The region cut reads the digit back from this text, so it must keep the form of one letter
    // followed by the number.
    paper.Format(L"A%d", m_nBorderNum);
    style.SetPaperName(paper);
    style.SetStakeCode(m_strStakeCode);
    style.m_bBreakLine = m_bDimBreakLine;
    style.m_nCutLineOut = m_nTrimLineOutDist;
    style.m_nBreakLen = m_nBreakLineLen;
    style.m_nBreakLineOut = m_nBreakLineOutDist;
    style.m_bRoadWidth = m_bDimRoadWidth;
    // An extension of 0 goes in as 0.001, while 2.5 goes in unchanged. TrimToLayouts passes its
    // extensions without this step.
    style.m_dPreLength = std::fabs(m_dPreLength) < kTrimZeroExtension ? kTrimZeroExtension : m_dPreLength;
    style.m_dLastLength = std::fabs(m_dLastLength) < kTrimZeroExtension ? kTrimZeroExtension : m_dLastLength;
    style.m_dLeftWidth = m_dLeftWidth;
    style.m_dRightWidth = m_dRightWidth;
    style.m_dSheetLength = m_dStakeDist;
    style.m_dWrapLen = m_dWrapLength;
    style.m_nCutMode = m_nTrimType;
    // The scale relative to 1:1000: a 1:500 drawing gives 0.5.
    style.m_dScale = m_nScale / 1000.0;
    style.m_dTextHeight = m_dTextHeight;
    style.m_dStartStake = m_dStartStake;
    style.m_dEndStake = m_dEndStake;
    style.SetBrokenChain(&m_chains);
    CCutDWG cut;
    cut.m_strRoadName = m_strRoadInfo;
    cut.m_BrokenChain.SetStakeCode(m_strStakeCode);
    cut.SetStakeSegs(m_segs);
    // The engine holds plain pointers to the style and the road. The style is declared before the
    // engine, so it is destroyed after it.
    cut.m_pCutStyle = &style;
    cut.m_pRoadStake = &m_RoadStake;
    cut.SetStartPage(m_nStartIndex);
    cut.CutSheetsByRegion();
}

// The counterpart of TrimInModelSpace for layouts, with the same collecting of cut lines and the
// same stop on an empty list.
void CPlaneTrimDwgDlg::TrimToLayouts() {
    if (m_nTrimType == 1 && !CutLineSheetSegments(m_RoadStake, m_segs)) return;
    if (m_segs.empty()) return;
    CCutLayout layouts;
    layouts.SetFrameSize(m_nBorderNum);
    layouts.SetStartIndex(m_nStartIndex);
    layouts.SetTrimType(m_nTrimType);
    layouts.SetRoadStake(m_RoadStake);
    layouts.SetStakeCode(m_strStakeCode);
    layouts.SetStakeRange(m_dStartStake, m_dEndStake);
    layouts.SetSegments(m_segs);
    layouts.SetSheetLength(m_dStakeDist);
    layouts.SetLeftWidth(m_dLeftWidth);
    layouts.SetRightWidth(m_dRightWidth);
    layouts.SetPreLength(m_dPreLength);
    layouts.SetLastLength(m_dLastLength);
    layouts.SetWrapLength(m_dWrapLength);
    // The scale denominator itself goes in, 500 for 1:500, where the cut style takes 0.5.
    layouts.SetDrawingScale(m_nScale);
    layouts.SetPlotDevice(m_strPrinter);
    layouts.SetPaper(m_strPaper);
    // Type 0 was sent to TrimInModelSpace by the caller, so the remaining value is 2.
    if (m_nPlotType == 1)
        layouts.CutToLayouts();
    else
        layouts.CutToSingleLayout();
}

// The function behind the command: it asks for the road first and opens the dialog with that road
// already set. A failed pick returns RTERROR; a pick whose stakes could not be built skips the
// dialog and returns nil.
int PlanPlotFn() {
    acedGetArgs(); // read and ignored
    CString app;
    AcDbObjectIdArray pieces;
    CRoadStake road;
    bool built = false;
    if (!PickStakedRoad(L"\n请选择已定义桩号的道路中心线:", app, pieces, road, built)) return RTERROR;
    if (built) {
        // Both variables are saved and put back afterwards. OSMODE 0 keeps running object snaps
        // from shifting points and CMDECHO 0 silences command echo. The cutting runs inside
        // DoModal, so it is covered too.
        const int echo = KV::GetCADIntVar(L"CMDECHO");
        const int snap = KV::GetCADIntVar(L"OSMODE");
        KV::SetCADVar(L"CMDECHO", 0);
        KV::SetCADVar(L"OSMODE", 0);
        {
            // Resource lookup points at this module until the block ends. It is declared before
            // the dialog, so it outlasts the dialog's destruction.
            CAcModuleResourceOverride resources;
            CPlaneTrimDwgDlg dialog;
            dialog.m_RoadStake = road;
            dialog.m_pieces = pieces;
            DL::GetRoadName(pieces[0], dialog.m_strRoadInfo);
            dialog.m_strStakeCode = app.Mid(5);
            road.GetStakeRange(dialog.m_dStartStake, dialog.m_dEndStake);
            // Set before DoModal because OnInitDialog tests it to decide whether to fill the range
            // and give the rows their road.
            dialog.m_bRoadChosen = true;
            dialog.DoModal();
        }
        KV::SetCADVar(L"CMDECHO", echo);
        KV::SetCADVar(L"OSMODE", snap);
    }
    // The caller gets nil whether the user cut or cancelled.
    acedRetNil();
    return RTNORM;
}

} // namespace planworks
