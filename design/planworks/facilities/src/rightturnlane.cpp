// Right-turn and speed-change lanes (rightturnlane.h).
#include "planworks/facilities/rightturnlane.h"

#include "facilityprompts.h"
#include "planworks/junctiontools/taperfit.h"

#include "planworks/facilities/plangeometry.h"
#include "planworks/junctiontools/curveedits.h"
#include "planworks/junctiontools/sectionrefresh.h"
#include "planworks/junctiontools/toolbox.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/roadtol.h"
#include "roadstore/stkcd.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "editorkit/promptfuncs.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <utility>

namespace planworks {
namespace {

using Yzcd = CDrawYzcdDlg;
using platform::dialogstyle::kChild;

constexpr const wchar_t* kLaneDialogName = L"VORL:DRAWYZCD";
constexpr const wchar_t* kLaneHintPrefix = L"参数不合理，请参考以下建议：\r";
constexpr const wchar_t* kLaneOuterLayer = L"XROAD";
// Upper input bound that OnInitDialog gives to the eleven edits.
constexpr double kLaneMost = 99999;
// How far along a curve the fillets are picked from their corner.
constexpr double kLanePickStep = 0.5;
// How far beyond the lane the dimension lines lie and the radial leader.
constexpr double kLaneDimOffset = 2;
// The sign chooses the side of the arc on which the leader goes: the corner arc and the Rs1 and
// Re1 arcs take it as it stands, the Rs2 and Re2 arcs take it negated.
constexpr double kLaneRadialLeader = -2;
// How far across the edge the outer board line is looked for; a nearer
// one replaces the found one only when nearer by more than this.
constexpr double kLaneOuterReach = 100;
// Start value of the nearest search, far above the 100 reach, so that the first crossing found
// replaces it.
constexpr double kLaneOuterNone = 9999;
constexpr UINT kLaneBlinkPeriod = 300;
constexpr DWORD kLaneBalloonTip = 0x40;
// Tooltip times in milliseconds: the wait before a tip shows, then how long it stays.
constexpr int kLaneTipInitial = 400;
constexpr int kLaneTipAutoPop = 16960;

// The edits in the order of m_edits: id, default, lower bound, preview name.
struct LaneEdit {
    int id;
    // Besides being the edit's own default, this value is what LoadSettings falls back on for Ts,
    // Ls, Te and Le when the norm table has no row.
    double fallback;
    // The four taper radii and We may be 0, because 0 has a meaning there: a zero radius trims the
    // corner without an arc, and a zero We means that there is no exit lane.
    double least;
    const wchar_t* blink;
};
// The order is a contract. DoDataExchange pairs these rows by index with its own list of members,
// and LoadSettings reads rows 2, 3, 7 and 8 as Ts, Ls, Te and Le. A row put in or moved here has
// to move there too.
constexpr LaneEdit kLaneEdits[11] = {
    {Yzcd::IDC_R, 15, 0.1, L"R"},      {Yzcd::IDC_WS, 3.5, 0.1, L"Ws"},   {Yzcd::IDC_TS, 30, 0.1, L"Ts"},
    {Yzcd::IDC_LS, 40, 0.1, L"Ls"},    {Yzcd::IDC_RS1, 50, 0, L"Rs1"},    {Yzcd::IDC_RS2, 50, 0, L"Rs2"},
    {Yzcd::IDC_WE, 3.5, 0, L"We"},     {Yzcd::IDC_TE, 30, 0.1, L"Te"},    {Yzcd::IDC_LE, 40, 0.1, L"Le"},
    {Yzcd::IDC_RE1, 50, 0, L"Re1"},    {Yzcd::IDC_RE2, 50, 0, L"Re2"}};

// The check boxes, their settings keys and members.
struct LaneSwitch {
    int id;
    const wchar_t* key;
    BOOL Yzcd::*flag;
};
// Going through pointers to members lets DoDataExchange, LoadSettings and SaveSettings share this
// one table, so a new switch needs one row here plus its control.
constexpr LaneSwitch kLaneSwitches[8] = {
    {Yzcd::IDC_DIM, L"IfDim", &Yzcd::m_bDim},
    {Yzcd::IDC_DIM_ENTRY, L"IfDimJkd", &Yzcd::m_bDimEntry},
    {Yzcd::IDC_DIM_EXIT, L"IfDimCkd", &Yzcd::m_bDimExit},
    {Yzcd::IDC_OFFSET_OUTER, L"IfOffsetWb", &Yzcd::m_bOffsetOuter},
    {Yzcd::IDC_SAVE_ENTRY, L"IfSaveJkd", &Yzcd::m_bSaveEntry},
    {Yzcd::IDC_SAVE_EXIT, L"IfSaveCkd", &Yzcd::m_bSaveExit},
    {Yzcd::IDC_UPDATE_ENTRY, L"IfUpdateJkd", &Yzcd::m_bUpdateEntry},
    {Yzcd::IDC_UPDATE_EXIT, L"IfUpdateCkd", &Yzcd::m_bUpdateExit}};

// The kept radii.
struct LaneRadius {
    const wchar_t* key;
    double Yzcd::*value;
    double fallback;
};
// LoadSettings passes these fallbacks for radii that have no kept value. They differ from the
// edits' own defaults in kLaneEdits, 100 here against 50 there for the four taper radii.
constexpr LaneRadius kLaneRadii[5] = {{L"sR", &Yzcd::m_dR, 15},
                                      {L"sRs1", &Yzcd::m_dRs1, 100},
                                      {L"sRs2", &Yzcd::m_dRs2, 100},
                                      {L"sRe1", &Yzcd::m_dRe1, 100},
                                      {L"sRe2", &Yzcd::m_dRe2, 100}};

// The norm texts of the six lane edits (Ws, Ts, Ls, We, Te, Le).
constexpr const wchar_t* kLaneNormTexts[6] = {L"进口车道的拓宽值最小值为%.1fm", L"进口车道过渡段最小长度不应少于%.0fm",
                                              L"进口车道变速段最小长度不应小于%.0fm", L"出口车道的拓宽值最小值为%.2fm",
                                              L"出口车道过渡段最小长度不应小于%.0fm", L"出口车道变速段长度不应小于%.0fm"};

// Labels and group boxes carry the id 0xFFFF, since no code addresses them. The hint box is a
// read-only multiline edit, which is why SetHint converts its line breaks.
const platform::ResourceRegistration kRightTurnLaneResources({
    .dialogs = {{.id = Yzcd::IDD,
                 .caption = L"右转车道",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 372, 262},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {Yzcd::IDC_PREVIEW, L"Static", L"", kChild | WS_BORDER, {6, 6, 150, 150}},
                     {0xFFFF, L"Static", L"街角半径(R):", kChild, {162, 8, 60, 8}},
                     {Yzcd::IDC_R, L"Edit", L"", platform::dialogstyle::kEdit, {224, 6, 40, 12}},
                     {0xFFFF, L"Button", L"进口道", kChild | BS_GROUPBOX, {162, 22, 100, 94}},
                     {0xFFFF, L"Static", L"拓宽值(Ws):", kChild, {166, 34, 50, 8}},
                     {Yzcd::IDC_WS, L"Edit", L"", platform::dialogstyle::kEdit, {218, 32, 40, 12}},
                     {0xFFFF, L"Static", L"过渡段(Ts):", kChild, {166, 50, 50, 8}},
                     {Yzcd::IDC_TS, L"Edit", L"", platform::dialogstyle::kEdit, {218, 48, 40, 12}},
                     {0xFFFF, L"Static", L"变速段(Ls):", kChild, {166, 66, 50, 8}},
                     {Yzcd::IDC_LS, L"Edit", L"", platform::dialogstyle::kEdit, {218, 64, 40, 12}},
                     {0xFFFF, L"Static", L"半径(Rs1):", kChild, {166, 82, 50, 8}},
                     {Yzcd::IDC_RS1, L"Edit", L"", platform::dialogstyle::kEdit, {218, 80, 40, 12}},
                     {0xFFFF, L"Static", L"半径(Rs2):", kChild, {166, 98, 50, 8}},
                     {Yzcd::IDC_RS2, L"Edit", L"", platform::dialogstyle::kEdit, {218, 96, 40, 12}},
                     {0xFFFF, L"Button", L"出口道", kChild | BS_GROUPBOX, {266, 22, 100, 94}},
                     {0xFFFF, L"Static", L"拓宽值(We):", kChild, {270, 34, 50, 8}},
                     {Yzcd::IDC_WE, L"Edit", L"", platform::dialogstyle::kEdit, {322, 32, 40, 12}},
                     {0xFFFF, L"Static", L"过渡段(Te):", kChild, {270, 50, 50, 8}},
                     {Yzcd::IDC_TE, L"Edit", L"", platform::dialogstyle::kEdit, {322, 48, 40, 12}},
                     {0xFFFF, L"Static", L"变速段(Le):", kChild, {270, 66, 50, 8}},
                     {Yzcd::IDC_LE, L"Edit", L"", platform::dialogstyle::kEdit, {322, 64, 40, 12}},
                     {0xFFFF, L"Static", L"半径(Re1):", kChild, {270, 82, 50, 8}},
                     {Yzcd::IDC_RE1, L"Edit", L"", platform::dialogstyle::kEdit, {322, 80, 40, 12}},
                     {0xFFFF, L"Static", L"半径(Re2):", kChild, {270, 98, 50, 8}},
                     {Yzcd::IDC_RE2, L"Edit", L"", platform::dialogstyle::kEdit, {322, 96, 40, 12}},
                     {Yzcd::IDC_DIM, L"Button", L"标注尺寸", platform::dialogstyle::kCheck, {162, 122, 60, 10}},
                     {Yzcd::IDC_OFFSET_OUTER,
                      L"Button",
                      L"外部板块同时偏移",
                      platform::dialogstyle::kCheck,
                      {230, 122, 90, 10}},
                     {Yzcd::IDC_DIM_ENTRY,
                      L"Button",
                      L"标注进口道特征桩",
                      platform::dialogstyle::kCheck,
                      {162, 136, 90, 10}},
                     {Yzcd::IDC_DIM_EXIT,
                      L"Button",
                      L"标注出口道特征桩",
                      platform::dialogstyle::kCheck,
                      {266, 136, 90, 10}},
                     {Yzcd::IDC_SAVE_ENTRY, L"Button", L"保存进口道横断", platform::dialogstyle::kCheck, {6, 162, 80, 10}},
                     {Yzcd::IDC_PATH_ENTRY, L"Edit", L"", platform::dialogstyle::kEdit, {90, 160, 180, 12}},
                     {Yzcd::IDC_BROWSE_ENTRY, L"Button", L"…", platform::dialogstyle::kButton, {272, 160, 16, 12}},
                     {Yzcd::IDC_UPDATE_ENTRY,
                      L"Button",
                      L"进口道关联更新",
                      platform::dialogstyle::kCheck,
                      {294, 162, 70, 10}},
                     {Yzcd::IDC_SETTINGS_ENTRY, L"Button", L"设置", platform::dialogstyle::kButton, {6, 176, 40, 12}},
                     {Yzcd::IDC_SAVE_EXIT, L"Button", L"保存出口道横断", platform::dialogstyle::kCheck, {6, 194, 80, 10}},
                     {Yzcd::IDC_PATH_EXIT, L"Edit", L"", platform::dialogstyle::kEdit, {90, 192, 180, 12}},
                     {Yzcd::IDC_BROWSE_EXIT, L"Button", L"…", platform::dialogstyle::kButton, {272, 192, 16, 12}},
                     {Yzcd::IDC_UPDATE_EXIT,
                      L"Button",
                      L"出口道关联更新",
                      platform::dialogstyle::kCheck,
                      {294, 194, 70, 10}},
                     {Yzcd::IDC_SETTINGS_EXIT, L"Button", L"设置", platform::dialogstyle::kButton, {6, 208, 40, 12}},
                     {0xFFFF, L"Button", L"提示", kChild | BS_GROUPBOX, {52, 206, 220, 50}},
                     {Yzcd::IDC_HINT,
                      L"Edit",
                      L"",
                      kChild | WS_BORDER | ES_MULTILINE | ES_READONLY,
                      {56, 216, 212, 36}},
                     {Yzcd::IDC_CONFIRM, L"Button", L"确定", platform::dialogstyle::kButton, {280, 222, 40, 14}},
                     {Yzcd::IDC_CLOSE, L"Button", L"取消", platform::dialogstyle::kButton, {324, 222, 40, 14}}}}},
});

