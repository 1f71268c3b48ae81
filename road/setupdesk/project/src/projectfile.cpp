// The project pane's project-file operations: a new project file from its
// template, the stake-code database of a project folder, the upgrade of older
// project files, and the project trees read from and written to the file.
#include "setupdesk/project/dockpane.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "base/wintypes.h"
#include "commonkit/fileutil.h"
#include "roadcore/model/stkcodefile.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"
#include "win/msgbox.h"
#include "xml/xmltree.h"

#include <string>
#include <system_error>

namespace xml = platform::xml;
using setupdesk::XmlNode;

namespace {

// The bytes of a template resource; false when it cannot be found or loaded.
bool LoadTemplate(const wchar_t* name, const wchar_t* type, std::string& bytes) {
    HINSTANCE module = nullptr;
    const platform::BinaryResource* resource = platform::FindBinaryResource(
        nullptr, platform::ResourceId(type), platform::ResourceId(name), &module);
    if (!resource) return false;
    const platform::BinaryResourceData data = platform::LoadBinaryResource(*resource, module);
    if (!data.loaded || !data.data) return false;
    bytes.assign(reinterpret_cast<const char*>(data.data), data.size);
    return true;
}

// The system's reason text of an errno, at most 255 characters.
CString ReasonText(int error) {
    CString text = platform::Utf8ToWide(std::generic_category().message(error)).c_str();
    return text.Left(255);
}

// Cuts at the last separator of either kind, so "D:\a/b.dlproj" gives "D:\a" with no separator at
// its end. A bare file name gives an empty folder, which InFolder takes to mean the name alone.
CString FolderOf(const wchar_t* path) {
    CString folder = path;
    const int slash = std::max(folder.ReverseFind(L'\\'), folder.ReverseFind(L'/'));
    return slash >= 0 ? folder.Left(slash) : CString();
}

CString InFolder(const CString& folder, const wchar_t* name) {
    if (folder.IsEmpty()) return name;
    return folder + L"\\" + name;
}

// The item data is the ProjectNodeData pointer that the insert methods below store. A null item,
// or an item whose data was never set, gives null, and WriteTreeItem relies on that.
ProjectNodeData* DataOf(CTreeCtrl& tree, HTREEITEM item) {
    return item ? reinterpret_cast<ProjectNodeData*>(tree.GetItemData(item)) : nullptr;
}

// The element name of the five kUpgradeGroups present (ignoring case).
int MissingGroupMask(const XmlNode& files) {
    // Bit i stands for kUpgradeGroups[i], so the caller can walk the same table with the same
    // index.
    int present = 0;
    for (const XmlNode& child : files->children) {
        if (child->type != xml::kElement) continue;
        const std::wstring* name = child->Attribute(L"Name");
        if (!name) continue;
        for (int i = 0; i < static_cast<int>(std::size(setupdesk::kUpgradeGroups)); ++i)
            if (CString(name->c_str()).CompareNoCase(setupdesk::kUpgradeGroups[i].name) == 0)
                present |= 1 << i;
    }
    // Flips the found bits and keeps just those of the table. With five groups the mask is 31, so
    // finding groups 0 and 2 (1 + 4 = 5) returns 26, and 0 means that nothing is missing.
    return ~present & ((1 << std::size(setupdesk::kUpgradeGroups)) - 1);
}

} // namespace

