/*
 * Runs the dialog that designs a direct-type speed-change lane between a main line and a ramp
 * circle, and the command that opens it. The command collects the picks in a LaneInput; the dialog
 * loads its settings and draws a first lane before it is shown. From then on Recompute reads the
 * controls, Compute replaces the drawing and RefreshFromCurve writes the resulting values back,
 * while DragParameter lets the jig change the lane. All of them share m_lane, whose elements hold
 * the ids of the drawn entities, so these must be erased before m_lane is replaced. OK saves the
 * settings and leaves the drawing; Cancel erases it.
 */
#include "rampwork/ramptools/dsclpage.h"

#include "rampwork/curvemethod/axislayer.h"
#include "rampwork/curvemethod/bitmaps.h"
#include "rampwork/curvemethod/values.h"
#include "rampwork/ramptools/angles.h"
#include "rampwork/ramptools/dscljig.h"
#include "rampwork/ramptools/lane.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/standards/curvedatadlg.h"
#include "roadcore/frame/numbertext.h"
#include "roadstore/dltools.h"

#include "hostui/hostwnd.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "win/msgbox.h"
#include "commonkit/inisetting.h"

#include <cmath>
#include <cwchar>
#include <exception>

namespace rampwork::ramptools {

namespace {

using platform::dialogstyle::kChild;
using LD = CDsclPage;
using curvemethod::CutDecimals;

constexpr const wchar_t* kLaneDialogName = L"VUZ:CDsclPage";
constexpr const wchar_t* kLaneCaption = L"Tarvel提示";
constexpr const wchar_t* kLaneMask = L"000°00’00”";
constexpr const wchar_t* kLanePrompt = L"___°__’__”";
// A radius no larger than this was not found by the handler.
constexpr double kLaneNoRadius = 0.0001;
// Two radii this close are one radius.
constexpr double kSameLaneRadius = 0.001;
// A spiral may turn a full circle and this much more.
constexpr double kLanePageTurnSlack = 0.0001;
// The least taper rate n of 1:n (0 would be a deflection of 90°).
constexpr double kLeastTaperRate = 0.0001;
// The end radius when both radii are straight.
constexpr double kStraightEndRadius = 300;
// The length the default A is computed for.
constexpr double kDefaultSpiralLength = 100;
constexpr double kLaneHuge = 1e30;

// While this is null the command opens the real dialog; a runner set here receives the input in
// its place.
LaneDialogRunner g_laneRunner = nullptr;

std::vector<BYTE> LanePicture() {
    constexpr int w = 160, h = 100;
    return curvemethod::BitmapBytes(w, h, [](int x, int y) -> std::uint32_t {
        const bool main = y == 80;
        // One lane pixel for each row between 30 and 80, two columns further per row away from the
        // main line: row 60 has it at x 60, row 40 at x 100.
        const bool lane = y < 80 && y > 30 && std::abs((x - 20) - (80 - y) * 2) < 1;
        if (main) return 0x000000;
        return lane ? 0xC02020 : 0xFFFFFF;
    });
}

platform::DialogControlTemplate LaneEdit(UINT id, int x, int y) {
    return {id, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP,
            {static_cast<short>(x), static_cast<short>(y), 55, 12}};
}
platform::DialogControlTemplate LaneLabel(UINT id, const wchar_t* text, int x, int y) {
    // Two units lower than the given y, so that the text lines up with an edit placed at the same
    // y.
    return {id, L"Static", text, kChild | SS_LEFT, {static_cast<short>(x), static_cast<short>(y + 2), 40, 8}};
}
platform::DialogControlTemplate LaneButton(UINT id, const wchar_t* text, int x, int y, int w = 12) {
    return {id, L"Button", text, kChild | BS_PUSHBUTTON | WS_TABSTOP,
            {static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), 12}};
}
// The first button of a pair must carry WS_GROUP: without it the side and the lane kind would form
// one group, and choosing one would clear the other.
platform::DialogControlTemplate LaneRadio(UINT id, const wchar_t* text, int x, int y, bool group) {
    return {id, L"Button", text, kChild | BS_AUTORADIOBUTTON | WS_TABSTOP | (group ? WS_GROUP : 0),
            {static_cast<short>(x), static_cast<short>(y), 50, 10}};
}

// For labels that the code never looks up.
constexpr UINT kLaneNoId = static_cast<UINT>(-1);

// The dialog template and its picture are built in code and registered when the module's static
// objects are constructed. The edits for the masked angle and for the plain number share one
// place; UpdateAngleFormat shows one and hides the other.
const platform::ResourceRegistration kLaneResources({
    .dialogs = {{.id = LD::IDD,
                 .caption = L"直接式变速车道",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 330, 220},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{LD::IDC_PICTURE, L"Static", L"", kChild | SS_BITMAP, {7, 7, 110, 80}},
                              LaneLabel(kLaneNoId, L"W1:", 125, 8), LaneEdit(LD::IDC_W1, 165, 8),
                              LaneLabel(kLaneNoId, L"W2:", 225, 8), LaneEdit(LD::IDC_W2, 265, 8),
                              LaneLabel(kLaneNoId, L"W3:", 125, 24), LaneEdit(LD::IDC_W3, 165, 24),
                              LaneLabel(kLaneNoId, L"L:", 125, 40), LaneEdit(LD::IDC_L, 165, 40),
                              LaneButton(LD::IDC_L_DRAG, L"", 222, 40),
                              LaneLabel(kLaneNoId, L"A:", 240, 40), LaneEdit(LD::IDC_A, 255, 40),
                              LaneButton(LD::IDC_A_DRAG, L"", 312, 40),
                              LaneLabel(kLaneNoId, L"起点R:", 125, 56), LaneEdit(LD::IDC_START_R, 165, 56),
                              LaneButton(LD::IDC_START_R_DRAG, L"", 222, 56), LaneButton(LD::IDC_INFINITE, L"∞", 236, 56),
                              LaneLabel(kLaneNoId, L"终点R:", 125, 72), LaneEdit(LD::IDC_END_R, 165, 72),
                              LaneButton(LD::IDC_END_R_DRAG, L"", 222, 72),
                              LaneLabel(kLaneNoId, L"偏转类型:", 125, 88),
                              {LD::IDC_FORMAT, L"ComboBox", L"", kChild | CBS_DROPDOWNLIST | WS_TABSTOP, {165, 88, 80, 60}},
                              {LD::IDC_ANGLE_LABEL, L"Static", L"角度参数:", kChild | SS_LEFT, {125, 106, 40, 8}},
                              LaneEdit(LD::IDC_DMS, 165, 104), LaneEdit(LD::IDC_ANGLE, 165, 104),
                              LaneRadio(LD::IDC_LEFT, L"主线左侧", 7, 120, true),
                              LaneRadio(LD::IDC_RIGHT, L"主线右侧", 60, 120, false),
                              LaneRadio(LD::IDC_DECELERATION, L"减速车道", 7, 136, true),
                              LaneRadio(LD::IDC_ACCELERATION, L"加速车道", 60, 136, false),
                              LaneButton(LD::IDC_CENTRE_DRAG, L"圆心", 125, 136, 40),
                              LaneButton(LD::IDC_SHIFT_DRAG, L"平移", 170, 136, 40),
                              LaneButton(LD::IDC_ADJUST_VIEW, L"调整视区", 7, 196, 55),
                              LaneButton(LD::IDC_REFRESH, L"刷新图形", 67, 196, 55),
                              LaneButton(IDOK, L"确定", 200, 196, 55), LaneButton(IDCANCEL, L"取消", 265, 196, 55)}}},
    .binaries = {{.type = RT_BITMAP, .name = LD::IDB_PICTURE, .bytes = LanePicture()}},
});

