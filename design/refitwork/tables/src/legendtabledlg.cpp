/*
 * Runs the dialog that draws a legend table: the user picks one kind of rebuild type, ticks type
 * names, sets sizes and text styles, and gets a table with a sample beside each name. On opening,
 * the remembered settings are restored and two name lists are gathered for each kind, one from the
 * catalogue and one from the objects in the drawing; the list box then switches between them
 * without a new search. OnOK checks the sizes, stores the settings, turns the ticked names into
 * rows and hands them to the table drawer with the sample callbacks. The kind number 0, 1 or 2
 * indexes the application names, the catalogue sections and both name lists alike.
 */
#include "refitwork/tables/legendtabledlg.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/objects/rebuildtags.h"
#include "refitwork/tables/legendsamples.h"

#include "commonkit/inisetting.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"
#include "quantitytables/drawtable.h"
#include "quantitytables/tablesettings.h"
#include "quantitytables/tablestyledlg.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

#include <cwchar>

namespace refitwork {
namespace {

using platform::dialogstyle::kChild;
using Legend = CRRCreateLegendTableDlg;
// The remembered settings are kept under this name, so changing it would lose touch with those
// already stored.
constexpr const wchar_t* kLegendDialogName = L"refitwork:CRRCreateLegendTableDlg";
constexpr const wchar_t* kLegendTitle = L"旧路补强图例表";
constexpr int kMostPerRow = 6;
constexpr double kSerialWidth = 20.0;
constexpr double kLegendLeast = 0.001;
constexpr double kLegendMost = 1e30;
// Indexed by kind, in the same order as the sections below and the kinds the sample code draws:
// areas, curves, units. A change of order has to be made in all of them.
const wchar_t* const kLegendApps[] = {kAreaApp, kCurveApp, kUnitApp};
const wchar_t* const kLegendSections[] = {kAreaTypes, kCurveTypes, kUnitTypes};

platform::DialogControlTemplate LegendControl(UINT id, const wchar_t* cls, const wchar_t* text, DWORD style,
                                              platform::DialogRect rect) {
    return {id, cls, text, kChild | style, rect};
}

// The dialog template is built in code and registered as a resource module, which the constructor
// uses when the caller passes no module. Labels and group boxes share the id -1 because no code
// looks them up.
const platform::ResourceRegistration kLegendResources({
    .dialogs = {{.id = Legend::IDD,
                 .caption = L"图例表设置",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 350, 223},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {
                     LegendControl(Legend::IDC_KIND, L"ComboBox", L"", WS_TABSTOP | CBS_DROPDOWNLIST, {7, 7, 100, 60}),
                     LegendControl(Legend::IDC_TYPES, L"ListBox", L"", WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
                                   {7, 24, 150, 160}),
                     LegendControl(Legend::IDC_PRESENT_ONLY, L"Button", L"仅显示图中已有类别",
                                   WS_TABSTOP | BS_AUTOCHECKBOX, {7, 190, 150, 10}),
                     LegendControl(static_cast<UINT>(-1), L"Button", L"表格样式", BS_GROUPBOX, {165, 3, 178, 80}),
                     LegendControl(Legend::IDC_SERIAL, L"Button", L"绘制序号列", WS_TABSTOP | BS_AUTOCHECKBOX,
                                   {172, 14, 70, 10}),
                     LegendControl(Legend::IDC_FRAME, L"Button", L"绘制表格边框线", WS_TABSTOP | BS_AUTOCHECKBOX,
                                   {250, 14, 85, 10}),
                     LegendControl(static_cast<UINT>(-1), L"Static", L"行高", SS_LEFT, {172, 30, 40, 8}),
                     LegendControl(Legend::IDC_ROW_HEIGHT, L"Edit", L"", WS_TABSTOP | WS_BORDER, {215, 28, 40, 12}),
                     LegendControl(static_cast<UINT>(-1), L"Static", L"图例列列宽", SS_LEFT, {260, 30, 40, 8}),
                     LegendControl(Legend::IDC_SAMPLE_WIDTH, L"Edit", L"", WS_TABSTOP | WS_BORDER, {300, 28, 40, 12}),
                     LegendControl(static_cast<UINT>(-1), L"Static", L"名称列列宽", SS_LEFT, {172, 48, 40, 8}),
                     LegendControl(Legend::IDC_NAME_WIDTH, L"Edit", L"", WS_TABSTOP | WS_BORDER, {215, 46, 40, 12}),
                     LegendControl(static_cast<UINT>(-1), L"Static", L"每行图例个数", SS_LEFT, {260, 48, 40, 8}),
                     LegendControl(Legend::IDC_PER_ROW, L"ComboBox", L"", WS_TABSTOP | CBS_DROPDOWNLIST,
                                   {300, 46, 40, 80}),
                     LegendControl(static_cast<UINT>(-1), L"Button", L"文本设置", BS_GROUPBOX, {165, 86, 178, 110}),
                     LegendControl(Legend::IDC_TITLE_STYLE, L"ComboBox", L"", WS_TABSTOP | CBS_DROPDOWNLIST,
                                   {172, 96, 80, 80}),
                     LegendControl(Legend::IDC_TITLE_HEIGHT, L"Edit", L"", WS_TABSTOP | WS_BORDER, {260, 96, 40, 12}),
                     LegendControl(Legend::IDC_HEAD_STYLE, L"ComboBox", L"", WS_TABSTOP | CBS_DROPDOWNLIST,
                                   {172, 126, 80, 80}),
                     LegendControl(Legend::IDC_HEAD_HEIGHT, L"Edit", L"", WS_TABSTOP | WS_BORDER, {260, 126, 40, 12}),
                     LegendControl(Legend::IDC_HEAD_ALIGN, L"ComboBox", L"", WS_TABSTOP | CBS_DROPDOWNLIST,
                                   {305, 126, 35, 80}),
                     LegendControl(Legend::IDC_DATA_STYLE, L"ComboBox", L"", WS_TABSTOP | CBS_DROPDOWNLIST,
                                   {172, 156, 80, 80}),
                     LegendControl(Legend::IDC_DATA_HEIGHT, L"Edit", L"", WS_TABSTOP | WS_BORDER, {260, 156, 40, 12}),
                     LegendControl(Legend::IDC_DATA_ALIGN, L"ComboBox", L"", WS_TABSTOP | CBS_DROPDOWNLIST,
                                   {305, 156, 35, 80}),
                     LegendControl(IDOK, L"Button", L"绘制", WS_TABSTOP | BS_DEFPUSHBUTTON, {235, 202, 50, 14}),
                     LegendControl(IDCANCEL, L"Button", L"取消", WS_TABSTOP | BS_PUSHBUTTON, {293, 202, 50, 14}),
                 }}},
});

// A size typed (the typed rule); 0 for one that is no number, which the
// size's range refuses.
double SizeOf(const CString& text) {
    // The value starts at 0, and the reader's result is not checked: text that gives no number is
    // meant to end as a size below the least one allowed.
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// The drawing's text styles are read afresh for each box; the current style and the chosen one go
// along for the selection.
void FillLegendStyles(CComboBox* box, const CString& chosen) {
    CStringArray names;
    DL::GetAllTextStyle(names);
    quantitytables::FillTextStyleCombo(box, names, KV::GetCADStrVar(L"TEXTSTYLE"), chosen);
}

// Returns the number stored with the selected entry, not its position: in the box for samples per
// row the entry at position 2 carries 3. The fallback covers a missing control and an empty
// selection.
int SelectedData(CWnd* dialog, int id, int fallback) {
    const auto* box = static_cast<CComboBox*>(dialog->GetDlgItem(id));
    const int at = box != nullptr ? box->GetCurSel() : -1;
    return at >= 0 ? static_cast<int>(box->GetItemData(at)) : fallback;
}

} // namespace

// Changing the kind and ticking the "present only" box both lead to a refill of the list, which
// reads the two controls itself.
BEGIN_MESSAGE_MAP(CRRCreateLegendTableDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRRCreateLegendTableDlg::OnAcadKeepFocus)
ON_CBN_SELCHANGE(CRRCreateLegendTableDlg::IDC_KIND, &CRRCreateLegendTableDlg::FillLegendList)
ON_BN_CLICKED(CRRCreateLegendTableDlg::IDC_PRESENT_ONLY, &CRRCreateLegendTableDlg::FillLegendList)
END_MESSAGE_MAP()

CRRCreateLegendTableDlg::CRRCreateLegendTableDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kLegendResources.Module()) {}

void CRRCreateLegendTableDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TYPES, m_types);
}

// The cast is there because SelectedData takes a plain window pointer; it merely reads the
// control. Without a selection the kind is 0, so the result can index the arrays.
int CRRCreateLegendTableDlg::Kind() const {
    return SelectedData(const_cast<CRRCreateLegendTableDlg*>(this), IDC_KIND, 0);
}

BOOL CRRCreateLegendTableDlg::OnInitDialog() {
    // The name has to be set before the base class initialises, since the base uses it for the
    // dialog's stored data.
    SetDialogName(kLegendDialogName);
    CAcUiDialog::OnInitDialog();
    if (!LocateSettingsFile(kSettingsFileName, m_settingsPath)) {
        ShowBrokenInstallMessage();
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The remembered settings.
    DWORD flag = 0;
    // A box is ticked when its stored value exists and equals 1; a setting never stored leaves it
    // clear.
    CheckDlgButton(IDC_PRESENT_ONLY, GetDialogData(L"bShowOnlyOnCAD", flag) && flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SERIAL, GetDialogData(L"bDrawSerial", flag) && flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FRAME, GetDialogData(L"bDrawTableFrame", flag) && flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    // These defaults stand unless the stored text below is read in full.
    double rowHeight = 15, sampleWidth = 50, nameWidth = 70;
    m_perRow = 1;
    CString text;
    if (GetDialogData(L"strHead", text)) {
        CStringArray parts;
        KV::SeparateString(text, L'\'', parts, false);
        // The kept sizes, words of one setting: one that is no number is
        // named once and the defaults kept.
        double read[3] = {};
        // The four words go into temporaries first, so one bad word cannot leave a mix of stored
        // and default sizes. The form is the one OnOK writes, such as "15.000'50.000'70.000'1". A
        // text with another number of parts is passed over without a message.
        int perRow = 1;
        if (parts.GetSize() == 4 && KV::ReadPlainNumber(parts[0], read[0]) && KV::ReadPlainNumber(parts[1], read[1]) &&
            KV::ReadPlainNumber(parts[2], read[2]) && KV::ReadWholeInt(parts[3], perRow)) {
            rowHeight = read[0];
            sampleWidth = read[1];
            nameWidth = read[2];
            m_perRow = perRow;
        } else if (parts.GetSize() == 4) {
            KV::NameSettingFault(GetDialogKey() + L"\\strHead", text, L"15'50'70'1");
        }
    }
    const CString current = KV::GetCADStrVar(L"TEXTSTYLE");
    // The three styles start as the current text style, and the stored text is read over them
    // afterwards.
    m_style.titleStyle = m_style.headStyle = m_style.dataStyle = current;
    if (GetDialogData(L"strTextStyle", text)) quantitytables::ReadTextStyles(text, current, m_style);
    // The type names of the catalogue and of the drawing.
    const CTinyXmlFile catalogue(m_settingsPath);
    // Both name lists are filled here for all three kinds, before FillLegendList reads them. The
    // search of the drawing happens once, so the lists do not change while the dialog is open.
    for (int kind = 0; kind < 3; ++kind) {
        CStringArray names;
        catalogue.GetFieldValues(names, L"Name", kLegendSections[kind]);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            m_allNames[kind].push_back(names[i]);
        CollectPresentTypes(kind);
    }
    if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_KIND))) {
        // Each entry carries its kind as item data, which is what Kind reads back.
        for (int kind = 0; kind < 3; ++kind)
            kinds->SetItemData(kinds->AddString(quantitytables::kKindNames[kind]), static_cast<DWORD_PTR>(kind));
        kinds->SetCurSel(0);
    }
    FillLegendList();
    if (auto* perRow = static_cast<CComboBox*>(GetDlgItem(IDC_PER_ROW))) {
        // A stored count outside 1 to 6 matches no entry and leaves position 0 selected, which
        // means one sample per row; a stored 9 therefore shows as 1.
        int chosen = 0;
        for (int n = 1; n <= kMostPerRow; ++n) {
            CString item;
            item.Format(L"%d", n);
            const int at = perRow->AddString(item);
            perRow->SetItemData(at, static_cast<DWORD_PTR>(n));
            if (n == m_perRow) chosen = at;
        }
        perRow->SetCurSel(chosen);
    }
    FillLegendStyles(static_cast<CComboBox*>(GetDlgItem(IDC_TITLE_STYLE)), m_style.titleStyle);
    FillLegendStyles(static_cast<CComboBox*>(GetDlgItem(IDC_HEAD_STYLE)), m_style.headStyle);
    FillLegendStyles(static_cast<CComboBox*>(GetDlgItem(IDC_DATA_STYLE)), m_style.dataStyle);
    quantitytables::FillAlignmentCombo(static_cast<CComboBox*>(GetDlgItem(IDC_HEAD_ALIGN)), m_style.headAlign);
    quantitytables::FillAlignmentCombo(static_cast<CComboBox*>(GetDlgItem(IDC_DATA_ALIGN)), m_style.dataAlign);
    SetDlgItemText(IDC_ROW_HEIGHT, quantitytables::SettingHeight(rowHeight));
    SetDlgItemText(IDC_SAMPLE_WIDTH, quantitytables::SettingHeight(sampleWidth));
    SetDlgItemText(IDC_NAME_WIDTH, quantitytables::SettingHeight(nameWidth));
    SetDlgItemText(IDC_TITLE_HEIGHT, quantitytables::SettingHeight(m_style.titleHeight));
    SetDlgItemText(IDC_HEAD_HEIGHT, quantitytables::SettingHeight(m_style.headHeight));
    SetDlgItemText(IDC_DATA_HEIGHT, quantitytables::SettingHeight(m_style.dataHeight));
    return TRUE;
}