// All checks and the text replacement come before the first write, so a refusal there leaves the
// disk untouched. After the file is committed, the stake-code database is made and the project
// opened. A false result can therefore also mean that the file exists but could not be opened.
bool CDockPane::CreateProjectFile(const wchar_t* path, const wchar_t* name, CString* why, bool replace) {
    const CString projectName = name ? name : L"";
    const CString file = path ? path : L"";
    // Told in `why`, or else in the message of a failed creation.
    const auto refuse = [&](const CString& reason) {
        if (why) {
            *why = reason;
        } else {
            CString text;
            text.Format(L"创建文件：%s 失败。\n错误原因：%s。", file.GetString(), reason.GetString());
            AfxMessageBox(text, MB_ICONERROR);
        }
        return false;
    };
    // A file that is there is never written over unless the user agreed.
    CString refused = setupdesk::WhyNotProjectTarget(file, replace ? setupdesk::ProjectTarget::kSave
                                                                   : setupdesk::ProjectTarget::kNew);
    if (!refused.IsEmpty()) return refuse(refused);
    std::string bytes;
    // Without the resource library's template nothing is said but to a
    // caller that asks why.
    if (!LoadTemplate(setupdesk::kProjectTemplateName, setupdesk::kProjectTemplateType, bytes)) {
        if (why) *why = L"没有工程模板";
        return false;
    }
    // A name or path the ANSI code page cannot hold would be written lossy.
    if (!setupdesk::FitsAnsiCodePage(projectName) || !setupdesk::FitsAnsiCodePage(file))
        return refuse(L"工程名称或路径含有当前代码页不能表示的字符");
    CString text = platform::AnsiToWide(bytes).c_str();
    // The name goes into XML markup, so it is escaped first: "A&B" is written as "A&amp;B" and
    // reads back as "A&B".
    text.Replace(L"$(ProjectName)", setupdesk::EscapeXmlText(projectName));
    const std::string out = platform::WideToAnsi(std::wstring_view(text.GetString(), text.GetLength()));

    const CString folder = FolderOf(file);
    platform::AtomicFile written(platform::MapPath(file.GetString()));
    if (!written.ok()) return refuse(ReasonText(written.error()));
    if (!written.Write(out) || !written.Commit()) {
        // The reason is taken before Discard, so that the cleanup cannot replace the error being
        // reported.
        const CString reason = ReasonText(written.error());
        written.Discard();
        if (why) return refuse(reason);
        CString message;
        message.Format(L"写入文件：%s 时发生错误。\n错误原因：%s。", file.GetString(), reason.GetString());
        AfxMessageBox(message, MB_ICONERROR);
        return false;
    }
    // This returns nothing and tells no error, so a project without its database still counts as
    // created. It runs before OpenProject so that the database is already in the folder when the
    // project opens.
    CreateStakeCodeDatabase(InFolder(folder, L"kv_stkcd.mdb"));
    CString unread;
    if (!OpenProject(file, &unread)) return refuse(unread);
    return true;
}

// An existing database is left alone, so the old list is imported just once, right after the
// database is made from its template. Every failure returns silently, and any failure before the
// last line leaves the old list on disk.
void CDockPane::CreateStakeCodeDatabase(const wchar_t* databasePath) {
    if (!databasePath || !*databasePath || KV::IsExist(databasePath)) return;
    std::string bytes;
    if (!LoadTemplate(setupdesk::kStakeDatabaseName, setupdesk::kStakeDatabaseType, bytes)) return;
    if (!platform::ReplaceFileContents(platform::MapPath(databasePath), bytes)) return;

    const CString oldList = InFolder(FolderOf(databasePath), L"kv_stkcd.kcd");
    if (!KV::IsExist(oldList)) return;
    DL::KvStakeArray records;
    if (!DL::ReadStake(oldList, records)) return;
    CStringArray pairs;
    // Lays the records out flat as code, name, code, name: two records give four strings. The
    // order within a pair must match the order of the two columns named below.
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        pairs.Add(records[i].StakeCode);
        pairs.Add(records[i].RoadName);
    }
    // This folder's own database, also while another project is current.
    CAdoForDL database;
    database.AllowShowCntErr(false);
    if (!database.OpenAccess(databasePath)) return;
    CStringArray columns;
    columns.Add(L"桩号代号");
    columns.Add(L"道路名称");
    if (!database.ReplaceTableRows(L"kv_stkcd", columns, pairs)) return;
    // The old list goes only after its rows are in the database, since until then it is the sole
    // copy of them.
    KV::DeleteFiles(oldList, true);
}

// Adds the groups of kUpgradeGroups that an older project file lacks, working on the XML itself
// rather than on a tree. A file that has them all is not rewritten.
void CDockPane::UpgradeProjectFile(const wchar_t* path) {
    // A project that may not be written is read as it is.
    if (!setupdesk::WhyNotProjectTarget(path, setupdesk::ProjectTarget::kSave).IsEmpty()) return;
    XmlNode document = setupdesk::LoadProjectXml(path);
    if (!document) return;
    XmlNode root = document->FirstElement();
    // FindXmlChild accepts a null root, so a document without any element ends at the next line as
    // well.
    XmlNode files = setupdesk::FindXmlChild(root, L"Files");
    if (!files) return;
    const int missing = MissingGroupMask(files);
    if (!missing) return;
    for (int i = 0; i < static_cast<int>(std::size(setupdesk::kUpgradeGroups)); ++i) {
        if (!(missing & (1 << i))) continue;
        const setupdesk::ProjectGroup& group = setupdesk::kUpgradeGroups[i];
        // The position is an index into the child list as it stands at this turn, with groups
        // added in earlier turns counted, so the order of the table matters. It must name an
        // existing child: with three children, position 2 is used and position 3 is skipped.
        if (static_cast<int>(files->children.size()) <= group.position) continue;
        XmlNode filter = xml::Node::Make(xml::kElement, L"Filter");
        filter->SetAttribute(L"Name", group.name);
        filter->SetAttribute(L"Filter", group.filter);
        files->Insert(filter, files->children[group.position].get());
    }
    xml::SaveFile(*document, path);
}

