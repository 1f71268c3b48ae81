// The layout trimming dialog and `planworks_TrimDwgToPaperSpace`
// (trimpaperdlg.h).
#include "planworks/sheets/trimpaperdlg.h"
#include "planworks/boards/planhost.h"
#include "planworks/entries/sheetentries.h"
#include "planworks/sheets/cutdialog.h"
#include "planworks/sheets/sheetlayouts.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"

#include "drafting/cadvar.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "commonkit/strtools.h"

#include <cmath>
#include <cwchar>

namespace planworks {
namespace {

// Collects the settings for trimming a road drawing to a layout and hands them to CCutLayout.
// TrimToPaperSpaceFn asks for a road axis, gives it to the dialog with SetRoadEntity and then
// shows the dialog, in that order, because OnInitDialog passes the road on to the stake list. The
// dialog's members are the shared state: ReadFields fills them from the controls, ShowFields
// writes them back, and LoadSettings and SaveSettings keep most settings between runs. OK takes
// the segments from the list or from cut lines in the drawing, and CutToLayout starts the cut.
constexpr const wchar_t* kPaperDlgName = L"planworks:CTrimDwgToPaperSpaceDlg";
constexpr int kPaperColumnWidth = 70;

using PaperDlg = CTrimDwgToPaperSpaceDlg;

constexpr DWORD kPaperEdit = platform::dialogstyle::kChild | WS_BORDER | WS_TABSTOP;
constexpr DWORD kPaperRadio = platform::dialogstyle::kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kPaperButton = platform::dialogstyle::kChild | WS_TABSTOP;
// With this style the height of 80 in the template is that of the opened list, not of the closed
// box.
constexpr DWORD kPaperCombo = platform::dialogstyle::kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Built when the module is loaded, so the template is registered before a dialog asks for IDD.
// Rectangles are x, y, width and height in dialog units; the labels and group boxes share the id
// 0xFFFF because no code here looks them up.
const platform::ResourceRegistration kPaperDialogResources({
    .dialogs = {{.id = PaperDlg::IDD,
                 .caption = L"自动裁图（布局）",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 330, 250},
                 .fontName = L"新宋体",
                 .fontSize = 9,
                 .controls = {
                     {0xFFFF, L"Button", L"图框参数", platform::dialogstyle::kChild | BS_GROUPBOX, {4, 4, 322, 62}},
                     {0xFFFF, L"Static", L"标准图幅", platform::dialogstyle::kChild, {10, 16, 36, 8}},
                     {PaperDlg::IDC_FRAME_SIZE, L"ComboBox", L"", kPaperCombo, {48, 14, 40, 80}},
                     {0xFFFF, L"Static", L"加长系数", platform::dialogstyle::kChild, {96, 16, 36, 8}},
                     {PaperDlg::IDC_FACTOR, L"ComboBox", L"", kPaperCombo, {134, 14, 40, 80}},
                     {0xFFFF, L"Static", L"图签样式", platform::dialogstyle::kChild, {182, 16, 36, 8}},
                     {PaperDlg::IDC_TAG_STYLE, L"ComboBox", L"", kPaperCombo, {220, 14, 60, 80}},
                     {0xFFFF, L"Static", L"图幅长度", platform::dialogstyle::kChild, {10, 32, 36, 8}},
                     {PaperDlg::IDC_FRAME_LENGTH, L"Edit", L"", kPaperEdit, {48, 30, 40, 12}},
                     {0xFFFF, L"Static", L"图幅宽度", platform::dialogstyle::kChild, {96, 32, 36, 8}},
                     {PaperDlg::IDC_FRAME_WIDTH, L"Edit", L"", kPaperEdit, {134, 30, 40, 12}},
                     {0xFFFF, L"Static", L"图框格式", platform::dialogstyle::kChild, {10, 48, 36, 8}},
                     {PaperDlg::IDC_LANDSCAPE, L"Button", L"横放", kPaperRadio | WS_GROUP | WS_TABSTOP, {48, 46, 36, 10}},
                     {PaperDlg::IDC_PORTRAIT, L"Button", L"竖放", kPaperRadio, {88, 46, 36, 10}},
                     {0xFFFF, L"Button", L"裁图参数", platform::dialogstyle::kChild | BS_GROUPBOX, {4, 70, 322, 154}},
                     {0xFFFF, L"Static", L"裁图方式", platform::dialogstyle::kChild, {10, 82, 36, 8}},
                     {PaperDlg::IDC_FIXED, L"Button", L"固定裁图", kPaperRadio | WS_GROUP | WS_TABSTOP, {48, 80, 44, 10}},
                     {PaperDlg::IDC_BY_LINES, L"Button", L"按裁图线", kPaperRadio, {96, 80, 44, 10}},
                     {PaperDlg::IDC_LIST, L"SysListView32", L"",
                      platform::dialogstyle::kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP, {10, 96, 150, 120}},
                     {PaperDlg::IDC_CREATE_LIST, L"Button", L"<--生成裁图桩号列表", kPaperButton, {166, 96, 90, 14}},
                     {0xFFFF, L"Static", L"单幅桩号数", platform::dialogstyle::kChild, {166, 116, 56, 8}},
                     {PaperDlg::IDC_STAKE_DIST, L"Edit", L"", kPaperEdit, {226, 114, 44, 12}},
                     {0xFFFF, L"Static", L"道路左侧宽度", platform::dialogstyle::kChild, {166, 130, 56, 8}},
                     {PaperDlg::IDC_LEFT_WIDTH, L"Edit", L"", kPaperEdit, {226, 128, 44, 12}},
                     {0xFFFF, L"Static", L"道路右侧宽度", platform::dialogstyle::kChild, {166, 144, 56, 8}},
                     {PaperDlg::IDC_RIGHT_WIDTH, L"Edit", L"", kPaperEdit, {226, 142, 44, 12}},
                     {0xFFFF, L"Static", L"首桩延伸长度", platform::dialogstyle::kChild, {166, 158, 56, 8}},
                     {PaperDlg::IDC_PRE_LENGTH, L"Edit", L"", kPaperEdit, {226, 156, 44, 12}},
                     {0xFFFF, L"Static", L"尾桩延伸长度", platform::dialogstyle::kChild, {166, 172, 56, 8}},
                     {PaperDlg::IDC_LAST_LENGTH, L"Edit", L"", kPaperEdit, {226, 170, 44, 12}},
                     {0xFFFF, L"Static", L"每幅重叠长度", platform::dialogstyle::kChild, {166, 186, 56, 8}},
                     {PaperDlg::IDC_WRAP, L"Edit", L"", kPaperEdit, {226, 184, 44, 12}},
                     {0xFFFF, L"Static", L"起始分图号", platform::dialogstyle::kChild, {166, 200, 56, 8}},
                     {PaperDlg::IDC_START_INDEX, L"Edit", L"", kPaperEdit, {226, 198, 44, 12}},
                     {PaperDlg::IDC_OPEN_LIST, L"Button", L"打开列表", kPaperButton, {276, 96, 46, 14}},
                     {PaperDlg::IDC_SAVE_LIST, L"Button", L"保存列表", kPaperButton, {276, 114, 46, 14}},
                     {PaperDlg::IDC_SELECT_ROAD, L"Button", L"选择道路 ", kPaperButton, {4, 230, 60, 14}},
                     {IDOK, L"Button", L"裁图", platform::dialogstyle::kChild | BS_DEFPUSHBUTTON | WS_TABSTOP,
                      {210, 230, 56, 14}},
                     {IDCANCEL, L"Button", L"取消", kPaperButton, {270, 230, 56, 14}}}}},
});

} // namespace

