// Roadside parking bays (parkingbay.h).
#include "planworks/facilities/parkingbay.h"

#include "facilityprompts.h"

#include "planworks/facilities/plangeometry.h"
#include "planworks/junctiontools/curveedits.h"
#include "planworks/junctiontools/pickers.h"
#include "planworks/junctiontools/sectionrefresh.h"
#include "planworks/junctiontools/toolbox.h"

#include "roadcore/curvepub/curvemarks.h"
#include "roadcore/update/dynupdate.h"

#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "editorkit/prompts.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"

#include <cmath>
#include <utility>
#include <numbers>

namespace planworks {
namespace {

// The pick filter and the layer given to finished pieces share this name, so a line drawn for one
// bay can serve as the board line of the next.
constexpr const wchar_t* kBayLayer = L"ROAD";
// The string kept under this application name on the picked line is read before building and
// written to the pieces that replace it.
constexpr const wchar_t* kBayXdataApp = L"RAVOV";
constexpr const wchar_t* kBayCaption = L"道路车港  ";
// The radius of the right-angle bay's ends and the parallel bay's fillets.
constexpr double kBayRadius = 9;
// The oblique bay's last fillet.
constexpr double kBayLastRadius = 4.5;
// How far the back line's first drawing reaches beyond the bay.
constexpr double kBayBackReach = 1800;
// How far the oblique bay's stall lines are first drawn.
constexpr double kBayStallReach = 1000;
// A largest fillet radius that does not exceed the nominal one is used less this.
constexpr double kBayRadiusMargin = 0.1;
// The least inclination of an oblique bay (degrees).
constexpr double kBayLeastAngle = 0.001;
// Tangent points closer in x than this are sorted by y.
constexpr double kBaySortAxisGap = 0.1;

using platform::dialogstyle::kChild;

constexpr FacilityUpdateControls kBaySwitches = {CLbtccDlg::IDC_SAVE_SECTION, CLbtccDlg::IDC_UPDATE,
                                                 CLbtccDlg::IDC_SECTION_PATH, CLbtccDlg::IDC_UPDATE_SETTINGS};

// Rows with id 0xFFFF are texts and frames that the code does not look up. The angle's label has
// an id of its own because UpdateTypeView greys it together with its edit.
const platform::ResourceRegistration kParkingBayResources({
    .dialogs = {{.id = CLbtccDlg::IDD,
                 .caption = kBayCaption,
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 361, 251},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     {CLbtccDlg::IDC_OBLIQUE, L"Button", L"斜式", kChild | WS_TABSTOP, {6, 6, 113, 83}},
                     {CLbtccDlg::IDC_PARALLEL, L"Button", L"平行式", kChild | WS_TABSTOP, {124, 6, 113, 83}},
                     {CLbtccDlg::IDC_RIGHT_ANGLE, L"Button", L"直角式", kChild | WS_TABSTOP, {242, 6, 113, 83}},
                     {0xFFFF, L"Button", L"参数", kChild | BS_GROUPBOX, {6, 94, 170, 130}},
                     {0xFFFF, L"Static", L"L：", kChild, {12, 108, 60, 8}},
                     {CLbtccDlg::IDC_EDIT_L, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {90, 106, 80, 12}},
                     {0xFFFF, L"Static", L"B：", kChild, {12, 126, 60, 8}},
                     {CLbtccDlg::IDC_EDIT_B, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP, {90, 124, 80, 12}},
                     {CLbtccDlg::IDC_ANGLE_LABEL, L"Static", L"倾斜角a：", kChild, {12, 144, 60, 8}},
                     {CLbtccDlg::IDC_EDIT_ANGLE,
                      L"Edit",
                      L"",
                      kChild | WS_BORDER | WS_TABSTOP,
                      {90, 142, 80, 12}},
                     {0xFFFF, L"Static", L"车位数量(个)：", kChild, {12, 162, 76, 8}},
                     {CLbtccDlg::IDC_EDIT_COUNT,
                      L"Edit",
                      L"",
                      kChild | WS_BORDER | WS_TABSTOP,
                      {90, 160, 80, 12}},
                     {0xFFFF, L"Button", L"更新设置", kChild | BS_GROUPBOX, {182, 94, 173, 130}},
                     {CLbtccDlg::IDC_SAVE_SECTION,
                      L"Button",
                      L"保存横断",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                      {188, 108, 80, 10}},
                     {CLbtccDlg::IDC_SECTION_PATH,
                      L"Edit",
                      L"",
                      kChild | WS_BORDER | ES_READONLY,
                      {188, 124, 140, 12}},
                     {CLbtccDlg::IDC_BROWSE_SECTION, L"Button", L"...", kChild, {330, 124, 18, 12}},
                     {CLbtccDlg::IDC_UPDATE,
                      L"Button",
                      L"关联更新",
                      kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                      {188, 144, 80, 10}},
                     {CLbtccDlg::IDC_UPDATE_SETTINGS,
                      L"Button",
                      L"设 置",
                      kChild | WS_TABSTOP,
                      {280, 142, 50, 14}},
                     {CLbtccDlg::IDC_DESIGN, L"Button", L"设计", kChild | WS_TABSTOP, {182, 230, 52, 14}},
                     {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {240, 230, 52, 14}},
                     {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {298, 230, 52, 14}}}}},
});