// The grade class of the entry rows: main and secondary roads keep theirs,
// every other grade reads the branch road's rows.
int LaneGradeClass(int grade) {
    return grade == RoadPub::kMainRoad || grade == RoadPub::kSecondaryRoad ? grade : RoadPub::kBranchRoad;
}

// Looks up one minimum value. The key goes in with type, item, lane side (0 entry, 1 exit) and
// grade, and the minimum is read back from the same key. A missing row gives 0, which the callers
// treat as no norm: LoadSettings then keeps the edit's default, and CheckNorms finds no value
// below it.
double LaneNorm(const PMEditParam::CPMEditParamArray& rows, const wchar_t* item, int lane, int grade) {
    PMEditParam::CPMEditParamUnit key;
    key.PM_Type = 2;
    key.Param = item;
    key.InOut_Type = lane;
    key.Road_Grade = grade;
    return FindNormValue(rows, key) ? key.Min_Value : 0;
}

// The point at the distance along the curve (false off the curve) and the
// distance of a point.
bool LanePointAtDist(AcDbObjectId curve, double distance, AcGePoint3d& point) {
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    return c.openStatus() == Acad::eOk && c->getPointAtDist(distance, point) == Acad::eOk;
}

// The stake of a point on the road's centre line; 0 when it cannot be had.
double LaneStake(const CDrawYzcdDlg::LaneRoad& road, AcGePoint3d point) {
    double stake = 0;
    return road.stake.Pt_GetZh(point, stake) ? stake : 0;
}

