// The traverse design dialog.
#include "routeplan/traverse/traversedsgndlg.h"

#include "routeplan/tables/curvecalc.h"
#include "routeplan/traverse/traversedesign.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/fiveelement.h"
#include "roadcore/curvetools/curvedragjig.h"
#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/standards/curvedatadlg.h"
#include "roadcore/standards/plancheck.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"

#include "drafting/cadvar.h"
#include "editorkit/blinker.h"
#include "editorkit/edutil.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"
#include "rx/dynlinker.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>

namespace {

using HhQx::CQxData;
using HhQx::CurveArray;
using D = CTraverDsgnDlg;

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kDialogName = L"LineTypeDesgin::CTraverDsgnDlg";
// The two captions are alternatives for one radio button, IDC_COMPOUND. UpdateCurveTypeRadios
// swaps them to suit the selected node.
constexpr const wchar_t* kCompoundBefore = L"与前点成同向复曲线";
constexpr const wchar_t* kSwitchbackAfter = L"与后点成回头曲线";
constexpr const wchar_t* kCurvecraft = L"curvecraft.arx";

using namespace platform::dialogstyle;
constexpr DWORD kReadOnly = kEdit | ES_READONLY;
constexpr DWORD kLabel = kChild | SS_LEFT;
// SS_NOTIFY is what makes a static control send STN_CLICKED. Without it, clicks on the parameter
// labels would not reach OnHelpLabel.
constexpr DWORD kLink = kChild | SS_LEFT | SS_NOTIFY;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;

// The order of the controls matters. The seven radio buttons run from IDC_BASIC, which has
// WS_GROUP, to IDC_TYPE_NAME, which has the next one, and DDX_Radio turns a button's place in that
// run into m_choice. The switchback radios and the type name overlap the upper row of radios, so
// UpdateCurveTypeRadios has to hide one set before another can be read.
const platform::ResourceRegistration
    kResources(
        {
            .dialogs =
                {{.id = D::IDD,
                  .caption = L"导线法综合设计",
                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  .rect = {0, 0, 330, 260},
                  .fontName = L"MS Shell Dlg",
                  .fontSize = 9,
                  .controls =
                      {
                          {D::IDC_TREE,
                           L"SysTreeView32",
                           L"",
                           kChild | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                               TVS_SHOWSELALWAYS,
                           {7, 7, 110, 220}},
                          {D::IDC_TYPE_LABEL, L"Static", L"曲线类型:", kLabel, {125, 9, 40, 8}},
                          {D::IDC_BASIC, L"Button", L"基本型", kRadio | WS_GROUP, {165, 7, 40, 10}},
                          {D::IDC_CONVEX, L"Button", L"凸形曲线", kRadio, {210, 7, 45, 10}},
                          {D::IDC_FIVE_UNIT, L"Button", L"五单元平曲线", kRadio, {260, 7, 60, 10}},
                          {D::IDC_TURNING_POINT, L"Button", L"转折点", kRadio, {165, 20, 40, 10}},
                          {D::IDC_COMPOUND, L"Button", kCompoundBefore, kRadio, {210, 20, 90, 10}},
                          {D::IDC_SWITCHBACK3, L"Button", L"三单元回头曲线", kRadio, {165, 7, 70, 10}},
                          {D::IDC_SWITCHBACK5, L"Button", L"五单元回头曲线", kRadio, {240, 7, 70, 10}},
                          {D::IDC_TYPE_NAME, L"Static", L"", kLabel | WS_GROUP, {165, 9, 120, 8}},
                          {D::IDC_INFO_GROUP, L"Button", L"曲线信息", kGroup, {122, 33, 200, 52}},
                          {D::IDC_INFO_LABEL_FIRST, L"Static", L"平曲线长:", kLabel, {127, 45, 38, 8}},
                          {D::IDC_LENGTH, L"Edit", L"", kReadOnly, {165, 43, 55, 12}},
                          {D::IDC_INFO_LABEL_FIRST + 1, L"Static", L"曲线转角:", kLabel, {225, 45, 38, 8}},
                          {D::IDC_TURN_ANGLE, L"Edit", L"", kReadOnly, {263, 43, 55, 12}},
                          {D::IDC_INFO_LABEL_FIRST + 2, L"Static", L"切线长T1:", kLabel, {127, 58, 38, 8}},
                          {D::IDC_T1, L"Edit", L"", kReadOnly, {165, 56, 55, 12}},
                          {D::IDC_INFO_LABEL_FIRST + 3, L"Static", L"切线长T2:", kLabel, {225, 58, 38, 8}},
                          {D::IDC_T2, L"Edit", L"", kReadOnly, {263, 56, 55, 12}},
                          {D::IDC_INFO_LABEL_FIRST + 4, L"Static", L"起始半径:", kLabel, {127, 71, 38, 8}},
                          {D::IDC_START_R, L"Edit", L"", kReadOnly, {165, 69, 55, 12}},
                          {D::IDC_INFO_LABEL_FIRST + 5, L"Static", L"终止半径:", kLabel, {225, 71, 38, 8}},
                          {D::IDC_END_R, L"Edit", L"", kReadOnly, {263, 69, 55, 12}},
                          {D::IDC_PARAM_GROUP, L"Button", L"曲线参数", kGroup, {122, 88, 200, 80}},
                          {D::IDC_ROW_LABEL_FIRST, L"Static", L"第一缓和段:", kLabel, {127, 100, 45, 8}},
                          {1006, L"Static", L"A1:", kLink, {172, 100, 14, 8}},
                          {D::IDC_A1, L"Edit", L"", kReadOnly, {186, 98, 50, 12}},
                          {1009, L"Static", L"Ls1:", kLink, {240, 100, 16, 8}},
                          {D::IDC_LS1, L"Edit", L"", kReadOnly, {256, 98, 50, 12}},
                          {D::IDC_ROW_LABEL_FIRST + 1, L"Static", L"第一圆曲线:", kLabel, {127, 113, 45, 8}},
                          {1024, L"Static", L"R1:", kLink, {172, 113, 14, 8}},
                          {D::IDC_R1, L"Edit", L"", kReadOnly, {186, 111, 50, 12}},
                          {1027, L"Static", L"Ly1:", kLink, {240, 113, 16, 8}},
                          {D::IDC_LY1, L"Edit", L"", kReadOnly, {256, 111, 50, 12}},
                          {D::IDC_ROW_LABEL_FIRST + 2, L"Static", L"第二缓和段:", kLabel, {127, 126, 45, 8}},
                          {1012, L"Static", L"A2:", kLink, {172, 126, 14, 8}},
                          {D::IDC_A2, L"Edit", L"", kReadOnly, {186, 124, 50, 12}},
                          {1015, L"Static", L"Ls2:", kLink, {240, 126, 16, 8}},
                          {D::IDC_LS2, L"Edit", L"", kReadOnly, {256, 124, 50, 12}},
                          {D::IDC_ROW_LABEL_FIRST + 3, L"Static", L"第二圆曲线:", kLabel, {127, 139, 45, 8}},
                          {1030, L"Static", L"R2:", kLink, {172, 139, 14, 8}},
                          {D::IDC_R2, L"Edit", L"", kReadOnly, {186, 137, 50, 12}},
                          {1033, L"Static", L"Ly2:", kLink, {240, 139, 16, 8}},
                          {D::IDC_LY2, L"Edit", L"", kReadOnly, {256, 137, 50, 12}},
                          {D::IDC_ROW_LABEL_FIRST + 4, L"Static", L"第三缓和段:", kLabel, {127, 152, 45, 8}},
                          {1018, L"Static", L"A3:", kLink, {172, 152, 14, 8}},
                          {D::IDC_A3, L"Edit", L"", kReadOnly, {186, 150, 50, 12}},
                          {1021, L"Static", L"Ls3:", kLink, {240, 152, 16, 8}},
                          {D::IDC_LS3, L"Edit", L"", kReadOnly, {256, 150, 50, 12}},
                          {D::IDC_DRAG_T1, L"Button", L"拖动切线长T1", kButton, {122, 172, 62, 14}},
                          {D::IDC_DRAG_T2, L"Button", L"拖动切线长T2", kButton, {188, 172, 62, 14}},
                          {D::IDC_MODIFY_CURVE, L"Button", L"修改曲线参数", kButton, {254, 172, 62, 14}},
                          {D::IDC_AUTO_LOCATE, L"Button", L"自动定位交点", kCheck, {122, 190, 62, 10}},
                          {D::IDC_ADJUST_VIEW, L"Button", L"调整视区", kButton, {188, 188, 50, 14}},
                          {D::IDC_DIM_STAKES, L"Button", L"平曲线特征桩标注", kButton, {242, 188, 76, 14}},
                          {D::IDC_CREATE_TJD, L"Button", L"生成Tarvel交点文件", kCheck, {122, 206, 80, 10}},
                          {D::IDC_TJD_PATH, L"Edit", L"", kEdit, {122, 218, 170, 12}},
                          {D::IDC_BROWSE_TJD, L"Button", L"...", kButton, {296, 218, 20, 12}},
                          {D::IDC_DYN_UPDATE, L"Button", L"关联更新", kCheck, {7, 236, 45, 10}},
                          {D::IDC_DYN_SETTINGS, L"Button", L"设置", kButton, {55, 234, 35, 14}},
                          {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {210, 238, 50, 14}},
                          {IDCANCEL, L"Button", L"取消", kButton, {266, 238, 50, 14}},
                      }}},
        });

// The controls of the parameter rows: row label, two hyperlink labels, two
// edits.
constexpr int kRows[5][5] = {
    {D::IDC_ROW_LABEL_FIRST, 1006, D::IDC_A1, 1009, D::IDC_LS1},
    {D::IDC_ROW_LABEL_FIRST + 1, 1024, D::IDC_R1, 1027, D::IDC_LY1},
    {D::IDC_ROW_LABEL_FIRST + 2, 1012, D::IDC_A2, 1015, D::IDC_LS2},
    {D::IDC_ROW_LABEL_FIRST + 3, 1030, D::IDC_R2, 1033, D::IDC_LY2},
    {D::IDC_ROW_LABEL_FIRST + 4, 1018, D::IDC_A3, 1021, D::IDC_LS3},
};
// These run parallel to the info labels: entry i belongs to the label IDC_INFO_LABEL_FIRST + i,
// and ShowInfoControls shows or hides the two together. For example, entry 2 is the T1 edit, next
// to the label IDC_INFO_LABEL_FIRST + 2.
constexpr int kInfoEdits[6] = {D::IDC_LENGTH, D::IDC_TURN_ANGLE, D::IDC_T1,
                               D::IDC_T2,     D::IDC_START_R,    D::IDC_END_R};

// Tree items carry either a list index or a marker for the start or end node. This test keeps
// markers and the value for "no item" from being used as an index.
bool IsRecord(int data, const CurveArray& list) {
    return data >= 0 && data < list.GetSize();
}

// A null owner gives a box without an owner window. The result is the button pressed, which
// OnCancel needs for its question.
int Message(CWnd* owner, const wchar_t* text, UINT style = MB_OK) {
    return ::MessageBox(owner != nullptr ? owner->GetSafeHwnd() : nullptr, text, kCaption, style);
}

// The selection filter of the road's stake pieces on "Axis".
void SelectStakePieces(const CString& stakeCode, AcDbObjectIdArray& ids) {
    // The application name in a selection filter is matched as a wildcard pattern, so wildcard
    // characters in the stake code are escaped. Otherwise a code containing one could also pick up
    // the pieces of other roads.
    const CString app = L"DOZI_" + DL::EscapeWildcards(stakeCode);
    // An entity has to pass all the conditions: one of the comma-separated types, the layer, and
    // extended data (-3) registered under the application name (1001). *POLYLINE takes in both
    // POLYLINE and LWPOLYLINE.
    modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"Line,*POLYLINE,ARC", 8, L"Axis", -3, 1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    // When nothing is selected, ids is left as the caller passed it. OnDimCurveStakes passes an
    // empty array and leaves it to CStakeDim::Set to say whether there is anything to work on.
    if (set.filterOnlySelect(filter.get()) != Tarvel::CAcSelSet::kSelected) return;
    set.asArray(ids);
}

// The message map sends the whole id range 1006 to 1033 to one handler, but just the ten label ids
// have a page. Null tells OnHelpLabel to ignore the others.
const wchar_t* HelpPageOf(UINT id) {
    switch (id) {
    case 1006:
    case 1012:
    case 1018:
        return L"A.HTM";
    case 1009:
    case 1015:
    case 1021:
        return L"LS.HTML";
    case 1024:
    case 1030:
        return L"R.HTML";
    case 1027:
    case 1033:
        return L"LEN.HTML";
    default:
        return nullptr;
    }
}

// The single-IP editor of a curve type code; null when the type cannot be
// handed over.
const wchar_t* EditorOf(int code) {
    // The names returned here are passed to acedInvoke as function names, so they must match the
    // functions registered by the editors exactly. Codes 3, 4 and 5 share one editor. Code 0 gives
    // null as well, but OnModifyCurveParams catches it earlier with a message of its own.
    switch (code) {
    case 1:
        return L"jbxqx";
    case 2:
        return L"txqx";
    case 3:
    case 4:
    case 5:
        return L"txfqx";
    case 12:
        return L"Ic_HTQX";
    case 13:
        return L"djdwdy";
    case 14:
        return L"wdyhtqx";
    default:
        return nullptr;
    }
}

// One live element is enough to hand a whole curve to an editor. Null and erased ids are skipped,
// and a null id comes back when none is left, which the caller must test.
AcDbObjectId FirstValidElement(const CQxData& record) {
    for (INT_PTR i = 0; i < record.m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId id = record.m_qxdyArr[i].entId;
        if (id.isValid() && !id.isErased()) return id;
    }
    return AcDbObjectId();
}

} // namespace

