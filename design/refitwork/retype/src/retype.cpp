/*
 * Moves areas, curves and unit marks to another catalogue type, from picking the objects to
 * rewriting their look, their tags and their labels. RunTypeChange gathers the object ids and puts
 * them into a dialog before DoModal; OnInitDialog turns them into the list of type names, and OnOK
 * maps the chosen row back through m_entries. Objects whose type differs go through the re-typing
 * routine of their kind, and each edited object is then relabelled. Areas and curves are changed
 * in place, while a unit is replaced by a new reference, so its id must be taken from RetypeUnit's
 * result. The dialogs keep only the catalogue's path and read the file anew in OnOK.
 */
#include "refitwork/retype/retype.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/curveunits/curvedef.h"
#include "refitwork/marks/quantitylabel.h"
#include "refitwork/objects/areahatch.h"
#include "refitwork/objects/rebuildtags.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadstore/roadtol.h"

#include "ge/getol.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ui/dialog.h"

#include <cmath>
#include <cwchar>

namespace refitwork {
namespace {

using platform::dialogstyle::kChild;
using Quantity = CRRChangeQuantityTypeDlg;
using UnitDlg = CRRChangeUnitTypeDlg;
// The actual field's range.
constexpr double kLeastQuantity = 0.001;
constexpr double kMostQuantity = 1e30;
// An actual quantity is the user's own when it differs from the measured
// one by this much or more (the quantities' last shown decimal).
constexpr double kManualDifference = road::kSameLength;

// A difference of kManualDifference counts even where the doubles fall a hair short of it.
bool ReachesManual(double actual, double measured) {
    // The absolute value makes a quantity typed below the measured one count just like one above
    // it.
    return std::fabs(actual - measured) >= kManualDifference * (1 - ge::kRelTol);
}

// Both quantity dialogs share this layout and its control ids, and differ only in id, caption and
// the two labels. That is why one class can serve them.
platform::DialogTemplate QuantityTemplate(UINT id, const wchar_t* caption, const wchar_t* measured,
                                          const wchar_t* actual) {
    platform::DialogTemplate t{.id = id,
                               .caption = caption,
                               .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               .rect = {0, 0, 190, 90},
                               .fontName = L"宋体",
                               .fontSize = 9};
    // No CBS_SORT in the combo box style: the rows must stay in the order they were added, because
    // OnOK uses the row number as an index into m_entries. The unit list box does without LBS_SORT
    // for the same reason. The read-only measured field is not for display alone, as OnOK reads it
    // back.
    t.controls = {{static_cast<UINT>(-1), L"Static", L"类型:", kChild | SS_LEFT, {7, 9, 40, 8}},
                  {Quantity::IDC_TYPE, L"ComboBox", L"", kChild | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
                   {55, 7, 128, 80}},
                  {static_cast<UINT>(-1), L"Static", measured, kChild | SS_LEFT, {7, 27, 45, 8}},
                  {Quantity::IDC_MEASURED, L"Edit", L"", kChild | WS_BORDER | ES_READONLY, {55, 25, 128, 12}},
                  {static_cast<UINT>(-1), L"Static", actual, kChild | SS_LEFT, {7, 45, 45, 8}},
                  {Quantity::IDC_ACTUAL, L"Edit", L"", kChild | WS_TABSTOP | WS_BORDER, {55, 43, 128, 12}},
                  {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {75, 68, 50, 14}},
                  {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {133, 68, 50, 14}}};
    return t;
}

// Registered when the module loads. The dialog constructors fall back on this module when the
// caller passes no resource handle.
const platform::ResourceRegistration kRetypeResources({
    .dialogs = {QuantityTemplate(Quantity::IDD_AREA, L"修改面积类实体属性", L"面积:", L"实际面积:"),
                QuantityTemplate(Quantity::IDD_CURVE, L"修改长度类实体属性", L"长度:", L"实际长度:"),
                {.id = UnitDlg::IDD,
                 .caption = L"修改个体类实体属性",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 170, 150},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{static_cast<UINT>(-1), L"Static", L"选择个体类型:", kChild | SS_LEFT, {7, 7, 80, 8}},
                              {UnitDlg::IDC_TYPES, L"ListBox", L"", kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
                               {7, 18, 156, 100}},
                              {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {55, 128, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {113, 128, 50, 14}}}}},
});

// These tables are indexed by kind: 0 areas, 1 curves, 2 units. Their order must stay in step with
// the kinds RunTypeChange is called with.
const wchar_t* const kRetypeApps[] = {kAreaApp, kCurveApp, kUnitApp};
const wchar_t* const kRetypeSections[] = {kAreaTypes, kCurveTypes, kUnitTypes};
// What a selection that gave no object to change says, by kind.
const wchar_t* const kNothingSelected[] = {L"\n没有选中面积类实体。", L"\n没有选中长度类实体。",
                                           L"\n没有选中个体类实体。"};

// A layer that cannot be made is only traced and the type change goes on.
void MakeRetypeLayer(const CString& layer) {
    if (!DL::MakeLayer(layer, true)) DebugPrintf(L"\n图层 %s 在数据库文件中不存在!", layer.GetString());
}

// The lookup's result is dropped here, so a caller that must not act on a missing field tests the
// text itself, as is done with an empty layer name.
CString Field(const CTinyXmlFile& catalogue, const CString& name, const wchar_t* field, const wchar_t* section) {
    CString value;
    catalogue.GetItemValue(value, name, field, section);
    return value;
}

// The name goes to text item 0 and the identifier to item 1. CurrentTypeName looks up item 1, so
// the two places must not be swapped.
void WriteType(AcDbObjectId id, const wchar_t* app, const CString& name, const CString& typeId) {
    OxData data(id);
    data.SetxData(app, kTextCode, name.GetString(), 0);
    data.SetxData(app, kTextCode, typeId.GetString(), 1);
}

// The measured quantity: an area's area, a curve's length.
bool Measured(AcDbObjectId id, int kind, double& value) {
    AcDbCurve* curve = nullptr;
    // Opening through an AcDbCurve pointer fails for any other class, so an object that is no
    // curve gives false here.
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return false;
    bool ok = false;
    if (kind == 0) {
        ok = curve->getArea(value) == Acad::eOk;
    } else {
        double end = 0;
        // The distance along the curve at its end parameter is its full length: 20 for a line from
        // (0,0) to (20,0).
        ok = curve->getEndParam(end) == Acad::eOk && curve->getDistAtParam(end, value) == Acad::eOk;
    }
    // Closed whether or not the measuring worked, since an object left open would block the later
    // change.
    curve->close();
    return ok;
}

CString Shown(double value, int decimals) {
    CString format, text;
    // The doubled percent sign survives as one, so 2 decimals give the format "%.2f" and 120.5 is
    // shown as "120.50".
    format.Format(L"%%.%df", decimals);
    text.Format(format, value);
    return text;
}

// Counts the 330 pointers in the entity's data list. One of them names the owner; more than one
// means that other objects are tied to the reference as well, for instance through reactors. A
// reference that cannot be read counts as not bound.
bool BoundElsewhere(AcDbObjectId id) {
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, id) != Acad::eOk) return false;
    const modulekit::RbChain data(acdbEntGet(name));
    int owners = 0;
    for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 330) ++owners;
    return owners > 1;
}

} // namespace