// The outer board line ("XROAD") beside the edge at the point: of the
// curves that crossing windows out to 100 on either side catch, the one
// whose first crossing with the line square to the edge through the point
// lies nearest; null when none.
AcDbObjectId FindOuterBoardLine(AcDbObjectId edge, AcGePoint3d point) {
    double angle = 0;
    AcDbObjectId found;
    if (!CurvePub::GetAngAtPt(edge, point, angle)) return found;
    // Unit vector square to the edge. For an edge running along x the angle is 0 and this is (0,
    // 1, 0), so the two windows below reach 100 up and 100 down from the point.
    const AcGeVector3d across(-std::sin(angle), std::cos(angle), 0);
    AcDbObjectId square;
    // The square line is a real entity in the drawing, one unit long. Once it exists, control has
    // to reach the erase at the end of the function, so the loops below skip with continue and do
    // not return.
    if (!KV::CreateLine(point, point + across, square)) return found;
    double nearest = kLaneOuterNone;
    const modulekit::RbChain filter(acutBuildList(8, kLaneOuterLayer, 0));
    for (const double side : {1.0, -1.0}) {
        // The point and this one are opposite corners of the selection window. Beside a slanted
        // edge the window is a wide rectangle that can also catch curves which do not cross the
        // square line; those drop out at the intersection test.
        const AcGePoint3d far = point + across * (side * kLaneOuterReach);
        Tarvel::CAcSelSet set;
        if (set.crossingSelect(point, far, filter.get()) != Tarvel::CAcSelSet::kSelected) continue;
        AcDbObjectIdArray ids;
        set.asArray(ids);
        for (const AcDbObjectId id : ids) {
            AcGePoint3d crossing;
            if (IntersectCurveWithLine(id, square, crossing) == 0) continue;
            const double distance = crossing.distanceTo(point);
            // Of two lines at practically the same distance the one found first stays, and a curve
            // caught by both windows changes nothing the second time.
            if (distance < nearest - road::kSamePoint) {
                nearest = distance;
                found = id;
            }
        }
    }
    Tarvel::eraseEntity(square);
    return found;
}

} // namespace

// Only the entry transition and speed-change lengths depend on the road grade. The widenings and
// the exit lengths are looked up with -1 in place of a grade class. Items without a table row come
// back as 0.
RightTurnNorms FindRightTurnNorms(const PMEditParam::CPMEditParamArray& rows, int entryGrade) {
    const int gradeClass = LaneGradeClass(entryGrade);
    RightTurnNorms norms;
    norms.entryWidening = LaneNorm(rows, L"拓宽值", 0, -1);
    norms.entryTransition = LaneNorm(rows, L"过渡段", 0, gradeClass);
    norms.entrySpeedChange = LaneNorm(rows, L"变速段", 0, gradeClass);
    norms.exitWidening = LaneNorm(rows, L"拓宽值", 1, -1);
    norms.exitTransition = LaneNorm(rows, L"过渡段", 1, -1);
    norms.exitSpeedChange = LaneNorm(rows, L"变速段", 1, -1);
    return norms;
}

// Command entry point. The roads are picked once and the dialog is then shown again until it
// returns IDCANCEL. OnClickedOk makes use of that: a successful drawing ends with IDCANCEL and
// leaves the loop, a failed one ends with IDOK and brings the dialog back with the same roads.
int DrawRightTurnLaneFn() {
    acedGetArgs(); // read and ignored
    AcDbObjectIdArray picked;
    {
        // Must be constructed before the dialog, so that the dialog template is looked up in this
        // module's resources and not in the host's.
        CAcModuleResourceOverride resources;
        CDrawYzcdDlg dialog;
        if (dialog.SelectRoads(picked))
            while (dialog.DoModal() != IDCANCEL) {
            }
    }
    // Runs after a cancelled or failed selection as well, because SelectRoad records an edge as
    // soon as it has highlighted it.
    UnhighlightAll(picked);
    acedRetVoid();
    return RTNORM;
}

// The corner of the first pass, which the second one follows.
struct CDrawYzcdDlg::Corner {
    // The second pass measures from this arc's centre to get a concentric outer corner.
    AcDbObjectId arc;
    // Points where the corner arc meets the entry and the exit lane line. The second pass projects
    // them onto the outer lines to know where to fillet.
    AcGePoint3d entry = AcGePoint3d::kOrigin, exit = AcGePoint3d::kOrigin;
};

// The range entries cover every id from IDC_WS to IDC_RE2, so a control whose id falls in between
// gets the focus handlers too. IDC_R lies outside that range and has entries of its own. Leaving
// the We edit reaches OnKillfocusWe through OnKillfocusEdit.
BEGIN_MESSAGE_MAP(CDrawYzcdDlg, CAcUiDialog)
ON_BN_CLICKED(CDrawYzcdDlg::IDC_CONFIRM, &CDrawYzcdDlg::OnClickedOk)
ON_BN_CLICKED(CDrawYzcdDlg::IDC_CLOSE, &CDrawYzcdDlg::OnCancel)
ON_BN_CLICKED(CDrawYzcdDlg::IDC_SAVE_ENTRY, &CDrawYzcdDlg::OnSwitch)
ON_BN_CLICKED(CDrawYzcdDlg::IDC_UPDATE_ENTRY, &CDrawYzcdDlg::OnSwitch)
ON_BN_CLICKED(CDrawYzcdDlg::IDC_SAVE_EXIT, &CDrawYzcdDlg::OnSwitch)
ON_BN_CLICKED(CDrawYzcdDlg::IDC_UPDATE_EXIT, &CDrawYzcdDlg::OnSwitch)
ON_BN_CLICKED(CDrawYzcdDlg::IDC_BROWSE_ENTRY, &CDrawYzcdDlg::OnBrowseEntry)
ON_BN_CLICKED(CDrawYzcdDlg::IDC_BROWSE_EXIT, &CDrawYzcdDlg::OnBrowseExit)
ON_BN_CLICKED(CDrawYzcdDlg::IDC_SETTINGS_ENTRY, &CDrawYzcdDlg::OnSettingsEntry)
ON_BN_CLICKED(CDrawYzcdDlg::IDC_SETTINGS_EXIT, &CDrawYzcdDlg::OnSettingsExit)
ON_CONTROL_RANGE(EN_SETFOCUS, CDrawYzcdDlg::IDC_WS, CDrawYzcdDlg::IDC_RE2, &CDrawYzcdDlg::OnSetfocusEdit)
ON_CONTROL_RANGE(EN_SETFOCUS, CDrawYzcdDlg::IDC_R, CDrawYzcdDlg::IDC_R, &CDrawYzcdDlg::OnSetfocusEdit)
ON_CONTROL_RANGE(EN_KILLFOCUS, CDrawYzcdDlg::IDC_WS, CDrawYzcdDlg::IDC_RE2, &CDrawYzcdDlg::OnKillfocusEdit)
ON_CONTROL_RANGE(EN_KILLFOCUS, CDrawYzcdDlg::IDC_R, CDrawYzcdDlg::IDC_R, &CDrawYzcdDlg::OnKillfocusEdit)
END_MESSAGE_MAP()

CDrawYzcdDlg::CDrawYzcdDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

CDrawYzcdDlg::~CDrawYzcdDlg() = default;

// Lets the user pick one road edge and follows its extended data to the centre line, then reads
// the grade and the stake code from there. It returns false when the pick is cancelled or when the
// centre line or the grade cannot be had. A road without a stake code is accepted and merely
// marked as not staked.
bool CDrawYzcdDlg::SelectRoad(LaneRoad& road, const wchar_t* prompt, const wchar_t* noCentre,
                              const wchar_t* noGrade, AcDbObjectIdArray& picked) {
    // The commas separate alternatives, and *Polyline matches both the light and the old polyline
    // type. Only entities on the Road layer can be picked.
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"Road", 0));
    Tarvel::CAcUiPrEntity pick(prompt, nullptr, filter.get());
    if (pick.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    // The edge and pick are working values that DrawLanes points at the outer board line for its
    // second pass. The picked pair keeps the user's choice, so that RestorePickedEdges can go back
    // to it.
    road.edge = road.pickedEdge = pick.objectId();
    if (!CurvePub::GetPtOnCurve(road.edge, pick.pickPoint(), road.pick, 0)) road.pick = pick.pickPoint();
    road.pickedPoint = road.pick;
    Tarvel::highlightEntity(road.edge);
    // Recorded before the checks below, so that the caller can take the highlight off even when
    // one of them fails.
    picked.append(road.edge);

    CString handle;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // The edge stores the handle of its centre line as text. The false argument means that an
    // unknown handle is an error and no new id is made for it.
    if (OxData(road.edge).GetxData(RoadPub::kPlanRoadApp, 1000, handle) < 0 || handle.IsEmpty() || db == nullptr ||
        db->getAcDbObjectId(road.centre, false, AcDbHandle(handle.GetString())) != Acad::eOk) {
        acutPrintf(noCentre);
        return false;
    }
    int grade = 0;
    if (OxData(road.centre).GetxData(RoadPub::kRoadInfoApp, 1070, grade) < 0) {
        acutPrintf(noGrade);
        return false;
    }
    road.grade = grade;
    DL::GetRoadStakeCode(road.centre, road.stakeCode);
    road.stakeCode.TrimRight();
    // A code of blanks alone counts as none after the trimming. An unstaked road still gets its
    // lane, but no section file, no update and no stake labels.
    road.staked = !road.stakeCode.IsEmpty();
    if (road.staked) {
        road.stake.Set(road.stakeCode, false);
        road.chains.SetStakeCode(road.stakeCode);
        road.stake.m_brokenChain.SetStakeCode(road.stakeCode);
    }
    return true;
}

