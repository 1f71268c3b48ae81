// The bulk printing dialog: its controls, how they depend on each other,
// and the fifteen settings kept in the host's dialog data.
#include "workbench/bulkprint/bulkprintdlg.h"
#include "commonkit/rowfile.h"
#include "commonkit/inisetting.h"

#include "printsupport.h"

#include "roadcore/frame/plotlists.h"
#include "roadstore/curprj.h"

#include "base/crt.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "ui/commdlg.h"

#include <cwchar>
#include <initializer_list>

namespace {

using workbench::printsupport::kModelLayout;
using workbench::printsupport::SelectedText;

// The host keeps the dialog's settings under this name, and the address of this constant tells
// platform::ModuleFromAddress which module holds the dialog's resources.
constexpr const wchar_t* kDialogName = L"CBulkPrintDlg";
// Must stay equal to the first entry OnInitDialog adds to the scale list, since ApplyScaleList
// recognises the custom choice by comparing the text.
constexpr const wchar_t* kCustomScale = L"自定义";
constexpr const wchar_t* kNoDevice = L"无";
constexpr int kMostCopies = 10000;
constexpr double kMostOffset = 1e30;
constexpr int kMostCopiesTyped = 1000000;
constexpr double kLeastScaleSide = 0.001;
constexpr double kMostScaleSide = 1000000;

// The fallback counts only when GetDialogData reports no entry for the key. A text that was stored
// comes back as it is, even if it is no number; StoredInt deals with that.
CString Stored(const CAdUiBaseDialog& dialog, const wchar_t* key, const wchar_t* fallback) {
    CString value;
    if (!dialog.GetDialogData(key, value)) value = fallback;
    return value;
}

// The fallback serves twice: as the text when the key is missing, and, turned into a number, as
// the default handed to SettingInteger.
int StoredInt(const CAdUiBaseDialog& dialog, const wchar_t* key, const wchar_t* fallback) {
    return KV::SettingInteger(Stored(dialog, key, fallback), KV::SettingInteger(fallback, 0, key), key);
}

// The entry at the index, or the first when the index lies outside the list.
void SelectOrFirst(CComboBox& list, int index) {
    // An empty list keeps no selection, so GetCurSel gives -1 and StoreSettings writes -1. On the
    // next opening that lies outside the list and selects the first entry. With four entries,
    // index 3 stays 3, while 7 and -1 both become 0.
    if (list.GetCount() == 0) return;
    list.SetCurSel(index >= 0 && index < list.GetCount() ? index : 0);
}

} // namespace

// The plot style check, the offsets, the copies and the two scale numbers have no handler here.
// Their members change only when some handler calls UpdateData(TRUE), so code that reads them must
// make sure that has happened.
BEGIN_MESSAGE_MAP(CBulkPrintDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CBulkPrintDlg::OnAcadKeepFocus)
ON_CBN_SELCHANGE(CBulkPrintDlg::IDC_DEVICE, &CBulkPrintDlg::OnDeviceChanged)
ON_BN_CLICKED(CBulkPrintDlg::IDC_CENTRE, &CBulkPrintDlg::OnCentre)
ON_BN_CLICKED(CBulkPrintDlg::IDC_FIT, &CBulkPrintDlg::OnFit)
ON_BN_CLICKED(CBulkPrintDlg::IDC_TO_FILE, &CBulkPrintDlg::OnToFile)
ON_CBN_SELCHANGE(CBulkPrintDlg::IDC_RANGE_MODE, &CBulkPrintDlg::OnRangeModeChanged)
ON_CBN_SELCHANGE(CBulkPrintDlg::IDC_SCALE, &CBulkPrintDlg::OnScaleChanged)
ON_BN_CLICKED(CBulkPrintDlg::IDC_CHOOSE_FOLDER, &CBulkPrintDlg::OnChooseFolder)
ON_BN_CLICKED(CBulkPrintDlg::IDC_MODEL_SPACE, &CBulkPrintDlg::OnSpaceChanged)
ON_BN_CLICKED(CBulkPrintDlg::IDC_LAYOUT_SPACE, &CBulkPrintDlg::OnSpaceChanged)
ON_BN_CLICKED(CBulkPrintDlg::IDC_SINGLE_LAYOUT, &CBulkPrintDlg::OnSpaceChanged)
ON_BN_CLICKED(CBulkPrintDlg::IDC_PICK, &CBulkPrintDlg::OnPick)
ON_BN_CLICKED(CBulkPrintDlg::IDC_PRINT, &CBulkPrintDlg::OnPrint)
END_MESSAGE_MAP()

