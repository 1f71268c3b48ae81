// The plan curve data dialog: its template, the tree of units and the grid
// of one unit, the files, the search along a centre line and the drawing.
#include "routeplan/alignment/pmdxdlg.h"

#include "routeplan/alignment/autoroute.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/curves.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "drafting/settings.h"
#include "editorkit/selset.h"
#include "modulekit/modelspacebatch.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curves/alignfiledlg.h"
#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curvedrawing.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/icdfile.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/curves/ipwriter.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/blinker.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/propitems.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/definestake.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"
#include "setupdesk/project/kvproject.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbsubent.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"

#include <cwchar>

namespace {

using namespace platform::dialogstyle;
// Stored when the infinite text is typed. It is a large positive number, so such a radius passes
// the R > 0 tests of CheckUnits.
constexpr double kInfinite = 100000000.0;
constexpr const wchar_t* kInfiniteText = L"无穷大";
// Put before the stake code to form the application name of a stake definition. OnSearch cuts it
// off with a fixed length of 5, so a prefix of another length needs a change there too.
constexpr const wchar_t* kStakePrefix = L"DOZI_";
constexpr const wchar_t* kFilter = L"Tarvel交点文件(*.tjd)|*.tjd|积木法数据文件(*.icd)|*.icd|";
// The wildcard covers both LWPOLYLINE and POLYLINE.
constexpr const wchar_t* kRoadFilterTypes = L"Line,Arc,*Polyline";

// The grid frame is a static without the visible style: it only marks the rectangle in which
// OnInitDialog creates the property grid.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CpmzddxDLG::IDD,
          .caption = L"平面曲线数据导入导出",
          .style = kModal,
          .rect = {0, 0, 330, 230},
          .fontName = L"新宋体",
          .fontSize = 9,
          .controls =
              {
                  {CpmzddxDLG::IDC_TREE,
                   L"SysTreeView32",
                   L"",
                   kChild | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                       TVS_SHOWSELALWAYS,
                   {7, 7, 100, 195}},
                  {CpmzddxDLG::IDC_GRID_FRAME, L"Static", L"", WS_CHILD, {112, 7, 210, 195}},
                  {CpmzddxDLG::IDC_SEARCH, L"Button", L"沿线搜索", kChild | WS_TABSTOP, {7, 209, 58, 14}},
                  {CpmzddxDLG::IDC_READ, L"Button", L"读取文件", kChild | WS_TABSTOP, {70, 209, 58, 14}},
                  {CpmzddxDLG::IDC_SAVE, L"Button", L"保存文件", kChild | WS_TABSTOP, {133, 209, 58, 14}},
                  {CpmzddxDLG::IDC_DRAW, L"Button", L"绘   制", kChild | WS_TABSTOP, {196, 209, 58, 14}},
                  {CpmzddxDLG::IDC_EXIT, L"Button", L"退   出", kChild | WS_TABSTOP, {264, 209, 58, 14}},
              }}},
});

// Only for unit items, the children of the root, whose item data is a pointer to a CQxData owned
// by the tree. An element item holds its index instead, and reading that as a pointer would crash.
// The root carries no data and gives null.
HhQx::CQxData* UnitOf(const CTreeCtrl& tree, HTREEITEM item) {
    return item != nullptr ? reinterpret_cast<HhQx::CQxData*>(tree.GetItemData(item)) : nullptr;
}

// The format must hold exactly one %d. Callers cast INT_PTR values to int first, because a
// variadic call does not convert them.
CString Format(const wchar_t* format, int n) {
    CString text;
    text.Format(format, n);
    return text;
}

// The inverse of RadiusValue for infinite radii: both use the same text, so a shown value can be
// read back. Finite radii are rounded to three decimals, 1234.56789 showing as 1234.568.
CString RadiusText(double radius) {
    if (HhQx::IsInfinite(radius)) return kInfiniteText;
    CString text;
    text.Format(L"%.3f", radius);
    return text;
}

// A typed radius ("∞" text for none): false, the grid told, when it is no
// number.
bool RadiusValue(CWnd* grid, const CString& text, double& radius) {
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed == kInfiniteText) {
        radius = kInfinite;
        return true;
    }
    return ui::TypedNumber(grid, trimmed, radius);
}

// The start stake as the grid holds it (read by the typed rule when typed).
double StartStakeValue(const CString& text) {
    // Starts at 0, the value returned if nothing is read into it. No message appears here; OnSave
    // and ApplyGridChange check typed text with TypedNumber before they accept it.
    double stake = 0;
    ui::ReadTypedNumber(text, stake);
    return stake;
}

// A row without an ID keeps the grid's default one. The description is more than help text:
// ApplyGridChange parses it to find the element and the value that a row stands for.
CXTPPropertyGridItem* Add(CXTPPropertyGridItem* category, CXTPPropertyGridItem* item, UINT id = 0,
                          const wchar_t* description = nullptr) {
    category->AddChildItem(item);
    if (id != 0) item->SetID(id);
    if (description != nullptr) item->SetDescription(description);
    item->SetReadOnly(TRUE);
    return item;
}

// Rows made here are the only ones whose item is a CCustomItemAcGePoint, which ApplyGridChange
// relies on when it casts.
CXTPPropertyGridItem* AddPoint(CXTPPropertyGridItem* category, const wchar_t* caption,
                               const AcGePoint3d& point, UINT id = 0) {
    auto* item = Add(category, new CCustomItemAcGePoint(CString(caption), point), id);
    item->SetFlags(xtpGridItemHasExpandButton);
    return item;
}

