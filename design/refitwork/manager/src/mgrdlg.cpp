/*
 * Shows the drawing's tagged rebuild objects in one list, by class, and writes the user's changes
 * back on OK. OnInitDialog fills three vectors of records from the xdata; the list is a view of
 * one of them, which ShowClass rebuilds, and a row's item data holds the index of its record.
 * Edits and deletions change the records and their flags, and OnOK writes them to the drawing,
 * deletions first. m_class says which vector an index belongs to and what MeasuredOf measures, so
 * it must be right before a record is looked up.
 */
#include "refitwork/manager/mgrdlg.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/curveunits/curvedef.h"
#include "refitwork/marks/quantitylabel.h"
#include "refitwork/objects/areahatch.h"
#include "refitwork/objects/rebuildtags.h"
#include "refitwork/retype/retype.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"
#include "roadcore/frame/blinker.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "ge/getol.h"
#include "roadstore/superedit.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbspline.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>

namespace refitwork {
namespace {

using platform::dialogstyle::kChild;
using Mgr = CRRMgrDlg;
constexpr DWORD kMgrListStyle = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
constexpr DWORD kMgrInPlaceStyle = 5;
constexpr double kMostActual = 999999999.9;
// An actual quantity is the user's own from this difference on.
constexpr double kOwnQuantity = road::kSameLength;

// A difference of kOwnQuantity counts even where the doubles fall a hair short of it.
bool ReachesOwnQuantity(double actual, double measured) {
    // Were the limit 0.01, 10.01 - 10 would give 0.00999999999999979, and a plain comparison would
    // miss it.
    return std::fabs(actual - measured) >= kOwnQuantity * (1 - ge::kRelTol);
}
// Indexed by m_class, in the order of the entries of the class box.
const wchar_t* const kMgrSections[] = {kAreaTypes, kCurveTypes, kUnitTypes};

const platform::ResourceRegistration kMgrResources({
    .dialogs = {{.id = Mgr::IDD,
                 .caption = L"旧路改造综合管理",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 320, 220},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{static_cast<UINT>(-1), L"Static", L"类别:", kChild | SS_LEFT, {7, 9, 25, 8}},
                              {Mgr::IDC_CLASS, L"ComboBox", L"", kChild | WS_TABSTOP | CBS_DROPDOWNLIST, {35, 7, 80, 60}},
                              {Mgr::IDC_ZOOM, L"Button", L"视区缩放", kChild | WS_TABSTOP | BS_PUSHBUTTON, {130, 6, 55, 14}},
                              {Mgr::IDC_LOCATE, L"Button", L"图面定位", kChild | WS_TABSTOP | BS_PUSHBUTTON, {190, 6, 55, 14}},
                              {Mgr::IDC_DELETE, L"Button", L"删除实体", kChild | WS_TABSTOP | BS_PUSHBUTTON, {250, 6, 55, 14}},
                              {Mgr::IDC_LIST, L"SysListView32", L"",
                               kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, {7, 26, 306, 168}},
                              {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {205, 200, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {263, 200, 50, 14}}}}},
});

// The filter takes the entity kinds as a wildcard list, and -3 with 1001 limits it to entities
// that carry xdata of app. Mode X searches the whole drawing, not just the visible part. The ids
// are copied before the set is freed, as selection sets are a limited resource; no match gives an
// empty vector.
std::vector<AcDbObjectId> AllTagged(const wchar_t* kinds, const wchar_t* app) {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, kinds, -3, 1001, app, 0));
    ads_name set = {0, 0};
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) return {};
    std::vector<AcDbObjectId> ids = SelectionIds(set);
    acedSSFree(set);
    return ids;
}

// The kTextCode string at index 1 is the type's key, the one at index 0 its name. The catalogue's
// name for the key wins, so a type renamed there shows its present name; without a key or an
// entry, the name stored on the object is shown.
CString ShownName(AcDbObjectId id, const wchar_t* app, const CTinyXmlFile& catalogue) {
    OxData data(id);
    CString key, name;
    if (data.GetxData(app, kTextCode, key, 1) == 1 && !key.IsEmpty() &&
        catalogue.GetItemValue(name, key, L"Name", L"") == 1)
        return name;
    name.Empty();
    data.GetxData(app, kTextCode, name, 0);
    return name;
}