// Gives the lengthening choices for paper A0 to A4 by index. Each list starts with 0, no
// lengthening, which FillFactorList selects; index 4 and unknown sizes offer nothing else.
std::vector<CString> FrameLengthFactors(int frameSize) {
    switch (frameSize) {
    case 0:
        return {L"0", L"1/8", L"1/4", L"3/8", L"1/2", L"5/8", L"3/4", L"7/8", L"1"};
    case 1:
        return {L"0", L"1/4", L"1/2", L"3/4", L"1", L"5/4", L"3/2"};
    case 2:
        return {L"0", L"1/4", L"1/2", L"3/4", L"1", L"5/4", L"3/2", L"7/4", L"2", L"9/4", L"5/2"};
    case 3:
        return {L"0", L"1/2", L"1", L"3/2", L"2", L"5/2", L"3", L"7/2"};
    default:
        return {L"0"};
    }
}

// A factor of the list ("3/2" or "2"), each part a plain number; 0 for any
// other text.
double FrameFactorValue(const CString& text) {
    // For 3/2 the text is split at the slash and gives 3 / 2 = 1.5. Without a slash the divisor
    // stays 1, so 2 gives 2.
    const int slash = text.Find(L'/');
    double top = 0, bottom = 1;
    if (!KV::ReadPlainNumber(slash < 0 ? text : text.Left(slash), top)) return 0;
    if (slash >= 0 && (!KV::ReadPlainNumber(text.Mid(slash + 1), bottom) || bottom == 0)) return 0;
    return top / bottom;
}