CXTPPropertyGridItem* AddFloat(CXTPPropertyGridItem* category, const CString& caption, double value, UINT id,
                               const CString& description) {
    return Add(category, new CCustomItemFloat(caption, value), id, description);
}

// Whether the unit's tangent lengths mean something.
bool ShowsTangents(const HhQx::CQxData& unit) {
    // Empty units, curve types 6 to 9 and units made of a lone line or a lone spiral have none. A
    // lone arc does.
    const INT_PTR count = unit.m_qxdyArr.GetSize();
    if (count == 0) return false;
    if (unit.nQxType >= 6 && unit.nQxType <= 9) return false;
    return !(count == 1 && (unit.m_qxdyArr[0].nType == 0 || unit.m_qxdyArr[0].nType == 2));
}

// Spelled out as ranges because iswalnum depends on the locale and may accept Chinese characters.
bool IsAsciiLetterOrDigit(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

} // namespace

namespace routeplan::alignment {

// Looks for an '&' in the first line; a file that cannot be read or is empty counts as having no
// header. ReadFile needs the answer for .jd files only, since for .tjd it passes true.
bool HasSuiteHeader(const CString& path) {
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path, lines, true, nullptr, nullptr) != 0 || lines.IsEmpty())
        return false;
    return lines[0].Find(L'&') >= 0;
}

} // namespace routeplan::alignment

BEGIN_MESSAGE_MAP(CpmzddxDLG, CAcUiDialog)
ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &CpmzddxDLG::OnSelChanged)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CpmzddxDLG::OnGridNotify)
ON_BN_CLICKED(IDC_SEARCH, &CpmzddxDLG::OnSearch)
ON_BN_CLICKED(IDC_READ, &CpmzddxDLG::OnRead)
ON_BN_CLICKED(IDC_SAVE, &CpmzddxDLG::OnSave)
ON_BN_CLICKED(IDC_DRAW, &CpmzddxDLG::OnDraw)
ON_BN_CLICKED(IDC_EXIT, &CpmzddxDLG::OnExit)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CpmzddxDLG::CpmzddxDLG(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kResources.Module()) {}

// A null path is kept as an empty one, which OnInitDialog treats as no file to open.
CpmzddxDLG::CpmzddxDLG(const wchar_t* path, CWnd* parent, HINSTANCE resources)
    : CpmzddxDLG(parent, resources) {
    m_strPath = path != nullptr ? path : L"";
}

// The units hang on tree items and can be reached only while the tree window exists; DeleteUnits
// returns at once without it. That is why OnExit frees them before it closes the dialog.
CpmzddxDLG::~CpmzddxDLG() {
    DeleteUnits();
}

void CpmzddxDLG::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TREE, m_tree);
}