// The seven type radios share one handler, which finds the chosen type through DDX_Radio and not
// from the control id. A new type radio therefore needs an entry here and a place in the radio
// group.
BEGIN_MESSAGE_MAP(CTraverDsgnDlg, CAcUiDialog)
ON_NOTIFY(TVN_SELCHANGED, CTraverDsgnDlg::IDC_TREE, &CTraverDsgnDlg::OnTreeSelChanged)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_BASIC, &CTraverDsgnDlg::OnCurveTypeChanged)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_CONVEX, &CTraverDsgnDlg::OnCurveTypeChanged)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_FIVE_UNIT, &CTraverDsgnDlg::OnCurveTypeChanged)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_TURNING_POINT, &CTraverDsgnDlg::OnCurveTypeChanged)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_COMPOUND, &CTraverDsgnDlg::OnCurveTypeChanged)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_SWITCHBACK3, &CTraverDsgnDlg::OnCurveTypeChanged)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_SWITCHBACK5, &CTraverDsgnDlg::OnCurveTypeChanged)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_DRAG_T1, &CTraverDsgnDlg::OnDragT1)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_DRAG_T2, &CTraverDsgnDlg::OnDragT2)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_MODIFY_CURVE, &CTraverDsgnDlg::OnModifyCurveParams)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_AUTO_LOCATE, &CTraverDsgnDlg::OnCheckAutoLocate)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_ADJUST_VIEW, &CTraverDsgnDlg::OnAdjustView)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_DIM_STAKES, &CTraverDsgnDlg::OnDimCurveStakes)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_CREATE_TJD, &CTraverDsgnDlg::OnCheckCreateTjdFile)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_BROWSE_TJD, &CTraverDsgnDlg::OnBrowseTjdFile)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_DYN_UPDATE, &CTraverDsgnDlg::OnCheckDynUpdate)
ON_BN_CLICKED(CTraverDsgnDlg::IDC_DYN_SETTINGS, &CTraverDsgnDlg::OnDynUpdateSettings)
ON_CONTROL_RANGE(STN_CLICKED, 1006, 1033, &CTraverDsgnDlg::OnHelpLabel)
END_MESSAGE_MAP()