CString CurrentTypeName(AcDbObjectId object, const wchar_t* app, const wchar_t* section,
                        const CTinyXmlFile& catalogue) {
    // The identifier is tried first, so a type renamed in the catalogue is shown under its new
    // name even though the object still stores the old one.
    OxData data(object);
    CString key, name;
    if (data.GetxData(app, kTextCode, key, 1) == 1 && !key.IsEmpty() &&
        catalogue.GetItemValue(name, key, L"Name", section) == 1)
        return name;
    name.Empty();
    if (data.GetxData(app, kTextCode, name, 0) != 0) name.Empty();
    return name;
}

void RetypeArea(AcDbObjectId area, const CString& typeName, const CTinyXmlFile& catalogue) {
    const CString layer = Field(catalogue, typeName, L"LayerName", kAreaTypes);
    const int colour = ColorIndexOf(Field(catalogue, typeName, L"Color", kAreaTypes));
    MakeRetypeLayer(layer);
    {
        AcDbEntity* entity = nullptr;
        // An area that does not open is left whole: neither its hatch nor its tags have been
        // touched yet.
        if (acdbOpenObject(entity, area, AcDb::kForWrite) != Acad::eOk) return;
        if (!layer.IsEmpty()) entity->setLayer(layer);
        entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
        entity->close();
    }
    // Asked before the hatch is removed, since the answer decides at the end whether a new one is
    // made. An area without a hatch gets the new type and stays unhatched.
    const bool hatched = !HatchOf(area).isNull();
    RemoveAreaHatch(area, false);
    WriteType(area, kAreaApp, typeName, Field(catalogue, typeName, L"ID", kAreaTypes));
    if (!hatched) return;
    AcDbObjectId hatch;
    if (!HatchArea(area, Field(catalogue, typeName, L"Pattern", kAreaTypes),
                   refitwork::CatalogueNumber(Field(catalogue, typeName, L"PatternScale", kAreaTypes)),
                   refitwork::CatalogueInteger(Field(catalogue, typeName, L"PatternAngle", kAreaTypes)),
                   hatch))
        return;
    AcDbEntity* entity = nullptr;
    // The new hatch gets the same colour and layer as its outline.
    if (acdbOpenObject(entity, hatch, AcDb::kForWrite) == Acad::eOk) {
        entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
        if (!layer.IsEmpty()) entity->setLayer(layer);
        entity->close();
    }
    // The new hatch has a new handle. Without this line the tag would go on naming the hatch just
    // taken away, and a later change would not find the present one.
    OxData(area).SetxData(kAreaApp, kHandleCode, HandleText(hatch).GetString(), 0);
}

