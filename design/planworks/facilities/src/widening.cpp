// Widening by hand at a curve (widening.h).
#include "planworks/facilities/widening.h"

#include "facilityprompts.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/widening.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>

namespace planworks {
namespace {

// The least value the boxes take (sizes are positive): an input bound.
constexpr double kWideningLeast = 0.001;
// In effect no upper limit for widths and lengths.
constexpr double kWideningMost = 1e30;
constexpr int kWideningMostParts = 10000;
// Used by Widen when the stored layer index has no name to go with it.
constexpr const wchar_t* kWideningFallbackLayer = L"XRoad";

using platform::dialogstyle::kChild;

// The two action buttons use the standard IDOK and IDCANCEL ids, so they reach the virtual OnOK
// and OnCancel without message map entries. The height of 60 given to the combo boxes includes
// their dropped-down list.
const platform::ResourceRegistration kWideningResources({
    .dialogs =
        {{.id = CDLJKManualDlg::IDD,
          .caption = L"手工加宽",
          .style = platform::dialogstyle::kModal,
          .rect = {0, 0, 248, 119},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{0xFFFF, L"Button", L"加宽参数", kChild | BS_GROUPBOX, {6, 4, 150, 88}},
               {0xFFFF, L"Static", L"起始加宽段路幅宽：", kChild, {10, 16, 80, 8}},
               {CDLJKManualDlg::IDC_START_WIDTH,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {92, 14, 58, 12}},
               {0xFFFF, L"Static", L"加宽起始渐变段长：", kChild, {10, 31, 80, 8}},
               {CDLJKManualDlg::IDC_START_LENGTH,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {92, 29, 58, 12}},
               {0xFFFF, L"Static", L"全加宽段路幅宽：", kChild, {10, 46, 80, 8}},
               {CDLJKManualDlg::IDC_FULL_WIDTH,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {92, 44, 58, 12}},
               {0xFFFF, L"Static", L"加宽终止渐变段长：", kChild, {10, 61, 80, 8}},
               {CDLJKManualDlg::IDC_END_LENGTH,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {92, 59, 58, 12}},
               {0xFFFF, L"Static", L"终止加宽段路幅宽：", kChild, {10, 76, 80, 8}},
               {CDLJKManualDlg::IDC_END_WIDTH,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_TABSTOP,
                {92, 74, 58, 12}},
               {0xFFFF, L"Static", L"过渡方式：", kChild, {162, 8, 60, 8}},
               {CDLJKManualDlg::IDC_TRANSITION,
                L"ComboBox",
                L"",
                kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                {162, 18, 78, 60}},
               {0xFFFF, L"Static", L"选择图层：", kChild, {162, 36, 60, 8}},
               {CDLJKManualDlg::IDC_LAYER,
                L"ComboBox",
                L"",
                kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                {162, 46, 78, 60}},
               {0xFFFF, L"Static", L"等分份数：", kChild, {162, 66, 40, 8}},
               {CDLJKManualDlg::IDC_PARTS, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {204, 64, 36, 12}},
               {CDLJKManualDlg::IDC_SELECT_ARC,
                L"Button",
                L"选择中心线弯道弧",
                kChild | WS_TABSTOP,
                {6, 98, 80, 14}},
               {CDLJKManualDlg::IDC_ADJUST_VIEW,
                L"Button",
                L"调整视区",
                kChild | WS_TABSTOP,
                {90, 98, 50, 14}},
               {IDOK, L"Button", L"加宽", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {144, 98, 46, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {194, 98, 46, 14}}}}},
});

} // namespace

// Keeps asking until a curve on layer Axis that has stakes defined is picked, or the user gives
// up. The output is written only on success, so on false the caller's id is unchanged.
bool PickStakedCentreLine(AcDbObjectId& centreLine) {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", 0));
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n 请选择定义桩号的道路中心线:", keywords, filter.get(), picked, at);
        // Ways of ending the prompt are sorted out first. Any other result but 2 is a miss and
        // asks again, so the stake test below always gets an entity that was really picked.
        if (rc == 4 || rc == 1 || (rc == 3 && PickEndedByEnter())) return false;
        if (rc != 2) {
            acutPrintf(L"\n 没选中指定实体,请重选!");
            continue;
        }
        if (!CRoadStake::isDefineStake(picked, false)) {
            acutPrintf(L"\n 没选中已定义桩号的道路中心线实体,请重选!");
            continue;
        }
        centreLine = picked;
        return true;
    }
}

