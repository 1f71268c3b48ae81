// The junction attribute dialog: the tree of the junction and its roads,
// the two grids, the preview, the tree's commands and the checks of OK.
#include "junctionwork/dialogs/attributedlg.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswaycheck.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/drawsettings.h"
#include "junctionwork/model/roadcove.h"

#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/propitems.h"
#include "roadcore/frame/roadrecords.h"

#include "commonkit/message.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/format.h"
#include "base/resources.h"
#include "db/dbmain.h"
#include "ed/acgs.h"
#include "ed/acgsentity.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "ui/menu.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace junctionwork {
namespace {

// The preview's marker circle and the selected road's colour.
constexpr double kMarkerRadius = 3.0;
// An AutoCAD colour index, set on the preview's copy of the road line and not on the ridge in the
// drawing.
constexpr Adesk::UInt16 kSelectedRoadColour = 5;
// The accepted ranges of the checked items.
constexpr double kLeastCircleRatio = 0.0001;
// Both ends of the ratio are accepted, so 0.0001 and 0.9999 can be typed but 0 and 1 cannot.
constexpr double kMostCircleRatio = 0.9999;
constexpr double kLeastPower = 1.0;
// The upper end is exclusive, unlike the ratio's: a power of 1 is accepted, 98.9 too, but 99
// itself is refused.
constexpr double kMostPower = 99.0;
// Slopes and grades are stored as fractions and shown in percent: 0.02 in the attribute is 2 in
// the grid.
constexpr double kPercent = 100.0;
// Angles are stored in radians and shown in degrees: pi/2 in the attribute is 90 in the grid.
constexpr double kDegrees = 180.0;

// The crown type remembered at the last switch to a rigid pavement.
int g_rememberedCrown = 0;

// Builds the dialog and both context menus in code. The table is registered once through
// kAttributeResources, whose module the constructor, the tree menu and SetAttributeFn use to find
// these resources.
platform::ResourceTable AttributeTemplate() {
    platform::DialogTemplate d{.id = CCrosswayAttributeDlg::IDD,
                               .caption = L"交叉口属性定义",
                               .style = platform::dialogstyle::kSizable,
                               .rect = {0, 0, 336, 233},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    // Has WS_CHILD but not WS_VISIBLE, so it stays hidden. Its only use is its rectangle, which
    // OnInitDialog reads to place the property grid.
    d.controls.push_back({CCrosswayAttributeDlg::IDC_GRID_PLACE, L"Static", L"", WS_CHILD, {178, 7, 151, 196}});
    d.controls.push_back({CCrosswayAttributeDlg::IDC_PREVIEW, L"Static", L"", kChild | WS_BORDER, {7, 104, 165, 99}});
    d.controls.push_back({CCrosswayAttributeDlg::IDC_TREE, L"SysTreeView32", L"",
                          kChild | WS_TABSTOP | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                              TVS_SHOWSELALWAYS,
                          {7, 7, 165, 92}});
    d.controls.push_back(
        {CCrosswayAttributeDlg::IDC_GENERATE_CONTROLS, L"Button", L"生成基本控制点", kButton, {7, 212, 70, 14}});
    d.controls.push_back({IDOK, L"Button", L"确      定", kButton | BS_DEFPUSHBUTTON, {205, 212, 56, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"退      出", kButton, {273, 212, 56, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    // The popup has to be the first item of each menu, because OnTreeRightClick loads the menu and
    // tracks submenu 0.
    platform::MenuTemplate root{.id = CCrosswayAttributeDlg::IDR_ROOT_MENU};
    platform::MenuItemTemplate rootPopup{.text = L"交叉口", .flags = MF_POPUP};
    rootPopup.popup = {{L"增加道路(&A)", CCrosswayAttributeDlg::ID_ADD_ROAD},
                       {L"删除所有道路", CCrosswayAttributeDlg::ID_REMOVE_ALL_ROADS},
                       {L"自动分析", CCrosswayAttributeDlg::ID_ANALYSE},
                       {L"自动排序", CCrosswayAttributeDlg::ID_SORT_ROADS}};
    root.items.push_back(std::move(rootPopup));
    platform::MenuTemplate road{.id = CCrosswayAttributeDlg::IDR_ROAD_MENU};
    platform::MenuItemTemplate roadPopup{.text = L"道路", .flags = MF_POPUP};
    roadPopup.popup = {{L"删除道路", CCrosswayAttributeDlg::ID_REMOVE_ROAD}};
    road.items.push_back(std::move(roadPopup));
    table.menus.push_back(std::move(root));
    table.menus.push_back(std::move(road));
    return table;
}

// Defined at namespace scope, so the templates are registered before a dialog object is built.
const platform::ResourceRegistration kAttributeResources(AttributeTemplate());

// The choices of the list items, in index order.
const std::vector<const wchar_t*> kPavements = {L"刚性路面", L"柔性路面"};
const std::vector<const wchar_t*> kFitSurfaces = {L"不拟和", L"拟和"};
const std::vector<const wchar_t*> kCornerMethods = {L"根据计算线计算", L"根据控制点计算", L"根据等高线计算"};
const std::vector<const wchar_t*> kAngleControls = {L"沿板块", L"用户输入"};
// Index 0 has consequences elsewhere: it locks the fit item in UpdateItemStates, and it alone
// makes OnOK check the ridge lines, entry points and centre. The indices are what the attribute
// stores, so entries must not be reordered.
const std::vector<const wchar_t*> kContourMethods = {L"根据计算线生成", L"根据控制点生成", L"根据板块角点标高生成"};
// The index doubles as a truth value: 0 is no, 1 is yes, as with m_bLabelContours.
const std::vector<const wchar_t*> kNoYes = {L"否", L"是"};
// A change of pavement sets this index by number, 1 for rigid and 0 for flexible, so the first two
// entries must keep their places.
const std::vector<const wchar_t*> kInterpolations = {L"二维三次内差", L"二维线形内差", L"v4", L"临近点内差"};
const std::vector<const wchar_t*> kContourTypes = {L"多义线", L"样条 曲线"};
// The crown list is filled by asking for the names of types 0 to 8, so a list index equals its
// type number.
constexpr int kCrownTypes = 9;

// Adds an item whose value is picked from a drop-down. The ID is what links it to the rest of the
// dialog: RefreshValues finds the item by it and Apply switches on it.
CXTPPropertyGridItem* ListItem(CXTPPropertyGridItem* parent, UINT id, const wchar_t* caption,
                               const std::vector<const wchar_t*>& choices) {
    auto* item = parent->AddChildItem(new CXTPPropertyGridItem(caption));
    item->SetID(id);
    item->SetFlags(xtpGridItemHasComboButton);
    for (const wchar_t* choice : choices) item->GetConstraints()->AddConstraint(choice);
    return item;
}

CXTPPropertyGridItem* TextItem(CXTPPropertyGridItem* parent, UINT id, const wchar_t* caption) {
    auto* item = parent->AddChildItem(new CXTPPropertyGridItem(caption));
    item->SetID(id);
    return item;
}

// Starts at 0.0 and gets its real value from RefreshValues. SetFloat reaches only items of this
// class, so a number shown through SetFloat must be created here.
CXTPPropertyGridItem* FloatItem(CXTPPropertyGridItem* parent, UINT id, const wchar_t* caption) {
    auto* item = parent->AddChildItem(new CCustomItemFloat(CString(caption), 0.0));
    item->SetID(id);
    return item;
}

// Starts at the origin until RefreshValues runs. SetPoint and the point cases of Apply and
// ApplyRoad depend on this item class.
CXTPPropertyGridItem* PointItem(CXTPPropertyGridItem* parent, UINT id, const wchar_t* caption) {
    auto* item = parent->AddChildItem(new CCustomItemAcGePoint(CString(caption), AcGePoint3d()));
    item->SetID(id);
    return item;
}

// A list item shows the choice of the index, the last one past the end.
void ShowChoice(CXTPPropertyGridItem* item, int index) {
    CXTPPropertyGridItemConstraints* choices = item->GetConstraints();
    // With no choices the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not permit.
    if (choices->GetCount() == 0) return;
    // With two choices an index of 5 becomes 1 and an index of -3 becomes 0, so a stray stored
    // number still shows a valid text.
    index = std::clamp(index, 0, choices->GetCount() - 1);
    item->SetValue(choices->GetAt(index));
}

// The index of the item's text among its choices, -1 when none.
int ChosenIndex(const CXTPPropertyGridItem* item) {
    return item->GetConstraints()->FindConstraint(item->GetValue());
}

// Does nothing when the current grid has no such item or it is of another class. RefreshValues
// relies on this for the crown's child items, which exist only for some crown types.
void SetFloat(CXTPPropertyGrid& grid, UINT id, double value) {
    if (auto* item = dynamic_cast<CCustomItemFloat*>(grid.FindItem(id))) item->SetFloat(value);
}

void SetPoint(CXTPPropertyGrid& grid, UINT id, const AcGePoint3d& point) {
    if (auto* item = dynamic_cast<CCustomItemAcGePoint*>(grid.FindItem(id))) item->SetAcGePoint(point);
}

double FloatOf(const CXTPPropertyGridItem* item) {
    if (const auto* number = dynamic_cast<const CCustomItemFloat*>(item)) return number->GetFloat();
    // A grid value by the typed rule; 0 for none.
    double value = 0;
    // The return value is not looked at, since value already starts at 0.
    ui::ReadTypedNumber(item->GetValue(), value);
    return value;
}

// Returns false when the trimmed text is not read as an integer, which lets the callers keep the
// stored number instead of replacing it.
bool IntegerOf(const CXTPPropertyGridItem* item, int& value) {
    CString text = item->GetValue();
    text.Trim();
    return ui::ReadTypedInteger(text, value);
}

} // namespace

IMPLEMENT_DYNAMIC(CCrosswayAttributeDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CCrosswayAttributeDlg, CAcUiDialog)
ON_BN_CLICKED(CCrosswayAttributeDlg::IDC_GENERATE_CONTROLS, &CCrosswayAttributeDlg::OnGenerateControlPoints)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CCrosswayAttributeDlg::OnGridNotify)
ON_NOTIFY(TVN_SELCHANGED, CCrosswayAttributeDlg::IDC_TREE, &CCrosswayAttributeDlg::OnTreeSelChanged)
ON_NOTIFY(NM_RCLICK, CCrosswayAttributeDlg::IDC_TREE, &CCrosswayAttributeDlg::OnTreeRightClick)
ON_COMMAND(CCrosswayAttributeDlg::ID_ADD_ROAD, &CCrosswayAttributeDlg::OnAddRoad)
ON_COMMAND(CCrosswayAttributeDlg::ID_REMOVE_ROAD, &CCrosswayAttributeDlg::OnRemoveRoad)
ON_COMMAND(CCrosswayAttributeDlg::ID_REMOVE_ALL_ROADS, &CCrosswayAttributeDlg::OnRemoveAllRoads)
ON_COMMAND(CCrosswayAttributeDlg::ID_ANALYSE, &CCrosswayAttributeDlg::OnAnalyse)
ON_COMMAND(CCrosswayAttributeDlg::ID_SORT_ROADS, &CCrosswayAttributeDlg::OnSortRoads)
ON_WM_DESTROY()
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CCrosswayAttributeDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CCrosswayAttributeDlg::CCrosswayAttributeDlg(CCrosswayEntitySet* set, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kAttributeResources.Module()), m_set(set) {}

CCrosswayAttributeDlg::~CCrosswayAttributeDlg() {
    // OnDestroy has emptied the lists already if the window existed. By then the preview has no
    // window handle, so no view is asked for.
    ClearPreview();
}

void CCrosswayAttributeDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TREE, m_tree);
}

// The order matters: the attribute is read first, then the preview and the grid window are
// created, then roads are found and elevations computed, and last the tree is built, which fills
// the grid from those results.
BOOL CCrosswayAttributeDlg::OnInitDialog() {
    // The name has to be set before the base class initialises, because CAcUiDialog stores and
    // restores the dialog's size and position under it.
    SetDialogName(kDialogKey);
    // Runs DoDataExchange, which attaches m_tree to its control. The tree cannot be used before
    // this call.
    CAcUiDialog::OnInitDialog();
    // The numbers are the percentage of a size change that a control takes up. Widening the dialog
    // by 40 pixels moves the OK button 20 to the right and makes the preview 40 wider.
    MoveControlXY(IDOK, 50, 100);
    MoveControlXY(IDCANCEL, 100, 100);
    MoveControlY(IDC_GENERATE_CONTROLS, 100);
    MoveControlX(IDC_GRID_PLACE, 100);
    StretchControlY(IDC_GRID_PLACE, 100);
    StretchControlXY(IDC_PREVIEW, 100, 100);
    MoveControlX(IDC_TREE, 100);

    AcDbObjectIdArray ridgeIds;
    // A null set is allowed: the dialog then works with a default attribute, no boundary and no
    // ridges.
    if (m_set != nullptr) {
        ridgeIds = m_set->GetIds(kRidgeLine);
        AcDbPolyline* boundary = nullptr;
        if (acdbOpenObject(boundary, m_set->Boundary(), AcDb::kForRead) == Acad::eOk) {
            // A private copy lets the database object be closed at once. If the boundary cannot be
            // opened, m_boundary stays null and the later steps test for that or pass the null on.
            m_boundary.reset(AcDbPolyline::cast(boundary->clone()));
            boundary->close();
        }
        for (AcDbObjectId id : ridgeIds) {
            AcDbCurve* ridge = nullptr;
            if (acdbOpenObject(ridge, id, AcDb::kForRead) != Acad::eOk) continue;
            // The copies are owned by m_ridges, and a ridge that cannot be opened is left out
            // without stopping the rest.
            if (auto* copy = AcDbCurve::cast(ridge->clone())) m_ridges.emplace_back(copy);
            ridge->close();
        }
        // Has to come before the road count is tested below, since that test decides between
        // stored roads and a fresh analysis.
        m_set->ReadAttribute(m_attribute);
    }
    if (m_preview.SubclassDlgItem(IDC_PREVIEW, this)) {
        m_preview.init(true);
        m_preview.SetOrbiting(false);
        if (m_boundary != nullptr) {
            AcDbExtents extents;
            if (m_boundary->getGeomExtents(extents) == Acad::eOk) {
                double height = 0, width = 0, twist = 0;
                AcGePoint3d centre;
                AcGeVector3d direction = AcGeVector3d::kZAxis;
                // Only the direction and twist returned here are used, so the preview is oriented
                // by them while the boundary's extents decide what is framed.
                DL::GetActiveViewPortInfo(height, width, centre, direction, twist, true);
                m_preview.SetView(extents, direction, twist);
            }
            // m_fixed owns the copies that are drawn, apart from m_boundary, which is kept for the
            // elevation calculation.
            m_fixed.emplace_back(AcDbEntity::cast(m_boundary->clone()));
        }
        for (const auto& ridge : m_ridges) m_fixed.emplace_back(AcDbEntity::cast(ridge->clone()));
        // Must stay the last entry, because the loop below stops one short of the end. With a
        // boundary and two ridges m_fixed holds four entities, and drawables are made for the
        // first three.
        m_fixed.emplace_back(new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, kMarkerRadius));
        if (AcGsView* view = m_preview.view()) {
            // The marker (last) shows only while a point item is chosen.
            for (size_t i = 0; i + 1 < m_fixed.size(); ++i) {
                // The drawable is given a raw pointer into m_fixed, so the entity has to outlive
                // it. ClearPreview frees them in that order.
                m_drawables.push_back(std::make_unique<acgs::EntityDrawable>(m_fixed[i].get()));
                view->add(m_drawables.back().get(), m_preview.model());
            }
        }
    }
    CRect place;
    if (CWnd* placeholder = GetDlgItem(IDC_GRID_PLACE)) {
        // The rectangle comes in screen coordinates and is converted, because the grid is created
        // as a child of the dialog.
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    // The grid window has to exist before BuildTree, which fills it through ShowJunctionGrid.
    m_grid.Create(place, this, IDC_GRID);
    if (m_attribute.RoadCount() > 0) {
        // Roads stored with the junction are kept as they are, and only the ridges are parsed
        // again against them.
        m_attribute.ParseRidges(ridgeIds);
    } else {
        // Without stored roads they are first derived from the boundary and the ridges, as
        // OnAnalyse does on demand.
        CCrosswayCheck check(&m_attribute, m_set != nullptr ? m_set->Boundary() : AcDbObjectId(), ridgeIds);
        check.AnalyseRoads();
        m_attribute.ParseRidges(ridgeIds);
    }
    // Elevations are computed before the tree is built, so the first grid already shows the
    // computed values.
    Recalculate();
    BuildTree();
    DrawRoadLines();
    return TRUE;
}

// Numbers count from 1 and depend on the road's position: the road at index 0 gives "道路1", or
// "道路1:A" if its trimmed name is A. Texts therefore go stale when roads are removed or reordered,
// and the tree is rebuilt.
CString CCrosswayAttributeDlg::RoadText(int index) const {
    CString name = m_attribute.Road(index)->m_strName;
    name.Trim();
    return name.IsEmpty() ? CString(platform::Format(L"道路%d", index + 1).c_str())
                          : CString(platform::Format(L"道路%d:%s", index + 1, name.GetString()).c_str());
}

// Rebuilds the whole tree from the attribute and leaves the root selected with the junction's
// items in the grid. It has to follow a change of the road list, since the tree items hold
// pointers to the roads.
void CCrosswayAttributeDlg::BuildTree() {
    m_tree.DeleteAllItems();
    CString name = m_attribute.m_strName;
    name.Trim();
    const HTREEITEM root = m_tree.InsertItem(name.IsEmpty() ? CString(L"未命名交叉口") : name);
    for (int i = 0; i < m_attribute.RoadCount(); ++i) {
        const HTREEITEM item = m_tree.InsertItem(RoadText(i), root);
        // The tree only borrows this pointer, while the attribute owns the road. It becomes
        // invalid as soon as the road is removed.
        m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(m_attribute.Road(i)));
    }
    m_tree.Expand(root, TVE_EXPAND);
    m_tree.SelectItem(root);
    // A selection notice is sent only when the selection moves, so the direct call makes sure the
    // grid is filled in either case.
    ShowJunctionGrid();
}

// The tree has two levels, so an item without a parent is the junction itself. Null therefore
// means that either the root or nothing is selected.
CCrosswayRoad* CCrosswayAttributeDlg::SelectedRoad() const {
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (item == nullptr || m_tree.GetParentItem(item) == nullptr) return nullptr;
    return reinterpret_cast<CCrosswayRoad*>(m_tree.GetItemData(item));
}

void CCrosswayAttributeDlg::ShowJunctionGrid() {
    // RefreshValues, Apply and ApplyRoad are chosen by this pointer, so it has to change together
    // with the grid's content.
    m_shownRoad = nullptr;
    m_grid.ResetContent();
    CXTPPropertyGridItem* basic = m_grid.AddCategory(L"基本");
    TextItem(basic, kJunctionName, L"名称");
    ListItem(basic, kPavement, L"路面结构", kPavements);
    CXTPPropertyGridItem* crown = basic->AddChildItem(new CXTPPropertyGridItem(L"路拱形式"));
    crown->SetID(kCrownType);
    crown->SetFlags(xtpGridItemHasComboButton);
    // Names are added in type order, which lets RefreshValues use the type number as the index.
    for (int type = 0; type < kCrownTypes; ++type) crown->GetConstraints()->AddConstraint(GetRoadCoveTypeName(type));
    ListItem(basic, kFitSurface, L"离散点拟和曲面", kFitSurfaces);
    FloatItem(basic, kCalcLineSpacing, L"计算线间距");
    FloatItem(basic, kMaxCrossSlope, L"最大横坡(%)");
    FloatItem(basic, kCentreElevation, L"中心控制点高程");
    PointItem(basic, kCentrePoint, L"中心控制点位置");
    CXTPPropertyGridItem* boards = m_grid.AddCategory(L"板块");
    FloatItem(boards, kBoardLength, L"板块长");
    FloatItem(boards, kBoardWidth, L"板块宽");
    CXTPPropertyGridItem* corners = m_grid.AddCategory(L"角点");
    ListItem(corners, kCornerMethod, L"计算方法", kCornerMethods);
    TextItem(corners, kDigitsBeforePoint, L"标注位数(前)");
    FloatItem(corners, kTextHeight, L"文字高度");
    FloatItem(corners, kTextDistance, L"文字与标志间距");
    ListItem(corners, kAngleControl, L"文字角度控制", kAngleControls);
    FloatItem(corners, kTextAngle, L"文字角度");
    CXTPPropertyGridItem* contours = m_grid.AddCategory(L"等高线");
    FloatItem(contours, kContourInterval, L"等高距");
    ListItem(contours, kContourMethod, L"生成方法", kContourMethods);
    ListItem(contours, kLabelContours, L"标注等高线", kNoYes);
    // These items exist only when the attribute's flag is set. RefreshValues looks each one up and
    // skips those that are absent, while the interpolation still follows the pavement.
    if (m_attribute.m_bAdvanced) {
        CXTPPropertyGridItem* advanced = m_grid.AddCategory(L"高级");
        ListItem(advanced, kInterpolation, L"二维散布点内差法", kInterpolations);
        TextItem(advanced, kMinGridSpacing, L"最小网格间距");
        ListItem(advanced, kContourType, L"等高线类型", kContourTypes);
    }
    for (int i = 0; i < m_grid.GetCategoryCount(); ++i) m_grid.GetCategory(i)->Expand();
    UpdateCrownChildren();
    RefreshValues();
    UpdateItemStates();
    if (CXTPPropertyGridItem* first = m_grid.FindItem(kJunctionName)) first->Select();
}

// The road is borrowed from the attribute. Handlers that remove or reorder roads reset m_shownRoad
// before they do so.
void CCrosswayAttributeDlg::ShowRoadGrid(CCrosswayRoad* road) {
    m_shownRoad = road;
    m_grid.ResetContent();
    CXTPPropertyGridItem* basic = m_grid.AddCategory(L"基本");
    TextItem(basic, kRoadName, L"名称");
    CXTPPropertyGridItem* main = ListItem(basic, kMainRoad, L"主道路", kNoYes);
    (void)main;
    FloatItem(basic, kCrossSlope, L"横坡(%)");
    FloatItem(basic, kGrade, L"纵坡(%)");
    FloatItem(basic, kEntryElevation, L"入口点高程");
    CXTPPropertyGridItem* points = m_grid.AddCategory(L"控制点");
    PointItem(points, kEntryPoint, L"入口点");
    PointItem(points, kLeftTurning, L"左侧转折点");
    PointItem(points, kLeftKerb, L"左侧缘石半径切点");
    PointItem(points, kRightTurning, L"右侧转折点");
    PointItem(points, kRightKerb, L"右侧缘石半径切点");
    basic->Expand();
    points->Expand();
    RefreshValues();
    // Selects the item that was edited last, so the same property can be entered for road after
    // road. If that was an item of the junction grid, it is not found here and nothing is
    // selected.
    if (CXTPPropertyGridItem* last = m_grid.FindItem(m_lastItem)) last->Select();
}

// Item 138 under the crown only for the variable and line-ended parabolas,
// item 131 only for the arc with a line.
void CCrosswayAttributeDlg::UpdateCrownChildren() {
    CXTPPropertyGridItem* crown = m_grid.FindItem(kCrownType);
    // The crown item is missing while a road's grid is shown.
    if (crown == nullptr) return;
    while (crown->GetChildCount() > 0) crown->GetChild(0)->Remove();
    const int type = m_attribute.m_nCrownType;
    if (type == kCoveParabola2Line || type == kCoveParabola3Line || type == kCoveVarParabola ||
        type == kCoveVarParabolaLine)
        FloatItem(crown, kParabolaPower, L"抛物线方次N");
    if (type == kCoveArcLine) FloatItem(crown, kCircleRatio, L"圆曲线长度比例");
    crown->Expand();
    // New child items start at 0.0, so the stored power or ratio has to be filled in right away.
    RefreshValues();
}

// Derives the locks from the stored attribute, not from the grid texts, so callers must store a
// new value first. Rigid pavement (0) locks the crown, contour method 0 locks the fit, and angle
// control 0 locks the typed angle.
void CCrosswayAttributeDlg::UpdateItemStates() {
    if (CXTPPropertyGridItem* item = m_grid.FindItem(kCrownType)) item->SetReadOnly(m_attribute.m_nPavement == 0);
    if (CXTPPropertyGridItem* item = m_grid.FindItem(kFitSurface))
        item->SetReadOnly(m_attribute.m_nContourMethod == 0);
    if (CXTPPropertyGridItem* item = m_grid.FindItem(kTextAngle)) item->SetReadOnly(m_attribute.m_nAngleControl == 0);
}

// Writes the attribute, or the shown road, into the grid and converts units on the way. Since it
// runs after each edit, an entry that was refused is replaced by the stored value.
void CCrosswayAttributeDlg::RefreshValues() {
    const CCrosswayAttribute& a = m_attribute;
    if (m_shownRoad == nullptr) {
        if (CXTPPropertyGridItem* item = m_grid.FindItem(kJunctionName)) item->SetValue(a.m_strName);
        if (CXTPPropertyGridItem* item = m_grid.FindItem(kPavement)) ShowChoice(item, a.m_nPavement);
        // An unknown crown type is shown as type 0. ShowChoice alone would show the last entry, so
        // a stored 12 would appear as type 8.
        if (CXTPPropertyGridItem* item = m_grid.FindItem(kCrownType))
            ShowChoice(item, a.m_nCrownType >= 0 && a.m_nCrownType < kCrownTypes ? a.m_nCrownType : 0);
        SetFloat(m_grid, kParabolaPower, a.m_dParabolaPower);
        SetFloat(m_grid, kCircleRatio, a.m_dCircleRatio);
        if (CXTPPropertyGridItem* item = m_grid.FindItem(kFitSurface)) ShowChoice(item, a.m_nFitSurface);
        SetFloat(m_grid, kCalcLineSpacing, a.m_dCalcLineSpacing);
        SetFloat(m_grid, kMaxCrossSlope, a.m_dMaxCrossSlope * kPercent);
        // The elevation is the z of the centre point, shown again as its own item. Refreshing both
        // keeps them in step whichever one is edited.
        SetFloat(m_grid, kCentreElevation, a.m_ptCentre.z);
        SetPoint(m_grid, kCentrePoint, a.m_ptCentre);
        SetFloat(m_grid, kBoardLength, a.m_dBoardLength);
        SetFloat(m_grid, kBoardWidth, a.m_dBoardWidth);
        if (CXTPPropertyGridItem* item = m_grid.FindItem(kCornerMethod)) ShowChoice(item, a.m_nCornerMethod);
        if (CXTPPropertyGridItem* item = m_grid.FindItem(kDigitsBeforePoint))
            item->SetValue(CString(platform::Format(L"%d", a.m_nDigitsBeforePoint).c_str()));
        SetFloat(m_grid, kTextHeight, a.m_dTextHeight);
        SetFloat(m_grid, kTextDistance, a.m_dTextDistance);
        if (CXTPPropertyGridItem* item = m_grid.FindItem(kAngleControl)) ShowChoice(item, a.m_nAngleControl);
        SetFloat(m_grid, kTextAngle, a.m_dTextAngle * kDegrees / std::numbers::pi);
        SetFloat(m_grid, kContourInterval, a.m_dContourInterval);
        if (CXTPPropertyGridItem* item = m_grid.FindItem(kContourMethod)) ShowChoice(item, a.m_nContourMethod);
        if (CXTPPropertyGridItem* item = m_grid.FindItem(kLabelContours)) ShowChoice(item, a.m_bLabelContours ? 1 : 0);
        if (CXTPPropertyGridItem* item = m_grid.FindItem(kInterpolation)) ShowChoice(item, a.m_nInterpolation);
        if (CXTPPropertyGridItem* item = m_grid.FindItem(kMinGridSpacing))
            item->SetValue(CString(platform::Format(L"%d", a.m_nMinGridSpacing).c_str()));
        if (CXTPPropertyGridItem* item = m_grid.FindItem(kContourType)) ShowChoice(item, a.m_nContourType);
        return;
    }
    const CCrosswayRoad& road = *m_shownRoad;
    if (CXTPPropertyGridItem* item = m_grid.FindItem(kRoadName)) item->SetValue(road.m_strName);
    if (CXTPPropertyGridItem* item = m_grid.FindItem(kMainRoad)) {
        // Any other stored number is shown as an error text and left unchanged until the user
        // picks one of the two choices.
        if (road.m_nMainRoad == 0 || road.m_nMainRoad == 1)
            ShowChoice(item, road.m_nMainRoad);
        else
            item->SetValue(L"错误");
    }
    SetFloat(m_grid, kCrossSlope, road.m_dCrossSlope * kPercent);
    SetFloat(m_grid, kGrade, road.m_dGrade * kPercent);
    SetFloat(m_grid, kEntryElevation, road.m_ptEntry.z);
    SetPoint(m_grid, kEntryPoint, road.m_ptEntry);
    // In both side arrays index 0 is the turning point and index 1 is the tangent point of the
    // kerb radius. ApplyRoad uses the same layout.
    SetPoint(m_grid, kLeftTurning, road.m_ptLeft[0]);
    SetPoint(m_grid, kLeftKerb, road.m_ptLeft[1]);
    SetPoint(m_grid, kRightTurning, road.m_ptRight[0]);
    SetPoint(m_grid, kRightKerb, road.m_ptRight[1]);
}

void CCrosswayAttributeDlg::Recalculate() {
    // The boundary is null when there is no set or it could not be opened.
    m_attribute.CalcRoadElevations(m_boundary.get());
}

// Each edit takes the same path: store the value, recompute the road elevations, then refresh the
// whole grid, so values that depend on the edited one are updated as well.
LRESULT CCrosswayAttributeDlg::OnGridNotify(WPARAM code, LPARAM lParam) {
    if (code != XTP_PGN_ITEMVALUE_CHANGED || lParam == 0) return 0;
    auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
    // The ID is kept and not the pointer, because the items are created anew each time the grid is
    // switched.
    m_lastItem = item->GetID();
    if (m_shownRoad != nullptr)
        ApplyRoad(item, *m_shownRoad);
    else
        Apply(item);
    Recalculate();
    RefreshValues();
    return 0;
}

void CCrosswayAttributeDlg::Apply(CXTPPropertyGridItem* item) {
    CCrosswayAttribute& a = m_attribute;
    // Meaningful only for list items. A result of -1 means the text is not among the choices, and
    // the list cases then leave the attribute alone.
    const int index = ChosenIndex(item);
    switch (item->GetID()) {
    case kPavement:
        // Choosing the current pavement again must do nothing. A second switch to rigid would
        // otherwise overwrite the remembered crown with 0.
        if (index < 0 || index == a.m_nPavement) break;
        if (index == 0) {
            // With crown type 3, switching to rigid remembers 3 and stores 0, and switching back
            // restores 3. The variable is at namespace scope, so it outlasts the dialog.
            g_rememberedCrown = a.m_nCrownType;
            a.m_nCrownType = 0;
            a.m_nInterpolation = 1;
        } else {
            a.m_nCrownType = g_rememberedCrown;
            a.m_nInterpolation = 0;
        }
        // Has to be stored before UpdateItemStates, which locks or frees the crown item by it.
        a.m_nPavement = index;
        UpdateCrownChildren();
        // The same coupling as in the contour method case: methods other than 0 start with the fit
        // turned on.
        if (a.m_nContourMethod != 0) a.m_nFitSurface = 1;
        UpdateItemStates();
        break;
    case kBoardLength: a.m_dBoardLength = FloatOf(item); break;
    case kBoardWidth: a.m_dBoardWidth = FloatOf(item); break;
    case kContourInterval: a.m_dContourInterval = FloatOf(item); break;
    case kTextHeight: a.m_dTextHeight = FloatOf(item); break;
    case kTextDistance: a.m_dTextDistance = FloatOf(item); break;
    case kJunctionName:
        // Stored as typed, with the trimming applied only to the tree text. A road's name, by
        // contrast, is stored trimmed.
        a.m_strName = item->GetValue();
        if (const HTREEITEM root = m_tree.GetRootItem()) {
            CString name = a.m_strName;
            name.Trim();
            m_tree.SetItemText(root, name.IsEmpty() ? CString(L"未命名交叉口") : name);
        }
        break;
    case kCentrePoint:
        if (auto* point = dynamic_cast<CCustomItemAcGePoint*>(item)) a.m_ptCentre = point->GetAcGePoint();
        break;
    case kCentreElevation: a.m_ptCentre.z = FloatOf(item); break;
    case kCrownType:
        if (index < 0) break;
        // The type is looked up by its name, whereas the index only serves to reject a text
        // outside the list.
        a.m_nCrownType = GetRoadCoveType(item->GetValue());
        UpdateCrownChildren();
        UpdateItemStates();
        break;
    case kContourMethod:
        if (index < 0) break;
        a.m_nContourMethod = index;
        // Method 0 turns the fit off and UpdateItemStates then locks it. The other methods turn it
        // on, but the user may change it afterwards.
        a.m_nFitSurface = index != 0 ? 1 : 0;
        UpdateItemStates();
        break;
    // The sign is dropped: typing -2 stores 0.02, and the refresh then shows 2.
    case kMaxCrossSlope: a.m_dMaxCrossSlope = std::fabs(FloatOf(item)) / kPercent; break;
    // Spacing and step are set together here, so one grid item drives both.
    case kCalcLineSpacing: a.m_dCalcLineSpacing = a.m_dCalcLineStep = FloatOf(item); break;
    case kInterpolation:
        if (index >= 0) a.m_nInterpolation = index;
        break;
    case kFitSurface:
        if (index >= 0) a.m_nFitSurface = index;
        break;
    case kContourType:
        if (index >= 0) a.m_nContourType = index;
        break;
    case kCornerMethod:
        if (index >= 0) a.m_nCornerMethod = index;
        break;
    case kMinGridSpacing: {
        int value = 0;
        if (IntegerOf(item, value)) a.m_nMinGridSpacing = value;
        break;
    }
    case kAngleControl:
        if (index < 0) break;
        a.m_nAngleControl = index;
        UpdateItemStates();
        break;
    case kLabelContours:
        if (index >= 0) a.m_bLabelContours = index != 0;
        break;
    case kCircleRatio: {
        const double value = FloatOf(item);
        // A refused ratio leaves the stored one untouched, and the refresh in OnGridNotify puts it
        // back in the grid.
        if (value >= kLeastCircleRatio && value <= kMostCircleRatio)
            a.m_dCircleRatio = value;
        else
            KV::MsgOk(GetSafeHwnd(), L"圆曲线长度比值必须介于0和1之间。");
        break;
    }
    case kDigitsBeforePoint: {
        int value = 0;
        // Text that is not an integer gets the same message as a negative number. Zero is
        // accepted.
        if (IntegerOf(item, value) && value >= 0)
            a.m_nDigitsBeforePoint = value;
        else
            KV::MsgOk(GetSafeHwnd(), L"错误：标注位数必须　>= 0");
        break;
    }
    // Turns degrees into radians: 45 is stored as about 0.785.
    case kTextAngle: a.m_dTextAngle = FloatOf(item) * std::numbers::pi / kDegrees; break;
    case kParabolaPower: {
        const double value = FloatOf(item);
        if (value >= kLeastPower && value < kMostPower) {
            a.m_dParabolaPower = value;
        } else {
            // The old power is written back before the message opens, so the grid does not show
            // the refused number behind it. A stored 2 appears as 2.000.
            item->SetValue(CString(platform::Format(L"%.3f", a.m_dParabolaPower).c_str()));
            KV::MsgOk(GetSafeHwnd(), L"抛物线方次必须大于1。");
        }
        break;
    }
    default: break;
    }
}

void CCrosswayAttributeDlg::ApplyRoad(CXTPPropertyGridItem* item, CCrosswayRoad& road) {
    // Falls back to the origin for an item that is not a point item. It is called only in the
    // cases whose items ShowRoadGrid creates with PointItem.
    auto point = [&]() {
        const auto* p = dynamic_cast<CCustomItemAcGePoint*>(item);
        return p != nullptr ? p->GetAcGePoint() : AcGePoint3d();
    };
    switch (item->GetID()) {
    case kRoadName: {
        CString name = item->GetValue();
        name.Trim();
        road.m_strName = name;
        const HTREEITEM selected = m_tree.GetSelectedItem();
        const int index = m_attribute.FindRoad(&road);
        // RoadText needs a valid index, so the text is left alone if the road is not found in the
        // attribute.
        if (selected != nullptr && index >= 0) m_tree.SetItemText(selected, RoadText(index));
        break;
    }
    case kMainRoad:
        // Checked for -1 so that a text outside the list is not stored.
        if (ChosenIndex(item) >= 0) road.m_nMainRoad = ChosenIndex(item);
        break;
    case kCrossSlope: road.m_dCrossSlope = FloatOf(item) / kPercent; break;
    case kGrade: {
        road.m_dGrade = FloatOf(item) / kPercent;
        const AcGePoint3d& c = m_attribute.m_ptCentre;
        // The entry elevation follows from the grade and the plan distance to the centre. With the
        // centre at z 10 and the entry 30 and 40 away in x and y, the distance is 50, and a grade
        // of 2% gives 10 + 0.02 * 50 = 11. A positive grade rises away from the centre.
        road.m_ptEntry.z = c.z + road.m_dGrade * std::hypot(road.m_ptEntry.x - c.x, road.m_ptEntry.y - c.y);
        break;
    }
    case kEntryElevation: road.m_ptEntry.z = FloatOf(item); break;
    case kEntryPoint: road.m_ptEntry = point(); break;
    case kLeftTurning: road.m_ptLeft[0] = point(); break;
    case kLeftKerb: road.m_ptLeft[1] = point(); break;
    case kRightTurning: road.m_ptRight[0] = point(); break;
    case kRightKerb: road.m_ptRight[1] = point(); break;
    default: break;
    }
}

// Also reached when the code itself moves the selection, as OnAddRoad does. It switches the grid
// to the new selection and redraws the lines so that the colour moves with it.
void CCrosswayAttributeDlg::OnTreeSelChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    CCrosswayRoad* road = SelectedRoad();
    if (road == nullptr)
        ShowJunctionGrid();
    else
        ShowRoadGrid(road);
    DrawRoadLines();
}