// Fills both roads, their junction and the norms. The dialog depends on all of them, so it may be
// shown only after this has returned true.
bool CDrawYzcdDlg::SelectRoads(AcDbObjectIdArray& picked) {
    if (!SelectRoad(m_entry, L"选择进口道边线", L"\n提取进口道中心线失败.", L"\n提取进口道路等级失败.", picked) ||
        !SelectRoad(m_exit, L"选择出口道边线", L"\n提取出口道中心线失败.", L"\n提取出口道路等级失败.", picked))
        return false;
    AcGePoint3dArray crossings;
    // Exactly one crossing of the centre lines is required, because UpdateRoadData uses the
    // junction as one end of the stake range. Roads that cross twice are refused with the same
    // message as roads that do not cross.
    if (!CurvePub::GetCurveIntersect(m_entry.centre, m_exit.centre, crossings, AcGeContext::gTol.equalPoint()) ||
        crossings.length() != 1) {
        acutPrintf(L"\n所选道路不相交,请重新选择.");
        return false;
    }
    m_junction = crossings[0];
    PMEditParam::CPMEditParamArray rows;
    CAdoForDL db;
    db.AllowShowCntErr(false);
    ReadNormTable(rows, db);
    // The norms follow the entry road's grade. With no rows read they are 0, and the dialog works
    // from the edits' defaults without norm warnings.
    m_norms = FindRightTurnNorms(rows, m_entry.grade);
    return true;
}

// Moves the values both ways between controls and members. A number that cannot be parsed makes
// UpdateData return FALSE, which stops OnClickedOk. The hint is exchanged too, so UpdateData(TRUE)
// overwrites m_strHint with whatever the hint box shows at that moment.
void CDrawYzcdDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    double Yzcd::*const values[11] = {&Yzcd::m_dR,  &Yzcd::m_dWs, &Yzcd::m_dTs, &Yzcd::m_dLs,
                                      &Yzcd::m_dRs1, &Yzcd::m_dRs2, &Yzcd::m_dWe, &Yzcd::m_dTe,
                                      &Yzcd::m_dLe, &Yzcd::m_dRe1, &Yzcd::m_dRe2};
    for (int i = 0; i < 11; ++i)
        DDX_Text(dx, kLaneEdits[i].id, this->*values[i]);
    for (const LaneSwitch& s : kLaneSwitches)
        DDX_Check(dx, s.id, this->*s.flag);
    DDX_Text(dx, IDC_PATH_ENTRY, m_entry.sectionPath);
    DDX_Text(dx, IDC_PATH_EXIT, m_exit.sectionPath);
    DDX_Text(dx, IDC_HINT, m_strHint);
}

// Runs each time the dialog opens, including the reopening after a failed drawing. Only radii and
// switches come back from the kept settings; widenings and lengths start again from fixed values
// or norms. The hint is left alone, so the reason for the failure is still shown.
void CDrawYzcdDlg::LoadSettings() {
    for (const LaneRadius& r : kLaneRadii) {
        CString text;
        GetDialogData(r.key, text);
        this->*r.value = KV::SettingNumber(text, r.fallback, GetDialogKey() + L"\\" + r.key);
    }
    // A norm without a table row leaves the edit's own default.
    const auto shown = [](double norm, double fallback) { return norm > 0 ? norm : fallback; };
    // The two widenings open at fixed values whatever the norm says; only the four lengths below
    // take the norm as their start value.
    m_dWs = 3.25;
    // With a norm of 35 the edit opens at 35; with no row the norm is 0 and the edit opens at 30.
    m_dTs = shown(m_norms.entryTransition, kLaneEdits[2].fallback);
    m_dLs = shown(m_norms.entrySpeedChange, kLaneEdits[3].fallback);
    m_dWe = 3.5;
    m_dTe = shown(m_norms.exitTransition, kLaneEdits[7].fallback);
    m_dLe = shown(m_norms.exitSpeedChange, kLaneEdits[8].fallback);
    for (const LaneSwitch& s : kLaneSwitches) {
        DWORD value = 0;
        // A switch with no kept value is on: the failed read alone makes the condition true. A
        // kept 0 turns it off.
        this->*s.flag = !GetDialogData(s.key, value) || value != 0 ? TRUE : FALSE;
    }
}

// OnClickedOk calls this after the checks and before drawing. Radii that then fail to draw are
// therefore kept and shown again when the dialog reopens.
void CDrawYzcdDlg::SaveSettings() {
    for (const LaneRadius& r : kLaneRadii)
        SetDialogData(r.key, TrimmedDimValue(this->*r.value));
    for (const LaneSwitch& s : kLaneSwitches)
        SetDialogData(s.key, static_cast<DWORD>(this->*s.flag != FALSE ? 1 : 0));
}

BOOL CDrawYzcdDlg::OnInitDialog() {
    // The name has to be set before LoadSettings, which reads the kept values under this dialog's
    // key.
    SetDialogName(kLaneDialogName);
    CAcUiDialog::OnInitDialog();
    for (int i = 0; i < 11; ++i) {
        // The edit windows are new at each opening, so the members are attached to them again
        // here.
        m_edits[i].SubclassDlgItem(kLaneEdits[i].id, this);
        m_edits[i].SetInputFloat(kLaneEdits[i].fallback, kLaneEdits[i].least, kLaneMost, 0, 0, nullptr);
    }
    LoadSettings();
    ShowFacilityPreview(m_preview, *this, IDC_PREVIEW, L"YZCD.dwg");
    for (LaneRoad* road : {&m_entry, &m_exit}) {
        // Set afresh at each opening: a file chosen with the browse button gives way to the road's
        // own section path when the dialog comes back after a failed drawing. An unstaked road has
        // an empty path.
        road->sectionPath = road->staked ? RoadSectionPath(road->stakeCode) : CString();
        road->listPath = road->staked ? PendingRangeListPath(road->stakeCode) : CString();
    }
    // The base class has already filled the controls, but before LoadSettings ran, so they are
    // filled again. This must come before UpdateControlStates, which reads the check boxes from
    // the screen.
    UpdateData(FALSE);
    UpdateControlStates();
    if (m_tooltip.GetSafeHwnd() == nullptr) {
        m_tooltip.Create(this, kLaneBalloonTip);
        m_tooltip.SetDelayTime(TTDT_INITIAL, kLaneTipInitial);
        m_tooltip.SetDelayTime(TTDT_AUTOPOP, kLaneTipAutoPop);
        m_tooltip.Activate(TRUE);
        // Only the six edits with a norm get a tip. It starts empty; OnSetfocusEdit fills it and
        // OnKillfocusEdit empties it again.
        for (const int id : {IDC_WS, IDC_TS, IDC_LS, IDC_WE, IDC_TE, IDC_LE})
            if (CWnd* edit = GetDlgItem(id)) m_tooltip.AddTool(edit, L"");
    }
    return TRUE;
}