// Three decimals without trailing zeros and then without a trailing point.
CString LaneStoredDouble(double value) {
    return DL::FormatString(value, 3);
}

// A number of the page's texts by the typed rule; 0 for none.
double LaneNumber(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

AcGeVector3d LaneTurnedBy(AcGeVector3d v, double angle) {
    return v.rotateBy(angle, AcGeVector3d::kZAxis);
}

// The main line open for read for the scope.
class LaneMainLine {
public:
    explicit LaneMainLine(AcDbObjectId id) {
        // A failed open leaves the pointer null, so the object tests false and the destructor
        // closes nothing.
        if (acdbOpenObject(m_curve, id, AcDb::kForRead) != Acad::eOk) m_curve = nullptr;
    }
    ~LaneMainLine() {
        if (m_curve != nullptr) m_curve->close();
    }
    // A copy would close the same curve a second time.
    LaneMainLine(const LaneMainLine&) = delete;
    LaneMainLine& operator=(const LaneMainLine&) = delete;
    AcDbCurve* get() const { return m_curve; }
    explicit operator bool() const { return m_curve != nullptr; }

private:
    AcDbCurve* m_curve = nullptr;
};

int RunLaneDialog(LaneInput& input) {
    // The dialog's resources are looked up in this module while the handle is pushed. The inner
    // block destroys the dialog before the handle is popped again.
    acDocManager->pushResourceHandle(platform::ThisModule());
    int result = IDCANCEL;
    {
        CDsclPage dialog(nullptr, platform::ThisModule());
        dialog.SetInput(input.mainLine, input.P1, input.P2, input.P3, input.startRadius, input.endRadius,
                        input.mainIsLine);
        result = static_cast<int>(dialog.DoModal());
    }
    acDocManager->popResourceHandle();
    return result;
}

} // namespace

// Hands back the runner it replaces, so that the caller can put it back afterwards.
LaneDialogRunner SetLaneDialogRunner(LaneDialogRunner runner) {
    const LaneDialogRunner previous = g_laneRunner;
    g_laneRunner = runner;
    return previous;
}