void CCrosswayAttributeDlg::OnTreeRightClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected == nullptr) return;
    // The menu goes by the selected item, not by the one under the cursor.
    const bool root = m_tree.GetParentItem(selected) == nullptr;
    // LoadMenu searches the current resource module, so the module that holds these menus is made
    // current until the handler returns.
    CAcModuleResourceOverride resources(kAttributeResources.Module());
    CMenu menu;
    if (!menu.LoadMenu(root ? IDR_ROOT_MENU : IDR_ROAD_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    CPoint cursor;
    GetCursorPos(&cursor);
    // The dialog is the owner window, so the chosen command arrives at its message map.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

// The attribute takes ownership of the new road and the tree item keeps the returned pointer. The
// rest of the display follows from selecting the item.
void CCrosswayAttributeDlg::OnAddRoad() {
    CCrosswayRoad* road = m_attribute.AddRoad(std::make_unique<CCrosswayRoad>());
    const HTREEITEM root = m_tree.GetRootItem();
    // The count already includes the new road, so the third one is labelled 3, the same text that
    // RoadText gives a nameless road.
    const HTREEITEM item =
        m_tree.InsertItem(CString(platform::Format(L"道路%d", m_attribute.RoadCount()).c_str()), root);
    // Must be set before the item is selected, because the selection handler reads the road from
    // it.
    m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(road));
    m_tree.Expand(root, TVE_EXPAND);
    m_tree.SelectItem(item);
}

void CCrosswayAttributeDlg::OnRemoveRoad() {
    CCrosswayRoad* road = SelectedRoad();
    if (road == nullptr) return;
    // Cleared before the road is removed, so that no later refresh works on a road that is gone.
    m_shownRoad = nullptr;
    m_attribute.RemoveRoad(road);
    Recalculate();
    // The roads after the removed one move up by one, so their numbers in the tree change too.
    BuildTree();
    DrawRoadLines();
}

void CCrosswayAttributeDlg::OnRemoveAllRoads() {
    m_shownRoad = nullptr;
    m_attribute.RemoveAllRoads();
    BuildTree();
    // With no roads left there is nothing to draw, so clearing the old lines is enough.
    ClearRoadLines();
}

void CCrosswayAttributeDlg::OnAnalyse() {
    m_shownRoad = nullptr;
    const AcDbObjectIdArray ridges = m_set != nullptr ? m_set->GetIds(kRidgeLine) : AcDbObjectIdArray();
    CCrosswayCheck check(&m_attribute, m_set != nullptr ? m_set->Boundary() : AcDbObjectId(), ridges);
    check.AnalyseRoads();
    // The ridges are parsed after the analysis, in the same order as in OnInitDialog, so that they
    // are matched against the roads just found.
    m_attribute.ParseRidges(ridges);
    Recalculate();
    BuildTree();
    DrawRoadLines();
}

void CCrosswayAttributeDlg::OnSortRoads() {
    m_shownRoad = nullptr;
    const AcDbObjectIdArray ridges = m_set != nullptr ? m_set->GetIds(kRidgeLine) : AcDbObjectIdArray();
    CCrosswayCheck check(&m_attribute, m_set != nullptr ? m_set->Boundary() : AcDbObjectId(), ridges);
    check.SortRoads();
    Recalculate();
    // Road numbers come from the position in the attribute, so the tree is rebuilt to show the new
    // order.
    BuildTree();
}

void CCrosswayAttributeDlg::OnGenerateControlPoints() {
    const AcDbObjectIdArray ridges = m_set != nullptr ? m_set->GetIds(kRidgeLine) : AcDbObjectIdArray();
    // Passed on as a pointer to const, unlike in OnAnalyse and OnSortRoads, because collecting the
    // points must not change the attribute.
    const CCrosswayAttribute& attribute = m_attribute;
    CCrosswayCheck check(&attribute, m_set != nullptr ? m_set->Boundary() : AcDbObjectId(), ridges);
    AcGePoint3dArray points;
    check.CollectKeyPoints(points);
    // The blocks are inserted when the button is pressed and do not wait for OK.
    for (const AcGePoint3d& p : points) InsertControlPointBlock(p);
    KV::MsgOk(GetSafeHwnd(), L"生成完毕！");
}

// The edits live in m_attribute until this point, and leaving the dialog without OK does not write
// them to the set. Only contour method 0 needs the ridge checks, so the other methods go straight
// to saving.
void CCrosswayAttributeDlg::OnOK() {
    if (m_attribute.m_nContourMethod == 0) {
        const AcDbObjectIdArray ridges = m_set != nullptr ? m_set->GetIds(kRidgeLine) : AcDbObjectIdArray();
        // A null set also yields an empty array, so past this return m_set is known to be valid
        // and is used below without a test.
        if (ridges.isEmpty()) {
            KV::MsgOk(GetSafeHwnd(), L"没有定义路脊线!!!");
            return;
        }
        const CCrosswayAttribute& attribute = m_attribute;
        CCrosswayCheck check(&attribute, m_set->Boundary(), ridges);
        // A failed check can be overridden by the user. Answering no returns without closing, so
        // the entries can still be corrected.
        if (!check.CheckEntryPoints() &&
            !KV::MsgYesNo(GetSafeHwnd(), L"道路入口点无效!!!入口点为路脊线与交叉口边界的交点!要忽略吗?"))
            return;
        if (!check.CheckCentrePoint() &&
            !KV::MsgYesNo(GetSafeHwnd(), L"中心控制点无效!!!中心控制点必须为各条道路路脊线交点!要忽略吗?"))
            return;
    }
    // The text settings are also handed to the drawing settings, in stored units, which means the
    // angle is passed in radians.
    SetDimDotBeforeKeep(m_attribute.m_nDigitsBeforePoint);
    SetCrossWayTextHeight(m_attribute.m_dTextHeight);
    SetCornerPtDist(m_attribute.m_dTextDistance);
    SetCornerPtAngCtrl(m_attribute.m_nAngleControl);
    SetCornerPtAng(m_attribute.m_dTextAngle);
    // Run once more so that the elevations written to the set match the final values.
    Recalculate();
    if (m_set != nullptr) m_set->WriteAttribute(m_attribute);
    CAcUiDialog::OnOK();
}

void CCrosswayAttributeDlg::OnDestroy() {
    // Comes before the base class call, while the preview window still exists and its drawables
    // can be taken out of the view.
    ClearPreview();
    CAcUiDialog::OnDestroy();
}

LRESULT CCrosswayAttributeDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // TRUE tells AutoCAD that the dialog keeps the keyboard focus.
    return TRUE;
}