BOOL CpmzddxDLG::OnInitDialog() {
    SetDialogName(L"routeplan:CpmzddxDLG");
    // The base call runs DoDataExchange, which attaches m_tree to its control, so the tree must
    // not be touched before it.
    CAcUiDialog::OnInitDialog();
    m_strPrefix = L"JD";
    m_tree.DeleteAllItems();
    m_tree.Expand(m_tree.InsertItem(L"道路名称"), TVE_EXPAND);
    CRect frame;
    if (CWnd* place = GetDlgItem(IDC_GRID_FRAME); place != nullptr) {
        place->GetWindowRect(&frame);
        ScreenToClient(&frame);
    }
    // A null item makes FillGrid show an empty unit, so the road and curve rows are there before
    // anything is loaded.
    if (m_grid.Create(frame, this, IDC_GRID)) FillGrid(nullptr);

    if (g_pVorlAppInfo != nullptr) m_strProjectDir = g_pVorlAppInfo->CurPrjDir();
    // Replaces the default set above; OnExit writes the prefix back to the same settings.
    m_strPrefix = autoroute::ReadSettings().prefix;
    if (g_pVorlAppInfo != nullptr) {
        CString system;
        system.Format(L"%s\\sys\\kvvrcfg.ini", g_pVorlAppInfo->Location());
        INISetting ini(system);
        // Selects the rule that CheckStakeCode applies. Without the entry it is 0 and only ASCII
        // letters and digits are allowed.
        m_bChineseCodes = KV::GetSettingInteger(ini, L"桩号代号支持汉字", 0, L"桩号") != 0;
    }
    DWORD x = 0, y = 0;
    GetDialogData(L"X", x);
    GetDialogData(L"Y", y);
    // The casts bring back negative positions: on a screen left of the main one, -8 is stored by
    // OnDestroy as 4294967288 and becomes -8 again. The zero sizes are ignored because of
    // SWP_NOSIZE.
    SetWindowPos(nullptr, static_cast<int>(x), static_cast<int>(y), 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    m_bSaved = true;
    // A path that does not exist is passed over and the dialog opens empty. A file that exists but
    // cannot be read closes the dialog, and DoModal returns kUnreadable.
    if (!m_strPath.IsEmpty() && KV::IsExist(m_strPath) && !ReadFile(m_strPath)) EndDialog(kUnreadable);
    return TRUE;
}

void CpmzddxDLG::OnDestroy() {
    CRect rect;
    GetWindowRect(&rect);
    SetDialogData(L"X", static_cast<DWORD>(rect.left));
    SetDialogData(L"Y", static_cast<DWORD>(rect.top));
    CAcUiDialog::OnDestroy();
}

// Picks the reader by extension, ignoring case. Nothing in the dialog changes until the read has
// succeeded, so a failure or an unknown extension leaves the present units in place.
bool CpmzddxDLG::ReadFile(const CString& path) {
    Units units;
    CString code;
    const CString ext = KV::GetFileExt(path);
    bool read = false;
    if (ext.CompareNoCase(L"tjd") == 0)
        read = HhQx::ReadJdFile(path, units, true, code);
    else if (ext.CompareNoCase(L"jd") == 0)
        read = HhQx::ReadJdFile(path, units, routeplan::alignment::HasSuiteHeader(path), code);
    else if (ext.CompareNoCase(L"icd") == 0)
        read = HhQx::ReadICDFile(path, units);
    if (!read) {
        KV::MsgOk(GetSafeHwnd(), L"不能正确读取文件!");
        return false;
    }
    // A file without a stake code keeps the code already in the dialog. This comes before
    // FillGrid, which shows the code.
    if (!code.IsEmpty()) m_strStakeCode = code;
    FillTree(units);
    if (units.GetSize() > 0) {
        // FillTree has reset the current unit, so it is set again here, to the first unit.
        m_hCurrentUnit = m_tree.GetChildItem(m_tree.GetRootItem());
        FillGrid(m_hCurrentUnit);
    }
    return true;
}

// Frees the unit copies that FillTree hung on the tree. Element items are left alone, as their
// data is a plain index.
void CpmzddxDLG::DeleteUnits() {
    if (m_tree.GetSafeHwnd() == nullptr) return;
    const HTREEITEM root = m_tree.GetRootItem();
    for (HTREEITEM item = root != nullptr ? m_tree.GetChildItem(root) : nullptr; item != nullptr;
         item = m_tree.GetNextSiblingItem(item)) {
        delete UnitOf(m_tree, item);
        // With the pointer cleared, a second call deletes nothing twice and UnitOf returns null
        // for the item, for example when removing items raises a selection notice.
        m_tree.SetItemData(item, 0);
    }
}

// Rebuilds the tree from copies, so the caller's array may go away afterwards. It leaves no
// current unit and does not touch the grid; callers set m_hCurrentUnit and call FillGrid
// themselves.
void CpmzddxDLG::FillTree(const Units& units) {
    // The start of the road is that of its first unit. An empty array keeps the former start point
    // and stake.
    if (units.GetSize() > 0) {
        m_startPoint = units[0].m_spt;
        m_strStartStake.Format(L"%.3f", units[0].dStartStk);
    }
    // Must come before DeleteAllItems, which drops the items and with them the only pointers to
    // the units.
    DeleteUnits();
    m_hCurrentUnit = nullptr;
    m_tree.DeleteAllItems();
    const HTREEITEM root = m_tree.InsertItem(L"道路名称");
    for (INT_PTR i = 0; i < units.GetSize(); ++i) {
        const HTREEITEM unitItem = m_tree.InsertItem(Format(L"曲线%d", static_cast<int>(i + 1)), root);
        // The tree owns this copy until DeleteUnits frees it.
        m_tree.SetItemData(unitItem, reinterpret_cast<DWORD_PTR>(new HhQx::CQxData(units[i])));
        // Each kind is numbered for itself and from 1 in every unit: spiral, arc, spiral become
        // 缓和曲线1, 圆曲线1 and 缓和曲线2.
        int lines = 0, arcs = 0, spirals = 0;
        for (INT_PTR j = 0; j < units[i].m_qxdyArr.GetSize(); ++j) {
            const int type = units[i].m_qxdyArr[j].nType;
            const CString name = type == 0   ? Format(L"直线%d", ++lines)
                                 : type == 1 ? Format(L"圆曲线%d", ++arcs)
                                             : Format(L"缓和曲线%d", ++spirals);
            // The zero-based index links the item to its element and its grid row; OnSelChanged
            // reads it back.
            m_tree.SetItemData(m_tree.InsertItem(name, unitItem), static_cast<DWORD_PTR>(j));
        }
    }
    m_tree.Expand(root, TVE_EXPAND);
}

int CpmzddxDLG::UnitCount() const {
    const HTREEITEM root = m_tree.GetRootItem();
    int count = 0;
    for (HTREEITEM item = root != nullptr ? m_tree.GetChildItem(root) : nullptr; item != nullptr;
         item = m_tree.GetNextSiblingItem(item))
        ++count;
    return count;
}

// Hands out copies, so WriteFile and DrawUnits can move and change them without altering the units
// in the tree.
void CpmzddxDLG::CollectUnits(Units& units) const {
    units.RemoveAll();
    const HTREEITEM root = m_tree.GetRootItem();
    for (HTREEITEM item = root != nullptr ? m_tree.GetChildItem(root) : nullptr; item != nullptr;
         item = m_tree.GetNextSiblingItem(item))
        if (const HhQx::CQxData* unit = UnitOf(m_tree, item); unit != nullptr) units.Add(*unit);
}

// Rebuilds all rows for one unit. The road rows come from the dialog's own members, the rest from
// the unit. With no unit the default-constructed one stands in, which must live as long as the
// reference below.
void CpmzddxDLG::FillGrid(HTREEITEM unitItem) {
    if (m_grid.GetSafeHwnd() == nullptr) return;
    m_grid.ResetContent();
    HhQx::CQxData empty;
    const HhQx::CQxData* found = UnitOf(m_tree, unitItem);
    const HhQx::CQxData& unit = found != nullptr ? *found : empty;

    CXTPPropertyGridItem* road = m_grid.AddCategory(L"道路信息");
    Add(road, new CXTPPropertyGridItem(L"桩号代号", m_strStakeCode), ID_STAKE_CODE);
    Add(road, new CXTPPropertyGridItem(L"起点桩号", m_strStartStake), ID_START_STAKE);
    AddPoint(road, L"起点坐标", m_startPoint, ID_START_POINT);
    road->Expand();

    CXTPPropertyGridItem* curve = m_grid.AddCategory(L"曲线属性");
    auto* kind =
        Add(curve, new CXTPPropertyGridItem(L"曲线类型", DLPMDX::GetQxTypeStr(unit.nQxType)), ID_QX_TYPE);
    kind->SetFlags(xtpGridItemHasComboButton);
    // These two types show their end points in place of the IP rows. The rows get no ID and no
    // description, so ApplyGridChange ignores them.
    if (unit.nQxType == 12 || unit.nQxType == 14) {
        AddPoint(curve, L"起点坐标", unit.m_spt);
        AddPoint(curve, L"终点坐标", unit.m_ept);
    } else {
        Add(curve, new CXTPPropertyGridItem(L"交点类型", DLPMDX::GetJdTypeStr(unit.nJdType)), ID_JD_TYPE)
            ->SetFlags(xtpGridItemHasComboButton);
        if (unit.nJdType == 1) AddPoint(curve, L"交点坐标", unit.m_jd, ID_JD);
        if (unit.nJdType == 2) {
            AddPoint(curve, L"交点坐标1", unit.m_jd1, ID_JD1);
            AddPoint(curve, L"交点坐标2", unit.m_jd2, ID_JD2);
        }
    }
    if (ShowsTangents(unit)) {
        // CalcJd and CalcCurveT are run on a copy, because the unit shown is const and belongs to
        // the tree.
        HhQx::CQxData copy(unit);
        double t1 = 0, t2 = 0;
        copy.CalcJd();
        // With two IPs the lengths are measured from m_jd, so the stretch from there to each IP is
        // taken off. A t1 of 150 with m_jd1 40 away from m_jd shows as 110.
        if (copy.CalcCurveT(t1, t2) && copy.nJdType == 2) {
            t1 -= copy.m_jd.distanceTo(copy.m_jd1);
            t2 -= copy.m_jd.distanceTo(copy.m_jd2);
        }
        AddFloat(curve, L"切线长T1", t1, ID_T1, L"");
        AddFloat(curve, L"切线长T2", t2, ID_T2, L"");
    }
    curve->Expand();

    CXTPPropertyGridItem* data = m_grid.AddCategory(L"曲线数据");
    int lines = 0, arcs = 0, spirals = 0;
    const INT_PTR count = unit.m_qxdyArr.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        const HhQx::CQxdy& element = unit.m_qxdyArr[i];
        const int j = static_cast<int>(i);
        // Only the length row of an element gets this ID; its other rows pass 0. OnSelChanged
        // therefore lands on the length row.
        const UINT id = static_cast<UINT>(j + kElementItemBase);
        if (element.nType == 0) {
            // The caption counts lines from 1, the description holds the index in the unit from 0.
            // The second line, at index 4, has the caption 直线L2 and the description "L4".
            AddFloat(data, Format(L"直线L%d", ++lines), element.L, id, Format(L"L%d", j));
        } else if (element.nType == 1) {
            ++arcs;
            AddFloat(data, Format(L"圆曲线长Ly%d", arcs), element.L, id, Format(L"yL%d", j));
            Add(data, new CXTPPropertyGridItem(Format(L"圆曲线半径Ry%d", arcs), RadiusText(element.R1)), 0,
                Format(L"yR%d", j));
        } else {
            ++spirals;
            AddFloat(data, Format(L"缓和段长Ls%d", spirals), element.L, id, Format(L"hL%d", j));
            // Radii of a spiral are shown only at the ends of the unit: R1 when it is the first
            // element, R2 when it is the last. A lone spiral shows both.
            if (i == 0)
                Add(data, new CXTPPropertyGridItem(Format(L"起始半径Rs%d", spirals), RadiusText(element.R1)),
                    0, L"hRs0");
            if (i == count - 1)
                Add(data, new CXTPPropertyGridItem(Format(L"终止半径Re%d", spirals), RadiusText(element.R2)),
                    0, Format(L"hRe%d", j));
            AddFloat(data, Format(L"缓和参量A%d", spirals), element.A, 0, Format(L"hA%d", j));
        }
    }
    data->Expand();
}

