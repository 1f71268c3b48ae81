// "纵断表头": the controls, the band list and its in-place editors, the
// buttons, OK with the settings file and the template, and the two entries.
#include "gradeworks/bandeditor/zdbtdlg.h"

#include "gradeworks/bandeditor/bandtemplate.h"
#include "gradeworks/elevations/bandsettings.h"

#include "roadcore/frame/appinfo.h"
#include "roadstore/superedit.h"

#include "roadstore/dltools.h"

#include "drafting/cadvar.h"
#include "makerlibs/corelib.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

#include <cwchar>
#include <iterator>
#include <utility>

namespace {

using ZdbtDlg = CZdbtDlg;

constexpr DWORD kZdbtListStyle = 5;
constexpr double kZdbtValueMost = 99999;
constexpr double kZdbtRowHeightMost = 100;
constexpr double kZdbtDigitsMost = 6;
constexpr const wchar_t* kZdbtPadded = L"用0补齐";
constexpr const wchar_t* kZdbtUnpadded = L"不用0补齐";
constexpr const wchar_t* kZdbtBlankKind = L"空栏";
constexpr const wchar_t* kZdbtDesignName = L"设计高程";

// The kinds in the order of the kind editor's list.
constexpr const wchar_t* kZdbtKindChoices[] = {
    L"设计坡度与距离", L"设计高程A", L"设计高程B", L"设计高程C", L"竖曲线", L"地面高程", L"路中填挖高",
    L"填挖方",         L"间距",      L"桩号",      L"交叉口(编号)", L"平曲线", L"填高",   L"挖深",
    L"超高图",         L"地质概况",  L"空栏",      L"锯齿形街沟", L"路基高程"};

constexpr const wchar_t* kZdbtPadChoices[] = {kZdbtUnpadded, kZdbtPadded};

platform::DialogTemplate ZdbtTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate dialog{.id = ZdbtDlg::IDD,
                                    .caption = L"纵断表头",
                                    .style = kModal,
                                    .rect = {0, 0, 305, 193},
                                    .fontName = L"宋体",
                                    .fontSize = 9};
    auto& c = dialog.controls;
    auto label = [&](const wchar_t* text, short x, short y) {
        c.push_back({0xffff, L"Static", text, kChild, {x, static_cast<short>(y + 2), 50, 8}});
    };
    auto edit = [&](UINT id, short x, short y) {
        c.push_back({id, L"Edit", L"", kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {x, y, 40, 12}});
    };
    auto combo = [&](UINT id, short x, short y) {
        c.push_back({id, L"ComboBox", L"", kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, {x, y, 40, 60}});
    };
    c.push_back({0xffff, L"Button", L"标注设置", kChild | BS_GROUPBOX, {7, 4, 291, 66}});
    label(L"表   宽(mm)", 12, 16);
    edit(ZdbtDlg::IDC_HEADER_WIDTH, 62, 16);
    label(L"字   高(mm)", 108, 16);
    edit(ZdbtDlg::IDC_TEXT_HEIGHT, 158, 16);
    label(L"文字对齐", 204, 16);
    combo(ZdbtDlg::IDC_ALIGN, 252, 16);
    label(L"上部余高(m)", 12, 32);
    edit(ZdbtDlg::IDC_TOP_MARGIN, 62, 32);
    label(L"下部余高(m)", 108, 32);
    edit(ZdbtDlg::IDC_BOTTOM_MARGIN, 158, 32);
    label(L"坡    度", 204, 32);
    combo(ZdbtDlg::IDC_GRADE_NOTATION, 252, 32);
    label(L"标尺总高(m)", 12, 48);
    edit(ZdbtDlg::IDC_RULER_HEIGHT, 62, 48);
    label(L"竖曲线加密间距", 108, 48);
    edit(ZdbtDlg::IDC_CURVE_STEP, 158, 48);
    c.push_back({ZdbtDlg::IDC_WITH_LAYER, L"Button", L"填挖高含结构层", kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                 {204, 46, 80, 10}});
    c.push_back({ZdbtDlg::IDC_VLINES, L"Button", L"表栏加竖线", kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                 {204, 58, 80, 10}});
    c.push_back({0xffff, L"Button", L"表头内容", kChild | BS_GROUPBOX, {7, 72, 291, 96}});
    c.push_back({ZdbtDlg::IDC_BANDS, L"SysListView32", L"", kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP,
                 {12, 84, 226, 80}});
    short y = 84;
    for (auto [id, text] : {std::pair<UINT, const wchar_t*>{ZdbtDlg::IDC_ADD, L"添加"}, std::pair<UINT, const wchar_t*>{ZdbtDlg::IDC_DELETE, L"删除"},
                            std::pair<UINT, const wchar_t*>{ZdbtDlg::IDC_CLEAR, L"清空"}, std::pair<UINT, const wchar_t*>{ZdbtDlg::IDC_DEFAULT, L"缺省"},
                            std::pair<UINT, const wchar_t*>{ZdbtDlg::IDC_UP, L"上移"}, std::pair<UINT, const wchar_t*>{ZdbtDlg::IDC_DOWN, L"下移"}}) {
        c.push_back({id, L"Button", text, kButton, {244, y, 48, 12}});
        y = static_cast<short>(y + 13);
    }
    c.push_back({ZdbtDlg::IDC_PREVIEW, L"Button", L"预览", kButton, {130, 173, 50, 14}});
    c.push_back({IDOK, L"Button", L"确认", kButton | BS_DEFPUSHBUTTON, {188, 173, 50, 14}});
    c.push_back({IDCANCEL, L"Button", L"取消", kButton, {246, 173, 50, 14}});
    return dialog;
}

