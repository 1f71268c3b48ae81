// The project file: made from the template, upgraded, read into a project
// tree and written back; the stake-code database of a project folder.
#include "projecttest.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include "setupdesk/project/projectfile.h"

#include "roadcore/model/stkcodefile.h"
#include "roadstore/stkcd.h"
#include "win/msgbox.h"
#include "xml/xmltree.h"

#include <vector>

namespace {

namespace fs = std::filesystem;

namespace xml = platform::xml;
using projecttest::ProjectTest;

// Follows a project file through its life: made from the template, upgraded with missing groups,
// read into a tree and written back, and then the stake-code database beside it. Results are
// checked at two levels: raw bytes for encoding and for files that must stay untouched, and the
// parsed XML for names and order. The small helpers turn elements, attributes, tree items and
// database rows into string lists, so one comparison covers content and order together. The
// template is registered as a resource of the module, and a test unregisters it to reach the
// failure paths.
std::vector<std::wstring> GroupNames(const xml::NodePtr& files) {
    std::vector<std::wstring> names;
    // An element without a name gives an empty string rather than being skipped, so an index in
    // the list equals the element's position.
    for (const auto& child : files->Elements())
        names.push_back(child->Attribute(L"Name") ? *child->Attribute(L"Name") : L"");
    return names;
}

// Keeps the order of the document, so comparing the list also checks the attribute order.
std::vector<std::wstring> AttributeNames(const xml::NodePtr& element) {
    std::vector<std::wstring> names;
    for (const auto& attribute : element->attributes)
        names.push_back(attribute->name);
    return names;
}

// Drops the error details; callers that expect bad input test the pointer for null.
xml::NodePtr Load(const std::wstring& path) {
    xml::ParseError error;
    return xml::LoadFile(path, &error);
}

// Goes one level deep only, so a nested group needs a call of its own.
std::vector<std::wstring> Texts(CTreeCtrl& tree, HTREEITEM parent) {
    std::vector<std::wstring> texts;
    for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item))
        texts.push_back(tree.GetItemText(item).GetString());
    return texts;
}

TEST_F(ProjectTest, NewProjectFileTakesTheEscapedNameEverywhereAndOpens) {
    fs::create_directories(Native(L"T:\\Roads\\A"));
    // The name holds the characters & < > and ", which must be escaped before they go into an
    // attribute value.
    ASSERT_TRUE(Pane().CreateProjectFile(L"T:\\Roads\\A\\a.dlproj", L"A&B<\"x\">"));
    const std::string bytes = Read(L"T:\\Roads\\A\\a.dlproj");
    // The template's bytes in the ANSI code page, without a byte-order mark.
    ASSERT_EQ(bytes.rfind("<?xml", 0), 0u);
    const std::wstring text = platform::AnsiToWide(bytes);
    EXPECT_EQ(text.find(L"$(ProjectName)"), std::wstring::npos);
    // The placeholder is filled in inside an XML comment too, with the same escaping as elsewhere.
    EXPECT_NE(text.find(L"<!-- A&amp;B&lt;&quot;x&quot;&gt; -->"), std::wstring::npos);
    // Well-formed, and the name reads back whole.
    xml::NodePtr document = Load(L"T:\\Roads\\A\\a.dlproj");
    ASSERT_NE(document, nullptr);
    // Parsing undoes the escaping, so the original name must come back unchanged from both places.
    EXPECT_EQ(*document->FirstElement()->Attribute(L"Name"), L"A&B<\"x\">");
    EXPECT_EQ(*document->FirstElement()->FirstElement(L"Note")->Attribute(L"Of"), L"A&B<\"x\">");
    // The folder's database is made and the project opened.
    EXPECT_TRUE(fs::exists(Native(L"T:\\Roads\\A\\kv_stkcd.mdb")));
    CString current;
    DL::GetCurPrj(current);
    EXPECT_EQ(current, L"T:\\Roads\\A\\a.dlproj");
    ASSERT_NE(Pane().CurrentTree().GetRootItem(), nullptr);
    // The tree shows the parsed name, not its escaped form.
    EXPECT_EQ(Pane().CurrentTree().GetItemText(Pane().CurrentTree().GetRootItem()), L"A&B<\"x\">");
}