CTraverDsgnDlg::CTraverDsgnDlg(TraverseSession& session, CWnd* parent)
    : CAcUiDialog(IDD, parent), m_session(session), m_blinker(std::make_unique<Tarvel::CEntityBlinker>()) {
    // Grade and speed are copied from the session once. RealTimeCheckIP may later replace the
    // dialog's m_grade, and this does not write back to the session.
    m_grade = session.RoadGrade();
    m_speed = session.DesignSpeed();
}

CTraverDsgnDlg::~CTraverDsgnDlg() = default;

// UpdateData moves all of these fields at once in either direction. Handlers that depend on a
// switch the user has just clicked must call UpdateData(TRUE) before they test the member.
void CTraverDsgnDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TREE, m_tree);
    // The value is the zero-based place in the radio group, and hidden buttons count too.
    // IDC_COMPOUND is the fifth radio, so it gives 4. The kChoice constants have to agree with
    // this order.
    DDX_Radio(dx, IDC_BASIC, m_choice);
    DDX_Check(dx, IDC_AUTO_LOCATE, m_autoLocate);
    DDX_Check(dx, IDC_CREATE_TJD, m_createTjd);
    DDX_Check(dx, IDC_DYN_UPDATE, m_dynUpdate);
    DDX_Text(dx, IDC_TJD_PATH, m_tjdPath);
    DDX_Text(dx, IDC_LENGTH, m_length);
    DDX_Text(dx, IDC_TURN_ANGLE, m_turnAngle);
    DDX_Text(dx, IDC_T1, m_T1);
    DDX_Text(dx, IDC_T2, m_T2);
    DDX_Text(dx, IDC_START_R, m_startR);
    DDX_Text(dx, IDC_END_R, m_endR);
    DDX_Text(dx, IDC_A1, m_A1);
    DDX_Text(dx, IDC_LS1, m_Ls1);
    DDX_Text(dx, IDC_R1, m_R1);
    DDX_Text(dx, IDC_LY1, m_Ly1);
    DDX_Text(dx, IDC_A2, m_A2);
    DDX_Text(dx, IDC_LS2, m_Ls2);
    DDX_Text(dx, IDC_R2, m_R2);
    DDX_Text(dx, IDC_LY2, m_Ly2);
    DDX_Text(dx, IDC_A3, m_A3);
    DDX_Text(dx, IDC_LS3, m_Ls3);
}