// IDOK goes to the dialog's own handler ahead of the base class, so the dialog closes on OK where
// that handler calls EndDialog, and stays open when a check there fails.
BEGIN_MESSAGE_MAP(CTrimDwgToPaperSpaceDlg, CAcUiDialog)
ON_BN_CLICKED(IDOK, &CTrimDwgToPaperSpaceDlg::OnBnClickedOk)
ON_CBN_SELCHANGE(CTrimDwgToPaperSpaceDlg::IDC_FRAME_SIZE, &CTrimDwgToPaperSpaceDlg::OnFrameSizeChanged)
ON_CBN_SELCHANGE(CTrimDwgToPaperSpaceDlg::IDC_FACTOR, &CTrimDwgToPaperSpaceDlg::OnFactorChanged)
ON_BN_CLICKED(CTrimDwgToPaperSpaceDlg::IDC_SELECT_ROAD, &CTrimDwgToPaperSpaceDlg::OnSelectRoad)
ON_BN_CLICKED(CTrimDwgToPaperSpaceDlg::IDC_CREATE_LIST, &CTrimDwgToPaperSpaceDlg::OnCreateStakeList)
ON_BN_CLICKED(CTrimDwgToPaperSpaceDlg::IDC_OPEN_LIST, &CTrimDwgToPaperSpaceDlg::OnOpenList)
ON_BN_CLICKED(CTrimDwgToPaperSpaceDlg::IDC_SAVE_LIST, &CTrimDwgToPaperSpaceDlg::OnSaveList)
ON_BN_CLICKED(CTrimDwgToPaperSpaceDlg::IDC_FIXED, &CTrimDwgToPaperSpaceDlg::OnFixedTrim)
ON_BN_CLICKED(CTrimDwgToPaperSpaceDlg::IDC_BY_LINES, &CTrimDwgToPaperSpaceDlg::OnTrimByLines)
ON_NOTIFY(LVN_BEGINLABELEDIT, CTrimDwgToPaperSpaceDlg::IDC_LIST, &CTrimDwgToPaperSpaceDlg::OnBeginEditList)
ON_NOTIFY(LVN_ENDLABELEDIT, CTrimDwgToPaperSpaceDlg::IDC_LIST, &CTrimDwgToPaperSpaceDlg::OnEndEditList)
END_MESSAGE_MAP()

CTrimDwgToPaperSpaceDlg::CTrimDwgToPaperSpaceDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources) {}

CTrimDwgToPaperSpaceDlg::~CTrimDwgToPaperSpaceDlg() = default;

