// The slope protection quantity dialog: the earthwork file and range, the
// stakes per table, and the materials of the protection types edited in
// place and written to the types file on OK.
#include "sectionwork/slopetables/hpstatisticsdlg.h"

#include "materiallist.h"

#include "roadcore/frame/drawsettings.h"

#include "commonkit/message.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>

namespace {

using HpsDlg = CDrawHPStatisticsDlg;

// Dialog data item for the stakes per table, kept as the text typed.
constexpr const wchar_t* kHpsRowsItem = L"strNum";
constexpr const wchar_t* kHpsDefaultRows = L"30";
// These limits serve the edit, LoadSettings and OnOK alike; change them here so that the three
// agree.
constexpr int kHpsMinRows = 2;
constexpr int kHpsMaxRows = 9999;
// Usages shown with this many decimals.
constexpr int kHpsUsageDecimals = 3;

platform::ResourceTable HpStatisticsTemplate() {
    platform::DialogTemplate d{.id = HpsDlg::IDD,
                               .caption = L"边坡护坡工程量统计",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 250, 250},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kDropList;
    using platform::dialogstyle::kEdit;
    CSlopeEwkDlg::AddEarthworkControls(d, HpsDlg::IDC_HPS_FILE, HpsDlg::IDC_HPS_BROWSE, HpsDlg::IDC_HPS_RANGE,
                                       HpsDlg::IDC_HPS_START, HpsDlg::IDC_HPS_END);
    d.controls.push_back({0xFFFF, L"Static", L"每表桩数:", kChild, {7, 64, 40, 8}});
    d.controls.push_back({HpsDlg::IDC_HPS_ROWS, L"Edit", L"", kEdit, {50, 62, 70, 14}});
    d.controls.push_back({0xFFFF, L"Static", L"护坡类型:", kChild, {128, 64, 40, 8}});
    // For a drop-down list the height of 100 includes the opened list, not just the closed box.
    d.controls.push_back({HpsDlg::IDC_HPS_TYPE, L"ComboBox", L"",
                          kDropList, {171, 62, 72, 100}});
    d.controls.push_back({HpsDlg::IDC_HPS_MATERIALS, L"SysListView32", L"",
                          kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, {7, 82, 236, 136}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {65, 226, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {135, 226, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kHpStatisticsResources(HpStatisticsTemplate());

} // namespace

IMPLEMENT_DYNAMIC(CDrawHPStatisticsDlg, CSlopeEwkDlg)

BEGIN_MESSAGE_MAP(CDrawHPStatisticsDlg, CSlopeEwkDlg)
ON_BN_CLICKED(CDrawHPStatisticsDlg::IDC_HPS_BROWSE, &CDrawHPStatisticsDlg::OnBrowse)
ON_CBN_SELCHANGE(CDrawHPStatisticsDlg::IDC_HPS_TYPE, &CDrawHPStatisticsDlg::OnTypeSelChange)
ON_CBN_DROPDOWN(CDrawHPStatisticsDlg::IDC_HPS_TYPE, &CDrawHPStatisticsDlg::OnTypeDropDown)
ON_NOTIFY(LVN_BEGINLABELEDIT, CDrawHPStatisticsDlg::IDC_HPS_MATERIALS, &CDrawHPStatisticsDlg::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CDrawHPStatisticsDlg::IDC_HPS_MATERIALS, &CDrawHPStatisticsDlg::OnEndLabelEdit)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDrawHPStatisticsDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDrawHPStatisticsDlg::CDrawHPStatisticsDlg(CWnd* parent, HINSTANCE resources)
    : CSlopeEwkDlg(IDD, parent, resources != nullptr ? resources : kHpStatisticsResources.Module()) {
    // A file that cannot be read is reported to the user; the base class stays silent by default.
    m_bSayReadFailure = true;
}

// The protection type is not exchanged here: it is read from the combo box through TypeText. The
// two DDX_Control calls attach the edit and the list, which must happen before OnInitDialog sets
// them up.
void CDrawHPStatisticsDlg::DoDataExchange(CDataExchange* dx) {
    CSlopeEwkDlg::DoDataExchange(dx);
    BindEarthworkControls(dx, IDC_HPS_FILE, IDC_HPS_START, IDC_HPS_END);
    DDX_Control(dx, IDC_HPS_ROWS, m_editRows);
    DDX_Control(dx, IDC_HPS_MATERIALS, m_listMaterials);
    DDX_Text(dx, IDC_HPS_ROWS, m_strNum);
}

// The base call runs the first data exchange and so attaches the controls used below. The number
// of rows is loaded after the first UpdateData(FALSE), which is why a last one is needed to show
// it. The types file is loaded before the first lookup, or the list would start without the
// materials of the selected type.
BOOL CDrawHPStatisticsDlg::OnInitDialog() {
    SetDialogName(kDialogKey);
    CSlopeEwkDlg::OnInitDialog();
    UpdateData(FALSE);
    OpenRoadEarthworkFile(IDC_HPS_RANGE);
    m_editRows.SetInputInt(10, kHpsMinRows, kHpsMaxRows, 0, 0, L"");
    LoadSettings();
    auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_HPS_TYPE));
    for (const wchar_t* type : kTypes)
        types->AddString(type);
    types->SetCurSel(0);
    m_bEdited = false;
    sectionwork::SetUpMaterialList(m_listMaterials, 90);
    m_types.LoadProtectionTypes();
    types->SetCurSel(0);
    m_strShownType = TypeText();
    ShowTypeMaterials(m_types.Types().Lookup(m_strShownType));
    UpdateData(FALSE);
    return TRUE;
}

// The displayed text serves as the key into the type map, so the strings added to the combo box
// must match the type names of the file.
CString CDrawHPStatisticsDlg::TypeText() const {
    CString text;
    GetDlgItemText(IDC_HPS_TYPE, text);
    return text;
}

void CDrawHPStatisticsDlg::LoadSettings() {
    CString text;
    if (!GetDialogData(kHpsRowsItem, text)) text = kHpsDefaultRows;
    const wchar_t* end = nullptr;
    const double rows = platform::ParseDouble(text.GetString(), &end);
    // Falls back to 30 when the item is missing, does not start with a number (the end pointer has
    // not moved), lies outside 2 to 9999 or has a fraction: "1" and "12.5" both become "30", while
    // "45" is kept.
    if (end == text.GetString() || rows < kHpsMinRows || rows > kHpsMaxRows || rows != std::floor(rows))
        text = kHpsDefaultRows;
    m_strNum = text;
}

void CDrawHPStatisticsDlg::SaveSettings() {
    SetDialogData(kHpsRowsItem, m_strNum);
}

void CDrawHPStatisticsDlg::OnBrowse() {
    BrowseEarthworkFile(IDC_HPS_RANGE);
}

// Also notes which type the rows belong to. StoreTypeMaterials is later called with that name, so
// the list and m_strShownType must change together.
void CDrawHPStatisticsDlg::ShowTypeMaterials(const sectionwork::HuPoCaiLiaoArray* list) {
    // A type without materials shows none.
    m_strShownType = TypeText();
    sectionwork::ShowMaterialRows(m_listMaterials, list, kHpsUsageDecimals);
}

sectionwork::HuPoCaiLiaoArray CDrawHPStatisticsDlg::ListedMaterials() const {
    return sectionwork::ListedMaterialRows(m_listMaterials);
}

// Writes the listed rows back to the map under the given type. With an empty list or no type name
// nothing is stored, and the type keeps the materials it had.
void CDrawHPStatisticsDlg::StoreTypeMaterials(const CString& type) {
    if (m_listMaterials.GetItemCount() == 0 || type.IsEmpty()) return;
    auto* list = new sectionwork::HuPoCaiLiaoArray;
    list->Append(ListedMaterials());
    m_types.Types().SetAt(type, list);
}

// Edits made so far are stored when the box opens, while the list still shows the type they belong
// to.
void CDrawHPStatisticsDlg::OnTypeDropDown() {
    if (m_bEdited) StoreTypeMaterials(m_strShownType);
}

void CDrawHPStatisticsDlg::OnTypeSelChange() {
    // The edits stay with the type they were made for.
    if (m_bEdited) StoreTypeMaterials(m_strShownType);
    m_strShownType = TypeText();
    ShowTypeMaterials(m_types.Types().Lookup(m_strShownType));
}

void CDrawHPStatisticsDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    // The zero result lets the edit go ahead.
    sectionwork::BeginMaterialEdit(m_listMaterials, header);
}

void CDrawHPStatisticsDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    // The flag is set when the helper reports that it took the edit, so browsing through the types
    // without editing does not rewrite them in the map.
    if (sectionwork::EndMaterialEdit(m_listMaterials, header)) m_bEdited = true;
}

// Takes everything the table needs out of the controls while they exist: range, type, materials
// and rows per table. A failed save of the types file is reported but does not stop the OK, since
// the table works from m_materials and not from the file.
void CDrawHPStatisticsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // No records, and spreadsheet records without components, are refused
    // as an old file is.
    if (!HasSlopeComponents(L"护坡工程量表")) return;
    if (!ReadStakeRange()) return;
    // A range reaching past the records is cut to them without a message: with records from 0 to
    // 1000, a typed -50 to 1200 becomes 0 to 1000. HasSlopeComponents has already refused an empty
    // record set, so there are records to give the two limits.
    m_dStart = std::clamp(m_dStart, m_dFirst, m_dLast);
    m_dEnd = std::clamp(m_dEnd, m_dFirst, m_dLast);
    m_strType = TypeText();
    m_materials.RemoveAll();
    m_materials.Append(ListedMaterials());
    const double rows = platform::ParseDouble(m_strNum.GetString());
    // The typed text is checked again because it may differ from what LoadSettings accepted. A
    // fraction is cut off, "45.7" giving 45, and a number outside the limits gives 30.
    m_nRowsPerPage = rows >= kHpsMinRows && rows <= kHpsMaxRows ? static_cast<int>(rows) : 30;
    SaveSettings();
    // Stored without asking m_bEdited, and before the save below so that the file receives the
    // rows on screen.
    StoreTypeMaterials(m_strType);
    if (!m_types.SaveProtectionTypes(m_types.UserCopyPath()))
        KV::ShowMessage(m_hWnd, L"保存边坡防护类型文件" + m_types.UserCopyPath() + L"失败！", L"!");
    // The materials are not shortened here; the user is told that the table lists the first
    // kMaterialColumns of them.
    if (m_materials.GetSize() > kMaterialColumns) {
        CString text;
        text.Format(L"护坡类型%s有%d种材料，表中只列出前%d种材料。", m_strType.GetString(),
                    static_cast<int>(m_materials.GetSize()), kMaterialColumns);
        KV::ShowMessage(m_hWnd, text, L"I");
    }
    EndDialog(IDOK);
}