BEGIN_MESSAGE_MAP(CDsclPage, CAcUiDialog)
ON_BN_CLICKED(CDsclPage::IDC_L_DRAG, &CDsclPage::OnDragL)
ON_BN_CLICKED(CDsclPage::IDC_A_DRAG, &CDsclPage::OnDragA)
ON_BN_CLICKED(CDsclPage::IDC_START_R_DRAG, &CDsclPage::OnDragStartR)
ON_BN_CLICKED(CDsclPage::IDC_END_R_DRAG, &CDsclPage::OnDragEndR)
ON_BN_CLICKED(CDsclPage::IDC_CENTRE_DRAG, &CDsclPage::OnDragCentre)
ON_BN_CLICKED(CDsclPage::IDC_SHIFT_DRAG, &CDsclPage::OnDragShift)
ON_BN_CLICKED(CDsclPage::IDC_INFINITE, &CDsclPage::OnInfinite)
ON_CBN_SELCHANGE(CDsclPage::IDC_FORMAT, &CDsclPage::OnFormat)
ON_BN_CLICKED(CDsclPage::IDC_LEFT, &CDsclPage::OnSideOrKind)
ON_BN_CLICKED(CDsclPage::IDC_RIGHT, &CDsclPage::OnSideOrKind)
ON_BN_CLICKED(CDsclPage::IDC_DECELERATION, &CDsclPage::OnSideOrKind)
ON_BN_CLICKED(CDsclPage::IDC_ACCELERATION, &CDsclPage::OnSideOrKind)
ON_BN_CLICKED(CDsclPage::IDC_REFRESH, &CDsclPage::OnRefresh)
ON_BN_CLICKED(CDsclPage::IDC_ADJUST_VIEW, &CDsclPage::OnAdjustView)
END_MESSAGE_MAP()

CDsclPage::CDsclPage(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// Defined here, where the data window's type is complete, because the smart pointer deletes it.
CDsclPage::~CDsclPage() = default;

// Must be called before DoModal: LoadSettings decides from these radii which stored or default
// values it uses.
void CDsclPage::SetInput(AcDbObjectId mainLine, const AcGePoint3d& P1, const AcGePoint3d& P2, const AcGePoint3d& P3,
                         double startRadius, double endRadius, bool mainIsLine) {
    m_idMainLine = mainLine;
    m_ptMainPick = P1;
    m_ptRampPick = P2;
    m_ptRampFoot = P3;
    m_dStartRad = startRadius;
    m_dEndRad = endRadius;
    m_bMainIsLine = mainIsLine;
}

void CDsclPage::DoDataExchange(CDataExchange* dx) {
    // Binds the edit controls and moves no values; ReadControls and WriteControls do that.
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_W1, m_editW1);
    DDX_Control(dx, IDC_W2, m_editW2);
    DDX_Control(dx, IDC_W3, m_editW3);
    DDX_Control(dx, IDC_A, m_editA);
    DDX_Control(dx, IDC_L, m_editL);
    DDX_Control(dx, IDC_START_R, m_editStartR);
    DDX_Control(dx, IDC_END_R, m_editEndR);
    DDX_Control(dx, IDC_ANGLE, m_editAngle);
    DDX_Control(dx, IDC_DMS, m_editDms);
}

void CDsclPage::ReadControls() {
    // Without a window the members keep their values, so they can also be set directly.
    if (GetSafeHwnd() == nullptr) return;
    CString text;
    auto value = [this, &text](int id) {
        GetDlgItemText(id, text);
        return LaneNumber(text);
    };
    m_dW1 = value(IDC_W1);
    m_dW2 = value(IDC_W2);
    m_dW3 = value(IDC_W3);
    m_dA = value(IDC_A);
    m_dConnectLength = value(IDC_L);
    m_dStartRad = value(IDC_START_R);
    m_dEndRad = value(IDC_END_R);
    m_dDeflexionAngle = value(IDC_ANGLE);
    GetDlgItemText(IDC_DMS, m_strDeflexionAngle);
    const int format = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT))->GetCurSel();
    // No selection gives a negative index, which must not replace the format in use.
    if (format >= 0) m_nAngleFormat = format;
    // -1 means that neither button of the pair is checked.
    m_nLeft = IsDlgButtonChecked(IDC_LEFT) ? 0 : IsDlgButtonChecked(IDC_RIGHT) ? 1 : -1;
    m_nSpeedDownLane = IsDlgButtonChecked(IDC_DECELERATION) ? 0 : IsDlgButtonChecked(IDC_ACCELERATION) ? 1 : -1;
}