// Handles both levels of the tree: a unit item fills the grid, an element item also selects its
// row. Either way the entities of the whole unit blink.
void CpmzddxDLG::OnSelChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
    if (item == nullptr || item == m_tree.GetRootItem()) return;
    const HTREEITEM parent = m_tree.GetParentItem(item);
    if (parent == m_tree.GetRootItem()) {
        m_hCurrentUnit = item;
        FillGrid(item);
        Blink(item);
        return;
    }
    // The grid is refilled only when the element belongs to another unit, so moving within one
    // unit keeps the rows.
    if (parent != m_hCurrentUnit) {
        m_hCurrentUnit = parent;
        FillGrid(parent);
    }
    const HhQx::CQxData* unit = UnitOf(m_tree, parent);
    const int index = static_cast<int>(m_tree.GetItemData(item));
    if (unit != nullptr && index <= unit->m_qxdyArr.GetSize())
        if (CXTPPropertyGridItem* row = m_grid.FindItem(static_cast<UINT>(index + kElementItemBase));
            row != nullptr)
            row->Select();
    Blink(parent);
}

// The former blinking is stopped first, so choosing a unit without entities leaves nothing
// blinking.
void CpmzddxDLG::Blink(HTREEITEM unitItem) {
    KVStopAllTwinkle(nullptr);
    const HhQx::CQxData* unit = UnitOf(m_tree, unitItem);
    if (unit == nullptr) return;
    Tarvel::CAcSelSet set;
    if (set.createEmpty() != Tarvel::CAcSelSet::kSelected) return;
    for (INT_PTR i = 0; i < unit->m_qxdyArr.GetSize(); ++i)
        if (!unit->m_qxdyArr[i].entId.isNull()) set.add(unit->m_qxdyArr[i].entId);
    if (set.length() == 0) return;
    ads_name name;
    set.asAdsName(name);
    KVTwinkle(name, 1, kTwinkleForever);
}

