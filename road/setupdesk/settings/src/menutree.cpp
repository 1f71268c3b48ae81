#include "menutree.h"

#include "commonkit/message.h"

#include "ui/wnd.h"
#include "xml/xmltree.h"

namespace setupdesk::standin {
namespace {

void ReadMenu(const platform::xml::NodePtr& node, int depth, std::vector<CMyTreeListCtrl::Item>& items) {
    for (const platform::xml::NodePtr& element : node->Elements(L"MenuItem")) {
        CMyTreeListCtrl::Item item;
        if (const std::wstring* text = element->Attribute(L"Text")) item.text = text->c_str();
        if (const std::wstring* cmd = element->Attribute(L"Cmd")) item.defaultCmd = cmd->c_str();
        item.defaultCmd.Trim();
        item.depth = depth;
        items.push_back(item);
        ReadMenu(element, depth + 1, items);
    }
}

} // namespace

void CMyTreeListCtrl::Message(const CString& text) {
    KV::MsgOk(m_owner != nullptr ? m_owner->GetSafeHwnd() : nullptr, text);
}

void CMyTreeListCtrl::Init(CWnd* owner) {
    m_owner = owner;
    m_calls.push_back(L"Init");
    m_calls.push_back(L"columns 菜单项 150, 默认命令 80, 自定义命令 80 (editable)");
    m_table.SetKind(m_kind);
    m_table.ReadUserCmdFile();
    m_items.clear();
    const CString menu = GetScreenMenuPath(m_kind);
    platform::xml::NodePtr document =
        menu.IsEmpty() ? nullptr : platform::xml::LoadFile(menu.GetString(), nullptr);
    if (document == nullptr) {
        CString text;
        text.Format(L"菜单文件\"%s\",不存在.", menu.GetString());
        Message(text);
    } else {
        // The items are the MenuItem elements below the root element.
        if (platform::xml::NodePtr root = document->FirstElement()) ReadMenu(root, 0, m_items);
    }
    for (Item& item : m_items) {
        if (item.defaultCmd.IsEmpty()) continue;
        if (!m_table.ClaimDefaultCmd(item.text, item.defaultCmd)) {
            item.defaultCmd.Empty();
            continue;
        }
        item.userCmd = m_table.GetUserCmd(item.defaultCmd);
        if (!item.userCmd.IsEmpty() && !m_table.IsLoadedName(item.userCmd))
            m_table.AddLoadedName(item.userCmd);
        m_table.SetMenuOwner(item.defaultCmd, item.text);
    }
    m_table.QueueUndefineLoaded();
}

void CMyTreeListCtrl::ClickItem(int item) {
    if (item < 0 || item >= static_cast<int>(m_items.size())) return;
    m_calls.push_back(L"click " + std::to_wstring(item));
    m_lastClicked = item;
    if (!m_items[item].userCmd.IsEmpty()) m_table.ReleaseUserCmd(m_items[item].userCmd);
}

bool CMyTreeListCtrl::EndEdit(int item, const CString& typed) {
    if (item < 0 || item >= static_cast<int>(m_items.size()) || m_items[item].defaultCmd.IsEmpty())
        return false;
    m_calls.push_back(L"edit " + std::to_wstring(item) + L" " + std::wstring(typed.GetString()));
    CString text = typed;
    text.Trim();
    const CString defaultCmd = m_items[item].defaultCmd;
    if (!text.IsEmpty()) {
        bool isLisp = false;
        if (!m_table.CheckUserCmdName(text) || m_table.IsMenuDefaultCmd(text) ||
            m_table.IsUserCmdTaken(defaultCmd, text) || m_table.IsRegisteredCmd(text, isLisp, true, true)) {
            Message(m_table.GetMessage());
            return false;
        }
    }
    m_table.Rebind(defaultCmd, text);
    for (Item& other : m_items)
        if (other.defaultCmd.CompareNoCase(defaultCmd) == 0) other.userCmd = text;
    return true;
}

bool CMyTreeListCtrl::Save() {
    m_calls.push_back(L"Save");
    if (m_lastClicked >= 0) {
        const CString name = m_items[m_lastClicked].userCmd;
        CString lower = name;
        lower.MakeLower();
        // A name released by the click and not bound again since is taken back.
        if (!name.IsEmpty() && m_table.NamesInUse().count(lower) == 0 && !m_table.ClaimUserCmd(name)) {
            Message(m_table.GetMessage());
            return false;
        }
    }
    std::vector<UserCmdFileItem> items;
    items.reserve(m_items.size());
    for (const Item& item : m_items)
        items.push_back({item.text, item.defaultCmd, item.userCmd});
    if (!WriteUserCmdFile(GetUserCmdFilePath(m_kind), items, &RegisteredForm)) {
        Message(L"创建命令集文件失败！");
        return false;
    }
    return true;
}

} // namespace setupdesk::standin
