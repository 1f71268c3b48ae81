// Project-relative paths and the membership of data files in the current
// project: folders chosen by pattern, sorted entries, files found again
// whatever their letter case, entries removed and files kept.
#include "projecttest.h"

#include "setupdesk/project/kvproject.h"
#include "setupdesk/project/registry.h"

#include "roadstore/curprj.h"

#include "base/pathmap.h"

namespace {

namespace fs = std::filesystem;

using projecttest::ProjectTest;

TEST(ProjectPathsTest, BothWaysOnDrivesSharesAndPosixFolders) {
    const struct {
        const wchar_t* base;
        const wchar_t* path;
        const wchar_t* stored;
    } rows[] = {
        {L"D:\\Roads\\Proj1", L"D:\\Roads\\Proj1\\Dwg\\a.dwg", L".\\Dwg\\a.dwg"},
        {L"D:\\Roads\\Proj1", L"D:\\Roads\\b.tjd", L"..\\b.tjd"},
        {L"D:\\Roads\\Proj1\\", L"D:\\x.tjd", L"..\\..\\x.tjd"},
        {L"D:\\Roads\\Proj1", L"D:\\Roads\\Other\\c.dl", L"..\\Other\\c.dl"},
        {L"D:\\Roads\\Proj1", L"E:\\x.tjd", L"E:\\x.tjd"},
        {L"D:\\Roads\\Proj1", L"\\\\srv\\share\\x.tjd", L"\\\\srv\\share\\x.tjd"},
        {L"\\\\srv\\share\\Proj1", L"\\\\srv\\share\\Proj1\\a.dl", L".\\a.dl"},
        {L"\\\\srv\\share\\Proj1", L"\\\\srv\\share\\b\\c.dl", L"..\\b\\c.dl"},
        {L"\\\\srv\\share\\Proj1", L"\\\\other\\share\\Proj1\\a.dl", L"\\\\other\\share\\Proj1\\a.dl"},
        {L"/srv/roads/Proj1", L"/srv/roads/Proj1/Dwg/a.dwg", L".\\Dwg\\a.dwg"},
        {L"/srv/roads/Proj1", L"/srv/roads/b.tjd", L"..\\b.tjd"},
        {L"/srv/roads/Proj1/", L"/x.tjd", L"..\\..\\..\\x.tjd"},
        {L"/srv/roads/Proj1", L"D:\\x.tjd", L"D:\\x.tjd"},
    };
    for (const auto& row : rows) {
        CString stored, back;
        ASSERT_TRUE(MakeRelativePath(row.base, row.path, stored)) << platform::WideToUtf8(row.path);
        EXPECT_EQ(stored, row.stored);
        ASSERT_TRUE(MakeAbsolutePath(row.base, stored, back)) << platform::WideToUtf8(row.path);
        EXPECT_EQ(back, row.path);
    }
}

TEST(ProjectPathsTest, LetterCaseBlanksAndSeparators) {
    CString out;
    // Folders compare without case; the path keeps its own spelling.
    ASSERT_TRUE(MakeRelativePath(L"d:\\ROADS\\proj1", L"D:\\Roads\\Proj1\\Dwg\\A.dwg", out));
    EXPECT_EQ(out, L".\\Dwg\\A.dwg");
    ASSERT_TRUE(MakeRelativePath(L"/Srv/Roads", L"/srv/roads/Sub/a.dl", out));
    EXPECT_EQ(out, L".\\Sub\\a.dl");
    ASSERT_TRUE(MakeRelativePath(L"  D:\\Roads  ", L" D:\\Roads\\a.dl ", out));
    EXPECT_EQ(out, L".\\a.dl");
    // A detour through "." and ".." (in the path or the base) is stored as
    // the shortest way from the base, through no folder that may not exist.
    const struct {
        const wchar_t* base;
        const wchar_t* path;
        const wchar_t* stored;
    } detours[] = {
        {L"T:\\Roads\\A", L"T:\\Roads\\X\\..\\A\\d.bgz", L".\\d.bgz"},
        {L"T:\\Roads\\A", L"T:\\Roads\\A\\.\\Sub\\.\\d.bgz", L".\\Sub\\d.bgz"},
        {L"T:\\Roads\\A", L"T:/Roads/A/Sub/../../B/d.bgz", L"..\\B\\d.bgz"},
        {L"T:\\Roads\\X\\..\\A", L"T:\\Roads\\A\\d.bgz", L".\\d.bgz"},
        {L"/srv/roads/A", L"/srv/roads/X/../A/d.bgz", L".\\d.bgz"},
        {L"\\\\srv\\s\\A", L"\\\\srv\\s\\X\\..\\A\\d.bgz", L".\\d.bgz"},
    };
    for (const auto& row : detours) {
        ASSERT_TRUE(MakeRelativePath(row.base, row.path, out)) << platform::WideToUtf8(row.path);
        EXPECT_EQ(out, row.stored) << platform::WideToUtf8(row.path);
    }
    // Stored paths written with "/" read alike; absolute ones stay.
    const struct {
        const wchar_t* base;
        const wchar_t* stored;
        const wchar_t* path;
    } reads[] = {
        {L"D:\\Roads\\Proj1", L"./Dwg/a.dwg", L"D:\\Roads\\Proj1\\Dwg\\a.dwg"},
        {L"/srv/roads/Proj1", L".\\Dwg\\a.dwg", L"/srv/roads/Proj1/Dwg/a.dwg"},
        {L"D:\\Roads\\Proj1", L"  E:\\x.tjd", L"E:\\x.tjd"},
        {L"D:\\Roads\\Proj1", L"\\\\srv\\s\\a.dl", L"\\\\srv\\s\\a.dl"},
        {L"D:\\Roads\\Proj1", L".\\Dwg\\..\\a.dl", L"D:\\Roads\\Proj1\\a.dl"},
    };
    for (const auto& row : reads) {
        ASSERT_TRUE(MakeAbsolutePath(row.base, row.stored, out)) << platform::WideToUtf8(row.stored);
        EXPECT_EQ(out, row.path);
    }
    // Refused: blanks, a base of no known form, steps above the root.
    EXPECT_FALSE(MakeRelativePath(L" ", L"D:\\a.dl", out));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_FALSE(MakeRelativePath(L"D:\\Roads", L"", out));
    EXPECT_FALSE(MakeRelativePath(L"Roads\\P", L"Roads\\P\\a.dl", out));
    EXPECT_FALSE(MakeAbsolutePath(L"", L".\\a.dl", out));
    EXPECT_FALSE(MakeAbsolutePath(L"D:\\Roads", L"..\\..\\a.dl", out));
    EXPECT_FALSE(MakeAbsolutePath(L"/srv", L"../../a.dl", out));
}

// The folders the suite itself gives a project: one typed with "/" (or
// "\\" and "/" mixed, as a path made from it is), and a native folder as
// the suite writes it on this host ("\\srv\\roads", no drive), or a share
// typed with "/". Each path is stored relative to its folder and resolved
// back in the folder's own form.
TEST(ProjectPathsTest, FoldersTypedWithSlashesAndNativeFoldersWithoutADrive) {
    const struct {
        const wchar_t* base;
        const wchar_t* path;
        const wchar_t* stored;
        const wchar_t* back;
    } rows[] = {
        {L"T:/Roads/R", L"T:/Roads/R\\road.bgz", L".\\road.bgz", L"T:\\Roads\\R\\road.bgz"},
        {L"T:\\Roads\\R", L"T:/Roads/Other/c.dl", L"..\\Other\\c.dl", L"T:\\Roads\\Other\\c.dl"},
        {L"\\srv\\roads\\R", L"\\srv\\roads\\R\\Dwg\\a.dwg", L".\\Dwg\\a.dwg", L"\\srv\\roads\\R\\Dwg\\a.dwg"},
        {L"\\srv\\roads\\R", L"/srv/roads/b.tjd", L"..\\b.tjd", L"\\srv\\roads\\b.tjd"},
        {L"\\srv\\roads\\R\\", L"\\SRV\\Roads\\r\\road.bghn", L".\\road.bghn", L"\\srv\\roads\\R\\road.bghn"},
        {L"\\srv\\roads\\R", L"D:\\x.tjd", L"D:\\x.tjd", L"D:\\x.tjd"},
        {L"//srv/share/P", L"\\\\srv\\share\\P\\a.dl", L".\\a.dl", L"\\\\srv\\share\\P\\a.dl"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.base) + " " + platform::WideToUtf8(row.path));
        CString stored, back;
        ASSERT_TRUE(MakeRelativePath(row.base, row.path, stored));
        EXPECT_EQ(stored, row.stored);
        ASSERT_TRUE(MakeAbsolutePath(row.base, stored, back));
        EXPECT_EQ(back, row.back);
    }
}

