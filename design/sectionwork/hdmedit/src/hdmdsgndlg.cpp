// The slope result editor: the tree of stakes, sides and components, the
// point list with its in-place number edit, the preview with the blinking
// component, and the save.
#include "sectionwork/hdmedit/hdmdsgndlg.h"

#include "sectionwork/calc/sectionutil.h"
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/projmanager.h"
#include "roadstore/slpdata.h"
#include "roadstore/superedit.h"
#include "setupdesk/project/kvproject.h"

#include "commonkit/strtools.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acgs.h"
#include "ed/acgsentity.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"

#include <cmath>
#include <cwchar>

namespace {

// These captions are more than display text: CurrentUnit and RedrawPreview recognise a side item
// by comparing its text with the left and right captions. The two must stay different from each
// other, from the root's caption and from every component name.
constexpr const wchar_t* kHdrRootCaption = L"桩号列表";
constexpr const wchar_t* kHdrLeftCaption = L"左边坡";
constexpr const wchar_t* kHdrRightCaption = L"右边坡";
constexpr const wchar_t* kHdrFilter = L"放坡结果数据文件(*.hdr)|*.hdr|";
// Steps below this are none; values that differ by less are unchanged.
constexpr double kHdrStepTol = 0.000001;
// The in-place edit takes its range from this, so a single step may run from -100 to 100.
constexpr double kHdrValueLimit = 100;

platform::ResourceTable HdmDsgnTemplate() {
    platform::DialogTemplate d{.id = CHdmDsgnDlg::IDD,
                               .caption = L"放坡结果编辑",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 329, 232},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kCheck;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kGroup;
    using platform::dialogstyle::kRadio;
    using platform::dialogstyle::kReportList;
    // WS_GROUP starts the radio group that DDX_Radio counts through. Left, right and both must
    // follow in this order, because their positions 0, 1 and 2 become m_nSide; the control numbers
    // themselves play no part.
    d.controls.push_back({CHdmDsgnDlg::IDC_HDR_LEFT, L"Button", L"左侧", kRadio | WS_GROUP,
                          {7, 7, 32, 10}});
    d.controls.push_back({CHdmDsgnDlg::IDC_HDR_RIGHT, L"Button", L"右侧", kRadio, {45, 7, 32, 10}});
    d.controls.push_back({CHdmDsgnDlg::IDC_HDR_BOTH, L"Button", L"两侧", kRadio, {83, 7, 32, 10}});
    d.controls.push_back({CHdmDsgnDlg::IDC_HDR_TREE,
                          L"SysTreeView32",
                          L"",
                          kChild | WS_TABSTOP | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                          {7, 21, 117, 186}});
    d.controls.push_back({CHdmDsgnDlg::IDC_HDR_BACK, L"Button", L"<<", kButton, {7, 211, 36, 14}});
    d.controls.push_back({CHdmDsgnDlg::IDC_HDR_FORWARD, L"Button", L">>", kButton, {88, 211, 36, 14}});
    d.controls.push_back({CHdmDsgnDlg::IDC_HDR_PREVIEW, L"Static", L"静态", kChild | WS_BORDER, {132, 7, 190, 85}});
    d.controls.push_back({0xFFFF, L"Button", L"边坡参数", kGroup, {132, 95, 190, 92}});
    // Single selection fits DeletePoint, which removes just one row, the one at the selection
    // mark.
    d.controls.push_back({CHdmDsgnDlg::IDC_HDR_POINTS,
                          L"SysListView32",
                          L"",
                          kReportList | LVS_SINGLESEL,
                          {138, 104, 148, 78}});
    d.controls.push_back({CHdmDsgnDlg::IDC_HDR_ADD, L"Button", L"添加", kButton, {290, 110, 28, 14}});
    d.controls.push_back({CHdmDsgnDlg::IDC_HDR_DELETE, L"Button", L"删除", kButton, {290, 130, 28, 14}});
    d.controls.push_back({0xFFFF, L"Static", L"保存", kChild, {132, 194, 18, 8}});
    d.controls.push_back(
        {CHdmDsgnDlg::IDC_HDR_PATH, L"Edit", L"", kEdit, {152, 192, 150, 13}});
    d.controls.push_back({CHdmDsgnDlg::IDC_HDR_BROWSE, L"Button", L"...", kButton, {304, 192, 18, 13}});
    d.controls.push_back(
        {CHdmDsgnDlg::IDC_HDR_LINKED, L"Button", L"关联更新", kCheck, {132, 213, 44, 10}});
    d.controls.push_back({CHdmDsgnDlg::IDC_HDR_SETTINGS, L"Button", L"设置", kButton, {178, 211, 30, 14}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {230, 211, 44, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {278, 211, 44, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// The constructor hands this registration's Module() to CAcUiDialog, so the template above is
// found under IDD.
const platform::ResourceRegistration kHdmDsgnResources(HdmDsgnTemplate());

// The drawing's scale over 1000 (1000 without a scale), not cut to a whole
// number: at 1:500 the steps are drawn at half size, not collapsed.
double HdrDefaultFactor() {
    int scale = 1000;
    if (!DL::GetDrawingScale(scale) || scale <= 0) scale = 1000;
    // A scale of 2000 gives 2, so a step of 1.5 is drawn 3 long.
    return scale / 1000.0;
}

} // namespace

IMPLEMENT_DYNAMIC(CHdmDsgnDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CHdmDsgnDlg, CAcUiDialog)
ON_BN_CLICKED(CHdmDsgnDlg::IDC_HDR_LEFT, &CHdmDsgnDlg::OnSideChanged)
ON_BN_CLICKED(CHdmDsgnDlg::IDC_HDR_RIGHT, &CHdmDsgnDlg::OnSideChanged)
ON_BN_CLICKED(CHdmDsgnDlg::IDC_HDR_BOTH, &CHdmDsgnDlg::OnSideChanged)
ON_NOTIFY(NM_CLICK, CHdmDsgnDlg::IDC_HDR_TREE, &CHdmDsgnDlg::OnTreeClick)
ON_BN_CLICKED(CHdmDsgnDlg::IDC_HDR_BACK, &CHdmDsgnDlg::StepBack)
ON_BN_CLICKED(CHdmDsgnDlg::IDC_HDR_FORWARD, &CHdmDsgnDlg::StepForward)
ON_NOTIFY(LVN_BEGINLABELEDITW, CHdmDsgnDlg::IDC_HDR_POINTS, &CHdmDsgnDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDITW, CHdmDsgnDlg::IDC_HDR_POINTS, &CHdmDsgnDlg::OnEndEdit)
ON_NOTIFY(NM_RCLICK, CHdmDsgnDlg::IDC_HDR_POINTS, &CHdmDsgnDlg::OnListRightClick)
ON_BN_CLICKED(CHdmDsgnDlg::IDC_HDR_ADD, &CHdmDsgnDlg::AddPoint)
ON_BN_CLICKED(CHdmDsgnDlg::ID_HDR_MENU_ADD, &CHdmDsgnDlg::AddPoint)
ON_BN_CLICKED(CHdmDsgnDlg::IDC_HDR_DELETE, &CHdmDsgnDlg::DeletePoint)
ON_BN_CLICKED(CHdmDsgnDlg::ID_HDR_MENU_DELETE, &CHdmDsgnDlg::DeletePoint)
ON_BN_CLICKED(CHdmDsgnDlg::IDC_HDR_LINKED, &CHdmDsgnDlg::OnLinked)
ON_BN_CLICKED(CHdmDsgnDlg::IDC_HDR_SETTINGS, &CHdmDsgnDlg::OnSettings)
ON_BN_CLICKED(CHdmDsgnDlg::IDC_HDR_BROWSE, &CHdmDsgnDlg::OnBrowse)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CHdmDsgnDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CHdmDsgnDlg::CHdmDsgnDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent, kHdmDsgnResources.Module()), m_dXFactor(HdrDefaultFactor()),
      m_dYFactor(HdrDefaultFactor()) {}

// Also covers a dialog object that never got a window and so never ran OnDestroy. Clearing twice
// does no harm, as the second pass finds empty arrays.
CHdmDsgnDlg::~CHdmDsgnDlg() {
    ClearPreview();
}

// A component without any steps is empty too, since the loop then finds nothing to object to. One
// step above the tolerance in either direction is enough to make it count.
bool CHdmDsgnDlg::IsEmptyUnit(const HDM::CHdrUnit& unit) {
    for (INT_PTR i = 0; i < unit.m_outline.GetSize(); ++i)
        if (std::fabs(unit.m_outline[i].m_dDist) >= kHdrStepTol || std::fabs(unit.m_outline[i].m_dHigh) >= kHdrStepTol)
            return false;
    return true;
}

// The path field is left out on purpose of this exchange: it is filled with SetDlgItemText and
// read with GetDlgItemText, so UpdateData on a side change neither reads nor overwrites it.
void CHdmDsgnDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_HDR_POINTS, m_list);
    DDX_Control(dx, IDC_HDR_TREE, m_tree);
    DDX_Radio(dx, IDC_HDR_LEFT, m_nSide);
    DDX_Check(dx, IDC_HDR_LINKED, m_bLinked);
}

BOOL CHdmDsgnDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // Replaces the factors the constructor took from the drawing scale, so that the slope is drawn
    // to the same factors as the section base. It must come before BuildTree, which draws the
    // first preview.
    if (m_pDraw != nullptr) m_pDraw->GetSectionFactors(m_dXFactor, m_dYFactor);
    // Without the preview control the dialog cannot work. WM_CLOSE is posted, not sent, so the
    // dialog closes only after this initialisation has returned.
    if (!m_preview.SubclassDlgItem(IDC_HDR_PREVIEW, this)) {
        PostMessage(WM_CLOSE);
        return FALSE;
    }
    m_preview.init(true);
    m_preview.SetFocus();
    m_preview.SetOrbiting(false);

    m_list.SetKVListCtrlStyle(5);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Sorting must stay off: a row's index is used directly as the step's index in m_outline by
    // OnEndEdit and DeletePoint.
    m_list.EnableSort(0);
    CRect box;
    m_list.GetWindowRect(&box);
    const int width = box.Width();
    // The three columns share the control's width as 1/4, 3/8 and 3/8, which together make the
    // whole.
    m_list.InsertColumn(0, L"序号", LVCFMT_LEFT, width / 4);
    m_list.InsertColumn(1, L"平距(m)", LVCFMT_LEFT, width * 3 / 8);
    m_list.InsertColumn(2, L"高程(m)", LVCFMT_LEFT, width * 3 / 8);
    SetDlgItemText(IDC_HDR_PATH, m_strPath);
    // Keeps the current item marked in the tree while the focus is in the list or on a button such
    // as "<<".
    m_tree.ModifyStyle(0, TVS_SHOWSELALWAYS);

    BuildTree();
    // Loads the update's content for this road's stake code once; OnSettings shows it and Save
    // runs it, both on the same object.
    m_dynUpdate.GetDynUpdateContent(CDynUpdate::eBianPoZiDong, m_strStakeCode);
    UpdateData(FALSE);
    if (CWnd* settings = GetDlgItem(IDC_HDR_SETTINGS)) settings->EnableWindow(m_bLinked != 0);
    return TRUE;
}

// Rebuilds the tree as root, stake, side, component from m_records and moves to the first leaf.
// The items carry raw addresses of the unit arrays and units inside m_records, so those arrays
// must not be resized or replaced while the tree stands. Edits change only the outlines within the
// units and are kept when the side choice rebuilds the tree.
void CHdmDsgnDlg::BuildTree() {
    m_tree.DeleteAllItems();
    // The old handle died with the deleted items and must not be used again.
    m_current = nullptr;
    const HTREEITEM root = m_tree.InsertItem(kHdrRootCaption);
    for (INT_PTR i = 0; i < m_records.GetSize(); ++i) {
        HDM::CHdrData& record = m_records[i];
        // Records without the flag get no item, but they stay in m_records and are handed to the
        // writer by Save.
        if (!record.m_bFlag) continue;
        // The caption is also the tree's only record of the station: RedrawPreview turns this text
        // back into a stake with GetRealStake, so the text has to stay in a form that call can
        // read.
        const CString caption = DL::SetBCStakePrec(m_BC.GetBCStake(record.m_dStake, false), -1, false);
        const HTREEITEM stake = m_tree.InsertItem(caption, root);
        // With m_nSide 0 only the left row passes, with 1 only the right, and with 2 both do.
        const struct {
            bool shown;
            const wchar_t* caption;
            HDM::CHdrUnitArray* units;
        } sides[] = {{m_nSide != 1, kHdrLeftCaption, &record.m_leftUnits},
                     {m_nSide != 0, kHdrRightCaption, &record.m_rightUnits}};
        for (const auto& side : sides) {
            if (!side.shown) continue;
            const HTREEITEM sideItem = m_tree.InsertItem(side.caption, stake);
            m_tree.SetItemData(sideItem, reinterpret_cast<DWORD_PTR>(side.units));
            for (INT_PTR u = 0; u < side.units->GetSize(); ++u) {
                HDM::CHdrUnit& unit = side.units->ElementAt(u);
                // Skipped components leave the item's position in the tree different from the
                // unit's index in the array, which is why each item stores its unit's address.
                if (IsEmptyUnit(unit)) continue;
                const HTREEITEM item = m_tree.InsertItem(
                    HDM::GetSlpTypeString(static_cast<HDM::CSlpData::ComType>(unit.m_slpData.m_nComType)), sideItem);
                m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(&unit));
            }
        }
    }
    m_tree.Expand(root, TVE_EXPAND);
    // Goes down through first children, opening each level: root, first stake, its first side,
    // that side's first component. It stops earlier where there are no children, so an empty
    // record set leaves the root current and the list empty.
    HTREEITEM item = root;
    for (HTREEITEM child = m_tree.GetChildItem(item); child != nullptr; child = m_tree.GetChildItem(item)) {
        m_tree.Expand(child, TVE_EXPAND);
        item = child;
    }
    m_current = item;
    m_tree.SelectItem(item);
    FillList();
    RedrawPreview();
}