TEST_F(ProjectTest, NewProjectFileRefusedWithoutWritingAnything) {
    // Only folder B is made; the third case relies on its own folder being absent.
    fs::create_directories(Native(L"T:\\Roads\\B"));
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
        bool message;
    };
    const Case cases[] = {
        // Characters the ANSI code page lacks would be written lossy.
        {L"T:\\Roads\\B\\b.dlproj", L"路\U0001F600", true},
        {L"T:\\Roads\\B\\\U0001F600.dlproj", L"路", true},
        // A folder that does not exist: the file cannot be created.
        {L"T:\\Roads\\Missing\\b.dlproj", L"路", true},
    };
    // The character U+1F600 has no place in the ANSI code page, and it is tried once in the name
    // and once in the path. Each refusal shows a message, hence one answer per round.
    for (const Case& c : cases) {
        Script(L"OK");
        EXPECT_FALSE(Pane().CreateProjectFile(c.path, c.name)) << c.path;
        EXPECT_FALSE(fs::exists(Native(c.path))) << c.path;
        // Nor may the folder's database appear: a refused project leaves nothing behind.
        EXPECT_FALSE(fs::exists(Native(L"T:\\Roads\\B\\kv_stkcd.mdb")));
    }
    CString current;
    DL::GetCurPrj(current);
    // Refused files are not opened either, so there is still no current project.
    EXPECT_TRUE(current.IsEmpty());
    // Without the template nothing is said.
    platform::UnregisterResources(m_module);
    // No answer is queued here, as this failure is silent.
    EXPECT_FALSE(Pane().CreateProjectFile(L"T:\\Roads\\B\\b.dlproj", L"路"));
    EXPECT_FALSE(fs::exists(Native(L"T:\\Roads\\B\\b.dlproj")));
}

TEST_F(ProjectTest, ProjectFilesWithoutNameOrWithDocumentTypeGiveNoItem) {
    // A project needs a root attribute spelled exactly Name, since XML names are case-sensitive. A
    // document type rules the file out even though Name is present, and so does text that ends
    // before its closing tags.
    const struct {
        const char* text;
        bool item;
    } cases[] = {
        {"<TarvelProject Name=\"P\"><Files/></TarvelProject>", true},
        {"<TarvelProject ProjectType=\"KvVorl\"><Files/></TarvelProject>", false},
        {"<TarvelProject name=\"lower case\"><Files/></TarvelProject>", false},
        {"<!DOCTYPE TarvelProject [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<TarvelProject Name=\"&x;\"><Files/></TarvelProject>",
         false},
        {"<TarvelProject Name=\"P\"><Files>", false},
    };
    CTreeCtrl& tree = Pane().AllTree();
    for (const auto& c : cases) {
        Write(L"T:\\P\\p.dlproj", c.text);
        HTREEITEM item = Pane().InsertProjectNode(tree, TVI_ROOT, L"T:\\P\\p.dlproj", TVI_LAST);
        EXPECT_EQ(item != nullptr, c.item) << c.text;
        if (item) {
            // The data goes first, while the item's handle is still valid; after DeleteItem there
            // is nothing left to find it by.
            Pane().DeleteItemData(tree, item);
            tree.DeleteItem(item);
        }
    }
}

