// The wall size expansion: one type selection page in expansion mode, its
// add and delete commands on the dialog's buttons.
#include "sectionwork/walldesign/expanddtqdlg.h"

#include "walldialogs.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/dialog.h"

namespace {

// The template is built in code, so the fallback in the constructor needs no separate resource
// file. The IDC_EX_PAGES static shows nothing itself: it marks the rectangle that PlaceSheet gives
// to the property sheet.
platform::ResourceTable ExpandDtqTemplate() {
    using Dlg = CExpandDTQDlg;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"扩充挡土墙",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 350, 240},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    d.controls.push_back({Dlg::IDC_EX_PAGES, L"Static", L"", kChild, {7, 7, 336, 205}});
    d.controls.push_back({Dlg::IDC_EX_ADD, L"Button", L"增加", kButton, {7, 218, 48, 14}});
    d.controls.push_back({Dlg::IDC_EX_DELETE, L"Button", L"删除", kButton, {61, 218, 48, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"退出", kButton, {295, 218, 48, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kExpandDtqResources(ExpandDtqTemplate());

} // namespace

IMPLEMENT_DYNAMIC(CExpandDTQDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CExpandDTQDlg, CAcUiDialog)
ON_BN_CLICKED(CExpandDTQDlg::IDC_EX_ADD, &CExpandDTQDlg::OnAdd)
ON_BN_CLICKED(CExpandDTQDlg::IDC_EX_DELETE, &CExpandDTQDlg::OnDelete)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CExpandDTQDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CExpandDTQDlg::CExpandDTQDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kExpandDtqResources.Module()) {}

CExpandDTQDlg::~CExpandDTQDlg() = default;

BOOL CExpandDTQDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // The mode is set before PlaceSheet creates the page's window, so the page can already read it
    // while it initialises.
    m_page.m_bExpand = true;
    m_sheet.AddPage(&m_page);
    sectionwork::walldesign::PlaceSheet(*this, m_sheet, IDC_EX_PAGES, {L"挡墙数据"});
    // No focus was set here, so TRUE lets the dialog manager put it on the first tab stop.
    return TRUE;
}

// The buttons belong to the dialog but the rows belong to the page, so both commands are passed on
// to it.
void CExpandDTQDlg::OnAdd() {
    m_page.OnAddRow();
}

void CExpandDTQDlg::OnDelete() {
    m_page.OnDeleteRow();
}

// TRUE keeps the keyboard focus in the dialog when the cursor moves over the AutoCAD drawing
// window.
LRESULT CExpandDTQDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
