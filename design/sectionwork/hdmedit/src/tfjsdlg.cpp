// The earthwork results dialog: the stake list, one stake's areas with
// their sums, the totals by average end areas, and the results read and
// saved through the earthwork file.
#include "sectionwork/hdmedit/tfjsdlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/projmanager.h"
#include "setupdesk/project/kvproject.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"

#include <cwchar>

namespace {

constexpr const wchar_t* kTfjsFilter = L"土方计算结果数据文件(*.ewk)|*.ewk|Excel文件(*.xls)|*.xls|";
// Clearing areas below this count as none.
constexpr double kTfjsClearTol = 0.00001;

// A record value: four decimals, then every trailing '0' removed (the point
// stays).
CString TfjsValueText(double value) {
    CString text;
    text.Format(L"%.4f", value);
    // 12.5 is formatted as 12.5000 and shown as "12.5"; 3 becomes "3." and 0 becomes "0.". Because
    // the point stops the trimming, the zeros of 100 are not lost.
    text.TrimRight(L'0');
    return text;
}

CString TfjsTotalText(double value) {
    CString text;
    text.Format(L"%.4f", value);
    return text;
}

// A field's number as the dialog holds it (written by TfjsValueText, an edit
// read by the typed rule first); 0 for an empty one.
double TfjsNumber(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

// The list entry's own text carries the mark: FillStakeList and OnExclude put " * " in front,
// which places the star at index 1. The length test comes first, so that a shorter text is not
// indexed past its end.
bool TfjsLeftOut(const CString& entry) {
    return entry.GetLength() > 1 && entry[1] == L'*';
}

platform::DialogRect TfjsRect(int x, int y, int w, int h) {
    return {static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)};
}

platform::ResourceTable TfjsTemplate() {
    platform::DialogTemplate d{.id = CTfjsDlg::IDD,
                               .caption = L"道路土方计算结果",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 189, 243},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kGroup;
    auto text = [&d](const wchar_t* caption, int x, int y, int w) {
        d.controls.push_back({0xFFFF, L"Static", caption, kChild, TfjsRect(x, y, w, 8)});
    };
    auto button = [&d](UINT id, const wchar_t* caption, int x, int y) {
        d.controls.push_back({id, L"Button", caption, kButton, TfjsRect(x, y, 50, 14)});
    };
    d.controls.push_back({0xFFFF, L"Button", L"单桩填挖面积修改", kGroup, {5, 3, 179, 150}});
    d.controls.push_back({CTfjsDlg::IDC_TFJS_STAKES,
                          L"ListBox",
                          L"",
                          kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL,
                          {10, 14, 60, 134}});
    text(L"土方类别", 74, 14, 34);
    text(L"填方面积", 110, 14, 34);
    text(L"挖方面积", 146, 14, 34);
    const wchar_t* rows[7] = {L"快车道", L"慢车道", L"绿化带", L"人行道", L"路  肩", L"边  坡", L"本桩合计"};
    for (int i = 0; i < 7; ++i) {
        const int y = 26 + i * 16;
        text(rows[i], 74, y + 2, 34);
        // The first six rows are the editable classes and the seventh, at y 122, is the read-only
        // sum. Row i must correspond to index i of the id tables and so to index i of a record's
        // area arrays.
        const UINT fill = i < 6 ? CTfjsDlg::kFillEdits[i] : CTfjsDlg::IDC_TFJS_FILL_SUM;
        const UINT cut = i < 6 ? CTfjsDlg::kCutEdits[i] : CTfjsDlg::IDC_TFJS_CUT_SUM;
        const DWORD style = i < 6 ? kEdit : kEdit | ES_READONLY;
        d.controls.push_back({fill, L"Edit", L"", style, TfjsRect(110, y, 34, 13)});
        d.controls.push_back({cut, L"Edit", L"", style, TfjsRect(146, y, 34, 13)});
    }
    text(L"清表面积(挖方部分)", 10, 158, 80);
    d.controls.push_back({CTfjsDlg::IDC_TFJS_CLEAR_CUT, L"Edit", L"", kEdit, {92, 156, 40, 13}});
    text(L"清表面积(填方部分)", 10, 174, 80);
    d.controls.push_back({CTfjsDlg::IDC_TFJS_CLEAR_FILL, L"Edit", L"", kEdit, {92, 172, 40, 13}});
    button(CTfjsDlg::IDC_TFJS_EXCLUDE, L"扣除一段", 136, 156);
    button(CTfjsDlg::IDC_TFJS_RESTORE, L"恢复统计", 136, 172);
    button(CTfjsDlg::IDC_TFJS_CONFIRM, L"确认修改", 136, 188);
    d.controls.push_back({0xFFFF, L"Button", L"总土方量", kGroup, {5, 188, 128, 34}});
    const struct {
        UINT id;
        const wchar_t* caption;
        int x, y;
    } totals[] = {{CTfjsDlg::IDC_TFJS_TOTAL_FILL, L"总填方", 8, 198},
                  {CTfjsDlg::IDC_TFJS_TOTAL_CUT, L"总挖方", 70, 198},
                  {CTfjsDlg::IDC_TFJS_TOTAL_CLEAR_CUT, L"清表总挖方(挖方段)", 8, 210},
                  {CTfjsDlg::IDC_TFJS_TOTAL_CLEAR_FILL, L"清表总挖方(填方段)", 70, 210}};
    for (const auto& t : totals) {
        text(t.caption, t.x, t.y, 28);
        d.controls.push_back({t.id, L"Edit", L"", kEdit | ES_READONLY, TfjsRect(t.x + 28, t.y - 2, 30, 12)});
    }
    button(CTfjsDlg::IDC_TFJS_OPEN, L"打开文件", 10, 226);
    button(CTfjsDlg::IDC_TFJS_SAVE, L"保存结果", 70, 226);
    button(IDCANCEL, L"退 出", 130, 226);
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kTfjsResources(TfjsTemplate());

} // namespace

// The ids have gaps, so they are listed rather than computed. Literal values make these tables
// constant-initialised, which matters because TfjsTemplate reads them while kTfjsResources above
// is being initialised; values computed at run time would still be zero then.
const int CTfjsDlg::kFillEdits[6] = {408, 410, 412, 417, 419, 421};
const int CTfjsDlg::kCutEdits[6] = {409, 411, 414, 418, 420, 422};

IMPLEMENT_DYNAMIC(CTfjsDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CTfjsDlg, CAcUiDialog)
ON_LBN_SELCHANGE(CTfjsDlg::IDC_TFJS_STAKES, &CTfjsDlg::OnStakeChanged)
ON_CONTROL_RANGE(EN_CHANGE, CTfjsDlg::IDC_TFJS_FIRST_AREA, CTfjsDlg::IDC_TFJS_LAST_AREA, &CTfjsDlg::OnAreaChanged)
ON_BN_CLICKED(CTfjsDlg::IDC_TFJS_EXCLUDE, &CTfjsDlg::OnExclude)
ON_BN_CLICKED(CTfjsDlg::IDC_TFJS_RESTORE, &CTfjsDlg::OnRestore)
ON_BN_CLICKED(CTfjsDlg::IDC_TFJS_CONFIRM, &CTfjsDlg::OnConfirm)
ON_BN_CLICKED(CTfjsDlg::IDC_TFJS_SAVE, &CTfjsDlg::OnSave)
ON_BN_CLICKED(CTfjsDlg::IDC_TFJS_OPEN, &CTfjsDlg::OnOpenFile)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CTfjsDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CTfjsDlg::CTfjsDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kTfjsResources.Module()) {}