// Tells the level of the current item by captions alone: a component is an item whose parent bears
// a side caption. This check has to come before the cast, because a side item's data is an array
// address and not a unit's. The root, stakes and sides all give null, and the callers then do
// nothing.
HDM::CHdrUnit* CHdmDsgnDlg::CurrentUnit() const {
    if (m_current == nullptr) return nullptr;
    const CString caption = m_tree.GetItemText(m_current);
    if (caption == kHdrLeftCaption || caption == kHdrRightCaption) return nullptr;
    const HTREEITEM parent = m_tree.GetParentItem(m_current);
    if (parent == nullptr) return nullptr;
    const CString side = m_tree.GetItemText(parent);
    if (side != kHdrLeftCaption && side != kHdrRightCaption) return nullptr;
    return reinterpret_cast<HDM::CHdrUnit*>(m_tree.GetItemData(m_current));
}

void CHdmDsgnDlg::SetCurrentItem(HTREEITEM item) {
    m_current = item;
    if (item == nullptr) return;
    m_tree.SelectItem(item);
    FillList();
    RedrawPreview();
}

// NM_CLICK arrives before the tree has moved its selection, so the item is found from the cursor
// position and not from the selected item.
void CHdmDsgnDlg::OnTreeClick(NMHDR*, LRESULT* result) {
    *result = 0;
    CPoint point;
    GetCursorPos(&point);
    m_tree.ScreenToClient(&point);
    SetCurrentItem(m_tree.HitTest(point));
}

