// Marks along roads: the direction arrow, the road name in its circle and
// the section line.
#include "rampmarks/labels/roadmarks.h"

#include "labelframe.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curves/curvecollect.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/roadtol.h"

#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "drafting/settings.h"
#include "editorkit/prompts.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector3d.h"
#include "hostui/hostwnd.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <cmath>

namespace rampmarks {
namespace {

using ge::kPi;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kRadio;
using DirDlg = CDimRoadDirectionDlg;
using SectionDlg = CDimSectionLineDlg;

// The nearest element wins only when nearer by more than this.
constexpr double kNearerBy = 0.0001;
// The arrow's outline in its own frame (x along the arrow, y to its left),
// drawing units at every scale; the text starts this far ahead of the foot.
constexpr double kArrowOutline[][2] = {{0, 0},  {0, 1.25},    {2.5, 1.25},  {2.5, 2.5}, {5, 0},
                                       {2.5, -2.5}, {2.5, -1.25}, {0, -1.25}, {0, 0}};
// The tip of the outline lies 5 units ahead of the foot, so the text begins 1.25 units beyond the
// tip.
constexpr double kArrowTextAhead = 6.25;
constexpr const wchar_t* kMarks[] = {L"Ⅰ", L"Ⅱ", L"Ⅲ", L"Ⅳ", L"Ⅴ", L"Ⅵ", L"Ⅶ", L"Ⅷ", L"Ⅸ", L"Ⅹ", L"Ⅺ", L"Ⅻ"};

platform::ResourceTable MarkTemplates() {
    platform::DialogTemplate direction{.id = DirDlg::IDD,
                                       .caption = L"标注道路方向标",
                                       .style = platform::dialogstyle::kModal,
                                       .rect = {0, 0, 200, 110},
                                       .fontName = L"宋体",
                                       .fontSize = 9};
    // WS_GROUP on the first button of each radio pair starts a new group; without it the four
    // radio buttons would count as one set for the keyboard and for automatic checking.
    direction.controls = {
        {0xFFFF, L"Static", L"标注文字：", kChild, {8, 10, 44, 8}},
        {DirDlg::IDC_TEXT, L"Edit", L"", kEdit, {54, 8, 138, 12}},
        {0xFFFF, L"Button", L"箭头方向", kGroup, {6, 26, 92, 50}},
        {DirDlg::IDC_TO_START, L"Button", L"指向起点", kRadio | WS_GROUP, {12, 40, 70, 10}},
        {DirDlg::IDC_TO_END, L"Button", L"指向终点", kRadio, {12, 56, 70, 10}},
        {0xFFFF, L"Button", L"文字方向", kGroup, {102, 26, 92, 50}},
        {DirDlg::IDC_ALONG, L"Button", L"与路线平行", kRadio | WS_GROUP, {108, 40, 70, 10}},
        {DirDlg::IDC_ACROSS, L"Button", L"与路线垂直", kRadio, {108, 56, 70, 10}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {80, 88, 50, 14}},
        {IDCANCEL, L"Button", L"退出", kButton, {140, 88, 50, 14}},
    };
    platform::DialogTemplate section{.id = SectionDlg::IDD,
                                     .caption = L"标剖面线",
                                     .style = platform::dialogstyle::kModal,
                                     .rect = {0, 0, 200, 150},
                                     .fontName = L"宋体",
                                     .fontSize = 9};
    // CBS_SIMPLE keeps the list open under an edit field, so a mark can be typed as well as
    // chosen. CBS_SORT lets the box decide where an added string goes, so its row must be taken
    // from the box and not from the order of adding.
    section.controls = {
        {SectionDlg::IDC_PICTURE, L"Static", L"", kChild | SS_BITMAP, {8, 8, 90, 110}},
        {0xFFFF, L"Static", L"输入或者选择文字:", kChild, {104, 8, 90, 8}},
        {SectionDlg::IDC_MARK, L"ComboBox", L"", kChild | WS_TABSTOP | WS_VSCROLL | CBS_SIMPLE | CBS_SORT,
         {104, 20, 90, 98}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {80, 130, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {140, 130, 50, 14}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(direction));
    table.dialogs.push_back(std::move(section));
    return table;
}

// Built when the module's static objects are initialised. Both dialog constructors and the
// commands that open them take their resource module from here, so no dialog may be created before
// that.
const platform::ResourceRegistration kMarkResources(MarkTemplates());

// Value 0 checks the first button and 1 the second; any other value leaves both clear. ReadRadio
// is the inverse.
void ShowRadio(CWnd& dialog, int first, int second, int value) {
    dialog.CheckDlgButton(first, value == 0 ? BST_CHECKED : BST_UNCHECKED);
    dialog.CheckDlgButton(second, value == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// With neither button checked the current value is handed back, so a setting that ShowRadio could
// not display survives an OK unchanged.
int ReadRadio(const CWnd& dialog, int first, int second, int current) {
    if (dialog.IsDlgButtonChecked(first) == BST_CHECKED) return 0;
    if (dialog.IsDlgButtonChecked(second) == BST_CHECKED) return 1;
    return current;
}

// A point from the host's prompt; false for anything but a point.
bool AskPoint(const wchar_t* prompt, AcGePoint3d& point, const AcGePoint3d* from = nullptr) {
    Tarvel::CAcUiPrPoint ask(prompt, nullptr);
    ask.setAllowNone(true);
    if (from != nullptr) {
        ask.setBasePt(*from);
        ask.setUseDashedLine(true);
    }
    // The point is written only on a normal answer. After Enter or a cancel the caller's variable
    // still holds its old value, so callers must test the result before they use it.
    if (ask.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    point = ask.value();
    return true;
}

void Group(AcDbObjectIdArray& ids) {
    AcDbObjectId group;
    DL::CreateGroup(ids, nullptr, group);
}

} // namespace

// --- road direction -----------------------------------------------------------

int RoadDirectionFn() {
    // The Lisp result is set first, so that each early return below leaves the same nil behind.
    acedRetNil();
    EchoOff echo;
    AcDbObjectId road;
    if (!PickCentreLine(L"\n 回车不选 / 选择道路中心线:", L"\n 提示：没选中道路中心线实体,请重选。", road)) return RTNORM;
    CArray<HhQx::CQxData, const HhQx::CQxData&> curves;
    CString stakeCode;
    // A road with a stake code is read under its own application name: code "A" gives "DOZI_A". If
    // that read fails the command stops; it does not fall back to the reading without stakes,
    // which is for roads with no code.
    if (DL::GetRoadStakeCode(road, stakeCode) && !stakeCode.IsEmpty()) {
        if (!HhQx::GetQxDataArr_DefineZh(road, curves, L"DOZI_" + stakeCode)) {
            acutPrintf(L"\n 提示：无法提取道路信息,请检查桩号信息是否被破坏。");
            return RTNORM;
        }
    } else if (!HhQx::GetQxDataArr_NoDefineZh(road, curves, true)) {
        acutPrintf(L"\n 提示：无法提取道路信息,请重试。");
        return RTNORM;
    }
    // The override must outlive DoModal, since the dialog's resources are looked up while it
    // stands; its destructor ends it on return.
    CAcModuleResourceOverride resources(kMarkResources.Module());
    CDimRoadDirectionDlg dialog;
    // The records have to be in place before DoModal, because OnOK calls DrawAt while DoModal is
    // still running.
    dialog.m_curves.Copy(curves);
    dialog.DoModal();
    return RTNORM;
}

CDimRoadDirectionDlg::CDimRoadDirectionDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kMarkResources.Module()) {}

CDimRoadDirectionDlg::~CDimRoadDirectionDlg() = default;

// Only the text goes through data exchange. The two radio pairs are set and read by hand with
// ShowRadio and ReadRadio.
void CDimRoadDirectionDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEXT, m_strDimText);
}

BOOL CDimRoadDirectionDlg::OnInitDialog() {
    // The name comes first because the dialog data read below is stored under it.
    SetDialogName(L"rampmarks:CDimRoadDirectionDlg");
    CAcUiDialog::OnInitDialog();
    CString text;
    // Each setting is taken over only if it was stored earlier; otherwise the member keeps the
    // value it was constructed with.
    if (GetDialogData(L"m_strDimText", text)) m_strDimText = text;
    DWORD value = 0;
    if (GetDialogData(L"m_nFaceStart", value)) m_nFaceStart = static_cast<int>(value);
    if (GetDialogData(L"m_nParalleRoad", value)) m_nParalleRoad = static_cast<int>(value);
    // This copies the member into the edit field, so it has to follow the loading of the stored
    // text.
    UpdateData(FALSE);
    ShowRadio(*this, IDC_TO_START, IDC_TO_END, m_nFaceStart);
    ShowRadio(*this, IDC_ALONG, IDC_ACROSS, m_nParalleRoad);
    return TRUE;
}

void CDimRoadDirectionDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_nFaceStart = ReadRadio(*this, IDC_TO_START, IDC_TO_END, m_nFaceStart);
    m_nParalleRoad = ReadRadio(*this, IDC_ALONG, IDC_ACROSS, m_nParalleRoad);
    // The settings are stored before the point is asked for, so they are remembered even when the
    // pick is cancelled.
    SetDialogData(L"m_strDimText", m_strDimText);
    SetDialogData(L"m_nFaceStart", static_cast<DWORD>(m_nFaceStart));
    SetDialogData(L"m_nParalleRoad", static_cast<DWORD>(m_nParalleRoad));
    // The base call ends the dialog but the object lives on until DoModal returns, so the members
    // that DrawAt needs are still there after the prompt.
    CAcUiDialog::OnOK();
    AcGePoint3d picked;
    if (!AskPoint(L"\n请点取标注点", picked)) return;
    DrawAt(picked);
}

// Finds the point of the route nearest to the pick, takes the direction there and places arrow and
// text from that foot, not from the picked point. Returns false, with nothing drawn except that
// the layer was made, when no element gives a closest point.
bool CDimRoadDirectionDlg::DrawAt(const AcGePoint3d& picked) {
    DL::MakeLayer(kDirectionLayer, true);
    double best = 1e30;
    bool found = false;
    AcGePoint3d foot;
    SptIdEpt piece;
    for (INT_PTR i = 0; i < m_curves.GetSize(); ++i)
        for (INT_PTR j = 0; j < m_curves[i].m_qxdyArr.GetSize(); ++j) {
            const HhQx::CQxdy& element = m_curves[i].m_qxdyArr[j];
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, element.entId, AcDb::kForRead) != Acad::eOk) continue;
            AcDbCurve* curve = AcDbCurve::cast(entity);
            AcGePoint3d closest;
            // The false argument keeps the closest point on the curve itself and not on its
            // extension, so an element cannot win through a stretch the road does not have.
            const bool near = curve != nullptr && curve->getClosestPointTo(picked, closest, false) == Acad::eOk;
            AcGePoint3d start, end;
            if (near) {
                curve->getStartPoint(start);
                curve->getEndPoint(end);
            }
            // Closed before the test below can skip the element, so each opened entity is closed
            // once on either path. All that is needed later has been copied into locals.
            entity->close();
            if (!near) continue;
            const double distance = closest.distanceTo(picked);
            // The margin makes the earlier element win a tie. Where two elements meet and the
            // first gave 5.0, the second must come under 4.9999 to replace it, so rounding does
            // not decide.
            if (distance < best - kNearerBy) {
                best = distance;
                foot = closest;
                piece = SptIdEpt(start, element.entId, end);
                found = true;
            }
        }
    if (!found) {
        acutPrintf(L"\n 提示：无法提取道路信息,请重试。");
        return false;
    }
    double along = 0;
    CurvePub::GetAngAtPt(piece, foot, along);
    // The angle is that of the element at the foot; 0 is the choice "towards the start" and turns
    // the arrow by half a circle.
    if (m_nFaceStart == 0) along += kPi;
    // These are the axes of the outline's frame. With the foot at (100, 50) and an angle of 0, the
    // tip (5, 0) lands at (105, 50) and the corner (2.5, 2.5) at (102.5, 52.5).
    const AcGeVector3d x = ge::directionAt(along);
    const AcGeVector3d y = ge::directionAt(along + kPi / 2);
    auto* arrow = new AcDbPolyline();
    unsigned int index = 0;
    for (const auto& vertex : kArrowOutline) {
        const AcGePoint3d at = foot + x * vertex[0] + y * vertex[1];
        arrow->addVertexAt(index++, AcGePoint2d(at.x, at.y));
    }
    arrow->setClosed(true);
    arrow->setLayer(kDirectionLayer);
    AcDbObjectId id;
    // The arrow is closed by this call, so layer and vertices are set before it and the pointer is
    // not used afterwards.
    Tarvel::addToCurrentSpaceAndClose(arrow, id);
    const AcGePoint3d textAt = ge::polar(foot, along, kArrowTextAhead);
    // Parallel text starts at the point and runs on in the arrow's direction. Across, it is turned
    // a quarter clockwise and centred on the arrow's axis; its baseline faces the tip, so the
    // letters rise away from the arrow.
    if (m_nParalleRoad == 0)
        DL::Text(m_strDimText.GetString(), textAt, LabelTextHeight(), DL::kMidLeft, along, kDirectionLayer);
    else
        DL::Text(m_strDimText.GetString(), textAt, LabelTextHeight(), DL::kBottomCenter, along - kPi / 2,
                 kDirectionLayer);
    return true;
}