int ManualWideningFn() {
    acedGetArgs(); // read and ignored
    AcDbObjectId centreLine;
    if (PickStakedCentreLine(centreLine)) {
        CDLJKManualDlg dialog;
        // The centre line and the layer names must be filled in before the dialog is shown,
        // because OnInitDialog sets up the stakes and the layer list from them.
        dialog.m_centreLine = centreLine;
        MakeRoadEdgeLayers(dialog.m_layers);
        ShowUntilCancelled(dialog, L"\n 手工加宽异常!");
    }
    acedRetVoid();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CDLJKManualDlg, CAcUiDialog)
ON_BN_CLICKED(CDLJKManualDlg::IDC_SELECT_ARC, &CDLJKManualDlg::OnBnClickedSelectArc)
ON_BN_CLICKED(CDLJKManualDlg::IDC_ADJUST_VIEW, &CDLJKManualDlg::OnBnClickedAdjustView)
END_MESSAGE_MAP()

CDLJKManualDlg::CDLJKManualDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CDLJKManualDlg::~CDLJKManualDlg() = default;

// The transition and the layer are stored as positions in their lists, not as names. Changing the
// order of either list changes what a stored number means.
void CDLJKManualDlg::LoadDialogData() {
    ReadFacilityValue(*this, L"dJKWidth", m_dJKWidth);
    ReadFacilityValue(*this, L"dEndLength", m_dEndLength);
    ReadFacilityValue(*this, L"dEndWidth", m_dEndWidth);
    ReadFacilityValue(*this, L"dStartLength", m_dStartLength);
    ReadFacilityValue(*this, L"dStartWidth", m_dStartWidth);
    ReadFacilityCount(*this, L"dGDType", m_nGDType);
    ReadFacilityCount(*this, L"nLayer", m_nLayer);
    ReadFacilityCount(*this, L"nPart", m_nPart);
}

void CDLJKManualDlg::SaveDialogData() {
    KeepFacilityValue(*this, L"dJKWidth", m_dJKWidth, false);
    KeepFacilityValue(*this, L"dEndLength", m_dEndLength, false);
    KeepFacilityValue(*this, L"dEndWidth", m_dEndWidth, false);
    KeepFacilityValue(*this, L"dStartLength", m_dStartLength, false);
    KeepFacilityValue(*this, L"dStartWidth", m_dStartWidth, false);
    KeepFacilityCount(*this, L"dGDType", m_nGDType);
    KeepFacilityCount(*this, L"nLayer", m_nLayer);
    KeepFacilityCount(*this, L"nPart", m_nPart);
}

BOOL CDLJKManualDlg::OnInitDialog() {
    // The name comes first because LoadDialogData finds the stored values under it.
    SetDialogName(L"planworks:CDLJKManualDlg");
    CAcUiDialog::OnInitDialog();
    // Has to run before the table of edits below, which copies the member values; loaded later,
    // the new values would not show.
    LoadDialogData();
    m_editParts.SubclassDlgItem(IDC_PARTS, this);
    m_layer.SubclassDlgItem(IDC_LAYER, this);
    m_transition.SubclassDlgItem(IDC_TRANSITION, this);
    // Pairs each box with its control id and starting value, so all five get the same subclassing,
    // limits and first text.
    struct Edit {
        CSuperEdit& edit;
        int id;
        double value;
    };
    for (const Edit& e : {Edit{m_editStartWidth, IDC_START_WIDTH, m_dStartWidth},
                          Edit{m_editStartLength, IDC_START_LENGTH, m_dStartLength},
                          Edit{m_editEndWidth, IDC_END_WIDTH, m_dEndWidth},
                          Edit{m_editEndLength, IDC_END_LENGTH, m_dEndLength},
                          Edit{m_editFullWidth, IDC_FULL_WIDTH, m_dJKWidth}}) {
        e.edit.SubclassDlgItem(e.id, this);
        e.edit.SetInputFloat(e.value, kWideningLeast, kWideningMost, 0, 0, nullptr);
        e.edit.SetWindowValue(e.value);
    }
    m_editParts.SetInputInt(m_nPart, 1, kWideningMostParts, 0, 0, nullptr);
    m_editParts.SetWindowValue(static_cast<long>(m_nPart));
    // Widen and the transition curves work from these stakes. When they can't be set up, the
    // dialog still opens but both lists stay empty, and ReadControls then leaves the loaded
    // choices alone.
    if (!m_stake.Set(m_centreLine, false)) {
        DebugPrintf(L"\n桩号不完成!");
        return TRUE;
    }
    for (const wchar_t* name : kFacilityTransitionNames)
        m_transition.AddString(name);
    // The list is not sorted, so a row's position equals its index in m_layers, which is what
    // Widen relies on.
    for (int i = 0; i < m_layers.GetSize(); ++i)
        m_layer.AddString(m_layers[i]);
    m_transition.SetCurSel(m_nGDType);
    m_layer.SetCurSel(m_nLayer);
    return TRUE;
}

