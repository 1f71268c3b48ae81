/*
 * Shows the end radii, length, parameter and start azimuth of one spiral entity at a time and
 * writes the accepted values to that entity as a curve record. ShowCurrent fills the value members
 * from stored curve data or, failing that, from measured geometry. Handlers read the controls into
 * the members, change them, let Derive bring length and parameter into step, and write them back.
 * SaveCurrent checks the members and computes the end before writing. The dialog runs either over
 * a list, with previous, next and save, or in mode 1 on a single entity, with OK. A snapshot of
 * the values last loaded or saved decides whether leaving a curve asks first.
 */
#include "routeplan/curves/alignidentifydlg.h"

#include "routeplan/curves/alignidentify.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numbertext.h"
#include "roadstore/roadtol.h"

#include "drafting/settings.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kCurveApps = L"KVVRHHQX*";
using namespace platform::dialogstyle;
// The radius that stands for a straight end. The two +∞ buttons store it, and it is also the upper
// limit given to the radius edits.
constexpr double kInfinite = HhQx::kInfiniteRadius;
// Shown values are kept with this many decimals; they count as changed by
// more than kChangeTol.
constexpr int kDecimals = 4;
// One unit of the last kept decimal. Rounding to four decimals shifts a value by at most 0.00005,
// so rounding alone does not count as a change, while an edit of 0.0002 does.
constexpr double kChangeTol = 0.0001;
// Two radii this close make no spiral; a spiral shorter than kLeastValue (or
// with a smaller parameter) is no valid one.
constexpr double kLeastValue = 0.001;
// The computed end must meet the polyline's end within this.
constexpr AcGeTol kEndTol{0.005, 0.005};

using D = CAlignIdentifyDlg;

// Control order matters for the two radio buttons: WS_GROUP on IDC_GIVE_L opens their group and
// WS_GROUP on IDC_A closes it. DDX_Radio starts from IDC_GIVE_L and counts the radio buttons up to
// the next group, so moving either style changes what m_given means.
const platform::ResourceRegistration
    kResources(
        {
            .dialogs = {{.id = D::IDD,
                         .caption = L"缓和曲线识别",
                         .style = kModal,
                         .rect = {0, 0, 250, 170},
                         .fontName = L"MS Shell Dlg",
                         .fontSize = 8,
                         .controls =
                             {
                                 {0xFFFF, L"Static", L"起点半径R1", kChild, {7, 9, 50, 10}},
                                 {D::IDC_R1, L"Edit", L"", kEdit, {60, 7, 80, 14}},
                                 {D::IDC_R1_INFINITE, L"Button", L"+∞", kButton, {144, 7, 20, 14}},
                                 {D::IDC_START_CONNECTED,
                                  L"Button",
                                  L"使用相连曲线半径",
                                  kButton | BS_AUTOCHECKBOX,
                                  {168, 7, 76, 14}},
                                 {0xFFFF, L"Static", L"终点半径R2", kChild, {7, 27, 50, 10}},
                                 {D::IDC_R2, L"Edit", L"", kEdit, {60, 25, 80, 14}},
                                 {D::IDC_R2_INFINITE, L"Button", L"+∞", kButton, {144, 25, 20, 14}},
                                 {D::IDC_END_CONNECTED,
                                  L"Button",
                                  L"使用相连曲线半径",
                                  kButton | BS_AUTOCHECKBOX,
                                  {168, 25, 76, 14}},
                                 {D::IDC_GIVE_L,
                                  L"Button",
                                  L"缓和曲线长度L",
                                  kButton | WS_GROUP | BS_AUTORADIOBUTTON,
                                  {7, 45, 60, 14}},
                                 {D::IDC_L, L"Edit", L"", kEdit, {70, 45, 70, 14}},
                                 {D::IDC_GIVE_A,
                                  L"Button",
                                  L"缓和曲线参数A",
                                  kButton | BS_AUTORADIOBUTTON,
                                  {7, 63, 60, 14}},
                                 {D::IDC_A, L"Edit", L"", kEdit | WS_GROUP, {70, 63, 70, 14}},
                                 {0xFFFF, L"Static", L"起点方位角", kChild, {7, 83, 60, 10}},
                                 {D::IDC_AZIMUTH, L"Edit", L"", kEdit, {70, 81, 70, 14}},
                                 {D::IDC_PICK_AZIMUTH, L"Button", L"图面拾取", kButton, {144, 81, 50, 14}},
                                 {D::IDC_COUNTER, L"Static", L"", kChild, {7, 105, 80, 10}},
                                 {D::IDC_SAVE, L"Button", L"保存缓和曲线参数", kButton, {90, 102, 80, 14}},
                                 {D::IDC_PREVIOUS, L"Button", L"上一个", kButton, {7, 125, 50, 14}},
                                 {D::IDC_NEXT, L"Button", L"下一个", kButton, {60, 125, 50, 14}},
                                 {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {140, 148, 50, 14}},
                                 {IDCANCEL, L"Button", L"退出", kButton, {193, 148, 50, 14}},
                             }}},
        });