void CDsclPage::WriteControls() {
    if (GetSafeHwnd() == nullptr) return;
    // Five decimals, the same number to which RefreshFromCurve cuts the lane's values, so reading
    // the controls back gives what was written.
    auto put = [this](int id, double v) { SetDlgItemText(id, DL::ConvertDoubleToString(v, 5)); };
    put(IDC_W1, m_dW1);
    put(IDC_W2, m_dW2);
    put(IDC_W3, m_dW3);
    put(IDC_A, m_dA);
    put(IDC_L, m_dConnectLength);
    put(IDC_START_R, m_dStartRad);
    put(IDC_END_R, m_dEndRad);
    put(IDC_ANGLE, m_dDeflexionAngle);
    SetDlgItemText(IDC_DMS, m_strDeflexionAngle);
    static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT))->SetCurSel(m_nAngleFormat);
    CheckDlgButton(IDC_LEFT, m_nLeft == 0 ? 1 : 0);
    CheckDlgButton(IDC_RIGHT, m_nLeft == 1 ? 1 : 0);
    CheckDlgButton(IDC_DECELERATION, m_nSpeedDownLane == 0 ? 1 : 0);
    CheckDlgButton(IDC_ACCELERATION, m_nSpeedDownLane == 1 ? 1 : 0);
}

void CDsclPage::LoadSettings() {
    auto read = [this](const wchar_t* key, double fallback) {
        CString text;
        GetDialogData(key, text);
        return KV::SettingNumber(text, fallback, GetDialogKey() + L"\\" + key);
    };
    m_dConnectLength = read(L"m_dConnectLength", 50);
    m_dA = read(L"m_dA", 200);
    m_nSpeedDownLane = static_cast<int>(read(L"m_nSpeedDownLane", 0));
    m_nLeft = static_cast<int>(read(L"m_nLeft", 0));
    m_nAngleFormat = static_cast<int>(read(L"m_nAngleFormat", 0));
    m_dDeflexionAngle = read(L"m_dDeflexionAngle", 0);
    // The masked text is stored and read under the degree format alone; the other formats use the
    // plain number.
    if (m_nAngleFormat == 0) {
        CString text;
        if (GetDialogData(L"m_strDeflexionAngle", text)) m_strDeflexionAngle = text;
    }
    // A radius found by the pick goes before the stored one, which serves when the pick gave none.
    if (m_dEndRad <= kLaneNoRadius) m_dEndRad = read(L"m_dEndRad", kDefaultRampRadius);
    m_dW1 = read(L"m_dW1", 10);
    m_dW2 = read(L"m_dW2", 15);
    m_dW3 = read(L"m_dW3", 30);
    // Two straight ends leave nothing for a spiral to change between, so the end gets a real
    // radius.
    if (HhQx::IsInfinite(m_dStartRad) && HhQx::IsInfinite(m_dEndRad)) m_dEndRad = kStraightEndRadius;
    // Equal radii would give a spiral of length 0: a start and an end of 300 become 300 and 600.
    if (std::fabs(m_dStartRad - m_dEndRad) <= kSameLaneRadius) m_dEndRad = 2 * m_dStartRad;
    // Runs after the radii are settled, as it depends on both. From a straight start to radius
    // 400, a spiral of length 100 has A = √(400·100) = 200.
    if (m_dA <= 0 || HhQx::IsInfinite(m_dA))
        m_dA = HhQx::GetSpiralPara(kDefaultSpiralLength, m_dStartRad, m_dEndRad, HhQx::Length);
    // A stored A may be too large for the radii of this pick. With A equal to the end radius, a
    // spiral from a straight start turns half a radian, well below the limit.
    if (HhQx::GetSpiralTurnAng(m_dA, m_dStartRad, m_dEndRad) - 2 * ge::kPi > kLanePageTurnSlack) m_dA = m_dEndRad;
}

// The start radius is not stored, as it belongs to the main line picked each time. The other
// numbers keep three decimals, so a reloaded value can differ slightly from the one last used.
void CDsclPage::SaveSettings() {
    CString number;
    SetDialogData(L"m_dConnectLength", LaneStoredDouble(m_dConnectLength));
    SetDialogData(L"m_dA", LaneStoredDouble(m_dA));
    number.Format(L"%d", m_nSpeedDownLane);
    SetDialogData(L"m_nSpeedDownLane", number);
    number.Format(L"%d", m_nLeft);
    SetDialogData(L"m_nLeft", number);
    number.Format(L"%d", m_nAngleFormat);
    SetDialogData(L"m_nAngleFormat", number);
    SetDialogData(L"m_dDeflexionAngle", LaneStoredDouble(m_dDeflexionAngle));
    if (m_nAngleFormat == 0) SetDialogData(L"m_strDeflexionAngle", m_strDeflexionAngle);
    SetDialogData(L"m_dEndRad", LaneStoredDouble(m_dEndRad));
    SetDialogData(L"m_dW1", LaneStoredDouble(m_dW1));
    SetDialogData(L"m_dW2", LaneStoredDouble(m_dW2));
    SetDialogData(L"m_dW3", LaneStoredDouble(m_dW3));
}