CTfjsDlg::~CTfjsDlg() = default;

void CTfjsDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TFJS_STAKES, m_listStakes);
    // Moves text, not numbers, so an edit with bad input still gets through here; the numbers are
    // checked in OnAreaChanged and OnConfirm.
    for (int i = 0; i < 6; ++i) {
        DDX_Text(dx, kFillEdits[i], m_strFill[i]);
        DDX_Text(dx, kCutEdits[i], m_strCut[i]);
    }
    DDX_Text(dx, IDC_TFJS_FILL_SUM, m_strFillSum);
    DDX_Text(dx, IDC_TFJS_CUT_SUM, m_strCutSum);
    DDX_Text(dx, IDC_TFJS_CLEAR_CUT, m_strClearCut);
    DDX_Text(dx, IDC_TFJS_CLEAR_FILL, m_strClearFill);
    DDX_Text(dx, IDC_TFJS_TOTAL_FILL, m_strTotalFill);
    DDX_Text(dx, IDC_TFJS_TOTAL_CUT, m_strTotalCut);
    DDX_Text(dx, IDC_TFJS_TOTAL_CLEAR_CUT, m_strTotalClearCut);
    DDX_Text(dx, IDC_TFJS_TOTAL_CLEAR_FILL, m_strTotalClearFill);
}