LRESULT CpmzddxDLG::OnGridNotify(WPARAM code, LPARAM item) {
    if (code == XTP_PGN_ITEMVALUE_CHANGED) ApplyGridChange(reinterpret_cast<CXTPPropertyGridItem*>(item));
    return 0;
}

// Rows with a fixed ID are handled in the switch. Element rows fall through to their description,
// which names the value and the index. Changes go straight into the unit held by the tree, so
// saving and drawing see them.
void CpmzddxDLG::ApplyGridChange(CXTPPropertyGridItem* item) {
    if (item == nullptr) return;
    HhQx::CQxData* unit = UnitOf(m_tree, m_hCurrentUnit);
    if (unit == nullptr) {
        KV::MsgOk(GetSafeHwnd(), L"当前指针为空");
        return;
    }
    const CString value = item->GetValue();
    // A lambda, so that the cast is made only in the cases whose rows come from AddPoint; on
    // another kind of row it would be invalid.
    const auto point = [item] { return static_cast<CCustomItemAcGePoint*>(item)->GetAcGePoint(); };
    switch (item->GetID()) {
    case ID_STAKE_CODE:
        m_strStakeCode = value;
        m_strStakeCode.Trim();
        item->SetValue(m_strStakeCode);
        return;
    case ID_START_STAKE: {
        double stake = 0;
        if (!ui::TypedNumber(&m_grid, value, stake)) {
            // Puts the last accepted text back, so the row and m_strStartStake stay equal.
            item->SetValue(m_strStartStake);
            return;
        }
        m_strStartStake = value;
        return;
    }
    case ID_START_POINT:
        m_startPoint = point();
        return;
    case ID_JD_TYPE:
        unit->nJdType = DLPMDX::GetJdType(value);
        return;
    case ID_QX_TYPE:
        unit->nQxType = DLPMDX::GetQxType(value);
        return;
    case ID_JD:
        unit->m_jd = point();
        return;
    case ID_JD1:
        unit->m_jd1 = point();
        return;
    case ID_JD2:
        unit->m_jd2 = point();
        return;
    default:
        break;
    }
    const CString tag = item->GetDescription();
    int digits = 0;
    // Splits the description at its first digit: "hRs0" gives the name "hRs" and index 0, "yR3"
    // gives "yR" and 3.
    while (digits < tag.GetLength() && !iswdigit(tag[digits]))
        ++digits;
    // Rows with no description, or one that is all letters or begins with a digit, belong to no
    // element. The tangent length rows end here, so they are for display only.
    if (digits == 0 || digits == tag.GetLength()) return;
    const CString name = tag.Left(digits);
    // The description the grid was filled with ("L3").
    int index = -1;
    if (!KV::ReadWholeInt(tag.Mid(digits), index) || index < 0 || index >= unit->m_qxdyArr.GetSize()) return;
    HhQx::CQxdy& element = unit->m_qxdyArr[index];
    double typed = 0;
    // In each branch a value that does not read leaves the element as it was.
    if (name == L"L" || name == L"yL" || name == L"hL") {
        if (ui::TypedNumber(&m_grid, value, typed)) element.L = typed;
    } else if (name == L"yR" || name == L"hRs") {
        // R1 serves both as the radius of an arc and as the start radius of a spiral.
        if (RadiusValue(&m_grid, value, typed)) element.R1 = typed;
    } else if (name == L"hRe") {
        if (RadiusValue(&m_grid, value, typed)) element.R2 = typed;
    } else if (name == L"hA") {
        if (ui::TypedNumber(&m_grid, value, typed)) element.A = typed;
    }
}

// With no units there is nothing to lose and no question is asked.
void CpmzddxDLG::OfferSave(const wchar_t* question) {
    if (UnitCount() > 0 && KV::MsgYesNo(GetSafeHwnd(), question, true)) OnSave();
}