void RetypeCurve(AcDbObjectId curve, const CString& typeName, const CTinyXmlFile& catalogue) {
    const CString layer = Field(catalogue, typeName, L"LayerName", kCurveTypes);
    const CString linetype = Field(catalogue, typeName, L"Linetype", kCurveTypes);
    const int colour = ColorIndexOf(Field(catalogue, typeName, L"Color", kCurveTypes));
    // Line weights are counted in hundredths of a millimetre, so a catalogue value of 30 stands
    // for 0.30 mm.
    const auto weight = static_cast<AcDb::LineWeight>(
        refitwork::CatalogueInteger(Field(catalogue, typeName, L"LineWeight", kCurveTypes)));
    MakeRetypeLayer(layer);
    // Loaded before the curve is opened; one that cannot be found is named.
    const bool hasLinetype = TypeLinetypeReady(linetype);
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, curve, AcDb::kForWrite) != Acad::eOk) return;
    entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
    // An empty layer name leaves the curve on its layer, and a linetype that is not ready leaves
    // its linetype as it was.
    if (!layer.IsEmpty()) entity->setLayer(layer);
    if (hasLinetype) entity->setLinetype(linetype);
    entity->setLineWeight(weight);
    entity->close();
    // The tags are written by id after the close, because an object still open for write cannot be
    // opened a second time.
    WriteType(curve, kCurveApp, typeName, Field(catalogue, typeName, L"ID", kCurveTypes));
}