CBulkPrintDlg::CBulkPrintDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : platform::ModuleFromAddress(&kDialogName)) {
    // Has to be set before the first GetDialogData or SetDialogData, because the host files the
    // values under the dialog's name.
    SetDialogName(kDialogName);
}

// TRUE keeps the keyboard focus in the dialog instead of letting the host's drawing window take it
// when the mouse moves there.
LRESULT CBulkPrintDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Several ids are bound twice, once to a control object and once to a value. UpdateData(TRUE)
// copies the controls into the values and returns FALSE when a number can't be read, which OnPrint
// tests; UpdateData(FALSE) overwrites all bound controls with the values.
void CBulkPrintDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DEVICE, m_comDevice);
    DDX_Control(dx, IDC_PAPER, m_comPaper);
    DDX_Control(dx, IDC_RANGE_MODE, m_comRange);
    DDX_Control(dx, IDC_FROM, m_comFrom);
    DDX_Control(dx, IDC_TO, m_comTo);
    DDX_Control(dx, IDC_SCALE, m_comScale);
    DDX_Control(dx, IDC_STYLE_TABLE, m_comPlotStyle);
    DDX_Control(dx, IDC_LAYOUTS, m_listLayouts);
    DDX_Control(dx, IDC_SPIN, m_spin);
    DDX_Control(dx, IDC_PICK, m_btnPick);
    DDX_Control(dx, IDC_OFFSET_X, m_editX);
    DDX_Control(dx, IDC_OFFSET_Y, m_editY);
    DDX_Control(dx, IDC_COPIES, m_editCopies);
    DDX_Control(dx, IDC_MILLIMETER, m_editMillimeter);
    DDX_Control(dx, IDC_UNIT, m_editUnit);
    DDX_Check(dx, IDC_CENTRE, m_bCentre);
    DDX_Check(dx, IDC_FIT, m_bFit);
    DDX_Check(dx, IDC_TO_FILE, m_bToFile);
    DDX_Check(dx, IDC_PLOT_STYLE, m_bPlotStyle);
    DDX_Check(dx, IDC_SINGLE_LAYOUT, m_bSingleLayout);
    DDX_Text(dx, IDC_MILLIMETER, m_nMillimeter);
    DDX_Text(dx, IDC_UNIT, m_nUnit);
    DDX_Text(dx, IDC_OFFSET_X, m_dOffsetX);
    DDX_Text(dx, IDC_OFFSET_Y, m_dOffsetY);
    // Holds the position of the chosen button in its group, counted from 0. PlotAnswers turns the
    // positions 0 to 3 into paper orientation and upside-down plotting.
    DDX_Radio(dx, IDC_ROTATE_0, m_nRotation);
    DDX_Text(dx, IDC_COPIES, m_nCopies);
    DDX_Text(dx, IDC_FOLDER, m_strFileDir);
    // 0 stands for model space and 1 for layout space; the tests in OnPick, ToggleLayoutList and
    // PlotSheets depend on that order of the buttons.
    DDX_Radio(dx, IDC_MODEL_SPACE, m_nLayouts);
}

