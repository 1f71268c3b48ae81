/*
 * Fills a tree of menu items from an XML screen menu, lets the user bind an own command to each
 * default command, and writes the bindings to the command-set file. InitTree reads that file into
 * m_table before the menu, because the user column is filled from the table while the items are
 * created. Each click first releases the clicked item's command, then checks and binds what was
 * typed in the item left behind. m_editing is the item whose text is still to be checked and
 * m_lastClicked the one whose name was released; saving settles both before it writes the tree
 * out.
 */
#include "setupdesk/settings/menutree.h"

#include "setupdesk/project/xmldoc.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"

#include "hostui/hostwnd.h"

namespace {

HWND OwnerWindow(CWnd* owner) {
    return owner != nullptr ? owner->GetSafeHwnd() : nullptr;
}

CString NodeName(MSXML2::IXMLDOMNodePtr node) {
    return CString(static_cast<const wchar_t*>(node->GetnodeName()));
}

} // namespace

// The loaded menu document and its document element.
struct CMyTreeListCtrl::Menu {
    MSXML2::IXMLDOMDocumentPtr document;
    MSXML2::IXMLDOMNodePtr root;
};

BEGIN_MESSAGE_MAP(CMyTreeListCtrl, CTreeListCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CMyTreeListCtrl::CMyTreeListCtrl() : m_owner(acedGetAcadFrame()) {}

// Defined here, where Menu is a complete type, because m_menu's unique_ptr has to delete it.
CMyTreeListCtrl::~CMyTreeListCtrl() = default;

// Strips every leading ^C and every trailing ^P: "^C^C_line^P" becomes "_line". Marks inside the
// command stay.
CString CMyTreeListCtrl::CleanMenuCommand(const CString& cmd) {
    CString clean = cmd;
    while (clean.Left(2) == L"^C")
        clean = clean.Mid(2);
    while (clean.GetLength() >= 2 && clean.Right(2) == L"^P")
        clean = clean.Left(clean.GetLength() - 2);
    return clean;
}

void CMyTreeListCtrl::Message(const CString& text) {
    KV::MsgOk(OwnerWindow(m_owner), text);
}

void CMyTreeListCtrl::InitTree() {
    if (CWnd* parent = GetParent()) m_owner = parent;
    m_table.SetKind(m_kind);
    InsertColumn(kColumnText, L"菜单项", LVCFMT_LEFT, 150);
    InsertColumn(kColumnDefault, L"默认命令", LVCFMT_LEFT, 80);
    InsertColumn(kColumnUser, L"自定义命令", LVCFMT_LEFT, 80);
    SetColumnEditable(kColumnUser, true);
    m_table.ReadUserCmdFile();
    LoadMenuFile(setupdesk::GetScreenMenuPath(m_kind));
    // Comes after the menu is loaded, since loading can still add names to the loaded ones.
    m_table.QueueUndefineLoaded();
}

bool CMyTreeListCtrl::LoadMenuFile(const CString& path) {
    CString text;
    if (path.IsEmpty() || !KV::IsExist(path)) {
        text.Format(L"菜单文件\"%s\",不存在.", path.GetString());
        Message(text);
        return false;
    }
    CString trimmed = path;
    // Trailing spaces are ignored for the suffix test only; the document is loaded from the path
    // as given.
    trimmed.TrimRight(L' ');
    if (trimmed.GetLength() < 4 || trimmed.Right(4).CompareNoCase(L".tmu") != 0) {
        text.Format(L"\n文件\"%s\"后缀名称错误.", path.GetString());
        Message(text);
        return false;
    }
    m_menu = std::make_unique<Menu>();
    m_menu->document = CreateXmlDocument();
    if (m_menu->document == nullptr) {
        KV::MsgOk(OwnerWindow(acedGetAcadFrame()), L"初始化XML组件异常！");
        m_menu.reset();
        return false;
    }
    if (m_menu->document->load(path.GetString()) == VARIANT_TRUE) {
        MSXML2::IXMLDOMElementPtr root = m_menu->document->GetdocumentElement();
        if (root != nullptr) m_menu->root = MSXML2::IXMLDOMNodePtr(root);
    }
    if (m_menu->root == nullptr) {
        Message(L"读取XML文件失败！");
        m_menu.reset();
        return false;
    }

    // Depth first from the document element; an element of another name is
    // transparent: its children hang under the same parent.
    struct Walker {
        CMyTreeListCtrl& tree;
        // Text and comment nodes are skipped. The item made for a MenuItem becomes the parent of
        // everything nested in it.
        void Visit(MSXML2::IXMLDOMNodePtr node, HTREEITEM parent) {
            if (node->GetnodeType() != MSXML2::NODE_ELEMENT) return;
            HTREEITEM current = parent;
            if (NodeName(node).CompareNoCase(L"MenuItem") == 0) current = Attributes(node, parent);
            MSXML2::IXMLDOMNodeListPtr children = node->GetchildNodes();
            const long count = children != nullptr ? children->Getlength() : 0;
            for (long i = 0; i < count; ++i)
                Visit(children->Getitem(i), current);
        }
        // Names and values alternate in pairs and are handled in document order. Text creates the
        // item that Cmd then fills, so Text has to precede Cmd in the element.
        HTREEITEM Attributes(MSXML2::IXMLDOMNodePtr node, HTREEITEM parent) {
            CStringArray pairs;
            GetXmlAttributes(node, pairs);
            HTREEITEM current = parent;
            CString registerCmd;
            for (int i = 0; i + 1 < pairs.GetSize(); i += 2) {
                if (pairs[i] == L"Text") {
                    current = tree.InsertItem(pairs[i + 1], parent);
                    // Done after the insertion because a tree item without children cannot be
                    // expanded.
                    if (parent != TVI_ROOT) tree.Expand(parent, TVE_EXPAND);
                } else if (pairs[i] == L"Cmd" && current != TVI_ROOT) {
                    const CString cmd = CleanMenuCommand(pairs[i + 1]);
                    const CString text = tree.CTreeCtrl::GetItemText(current);
                    if (!tree.m_table.ClaimDefaultCmd(text, cmd)) continue; // another item shows it
                    tree.SetItemText(current, kColumnDefault, cmd);
                    const CString user = tree.m_table.GetUserCmd(cmd);
                    if (!user.IsEmpty()) {
                        if (!tree.m_table.IsLoadedName(user)) tree.m_table.AddLoadedName(user);
                        tree.SetItemText(current, kColumnUser, user);
                    }
                    registerCmd = cmd;
                }
            }
            if (!registerCmd.IsEmpty() && current != TVI_ROOT)
                tree.m_table.SetMenuOwner(registerCmd, tree.CTreeCtrl::GetItemText(current));
            return current;
        }
    } walker{*this};
    walker.Visit(m_menu->root, TVI_ROOT);
    return true;
}

// Returns true when the item left behind may stay as it is, with its binding updated where needed.
// False means that the table holds the message to show and the caller must reopen the item.
bool CMyTreeListCtrl::ValidateEditing() {
    if (m_editing == nullptr) return true;
    const CString defaultCmd = GetItemText(m_editing, kColumnDefault);
    CString userCmd = GetItemText(m_editing, kColumnUser);
    userCmd.Trim();
    if (userCmd.IsEmpty()) {
        // A cleared command drops its binding from every item of the command.
        if (defaultCmd.IsEmpty() || m_table.GetUserCmd(defaultCmd).IsEmpty()) return true;
        m_table.Rebind(defaultCmd, userCmd);
    } else {
        if (!m_table.CheckUserCmdName(userCmd) || m_table.IsMenuDefaultCmd(userCmd)) return false;
        // While the edited item is still the clicked one, the clash checks and the binding wait.
        // They run when another item is clicked, and a save claims the name itself.
        if (m_editing == m_lastClicked) return true;
        bool isLisp = false;
        if (m_table.IsUserCmdTaken(defaultCmd, userCmd) ||
            m_table.IsRegisteredCmd(userCmd, isLisp, true, true))
            return false;
        m_table.Rebind(defaultCmd, userCmd);
    }
    // Several items can share one default command, so the new text goes to every item whose
    // default command matches, ignoring case.
    struct Spread {
        CMyTreeListCtrl& tree;
        const CString& defaultCmd;
        const CString& userCmd;
        void Walk(HTREEITEM item) {
            for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
                if (tree.GetItemText(item, kColumnDefault).CompareNoCase(defaultCmd) == 0)
                    tree.SetItemText(item, kColumnUser, userCmd);
                Walk(tree.GetChildItem(item));
            }
        }
    } spread{*this, defaultCmd, userCmd};
    spread.Walk(GetRootItem());
    return true;
}

