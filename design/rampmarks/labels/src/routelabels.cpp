// Route labels: the command, the route label dialog with its persisted
// choices, and the labeller's preparation and run order.
#include "rampmarks/labels/routelabels.h"

#include "rampmarks/labels/labelstyledlgs.h"

#include "labelframe.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"
#include "roadstore/curprj.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "editorkit/edutil.h"
#include "dbframe/dbutil.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "win/files.h"

namespace rampmarks {
namespace {

// Lets the user pick a road centre line, choose in a dialog what to label along it, and then draws
// those labels. RouteFn hands the picked road to the dialog, whose OnOK checks and stores the
// choices before passing them to a CDimRoute. Set only records them; Dim calls Init for files,
// text size and curves and then runs the chosen labellers in a fixed order. The two label styles
// are stored as one text each, with apostrophes between the parts, so writers, readers, defaults
// and part counts have to agree.
constexpr const wchar_t* kRouteDialogName = L"rampmarks:CDimRouteDlg";
constexpr const wchar_t* kPointStyleKey = L"m_PPCPointStyle";
constexpr const wchar_t* kSpiralStyleKey = L"m_PPCParamStyle";
// Read back, this gives distance 10, the midpoint, dot and leader switches on, and the other six
// parts 0.
constexpr const wchar_t* kDefaultPointStyle = L"0'0'0'10'1'1'1'0'0'0";
constexpr const wchar_t* kDefaultSpiralStyle = L"0'0'0'10'0";
// The readers demand exactly this many parts, so adding a part to a style makes every text stored
// before the change unreadable.
constexpr int kPointStyleParts = 10;
constexpr int kSpiralStyleParts = 5;
// The pictures beside the four groups, in the order of their controls.
constexpr UINT kPictureBitmaps[] = {131, 130, 128, 129};

using RouteDlgIds = CDimRouteDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kCheck;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kGroup;

// Builds the dialog in code, one framed group for each row of the table below. The control ids are
// those that the message map and the data exchange use.
platform::ResourceTable RouteTemplate() {
    platform::DialogTemplate d{.id = RouteDlgIds::IDD,
                               .caption = L"路线标注",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 230, 190},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // A button id of 0 means that the group has no settings button; only the tangent intersection
    // group uses it, and EnableButtons therefore has no pair for it.
    const struct {
        UINT check, button, picture;
        const wchar_t* caption;
        const wchar_t* buttonCaption;
    } groups[] = {
        {RouteDlgIds::IDC_DIM_POINTS, RouteDlgIds::IDC_POINT_STYLE, RouteDlgIds::IDC_POINT_PICTURE, L"标注平曲线特征点", L"定制标注样式"},
        {RouteDlgIds::IDC_DIM_SPIRALS, RouteDlgIds::IDC_SPIRAL_STYLE, RouteDlgIds::IDC_SPIRAL_PICTURE, L"标注曲线参数", L"定制标注样式"},
        {RouteDlgIds::IDC_DIM_STAKES, RouteDlgIds::IDC_STAKE_SETTINGS, RouteDlgIds::IDC_STAKE_PICTURE, L"标注桩号", L"桩号标注设置"},
        {RouteDlgIds::IDC_DIM_TANGENTS, 0, RouteDlgIds::IDC_TANGENT_PICTURE, L"标注单元切交点", nullptr},
    };
    short top = 4;
    for (const auto& g : groups) {
        d.controls.push_back({0xFFFF, L"Button", L"", kGroup, {6, top, 218, 38}});
        d.controls.push_back({g.picture, L"Static", L"", kChild | SS_BITMAP, {12, static_cast<short>(top + 10), 24, 24}});
        d.controls.push_back({g.check, L"Button", g.caption, kCheck, {42, static_cast<short>(top + 16), 90, 10}});
        if (g.button != 0)
            d.controls.push_back({g.button, L"Button", g.buttonCaption, kButton, {150, static_cast<short>(top + 14), 66, 14}});
        // Groups are 38 units high and 42 apart, so their tops are 4, 46, 88 and 130; the last
        // ends at 168, just above the buttons at 172. A fifth group would need a taller dialog.
        top = static_cast<short>(top + 42);
    }
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {110, 172, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {170, 172, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registered while the module's static objects are set up, before a command can run; the dialog's
// constructor and RouteFn take the resource module from it.
const platform::ResourceRegistration kRouteResources(RouteTemplate());

// Starts from 0 and does not look at whether the read succeeded, so one bad number does not reject
// the whole style text. The caller must have checked that index i exists.
int PartInt(const CStringArray& parts, int i) {
    int value = 0;
    KV::ReadWholeInt(parts[i], value);
    return value;
}

// A stored switch counts only as 1.
int PartSwitch(const CStringArray& parts, int i) {
    return PartInt(parts, i) == 1 ? 1 : 0;
}

// The style text's parts at the apostrophes; their number.
int SplitStyle(const CString& text, CStringArray& parts) {
    parts.RemoveAll();
    return KV::SeparateString(text.GetString(), L'\'', parts, false);
}

} // namespace

// --- style texts ------------------------------------------------------------

CString PointStyleText(const DimPCCPointStyle& s) {
    CString text;
    // The order here is the stored format and must match the indices in ReadPointStyleText. The
    // distance is written with six decimals, so 10 becomes 10.000000, which the reader takes as a
    // double.
    text.Format(L"%d'%d'%d'%f'%d'%d'%d'%d'%d'%d", s.position, s.direction, s.facing, s.distance, s.labelMidpoint,
                s.dot, s.leader, s.firstLine, s.secondLine, s.spiralContent);
    return text;
}

// Resets the style before parsing, so on false the caller holds a default-constructed style and
// not its former values.
bool ReadPointStyleText(const CString& text, DimPCCPointStyle& style) {
    CStringArray parts;
    style = DimPCCPointStyle();
    // Both the returned number and the array size are checked, because the fixed indices below
    // rely on all ten parts being there.
    if (SplitStyle(text, parts) != kPointStyleParts || parts.GetSize() != kPointStyleParts) return false;
    style.position = PartInt(parts, 0);
    style.direction = PartInt(parts, 1);
    style.facing = PartInt(parts, 2);
    style.distance = platform::ParseDouble(parts[3].GetString());
    style.labelMidpoint = PartSwitch(parts, 4);
    style.dot = PartSwitch(parts, 5);
    style.leader = PartSwitch(parts, 6);
    style.firstLine = PartInt(parts, 7);
    style.secondLine = PartInt(parts, 8);
    style.spiralContent = PartInt(parts, 9);
    return true;
}

CString SpiralStyleText(const SpiralParamStyle& s) {
    CString text;
    text.Format(L"%d'%d'%d'%f'%d", s.position, s.direction, s.facing, s.distance, s.spiralContent);
    return text;
}

// Same scheme as the point style, with five parts: for example 1'0'0'10'2 gives position 1,
// distance 10 and spiral content 2.
bool ReadSpiralStyleText(const CString& text, SpiralParamStyle& style) {
    CStringArray parts;
    style = SpiralParamStyle();
    if (SplitStyle(text, parts) != kSpiralStyleParts || parts.GetSize() != kSpiralStyleParts) return false;
    style.position = PartInt(parts, 0);
    style.direction = PartInt(parts, 1);
    style.facing = PartInt(parts, 2);
    style.distance = platform::ParseDouble(parts[3].GetString());
    style.spiralContent = PartInt(parts, 4);
    return true;
}

// --- the command ------------------------------------------------------------

int RouteFn() {
    acedRetNil();
    EchoOff echo;
    DraftingVarsKept kept;
    AcDbObjectId road;
    // A pick that yields no road ends the command quietly with RTNORM, before a dialog is made.
    if (!PickCentreLine(L"\n 回车退出 / 请选择道路中心线:", L"\n没有选中指定实体,请重新选择.", road)) return RTNORM;
    // Has to outlive DoModal, since the dialog looks up its template and bitmaps while this
    // module's resources are in force.
    CAcModuleResourceOverride resources(kRouteResources.Module());
    CDimRouteDlg dialog;
    // Must be set before DoModal: the labelling runs inside the dialog's OnOK, so by the time
    // DoModal returns the road has already been used.
    dialog.m_roadId = road;
    dialog.DoModal();
    return RTNORM;
}

// --- CDimRouteDlg -----------------------------------------------------------

BEGIN_MESSAGE_MAP(CDimRouteDlg, CAcUiDialog)
ON_BN_CLICKED(CDimRouteDlg::IDC_DIM_POINTS, &CDimRouteDlg::OnSwitch)
ON_BN_CLICKED(CDimRouteDlg::IDC_DIM_SPIRALS, &CDimRouteDlg::OnSwitch)
ON_BN_CLICKED(CDimRouteDlg::IDC_DIM_STAKES, &CDimRouteDlg::OnSwitch)
ON_BN_CLICKED(CDimRouteDlg::IDC_POINT_STYLE, &CDimRouteDlg::OnPointStyle)
ON_BN_CLICKED(CDimRouteDlg::IDC_SPIRAL_STYLE, &CDimRouteDlg::OnSpiralStyle)
ON_BN_CLICKED(CDimRouteDlg::IDC_STAKE_SETTINGS, &CDimRouteDlg::OnStakeSettings)
END_MESSAGE_MAP()

CDimRouteDlg::CDimRouteDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kRouteResources.Module()) {}

CDimRouteDlg::~CDimRouteDlg() = default;

void CDimRouteDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_DIM_POINTS, m_bDimPPCPoint);
    DDX_Check(dx, IDC_DIM_SPIRALS, m_bDimPPCParam);
    DDX_Check(dx, IDC_DIM_STAKES, m_bDimStake);
    DDX_Check(dx, IDC_DIM_TANGENTS, m_bDimInterPt);
}

void CDimRouteDlg::LoadChoices() {
    // A missing value, or one other than 1, counts as off, so on first use all four boxes are
    // clear.
    const auto stored = [this](const wchar_t* key) {
        DWORD value = 0;
        return GetDialogData(key, value) && value == 1 ? TRUE : FALSE;
    };
    m_bDimPPCPoint = stored(L"m_bDimPPCPoint");
    m_bDimPPCParam = stored(L"m_bDimPPCParam");
    m_bDimStake = stored(L"m_bDimStake");
    m_bDimInterPt = stored(L"m_bDimInterPt");
    CString text;
    // The default text stands in only when nothing is stored. A stored text with the wrong number
    // of parts leaves the default-constructed style instead, as the reader's result is not looked
    // at here.
    if (!GetDialogData(kPointStyleKey, text)) text = kDefaultPointStyle;
    ReadPointStyleText(text, m_pointStyle);
    if (!GetDialogData(kSpiralStyleKey, text)) text = kDefaultSpiralStyle;
    ReadSpiralStyleText(text, m_spiralStyle);
}

// Called from OnOK alone, after the check that something is chosen; cancelling therefore leaves
// the stored switches and styles as they were.
void CDimRouteDlg::SaveChoices() {
    SetDialogData(L"m_bDimPPCPoint", static_cast<DWORD>(m_bDimPPCPoint ? 1 : 0));
    SetDialogData(L"m_bDimPPCParam", static_cast<DWORD>(m_bDimPPCParam ? 1 : 0));
    SetDialogData(L"m_bDimStake", static_cast<DWORD>(m_bDimStake ? 1 : 0));
    SetDialogData(L"m_bDimInterPt", static_cast<DWORD>(m_bDimInterPt ? 1 : 0));
    SetDialogData(kPointStyleKey, PointStyleText(m_pointStyle));
    SetDialogData(kSpiralStyleKey, SpiralStyleText(m_spiralStyle));
}

BOOL CDimRouteDlg::OnInitDialog() {
    // The name has to be set before LoadChoices, because the stored values are kept under it.
    SetDialogName(kRouteDialogName);
    CAcUiDialog::OnInitDialog();
    // The order matters: LoadChoices fills the members, UpdateData copies them to the check boxes,
    // and EnableButtons reads the boxes.
    LoadChoices();
    UpdateData(FALSE);
    EnableButtons();
    // Listed in the same order as kPictureBitmaps, since one index serves both.
    const int pictures[] = {IDC_POINT_PICTURE, IDC_SPIRAL_PICTURE, IDC_STAKE_PICTURE, IDC_TANGENT_PICTURE};
    for (int i = 0; i < 4; ++i) {
        auto* picture = static_cast<CStatic*>(GetDlgItem(pictures[i]));
        // The bitmaps are kept in members because a static control only refers to the bitmap it
        // shows and does not keep it alive.
        if (picture != nullptr && m_pictures[i].LoadBitmap(kPictureBitmaps[i])) picture->SetBitmap(m_pictures[i]);
    }
    return TRUE;
}

void CDimRouteDlg::EnableButtons() {
    const struct {
        int check, button;
    } pairs[] = {{IDC_DIM_POINTS, IDC_POINT_STYLE},
                 {IDC_DIM_SPIRALS, IDC_SPIRAL_STYLE},
                 {IDC_DIM_STAKES, IDC_STAKE_SETTINGS}};
    // Asks the controls and not the members, which stay at their old values until UpdateData(TRUE)
    // runs in OnOK.
    for (const auto& p : pairs)
        if (CWnd* button = GetDlgItem(p.button))
            button->EnableWindow(IsDlgButtonChecked(p.check) == BST_CHECKED ? TRUE : FALSE);
}

void CDimRouteDlg::OnSwitch() {
    EnableButtons();
}

void CDimRouteDlg::OnPointStyle() {
    CDimPCCPointStyleDlg dialog(this);
    dialog.Load(m_pointStyle);
    // The accepted style lives only in the member until OnOK saves it, so cancelling the route
    // dialog drops it too.
    if (dialog.DoModal() == IDOK) m_pointStyle = dialog.Style();
}

void CDimRouteDlg::OnSpiralStyle() {
    CDimSpiralParamStyleDlg dialog(this);
    dialog.Load(m_spiralStyle);
    if (dialog.DoModal() == IDOK) m_spiralStyle = dialog.Style();
}

void CDimRouteDlg::OnStakeSettings() {
    CStakeDim::DimStyleSet();
}

void CDimRouteDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // With nothing chosen the dialog stays open, and neither the stored choices nor the drawing is
    // touched.
    if (!m_bDimPPCPoint && !m_bDimPPCParam && !m_bDimStake && !m_bDimInterPt) {
        MessageBox(L"请选择标注内容!", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    SaveChoices();
    // Ends the dialog before labelling starts. The object itself lives on in RouteFn, so its
    // members can still be read below.
    CAcUiDialog::OnOK();
    CDimRoute route;
    route.Set(m_roadId, m_bDimPPCPoint ? 1 : 0, m_bDimPPCParam ? 1 : 0, m_bDimStake ? 1 : 0, m_bDimInterPt ? 1 : 0,
              m_pointStyle, m_spiralStyle);
    route.Dim();
}

// --- CDimRoute: preparation and run order -----------------------------------

void CDimRoute::Set(AcDbObjectId roadId, int pointSwitch, int spiralSwitch, int stakeSwitch, int tangentSwitch,
                    const DimPCCPointStyle& pointStyle, const SpiralParamStyle& spiralStyle) {
    m_roadId = roadId;
    m_nDimPPCPoint = pointSwitch;
    m_nDimPPCParam = spiralSwitch;
    m_nDimStake = stakeSwitch;
    m_nDimInterPt = tangentSwitch;
    m_pointStyle = pointStyle;
    m_spiralStyle = spiralStyle;
}

// Gathers what the labellers need and returns false when the road, the character file or the
// curves are missing. Scale, text height and precision have fallbacks, so failing to read them
// does not stop the run.
bool CDimRoute::Init() {
    if (m_roadId.isNull()) {
        DebugPrintf(L"\n ID:isNull!");
        return false;
    }
    CString user, source;
    if (g_pVorlAppInfo != nullptr) {
        user.Format(L"%s\\PCCPointChar.xml", g_pVorlAppInfo->UserSettingsDir());
        source.Format(L"%s\\Interchange\\sys\\PCCPointChar.xml", g_pVorlAppInfo->Location());
    }
    const bool haveUser = g_pVorlAppInfo != nullptr && KV::IsExist(user);
    // The user's own copy wins; the installed file is copied only when there is none, so changes
    // made by the user are kept.
    if (!haveUser) {
        if (g_pVorlAppInfo == nullptr || !KV::IsExist(source)) {
            constexpr const wchar_t* kNoCharFile = L"\n提示：没有找到特征点标注字符文件PCCPointChar.xml。";
            acutPrintf(L"%s", kNoCharFile);
            DebugPrintf(L"%s", kNoCharFile);
            return false;
        }
        CopyFile(source, user, FALSE);
    }
    m_sXmlPath = user;

    CString folder;
    DL::GetCurPrjDir(folder);
    // The settings file belongs to the current project and is filled from the system copy the
    // first time it is missing.
    m_sIniPath = folder + L"\\kvvrcfg.ini";
    if (!KV::IsExist(m_sIniPath) && g_pVorlAppInfo != nullptr) {
        CString system;
        system.Format(L"%s\\sys\\kvvrcfg.ini", g_pVorlAppInfo->Location());
        CopyFile(system, m_sIniPath, FALSE); // a failed copy is not reported
    }

    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) {
        DebugPrintf(L"\n 取出图比例失败!");
        // Set again because the failed call may have changed the variable.
        scale = 1000;
    }
    // Scale 1000 gives factor 1. At 2000 the factor is 2, and a text height of 2.5 becomes 5 in
    // the drawing.
    m_dScale = scale / 1000.0;
    double height = 2.5;
    if (!DL::GetTextHeight(height)) {
        DebugPrintf(L"\n 取字高失败!");
        height = 2.5;
    }
    m_dTextHeight = m_dScale * height;
    int precision = 3;
    if (!DL::GetDimPrec(precision)) {
        DebugPrintf(L"\n 取标注精度失败!");
        precision = 3;
    }
    m_nPrec = precision;

    // Emptied first so that a second Init on the same object does not mix two roads' curves.
    m_curves.RemoveAll();
    if (!HhQx::GetQxDataArr_NoDefineZh(m_roadId, m_curves, true)) {
        constexpr const wchar_t* kNoCurves = L"\n提示：无法提取道路的曲线信息。";
        acutPrintf(L"%s", kNoCurves);
        DebugPrintf(L"\n GetQxDataArr_NoDefineZh 失败!");
        return false;
    }
    return true;
}

// False means that Init failed and nothing was drawn. Once labelling starts the result is true, as
// the labellers' own outcomes are not passed on.
bool CDimRoute::Dim() {
    if (!Init()) {
        DebugPrintf(L"\n Init:reture false!");
        return false;
    }
    CString app = L"DOZI_*";
    CString stakeCode;
    // The stake code is what follows the five-character prefix: DOZI_K gives K. The length test
    // refuses a bare prefix, and without a code the station labels are skipped while the others
    // still run.
    if (KV::GetEntAppName(m_roadId, app) && app.GetLength() > 5 && app.Left(5).CompareNoCase(L"DOZI_") == 0) {
        stakeCode = app.Mid(5);
        m_brokenChain.SetStakeCode(stakeCode);
    }
    // One undo mark for the run: the station labeller sets its own first
    // when it runs, otherwise it is set here before anything is drawn.
    bool marked = false;
    if (m_nDimStake != 0 && !stakeCode.IsEmpty()) {
        CStakeDim stakes;
        if (stakes.Set(m_roadId, false)) {
            stakes.AutoDim();
            marked = true;
        }
    }
    if (!marked) KV::UndoM();
    if (m_nDimPPCPoint != 0) DimPCCPoint();
    if (m_nDimPPCParam != 0) DimSpiralParam();
    if (m_nDimInterPt != 0) DimTangentInterPt();
    return true;
}

// Takes the road's application name for point labels and cuts off the prefix, leaving the part
// that identifies the road; it is empty when no name is found.
CString CDimRoute::RoadKey() const {
    wchar_t name[256] = {};
    if (!YUXDimPub::GetAppName(YUXDimPub::DimPCCPoint, m_roadId, name, false)) return CString();
    CString key(name);
    constexpr int kPrefixLength = 12; // "DimPCCPoint_"
    return key.Mid(kPrefixLength);
}

void CDimRoute::EraseLabels(const CString& tag, const wchar_t* layer) {
    AcDbObjectIdArray ids;
    // An empty tag, such as one built from a road without a key, stops here, before any search or
    // erasing.
    if (tag.IsEmpty() || !YUXDimPub::SearchDimEntity(tag.GetString(), layer, ids)) return;
    Tarvel::eraseEntities(ids);
}

} // namespace rampmarks