// The lists must be filled before LoadSettings runs, since most list choices are stored as
// positions and can only be selected once the entries exist.
BOOL CBulkPrintDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // The order is fixed by the switch in OnPick: 0 picks a window, 1 takes selected frames, 2
    // searches for frames. PlotSheets also treats position 0 apart from the others.
    for (const wchar_t* mode : {L"框选范围", L"选择图框", L"自动搜索"})
        m_comRange.AddString(mode);
    // PRINT_SCALE stores a position in this list, so inserting or moving an entry changes what a
    // stored number selects. Each text reads millimetres, colon, drawing units, and ApplyScaleList
    // parses it in that order.
    for (const wchar_t* scale :
         {L"自定义", L"1:1", L"1:2", L"1:4", L"1:5", L"1:8", L"1:10", L"1:16", L"1:20", L"1:30", L"1:40",
          L"1:50", L"1:100", L"2:1", L"4:1", L"8:1", L"10:1", L"100:1"})
        m_comScale.AddString(scale);
    for (const wchar_t* paper : {L"A1", L"A2", L"A3", L"A4"})
        m_comPaper.AddString(paper);
    GetDlgItem(IDC_CHOOSE_FOLDER)->EnableWindow(FALSE);
    GetDlgItem(IDC_FOLDER)->EnableWindow(FALSE);
    m_editX.SetInputFloat(0, -kMostOffset, kMostOffset, FALSE, TRUE, nullptr);
    m_editY.SetInputFloat(0, -kMostOffset, kMostOffset, FALSE, TRUE, nullptr);
    m_editCopies.SetInputInt(1, 1, kMostCopiesTyped, FALSE, TRUE, nullptr);
    m_editMillimeter.SetInputFloat(1, kLeastScaleSide, kMostScaleSide, FALSE, TRUE, nullptr);
    m_editUnit.SetInputFloat(1, kLeastScaleSide, kMostScaleSide, FALSE, TRUE, nullptr);
    // Neither the folder nor the plot-to-file check is among the stored settings, so the folder
    // starts from what GetCurPrjDir gives at each opening. It reaches the edit box with the
    // UpdateData(FALSE) in LoadSettings.
    DL::GetCurPrjDir(m_strFileDir);
    DL::EnumAllPrinters(m_devices);
    // The entry for no device goes before anything is selected, because the stored PRINTERS
    // position counts the list without it. RemoveAt shifts the later entries down, hence the break
    // straight after it.
    for (INT_PTR i = 0; i < m_devices.GetSize(); ++i) {
        if (m_devices[i].CompareNoCase(kNoDevice) == 0) {
            m_devices.RemoveAt(i);
            break;
        }
    }
    for (INT_PTR i = 0; i < m_devices.GetSize(); ++i) {
        if (m_devices[i].IsEmpty()) {
            m_devices.RemoveAt(i);
            break;
        }
    }
    DL::EnumAllPlotStyles(m_styles);
    for (INT_PTR i = 0; i < m_styles.GetSize(); ++i)
        m_comPlotStyle.AddString(m_styles[i]);
    m_spin.SetRange32(1, kMostCopies);
    FillPageRange();
    LoadSettings();
    m_btnPick.AutoLoad();
    return TRUE;
}

void CBulkPrintDlg::LoadSettings() {
    // Without a stored flag the member keeps the value it already has; any stored number other
    // than 0 becomes 1, as a check box expects.
    if (CString flag; GetDialogData(L"m_bPlotStyle", flag))
        m_bPlotStyle = KV::SettingInteger(flag, 0, L"m_bPlotStyle") != 0 ? 1 : 0;
    if (m_comPlotStyle.GetCount() > 0) m_comPlotStyle.SetCurSel(0);
    // The style table is stored by name, so it is found again even when the list has changed. A
    // name no longer listed leaves the first entry selected.
    if (CString style; GetDialogData(L"m_comPlotStyle", style)) {
        const int at = m_comPlotStyle.FindStringExact(-1, style);
        if (at >= 0) m_comPlotStyle.SetCurSel(at);
    }
    // The device comes before the paper: FillDevices rebuilds the paper list for the device and
    // selects its first entry, which would undo a paper chosen earlier.
    FillDevices(StoredInt(*this, L"PRINTERS", L"0"));
    SelectOrFirst(m_comPaper, StoredInt(*this, L"PAPERSIZE", L"0"));
    FillPageRange();
    SelectOrFirst(m_comRange, StoredInt(*this, L"PRINTTYPE", L"0"));
    m_bCentre = StoredInt(*this, L"MID_PRINT", L"1");
    GetDlgItem(IDC_OFFSET_X)->EnableWindow(m_bCentre == 0);
    GetDlgItem(IDC_OFFSET_Y)->EnableWindow(m_bCentre == 0);
    // StoreSettings writes offsets with three decimals, so 12.3456 comes back as 12.346.
    m_dOffsetX = KV::SettingNumber(Stored(*this, L"OFFSET_X", L"0.0"), 0.0, L"OFFSET_X");
    m_dOffsetY = KV::SettingNumber(Stored(*this, L"OFFSET_Y", L"0.0"), 0.0, L"OFFSET_Y");
    m_bFit = StoredInt(*this, L"FULL_PAPER", L"1");
    SelectOrFirst(m_comScale, StoredInt(*this, L"PRINT_SCALE", L"1"));
    m_nMillimeter = StoredInt(*this, L"MILLIMETER", L"1");
    m_nUnit = StoredInt(*this, L"UNIT", L"1");
    // WorkOutScale first derives the ratio from the stored numbers and enables the fields;
    // ApplyScaleList then lets a listed scale override them. Position 6 is "1:10" and sets 1 and
    // 10, while position 0, the custom scale, leaves MILLIMETER and UNIT as stored.
    WorkOutScale();
    ApplyScaleList();
    m_nRotation = StoredInt(*this, L"PRINT_DIRECT", L"0");
    m_nLayouts = StoredInt(*this, L"LAYOUT_PRINT", L"0");
    m_bSingleLayout = StoredInt(*this, L"LAYOUT_PRINT_SINGLE", L"0");
    ToggleLayoutList();
    UpdateData(FALSE);
}