void CMyTreeListCtrl::EditAgain(HTREEITEM item) {
    if (item == nullptr) return;
    SelectItem(item);
    EnsureVisible(item);
    EditItem(item, kColumnUser);
}

void CMyTreeListCtrl::OnLButtonDown(UINT /*flags*/, CPoint point) {
    // The kit's own handling: select and focus.
    int column = -1;
    HTREEITEM hit = HitTest(point, nullptr, &column);
    if (hit != nullptr) SelectItem(hit);
    SetFocus();
    // Set before ValidateEditing, which compares it with m_editing to learn whether the user has
    // moved to another item.
    m_lastClicked = hit;
    if (hit == nullptr) return;
    // Its own command must not clash with itself.
    const CString own = GetItemText(hit, kColumnUser);
    if (!own.IsEmpty()) m_table.ReleaseUserCmd(own);
    if (!ValidateEditing()) {
        Message(m_table.GetMessage());
        EditAgain(m_editing);
        return;
    }
    // Moves on only after the previous item passed; until then m_editing still names the item to
    // correct.
    m_editing = hit;
    if (column != kColumnUser) return;
    SelectItem(hit);
    EnsureVisible(hit);
    if (!GetItemText(hit, kColumnDefault).IsEmpty()) {
        EditItem(hit, kColumnUser);
        return;
    }
    // An item without a default command has nothing to bind, so no editor is opened and one still
    // open is cancelled.
    ValidateEditing();
    CancelEdit();
}