BOOL CDsclPage::OnInitDialog() {
    // The name is the key of the stored settings, so it must be set before LoadSettings.
    SetDialogName(kLaneDialogName);
    CAcUiDialog::OnInitDialog();
    LoadSettings();
    acDocManager->pushResourceHandle(platform::ThisModule());
    // Radii and the spiral parameter must stay above zero, as the curve formulas divide by them;
    // widths, length and angle may be 0.
    for (CSuperEdit* edit : {&m_editA, &m_editStartR, &m_editEndR})
        edit->SetInputFloat(10, 0.001, kLaneHuge, 0, 1, nullptr);
    for (CSuperEdit* edit : {&m_editW1, &m_editW2, &m_editW3, &m_editAngle, &m_editL})
        edit->SetInputFloat(0, 0, kLaneHuge, 0, 1, nullptr);
    auto* format = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT));
    for (const wchar_t* item : {L"角度(度分秒)", L"角度(十进制)", L"弧度", L"渐变率"})
        format->AddString(item);
    if (CBitmap bitmap; bitmap.LoadBitmap(IDB_PICTURE))
        if (auto* picture = static_cast<CStatic*>(GetDlgItem(IDC_PICTURE))) picture->SetBitmap(bitmap);
    m_editDms.SetEditMask(kLaneMask, kLanePrompt, m_strDeflexionAngle);
    // The format list must be filled by now, and this call must come before UpdateAngleFormat,
    // which reads the selection back from the list.
    WriteControls();
    UpdateAngleFormat();
    // A first lane is drawn at once from the stored values, without the cross lines that belong to
    // OK.
    const bool built = Compute(false);
    if (built) {
        m_dataWindow = std::make_unique<CShowCurveDataDlg>();
        if (m_dataWindow->Create()) m_dataWindow->ShowWindow(SW_SHOWNOACTIVATE);
        RefreshFromCurve();
    } else {
        // Posted and not called, so that the dialog closes after its initialisation has returned.
        PostMessage(WM_CLOSE);
    }
    acDocManager->popResourceHandle();
    return built ? TRUE : FALSE;
}

void CDsclPage::UpdateAngleFormat() {
    const int format = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT))->GetCurSel();
    if (format < 0 || format > 3) {
        acutPrintf(L"\n对不起，获取角度格式错误！");
        return;
    }
    m_nAngleFormat = format;
    GetDlgItem(IDC_DMS)->ShowWindow(format == 0 ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_ANGLE)->ShowWindow(format == 0 ? SW_HIDE : SW_SHOW);
    if (format == 0) {
        // Sets the mask again together with the last text read, so that switching formats back and
        // forth keeps the typed angle.
        m_editDms.SetEditMask(kLaneMask, kLanePrompt, m_strDeflexionAngle);
        SetDlgItemText(IDC_ANGLE_LABEL, L"角度参数:");
    } else if (format < 3) {
        m_editAngle.SetInputFloat(0, 0, kLaneHuge, 0, 1, nullptr);
        SetDlgItemText(IDC_ANGLE_LABEL, L"角度参数:");
    } else {
        // The taper rate starts above 0: 1:0 would be a deflection of 90°.
        m_editAngle.SetInputFloat(1, kLeastTaperRate, kLaneHuge, 0, 1, nullptr);
        SetDlgItemText(IDC_ANGLE_LABEL, L"渐变率=1:");
    }
}

// Reads all controls first, so the members are up to date for the caller as well. A refused entry
// sets the result to 0, which is why callers pass a copy and take it into m_angle after success.
// The result is in radians.
bool CDsclPage::GetDeflexionAngle(double& angle) {
    ReadControls();
    const int format = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT))->GetCurSel();
    double value = angle;
    switch (format) {
    case 0: {
        const CString text = m_strDeflexionAngle;
        // The three marks split the text: in 003°30’00” they stand at 3, 6 and 9, which gives 3,
        // 30 and 0, that is 3.5° or 0.0611 radians.
        const int deg = text.Find(L'°'), min = text.Find(L'’'), sec = text.Find(L'”');
        auto part = [&text](int from, int to) {
            // A missing mark gives an empty piece, and places not filled in still hold the
            // prompt's underscores; both must read as numbers.
            CString piece = from >= 0 && to > from ? text.Mid(from, to - from) : CString();
            piece.Remove(L'_');
            // A group of the masked angle ("" reads 0).
            int group = 0;
            ui::ReadTypedInteger(piece.Trim(), group);
            return group;
        };
        const int d = part(0, deg), m = part(deg + 1, min), s = part(min + 1, sec);
        const wchar_t* message = nullptr;
        if (m >= 60 && s >= 60)
            message = L"输入角度值的“分”和“秒”必须小于60！";
        else if (m >= 60)
            message = L"输入角度值的“分”必须小于60！";
        else if (s >= 60)
            message = L"输入角度值的“秒”必须小于60！";
        if (message != nullptr) {
            ::MessageBox(GetSafeHwnd(), message, kLaneCaption, MB_ICONERROR);
            angle = 0;
            return false;
        }
        value = (m / 60.0 + d + s / 3600.0) * ge::kPi / 180;
        break;
    }
    case 1:
        value = m_dDeflexionAngle * ge::kPi / 180;
        break;
    case 2:
        value = m_dDeflexionAngle;
        break;
    case 3:
        // A rate below the edit's least is refused as the edit refuses it.
        if (m_dDeflexionAngle < kLeastTaperRate) {
            angle = 0;
            return false;
        }
        // A taper of 1:20 is atan(0.05), about 0.05 radians or 2.86°.
        value = std::atan(1 / m_dDeflexionAngle);
        break;
    default:
        acutPrintf(L"\n对不起，返回弧度格式的角度出错！");
        return true;
    }
    // A typed 400° comes out as 40°, while an angle of up to a full turn stays as it is.
    angle = NormalizeAngle(value);
    return true;
}