// Lists are read from their controls, the rest from the members. The controls must therefore still
// exist and UpdateData(TRUE) must have run, as OnPrint ensures.
void CBulkPrintDlg::StoreSettings() {
    auto put = [this](const wchar_t* key, const CString& value) { SetDialogData(key, value); };
    auto number = [](int value) {
        CString text;
        text.Format(L"%d", value);
        return text;
    };
    auto real = [](double value) {
        CString text;
        text.Format(L"%.3f", value);
        return text;
    };
    put(L"m_bPlotStyle", number(m_bPlotStyle));
    put(L"m_comPlotStyle", SelectedText(m_comPlotStyle));
    put(L"PRINTERS", number(m_comDevice.GetCurSel()));
    put(L"PAPERSIZE", number(m_comPaper.GetCurSel()));
    put(L"PRINTTYPE", number(m_comRange.GetCurSel()));
    put(L"OFFSET_X", real(m_dOffsetX));
    put(L"OFFSET_Y", real(m_dOffsetY));
    put(L"MID_PRINT", number(m_bCentre));
    put(L"FULL_PAPER", number(m_bFit));
    put(L"PRINT_SCALE", number(m_comScale.GetCurSel()));
    put(L"MILLIMETER", number(m_nMillimeter));
    put(L"UNIT", number(m_nUnit));
    put(L"PRINT_DIRECT", number(m_nRotation));
    put(L"LAYOUT_PRINT", number(m_nLayouts));
    put(L"LAYOUT_PRINT_SINGLE", number(m_bSingleLayout));
}

void CBulkPrintDlg::FillDevices(int index) {
    m_comDevice.ResetContent();
    for (INT_PTR i = 0; i < m_devices.GetSize(); ++i)
        if (!m_devices[i].IsEmpty()) m_comDevice.AddString(m_devices[i]);
    // Changed: a stored index beyond the list selects the first device.
    SelectOrFirst(m_comDevice, index);
    FillPapers(SelectedText(m_comDevice));
    UpdateData(FALSE);
}

// Refilling drops the earlier paper choice in favour of the first one. The list shows the local
// names, and it is that text which PlotAnswers sends as the paper.
void CBulkPrintDlg::FillPapers(const CString& device) {
    CStringArray canonical, local;
    DL::EnumAllForms(device, canonical, local);
    m_comPaper.ResetContent();
    for (INT_PTR i = 0; i < local.GetSize(); ++i)
        m_comPaper.AddString(local[i]);
    if (m_comPaper.GetCount() > 0) m_comPaper.SetCurSel(0);
}

void CBulkPrintDlg::OnDeviceChanged() {
    FillPapers(SelectedText(m_comDevice));
    UpdateData(FALSE);
}

// The offset boxes are only disabled when centring is on and keep their numbers; PlotAnswers
// ignores them in that case.
void CBulkPrintDlg::OnCentre() {
    UpdateData(TRUE);
    GetDlgItem(IDC_OFFSET_X)->EnableWindow(m_bCentre == 0);
    GetDlgItem(IDC_OFFSET_Y)->EnableWindow(m_bCentre == 0);
}

void CBulkPrintDlg::WorkOutScale() {
    const BOOL custom = m_bFit == 0;
    // Drawing units per millimetre: 1 mm for 500 units gives 500, and 2 mm for 1 unit gives 0.5.
    // The value -1.0 marks fit to paper and also stands in when the millimetres are 0, which
    // avoids the division.
    m_dScale = custom && m_nMillimeter != 0 ? static_cast<double>(m_nUnit) / m_nMillimeter : -1.0;
    GetDlgItem(IDC_MILLIMETER)->EnableWindow(custom);
    GetDlgItem(IDC_UNIT)->EnableWindow(custom);
    GetDlgItem(IDC_SCALE)->EnableWindow(custom);
}

void CBulkPrintDlg::OnFit() {
    UpdateData(TRUE);
    WorkOutScale();
}

void CBulkPrintDlg::OnToFile() {
    UpdateData(TRUE);
    GetDlgItem(IDC_FOLDER)->EnableWindow(m_bToFile != 0);
    GetDlgItem(IDC_CHOOSE_FOLDER)->EnableWindow(m_bToFile != 0);
}

// The gathered sheets stay; only the page lists go back to the first and last sheet.
void CBulkPrintDlg::OnRangeModeChanged() {
    FillPageRange();
}