void CCrosswayAttributeDlg::ClearRoadLines() {
    // Without a preview window there is no view to ask for, but the lists below are emptied all
    // the same.
    if (AcGsView* view = m_preview.GetSafeHwnd() != nullptr ? m_preview.view() : nullptr) {
        // The view holds pointers to the drawables, so they are erased from it before they are
        // freed.
        for (const auto& drawable : m_roadDrawables) view->erase(drawable.get());
        view->invalidate();
        view->update();
    }
    // Drawables go before the lines, since each one was made from a raw pointer to its line.
    m_roadDrawables.clear();
    m_roadLines.clear();
}

void CCrosswayAttributeDlg::ClearPreview() {
    ClearRoadLines();
    if (AcGsView* view = m_preview.GetSafeHwnd() != nullptr ? m_preview.view() : nullptr)
        for (const auto& drawable : m_drawables) view->erase(drawable.get());
    // The same order as for the road lines: out of the view, then the drawables, then the entities
    // behind them.
    m_drawables.clear();
    m_fixed.clear();
}

// Each road's ridge piece, or a line from the centre to its entry point;
// the selected road in colour 5.
void CCrosswayAttributeDlg::DrawRoadLines() {
    // The lines are made anew on each call, because the selected colour is set on the copy and
    // would otherwise stay on the road selected before.
    ClearRoadLines();
    const CCrosswayRoad* selected = SelectedRoad();
    for (int i = 0; i < m_attribute.RoadCount(); ++i) {
        const CCrosswayRoad& road = *m_attribute.Road(i);
        AcDbEntity* line = road.m_pRidge != nullptr ? AcDbEntity::cast(road.m_pRidge->clone())
                                                    : new AcDbLine(m_attribute.m_ptCentre, road.m_ptEntry);
        if (line == nullptr) continue;
        if (&road == selected) line->setColorIndex(kSelectedRoadColour);
        m_roadLines.emplace_back(line);
    }
    AcGsView* view = m_preview.GetSafeHwnd() != nullptr ? m_preview.view() : nullptr;
    // The lines made above are kept even without a view. They are freed at the next
    // ClearRoadLines.
    if (view == nullptr) return;
    for (const auto& line : m_roadLines) {
        m_roadDrawables.push_back(std::make_unique<acgs::EntityDrawable>(line.get()));
        view->add(m_roadDrawables.back().get(), m_preview.model());
    }
    view->invalidate();
    view->update();
}