// Clears each id after erasing, so a second call finds nothing to do. The cross lines are not
// touched here; OnCancel removes those.
void CDsclPage::EraseDrawn() {
    if (!m_circle.isNull() && !m_circle.isErased()) KV::Erase(m_circle);
    m_circle = AcDbObjectId();
    for (INT_PTR i = 0; i < m_lane.m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId id = m_lane.m_qxdyArr[i].entId;
        if (!id.isNull() && !id.isErased()) KV::Erase(id);
        m_lane.m_qxdyArr[i].entId = AcDbObjectId();
    }
    DL::ClearScreen();
}

bool CDsclPage::Compute(bool drawLines) {
    // A bad angle stops here: the lane is not redrawn (and OK stays open).
    double angle = m_angle;
    // Also refreshes the width, radius, length and spiral members used below, since it reads the
    // controls.
    if (!GetDeflexionAngle(angle)) return false;
    m_angle = angle;
    const LaneMainLine main(m_idMainLine);
    if (!main) return false;
    AcGeVector3d direction;
    if (main.get()->getFirstDeriv(m_ptMainPick, direction) != Acad::eOk || direction.isZeroLength()) return false;
    direction.normalize();
    const AcGeVector3d toFoot = m_ptRampFoot - m_ptMainPick;
    // The derivative follows the way the main line was drawn, but the lane must run from the main
    // pick towards the ramp foot. With a derivative along +x and the foot 40 to the left, the
    // angle is π and the direction is turned round.
    if (!toFoot.isZeroLength() && direction.angleTo(toFoot) > ge::kPi / 2) direction = -direction;
    // Built in a copy: when the parameters do not fit, the lane on screen and its ids stay as they
    // were.
    HhQx::CQxData lane = m_lane;
    if (!BuildLaneCurve(m_bMainIsLine, m_ptMainPick, m_ptRampPick, direction, m_angle, m_dW1, m_dStartRad, m_dEndRad,
                        m_dConnectLength, m_dA, lane)) {
        ::MessageBox(GetSafeHwnd(), L"参数不合适，不能生成缓和段，请调整回旋线的各项参数。", kLaneCaption, MB_ICONERROR);
        return false;
    }
    // Must run while m_lane still holds the ids of the old pieces; after the assignment they could
    // no longer be erased.
    EraseDrawn();
    m_lane = lane;
    DrawLaneCurveWithCircle(m_lane, m_circle, m_centre);
    // Offsets are positive to the left of the main line and negative to the right, so a W1 of 10
    // for a ramp on the right is passed as -10.
    const double sign = CurvePub::IsLeftOfCurve(main.get(), m_ptRampPick) ? 1 : -1;
    AcGePoint3dArray points;
    CString error;
    // When the widths do not fit together the lane stays drawn, but the flag keeps the cross lines
    // away and OnOK from closing.
    m_widthsInOrder = CollectLaneOutline(m_ptMainPick, main.get(), m_lane, sign * m_dW1, sign * m_dW2, sign * m_dW3,
                                         error, true, points);
    if (!error.IsEmpty()) ::MessageBox(GetSafeHwnd(), error.GetString(), kLaneCaption, MB_ICONINFORMATION);
    if (drawLines && m_widthsInOrder)
        for (int i = 0; i + 1 < points.length(); i += 2) {
            AcDbObjectId line;
            // Each id is kept so that OnCancel can erase the line.
            if (KV::CreateLine(points[i], points[i + 1], line)) m_crossLines.append(line);
        }
    m_lane.DrawArrow(true);
    return true;
}

// After a failure the controls keep what the user typed, so it can be corrected.
bool CDsclPage::Recompute(bool drawLines) {
    ReadControls();
    if (!Compute(drawLines)) return false;
    RefreshFromCurve();
    return true;
}