// Drops z before normalising. A vector with no length in plan comes back as zero instead of being
// divided by its length.
AcGeVector3d BayPlanUnit(const AcGeVector3d& v) {
    const AcGeVector3d flat(v.x, v.y, 0);
    return flat.length() > 0 ? flat.normal() : flat;
}

// Unsigned angle between the plan projections, from 0 to pi, so it tells "same way" from "opposite
// way" but not left from right. A vector without plan length gives 0, which the callers'
// comparisons with pi / 2 take as the same way.
double BayPlanAngle(const AcGeVector3d& a, const AcGeVector3d& b) {
    const AcGeVector3d one(a.x, a.y, 0), two(b.x, b.y, 0);
    if (one.length() <= 0 || two.length() <= 0) return 0;
    return one.angleTo(two);
}

// Turns counterclockwise for a positive angle and flattens the result: (1, 0) turned by pi / 2
// becomes (0, 1).
AcGeVector3d BayRotated(const AcGeVector3d& v, double angle) {
    return AcGeVector3d(v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle),
                        0);
}

// A copy of the line's properties between the points, added to the drawing.
AcDbObjectId BayLineLike(AcDbObjectId like, const AcGePoint3d& from, const AcGePoint3d& to) {
    // If the source line cannot be opened, the new line is still added, with default properties.
    auto* line = new AcDbLine(from, to);
    AcDbEntity* source = nullptr;
    if (acdbOpenObject(source, like, AcDb::kForRead) == Acad::eOk) {
        line->setPropertiesFrom(source);
        source->close();
    }
    AcDbObjectId id;
    // Until the add succeeds the line belongs to this function, hence the delete. Callers
    // recognise the failure by the null id.
    if (Tarvel::addToCurrentSpaceAndClose(line, id) != Acad::eOk) {
        delete line;
        return AcDbObjectId();
    }
    return id;
}

// A null pointer leaves that end where it is, which lets the oblique bay trim its back line first
// at one end and then at the other.
bool SetBayLinePoints(AcDbObjectId id, const AcGePoint3d* start, const AcGePoint3d* end) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) return false;
    if (start != nullptr) line->setStartPoint(*start);
    if (end != nullptr) line->setEndPoint(*end);
    line->close();
    return true;
}

// The foot is taken on the line extended without limit, so it may lie beyond the drawn ends, and
// trimming the line does not move it. If the line cannot be opened, the point itself comes back.
AcGePoint3d BayFootOnLine(AcDbObjectId id, const AcGePoint3d& point) {
    AcDbLine* line = nullptr;
    AcGePoint3d foot = point;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return foot;
    line->getClosestPointTo(point, foot, true);
    line->close();
    return foot;
}

// Gives 0 for a line that cannot be opened, so the builders' length test then refuses the bay.
double BayLineLength(AcDbObjectId id) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return 0;
    const double length = ge::planDistance(line->startPoint(), line->endPoint());
    line->close();
    return length;
}

// The fillet rule: the nominal radius unless the largest radius that fits
// is known and not larger, then that less the margin. Both curves are
// picked at their ends away from the corner where they meet. The host
// FILLET makes the arc (the curves meet at their ends, where the kerb
// fillet does not round them); `endOne` is its end on the first curve.
bool BayFillet(AcDbObjectId one, AcDbObjectId two, const AcGePoint3d& corner, double nominal, AcDbObjectId& arc,
               AcGePoint3d& endOne, AcGePoint3d& endTwo) {
    AcGePoint3d pickOne = corner, pickTwo = corner;
    FarEndOfCurve(one, corner, pickOne);
    FarEndOfCurve(two, corner, pickTwo);
    // With nominal 9, a largest radius of 12 gives 9, a largest of 7 gives 6.9 and a largest of
    // exactly 9 gives 8.9. If the largest is not known, 9 is tried as it is.
    double radius = nominal;
    double largest = 0;
    if (GetMaxFilletRadius(one, pickOne, two, pickTwo, largest))
        radius = largest > nominal ? nominal : largest - kBayRadiusMargin;
    if (!HostFilletCurves(one, pickOne, two, pickTwo, radius, arc)) return false;
    AcDbArc* made = nullptr;
    if (acdbOpenObject(made, arc, AcDb::kForRead) != Acad::eOk) return false;
    made->getStartPoint(endOne);
    made->getEndPoint(endTwo);
    made->close();
    // An arc runs counterclockwise whatever the order of the two curves, so its start may lie on
    // the second one. The end nearer to the first curve is made endOne, because callers take
    // stakes and marks from a particular end.
    if (ge::planDistance(ClosestPointOnCurve(one, endTwo), endTwo) <
        ge::planDistance(ClosestPointOnCurve(one, endOne), endOne))
        std::swap(endOne, endTwo);
    return true;
}

} // namespace