// Moves to the preceding leaf in tree order. From the first component under "右边坡" the previous
// visible item is that side itself, its parent, so the loop climbs to it; the item before it is
// then the last component under an open "左边坡", which becomes current. From the first leaf of the
// tree the climb ends at the root, and the descent leads back to the same leaf.
void CHdmDsgnDlg::StepBack() {
    if (m_current == nullptr) return;
    HTREEITEM left = m_current;
    HTREEITEM previous = m_tree.GetNextItem(left, TVGN_PREVIOUSVISIBLE);
    while (previous != nullptr && previous == m_tree.GetParentItem(left)) {
        left = previous;
        previous = m_tree.GetNextItem(left, TVGN_PREVIOUSVISIBLE);
    }
    m_current = previous != nullptr ? previous : left;
    // A collapsed stake reached this way is opened down to its first leaf. The expansion is needed
    // because the visible-item steps pass over items in closed branches.
    for (HTREEITEM child = m_tree.GetChildItem(m_current); child != nullptr; child = m_tree.GetChildItem(m_current)) {
        m_tree.Expand(m_current, TVE_EXPAND);
        m_current = child;
    }
    SetCurrentItem(m_current);
}

// Moves to the next leaf: from the last component on the left the next visible item is "右边坡", and
// the descent goes on to its first component. A side without components has no children and
// becomes current itself. On the last item nothing follows, so the position stays.
void CHdmDsgnDlg::StepForward() {
    if (m_current == nullptr) return;
    if (HTREEITEM next = m_tree.GetNextVisibleItem(m_current)) m_current = next;
    for (HTREEITEM child = m_tree.GetChildItem(m_current); child != nullptr; child = m_tree.GetChildItem(m_current)) {
        m_tree.Expand(m_current, TVE_EXPAND);
        m_current = child;
    }
    SetCurrentItem(m_current);
}