void CBulkPrintDlg::ApplyScaleList() {
    const CString text = SelectedText(m_comScale);
    if (text.IsEmpty() || text.CompareNoCase(kCustomScale) == 0) return;
    const int colon = text.Find(L':');
    if (colon < 0) return;
    // A scale of the list ("1:500"), which the dialog wrote.
    int millimetres = 0, units = 0;
    // Both sides are read into locals first, so a text with one unreadable side leaves the members
    // and the ratio unchanged.
    if (!KV::ReadWholeInt(text.Left(colon), millimetres) || !KV::ReadWholeInt(text.Mid(colon + 1), units)) return;
    m_nMillimeter = millimetres;
    m_nUnit = units;
    // While fit to paper is on, the two numbers follow the list but the ratio keeps the marker
    // -1.0.
    m_dScale = m_bFit != 0 || m_nMillimeter == 0 ? -1.0 : static_cast<double>(m_nUnit) / m_nMillimeter;
    UpdateData(FALSE);
}

void CBulkPrintDlg::OnScaleChanged() {
    ApplyScaleList();
}

void CBulkPrintDlg::OnChooseFolder() {
    // Takes in what has been typed, because the UpdateData(FALSE) at the end would otherwise put
    // the old values back into the controls.
    UpdateData(TRUE);
    platform::ResourceModuleScope scope(platform::ModuleFromAddress(&kDialogName));
    BROWSEINFOW info{};
    info.lpszTitle = L"请选择路径:";
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    // Cancelling returns null and leaves the folder as it was. The id list belongs to the caller
    // and has to be released with ILFree.
    if (LPITEMIDLIST chosen = SHBrowseForFolderW(&info)) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(chosen, path)) m_strFileDir = path;
        ILFree(chosen);
    }
    UpdateData(FALSE);
}

void CBulkPrintDlg::OnSpaceChanged() {
    UpdateData(TRUE);
    ToggleLayoutList();
    UpdateData(FALSE);
}

// When whole layouts are printed, the page and pick controls are hidden and the layout list takes
// their place, since OnPrint then builds the sheets from the chosen layouts. The list is refilled
// each time this mode is applied, which clears any selection in it.
void CBulkPrintDlg::ToggleLayoutList() {
    const bool whole = m_nLayouts == 1 && m_bSingleLayout == 0;
    const int rangeControls[] = {IDC_PAGE_LABEL, IDC_FROM, IDC_PAGE_DASH, IDC_TO, IDC_RANGE_MODE, IDC_PICK};
    m_listLayouts.ShowWindow(whole ? SW_SHOW : SW_HIDE);
    for (const int id : rangeControls)
        GetDlgItem(id)->ShowWindow(whole ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_SINGLE_LAYOUT)->EnableWindow(m_nLayouts == 1);
    if (whole) ListLayouts();
}

void CBulkPrintDlg::ListLayouts() {
    m_listLayouts.ResetContent();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbDictionary* layouts = nullptr;
    if (db == nullptr || db->getLayoutDictionary(layouts, AcDb::kForRead) != Acad::eOk) return;
    AcDbDictionaryIterator* it = layouts->newIterator();
    for (; it != nullptr && !it->done(); it->next()) {
        AcDbLayout* layout = nullptr;
        if (acdbOpenObject(layout, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        const wchar_t* name = nullptr;
        layout->getLayoutName(name);
        // The text is copied while the layout is open, as the name pointer refers to the layout's
        // own memory.
        const CString text = name != nullptr ? name : L"";
        layout->close();
        if (text != kModelLayout) m_listLayouts.AddString(text);
    }
    // The caller owns the iterator and must delete it; the dictionary was opened for read and
    // needs its own close.
    delete it;
    layouts->close();
}

// Entry i of both lists stands for m_sheets[i], and PlotSheets uses the selected positions, not
// the page numbers. Sheets with pages 1, 2 and 5 start with positions 0 and 2 selected, shown as 1
// and 5. Without sheets both lists are empty and disabled.
void CBulkPrintDlg::FillPageRange() {
    m_comFrom.ResetContent();
    m_comTo.ResetContent();
    const BOOL any = m_sheets.empty() ? FALSE : TRUE;
    m_comFrom.EnableWindow(any);
    m_comTo.EnableWindow(any);
    if (!any) return;
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        CString page;
        page.Format(L"%d", m_sheets[i].page);
        // InsertString ignores a list's sort style, unlike AddString, so the positions stay in
        // step with m_sheets; sorted as text, 10 would come before 2.
        m_comFrom.InsertString(static_cast<int>(i), page);
        m_comTo.InsertString(static_cast<int>(i), page);
    }
    m_comFrom.SetCurSel(0);
    m_comTo.SetCurSel(m_comTo.GetCount() - 1);
}