TEST_F(ProjectTest, TreeHoldsGroupsAndFilesAndSkipsIncompleteElements) {
    // Three parts are incomplete and must not show: the File without RelativePath, the Filter
    // without Name together with the lost.tjd inside it, and the unknown Junk element.
    Write(L"T:\\P\\p.dlproj",
          "<TarvelProject Name=\"P\"><Files Kind=\"k\">"
          "<Filter Name=\"G\" Filter=\"*.dl\"><File RelativePath=\".\\a.dl\"/><File Other=\"x\"/>"
          "<Filter Name=\"Sub\" Filter=\"\"><File RelativePath=\"..\\b.dl\"/></Filter></Filter>"
          "<Filter Filter=\"*.tjd\"><File RelativePath=\".\\lost.tjd\"/></Filter>"
          "<Junk Name=\"J\"/></Files></TarvelProject>");
    CTreeCtrl& tree = Pane().AllTree();
    HTREEITEM project = Pane().InsertProjectNode(tree, TVI_ROOT, L"T:\\P\\p.dlproj", TVI_LAST);
    ASSERT_NE(project, nullptr);
    CString element, kind;
    ASSERT_TRUE(Pane().GetItemElement(tree, project, element));
    // The project item stands for the Files element, not for the document's root, so attributes
    // such as Kind are asked for under that name.
    EXPECT_EQ(element, L"Files");
    EXPECT_TRUE(Pane().GetItemAttribute(tree, project, L"Files", L"Kind", kind));
    EXPECT_EQ(kind, L"k");
    EXPECT_EQ(Texts(tree, project), (std::vector<std::wstring>{L"G"}));
    HTREEITEM group = tree.GetChildItem(project);
    // A file's label is the last part of its path, ".\a.dl" giving "a.dl". Files and nested groups
    // share one list in document order.
    EXPECT_EQ(Texts(tree, group), (std::vector<std::wstring>{L"a.dl", L"Sub"}));
    // The sibling after a.dl is the group Sub.
    EXPECT_EQ(Texts(tree, tree.GetNextSiblingItem(tree.GetChildItem(group))),
              (std::vector<std::wstring>{L"b.dl"}));
    CString value;
    // The group does have a Name, but it is a Filter; asking for it as a File must fail.
    EXPECT_FALSE(Pane().GetItemAttribute(tree, group, L"File", L"Name", value));
    EXPECT_FALSE(Pane().GetItemAttribute(tree, group, L"Filter", L"Missing", value));
    Pane().DeleteItemData(tree, project);
    // Releasing the project's data reaches down to its children: the group is still in the tree
    // but no longer has an element.
    EXPECT_FALSE(Pane().GetItemElement(tree, group, element));
}

// Files of n groups named "G0" ... with the five of the upgrade left out.
std::string GroupsFile(int count, const char* extra = "") {
    std::string text = "<?xml version=\"1.0\" encoding=\"gb2312\"?><TarvelProject Name=\"P\"><Files>";
    for (int i = 0; i < count; ++i)
        text += "<Filter Name=\"G" + std::to_string(i) + "\" Filter=\"*.g\"/>";
    return text + extra + "</Files></TarvelProject>";
}

TEST_F(ProjectTest, UpgradeInsertsTheMissingGroupsAtTheirPlaces) {
    Write(L"T:\\P\\p.dlproj", GroupsFile(20));
    Pane().UpgradeProjectFile(L"T:\\P\\p.dlproj");
    xml::NodePtr document = Load(L"T:\\P\\p.dlproj");
    ASSERT_NE(document, nullptr);
    const auto names = GroupNames(document->FirstElement()->FirstElement(L"Files"));
    // 20 groups of its own plus the five added ones.
    ASSERT_EQ(names.size(), 25u);
    // A group's position is its index in the finished list, not in the file before the upgrade.
    for (const auto& group : setupdesk::kUpgradeGroups)
        EXPECT_EQ(names[group.position], group.name);
    EXPECT_EQ(names[0], L"G0");
    // Two groups were inserted at 1 and 2, so G1 moved from index 1 to 3.
    EXPECT_EQ(names[3], L"G1");
    EXPECT_EQ(*document->FirstElement()->FirstElement(L"Files")->Elements()[2]->Attribute(L"Filter"),
              L"*.tjd");
}

TEST_F(ProjectTest, UpgradeSavesWhenAGroupIsMissingAndLeavesCompleteFilesAlone) {
    // One group: no place for "断链文件", yet the file is saved again.
    const std::string single = GroupsFile(1);
    Write(L"T:\\P\\one.dlproj", single);
    Pane().UpgradeProjectFile(L"T:\\P\\one.dlproj");
    const std::string saved = Read(L"T:\\P\\one.dlproj");
    // The bytes change although the group list is still G0 alone: a missing group is enough to
    // cause the save, whether or not one could be inserted.
    EXPECT_NE(saved, single);
    EXPECT_EQ(GroupNames(Load(L"T:\\P\\one.dlproj")->FirstElement()->FirstElement(L"Files")),
              (std::vector<std::wstring>{L"G0"}));
    // All five, in other letter case: not rewritten.
    const std::string complete = platform::WideToAnsi(
        L"<?xml version=\"1.0\" encoding=\"gb2312\"?><TarvelProject Name=\"P\"><Files>"
        L"<Filter Name=\"断链文件\"/><Filter Name=\"TARVEL交点文件\"/><Filter Name=\"纵断综合数据定义文件\"/>"
        L"<Filter Name=\"挡土墙定义文件\"/><Filter Name=\"征地线文件\"/></Files></TarvelProject>");
    // Only the names decide. These groups have no Filter attributes, and that does not make them
    // count as missing.
    Write(L"T:\\P\\all.dlproj", complete);
    Pane().UpgradeProjectFile(L"T:\\P\\all.dlproj");
    // The first half shows that a save changes the bytes of such a short file, so equal bytes here
    // mean it was not written.
    EXPECT_EQ(Read(L"T:\\P\\all.dlproj"), complete);
}