double Rounded(double value) {
    return DL::SetDblPrec(value, kDecimals);
}

// A number typed into an edit; false while the text is none.
bool ReadNumber(const CWnd& dialog, int id, double& value) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return ui::ReadTypedNumber(text, value);
}

} // namespace

// Both radio buttons share one handler, as do the four edits whose values depend on each other.
// The azimuth edit has no change handler because neither length nor parameter is computed from it;
// its text is picked up at the next ReadControls.
BEGIN_MESSAGE_MAP(CAlignIdentifyDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_R1_INFINITE, &CAlignIdentifyDlg::OnR1Infinite)
ON_BN_CLICKED(IDC_R2_INFINITE, &CAlignIdentifyDlg::OnR2Infinite)
ON_BN_CLICKED(IDC_START_CONNECTED, &CAlignIdentifyDlg::OnStartConnected)
ON_BN_CLICKED(IDC_END_CONNECTED, &CAlignIdentifyDlg::OnEndConnected)
ON_BN_CLICKED(IDC_GIVE_L, &CAlignIdentifyDlg::OnGivenChanged)
ON_BN_CLICKED(IDC_GIVE_A, &CAlignIdentifyDlg::OnGivenChanged)
ON_EN_CHANGE(IDC_R1, &CAlignIdentifyDlg::OnValueEdited)
ON_EN_CHANGE(IDC_R2, &CAlignIdentifyDlg::OnValueEdited)
ON_EN_CHANGE(IDC_L, &CAlignIdentifyDlg::OnValueEdited)
ON_EN_CHANGE(IDC_A, &CAlignIdentifyDlg::OnValueEdited)
ON_BN_CLICKED(IDC_PICK_AZIMUTH, &CAlignIdentifyDlg::OnPickAzimuth)
ON_BN_CLICKED(IDC_SAVE, &CAlignIdentifyDlg::OnSave)
ON_BN_CLICKED(IDC_PREVIOUS, &CAlignIdentifyDlg::OnPrevious)
ON_BN_CLICKED(IDC_NEXT, &CAlignIdentifyDlg::OnNext)
END_MESSAGE_MAP()

CAlignIdentifyDlg::CAlignIdentifyDlg(const AcDbObjectIdArray& entities, CWnd* parent)
    : CAcUiDialog(IDD, parent), m_entities(entities), m_mode(0) {}

CAlignIdentifyDlg::CAlignIdentifyDlg(AcDbObjectId entity, CWnd* parent)
    : CAcUiDialog(IDD, parent), m_mode(1) {
    m_entities.append(entity);
}

CAlignIdentifyDlg::~CAlignIdentifyDlg() = default;

// Gives a null id when the index lies outside the list, as with an empty list, so callers need no
// range check of their own.
AcDbObjectId CAlignIdentifyDlg::Current() const {
    return m_index >= 0 && m_index < m_entities.length() ? m_entities[m_index] : AcDbObjectId();
}

// MFC calls this after a modal dialog ends, by OK or by cancel, so the entity shown last stops
// blinking either way. With an empty list the id is null and there is nothing to remove.
BOOL CAlignIdentifyDlg::DestroyWindow() {
    if (!Current().isNull()) m_blinker.Remove(Current());
    return CAcUiDialog::DestroyWindow();
}

void CAlignIdentifyDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_R1, m_editR1);
    DDX_Control(dx, IDC_R2, m_editR2);
    DDX_Control(dx, IDC_L, m_editL);
    DDX_Control(dx, IDC_A, m_editA);
    DDX_Control(dx, IDC_AZIMUTH, m_editAzimuth);
    // A text that is no number makes DDX_Text show a message and break off the exchange, and
    // UpdateData then returns FALSE. Members exchanged before that point have already taken their
    // new values.
    DDX_Text(dx, IDC_R1, m_R1);
    DDX_Text(dx, IDC_R2, m_R2);
    DDX_Text(dx, IDC_L, m_L);
    DDX_Text(dx, IDC_A, m_A);
    DDX_Text(dx, IDC_AZIMUTH, m_azimuth);
    // Stores the position within the group: 0 when the length is given, 1 when the parameter is
    // given.
    DDX_Radio(dx, IDC_GIVE_L, m_given);
    DDX_Check(dx, IDC_START_CONNECTED, m_startConnected);
    DDX_Check(dx, IDC_END_CONNECTED, m_endConnected);
}

BOOL CAlignIdentifyDlg::OnInitDialog() {
    // The base call puts the members' initial values into the edits; OnValueEdited ignores changes
    // while this flag is set.
    m_refreshing = true;
    CAcUiDialog::OnInitDialog();
    m_refreshing = false;
    // Without an entity there is nothing to show, so the dialog ends before ShowCurrent zooms or
    // blinks anything.
    if (m_entities.isEmpty()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_editR1.SetInputFloat(kInfinite, 0.1, kInfinite, 0, 1, nullptr);
    m_editR2.SetInputFloat(kInfinite, 0.1, kInfinite, 0, 1, nullptr);
    m_editL.SetInputFloat(100, kLeastValue, 10000, 0, 1, nullptr);
    m_editA.SetInputFloat(100, kLeastValue, 10000, 0, 1, nullptr);
    m_editAzimuth.SetInputFloat(0, 0, 360, 0, 1, nullptr);
    if (m_mode == 1) {
        SetWindowText(L"修改缓和曲线参数");
        for (int id : {IDC_PREVIOUS, IDC_NEXT, IDC_COUNTER, IDC_SAVE})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_SAVE)->EnableWindow(FALSE);
    } else {
        // Disabled as well as hidden: this is the default button, and Enter would still press it
        // while it is merely hidden, so that OnOK would save and close in the middle of the list.
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
    }
    ShowCurrent();
    return TRUE;
}

// Takes all controls into the members. On false the handlers that test the result give up, since
// the members may be only partly updated.
bool CAlignIdentifyDlg::ReadControls() {
    m_refreshing = true;
    const bool read = UpdateData(TRUE) != FALSE;
    m_refreshing = false;
    return read;
}

// Writes all members to the controls, overwriting whatever was typed. Handlers therefore call
// ReadControls before they change a member and refresh.
void CAlignIdentifyDlg::Refresh() {
    m_refreshing = true;
    UpdateData(FALSE);
    m_refreshing = false;
}

// Recomputes whichever of length and parameter is not the given one, working from the members
// alone, so these must be current. By the clothoid relation A*A = R*L, a spiral from a straight
// into radius 400 with length 100 has the parameter 200. The result is rounded so that the member
// equals the text shown.
void CAlignIdentifyDlg::Derive() {
    if (m_given == 0)
        m_A = Rounded(HhQx::GetSpiralPara(m_L, m_R1, m_R2, HhQx::Length));
    else
        m_L = Rounded(HhQx::GetSpiralPara(m_A, m_R1, m_R2, HhQx::Parameter));
}

// A radius taken from the connected curve cannot be typed over, and only the given one of length
// and parameter is open. SaveCurrent reads the enabled state of those two edits to choose which
// value to check, so this must run after each change of m_given.
void CAlignIdentifyDlg::UpdateEnabledStates() {
    GetDlgItem(IDC_R1)->EnableWindow(!m_startConnected);
    GetDlgItem(IDC_R1_INFINITE)->EnableWindow(!m_startConnected);
    GetDlgItem(IDC_R2)->EnableWindow(!m_endConnected);
    GetDlgItem(IDC_R2_INFINITE)->EnableWindow(!m_endConnected);
    GetDlgItem(IDC_L)->EnableWindow(m_given == 0);
    GetDlgItem(IDC_A)->EnableWindow(m_given == 1);
}

void CAlignIdentifyDlg::OnR1Infinite() {
    if (!ReadControls()) return;
    m_R1 = kInfinite;
    Derive();
    Refresh();
}