// Entities let through by "*Line" that are none of these, such as an XLINE, get an empty text.
CString KindName(const AcDbEntity* entity) {
    if (AcDbArc::cast(entity)) return L"圆弧";
    if (AcDbPolyline::cast(entity) || AcDb2dPolyline::cast(entity)) return L"多段线";
    if (AcDbCircle::cast(entity)) return L"圆";
    if (AcDbLine::cast(entity)) return L"线段";
    if (AcDbSpline::cast(entity)) return L"样条曲线";
    if (AcDbEllipse::cast(entity)) return L"椭圆";
    return {};
}

CString Format(double value, int decimals) {
    CString format, text;
    // The first Format builds the format of the second: 2 decimals turn %%.%df into %.2f, and 12.5
    // is shown as 12.50.
    format.Format(L"%%.%df", decimals);
    text.Format(format, value);
    return text;
}

bool InCatalogue(const CTinyXmlFile& catalogue, const CString& name, const wchar_t* section) {
    CString id;
    return !name.IsEmpty() && catalogue.GetItemValue(id, name, L"ID", section) == 1;
}

} // namespace

BEGIN_MESSAGE_MAP(CRRMgrDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRRMgrDlg::OnAcadKeepFocus)
ON_CBN_SELCHANGE(CRRMgrDlg::IDC_CLASS, &CRRMgrDlg::OnClassChange)
ON_BN_CLICKED(CRRMgrDlg::IDC_ZOOM, &CRRMgrDlg::OnZoom)
ON_BN_CLICKED(CRRMgrDlg::IDC_LOCATE, &CRRMgrDlg::Locate)
ON_BN_CLICKED(CRRMgrDlg::IDC_DELETE, &CRRMgrDlg::DeleteSelected)
ON_NOTIFY(NM_CLICK, CRRMgrDlg::IDC_LIST, &CRRMgrDlg::OnListClick)
ON_NOTIFY(NM_DBLCLK, CRRMgrDlg::IDC_LIST, &CRRMgrDlg::OnListDblClick)
ON_NOTIFY(LVN_COLUMNCLICK, CRRMgrDlg::IDC_LIST, &CRRMgrDlg::OnColumnClick)
ON_NOTIFY(LVN_BEGINLABELEDIT, CRRMgrDlg::IDC_LIST, &CRRMgrDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CRRMgrDlg::IDC_LIST, &CRRMgrDlg::OnEndEdit)
END_MESSAGE_MAP()

CRRMgrDlg::CRRMgrDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kMgrResources.Module()) {}

void CRRMgrDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CRRMgrDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which ties m_list to its control; the list calls below
    // need that done.
    CAcUiDialog::OnInitDialog();
    for (int id : {IDC_LOCATE, IDC_DELETE})
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(FALSE);
    if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS))) {
        for (const wchar_t* name : {L"面积类", L"长度类", L"个体类"})
            box->AddString(name);
        box->SetCurSel(0);
    }
    m_list.SetKVListCtrlStyle(kMgrInPlaceStyle);
    m_list.SetExtendedStyle(kMgrListStyle);
    m_list.EnableSort(1);
    if (!DL::GetDimPrec(m_decimals) || m_decimals < 0) m_decimals = 0;
    if (!LocateSettingsFile(kSettingsFileName, m_settingsPath) ||
        !LocateSettingsFile(kMarkLibraryName, m_libraryPath)) {
        // The dialog still opens, but empty: m_ready stays false, and OnOK then closes it without
        // touching the drawing.
        ShowBrokenInstallMessage();
        return TRUE;
    }
    m_ready = true;
    const CTinyXmlFile catalogue(m_settingsPath);
    // Areas and curves are searched for by the same entity kinds and differ by the xdata
    // application, so a curve tagged with both is in both vectors.
    for (AcDbObjectId id : AllTagged(L"*Line,Arc,Circle,Ellipse", kAreaApp)) {
        double actual = 0;
        OxData(id).GetxData(kAreaApp, kQuantityCode, actual, 0);
        m_areas.push_back({id, ShownName(id, kAreaApp, catalogue), actual});
    }
    for (AcDbObjectId id : AllTagged(L"*Line,Arc,Circle,Ellipse", kCurveApp)) {
        double actual = 0;
        OxData(id).GetxData(kCurveApp, kQuantityCode, actual, 0);
        m_curves.push_back({id, ShownName(id, kCurveApp, catalogue), actual});
    }
    for (AcDbObjectId id : AllTagged(L"Insert", kUnitApp))
        m_units.push_back({id, ShownName(id, kUnitApp, catalogue)});
    ShowClass(0);
    return TRUE;
}

