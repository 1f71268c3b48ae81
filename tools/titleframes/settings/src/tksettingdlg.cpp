// The frame settings dialog, pretqcs.txt and "settitleframes".
#include "titleframes/settings/tksettingdlg.h"
#include "commonkit/rowfile.h"
#include "commonkit/inisetting.h"

#include "titleframes/env/softrel.h"
#include "titleframes/frames/tkdraw.h"
#include "titleframes/frames/tkdrawdlg.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/curves.h"
#include "drafting/hztk.h"
#include "drafting/ucs.h"

#include "base/atomicfile.h"
#include "base/dialogstyle.h"
#include "base/hostconst.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/entdata.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "makerlibs/slidebutton.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace titleframes {
namespace {

// Runs the dialog that edits the settings table of the standard sheets and lets the user insert,
// save and restore the drawings of the title block and the countersign block. m_working holds the
// table's rows and m_saved the rows as last read or written. A change in the controls is folded
// into m_working through StoreRow, and RefreshSaveButton compares the two arrays to enable the
// save button. The project's last choice travels separately through ReadPreTq and WritePreTq. The
// two block-saving buttons close the dialog with IDOK, and SetTitleframesFn answers that by
// opening a fresh one, which reads its files again.
constexpr const wchar_t* kPreTqFile = L"pretqcs.txt";
constexpr const wchar_t* kSizeNames[] = {L"A0", L"A1", L"A2", L"A3", L"A4"};
constexpr const wchar_t* kStyleNames[] = {L"通用式", L"下通栏式", L"上通栏式", L"上下两块式"};
// Index of A4 in kSizeNames and also the highest valid sheet index, so range checks and the A4
// restrictions both use it.
constexpr int kA4 = 4;

// Builds the dialog template in code. The order of the controls matters: a radio group runs from
// one control with WS_GROUP to the next, so moving an entry or dropping a flag would join radio
// pairs that must switch independently.
platform::ResourceTable Templates() {
    using namespace platform::dialogstyle;
    using Dlg = CTkSettingDlg;
    platform::DialogTemplate set{.id = Dlg::IDD,
                                 .caption = L"图框综合设置",
                                 .style = kModal,
                                 .rect = {0, 0, 300, 190},
                                 .fontName = L"宋体",
                                 .fontSize = 9};
    auto& c = set.controls;
    // Marks the place of the preview; OnInitDialog reads its rectangle and lays the slide button
    // over it.
    c.push_back({Dlg::IDC_PREVIEW_PLACE, L"Static", L"静态", kChild, {7, 7, 120, 90}});
    c.push_back({0xFFFF, L"Button", L"标准图幅", kGroup, {135, 7, 70, 30}});
    c.push_back({Dlg::IDC_SIZE, L"ComboBox", L"", kDropList, {140, 19, 60, 80}});
    c.push_back({0xFFFF, L"Button", L"图框设置", kGroup, {135, 40, 158, 45}});
    c.push_back({Dlg::IDC_CENTRE, L"Button", L"对中线", kCheck, {140, 52, 45, 10}});
    c.push_back({Dlg::IDC_RULER, L"Button", L"标尺线", kCheck, {190, 52, 45, 10}});
    c.push_back({Dlg::IDC_COUNTERSIGN, L"Button", L"会签栏", kCheck, {240, 52, 45, 10}});
    c.push_back({Dlg::IDC_UPPER_LEFT, L"Button", L"左上", kRadio | WS_GROUP, {140, 68, 40, 10}});
    c.push_back({Dlg::IDC_LOWER_LEFT, L"Button", L"左下", kRadio, {190, 68, 40, 10}});
    c.push_back({0xFFFF, L"Button", L"图签样式", kGroup | WS_GROUP, {7, 100, 120, 45}});
    c.push_back({Dlg::IDC_STYLE, L"ComboBox", L"", kDropList, {12, 112, 110, 80}});
    c.push_back({Dlg::IDC_UPPER_BLOCK, L"Button", L"上", kRadio | WS_GROUP, {12, 130, 30, 10}});
    c.push_back({Dlg::IDC_LOWER_BLOCK, L"Button", L"下", kRadio, {50, 130, 30, 10}});
    // WS_GROUP here ends the upper/lower block pair above. The button starts disabled, and
    // RefreshSaveButton enables it once the rows differ from the saved ones.
    c.push_back({Dlg::IDC_SAVE, L"Button", L"保存设置", kButton | WS_GROUP | WS_DISABLED, {135, 90, 70, 14}});
    c.push_back({Dlg::IDC_HQL_INSERT, L"Button", L"调出会签栏(&H)", kButton, {135, 110, 75, 14}});
    c.push_back({Dlg::IDC_HQL_SAVE, L"Button", L"保存会签栏(&S)", kButton, {215, 110, 75, 14}});
    c.push_back({Dlg::IDC_TQ_INSERT, L"Button", L"调出图签(&T)", kButton, {135, 130, 75, 14}});
    c.push_back({Dlg::IDC_TQ_SAVE, L"Button", L"保存图签(&M)", kButton, {215, 130, 75, 14}});
    c.push_back({Dlg::IDC_TQ_DEFAULT, L"Button", L"默认图签(&R)", kButton, {135, 150, 75, 14}});
    c.push_back({IDCANCEL, L"Button", L"退出(&E)", kButton, {215, 150, 75, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(set));
    return table;
}

// Registered during static initialisation, so the module handle exists before a dialog is
// constructed.
const platform::ResourceRegistration kResources(Templates());

CString Number(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

// An item of a row counts as on for any text but "0".
bool On(const CString& row, int item) {
    // An empty text counts as off too: "1" and "2" are on, "0" and "" are off.
    const CString text = KV::Nth(row, item, true);
    return !text.IsEmpty() && text != L"0";
}

// Two rows say the same when every item means the same.
bool SameRow(const CString& a, const CString& b) {
    // Item 0 is the sheet name, compared without case. Items 1 to 3 are switches compared by
    // meaning, so "1" equals "2". Items 4 to 9 are compared as text, so "3.5" and "3.50" count as
    // different.
    if (KV::Nth(a, 0, true).CompareNoCase(KV::Nth(b, 0, true)) != 0) return false;
    for (int item = 1; item <= 3; ++item)
        if (On(a, item) != On(b, item)) return false;
    for (int item = 4; item <= 9; ++item)
        if (KV::Nth(a, item, true) != KV::Nth(b, item, true)) return false;
    return true;
}

HINSTANCE SettingsResources() {
    return kResources.Module();
}

} // namespace

bool ReadPreTq(tagPreTq& choice) {
    // Reset first, so that a false return leaves the defaults in place; OnInitDialog relies on
    // this and ignores the result.
    choice = tagPreTq{};
    const CString path = ProjectFile(kPreTqFile);
    if (path.IsEmpty()) return false;
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path, lines, true, nullptr, nullptr) != KV::FO_OK || lines.GetSize() == 0)
        return false;
    const int sheet = SheetIndex(KV::Nth(lines[0], 0, true));
    // An unknown sheet name falls back to index 2, A2, the same fallback as in the rest of the
    // dialog.
    choice.sheet = sheet >= 0 ? sheet : 2;
    // The last choice kept like a setting.
    choice.style = KV::SettingInteger(KV::Nth(lines[0], 1, true), 0, path);
    choice.lowerBlock = KV::SettingInteger(KV::Nth(lines[0], 2, true), 0, path);
    return true;
}

// Writes the row in the order ReadPreTq takes it apart: sheet, style, lower block. Sheet 2, style
// 3 and lower block 1 give the items A2, 3 and 1. A failed write of whatever cause shows the
// message and returns false.
bool WritePreTq(const tagPreTq& choice) {
    CString sheet;
    sheet.Format(L"A%d", choice.sheet);
    CString row;
    row.Format(L"(%s %s %s)", static_cast<const wchar_t*>(QuoteString(sheet)),
               static_cast<const wchar_t*>(QuoteString(Number(choice.style))),
               static_cast<const wchar_t*>(QuoteString(Number(choice.lowerBlock))));
    // The last entry points into the buffer of row, so row must stay unchanged until the lines are
    // written. The count 7 passed below must match the number of entries.
    const wchar_t* const lines[] = {
        L";; 记录上次使用的图签--pretqcs.txt",
        L";; (标准图幅 图签样式 下块还是上块)",
        L";; 标准图幅--A0, A1, A2, A3, A4",
        L";; 图签样式--0(通用式), 1(下通栏式), 2(上通栏式), 3(上下两块式)",
        L";; 下块还是上块--0(上块), 1(下块)",
        L";; ",
        row,
    };
    if (WriteProjectLines(ProjectFile(kPreTqFile), lines, 7)) return true;
    KV::MsgBox(nullptr, L"没有设置工程名", MB_OK);
    return false;
}

CString GetTkSetPath() {
    const CTkSettingFile file;
    return file.GetPath();
}

bool InsertBlockFromFile(const CString& path, const CString& name) {
    // The form name=path makes the insert command load the block from the file, replacing a
    // definition of that name already in the drawing. Without the path an older definition could
    // be inserted instead.
    const CString block = name + L"=" + path;
    // PAUSE leaves the insertion point to the user; the scales are fixed at 1 and the rotation
    // comes from ucsAngleXZ.
    acedCommand(RTSTR, L".insert", RTSTR, static_cast<const wchar_t*>(block), RTSTR, PAUSE, RTREAL, 1.0, RTREAL,
                1.0, RTREAL, KV::ucsAngleXZ(0.0), RTNONE);
    return true;
}

int SetTitleframesFn() {
    // Pushed and popped as a pair around the whole loop, so that the host's resource handle is
    // restored on the way out.
    acDocManager->pushResourceHandle(SettingsResources());
    {
        const CmdEchoOff echo;
        for (;;) {
            CTkSettingDlg dialog(acedGetAcadFrame());
            // IDOK means that a block was just saved and the dialog should come back. Any other
            // result, such as IDCANCEL from the exit button, ends the loop.
            if (dialog.DoModal() != IDOK) break;
        }
    }
    acDocManager->popResourceHandle();
    return RTNORM;
}

} // namespace titleframes

