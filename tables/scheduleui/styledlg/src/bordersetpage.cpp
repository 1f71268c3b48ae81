// The frame and spacing page "图框设置" of the table style dialog.
#include "scheduleui/styledlg/stylepages.h"
#include "ui/dialog.h"
#include "scheduleui/styledlg/tablestyledlg.h"

#include "schedules/tablepub/tablepub.h"

#include "base/dialogstyle.h"
#include "base/resources.h"

#include <cwchar>

namespace scheduleui {

namespace {

namespace style = platform::dialogstyle;

// Shows one list row per sheet size, A0 to A4, with a tick for the frame to draw and four editable
// distances, and writes each accepted change straight into the style. The row number serves as the
// sheet number and as the style's frame choice, and Margins and Distance turn a row and column
// into the field behind the cell. Ticks arrive through OnItemChanged, which keeps at most one row
// ticked; distances go through the in-place editor opened by OnBeginEdit and stored by OnEndEdit.
// The preview is redrawn only when the drawn frame is affected.
const platform::ResourceRegistration kBorderSetPageResources({
    .dialogs = {{.id = CBorderSetPage::IDD,
                 .caption = L"图框设置",
                 .style = WS_CHILD,
                 .rect = {0, 0, 290, 186},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{CBorderSetPage::IDC_PICTURE, L"Static", L"", style::kChild | SS_BITMAP, {19, 5, 251, 87}},
                              {CBorderSetPage::IDC_SIZES, L"SysListView32", L"",
                               style::kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS,
                               {5, 96, 280, 74}},
                              {0xffff, L"Static", L"单位:mm", style::kChild, {5, 174, 60, 10}}}}},
});

// The columns of the distances, in the order of a frame's four distances.
constexpr int kFirstDistanceColumn = 2;
constexpr int kDistanceColumns = 4;
// Rows 0 to 4 stand for A0 to A4; the same numbers are stored as the style's frame choice, with -1
// for no frame.
constexpr int kSheetSizes = 5;

// Returns a reference, so filling the list and storing an edit share one mapping: column 2 is
// UpDist, 3 DownDist, 4 TableDist and 5 BoderDist. Any other column would also land on BoderDist,
// so callers must keep to the four distance columns.
double& Distance(CBorderSet& margins, int column) {
    switch (column - kFirstDistanceColumn) {
    case 0: return margins.UpDist;
    case 1: return margins.DownDist;
    case 2: return margins.TableDist;
    default: return margins.BoderDist;
    }
}

// Does nothing when the page sits in a main dialog of another class, as the cast then gives null.
void RedrawStylePreview(CAcUiTabChildDialog& page) {
    if (auto* dialog = dynamic_cast<CTableStyleDlg*>(page.GetMainDialog())) dialog->DrawPreview();
}

} // namespace

IMPLEMENT_DYNAMIC(CBorderSetPage, CAcUiTabChildDialog)

BEGIN_MESSAGE_MAP(CBorderSetPage, CAcUiTabChildDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, CBorderSetPage::IDC_SIZES, &CBorderSetPage::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CBorderSetPage::IDC_SIZES, &CBorderSetPage::OnEndEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CBorderSetPage::IDC_SIZES, &CBorderSetPage::OnItemChanged)
END_MESSAGE_MAP()

CBorderSetPage::CBorderSetPage() : CAcUiTabChildDialog(nullptr, kBorderSetPageResources.Module()) {}

// Needs a style, and a row already checked by the caller: whatever is not 0 to 3 yields the A4
// distances.
CBorderSet& CBorderSetPage::Margins(int row) {
    switch (row) {
    case 0: return m_pStyle->A0Boder();
    case 1: return m_pStyle->A1Boder();
    case 2: return m_pStyle->A2Boder();
    case 3: return m_pStyle->A3Boder();
    default: return m_pStyle->A4Boder();
    }
}