TEST_F(ProjectTest, WrittenTreeKeepsFileAttributesInOrderAndDropsTheStakeGroup) {
    Write(L"T:\\P\\p.dlproj",
          platform::WideToAnsi(
              L"<?xml version=\"1.0\" encoding=\"gb2312\"?>"
              L"<TarvelProject Version=\"1\" Name=\"工程\" Extra=\"e\"><Other/><Files B=\"2\" A=\"1\">"
              L"<Filter Name=\"断链文件\" Filter=\"*.dl\" Z=\"z\">"
              L"<File Zeta=\"1\" RelativePath=\".\\主线.dl\" Alpha=\"2\"/></Filter>"
              L"</Files></TarvelProject>"));
    CAddedIconTreeCtrl& tree = Pane().CurrentTree();
    HTREEITEM project = Pane().InsertProjectNode(tree, TVI_ROOT, L"T:\\P\\p.dlproj", TVI_LAST);
    ASSERT_NE(project, nullptr);
    // Inserted by hand as the first group, in front of the one read from the file. The writer must
    // leave it out together with the K1 item under it.
    HTREEITEM stakes = tree.InsertItem(L"桩号代号", 1, 1, project, TVI_FIRST);
    tree.InsertItem(L"K1", 3, 3, stakes, TVI_LAST);
    ASSERT_TRUE(Pane().WriteProjectFile(tree, project, L"T:\\P\\out.dlproj"));

    const std::string bytes = Read(L"T:\\P\\out.dlproj");
    EXPECT_NE(platform::AnsiToWide(bytes).find(L"encoding=\"gb2312\""), std::wstring::npos);
    EXPECT_NE(bytes.find(platform::WideToAnsi(L"主线")), std::string::npos); // GB2312 bytes
    xml::NodePtr root = Load(L"T:\\P\\out.dlproj")->FirstElement();
    EXPECT_EQ(root->name, L"TarvelProject");
    // The root is built anew rather than copied: Extra is gone and Version 1 has become 9.00,
    // while the name still comes from the project that was read.
    EXPECT_EQ(AttributeNames(root), (std::vector<std::wstring>{L"ProjectType", L"Version", L"Name"}));
    EXPECT_EQ(*root->Attribute(L"Version"), L"9.00");
    EXPECT_EQ(*root->Attribute(L"Name"), L"工程");
    // The Other element beside Files is not carried over.
    ASSERT_EQ(root->Elements().size(), 1u);
    xml::NodePtr files = root->FirstElement(L"Files");
    // B before A shows that the attributes keep their order from the file and are not sorted.
    EXPECT_EQ(AttributeNames(files), (std::vector<std::wstring>{L"B", L"A"}));
    EXPECT_EQ(GroupNames(files), (std::vector<std::wstring>{L"断链文件"}));
    xml::NodePtr group = files->FirstElement(L"Filter");
    EXPECT_EQ(AttributeNames(group), (std::vector<std::wstring>{L"Name", L"Filter", L"Z"}));
    xml::NodePtr file = group->FirstElement(L"File");
    // RelativePath stays in the middle, where it was, so a file's unknown attributes survive a
    // round trip with their places.
    EXPECT_EQ(AttributeNames(file), (std::vector<std::wstring>{L"Zeta", L"RelativePath", L"Alpha"}));
    EXPECT_EQ(*file->Attribute(L"RelativePath"), L".\\主线.dl");

    // A save that cannot be written says so.
    EXPECT_FALSE(Pane().WriteProjectFile(tree, project, L"T:\\Nowhere\\out.dlproj"));
}

// An old stake-code list with these roads.
void WriteOldList(const std::wstring& path,
                  const std::vector<std::pair<const wchar_t*, const wchar_t*>>& roads) {
    DL::KvStakeArray records;
    for (const auto& [code, name] : roads) {
        KvStake record(code, name);
        records.Add(record);
    }
    // ASSERT_TRUE returns without a value, which is why this helper is void. A failure ends the
    // helper, not the calling test.
    ASSERT_TRUE(DL::WriteStake(path.c_str(), records));
}

