// The soil and rock proportion list of the subgrade earthwork dialogs.
#include "schedules/generators/proportionlist.h"

#include "schedules/generators/soilfactordlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"
#include "roadstore/htmlview.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "commonkit/fileutil.h"

#include "ui/commdlg.h"
#include "ui/menu.h"
#include "win/msgbox.h"
#include "win/window.h"

#include <cmath>

namespace schedules {
namespace {

constexpr DWORD kProportionListStyle = 5;
constexpr const wchar_t* kProportionCaption = L"Tarvel提示";
constexpr const wchar_t* kProportionLibraryFile = L"ljtsfjsb.dat";
constexpr const wchar_t* kProportionFilter = L"土石方配比文件 (*.ljtsf)|*.ljtsf||";
constexpr int kProportionTipTime = 4000;

constexpr const wchar_t* kProportionColumns[kProportionCells] = {
    L" 起点",          L" 终点",          L"土Ⅰ(%)",         L"土Ⅱ(%)",         L"土Ⅲ(%)",
    L"石Ⅳ(%)",         L"石Ⅴ(%)",         L"石Ⅵ(%)",         L"土Ⅰ利用率(%)", L"土Ⅱ利用率(%)",
    L"土Ⅲ利用率(%)", L"石Ⅳ利用率(%)", L"石Ⅴ利用率(%)", L"石Ⅵ利用率(%)"};

} // namespace

CProportionList::CProportionList(CWnd& dialog, CKVListCtrl& list, const CBrokenChain& chain)
    : m_dialog(dialog), m_list(list), m_chain(chain) {}

CString CProportionList::LibraryPath() {
    if (g_pVorlAppInfo == nullptr) return CString();
    CString folder = g_pVorlAppInfo->UserSettingsDir();
    if (folder.IsEmpty()) return CString();
    folder.TrimRight(L'\\');
    return folder + L"\\" + kProportionLibraryFile;
}

CString CProportionList::StakeText(double stake) const {
    return DL::SetBCStakePrec(m_chain.GetBCStake(stake, false), -1, false);
}

void CProportionList::SetUp() {
    m_list.SetKVListCtrlStyle(kProportionListStyle);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    for (int c = 0; c < kProportionCells; ++c)
        m_list.InsertColumn(c, kProportionColumns[c], LVCFMT_LEFT, c < 2 ? 65 : c < 8 ? 57 : 93);
    const CString library = LibraryPath();
    if (!library.IsEmpty()) m_library.Read(library);
}

std::vector<ProportionRow> CProportionList::Rows() const {
    std::vector<ProportionRow> rows;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        ProportionRow row;
        for (int c = 0; c < kProportionCells; ++c)
            row[c] = m_list.GetItemText(i, c);
        rows.push_back(row);
    }
    return rows;
}

void CProportionList::Show(const std::vector<ProportionRow>& rows) {
    m_list.DeleteAllItems();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int item = m_list.InsertItem(static_cast<int>(i), rows[i][0]);
        for (int c = 1; c < kProportionCells; ++c)
            m_list.SetItemText(item, c, rows[i][c]);
    }
}

void CProportionList::LoadFile(const CString& path) {
    std::vector<ProportionRow> rows;
    if (!ReadProportionFile(path, rows)) {
        m_dialog.MessageBox(L"读取文件：" + path + L"失败。", kProportionCaption, MB_ICONERROR);
        return; // the rows shown stay
    }
    Show(rows);
}

void CProportionList::AddRow(double first, double last) {
    const int count = m_list.GetItemCount();
    const CString start = count > 0 ? m_list.GetItemText(count - 1, 1) : StakeText(first);
    const int row = m_list.InsertItem(count, start);
    m_list.SetItemText(row, 1, StakeText(last));
    for (int c = 8; c < kProportionCells; ++c)
        m_list.SetItemText(row, c, L"100");
}

void CProportionList::DeleteSelected(bool tell) {
    if (tell && m_list.GetSelectedCount() == 0) {
        m_dialog.MessageBox(L"操作错误：没有选择需要删除的行。", kProportionCaption, MB_ICONERROR);
        return;
    }
    m_list.DelItem(-1);
}

void CProportionList::BeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || column < 0 || column >= kProportionCells) return;
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, m_list.GetItemText(row, column));
    if (edit == nullptr) return;
    if (column >= 2) edit->SetInputFloat(0, 0, 100, 1, 1, nullptr);
    edit->SetSel(0, -1);
}