// Copies the controls to the members. A parts box that can't be read, or a list with nothing
// selected (GetCurSel gives -1), keeps the earlier value.
void CDLJKManualDlg::ReadControls() {
    m_editStartWidth.GetWindowValue(m_dStartWidth);
    m_editStartLength.GetWindowValue(m_dStartLength);
    m_editEndWidth.GetWindowValue(m_dEndWidth);
    m_editEndLength.GetWindowValue(m_dEndLength);
    m_editFullWidth.GetWindowValue(m_dJKWidth);
    long parts = m_nPart;
    if (m_editParts.GetWindowValue(parts)) m_nPart = static_cast<int>(parts);
    if (m_transition.GetCurSel() >= 0) m_nGDType = m_transition.GetCurSel();
    if (m_layer.GetCurSel() >= 0) m_nLayer = m_layer.GetCurSel();
}

// Runs when the modal dialog ends, by OK or by cancel, so the settings are stored in both cases.
// What is stored are the members as ReadControls last filled them.
BOOL CDLJKManualDlg::DestroyWindow() {
    SaveDialogData();
    return CAcUiDialog::DestroyWindow();
}

// Picks the centre-line arc to widen and notes the stakes at its two ends. Giving up leaves an arc
// chosen earlier in place, since the members change only after every test has passed.
void CDLJKManualDlg::OnBnClickedSelectArc() {
    ReadControls();
    // Must be matched by CompleteEditorCommand. For that reason the loop is left by break only,
    // never by a return.
    BeginEditorCommand();
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Arc", 8, L"Axis", 0));
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n 请选择中心线道弧:", keywords, filter.get(), picked, at);
        if (rc == 4 || rc == 1 || (rc == 3 && PickEndedByEnter())) break;
        if (rc != 2) {
            acutPrintf(L"\n 没选中指定实体,请重选!");
            continue;
        }
        double start = 0, end = 0;
        // An arc on the right layer is not enough: it must also yield a start and end stake,
        // because Widen places the two transitions by them.
        if (!CRoadStake::GetEntZh(picked, start, end, false)) {
            acutPrintf(L"\n 没选中中心线道弧,请重选!");
            continue;
        }
        m_arc = picked;
        m_dArcStart = start;
        m_dArcEnd = end;
        m_bArcChosen = 1;
        break;
    }
    CompleteEditorCommand();
}

void CDLJKManualDlg::OnBnClickedAdjustView() {
    AdjustViewWhileHidden(*this);
}