const platform::ResourceRegistration kZdbtResources({.dialogs = {ZdbtTemplate()}});

bool ZdbtFileExists(const CString& path) { return !path.IsEmpty() && corelib::FileExists(path); }

// The system copy made again from the installation's when it is missing;
// false when there is still none.
bool RestoreSystemBandTable() {
    const CString system = gradeworks::SystemBandTablePath();
    if (ZdbtFileExists(system)) return true;
    const CString installed = gradeworks::InstalledBandTablePath();
    if (installed.IsEmpty()) return false;
    CopyFile(installed, system, FALSE);
    return ZdbtFileExists(system);
}

} // namespace

BEGIN_MESSAGE_MAP(CZdbtDlg, CAcUiDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, CZdbtDlg::IDC_BANDS, &CZdbtDlg::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CZdbtDlg::IDC_BANDS, &CZdbtDlg::OnEndLabelEdit)
ON_BN_CLICKED(CZdbtDlg::IDC_ADD, &CZdbtDlg::OnAdd)
ON_BN_CLICKED(CZdbtDlg::IDC_DELETE, &CZdbtDlg::OnDelete)
ON_BN_CLICKED(CZdbtDlg::IDC_CLEAR, &CZdbtDlg::OnClear)
ON_BN_CLICKED(CZdbtDlg::IDC_DEFAULT, &CZdbtDlg::OnDefault)
ON_BN_CLICKED(CZdbtDlg::IDC_UP, &CZdbtDlg::OnUp)
ON_BN_CLICKED(CZdbtDlg::IDC_DOWN, &CZdbtDlg::OnDown)
ON_BN_CLICKED(CZdbtDlg::IDC_PREVIEW, &CZdbtDlg::OnPreview)
END_MESSAGE_MAP()

CZdbtDlg::CZdbtDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kZdbtResources.Module()) {}

void CZdbtDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BOTTOM_MARGIN, m_editBottomMargin);
    DDX_Control(dx, IDC_CURVE_STEP, m_editCurveStep);
    DDX_Control(dx, IDC_TOP_MARGIN, m_editTopMargin);
    DDX_Control(dx, IDC_RULER_HEIGHT, m_editRulerHeight);
    DDX_Control(dx, IDC_TEXT_HEIGHT, m_editTextHeight);
    DDX_Control(dx, IDC_HEADER_WIDTH, m_editHeaderWidth);
    DDX_Control(dx, IDC_BANDS, m_list);
    DDX_CBIndex(dx, IDC_GRADE_NOTATION, m_nGradeNotation);
    DDX_Text(dx, IDC_RULER_HEIGHT, m_dRulerHeight);
    DDX_Text(dx, IDC_TOP_MARGIN, m_dTopMargin);
    DDX_CBIndex(dx, IDC_ALIGN, m_nTextAlign);
    DDX_Text(dx, IDC_CURVE_STEP, m_dCurveStep);
    DDX_Text(dx, IDC_BOTTOM_MARGIN, m_dBottomMargin);
    DDX_Check(dx, IDC_WITH_LAYER, m_bWithLayer);
    DDX_Text(dx, IDC_HEADER_WIDTH, m_dHeaderWidth);
    DDX_Text(dx, IDC_TEXT_HEIGHT, m_dTextHeight);
    DDX_Check(dx, IDC_VLINES, m_bVLines);
}