int SetAttributeFn() {
    // Sets nil as the result first, so that each early return below reports nil. Only OK in the
    // dialog replaces it with T.
    acedRetNil();
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) return RTNORM;
    AcDbPolyline* boundary = nullptr;
    // Opened for write only to set the closed flag, then released before the set is loaded. A
    // boundary that cannot be opened for write ends the command.
    if (acdbOpenObject(boundary, boundaryId, AcDb::kForWrite) != Acad::eOk) return RTNORM;
    boundary->setClosed(true);
    boundary->close();
    CCrosswayEntitySet set(boundaryId);
    if (set.Load(boundaryId, AcGePoint3dArray()) != Acad::eOk) return RTNORM;
    // Ridge lines are required here whatever the contour method, while OnOK asks for them only
    // with method 0.
    if (set.GetIds(kRidgeLine).isEmpty()) {
        KV::MsgOk(adsw_acadMainWnd(), L"请先定义路脊线!!!");
        return RTNORM;
    }
    // Stays in force until the function returns, so it covers the whole run of the modal dialog.
    CAcModuleResourceOverride resources(kAttributeResources.Module());
    CCrosswayAttributeDlg dialog(&set, CWnd::FromHandle(adsw_acadMainWnd()));
    // The attribute has already been written by OnOK at this point, and only the command's result
    // remains to be set.
    if (dialog.DoModal() == IDOK) acedRetT();
    return RTNORM;
}

} // namespace junctionwork