void CAlignIdentifyDlg::OnR2Infinite() {
    if (!ReadControls()) return;
    m_R2 = kInfinite;
    Derive();
    Refresh();
}

// Only swaps which of the two edits is open; both values stay as they are. The next changed value
// makes Derive recompute the one now locked.
void CAlignIdentifyDlg::OnGivenChanged() {
    if (!ReadControls()) return;
    UpdateEnabledStates();
}

void CAlignIdentifyDlg::OnValueEdited() {
    if (m_refreshing) return;
    // Reads the texts directly instead of through UpdateData, which would show a message at each
    // half-typed number. The comparison is by value, so 400 retyped as 400.0 changes nothing.
    double values[4] = {m_R1, m_R2, m_L, m_A};
    const int ids[4] = {IDC_R1, IDC_R2, IDC_L, IDC_A};
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        double typed = values[i];
        if (!ReadNumber(*this, ids[i], typed)) continue; // no number yet: keeps the value
        changed |= std::fabs(typed - values[i]) > kChangeTol;
        values[i] = typed;
    }
    if (!changed) return;
    m_R1 = values[0];
    m_R2 = values[1];
    m_L = values[2];
    m_A = values[3];
    Derive();
    const double derived = m_given == 0 ? m_A : m_L;
    // Writes only the derived edit, leaving the text being typed alone. This sets off another
    // change notice, but the text then matches the member within kChangeTol, so that nested call
    // returns without deriving again.
    SetDlgItemText(m_given == 0 ? IDC_A : IDC_L, DL::FormatString(derived, kDecimals));
}

void CAlignIdentifyDlg::Connected(bool atStart) {
    if (!ReadControls()) return;
    // A reference to the member, so clearing it on failure also unticks the box in Refresh.
    // Unticking by hand keeps the last radius and merely opens the edit again.
    int& box = atStart ? m_startConnected : m_endConnected;
    if (box) {
        double radius = kInfinite;
        if (alignident::ConnectedRadius(Current(), atStart, radius)) {
            (atStart ? m_R1 : m_R2) = radius;
            Derive();
        } else {
            MessageBox(L"不能得到相连曲线半径", kCaption, MB_ICONINFORMATION);
            box = 0;
        }
    }
    UpdateEnabledStates();
    Refresh();
}

void CAlignIdentifyDlg::OnStartConnected() {
    Connected(true);
}

void CAlignIdentifyDlg::OnEndConnected() {
    Connected(false);
}

void CAlignIdentifyDlg::OnPickAzimuth() {
    // Hands control to the drawing editor for the picks. It must be matched by
    // CompleteEditorCommand on every path, so a cancelled pick falls through to the end instead of
    // returning early.
    BeginEditorCommand();
    ads_point first, second;
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(nullptr, L"\n点取第一点", first) == RTNORM) {
        // acedInitGet holds for the next input call only, so it is repeated for the second point.
        acedInitGet(RSG_NONULL, nullptr);
        if (acedGetPoint(first, L"\n点取第二点", second) == RTNORM) {
            ReadControls();
            m_azimuth =
                alignident::AzimuthOfDirection(ge::angleOf(second[0] - first[0], second[1] - first[1]));
            Refresh();
        }
    }
    CompleteEditorCommand();
}