// The bay being built: the picked board line and what it holds so far.
struct CLbtccDlg::Bay {
    AcDbObjectId picked;
    // The pick is kept as clicked and p0 is its foot on the line; s0 and s1 are the line's own
    // ends, in its drawn order.
    AcGePoint3d pick, side, s0, s1;
    // Plan unit vectors: d runs from s0 to s1, v is d or its opposite and points the way the bay
    // grows, and w is square to the line on the side where the bay lies.
    AcGeVector3d d, v, w;
    bool forward = true;
    AcGePoint3d back, ahead; // the board-line ends behind and ahead of the bay
    AcGePoint3d p0;
    // The back line, also the first entry of made. It is held separately because the builders trim
    // it and a refused bay erases it.
    AcDbObjectId offset;
    // Pieces that get the layer and the string once the bay is built. A builder that erases a
    // piece listed here must also take it out.
    AcDbObjectIdArray made;
    AcGePoint3d start, end; // the bay's start and end points on the edge
    // l is how far the back line stands from the board line; b is the stall step along the road in
    // the oblique and right-angle bays. The angle is in radians here, while the dialog holds
    // degrees.
    double l = 0, b = 0, angle = 0;
    int n = 0;
};

int ParkingBayFn() {
    return ShowForChosenRoad<CLbtccDlg>();
}

BEGIN_MESSAGE_MAP(CLbtccDlg, CAcUiDialog)
ON_BN_CLICKED(CLbtccDlg::IDC_OBLIQUE, &CLbtccDlg::OnOblique)
ON_BN_CLICKED(CLbtccDlg::IDC_PARALLEL, &CLbtccDlg::OnParallel)
ON_BN_CLICKED(CLbtccDlg::IDC_RIGHT_ANGLE, &CLbtccDlg::OnRightAngle)
ON_BN_CLICKED(CLbtccDlg::IDC_SAVE_SECTION, &CLbtccDlg::OnSaveSection)
ON_BN_CLICKED(CLbtccDlg::IDC_UPDATE, &CLbtccDlg::OnUpdateSwitch)
ON_BN_CLICKED(CLbtccDlg::IDC_UPDATE_SETTINGS, &CLbtccDlg::OnUpdateSettings)
ON_BN_CLICKED(CLbtccDlg::IDC_BROWSE_SECTION, &CLbtccDlg::OnBnClickedBrowseSection)
ON_BN_CLICKED(CLbtccDlg::IDC_DESIGN, &CLbtccDlg::OnBnClickedDesign)
END_MESSAGE_MAP()

CLbtccDlg::CLbtccDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CLbtccDlg::~CLbtccDlg() = default;

void CLbtccDlg::LoadDialogData() {
    DWORD type = 0;
    // The type indexes the arrays in UpdateTypeView, so a stored value above kRightAngle is not
    // accepted and falls back to the oblique bay, as a missing one does.
    m_eType = GetDialogData(L"m_eType", type) && type <= kRightAngle ? static_cast<int>(type) : kOblique;
    const struct {
        const wchar_t* key;
        CSuperEdit* edit;
        const wchar_t* fallback;
    } edits[] = {{L"m_Edit_L", &m_editL, L"3"},
                 {L"m_Edit_B", &m_editB, L"3"},
                 {L"m_Edit_Angle", &m_editAngle, L"60"},
                 {L"m_Edit_ParkingCount", &m_editCount, L"2"}};
    for (const auto& e : edits) {
        CString text;
        // A blank that was saved counts as missing: an empty count comes back as 2.
        if (!GetDialogData(e.key, text) || text.IsEmpty()) text = e.fallback;
        e.edit->SetWindowText(text);
    }
    LoadFacilitySwitches(*this, m_bSaveSection, m_bUpdate, m_strSectionPath);
}

void CLbtccDlg::SaveDialogData() {
    SetDialogData(L"m_eType", static_cast<DWORD>(m_eType));
    const struct {
        const wchar_t* key;
        CSuperEdit* edit;
    } edits[] = {{L"m_Edit_L", &m_editL},
                 {L"m_Edit_B", &m_editB},
                 {L"m_Edit_Angle", &m_editAngle},
                 {L"m_Edit_ParkingCount", &m_editCount}};
    for (const auto& e : edits) {
        CString text;
        e.edit->GetWindowText(text);
        // The angle is the one field filled in before saving. The other three are stored as typed,
        // and LoadDialogData replaces their blanks on the next opening.
        if (e.edit == &m_editAngle && text.IsEmpty()) text = L"60";
        SetDialogData(e.key, text);
    }
    KeepFacilitySwitches(*this, m_staked, m_bSaveSection, m_bUpdate, m_strSectionPath);
}