using titleframes::kA4;
using titleframes::kSizeNames;
using titleframes::kStyleNames;

BEGIN_MESSAGE_MAP(CTkSettingDlg, CAcUiDialog)
ON_CBN_SELCHANGE(CTkSettingDlg::IDC_SIZE, &CTkSettingDlg::OnSizeChanged)
ON_BN_CLICKED(CTkSettingDlg::IDC_CENTRE, &CTkSettingDlg::OnCentre)
ON_BN_CLICKED(CTkSettingDlg::IDC_UPPER_LEFT, &CTkSettingDlg::OnCentre)
ON_BN_CLICKED(CTkSettingDlg::IDC_LOWER_LEFT, &CTkSettingDlg::OnCentre)
ON_BN_CLICKED(CTkSettingDlg::IDC_RULER, &CTkSettingDlg::OnRuler)
ON_BN_CLICKED(CTkSettingDlg::IDC_COUNTERSIGN, &CTkSettingDlg::OnCountersign)
ON_CBN_SELCHANGE(CTkSettingDlg::IDC_STYLE, &CTkSettingDlg::OnStyleChanged)
ON_BN_CLICKED(CTkSettingDlg::IDC_SAVE, &CTkSettingDlg::OnSave)
ON_BN_CLICKED(CTkSettingDlg::IDC_HQL_INSERT, &CTkSettingDlg::OnHqlInsert)
ON_BN_CLICKED(CTkSettingDlg::IDC_HQL_SAVE, &CTkSettingDlg::OnHqlSave)
ON_BN_CLICKED(CTkSettingDlg::IDC_TQ_INSERT, &CTkSettingDlg::OnTqInsert)
ON_BN_CLICKED(CTkSettingDlg::IDC_TQ_SAVE, &CTkSettingDlg::OnTqSave)
ON_BN_CLICKED(CTkSettingDlg::IDC_TQ_DEFAULT, &CTkSettingDlg::OnTqDefault)
END_MESSAGE_MAP()