// Lists a parent before its children and siblings in display order. The base class call reads the
// item's own text, the others read columns.
void CMyTreeListCtrl::Collect(HTREEITEM item, std::vector<setupdesk::UserCmdFileItem>& items) const {
    for (; item != nullptr; item = GetNextSiblingItem(item)) {
        CString userCmd = GetItemText(item, kColumnUser);
        userCmd.Trim();
        items.push_back({CTreeCtrl::GetItemText(item), GetItemText(item, kColumnDefault), userCmd});
        Collect(GetChildItem(item), items);
    }
}

bool CMyTreeListCtrl::SaveUserCommands() {
    if (!ValidateEditing()) {
        Message(m_table.GetMessage());
        EditAgain(m_editing);
        return false;
    }
    if (m_lastClicked != nullptr) {
        CString name = GetItemText(m_lastClicked, kColumnUser);
        name.Trim();
        // The names in use are looked up in lower case.
        CString lower = name;
        lower.MakeLower();
        // The name the click released comes back unless it is bound again.
        if (!name.IsEmpty() && m_table.NamesInUse().count(lower) == 0 && !m_table.ClaimUserCmd(name)) {
            Message(m_table.GetMessage());
            EditAgain(m_lastClicked);
            return false;
        }
    }
    // The file is written from what the tree shows, not from the table, so the checks above must
    // have passed.
    std::vector<setupdesk::UserCmdFileItem> items;
    Collect(GetRootItem(), items);
    if (!setupdesk::WriteUserCmdFile(setupdesk::GetUserCmdFilePath(m_kind), items,
                                     &setupdesk::RegisteredForm)) {
        Message(L"创建命令集文件失败！");
        return false;
    }
    return true;
}
