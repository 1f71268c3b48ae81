// The slope area statistics dialog: the earthwork result file, the stake
// range held to the file's, the kind of area kept in the dialog data, and
// the rows computed on OK.
#include "sectionwork/slopetables/bpstatisticsdlg.h"

#include "roadstore/dltools.h"

#include "commonkit/message.h"
#include "drafting/cadvar.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/dialog.h"

namespace {

using BpsDlg = CDrawBPStatisticsDlg;

// Dialog data item holding the kind of area: "1" for projected areas, "0" for slope faces.
constexpr const wchar_t* kBpsTypeItem = L"intType";

// Builds the dialog in code. Titles and group boxes carry the id 0xFFFF because nothing looks them
// up. The WS_GROUP on the first radio button of each box starts a new group, so choosing an output
// does not clear the area type, and DDX_Radio stops counting the area buttons there.
platform::ResourceTable BpStatisticsTemplate() {
    platform::DialogTemplate d{.id = BpsDlg::IDD,
                               .caption = L"统计边坡面积",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 250, 170},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kGroup;
    using platform::dialogstyle::kRadio;
    CSlopeEwkDlg::AddEarthworkControls(d, BpsDlg::IDC_BPS_FILE, BpsDlg::IDC_BPS_BROWSE, BpsDlg::IDC_BPS_RANGE,
                                       BpsDlg::IDC_BPS_START, BpsDlg::IDC_BPS_END);
    d.controls.push_back({0xFFFF, L"Button", L"面积类型", kGroup, {7, 64, 115, 70}});
    d.controls.push_back({BpsDlg::IDC_BPS_SLOPE_AREA, L"Button", L"坡面面积", kRadio | WS_GROUP, {15, 80, 90, 10}});
    d.controls.push_back({BpsDlg::IDC_BPS_PROJECTED_AREA, L"Button", L"投影面积", kRadio, {15, 100, 90, 10}});
    d.controls.push_back({0xFFFF, L"Button", L"输出方式", kGroup, {128, 64, 115, 70}});
    d.controls.push_back({BpsDlg::IDC_BPS_OUT_SCREEN, L"Button", L"CAD屏幕", kRadio | WS_GROUP, {136, 78, 90, 10}});
    d.controls.push_back({BpsDlg::IDC_BPS_OUT_WORD, L"Button", L"Word 格式", kRadio, {136, 96, 90, 10}});
    d.controls.push_back({BpsDlg::IDC_BPS_OUT_EXCEL, L"Button", L"Excel 格式", kRadio, {136, 114, 90, 10}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {65, 146, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {135, 146, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Built during static initialisation, so the template exists before a dialog is constructed; the
// constructor falls back on its module when the caller passes no resources.
const platform::ResourceRegistration kBpStatisticsResources(BpStatisticsTemplate());

} // namespace

IMPLEMENT_DYNAMIC(CDrawBPStatisticsDlg, CSlopeEwkDlg)

BEGIN_MESSAGE_MAP(CDrawBPStatisticsDlg, CSlopeEwkDlg)
ON_BN_CLICKED(CDrawBPStatisticsDlg::IDC_BPS_BROWSE, &CDrawBPStatisticsDlg::OnBrowse)
ON_BN_CLICKED(CDrawBPStatisticsDlg::IDC_BPS_SLOPE_AREA, &CDrawBPStatisticsDlg::OnSlopeArea)
ON_BN_CLICKED(CDrawBPStatisticsDlg::IDC_BPS_PROJECTED_AREA, &CDrawBPStatisticsDlg::OnProjectedArea)
END_MESSAGE_MAP()

CDrawBPStatisticsDlg::CDrawBPStatisticsDlg(CWnd* parent, HINSTANCE resources)
    : CSlopeEwkDlg(IDD, parent, resources != nullptr ? resources : kBpStatisticsResources.Module()) {}

void CDrawBPStatisticsDlg::DoDataExchange(CDataExchange* dx) {
    CSlopeEwkDlg::DoDataExchange(dx);
    BindEarthworkControls(dx, IDC_BPS_FILE, IDC_BPS_START, IDC_BPS_END);
    // The index counts from the slope area button: 0 is the slope face, 1 the projected area, the
    // same values that LoadSettings and OnOK use.
    DDX_Radio(dx, IDC_BPS_SLOPE_AREA, m_nType);
}

BOOL CDrawBPStatisticsDlg::OnInitDialog() {
    SetDialogName(kDialogKey);
    CSlopeEwkDlg::OnInitDialog();
    // The output choice is not exchanged with a member, so it is set on the buttons directly and
    // starts at the screen each time the dialog opens.
    CheckRadioButton(IDC_BPS_OUT_SCREEN, IDC_BPS_OUT_EXCEL, IDC_BPS_OUT_SCREEN);
    // Must precede UpdateData(FALSE), which puts the loaded area type on the radio buttons.
    LoadSettings();
    UpdateData(FALSE);
    OpenRoadEarthworkFile(IDC_BPS_RANGE);
    m_nRowsPerPage = kRowsPerPage;
    return TRUE;
}

void CDrawBPStatisticsDlg::OnBrowse() {
    BrowseEarthworkFile(IDC_BPS_RANGE);
}

// Asks for an overlap, not for containment. With records from 0 to 1000, a typed 900 to 1200
// passes this test and 1200 to 1500 is refused. ReadStakeRange comes first because it supplies the
// typed stakes compared here.
bool CDrawBPStatisticsDlg::CheckStakeRange() {
    if (!ReadStakeRange()) return false;
    if (DL::InterSection(m_dStart, m_dEnd, m_dFirst, m_dLast) == 0) {
        KV::ShowMessage(m_hWnd, L"输入的桩号范围与可操作的桩号范围没有交集!", L"");
        return false;
    }
    return true;
}

void CDrawBPStatisticsDlg::LoadSettings() {
    CString text;
    // A missing item and a value other than 1 both give 0, so a kept "2" opens the dialog on slope
    // faces.
    m_nType = GetDialogData(kBpsTypeItem, text) && platform::ParseDouble(text.GetString()) == 1 ? 1 : 0;
}

void CDrawBPStatisticsDlg::SaveSettings() {
    SetDialogData(kBpsTypeItem, m_nType == 1 ? L"1" : L"0");
}

// The settings are saved after the checks, so a refused OK leaves the kept area type as it was.
// Once the checks pass the dialog closes with IDOK even if no rows could be built; the empty row
// arrays then tell DrawTables to draw nothing.
void CDrawBPStatisticsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // HasSlopeComponents would refuse an empty set too; testing first gives the user the message
    // that fits a missing file.
    if (m_records.IsEmpty()) {
        KV::ShowMessage(L"没有土方结果文件,不能出边坡面积表!", L"");
        return;
    }
    // Spreadsheet records carry no version and no components: they are
    // refused as an old file is.
    if (!HasSlopeComponents(L"边坡面积表")) return;
    if (!CheckStakeRange()) return;
    SaveSettings();
    sectionwork::BPUnitArray left, right;
    m_leftRows.RemoveAll();
    m_rightRows.RemoveAll();
    if (!sectionwork::CollectBPUnits(m_records, m_dStart, m_dEnd, m_nType == 1, left, right) ||
        !sectionwork::BuildBPTableData(left, right, m_leftRows, m_rightRows)) {
        // One side may have been built before the other failed. Emptying both keeps a half result
        // from being taken for a table.
        m_leftRows.RemoveAll();
        m_rightRows.RemoveAll();
    }
    EndDialog(IDOK);
}

void CDrawBPStatisticsDlg::DrawTables() {
    // Both sides or nothing: the left table is not drawn when the right one has no rows.
    if (m_leftRows.IsEmpty() || m_rightRows.IsEmpty()) return;
    DrawSideTable(true);
    DrawSideTable(false);
}
