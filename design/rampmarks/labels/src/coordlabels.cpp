// Station and coordinate labels: the command, the dialog's road, picks,
// refusals and settings, and the label itself.
#include "rampmarks/labels/coordlabels.h"

#include "labelframe.h"

#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/htmlview.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>

namespace rampmarks {
namespace {

using CoordIds = CDimOneStakeAndCoordDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kCheck;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kRadio;

// Marks "no station labelled yet" in OnPickOnRoad. It is only assigned and never computed, so the
// exact comparison there is reliable.
constexpr double kNoStation = 1e30;

constexpr const wchar_t* kChooseRoadFirst = L"请先使用对话框右上角的按钮选择道路。";
// The preview bitmaps by method, lead-out line and separator style.
constexpr UINT kPreviews[2][2][3] = {{{112, 113, 113}, {114, 115, 115}}, {{116, 118, 117}, {119, 120, 111}}};

platform::ResourceTable CoordTemplate() {
    platform::DialogTemplate d{.id = CoordIds::IDD,
                               .caption = L"标注任意点桩号和坐标",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 260, 200},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // WS_GROUP on the first style button and on the first mode button splits the radio buttons
    // into two independent groups. Without the second one, choosing a mode would clear the style.
    d.controls = {
        {CoordIds::IDC_SELECT_ROAD, L"Button", L"选择道路", kButton | BS_OWNERDRAW, {6, 6, 50, 14}},
        {CoordIds::IDC_CODE, L"Edit", L"", kEdit | ES_READONLY, {60, 6, 80, 12}},
        {CoordIds::IDC_NAME, L"Edit", L"", kEdit | ES_READONLY, {146, 6, 106, 12}},
        {0xFFFF, L"Button", L"标注样式", kGroup, {6, 24, 120, 90}},
        {CoordIds::IDC_LEADOUT, L"Button", L"标引出线", kCheck, {12, 36, 80, 10}},
        {CoordIds::IDC_STYLE_NONE, L"Button", L"无分隔线", kRadio | WS_GROUP, {12, 50, 80, 10}},
        {CoordIds::IDC_STYLE_LINE, L"Button", L"有分隔线", kRadio, {12, 64, 80, 10}},
        {CoordIds::IDC_STYLE_FRAME, L"Button", L"绘制矩形框", kRadio, {12, 78, 80, 10}},
        {CoordIds::IDC_PREVIEW, L"Static", L"", kChild | SS_BITMAP, {132, 24, 120, 90}},
        {0xFFFF, L"Button", L"标注方式", kGroup, {6, 118, 246, 60}},
        {CoordIds::IDC_ANY_POINT, L"Button", L"任意点标注", kRadio | WS_GROUP, {12, 130, 60, 10}},
        {CoordIds::IDC_PICK_ANY, L"Button", L"拾取点", kButton | BS_OWNERDRAW, {80, 128, 40, 14}},
        {CoordIds::IDC_ALONG_ROAD, L"Button", L"沿路线标注", kRadio, {12, 146, 60, 10}},
        {0xFFFF, L"Static", L"桩号：", kChild, {80, 148, 24, 8}},
        {CoordIds::IDC_STAKE, L"Edit", L"", kEdit, {106, 146, 70, 12}},
        {CoordIds::IDC_PICK_ON_ROAD, L"Button", L"图面点取", kButton | BS_OWNERDRAW, {182, 144, 50, 14}},
        {CoordIds::IDC_PREFIX_ON, L"Button", L"标注桩号前缀", kCheck, {12, 162, 70, 10}},
        {CoordIds::IDC_PREFIX, L"Edit", L"", kEdit, {86, 160, 90, 12}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {140, 182, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {200, 182, 50, 14}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kCoordResources(CoordTemplate());

// The road's pieces on "AXIS" carrying its stake definition.
AcDbObjectIdArray RoadPieces(const CString& stakeCode) {
    AcDbObjectIdArray ids;
    // The application name in a selection filter is a wildcard pattern, so the code is escaped to
    // match literally. Unescaped, a "#" in a stake code would stand for any digit and could bring
    // in pieces of another road.
    const CString app = L"DOZI_" + DL::EscapeWildcards(stakeCode.GetString());
    modulekit::RbChain filter(acutBuildList(8, L"AXIS", -3, 1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    if (set.filterOnlySelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    return ids;
}

void TipOn(CWnd* edit, const CString& text) {
    DL::ShowToolTip(edit, L"Tarvel提示", text.GetString(), 64, 4000);
}

} // namespace

// Picks draw labels while the dialog is still open. That is why UndoM comes before the dialog, and
// why any result other than IDOK is followed by UndoB.
int OneStakeAndCoordFn() {
    acedRetNil();
    DraftingVarsKept kept;
    KV::UndoM();
    CAcModuleResourceOverride resources(kCoordResources.Module());
    CDimOneStakeAndCoordDlg dialog;
    if (dialog.DoModal() != IDOK) KV::UndoB();
    return RTNORM;
}

BEGIN_MESSAGE_MAP(CDimOneStakeAndCoordDlg, CAcUiDialog)
ON_BN_CLICKED(CDimOneStakeAndCoordDlg::IDC_ANY_POINT, &CDimOneStakeAndCoordDlg::OnMode)
ON_BN_CLICKED(CDimOneStakeAndCoordDlg::IDC_ALONG_ROAD, &CDimOneStakeAndCoordDlg::OnMode)
ON_BN_CLICKED(CDimOneStakeAndCoordDlg::IDC_LEADOUT, &CDimOneStakeAndCoordDlg::OnStyle)
ON_BN_CLICKED(CDimOneStakeAndCoordDlg::IDC_STYLE_NONE, &CDimOneStakeAndCoordDlg::OnStyle)
ON_BN_CLICKED(CDimOneStakeAndCoordDlg::IDC_STYLE_LINE, &CDimOneStakeAndCoordDlg::OnStyle)
ON_BN_CLICKED(CDimOneStakeAndCoordDlg::IDC_STYLE_FRAME, &CDimOneStakeAndCoordDlg::OnStyle)
ON_BN_CLICKED(CDimOneStakeAndCoordDlg::IDC_PREFIX_ON, &CDimOneStakeAndCoordDlg::OnPrefix)
ON_BN_CLICKED(CDimOneStakeAndCoordDlg::IDC_SELECT_ROAD, &CDimOneStakeAndCoordDlg::OnSelectRoad)
ON_BN_CLICKED(CDimOneStakeAndCoordDlg::IDC_PICK_ANY, &CDimOneStakeAndCoordDlg::OnPickAny)
ON_BN_CLICKED(CDimOneStakeAndCoordDlg::IDC_PICK_ON_ROAD, &CDimOneStakeAndCoordDlg::OnPickOnRoad)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDimOneStakeAndCoordDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDimOneStakeAndCoordDlg::CDimOneStakeAndCoordDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kCoordResources.Module()) {}

CDimOneStakeAndCoordDlg::~CDimOneStakeAndCoordDlg() = default;

// The controls are attached during the base class's OnInitDialog, so m_stakeEdit and the buttons
// may be used only after that call.
void CDimOneStakeAndCoordDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STAKE, m_stakeEdit);
    DDX_Control(dx, IDC_SELECT_ROAD, m_selectButton);
    DDX_Control(dx, IDC_PICK_ON_ROAD, m_pickOnRoad);
    DDX_Control(dx, IDC_PICK_ANY, m_pickAny);
}

LRESULT CDimOneStakeAndCoordDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Reads the text height, the precision, the text style and the three distances DrawLabel works
// with: m_dG6 is the indent of the texts, m_dG7 the margin added twice to the length, m_dG8 the
// gap between text and line. A height that is zero or negative becomes 2.5 times the scale factor,
// so a factor of 2 gives 5.
void CDimOneStakeAndCoordDlg::ReadDimParam() {
    double height = 0;
    YUXDimPub::GetDimParam(height, m_nPrec, m_dG6, m_dG7, m_dG8, m_strTextStyle, 1000);
    m_dHeight = height > 0 ? height : 2.5 * ScaleFactor();
}

// Looks for the pieces before touching any member, so a code without pieces returns false and
// leaves the previous road in force. On success the pieces, code, name and chain change together;
// the chain starts from a fresh object so that nothing of the former road remains in it.
bool CDimOneStakeAndCoordDlg::TakeRoad(const CString& stakeCode) {
    const AcDbObjectIdArray ids = RoadPieces(stakeCode);
    if (ids.isEmpty()) return false;
    m_road = ids;
    m_strStakeCode = stakeCode;
    m_strRoadName.Empty();
    DL::GetRoadName(m_road[0], m_strRoadName);
    m_brokenChain = CBrokenChain();
    m_brokenChain.SetStakeCode(m_strStakeCode);
    return true;
}

BOOL CDimOneStakeAndCoordDlg::OnInitDialog() {
    SetDialogName(L"rampmarks:CDimOneStakeAndCoordDlg");
    CAcUiDialog::OnInitDialog();
    // A value that was never stored leaves the member's default in place. The two switches come
    // back on only when stored as exactly 1.
    DWORD value = 0;
    if (GetDialogData(L"m_nDimStyle", value)) m_nDimStyle = static_cast<int>(value);
    if (GetDialogData(L"m_nDimMode", value)) m_nDimMode = static_cast<int>(value);
    if (GetDialogData(L"m_bDimOutGoingLine", value)) m_bDimOutGoingLine = value == 1 ? TRUE : FALSE;
    if (GetDialogData(L"m_bDimStkPrec", value)) m_bDimStkPrec = value == 1 ? TRUE : FALSE;
    ReadDimParam();
    m_stakeEdit.SetInputFloat(0, -1e30, 1e30, 0, 1, L"请输入桩号");
    m_stakeEdit.SetAllCharEntry(1); // a station in broken-chain notation may carry its chain's letter
    // The main road is only a default. Without one m_road stays empty, and both picking on the
    // road and confirming in that mode ask for a road first.
    CString main;
    if (DL::GetMainStake(main) && !main.IsEmpty()) TakeRoad(main);
    ShowControls();
    return TRUE;
}

// Writes every entry from the members, so whatever the user has typed must have been fetched by
// ReadControls before. It ends with UpdateEnabling, which may still change the style.
void CDimOneStakeAndCoordDlg::ShowControls() {
    SetDlgItemText(IDC_CODE, m_strStakeCode);
    SetDlgItemText(IDC_NAME, m_strRoadName);
    CheckDlgButton(IDC_LEADOUT, m_bDimOutGoingLine ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STYLE_NONE, m_nDimStyle == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STYLE_LINE, m_nDimStyle == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STYLE_FRAME, m_nDimStyle == 2 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ANY_POINT, m_nDimMode == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ALONG_ROAD, m_nDimMode == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PREFIX_ON, m_bDimStkPrec ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_STAKE, m_strStake);
    SetDlgItemText(IDC_PREFIX, m_strPrefix);
    UpdateEnabling();
}

// The button handlers and OnOK call this first, because the members are what later steps use and
// ShowControls writes back. A radio group with nothing checked leaves its member unchanged.
void CDimOneStakeAndCoordDlg::ReadControls() {
    m_bDimOutGoingLine = IsDlgButtonChecked(IDC_LEADOUT) == BST_CHECKED ? TRUE : FALSE;
    if (IsDlgButtonChecked(IDC_STYLE_NONE) == BST_CHECKED) m_nDimStyle = 0;
    if (IsDlgButtonChecked(IDC_STYLE_LINE) == BST_CHECKED) m_nDimStyle = 1;
    if (IsDlgButtonChecked(IDC_STYLE_FRAME) == BST_CHECKED) m_nDimStyle = 2;
    if (IsDlgButtonChecked(IDC_ANY_POINT) == BST_CHECKED) m_nDimMode = 0;
    if (IsDlgButtonChecked(IDC_ALONG_ROAD) == BST_CHECKED) m_nDimMode = 1;
    m_bDimStkPrec = IsDlgButtonChecked(IDC_PREFIX_ON) == BST_CHECKED ? TRUE : FALSE;
    GetDlgItemText(IDC_STAKE, m_strStake);
    GetDlgItemText(IDC_PREFIX, m_strPrefix);
}

void CDimOneStakeAndCoordDlg::UpdateEnabling() {
    const bool along = m_nDimMode == 1;
    // The frame exists only for labels along a road. Leaving that mode turns style 2 into style 1,
    // and this must happen before the preview is chosen below; switching back does not restore the
    // frame.
    if (!along && m_nDimStyle == 2) {
        m_nDimStyle = 1;
        CheckDlgButton(IDC_STYLE_FRAME, BST_UNCHECKED);
        CheckDlgButton(IDC_STYLE_LINE, BST_CHECKED);
    }
    EnableItem(*this, IDC_PICK_ON_ROAD, along);
    EnableItem(*this, IDC_STAKE, along);
    EnableItem(*this, IDC_PREFIX_ON, along);
    EnableItem(*this, IDC_STYLE_FRAME, along);
    EnableItem(*this, IDC_PICK_ANY, !along);
    EnableItem(*this, IDC_PREFIX, along && m_bDimStkPrec);
    auto* preview = static_cast<CStatic*>(GetDlgItem(IDC_PREVIEW));
    // The style may come from stored data, so it is clamped before it indexes the table. Along the
    // road with a lead-out line and the frame, the entry is kPreviews[1][1][2], bitmap 111.
    const UINT bitmap = kPreviews[along ? 1 : 0][m_bDimOutGoingLine ? 1 : 0][std::clamp(m_nDimStyle, 0, 2)];
    // A CBitmap holds one handle at a time, so the previous picture has to be released before the
    // next one is loaded into it.
    m_preview.DeleteObject();
    if (preview != nullptr && m_preview.LoadBitmap(bitmap)) preview->SetBitmap(m_preview);
}

void CDimOneStakeAndCoordDlg::OnMode() {
    ReadControls();
    UpdateEnabling();
}

void CDimOneStakeAndCoordDlg::OnStyle() {
    ReadControls();
    UpdateEnabling();
}

// The prefix has no part in the preview or in the other controls, so only its edit is switched
// here.
void CDimOneStakeAndCoordDlg::OnPrefix() {
    ReadControls();
    EnableItem(*this, IDC_PREFIX, m_nDimMode == 1 && m_bDimStkPrec);
}

void CDimOneStakeAndCoordDlg::OnSelectRoad() {
    ReadControls();
    // From here to CompleteEditorCommand the drawing editor has the input. The two calls must stay
    // paired, so the loop is left by break and never by return.
    BeginEditorCommand();
    modulekit::RbChain filter(acutBuildList(8, L"AXIS", -3, 1001, L"DOZI_*", 0));
    CString stakeCode;
    bool chosen = false;
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n回车主道路 / 选取已定义桩号的中心线:", keywords, filter.get(), picked, at);
        if (rc == 4) break; // Esc
        if (rc == 0) continue;
        if (rc == 3) { // Enter (or empty space): the main road
            if (DL::GetMainStake(stakeCode) && !stakeCode.IsEmpty()) {
                chosen = true;
                break;
            }
            KV::ShowMessage(nullptr, L"当前图形中没有主道路，请重新选择。", L"i");
            continue;
        }
        // The variable goes in as a pattern and is then read as the name found. "DOZI_" is five
        // characters long, so "DOZI_K1" yields "K1", and a bare "DOZI_" fails the length test and
        // leads to another prompt.
        CString app = L"DOZI_*";
        if (rc == 2 && KV::GetEntAppName(picked, app) && app.GetLength() > 5) {
            stakeCode = app.Mid(5);
            chosen = true;
            break;
        }
        acutPrintf(L"\n 没有选中定义桩号的道路中心线,请重新选择。");
    }
    // When no pieces are found for the code, TakeRoad changes nothing, and ShowControls then
    // displays the road chosen before.
    if (chosen) TakeRoad(stakeCode);
    CompleteEditorCommand();
    ShowControls();
}

// Labels one point after another until the point prompt gives no point or the user breaks off
// placing a label. Labels already drawn stay, and the dialog then comes back.
void CDimOneStakeAndCoordDlg::OnPickAny() {
    ReadControls();
    BeginEditorCommand();
    for (;;) {
        Tarvel::CAcUiPrPoint ask(L"\n请点取要标注的点", nullptr);
        ask.setAllowNone(true);
        if (ask.go() != Tarvel::CAcUiPrBase::kNormal) break;
        if (!DimPoint(ask.value())) break;
    }
    CompleteEditorCommand();
}

// Each picked point is turned into a station and the station back into a point on the road, so the
// label starts on the centre line and not where the user clicked. A point for which either step
// fails is simply asked for again.
void CDimOneStakeAndCoordDlg::OnPickOnRoad() {
    ReadControls();
    if (m_road.isEmpty()) {
        MessageBox(kChooseRoadFirst, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    BeginEditorCommand();
    CRoadStake road;
    double last = kNoStation;
    if (road.Set(m_road, false)) {
        for (;;) {
            Tarvel::CAcUiPrPoint ask(L"\n请点取要标注的点", nullptr);
            ask.setAllowNone(true);
            if (ask.go() != Tarvel::CAcUiPrBase::kNormal) break;
            double station = 0;
            if (!road.Pt_GetZh(ask.value(), station)) continue;
            // Brings the station to three decimals through its text form. The point is computed
            // from this value afterwards, so the printed station and the labelled point belong
            // together.
            KV::ReadPlainNumber(DL::ConvertDoubleToString(station, 3), station);
            // DrawLabel takes the station from m_dStake and not from an argument, so it must be
            // set before DimPoint.
            m_dStake = station;
            AcGePoint3d onRoad;
            AcDbObjectId piece;
            if (!road.Zh_GetPt(station, onRoad, piece)) continue;
            if (!DimPoint(onRoad)) break;
            // Reached only when the label was really drawn. m_dLastPicked is what OnOK compares
            // with, so a broken-off label must not be recorded here.
            last = station;
            m_dLastPicked = station;
        }
    }
    // The last labelled station goes into the edit in broken-chain notation, the form in which
    // OnOK reads it back. When no label was drawn, the user's own text stays.
    if (last != kNoStation)
        m_strStake = DL::SetBCStakePrec(m_brokenChain.GetBCStake(last, false), -1, false);
    CompleteEditorCommand();
    ShowControls();
}

// Asks for the label's position and then its direction, and draws only after both answers.
// Breaking off either one therefore leaves nothing half drawn, and the false result ends the
// caller's pick loop.
bool CDimOneStakeAndCoordDlg::DimPoint(const AcGePoint3d& point) {
    Tarvel::CAcUiPrPoint position(L"\n请点取标注位置", nullptr, point);
    position.setUseDashedLine(true);
    if (position.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    Tarvel::CAcUiPrAngleDef direction(L"\n请输入或指定标注方向", nullptr, 0, position.value(), 0.0);
    direction.setAllowNone(true);
    if (direction.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    DrawLabel(point, position.value(), direction.value());
    return true;
}

// Lays the texts along a base line that starts at the chosen position. In any-point mode X stands
// above the line and Y below; along a road the station stands above, with X and then Y below. The
// printed numbers are the ones TransCoord puts in survey, not the drawing's own coordinates.
void CDimOneStakeAndCoordDlg::DrawLabel(const AcGePoint3d& point, const AcGePoint3d& at, double angle) {
    const double in[3] = {point.x, point.y, point.z};
    double survey[3] = {0, 0, 0};
    DL::TransCoord(in, survey, 0);
    const CString sx = L"X- " + KV::FloatToStr(survey[0], m_nPrec);
    const CString sy = L"Y- " + KV::FloatToStr(survey[1], m_nPrec);
    const double h = m_dHeight;
    double wx = 0, wy = 0;
    DL::GetTextWidth(sx.GetString(), h, wx, nullptr, m_strTextStyle.GetString());
    DL::GetTextWidth(sy.GetString(), h, wy, nullptr, m_strTextStyle.GetString());
    // The line has to carry the widest text plus the indent and two margins. With widths 30 and
    // 28, m_dG6 2 and m_dG7 1 it is 30 + 2 + 2 = 34 long; a station text 40 wide raises that to 44
    // further down.
    double length = std::max(wx, wy) + m_dG6 + 2 * m_dG7;
    DL::MakeLayer(kCoordLayer, true);
    CString station;
    if (m_nDimMode == 1) {
        CString letter;
        station = DL::StakeToDimStr(m_brokenChain.AdjustStake(m_dStake, letter), nullptr, CString(), CString());
        if (m_bDimStkPrec && !m_strPrefix.IsEmpty()) station = m_strPrefix + L" " + station;
        double ws = 0;
        DL::GetTextWidth(station.GetString(), h, ws, nullptr, m_strTextStyle.GetString());
        length = std::max(length, ws + m_dG6 + 2 * m_dG7);
    }
    const AcGePoint3d end = ge::polar(at, angle, length);
    const AcGeVector3d u = (end - at).normal();
    const AcGePoint3d t1 = at + u * m_dG6;
    // Serves as the label's upward direction: bottom-justified texts are placed on the +n side of
    // the line and top-justified ones on the -n side, whatever the angle.
    const AcGeVector3d n = u.perpVector();
    const auto text = [&](const CString& value, const AcGePoint3d& where, DL::Justify justify) {
        DL::Text(value.GetString(), where, h, justify, angle, kCoordLayer);
    };
    AcDbObjectId id;
    // This branch knows no station and no frame, and returns before the road part. Style 2 does
    // not need handling because UpdateEnabling has already turned it into 1 for this mode.
    if (m_nDimMode == 0) {
        text(sx, t1 + n * m_dG8, DL::kBottomLeft);
        text(sy, t1 - n * m_dG8, DL::kTopLeft);
        if (m_bDimOutGoingLine) YUXDimPub::CreateLine(point, at, kCoordLayer, id);
        if (m_nDimStyle == 1) YUXDimPub::CreateLine(at, end, kCoordLayer, id);
        return;
    }
    text(station, t1 + n * m_dG8, DL::kBottomLeft);
    text(sx, t1 - n * m_dG8, DL::kTopLeft);
    // Y clears the X text above it by two gaps. With h 5 and m_dG8 1, X reaches from 1 to 6 below
    // the line, and Y from 8 to 13.
    text(sy, t1 - n * (3 * m_dG8 + h), DL::kTopLeft);
    if (m_nDimStyle == 1 || m_nDimStyle == 2) YUXDimPub::CreateLine(at, end, kCoordLayer, id);
    if (m_nDimStyle == 2) {
        // The frame encloses all three texts. With h 5 and m_dG8 1 its top lies 9 above the line,
        // over a station text ending at 6, and its bottom 14 below, one gap under the Y text that
        // ends at 13. A change to the text offsets must be carried over to these four corners.
        const AcGePoint3d ra = at + n * (4 * m_dG8 + h), rb = end + n * (4 * m_dG8 + h);
        const AcGePoint3d rc = at - n * (2 * h + 4 * m_dG8), rd = end - n * (2 * h + 4 * m_dG8);
        YUXDimPub::CreateLine(ra, rb, kCoordLayer, id);
        YUXDimPub::CreateLine(ra, rc, kCoordLayer, id);
        YUXDimPub::CreateLine(rb, rd, kCoordLayer, id);
        YUXDimPub::CreateLine(rc, rd, kCoordLayer, id);
    }
    if (m_bDimOutGoingLine) YUXDimPub::CreateLine(point, at, kCoordLayer, id);
}

// A refused station returns before the base OnOK, so the dialog stays open with the entry still
// there. The choices are stored only once the input is accepted; a refused or cancelled dialog
// keeps the earlier ones.
void CDimOneStakeAndCoordDlg::OnOK() {
    ReadControls();
    const auto store = [this] {
        SetDialogData(L"m_nDimStyle", static_cast<DWORD>(m_nDimStyle));
        SetDialogData(L"m_nDimMode", static_cast<DWORD>(m_nDimMode));
        SetDialogData(L"m_bDimOutGoingLine", static_cast<DWORD>(m_bDimOutGoingLine ? 1 : 0));
        SetDialogData(L"m_bDimStkPrec", static_cast<DWORD>(m_bDimStkPrec ? 1 : 0));
    };
    // In this mode the labels were already drawn by the pick button, so confirming only stores the
    // choices and closes.
    if (m_nDimMode == 0) {
        store();
        CAcUiDialog::OnOK();
        return;
    }
    if (m_road.isEmpty()) {
        MessageBox(kChooseRoadFirst, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CRoadStake road;
    double first = 0, last = 0;
    if (!road.Set(m_road, false) || !road.GetStakeRange(first, last)) return;
    CWnd* edit = GetDlgItem(IDC_STAKE);
    CString text = m_strStake;
    text.Trim();
    // Tested before the conversion, because a break in the chain can leave out stations that the
    // text may still name.
    if (!m_brokenChain.IsHaveStake(text)) {
        TipOn(edit, L"受断链影响,桩号 " + text + L" 不存在");
        return;
    }
    // The range check needs the continuous station, since first and last come from the road's
    // geometry; the tips turn those limits back into chain notation for the user. Values beyond an
    // end by no more than kStationTol are accepted, so a typed end station is not refused over
    // rounding.
    const double station = m_brokenChain.GetRealStake(text, true);
    if (station - first < -kStationTol) {
        TipOn(edit, L"桩号 " + text + L" 小于最小桩号 " + m_brokenChain.GetBCStake(first, false));
        return;
    }
    if (station - last > kStationTol) {
        TipOn(edit, L"桩号 " + text + L" 大于最大桩号 " + m_brokenChain.GetBCStake(last, false));
        return;
    }
    m_dStake = station;
    store();
    // Closes the dialog before DimPoint prompts in the drawing. The object itself lives on in
    // OneStakeAndCoordFn, so its members are still valid below. Breaking off those prompts leaves
    // out this one label, while the result stays IDOK and the labels picked earlier remain.
    CAcUiDialog::OnOK();
    // A station already labelled by picking on the road gets no second label.
    if (KV::IsDoubleEQ(station, m_dLastPicked, kStationTol)) return;
    AcGePoint3d onRoad;
    AcDbObjectId piece;
    if (road.Zh_GetPt(station, onRoad, piece)) DimPoint(onRoad);
}

} // namespace rampmarks