AcDbObjectId CRRMgrDlg::RecordId(size_t index) const {
    if (m_class == 0) return index < m_areas.size() ? m_areas[index].id : AcDbObjectId();
    if (m_class == 1) return index < m_curves.size() ? m_curves[index].id : AcDbObjectId();
    return index < m_units.size() ? m_units[index].id : AcDbObjectId();
}

// The length of a curve is its distance from the start at the end parameter. An object that does
// not open as a curve measures 0.
double CRRMgrDlg::MeasuredOf(AcDbObjectId id) const {
    AcDbCurve* curve = nullptr;
    double value = 0;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return value;
    if (m_class == 0) {
        curve->getArea(value);
    } else {
        double end = 0;
        curve->getEndParam(end);
        curve->getDistAtParam(end, value);
    }
    curve->close();
    return value;
}

// One rule for the "*": the record's actual quantity against the measured one.
bool CRRMgrDlg::Manual(size_t index) const {
    // Units have no quantity, so they get no star.
    if (m_class == 2) return false;
    const double actual = m_class == 0 ? m_areas[index].area : m_curves[index].length;
    return ReachesOwnQuantity(actual, MeasuredOf(RecordId(index)));
}

void CRRMgrDlg::ShowClass(int kind) {
    // m_class has to change before RecordId and MeasuredOf are called below. The remembered row
    // number is dropped, since it could point at another record in the rebuilt list.
    m_class = kind;
    m_remembered = -1;
    m_list.DeleteAllItems();
    while (m_list.DeleteColumn(0)) {
    }
    const struct {
        const wchar_t* caption;
        int width;
    } kColumns[3][5] = {
        {{L"序号", 60}, {L"曲线类型", 70}, {L"面积类型", 100}, {L"面积", 100}, {L"实际面积", 95}},
        {{L"序号", 60}, {L"曲线类型", 70}, {L"长度类型", 100}, {L"长度", 100}, {L"实际长度", 95}},
        {{L"序号", 60}, {L"标记", 120}, {L"个体类型", 120}, {nullptr, 0}, {nullptr, 0}},
    };
    // The null caption ends the units' columns at three.
    for (int c = 0; c < 5 && kColumns[kind][c].caption != nullptr; ++c)
        m_list.InsertColumn(c, kColumns[kind][c].caption, LVCFMT_LEFT, kColumns[kind][c].width);
    const CTinyXmlFile catalogue(m_settingsPath);
    const size_t count = kind == 0 ? m_areas.size() : kind == 1 ? m_curves.size() : m_units.size();
    for (size_t i = 0; i < count; ++i) {
        const bool removed = kind == 0 ? m_areas[i].removed : kind == 1 ? m_curves[i].removed : m_units[i].removed;
        if (removed) continue;
        const AcDbObjectId id = RecordId(i);
        const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
        // The row carries the record's index, because rows and records part ways once a removed
        // record is skipped or a column is sorted: with record 1 removed, row 1 shows record 2.
        m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
        if (kind == 2) {
            CString key, mark;
            if (OxData(id).GetxData(kUnitApp, kTextCode, key, 1) == 1)
                catalogue.GetItemValue(mark, key, L"Mark", kUnitTypes);
            m_list.SetItemText(row, 1, mark);
            m_list.SetItemText(row, 2, m_units[i].typeName);
            continue;
        }
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        m_list.SetItemText(row, kKindColumn, KindName(entity));
        entity->close();
        m_list.SetItemText(row, kTypeColumn, kind == 0 ? m_areas[i].typeName : m_curves[i].typeName);
        m_list.SetItemText(row, kQuantityColumn, Format(MeasuredOf(id), m_decimals));
        m_list.SetItemText(row, kActualColumn, Format(kind == 0 ? m_areas[i].area : m_curves[i].length, m_decimals));
    }
    Renumber();
}

