/*
 * Shows the three label sections of the settings file on tab pages and writes the edited values
 * back. The sheet reads each section into its page's m_values as texts in a fixed order, and the
 * page copies them into its controls when its window is created. At OK the sheet collects five
 * values per page, refuses text that the ANSI code page cannot hold, and only then touches the
 * sections of a newly opened file. The page kind (0, 1, 2) is the shared index: it picks the
 * caption, the section and the position of the first stored value. The settings file must have
 * been located at opening, or OK does nothing.
 */
#include "refitwork/labelsettings/labelsettingsdlg.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"

#include "drafting/cadvar.h"
#include "roadcore/frame/texts.h"

#include "base/codepage.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cwchar>
#include <span>

namespace refitwork {
namespace {

using platform::dialogstyle::kChild;
// The height edit in the template starts with the same text, so a missing stored height and an
// unusable typed one end at the same value.
constexpr const wchar_t* kDefaultHeight = L"2.5";
constexpr double kLeastHeight = 0.001;
constexpr double kMostHeight = 1e30;
// Zero to eight decimals, shortest first. The order matters: index 0 is the fallback, and the
// prefix search of FindStarting must meet "0.00" before "0.000". The file stores the text itself,
// not a number of decimals.
constexpr const wchar_t* kPrecisions[] = {L"0",      L"0.0",     L"0.00",     L"0.000",    L"0.0000",
                                          L"0.00000", L"0.000000", L"0.0000000", L"0.00000000"};
// This array and the next two are indexed by the page kind, so their entries must stay in the same
// order.
constexpr const wchar_t* kPageNames[] = {L"面积类", L"长度类", L"个体类"};
constexpr const wchar_t* kTypeLineTexts[] = {L"标注面积类型", L"标注长度类型", L"标注个体类型"};
constexpr const wchar_t* kLabelSections[] = {kAreaLabel, kCurveLabel, kUnitLabel};

using Page = CRRLabelSettingPage;
using Sheet = CRRLabelSettingSheet;

// The precision combo has no CBS_SORT, which keeps kPrecisions in its own order. The style combo
// is sorted, so its entries have to be found by text rather than by the index they were added at.
const platform::ResourceRegistration kLabelResources({
    .dialogs = {{.id = Sheet::IDD,
                 .caption = L"旧路改造标注设置",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 260, 170},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{Sheet::IDC_TAB, L"SysTabControl32", L"", kChild | WS_TABSTOP, {7, 7, 246, 136}},
                              {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {145, 150, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {203, 150, 50, 14}}}},
                {.id = Page::IDD,
                 .caption = L"",
                 .style = WS_CHILD,
                 .rect = {0, 0, 240, 120},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{Page::IDC_PICTURE, L"Static", L"", kChild | SS_BLACKFRAME, {5, 5, 70, 110}},
                              {static_cast<UINT>(-1), L"Button", L"标注设置", kChild | BS_GROUPBOX, {80, 3, 155, 112}},
                              {Page::IDC_TYPE_LINE, L"Button", L"", kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                               {88, 14, 120, 10}},
                              {static_cast<UINT>(-1), L"Static", L"前缀:", kChild | SS_LEFT, {88, 32, 40, 8}},
                              {Page::IDC_PREFIX, L"Edit", L"", kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                               {130, 30, 95, 12}},
                              {static_cast<UINT>(-1), L"Static", L"精度:", kChild | SS_LEFT, {88, 52, 40, 8}},
                              {Page::IDC_PRECISION, L"ComboBox", L"", kChild | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
                               {130, 50, 95, 80}},
                              {static_cast<UINT>(-1), L"Static", L"文本样式:", kChild | SS_LEFT, {88, 72, 40, 8}},
                              {Page::IDC_STYLE, L"ComboBox", L"",
                               kChild | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, {130, 70, 95, 80}},
                              {static_cast<UINT>(-1), L"Static", L"文本高度:", kChild | SS_LEFT, {88, 92, 40, 8}},
                              {Page::IDC_HEIGHT, L"Edit", L"2.5", kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                               {130, 90, 95, 12}}}}},
});

// The first item, from the top, whose text begins with the value.
int FindStarting(const CComboBox* box, const CString& value) {
    // Returns -1 for a missing control as well as for no match. An empty value would match the
    // first item, since every text begins with it, so callers test stored values for emptiness
    // first.
    if (box == nullptr) return -1;
    for (int i = 0; i < box->GetCount(); ++i) {
        CString item;
        box->GetLBText(i, item);
        if (item.Left(value.GetLength()).CompareNoCase(value) == 0) return i;
    }
    return -1;
}