// Finds the road's axis pieces from one picked entity: its stake code names the extended data
// application, and the other pieces carry the same name. An entity without a stake code leaves the
// dialog as it was.
void CTrimDwgToPaperSpaceDlg::SetRoadEntity(AcDbObjectId entity) {
    if (!DL::GetRoadStakeCode(entity, m_strStakeCode)) return;
    const CString app = L"DOZI_" + m_strStakeCode;
    // Selects lines, arcs and polylines on layer AXIS that carry data of this application. The
    // code is escaped so that a character such as # or * in it matches itself instead of acting as
    // a wildcard.
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"AXIS", -3, 1001, DL::EscapeWildcards(app).GetString(), 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray pieces;
    if (set.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(pieces);
    if (!pieces.isEmpty() && m_RoadStake.Set(pieces, false)) m_RoadStake.GetStakeRange(m_dStartStake, m_dEndStake);
    m_bRoadChosen = true;
}

void CTrimDwgToPaperSpaceDlg::LoadSettings() {
    DWORD number = 0;
    CString text;
    // A key that is missing or holds empty text gives the fallback, so a first run starts with 50
    // on each side and 200 per sheet.
    const auto real = [&](const wchar_t* key, double fallback) {
        return GetDialogData(key, text) && !text.IsEmpty() ? SheetNumberOf(text) : fallback;
    };
    const auto whole = [&](const wchar_t* key, int fallback) {
        return GetDialogData(key, number) ? static_cast<int>(number) : fallback;
    };
    m_nFrameSize = whole(L"DrawingFrameNum", 0);
    // The stored number becomes an index into the five paper sizes, so a value outside 0 to 4
    // falls back to A0.
    if (m_nFrameSize < 0 || m_nFrameSize > 4) m_nFrameSize = 0;
    m_nTagStyle = whole(L"DrawingTagStyle", 0);
    m_nFrameStyle = whole(L"DrawingFrameStyle", 0);
    m_nTrimStyle = whole(L"TrimDwgStyle", 0);
    m_dLeftWidth = real(L"LeftWidth", 50);
    m_dRightWidth = real(L"RightWidth", 50);
    m_dPreLength = real(L"PreLength", 0);
    m_dLastLength = real(L"LastLength", 0);
    m_dWrapLength = real(L"WrapLength", 0);
    m_dStakeDist = real(L"StakeDist", 200);
    m_nStartIndex = whole(L"StartIndex", 1);
}

// The keys must stay the same as in LoadSettings. The frame length and width aren't stored;
// OnInitDialog sets them again from the paper size.
void CTrimDwgToPaperSpaceDlg::SaveSettings() {
    SetDialogData(L"DrawingFrameNum", static_cast<DWORD>(m_nFrameSize));
    SetDialogData(L"DrawingTagStyle", static_cast<DWORD>(m_nTagStyle));
    SetDialogData(L"DrawingFrameStyle", static_cast<DWORD>(m_nFrameStyle));
    SetDialogData(L"TrimDwgStyle", static_cast<DWORD>(m_nTrimStyle));
    SetDialogData(L"LeftWidth", SheetLengthText(m_dLeftWidth));
    SetDialogData(L"RightWidth", SheetLengthText(m_dRightWidth));
    SetDialogData(L"PreLength", SheetLengthText(m_dPreLength));
    SetDialogData(L"LastLength", SheetLengthText(m_dLastLength));
    SetDialogData(L"WrapLength", SheetLengthText(m_dWrapLength));
    SetDialogData(L"StakeDist", SheetLengthText(m_dStakeDist));
    SetDialogData(L"StartIndex", static_cast<DWORD>(m_nStartIndex));
}

// OnFrameSizeChanged and OnFactorChanged call this before ShowFields, which would otherwise
// overwrite what the user has typed with older member values.
void CTrimDwgToPaperSpaceDlg::ReadFields() {
    CString text;
    const auto real = [&](int id) {
        GetDlgItemText(id, text);
        return SheetNumberOf(text);
    };
    m_nFrameSize = std::max(0, m_comboFrame.GetCurSel());
    m_nTagStyle = std::max(0, m_comboTag.GetCurSel());
    m_nFrameStyle = IsDlgButtonChecked(IDC_PORTRAIT) == BST_CHECKED ? 1 : 0;
    m_nTrimStyle = IsDlgButtonChecked(IDC_BY_LINES) == BST_CHECKED ? 1 : 0;
    m_nFrameLength = static_cast<int>(real(IDC_FRAME_LENGTH));
    m_nFrameWidth = static_cast<int>(real(IDC_FRAME_WIDTH));
    m_dLeftWidth = real(IDC_LEFT_WIDTH);
    m_dRightWidth = real(IDC_RIGHT_WIDTH);
    m_dPreLength = real(IDC_PRE_LENGTH);
    m_dLastLength = real(IDC_LAST_LENGTH);
    m_dWrapLength = real(IDC_WRAP);
    m_dStakeDist = real(IDC_STAKE_DIST);
    m_nStartIndex = static_cast<int>(real(IDC_START_INDEX));
}

void CTrimDwgToPaperSpaceDlg::ShowFields() {
    m_comboFrame.SetCurSel(m_nFrameSize);
    m_comboTag.SetCurSel(m_nTagStyle);
    // CheckRadioButton clears the whole id range before checking one button, so the ids of a pair
    // must be adjacent, with no other button's id between them.
    CheckRadioButton(IDC_LANDSCAPE, IDC_PORTRAIT, m_nFrameStyle == 1 ? IDC_PORTRAIT : IDC_LANDSCAPE);
    CheckRadioButton(IDC_FIXED, IDC_BY_LINES, m_nTrimStyle == 1 ? IDC_BY_LINES : IDC_FIXED);
    SetDlgItemInt(IDC_FRAME_LENGTH, static_cast<UINT>(m_nFrameLength), FALSE);
    SetDlgItemInt(IDC_FRAME_WIDTH, static_cast<UINT>(m_nFrameWidth), FALSE);
    SetDlgItemText(IDC_LEFT_WIDTH, SheetLengthText(m_dLeftWidth));
    SetDlgItemText(IDC_RIGHT_WIDTH, SheetLengthText(m_dRightWidth));
    SetDlgItemText(IDC_PRE_LENGTH, SheetLengthText(m_dPreLength));
    SetDlgItemText(IDC_LAST_LENGTH, SheetLengthText(m_dLastLength));
    SetDlgItemText(IDC_WRAP, SheetLengthText(m_dWrapLength));
    SetDlgItemText(IDC_STAKE_DIST, SheetLengthText(m_dStakeDist));
    SetDlgItemInt(IDC_START_INDEX, static_cast<UINT>(m_nStartIndex), FALSE);
}

BOOL CTrimDwgToPaperSpaceDlg::OnInitDialog() {
    // The name is set before the base class initialises, and the settings are loaded after it,
    // because the stored dialog data is kept under that name.
    SetDialogName(kPaperDlgName);
    CAcUiDialog::OnInitDialog();
    LoadSettings();
    m_comboFrame.SubclassDlgItem(IDC_FRAME_SIZE, this);
    m_comboFactor.SubclassDlgItem(IDC_FACTOR, this);
    m_comboTag.SubclassDlgItem(IDC_TAG_STYLE, this);
    for (int i = 0; i < 5; ++i) {
        CString name;
        name.Format(L"A%d", i);
        m_comboFrame.AddString(name);
    }
    for (const wchar_t* style : {L"通用式", L"下通栏式", L"上通栏式", L"上下两块式"})
        m_comboTag.AddString(style);
    int scale = 1000;
    // A scale that can't be read or isn't positive becomes 1000, so the text height below is never
    // scaled by zero.
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    m_nScale = scale;
    double height = 2.5;
    if (!DL::GetTextHeight(height) || height <= 0) height = 2.5;
    m_dTextHeight = height * m_nScale / 1000.0;
    const struct {
        CSuperEdit* edit;
        int id;
        double low, high;
    } edits[] = {{&m_editLeft, IDC_LEFT_WIDTH, 0.001, 500},  {&m_editRight, IDC_RIGHT_WIDTH, 0.001, 500},
                 {&m_editPre, IDC_PRE_LENGTH, 0, 500},        {&m_editLast, IDC_LAST_LENGTH, 0, 500},
                 {&m_editWrap, IDC_WRAP, 0, 100},             {&m_editStakeDist, IDC_STAKE_DIST, 50, 100000}};
    for (const auto& e : edits) {
        e.edit->SubclassDlgItem(e.id, this);
        e.edit->SetInputFloat(e.low, e.low, e.high, 0, 0, L"");
    }
    m_editLength.SubclassDlgItem(IDC_FRAME_LENGTH, this);
    m_editLength.SetInputInt(1, 1, 100000, 0, 0, L"");
    m_editWidth.SubclassDlgItem(IDC_FRAME_WIDTH, this);
    m_editWidth.SetInputInt(1, 1, 100000, 0, 0, L"");
    m_list.SubclassDlgItem(IDC_LIST, this);
    m_rows.SetUpColumns(kPaperColumnWidth);
    if (m_bRoadChosen) m_rows.SetRoad(m_dStartStake, m_dEndStake, CBrokenChain(m_strStakeCode));
    // The controls must be filled before OnFrameSizeChanged, which starts by reading them back;
    // empty controls would wipe out the loaded settings. That last call also sets the frame length
    // and width and fills the factor list.
    ShowFields();
    UpdateTrimStates();
    OnFrameSizeChanged();
    return TRUE;
}

void CTrimDwgToPaperSpaceDlg::FillFactorList() {
    m_comboFactor.ResetContent();
    for (const CString& factor : FrameLengthFactors(m_nFrameSize))
        m_comboFactor.AddString(factor);
    // Selecting an entry from code sends no change notice, so OnFactorChanged doesn't run and the
    // caller has to set the matching length itself.
    m_comboFactor.SetCurSel(0);
}

// A new paper size brings back its standard length and width and a factor of 0, so a length typed
// or lengthened before is lost. The other typed values survive through the reading and showing
// around it.
void CTrimDwgToPaperSpaceDlg::OnFrameSizeChanged() {
    ReadFields();
    StandardPaperSize(m_nFrameSize, m_nFrameLength, m_nFrameWidth);
    FillFactorList();
    ShowFields();
}

void CTrimDwgToPaperSpaceDlg::OnFactorChanged() {
    ReadFields();
    // The standard length is fetched again each time, so factors don't build on each other: for
    // 420, choosing 1/2 gives 630, and then choosing 1 gives 840, not 1260.
    int length = 0, width = 0;
    if (!StandardPaperSize(m_nFrameSize, length, width)) return;
    CString factor;
    const int at = m_comboFactor.GetCurSel();
    if (at >= 0) m_comboFactor.GetLBText(at, factor);
    m_nFrameLength = static_cast<int>(length * (1 + FrameFactorValue(factor)));
    ShowFields();
}

// Cutting by lines takes its segments from the drawing, so the stake list, its create button and
// the sheet distance are locked in that mode.
void CTrimDwgToPaperSpaceDlg::UpdateTrimStates() {
    const bool fixed = m_nTrimStyle == 0;
    m_editStakeDist.SetReadOnly(fixed ? FALSE : TRUE);
    GetDlgItem(IDC_LIST)->EnableWindow(fixed ? TRUE : FALSE);
    GetDlgItem(IDC_CREATE_LIST)->EnableWindow(fixed ? TRUE : FALSE);
}

void CTrimDwgToPaperSpaceDlg::OnFixedTrim() {
    m_nTrimStyle = 0;
    UpdateTrimStates();
}

void CTrimDwgToPaperSpaceDlg::OnTrimByLines() {
    m_nTrimStyle = 1;
    UpdateTrimStates();
}

void CTrimDwgToPaperSpaceDlg::OnSelectRoad() {
    // The dialog gives way to the drawing editor for the pick; each path must reach
    // CompleteEditorCommand, so there is no early return between the two.
    BeginEditorCommand();
    CString app;
    AcDbObjectIdArray pieces;
    CRoadStake road;
    bool built = false;
    // The old road stays in force unless a new one was both picked and built.
    if (PickStakedRoad(L"\n选择定义桩号的道路中心线:", app, pieces, road, built) && built) {
        m_RoadStake = road;
        // The application name starts with the five characters DOZI_, so DOZI_K1 leaves the stake
        // code K1.
        m_strStakeCode = app.Mid(5);
        m_RoadStake.GetStakeRange(m_dStartStake, m_dEndStake);
        m_bRoadChosen = true;
        m_rows.SetRoad(m_dStartStake, m_dEndStake, CBrokenChain(m_strStakeCode));
    }
    CompleteEditorCommand();
}

void CTrimDwgToPaperSpaceDlg::OnCreateStakeList() {
    ReadFields();
    m_rows.DivideRoad(this, m_nFrameLength, m_dStakeDist, m_dPreLength, m_dWrapLength);
}

void CTrimDwgToPaperSpaceDlg::OnOpenList() {
    m_rows.OpenFile(this, m_strStakeCode);
}

void CTrimDwgToPaperSpaceDlg::OnSaveList() {
    m_rows.SaveFile(this, m_strStakeCode);
}

void CTrimDwgToPaperSpaceDlg::OnBeginEditList(NMHDR* header, LRESULT* result) {
    *result = 0;
    m_rows.BeginEdit(header);
}

void CTrimDwgToPaperSpaceDlg::OnEndEditList(NMHDR* header, LRESULT* result) {
    *result = 0;
    // Here a result of 0 keeps the list view from storing the typed text itself, so an accepted
    // change has to be put in by m_rows.
    m_rows.EndEdit(header);
}

// Settings are saved before the checks, so they are kept even when a check sends the user back to
// the dialog. Segments of an earlier attempt are cleared first, so that they don't mix with the
// new ones.
void CTrimDwgToPaperSpaceDlg::OnBnClickedOk() {
    ReadFields();
    SaveSettings();
    m_segs.clear();
    if (m_nTrimStyle == 0) {
        if (!m_rows.ReadSegments(this, m_segs)) return;
        if (m_segs.empty()) {
            ShowSheetMessage(this, L"没有分段桩号!         ");
            return;
        }
        EndDialog(IDOK);
    } else {
        if (!m_bRoadChosen) {
            ShowSheetMessage(this, L"请先选择道路!         ");
            return;
        }
        // EndDialog marks the dialog as finished, but the object lives on until DoModal returns,
        // so the members can still be used by the rest of this handler. If the lines can't be
        // turned into segments, the dialog is already closing and nothing is cut.
        EndDialog(IDOK);
        if (!CutLineSheetSegments(m_RoadStake, m_segs)) return;
    }
    CutToLayout();
}

void CTrimDwgToPaperSpaceDlg::CutToLayout() {
    // The segments read from cut lines haven't been checked for being empty, unlike those of the
    // list, so an empty set ends here.
    if (m_segs.empty()) return;
    CCutLayout layout;
    layout.SetFrameSize(m_nFrameSize);
    layout.SetFrameStyle(m_nFrameStyle);
    layout.SetFrameLength(m_nFrameLength);
    layout.SetFrameWidth(m_nFrameWidth);
    layout.SetStartIndex(m_nStartIndex);
    layout.SetTrimType(m_nTrimStyle);
    layout.SetTagStyle(m_nTagStyle);
    layout.SetRoadStake(m_RoadStake);
    layout.SetStakeCode(m_strStakeCode);
    layout.SetStakeRange(m_dStartStake, m_dEndStake);
    layout.SetSegments(m_segs);
    layout.SetSheetLength(m_dStakeDist);
    layout.SetLeftWidth(m_dLeftWidth);
    layout.SetRightWidth(m_dRightWidth);
    layout.SetPreLength(m_dPreLength);
    layout.SetLastLength(m_dLastLength);
    layout.SetWrapLength(m_dWrapLength);
    layout.SetDrawingScale(m_nScale);
    layout.CutToSingleLayout();
}

int TrimToPaperSpaceFn() {
    acedGetArgs(); // read and ignored
    const CmdEchoOff echo;
    // Offers entities on the axis layer that carry data of an application beginning with DOZI_,
    // the prefix SetRoadEntity looks for again.
    const modulekit::RbChain filter(acutBuildList(8, L"Axis", -3, 1001, L"DOZI_*", 0));
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n请选择道路中心线:", keywords, filter.get(), picked, at);
        // Codes 0 and 3 ask again, except for 3 with ERRNO at 52, which ends the command as the
        // remaining codes do. Code 2 alone opens the dialog.
        if (rc == 0 || (rc == 3 && KV::GetCADIntVar(L"ERRNO") != 52)) {
            acutPrintf(L"\n没有选中道路中心线实体,请重选!");
            continue;
        }
        if (rc == 2) {
            CAcModuleResourceOverride resources;
            CTrimDwgToPaperSpaceDlg dialog;
            dialog.SetRoadEntity(picked);
            dialog.DoModal();
        }
        break;
    }
    // The Lisp caller gets nil whether the sheets were cut or the pick was given up.
    acedRetNil();
    return RTNORM;
}

} // namespace planworks