// Row i always shows step i of the current component, numbered from 1. Since the rows are rebuilt
// from the outline, the numbers close up again after a deletion. Without a component the list is
// left empty.
void CHdmDsgnDlg::FillList() {
    m_list.DeleteAllItems();
    const HDM::CHdrUnit* unit = CurrentUnit();
    if (unit == nullptr) return;
    for (INT_PTR i = 0; i < unit->m_outline.GetSize(); ++i) {
        CString number;
        number.Format(L"%d", static_cast<int>(i + 1));
        const int row = m_list.InsertItem(static_cast<int>(i), number);
        m_list.SetItemText(row, 1, FloatToStrTrimZero(unit->m_outline[i].m_dDist, 3));
        m_list.SetItemText(row, 2, FloatToStrTrimZero(unit->m_outline[i].m_dHigh, 3));
    }
}

void CHdmDsgnDlg::ClearPreview() {
    // The view refers to the drawables and these to the entities without owning them, so the
    // release runs in that order: first the view is emptied, then the drawables go, then the
    // polylines and copies.
    if (AcGsView* view = m_preview.view()) {
        view->eraseAll();
        view->invalidate();
    }
    m_drawables.clear();
    m_slopeLines.clear();
    m_baseCopies.clear();
    m_nBlink = -1;
}