AcDbObjectId RetypeUnit(AcDbObjectId unit, const CString& typeName, const CTinyXmlFile& catalogue,
                        const wchar_t* libraryPath) {
    const CString layer = Field(catalogue, typeName, L"LayerName", kUnitTypes);
    const CString mark = Field(catalogue, typeName, L"Mark", kUnitTypes);
    const int colour = ColorIndexOf(Field(catalogue, typeName, L"Color", kUnitTypes));
    // The size a mark of the type is placed with in this drawing, so that a
    // re-typed unit matches the units placed beside it.
    const double scale =
        refitwork::CatalogueNumber(Field(catalogue, typeName, L"InsertScale", kUnitTypes)) * DrawingScaleFactor();
    MakeRetypeLayer(layer);
    CString label;
    // The label's handle is text item 1 under the handle code. It is read now because the old
    // reference, which holds it, is erased further down.
    const bool labelled = OxData(unit).GetxData(kUnitApp, kHandleCode, label, 1) == 1 && !label.IsEmpty();
    AcGePoint3d at;
    CString oldLayer;
    {
        AcDbBlockReference* old = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(old, unit, AcDb::kForRead);
        // A unit that does not open is handed back unchanged, so the caller still has a valid id
        // to relabel.
        if (es != Acad::eOk) {
            DebugPrintf(L"\nes=%d", static_cast<int>(es));
            return unit;
        }
        // Position and layer are copied out while the reference is open, as both are needed after
        // it has been erased.
        at = old->position();
        oldLayer = old->layer();
        old->close();
    }
    // The new mark first: the unit stays as it was when it cannot be made.
    AcDbObjectId made;
    if (InsertMarkBlock(libraryPath, mark, at, scale, 0, made) != Acad::eOk || made.isNull()) return unit;
    // Reached only with a new reference in hand, so a failed insertion can never cost the user the
    // old mark.
    KV::Erase(unit);
    {
        // The type's colour and layer; a layer the drawing lacks leaves the
        // unit on its own.
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, made, AcDb::kForWrite) == Acad::eOk) {
            entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
            if (layer.IsEmpty() || entity->setLayer(layer) != Acad::eOk) entity->setLayer(oldLayer);
            entity->close();
        }
    }
    // The new reference has no data yet, and extended data can be attached only under a registered
    // application name.
    acdbRegApp(kUnitApp);
    WriteType(made, kUnitApp, typeName, Field(catalogue, typeName, L"ID", kUnitTypes));
    // Written to the same item 1 it was read from, which ties the existing label to the new
    // reference.
    if (labelled) OxData(made).SetxData(kUnitApp, kHandleCode, label.GetString(), 1);
    // The id passed in now names an erased object, so callers must go on with this one.
    return made;
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRRChangeQuantityTypeDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRRChangeQuantityTypeDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CRRChangeQuantityTypeDlg::CRRChangeQuantityTypeDlg(int kind, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(kind == 0 ? IDD_AREA : IDD_CURVE, parent,
                  resources != nullptr ? resources : kRetypeResources.Module()),
      m_kind(kind) {}

// Binds the edit control to m_actual, so that its input range and its enabling work on the real
// window.
void CRRChangeQuantityTypeDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ACTUAL, m_actual);
}

BOOL CRRChangeQuantityTypeDlg::OnInitDialog() {
    // The base call comes first because it runs the data exchange; m_actual has no window before
    // that and could not take its range below.
    CAcUiDialog::OnInitDialog();
    // An unknown or negative precision becomes 0, which keeps the format built by Shown valid.
    if (!DL::GetDimPrec(m_decimals) || m_decimals < 0) m_decimals = 0;
    m_actual.SetInputFloat(0, kLeastQuantity, kMostQuantity, 0, 1, m_kind == 0 ? L"实际面积" : L"实际长度");
    // Without the settings file the list stays empty. The dialog still opens, but OK then finds no
    // selected row and closes it as cancelled.
    if (!LocateSettingsFile(kSettingsFileName, m_settingsPath)) {
        ShowBrokenInstallMessage();
        return TRUE;
    }
    const CTinyXmlFile catalogue(m_settingsPath);
    CStringArray names;
    catalogue.GetFieldValues(names, L"Name", kRetypeSections[m_kind]);
    double actual = 0;
    std::vector<AcDbObjectId> kept;
    for (AcDbObjectId id : m_objects) {
        double measured = 0;
        // An object that does not open is left out; the others are edited.
        if (!Measured(id, m_kind, measured)) {
            DebugPrintf(L"\nrefitwork: an object of the type change does not open");
            continue;
        }
        double value = 0;
        OxData(id).GetxData(kRetypeApps[m_kind], kQuantityCode, value, 0);
        // Both fields show sums over the objects: areas of 50 and 12 are shown as 62.
        actual += value;
        m_measured += measured;
        // m_current grows only together with kept, so after m_objects is replaced below, entry i
        // of both belongs to the same object. OnOK depends on that.
        kept.push_back(id);
        m_current.push_back(CurrentTypeName(id, kRetypeApps[m_kind], kRetypeSections[m_kind], catalogue));
    }
    m_objects = kept;
    SetDlgItemText(IDC_ACTUAL, Shown(actual, m_decimals));
    SetDlgItemText(IDC_MEASURED, Shown(m_measured, m_decimals));
    if (m_objects.size() == 1) {
        // The current type comes first and is left out of the rest whatever its case. With A, B, C
        // in the catalogue and B current, the list is B, A, C. Row 0 is preselected, so pressing
        // OK at once keeps the type.
        m_entries.push_back(m_current[0]);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i].CompareNoCase(m_current[0]) != 0) m_entries.push_back(names[i]);
    } else if (!m_objects.empty()) {
        m_entries.push_back(kKeepType);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            m_entries.push_back(names[i]);
        // A total cannot be shared out among several objects, so the actual quantity is open to
        // typing only for a single one.
        m_actual.EnableWindow(FALSE);
    }
    if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE))) {
        for (const CString& entry : m_entries)
            box->AddString(entry);
        box->SetCurSel(0);
    }
    return TRUE;
}