CTkSettingDlg::CTkSettingDlg(CWnd* parent) : CAcUiDialog(IDD, parent, titleframes::SettingsResources()) {}

CTkSettingDlg::~CTkSettingDlg() = default;

// Fills the controls in a fixed order: the combo boxes need their strings before SetCurSel, and
// m_saved must be copied before SelectSheet, which may already change m_working.
BOOL CTkSettingDlg::OnInitDialog() {
    SetDialogName(L"dlg::TkSetting");
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    CRect place;
    GetDlgItem(IDC_PREVIEW_PLACE)->GetWindowRect(&place);
    // GetWindowRect gives screen coordinates, while a child window is created in client
    // coordinates.
    ScreenToClient(&place);
    m_preview = std::make_unique<Tarvel::CSlideButton>();
    if (m_preview->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place, this, IDC_PREVIEW)) {
        m_preview->SetSlideName(titleframes::GetImageDir() + L"settq.sld");
    } else {
        // The preview is optional: without it the dialog still opens.
        m_preview.reset();
        AfxMessageBox(L"创建slide失败");
    }
    auto* sizes = static_cast<CComboBox*>(GetDlgItem(IDC_SIZE));
    for (const wchar_t* name : kSizeNames) sizes->AddString(name);
    auto* styles = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE));
    for (const wchar_t* name : kStyleNames) styles->AddString(name);
    const CString path = titleframes::GetTkSetPath();
    if (path.IsEmpty() || KV::ReadTextFileToStringArray(path, m_working, true, nullptr, nullptr) != KV::FO_OK) {
        // Without the settings table there is nothing to edit. The window is gone after this call,
        // so the function must return without touching a control.
        DestroyWindow();
        CString message;
        message.Format(L"不能打开图框配置文件%s!", static_cast<const wchar_t*>(path));
        KV::MsgOk(nullptr, message);
        return TRUE;
    }
    m_saved.Copy(m_working);
    titleframes::ReadPreTq(m_choice);
    sizes->SetCurSel(m_choice.sheet >= 0 && m_choice.sheet <= kA4 ? m_choice.sheet : 2);
    CheckDlgButton(IDC_UPPER_BLOCK, m_choice.lowerBlock == 1 ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_LOWER_BLOCK, m_choice.lowerBlock == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Keeps the style of the last choice rather than that of the table's row. If the row says 0
    // and the last choice was 3, the combo box shows 3, the row in m_working becomes 3 and the
    // save button is enabled at once.
    SelectSheet(true);
    return TRUE;
}