// Redraws the whole side the current item belongs to: the section base if a drawer is set, then
// the non-empty components joined end to end, the current one blinking. For the root or a stake
// the preview is left blank and the timer stopped.
void CHdmDsgnDlg::RedrawPreview() {
    if (m_current == nullptr) return;
    // The timer is stopped while the lines it indexes are replaced, and set again at the end. The
    // window check lets the method run without a window.
    if (GetSafeHwnd() != nullptr) KillTimer(kBlinkTimer);
    ClearPreview();

    // The side item and the stake item above it.
    HTREEITEM sideItem = nullptr;
    const CString caption = m_tree.GetItemText(m_current);
    if (caption == kHdrLeftCaption || caption == kHdrRightCaption) {
        sideItem = m_current;
    } else if (HTREEITEM parent = m_tree.GetParentItem(m_current)) {
        const CString side = m_tree.GetItemText(parent);
        if (side == kHdrLeftCaption || side == kHdrRightCaption) sideItem = parent;
    }
    if (sideItem == nullptr) return;
    const HTREEITEM stakeItem = m_tree.GetParentItem(sideItem);
    if (stakeItem == nullptr) return;
    const auto* units = reinterpret_cast<const HDM::CHdrUnitArray*>(m_tree.GetItemData(sideItem));
    if (units == nullptr) return;
    const double stake = m_BC.GetRealStake(m_tree.GetItemText(stakeItem), true);
    const bool left = m_tree.GetItemText(sideItem) == kHdrLeftCaption;

    // The slope starts at the point the section drawer returns, or at the origin when there is no
    // drawer or it fails.
    AcGePoint3d pen(0, 0, 0);
    AcDbObjectId bases[2];
    if (m_pDraw != nullptr) {
        AcGePoint3d start;
        if (m_pDraw->DrawSideSlopeAndGround(stake, AcGePoint3d(0, 0, 0), left, bases[0], bases[1], start))
            pen = start;
    }
    const HDM::CHdrUnit* current = CurrentUnit();
    int blink = -1;
    for (INT_PTR i = 0; i < units->GetSize(); ++i) {
        const HDM::CHdrUnit& unit = units->GetAt(i);
        if (&unit == current) blink = static_cast<int>(m_slopeLines.size());
        if (IsEmptyUnit(unit)) continue;
        // Each component starts where the last one ended, as pen carries on. From (0, 0) with
        // factors of 1, steps (1.5, 1) and (2, 0) give the vertices (0, 0), (1.5, 1) and (3.5, 1),
        // and the next component begins at (3.5, 1).
        auto line = std::make_unique<AcDbPolyline>();
        unsigned int vertex = 0;
        line->addVertexAt(vertex++, AcGePoint2d(pen.x, pen.y));
        for (INT_PTR p = 0; p < unit.m_outline.GetSize(); ++p) {
            pen.x += unit.m_outline[p].m_dDist * m_dXFactor;
            pen.y += unit.m_outline[p].m_dHigh * m_dYFactor;
            line->addVertexAt(vertex++, AcGePoint2d(pen.x, pen.y));
        }
        // The colour follows the index in the array, counting empty components, so a component
        // keeps its colour whether or not those before it are drawn.
        line->setColorIndex(static_cast<Adesk::UInt16>(i + 1));
        m_slopeLines.push_back(std::move(line));
    }
    const Adesk::UInt16 baseColours[2] = {3, 9};
    for (int k = 0; k < 2; ++k) {
        AcDbEntity* entity = nullptr;
        // The section drawer leaves the base lines as objects in the drawing database. Each is
        // cloned for the preview and then erased, so no trace stays in the drawing; erasing needs
        // the object open for write. The clone is in no database and belongs to m_baseCopies.
        if (bases[k].isNull() || acdbOpenObject(entity, bases[k], AcDb::kForWrite) != Acad::eOk) continue;
        AcRxObject* clone = entity->clone();
        entity->erase();
        entity->close();
        if (auto* copy = AcDbEntity::cast(clone)) {
            copy->setColorIndex(baseColours[k]);
            m_baseCopies.emplace_back(copy);
        } else {
            delete clone;
        }
    }
    // The view is fitted to the slope lines alone, so a long ground line does not shrink the
    // slope. With no slope line drawn, the view is not refitted.
    AcDbExtents extents;
    for (const auto& line : m_slopeLines) {
        AcDbExtents own;
        if (line->getGeomExtents(own) != Acad::eOk) continue;
        extents.addPoint(own.minPoint());
        extents.addPoint(own.maxPoint());
    }
    if (!m_slopeLines.empty()) m_preview.SetView(extents);
    if (AcGsView* view = m_preview.view()) {
        // The slope lines' drawables first, in the lines' order.
        for (const auto& line : m_slopeLines)
            m_drawables.push_back(std::make_unique<acgs::EntityDrawable>(line.get()));
        // Base copies enter the view before the slope lines, yet in m_drawables they come after
        // them. This keeps index k the same in m_slopeLines and m_drawables, on which OnTimer
        // relies.
        for (const auto& copy : m_baseCopies) {
            m_drawables.push_back(std::make_unique<acgs::EntityDrawable>(copy.get()));
            view->add(m_drawables.back().get(), m_preview.model());
        }
        for (std::size_t i = 0; i < m_slopeLines.size(); ++i)
            view->add(m_drawables[i].get(), m_preview.model());
        view->invalidate();
        view->update();
    }
    // With a side item current the whole side is drawn and nothing blinks.
    m_nBlink = current != nullptr ? blink : -1;
    m_bBlinkShown = TRUE;
    if (GetSafeHwnd() != nullptr) SetTimer(kBlinkTimer, kBlinkMs, nullptr);
}