// Collects the units along a picked centre line, puts them in the direction of the stakes and
// loads them. Every return after BeginEditorCommand must first call CompleteEditorCommand, or the
// dialog does not come back.
void CpmzddxDLG::OnSearch() {
    OfferSave(L"是否保存现有内容?");
    BeginEditorCommand();
    CString keywords;
    resbuf* filter = acutBuildList(RTDXF0, kRoadFilterTypes, 8, L"Axis", 0);
    AcDbObjectId picked;
    AcGePoint3d at;
    const int answer = DL::mentsel(L"\n 回车退出 / <选择道路中心线>:", keywords, filter, picked, at);
    acutRelRb(filter);
    // Only the answer 2 goes on with a picked entity.
    if (answer != 2) {
        CompleteEditorCommand();
        return;
    }
    Units units;
    // Units are searched from the picked entity, while the code is read from that entity alone. An
    // application "DOZI_K" on it gives the code "K"; should several match, the last one counts.
    HhQx::GetQxDataArr_NoDefineZh(picked, units, true);
    CString code;
    {
        CStringArray apps;
        OxData data(picked);
        data.GetAllAppName(apps);
        for (INT_PTR i = 0; i < apps.GetSize(); ++i)
            if (apps[i].Left(5).CompareNoCase(kStakePrefix) == 0) code = apps[i].Mid(5);
    }
    // The found elements stay highlighted while the user decides.
    const auto highlight = [&units](bool on) {
        for (INT_PTR i = 0; i < units.GetSize(); ++i)
            for (INT_PTR j = 0; j < units[i].m_qxdyArr.GetSize(); ++j) {
                const AcDbObjectId id = units[i].m_qxdyArr[j].entId;
                if (id.isNull()) continue;
                if (on)
                    KV::Highlight(id, AcDbFullSubentPath(), 0);
                else
                    KV::Unhighlight(id, AcDbFullSubentPath(), 0);
            }
    };
    highlight(true);
    const bool found = units.GetSize() > 0 && units[0].m_qxdyArr.GetSize() > 0;
    bool reverse = false;
    // Without a stake code the drawing does not tell which way the road runs, so the user decides.
    // With one, the start stakes tell it.
    if (code.IsEmpty()) {
        if (!found) {
            highlight(false);
            KV::MsgOk(GetSafeHwnd(), L"未搜索到曲线！");
            CompleteEditorCommand();
            return;
        }
        acedInitGet(0, L"S");
        wchar_t word[32] = {0};
        // Enter returns RTNONE, not RTNORM, and so keeps the direction shown.
        reverse = acedGetKword(L"\n与图所示方向相反 S / <回车沿图所示方向>:", word, 32) == RTNORM &&
                  _wcsicmp(word, L"S") == 0;
    } else {
        // Start stakes of 500 and then 200 mean that the units were found against the stakes. A
        // single unit offers no comparison and is left as found.
        reverse = units.GetSize() >= 2 && units[1].dStartStk < units[0].dStartStk;
    }
    highlight(false);
    if (reverse) {
        Units reversed;
        // Both steps are needed: the order of the units is turned round and each one is reversed
        // in itself. Otherwise the end of one would not meet the start of the next.
        for (INT_PTR i = units.GetSize() - 1; i >= 0; --i) {
            HhQx::CQxData unit(units[i]);
            unit.Reverse();
            reversed.Add(unit);
        }
        units.Copy(reversed);
    }
    CompleteEditorCommand();
    // Taken over even when empty, unlike in ReadFile, as the old code belongs to another road.
    m_strStakeCode = code;
    FillTree(units);
    if (units.GetSize() > 0) {
        m_hCurrentUnit = m_tree.GetChildItem(m_tree.GetRootItem());
        FillGrid(m_hCurrentUnit);
    }
    // Makes OnExit ask about saving, since these units came from the drawing and not from a file.
    m_bSaved = false;
}

void CpmzddxDLG::OnRead() {
    OfferSave(L"是否保存现有内容?");
    CString path, code;
    Units units;
    // If the dialog yields no data, the present tree and grid stay.
    if (!HhQx::FileDlgGetQxData(path, units, code, this)) return;
    if (!code.IsEmpty()) m_strStakeCode = code;
    FillTree(units);
    if (units.GetSize() == 0) return;
    m_hCurrentUnit = m_tree.GetChildItem(m_tree.GetRootItem());
    FillGrid(m_hCurrentUnit);
}

// Shifts the whole chain without turning it, so that its first unit begins at the given point.
// From (100, 200) to (110, 195) everything listed here moves by (10, -5). Both callers pass copies
// made by CollectUnits.
void CpmzddxDLG::TranslateTo(Units& units, const AcGePoint3d& start) {
    if (units.GetSize() == 0 || KV::IsPointEQ(units[0].m_spt, start, -1)) return;
    // Worked out before the loop, because the loop changes the start of the first unit.
    const AcGeVector3d move = start - units[0].m_spt;
    for (INT_PTR i = 0; i < units.GetSize(); ++i) {
        HhQx::CQxData& unit = units[i];
        unit.m_spt += move;
        unit.m_ept += move;
        for (int p = 0; p < unit.m_traversePts.length(); ++p)
            unit.m_traversePts[p] += move;
        for (INT_PTR e = 0; e < unit.m_qxdyArr.GetSize(); ++e) {
            unit.m_qxdyArr[e].spt += move;
            unit.m_qxdyArr[e].ept += move;
        }
    }
}

// Applies the start point and stake of the dialog to copies of the units, then writes by
// extension. Anything but .icd is written in the IP format.
bool CpmzddxDLG::WriteFile(const CString& path) {
    Units units;
    CollectUnits(units);
    TranslateTo(units, m_startPoint);
    if (units.GetSize() > 0) units[0].dStartStk = StartStakeValue(m_strStartStake);
    // The ICD format takes no stake code here, and such a file is not entered in the project.
    if (KV::GetFileExt(path).CompareNoCase(L"icd") == 0) return HhQx::WriteICDFile(path, units);
    if (!HhQx::WriteJdFile(path, units, m_strStakeCode)) return false;
    DL::AddToProject(path);
    // A file already registered for this stake code keeps its place; the new one is registered
    // only when there is none.
    if (!CProjManager::FileExist(CProjManager::eTjd, m_strStakeCode))
        CProjManager::SetFilePath(CProjManager::eTjd, m_strStakeCode, path);
    return true;
}

void CpmzddxDLG::OnSave() {
    if (UnitCount() == 0) return;
    // Code and stake are read from the rows themselves, so the file gets what the grid shows even
    // if no change notice has arrived.
    if (CXTPPropertyGridItem* item = m_grid.FindItem(ID_STAKE_CODE); item != nullptr)
        m_strStakeCode = item->GetValue();
    if (CXTPPropertyGridItem* item = m_grid.FindItem(ID_START_STAKE); item != nullptr) {
        double stake = 0;
        if (!ui::TypedNumber(&m_grid, item->GetValue(), stake)) return;
        m_strStartStake = item->GetValue();
    }
    CFileDialog dialog(FALSE, L"tjd", m_strStakeCode, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, kFilter, this);
    // Only the pointer is stored, so the string must outlive DoModal; a member does.
    dialog.m_ofn.lpstrInitialDir = m_strProjectDir;
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    // Asked here because the dialog is opened without the overwrite prompt flag.
    if (KV::IsExist(path) && !KV::MsgYesNo(GetSafeHwnd(), L"文件已经存在,是否替换此文件!", false)) return;
    if (!WriteFile(path)) {
        KV::MsgOk(GetSafeHwnd(), L"错误,数据不能存入文件,请查找原因!");
        return;
    }
    m_bSaved = true;
}

