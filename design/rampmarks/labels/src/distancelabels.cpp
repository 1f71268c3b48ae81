// Station distance labels: the command, the dialog with its stations,
// offsets and style, and the drawer.
#include "rampmarks/labels/distancelabels.h"

#include "labelframe.h"

#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/htmlview.h"

#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <cmath>

namespace rampmarks {
namespace {

using ge::kPi;
using DistIds = CDimStakeDistDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kCheck;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kRadio;

// A stored station is replaced by the road's end only beyond this.
constexpr double kStoredStationTol = 0.001;
// The dimension line's vertices lie every this many metres.
constexpr double kVertexInterval = 10.0;
// The extension lines start this far beyond the dimension line; the arrows'
// bases are this wide (drawing units).
constexpr double kExtensionOverrun = 2.0;
// Used as the start width of the arrow's single segment, whose end width is 0; the taper draws the
// filled triangle.
constexpr double kArrowWidth = 2.0;

platform::ResourceTable DistanceTemplate() {
    platform::DialogTemplate d{.id = DistIds::IDD,
                               .caption = L"标注桩号距离",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 280, 220},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // Adds one label, edit and pick button in line. The label sits 2 units lower than the edit,
    // which brings its text level with the text in the taller box.
    const auto row = [&](int edit, int pick, const wchar_t* label, short y) {
        d.controls.push_back({0xFFFF, L"Static", label, kChild, {12, static_cast<short>(y + 2), 70, 8}});
        d.controls.push_back({static_cast<UINT>(edit), L"Edit", L"", kEdit, {84, y, 60, 12}});
        d.controls.push_back({static_cast<UINT>(pick), L"Button", L"点取", kButton, {148, y, 30, 12}});
    };
    d.controls.push_back({0xFFFF, L"Button", L"桩号范围", kGroup, {6, 4, 178, 42}});
    row(DistIds::IDC_START, DistIds::IDC_PICK_START, L"起始：", 14);
    row(DistIds::IDC_END, DistIds::IDC_PICK_END, L"结束：", 30);
    row(DistIds::IDC_L0, DistIds::IDC_PICK_L0, L"标注偏移距离L0：", 52);
    row(DistIds::IDC_L1, DistIds::IDC_PICK_L1, L"引线偏移距离L1：", 68);
    row(DistIds::IDC_L2, DistIds::IDC_PICK_L2, L"引线偏移距离L2：", 84);
    // Tab order and radio grouping follow the order of this list. WS_GROUP opens a new group at
    // the left side, the route start and the slash button, so that choosing in one pair does not
    // clear another; moving an entry can merge two pairs.
    const std::vector<platform::DialogControlTemplate> rest = {
        {DistIds::IDC_SKETCH, L"Static", L"", kChild | SS_BITMAP, {188, 4, 86, 96}},
        {DistIds::IDC_LEFT, L"Button", L"左侧", kRadio | WS_GROUP, {12, 104, 40, 10}},
        {DistIds::IDC_RIGHT, L"Button", L"右侧", kRadio, {56, 104, 40, 10}},
        {DistIds::IDC_STAKES_ON, L"Button", L"标注桩号", kCheck, {12, 120, 50, 10}},
        {DistIds::IDC_TO_START, L"Button", L"路线起点", kRadio | WS_GROUP, {66, 120, 50, 10}},
        {DistIds::IDC_TO_END, L"Button", L"路线终点", kRadio, {120, 120, 50, 10}},
        {DistIds::IDC_PREFIX_ON, L"Button", L"桩号前缀", kCheck, {12, 136, 50, 10}},
        {DistIds::IDC_PREFIX, L"Edit", L"", kEdit, {66, 134, 80, 12}},
        {0xFFFF, L"Button", L"箭头样式", kGroup, {6, 152, 178, 40}},
        {DistIds::IDC_SLASH, L"Button", L"短斜线", kRadio | WS_GROUP, {12, 164, 44, 10}},
        {DistIds::IDC_ARROW, L"Button", L"箭头", kRadio, {60, 164, 44, 10}},
        {0xFFFF, L"Static", L"长度：", kChild, {110, 166, 24, 8}},
        {DistIds::IDC_MARK_LENGTH, L"Edit", L"", kEdit, {136, 164, 40, 12}},
        {DistIds::IDC_MARK_PREVIEW, L"Static", L"", kChild | SS_BITMAP, {188, 152, 86, 40}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {160, 200, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {220, 200, 50, 14}},
    };
    d.controls.insert(d.controls.end(), rest.begin(), rest.end());
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kDistanceResources(DistanceTemplate());

// Turns a continuous station along the road into the text the user knows, in the numbering of the
// broken chain. GetRealStake is the way back, used when such a text is read.
CString StationText(const CBrokenChain& chain, double station) {
    return DL::SetBCStakePrec(chain.GetBCStake(station, false), -1, false);
}

CString Length3(double value) {
    return DL::ConvertDoubleToString(value, 3);
}

double Read3(const CString& text, double fallback) {
    // The typed rule; the number kept to three decimals.
    double typed = 0;
    // Empty or unreadable text gives the fallback. Callers pass the member's present value, so a
    // bad entry leaves the earlier number in force instead of turning it into 0.
    if (text.IsEmpty() || !ui::ReadTypedNumber(text, typed)) return fallback;
    double rounded = 0;
    // The number goes through its three-decimal text and back, so the value used for drawing is
    // the one the dialog shows and remembers: a typed 1.2004 becomes 1.2.
    KV::ReadPlainNumber(DL::ConvertDoubleToString(typed, 3), rounded);
    return rounded;
}

void AppendPolyline(AcDbPolyline* line) {
    // Layer and vertices must be complete before the polyline is handed over; the callers do not
    // touch the pointer after this.
    line->setLayer(kDistanceLayer);
    AcDbObjectId id;
    Tarvel::addToCurrentSpaceAndClose(line, id);
}

void EndMark(const AcGePoint3d& q, double direction, double length, bool arrow) {
    if (arrow) {
        auto* head = new AcDbPolyline();
        // The base lies length behind q, so the tip is at q and points along direction. With q =
        // (100, 0), direction 0 and length 3 the segment runs from (97, 0) to (100, 0).
        const AcGePoint3d base = ge::polar(q, direction, -length);
        head->addVertexAt(0, AcGePoint2d(base.x, base.y), 0, kArrowWidth, 0);
        head->addVertexAt(1, AcGePoint2d(q.x, q.y));
        AppendPolyline(head);
        return;
    }
    AcDbObjectId id;
    // The slash is centred on q and turned 45 degrees from the direction, half its length to each
    // side, so its full length equals the value typed in the dialog.
    YUXDimPub::CreateLine(ge::polar(q, direction + kPi / 4, length / 2), ge::polar(q, direction + kPi / 4, -length / 2),
                          kDistanceLayer, id);
}

} // namespace

// Draws from the stations outward: the dimension line parallel to the road first, then the start
// end, the length text and the far end. It expects start to be less than end and both to lie on
// the road, which CDimStakeDistDlg::OnOK checks before it fills the style.
void DrawStakeDistance(const DimStakeDistStyle& style, const CRoadStake& road, const CBrokenChain& chain) {
    DL::MakeLayer(kDistanceLayer, true);
    double height = 0, g6 = 0, g7 = 0, g8 = 0;
    int precision = 3;
    CString textStyle;
    YUXDimPub::GetDimParam(height, precision, g6, g7, g8, textStyle, 1000);
    // Falls back to 2.5 times the drawing scale when the label settings give no usable text
    // height.
    if (height <= 0) height = 2.5 * ScaleFactor();
    // Angles grow counter-clockwise, so a quarter turn added to the road's direction points left
    // of increasing stations, and one subtracted points right.
    const double side = style.left ? kPi / 2 : -kPi / 2;
    // The centre-line point, the road's direction and the offset direction at a station.
    const auto at = [&](double station, AcGePoint3d& centre, double& direction) {
        AcDbObjectId piece;
        road.Zh_GetPt(station, centre, piece);
        // Set before the call so the angle has a defined value even if GetRoadAng does not fill
        // it.
        direction = 0;
        road.GetRoadAng(station, direction);
    };
    auto* line = new AcDbPolyline();
    unsigned int index = 0;
    const auto vertex = [&](double station) {
        AcGePoint3d centre;
        double direction = 0;
        at(station, centre, direction);
        // Each vertex is offset square to the road at its own station, so the line follows curves
        // as a chain of straight chords at the distance L0.
        const AcGePoint3d p = ge::polar(centre, direction + side, style.offset0);
        line->addVertexAt(index++, AcGePoint2d(p.x, p.y));
        return p;
    };
    const AcGePoint3d p1 = vertex(style.start);
    // Stops short of the end by the station tolerance, because the end gets its own vertex below.
    // From 103 to 130 the vertices lie at 103, 113, 123 and 130; from 100 to 120 the loop adds
    // only 110, so 120 is not placed twice.
    for (double s = style.start + kVertexInterval; s < style.end - kStationTol; s += kVertexInterval)
        vertex(s);
    const AcGePoint3d p2 = vertex(style.end);
    // Nothing may add a vertex from here on; the lambda's line pointer has been handed over.
    AppendPolyline(line);

    const auto stationText = [&](double station) {
        CString letter;
        CString text = DL::StakeToDimStr(chain.AdjustStake(station, letter), nullptr, CString(), CString());
        // The prefix is set off by a space, and an empty one adds nothing, not even the space.
        if (style.prefixOn && !style.prefix.IsEmpty()) text = style.prefix + L" " + text;
        return text;
    };
    // Draws one end: mark, extension line and, if wanted, the station text. startEnd tells which
    // side of the span is outside, and inner is where the extension line stops, measured from the
    // centre line: L1 at the start and L2 at the end.
    const auto end = [&](double station, const AcGePoint3d& p, bool startEnd, double inner) {
        AcGePoint3d centre;
        double a = 0;
        at(station, centre, a);
        const double e = a + side;
        const AcGeVector3d v = ge::directionAt(e), t = ge::directionAt(a);
        // The marks point away from each other: backwards along the road at the start, forwards at
        // the end. Both tips touch the dimension line's end points and the arrow bodies lie within
        // the span.
        EndMark(p, startEnd ? a + kPi : a, style.arrowLength, style.arrows);
        // The extension line starts beyond the dimension line and runs back towards the road. With
        // L0 = 40 and L1 = 10 it goes from 42 to 10 from the centre line.
        const AcGePoint3d beyond = p + v * kExtensionOverrun;
        AcDbObjectId id;
        YUXDimPub::CreateLine(beyond, centre + v * inner, kDistanceLayer, id);
        if (!style.stakes) return;
        DL::Justify justify = DL::kBottomRight;
        // The text runs parallel to the extension line. The four cases below turn it so that its
        // top faces the start or the end of the route, as chosen, for either side of the road.
        double rotation = e;
        // Each justification keeps the text outside the measured span, next to the outer tip of
        // the extension line and running back towards the road. For left and towards start, the
        // text's up direction is backwards: at the start it stands on its bottom edge and grows
        // outward, at the end it hangs from its top edge and again grows outward. Changing a
        // rotation means changing its pair of justifications too.
        if (style.left && style.towardsStart) {
            justify = startEnd ? DL::kBottomRight : DL::kTopRight;
        } else if (style.left) {
            justify = startEnd ? DL::kTopLeft : DL::kBottomLeft;
            rotation = e + kPi;
        } else if (style.towardsStart) {
            justify = startEnd ? DL::kBottomLeft : DL::kTopLeft;
            rotation = e + kPi;
        } else {
            justify = startEnd ? DL::kTopRight : DL::kBottomRight;
        }
        // Shifts the text along the road, away from the span, so that it does not sit on the
        // extension line: backwards at the start, forwards at the end.
        const AcGePoint3d textAt = startEnd ? beyond - t * g8 : beyond + t * g8;
        DL::Text(stationText(station).GetString(), textAt, height, justify, rotation, kDistanceLayer);
    };
    end(style.start, p1, true, style.offset1);
    // The figure shown is the difference of the continuous stations, not of the printed station
    // texts; the two can differ where the chain is broken.
    const double length = style.end - style.start;
    AcGePoint3d middle;
    double am = 0;
    at(style.start + length / 2, middle, am);
    // Placed above the dimension line at the middle station. The right side is turned by half a
    // circle, so on both sides the text's bottom faces the road and the bottom-centre anchor makes
    // it grow away from the line.
    const AcGePoint3d textAt = ge::polar(middle, am + side, style.offset0 + g8);
    DL::Text(KV::FloatToStr(length, precision).GetString(), textAt, height, DL::kBottomCenter,
             style.left ? am : am - kPi, kDistanceLayer);
    end(style.end, p2, false, style.offset2);
}

int StakeDistFn() {
    acedRetNil();
    EchoOff echo;
    // The first 0 is the group code for the entity type, 8 the layer and -3 with 1001 the
    // application name of the extended data; the last 0 ends the list. Only entities on Axis with
    // a name starting DOZI_ can be picked.
    modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, L"DOZI_*", 0));
    CString keywords, stakeCode;
    AcDbObjectId picked;
    AcGePoint3d at;
    const int rc = DL::mentsel(L"\n回车主道路/请选择已定义桩号的中心线：", keywords, filter.get(), picked, at);
    // Code 2 comes with a picked entity, whose stake code is read; code 3 stands for Enter and
    // takes the main road. Any other answer ends the command without drawing.
    if (rc == 2) {
        if (!DL::GetRoadStakeCode(picked, stakeCode)) return RTNORM;
    } else if (rc == 3) {
        if (!DL::GetMainStake(stakeCode)) return RTNORM;
    } else {
        return RTNORM;
    }
    acutPrintf(L"\n正在搜索道路，请稍候...");
    // The filter string is a wildcard pattern, so the code is escaped to match literally. A code
    // containing # would otherwise also match other roads.
    const CString app = L"DOZI_" + DL::EscapeWildcards(stakeCode.GetString());
    modulekit::RbChain road(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray ids;
    if (set.filterOnlySelect(road.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    if (ids.isEmpty()) return RTNORM;
    CRoadStake model;
    // The road must join into one continuous line; stations could not be turned into points across
    // a gap, so the command stops here with a message.
    if (!model.Set(ids, false)) {
        acutPrintf(L"\n 提示：代号为：%s的道路不连续,请检查。", stakeCode.GetString());
        return RTNORM;
    }
    CAcModuleResourceOverride resources(kDistanceResources.Module());
    CDimStakeDistDlg dialog;
    // The dialog needs the chain and the road before DoModal, because OnInitDialog already checks
    // the remembered stations against them.
    dialog.m_brokenChain.SetStakeCode(stakeCode);
    dialog.m_road = model;
    if (dialog.DoModal() != IDOK) return RTNORM;
    CBrokenChain chain;
    chain.SetStakeCode(stakeCode);
    DrawStakeDistance(dialog.m_style, model, chain);
    return RTNORM;
}

// --- CDimStakeDistDlg -----------------------------------------------------------

BEGIN_MESSAGE_MAP(CDimStakeDistDlg, CAcUiDialog)
ON_BN_CLICKED(CDimStakeDistDlg::IDC_STAKES_ON, &CDimStakeDistDlg::OnStakesOn)
ON_BN_CLICKED(CDimStakeDistDlg::IDC_PREFIX_ON, &CDimStakeDistDlg::OnPrefixOn)
ON_BN_CLICKED(CDimStakeDistDlg::IDC_SLASH, &CDimStakeDistDlg::OnMarkStyle)
ON_BN_CLICKED(CDimStakeDistDlg::IDC_ARROW, &CDimStakeDistDlg::OnMarkStyle)
ON_BN_CLICKED(CDimStakeDistDlg::IDC_PICK_START, &CDimStakeDistDlg::OnPickStart)
ON_BN_CLICKED(CDimStakeDistDlg::IDC_PICK_END, &CDimStakeDistDlg::OnPickEnd)
ON_BN_CLICKED(CDimStakeDistDlg::IDC_PICK_L0, &CDimStakeDistDlg::OnPickL0)
ON_BN_CLICKED(CDimStakeDistDlg::IDC_PICK_L1, &CDimStakeDistDlg::OnPickL1)
ON_BN_CLICKED(CDimStakeDistDlg::IDC_PICK_L2, &CDimStakeDistDlg::OnPickL2)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDimStakeDistDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDimStakeDistDlg::CDimStakeDistDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kDistanceResources.Module()) {}

CDimStakeDistDlg::~CDimStakeDistDlg() = default;

void CDimStakeDistDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    // Only the edits that need their own input rules are bound here. The values travel through
    // ShowControls and ReadControls instead, so UpdateData does not move them.
    DDX_Control(dx, IDC_START, m_start);
    DDX_Control(dx, IDC_END, m_end);
    DDX_Control(dx, IDC_L0, m_l0);
    DDX_Control(dx, IDC_L1, m_l1);
    DDX_Control(dx, IDC_L2, m_l2);
    DDX_Control(dx, IDC_MARK_LENGTH, m_markLength);
}

LRESULT CDimStakeDistDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // Tells the host to leave the keyboard focus in the dialog when the mouse moves over the
    // drawing.
    return TRUE;
}

BOOL CDimStakeDistDlg::OnInitDialog() {
    // The remembered values are kept under the dialog's name, so it must be set before the first
    // GetDialogData.
    SetDialogName(L"rampmarks:CDimStakeDistDlg");
    CAcUiDialog::OnInitDialog();
    CString text;
    DWORD value = 0;
    // A value that was never stored leaves the member as it was, so the members' initial values
    // act as the defaults of the first run.
    if (GetDialogData(L"m_strStartStk", text)) m_strStartStk = text;
    if (GetDialogData(L"m_strEndStk", text)) m_strEndStk = text;
    if (GetDialogData(L"m_dL0", text)) m_dL0 = Read3(text, m_dL0);
    if (GetDialogData(L"m_dL1", text)) m_dL1 = Read3(text, m_dL1);
    if (GetDialogData(L"m_dL2", text)) m_dL2 = Read3(text, m_dL2);
    if (GetDialogData(L"m_dArrowLen", text)) m_dArrowLen = Read3(text, m_dArrowLen);
    if (GetDialogData(L"m_strStkPrefix", text)) m_strStkPrefix = text;
    if (GetDialogData(L"m_nDimPos", value)) m_nDimPos = static_cast<int>(value);
    if (GetDialogData(L"m_nTextFaceTo", value)) m_nTextFaceTo = static_cast<int>(value);
    if (GetDialogData(L"m_nArrowStyle", value)) m_nArrowStyle = static_cast<int>(value);
    if (GetDialogData(L"m_bDimStk", value)) m_bDimStk = value == 1 ? TRUE : FALSE;
    if (GetDialogData(L"m_bStkPrefix", value)) m_bStkPrefix = value == 1 ? TRUE : FALSE;
    double first = 0, last = 0;
    if (m_road.GetStakeRange(first, last)) {
        double station = 0;
        // The remembered stations may belong to another road. A start that cannot be read or lies
        // before this road is replaced by its first station, an end that cannot be read or lies
        // beyond it by its last. On a road from 0 to 800, a stored end of 1200 becomes 800. The
        // full test of both limits waits for CheckStation.
        if (!m_brokenChain.GetRealStake(m_strStartStk, station, true) || station < first - kStoredStationTol)
            m_strStartStk = StationText(m_brokenChain, first);
        if (!m_brokenChain.GetRealStake(m_strEndStk, station, true) || station > last + kStoredStationTol)
            m_strEndStk = StationText(m_brokenChain, last);
    }
    // The edits are set up after the base class has run its data exchange, which binds them to
    // their controls, and before ShowControls, which puts the member values into them.
    for (CSuperEdit* edit : {&m_start, &m_end}) {
        // Station fields accept any character, since a station text may hold more than a plain
        // number; CheckStation decides later whether it is valid.
        edit->SetInputFloat(0, -1e30, 1e30, 0, 1, L"请输入桩号");
        edit->SetAllCharEntry(1);
    }
    m_l0.SetInputFloat(40, 0, 1e30, 0, 1, L"");
    m_l1.SetInputFloat(10, 0, 1e30, 0, 1, L"");
    m_l2.SetInputFloat(10, 0, 1e30, 0, 1, L"");
    m_markLength.SetInputFloat(2, 0.001, 1e30, 0, 1, L"");
    ShowControls();
    return TRUE;
}

void CDimStakeDistDlg::ShowControls() {
    SetDlgItemText(IDC_START, m_strStartStk);
    SetDlgItemText(IDC_END, m_strEndStk);
    SetDlgItemText(IDC_L0, Length3(m_dL0));
    SetDlgItemText(IDC_L1, Length3(m_dL1));
    SetDlgItemText(IDC_L2, Length3(m_dL2));
    SetDlgItemText(IDC_MARK_LENGTH, Length3(m_dArrowLen));
    SetDlgItemText(IDC_PREFIX, m_strStkPrefix);
    // A value other than 0 or 1 leaves both buttons of the pair clear, and ReadControls then keeps
    // that value until the user picks one.
    CheckDlgButton(IDC_LEFT, m_nDimPos == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RIGHT, m_nDimPos == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TO_START, m_nTextFaceTo == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TO_END, m_nTextFaceTo == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SLASH, m_nArrowStyle == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ARROW, m_nArrowStyle == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STAKES_ON, m_bDimStk ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PREFIX_ON, m_bStkPrefix ? BST_CHECKED : BST_UNCHECKED);
    UpdateEnabling();
}

void CDimStakeDistDlg::ReadControls() {
    GetDlgItemText(IDC_START, m_strStartStk);
    GetDlgItemText(IDC_END, m_strEndStk);
    // Trimmed here, so that blanks around a typed station affect neither the lookup in the chain
    // nor the text remembered for the next run.
    m_strStartStk.Trim();
    m_strEndStk.Trim();
    CString text;
    GetDlgItemText(IDC_L0, text);
    // The member is both the target and the fallback, so an unreadable field keeps its last good
    // value.
    m_dL0 = Read3(text, m_dL0);
    GetDlgItemText(IDC_L1, text);
    m_dL1 = Read3(text, m_dL1);
    GetDlgItemText(IDC_L2, text);
    m_dL2 = Read3(text, m_dL2);
    GetDlgItemText(IDC_MARK_LENGTH, text);
    m_dArrowLen = Read3(text, m_dArrowLen);
    GetDlgItemText(IDC_PREFIX, m_strStkPrefix);
    if (IsDlgButtonChecked(IDC_LEFT) == BST_CHECKED) m_nDimPos = 0;
    if (IsDlgButtonChecked(IDC_RIGHT) == BST_CHECKED) m_nDimPos = 1;
    if (IsDlgButtonChecked(IDC_TO_START) == BST_CHECKED) m_nTextFaceTo = 0;
    if (IsDlgButtonChecked(IDC_TO_END) == BST_CHECKED) m_nTextFaceTo = 1;
    if (IsDlgButtonChecked(IDC_SLASH) == BST_CHECKED) m_nArrowStyle = 0;
    if (IsDlgButtonChecked(IDC_ARROW) == BST_CHECKED) m_nArrowStyle = 1;
    m_bDimStk = IsDlgButtonChecked(IDC_STAKES_ON) == BST_CHECKED ? TRUE : FALSE;
    m_bStkPrefix = IsDlgButtonChecked(IDC_PREFIX_ON) == BST_CHECKED ? TRUE : FALSE;
}

void CDimStakeDistDlg::UpdateEnabling() {
    EnableItem(*this, IDC_TO_START, m_bDimStk != FALSE);
    EnableItem(*this, IDC_TO_END, m_bDimStk != FALSE);
    EnableItem(*this, IDC_PREFIX_ON, m_bDimStk != FALSE);
    // The prefix is part of the station text, so its edit needs both switches on. Its content is
    // kept while disabled.
    EnableItem(*this, IDC_PREFIX, m_bDimStk && m_bStkPrefix);
}

void CDimStakeDistDlg::OnStakesOn() {
    ReadControls();
    UpdateEnabling();
}

void CDimStakeDistDlg::OnPrefixOn() {
    ReadControls();
    UpdateEnabling();
}

void CDimStakeDistDlg::OnMarkStyle() {
    ReadControls();
}

void CDimStakeDistDlg::PickStation(bool start) {
    // Takes in what the user has typed so far; ShowControls at the end rewrites every field and
    // would otherwise throw those entries away.
    ReadControls();
    BeginEditorCommand();
    Tarvel::CAcUiPrPoint ask(start ? L"\n请点取起点" : L"\n请点取终点", nullptr);
    ask.setAllowNone(true);
    double station = 0;
    // Enter, cancel or a point that cannot be related to the road leaves the station as it was. A
    // hit is stored as text, so it passes the same checks on OK as a typed station.
    if (ask.go() == Tarvel::CAcUiPrBase::kNormal && m_road.Pt_GetZh(ask.value(), station))
        (start ? m_strStartStk : m_strEndStk) = StationText(m_brokenChain, station);
    CompleteEditorCommand();
    ShowControls();
}

void CDimStakeDistDlg::PickDistance(double& value) {
    // This must come before value is written: value refers to one of the members that ReadControls
    // refills from the edits.
    ReadControls();
    BeginEditorCommand();
    Tarvel::CAcUiPrDist ask(L"\n请输入距离", nullptr, 0);
    // Kept to three decimals like a typed distance, so the picked value and its display agree.
    if (ask.go() == Tarvel::CAcUiPrBase::kNormal) KV::ReadPlainNumber(KV::FloatToStr(ask.value(), 3), value);
    CompleteEditorCommand();
    ShowControls();
}

void CDimStakeDistDlg::OnPickStart() {
    PickStation(true);
}
void CDimStakeDistDlg::OnPickEnd() {
    PickStation(false);
}
void CDimStakeDistDlg::OnPickL0() {
    PickDistance(m_dL0);
}
void CDimStakeDistDlg::OnPickL1() {
    PickDistance(m_dL1);
}
void CDimStakeDistDlg::OnPickL2() {
    PickDistance(m_dL2);
}

bool CDimStakeDistDlg::CheckStation(int editId, const CString& text, double& station) {
    CWnd* edit = GetDlgItem(editId);
    // Shows the message at the field and returns false, so each failed test can report and leave
    // in one statement.
    const auto tip = [&](const CString& message) {
        DL::ShowToolTip(edit, L"Tarvel提示", message.GetString(), 64, 4000);
        return false;
    };
    double first = 0, last = 0;
    m_road.GetStakeRange(first, last);
    // Existence is tested before the range, because a text that falls in a gap of the broken chain
    // has no continuous station to compare.
    if (!m_brokenChain.IsHaveStake(text)) return tip(L"受断链影响,桩号 " + text + L" 不存在");
    station = m_brokenChain.GetRealStake(text, true);
    // The limits are widened by the station tolerance, so the road's own end stations pass even
    // when rounding in their text moves them slightly outside.
    if (station - first < -kStationTol)
        return tip(L"桩号 " + text + L" 小于最小桩号 " + StationText(m_brokenChain, first));
    if (station - last > kStationTol)
        return tip(L"桩号 " + text + L" 大于最大桩号 " + StationText(m_brokenChain, last));
    return true;
}

void CDimStakeDistDlg::OnOK() {
    ReadControls();
    double start = 0, end = 0;
    if (!CheckStation(IDC_START, m_strStartStk, start)) return;
    if (!CheckStation(IDC_END, m_strEndStk, end)) return;
    // The start must be smaller by more than the tolerance, so equal stations are refused as well.
    // DrawStakeDistance relies on this for a positive length.
    if (!(start - end < -kStationTol)) {
        DL::ShowToolTip(GetDlgItem(IDC_END), L"Tarvel提示", L"起始桩号应小于终止桩号!", 64, 4000);
        return;
    }
    // Reached only after all checks, so a refused OK neither changes the style nor overwrites the
    // remembered values; cancelling stores nothing either.
    m_style.start = start;
    m_style.end = end;
    m_style.offset0 = m_dL0;
    m_style.offset1 = m_dL1;
    m_style.offset2 = m_dL2;
    m_style.left = m_nDimPos == 0;
    m_style.stakes = m_bDimStk != FALSE;
    m_style.towardsStart = m_nTextFaceTo == 0;
    m_style.prefixOn = m_bStkPrefix != FALSE;
    // Only 1 means arrows; any other stored value draws slashes. The side and the text direction
    // are decided the same way by comparison with 0.
    m_style.arrows = m_nArrowStyle == 1;
    m_style.prefix = m_strStkPrefix;
    m_style.arrowLength = m_dArrowLen;
    SetDialogData(L"m_strStartStk", m_strStartStk);
    SetDialogData(L"m_strEndStk", m_strEndStk);
    SetDialogData(L"m_dL0", Length3(m_dL0));
    SetDialogData(L"m_dL1", Length3(m_dL1));
    SetDialogData(L"m_dL2", Length3(m_dL2));
    SetDialogData(L"m_dArrowLen", Length3(m_dArrowLen));
    SetDialogData(L"m_strStkPrefix", m_strStkPrefix);
    SetDialogData(L"m_nDimPos", static_cast<DWORD>(m_nDimPos));
    SetDialogData(L"m_nTextFaceTo", static_cast<DWORD>(m_nTextFaceTo));
    SetDialogData(L"m_nArrowStyle", static_cast<DWORD>(m_nArrowStyle));
    SetDialogData(L"m_bDimStk", static_cast<DWORD>(m_bDimStk ? 1 : 0));
    SetDialogData(L"m_bStkPrefix", static_cast<DWORD>(m_bStkPrefix ? 1 : 0));
    CAcUiDialog::OnOK();
}

} // namespace rampmarks