void CHdmDsgnDlg::OnTimer(UINT_PTR id) {
    if (id != kBlinkTimer) {
        CAcUiDialog::OnTimer(id);
        return;
    }
    // The index is checked against the slope lines and not the drawables, so a base copy can never
    // be the one that blinks.
    AcGsView* view = m_preview.view();
    if (view == nullptr || m_nBlink < 0 || m_nBlink >= static_cast<int>(m_slopeLines.size())) return;
    AcGiDrawable* drawable = m_drawables[static_cast<std::size_t>(m_nBlink)].get();
    // m_bBlinkShown says whether the line is in the view at this moment. It must change with each
    // erase or add, or the line would be added twice or erased while absent. At 500 ms a tick, a
    // full blink takes one second.
    if (m_bBlinkShown)
        view->erase(drawable);
    else
        view->add(drawable, m_preview.model());
    m_bBlinkShown = !m_bBlinkShown;
    view->invalidate();
    view->update();
}

// BuildTree reads m_nSide, so the radio buttons have to be fetched first. The current item is not
// kept: the tree starts again at its first leaf.
void CHdmDsgnDlg::OnSideChanged() {
    UpdateData(TRUE);
    BuildTree();
}

// Only the two value columns can be edited; the number in column 0 is derived from the row.
void CHdmDsgnDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int column = info->item.iSubItem;
    if (column != 1 && column != 2) return;
    const CString text = info->item.pszText != nullptr ? info->item.pszText : L"";
    CSuperEdit* edit = m_list.ShowInPlaceEdit(info->item.iItem, column, text);
    if (edit == nullptr) return;
    edit->SetSel(0, -1);
    double shown = 0;
    ui::ReadTypedNumber(text, shown);
    edit->SetInputFloat(shown, -kHdrValueLimit, kHdrValueLimit, 0, 1, L"");
}