void CTfjsDlg::ShowValues() {
    // Writing the edits raises EN_CHANGE, and the flag makes OnAreaChanged ignore it; without it,
    // showing a record would be taken for typing and run the sums again. The earlier value is put
    // back rather than false, so that a call made while the flag is already set leaves it set.
    const bool showing = m_bShowing;
    m_bShowing = true;
    UpdateData(FALSE);
    m_bShowing = showing;
}

int CTfjsDlg::CurrentEntry() const {
    // The list allows several selected entries, so the caret, not the selection, decides which
    // stake the edits show and OnConfirm changes.
    return m_listStakes.GetCaretIndex();
}

BOOL CTfjsDlg::OnInitDialog() {
    m_bShowing = true; // the edits' first texts are no typing
    CAcUiDialog::OnInitDialog();
    m_bShowing = false;
    if (FillStakeList()) ShowRecord(0);
    ShowValues();
    if (m_nLoadAtStart != 0) {
        LoadFile(m_strLoadPath);
        if (m_nLoadResult == -1) {
            // Marked as saved so that the close passes OnCancel without a question. The message is
            // posted because the dialog is still being set up here, and it is handled once the
            // message loop runs.
            m_bSaved = TRUE;
            PostMessage(WM_CLOSE);
            return TRUE;
        }
    }
    CalcTotals();
    return TRUE;
}

void CTfjsDlg::TakeRecords(const HDM::CEwkDataArray& records, const CString& path) {
    m_records.Copy(records);
    CString stakeCode;
    // The stake code comes from the file's path if GetStakeCode finds one, else from the main
    // stake. m_BC must have it before FillStakeList, whose entry texts are converted through m_BC.
    if (!CProjManager::GetStakeCode(path, stakeCode)) DL::GetMainStake(stakeCode);
    m_strStakeCode = stakeCode;
    m_BC.SetStakeCode(stakeCode);
    if (FillStakeList()) ShowRecord(0);
}

void CTfjsDlg::LoadFile(const CString& path) {
    // Read aside: a spreadsheet's records are appended by the reader.
    HDM::CEwkDataArray read;
    if (!HDM::ReadEwkFile(path, read)) {
        m_nLoadResult = -1;
        return;
    }
    TakeRecords(read, path);
    m_bSaved = TRUE;
    ShowValues();
    m_nLoadResult = 0;
}

bool CTfjsDlg::FillStakeList() {
    m_listStakes.ResetContent();
    for (INT_PTR i = 0; i < m_records.GetSize(); ++i) {
        // Entry i belongs to record i throughout the dialog; OnExclude, OnRestore and OnConfirm
        // use one index for both, so no entry may be skipped or sorted.
        CString text = DL::SetBCStakePrec(m_BC.GetBCStake(m_records[i].m_dStake, false), -1, false);
        if (!m_records[i].m_bValid) text = L" * " + text;
        m_listStakes.AddString(text);
    }
    if (m_records.IsEmpty()) return false;
    m_listStakes.SetFocus();
    // In a multiple-selection list -1 addresses every entry, which clears the selection before the
    // first is chosen. The caret is set as well because CurrentEntry reads it.
    m_listStakes.SetSel(-1, FALSE);
    m_listStakes.SetSel(0, TRUE);
    m_listStakes.SetCaretIndex(0);
    return true;
}

void CTfjsDlg::ShowRecord(int index) {
    if (index < 0 || index >= m_records.GetSize()) return;
    // Fills the text members only; the caller must follow with ShowValues for the edits to change.
    // The sums add the unrounded areas, so they may differ in the last digit from a sum of the
    // shown texts, which is what OnAreaChanged adds up after typing.
    const HDM::CEwkData& record = m_records[index];
    double fill = 0, cut = 0;
    for (int i = 0; i < 6; ++i) {
        m_strFill[i] = TfjsValueText(record.m_dFillArea[i]);
        m_strCut[i] = TfjsValueText(record.m_dCutArea[i]);
        fill += record.m_dFillArea[i];
        cut += record.m_dCutArea[i];
    }
    m_strFillSum = TfjsValueText(fill);
    m_strCutSum = TfjsValueText(cut);
    m_strClearCut = TfjsValueText(record.m_dClearCut);
    m_strClearFill = TfjsValueText(record.m_dClearFill);
}