void CRRChangeQuantityTypeDlg::OnOK() {
    const auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
    const int at = box != nullptr ? box->GetCurSel() : -1;
    // No selection and the "keep" entry both end as a cancel: nothing is retyped and no label is
    // renewed.
    if (at < 0 || at >= static_cast<int>(m_entries.size()) || m_entries[static_cast<size_t>(at)] == kKeepType) {
        EndDialog(IDCANCEL);
        return;
    }
    const CString chosen = m_entries[static_cast<size_t>(at)];
    // One object's quantities as typed: a text that is no number keeps the
    // dialog open.
    double actual = 0, measured = 0;
    // With several objects the test stops at the size check, and their quantities are neither read
    // nor written. The measured value comes from the field, so it is the rounded one: a length of
    // 120.4567 shown as 120.46 equals a typed 120.46 and does not count as the user's own.
    if (m_objects.size() == 1 &&
        (!ui::FieldNumber(this, IDC_ACTUAL, actual) || !ui::FieldNumber(this, IDC_MEASURED, measured)))
        return;
    const CTinyXmlFile catalogue(m_settingsPath);
    for (size_t i = 0; i < m_objects.size(); ++i) {
        const AcDbObjectId id = m_objects[i];
        // An object already of the chosen type keeps its look and hatch. For a single object the
        // quantity is still saved below, so the dialog can change that alone.
        if (m_current[i].CompareNoCase(chosen) != 0) {
            if (m_kind == 0)
                RetypeArea(id, chosen, catalogue);
            else
                RetypeCurve(id, chosen, catalogue);
        }
        if (m_objects.size() == 1) {
            // The numbers compared, not their texts: "120.5" is the 120.50 shown.
            OxData data(id);
            data.SetxData(kRetypeApps[m_kind], kQuantityCode, actual, 0);
            // The flag is 1 for a quantity of the user's own and 0 for one that follows the
            // measurement, so typing the measured value back clears it.
            data.SetxData(kRetypeApps[m_kind], kFlagCode, ReachesManual(actual, measured) ? 1 : 0, 0);
        }
        // Runs for unchanged types too, as the quantity may have changed, and comes last so that
        // the label is made from the finished tags.
        CRRProjectLabel().Relabel(id);
    }
    CAcUiDialog::OnOK();
}

// TRUE tells the host to leave the keyboard focus with the dialog.
LRESULT CRRChangeQuantityTypeDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BEGIN_MESSAGE_MAP(CRRChangeUnitTypeDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRRChangeUnitTypeDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CRRChangeUnitTypeDlg::CRRChangeUnitTypeDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kRetypeResources.Module()) {}

BOOL CRRChangeUnitTypeDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // A unit change needs the mark library as well as the catalogue, since a new mark has to be
    // inserted. If either is missing the list stays empty and OK acts as a cancel.
    if (!LocateSettingsFile(kSettingsFileName, m_settingsPath) ||
        !LocateSettingsFile(kMarkLibraryName, m_libraryPath)) {
        ShowBrokenInstallMessage();
        return TRUE;
    }
    const CTinyXmlFile catalogue(m_settingsPath);
    CStringArray names;
    catalogue.GetFieldValues(names, L"Name", kUnitTypes);
    CString current;
    // Each pass overwrites current, and the value is used only when there is exactly one object.
    for (AcDbObjectId id : m_objects)
        current = CurrentTypeName(id, kUnitApp, kUnitTypes, catalogue);
    // A single unit whose type has no name also gets the "keep" entry, so that OK without a choice
    // changes nothing.
    if (m_objects.size() != 1 || current.IsEmpty()) {
        m_entries.push_back(kKeepType);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            m_entries.push_back(names[i]);
    } else {
        m_entries.push_back(current);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i].CompareNoCase(current) != 0) m_entries.push_back(names[i]);
    }
    if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TYPES))) {
        for (const CString& entry : m_entries)
            list->AddString(entry);
        list->SetCurSel(0);
    }
    return TRUE;
}