// Finds the first row with the name, ignoring case, or -1. With duplicate names the later rows are
// never shown or changed by the dialog.
int CTkSettingDlg::RowOf(const CString& name) const {
    for (int i = 0; i < m_working.GetSize(); ++i)
        if (KV::Nth(m_working[i], 0, true).CompareNoCase(name) == 0) return i;
    return -1;
}

// Shows the row of the size now in the combo box. m_shownName changes here, so the caller must
// have stored the controls of the previous size before. If the size has no row, the controls stay
// as they are and RefreshSaveButton adds a row made from them.
void CTkSettingDlg::SelectSheet(bool keepStyle) {
    const int sheet = static_cast<CComboBox*>(GetDlgItem(IDC_SIZE))->GetCurSel();
    m_shownName = kSizeNames[sheet >= 0 && sheet <= kA4 ? sheet : 2];
    const int row = RowOf(m_shownName);
    if (row >= 0) {
        // A reference into m_working, valid for reading until RefreshSaveButton stores the row
        // again.
        const CString& line = m_working[row];
        bool ruler = titleframes::On(line, 2);
        int style = m_choice.style;
        // With keepStyle false the style comes from item 5 of the row; a text that is not a whole
        // number gives 0.
        if (!keepStyle && !KV::ReadWholeInt(KV::Nth(line, 5, true), style)) style = 0; // the settings table's row
        if (style < 0 || style > 3) style = 0;
        // Either conflict resets both settings: an A4 row with the ruler on and style 3 is shown
        // with style 0 and no ruler. The change reaches m_working through RefreshSaveButton below.
        if (sheet == kA4 && (ruler || style == 1 || style == 2)) {
            style = 0;
            ruler = false;
            KV::MsgOk(m_hWnd, L"对A4, 不支持上、下通栏图签样式, 并且不绘标尺线!");
        }
        CheckDlgButton(IDC_CENTRE, titleframes::On(line, 1) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_RULER, ruler ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_COUNTERSIGN, titleframes::On(line, 3) ? BST_CHECKED : BST_UNCHECKED);
        // Only the exact text "1" means lower left; every other text selects upper left, so one
        // radio button of the pair is always checked.
        const bool lowerLeft = KV::Nth(line, 4, true) == L"1";
        CheckDlgButton(IDC_UPPER_LEFT, lowerLeft ? BST_UNCHECKED : BST_CHECKED);
        CheckDlgButton(IDC_LOWER_LEFT, lowerLeft ? BST_CHECKED : BST_UNCHECKED);
        static_cast<CComboBox*>(GetDlgItem(IDC_STYLE))->SetCurSel(style);
    }
    EnableDependents();
    RefreshSaveButton();
}