void CProportionList::EndEdit(NMHDR* header, LRESULT* result, double first, double last) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || column < 0 || column >= kProportionCells ||
        info->item.pszText == nullptr)
        return;
    CString text = info->item.pszText;
    const CString old = m_list.GetItemText(row, column);
    if (text.CompareNoCase(old) == 0) return;
    if (column < 2) {
        double station = 0;
        if (!m_chain.IsHaveStake(text) || !m_chain.GetRealStake(text, station, true)) return;
        double before = 0;
        if (!old.IsEmpty() && m_chain.GetRealStake(old, before, true) &&
            std::fabs(station - before) < DL::GetDoublePrec(-1))
            return; // the same stake written otherwise
        station = std::fmin(std::fmax(station, first), last);
        text = StakeText(station);
    }
    m_list.SetItemText(row, column, text);
}

bool CProportionList::SetsMenu(CMenu& menu) const {
    if (!menu.CreatePopupMenu()) return false;
    bool any = false;
    CStringArray words;
    unsigned command = kFirstSetCommand;
    for (INT_PTR line = 1; line < m_library.Lines().GetSize() && command <= kLastSetCommand; ++line) {
        if (!m_library.SetWords(line, words)) continue;
        CString text;
        for (INT_PTR k = 0; k < words.GetSize(); ++k)
            text += L"  " + words[k];
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(command++), text);
        any = true;
    }
    return any;
}

void CProportionList::ExtendContextMenu(CMenu& popup) const {
    CMenu sets;
    if (SetsMenu(sets)) popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sets.Detach()), L"选择配比");
    popup.AppendMenu(MF_STRING, kAddToLibraryCommand, L"添加到配比");
    if (m_list.GetSelectedCount() == 0) popup.EnableMenuItem(kDeleteRowCommand, MF_BYCOMMAND | MF_GRAYED);
}

void CProportionList::ApplySet(unsigned command) {
    // The command's set: the valid sets are numbered from the first command.
    CStringArray words;
    unsigned next = kFirstSetCommand;
    bool found = false;
    for (INT_PTR line = 1; line < m_library.Lines().GetSize() && next <= command; ++line) {
        if (!m_library.SetWords(line, words)) continue;
        found = next++ == command;
    }
    if (!found) return;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) {
        const int row = m_list.GetNextSelectedItem(position);
        for (int k = 0; k < 6; ++k)
            m_list.SetItemText(row, 2 + k, words[k]);
    }
}

void CProportionList::AddSelectedToLibrary() {
    if (m_list.GetSelectedCount() == 0) {
        DL::ShowToolTip(&m_list, kProportionCaption, L"列表中没有选中项", MB_ICONINFORMATION, kProportionTipTime);
        return;
    }
    const std::vector<ProportionRow> rows = Rows();
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) {
        const int row = m_list.GetNextSelectedItem(position);
        if (m_library.Add(rows[static_cast<std::size_t>(row)]) == CProportionLibrary::kNotHundred) {
            m_dialog.MessageBox(L"配比和不等于100", kProportionCaption, MB_ICONERROR);
            return;
        }
    }
}

void CProportionList::ShowSetsAtCursor() {
    CMenu sets;
    if (m_library.Lines().GetSize() < 2 || !SetsMenu(sets)) {
        DL::ShowToolTip(&m_list, kProportionCaption, L"没有找到配比记录，请先添加配比", MB_ICONINFORMATION,
                        kProportionTipTime);
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    sets.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, &m_dialog);
}

void CProportionList::OpenFile(const CString& folder) {
    CFileDialog dialog(TRUE, L"ljtsf", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                       kProportionFilter, &m_dialog);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    if (KV::IsExist(path)) LoadFile(path);
}

void CProportionList::SaveFile(const CString& folder, const CString& stakeCode) {
    CFileDialog dialog(FALSE, L"ljtsf", stakeCode, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                       kProportionFilter, &m_dialog);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    if (!WriteProportionFile(path, Rows()))
        m_dialog.MessageBox(L"写入文件：" + path + L"失败。", kProportionCaption, MB_ICONERROR);
}

void CProportionList::EditFactors(SoilFactor& factors) {
    CSoilFactorDlg dialog(&m_dialog);
    dialog.m_factors = factors;
    if (dialog.DoModal() != IDOK) return;
    factors = dialog.m_factors;
    WriteSoilFactors(factors);
}

void CProportionList::WriteLibrary() const {
    const CString path = LibraryPath();
    if (path.IsEmpty() || !m_library.Writable()) return;
    const CString message = L"提示：写入文件：" + path +
                            L"时发生错误。\n\n解决方法：\n1、请检查该文件是否处于打开状态。2、请检查磁盘上是否有足够的"
                            L"空间或者您有足够的权限。";
    while (!m_library.Write(path) && ::MessageBox(nullptr, message, L"", MB_RETRYCANCEL | MB_ICONERROR) == IDRETRY) {
    }
}

} // namespace schedules
