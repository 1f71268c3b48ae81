// A width change along the centre line (centrewidth.h).
#include "planworks/facilities/centrewidth.h"

#include "facilityprompts.h"

#include "planworks/boards/stakesegments.h"
#include "planworks/facilities/widening.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/widening.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

namespace planworks {
namespace {

// The least width the boxes take (a width is positive): an input bound.
constexpr double kCentreWidthLeast = 0.001;
// The length box has a finer floor than the width boxes, and all three share the ceiling below.
// The floor only keeps the length above zero; whether a length is long enough for its number of
// parts is decided in ValidateStakes.
constexpr double kCentreLengthLeast = 1e-6;
constexpr double kCentreWidthMost = 1e30;
constexpr int kCentreWidthMostParts = 10000;
// The position in this list is stored directly as m_nDWType and compared with kStartAndEnd,
// kStartAndLength and kEndAndLength, so the order of the texts must stay in step with those
// values.
constexpr const wchar_t* kCentreWidthModes[3] = {L"定起止桩号", L"定起始桩号和桩线长", L"定终止桩号和桩线长"};

using platform::dialogstyle::kChild;
using CentreWidthDlg = CDLLFBKCenterDlg;

// The dialog template is registered when this static object is constructed. Each ID used by
// SubclassDlgItem in OnInitDialog needs a control here. The two pick buttons are owner-drawn and
// have no caption, so they depend on the AutoLoad calls for their picture. WS_GROUP on the
// left-side radio button starts the pair, which makes the two buttons exclude each other.
const platform::ResourceRegistration kCentreWidthResources({
    .dialogs =
        {{.id = CentreWidthDlg::IDD,
          .caption = L"中心路幅变宽",
          .style = platform::dialogstyle::kModal,
          .rect = {0, 0, 259, 169},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{0xFFFF, L"Button", L"变宽方向", kChild | BS_GROUPBOX, {6, 4, 246, 24}},
               {CentreWidthDlg::IDC_LEFT,
                L"Button",
                L"道路左侧",
                kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
                {14, 14, 60, 10}},
               {CentreWidthDlg::IDC_RIGHT,
                L"Button",
                L"道路右侧",
                kChild | BS_AUTORADIOBUTTON,
                {90, 14, 60, 10}},
               {0xFFFF, L"Button", L"基本参数", kChild | BS_GROUPBOX, {6, 32, 120, 110}},
               {0xFFFF, L"Static", L"过渡方式：", kChild, {10, 44, 44, 8}},
               {CentreWidthDlg::IDC_TRANSITION,
                L"ComboBox",
                L"",
                kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                {56, 42, 66, 60}},
               {0xFFFF, L"Static", L"起始宽度：", kChild, {10, 62, 44, 8}},
               {CentreWidthDlg::IDC_START_WIDTH,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {56, 60, 66, 12}},
               {0xFFFF, L"Static", L"终止宽度：", kChild, {10, 80, 44, 8}},
               {CentreWidthDlg::IDC_END_WIDTH,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {56, 78, 66, 12}},
               {0xFFFF, L"Static", L"等分份数：", kChild, {10, 98, 44, 8}},
               {CentreWidthDlg::IDC_PARTS, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {56, 96, 66, 12}},
               {0xFFFF, L"Static", L"选择图层：", kChild, {10, 116, 44, 8}},
               {CentreWidthDlg::IDC_LAYER,
                L"ComboBox",
                L"",
                kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                {56, 114, 66, 60}},
               {0xFFFF, L"Button", L"定位参数", kChild | BS_GROUPBOX, {132, 32, 120, 110}},
               {0xFFFF, L"Static", L"定位方式：", kChild, {136, 44, 44, 8}},
               {CentreWidthDlg::IDC_POSITIONING,
                L"ComboBox",
                L"",
                kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                {180, 42, 68, 60}},
               {0xFFFF, L"Static", L"起始桩号：", kChild, {136, 62, 44, 8}},
               {CentreWidthDlg::IDC_START_STAKE,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {180, 60, 52, 12}},
               {CentreWidthDlg::IDC_PICK_START,
                L"Button",
                L"",
                kChild | BS_OWNERDRAW | WS_TABSTOP,
                {234, 60, 14, 12}},
               {0xFFFF, L"Static", L"终止桩号：", kChild, {136, 80, 44, 8}},
               {CentreWidthDlg::IDC_END_STAKE,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {180, 78, 52, 12}},
               {CentreWidthDlg::IDC_PICK_END,
                L"Button",
                L"",
                kChild | BS_OWNERDRAW | WS_TABSTOP,
                {234, 78, 14, 12}},
               {0xFFFF, L"Static", L"桩线长度：", kChild, {136, 98, 44, 8}},
               {CentreWidthDlg::IDC_LENGTH, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {180, 96, 68, 12}},
               {CentreWidthDlg::IDC_ADJUST_VIEW,
                L"Button",
                L"调整视区",
                kChild | WS_TABSTOP,
                {6, 150, 60, 14}},
               {IDOK, L"Button", L"变宽", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {130, 150, 56, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {196, 150, 56, 14}}}}},
});

} // namespace

// Runs the command: pick a staked centre line, then show one dialog object until the user cancels.
// A failed pick skips the dialog, yet the command still returns RTNORM with a void result.
int CentreWidthChangeFn() {
    acedGetArgs(); // read and ignored
    AcDbObjectId centreLine;
    if (PickStakedCentreLine(centreLine)) {
        CDLLFBKCenterDlg dialog;
        dialog.m_centreLine = centreLine;
        DL::GetRoadStakeCode(centreLine, dialog.m_stakeCode);
        // Filled once, before the dialog opens. ShowUntilCancelled runs OnInitDialog again at
        // every showing, and MakeRoadEdgeLayers appends, so filling the list there would repeat
        // the names.
        MakeRoadEdgeLayers(dialog.m_layers);
        ShowUntilCancelled(dialog, L"\n 中心路幅变宽异常!");
    }
    acedRetVoid();
    return RTNORM;
}

// Only the fields that take part in start + length = end react when the focus leaves them. Widths,
// parts, transition and layer affect no other field, so they wait until the next ReadControls.
BEGIN_MESSAGE_MAP(CDLLFBKCenterDlg, CAcUiDialog)
ON_CBN_SELCHANGE(CDLLFBKCenterDlg::IDC_POSITIONING, &CDLLFBKCenterDlg::OnPositioningChange)
ON_EN_KILLFOCUS(CDLLFBKCenterDlg::IDC_START_STAKE, &CDLLFBKCenterDlg::OnStakeFieldLeft)
ON_EN_KILLFOCUS(CDLLFBKCenterDlg::IDC_END_STAKE, &CDLLFBKCenterDlg::OnStakeFieldLeft)
ON_EN_KILLFOCUS(CDLLFBKCenterDlg::IDC_LENGTH, &CDLLFBKCenterDlg::OnStakeFieldLeft)
ON_BN_CLICKED(CDLLFBKCenterDlg::IDC_PICK_START, &CDLLFBKCenterDlg::OnBnClickedPickStart)
ON_BN_CLICKED(CDLLFBKCenterDlg::IDC_PICK_END, &CDLLFBKCenterDlg::OnBnClickedPickEnd)
ON_BN_CLICKED(CDLLFBKCenterDlg::IDC_ADJUST_VIEW, &CDLLFBKCenterDlg::OnBnClickedAdjustView)
END_MESSAGE_MAP()

CDLLFBKCenterDlg::CDLLFBKCenterDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CDLLFBKCenterDlg::~CDLLFBKCenterDlg() = default;

// Turns a numeric stake into text by way of the road's chains, so m_chains needs its stake code
// before the first call.
CString CDLLFBKCenterDlg::StakeText(double stake) const {
    return SegmentStakeText(m_chains, stake);
}

// The way back from StakeText: lengths are added and subtracted on the number this returns, not on
// the text.
double CDLLFBKCenterDlg::Stake(const CString& text) const {
    return m_chains.GetRealStake(text, true);
}

// Sets defaults first and then lays the kept settings over them, because the read helpers leave a
// value alone when nothing is kept. The defaults agree with each other: stakes 0 and 20 give a
// length of 20, and 100 parts give a spacing of 0.2. StakeText is used here, so the stake code
// must already be set.
void CDLLFBKCenterDlg::LoadDialogData() {
    m_nDWType = kStartAndEnd;
    m_dEndWidth = 15;
    m_dStartWidth = 10;
    m_strEndZH = StakeText(20);
    m_dZHRange = 20;
    m_strStartZH = StakeText(0);
    m_nRoadDir = 0;
    m_nPart = 100;
    m_nGDType = 0;
    m_nLayer = 0;
    ReadFacilityCount(*this, L"dDWType", m_nDWType);
    ReadFacilityValue(*this, L"dEndWidth", m_dEndWidth);
    ReadFacilityValue(*this, L"dStartWidth", m_dStartWidth);
    ReadFacilityValue(*this, L"dZHRange", m_dZHRange);
    CString text;
    if (GetDialogData(L"strEndZH", text) && !text.IsEmpty()) m_strEndZH = text;
    if (GetDialogData(L"strStartZH", text) && !text.IsEmpty()) m_strStartZH = text;
    ReadFacilityCount(*this, L"dRoadDir", m_nRoadDir);
    ReadFacilityCount(*this, L"nPart", m_nPart);
    ReadFacilityCount(*this, L"dGDType", m_nGDType);
    ReadFacilityCount(*this, L"nLayer", m_nLayer);
    // The mode picks the branch in UpdatePositioning and the row in the list, so a kept value
    // outside the three modes falls back to start and end.
    if (m_nDWType < kStartAndEnd || m_nDWType > kEndAndLength) m_nDWType = kStartAndEnd;
}

// Writes the members, not the controls, under the same names that LoadDialogData reads; a name
// changed in one place must change in the other. Numbers go out as trimmed text with at most three
// decimals, so a length of 20.12345 comes back as 20.123.
void CDLLFBKCenterDlg::SaveDialogData() {
    KeepFacilityCount(*this, L"dDWType", m_nDWType);
    KeepFacilityValue(*this, L"dEndWidth", m_dEndWidth, true);
    KeepFacilityValue(*this, L"dStartWidth", m_dStartWidth, true);
    SetDialogData(L"strEndZH", m_strEndZH.GetString());
    KeepFacilityValue(*this, L"dZHRange", m_dZHRange, true);
    SetDialogData(L"strStartZH", m_strStartZH.GetString());
    KeepFacilityCount(*this, L"dRoadDir", m_nRoadDir);
    KeepFacilityCount(*this, L"nPart", m_nPart);
    KeepFacilityCount(*this, L"dGDType", m_nGDType);
    KeepFacilityCount(*this, L"nLayer", m_nLayer);
}

// The order matters. The dialog name comes before the base call and before any kept data is read,
// the stake code before LoadDialogData, subclassing before limits and list entries, and the filled
// lists before a selection is set. All of it runs again each time the dialog is reopened.
BOOL CDLLFBKCenterDlg::OnInitDialog() {
    SetDialogName(L"planworks:CDLLFBKCenterDlg");
    CAcUiDialog::OnInitDialog();
    m_chains.SetStakeCode(m_stakeCode);
    LoadDialogData();
    m_layer.SubclassDlgItem(IDC_LAYER, this);
    m_pickEnd.SubclassDlgItem(IDC_PICK_END, this);
    m_pickStart.SubclassDlgItem(IDC_PICK_START, this);
    m_editParts.SubclassDlgItem(IDC_PARTS, this);
    m_transition.SubclassDlgItem(IDC_TRANSITION, this);
    m_editStartWidth.SubclassDlgItem(IDC_START_WIDTH, this);
    m_editEndWidth.SubclassDlgItem(IDC_END_WIDTH, this);
    m_editStartStake.SubclassDlgItem(IDC_START_STAKE, this);
    m_editLength.SubclassDlgItem(IDC_LENGTH, this);
    m_editEndStake.SubclassDlgItem(IDC_END_STAKE, this);
    m_positioning.SubclassDlgItem(IDC_POSITIONING, this);
    m_editStartWidth.SetInputFloat(m_dStartWidth, kCentreWidthLeast, kCentreWidthMost, 0, 0, nullptr);
    m_editEndWidth.SetInputFloat(m_dEndWidth, kCentreWidthLeast, kCentreWidthMost, 0, 0, nullptr);
    m_editLength.SetInputFloat(m_dZHRange, kCentreLengthLeast, kCentreWidthMost, 0, 0, nullptr);
    m_editParts.SetInputInt(m_nPart, 1, kCentreWidthMostParts, 0, 0, nullptr);
    m_pickStart.AutoLoad();
    m_pickEnd.AutoLoad();
    for (const wchar_t* mode : kCentreWidthModes)
        m_positioning.AddString(mode);
    for (const wchar_t* name : kFacilityTransitionNames)
        m_transition.AddString(name);
    // Rows are added in the order of m_layers, so the selected row can serve as an index into that
    // array in OnOK.
    for (int i = 0; i < m_layers.GetSize(); ++i)
        m_layer.AddString(m_layers[i]);
    // Recomputes the dependent field from the kept values, sets which boxes are enabled and fills
    // the controls. This happens before the road is staked, so the dialog shows its values even
    // when staking fails.
    UpdatePositioning();
    m_staked = m_stake.Set(m_centreLine, false);
    // Returning FALSE does not close the dialog; it only tells Windows to leave the focus alone.
    // m_staked stays false, and ValidateStakes then refuses to go on to drawing.
    if (!m_staked) {
        DebugPrintf(L"\n桩号不完成!");
        return FALSE;
    }
    FillControls();
    return TRUE;
}

// Copies members to controls and overwrites whatever was typed. Callers that want to keep typed
// text must run ReadControls first. Direction 0 is the left side; any other value shows as right.
void CDLLFBKCenterDlg::FillControls() {
    CheckDlgButton(IDC_LEFT, m_nRoadDir == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RIGHT, m_nRoadDir == 0 ? BST_UNCHECKED : BST_CHECKED);
    m_positioning.SetCurSel(m_nDWType);
    m_transition.SetCurSel(m_nGDType);
    m_layer.SetCurSel(m_nLayer);
    m_editStartWidth.SetWindowValue(m_dStartWidth);
    m_editEndWidth.SetWindowValue(m_dEndWidth);
    m_editLength.SetWindowValue(m_dZHRange);
    m_editParts.SetWindowValue(static_cast<long>(m_nPart));
    m_editStartStake.SetWindowText(m_strStartZH);
    m_editEndStake.SetWindowText(m_strEndZH);
}

// Copies controls to members, the counterpart of FillControls. A list with no selection reports
// -1, and the member then keeps its value instead of becoming a bad index.
void CDLLFBKCenterDlg::ReadControls() {
    m_nRoadDir = IsDlgButtonChecked(IDC_RIGHT) == BST_CHECKED ? 1 : 0;
    if (m_positioning.GetCurSel() >= 0) m_nDWType = m_positioning.GetCurSel();
    if (m_transition.GetCurSel() >= 0) m_nGDType = m_transition.GetCurSel();
    if (m_layer.GetCurSel() >= 0) m_nLayer = m_layer.GetCurSel();
    m_editStartWidth.GetWindowValue(m_dStartWidth);
    m_editEndWidth.GetWindowValue(m_dEndWidth);
    m_editLength.GetWindowValue(m_dZHRange);
    // The box delivers a long while the member is an int, so the number passes through a local
    // that is copied back only when the read succeeds.
    long parts = m_nPart;
    if (m_editParts.GetWindowValue(parts)) m_nPart = static_cast<int>(parts);
    m_editStartStake.GetWindowText(m_strStartZH);
    m_editEndStake.GetWindowText(m_strEndZH);
}

// Called when the mode may have changed. Two of start, end and length are inputs and the third is
// derived from them; the derived one is disabled. It works on the members alone, so they must be
// current.
void CDLLFBKCenterDlg::UpdatePositioning() {
    // With kEndAndLength, for example, start is false and end is true: the end and length boxes
    // accept input and the start box is greyed out.
    const bool start = m_nDWType != kEndAndLength, end = m_nDWType != kStartAndLength;
    m_editStartStake.EnableWindow(start);
    m_pickStart.EnableWindow(start);
    m_editEndStake.EnableWindow(end);
    m_pickEnd.EnableWindow(end);
    m_editLength.EnableWindow(m_nDWType != kStartAndEnd);
    // Start 100 and end 150 give a length of 50; start 100 and length 20 give an end of 120; end
    // 150 and length 30 give a start of 120.
    if (m_nDWType == kStartAndEnd)
        m_dZHRange = Stake(m_strEndZH) - Stake(m_strStartZH);
    else if (m_nDWType == kStartAndLength)
        m_strEndZH = StakeText(Stake(m_strStartZH) + m_dZHRange);
    else
        m_strStartZH = StakeText(Stake(m_strEndZH) - m_dZHRange);
    FillControls();
}

// Brings the derived field up to date after an edit. The controls are read first so that the sum
// uses what was just typed. Unlike UpdatePositioning, it writes back only the derived box and
// leaves the enabled states alone.
void CDLLFBKCenterDlg::UpdateStakes() {
    ReadControls();
    if (m_nDWType == kStartAndEnd) {
        m_dZHRange = Stake(m_strEndZH) - Stake(m_strStartZH);
        m_editLength.SetWindowValue(m_dZHRange);
    } else if (m_nDWType == kStartAndLength) {
        m_strEndZH = StakeText(Stake(m_strStartZH) + m_dZHRange);
        m_editEndStake.SetWindowText(m_strEndZH);
    } else {
        m_strStartZH = StakeText(Stake(m_strEndZH) - m_dZHRange);
        m_editStartStake.SetWindowText(m_strStartZH);
    }
}

// The list already reports the new row here, so ReadControls picks up the new mode. Reading first
// also keeps text typed in the other boxes, which the FillControls call inside UpdatePositioning
// would otherwise overwrite.
void CDLLFBKCenterDlg::OnPositioningChange() {
    ReadControls();
    UpdatePositioning();
}

void CDLLFBKCenterDlg::OnStakeFieldLeft() {
    UpdateStakes();
}

// Takes a stake from a point in the drawing. The text argument refers to m_strStartZH or
// m_strEndZH itself, so the other controls are read before it is changed.
void CDLLFBKCenterDlg::PickStake(const wchar_t* prompt, CString& text) {
    ReadControls();
    // The dialog gives way to the editor for the pick. CompleteEditorCommand must follow on every
    // path, which is why a failed pick does not return early.
    BeginEditorCommand();
    acedInitGet(RSG_OTHER, nullptr);
    ads_point at = {0, 0, 0};
    double stake = 0;
    if (acedGetPoint(nullptr, prompt, at) != RTNORM ||
        !m_stake.Pt_GetZh(AcGePoint3d(at[0], at[1], at[2]), stake))
        stake = 0;
    CompleteEditorCommand();
    text = StakeText(stake);
    // The new text has to reach its box before UpdateStakes, because that call starts by reading
    // the boxes and would put the old stake back into the member.
    FillControls();
    UpdateStakes();
}

void CDLLFBKCenterDlg::OnBnClickedPickStart() {
    PickStake(L"\n 请点取起始桩号", m_strStartZH);
}

void CDLLFBKCenterDlg::OnBnClickedPickEnd() {
    PickStake(L"\n 请点取终止桩号", m_strEndZH);
}

void CDLLFBKCenterDlg::OnBnClickedAdjustView() {
    AdjustViewWhileHidden(*this);
}

// Checks order, then road limits, then spacing, and stops at the first failure. The numeric stakes
// are handed back through start and end. It relies on UpdateStakes having run, since m_dZHRange is
// used as it stands.
bool CDLLFBKCenterDlg::ValidateStakes(double& start, double& end) {
    const double precision = DL::GetDoublePrec(-1);
    const auto refuse = [this](const wchar_t* text) {
        MessageBox(text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return false;
    };
    start = Stake(m_strStartZH);
    end = Stake(m_strEndZH);
    // The stakes must differ by more than the precision. If that were 0.001, start 20 and end
    // 20.0005 would be refused, because 19.9995 is not above 20.
    if (end - precision <= start) return refuse(L"起始桩号应小于终止桩号!");
    double roadStart = 0, roadEnd = 0;
    if (!m_staked || !m_stake.GetStakeRange(roadStart, roadEnd)) return false;
    // The precision widens the road at both ends, so a stake that misses the limit only by
    // rounding is still accepted.
    if (roadStart - precision > start) return refuse(L"起始桩号超出道路桩号范围!");
    if (roadEnd + precision < end) return refuse(L"终止桩号超出道路桩号范围!");
    // The part count is tested first, which keeps zero out of the division. A length of 20 in 100
    // parts gives 0.2 per part; that spacing must not fall below the precision.
    if (m_nPart < 1 || m_dZHRange / m_nPart < precision)
        return refuse(L"等分间距太小,请增大桩号范围或减小等分份数!");
    return true;
}

// Refreshes the stakes first, because pressing Enter triggers the default button without the focus
// leaving the edited box. A refusal returns before the base call, so the dialog stays open with
// its input. Success ends it with IDOK, which makes ShowUntilCancelled open it again for the next
// change.
void CDLLFBKCenterDlg::OnOK() {
    UpdateStakes();
    double start = 0, end = 0;
    if (!ValidateStakes(start, end)) return;
    CAcUiDialog::OnOK();
    KV::ClearUNDO();
    // The mark is set before anything is drawn, so the edge can be undone as one step.
    KV::UndoM();
    // A kept index can lie beyond the list: with four layers, a kept 7 selects no row, so
    // ReadControls leaves 7 in place. The test then passes an empty name instead of reading past
    // the array.
    const CString layer = m_nLayer >= 0 && m_nLayer < m_layers.GetSize() ? m_layers[m_nLayer] : CString();
    CLFBKData edge(m_stake, start, end, m_dStartWidth, m_dEndWidth, m_nPart, m_nGDType, layer);
    // The argument is true for the left side. A null id means no edge was made; that is only
    // reported, and the command carries on.
    if (edge.DrawGDCurveByZH(m_nRoadDir == 0).isNull()) acutPrintf(L"\n 变宽边线未绘制!");
    KV::FlushAcadGraphicsQueue();
}

// Saving here covers closing by either button. The members hold what the last ReadControls left in
// them, and the next showing loads them again.
BOOL CDLLFBKCenterDlg::DestroyWindow() {
    SaveDialogData();
    return CAcUiDialog::DestroyWindow();
}

} // namespace planworks