BOOL CTraverDsgnDlg::OnInitDialog() {
    // The name identifies the dialog to the base class, which uses it to keep the values of
    // GetDialogData and SetDialogData. It is therefore set before the base initialisation and
    // before the first read.
    SetDialogName(kDialogName);
    CAcUiDialog::OnInitDialog();
    // The data window has to exist before BuildIPTree, because filling the tree already shows the
    // first selected curve in it. If Create fails, the object stays without a window handle, which
    // is why its users test GetSafeHwnd as well as the pointer.
    m_dataWindow = std::make_unique<CShowCurveDataDlg>(this);
    if (m_dataWindow->Create()) m_dataWindow->ShowWindow(SW_SHOW);
    DWORD value = 0;
    // When no value has been stored, the call fails and the member keeps its default. Stored
    // values are reduced to 0 or 1, the two states the check boxes use.
    if (GetDialogData(L"AutoMoveView", value)) m_autoLocate = value != 0 ? 1 : 0;
    if (GetDialogData(L"CreateTjdFile", value)) m_createTjd = value != 0 ? 1 : 0;
    if (GetDialogData(L"DynUpdate", value)) m_dynUpdate = value != 0 ? 1 : 0;
    // Dimensioning the stakes and the linked update both work on a staked road, so their controls
    // stay disabled while the stake code is empty. The settings button also needs the update
    // switch to be on.
    const bool staked = !m_session.StakeCode().IsEmpty();
    EnableControl(IDC_DIM_STAKES, staked);
    EnableControl(IDC_DYN_UPDATE, staked);
    EnableControl(IDC_DYN_SETTINGS, staked && m_dynUpdate);
    EnableControl(IDC_TJD_PATH, m_createTjd != 0);
    EnableControl(IDC_BROWSE_TJD, m_createTjd != 0);
    if (staked) CProjManager::GetFilePath(CProjManager::eTjd, m_session.StakeCode(), m_tjdPath, false);
    UpdateData(FALSE);
    BuildIPTree();
    // These settings can come after the tree is built because BuildIPTree reads none of them.
    // m_liveCheck is first tested in RealTimeCheckIP, and the other two are passed on in OnOK.
    HhQx::GetLineTypeDesignSet(m_dimIP, m_dimParam, m_liveCheck);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CTraverDsgnDlg::DestroyWindow() {
    // The blinker is replaced by an empty one and not reset to null, because StartBlink, StopBlink
    // and IsBlinking use the pointer without testing it. The child windows go next, while their
    // parent window still exists.
    m_blinker = std::make_unique<Tarvel::CEntityBlinker>();
    if (m_dataWindow && m_dataWindow->GetSafeHwnd()) m_dataWindow->DestroyWindow();
    m_dataWindow.reset();
    if (m_help && m_help->GetSafeHwnd()) m_help->DestroyWindow();
    m_help.reset();
    return CAcUiDialog::DestroyWindow();
}

void CTraverDsgnDlg::OnHelpLabel(UINT id) {
    const wchar_t* page = HelpPageOf(id);
    if (page == nullptr) return;
    // The help window is created at the first click and reused for later pages. It lives until
    // DestroyWindow.
    if (!m_help) m_help = std::make_unique<CHtmlViewDlg>(this);
    m_help->ShowDialog(page, this);
}

// --- tree ------------------------------------------------------------------

int CTraverDsgnDlg::ItemIndex(HTREEITEM item) const {
    // With no item the result differs from kEndNode and is meant to fail IsRecord. Callers such as
    // OnAdjustView and DragTangentLength rely on this, since they pass the tree selection on
    // without a null test.
    if (item == nullptr) return kEndNode - 1;
    // Going through INT_PTR keeps the sign, so a negative value stored in the item comes back as
    // the same negative number. The writers use the same casts in reverse.
    return static_cast<int>(static_cast<INT_PTR>(m_tree.GetItemData(item)));
}

// Each point node has two coordinate rows as children, and these have no children themselves. A
// row therefore leads to its parent, while a point node is its own answer.
HTREEITEM CTraverDsgnDlg::GetIPNode(HTREEITEM item) const {
    if (item == nullptr) return nullptr;
    return m_tree.ItemHasChildren(item) ? item : m_tree.GetParentItem(item);
}

// Tells which of its two nodes a two-point curve is seen from: 1 for the first, 2 for the second,
// 0 for anything else. Both nodes carry the same list index, so a neighbour with an equal index
// reveals the side. With node data 0, 1, 1, 2, the third node finds 1 before it and gives 2. The
// answer holds only while the item data agrees with the list.
int CTraverDsgnDlg::GetTwoIPNodeSide(HTREEITEM item) const {
    const HTREEITEM node = GetIPNode(item);
    const int data = ItemIndex(node);
    const CurveArray& list = m_session.Working();
    if (!IsRecord(data, list) || list[data].nJdType != 2) return 0;
    const HTREEITEM before = m_tree.GetPrevSiblingItem(node);
    if (before != nullptr && ItemIndex(before) == data) return 2;
    const HTREEITEM after = m_tree.GetNextSiblingItem(node);
    if (after != nullptr && ItemIndex(after) == data) return 1;
    return 0;
}

// Walks the tree in display order: first child, then next sibling, then the next sibling of the
// nearest ancestor that has one. The walk includes the coordinate rows, which ShiftItemData needs
// because they carry the index too. Null marks the end.
HTREEITEM CTraverDsgnDlg::GetNextTreeItem(HTREEITEM item) const {
    if (item == nullptr) return nullptr;
    if (HTREEITEM child = m_tree.GetChildItem(item)) return child;
    for (HTREEITEM at = item; at != nullptr; at = m_tree.GetParentItem(at))
        if (HTREEITEM next = m_tree.GetNextSiblingItem(at)) return next;
    return nullptr;
}

void CTraverDsgnDlg::BuildIPTree() {
    const CurveArray& list = m_session.Working();
    auto addNode = [this](const CString& text, int data, const AcGePoint3d& at) {
        const HTREEITEM node = m_tree.InsertItem(text);
        // The coordinate rows below get the same data as their node, so selecting a row works like
        // selecting the point itself.
        m_tree.SetItemData(node, static_cast<DWORD_PTR>(static_cast<INT_PTR>(data)));
        const double in[3] = {at.x, at.y, at.z};
        double out[3] = {0, 0, 0};
        DL::TransCoord(in, out, 0);
        const HTREEITEM x = m_tree.InsertItem(L"测量X = " + FormatDoubleTrimZero(out[0]), node);
        const HTREEITEM y = m_tree.InsertItem(L"测量Y = " + FormatDoubleTrimZero(out[1]), node);
        m_tree.SetItemData(x, static_cast<DWORD_PTR>(static_cast<INT_PTR>(data)));
        m_tree.SetItemData(y, static_cast<DWORD_PTR>(static_cast<INT_PTR>(data)));
        return node;
    };
    const HTREEITEM start = addNode(L"起点", kStartNode, m_session.Ends().start);
    HTREEITEM selected = nullptr;
    // Numbers count points, not records, because a two-point curve takes two nodes. A single, a
    // two-point and another single curve give the numbers 1, 2, 3, 4 but the item data 0, 1, 1, 2.
    // Code that needs a record must therefore use the item data and not the number shown.
    int number = 0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const CQxData& record = list[i];
        const int data = static_cast<int>(i);
        HTREEITEM last = nullptr;
        CString text;
        if (record.nJdType == 2) {
            text.Format(L"交点%d--%s", ++number, GetCurveTypeName(record.nQxType, true).GetString());
            addNode(text, data, record.m_jd1);
            text.Format(L"交点%d--%s", ++number, GetCurveTypeName(record.nQxType, false).GetString());
            last = addNode(text, data, record.m_jd2);
        } else {
            text.Format(L"交点%d--%s", ++number, GetCurveTypeName(record.nQxType, true).GetString());
            last = addNode(text, data, record.m_jd);
        }
        // For a two-point curve, last is its second node, so the dialog opens on that one. This is
        // also the node from which the type can be changed.
        if (data == m_session.InitialIP()) selected = last;
    }
    addNode(L"终点", kEndNode, m_session.Ends().end);
    if (m_session.InitialIP() == -1 || selected == nullptr) selected = start;
    m_tree.SelectItem(selected);
    // OnSelectionChanged returns early when there was no earlier selection, so the first selection
    // does not fill the panel. The refresh and the view move are therefore done here directly.
    UpdateCurveTypeRadios();
    if (m_autoLocate) LocateIP();
}

void CTraverDsgnDlg::OnTreeSelChanged(NMHDR* header, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const auto* change = reinterpret_cast<const NMTREEVIEW*>(header);
    OnSelectionChanged(change->itemOld.hItem, change->itemNew.hItem);
}

// A change with no old or no new item is ignored. Otherwise the old curve stops blinking before
// the panel is refreshed, and the refresh starts the new one through ShowCurveInfo.
void CTraverDsgnDlg::OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem) {
    if (oldItem == nullptr || newItem == nullptr) return;
    const CurveArray& list = m_session.Working();
    const int oldData = ItemIndex(oldItem);
    const int newData = ItemIndex(newItem);
    // Moving between a node and its coordinate rows stays on the same record and changes nothing.
    // A two-point curve is the exception: its nodes show different names and turn angles, so a
    // change of side refreshes the panel while the curve goes on blinking.
    if (oldData == newData) {
        if (!IsRecord(newData, list) || list[newData].nJdType != 2) return;
        if (GetTwoIPNodeSide(oldItem) == GetTwoIPNodeSide(newItem)) return;
    } else if (IsRecord(oldData, list)) {
        StopBlink(list[oldData]);
    }
    UpdateCurveTypeRadios();
    if (m_autoLocate) LocateIP();
    m_tree.SetFocus();
}

// Replaces the type name and keeps the number. The text is cut after its last dash, so "交点3--"
// stays and the new name follows. This works as long as type names contain no dash themselves.
void CTraverDsgnDlg::RenameNode(HTREEITEM node, int code, bool partnerIsNext) {
    if (node == nullptr) return;
    CString text = m_tree.GetItemText(node);
    const int dash = text.ReverseFind(L'-');
    text = text.Left(dash + 1) + GetCurveTypeName(code, partnerIsNext);
    m_tree.SetItemText(node, text);
}

// Renumbers the items from the given one to the end of the tree after the list has gained or lost
// a record. The start and end markers are not indexes and must keep their values.
void CTraverDsgnDlg::ShiftItemData(HTREEITEM from, int by) {
    for (HTREEITEM item = from; item != nullptr; item = GetNextTreeItem(item)) {
        const int data = ItemIndex(item);
        if (data == kStartNode || data == kEndNode) continue;
        m_tree.SetItemData(item, static_cast<DWORD_PTR>(static_cast<INT_PTR>(data + by)));
    }
}

// --- radios and panel ------------------------------------------------------