void CDsclPage::RefreshFromCurve() {
    {
        const LaneMainLine main(m_idMainLine);
        if (main) {
            // Side and kind are taken from the geometry and not from the buttons, so the buttons
            // fall back in line after a refused change or a drag.
            m_nLeft = CurvePub::IsLeftOfCurve(main.get(), m_ptRampPick) ? 0 : 1;
            double d1 = 0, d3 = 0;
            main.get()->getDistAtPoint(m_ptMainPick, d1);
            main.get()->getDistAtPoint(m_ptRampFoot, d3);
            // A main pick further along the main line than the ramp foot means deceleration: 140
            // against 100 gives 0, and 100 against 140 gives 1.
            m_nSpeedDownLane = d1 > d3 ? 0 : 1;
        }
    }
    // The first element is the lead-in and the second the spiral; a lane of another shape leaves
    // the members alone. This is how values changed by a drag reach the edits.
    if (m_lane.m_qxdyArr.GetSize() == 2) {
        m_dConnectLength = CutDecimals(m_lane.m_qxdyArr[0].L, 5);
        m_dStartRad = CutDecimals(m_lane.m_qxdyArr[1].R1, 5);
        m_dEndRad = CutDecimals(m_lane.m_qxdyArr[1].R2, 5);
        m_dA = CutDecimals(m_lane.m_qxdyArr[1].A, 5);
    }
    WriteControls();
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr)
        m_dataWindow->ShowQxdyData(m_lane, HhQx::CQxData(), L"");
}

void CDsclPage::OnInfinite() {
    // Both the text and the member are set, because the next ReadControls takes the value from the
    // text. The lane is not rebuilt here.
    SetDlgItemText(IDC_START_R, DL::ConvertDoubleToString(HhQx::kInfiniteRadius, 0));
    m_dStartRad = HhQx::kInfiniteRadius;
}

void CDsclPage::OnFormat() {
    // Must come first: UpdateAngleFormat writes the masked angle back from the member, and text
    // typed since the last read would be lost.
    ReadControls();
    UpdateAngleFormat();
}

void CDsclPage::OnSideOrKind() {
    ReadControls();
    {
        const LaneMainLine main(m_idMainLine);
        if (!main) return;
        double d1 = 0, d3 = 0;
        if (main.get()->getDistAtPoint(m_ptMainPick, d1) != Acad::eOk ||
            main.get()->getDistAtPoint(m_ptRampFoot, d3) != Acad::eOk)
            return;
        // The length along the main line stays and only its direction changes. With the main pick
        // at 100 and the foot at 140, deceleration puts the foot at 60 and acceleration at 140.
        const double d = std::fabs(d3 - d1);
        AcGePoint3d P3;
        AcGeVector3d t;
        if (main.get()->getPointAtDist(m_nSpeedDownLane == 1 ? d1 + d : d1 - d, P3) != Acad::eOk ||
            main.get()->getFirstDeriv(P3, t) != Acad::eOk || t.isZeroLength()) {
            // The lane would leave the main line: nothing changes.
            ::MessageBox(GetSafeHwnd(), L"变速车道超出了主线的范围，不能改变。", kLaneCaption, MB_ICONINFORMATION);
            // The members already hold the refused choice, so they and the buttons are set back
            // from the unchanged picks.
            RefreshFromCurve();
            return;
        }
        // Measured before the foot moves. The ramp pick is then put at this distance from the new
        // foot, square to the main line, on the left at +90° or on the right at -90°.
        const double reach = m_ptRampFoot.distanceTo(m_ptRampPick);
        m_ptRampPick = P3 + LaneTurnedBy(t.normal(), m_nLeft == 0 ? ge::kPi / 2 : -ge::kPi / 2) * reach;
        m_ptRampFoot = P3;
    }
    Recompute(false);
}

void CDsclPage::OnRefresh() {
    Recompute(false);
}

void CDsclPage::OnAdjustView() {
    ShowWindow(SW_HIDE);
    // The point is not used: the prompt keeps the editor waiting while the user zooms or pans, and
    // a click or Enter brings the dialog back.
    ads_point point;
    acedInitGet(0, nullptr);
    acedGetPoint(nullptr, L"\n请使用鼠标或者视区工具调整视区", point);
    ShowWindow(SW_SHOW);
}