BOOL CLbtccDlg::OnInitDialog() {
    // CAcUiDialog keeps saved values under this name, so it must be set before LoadDialogData
    // reads them.
    SetDialogName(L"planworks:CLbtccDlg");
    CAcUiDialog::OnInitDialog();
    // The edits must be attached to their windows before limits and texts can be set, so these
    // calls come ahead of LoadDialogData.
    m_editL.SubclassDlgItem(IDC_EDIT_L, this);
    m_editB.SubclassDlgItem(IDC_EDIT_B, this);
    m_editAngle.SubclassDlgItem(IDC_EDIT_ANGLE, this);
    m_editCount.SubclassDlgItem(IDC_EDIT_COUNT, this);
    m_editL.SetInputFloat(2, 0, 99999, 0, 0, nullptr);
    m_editB.SetInputFloat(10, 0, 99999, 0, 0, nullptr);
    m_editAngle.SetInputFloat(0, 0, 99999, 0, 0, nullptr);
    m_editCount.SetInputInt(1, 1, 99999, 0, 0, nullptr);
    LoadDialogData();
    // Follows the loading because title, focus and the angle's state are derived from m_eType.
    UpdateTypeView();

    m_staked = LoadFacilityRoad(m_centreLine, m_stake, m_stakeCode, m_chains);
    // OK stays disabled until a design run has drawn a bay.
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    ShowFacilitySwitches(*this, kBaySwitches, m_staked, m_stakeCode, m_bSaveSection, m_bUpdate, m_strSectionPath);
    return TRUE;
}

// Both arrays are indexed by m_eType and must keep the order oblique, parallel, right angle; a new
// type needs an entry in each. The angle is greyed for the other two types because BuildOblique
// alone uses it.
void CLbtccDlg::UpdateTypeView() {
    const bool oblique = m_eType == kOblique;
    if (CWnd* label = GetDlgItem(IDC_ANGLE_LABEL)) label->EnableWindow(oblique);
    m_editAngle.EnableWindow(oblique);
    static const wchar_t* const names[] = {L"（斜式）", L"（平行式）", L"（直角式）"};
    SetWindowText(CString(kBayCaption) + names[m_eType]);
    const int buttons[] = {IDC_OBLIQUE, IDC_PARALLEL, IDC_RIGHT_ANGLE};
    if (CWnd* chosen = GetDlgItem(buttons[m_eType])) chosen->SetFocus();
}

// Choosing a type draws nothing; the drawing starts with the design button, which reads m_eType
// then.
void CLbtccDlg::ChooseType(int type) {
    m_eType = type;
    UpdateTypeView();
}

void CLbtccDlg::OnOblique() {
    ChooseType(kOblique);
}

void CLbtccDlg::OnParallel() {
    ChooseType(kParallel);
}

void CLbtccDlg::OnRightAngle() {
    ChooseType(kRightAngle);
}

void CLbtccDlg::ReadSwitches() {
    ReadFacilitySwitches(*this, kBaySwitches, m_bSaveSection, m_bUpdate, m_strSectionPath);
}

void CLbtccDlg::OnSaveSection() {
    ReadSwitches();
}

void CLbtccDlg::OnUpdateSwitch() {
    ReadSwitches();
}

void CLbtccDlg::OnUpdateSettings() {
    CDynUpdate update;
    update.ShowDynUpdateUI(this);
}

void CLbtccDlg::OnBnClickedBrowseSection() {
    BrowseFacilitySection(*this, IDC_SECTION_PATH, m_strSectionPath);
}

void CLbtccDlg::OnBnClickedDesign() {
    DesignParkingBays();
}