std::vector<std::wstring> StoredRoads(const std::wstring& database) {
    CAdoForDL ado;
    std::vector<std::wstring> out;
    // A database that does not open gives the same empty list as one without rows, so tests that
    // expect no roads check separately that the file exists or put it there themselves.
    if (!ado.OpenAccess(database.c_str())) return out;
    CStringArray values;
    // The values come back flat, two for each record: roads R1 and R2 give four strings, code and
    // name in turn.
    ado.GetRecordFromDB(L"SELECT [桩号代号], [道路名称] FROM [kv_stkcd]", values);
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        out.push_back(values[i].GetString());
    return out;
}

TEST_F(ProjectTest, StakeDatabaseTakesTheOldListBeforeItIsTrashed) {
    fs::create_directories(Native(L"T:\\Old"));
    fs::create_directories(Native(L"T:\\Kept"));
    fs::create_directories(Native(L"T:\\Bad"));
    // A folder with a database keeps its old list untouched.
    Write(L"T:\\Kept\\kv_stkcd.mdb", m_emptyDatabase);
    // Here the database and the old list lie side by side, and the database must win.
    WriteOldList(L"T:\\Kept\\kv_stkcd.kcd", {{L"K1", L"主线"}});
    const std::string keptList = Read(L"T:\\Kept\\kv_stkcd.kcd");
    Pane().CreateStakeCodeDatabase(L"T:\\Kept\\kv_stkcd.mdb");
    EXPECT_EQ(Read(L"T:\\Kept\\kv_stkcd.kcd"), keptList);
    // The codes of the old list are not imported into a database that was already there.
    EXPECT_TRUE(StoredRoads(L"T:\\Kept\\kv_stkcd.mdb").empty());

    // One without gets the database with the codes, and the list goes.
    WriteOldList(L"T:\\Old\\kv_stkcd.kcd", {{L"R1", L"主线"}, {L"R2", L"匝道A"}});
    Pane().CreateStakeCodeDatabase(L"T:\\Old\\kv_stkcd.mdb");
    EXPECT_EQ(StoredRoads(L"T:\\Old\\kv_stkcd.mdb"),
              (std::vector<std::wstring>{L"R1", L"主线", L"R2", L"匝道A"}));
    // The list may go only once its codes are stored, as the next case shows from the other side.
    EXPECT_FALSE(fs::exists(Native(L"T:\\Old\\kv_stkcd.kcd")));

    // Codes the database refuses (one code twice): the list stays, and the
    // database says why.
    Script(L"OK");
    // The same code R1 twice, under different names, makes the import fail.
    WriteOldList(L"T:\\Bad\\kv_stkcd.kcd", {{L"R1", L"主线"}, {L"R1", L"again"}});
    Pane().CreateStakeCodeDatabase(L"T:\\Bad\\kv_stkcd.mdb");
    // The new database file remains after the failed import, next to the list.
    EXPECT_TRUE(fs::exists(Native(L"T:\\Bad\\kv_stkcd.mdb")));
    EXPECT_TRUE(fs::exists(Native(L"T:\\Bad\\kv_stkcd.kcd")));
    // Neither record is there: the first R1 is not kept when the second is refused, so the codes
    // go in all together or not at all.
    EXPECT_TRUE(StoredRoads(L"T:\\Bad\\kv_stkcd.mdb").empty());
}

TEST_F(ProjectTest, StakeDatabaseNeedsItsTemplate) {
    fs::create_directories(Native(L"T:\\P"));
    // The empty database is made from a resource of the module, so without it no file can be
    // created.
    platform::UnregisterResources(m_module);
    WriteOldList(L"T:\\P\\kv_stkcd.kcd", {{L"R1", L"主线"}});
    Pane().CreateStakeCodeDatabase(L"T:\\P\\kv_stkcd.mdb");
    EXPECT_FALSE(fs::exists(Native(L"T:\\P\\kv_stkcd.mdb")));
    // With no database to take the codes, the old list is still the only copy and must stay.
    EXPECT_TRUE(fs::exists(Native(L"T:\\P\\kv_stkcd.kcd")));
}

} // namespace