// The corner buttons matter only with a countersign block, and the upper/lower buttons only for
// style 3, the two-block style. Disabled buttons keep their check state, which is still read when
// the settings are collected.
void CTkSettingDlg::EnableDependents() {
    const bool countersign = IsDlgButtonChecked(IDC_COUNTERSIGN) == BST_CHECKED;
    GetDlgItem(IDC_UPPER_LEFT)->EnableWindow(countersign);
    GetDlgItem(IDC_LOWER_LEFT)->EnableWindow(countersign);
    const bool pair = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE))->GetCurSel() == 3;
    GetDlgItem(IDC_UPPER_BLOCK)->EnableWindow(pair);
    GetDlgItem(IDC_LOWER_BLOCK)->EnableWindow(pair);
}

CTkSettingFile::tagTkSetting CTkSettingDlg::CollectSetting() const {
    CTkSettingFile::tagTkSetting setting;
    // Taken from m_shownName, not from the combo box: while OnSizeChanged runs, the box already
    // shows the new size but the other controls still belong to the old one.
    setting.sheetName = m_shownName;
    setting.drawCentringMarks = IsDlgButtonChecked(IDC_CENTRE) == BST_CHECKED;
    setting.drawZoneMarks = IsDlgButtonChecked(IDC_RULER) == BST_CHECKED;
    setting.insertCountersign = IsDlgButtonChecked(IDC_COUNTERSIGN) == BST_CHECKED;
    setting.countersignPosition = IsDlgButtonChecked(IDC_LOWER_LEFT) == BST_CHECKED ? 1 : 0;
    const int style = static_cast<const CComboBox*>(GetDlgItem(IDC_STYLE))->GetCurSel();
    // spareValue carries the style index. GetCurSel gives -1 with nothing selected, which becomes
    // 0.
    setting.spareValue = style >= 0 ? style : 0;
    return setting;
}