void CDsclPage::DragParameter(int mode) {
    DL::ClearScreen();
    // Stays open for the whole function, because the jig works with this pointer while it drags.
    const LaneMainLine main(m_idMainLine);
    if (!main) return;
    double angle = m_angle;
    if (!GetDeflexionAngle(angle)) return;
    m_angle = angle;
    CDsclDynamicJig jig;
    // A deceleration lane runs against the main line's direction, so its shift is reversed.
    jig.SetCurve(m_lane, main.get(), m_nSpeedDownLane == 0, m_angle);
    jig.SetDataWindow(m_dataWindow.get());
    jig.SetGeometry(m_ptMainPick, m_ptRampFoot, m_angle, m_dW1);
    // Gives the editor control while the dialog is open. CompleteEditorCommand below must follow,
    // so no return may stand between the two.
    BeginEditorCommand();
    AcDbObjectIdArray circle;
    if (!m_circle.isNull()) circle.append(m_circle);
    // The jig hides the lane's pieces but does not know the end circle, which would otherwise stay
    // at its old place during the drag.
    DL::MakeVisible(circle, false);
    bool failed = false;
    try {
        jig.Run(mode);
    } catch (const std::exception& e) {
        const CString reason = CString(platform::Utf8ToWide(e.what()).c_str()).Left(510);
        CString text;
        text.Format(L"动态拖动时发生错误，错误原因：%s\n请重新启动CAD后重试。", reason.GetString());
        ::MessageBox(adsw_acadMainWnd(), text.GetString(), kLaneCaption, MB_ICONERROR);
        failed = true;
    }
    if (!failed && jig.accepted) {
        // The old pieces go while m_lane still holds their ids; Draw then creates entities for the
        // new curve.
        for (INT_PTR i = 0; i < m_lane.m_qxdyArr.GetSize(); ++i)
            if (!m_lane.m_qxdyArr[i].entId.isNull()) KV::Erase(m_lane.m_qxdyArr[i].entId);
        m_lane = jig.curve;
        curvemethod::MakeAxisLayer();
        const double endDirection = m_lane.Draw(curvemethod::kAxisLayer, true);
        if (!m_circle.isNull()) KV::Erase(m_circle);
        m_circle = AcDbObjectId();
        const INT_PTR n = m_lane.m_qxdyArr.GetSize();
        if (n > 0) {
            const double R = m_lane.m_qxdyArr[n - 1].R2;
            // The end circle's centre lies one radius square to the end direction, on the turning
            // side: for an end at (0,0) heading along x with k 1 and R 300, it is (0,-300).
            m_centre = m_lane.m_ept + LaneTurnedBy(ge::directionAt(endDirection), -m_lane.k * ge::kPi / 2) * R;
            KV::CreateCircle(m_centre, AcGeVector3d::kZAxis, R, m_circle);
            KV::FlushAcadGraphicsQueue();
            // A shift moves the picks as well; without taking them over, the next Compute would
            // build the lane at its old place.
            m_ptMainPick = jig.P1;
            m_ptRampFoot = jig.P3;
            m_ptRampPick = m_lane.m_ept + LaneTurnedBy(ge::directionAt(m_lane.dAng0), -m_lane.k * ge::kPi / 2) * R;
        }
    } else {
        DL::MakeVisible(circle, true);
    }
    RefreshFromCurve();
    m_lane.DrawArrow(true);
    CompleteEditorCommand();
    // Posted after the editor command is complete, so the dialog closes once this handler has
    // returned.
    if (failed) PostMessage(WM_CLOSE);
}

void CDsclPage::OnOK() {
    // The lane is built once more from the controls, since they may have changed after the last
    // refresh; a failure keeps the dialog open.
    if (!Recompute(true)) return;
    if (!m_widthsInOrder) return; // the message said why; the dialog stays open
    // Reached once the lane and its outline are accepted, so refused values are not stored.
    SaveSettings();
    CAcUiDialog::OnOK();
}

// The WM_CLOSE posted after a failed start or drag ends up here too, so those ways out also remove
// what was drawn.
void CDsclPage::OnCancel() {
    EraseDrawn();
    for (int i = 0; i < m_crossLines.length(); ++i)
        if (!m_crossLines[i].isErased()) KV::Erase(m_crossLines[i]);
    CAcUiDialog::OnCancel();
}

BOOL CDsclPage::DestroyWindow() {
    // The data window is a window of its own and must be destroyed before its object is deleted.
    if (m_dataWindow && m_dataWindow->GetSafeHwnd() != nullptr) m_dataWindow->DestroyWindow();
    m_dataWindow.reset();
    return CAcUiDialog::DestroyWindow();
}

int DirectSpeedChangeLaneFn() {
    (void)acedGetArgs();
    LaneInput input;
    AcDbObjectId ramp;
    // Nothing has been drawn up to the dialog, so a cancelled pick can simply return.
    if (!PickMainLine(input.mainLine, input.P1, input.startRadius)) return 0;
    if (!PickAdjacentRampCircle(ramp, input.P2, input.endRadius)) return 0;
    {
        AcDbCurve* main = nullptr;
        if (acdbOpenObject(main, input.mainLine, AcDb::kForRead) != Acad::eOk) return 0;
        input.mainIsLine = main->isKindOf(AcDbLine::desc());
        // The ramp foot is the point of the main line nearest to the ramp pick; with the main pick
        // it sets the lane's direction and kind.
        main->getClosestPointTo(input.P2, input.P3);
        main->close();
    }
    KV::UndoM();
    if (g_laneRunner != nullptr)
        g_laneRunner(input);
    else
        RunLaneDialog(input);
    // The dialog's own result is not passed on: a cancelled dialog gives RTNORM as well.
    return RTNORM;
}

} // namespace rampwork::ramptools
