// The sheet-name chooser and its history file.
#include "titleframes/chooser/papername.h"

#include "titleframes/env/softrel.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "win/msgbox.h"

#include <utility>

namespace {

// Keeps two parallel lists while the dialog is open: the list box with the plain names and m_lines
// with their history lines, in the same order, so that one index serves both. Opening fills both
// from the project's file. Adding or deleting changes both and rewrites the file at once, so a
// later cancel does not take the change back. OK copies the selected name into chosenName, to be
// read once DoModal has returned IDOK.
constexpr const wchar_t* kHistoryFile = L"papernamehistory.dat";

platform::ResourceTable Templates() {
    using namespace platform::dialogstyle;
    using Dlg = dlg_PaperNameEdit;
    platform::DialogTemplate names{.id = Dlg::IDD,
                                   .caption = L"选择图纸名称",
                                   .style = kModal,
                                   .rect = {0, 0, 200, 160},
                                   .fontName = L"宋体",
                                   .fontSize = 9};
    auto& c = names.controls;
    // LBS_SORT must stay out of this style: a sorted list would put new names in the middle, while
    // m_lines takes them at its end, and OnDelete would then remove the wrong line. LBS_NOTIFY
    // makes the list box report the double click.
    c.push_back({Dlg::IDC_NAMES, L"ListBox", L"", kChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, {7, 7, 130, 120}});
    c.push_back({Dlg::IDC_NEW_NAME, L"Edit", L"", kEdit, {7, 135, 130, 14}});
    c.push_back({Dlg::IDC_ADD, L"Button", L"增加(&A)", kButton, {143, 7, 50, 14}});
    c.push_back({Dlg::IDC_DELETE, L"Button", L"删除(&D)", kButton, {143, 27, 50, 14}});
    c.push_back({IDOK, L"Button", L"确定(&O)", kButton | BS_DEFPUSHBUTTON, {143, 115, 50, 14}});
    c.push_back({IDCANCEL, L"Button", L"取消(&C)", kButton, {143, 135, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(names));
    return table;
}

const platform::ResourceRegistration kResources(Templates());

} // namespace

namespace titleframes {

CString PaperNameLine(const CString& name) {
    return L"(" + QuoteEscaped(name) + L")";
}

CString PaperNameOf(const CString& line) {
    return FirstQuoted(line);
}

} // namespace titleframes

BEGIN_MESSAGE_MAP(dlg_PaperNameEdit, CAcUiDialog)
ON_BN_CLICKED(dlg_PaperNameEdit::IDC_ADD, &dlg_PaperNameEdit::OnAdd)
ON_BN_CLICKED(dlg_PaperNameEdit::IDC_DELETE, &dlg_PaperNameEdit::OnDelete)
ON_LBN_DBLCLK(dlg_PaperNameEdit::IDC_NAMES, &dlg_PaperNameEdit::OnDoubleClick)
END_MESSAGE_MAP()

dlg_PaperNameEdit::dlg_PaperNameEdit(CWnd* parent) : CAcUiDialog(IDD, parent, kResources.Module()) {}

dlg_PaperNameEdit::~dlg_PaperNameEdit() = default;

BOOL dlg_PaperNameEdit::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    const CString path = titleframes::ProjectFile(kHistoryFile);
    if (path.IsEmpty() || KV::ReadTextFileToStringArray(path, m_lines, true, nullptr, nullptr) != KV::FO_OK)
        m_lines.RemoveAll();
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_NAMES));
    // Each line gives one entry, an empty one if it has no quoted item; skipping such a line would
    // shift the later indexes against m_lines.
    for (int i = 0; i < m_lines.GetSize(); ++i) list->AddString(titleframes::PaperNameOf(m_lines[i]));
    if (list->GetCount() > 0) list->SetCurSel(0);
    return TRUE;
}

void dlg_PaperNameEdit::WriteHistory() {
    const CString path = titleframes::ProjectFile(kHistoryFile);
    // By now the caller has changed the list and m_lines, so a name added without a project can
    // still be chosen until the dialog closes.
    if (path.IsEmpty()) {
        acutPrintf(L"\n没有设置工程名, 图纸名称不能保存!");
        return;
    }
    if (KV::WriteStringArrayToTextFile(path, m_lines, false) != KV::FO_OK)
        acutPrintf(L"\n不能写入文件%s!", static_cast<const wchar_t*>(path));
}

void dlg_PaperNameEdit::OnAdd() {
    CString text;
    GetDlgItemText(IDC_NEW_NAME, text);
    auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_NEW_NAME));
    if (text.IsEmpty()) {
        KV::MsgOk(m_hWnd, L"编辑框为空, 请输入要添加的文本!");
        edit->SetFocus();
        return;
    }
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_NAMES));
    int found = -1;
    // Compares whole names and ignores case: "PROFILE" is found when "Profile" is listed, but "道路"
    // beside "道路平面图" counts as new.
    for (int i = 0; found < 0 && i < list->GetCount(); ++i) {
        CString entry;
        list->GetText(i, entry);
        if (entry.CompareNoCase(text) == 0) found = i;
    }
    if (found >= 0) {
        KV::MsgOk(m_hWnd, L"图纸名称已存在!");
        list->SetCurSel(found);
    } else {
        list->AddString(text);
        m_lines.Add(titleframes::PaperNameLine(text));
        WriteHistory();
        list->SetCurSel(list->GetCount() - 1);
    }
    edit->SetFocus();
    // Selects the whole text, so that the next name typed replaces it.
    edit->SetSel(0, -1);
}

void dlg_PaperNameEdit::OnDelete() {
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_NAMES));
    const int selected = list->GetCurSel();
    if (selected < 0) {
        KV::MsgOk(m_hWnd, L"列表框已空!");
        return;
    }
    list->DeleteString(selected);
    if (selected < m_lines.GetSize()) m_lines.RemoveAt(selected);
    WriteHistory();
    // The entry that moved up into the gap is selected, or the first if the last was deleted: with
    // three entries, deleting index 2 leaves two, 2 < 2 fails, and index 0 is taken.
    if (list->GetCount() > 0) list->SetCurSel(selected < list->GetCount() ? selected : 0);
}

void dlg_PaperNameEdit::OnOK() {
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_NAMES));
    const int selected = list->GetCurSel();
    // Returning before EndDialog keeps the dialog open and chosenName unchanged.
    if (selected < 0) {
        AfxMessageBox(L"请选择一个图纸名称。");
        return;
    }
    list->GetText(selected, chosenName);
    EndDialog(IDOK);
}

void dlg_PaperNameEdit::OnDoubleClick() {
    OnOK();
}