// An exit widening of 0 means that the exit road keeps its edge and gets no lane. The answer comes
// from m_dWe, so after typing it is current only once UpdateData(TRUE) has run.
bool CDrawYzcdDlg::HasExitLane() const {
    return std::fabs(m_dWe) > road::kSameLength;
}

// Enables the controls of each side as a chain. A staked road opens the stake labels and the save
// box, a ticked save box opens the path and the update box, and a ticked update box opens the
// settings button. Unticking save thus disables the settings too, even while update stays ticked.
// The exit side also needs an exit lane.
void CDrawYzcdDlg::UpdateControlStates() {
    const struct {
        const LaneRoad& road;
        int dim, save, path, update, settings;
        bool on;
    } sides[] = {{m_entry, IDC_DIM_ENTRY, IDC_SAVE_ENTRY, IDC_PATH_ENTRY, IDC_UPDATE_ENTRY, IDC_SETTINGS_ENTRY, true},
                 {m_exit, IDC_DIM_EXIT, IDC_SAVE_EXIT, IDC_PATH_EXIT, IDC_UPDATE_EXIT, IDC_SETTINGS_EXIT,
                  HasExitLane()}};
    for (const auto& side : sides) {
        const bool staked = side.road.staked && side.on;
        const bool save = staked && IsDlgButtonChecked(side.save) == BST_CHECKED;
        const bool update = save && IsDlgButtonChecked(side.update) == BST_CHECKED;
        for (const auto& [id, on] : {std::pair{side.dim, staked}, std::pair{side.save, staked},
                                     std::pair{side.path, save}, std::pair{side.update, save},
                                     std::pair{side.settings, update}})
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    }
    // The We edit is not in this list, so that the user can type a widening again and bring the
    // exit lane back.
    for (const int id : {IDC_TE, IDC_LE, IDC_RE1, IDC_RE2})
        if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(HasExitLane() ? TRUE : FALSE);
}

void CDrawYzcdDlg::OnSwitch() {
    UpdateControlStates();
}

void CDrawYzcdDlg::OnKillfocusWe() {
    // UpdateControlStates judges the exit lane by m_dWe, so the typed text has to reach the member
    // first.
    UpdateData(TRUE);
    UpdateControlStates();
}

// Blinks the dimension that belongs to the edit in the preview. For the six lane edits it also
// puts the norm in the tooltip: a transition norm of 30 on the entry side reads 30m there. The
// radii have no norm and only blink.
void CDrawYzcdDlg::OnSetfocusEdit(UINT id) {
    for (int i = 0; i < 11; ++i) {
        if (kLaneEdits[i].id != static_cast<int>(id)) continue;
        m_preview.BlinkEntity(kLaneEdits[i].blink, kLaneBlinkPeriod);
        // These norms, the ids below and kLaneNormTexts are matched by index and must keep the
        // same order.
        const double norms[6] = {m_norms.entryWidening, m_norms.entryTransition, m_norms.entrySpeedChange,
                                 m_norms.exitWidening,  m_norms.exitTransition,  m_norms.exitSpeedChange};
        const int lanes[6] = {IDC_WS, IDC_TS, IDC_LS, IDC_WE, IDC_TE, IDC_LE};
        for (int j = 0; j < 6; ++j) {
            if (lanes[j] != static_cast<int>(id) || m_tooltip.GetSafeHwnd() == nullptr) continue;
            CString tip;
            tip.Format(kLaneNormTexts[j], norms[j]);
            m_tooltip.UpdateTipText(L"规范中" + tip, GetDlgItem(lanes[j]));
        }
    }
}

void CDrawYzcdDlg::OnKillfocusEdit(UINT id) {
    if (id == static_cast<UINT>(IDC_WE)) OnKillfocusWe();
    if (m_tooltip.GetSafeHwnd() != nullptr)
        if (CWnd* edit = GetDlgItem(static_cast<int>(id))) m_tooltip.UpdateTipText(L"", edit);
    m_preview.StopBlink();
}

BOOL CDrawYzcdDlg::PreTranslateMessage(MSG* msg) {
    // The tooltip sees mouse messages only if they are relayed here. This comes first because a
    // message used up by the focus keys goes no further.
    if (m_tooltip.GetSafeHwnd() != nullptr) m_tooltip.RelayEvent(msg);
    if (StepFocusByKeys(*this, msg)) return TRUE;
    return CAcUiDialog::PreTranslateMessage(msg);
}

// The browse starts from what is typed in the edit. That text is written into the path straight
// away, so cancelling the file dialog keeps the typed path. A typed path may name no file, which
// is why DrawLanes and UpdateRoadData test for existence themselves.
void CDrawYzcdDlg::BrowseSection(int pathControl, CString& path) {
    GetDlgItemText(pathControl, path);
    CFileDialog browse(TRUE, L"hdm", path, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       L"标准土方断面数据文件(*.hdm)|*.hdm|", this);
    if (browse.DoModal() != IDOK) return;
    path = browse.GetPathName();
    SetDlgItemText(pathControl, path);
}

void CDrawYzcdDlg::OnBrowseEntry() {
    BrowseSection(IDC_PATH_ENTRY, m_entry.sectionPath);
}

void CDrawYzcdDlg::OnBrowseExit() {
    BrowseSection(IDC_PATH_EXIT, m_exit.sectionPath);
}

// Opens the settings for the same update kind and stake code that UpdateRoadData later hands to
// RefreshFacilityRanges.
void CDrawYzcdDlg::ShowUpdateSettings(const LaneRoad& road) {
    CDynUpdate update;
    update.SetData(CDynUpdate::eYouZhuanCheDao, road.stakeCode);
    update.ShowDynUpdateUI(this);
}

void CDrawYzcdDlg::OnSettingsEntry() {
    ShowUpdateSettings(m_entry);
}

void CDrawYzcdDlg::OnSettingsExit() {
    ShowUpdateSettings(m_exit);
}

// Only stores the text. A caller that keeps the dialog open has to put it on the screen itself, as
// OnClickedOk does after CheckRadii. The edit control needs a carriage return before each line
// feed, while the messages are written with line feeds alone.
void CDrawYzcdDlg::SetHint(const CString& messages) {
    CString text = messages;
    text.Replace(L"\n", L"\r\n");
    m_strHint = kLaneHintPrefix + text;
}

// Both fillets of a side share one taper, so the sum of their radii is limited by the taper's
// length and widening. Both sides are checked before returning, so that one hint names both
// failures.
bool CDrawYzcdDlg::CheckRadii() {
    CString messages;
    const struct {
        double w, t, r1, r2;
        const wchar_t* text;
        bool on;
    } sides[] = {{m_dWs, m_dTs, m_dRs1, m_dRs2, L"\n    进口道半径不满足：Rs1+Rs2＜", true},
                 {m_dWe, m_dTe, m_dRe1, m_dRe2, L"\n    出口道半径不满足：Re1+Re2＜", HasExitLane()}};
    for (const auto& side : sides) {
        if (!side.on) continue;
        // A lane without widening has no taper to hold the fillets.
        const double sumLimit = side.w > 0 ? FitTaper(side.t, side.w).SumLimit() : 0;
        // A sum equal to the limit passes. With the limit 0 of a lane without widening only radii
        // that are practically 0 get through.
        if (side.r1 + side.r2 - sumLimit < road::kSameRadius) continue;
        CString limit;
        // The message names a limit smaller than the computed one by kStakeOrderJoin and asks for
        // a sum below it.
        limit.Format(L"%.3f", sumLimit - road::kStakeOrderJoin);
        messages += side.text + limit + L",请减小其中之一。";
    }
    if (messages.IsEmpty()) return true;
    SetHint(messages);
    return false;
}