BOOL CZdbtDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    for (CKvNumEdit* edit : {&m_editBottomMargin, &m_editCurveStep, &m_editTopMargin, &m_editRulerHeight,
                             &m_editTextHeight, &m_editHeaderWidth})
        edit->SetRange(0, kZdbtValueMost);
    if (CComboBox* grades = static_cast<CComboBox*>(GetDlgItem(IDC_GRADE_NOTATION)))
        for (const wchar_t* item : {L"%", L"‰", L"小数"})
            grades->AddString(item);
    if (CComboBox* aligns = static_cast<CComboBox*>(GetDlgItem(IDC_ALIGN)))
        for (const wchar_t* item : {L"居中", L"左对齐", L"右对齐"})
            aligns->AddString(item);
    if (!m_bPreviewAllowed) GetDlgItem(IDC_PREVIEW)->EnableWindow(FALSE);
    m_list.SetKVListCtrlStyle(kZdbtListStyle);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    m_list.InsertColumn(kColKind, L"栏类别", LVCFMT_LEFT, 105);
    m_list.InsertColumn(kColName, L"栏名称", LVCFMT_LEFT, 105);
    m_list.InsertColumn(kColHeight, L"行间距", LVCFMT_LEFT, 55);
    m_list.InsertColumn(kColDigits, L"标注位数", LVCFMT_LEFT, 65);
    m_list.InsertColumn(kColPad, L"小数位", LVCFMT_LEFT, 75);
    CString path = gradeworks::UserBandTablePath();
    if (!ZdbtFileExists(path)) {
        path = gradeworks::SystemBandTablePath();
        if (!ZdbtFileExists(path) && !ZdbtFileExists(gradeworks::InstalledBandTablePath()))
            KV::ShowMessage(L"软件被破坏!找不到\n" + gradeworks::InstalledBandTablePath() +
                                L"文件。请重新或者修复安装本软件。",
                            L"");
        RestoreSystemBandTable();
    }
    ReadBandTableFile(path);
    return TRUE;
}

bool CZdbtDlg::ReadBandTableFile(const CString& path) {
    m_list.DeleteAllItems();
    gradeworks::BandTableSet table = Settings();
    gradeworks::BandRows bands;
    bool settingsRead = false;
    if (!ZdbtFileExists(path) || !gradeworks::ReadBandTableFile(path, table, bands, &settingsRead)) {
        MessageBox(L"打开文件失败!!!", L"", MB_OK);
        UpdateData(FALSE);
        return false;
    }
    if (!settingsRead) {
        // OK would otherwise write the user's bands over with an empty list.
        MessageBox(L"纵断表头文件有误!!!\n" + path, L"", MB_OK);
        UpdateData(FALSE);
        return false;
    }
    m_dHeaderWidth = table.m_dHeaderWidth;
    m_dTextHeight = table.m_dNameHeight;
    m_nTextAlign = table.m_nNameAlign;
    m_dTopMargin = table.m_dTopMargin;
    m_dBottomMargin = table.m_dBottomMargin;
    m_nGradeNotation = table.m_nGradeNotation;
    m_dCurveStep = table.m_dCurveStakeStep;
    m_bWithLayer = table.m_bFillCutWithLayer != 0 ? 1 : 0;
    m_dRulerHeight = table.m_dRulerTotal;
    m_bVLines = table.m_bBandVLines != 0 ? 1 : 0;
    for (const gradeworks::BLInfo& band : bands) {
        CString digits;
        digits.Format(L"%d", band.nDigits);
        AppendRow(band.strKindName, band.strName, DL::TrimRight0(band.dHeight), digits, PadText(band.bZeroPad));
    }
    UpdateData(FALSE);
    return true;
}

gradeworks::BandTableSet CZdbtDlg::Settings() const {
    gradeworks::BandTableSet table;
    table.m_dHeaderWidth = m_dHeaderWidth;
    table.m_dNameHeight = m_dTextHeight;
    table.m_nNameAlign = m_nTextAlign;
    table.m_dTopMargin = m_dTopMargin;
    table.m_dBottomMargin = m_dBottomMargin;
    table.m_nGradeNotation = m_nGradeNotation;
    table.m_dCurveStakeStep = m_dCurveStep;
    table.m_bFillCutWithLayer = m_bWithLayer;
    table.m_dRulerTotal = m_dRulerHeight;
    table.m_bBandVLines = m_bVLines;
    return table;
}

bool CZdbtDlg::Rows(gradeworks::BandRows& bands) {
    bands.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        gradeworks::BLInfo band;
        band.strKindName = m_list.GetItemText(row, kColKind);
        band.nKind = KindCodeOf(band.strKindName);
        band.strName = m_list.GetItemText(row, kColName);
        if (!ui::CellNumber(m_list, row, kColHeight, band.dHeight) ||
            !ui::CellInteger(m_list, row, kColDigits, band.nDigits))
            return false;
        band.bZeroPad = m_list.GetItemText(row, kColPad).CompareNoCase(kZdbtPadded) == 0 ? 1 : 0;
        bands.push_back(band);
    }
    return true;
}

bool CZdbtDlg::WriteBandTableFile() {
    CString error;
    gradeworks::BandRows bands;
    if (!Rows(bands)) return false;
    if (gradeworks::WriteBandTableFile(Settings(), bands, error)) return true;
    MessageBox(error, L"", MB_OK | MB_ICONWARNING);
    return false;
}