void CTraverDsgnDlg::EnableControl(int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

void CTraverDsgnDlg::ShowControl(int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// Brings the type controls into line with the selected record, then lets ShowCurveInfo fill the
// rest. It works from the item data, so after a change to the list that data must be corrected
// first. m_choice set here is the value OnCurveTypeChanged later compares with.
void CTraverDsgnDlg::UpdateCurveTypeRadios() {
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr) return;
    const CurveArray& list = m_session.Working();
    const int data = ItemIndex(selected);
    auto basics = [this](bool show, bool enable) {
        for (int id : {IDC_BASIC, IDC_CONVEX, IDC_FIVE_UNIT, IDC_TURNING_POINT}) {
            ShowControl(id, show);
            EnableControl(id, enable);
        }
    };
    auto compound = [this](bool show, bool enable, const wchar_t* caption) {
        ShowControl(IDC_COMPOUND, show);
        EnableControl(IDC_COMPOUND, enable);
        SetDlgItemText(IDC_COMPOUND, caption);
    };
    // The switchback radios stay hidden for every type. For codes 12 and 14 the name is shown as
    // text in the same place, while m_choice still records the type through the hidden button.
    ShowControl(IDC_SWITCHBACK3, false);
    ShowControl(IDC_SWITCHBACK5, false);
    if (data == kStartNode || data == kEndNode) {
        basics(true, false);
        compound(true, false, kCompoundBefore);
        ShowControl(IDC_TYPE_NAME, false);
        m_choice = kChoiceTurningPoint;
        UpdateData(FALSE);
        if (m_dataWindow && m_dataWindow->GetSafeHwnd()) m_dataWindow->ShowWindow(SW_HIDE);
        ShowCurveInfo();
        return;
    }
    if (!IsRecord(data, list)) return;
    const CQxData& record = list[data];
    const int code = record.nQxType;
    const int side = GetTwoIPNodeSide(selected);
    if (code == 12 || code == 14) {
        basics(false, false);
        compound(false, false, kCompoundBefore);
        ShowControl(IDC_TYPE_NAME, true);
        // The second argument of GetCurveTypeName tells whether the partner point follows. It is
        // true for the first node of a pair and for single points, and false only for the second
        // node.
        SetDlgItemText(IDC_TYPE_NAME, GetCurveTypeName(code, side != 2));
        m_choice = code == 12 ? kChoiceThreeUnitSwitchback : kChoiceFiveUnitSwitchback;
    } else if ((code >= 0 && code <= 5) || code == 13) {
        basics(true, true);
        ShowControl(IDC_TYPE_NAME, false);
        if (code >= 4) {
            compound(true, true, side == 1 ? kSwitchbackAfter : kCompoundBefore);
            // On the first node of a pair the basic types are disabled, so a pair is split from
            // its second node. OnCurveTypeChanged depends on this: it takes the node before the
            // selected one as the partner and shifts the indexes from the selected node on.
            if (side == 1) basics(true, false);
        } else {
            // Joining with the previous point needs a previous record that turns the same way
            // (equal k) and is not already a two-point curve. The test data > 0 has to come first,
            // because it keeps list[data - 1] inside the list.
            const bool enable = data > 0 && list[data - 1].k == record.k && list[data - 1].nJdType != 2;
            compound(true, enable, kCompoundBefore);
        }
        switch (code) {
        case 0:
            m_choice = kChoiceTurningPoint;
            break;
        case 1:
            m_choice = kChoiceBasic;
            break;
        case 2:
            m_choice = kChoiceConvex;
            break;
        case 13:
            m_choice = kChoiceFiveUnit;
            break;
        case 4:
        case 5:
            m_choice = kChoiceCompoundWithPrevious;
            break;
        default:
            break;
        }
    } else {
        basics(false, false);
        compound(false, false, kCompoundBefore);
        ShowControl(IDC_TYPE_NAME, true);
        SetDlgItemText(IDC_TYPE_NAME, GetCurveTypeName(code, side != 2));
    }
    UpdateData(FALSE);
    if (m_dataWindow && m_dataWindow->GetSafeHwnd()) {
        m_dataWindow->ShowWindow(SW_SHOW);
        // The report text is empty here, so an earlier check result is cleared when another curve
        // is shown. RealTimeCheckIP fills it again after a change.
        m_dataWindow->ShowQxdyData(record, CQxData(), L"");
    }
    ShowCurveInfo();
}

// Shows the first rows of the parameter table. Three rows cover the first spiral, the first arc
// and the second spiral, and five add the second arc and the third spiral. With 0 the group box is
// hidden as well.
void CTraverDsgnDlg::ShowInfoControls(bool info, int rows) {
    ShowControl(IDC_INFO_GROUP, info);
    for (int i = 0; i < 6; ++i) {
        ShowControl(IDC_INFO_LABEL_FIRST + i, info);
        ShowControl(kInfoEdits[i], info);
    }
    ShowControl(IDC_PARAM_GROUP, rows > 0);
    for (int r = 0; r < 5; ++r)
        for (int id : kRows[r])
            ShowControl(id, r < rows);
}

// Works out the texts for the selected record and starts its blinking, so it must also run after
// an edit has replaced the record's elements. Which rows and buttons appear depends on the curve
// type code alone.
void CTraverDsgnDlg::ShowCurveInfo() {
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr) return;
    const CurveArray& list = m_session.Working();
    const int data = ItemIndex(selected);
    CString* texts[] = {&m_length, &m_turnAngle, &m_T1, &m_T2,  &m_startR, &m_endR, &m_A1, &m_Ls1,
                        &m_R1,     &m_Ly1,       &m_A2, &m_Ls2, &m_R2,     &m_Ly2,  &m_A3, &m_Ls3};
    if (data == kStartNode || data == kEndNode) {
        for (CString* text : texts)
            text->Empty();
        EnableControl(IDC_DRAG_T1, false);
        EnableControl(IDC_DRAG_T2, false);
        EnableControl(IDC_MODIFY_CURVE, false);
        ShowInfoControls(false, 0);
        UpdateData(FALSE);
        return;
    }
    if (!IsRecord(data, list)) return;
    // The parameter rows need the curve in a fixed three or five part form, and the calls below
    // that prepare it change the object. Working on a copy keeps this out of the working list.
    CQxData copy(list[data]);
    StartBlink(list[data]);
    const INT_PTR n = copy.m_qxdyArr.GetSize();
    // A point without curve elements is a plain corner: length and tangents are zero and both
    // radii read as infinite.
    if (n == 0) {
        m_length = L"0";
        m_startR = m_endR = L"无穷大";
        m_T1 = m_T2 = L"0";
    } else {
        double length = 0;
        for (INT_PTR i = 0; i < n; ++i)
            length += copy.m_qxdyArr[i].L;
        m_length = FormatDoubleTrimZero(length);
        m_startR = RadiusText(copy.m_qxdyArr[0].R1);
        m_endR = RadiusText(copy.m_qxdyArr[n - 1].R2);
        // The tangent calculation gets a copy of its own, so whatever it changes cannot reach the
        // parameter rows filled from copy further down.
        CQxData tangents(copy);
        double T1 = 0, T2 = 0;
        if (tangents.CalcCurveT(T1, T2)) {
            // For these two-point curves the computed lengths start at m_jd, while the panel shows
            // them from the points m_jd1 and m_jd2. The distances between them are therefore taken
            // off. With T1 = 300 and m_jd 120 away from m_jd1, the panel shows 180.
            if (copy.nJdType == 2 && copy.nQxType >= 3 && copy.nQxType <= 5) {
                T1 -= copy.m_jd.distanceTo(copy.m_jd1);
                T2 -= copy.m_jd.distanceTo(copy.m_jd2);
            }
            m_T1 = FormatDoubleTrimZero(T1);
            m_T2 = FormatDoubleTrimZero(T2);
        } else {
            m_T1 = m_T2 = L"计算失败";
        }
    }
    if (copy.k == -1 || copy.k == 1) {
        // The two points of a pair have separate turn angles, so the second node shows dTurnAng2
        // and any other node dTurnAng1.
        const bool second = copy.nJdType == 2 && GetTwoIPNodeSide(selected) == 2;
        m_turnAngle = TurnAngleText(copy.k, second ? copy.dTurnAng2 : copy.dTurnAng1);
    }
    // Dragging a tangent is offered for codes 1, 2 and 13, and editing for codes 1 to 5 and 13.
    // Codes 12 and 14 just show their values. The three or five part form has to be made before
    // FillParameterTexts reads the copy.
    const int code = copy.nQxType;
    bool drag = false, modify = false;
    int rows = 0;
    if (code == 0) {
    } else if (code == 1 || code == 2) {
        drag = modify = true;
        rows = 3;
        copy.MakeToThreeCell();
    } else if (code >= 3 && code <= 5) {
        modify = true;
        rows = 5;
        HhQx::Fill5UnitCurveSperialData(copy);
    } else if (code == 13) {
        drag = modify = true;
        rows = 5;
        HhQx::Fill5UnitCurveSperialData(copy);
    } else if (code == 14) {
        rows = 5;
        HhQx::Fill5UnitCurveSperialData(copy);
    } else if (code == 12) {
        rows = 3;
        copy.MakeToThreeCell();
    } else if (code >= 6 && code <= 11) {
        rows = 3;
    } else {
        rows = 5;
    }
    EnableControl(IDC_DRAG_T1, drag);
    EnableControl(IDC_DRAG_T2, drag);
    EnableControl(IDC_MODIFY_CURVE, modify);
    ShowInfoControls(true, rows);
    // With no rows the parameter edits are hidden, so texts left over from the previous curve are
    // not seen and need no clearing.
    if (rows > 0) {
        CurveParamTexts p;
        FillParameterTexts(copy, p);
        m_A1 = p.A1;
        m_Ls1 = p.Ls1;
        m_R1 = p.R1;
        m_Ly1 = p.Ly1;
        m_A2 = p.A2;
        m_Ls2 = p.Ls2;
        m_R2 = p.R2;
        m_Ly2 = p.Ly2;
        m_A3 = p.A3;
        m_Ls3 = p.Ls3;
    }
    UpdateData(FALSE);
}