// Finds the types of one kind that the drawing's objects really use and adds their catalogue names
// to the kind's list.
void CRRCreateLegendTableDlg::CollectPresentTypes(int kind) {
    // The filter asks for the listed entity types that also carry extended data of this kind's
    // application; the final 0 ends the list. "*Line" is a wildcard, so it takes lines, polylines
    // and splines alike.
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"Arc,Circle,ELLIPSE,*Line,INSERT", -3, 1001, kLegendApps[kind], 0));
    ads_name set = {0, 0};
    // "X" searches the whole drawing without asking the user. When nothing matches, the call does
    // not return RTNORM and the kind's list stays empty.
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) return;
    const std::vector<AcDbObjectId> objects = SelectionIds(set);
    // The ids are copied out first, then the set is released at once, because the host allows a
    // limited number of open selection sets.
    acedSSFree(set);
    const CTinyXmlFile catalogue(m_settingsPath);
    for (AcDbObjectId id : objects) {
        CString key, typeId, name;
        if (OxData(id).GetxData(kLegendApps[kind], kTextCode, key, 1) != 1 || key.IsEmpty()) continue;
        // The lookup takes two steps: the object's key gives the type id, and the id gives the
        // current name. An object whose type the catalogue does not know is left out.
        if (catalogue.GetItemValue(typeId, key, L"ID", L"") == 0 ||
            catalogue.GetItemValue(name, typeId, L"Name", L"") == 0)
            continue;
        // Many objects share a type, so a name already listed is not added again; upper and lower
        // case count as the same.
        bool listed = false;
        for (const CString& present : m_presentNames[kind])
            listed = listed || present.CompareNoCase(name) == 0;
        if (!listed) m_presentNames[kind].push_back(name);
    }
}