BOOL CBorderSetPage::OnInitDialog() {
    CAcUiTabChildDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_SIZES, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    const struct {
        const wchar_t* title;
        int width;
    } columns[] = {{L"显示图幅", 65}, {L"图幅", 50},     {L"上部留白", 75},
                   {L"底部留白", 75}, {L"表格间距", 75}, {L"图框间距", 75}};
    int index = 0;
    for (const auto& column : columns)
        m_list.InsertColumn(index++, column.title, LVCFMT_CENTER, column.width);
    // Without a style the list keeps its headings and stays empty.
    if (m_pStyle == nullptr) return TRUE;
    // Inserting rows and setting the tick send LVN_ITEMCHANGED; the flag makes OnItemChanged
    // ignore them, so filling the list neither writes to the style nor redraws the preview.
    m_filling = true;
    for (int row = 0; row < kSheetSizes; ++row) {
        m_list.InsertItem(row, L"");
        CString name;
        name.Format(L"A%d", row);
        m_list.SetItemText(row, 1, name);
        for (int column = kFirstDistanceColumn; column < kFirstDistanceColumn + kDistanceColumns; ++column)
            m_list.SetItemText(row, column,
                               TablePub::FormatString(Distance(Margins(row), column), 3, false));
    }
    // A stored choice outside 0 to 4, such as -1, leaves every row unticked.
    const int chosen = m_pStyle->DrawBorder();
    if (chosen >= 0 && chosen < kSheetSizes) {
        m_list.SetCheck(chosen, TRUE);
        m_nChecked = chosen;
    }
    m_filling = false;
    return TRUE;
}

void CBorderSetPage::OnItemChanged(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Check boxes are kept in the state image bits. A change of selection or focus leaves these
    // bits equal in the old and new state, so the exclusive or is zero and the notification is
    // passed over.
    if (m_filling || m_pStyle == nullptr || (change->uChanged & LVIF_STATE) == 0 ||
        ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) == 0)
        return;
    const int row = change->iItem;
    if (row < 0 || row >= kSheetSizes) return;
    const bool ticked = m_list.GetCheck(row) != FALSE;
    // Ticking A3 while A1 is ticked gives previous 1 and m_nChecked 3; row 1 is then unticked with
    // its notification ignored, and the style receives 3.
    if (ticked && row != m_nChecked) {
        const int previous = m_nChecked;
        m_nChecked = row;
        if (previous >= 0) {
            m_filling = true;
            m_list.SetCheck(previous, FALSE);
            m_filling = false;
        }
        m_pStyle->SetDrawBorder(row);
    } else if (!ticked && row == m_nChecked) {
        // Removing the tick of the current row leaves no frame chosen.
        m_nChecked = -1;
        m_pStyle->SetDrawBorder(-1);
    } else {
        return;
    }
    RedrawStylePreview(*this);
}

void CBorderSetPage::OnBeginEdit(NMHDR* header, LRESULT* result) {
    if (result) *result = 1; // the list's own label editor stays closed
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    const int column = info->item.iSubItem;
    // The tick and sheet name columns, 0 and 1, cannot be edited.
    if (column < kFirstDistanceColumn || column >= kFirstDistanceColumn + kDistanceColumns) return;
    if (CSuperEdit* edit = m_list.ShowInPlaceEdit(info->item.iItem, column,
                                                  m_list.GetItemText(info->item.iItem, column).GetString()))
        edit->SetInputFloat(0.0, 0.0, 100000.0, 0, 1, nullptr);
}

void CBorderSetPage::OnEndEdit(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // A null text means the edit was cancelled; the row and column checks protect the default
    // branches of Margins and Distance.
    if (m_pStyle == nullptr || info->item.pszText == nullptr || row < 0 || row >= kSheetSizes ||
        column < kFirstDistanceColumn || column >= kFirstDistanceColumn + kDistanceColumns)
        return;
    const CString text = info->item.pszText;
    if (text.CompareNoCase(m_list.GetItemText(row, column)) == 0) return;
    double value = 0;
    if (!ui::TypedNumber(&m_list, text, value)) return; // no number: said, nothing stored
    // The number goes to the style while the cell keeps the text as typed, without the formatting
    // used when the list was filled.
    Distance(Margins(row), column) = value;
    m_list.SetItemText(row, column, text);
    // The distances of a sheet size that is not the drawn one do not show in the preview.
    if (row == m_pStyle->DrawBorder()) RedrawStylePreview(*this);
}

} // namespace scheduleui