// --- road names -----------------------------------------------------------------

int RoadNameFn() {
    acedRetNil();
    DraftingVarsKept kept(true);
    AcDbObjectId road;
    CString keyword;
    if (!PickCentreLine(L"\n 请选择道路中心线或 [修改道路信息(E)]:", L"\n 没选中道路中心线实体,请重选!", road, L"E e",
                        &keyword))
        return RTNORM;
    if (road.isNull()) { // the keyword: the road information editor first
        // The editor reports the road it worked on through this id. That road then takes the place
        // of the picked one, and a null id ends the command.
        AcDbObjectId edited;
        if (!RoadPub::ChangeRoadInfo(nullptr, edited)) return RTNORM;
        if (edited.isNull()) {
            acutPrintf(L"\n 道路中心线传参为空,请重新执行该命令!");
            return RTNORM;
        }
        road = edited;
    }
    CString name;
    KV::EntGetData(road, 1000, name, RoadPub::kRoadInfoApp);
    // A road without a name is passed to the editor as an entity list, and its name is read again
    // afterwards, since the copy read above is stale by then.
    if (name.IsEmpty()) {
        ads_name entity;
        if (acdbGetAdsName(entity, road) != Acad::eOk) return RTNORM;
        modulekit::RbChain list(acutBuildList(RTENAME, entity, 0));
        AcDbObjectId edited;
        if (!RoadPub::ChangeRoadInfo(list.get(), edited)) return RTNORM;
        KV::EntGetData(road, 1000, name, RoadPub::kRoadInfoApp);
    }
    AcGePoint3d at;
    if (!AskPoint(L"\n 请点取标注点:", at)) return RTNORM;
    DrawRoadName(name, at);
    return RTNORM;
}

