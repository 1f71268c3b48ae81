// The custom component group list: the group file read at the start and
// rewritten on OK, the name asked in save mode, rows edited in place.
#include "sectionwork/slopestyles/slopegroupdlg.h"

#include "sectionwork/controls/stylenamedlg.h"

#include "slopexmlfile.h"

#include "commonkit/debugtrace.h"
#include "makerlibs/corelib.h"
#include "roadcore/frame/appinfo.h"
#include "roadstore/htmlview.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/dialog.h"
#include "win/msgbox.h"
#include "xml/markupio.h"

#include <algorithm>

namespace {

// The mark travels with its row when rows above are deleted, which a stored index would not. Other
// rows carry 0 from AddGroupRow.
constexpr int kGroupItemNew = 1; // the item datum of the row this save made

platform::ResourceTable SlopeGroupTemplate() {
    platform::DialogTemplate d{.id = CCustomSlpStyleListDlg::IDD,
                               .caption = L"自定义边坡组件组列表",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 287, 178},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kReportList;
    // Single selection lets SelectedRow take the first selected row as the whole answer.
    d.controls.push_back({CCustomSlpStyleListDlg::IDC_STYLE_LIST,
                          L"SysListView32",
                          L"",
                          kReportList | LVS_SINGLESEL,
                          {7, 7, 273, 144}});
    d.controls.push_back(
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {118, 157, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {174, 157, 50, 14}});
    d.controls.push_back(
        {CCustomSlpStyleListDlg::IDC_DELETE_STYLE, L"Button", L"删除", kButton, {230, 157, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// The constructor takes this registration's module as the resource source when the caller passes
// no instance handle.
const platform::ResourceRegistration kSlopeGroupResources(SlopeGroupTemplate());

// Deletes the modules and empties the vector, so a second call on the same group does nothing. It
// must not be given a group whose modules belong to the dialog's caller.
void DestroyGroupModules(CCustomSlpStyleListDlg::CustomStyle& style) {
    for (CSlopeModule* m : style.modules)
        delete m;
    style.modules.clear();
}

// With an exception, format needs one %s for its message; with null, format is shown as plain
// text. The exception isn't deleted here, which is why the catch blocks call Delete afterwards.
void ShowGroupFileError(CWnd* owner, const wchar_t* format, CException* e) {
    CString text;
    if (e) {
        wchar_t message[256] = {};
        e->GetErrorMessage(message, 255);
        text.Format(format, message);
    } else {
        text = format;
    }
    MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text, L"Tarvel提示", MB_OK);
}

} // namespace

CString CustomSlopeGroupPath() {
    CString dir = g_pVorlAppInfo ? CString(g_pVorlAppInfo->UserSettingsDir()) : CString();
    return dir + L"\\CustomSlpStyle.xml";
}

IMPLEMENT_DYNAMIC(CCustomSlpStyleListDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CCustomSlpStyleListDlg, CAcUiDialog)
ON_BN_CLICKED(CCustomSlpStyleListDlg::IDC_DELETE_STYLE, &CCustomSlpStyleListDlg::OnDeleteStyle)
ON_NOTIFY(LVN_BEGINLABELEDIT, CCustomSlpStyleListDlg::IDC_STYLE_LIST, &CCustomSlpStyleListDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CCustomSlpStyleListDlg::IDC_STYLE_LIST, &CCustomSlpStyleListDlg::OnEndEdit)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CCustomSlpStyleListDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CCustomSlpStyleListDlg::CCustomSlpStyleListDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kSlopeGroupResources.Module()) {}

// Frees the modules of the groups except the one at m_nKeptIndex, whose modules belong to the
// caller. With three groups and index 1, groups 0 and 2 are freed; with -1, all three are.
CCustomSlpStyleListDlg::~CCustomSlpStyleListDlg() {
    for (int i = 0; i < static_cast<int>(m_styles.size()); ++i)
        if (i != m_nKeptIndex) DestroyGroupModules(m_styles[i]);
}

void CCustomSlpStyleListDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STYLE_LIST, m_listStyle);
}