// Writes the typed number into the outline in m_records at once; the file changes only in Save.
// The row and the component are checked again here, since the index goes straight into m_outline.
void CHdmDsgnDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    HDM::CHdrUnit* unit = CurrentUnit();
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    if (unit == nullptr || row < 0 || row >= unit->m_outline.GetSize() || (column != 1 && column != 2)) return;
    const CString text = info->item.pszText != nullptr ? info->item.pszText : L"";
    double value = 0;
    // Text that is not accepted as a number leaves both the step and the list row as they were.
    if (!ui::TypedNumber(&m_list, text, value)) return;
    double& target = column == 1 ? unit->m_outline[row].m_dDist : unit->m_outline[row].m_dHigh;
    // Confirming 1.5 over 1.5 does not mark the data as modified, so it alone does not make Save
    // start the linked update.
    if (!KV::IsDoubleEQ(value, target, kHdrStepTol)) m_bModified = TRUE;
    target = value;
    m_list.SetItemText(row, column, text);
    RedrawPreview();
}

void CHdmDsgnDlg::OnListRightClick(NMHDR*, LRESULT* result) {
    *result = 0;
    CMenu menu;
    menu.CreatePopupMenu();
    // A menu command arrives with notification code 0, the same value as BN_CLICKED, so the
    // message map can route it with ON_BN_CLICKED to the handlers of the two buttons.
    menu.AppendMenu(MF_STRING, ID_HDR_MENU_ADD, L"添加");
    menu.AppendMenu(MF_STRING | (m_list.GetItemCount() <= 1 ? MF_GRAYED : 0), ID_HDR_MENU_DELETE, L"删除");
    CPoint cursor;
    GetCursorPos(&cursor);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, cursor.x, cursor.y, this);
}

