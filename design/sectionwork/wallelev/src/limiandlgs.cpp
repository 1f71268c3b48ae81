// The elevation window's new segment and result view dialogs.
#include "sectionwork/wallelev/limiandlgs.h"

#include "roadstore/dtq.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/controls.h"

namespace {

// The standard types in the order of the type list, by their codes.
constexpr const wchar_t* kLiMianStandardTypes[] = {L"仰斜式", L"俯斜式", L"直立式", L"衡重式"};
// Parallel to the names above: OnOK uses the list index to pick the code, so index 3 gives HZS. A
// new standard type needs an entry at the same place in both arrays.
constexpr const wchar_t* kLiMianStandardCodes[] = {L"YXS", L"FXS", L"ZLS", L"HZS"};

platform::ResourceTable LiMianDialogsTemplate() {
    using namespace platform::dialogstyle;
    platform::ResourceTable table;
    platform::DialogTemplate add{.id = CDtqLiMianNewDlg::IDD,
                                 .caption = L"布设挡土墙",
                                 .style = kModal,
                                 .rect = {0, 0, 170, 80},
                                 .fontName = L"宋体",
                                 .fontSize = 9};
    add.controls.push_back({0xFFFF, L"Static", L"挡墙类型：", kChild, {7, 9, 45, 8}});
    add.controls.push_back({CDtqLiMianNewDlg::IDC_LN_TYPE, L"ComboBox", L"", kDropList, {55, 7, 105, 80}});
    add.controls.push_back({0xFFFF, L"Static", L"填挖类型：", kChild, {7, 29, 45, 8}});
    add.controls.push_back({CDtqLiMianNewDlg::IDC_LN_KIND, L"ComboBox", L"", kDropList, {55, 27, 105, 60}});
    add.controls.push_back({IDOK, L"Button", L"动态布设", kButton | BS_DEFPUSHBUTTON, {30, 56, 50, 14}});
    add.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {90, 56, 50, 14}});
    table.dialogs.push_back(std::move(add));
    platform::DialogTemplate see{.id = CDtqLiMianSeeDlg::IDD,
                                 .caption = L"设计结果查看",
                                 .style = kModal | WS_THICKFRAME,
                                 .rect = {0, 0, 380, 200},
                                 .fontName = L"宋体",
                                 .fontSize = 9};
    see.controls.push_back({CDtqLiMianSeeDlg::IDC_LS_LIST, L"SysListView32", L"",
                            kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, {0, 0, 380, 200}});
    table.dialogs.push_back(std::move(see));
    return table;
}

// Registers both templates during static initialisation, so they are available before either
// dialog is constructed with its IDD.
const platform::ResourceRegistration kLiMianDialogsResources(LiMianDialogsTemplate());

CString LiMianNumber(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

} // namespace

CDtqLiMianNewDlg::CDtqLiMianNewDlg(CWnd* parent) : CDialog(IDD, parent) {}

// Fills the two lists, standard types first and the custom names of the size library after them.
// OnOK tells the two groups apart by index alone, so this order must hold and the type list must
// not be sorted.
BOOL CDtqLiMianNewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_LN_TYPE));
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_LN_KIND));
    if (types == nullptr || kinds == nullptr) return TRUE;
    types->ResetContent();
    for (const wchar_t* name : kLiMianStandardTypes)
        types->AddString(name);
    CStringArray custom;
    // m_strMdb has to be set before the dialog opens, as the library is read only here. If no
    // names can be read, the standard types remain available.
    if (Dtq::GetCustomDTQNames(m_strMdb, custom))
        for (INT_PTR i = 0; i < custom.GetSize(); ++i)
            types->AddString(custom[i]);
    types->SetCurSel(0);
    kinds->ResetContent();
    kinds->AddString(L"填方墙");
    kinds->AddString(L"挖方墙");
    // Index 0 is a fill wall and 1 a cut wall. The earlier choice is restored, and any value other
    // than 1 falls back to fill.
    kinds->SetCurSel(m_nKind == 1 ? 1 : 0);
    return TRUE;
}

// Turns the selection into m_strDtqType: a code for a standard type, the listed name for a custom
// one. Index 1 gives FXS, while index 5 is the second custom wall and its text is read from the
// list. With no selection GetCurSel gives -1 and the string is emptied.
void CDtqLiMianNewDlg::OnOK() {
    auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_LN_TYPE));
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_LN_KIND));
    m_nType = types != nullptr ? types->GetCurSel() : 0;
    m_nKind = kinds != nullptr && kinds->GetCurSel() == 1 ? 1 : 0;
    if (m_nType >= 0 && m_nType < static_cast<int>(std::size(kLiMianStandardCodes)))
        m_strDtqType = kLiMianStandardCodes[m_nType];
    else if (types != nullptr && m_nType >= 0)
        types->GetLBText(m_nType, m_strDtqType);
    else
        m_strDtqType.Empty();
    // Comes last because it ends the dialog; the controls have to be read before that.
    CDialog::OnOK();
}

CDtqLiMianSeeDlg::CDtqLiMianSeeDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CDtqLiMianSeeDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LS_LIST, m_list);
}

BOOL CDtqLiMianSeeDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which binds m_list to the control. Using m_list before it
    // would act on a control without a window.
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.ModifyExtendedStyle(sectionwork::kListRowNumbers | sectionwork::kListNewRows |
                                   sectionwork::kListDeleteRows | sectionwork::kListMoveRows,
                               sectionwork::kListContextMenu);
    const struct {
        const wchar_t* title;
        int width;
    } columns[] = {{L"起始桩", 100}, {L"结束桩", 100}, {L"类型", 50}, {L"填挖", 40},
                   {L"起始高", 50},  {L"结束高", 50},  {L"墙长", 55}, {L"墙底坡", 50}};
    // Columns are numbered in the order of the table above, and the kLs constants used for the
    // cells have to match that order.
    int column = 0;
    for (const auto& c : columns)
        m_list.InsertColumn(column++, c.title, LVCFMT_CENTER, c.width);
    // The rows are built once, here, so m_arrLiMian must be filled before the dialog opens. Type
    // and fill or cut come from the start wall of each segment, while the heights are shown for
    // both ends.
    for (INT_PTR i = 0; i < m_arrLiMian.GetSize(); ++i) {
        const Dtq::CLiMianData& segment = m_arrLiMian[i];
        const int row = m_list.InsertItem(static_cast<int>(i), LiMianNumber(segment.m_dSZh));
        m_list.SetItemText(row, kLsEnd, LiMianNumber(segment.m_dEZh));
        m_list.SetItemText(row, kLsType, Dtq::TypeChange(segment.m_StartDtq.m_nType, true));
        m_list.SetItemText(row, kLsFill, segment.m_StartDtq.m_bFill ? L"填" : L"挖");
        // The stored height is converted with m_dUnit before it is shown, as in the main window's
        // list, so both show the same figure for a wall.
        m_list.SetItemText(row, kLsStartH, LiMianNumber(segment.m_StartDtq.m_size.h * Dtq::CDtq::m_dUnit));
        m_list.SetItemText(row, kLsEndH, LiMianNumber(segment.m_EndDtq.m_size.h * Dtq::CDtq::m_dUnit));
        // The length is the difference of the stakes: 1200 to 1250 shows as 50.000.
        m_list.SetItemText(row, kLsLength, LiMianNumber(segment.m_dEZh - segment.m_dSZh));
    }
    return TRUE;
}
