// The wall settings by fill and cut height: the height ranges, each range's
// walls on the two pages, and the checks before the ranges are taken.
#include "sectionwork/walldesign/dtqsetdlg.h"

#include "sectionwork/calc/sectionutil.h"
#include "sectionwork/controls/inplaceedit.h"

#include "walldialogs.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/dialog.h"

#include <cwchar>

namespace {

constexpr wchar_t kDsRangeMark[] = L"< H <";

platform::ResourceTable DtqSetTemplate() {
    using Dlg = CDtqSetDlg;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"挡土墙设置",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 480, 240},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kReportList;
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(Dlg::IDC_DS_LIST, L"SysListView32", L"",
        kReportList | LVS_SINGLESEL, {7, 7, 110, 200});
    // An empty static that reserves the area for the two pages; OnInitDialog hands its id to
    // PlaceSheet.
    add(Dlg::IDC_DS_PAGES, L"Static", L"", kChild, {122, 7, 350, 205});
    add(Dlg::IDC_DS_ADD, L"Button", L"添加", kButton, {7, 214, 40, 14});
    add(Dlg::IDC_DS_DELETE, L"Button", L"删除", kButton, {51, 214, 40, 14});
    add(Dlg::IDC_DS_OK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {370, 218, 48, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {424, 218, 48, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// The constructor also takes the module from this object when the caller passes no resource
// handle.
const platform::ResourceRegistration kDtqSetResources(DtqSetTemplate());

// A number of the list's own (a row's bounds, read by the typed rule when
// their edit ends); 0 for an empty cell.
double DsNumber(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

} // namespace

IMPLEMENT_DYNAMIC(CDtqSetDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CDtqSetDlg, CAcUiDialog)
ON_BN_CLICKED(CDtqSetDlg::IDC_DS_OK, &CDtqSetDlg::OnOk)
ON_BN_CLICKED(CDtqSetDlg::IDC_DS_ADD, &CDtqSetDlg::OnAdd)
ON_BN_CLICKED(CDtqSetDlg::IDC_DS_DELETE, &CDtqSetDlg::OnDelete)
ON_COMMAND(CDtqSetDlg::IDM_DS_ADD, &CDtqSetDlg::OnAdd)
ON_COMMAND(CDtqSetDlg::IDM_DS_DELETE, &CDtqSetDlg::OnDelete)
ON_NOTIFY(LVN_BEGINLABELEDITW, CDtqSetDlg::IDC_DS_LIST, &CDtqSetDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDITW, CDtqSetDlg::IDC_DS_LIST, &CDtqSetDlg::OnEndEdit)
ON_NOTIFY(LVN_ITEMCHANGED, CDtqSetDlg::IDC_DS_LIST, &CDtqSetDlg::OnItemChanged)
ON_MESSAGE(sectionwork::WM_LISTEX_ITEMADDED, &CDtqSetDlg::OnItemAdded)
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDtqSetDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDtqSetDlg::CDtqSetDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kDtqSetResources.Module()) {}

CDtqSetDlg::~CDtqSetDlg() = default;

void CDtqSetDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    // Runs inside the base OnInitDialog, which attaches m_list to the list window; the list can be
    // used from there on.
    DDX_Control(dx, IDC_DS_LIST, m_list);
}

BOOL CDtqSetDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_list.ModifyExtendedStyle(sectionwork::kListNewRows | sectionwork::kListMoveRows, 0);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(kDsLower, L"m", LVCFMT_CENTER, 30);
    m_list.InsertColumn(kDsMark, L"填挖高H", LVCFMT_CENTER, 55);
    m_list.InsertColumn(kDsUpper, L"m", LVCFMT_CENTER, 30);

    // The two pages differ in this flag, and the positioning values below are exchanged with the
    // fill page alone.
    m_fillPage.m_bDingWei = true;
    m_cutPage.m_bDingWei = false;
    m_sheet.AddPage(&m_fillPage);
    m_sheet.AddPage(&m_cutPage);
    sectionwork::walldesign::PlaceSheet(*this, m_sheet, IDC_DS_PAGES, {L"填方挡墙", L"挖方挡墙"});

    // The dialog edits copies in m_work; the ranges in m_data are not rewritten until OnOk.
    m_work.RemoveAll();
    for (INT_PTR i = 0; i < m_data.m_setArr.GetSize(); ++i) {
        const Dtq::CDtqSetData& band = m_data.m_setArr[i];
        const int row = m_list.InsertItem(static_cast<int>(i), FloatToStrTrimZero(band.m_dMinH, 3));
        m_list.SetItemText(row, kDsMark, kDsRangeMark);
        m_list.SetItemText(row, kDsUpper, FloatToStrTrimZero(band.m_dMaxH, 3));
        // A row keeps the index of its record in m_work as item data, not its own row number, so
        // the link survives when rows are sorted or deleted.
        m_list.SetItemData(row, static_cast<DWORD_PTR>(m_work.Add(band)));
    }
    // Selecting the row brings its walls onto the pages through OnItemChanged. The pages have to
    // be placed first, because LoadPages does nothing while they have no window.
    if (m_list.GetItemCount() > 0) SelectRow(0);
    // The distance is stored as a double but edited as an integer, so a fraction is cut off: 250.7
    // becomes 250.
    m_fillPage.m_nDingWeiC = static_cast<int>(m_data.m_dDingWeiDist);
    m_fillPage.m_dDingWeiCB = m_data.m_dDingWeiRatio;
    m_fillPage.m_nDingWeiMode = m_data.m_nDingWeiMode;
    return TRUE;
}

int CDtqSetDlg::FirstSelected() const {
    return sectionwork::walldesign::FirstSelectedRow(m_list);
}

void CDtqSetDlg::SelectRow(int row, UINT state) {
    sectionwork::walldesign::SelectListRow(m_list, row, state);
}

// Null for a row outside the list or an index outside m_work. The pointer leads into the array, so
// it must not be kept across an Add, which may move the records.
Dtq::CDtqSetData* CDtqSetDlg::RecordOf(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    const auto index = static_cast<INT_PTR>(m_list.GetItemData(row));
    return index >= 0 && index < m_work.GetSize() ? &m_work[index] : nullptr;
}

// Writes what the pages show into the record of the given row. The pages are shared by the rows,
// so this has to happen before another row is loaded.
void CDtqSetDlg::SavePages(int row) {
    Dtq::CDtqSetData* record = RecordOf(row);
    if (record == nullptr || m_fillPage.GetSafeHwnd() == nullptr || m_cutPage.GetSafeHwnd() == nullptr) return;
    DebugPrintf(L"\n 保存右侧的属性页 %d", row);
    // The page starts from the record's own data, so whatever SaveDtqData leaves alone keeps the
    // value of this row and not that of a row shown earlier.
    m_fillPage.m_DtqData = record->m_fillData;
    m_fillPage.SaveDtqData();
    record->m_fillData = m_fillPage.m_DtqData;
    m_cutPage.m_DtqData = record->m_cutData;
    m_cutPage.SaveDtqData();
    record->m_cutData = m_cutPage.m_DtqData;
}

// The reverse of SavePages: gives each page the row's data, then has it refresh its controls.
void CDtqSetDlg::LoadPages(int row) {
    Dtq::CDtqSetData* record = RecordOf(row);
    if (record == nullptr || m_fillPage.GetSafeHwnd() == nullptr || m_cutPage.GetSafeHwnd() == nullptr) return;
    DebugPrintf(L"\n更新右侧的属性页 %d", row);
    m_fillPage.m_DtqData = record->m_fillData;
    m_fillPage.LoadDtqData();
    m_cutPage.m_DtqData = record->m_cutData;
    m_cutPage.LoadDtqData();
}

void CDtqSetDlg::OnItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLISTVIEW*>(header);
    // Changes of text or item data arrive here too and must not touch the pages.
    if ((info->uChanged & LVIF_STATE) == 0) return;
    const UINT was = info->uOldState & (LVIS_SELECTED | LVIS_FOCUSED);
    const UINT now = info->uNewState & (LVIS_SELECTED | LVIS_FOCUSED);
    // Moving from row 0 to row 2, row 0 is saved when it goes from selected to neither selected
    // nor focused, and row 2 is loaded when it gains both. A change that leaves the old row its
    // focus does not save.
    if ((was & LVIS_SELECTED) != 0 && now == 0) SavePages(info->iItem);
    if ((was == 0 || was == LVIS_FOCUSED) && now == (LVIS_SELECTED | LVIS_FOCUSED)) LoadPages(info->iItem);
}