// Numbers follow the present row order, while the star follows the record: a third row with a
// quantity of the user's own reads 3*.
void CRRMgrDlg::Renumber() {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        CString number;
        number.Format(L"%d", row + 1);
        if (Manual(static_cast<size_t>(m_list.GetItemData(row)))) number += L"*";
        m_list.SetItemText(row, kNumberColumn, number);
    }
}

void CRRMgrDlg::OnClassChange() {
    const auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS));
    ShowClass(box != nullptr && box->GetCurSel() >= 0 ? box->GetCurSel() : 0);
}

void CRRMgrDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // Both buttons go off first, so a click that leaves no row selected keeps them off and also
    // stops the blinking.
    for (int id : {IDC_LOCATE, IDC_DELETE})
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(FALSE);
    POSITION position = m_list.GetFirstSelectedItemPosition();
    if (position == nullptr) {
        KVStopAllTwinkle(nullptr);
        KV::FlushAcadGraphicsQueue();
        return;
    }
    for (int id : {IDC_LOCATE, IDC_DELETE})
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(TRUE);
    // This is a row number, not a record index; with several rows selected it is the first.
    m_remembered = m_list.GetNextSelectedItem(position);
    m_list.SetFocus();
}

void CRRMgrDlg::OnListDblClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (item->iSubItem != kNumberColumn || item->iItem < 0) return;
    m_remembered = item->iItem;
    Locate();
}

void CRRMgrDlg::OnColumnClick(NMHDR*, LRESULT* result) {
    *result = 0;
    Renumber(); // after the list sorted its rows
}

void CRRMgrDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    const CString text = m_list.GetItemText(row, column);
    if (column == kTypeColumn) {
        CComboBox* combo = m_list.ShowInPlaceComboBox(row, column, CBS_DROPDOWNLIST, 0);
        if (combo == nullptr) return;
        CStringArray names;
        CTinyXmlFile(m_settingsPath).GetFieldValues(names, L"Name", kMgrSections[m_class]);
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            const int at = combo->AddString(names[i]);
            // A type the catalogue no longer lists matches no entry, so the box opens with nothing
            // chosen.
            if (names[i].CompareNoCase(text) == 0) combo->SetCurSel(at);
        }
    } else if (column == kActualColumn && m_class != 2) {
        if (CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text))
            edit->SetInputFloat(0, 0, kMostActual, 0, 1, L"实际数量");
    }
}

void CRRMgrDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // A null text means the edit was cancelled.
    if (row < 0 || row >= m_list.GetItemCount() || info->item.pszText == nullptr) return;
    CString text = info->item.pszText;
    text.Trim();
    // Text that differs in case alone counts as unchanged: neither the record nor the cell is
    // touched, and OK does not write the object on its account.
    if (text.CompareNoCase(m_list.GetItemText(row, column)) == 0) return;
    const size_t index = static_cast<size_t>(m_list.GetItemData(row));
    const int typeColumn = m_class == 2 ? 2 : kTypeColumn;
    if (column == typeColumn) {
        if (text.IsEmpty()) return; // the old type stays
        // The record is rebuilt with modified set and the other values carried over; the drawing
        // is not touched until OnOK.
        if (m_class == 0) m_areas[index] = {m_areas[index].id, text, m_areas[index].area, true, m_areas[index].removed};
        if (m_class == 1)
            m_curves[index] = {m_curves[index].id, text, m_curves[index].length, true, m_curves[index].removed};
        if (m_class == 2) m_units[index] = {m_units[index].id, text, true, m_units[index].removed};
    } else if (column == kActualColumn && m_class != 2) {
        double value = 0;
        // Text that is refused as a number leaves both the record and the cell as they were.
        if (!ui::TypedNumber(&m_list, text, value)) return;
        if (m_class == 0) {
            m_areas[index].area = value;
            m_areas[index].modified = true;
        } else {
            m_curves[index].length = value;
            m_curves[index].modified = true;
        }
    } else {
        return;
    }
    m_list.SetItemText(row, column, text);
    // Locate works on the one remembered row, so an edit made with several rows selected switches
    // it off.
    if (m_list.GetSelectedCount() > 1)
        if (CWnd* locate = GetDlgItem(IDC_LOCATE)) locate->EnableWindow(FALSE);
}

void CRRMgrDlg::Locate() {
    if (m_remembered < 0 || m_remembered >= m_list.GetItemCount()) return;
    const AcDbObjectId id = RecordId(static_cast<size_t>(m_list.GetItemData(m_remembered)));
    AcGePoint3d centre;
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return;
        AcDbExtents extents;
        const bool known = entity->getGeomExtents(extents) == Acad::eOk;
        entity->close();
        if (!known) return;
        // The middle of the extents: corners (0,0) and (10,4) give (5,2).
        centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
    }
    ads_point lower = {0, 0, 0}, upper = {0, 0, 0};
    CadView::screenpt(lower, upper);
    const double view[3] = {(lower[0] + upper[0]) / 2, (lower[1] + upper[1]) / 2, 0};
    KVStopAllTwinkle(nullptr);
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, id) == Acad::eOk) KVTwinkle(name, 0, 0);
    // An area's hatch is an entity of its own, so it has to be made to blink separately.
    if (m_class == 0) {
        const AcDbObjectId hatch = HatchOf(id);
        if (!hatch.isNull() && acdbGetAdsName(name, hatch) == Acad::eOk) KVTwinkle(name, 0, 0);
    }
    const double from[3] = {centre.x, centre.y, 0};
    // -pan moves the picture by the vector between two points, here from the object's centre to
    // the view's centre: from (100,50) to (20,30) it shifts by (-80,-20), which puts the object in
    // the middle. The zoom stays as it is.
    acedCommand(RTSTR, L"-pan", RT3DPOINT, from, RT3DPOINT, view, RTNONE);
}

void CRRMgrDlg::DeleteSelected() {
    for (int id : {IDC_LOCATE, IDC_DELETE})
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(FALSE);
    // The records are marked first and the list is rebuilt after the loop; rebuilding inside it
    // would lose the selection and shift the rows. Nothing is erased before OK, so Cancel keeps
    // the objects.
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetItemState(row, LVIS_SELECTED) == 0) continue;
        const size_t index = static_cast<size_t>(m_list.GetItemData(row));
        if (m_class == 0) m_areas[index].removed = true;
        if (m_class == 1) m_curves[index].removed = true;
        if (m_class == 2) m_units[index].removed = true;
    }
    KV::FlushAcadGraphicsQueue();
    ShowClass(m_class);
}

void CRRMgrDlg::OnZoom() {
    // Gives the editor the screen until CompleteEditorCommand brings the dialog back. The picked
    // point is not used; the prompt just waits while the user moves the view.
    BeginEditorCommand();
    ads_point point = {0, 0, 0};
    acedGetPoint(nullptr, L"\n请使用鼠标或者视区工具调整视区", point);
    CompleteEditorCommand();
}