// Rebuilds the list for the chosen kind and ticks every entry, so ticks the user removed are lost
// when the kind or the filter changes.
void CRRCreateLegendTableDlg::FillLegendList() {
    // Nothing can be filled before the data exchange has attached the list control.
    if (m_types.GetSafeHwnd() == nullptr) return;
    const int kind = Kind();
    const bool present = IsDlgButtonChecked(IDC_PRESENT_ONLY) == BST_CHECKED;
    m_types.ResetContent();
    for (const CString& name : present ? m_presentNames[kind] : m_allNames[kind])
        m_types.SetCheck(m_types.AddString(name), BST_CHECKED);
}

void CRRCreateLegendTableDlg::OnOK() {
    const int kind = Kind();
    CString text;
    // Reads one size box and returns 0 for a value outside the limits, so a single test against 0
    // covers bad text, negative numbers and values too small: 0.0005 becomes 0 and is refused. The
    // limits themselves are accepted.
    const auto size = [&](int id) {
        GetDlgItemText(id, text);
        const double value = SizeOf(text);
        return value >= kLegendLeast && value <= kLegendMost ? value : 0.0;
    };
    RRTableStyle style;
    style.title = kLegendTitle;
    style.rowHeight = size(IDC_ROW_HEIGHT);
    const double sampleWidth = size(IDC_SAMPLE_WIDTH), nameWidth = size(IDC_NAME_WIDTH);
    style.titleHeight = size(IDC_TITLE_HEIGHT);
    style.headHeight = size(IDC_HEAD_HEIGHT);
    style.dataHeight = size(IDC_DATA_HEIGHT);
    if (style.rowHeight <= 0 || sampleWidth <= 0 || nameWidth <= 0 || style.titleHeight <= 0 ||
        style.headHeight <= 0 || style.dataHeight <= 0) {
        ::MessageBox(nullptr, L"尺寸应大于0.001!", kMessageCaption, MB_OK | MB_ICONINFORMATION);
        // The dialog stays open, and nothing has been stored yet at this point.
        return;
    }
    const bool serial = IsDlgButtonChecked(IDC_SERIAL) == BST_CHECKED;
    // The columns go in by drawing order, so the serial column, when wanted, has to be pushed
    // first. The other two are always present.
    if (serial) style.columns.push_back({L"序号", L"序号", kSerialWidth, 1});
    style.columns.push_back({L"图例", L"图例", sampleWidth, 1});
    style.columns.push_back({L"名称", L"名称", nameWidth, 1});
    style.frame = IsDlgButtonChecked(IDC_FRAME) == BST_CHECKED ? 1 : 0;
    style.samplesPerRow = SelectedData(this, IDC_PER_ROW, 1);
    style.category = kind;
    GetDlgItemText(IDC_TITLE_STYLE, style.titleStyle);
    GetDlgItemText(IDC_HEAD_STYLE, style.headStyle);
    GetDlgItemText(IDC_DATA_STYLE, style.dataStyle);
    style.headAlign = SelectedData(this, IDC_HEAD_ALIGN, 4);
    style.dataAlign = SelectedData(this, IDC_DATA_ALIGN, 4);
    m_style = style;

    // The settings, whether a table follows or not.
    SetDialogData(L"bShowOnlyOnCAD", static_cast<DWORD>(IsDlgButtonChecked(IDC_PRESENT_ONLY) == BST_CHECKED));
    SetDialogData(L"bDrawSerial", static_cast<DWORD>(serial));
    SetDialogData(L"bDrawTableFrame", static_cast<DWORD>(style.frame));
    // The order must match the one OnInitDialog reads. Sizes 15, 50 and 70 with three samples per
    // row give "15.000'50.000'70.000'3".
    text.Format(L"%.3f'%.3f'%.3f'%d", style.rowHeight, sampleWidth, nameWidth, style.samplesPerRow);
    SetDialogData(L"strHead", text);
    SetDialogData(L"strTextStyle", quantitytables::TextStylesText(style));

    std::vector<RRProjectCell> rows;
    const CTinyXmlFile catalogue(m_settingsPath);
    for (int i = 0; i < m_types.GetCount(); ++i) {
        if (m_types.GetCheck(i) != BST_CHECKED) continue;
        RRProjectCell row;
        row.kind = kind;
        m_types.GetText(i, row.name);
        // A name the catalogue cannot resolve still makes a row, with an empty id, so its name is
        // kept for the table.
        if (catalogue.GetItemValue(row.typeId, row.name, L"ID", kLegendSections[kind]) == 0) row.typeId.Empty();
        rows.push_back(row);
    }
    // The settings are already stored here, but the dialog stays open for another choice.
    if (rows.empty()) {
        ::MessageBox(nullptr, L"没有选择列表数据,无法出表!", kMessageCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Ends the dialog before drawing. All the controls have been read by now, and the drawing
    // below works on the local style and rows.
    CAcUiDialog::OnOK();
    // The hooks point back to this object, so it is declared before the table and destroyed after
    // it.
    CRRLegendSamples samples;
    CRRDrawTable table;
    table.m_kind = CRRDrawTable::kLegendTable;
    table.m_style = style;
    table.m_rows = rows;
    table.m_hooks = samples.Hooks();
    table.Draw();
}

// TRUE tells the host that the dialog keeps the keyboard focus, so that typing in the edit boxes
// does not go to the drawing window.
LRESULT CRRCreateLegendTableDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

} // namespace refitwork