// Null and erased ids are passed over, so a record whose elements were partly deleted from the
// drawing still blinks with the rest.
void CTraverDsgnDlg::StartBlink(const CQxData& record) {
    for (INT_PTR i = 0; i < record.m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId id = record.m_qxdyArr[i].entId;
        if (id.isValid() && !id.isErased()) m_blinker->Add(id);
    }
}

void CTraverDsgnDlg::StopBlink(const CQxData& record) {
    for (INT_PTR i = 0; i < record.m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId id = record.m_qxdyArr[i].entId;
        // Unlike StartBlink, this does not ask whether the entity is erased. An element erased
        // while it was blinking must still be taken out of the blinker.
        if (id.isValid()) m_blinker->Remove(id);
    }
}

// True only when the blinker holds every element of the curve. A record without elements counts as
// not blinking.
bool CTraverDsgnDlg::IsBlinking(int index) const {
    const CurveArray& list = m_session.Working();
    if (!IsRecord(index, list) || list[index].m_qxdyArr.GetSize() == 0) return false;
    for (INT_PTR i = 0; i < list[index].m_qxdyArr.GetSize(); ++i)
        if (!m_blinker->Holds(list[index].m_qxdyArr[i].entId)) return false;
    return true;
}

// Checks one curve and shows the findings in the data window, and does nothing when the live check
// is off. The checker takes an array, so the record is copied into an array of one.
void CTraverDsgnDlg::RealTimeCheckIP(const CQxData& record) {
    if (!m_liveCheck) return;
    CPMGuiFanJianCha checker;
    CPMGuiFanJianCha::QxDataArray curves;
    CQxData copy(record);
    curves.Add(copy);
    // The grade goes in through a local of the enum type and is copied back afterwards, so a value
    // changed by the check is used for the next one.
    auto grade = static_cast<RoadPub::RoadGrade>(m_grade);
    m_report = checker.RealTimeCheck(curves, m_session.RoadName(), grade, m_speed, m_third);
    m_grade = grade;
    if (m_dataWindow && m_dataWindow->GetSafeHwnd()) m_dataWindow->ShowQxdyData(record, CQxData(), m_report);
}

// --- view ------------------------------------------------------------------

void CTraverDsgnDlg::SelectedPoint(HTREEITEM item, int data, double& x, double& y) const {
    const CurveArray& list = m_session.Working();
    AcGePoint3d point;
    if (data == kStartNode) {
        point = m_session.Ends().start;
    } else if (data == kEndNode) {
        point = m_session.Ends().end;
    } else {
        const CQxData& record = list[data];
        if (record.nJdType == 2)
            point = GetTwoIPNodeSide(item) == 2 ? record.m_jd2 : record.m_jd1;
        else
            point = record.m_jd;
    }
    x = point.x;
    y = point.y;
}

// Moves the view to the selected point in two steps. The window is first centred on the point at
// its present size, then enlarged around the same point if the curve reaches beyond it.
void CTraverDsgnDlg::LocateIP() {
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr) return;
    const CurveArray& list = m_session.Working();
    const int data = ItemIndex(selected);
    if (data != kStartNode && data != kEndNode && !IsRecord(data, list)) return;
    double px = 0, py = 0;
    SelectedPoint(selected, data, px, py);
    AcGePoint2d lower, upper;
    if (!Tarvel::getViewExtents(lower, upper)) return;
    const double w = upper.x - lower.x;
    const double h = upper.y - lower.y;
    // Both sizes are divisors further down, so a view without width or height ends the method
    // here.
    if (w <= ge::kZeroLength || h <= ge::kZeroLength) return;
    AcGePoint3d c1(px - w / 2, py - h / 2, 0), c2(px + w / 2, py + h / 2, 0);
    Tarvel::zoomWindow(c1, c2);
    if (!IsRecord(data, list) || list[data].m_qxdyArr.GetSize() == 0) return;
    AcDbObjectIdArray ids;
    for (INT_PTR i = 0; i < list[data].m_qxdyArr.GetSize(); ++i)
        if (list[data].m_qxdyArr[i].entId.isValid()) ids.append(list[data].m_qxdyArr[i].entId);
    AcDbExtents extents;
    if (ids.length() == 0 || !Tarvel::getEntityExtents(ids, extents)) return;
    // Adding the corners of the present window means the factor below cannot fall under 1. The
    // view is widened for a long curve but never narrowed for a short one.
    extents.addPoint(c1);
    extents.addPoint(c2);
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    // The factor is the farthest reach on either side divided by half the window width. With w =
    // 100 and a curve reaching 80 to the right of the point, sx = 2 * 80 / 100 = 1.6, and the
    // window grows from 50 to 80 on each side. The larger of sx and sy is used for both
    // directions, so the proportions of the view stay the same.
    const double sx = 2 * std::max(std::fabs(px - lo.x), std::fabs(hi.x - px)) / w;
    const double sy = 2 * std::max(std::fabs(py - lo.y), std::fabs(hi.y - py)) / h;
    const double s = std::max(sx, sy);
    const AcGePoint3d centre(px, py, 0);
    AcDbExtents view;
    view.addPoint(centre + (c1 - centre) * s);
    view.addPoint(centre + (c2 - centre) * s);
    Tarvel::zoomExtents(view);
}