void CLbtccDlg::DesignParkingBays() {
    ReadSwitches();
    double angle = 0;
    m_editAngle.GetWindowValue(angle);
    // The angle is tested for the oblique bay alone. At 0 the stall lines would run parallel to
    // the back line and not meet it. The return comes before SaveDialogData, so a refused angle is
    // not stored.
    if (m_eType == kOblique && angle <= kBayLeastAngle) {
        MessageBox(L"输入的倾斜角a无效，请重新输入！", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        m_editAngle.SetFocus();
        return;
    }
    SaveDialogData();
    // The dialog is modal, so it has to give way to the editor while points are picked and come
    // back afterwards; the two calls must stay paired.
    BeginEditorCommand();
    m_drawn = DrawParkingBays();
    CompleteEditorCommand();
    if (m_drawn)
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
}

// Draws one bay per pass until the pick is cancelled, and returns whether a bay was built. Sizes
// are read once, so they hold for the whole run; a non-positive L or B, or a count below 1, ends
// it before the first prompt.
bool CLbtccDlg::DrawParkingBays() {
    Bay bay;
    m_editL.GetWindowValue(bay.l);
    m_editB.GetWindowValue(bay.b);
    m_editAngle.GetWindowValue(bay.angle);
    bay.angle *= std::numbers::pi / 180;
    double count = 0;
    m_editCount.GetWindowValue(count);
    bay.n = static_cast<int>(std::lround(count));
    if (bay.l <= 0 || bay.b <= 0 || bay.n < 1) return false;

    bool done = false;
    // The number of undo marks at the start is the floor for the U keyword. If it was 3 and two
    // picks raised it to 5, U works twice and the third time prints that everything is undone, so
    // work from before this run is not touched.
    const int marks = KV::GetCADIntVar(L"UNDOMARKS");
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE", 8, kBayLayer, 0));
    for (;;) {
        Tarvel::CAcUiPrEntity pick(L"车港起点位置", L"U", filter.get());
        pick.setAllowNone(true);
        const Tarvel::CAcUiPrBase::Status status = pick.go();
        if (status == Tarvel::CAcUiPrBase::kKeyWord) {
            if (KV::GetCADIntVar(L"UNDOMARKS") > marks)
                KV::UndoB();
            else
                acutPrintf(L"\n 已全部回退!");
            continue;
        }
        // An empty answer just repeats the prompt; leaving the loop takes a status such as cancel.
        if (status == Tarvel::CAcUiPrBase::kNone) continue;
        if (status != Tarvel::CAcUiPrBase::kNormal) break;
        // Set before anything is drawn for this pick, so that one U takes back the whole bay with
        // all its pieces.
        KV::UndoM();
        // A fresh copy per pick: the sizes carry over, while the list of pieces starts empty.
        Bay next = bay;
        next.picked = pick.objectId();
        next.pick = pick.pickPoint();
        Tarvel::CAcUiPrPoint side(L"点示车港方位", nullptr, next.pick);
        if (side.go() != Tarvel::CAcUiPrBase::kNormal) continue;
        next.side = side.value();

        CString tag;
        // Read now because the parallel and oblique builders erase the picked line.
        OxData(next.picked).GetxData(kBayXdataApp, 1000, tag);
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, next.picked, AcDb::kForRead) != Acad::eOk) {
            acutPrintf(L"\n所选择的实体无效，请重新选择！");
            continue;
        }
        next.s0 = line->startPoint();
        next.s1 = line->endPoint();
        line->close();

        const AcGeVector3d toSide = next.side - next.pick;
        next.d = BayPlanUnit(next.s1 - next.s0);
        // The side point decides two things at once. For a line from (0, 0) to (100, 0) picked at
        // (40, 0) with the side point (45, -3), toSide is (5, -3): 31 degrees from d, so v = (1,
        // 0). The normal (0, 1) is 121 degrees away, so w is turned to (0, -1).
        next.forward = BayPlanAngle(toSide, next.d) <= std::numbers::pi / 2;
        next.v = next.forward ? next.d : -next.d;
        next.w = BayRotated(next.d, std::numbers::pi / 2);
        if (BayPlanAngle(toSide, next.w) > std::numbers::pi / 2) next.w = -next.w;
        next.back = next.forward ? next.s0 : next.s1;
        next.ahead = next.forward ? next.s1 : next.s0;
        next.p0 = ClosestPointOnCurve(next.picked, next.pick);
        next.start = next.p0;
        // The back line starts opposite p0 and is drawn far too long on purpose: with l = 3 and n
        // = 2 it is 4 * 2 + 1800 = 1808 long. The builder then cuts it where the bay's ends turn
        // out to meet it.
        next.offset =
            BayLineLike(next.picked, next.p0 + next.w * next.l,
                        next.p0 + next.v * ((next.l + 1) * next.n + kBayBackReach) + next.w * next.l);
        if (next.offset.isNull()) continue;
        next.made.append(next.offset);
        CurvePub::MarkExtractPoint(next.offset, CurvePub::kExtractBothPoints);

        bool built = false;
        switch (m_eType) {
        case kRightAngle:
            built = BuildRightAngle(next);
            break;
        case kParallel:
            built = BuildParallel(next);
            break;
        default:
            built = BuildOblique(next);
            break;
        }
        // A builder that returns false has already erased the back line through AbandonBay, so
        // nothing remains to be tagged.
        if (!built) continue;

        // The new pieces take over the string of the line they replace, and the arcs go to the
        // same layer as the lines.
        for (const AcDbObjectId id : next.made) {
            OxData(id).SetxData(kBayXdataApp, 1000, tag, 0);
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
            entity->setLayer(kBayLayer);
            entity->close();
        }
        done = true;
        if (m_staked && next.made.length() > 1) RecordBayRange(next);
    }
    return done;
}