// Works on the members, so the caller must have run ReadControls. False means nothing was
// recorded, either after a failed check or because the user declined, and the dialog stays on this
// curve.
bool CAlignIdentifyDlg::SaveCurrent() {
    // A spiral needs a change of curvature. Equal radii, two infinite ones included, leave no
    // finite relation between length and parameter.
    if (std::fabs(m_R1 - m_R2) <= road::kSameRadius) {
        MessageBox(L"缓和曲线起终点半径不能一样", kCaption, MB_ICONERROR);
        return false;
    }
    const bool lengthGiven = GetDlgItem(IDC_L)->IsWindowEnabled() != FALSE;
    const bool parameterGiven = GetDlgItem(IDC_A)->IsWindowEnabled() != FALSE;
    if ((lengthGiven && m_L < kLeastValue) || (!lengthGiven && parameterGiven && m_A < kLeastValue)) {
        const bool length = lengthGiven && m_L < kLeastValue;
        MessageBox(length ? L"缓和曲线长度必须为有效值" : L"缓和曲线参数必须为有效值", kCaption,
                   MB_ICONERROR);
        GetDlgItem(length ? IDC_L : IDC_A)->SetFocus();
        return false;
    }
    HhQx::CQxdy element;
    if (m_given == 1)
        element.SetValue(-1, 2, m_R1, m_R2, m_A, HhQx::Parameter);
    else
        element.SetValue(-1, 2, m_R1, m_R2, m_L, HhQx::Length);
    element.entId = Current();
    AcGePoint3d start, end;
    {
        // Opened in a block of its own so that the entity is closed again before the calls below
        // work on it; an object still open for read cannot be opened for write.
        AcDbObjectPointer<AcDbCurve> curve(Current(), AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            MessageBox(L"打开实体失败", kCaption, MB_ICONERROR);
            return false;
        }
        curve->getStartPoint(start);
        curve->getEndPoint(end);
    }
    int turn = -1;
    if (!alignident::PolylineTurnSide(Current(), turn)) turn = -1;
    const double startDirection = alignident::DirectionOfAzimuth(m_azimuth);
    // CalcEndPt also sets element.ept, so it has to run before the comparison below.
    const double endDirection = KV::MakeAngleIn2PI(element.CalcEndPt(start, startDirection, turn));
    // A mismatch is a question, not an error: an end 0.004 off passes unasked, one 0.006 off is
    // written only if the user agrees.
    if (!element.ept.isEqualTo(end, kEndTol) &&
        MessageBox(L"由缓和曲线参数得到的路线线位与原曲线线位不一致，是否继续？", kCaption,
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (!alignident::WriteSpiralRecord(element, startDirection, endDirection)) {
        MessageBox(L"保存曲线单元出错", kCaption, MB_ICONERROR);
        return false;
    }
    // The written values become the new snapshot, so leaving this curve no longer asks.
    Remember();
    return true;
}

void CAlignIdentifyDlg::OnSave() {
    if (!ReadControls()) return;
    SaveCurrent();
}

void CAlignIdentifyDlg::OnOK() {
    if (!ReadControls()) return;
    // Closes only once the record is written; after a failed or declined save the dialog stays
    // open with the values as typed.
    if (SaveCurrent()) CAcUiDialog::OnOK();
}

void CAlignIdentifyDlg::Remember() {
    const double shown[5] = {m_R1, m_R2, m_L, m_A, m_azimuth};
    for (int i = 0; i < 5; ++i)
        m_saved[i] = shown[i];
}

// Tells whether another curve may be shown. Answering no to the question drops the edits and still
// allows it; only a save that does not succeed holds the dialog here. The boxes and the choice
// between length and parameter are not compared, so switching those alone counts as no change. The
// order of the five values must match Remember.
bool CAlignIdentifyDlg::LeavingAllowed() {
    const double shown[5] = {m_R1, m_R2, m_L, m_A, m_azimuth};
    bool unchanged = true;
    for (int i = 0; i < 5; ++i)
        unchanged &= std::fabs(shown[i] - m_saved[i]) <= kChangeTol;
    if (unchanged) return true;
    if (MessageBox(L"当前缓和曲线数据未保存，是否保存？", kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return true;
    return SaveCurrent();
}

void CAlignIdentifyDlg::MoveTo(int index) {
    if (!ReadControls()) return;
    // The index tests come first so that the question about unsaved data is not asked for a move
    // that cannot happen.
    if (index < 0 || index >= m_entities.length() || index == m_index || !LeavingAllowed()) return;
    // Must precede the new index, because Current() follows m_index and would otherwise name the
    // wrong entity.
    m_blinker.Remove(Current());
    m_index = index;
    ShowCurrent();
}

void CAlignIdentifyDlg::OnPrevious() {
    MoveTo(m_index - 1);
}

void CAlignIdentifyDlg::OnNext() {
    MoveTo(m_index + 1);
}

void CAlignIdentifyDlg::ShowCurrent() {
    CString counter;
    counter.Format(L"缓和曲线: %d/%d", m_index + 1, m_entities.length());
    SetDlgItemText(IDC_COUNTER, counter);
    GetDlgItem(IDC_PREVIOUS)->EnableWindow(m_index != 0);
    GetDlgItem(IDC_NEXT)->EnableWindow(m_index != m_entities.length() - 1);
    alignident::ZoomToEntity(Current());
    m_blinker.Add(Current());
    // Stored curve data wins over measuring. LoadMeasured also steps in when the data is there but
    // cannot be read or holds no piece for this entity.
    if (!DL::IsHaveApp(Current(), kCurveApps) || !LoadFromCurveData()) LoadMeasured();
    // Taken right after loading, so even measured values that were never recorded count as
    // unchanged until someone edits them.
    Remember();
    UpdateEnabledStates();
    Refresh();
}

// Finds the stored piece that belongs to the current entity and takes its values. On false no
// value member has been touched, so the caller can measure instead.
bool CAlignIdentifyDlg::LoadFromCurveData() {
    HhQx::CQxData curve;
    if (!curve.GetQxData(Current(), false) || curve.m_qxdyArr.IsEmpty()) return false;
    AcGePoint3d at = curve.m_spt;
    double direction = curve.dAng0;
    int shown = -1;
    double startDirection = 0;
    // The start direction is not read from the piece but carried along: each earlier piece is run
    // from the end of the one before. For the piece at index 2, pieces 0 and 1 are computed first,
    // and the direction after piece 1 is the one shown.
    for (int i = 0; i < curve.m_qxdyArr.GetSize() && shown < 0; ++i) {
        HhQx::CQxdy& piece = curve.m_qxdyArr[i];
        if (piece.entId == Current()) {
            shown = i;
            startDirection = direction;
            break;
        }
        // In a curve of type 7 the piece at index 1 bends to the opposite side from the others, so
        // its sign is reversed.
        const int turn = curve.nQxType == 7 && i == 1 ? -curve.k : curve.k;
        direction = KV::MakeAngleIn2PI(piece.CalcEndPt(at, direction, turn));
        at = piece.ept;
    }
    if (shown < 0) return false;
    const HhQx::CQxdy& element = curve.m_qxdyArr[shown];
    m_R1 = Rounded(element.R1);
    m_R2 = Rounded(element.R2);
    m_L = Rounded(element.L);
    m_A = Rounded(element.A);
    for (bool atStart : {true, false}) {
        int& box = atStart ? m_startConnected : m_endConnected;
        const bool neighbour = alignident::HasNeighbour(Current(), atStart);
        double radius = 0;
        // Ticked only if the neighbour's radius still agrees with the stored one; otherwise the
        // stored radius stays and can be edited.
        box = neighbour && alignident::ConnectedRadius(Current(), atStart, radius) &&
              std::fabs(radius - (atStart ? element.R1 : element.R2)) <= kChangeTol;
        GetDlgItem(atStart ? IDC_START_CONNECTED : IDC_END_CONNECTED)->EnableWindow(neighbour);
    }
    m_azimuth = alignident::AzimuthOfDirection(startDirection);
    return true;
}

void CAlignIdentifyDlg::LoadMeasured() {
    alignident::SpiralEnd start, end;
    alignident::MeasureSpiralEnd(Current(), true, start);
    alignident::MeasureSpiralEnd(Current(), false, end);
    m_R1 = Rounded(start.radius);
    m_R2 = Rounded(end.radius);
    m_startConnected = start.radiusConfirmed;
    m_endConnected = end.radiusConfirmed;
    // Stays 0 if the entity cannot be opened or has no end point to give. Otherwise the distance
    // at the end point is the whole length of the curve.
    double length = 0;
    {
        AcDbObjectPointer<AcDbCurve> curve(Current(), AcDb::kForRead);
        AcGePoint3d last;
        if (curve.openStatus() == Acad::eOk && curve->getEndPoint(last) == Acad::eOk)
            curve->getDistAtPoint(last, length);
    }
    m_L = Rounded(length);
    // Derived from the length whatever m_given says, since the length is what was measured.
    m_A = Rounded(HhQx::GetSpiralPara(m_L, m_R1, m_R2, HhQx::Length));
    for (bool atStart : {true, false}) {
        const bool neighbour = alignident::HasNeighbour(Current(), atStart);
        // With no neighbour there is no radius to follow, so the box is cleared as well as
        // disabled.
        if (!neighbour) (atStart ? m_startConnected : m_endConnected) = 0;
        GetDlgItem(atStart ? IDC_START_CONNECTED : IDC_END_CONNECTED)->EnableWindow(neighbour);
    }
    m_azimuth = alignident::AzimuthOfDirection(start.direction);
}