// Converts to code page 0, the system's ANSI page, just to learn whether a character had to be
// replaced; the converted bytes are dropped.
bool Encodable(const CString& text) {
    bool replaced = false;
    platform::FromWide(text.GetString(), 0, &replaced);
    return !replaced;
}

} // namespace

CRRLabelSettingPage::CRRLabelSettingPage(int kind) : m_kind(kind) {}

BOOL CRRLabelSettingPage::OnInitDialog() {
    CAcUiTabChildDialog::OnInitDialog();
    // m_kind indexes the caption table here, so the sheet must set it before the window is
    // created.
    SetDlgItemText(IDC_TYPE_LINE, kTypeLineTexts[m_kind]);
    // Checked is the default; it stays when the section holds fewer than five values.
    CheckDlgButton(IDC_TYPE_LINE, BST_CHECKED);
    auto* precision = static_cast<CComboBox*>(GetDlgItem(IDC_PRECISION));
    for (const wchar_t* item : kPrecisions)
        if (precision != nullptr) precision->AddString(item);
    auto* styles = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE));
    CStringArray names;
    DL::GetAllTextStyle(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (styles != nullptr) styles->AddString(names[i]);
    // Sections may be short or missing, so reading past the end yields an empty text instead of an
    // invalid access.
    const auto value = [&](size_t i) { return i < m_values.size() ? m_values[i] : CString(); };
    const bool unit = m_kind == 2;
    // The unit section has no type line, prefix or precision. Those controls stay visible but
    // disabled.
    if (unit)
        for (int id : {IDC_TYPE_LINE, IDC_PREFIX, IDC_PRECISION})
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    if (!unit) SetDlgItemText(IDC_PREFIX, value(0));
    if (precision != nullptr) {
        const CString stored = value(1).IsEmpty() ? CString(L"0") : value(1);
        // Stored "0.00" selects index 2. A text that no item begins with gives -1, which max turns
        // into 0, the entry "0".
        precision->SetCurSel(std::max(FindStarting(precision, stored), 0));
    }
    if (styles != nullptr) {
        // A stored style that the drawing lacks falls back to the current style in TEXTSTYLE. If
        // that is not listed either, nothing is selected and Values returns an empty style.
        int at = value(2).IsEmpty() ? -1 : FindStarting(styles, value(2));
        if (at < 0) at = FindStarting(styles, KV::GetCADStrVar(L"TEXTSTYLE"));
        if (at >= 0) styles->SetCurSel(at);
    }
    if (!value(3).IsEmpty()) SetDlgItemText(IDC_HEIGHT, value(3));
    if (!unit && m_values.size() > 4)
        CheckDlgButton(IDC_TYPE_LINE, refitwork::CatalogueInteger(value(4)) != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

std::vector<CString> CRRLabelSettingPage::Values() const {
    std::vector<CString> values(5);
    // The cast only lets this const method call the window functions; it reads the controls and
    // changes nothing.
    auto* self = const_cast<CRRLabelSettingPage*>(this);
    self->GetDlgItemText(IDC_PREFIX, values[0]);
    const auto selected = [&](int id, CString& out) {
        const auto* box = static_cast<CComboBox*>(self->GetDlgItem(id));
        const int at = box != nullptr ? box->GetCurSel() : -1;
        // Without a selection the output stays empty.
        if (at >= 0) box->GetLBText(at, out);
    };
    selected(IDC_PRECISION, values[1]);
    selected(IDC_STYLE, values[2]);
    self->GetDlgItemText(IDC_HEIGHT, values[3]);
    double height = 0;
    // A valid height is kept as typed, so "3" is not rewritten as "3.0". An empty text or 0.0005,
    // which is below the least height, becomes "2.5".
    if (!ui::ReadTypedNumber(values[3], height) || height < kLeastHeight || height > kMostHeight)
        values[3] = kDefaultHeight;
    values[4] = self->IsDlgButtonChecked(IDC_TYPE_LINE) == BST_CHECKED ? L"1" : L"0";
    return values;
}

BEGIN_MESSAGE_MAP(CRRLabelSettingSheet, CAcUiTabMainDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRRLabelSettingSheet::OnAcadKeepFocus)
ON_NOTIFY(TCN_SELCHANGE, CRRLabelSettingSheet::IDC_TAB, &CRRLabelSettingSheet::OnTabChange)
END_MESSAGE_MAP()

CRRLabelSettingSheet::CRRLabelSettingSheet(CWnd* parent, HINSTANCE resources)
    : CAcUiTabMainDialog(IDD, parent, resources != nullptr ? resources : kLabelResources.Module()) {
    // The array members were default-constructed with kind 0, so the real kinds are assigned here,
    // before a page window exists.
    for (int kind = 0; kind < 3; ++kind)
        m_pages[kind].m_kind = kind;
}

void CRRLabelSettingSheet::DoDataExchange(CDataExchange* dx) {
    CAcUiTabMainDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TAB, m_tabCtrl);
}

BOOL CRRLabelSettingSheet::OnInitDialog() {
    CString path;
    m_located = LocateSettingsFile(kSettingsFileName, path);
    // Without the file no tabs are added, and the sheet opens empty after the message.
    if (!m_located) {
        ShowBrokenInstallMessage();
        return CAcUiTabMainDialog::OnInitDialog();
    }
    const CTinyXmlFile file(path);
    for (int kind = 0; kind < 3; ++kind) {
        std::vector<CString>& values = m_pages[kind].m_values;
        // Cleared first, so that a second opening of the same sheet object does not append to the
        // old values.
        values.clear();
        // Two empty placeholders stand for prefix and precision. The unit section's first text,
        // the style, thus lands at index 2 and its height at index 3, as on the other pages.
        if (kind == 2) values.assign(2, CString());
        CStringArray texts;
        // A missing or empty section leaves the page at its controls' defaults.
        if (file.GetSectionTexts(texts, kLabelSections[kind]) == 1)
            for (INT_PTR i = 0; i < texts.GetSize(); ++i)
                values.push_back(texts[i]);
        AddTab(kind, kPageNames[kind], CRRLabelSettingPage::IDD, &m_pages[kind]);
    }
    SetActiveTab(0);
    CAcUiTabMainDialog::OnInitDialog();
    // The headers can go in only now: m_tabCtrl is bound to its window by the data exchange that
    // the base OnInitDialog runs.
    for (int kind = 0; kind < 3; ++kind)
        m_tabCtrl.InsertItem(kind, kPageNames[kind]);
    m_tabCtrl.SetCurSel(0);
    return TRUE;
}

void CRRLabelSettingSheet::OnTabChange(NMHDR*, LRESULT* result) {
    SetActiveTab(m_tabCtrl.GetCurSel());
    if (result != nullptr) *result = 0;
}

void CRRLabelSettingSheet::OnOK() {
    if (!m_located) return;
    CString path;
    if (!LocateSettingsFile(kSettingsFileName, path)) {
        ShowBrokenInstallMessage();
        return;
    }
    // The file is opened anew, so the sections go into its present content and not into what was
    // read when the sheet opened.
    CTinyXmlFile file(path);
    std::vector<CString> values[3];
    for (int kind = 0; kind < 3; ++kind) {
        // A page without a window has no controls to read, so the values loaded from the file
        // stand in for them. The resize pads short sections with empty texts, which makes the
        // indexing below valid.
        values[kind] = m_pages[kind].GetSafeHwnd() != nullptr ? m_pages[kind].Values() : m_pages[kind].m_values;
        values[kind].resize(5);
        // This loop runs over the three pages before a section is cleared, so a refusal leaves the
        // file as it was and the sheet open.
        for (const CString& value : values[kind])
            if (!Encodable(value)) {
                CString text;
                text.Format(L"\"%s\"中有不能保存的字符!", value.GetString());
                MessageBox(text, kMessageCaption, MB_OK | MB_ICONINFORMATION);
                return;
            }
    }
    // Every section in memory, then one save.
    for (int kind = 0; kind < 3; ++kind) {
        if (file.ClearSection(kLabelSections[kind]) == 0) break;
        TiXmlElement* section = file.Section(kLabelSections[kind]);
        const std::span<const wchar_t* const> fields = FieldsOf(kLabelSections[kind]);
        // Skips the unit page's two placeholders: its field 0 takes values[2], the style, and its
        // field 1 takes values[3], the height.
        const size_t first = kind == 2 ? 2 : 0;
        for (size_t i = 0; i < fields.size(); ++i)
            file.AppendField(section, fields[i], values[kind][first + i]);
    }
    if (!file.Save()) {
        // The sheet stays open with the input, so the user can try OK again.
        MessageBox(file.LastError(), kMessageCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CAcUiTabMainDialog::OnOK();
}

LRESULT CRRLabelSettingSheet::OnAcadKeepFocus(WPARAM, LPARAM) {
    // TRUE tells AutoCAD to leave the keyboard focus in the dialog; otherwise it could move to the
    // drawing window while the user types.
    return TRUE;
}

} // namespace refitwork