void DrawRoadName(const CString& name, const AcGePoint3d& at) {
    DL::MakeLayer(kRoadNameLayer, true);
    const double height = LabelTextHeight();
    AcDbObjectIdArray ids;
    ids.append(DL::Text(name.GetString(), at, height, DL::kMidCenter, 0.0, kRoadNameLayer));
    double width = 0;
    DL::GetTextWidth(name.GetString(), height, width);
    // The radius, not the diameter, is the text's width, which leaves half a width free on each
    // side: a name 12 wide gets a radius of 12. A name narrower than its height, say 4 against 5,
    // gets the height, 5.
    const double radius = width > height + road::kSameLength ? width : height;
    auto* circle = new AcDbCircle(at, AcGeVector3d::kZAxis, radius);
    circle->setLayer(kRoadNameLayer);
    AcDbObjectId circleId;
    // The circle joins the group only if it reached the database; the text is grouped either way.
    if (DL::postToDatabase(circle, true, circleId) == Acad::eOk) ids.append(circleId);
    Group(ids);
}

// --- section lines ----------------------------------------------------------------

int SectionLineFn() {
    acedRetNil();
    CAcModuleResourceOverride resources(kMarkResources.Module());
    CDimSectionLineDlg dialog;
    dialog.DoModal();
    return RTNORM;
}