void CTraverDsgnDlg::OnCheckAutoLocate() {
    UpdateData(TRUE);
    if (m_autoLocate) LocateIP();
}

// The point asked for is not used. The prompt just keeps the editor waiting while the user pans
// and zooms, and any answer ends it. Begin and complete must enclose the prompt, because the modal
// dialog otherwise holds the input.
void CTraverDsgnDlg::OnAdjustView() {
    BeginEditorCommand();
    ads_point answer;
    acedGetPoint(nullptr, L"\n请使用鼠标或者视区工具调整视区", answer);
    const int data = ItemIndex(m_tree.GetSelectedItem());
    const CurveArray& list = m_session.Working();
    if (IsRecord(data, list) && list[data].m_qxdyArr.GetSize() > 0) list[data].DrawArrow(true);
    CompleteEditorCommand();
}

void CTraverDsgnDlg::FlushGraphics() {
    if (acdbHostApplicationServices()->workingDatabase() != nullptr) acedUpdateDisplay();
}

// --- curve type ------------------------------------------------------------

void CTraverDsgnDlg::OnCurveTypeChanged() {
    const int remembered = m_choice;
    UpdateData(TRUE);
    if (m_choice == remembered) return;
    const HTREEITEM node = GetIPNode(m_tree.GetSelectedItem());
    CurveArray& list = m_session.Working();
    const int b = ItemIndex(node);
    if (!IsRecord(b, list)) return;
    // This has to be read before ChangeCurveType, which may merge or split records and so change
    // what stands at index b. The blinking is stopped early for the same reason.
    const bool oldTwo = list[b].nJdType == 2;
    StopBlink(list[b]);
    const int nb = m_session.ChangeCurveType(b, m_choice);
    // A negative result means that no curve was made. The old choice goes back on the radios and
    // the curve resumes blinking, so the dialog looks as it did before the click.
    if (nb < 0) {
        Message(this, L"得到默认曲线错误");
        m_choice = remembered;
        UpdateData(FALSE);
        StartBlink(list[b]);
        return;
    }
    const CQxData& made = list[nb];
    const bool newTwo = made.nJdType == 2;
    const HTREEITEM before = m_tree.GetPrevSiblingItem(node);
    if (!newTwo && !oldTwo) {
        RenameNode(node, made.nQxType, true);
    } else if (!newTwo && oldTwo) {
        // Splitting a pair adds a record, so the selected node and all after it move up by one.
        // With node data 0, 1, 1, 2 and the second 1 selected, the result is 0, 1, 2, 3. The
        // released partner is now the record at nb - 1 and gets its own type name.
        RenameNode(node, made.nQxType, true);
        RenameNode(before, list[nb - 1].nQxType, true);
        ShiftItemData(node, 1);
    } else if (newTwo && !oldTwo) {
        // Joining with the previous point turns two records into one, so the selected node and
        // those after it move down by one. Node data 0, 1, 2, 3 with 2 selected becomes 0, 1, 1,
        // 2. Both nodes take the new type, one named as the first of the pair and one as the
        // second.
        RenameNode(node, made.nQxType, false);
        RenameNode(before, made.nQxType, true);
        ShiftItemData(node, -1);
    }
    // This must follow the shift, since it finds the record and the side of the pair through the
    // item data.
    UpdateCurveTypeRadios();
    RealTimeCheckIP(list[nb]);
    FlushGraphics();
}

// --- hand-over and drags ---------------------------------------------------

void CTraverDsgnDlg::OnModifyCurveParams() {
    UpdateData(TRUE);
    Tarvel::setSysVar(L"CMDECHO", static_cast<short>(0));
    CurveArray& list = m_session.Working();
    const int c = ItemIndex(m_tree.GetSelectedItem());
    if (!IsRecord(c, list)) return;
    CQxData copy(list[c]);
    CompleteArcCurve(copy);
    const int code = copy.nQxType;
    if (code == 0) {
        Message(this, L"不能修改转折点曲线参数");
        return;
    }
    const wchar_t* editor = EditorOf(code);
    if (editor == nullptr) {
        Message(this, L"不能修改曲线法参数!");
        return;
    }
    // curvecraft is loaded for this one call, unless it was loaded already.
    bool loadedHere = false;
    if (code == 12 && !acrxDynamicLinker->isModuleLoaded(kCurvecraft)) {
        if (!acrxLoadModule(kCurvecraft, false)) {
            Message(this, L"加载curvecraft.arx失败");
            return;
        }
        loadedHere = true;
    }
    // From here on each way out has to call this, or a module loaded for this call would stay in
    // memory. The flag is cleared, so a second call does nothing.
    auto unload = [&loadedHere]() {
        if (loadedHere) acrxUnloadModule(kCurvecraft);
        loadedHere = false;
    };
    const AcDbObjectId entity = FirstValidElement(copy);
    if (entity.isNull()) {
        unload();
        Message(this, L"得不到曲线实体!");
        return;
    }
    ads_name name;
    if (acdbGetAdsName(name, entity) != Acad::eOk) {
        unload();
        Message(this, L"得到实体名称失败!");
        return;
    }
    CQxData drawn;
    if (drawn.GetQxData(name, false)) {
        drawn.CalcJd();
        const AcDbObjectId first = copy.m_qxdyArr.GetSize() > 0 ? copy.m_qxdyArr[0].entId : AcDbObjectId();
        // The editor is given just an entity, so the data attached to the drawing counts. If its
        // turn direction differs from the record's, the record is written to the entities first,
        // under the application name found on the first element or, failing that, with an empty
        // name.
        if (drawn.k != copy.k && first.isValid()) {
            CString app = L"KVVRHHQX*";
            if (KV::GetEntAppName(first, app) && !app.IsEmpty())
                copy.WriteExtendData(false, app);
            else
                copy.WriteExtendData(true, CString());
        }
    }
    StopBlink(copy);
    StopBlink(list[c]);
    // Both windows are hidden so that the editor has the drawing area to itself. They come back
    // right after the call, before the answer is examined, so no later return can leave them
    // hidden.
    if (m_dataWindow && m_dataWindow->GetSafeHwnd()) m_dataWindow->ShowWindow(SW_HIDE);
    ShowWindow(SW_HIDE);
    modulekit::RbChain args(acutBuildList(RTSTR, editor, RTENAME, name, 0));
    resbuf* answer = nullptr;
    acedInvoke(args.get(), &answer);
    // The chain takes ownership of the list returned by acedInvoke and frees it on every return
    // below.
    modulekit::RbChain result(answer);
    unload();
    if (m_dataWindow && m_dataWindow->GetSafeHwnd()) m_dataWindow->ShowWindow(SW_SHOW);
    ShowWindow(SW_SHOW);
    // A missing list or an answer that is not an entity name means there is no new curve. The old
    // record stays and blinks again.
    if (result.get() == nullptr || result.get()->restype != RTENAME) {
        StartBlink(list[c]);
        return;
    }
    // The name is copied out first, because the next line frees the list it came from.
    ads_name designed = {result.get()->resval.rlname[0], result.get()->resval.rlname[1]};
    result = modulekit::RbChain(nullptr);
    Tarvel::setSysVar(L"CMDECHO", static_cast<short>(0));
    AcDbObjectId id;
    if (acdbGetObjectId(id, designed) != Acad::eOk || !id.isValid() || id.isErased()) {
        Message(this, L"得到设计后的实体出错!");
        StartBlink(list[c]);
        return;
    }
    CQxData curve;
    CString app = L"KVVRHHQX*";
    if (!KV::GetEntAppName(id, app) || !curve.GetQxData(id, true)) {
        Message(this, L"得到设计后的曲线出错!");
        StartBlink(list[c]);
        return;
    }
    curve.CalcJd();
    list[c] = curve;
    // The editor moved the tangent lines it shares with the neighbours.
    m_session.RefreshIPFromDrawing(c - 1);
    m_session.RefreshIPFromDrawing(c + 1);
    if (m_dataWindow && m_dataWindow->GetSafeHwnd()) m_dataWindow->ShowQxdyData(list[c], CQxData(), L"");
    ShowCurveInfo();
    RealTimeCheckIP(list[c]);
    m_session.MarkModified();
}