// Fills the list from the file and, in save mode, asks for the name before the list appears.
BOOL CCustomSlpStyleListDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_listStyle.SetKVListCtrlStyle(5);
    m_listStyle.SetExtendedStyle(m_listStyle.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Rows and m_styles share one index throughout this dialog. Sorting the rows would make
    // delete, OK and the writing act on the wrong group.
    m_listStyle.EnableSort(0);
    m_listStyle.InsertColumn(0, L"组件组名", LVCFMT_LEFT, 90);
    m_listStyle.InsertColumn(1, L"备注", LVCFMT_LEFT, 170);
    ReadGroups();
    for (const CustomStyle& style : m_styles)
        AddGroupRow(style);
    if (m_bSaveMode) {
        if (!SaveIntoGroup()) {
            // When the name question is cancelled, the caller's modules haven't entered m_styles,
            // so there is no group to spare from the destructor.
            m_nKeptIndex = -1;
            EndDialog(IDCANCEL);
            return TRUE;
        }
        // The mark is set here and not in AddGroupRow, so that it covers both a new row and an
        // existing group whose modules were replaced.
        m_listStyle.SetItemData(m_nKeptIndex, kGroupItemNew);
        m_listStyle.SetItemState(m_nKeptIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_listStyle.EnsureVisible(m_nKeptIndex, FALSE);
    }
    return TRUE;
}

// Puts the caller's modules into a new group or into an existing one chosen in the name dialog.
// Returns false, with m_styles unchanged, when that dialog is cancelled.
bool CCustomSlpStyleListDlg::SaveIntoGroup() {
    // Owned by the list's owner: the list itself is not shown yet.
    sectionwork::CInputStyleNameDlg nameDlg(GetParent());
    for (const CustomStyle& style : m_styles)
        nameDlg.m_groups.Add({style.name, style.note});
    if (nameDlg.DoModal() != IDOK) return false;
    const int chosen = nameDlg.m_nSelected;
    // An index outside the list means a new group: with three groups and -1 chosen, the new one
    // lands at index 3 in m_styles and in row 3 of the list.
    if (chosen < 0 || chosen >= static_cast<int>(m_styles.size())) {
        m_styles.push_back({nameDlg.m_strName, nameDlg.m_strNote, m_slopeModules});
        m_nKeptIndex = AddGroupRow(m_styles.back());
    } else {
        // The replaced group's modules must be freed before the vector is overwritten, or their
        // pointers would be lost. The group keeps its own name and note.
        DestroyGroupModules(m_styles[chosen]);
        // The pointers are shared and not cloned. From here m_nKeptIndex has to name this group,
        // or the destructor would delete modules that the caller still uses.
        m_styles[chosen].modules = m_slopeModules;
        m_nKeptIndex = chosen;
    }
    return true;
}

// Appends the row at the end, to match the order of m_styles, and returns its index.
int CCustomSlpStyleListDlg::AddGroupRow(const CustomStyle& style) {
    const int row = m_listStyle.InsertItem(m_listStyle.GetItemCount(), style.name);
    m_listStyle.SetItemText(row, 1, style.note);
    m_listStyle.SetItemData(row, 0);
    return row;
}

// Reads the groups in two nested loops: the outer one finds a group element, the inner one reads
// its modules up to the closing tag. Without a file m_styles stays as it is.
void CCustomSlpStyleListDlg::ReadGroups() {
    const CString path = CustomSlopeGroupPath();
    if (!corelib::FileExists(path)) return;
    for (CustomStyle& style : m_styles)
        DestroyGroupModules(style);
    m_styles.clear();
    XmlReader reader(path);
    CustomStyle group;
    try {
        while (reader.Read()) {
            if (reader.AttributeCount() < 1) continue;
            group.name = reader.GetAttribute(L"DisplayName");
            group.note = reader.GetAttribute(L"Note");
            const CString element = reader.Name();
            // An empty element has no closing tag. Entering the inner loop for it would run on
            // into the next group in search of one.
            bool open = !reader.IsEmptyElement();
            while (open && reader.Read()) {
                // The remembered element name tells the group's own end from the ends of elements
                // inside it.
                if (reader.NodeType() == 15 && reader.Name() == element) {
                    open = false;
                } else if (reader.NodeType() == 1) {
                    CSlopeModule* module = CreateSlopeModuleByName(reader.GetAttribute(L"Name"));
                    // The module joins the group before it is read, so that the catch blocks free
                    // it with the group if ReadXml throws.
                    group.modules.push_back(module);
                    module->ReadXml(&reader);
                }
            }
            // A group needs a name and at least one module to be taken. One that fails the test is
            // freed on the spot.
            if (!group.name.IsEmpty() && !group.modules.empty()) m_styles.push_back(group);
            else DestroyGroupModules(group);
            // Drops the pointers without deleting, because the copy in m_styles now holds them.
            // Without this reset the next group would begin with this one's modules.
            group = CustomStyle();
        }
    } catch (CException* e) {
        // Frees the half-read group. The groups finished before the error stay in the list, and
        // m_readFailed makes WriteGroups ask before it replaces the file.
        DestroyGroupModules(group);
        m_readFailed = true;
        ShowGroupFileError(this,
                           L"读取自定义组件组数据时发生错误，错误原因：%s\n"
                           L"请检查或者删除Using目录下的“CustomSlpStyle.xml”文件后重试。",
                           e);
        e->Delete();
    } catch (const slopexml::NumberFault& fault) {
        // The file is refused: none of its groups is taken.
        DestroyGroupModules(group);
        for (CustomStyle& style : m_styles)
            DestroyGroupModules(style);
        m_styles.clear();
        // Set here too, so that saving the now empty or newly filled list over the refused file
        // needs the user's consent.
        m_readFailed = true;
        ShowSlopeMessage(slopexml::Fault(path, fault), MB_ICONWARNING);
    } catch (...) {
        DestroyGroupModules(group);
        m_readFailed = true;
        ShowGroupFileError(this,
                           L"读取自定义组件组数据时发生未知错误，有可能会丢失您以前保存的组件组数据。\n"
                           L"请检查或者删除Using目录下的“CustomSlpStyle.xml”文件。",
                           nullptr);
    }
    // Reached after a failure as well, since none of the handlers throws again.
    reader.Close();
}

// Rewrites the whole file from the list. Called from OnOK while the window still exists, because
// names and notes are read from the control.
void CCustomSlpStyleListDlg::WriteGroups() {
    const CString path = CustomSlopeGroupPath();
    // The question is put when the reading failed and the file is still there; with the file gone
    // there is nothing to lose. A refusal leaves the file untouched.
    if (m_readFailed && corelib::FileExists(path) &&
        !MayOverwriteSlopeXml(GetSafeHwnd(), L"读取“CustomSlpStyle.xml”时发生错误，只读到了其中的一部分自定义组件组。\n"
                                             L"是否用当前列表中的组件组覆盖该文件？"))
        return;
    try {
        WriteSlopeXmlDocument(path, L"CustomStyle", [&](XmlWriter& writer) {
            for (int i = 0; i < static_cast<int>(m_styles.size()); ++i) {
                writer.WriteStartElement(L"Style");
                // In-place edits change the list's texts but not m_styles, so the texts come from
                // the row and the modules from the group with the same index.
                writer.WriteAttribute(L"DisplayName", m_listStyle.GetItemText(i, 0));
                writer.WriteAttribute(L"Note", m_listStyle.GetItemText(i, 1));
                for (const CSlopeModule* m : m_styles[i].modules)
                    m->WriteXml(&writer);
                writer.WriteEndElement();
            }
        });
    } catch (CException* e) {
        ShowGroupFileError(this,
                           L"保存自定义组件组数据时发生错误，错误原因：%s\n"
                           L"请检查或者删除Using目录下的“CustomSlpStyle.xml”文件后重试。",
                           e);
        e->Delete();
    } catch (...) {
        ShowGroupFileError(this,
                           L"保存自定义组件组数据时发生未知错误，\n"
                           L"请检查或者删除Using目录下的“CustomSlpStyle.xml”文件后重试。",
                           nullptr);
    }
}

// Finds the saved row again after deletions: marked at row 3, it is found at 2 once row 1 is gone.
// Returns -1 when no row is marked.
int CCustomSlpStyleListDlg::MarkedRow() const {
    for (int i = 0; i < m_listStyle.GetItemCount(); ++i)
        if (m_listStyle.GetItemData(i) == kGroupItemNew) return i;
    return -1;
}

int CCustomSlpStyleListDlg::SelectedRow() const {
    POSITION pos = m_listStyle.GetFirstSelectedItemPosition();
    return pos ? m_listStyle.GetNextSelectedItem(pos) : -1;
}

void CCustomSlpStyleListDlg::ShowListTip(const wchar_t* text) {
    DL::ShowToolTip(&m_listStyle, L"Tarvel提示", text, 64, 4000);
}

// Deletes the selected group from m_styles and the list together. The file changes only when OnOK
// writes it.
void CCustomSlpStyleListDlg::OnDeleteStyle() {
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(m_styles.size())) {
        ShowListTip(L"必须选中一种样式");
        return;
    }
    // The marked row holds the caller's own modules, and deleting it would destroy components
    // still in use on the page.
    if (m_bSaveMode && m_listStyle.GetItemData(row) == kGroupItemNew) {
        ShowListTip(L"不能删除新保存的样式，如果您不想保存这种样式，请点击“取消”按钮");
        return;
    }
    // The modules go first, since erasing the group would drop its raw pointers without freeing
    // them.
    DestroyGroupModules(m_styles[row]);
    m_styles.erase(m_styles.begin() + row);
    m_listStyle.DeleteItem(row);
    // A deletion above the kept row shifts it up by one, so the index is taken again from the
    // mark.
    if (m_bSaveMode) m_nKeptIndex = MarkedRow();
}