// Collects a message for each value below its norm. A value equal to the norm passes: with a norm
// of 40, 40 is accepted and 35 is reported. The result is a warning that the user may override,
// unlike CheckRadii, which stops the drawing. The rows follow the order of kLaneNormTexts.
CString CDrawYzcdDlg::CheckNorms() const {
    const struct {
        double norm, value;
        bool on;
    } rows[6] = {{m_norms.entryWidening, m_dWs, true},         {m_norms.entryTransition, m_dTs, true},
                 {m_norms.entrySpeedChange, m_dLs, true},      {m_norms.exitWidening, m_dWe, HasExitLane()},
                 {m_norms.exitTransition, m_dTe, HasExitLane()}, {m_norms.exitSpeedChange, m_dLe, HasExitLane()}};
    CString messages;
    for (int i = 0; i < 6; ++i) {
        if (!rows[i].on || !(rows[i].norm > rows[i].value)) continue;
        CString text;
        text.Format(kLaneNormTexts[i], rows[i].norm);
        messages += text + L",设计值不符合规范;\n";
    }
    return messages;
}

// Checks, saves the settings and draws. Wrong radii keep the dialog open, and values below the
// norm ask for consent. After that the dialog closes either way, and its result tells the loop in
// DrawRightTurnLaneFn whether to open it again.
void CDrawYzcdDlg::OnClickedOk() {
    if (!UpdateData(TRUE)) return;
    if (!CheckRadii()) {
        SetDlgItemText(IDC_HINT, m_strHint);
        return;
    }
    const CString norms = CheckNorms();
    if (!norms.IsEmpty() && !KV::MsgYesNo(GetSafeHwnd(), norms + L"是否继续?", true)) return;
    SaveSettings();
    // DrawLanes prompts on the command line, so the modal dialog has to give the editor the input
    // first. The completing call must follow on success and failure alike, so the result is kept
    // and looked at afterwards.
    BeginEditorCommand();
    const bool drawn = DrawLanes();
    CompleteEditorCommand();
    if (drawn) {
        // IDCANCEL here means finished and ends the caller's loop.
        EndDialog(IDCANCEL);
        return;
    }
    UpdateData(FALSE);
    EndDialog(IDOK);
}

// --- the construction ----------------------------------------------------

void CDrawYzcdDlg::RestorePickedEdges() {
    for (LaneRoad* road : {&m_entry, &m_exit}) {
        road->edge = road->pickedEdge;
        if (!CurvePub::GetPtOnCurve(road->edge, road->pickedPoint, road->pick, 0)) road->pick = road->pickedPoint;
    }
}

// Draws the lane on the picked edges, then optionally a second time on the outer board lines, and
// asks the user to accept the result. Section files are written and dimensions drawn only after a
// yes, because taking the drawing back would not take back a written file. False makes the dialog
// open again.
bool CDrawYzcdDlg::DrawLanes() {
    // Sets the mark to which the KV::UndoB calls below and in BuildLanes return.
    KV::UndoM();
    if (IsLeftTurn(m_entry.edge, m_exit.edge, m_entry.pick, m_exit.pick)) {
        SetHint(L"\n    非右转,不能布设右转车道");
        return false;
    }
    // The same conditions under which UpdateRoadData will save and update. The backup has to be
    // made now, before the construction changes the drawing.
    const bool backUpEntry = m_entry.staked && m_bSaveEntry && KV::IsExist(m_entry.sectionPath) && m_bUpdateEntry;
    const bool backUpExit = m_exit.staked && m_bSaveExit && KV::IsExist(m_exit.sectionPath) && m_bUpdateExit &&
                            HasExitLane();
    if (backUpEntry || backUpExit) {
        CDynUpdate backup;
        backup.BackUpDwg();
    }
    Corner corner;
    // No undo is needed here, since BuildLanes has taken the drawing back itself before it returns
    // false.
    if (!BuildLanes(false, corner)) return false;
    if (m_bOffsetOuter && RoadPub::EntIsOnLayer(m_entry.edge, L"ROAD") && RoadPub::EntIsOnLayer(m_exit.edge, L"ROAD")) {
        bool outer = true;
        for (LaneRoad* road : {&m_entry, &m_exit}) {
            // Searched from the picked edge and point, since the working ones are being replaced
            // in this loop. Both roads need an outer line; with only one found the outer pass is
            // left out as a whole.
            road->edge = FindOuterBoardLine(road->pickedEdge, road->pickedPoint);
            if (road->edge.isNull() || !CurvePub::GetPtOnCurve(road->edge, road->pickedPoint, road->pick, 0))
                outer = false;
        }
        if (!outer) {
            // The lane stays without its outer boards.
            acutPrintf(L"\n未找到外部板块线, 外部板块未偏移.");
            RestorePickedEdges();
        } else if (!BuildLanes(true, corner)) {
            RestorePickedEdges();
            return false;
        }
        RestorePickedEdges();
    }
    bool yes = true;
    // Yes is the default answer. Cancelling the prompt counts as no, and the whole construction is
    // taken back.
    if (Tarvel::yesNoPrompt(L"\n绘制出的右转车道效果如图，是否满足？", yes, true) != Tarvel::CAcUiPrBase::kNormal || !yes) {
        RestorePickedEdges();
        KV::UndoB();
        return false;
    }
    // BuildLaneSide stores exactly three section stakes for a staked road, so this count shows
    // that the stakes which UpdateRoadData indexes are there.
    if (m_entry.staked && m_entry.sectionStakes.GetSize() == 3) UpdateRoadData(m_entry, m_bSaveEntry, m_bUpdateEntry);
    if (m_exit.staked && HasExitLane() && m_exit.sectionStakes.GetSize() == 3)
        UpdateRoadData(m_exit, m_bSaveExit, m_bUpdateExit);
    DrawDimensions();
    return true;
}

// Refreshes the stretch of road from the junction to the far end of the lane. The minimum and
// maximum make it work for stakes rising or falling away from the junction: a junction at 500 with
// stakes 520, 560 and 592 gives 500 to 592, while 480, 440 and 408 give 408 to 500. The middle
// stake lies between the other two and is skipped.
void CDrawYzcdDlg::UpdateRoadData(LaneRoad& road, BOOL save, BOOL update) {
    double low = LaneStake(road, m_junction), high = low;
    for (const INT_PTR i : {INT_PTR{0}, INT_PTR{2}}) {
        low = std::min(low, road.sectionStakes[i]);
        high = std::max(high, road.sectionStakes[i]);
    }
    AcArray<CStakeRange> ranges;
    ranges.append(CStakeRange(low, high));
    const bool saving = save != FALSE && KV::IsExist(road.sectionPath);
    // The update follows a good write of the section file.
    const bool updating = saving && update != FALSE;
    const bool refreshed = RefreshFacilityRanges(road.stakeCode, road.sectionPath, ranges,
                                                 CDynUpdate::eYouZhuanCheDao, saving, updating, m_refreshTarget);
    // The section file is registered with the road only after it has been written successfully.
    if (saving && refreshed) RegisterSectionFile(road.stakeCode, road.sectionPath);
}