// The new step goes to the end of the outline, whichever row is selected. Being (0, 0) it does not
// move the slope's end until it is edited.
void CHdmDsgnDlg::AddPoint() {
    HDM::CHdrUnit* unit = CurrentUnit();
    if (unit == nullptr) return;
    unit->m_outline.Add(HDM::CDist_High(0, 0));
    m_bModified = TRUE;
    FillList();
    RedrawPreview();
}

void CHdmDsgnDlg::DeletePoint() {
    HDM::CHdrUnit* unit = CurrentUnit();
    if (unit == nullptr) return;
    // The mark is -1 when no row was picked; then nothing is removed and the data is not marked as
    // modified.
    const int row = m_list.GetSelectionMark();
    if (row >= 0 && row < unit->m_outline.GetSize()) {
        unit->m_outline.RemoveAt(row);
        m_bModified = TRUE;
    }
    FillList();
    RedrawPreview();
}

void CHdmDsgnDlg::OnLinked() {
    UpdateData(TRUE);
    if (CWnd* settings = GetDlgItem(IDC_HDR_SETTINGS)) settings->EnableWindow(m_bLinked != 0);
}

void CHdmDsgnDlg::OnSettings() {
    m_dynUpdate.ShowDynUpdateUI(this);
}

// The save dialog, without the file-must-exist option so that a new file can
// be named; false when cancelled.
bool CHdmDsgnDlg::ChoosePath() {
    GetDlgItemText(IDC_HDR_PATH, m_strPath);
    CFileDialog dialog(FALSE, L"hdr", m_strPath, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, kHdrFilter, this);
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    // The structure keeps only the pointer, so folder must live until DoModal has returned.
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    m_strPath = dialog.GetPathName();
    SetDlgItemText(IDC_HDR_PATH, m_strPath);
    return true;
}

// The result is not needed: a chosen path is already in the field, and Save reads it from there.
void CHdmDsgnDlg::OnBrowse() {
    ChoosePath();
}

// Writes all records and then, in this order, records the path, adds the file to the project and
// starts the update, which thus runs with the new file already in place. It does not end the
// dialog itself; OnOK does so on true.
bool CHdmDsgnDlg::Save() {
    UpdateData(TRUE);
    GetDlgItemText(IDC_HDR_PATH, m_strPath);
    if (m_strPath.IsEmpty() && !ChoosePath()) return false;
    // The writer reports its own failure; nothing more is done then.
    if (!HDM::WriteHdrFile(m_strPath, m_records)) return false;
    // The path is recorded only when a stake code is set and FileExist finds no slope result file
    // for it; otherwise the existing record stays.
    if (!m_strStakeCode.IsEmpty() && !CProjManager::FileExist(CProjManager::eHdr, m_strStakeCode))
        CProjManager::SetFilePath(CProjManager::eHdr, m_strStakeCode, m_strPath);
    DL::AddToProject(m_strPath);
    // Needs both the check box and a real change: saving untouched records writes the file but
    // starts no update.
    if (m_bLinked != 0 && m_bModified != 0) m_dynUpdate.UpDate(L"放坡结果编辑");
    return true;
}

void CHdmDsgnDlg::OnOK() {
    if (!Save()) return;
    KillTimer(kBlinkTimer);
    CAcUiDialog::OnOK();
}

// Writes nothing: the edits remain only in this dialog's m_records.
void CHdmDsgnDlg::OnCancel() {
    KillTimer(kBlinkTimer);
    CAcUiDialog::OnCancel();
}

// The preview's view is emptied and released while the control's window still exists, before the
// base class handles the destruction.
void CHdmDsgnDlg::OnDestroy() {
    ClearPreview();
    m_preview.erasePreview();
    CAcUiDialog::OnDestroy();
}

// TRUE tells AutoCAD that the dialog keeps the keyboard focus, which typing in the list and the
// path field needs.
LRESULT CHdmDsgnDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