// A project of three folders, one with a folder inside:
//   图纸 (*.dwg), 地面线 (*.bghn), 其他 (no pattern) > 交点 (*.cg;*.jd).
const char* const kThreeFolders =
    "<?xml version=\"1.0\" encoding=\"gb2312\"?><TarvelProject ProjectType=\"KvVorl\" Version=\"9.00\" "
    "Name=\"P\">"
    "<Files><Filter Name=\"图纸\" Filter=\"*.dwg\"><File RelativePath=\".\\m.dwg\"/></Filter>"
    "<Filter Name=\"地面线\" Filter=\"*.bghn\"/>"
    "<Filter Name=\"其他\" Filter=\"\"><Filter Name=\"交点\" Filter=\"*.cg;*.jd\"/></Filter>"
    "</Files></TarvelProject>";

class MembershipTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        Write(L"T:\\Roads\\P\\p.dlproj", platform::WideToAnsi(platform::Utf8ToWide(kThreeFolders)));
        ASSERT_TRUE(Pane().OpenProject(L"T:\\Roads\\P\\p.dlproj"));
    }
    HTREEITEM Child(HTREEITEM parent, const wchar_t* text) {
        CTreeCtrl& tree = Pane().CurrentTree();
        for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item))
            if (tree.GetItemText(item) == text) return item;
        return nullptr;
    }
    HTREEITEM Folder(const wchar_t* name) { return Child(Pane().CurrentTree().GetRootItem(), name); }
    std::wstring Names(HTREEITEM parent) {
        CTreeCtrl& tree = Pane().CurrentTree();
        std::wstring names;
        for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item))
            names += std::wstring(tree.GetItemText(item).GetString()) + L";";
        return names;
    }
    std::wstring Saved() { return platform::AnsiToWide(Read(L"T:\\Roads\\P\\p.dlproj")); }
};