void CTfjsDlg::CalcTotals() {
    double fill = 0, cut = 0, clearCut = 0, clearFill = 0;
    // Average end areas: for neighbours 20 apart with fill areas of 10 and 30 in all, fillSum is
    // 40 and the volume 40 * 20 / 2 = 400. Fewer than two records give no interval and totals of
    // 0.0000.
    for (INT_PTR i = 0; i + 1 < m_records.GetSize(); ++i) {
        const HDM::CEwkData& a = m_records[i];
        const HDM::CEwkData& b = m_records[i + 1];
        // An interval drops out only if both of its ends are left out; one excluded stake between
        // two counted ones changes nothing, so taking out a stretch needs at least two
        // neighbouring stakes excluded.
        if (!a.m_bValid && !b.m_bValid) continue;
        const double length = b.m_dStake - a.m_dStake;
        double fillSum = 0, cutSum = 0;
        for (int k = 0; k < 6; ++k) {
            fillSum += a.m_dFillArea[k] + b.m_dFillArea[k];
            cutSum += a.m_dCutArea[k] + b.m_dCutArea[k];
        }
        fill += fillSum * length / 2;
        cut += cutSum * length / 2;
        // Clearing counts only where both ends have it: areas of 4 and 0 add nothing, while 4 and
        // 6 over a length of 20 add 100.
        if (!KV::IsDoubleEQ(a.m_dClearCut, 0, kTfjsClearTol) && !KV::IsDoubleEQ(b.m_dClearCut, 0, kTfjsClearTol))
            clearCut += (a.m_dClearCut + b.m_dClearCut) * 0.5 * length;
        if (!KV::IsDoubleEQ(a.m_dClearFill, 0, kTfjsClearTol) && !KV::IsDoubleEQ(b.m_dClearFill, 0, kTfjsClearTol))
            clearFill += (a.m_dClearFill + b.m_dClearFill) * 0.5 * length;
    }
    m_strTotalFill = TfjsTotalText(fill);
    m_strTotalCut = TfjsTotalText(cut);
    m_strTotalClearCut = TfjsTotalText(clearCut);
    m_strTotalClearFill = TfjsTotalText(clearFill);
    ShowValues();
}

void CTfjsDlg::OnStakeChanged() {
    ShowRecord(CurrentEntry());
    ShowValues();
}

void CTfjsDlg::OnAreaChanged(UINT id) {
    if (m_bShowing) return;
    const CString* column = nullptr;
    CString* sum = nullptr;
    for (int i = 0; i < 6; ++i) {
        if (static_cast<int>(id) == kFillEdits[i]) {
            column = m_strFill;
            sum = &m_strFillSum;
        } else if (static_cast<int>(id) == kCutEdits[i]) {
            column = m_strCut;
            sum = &m_strCutSum;
        }
    }
    // Ids inside the message range that are in neither table leave column null and are ignored.
    if (column == nullptr) return;
    // All texts are read into the members first because the sum covers the whole column, not just
    // the field typed in, and ShowValues would otherwise put the old text back over the typing.
    UpdateData(TRUE);
    CString changed;
    if (CWnd* edit = GetDlgItem(static_cast<int>(id))) edit->GetWindowText(changed);
    double typed = 0;
    if (!ui::ReadTypedNumber(changed, typed)) {
        KV::MsgOk(GetSafeHwnd(), L"填挖面积必须是合法的实数!");
        return;
    }
    double total = 0;
    for (int i = 0; i < 6; ++i)
        total += TfjsNumber(column[i]);
    *sum = TfjsValueText(total);
    ShowValues();
}

void CTfjsDlg::OnOK() {
    // Enter does nothing.
}

void CTfjsDlg::OnConfirm() {
    UpdateData(TRUE);
    const int index = CurrentEntry();
    if (index < 0 || index >= m_records.GetSize()) return;
    // Every area typed must be a number before any is taken.
    double typed = 0;
    for (int i = 0; i < 6; ++i)
        if (!ui::FieldNumber(this, kFillEdits[i], typed) || !ui::FieldNumber(this, kCutEdits[i], typed)) return;
    if (!ui::FieldNumber(this, IDC_TFJS_CLEAR_CUT, typed) || !ui::FieldNumber(this, IDC_TFJS_CLEAR_FILL, typed))
        return;
    CString entry;
    m_listStakes.GetText(index, entry);
    // Only the edited fields: the record's further quantities stay.
    HDM::CEwkData& record = m_records[index];
    // The mark in the list decides whether the stake counts, and only the caret's stake is
    // written, even if several are selected.
    record.m_bValid = !TfjsLeftOut(entry);
    for (int i = 0; i < 6; ++i) {
        record.m_dFillArea[i] = TfjsNumber(m_strFill[i]);
        record.m_dCutArea[i] = TfjsNumber(m_strCut[i]);
    }
    record.m_dClearCut = TfjsNumber(m_strClearCut);
    record.m_dClearFill = TfjsNumber(m_strClearFill);
    m_bSaved = FALSE;
    CalcTotals();
}