// Returns the message to show, or an empty string when the code is accepted. An empty code passes;
// DrawUnits then draws without defining stakes. "K1-2" is refused under the ASCII rule for its
// hyphen but passes when Chinese characters are allowed.
CString CpmzddxDLG::CheckStakeCode(const CString& code) const {
    for (int i = 0; i < code.GetLength(); ++i) {
        const wchar_t c = code[i];
        if (!m_bChineseCodes) {
            if (!IsAsciiLetterOrDigit(c)) return L"桩号代号只能由英文字母和数字组成! 请重输!";
            continue;
        }
        // The code becomes part of an application name that is searched by pattern, hence no
        // wildcard characters. The test for control characters comes first and also catches a null
        // character, which wcschr would find as the end of its list.
        if (c < 0x20 || c == 0x7f || wcschr(L"\\/:*?\"<>|#@~[]`", c) != nullptr)
            return L"桩号代号不能含有路径分隔符、通配符或控制字符! 请重输!";
    }
    if (m_bChineseCodes && code.Find(L"..") >= 0)
        return L"桩号代号不能含有路径分隔符、通配符或控制字符! 请重输!";
    if (code.GetLength() > kMaxStakeCode) return L"桩号代号不能超过50字符! 请重输!";
    return L"";
}

// Stops at the first element with an unusable value and returns its two tree items; they are set
// only when the result is false. Elements and child items advance together, which relies on
// FillTree inserting one child per element in the same order.
bool CpmzddxDLG::CheckUnits(HTREEITEM& unitItem, HTREEITEM& elementItem) const {
    const HTREEITEM root = m_tree.GetRootItem();
    for (HTREEITEM item = root != nullptr ? m_tree.GetChildItem(root) : nullptr; item != nullptr;
         item = m_tree.GetNextSiblingItem(item)) {
        const HhQx::CQxData* unit = UnitOf(m_tree, item);
        if (unit == nullptr) continue;
        HTREEITEM element = m_tree.GetChildItem(item);
        for (INT_PTR i = 0; i < unit->m_qxdyArr.GetSize();
             ++i, element = m_tree.GetNextSiblingItem(element)) {
            const HhQx::CQxdy& e = unit->m_qxdyArr[i];
            // Lengths must be positive, an arc needs R1, and every type other than 0 and 1 is
            // checked as a spiral, with both radii. Infinite radii pass, being large numbers.
            const bool good = e.nType == 0   ? e.L > 0
                              : e.nType == 1 ? e.L > 0 && e.R1 > 0
                                             : e.L > 0 && e.R1 > 0 && e.R2 > 0;
            if (good) continue;
            unitItem = item;
            elementItem = element;
            return false;
        }
    }
    return true;
}