TEST_F(MembershipTest, FilesGoToTheFirstFolderThatTakesTheirExtension) {
    const struct {
        const wchar_t* path;
        const wchar_t* folder; // null: refused
        const wchar_t* stored;
    } rows[] = {
        {L"T:\\Roads\\P\\a.BGH", L"地面线", L".\\a.BGH"},
        {L"T:\\Roads\\P\\b.bghn", L"地面线", L".\\b.bghn"},
        {L"T:\\Roads\\P\\Sub\\c.dwg", L"图纸", L".\\Sub\\c.dwg"},
        {L"T:\\Roads\\d.dwg", L"图纸", L"..\\d.dwg"},
        {L"U:\\Elsewhere\\e.dwg", L"图纸", L"U:\\Elsewhere\\e.dwg"},
        {L"T:\\Roads\\P\\readme", L"其他", L".\\readme"},
        {L"T:\\Roads\\P\\f.jd", L"交点", L".\\f.jd"},
        {L"T:\\Roads\\P\\g.cg", nullptr, nullptr}, // only a pattern's last extension counts
        {L"T:\\Roads\\P\\h.hth", nullptr, nullptr},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Pane().AddFileToProject(row.path, true), row.folder != nullptr)
            << platform::WideToUtf8(row.path);
        HTREEITEM found = nullptr;
        EXPECT_EQ(Pane().FindFileInProject(row.path, found), row.folder != nullptr);
        if (!row.folder) continue;
        CString stored, folder;
        CTreeCtrl& tree = Pane().CurrentTree();
        ASSERT_TRUE(Pane().GetItemAttribute(tree, found, L"File", L"RelativePath", stored));
        EXPECT_EQ(stored, row.stored);
        EXPECT_EQ(tree.GetItemText(tree.GetParentItem(found)), row.folder);
        // Saved at once.
        EXPECT_NE(Saved().find(std::wstring(L"RelativePath=\"") + row.stored + L"\""), std::wstring::npos)
            << platform::WideToUtf8(row.stored);
    }
    // Entries are kept in sorted order.
    EXPECT_EQ(Names(Folder(L"图纸")), L"c.dwg;d.dwg;e.dwg;m.dwg;");
}

TEST_F(MembershipTest, AFileIsInTheProjectOnceWhateverItsLetterCase) {
    ASSERT_TRUE(Pane().AddFileToProject(L"T:\\Roads\\P\\a.bghn", true));
    const std::wstring saved = Saved();
    EXPECT_FALSE(Pane().AddFileToProject(L"t:\\roads\\p\\A.BGHN", true));
    EXPECT_FALSE(Pane().AddFileToProject(L"T:\\Roads\\P\\M.DWG", true)); // already listed in the file
    EXPECT_EQ(Names(Folder(L"地面线")), L"a.bghn;");
    EXPECT_EQ(Saved(), saved);
    ASSERT_TRUE(Pane().AddFileToProject(L"U:\\x.dwg", true));
    HTREEITEM found = nullptr;
    EXPECT_TRUE(Pane().FindFileInProject(L"u:\\X.DWG", found));
}