// Handles rows that the list adds itself; OnAdd does the same work for the button and the menu.
LRESULT CDtqSetDlg::OnItemAdded(WPARAM code, LPARAM info) {
    if (code != sectionwork::kListItemAdded || info == 0) return 0;
    const int row = reinterpret_cast<const sectionwork::CListCtrlEx::_EDITINFO*>(info)->row;
    if (row < 0 || row >= m_list.GetItemCount()) return 0;
    // A row of its own record: nothing the pages show goes into another's.
    m_list.SetItemText(row, kDsMark, kDsRangeMark);
    m_list.SetItemData(row, static_cast<DWORD_PTR>(m_work.Add(Dtq::CDtqSetData())));
    // Shows the new, empty record, so the pages no longer hold the walls of the row shown before.
    LoadPages(row);
    return 0;
}

void CDtqSetDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // The column with the range mark gets no edit box from here; the two bounds do.
    if (info->item.iSubItem != kDsLower && info->item.iSubItem != kDsUpper) return;
    sectionwork::CInPlaceEdit* edit = m_list.EditSubLabel(info->item.iItem, info->item.iSubItem);
    if (edit == nullptr) return;
    edit->m_bNumeric = TRUE;
    // Negative heights are kept out; the upper limit is so large that it sets no practical bound.
    edit->SetRange(0, 1e20);
}

void CDtqSetDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    Dtq::CDtqSetData* record = RecordOf(info->item.iItem);
    if (record == nullptr) return;
    // An empty bound stays (such a row goes when the rows are taken); one
    // that is no number is refused.
    const auto bound = [&](int column, double& value) {
        // An empty cell is thus stored in the record as 0.
        value = 0;
        return m_list.GetItemText(info->item.iItem, column).Trim().IsEmpty() ||
               ui::CellNumber(m_list, info->item.iItem, column, value);
    };
    double lower = 0, upper = 0;
    // Both cells are read whichever was edited, and the record changes only when both pass, so it
    // never takes one new bound without the other.
    if (!bound(kDsLower, lower) || !bound(kDsUpper, upper)) return;
    record->m_dMinH = lower;
    record->m_dMaxH = upper;
}

void CDtqSetDlg::OnAdd() {
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    m_list.SetItemText(row, kDsMark, kDsRangeMark);
    // The record must be attached before the row is selected, since the selection makes
    // OnItemChanged look it up to fill the pages.
    m_list.SetItemData(row, static_cast<DWORD_PTR>(m_work.Add(Dtq::CDtqSetData())));
    m_list.EnsureVisible(row, FALSE);
    SelectRow(row);
    m_list.SetFocus();
}

void CDtqSetDlg::OnDelete() {
    const int row = FirstSelected();
    if (row < 0) {
        KV::MsgOk(GetSafeHwnd(), L"请先选择后再删除!");
        return;
    }
    // The record stays in m_work, so the indices held by the other rows remain valid. OnOk
    // collects records by row and therefore leaves this one out.
    m_list.DeleteItem(row);
    const int count = m_list.GetItemCount();
    // Selects the row that moved into the gap, or the new last one: after deleting row 2 of three,
    // row 1 is selected.
    if (count > 0) SelectRow(row < count ? row : count - 1);
}

void CDtqSetDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    // A right click outside the list goes to the base class. The menu's commands lead to the same
    // OnAdd and OnDelete as the buttons.
    if (wnd == nullptr || wnd->GetSafeHwnd() != m_list.GetSafeHwnd()) {
        CAcUiDialog::OnContextMenu(wnd, point);
        return;
    }
    sectionwork::walldesign::ShowRowMenu(*this, m_list, point, IDM_DS_ADD, IDM_DS_DELETE);
}

bool CDtqSetDlg::Refuse(int row, const CString& text) {
    KV::MsgOk(GetSafeHwnd(), text);
    // Selecting the row also brings its walls onto the pages, so the user sees the range the
    // message is about.
    SelectRow(row);
    m_list.SetFocus();
    return false;
}

void CDtqSetDlg::OnOk() {
    const int focused = m_list.GetNextItem(-1, LVNI_FOCUSED);
    // The row being edited has not lost its selection, so its page contents are not yet in its
    // record. This must come before the deleting and sorting below, which change the row numbers.
    if (focused >= 0) SavePages(focused);
    m_data.m_dDingWeiDist = m_fillPage.m_nDingWeiC;
    m_data.m_dDingWeiRatio = m_fillPage.m_dDingWeiCB;
    m_data.m_nDingWeiMode = m_fillPage.m_nDingWeiMode;
    m_data.m_setArr.RemoveAll();
    // Goes from the last row up, so a deletion does not shift the rows still to be looked at.
    for (int i = m_list.GetItemCount() - 1; i >= 0; --i)
        if (m_list.GetItemText(i, kDsLower).IsEmpty()) m_list.DeleteItem(i);
    // With the rows in order of their lower bounds, comparing each range with the one before it is
    // enough to find an overlap.
    m_list.SortItems(kDsLower, sectionwork::SORT_NUMBER, true);
    if (m_list.GetItemCount() == 0) {
        KV::MsgOk(GetSafeHwnd(), L"左侧的填挖高段必须有数据.");
        return;
    }
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        const double lower = DsNumber(m_list.GetItemText(i, kDsLower));
        const double upper = DsNumber(m_list.GetItemText(i, kDsUpper));
        // Equal bounds pass: a range from 3 to 3 is accepted, one from 3 to 2 is not.
        if (upper < lower) {
            Refuse(i, L"数据不合法.");
            return;
        }
        if (i > 0) {
            double from = DsNumber(m_list.GetItemText(i - 1, kDsLower));
            double to = DsNumber(m_list.GetItemText(i - 1, kDsUpper));
            if (IntersectStakeRange(from, to, lower, upper) != 0) {
                CString text;
                text.Format(L"第%d段定义和第%d段定义重复,请修改!", i - 1, i);
                Refuse(i, text);
                return;
            }
        }
    }
    // Copies the records in sorted order. Their bounds were set when the row was loaded or its
    // edit ended; the cell text is not read again here.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (const Dtq::CDtqSetData* record = RecordOf(i)) m_data.m_setArr.Add(*record);
    // Closes the dialog directly with IDOK as the result, without passing through the base class's
    // OnOK.
    EndDialog(IDOK);
}

LRESULT CDtqSetDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // Tells AutoCAD to leave the keyboard focus in the dialog.
    return TRUE;
}