// Builds a row of ten items: 0 to 5 come from the controls, 6 to 9 have no control here and are
// copied from the existing row so that saving does not lose them.
CString CTkSettingDlg::BuildSettingRow() const {
    const CTkSettingFile::tagTkSetting s = CollectSetting();
    using titleframes::QuoteString;
    CString row = L"(" + QuoteString(s.sheetName) + L" " + QuoteString(s.drawCentringMarks ? L"1" : L"0") + L" " +
                  QuoteString(s.drawZoneMarks ? L"1" : L"0") + L" " + QuoteString(s.insertCountersign ? L"1" : L"0") +
                  L" " + QuoteString(titleframes::Number(s.countersignPosition)) + L" " +
                  QuoteString(titleframes::Number(s.spareValue));
    const int at = RowOf(m_shownName);
    // A size without a row takes drafting's default numbers.
    const CString source = at >= 0 ? m_working[at] : CTkSettingFile::FormatRow(CTkSettingFile::tagTkSetting{});
    for (int item = 6; item <= 9; ++item) row += L" " + QuoteString(KV::Nth(source, item, true));
    return row + L")";
}

// Brings m_working in line with the controls. A row that already means the same keeps its original
// text, so a switch written as "2" is not rewritten to "1" merely by being shown.
void CTkSettingDlg::StoreRow() {
    const CString row = BuildSettingRow();
    const int at = RowOf(m_shownName);
    if (at >= 0) {
        if (!titleframes::SameRow(m_working[at], row)) m_working[at] = row;
    } else {
        m_working.Add(row);
    }
}

// Rows are replaced in place or appended, never moved, so comparing m_working and m_saved index by
// index is enough. The size is compared first, which also keeps the loop from reading past the end
// of m_saved.
void CTkSettingDlg::RefreshSaveButton() {
    StoreRow();
    bool differ = m_working.GetSize() != m_saved.GetSize();
    for (int i = 0; !differ && i < m_working.GetSize(); ++i) differ = !titleframes::SameRow(m_working[i], m_saved[i]);
    GetDlgItem(IDC_SAVE)->EnableWindow(differ);
}

void CTkSettingDlg::OnSizeChanged() {
    // Must come first: it stores the controls under the old m_shownName. After SelectSheet they
    // would already show the new size, and the edits to the old one would be lost.
    StoreRow();
    SelectSheet(false);
}

// Shared by the centring box and the two corner buttons, none of which affects another control.
void CTkSettingDlg::OnCentre() {
    RefreshSaveButton();
}

void CTkSettingDlg::OnRuler() {
    if (IsDlgButtonChecked(IDC_RULER) == BST_CHECKED && m_shownName == L"A4") {
        // Unchecked before the row is stored, so a ruler on A4 never reaches m_working from here.
        CheckDlgButton(IDC_RULER, BST_UNCHECKED);
        KV::MsgOk(m_hWnd, L"A4不绘制标尺线!");
    }
    RefreshSaveButton();
}

void CTkSettingDlg::OnCountersign() {
    EnableDependents();
    RefreshSaveButton();
}

void CTkSettingDlg::OnStyleChanged() {
    auto* styles = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE));
    const int style = styles->GetCurSel();
    if (m_shownName == L"A4" && (style == 1 || style == 2)) {
        // Put back to style 0 before EnableDependents and RefreshSaveButton read the combo box.
        styles->SetCurSel(0);
        KV::MsgOk(m_hWnd, L"A4暂不支持上下通栏式!");
    }
    EnableDependents();
    RefreshSaveButton();
}

// Writes the rows of all sizes, not just the one shown. On failure m_saved stays as it was, so the
// rows still count as changed and the save button stays usable.
void CTkSettingDlg::OnSave() {
    StoreRow();
    if (KV::WriteStringArrayToTextFile(titleframes::GetTkSetPath(), m_working, false) != KV::FO_OK) {
        KV::MsgOk(m_hWnd, L"保存图框配置文件失败!");
        return;
    }
    m_saved.Copy(m_working);
    RefreshSaveButton();
}