CDimSectionLineDlg::CDimSectionLineDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kMarkResources.Module()) {}

CDimSectionLineDlg::~CDimSectionLineDlg() = default;

void CDimSectionLineDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
}

BOOL CDimSectionLineDlg::OnInitDialog() {
    SetDialogName(L"rampmarks:CDimSectionLineDlg");
    CAcUiDialog::OnInitDialog();
    auto* marks = static_cast<CComboBox*>(GetDlgItem(IDC_MARK));
    // Without the combo box there is nothing to fill or focus, and TRUE leaves the focus to the
    // dialog manager.
    if (marks == nullptr) return TRUE;
    for (const wchar_t* mark : kMarks)
        marks->AddString(mark);
    CString stored;
    if (GetDialogData(L"m_strDim", stored) && !stored.IsEmpty()) {
        m_strDim = stored;
        // A mark the user typed in an earlier run is not in the fixed list, so it is added. The
        // row comes from AddString because the box is sorted.
        int row = marks->FindStringExact(-1, stored);
        if (row < 0) row = marks->AddString(stored);
        marks->SetCurSel(row);
    } else {
        m_strDim = kMarks[0];
        marks->SetCurSel(0);
    }
    marks->SetFocus();
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the first
    // control.
    return FALSE;
}

void CDimSectionLineDlg::OnOK() {
    // Reads the edit part of the box, so typed and chosen marks arrive the same way. An empty mark
    // is stored too, and the next opening then falls back to the first mark.
    GetDlgItemText(IDC_MARK, m_strDim);
    SetDialogData(L"m_strDim", m_strDim);
    CAcUiDialog::OnOK();
    AcGePoint3d first, second;
    if (!AskPoint(L"\n 指定第一点:", first)) return;
    if (!AskPoint(L"\n 指定第二点:", second, &first)) return;
    DrawBetween(first, second);
}