// Reads the file fully before touching the tree, so an unreadable project or one without a Name
// adds no item and returns null. A project without a Files element still gets its item, just with
// no children.
HTREEITEM CDockPane::InsertProjectNode(CTreeCtrl& tree, HTREEITEM parent, const wchar_t* path,
                                       HTREEITEM after) {
    XmlNode document = setupdesk::LoadProjectXml(path);
    if (!document) return nullptr;
    XmlNode root = document->FirstElement();
    CString name;
    if (!root || !setupdesk::GetXmlAttribute(root, L"Name", name)) return nullptr;
    XmlNode files = setupdesk::FindXmlChild(root, L"Files");
    HTREEITEM item = tree.InsertItem(name, m_iconProject, m_iconProject, parent, after);
    if (!item) return nullptr;
    auto* data = new ProjectNodeData;
    // The item shows the project's name but stands for the Files element. WriteTreeItem later
    // writes it back as <Files>, while the name is taken from the item's text.
    data->element = L"Files";
    setupdesk::GetXmlAttributes(files, data->attributes);
    tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(data));
    if (files)
        for (const XmlNode& child : files->children)
            InsertXmlNode(tree, child, item);
    return item;
}

// Recurses through Filter elements and ends at File elements. False means that this element gave
// no item; the callers ignore it, so one unusable entry does not keep its siblings out of the
// tree.
bool CDockPane::InsertXmlNode(CTreeCtrl& tree, const XmlNode& element, HTREEITEM parent) {
    if (!element || element->type != xml::kElement) return false;
    if (element->name == L"File") {
        CString relativePath;
        if (!setupdesk::GetXmlAttribute(element, L"RelativePath", relativePath)) return false;
        auto* data = new ProjectNodeData;
        data->element = L"File";
        setupdesk::GetXmlAttributes(element, data->attributes);
        return InsertFileItemIn(tree, parent, relativePath, data);
    }
    if (element->name == L"Filter") {
        CString name;
        if (!setupdesk::GetXmlAttribute(element, L"Name", name)) return false;
        HTREEITEM item = tree.InsertItem(name, m_iconFolder, m_iconFolder, parent, TVI_LAST);
        // The node data is allocated only once the item exists, so a failed insertion leaves
        // nothing to free.
        if (!item) return false;
        auto* data = new ProjectNodeData;
        data->element = L"Filter";
        setupdesk::GetXmlAttributes(element, data->attributes);
        tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(data));
        for (const XmlNode& child : element->children)
            InsertXmlNode(tree, child, item);
        return true;
    }
    return false;
}

// Builds the document anew from the tree and does not read the old file, so whatever the items'
// data does not hold is absent from the result. An empty path means the current project.
bool CDockPane::WriteProjectFile(CTreeCtrl& tree, HTREEITEM nameItem, const wchar_t* path) {
    CString target = path ? path : L"";
    if (target.IsEmpty()) DL::GetCurPrj(target);
    // Only a project file is ever written (an old ".psz" stays as it is),
    // and never a read-only one.
    if (!setupdesk::WhyNotProjectTarget(target, setupdesk::ProjectTarget::kSave).IsEmpty()) return false;
    XmlNode document = setupdesk::NewXmlDocument();
    XmlNode root = xml::Node::Make(xml::kElement, L"TarvelProject");
    root->SetAttribute(L"ProjectType", L"KvVorl");
    root->SetAttribute(L"Version", L"9.00");
    const CString name = nameItem ? tree.GetItemText(nameItem) : CString();
    root->SetAttribute(L"Name", std::wstring_view(name.GetString(), name.GetLength()));
    document->Append(root);
    WriteTreeItem(tree, tree.GetRootItem(), document, root);
    return xml::SaveFile(*document, std::wstring_view(target.GetString(), target.GetLength()));
}

// Writes the item and then its children, depth first, which keeps the order shown in the tree. An
// item without data is left out together with everything below it.
bool CDockPane::WriteTreeItem(CTreeCtrl& tree, HTREEITEM item, const XmlNode& document,
                              const XmlNode& parent) {
    (void)document;
    const ProjectNodeData* data = DataOf(tree, item);
    if (!data) return true;
    XmlNode element = xml::Node::Make(xml::kElement, data->element.GetString());
    // Attributes are stored as name, value, name, value. Testing i + 1 keeps the value's index in
    // range, so a list of five strings gives two attributes.
    for (INT_PTR i = 0; i + 1 < data->attributes.GetSize(); i += 2)
        element->SetAttribute(data->attributes[i].GetString(), data->attributes[i + 1].GetString());
    parent->Append(element);
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        WriteTreeItem(tree, child, document, element);
    return true;
}

// The root item serves twice here: its text becomes the project name and its subtree the content.
bool CDockPane::SaveProject(const wchar_t* path) {
    return WriteProjectFile(m_currentTree, m_currentTree.GetRootItem(), path);
}