// Checks the choice, closes the dialog and then draws. A refused choice returns before the base
// call, so the dialog stays open with the typed values.
void CDLJKManualDlg::OnOK() {
    ReadControls();
    AcDbEntity* chosen = nullptr;
    // The arc may have been erased since it was picked, so it is opened once as a test. It is
    // closed again at once, as Widen opens it for itself.
    const bool valid = m_bArcChosen != 0 && acdbOpenObject(chosen, m_arc, AcDb::kForRead) == Acad::eOk;
    if (chosen != nullptr) chosen->close();
    if (!valid) {
        MessageBox(L"请先选择中心线弯道弧!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The members were read above, so the drawing that follows does not depend on the controls.
    CAcUiDialog::OnOK();
    KV::ClearUNDO();
    KV::UndoM();
    Widen();
}

// Draws the widened edge in three parts: the arc offset by the full width, then a transition
// before and one after it. The offset arc comes first and stays in the drawing even if a later
// part fails.
void CDLJKManualDlg::Widen() {
    AcDbArc* arc = nullptr;
    if (acdbOpenObject(arc, m_arc, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(L"\n打开圆弧实体失败!");
        return;
    }
    AcGePoint3d start;
    arc->getStartPoint(start);
    const AcGePoint3d centre = arc->center();
    AcDbVoidPtrArray offsets;
    // A negative distance makes an arc smaller, so the new edge lies on the side of the centre:
    // radius 30 with width 4.5 gives 25.5. A width too large for the radius yields no curve, and
    // nothing is drawn.
    const bool offset = arc->getOffsetCurves(-m_dJKWidth, offsets) == Acad::eOk;
    arc->close();
    if (!offset || offsets.length() != 1) {
        // The offset curves belong to the caller until they are added to a database, so a result
        // that is not used has to be freed here.
        for (int i = 0; i < offsets.length(); ++i)
            delete static_cast<AcDbEntity*>(offsets[i]);
        return;
    }
    // The index comes from stored settings and may not fit the present list, so it is checked
    // before use.
    CString layer = m_nLayer >= 0 && m_nLayer < m_layers.GetSize() ? m_layers[m_nLayer] : CString();
    if (layer.IsEmpty()) layer = kWideningFallbackLayer;
    auto* edge = static_cast<AcDbEntity*>(offsets[0]);
    AcDbObjectId edgeId;
    if (KV::Append(edge, edgeId) != Acad::eOk) {
        delete edge;
        return;
    }
    edge->setLayer(layer);
    CString linetype;
    int colour = 0;
    double weight = 0;
    // The layer's colour is set on the entity itself, so it won't follow a later change of the
    // layer's colour.
    if (DL::FindLayer(layer, linetype, colour, weight) == 1)
        edge->setColorIndex(static_cast<Adesk::UInt16>(colour));
    edge->close();

    double angle = 0;
    // Needs the direction of the road at the arc's start to tell on which side the centre lies. On
    // failure the transitions are not drawn.
    if (!m_stake.GetRoadAng(m_arc, start, angle)) {
        acutPrintf(L"\n取道路方向角失败!");
        return;
    }
    const AcGeVector3d along(std::cos(angle), std::sin(angle), 0.0);
    // The sign of the cross product gives the side: with the road running east, along is (1, 0),
    // and a centre 30 to the north gives z = 30, so left. The transitions must be on this side to
    // meet the offset arc.
    const bool left = along.crossProduct(centre - start).z > 0;
    struct Transition {
        double fromStake, toStake, fromWidth, toWidth;
        const wchar_t* refused;
    };
    // The tapers end exactly where the arc begins and ends, at the full width. For an arc from
    // stake 100 to 140 with lengths of 15, they cover 85 to 100 and 140 to 155; the first grows to
    // the full width, the second goes from it to the end width.
    for (const Transition& t : {Transition{m_dArcStart - m_dStartLength, m_dArcStart, m_dStartWidth,
                                           m_dJKWidth, L"\n 加宽起始渐变段未绘制!"},
                                Transition{m_dArcEnd, m_dArcEnd + m_dEndLength, m_dJKWidth, m_dEndWidth,
                                           L"\n 加宽终止渐变段未绘制!"}}) {
        CLFBKData transition(m_stake, t.fromStake, t.toStake, t.fromWidth, t.toWidth, m_nPart, m_nGDType,
                             layer);
        // A null id means nothing was drawn for this taper. It is reported and the loop goes on,
        // so one failure does not stop the other.
        if (transition.DrawGDCurveByZH(left).isNull()) acutPrintf(t.refused);
    }
    KV::FlushAcadGraphicsQueue();
}

} // namespace planworks