int CZdbtDlg::KindCodeOf(const CString& name) {
    const int code = gradeworks::BandKindCode(name);
    return code < 0 ? 0 : code;
}

CString CZdbtDlg::PadText(int pad) { return pad != 0 ? kZdbtPadded : kZdbtUnpadded; }

void CZdbtDlg::AppendRow(const CString& kind, const CString& name, const CString& height, const CString& digits,
                         const CString& pad) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), kind);
    m_list.SetItemText(row, kColName, name);
    m_list.SetItemText(row, kColHeight, height);
    m_list.SetItemText(row, kColDigits, digits);
    m_list.SetItemText(row, kColPad, pad);
    SelectRow(row);
}

void CZdbtDlg::SelectRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return;
    for (int other = 0; other < m_list.GetItemCount(); ++other)
        m_list.SetItemState(other, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(row, FALSE);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CZdbtDlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    UpdateData(TRUE);
    const CString text = m_list.GetItemText(row, column);
    auto choose = [&](const wchar_t* const* items, size_t count) {
        CComboBox* combo = m_list.ShowInPlaceComboBox(row, column, CBS_DROPDOWNLIST, 0);
        if (combo == nullptr) return;
        int chosen = 0;
        for (size_t at = 0; at < count; ++at) {
            combo->AddString(items[at]);
            if (text == items[at]) chosen = static_cast<int>(at);
        }
        combo->SetCurSel(chosen);
    };
    auto number = [&](double most) {
        if (CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text)) {
            edit->SetInputFloat(0, 0, most, 0, 1, nullptr);
            edit->SetSel(0, -1);
        }
    };
    switch (column) {
    case kColKind:
        choose(kZdbtKindChoices, std::size(kZdbtKindChoices));
        break;
    case kColName:
        if (CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text)) edit->SetSel(0, -1);
        break;
    case kColHeight:
        number(kZdbtRowHeightMost);
        break;
    case kColDigits:
        number(kZdbtDigitsMost);
        break;
    case kColPad:
        choose(kZdbtPadChoices, std::size(kZdbtPadChoices));
        break;
    default:
        break;
    }
    UpdateData(FALSE);
}

void CZdbtDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    const int column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || info->item.pszText == nullptr) return;
    CString text = info->item.pszText;
    if (column == kColName) {
        text.Trim();
        // A blank would split the name into two fields of the file.
        if (text.IsEmpty() || text.FindOneOf(L" \t") >= 0) {
            MessageBox(L"栏名称不能为空或含有空格!", L"", MB_OK | MB_ICONWARNING);
            return;
        }
    }
    m_list.SetItemText(row, column, text);
    if (column == kColKind)
        m_list.SetItemText(row, kColName, text.Find(kZdbtDesignName) == 0 ? CString(kZdbtDesignName) : text);
}

void CZdbtDlg::OnAdd() { AppendRow(kZdbtBlankKind, kZdbtBlankKind, L"10", L"3", kZdbtUnpadded); }

void CZdbtDlg::OnDelete() {
    POSITION at = m_list.GetFirstSelectedItemPosition();
    if (at == nullptr) return;
    const int row = m_list.GetNextSelectedItem(at);
    m_list.DeleteItem(row);
    const int count = m_list.GetItemCount();
    if (count > 0) SelectRow(row < count ? row : count - 1);
    m_list.SetFocus();
}

void CZdbtDlg::OnClear() { m_list.DeleteAllItems(); }

void CZdbtDlg::OnDefault() {
    const CString system = gradeworks::SystemBandTablePath();
    ReadBandTableFile(ZdbtFileExists(system) ? system : gradeworks::InstalledBandTablePath());
}

void CZdbtDlg::OnUp() { m_list.UpItem(-1); }

void CZdbtDlg::OnDown() { m_list.DownItem(-1); }

void CZdbtDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (!WriteBandTableFile()) return; // the dialog stays, nothing stored
    gradeworks::BandRows bands;
    if (Rows(bands)) gradeworks::WriteBandTemplate(Settings(), bands, gradeworks::UserBandTemplatePath());
    // The settings just stored are the newest: a later `bye` must not write
    // the lines of an earlier in-drawing edit over them.
    gradeworks::PendingBandSettings().editing = false;
    CAcUiDialog::OnOK();
    gradeworks::RefreshTemplateBlock();
    acutPrintf(L"修改结果正确存盘!\n");
}

void CZdbtDlg::OnCancel() { CAcUiDialog::OnCancel(); }

namespace gradeworks {

void ShowBandTableDialog() {
    CZdbtDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
}

bool RunBandTableDialogForDrawing() {
    CZdbtDlg dialog;
    dialog.m_bPreviewAllowed = 0;
    return dialog.DoModal() == IDOK;
}

} // namespace gradeworks