bool CDimSectionLineDlg::DrawBetween(AcGePoint3d first, AcGePoint3d second) const {
    // Compared in plan only, so two points one above the other are refused as well. The direction
    // below drops z, and for such points it would have no length to normalise.
    if (KV::IsPointEQ(AcGePoint2d(first.x, first.y), AcGePoint2d(second.x, second.y), -1.0)) {
        acutPrintf(L"\n 指定的两点不能是同一点,请重新选择!");
        return false;
    }
    DL::MakeLayer(kSectionLayer, true);
    // Makes the line run from left to right, which keeps the rotation below between about -90 and
    // 90 degrees and the marks upright. Points with nearly the same x keep the order in which they
    // were picked.
    if (first.x > second.x + road::kSamePoint) std::swap(first, second);
    const double h = LabelTextHeight();
    AcGeVector3d e = second - first;
    e.z = 0;
    e.normalize();
    const AcGeVector3d n(-e.y, e.x, 0);
    // Each end gets a leg as long as the text height on the left side of the line. With h = 4 and
    // points (0, 0) and (100, 0) the vertices are (0, 4), (0, 0), (100, 0) and (100, 4).
    const AcGePoint3d u = first + n * h, w = second + n * h;
    auto* line = new AcDbPolyline();
    unsigned int index = 0;
    for (const AcGePoint3d& p : {u, first, second, w})
        line->addVertexAt(index++, AcGePoint2d(p.x, p.y));
    line->setLayer(kSectionLayer);
    AcDbObjectIdArray ids;
    AcDbObjectId lineId;
    // Once appended, the database owns the line and it only has to be closed; if that fails it
    // still belongs to this method and is deleted. The marks are drawn in both cases.
    if (KV::Append(line, lineId) == Acad::eOk) {
        line->close();
        ids.append(lineId);
    } else {
        delete line;
    }
    const double rotation = ge::angleOf(e.x, e.y);
    // The marks stand inside the legs, a quarter of the height from line and leg. In the example
    // above the first starts at (1, 1) and the second, justified right, ends at (99, 1).
    ids.append(DL::Text(m_strDim.GetString(), first + e * (h / 4) + n * (h / 4), h, DL::kBottomLeft, rotation,
                        kSectionLayer));
    ids.append(DL::Text(m_strDim.GetString(), second - e * (h / 4) + n * (h / 4), h, DL::kBottomRight, rotation,
                        kSectionLayer));
    Group(ids);
    return true;
}

} // namespace rampmarks