// Derives the block name from the controls, so it must be called while the dialog still exists.
// The sheet and style indexes are cast directly, so enumTF and enumTQ must number their values in
// the order of kSizeNames and kStyleNames.
CString CTkSettingDlg::GetTitleBlockName() const {
    const CTkSettingFile::tagTkSetting s = CollectSetting();
    const int sheet = titleframes::SheetIndex(s.sheetName);
    return CKvHztk::get_tq_name(static_cast<CKvHztk::enumTF>(sheet >= 0 ? sheet : 2),
                                static_cast<CKvHztk::enumTQ>(s.spareValue),
                                IsDlgButtonChecked(IDC_UPPER_BLOCK) == BST_CHECKED);
}

// Saves both the last choice and the settings table before a block is inserted. A failure in
// either shows its message but does not stop the insertion that follows.
void CTkSettingDlg::SaveChoices() {
    const CTkSettingFile::tagTkSetting s = CollectSetting();
    const int sheet = titleframes::SheetIndex(s.sheetName);
    m_choice.sheet = sheet >= 0 ? sheet : 2;
    m_choice.style = s.spareValue;
    m_choice.lowerBlock = IsDlgButtonChecked(IDC_LOWER_BLOCK) == BST_CHECKED ? 1 : 0;
    titleframes::WritePreTq(m_choice);
    OnSave();
}

namespace {

// Inserts the block and explodes it into separate entities that the user can edit and later save
// again as a block.
void InsertAndExplode(const wchar_t* prompt, const CString& path, const CString& name, const wchar_t* closing) {
    acedPrompt(prompt);
    titleframes::InsertBlockFromFile(path, name);
    ads_name last;
    // The reference is found as the newest entity of the drawing, so nothing may be added between
    // the insertion and this call. The empty string ends the command's selection prompt.
    if (acdbEntLast(last) == RTNORM) acedCommand(RTSTR, L".explode", RTENAME, last, RTSTR, L"", RTNONE);
    acutPrintf(closing);
}

} // namespace

void CTkSettingDlg::OnHqlInsert() {
    SaveChoices();
    const CString path = CKvHztk::path_name(CKvHztk::get_hql_path(false), CKvHztk::get_hql_name());
    // Hands control from the dialog to the editor so that the user can pick a point.
    // CompleteEditorCommand must follow on every path to give it back.
    BeginEditorCommand();
    InsertAndExplode(L"\n 请在空白区域点取<会签栏>图块插入点: ", path, CKvHztk::get_hql_name(),
                     L"\n修改完成后, 用<保存会签栏>按钮更新系统.");
    CompleteEditorCommand();
}

void CTkSettingDlg::OnTqInsert() {
    SaveChoices();
    const CString name = GetTitleBlockName();
    const CString path = CKvHztk::path_name(CKvHztk::get_tq_path(false), name);
    BeginEditorCommand();
    InsertAndExplode(L"\n 请在空白区域点取<图签>图块插入点: ", path, name, L"\n 修改完成后, 用<保存图签>按钮更新系统.");
    CompleteEditorCommand();
}