// Erases the curve that joins the two edges at the corner, to make room for the new one. Edges
// that cross directly have no such curve and succeed at once. False means that an edge could not
// be read, nothing was found at its end or the erase failed.
bool CDrawYzcdDlg::RemoveOldCorner() {
    AcGePoint3d crossing;
    if (IntersectCurves(m_entry.edge, m_exit.edge, crossing)) return true;
    AcGePoint3d aStart, aEnd, bStart, bEnd;
    {
        AcDbObjectPointer<AcDbCurve> a(m_entry.edge, AcDb::kForRead);
        AcDbObjectPointer<AcDbCurve> b(m_exit.edge, AcDb::kForRead);
        if (a.openStatus() != Acad::eOk || b.openStatus() != Acad::eOk || a->getStartPoint(aStart) != Acad::eOk ||
            a->getEndPoint(aEnd) != Acad::eOk || b->getStartPoint(bStart) != Acad::eOk ||
            b->getEndPoint(bEnd) != Acad::eOk)
            return false;
    }
    // Turns the end points so that the entry edge's end and the exit edge's start are the ones
    // facing each other at the corner.
    OrientEndToStart(aStart, aEnd, bStart, bEnd);
    AcDbObjectId found;
    AcGePoint3d next;
    if (!CurvePub::ptSearch(m_entry.edge, aEnd, found, next)) return false;
    // The curve found at the entry edge's end is the old corner only if its other end reaches the
    // exit edge. One that leads elsewhere is left in place.
    if (found != m_exit.edge && next.distanceTo(bStart) <= road::kSamePoint)
        return Tarvel::eraseEntity(found) == Acad::eOk;
    return true;
}

// Each edge is offset by its widening, with the other road's pick given as the side. Without an
// exit lane the exit line is the edge itself, so the corner fillet then works on the edge and not
// on a copy.
bool CDrawYzcdDlg::OffsetEdges(AcDbObjectId& entryLine, AcDbObjectId& exitLine) {
    if (!OffsetCurve(m_entry.edge, m_dWs, m_exit.pick, entryLine)) return false;
    if (!HasExitLane()) {
        exitLine = m_exit.edge;
        return true;
    }
    return OffsetCurve(m_exit.edge, m_dWe, m_entry.pick, exitLine);
}

// Builds one complete set of lines: it removes the old corner, offsets the edges, fillets the
// corner and adds the taper on each side. Every failing path calls KV::UndoB before returning
// false, so callers must not undo again. The first pass also collects the dimensions and stakes;
// the second adds lines only.
bool CDrawYzcdDlg::BuildLanes(bool secondPass, Corner& corner) {
    if (!RemoveOldCorner()) {
        KV::UndoB();
        SetHint(L"\n    删除进口道出口道路缘石失败。");
        return false;
    }
    AcDbObjectId entryLine, exitLine;
    if (!OffsetEdges(entryLine, exitLine)) {
        KV::UndoB();
        return false;
    }
    AcGePoint3d entryPoint, exitPoint;
    double radius = m_dR;
    if (!secondPass) {
        // The first pass fillets near the user's picks, the second near the points where the first
        // corner arc ended.
        CurvePub::GetPtOnCurve(entryLine, m_entry.pick, entryPoint, 1);
        CurvePub::GetPtOnCurve(exitLine, m_exit.pick, exitPoint, 1);
    } else {
        CurvePub::GetPtOnCurve(entryLine, corner.entry, entryPoint, 1);
        CurvePub::GetPtOnCurve(exitLine, corner.exit, exitPoint, 1);
        AcDbObjectPointer<AcDbArc> arc(corner.arc, AcDb::kForRead);
        if (arc.openStatus() != Acad::eOk) {
            KV::UndoB();
            return false;
        }
        // Keeps the outer corner concentric with the first one. If the first radius is 15 and the
        // outer line runs 2 farther from the centre, the radius becomes 17; if it runs 2 nearer,
        // 13.
        radius = arc->center().distanceTo(entryPoint);
    }
    AcDbObjectId arc;
    AcGePoint3d t1, t2;
    // Unlike at the tapers, a missing arc is a failure here, because the second pass and the
    // radial dimension both need it.
    if (!FilletOrTrimCorner(arc, t1, t2, entryLine, exitLine, radius, entryPoint, exitPoint) || arc.isNull()) {
        double largest = 0;
        CString message;
        // Tells three cases apart: the limit cannot be computed, the radius exceeds it, or the
        // fillet failed although the radius would fit.
        if (!GetMaxFilletRadius(entryLine, entryPoint, exitLine, exitPoint, largest))
            message = L"\n    求最大倒角半径失败。";
        else if (largest < radius)
            message.Format(L"\n    街角半径R必须小于最大倒角半径%.3f。", largest);
        else
            message = L"\n    街角倒角失败。";
        KV::UndoB();
        SetHint(message);
        return false;
    }
    corner.arc = arc;
    corner.entry = t1;
    corner.exit = t2;
    if (!secondPass) {
        // Emptied before BuildLaneSide adds to them, so that dimensions of an earlier rejected
        // attempt are not drawn along with the new ones.
        m_alignedDims.RemoveAll();
        m_radialDims.RemoveAll();
        m_cornerArc = arc;
        m_cornerEntry = t1;
        m_cornerExit = t2;
    }
    // The corner has to be filleted first: its contact point is where the lane's length is
    // measured from, and the trimmed line is what the length must fit on.
    if (!BuildLaneSide(entryLine, m_entry.edge, t1, m_dWs, m_dLs, m_dTs, m_dRs1, m_dRs2, true, secondPass,
                       m_entry)) {
        KV::UndoB();
        return false;
    }
    if (HasExitLane() &&
        !BuildLaneSide(exitLine, m_exit.edge, t2, m_dWe, m_dLe, m_dTe, m_dRe1, m_dRe2, false, secondPass, m_exit)) {
        KV::UndoB();
        return false;
    }
    if (!secondPass && m_bDim) {
        AcGePoint3d middle, centre;
        if (GetArcMidAndCenter(arc, middle, centre)) AddRadialDim(centre, middle, kLaneRadialLeader, m_dR, m_radialDims);
    }
    return true;
}