void CRRMgrDlg::OnOK() {
    KVStopAllTwinkle(nullptr);
    if (!m_ready) {
        CAcUiDialog::OnOK();
        return;
    }
    // The label and the hatch are looked up by the object's id, so they go before the object
    // itself is erased.
    for (const AREA_INFO& r : m_areas)
        if (r.removed) {
            RemoveQuantityLabel(r.id);
            RemoveAreaHatch(r.id, true);
            KV::Erase(r.id);
        }
    for (const CURVE_INFO& r : m_curves)
        if (r.removed) {
            RemoveQuantityLabel(r.id);
            KV::Erase(r.id);
        }
    for (const UNIT_INFO& r : m_units)
        if (r.removed) {
            RemoveQuantityLabel(r.id);
            KV::Erase(r.id);
        }
    const CTinyXmlFile catalogue(m_settingsPath);
    // Stores the quantity together with its flag, by the same rule as the star in the list: 1 if
    // it is the user's own, 0 if it agrees with the measured one.
    const auto quantity = [&](AcDbObjectId id, const wchar_t* app, double actual, double measured) {
        OxData data(id);
        data.SetxData(app, kQuantityCode, actual, 0);
        data.SetxData(app, kFlagCode, ReachesOwnQuantity(actual, measured) ? 1 : 0, 0);
    };
    // MeasuredOf goes by m_class, not by the vector in hand; left at another class it would take a
    // length for an area. It becomes 1 before the curves for the same reason.
    m_class = 0;
    for (const AREA_INFO& r : m_areas) {
        if (!r.modified || r.removed) continue;
        quantity(r.id, kAreaApp, r.area, MeasuredOf(r.id));
        // A type the catalogue lost keeps the object's type, layer and colour.
        if (InCatalogue(catalogue, r.typeName, kAreaTypes)) RetypeArea(r.id, r.typeName, catalogue);
        CRRProjectLabel().Relabel(r.id);
    }
    m_class = 1;
    for (const CURVE_INFO& r : m_curves) {
        if (!r.modified || r.removed) continue;
        quantity(r.id, kCurveApp, r.length, MeasuredOf(r.id));
        if (InCatalogue(catalogue, r.typeName, kCurveTypes)) RetypeCurve(r.id, r.typeName, catalogue);
        CRRProjectLabel().Relabel(r.id);
    }
    for (UNIT_INFO& r : m_units) {
        if (!r.modified || r.removed) continue;
        // A unit has nothing but its type to change, so one whose type the catalogue lacks is
        // passed over whole, label included.
        if (!InCatalogue(catalogue, r.typeName, kUnitTypes)) continue;
        // RetypeUnit returns the id to go on with, so the record takes it before the label is
        // made.
        r.id = RetypeUnit(r.id, r.typeName, catalogue, m_libraryPath);
        CRRProjectLabel().Relabel(r.id);
    }
    CAcUiDialog::OnOK();
}

BOOL CRRMgrDlg::DestroyWindow() {
    // Cancel does not pass through OnOK, so the blinking is stopped here as well.
    KVStopAllTwinkle(nullptr);
    return CAcUiDialog::DestroyWindow();
}

LRESULT CRRMgrDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // TRUE keeps the focus in the dialog; otherwise it could move to the drawing in the middle of
    // an edit in the list.
    return TRUE;
}

void RunManager(HINSTANCE resources) {
    const int echo = KV::GetCADIntVar(L"CMDECHO");
    const int snap = KV::GetCADIntVar(L"OSMODE");
    const CString layer = KV::GetCADStrVar(L"CLAYER");
    // CMDECHO 0 keeps the -pan of Locate off the command line, and with OSMODE at 0 running object
    // snaps cannot shift the points passed to it.
    KV::SetCADVar(L"CMDECHO", 0);
    KV::SetCADVar(L"OSMODE", 0);
    {
        // The inner block ends the dialog and the resource scope before the variables are put
        // back.
        platform::ResourceModuleScope scope(resources);
        CRRMgrDlg dialog(nullptr, resources);
        dialog.DoModal();
    }
    KV::SetCADVar(L"CMDECHO", echo);
    KV::SetCADVar(L"OSMODE", snap);
    KV::SetCADVar(L"CLAYER", layer.GetString());
}

} // namespace refitwork