// However its path is spelt ("\\" or "/", mixed, the drive's native
// folder), a file is listed once. In a project whose folder is a native one
// as the suite writes it (no drive), files are listed relative to it and
// found again. A file no folder takes is named on the command line.
TEST_F(MembershipTest, AFileIsInTheProjectOnceWhateverTheSpellingOfItsPath) {
    ASSERT_TRUE(Pane().AddFileToProject(L"T:\\Roads\\P\\a.bghn", true));
    const std::wstring saved = Saved();
    const std::wstring spellings[] = {L"T:/Roads/P/a.bghn", L"t:/roads/p\\A.bghn",
                                      platform::Utf8ToWide(Native(L"T:\\Roads\\P\\a.bghn").string())};
    for (const std::wstring& spelling : spellings) {
        EXPECT_EQ(Pane().PutFileInProject(spelling.c_str(), true), ProjectAddition::kAlreadyListed)
            << platform::WideToUtf8(spelling);
        HTREEITEM found = nullptr;
        EXPECT_TRUE(Pane().FindFileInProject(spelling.c_str(), found));
    }
    EXPECT_EQ(Names(Folder(L"地面线")), L"a.bghn;");
    EXPECT_EQ(Saved(), saved);

    suitetest::CommandLineText();
    EXPECT_EQ(Pane().PutFileInProject(L"T:\\Roads\\P\\g.cg", true), ProjectAddition::kNoFolder);
    EXPECT_NE(suitetest::CommandLineText().find(
                  L"文件“T:\\Roads\\P\\g.cg”没有添加到当前工程：工程中没有存放*.cg文件的文件夹。"),
              std::wstring::npos);

    // A native folder outside the drives, written as the suite writes it.
    const fs::path native = m_root / "native" / "Q";
    fs::create_directories(native);
    std::ofstream(native / "q.dlproj", std::ios::binary) << platform::WideToAnsi(platform::Utf8ToWide(kThreeFolders));
    const CString folder = platform::UnmapPath(native.string()).c_str();
    ASSERT_EQ(folder.Left(1), L"\\");
    ASSERT_TRUE(Pane().OpenProject(folder + L"\\q.dlproj"));
    EXPECT_EQ(Pane().PutFileInProject(folder + L"\\road.bghn", true), ProjectAddition::kAdded);
    EXPECT_EQ(Pane().PutFileInProject(platform::Utf8ToWide((native / "road.bghn").string()).c_str(), true),
              ProjectAddition::kAlreadyListed);
    const std::wstring written = platform::AnsiToWide(projecttest::ReadFileBytes(native / "q.dlproj"));
    const std::wstring entry = L"RelativePath=\".\\road.bghn\"";
    const std::size_t at = written.find(entry);
    ASSERT_NE(at, std::wstring::npos) << platform::WideToUtf8(written);
    EXPECT_EQ(written.find(L"road.bghn", at + entry.size()), std::wstring::npos);
}

TEST_F(MembershipTest, RemovingTakesTheEntryAndLeavesTheFile) {
    Write(L"T:\\Roads\\P\\m.dwg", "drawing");
    EXPECT_FALSE(Pane().RemoveFileFromProject(L"T:\\Roads\\P\\n.dwg", true));
    EXPECT_TRUE(Pane().RemoveFileFromProject(L"T:\\ROADS\\p\\M.dwg", true));
    EXPECT_EQ(Names(Folder(L"图纸")), L"");
    EXPECT_EQ(Saved().find(L"m.dwg"), std::wstring::npos);
    EXPECT_EQ(Read(L"T:\\Roads\\P\\m.dwg"), "drawing");
    EXPECT_FALSE(Pane().RemoveFileFromProject(L"T:\\Roads\\P\\m.dwg", true));
}

TEST_F(MembershipTest, WithoutAProjectOrPaneNothingIsAdded) {
    // The exports go through the module's one pane: none, false.
    ASSERT_EQ(g_pDockPane, nullptr);
    EXPECT_FALSE(DL::AddToProject(L"T:\\Roads\\P\\a.bghn"));
    EXPECT_FALSE(DL::RemoveFromProject(L"T:\\Roads\\P\\m.dwg"));
    // Through the pane, as a design module records its files.
    g_pDockPane = &Pane();
    EXPECT_TRUE(DL::AddToProject(L"T:\\Roads\\P\\a.bghn"));
    EXPECT_TRUE(DL::RemoveFromProject(L"T:\\Roads\\P\\a.bghn"));
    g_pDockPane = nullptr;
    // A pane without a project (the last one not opened).
    ClosePane();
    DL::ResetCurPrj();
    KV::SetRegStr(HKEY_CURRENT_USER, setupdesk::ProductRegPath(), L"OpenLastProject", L"False");
    EXPECT_FALSE(Pane().AddFileToProject(L"T:\\Roads\\P\\a.bghn", true));
    EXPECT_FALSE(Pane().RemoveFileFromProject(L"T:\\Roads\\P\\m.dwg", true));
}

} // namespace