// Turns the user's selection into a block and writes that block to its drawing file. The base
// point is the right end of the bounding box, at the top if upper is set, otherwise at the bottom:
// bounds 0,0 to 180,40 give 180,40 or 180,0.
void CTkSettingDlg::SaveSelectionAsBlock(const wchar_t* prompt, const wchar_t* failed, const CString& folder,
                                         const CString& name, bool upper) {
    acedPrompt(prompt);
    ads_name selection;
    // Nothing was selected or the user cancelled: there is no set to free yet. Each later exit
    // must free the selection.
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, selection) != RTNORM) return;
    double low[3] = {0, 0, 0};
    double high[3] = {0, 0, 0};
    if (KV::GetEntBound(selection, low, high) == 0) {
        acutPrintf(failed);
        acedSSFree(selection);
        return;
    }
    // The bounds are in world coordinates, while points given to a command are read in the current
    // UCS.
    const AcGePoint3d corner = KV::wcs2ucsPt3(AcGePoint3d(high[0], upper ? high[1] : low[1], 0.0));
    const double base[3] = {corner.x, corner.y, corner.z};
    // The block command asks before redefining an existing name. The "y" must be passed exactly in
    // that case; otherwise it would be taken as the answer to another prompt.
    resbuf* existing = acdbTblSearch(L"BLOCK", name, 0);
    if (existing != nullptr) {
        acutRelRb(existing);
        acedCommand(RTSTR, L".block", RTSTR, static_cast<const wchar_t*>(name), RTSTR, L"y", RT3DPOINT, base,
                    RTPICKS, selection, RTSTR, L"", RTNONE);
    } else {
        acedCommand(RTSTR, L".block", RTSTR, static_cast<const wchar_t*>(name), RT3DPOINT, base, RTPICKS, selection,
                    RTSTR, L"", RTNONE);
    }
    const CString path = folder + name + L".dwg";
    // The same applies to an existing file, whose overwrite prompt needs its own "y". The file is
    // written from the block definition, so the block command has to come first.
    if (PathFileExists(path)) {
        acedCommand(RTSTR, L".wblock", RTSTR, static_cast<const wchar_t*>(path), RTSTR, L"y", RTSTR,
                    static_cast<const wchar_t*>(name), RTNONE);
    } else {
        acedCommand(RTSTR, L".wblock", RTSTR, static_cast<const wchar_t*>(path), RTSTR,
                    static_cast<const wchar_t*>(name), RTNONE);
    }
    acedSSFree(selection);
}

void CTkSettingDlg::OnHqlSave() {
    // Ends the modal state before the selection in the drawing; the handler still runs to its end.
    // IDOK makes SetTitleframesFn open the dialog again.
    EndDialog(IDOK);
    SaveSelectionAsBlock(L"\n 请选择要保存的会签栏: ", L"\n Tarvel提示: 求取左下角点和右上角点失败!",
                         CKvHztk::get_hql_path(false), CKvHztk::get_hql_name(), true);
}

void CTkSettingDlg::OnTqSave() {
    const int style = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE))->GetCurSel();
    // The upper full-width style and the upper block of the pair take the top right corner as base
    // point; the other styles and the lower block take the bottom right one.
    const bool upper = style == 2 || (style == 3 && IsDlgButtonChecked(IDC_UPPER_BLOCK) == BST_CHECKED);
    // Style, position and name are all read before EndDialog, while the controls still hold the
    // user's choice.
    const CString name = GetTitleBlockName();
    EndDialog(IDOK);
    SaveSelectionAsBlock(L"\n 请选择要保存的图签: ", L"\n 错误: 求取左下角点和右上角点失败!",
                         CKvHztk::get_tq_path(false), name, upper);
}

namespace {

// The file `from` as the whole new `to` (base/atomicfile.h); false, `to`
// kept, when `from` cannot be read or `to` not written.
bool CopyFileWhole(const CString& from, const CString& to) {
    const std::string source = platform::MapPath(from.GetString());
    const std::string target = platform::MapPath(to.GetString());
    if (source.empty() || target.empty()) return false;
    std::ifstream in(source, std::ios::binary);
    if (!in) return false;
    // The source is read completely before the target is touched, so an unreadable source cannot
    // damage the target.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    return platform::ReplaceFileContents(target, bytes);
}

} // namespace

// Restores the file of the block selected in the dialog, using the same name in both folders. A
// definition already loaded in the drawing does not change until the block is inserted from the
// file again.
void CTkSettingDlg::OnTqDefault() {
    const CString name = GetTitleBlockName();
    const CString from = CKvHztk::get_tq_path(true) + name + L".dwg";
    const CString to = CKvHztk::get_tq_path(false) + name + L".dwg";
    // The shipped drawing replaces the user's as a whole: a failed copy keeps it.
    const bool copied = CopyFileWhole(from, to);
    KV::MsgOk(m_hWnd, copied ? L"图签恢复成功!" : L"图签恢复失败!");
}