void CTfjsDlg::OnExclude() {
    for (int i = 0; i < m_listStakes.GetCount() && i < m_records.GetSize(); ++i) {
        if (m_listStakes.GetSel(i) <= 0) continue;
        CString entry;
        m_listStakes.GetText(i, entry);
        if (TfjsLeftOut(entry)) continue;
        m_records[i].m_bValid = false;
        // The text of a list entry cannot be changed in place, so it is deleted and inserted at
        // the same index, which keeps entry and record paired. The new entry comes unselected and
        // is selected again, so that a following OnRestore acts on the same stakes.
        m_listStakes.DeleteString(i);
        m_listStakes.InsertString(i, L" * " + entry);
        m_listStakes.SetSel(i, TRUE);
        m_bSaved = FALSE;
    }
    CalcTotals();
}

void CTfjsDlg::OnRestore() {
    for (int i = 0; i < m_listStakes.GetCount() && i < m_records.GetSize(); ++i) {
        if (m_listStakes.GetSel(i) <= 0) continue;
        CString entry;
        m_listStakes.GetText(i, entry);
        if (!TfjsLeftOut(entry)) continue;
        m_records[i].m_bValid = true;
        // Takes out every space and star, not only the leading mark: " * K1+020" becomes "K1+020".
        entry.Remove(L' ');
        entry.Remove(L'*');
        m_listStakes.DeleteString(i);
        m_listStakes.InsertString(i, entry);
        m_listStakes.SetSel(i, TRUE);
        m_bSaved = FALSE;
    }
    CalcTotals();
}

bool CTfjsDlg::SaveResult() {
    // A false result means only that the file could not be written. Nothing to save and a
    // cancelled file dialog both give true, the latter with m_bSaved still FALSE.
    if (m_bSaved) return true;
    CString stakeCode = m_strStakeCode;
    if (stakeCode.IsEmpty()) DL::GetMainStake(stakeCode);
    CString proposed;
    if (!stakeCode.IsEmpty()) CProjManager::GetFilePath(CProjManager::eEwk, stakeCode, proposed, false);
    CFileDialog dialog(FALSE, L"ewk", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kTfjsFilter, this);
    // m_ofn keeps just the pointer, so folder has to live until DoModal returns. Without
    // application info it is an empty text rather than a null pointer.
    const CString folder = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return true;
    const CString path = dialog.GetPathName();
    if (!HDM::WriteEwkFile(path, m_records)) return false;
    // The path is recorded for the stake code only where FileExist reports no earthwork file yet,
    // so saving a copy elsewhere leaves an existing entry alone.
    if (!stakeCode.IsEmpty() && !CProjManager::FileExist(CProjManager::eEwk, stakeCode))
        CProjManager::SetFilePath(CProjManager::eEwk, stakeCode, path);
    DL::AddToProject(path);
    m_bSaved = TRUE;
    return true;
}

void CTfjsDlg::OnSave() {
    SaveResult();
}

void CTfjsDlg::OnOpenFile() {
    if (!m_records.IsEmpty() && !m_bSaved && KV::MsgYesNo(GetSafeHwnd(), L"是否保存原有数据？", true))
        SaveResult();
    CFileDialog dialog(TRUE, L"ewk", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kTfjsFilter, this);
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    HDM::CEwkDataArray read;
    if (!HDM::ReadEwkFile(path, read)) return;
    TakeRecords(read, path);
    // Unlike records loaded by LoadFile, these count as unsaved, so OnCancel will ask about them
    // even without an edit.
    m_bSaved = FALSE;
    ShowValues();
    CalcTotals();
}

void CTfjsDlg::OnCancel() {
    // A write that failed keeps the dialog and its edits.
    if (!m_bSaved && KV::MsgYesNo(GetSafeHwnd(), L"修改数据尚未保存，保存吗?", true) && !SaveResult()) return;
    CAcUiDialog::OnCancel();
}

LRESULT CTfjsDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // TRUE tells AutoCAD to leave the keyboard focus with the dialog, so typing in the edits is
    // not pulled away to the drawing window.
    return TRUE;
}