void CTraverDsgnDlg::OnDragT1() {
    UpdateData(TRUE);
    DragTangentLength(0);
}

void CTraverDsgnDlg::OnDragT2() {
    UpdateData(TRUE);
    DragTangentLength(1);
}

// Lets the user drag the curve, starting from the given tangent length. The caller's curve is
// overwritten only when the drag was accepted, so after false it still holds the values from
// before. The jig borrows the data window and does not own it.
bool CTraverDsgnDlg::RunTangentJig(CQxData& curve, double value, int type, int mode) {
    DynamicCurveJig jig(curve);
    jig.stepLength = 0;
    jig.dataWindow = m_dataWindow.get();
    jig.doit(value, type, 0, mode);
    if (!jig.accepted) return false;
    curve = jig.curve;
    return true;
}

void CTraverDsgnDlg::DragTangentLength(int which) {
    Tarvel::setSysVar(L"CMDECHO", static_cast<short>(0));
    CurveArray& list = m_session.Working();
    const int b = ItemIndex(m_tree.GetSelectedItem());
    if (!IsRecord(b, list)) return;
    // The drag works on this copy. The list changes only through ApplyIPCurve after acceptance, so
    // a refused drag needs nothing more than the blinking back.
    CQxData curve(list[b]);
    double T1 = 0, T2 = 0;
    if (!curve.CalcCurveT(T1, T2)) {
        Message(this, L"计算切线长失败", MB_OK | MB_ICONERROR);
        return;
    }
    StopBlink(list[b]);
    // The dialog gives up the input for the drag and takes it back straight after, whether or not
    // the drag was accepted.
    BeginEditorCommand();
    const bool accepted = which == 0 ? RunTangentJig(curve, T1, 0, 7) : RunTangentJig(curve, T2, 1, 8);
    CompleteEditorCommand();
    if (accepted) {
        // The new curve has to be in the session before the steps below, since the panel, the
        // stakes and the check are all brought up to date from it.
        m_session.ApplyIPCurve(curve, b);
        ShowCurveInfo();
        m_session.RedefineStakes();
        RealTimeCheckIP(list[b]);
        m_session.MarkModified();
    } else {
        StartBlink(list[b]);
    }
    FlushGraphics();
    Tarvel::setSysVar(L"CMDECHO", static_cast<short>(0));
}

// --- switches, file and end ------------------------------------------------

void CTraverDsgnDlg::OnCheckCreateTjdFile() {
    UpdateData(TRUE);
    EnableControl(IDC_TJD_PATH, m_createTjd != 0);
    EnableControl(IDC_BROWSE_TJD, m_createTjd != 0);
}

void CTraverDsgnDlg::OnCheckDynUpdate() {
    UpdateData(TRUE);
    EnableControl(IDC_DYN_SETTINGS, m_dynUpdate != 0);
}

void CTraverDsgnDlg::OnDynUpdateSettings() {
    UpdateData(TRUE);
    m_session.ShowDynUpdateSettings(this);
}

void CTraverDsgnDlg::OnBrowseTjdFile() {
    // Reading the controls first keeps what the user has typed, because the UpdateData(FALSE) at
    // the end writes all fields back. Cancelling the file dialog leaves the path unchanged.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"tjd", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"Tarvel交点文件(*.tjd)|*.tjd|", this);
    // m_ofn stores only a pointer to the text, so the string has to live until DoModal has
    // returned.
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    dialog.m_ofn.lpstrTitle = L"选择文件存储路径";
    if (dialog.DoModal() != IDOK) return;
    m_tjdPath = dialog.GetPathName();
    UpdateData(FALSE);
}

void CTraverDsgnDlg::OnDimCurveStakes() {
    CString layer;
    // Making the dimension layer also changes the current layer. The user's layer is remembered
    // here and restored below, even when no stake pieces were found.
    Tarvel::getSysVar(L"clayer", layer);
    KV::Set0();
    DL::MakeLayer(L"VR-ZH-DIM", true);
    AcDbObjectIdArray ids;
    SelectStakePieces(m_session.StakeCode(), ids);
    CStakeDim dim;
    const bool ready = dim.Set(ids, false);
    if (ready) dim.DimPPCStake();
    Tarvel::setSysVar(L"clayer", layer.GetString());
    if (ready) KV::Set1();
}

void CTraverDsgnDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CWnd* path = GetDlgItem(IDC_TJD_PATH);
    if (path != nullptr && path->IsWindowEnabled() && m_createTjd) {
        // The file is written before anything else is finished. If that fails, the dialog stays
        // open with the focus on the path, and the user can correct it or clear the check box.
        if (!m_session.WriteIPFile(m_hWnd, m_tjdPath)) {
            GotoDlgCtrl(path);
            return;
        }
    }
    // The switches are kept for the next run only when this one ends with OK.
    SetDialogData(L"AutoMoveView", static_cast<DWORD>(m_autoLocate));
    SetDialogData(L"CreateTjdFile", static_cast<DWORD>(m_createTjd));
    SetDialogData(L"DynUpdate", static_cast<DWORD>(m_dynUpdate));
    // The blinking ends before the annotations are redrawn, so the redraw does not meet entities
    // that are still held by the blinker.
    m_blinker = std::make_unique<Tarvel::CEntityBlinker>();
    m_session.RedrawAnnotations(m_dimIP != 0, m_dimParam != 0);
    CAcUiDialog::OnOK();
}

void CTraverDsgnDlg::OnCancel() {
    // No is the default button, so pressing Enter by accident does not end the design. The Escape
    // key and the close box come through here too.
    if (Message(this, L"是否退出导线法设计?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    m_blinker = std::make_unique<Tarvel::CEntityBlinker>();
    DL::ClearScreen();
    CAcUiDialog::OnCancel();
}

bool RunTraverseDesignDialog(TraverseSession& session) {
    CTraverDsgnDlg dialog(session, acedGetAcadFrame());
    // After a cancel the dynamic update is not run, and the caller learns this from false.
    if (dialog.DoModal() != IDOK) return false;
    // The window is gone by now, but the dialog object is still there, and its members hold what
    // OnOK read from the controls.
    CString path = dialog.m_tjdPath;
    path.Trim();
    session.FinishDynamicUpdate(dialog.m_dynUpdate != 0, dialog.m_createTjd != 0, path);
    return true;
}