void CRRChangeUnitTypeDlg::OnOK() {
    const auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TYPES));
    const int at = list != nullptr ? list->GetCurSel() : -1;
    if (at < 0 || at >= static_cast<int>(m_entries.size()) || m_entries[static_cast<size_t>(at)] == kKeepType) {
        EndDialog(IDCANCEL);
        return;
    }
    const CString chosen = m_entries[static_cast<size_t>(at)];
    const CTinyXmlFile catalogue(m_settingsPath);
    for (AcDbObjectId id : m_objects) {
        // The type is looked up again here, since this dialog, unlike the quantity one, stores no
        // list of current types.
        const CString current = CurrentTypeName(id, kUnitApp, kUnitTypes, catalogue);
        AcDbObjectId unit = id;
        // From here on unit is the replacement, or the old reference when no new one could be
        // made. Relabelling id instead would address an erased object after a successful change.
        if (current.CompareNoCase(chosen) != 0) unit = RetypeUnit(id, chosen, catalogue, m_libraryPath);
        CRRProjectLabel().Relabel(unit);
    }
    CAcUiDialog::OnOK();
}

LRESULT CRRChangeUnitTypeDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// ---------------------------------------------------------------------------

void RunTypeChange(int kind, HINSTANCE resources) {
    // The three variables are read before anything is set, so that the end of the function can put
    // them back. CLAYER is among them because retyping may make layers.
    const int echo = KV::GetCADIntVar(L"CMDECHO");
    const int snap = KV::GetCADIntVar(L"OSMODE");
    const CString layer = KV::GetCADStrVar(L"CLAYER");
    KV::SetCADVar(L"CMDECHO", 0);
    KV::SetCADVar(L"OSMODE", 0);
    std::vector<AcDbObjectId> objects;
    modulekit::LispArgs in(acedGetArgs());
    const resbuf* entity = in.Entity(modulekit::kQuiet);
    AcDbObjectId named;
    // An entity given as an argument takes the place of the selection, and no prompt appears.
    if (entity != nullptr && acdbGetObjectId(named, entity->resval.rlname) == Acad::eOk) {
        objects.push_back(named);
    } else {
        // Units are selected as block references. The other kinds need both a curve type and data
        // of their own application, so plain lines do not get in; the wildcard *Line also covers
        // polylines and splines.
        const modulekit::RbChain filter(
            kind == 2 ? acutBuildList(RTDXF0, L"Insert", 0)
                      : acutBuildList(RTDXF0, L"*Line,Arc,Circle,Ellipse", -3, 1001, kRetypeApps[kind], 0));
        ads_name set = {0, 0};
        const int selected = acedSSGet(nullptr, nullptr, nullptr, filter.get(), set);
        if (selected == RTNORM) {
            for (AcDbObjectId id : SelectionIds(set))
                if (kind != 2 || !BoundElsewhere(id)) objects.push_back(id);
            // The ids have been copied, so the set can go. It is freed only here because a failed
            // selection gives no set to free.
            acedSSFree(set);
        }
        // Nothing to change: said, unless the user cancelled.
        if (objects.empty() && selected != RTCAN) acutPrintf(L"%s", kNothingSelected[kind]);
    }
    if (!objects.empty()) {
        // The resource module holds for the whole of this block, and so through DoModal.
        platform::ResourceModuleScope scope(resources);
        if (kind == 2) {
            CRRChangeUnitTypeDlg dialog(nullptr, resources);
            dialog.m_objects = objects;
            dialog.DoModal();
        } else {
            CRRChangeQuantityTypeDlg dialog(kind, nullptr, resources);
            // Filled before DoModal, because OnInitDialog builds the type list and the sums from
            // it.
            dialog.m_objects = objects;
            dialog.DoModal();
        }
    }
    // No return stands above, so a cancelled selection, an empty one and a finished dialog all
    // pass through here.
    KV::SetCADVar(L"CMDECHO", echo);
    KV::SetCADVar(L"OSMODE", snap);
    KV::SetCADVar(L"CLAYER", layer.GetString());
}

} // namespace refitwork