// Builds one side of the lane. From the corner arc it goes the speed-change length along the
// offset line to p1, draws the taper from there to the road edge over the transition length, and
// rounds both ends, r2 at the lane and r1 at the edge. With lengths 40 and 30, p1 lies 40 and p2
// 70 from the start. On false the caller undoes the drawing.
bool CDrawYzcdDlg::BuildLaneSide(AcDbObjectId line, AcDbObjectId edge, AcGePoint3d start, double widening,
                                 double length, double transition, double r1, double r2, bool entry,
                                 bool secondPass, LaneRoad& road) {
    double total = 0, d = 0;
    {
        AcDbObjectPointer<AcDbCurve> n(line, AcDb::kForRead);
        double endParam = 0;
        if (n.openStatus() != Acad::eOk || n->getEndParam(endParam) != Acad::eOk ||
            n->getDistAtParam(endParam, total) != Acad::eOk) {
            acutPrintf(L"\n 打开实体失败");
            return false;
        }
        AcGePoint3d on;
        if (n->getClosestPointTo(start, on) != Acad::eOk || n->getDistAtPoint(on, d) != Acad::eOk) d = 0;
    }
    // The total is what the corner fillet left of the line, so a larger corner radius leaves less
    // room. With lengths 40 and 30, a line of 65 is refused and one of 70 passes.
    if (total < length + transition) {
        CString message;
        message.Format(L"%s%.3f，请减小其中之一。 \n    同时，如果街角半径太大，也会导致失败，建议减小街角半径。",
                       entry ? L"\n    进口道Ls+Ts 必须小于" : L"\n    出口道 Le+Te 必须小于", total);
        SetHint(message);
        return false;
    }
    // Chooses the walking direction. A start at the line's beginning goes forward; otherwise the
    // start is taken to be at its end and the distances count down. On a line of 100 with the
    // start at 100, lengths 40 and 30 put p1 at 60 and p2 at 30.
    const double s = std::fabs(d) <= road::kSameLength ? 1 : -1;
    AcGePoint3d p1, p2, p3;
    if (!LanePointAtDist(line, d + s * length, p1) || !LanePointAtDist(line, d + s * (length + transition), p2)) {
        acutPrintf(L"\n 打开实体失败");
        return false;
    }
    // A point just past the taper, used to pick the edge beyond it. When the line ends right at p2
    // there is no such point and p2 serves instead.
    if (!LanePointAtDist(line, d + s * (length + transition + kLanePickStep), p3)) p3 = p2;
    AcGePoint3d k1, p1e, p2e, p3e;
    // The matching points on the road edge: k1 beside the start, the others beside p1, p2 and p3.
    CurvePub::GetPtOnCurve(edge, start, k1, 1);
    CurvePub::GetPtOnCurve(edge, p1, p1e, 1);
    CurvePub::GetPtOnCurve(edge, p2, p2e, 1);
    CurvePub::GetPtOnCurve(edge, p3, p3e, 1);
    AcGePoint3d middle;
    AcDbObjectId taper;
    if (!CreateLineOnCurveLayer(p1, p2e, line, middle, taper)) {
        acutPrintf(L"画线失败");
        return false;
    }
    MarkCurveExtractEnd(taper, false, AcGePoint3d::kOrigin);

    // The fillet fails: the largest radius that would fit, or the failure.
    const auto failed = [&](AcDbObjectId one, AcGePoint3d pickOne, AcGePoint3d pickTwo, double radius,
                            const wchar_t* name) {
        double largest = 0;
        CString message;
        if (!GetMaxFilletRadius(one, pickOne, taper, pickTwo, largest))
            message = L"\n    求最大倒角半径失败。";
        else if (largest < radius)
            message.Format(L"\n    倒角半径%s必须小于最大倒角半径%.3f。", name, largest);
        else
            message.Format(L"\n    倒角半径%s倒角失败。", name);
        SetHint(message);
        return false;
    };
    // A radius of 0 trims the corner and leaves no arc.
    AcGePoint3d a1 = p1, b1 = p1;
    AcGePoint3d onLine, onTaper;
    // The picks name the pieces that meet in the rounded corner: the line towards the start and
    // the taper towards the edge. Both lie half a unit from p1, or at the far end of a piece too
    // short for that.
    if (!GetPointAlongCurve(line, p1, start, kLanePickStep, onLine)) onLine = start;
    if (!GetPointAlongCurve(taper, p1, p2e, kLanePickStep, onTaper)) onTaper = p2e;
    AcDbObjectId arc1;
    // With a radius of practically 0 no arc is expected, so a missing arc counts as a failure only
    // when this is true.
    const bool round2 = std::fabs(r2) > road::kSameRadius;
    if (!FilletOrTrimCorner(arc1, a1, b1, line, taper, r2, onLine, onTaper) || (round2 && arc1.isNull()))
        return failed(line, onLine, onTaper, r2, entry ? L"Rs2" : L"Re2");
    if (round2) MarkCurveExtractEnd(arc1, true, a1);

    AcGePoint3d onTaper2;
    // The taper now ends at b1, where the first fillet cut it, so the second pick goes from the
    // edge towards b1. This is why the lane end has to be rounded before the edge end.
    if (!GetPointAlongCurve(taper, p2e, b1, kLanePickStep, onTaper2)) onTaper2 = b1;
    AcDbObjectId arc2;
    AcGePoint3d a2 = p2e, b2 = p2e;
    const bool round1 = std::fabs(r1) > road::kSameRadius;
    // The edge is picked at p3e, beyond the taper, because the road continues there on its old
    // edge, while beside the lane the new line takes its place.
    if (!FilletOrTrimCorner(arc2, a2, b2, edge, taper, r1, p3e, onTaper2) || (round1 && arc2.isNull()))
        return failed(edge, p3e, onTaper2, r1, entry ? L"Rs1" : L"Re1");
    if (round1) MarkCurveExtractEnd(arc2, true, a2);

    if (!secondPass && m_bDim) {
        AcGePoint3d along;
        // Transition and speed-change length share this point, so their dimensions stand on one
        // line, 2 beyond the edge. The widening gets its own point, 2 beyond the start of the
        // lane.
        ExtendPoint(p1, p1e, along, kLaneDimOffset);
        AddAlignedDim(p2e, p1e, along, transition, m_alignedDims);
        AddAlignedDim(p1e, k1, along, length, m_alignedDims);
        AcGePoint3d across;
        ExtendPoint(p1, start, across, kLaneDimOffset);
        AddAlignedDim(start, k1, across, widening, m_alignedDims);
        AcGePoint3d mid, centre;
        if (round2 && GetArcMidAndCenter(arc1, mid, centre)) {
            // The text outside the arc.
            AddRadialDim(centre, mid, -kLaneRadialLeader, r2, m_radialDims);
        }
        if (round1 && GetArcMidAndCenter(arc2, mid, centre))
            AddRadialDim(centre, mid, kLaneRadialLeader, r1, m_radialDims);
    }
    if (!secondPass && road.staked) {
        road.sectionStakes.RemoveAll();
        road.featureStakes.RemoveAll();
        // Section stakes use the real ends of the fillets: the start, the lane end and the road
        // edge end. UpdateRoadData relies on the first and the third being the outermost. The
        // feature stakes below use the corners before rounding, which DrawDimensions labels.
        road.sectionStakes.Add(LaneStake(road, start));
        road.sectionStakes.Add(LaneStake(road, a1));
        road.sectionStakes.Add(LaneStake(road, a2));
        road.featureStakes.Add(LaneStake(road, start));
        road.featureStakes.Add(LaneStake(road, p1));
        road.featureStakes.Add(LaneStake(road, p2));
    }
    return true;
}

// Draws the dimensions that the first pass collected and labels the feature stakes. The lane
// dimensions and the labels of each side have separate switches, so labels can appear without
// dimensions.
void CDrawYzcdDlg::DrawDimensions() {
    if (m_bDim) {
        const AcDbObjectId style = CadStyle::GetDimStyle();
        DrawAlignedDims(m_alignedDims, style);
        DrawRadialDims(m_radialDims, style);
    }
    for (const auto& [road, on] : {std::pair<LaneRoad*, BOOL>{&m_entry, m_bDimEntry}, {&m_exit, m_bDimExit}}) {
        // The test for the exit lane matters because the exit road may still hold feature stakes
        // from an earlier attempt that had one.
        if (!road->staked || !on || (road == &m_exit && !HasExitLane())) continue;
        CStakeDim labels;
        if (!labels.Set(road->stakeCode, false)) continue;
        for (INT_PTR i = 0; i < road->featureStakes.GetSize(); ++i)
            labels.SpeStkDim(road->featureStakes[i]);
    }
}

} // namespace planworks