// Draws the units, zooms to them and, given a stake code, defines the stakes and lists the code in
// the project. False means that there was nothing to draw; trouble with the stakes still returns
// true, as the drawing stands.
bool CpmzddxDLG::DrawUnits(AcDbObjectIdArray& drawn) {
    Units units;
    CollectUnits(units);
    if (units.GetSize() == 0) {
        acutPrintf(L"\nUnexpect return");
        return false;
    }
    const double start = units[0].dAng0;
    const double angle = KV::MakeAngleIn2PI(start);
    // True when the road starts within 90 degrees of the X axis: 45 and 300 degrees count, 180
    // does not. It is handed to SortSptEntEptArr below.
    const bool eastward = angle <= ge::kPi / 2 || angle >= 3 * ge::kPi / 2;
    const CString app = CString(kStakePrefix) + m_strStakeCode;
    const double startStake = StartStakeValue(m_strStartStake);
    TranslateTo(units, m_startPoint);

    // Numbers continue from here: with 7 and three units the names end in 7, 8 and 9.
    const int number = HhQx::GetMaxData();
    acedSetStatusBarProgressMeter(L"正在生成路线，请稍等!", 0, static_cast<int>(units.GetSize()));
    AcGePoint3d current = m_startPoint;
    {
        // The loop only draws and tags: model space stays open for all of it.
        const modulekit::ModelSpaceBatch batch(KV::GetCurDWGPtr());
        for (INT_PTR i = 0; i < units.GetSize(); ++i) {
            HhQx::CQxData& unit = units[i];
            // Each unit is started where the one before ended, so the drawn road has no gaps. The
            // end point is therefore read after Draw, and the extended data is written once the
            // entities have been drawn.
            unit.m_spt = current;
            unit.Draw(L"AXIS", true);
            current = unit.m_ept;
            CString name;
            name.Format(L"%s%d", L"KVVRHHQX-", number + static_cast<int>(i));
            unit.WriteExtendData(false, name);
            for (INT_PTR e = 0; e < unit.m_qxdyArr.GetSize(); ++e)
                if (!unit.m_qxdyArr[e].entId.isNull()) drawn.append(unit.m_qxdyArr[e].entId);
            acedSetStatusBarProgressMeterPos(static_cast<int>(i + 1));
        }
    }
    // The batch has gone out of scope by now, so model space is released before the zoom command
    // and the selection below.
    acedRestoreStatusBar();
    AcGePoint3d low, high;
    if (drawn.length() > 0 && KV::GetEntBound(drawn, low, high) != 0) {
        const ads_point a = {low.x, low.y, low.z}, b = {high.x, high.y, high.z};
        acedCommand(RTSTR, L"zoom", RTSTR, L"w", RT3DPOINT, a, RT3DPOINT, b, RTNONE);
    }
    if (m_strStakeCode.IsEmpty()) return true;

    bool define = true;
    {
        // Looks for an older definition of the same code on the centre-line layer, so that two
        // roads do not end up sharing one stake code.
        resbuf* filter = acutBuildList(RTDXF0, kRoadFilterTypes, 8, L"AXIS", 0);
        Tarvel::CAcSelSet set;
        AcDbObjectIdArray ids;
        if (set.allSelect(filter) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
        acutRelRb(filter);
        for (int i = 0; i < ids.length(); ++i) {
            // The entities just drawn are skipped. The name is escaped because IsHaveApp matches
            // patterns.
            if (drawn.contains(ids[i]) || !DL::IsHaveApp(ids[i], DL::EscapeWildcards(app))) continue;
            CString prompt;
            prompt.Format(L"\n 图面已经存在桩号代号为%s的桩号定义，是否继续?[是(Y)/否(N)]",
                          m_strStakeCode.GetString());
            acedInitGet(0, L"Y N");
            wchar_t word[32] = {0};
            const int status = acedGetKword(prompt, word, 32);
            // Enter counts as yes; N or a cancelled prompt leaves the old definition and skips the
            // new one.
            define = status == RTNONE || (status == RTNORM && _wcsicmp(word, L"Y") == 0);
            // If the old definition cannot be removed, no new one is made.
            if (define) define = CDefineStake::UnDefine(app, false, true, false);
            // One match is enough: the question is asked once and UnDefine works on the
            // application name, not on this entity.
            break;
        }
    }
    if (!define) return true;
    CArray<SptIdEpt, SptIdEpt&> chain;
    // The drawn entities must first be ordered into one chain. If that fails, the user is told to
    // check that the units are continuous.
    if (!CRoadStake::SortSptEntEptArr(drawn, chain, false, false, eastward) || chain.GetSize() == 0) {
        acutPrintf(L"\n 自动定义桩号失败，请检查各单元曲线是否连续。");
        CDefineStake::UnDefine(chain, false, false, false);
        return true;
    }
    CDefineStake::Define(chain, startStake, m_strStakeCode, L"", false);
    // The connection is opened on first use and needed by the read that follows.
    if (g_stkcdAdo == nullptr) DL::ConnectTokv_stkcd();
    CStringArray pairs;
    bool listed = false;
    const bool read = DL::ReadStake_Mdb(pairs);
    // The list alternates between a code and a second text, so it is walked in steps of two. The
    // test for i + 1 passes over an incomplete last pair.
    for (INT_PTR i = 0; read && i + 1 < pairs.GetSize(); i += 2)
        listed = listed || pairs[i] == m_strStakeCode;
    if (listed) return true;
    pairs.Add(m_strStakeCode);
    pairs.Add(L"");
    // After a failed read nothing is written, as the list would not hold the codes already stored.
    if (!read || !DL::WriteStake_Mdb(pairs)) {
        acutPrintf(L"\n 桩号代号%s未能写入工程的桩号数据库。", m_strStakeCode.GetString());
        return true;
    }
    // Sent only once the new code has been written, so that receivers who read the list find it.
    DL::SendStakeCodesChangedMsg();
    return true;
}

// Takes the code from its grid row and checks code and units before the editor gets control, so
// that a refused drawing leaves the drawing untouched.
void CpmzddxDLG::OnDraw() {
    if (CXTPPropertyGridItem* item = m_grid.FindItem(ID_STAKE_CODE); item != nullptr)
        m_strStakeCode = item->GetValue();
    if (UnitCount() == 0) return;
    m_strStakeCode.Trim();
    if (const CString message = CheckStakeCode(m_strStakeCode); !message.IsEmpty()) {
        KV::MsgOk(GetSafeHwnd(), message);
        return;
    }
    HTREEITEM unitItem = nullptr, elementItem = nullptr;
    if (!CheckUnits(unitItem, elementItem)) {
        m_tree.SetItemImage(unitItem, 1, 1);
        m_tree.Expand(unitItem, TVE_EXPAND);
        // Selecting the item raises OnSelChanged, which shows the unit in the grid and selects the
        // row of the faulty element.
        m_tree.SelectItem(elementItem);
        KV::MsgOk(GetSafeHwnd(), L"标记的曲线数据不合法");
        return;
    }
    BeginEditorCommand();
    AcDbObjectIdArray drawn;
    DrawUnits(drawn);
    ads_point answer;
    // Only waits, so that the user can look at the result before the dialog returns; the point is
    // not used.
    acedGetPoint(nullptr, L"\n 回车返回>>", answer);
    CompleteEditorCommand();
}

// Saving is offered first because it reads the units that DeleteUnits then frees.
void CpmzddxDLG::OnExit() {
    if (!m_bSaved) OfferSave(L"数据未保存，是否保存现有内容?");
    DeleteUnits();
    // The settings are read afresh and only the prefix is replaced, so the other values are kept.
    AutoRouteSettings settings = autoroute::ReadSettings();
    settings.prefix = m_strPrefix;
    autoroute::WriteSettings(settings);
    // Calls the base class directly: the dialog's own OnCancel leads back here and would recurse
    // without end.
    CAcUiDialog::OnCancel();
}

// Esc and the close box arrive here and so get the same save question and clean-up as the exit
// button.
void CpmzddxDLG::OnCancel() {
    OnExit();
}