// Writes nothing if either end of the bay has no stake on the road.
void CLbtccDlg::RecordBayRange(const Bay& bay) {
    double from = 0, to = 0;
    if (!m_stake.Pt_GetZh(bay.start, from) || !m_stake.Pt_GetZh(bay.end, to)) return;
    AcArray<CStakeRange> ranges;
    ranges.append(CStakeRange(from, to));
    RefreshSectionRanges(m_stakeCode, m_strSectionPath, ranges, CDynUpdate::eTingCheChang, false, false);
}

namespace {

// A bay that does not fit: the message, the back line erased; false.
bool AbandonBay(CLbtccDlg::Bay& bay, const wchar_t* message) {
    acutPrintf(message);
    Tarvel::eraseEntity(bay.offset);
    // At this point the back line is still the sole entry, so the list is emptied along with it.
    bay.made.removeAll();
    return false;
}

} // namespace

bool CLbtccDlg::BuildRightAngle(Bay& bay) {
    // Two rounded ends of 9 along the edge, the stalls between them and 0.5 to spare: n = 2 and b
    // = 3 need 2 * 3 + 2 * 9 + 0.5 = 24.5.
    const double length = bay.n * bay.b + 2 * kBayRadius + 0.5;
    if (length > BayLineLength(bay.picked)) return AbandonBay(bay, L"\n所选道路太短!");
    // The line may be long enough as a whole and still too short from p0 on in the chosen
    // direction, hence a second test with its own message.
    if (!IsPointAlongWithinCurve(bay.picked, bay.p0, bay.v, length))
        return AbandonBay(bay, L"\n所选方向上版块线太短，无法构建出所要求的路边停车场!");
    bay.end = bay.p0 + bay.v * length;
    // Each end is a quarter circle leaving the edge along the road and arriving square to it. With
    // p0 = (0, 0), v = (1, 0), w = (0, 1) and length 24.5, q1 is (9, 9) and q2 is (15.5, 9), which
    // leaves 6.5 between them for two stalls of 3.
    const AcGePoint3d q1 = bay.p0 + bay.v * kBayRadius + bay.w * kBayRadius;
    const AcGePoint3d q2 = bay.end - bay.v * kBayRadius + bay.w * kBayRadius;
    AcDbObjectId a1, a2;
    if (!DrawTangentArc(bay.p0, q1, bay.v, kBayRadius, a1) || !DrawTangentArc(bay.end, q2, -bay.v, kBayRadius, a2))
        return AbandonBay(bay, L"\n所选道路太短!");
    bay.made.append(a1);
    bay.made.append(a2);
    // A back line nearer than the radius crosses the quarter circles before they end. At l = 3 the
    // crossing lies 6.71 along the edge from p0, since 9 * 9 - 6 * 6 = 45, and both arcs are cut
    // there.
    if (bay.l < kBayRadius) {
        AcGePoint3d x1, x2;
        if (IntersectCurveWithLine(a1, bay.offset, x1) > 0 && IntersectCurveWithLine(a2, bay.offset, x2) > 0) {
            // The trim gets copies, which leaves x1 and x2 as they are for the arc ends below.
            AcGePoint3d f1 = x1, f2 = x2;
            TrimLineToFeet(bay.offset, f1, f2);
            MoveArcEnd(a1, bay.p0, x1);
            MoveArcEnd(a2, bay.end, x2);
            CurvePub::MarkExtractPoint(a1, CurvePub::kExtractNoPoint);
            CurvePub::MarkExtractPoint(a2, CurvePub::kExtractNoPoint);
        }
    } else {
        // From 9 on, the arcs stay whole and straight joins carry on from q1 and q2 to the back
        // line.
        AcGePoint3d f1 = BayFootOnLine(bay.offset, q1), f2 = BayFootOnLine(bay.offset, q2);
        TrimLineToFeet(bay.offset, f1, f2);
        // The feet are taken anew from q1 and q2, so each join ends opposite its own arc whatever
        // the trim did to f1 and f2.
        const AcDbObjectId j1 = BayLineLike(bay.picked, q1, BayFootOnLine(bay.offset, q1));
        const AcDbObjectId j2 = BayLineLike(bay.picked, q2, BayFootOnLine(bay.offset, q2));
        bay.made.append(j1);
        bay.made.append(j2);
        MarkCurveExtractEnd(a1, true, q1);
        MarkCurveExtractEnd(a2, true, q2);
        MarkCurveExtractEnd(j1, true, q1);
        MarkCurveExtractEnd(j2, true, q2);
    }
    // Comes last because the length tests and the copied properties above need the picked line
    // whole.
    SplitLineBetween(bay.picked, bay.p0, bay.end, bay.made);
    return true;
}