// Opens the list's own in-place editor on the clicked cell, so that the note column can be edited
// like the name.
void CCustomSlpStyleListDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_listStyle.GetItemCount()) return;
    m_listStyle.EnsureVisible(row, FALSE);
    m_listStyle.ShowInPlaceEdit(row, column, m_listStyle.GetItemText(row, column));
}

void CCustomSlpStyleListDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // The text pointer is null when the edit was abandoned, and the old text then stays.
    if (row < 0 || row >= m_listStyle.GetItemCount() || info->item.pszText == nullptr) return;
    if (m_listStyle.GetItemText(row, column).CompareNoCase(info->item.pszText) != 0)
        m_listStyle.SetItemText(row, column, info->item.pszText);
}

// Settles which group is kept, writes the file and closes. In read mode a missing selection shows
// a tip and leaves the dialog open.
void CCustomSlpStyleListDlg::OnOK() {
    // Ends an open in-place edit first, because WriteGroups reads the texts from the rows.
    m_listStyle.EndEdit();
    if (m_bSaveMode) {
        m_nKeptIndex = MarkedRow();
    } else {
        const int row = SelectedRow();
        if (row < 0 || row >= static_cast<int>(m_styles.size())) {
            ShowListTip(L"必须选中一种样式");
            return;
        }
        m_nKeptIndex = row;
        // Hands the chosen group's pointers to the caller. m_nKeptIndex, set just before, stops
        // the destructor from freeing them.
        m_slopeModules = m_styles[row].modules;
    }
    WriteGroups();
    DL::HideToolTip();
    EndDialog(IDOK);
}

// Closes without writing, so deletions and edits made here don't reach the file. In save mode the
// marked group is still spared, as its modules belong to the caller.
void CCustomSlpStyleListDlg::OnCancel() {
    m_listStyle.EndEdit();
    m_nKeptIndex = m_bSaveMode ? MarkedRow() : -1;
    DL::HideToolTip();
    EndDialog(IDCANCEL);
}

// TRUE tells AutoCAD to leave the keyboard focus in this dialog, which typing into the rows needs.
LRESULT CCustomSlpStyleListDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