bool CLbtccDlg::BuildParallel(Bay& bay) {
    // Tangent length of a radius 9 fillet where the direction turns by 30 degrees: 9 * tan 15 =
    // 2.41.
    const double lead = kBayRadius * std::tan(std::numbers::pi / 12);
    // Run of the slanted end along the edge. With l = b = 3 it goes 5.196 along and 3 across, a
    // slope of 30 degrees.
    const double taper = 1.732 * bay.b;
    // With n = 2 and l = b = 3 this is 4.82 + 6 + 10.69 + 2.1 = 23.62. The far corner a4 lies at
    // 20.85 and its fillet reaches 2.41 further, to 23.27, so the bay fits within the tested
    // length.
    const double length = std::tan(std::numbers::pi / 12) * 2 * kBayRadius + bay.n * bay.l + 3.564 * bay.b + 2.1;
    if (length > BayLineLength(bay.picked)) return AbandonBay(bay, L"\n所选道路太短!");
    // The edge must also run on for 10 behind p0, where the first fillet needs a piece of it.
    if (!IsPointAlongWithinCurve(bay.picked, bay.p0, bay.v, length) ||
        !IsPointAlongWithinCurve(bay.picked, bay.p0, -bay.v, 10))
        return AbandonBay(bay, L"\n所选方向上版块线太短，无法构建出所要求的路边停车场!");
    const AcGePoint3d a1 = bay.p0 + bay.v * (lead + 0.05);
    const AcGePoint3d a2 = a1 + bay.v * taper;
    const AcGePoint3d a3 = a2 + bay.v * (bay.n * bay.l + 2);
    const AcGePoint3d a4 = a3 + bay.v * taper;
    AcGePoint3d f2 = BayFootOnLine(bay.offset, a2), f3 = BayFootOnLine(bay.offset, a3);
    TrimLineToFeet(bay.offset, f2, f3);
    // Taken again after the trim, so that f2 surely belongs to a2 and f3 to a3 when the ends are
    // drawn.
    f2 = BayFootOnLine(bay.offset, a2);
    f3 = BayFootOnLine(bay.offset, a3);
    // One end of the bay: the edge to the taper's corner, the taper to the back line.
    const auto end = [&](const AcGePoint3d& from, const AcGePoint3d& corner, const AcGePoint3d& foot,
                         AcGePoint3d& onEdge) {
        const AcDbObjectId edge = BayLineLike(bay.picked, from, corner);
        const AcDbObjectId taperLine = BayLineLike(bay.picked, corner, foot);
        bay.made.append(edge);
        bay.made.append(taperLine);
        AcDbObjectId arc;
        AcGePoint3d t1, t2;
        // BayFillet returns the end on its first curve first, so t1 lies on the edge and becomes
        // the bay's start or end. Without a fillet the corner stays sharp and onEdge keeps the
        // value it came with.
        if (BayFillet(edge, taperLine, corner, kBayRadius, arc, t1, t2)) {
            bay.made.append(arc);
            onEdge = t1;
            const double d1 = ge::planDistance(ClosestPointOnCurve(bay.picked, t1), t1);
            const double d2 = ge::planDistance(ClosestPointOnCurve(bay.picked, t2), t2);
            MarkCurveExtractEnd(arc, true, d1 <= d2 ? t1 : t2);
        }
        AcDbObjectId inner;
        AcGePoint3d u1, u2;
        if (BayFillet(taperLine, bay.offset, foot, kBayRadius, inner, u1, u2)) {
            bay.made.append(inner);
            MarkCurveExtractEnd(inner, true, u1);
        }
        CurvePub::MarkExtractPoint(taperLine, CurvePub::kExtractBothPoints);
    };
    end(bay.back, a1, f2, bay.start);
    // Set beforehand so that the stake range still has an end if the second outer fillet is not
    // made.
    bay.end = a4;
    end(bay.ahead, a4, f3, bay.end);
    // Erased only now because both ends copied its properties and measured distances to it. The
    // two edge pieces take its place outside the bay.
    Tarvel::eraseEntity(bay.picked);
    return true;
}

bool CLbtccDlg::BuildOblique(Bay& bay) {
    const double h = bay.angle / 2;
    const double length = kBayRadius * std::tan(h) + bay.n * bay.b + 1 + kBayLastRadius * std::atan(h);
    if (length > BayLineLength(bay.picked)) return AbandonBay(bay, L"\n所选道路太短!");
    if (!IsPointAlongWithinCurve(bay.picked, bay.p0, bay.v, length))
        return AbandonBay(bay, L"\n所选方向上版块线太短，无法构建出所要求的路边停车场!");
    // The stalls lean forward along v and towards the bay's side. With v = (1, 0), w = (0, -1) and
    // 60 degrees, the first try (0.5, 0.866) is 150 degrees from w, so the opposite turn (0.5,
    // -0.866) is used.
    AcGeVector3d u = BayRotated(bay.v, bay.angle);
    if (BayPlanAngle(u, bay.w) > std::numbers::pi / 2) u = BayRotated(bay.v, -bay.angle);
    const AcGePoint3d o = bay.p0 + bay.v * 6;
    const AcDbObjectId edgeBefore = BayLineLike(bay.picked, bay.back, o);
    const AcDbObjectId firstStall = BayLineLike(bay.picked, o, o + u * kBayStallReach);
    bay.made.append(edgeBefore);
    bay.made.append(firstStall);
    AcDbObjectId firstArc;
    AcGePoint3d t1, t2;
    AcGePoint3dArray tangents;
    AcGePoint3d q;
    AcDbObjectIdArray asLine;
    const bool filleted = BayFillet(edgeBefore, firstStall, o, kBayRadius, firstArc, t1, t2);
    if (filleted) {
        bay.made.append(firstArc);
        tangents.append(t1);
        tangents.append(t2);
        asLine.append(firstArc);
    }
    // A shallow bay ends inside the fillet. At 60 degrees an arc of radius 9 climbs 9 * (1 - cos
    // 60) = 4.5 off the edge, so with l = 3 the back line cuts the arc and the stall line is
    // dropped, also from made. With l = 6 the stall line remains and is trimmed to the back line.
    if (filleted && IntersectCurveWithLine(firstArc, bay.offset, q) > 0) {
        MoveArcEnd(firstArc, t1, q);
        Tarvel::eraseEntity(firstStall);
        bay.made.remove(firstStall);
    } else {
        // Also reached when the fillet failed; q is then where the stall line, starting at the
        // sharp corner, meets the back line.
        q = IntersectLineThroughPoints(bay.offset, o, o + u * kBayStallReach);
        SetBayLinePoints(firstStall, nullptr, &q);
        asLine.append(firstStall);
    }
    CurvePub::MarkEntsAsLine(asLine);
    // The back line was drawn along v, so its start is the near end and moves to q. Its far end
    // follows at n * b + 1 from there, 7 for two stalls of 3.
    SetBayLinePoints(bay.offset, &q, nullptr);
    const AcGePoint3d e = BayFootOnLine(bay.offset, q + bay.v * (bay.n * bay.b + 1));
    SetBayLinePoints(bay.offset, nullptr, &e);
    // The last stall line runs parallel to the first, from e back to the edge. At 60 degrees and l
    // = 3 it meets the edge 1.73 nearer to the start than the point opposite e.
    const AcGePoint3d t = IntersectLineThroughPoints(bay.picked, e, e + u * kBayStallReach);
    const AcDbObjectId lastStall = BayLineLike(bay.picked, e, t);
    const AcDbObjectId edgeAfter = BayLineLike(bay.picked, t, bay.ahead);
    bay.made.append(lastStall);
    bay.made.append(edgeAfter);
    AcDbObjectId lastArc;
    AcGePoint3d l1, l2;
    if (BayFillet(lastStall, edgeAfter, t, kBayLastRadius, lastArc, l1, l2)) {
        bay.made.append(lastArc);
        AcDbObjectIdArray asLine;
        asLine.append(lastArc);
        asLine.append(lastStall);
        CurvePub::MarkEntsAsLine(asLine);
        bay.end = l2;
        tangents.append(l1);
        tangents.append(l2);
    }
    tangents.append(q);
    tangents.append(e);
    AcGePoint3dArray onEdge;
    for (const AcGePoint3d& p : tangents)
        onEdge.append(BayFootOnLine(bay.picked, p));
    // The points lie on one straight line, so sorting by x puts them in order unless the line is
    // nearly upright; then y is used. The first two points decide this.
    const int axis = onEdge.length() > 1 && std::fabs(onEdge[0].x - onEdge[1].x) <= kBaySortAxisGap ? 1 : 0;
    SortPointsByAxis(onEdge, axis);
    if (!onEdge.isEmpty()) {
        // Sorting may have put the far end first, as when the bay runs towards smaller x. The
        // order is then turned so that the first point, the bay's start, is the one nearer to p0.
        if (ge::planDistance(onEdge.last(), bay.p0) < ge::planDistance(onEdge.first(), bay.p0)) onEdge.reverse();
        bay.start = onEdge.first();
    }
    // Must follow the projections above: BayFootOnLine opens this line and would hand back
    // unprojected points without it.
    Tarvel::eraseEntity(bay.picked);
    return true;
}

void CLbtccDlg::OnOK() {
    ReadSwitches();
    // The section file is refreshed for a staked road with a drawn bay; otherwise OK just closes
    // the dialog. The switches are read first so that the refresh uses their present state.
    if (m_staked && m_drawn) {
        UpdateSectionFile();
        m_drawn = false;
    }
    CAcUiDialog::OnOK();
}

void CLbtccDlg::UpdateSectionFile() {
    RefreshPendingFacilityRanges(m_stakeCode, m_strSectionPath, CDynUpdate::eTingCheChang, m_bSaveSection, m_bUpdate,
                                 m_refreshTarget);
}

} // namespace planworks
