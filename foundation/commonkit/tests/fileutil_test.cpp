/*
 * Tests the file helpers on a T: drive that the KitTest fixture maps to native folders. Most tests
 * create files, call one KV function and inspect the outcome through native paths or raw bytes, so
 * that the helpers are not used to confirm themselves. Scripted answers stand in for the user
 * wherever a helper would ask something. The text tests work as a pair: what the readers accept,
 * the writer must be able to save and the readers take back, with the encoding and the limit on
 * line length kept.
 */
#include "kit_test.h"

#include "commonkit/fileutil.h"

#include "testkit/tracelines.h"

#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/files.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

using kittest::KitTest;
using kittest::NativeExists;
using kittest::ReadBytes;
using kittest::WriteText;

// Listing order depends on the file system, so names are sorted before comparing. It works on a
// copy, and the caller's array keeps its order.
std::vector<CString> Sorted(const CStringArray& a) {
    std::vector<CString> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    std::sort(v.begin(), v.end());
    return v;
}

class FileUtilTest : public KitTest {};

TEST_F(FileUtilTest, PathParts) {
    struct Case {
        const wchar_t* path;
        // The extension starts at the last dot of the name alone: "b.tar.gz" splits into "b.tar"
        // and "gz", while the dot in the folder "a.b" does not count. The folder keeps its
        // trailing backslash, and a null path gives empty parts.
        const wchar_t *name, *title, *ext, *folder;
    } cases[] = {
        {L"C:\\a\\b.txt", L"b.txt", L"b", L"txt", L"C:\\a\\"},
        {L"C:\\a\\b", L"b", L"b", L"", L"C:\\a\\"},
        {L"C:\\a.b\\c", L"c", L"c", L"", L"C:\\a.b\\"},
        {L"C:\\a\\b.tar.gz", L"b.tar.gz", L"b.tar", L"gz", L"C:\\a\\"},
        {L"b.txt", L"b.txt", L"b", L"txt", L""},
        {L"", L"", L"", L"", L""},
        {nullptr, L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KV::GetFileName(c.path), c.name);
        EXPECT_EQ(KV::GetFileTitle(c.path), c.title);
        EXPECT_EQ(KV::GetFileExt(c.path), c.ext);
        EXPECT_EQ(KV::GetFilePath(c.path), c.folder);
    }
}

TEST_F(FileUtilTest, IsExistAndReadOnlyFolders) {
    WriteText(L"T:\\d\\road.dwg", L"x");
    EXPECT_TRUE(KV::IsExist(L"T:\\d"));
    EXPECT_TRUE(KV::IsExist(L"T:\\d\\"));
    EXPECT_TRUE(KV::IsExist(L"T:\\d\\*.dwg"));
    EXPECT_FALSE(KV::IsExist(L"T:\\d\\*.dxf"));
    EXPECT_FALSE(KV::IsExist(L""));
    EXPECT_FALSE(KV::IsExist(nullptr));

    EXPECT_FALSE(KV::IsDirReadOnly(L"T:\\d\\"));
    // A folder that does not exist counts as read-only, since nothing can be written there.
    EXPECT_TRUE(KV::IsDirReadOnly(L"T:\\missing\\"));
    // Checking for write access must not leave a file of this name behind.
    EXPECT_FALSE(NativeExists(L"T:\\d\\~!@#$%^&.$$$"));
}

TEST_F(FileUtilTest, ListsFilesAndFolders) {
    WriteText(L"T:\\d\\road.dwg", L"x");
    WriteText(L"T:\\d\\draw.DWG", L"x");
    WriteText(L"T:\\d\\note.txt", L"x");
    // Makes a folder whose name ends in .dwg, to show that file listings skip folders even when
    // the name matches.
    WriteText(L"T:\\d\\sub.dwg\\inner.txt", L"x");
    CStringArray names;
    // The extension may come with or without its dot, and the folder with or without its final
    // backslash. The last argument decides whether names keep their extension. Upper case matches
    // too, hence 2 for road.dwg and draw.DWG. Each call replaces the contents of names.
    EXPECT_EQ(KV::GetPathFiles(L"T:\\d\\", names, L"*", L".dwg", false), 2);
    EXPECT_EQ(Sorted(names), (std::vector<CString>{L"draw", L"road"}));
    EXPECT_EQ(KV::GetPathFiles(L"T:\\d", names, L"*", L"dwg", true), 2);
    EXPECT_EQ(Sorted(names), (std::vector<CString>{L"draw.DWG", L"road.dwg"}));
    EXPECT_EQ(KV::GetPathDirs(L"T:\\d", names, L"*", L"*", true), 1);
    EXPECT_EQ(names[0], L"sub.dwg");
    EXPECT_EQ(KV::GetPathDirs(L"T:\\d", names, L"*", L"dwg", false), 1);
    EXPECT_EQ(names[0], L"sub");
    EXPECT_EQ(KV::GetPathFiles(L"T:\\nowhere", names, L"*", L"*", true), 0);

    // A file without the archive attribute is not listed (where the file
    // system keeps the attribute).
    SetFileAttributes(L"T:\\d\\road.dwg", FILE_ATTRIBUTE_NORMAL);
    // Reads the attribute back first: on a file system that does not keep it the archive bit may
    // stay set, and the listing would then rightly include the file.
    if (!(GetFileAttributes(L"T:\\d\\road.dwg") & FILE_ATTRIBUTE_ARCHIVE)) {
        EXPECT_EQ(KV::GetPathFiles(L"T:\\d", names, L"*", L"dwg", false), 1);
        EXPECT_EQ(names[0], L"draw");
    }
}

TEST_F(FileUtilTest, MkMDir) {
    EXPECT_TRUE(KV::MkMDir(L"T:\\x\\y\\z"));
    EXPECT_TRUE(std::filesystem::is_directory(Native(L"T:\\x\\y\\z")));
    EXPECT_TRUE(KV::MkMDir(L"T:\\x\\y\\z\\")); // already there
    // A bare drive root names no folder to create, so the result is false although the root
    // exists.
    EXPECT_FALSE(KV::MkMDir(L"T:\\"));
    EXPECT_FALSE(KV::MkMDir(L""));
    WriteText(L"T:\\f\\file", L"x");
    // A file stands where a parent folder would be needed, so the path cannot be made.
    EXPECT_FALSE(KV::MkMDir(L"T:\\f\\file\\below"));
}

// Either separator, as the path mapper takes them, mixed or in runs.
TEST_F(FileUtilTest, MkMDirTakesForwardSlashes) {
    const struct {
        const wchar_t* folder;
        const wchar_t* made; // the same folder with backslashes
    } rows[] = {
        {L"T:/s/a/b", L"T:\\s\\a\\b"},
        {L"T:/s/c/d/", L"T:\\s\\c\\d"},
        {L"T:\\s/e\\f", L"T:\\s\\e\\f"},
        {L"T://s//g", L"T:\\s\\g"},
    };
    for (const auto& row : rows) {
        EXPECT_TRUE(KV::MkMDir(row.folder)) << platform::WideToUtf8(row.folder);
        EXPECT_TRUE(std::filesystem::is_directory(Native(row.made))) << platform::WideToUtf8(row.folder);
        // A second call on a finished path succeeds, so callers need not check for the folder
        // first.
        EXPECT_TRUE(KV::MkMDir(row.folder)) << "already there";
    }
    EXPECT_FALSE(KV::MkMDir(L"T:/"));
    WriteText(L"T:\\f\\file", L"x");
    EXPECT_FALSE(KV::MkMDir(L"T:/f/file/below"));
}

TEST_F(FileUtilTest, DeleteTreeRefusesRootsAndStaysInsideTheTree) {
    // Each of these names a root or nothing at all. "T:\a\.." does so only once its ".." is
    // resolved, so comparing the raw text with a root would miss it.
    const wchar_t* roots[] = {
        L"", L"\\", L"/", L"T:\\", L"T:", L"T:\\a\\..", L"\\\\server\\share\\", L"\\\\server", nullptr};
    for (const wchar_t* path : roots) {
        EXPECT_FALSE(KV::DeleteTree(path, false)) << (path ? path : L"(null)");
        EXPECT_FALSE(KV::DeleteFiles(path, false)) << (path ? path : L"(null)");
    }
    // A tree that is already absent counts as deleted.
    EXPECT_TRUE(KV::DeleteTree(L"T:\\not-there", false));

    WriteText(L"T:\\keep\\precious.txt", L"x");
    WriteText(L"T:\\tree\\a\\b.txt", L"x");
    // The link inside the tree points to a folder outside it. Deletion has to remove the link
    // itself; following it would destroy precious.txt.
    std::filesystem::create_directory_symlink(Native(L"T:\\keep"), Native(L"T:\\tree\\link"));
    EXPECT_TRUE(KV::DeleteTree(L"T:\\tree\\\\", false));
    EXPECT_FALSE(NativeExists(L"T:\\tree"));
    EXPECT_TRUE(NativeExists(L"T:\\keep\\precious.txt"));

    WriteText(L"T:\\w\\1.tmp", L"x");
    WriteText(L"T:\\w\\2.dat", L"x");
    // The pattern limits the deletion: 1.tmp matches and goes, 2.dat stays.
    EXPECT_TRUE(KV::DeleteFiles(L"T:\\w\\*.tmp", false));
    EXPECT_FALSE(NativeExists(L"T:\\w\\1.tmp"));
    EXPECT_TRUE(NativeExists(L"T:\\w\\2.dat"));
}

TEST_F(FileUtilTest, CopyTreeAndCopyFiles) {
    WriteText(L"T:\\src\\a.txt", L"a");
    WriteText(L"T:\\src\\b.txt", L"b");
    WriteText(L"T:\\src\\sub\\c.txt", L"c");

    EXPECT_TRUE(KV::CopyTree(L"T:\\src", L"T:\\dst", true));
    // The source folder itself is recreated inside the target, so the files land in T:\dst\src,
    // not directly in T:\dst.
    EXPECT_EQ(ReadBytes(L"T:\\dst\\src\\sub\\c.txt"), "c");
    EXPECT_EQ(ReadBytes(L"T:\\dst\\src\\a.txt"), "a");

    CStringArray names, newNames;
    names.Add(L"a.txt");
    names.Add(L"b.txt");
    // One new name for two files: the lists pair up by position, so a.txt is renamed and b.txt,
    // with no partner, keeps its name.
    newNames.Add(L"renamed.txt");
    KV::CopyFilesStruct request;
    request.srcDir = L"T:\\src\\";
    request.dstDir = L"T:\\out";
    request.fileNames = &names;
    request.newNames = &newNames;
    request.overwrite = true;
    EXPECT_TRUE(KV::CopyFiles(request));
    EXPECT_EQ(ReadBytes(L"T:\\out\\src\\renamed.txt"), "a");
    EXPECT_EQ(ReadBytes(L"T:\\out\\src\\b.txt"), "b");
    // Subfolders were not asked for, so sub is left out.
    EXPECT_FALSE(NativeExists(L"T:\\out\\src\\sub"));

    // Files only, no list: every file directly inside, no folders.
    KV::CopyFilesStruct flat;
    flat.srcDir = L"T:\\src";
    flat.dstDir = L"T:\\flat";
    flat.overwrite = true;
    EXPECT_TRUE(KV::CopyFiles(flat));
    EXPECT_TRUE(NativeExists(L"T:\\flat\\src\\a.txt"));
    EXPECT_FALSE(NativeExists(L"T:\\flat\\src\\sub"));

    // Subfolders and a list: the subfolders whole, then the listed files.
    names.RemoveAll();
    names.Add(L"b.txt");
    KV::CopyFilesStruct mixed;
    mixed.srcDir = L"T:\\src";
    mixed.dstDir = L"T:\\mixed";
    mixed.fileNames = &names;
    mixed.overwrite = true;
    // The list limits the top-level files but not the subfolders: sub comes across whole although
    // c.txt is not listed, while a.txt is left behind.
    mixed.subDirs = true;
    EXPECT_TRUE(KV::CopyFiles(mixed));
    EXPECT_TRUE(NativeExists(L"T:\\mixed\\src\\sub\\c.txt"));
    EXPECT_TRUE(NativeExists(L"T:\\mixed\\src\\b.txt"));
    EXPECT_FALSE(NativeExists(L"T:\\mixed\\src\\a.txt"));

    KV::CopyFilesStruct empty;
    // A request with nothing filled in succeeds without copying anything.
    EXPECT_TRUE(KV::CopyFiles(empty));
    names.RemoveAll();
    names.Add(L"missing.txt");
    // The request holds pointers to the arrays, so it sees the list as just refilled. A listed
    // file that is missing makes the whole call return false.
    request.fileNames = &names;
    request.newNames = nullptr;
    EXPECT_FALSE(KV::CopyFiles(request));
}

TEST_F(FileUtilTest, CopyWithoutOverwriteAsksBeforeReplacing) {
    WriteText(L"T:\\src\\a.txt", L"new");
    WriteText(L"T:\\dst\\src\\a.txt", L"old");
    Script(L"no");
    // Declining the replacement is not a failure: the call returns true and the old file stays.
    EXPECT_TRUE(KV::CopyTree(L"T:\\src", L"T:\\dst", false));
    EXPECT_EQ(ReadBytes(L"T:\\dst\\src\\a.txt"), "old");
    Script(L"yes");
    EXPECT_TRUE(KV::CopyTree(L"T:\\src", L"T:\\dst", false));
    EXPECT_EQ(ReadBytes(L"T:\\dst\\src\\a.txt"), "new");
}

TEST_F(FileUtilTest, GetDirKeepsTheLastChoiceOnCancel) {
    WriteText(L"T:\\pick\\f.txt", L"x");
    // The four answers are used up in order, one for each GetDir call below.
    Script(L"folder T:\\pick\ncancel\nfolder T:\\pick\\f.txt\nfolder T:\\pick");
    EXPECT_EQ(KV::GetDir(nullptr, 0, 0, "选择"), L""); // a folder where a file is wanted
    EXPECT_EQ(KV::GetDir(nullptr, 1, 0, "选择"), L""); // cancelled before any choice
    EXPECT_EQ(KV::GetDir(nullptr, 0, 0, "选择"), L"T:\\pick\\f.txt");
    // The folder answer is turned down here, and the result falls back to the last accepted
    // choice, the file from the call before.
    EXPECT_EQ(KV::GetDir(nullptr, 1, 2, "选择"), L"T:\\pick\\f.txt"); // not a network path
}

TEST_F(FileUtilTest, ReadsTextFiles) {
    WriteText(L"T:\\t.txt", L"a\r\n\r\n// c\r\n;d\r\n e \r\n道路\n");
    CStringArray lines;
    // Copies the current lines into a vector, so each read can be compared as a whole.
    auto v = [&] {
        std::vector<CString> r;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            r.push_back(lines[i]);
        return r;
    };
    EXPECT_EQ(KV::ReadTextFileToStringArray(L"T:\\t.txt", lines, true, nullptr, nullptr), KV::FO_OK);
    // With true, lines starting with // or ; are skipped. Blank lines are dropped and the spaces
    // around "e" trimmed.
    EXPECT_EQ(v(), (std::vector<CString>{L"a", L"e", L"道路"}));
    EXPECT_EQ(KV::ReadTextFileToStringArray(L"T:\\t.txt", lines, false, nullptr, nullptr), KV::FO_OK);
    EXPECT_EQ(v(), (std::vector<CString>{L"a", L"// c", L";d", L"e", L"道路"}));
    EXPECT_EQ(KV::ReadTextFileToStringArray2(L"T:\\t.txt", lines, true, nullptr, nullptr), KV::FO_OK);
    // The second reader differs in keeping the blank line.
    EXPECT_EQ(v(), (std::vector<CString>{L"a", L"", L"e", L"道路"}));

    WriteText(L"T:\\long.txt", L"ok\n" + std::wstring(40959, L'x') + L"\n");
    // A leftover entry, to show that a failed read empties the array. The "ok" line read before
    // the overlong one must not remain either.
    lines.Add(L"stale");
    EXPECT_EQ(KV::ReadTextFileToStringArray(L"T:\\long.txt", lines, false, nullptr, nullptr),
              KV::FO_READFAIL);
    EXPECT_EQ(lines.GetSize(), 0);
    // Exactly at the limit of 40,958 bytes, one fewer than the refused line, and without a line
    // end.
    WriteText(L"T:\\edge.txt", std::wstring(40958, L'y'));
    EXPECT_EQ(KV::ReadTextFileToStringArray(L"T:\\edge.txt", lines, false, nullptr, nullptr), KV::FO_OK);
    EXPECT_EQ(lines.GetSize(), 1);

    // With a null message the failure is reported by the return value alone; the later call passes
    // a text, which is shown in a message box.
    EXPECT_EQ(KV::ReadTextFileToStringArray(L"T:\\none.txt", lines, false, nullptr, nullptr),
              KV::FO_READFAIL);
    Script(L"ok");
    EXPECT_EQ(KV::ReadTextFileToStringArray(L"T:\\none.txt", lines, false, L"文件打不开", nullptr),
              KV::FO_READFAIL);
    auto transcript = platform::Interaction::Instance().Transcript();
    ASSERT_FALSE(transcript.empty());
    EXPECT_NE(transcript[0].find(L"[msgbox 0x00002010] Tarvel提示！: 文件打不开"), std::wstring::npos);
}

TEST_F(FileUtilTest, AUtf8FileWithItsMarkReadsItsFirstLineWhole) {
    // The three mark bytes must not become part of the first line, or lines[0] would differ from
    // the plain text.
    std::ofstream(Native(L"T:\\u.txt"), std::ios::binary)
        << "\xEF\xBB\xBF\xE9\x81\x93\xE8\xB7\xAF\r\n// c\r\nb\n";
    CStringArray lines;
    for (bool keepEmpty : {false, true}) {
        SCOPED_TRACE(keepEmpty);
        // Both readers share one signature, so a single pointer can stand for either.
        const auto read = keepEmpty ? KV::ReadTextFileToStringArray2 : KV::ReadTextFileToStringArray;
        ASSERT_EQ(read(L"T:\\u.txt", lines, true, nullptr, nullptr), KV::FO_OK);
        ASSERT_EQ(lines.GetSize(), 2);
        EXPECT_EQ(lines[0], CString(L"道路"));
        EXPECT_EQ(lines[1], CString(L"b"));
    }
}

TEST_F(FileUtilTest, DamagedTextFilesReadBackAsTheyWereAfterASave) {
    struct DamagedRow {
        const char* label;
        std::string bytes; // the file
        std::string saved; // the file once its lines are written over it
    };
    const std::string kUtf8Mark = "\xEF\xBB\xBF";
    // The code page's bytes for the text, used to build a file without a mark.
    const std::string gbk = platform::WideToAnsi(L"道路");
    const DamagedRow rows[] = {
        {"textfile-second-bom.ljtsf", "\xEF\xBB\xBF\xEF\xBB\xBFP\r\n", "\xEF\xBB\xBF\xEF\xBB\xBFP\r\n"},
        {"textfile-bom-after-empty-line.ljtsf", "\n\xEF\xBB\xBF~1\n", "\r\n\xEF\xBB\xBF~1\r\n"},
        {"UTF-8 that GBK cannot hold", kUtf8Mark + "a\n\xF0\x9F\x98\x80\n", kUtf8Mark + "a\r\n\xF0\x9F\x98\x80\r\n"},
        {"UTF-8 that GBK could hold", kUtf8Mark + "\xE9\x81\x93\xE8\xB7\xAF\n", kUtf8Mark + "\xE9\x81\x93\xE8\xB7\xAF\r\n"},
        {"ANSI", gbk + "\n", gbk + "\r\n"},
    };
    const auto readers = {KV::ReadTextFileToStringArray, KV::ReadTextFileToStringArray2};
    for (const DamagedRow& row : rows) {
        for (const auto read : readers) {
            SCOPED_TRACE(row.label);
            suitetest::WriteBytes(L"T:\\d.ljtsf", row.bytes);
            CStringArray lines, back;
            ASSERT_EQ(read(L"T:\\d.ljtsf", lines, false, nullptr, nullptr), KV::FO_OK);
            ASSERT_EQ(KV::WriteStringArrayToTextFile(L"T:\\d.ljtsf", lines, false), KV::FO_OK);
            const std::string saved = ReadBytes(L"T:\\d.ljtsf");
            // The exact bytes are compared for the first reader only. For both, the checks below
            // require that reading and saving again changes nothing.
            if (read == KV::ReadTextFileToStringArray) {
                EXPECT_EQ(saved, row.saved);
            }
            ASSERT_EQ(read(L"T:\\d.ljtsf", back, false, nullptr, nullptr), KV::FO_OK);
            ASSERT_EQ(back.GetSize(), lines.GetSize());
            for (INT_PTR i = 0; i < lines.GetSize(); ++i)
                EXPECT_EQ(back[i], lines[i]) << i;
            // A second save must give the same bytes as the first, so repeated load and save
            // cycles do not alter the file step by step.
            ASSERT_EQ(KV::WriteStringArrayToTextFile(L"T:\\d.ljtsf", back, false), KV::FO_OK);
            EXPECT_EQ(ReadBytes(L"T:\\d.ljtsf"), saved);
        }
    }
}

TEST_F(FileUtilTest, LinesTheAnsiCodePageLacksAreRefusedAndTheOldFileKept) {
    CStringArray lines;
    lines.Add(L"a");
    lines.Add(L"\U0001F600");
    EXPECT_EQ(KV::WriteStringArrayToTextFile(L"T:\\n.txt", lines, false), KV::FO_CREATEFAIL);
    // A refused write must not leave an empty or partial file where there was none.
    EXPECT_FALSE(NativeExists(L"T:\\n.txt"));
    suitetest::WriteBytes(L"T:\\n.txt", "old\r\n");
    EXPECT_EQ(KV::WriteStringArrayToTextFile(L"T:\\n.txt", lines, false), KV::FO_CREATEFAIL);
    EXPECT_EQ(ReadBytes(L"T:\\n.txt"), "old\r\n");
    // Over a file read as UTF-8 they are written in UTF-8.
    suitetest::WriteBytes(L"T:\\n.txt", "\xEF\xBB\xBFold\r\n");
    // The mark in the existing file decides the encoding: the lines refused above are accepted
    // here because the file being replaced is UTF-8.
    EXPECT_EQ(KV::WriteStringArrayToTextFile(L"T:\\n.txt", lines, false), KV::FO_OK);
    // The literal is split on purpose: a hex escape takes in every hex digit that follows, so
    // "\xBFa" would be read as one escape instead of the byte BF and the letter a.
    EXPECT_EQ(ReadBytes(L"T:\\n.txt"), "\xEF\xBB\xBF" "a\r\n\xF0\x9F\x98\x80\r\n");
}

// A line the reader takes is written only while its bytes fit the reader's
// 40,958: a UTF-8 line of undecodable bytes (each read as U+FFFD, three bytes
// written) is refused once it would outgrow them, its row traced and the old
// file kept; up to the limit it reads back as it was read.
TEST_F(FileUtilTest, ALineIsWrittenOnlyWhenTheReaderTakesItBack) {
    const std::string kUtf8Mark = "\xEF\xBB\xBF";
    struct Row {
        const char* label;
        // Each undecodable byte grows to three when written: 13,652 * 3 = 40,956 still fits, while
        // 13,653 * 3 = 40,959 is one over. These two counts lie on either side of the limit, since
        // no multiple of three is exactly 40,958.
        std::string line; // the line's bytes in the file read
        bool written;
    } rows[] = {
        {"13,652 undecodable bytes: 40,956 written", std::string(13652, '\xFF'), true},
        {"13,653 undecodable bytes: 40,959 written", std::string(13653, '\xFF'), false},
        {"40,958 letters", std::string(40958, 'a'), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The "head" line comes first so that the long line is row 2, the number expected in the
        // trace.
        const std::string file = kUtf8Mark + "head\r\n" + row.line + "\r\n";
        suitetest::WriteBytes(L"T:\\u.txt", file);
        CStringArray lines;
        ASSERT_EQ(KV::ReadTextFileToStringArray(L"T:\\u.txt", lines, false, nullptr, nullptr), KV::FO_OK);
        ASSERT_EQ(lines.GetSize(), 2);
        // Has to exist before the write, whose trace line it is there to catch.
        suitetest::TraceLines trace;
        const KV::FO_ErrorStatus saved = KV::WriteStringArrayToTextFile(L"T:\\u.txt", lines, false);
        if (!row.written) {
            EXPECT_EQ(saved, KV::FO_CREATEFAIL);
            EXPECT_EQ(ReadBytes(L"T:\\u.txt"), file);
            EXPECT_TRUE(trace.Has(L"its row 2 would be 40959 bytes")) << trace.Lines().size();
            continue;
        }
        ASSERT_EQ(saved, KV::FO_OK);
        CStringArray back;
        ASSERT_EQ(KV::ReadTextFileToStringArray(L"T:\\u.txt", back, false, nullptr, nullptr), KV::FO_OK);
        ASSERT_EQ(back.GetSize(), 2);
        // Compared as a bool, so a mismatch does not print tens of thousands of characters.
        EXPECT_TRUE(back[1] == lines[1]);
    }
    // In the ANSI code page a line of letters one byte longer is refused too.
    CStringArray longer;
    longer.Add(CString(std::wstring(40959, L'a').c_str()));
    EXPECT_EQ(KV::WriteStringArrayToTextFile(L"T:\\a.txt", longer, false), KV::FO_CREATEFAIL);
    EXPECT_FALSE(NativeExists(L"T:\\a.txt"));
}

TEST_F(FileUtilTest, WritesTextFilesThroughATemporaryFile) {
    CStringArray lines;
    lines.Add(L"x  ");
    lines.Add(L"道路");
    // The writer does not create missing folders.
    EXPECT_EQ(KV::WriteStringArrayToTextFile(L"T:\\o\\w.txt", lines, false), KV::FO_CREATEFAIL); // no folder
    std::filesystem::create_directories(Native(L"T:\\o"));
    EXPECT_EQ(KV::WriteStringArrayToTextFile(L"T:\\o\\w.txt", lines, false), KV::FO_OK);
    // The two spaces after "x" are trimmed on writing. The new file has no mark and uses the ANSI
    // code page.
    EXPECT_EQ(ReadBytes(L"T:\\o\\w.txt"), "x\r\n" + platform::WideToAnsi(L"道路") + "\r\n");

    CStringArray other;
    other.Add(L"y");
    // Here true means that an existing file must not be replaced, the reverse of the overwrite
    // flag in CopyTree.
    EXPECT_EQ(KV::WriteStringArrayToTextFile(L"T:\\o\\w.txt", other, true), KV::FO_EXIST);
    EXPECT_EQ(ReadBytes(L"T:\\o\\w.txt"), "x\r\n" + platform::WideToAnsi(L"道路") + "\r\n");
    EXPECT_EQ(KV::WriteStringArrayToTextFile(L"T:\\o\\w.txt", other, false), KV::FO_OK);
    EXPECT_EQ(ReadBytes(L"T:\\o\\w.txt"), "y\r\n");

    // A write that cannot happen keeps the old file, and leaves no temporary file.
    std::filesystem::permissions(Native(L"T:\\o"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // Taking away the write permission may have no effect, for example for a privileged account,
    // so the failure is expected only if the folder really refuses writes.
    if (KV::IsDirReadOnly(L"T:\\o\\")) {
        EXPECT_EQ(KV::WriteStringArrayToTextFile(L"T:\\o\\w.txt", lines, false), KV::FO_CREATEFAIL);
        EXPECT_EQ(ReadBytes(L"T:\\o\\w.txt"), "y\r\n");
    }
    // Restored whichever way the check went, so the folder is writable again for whatever follows.
    std::filesystem::permissions(Native(L"T:\\o"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    std::size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(Native(L"T:\\o"))) {
        (void)e;
        ++files;
    }
    // Only w.txt may remain; a second entry would be a leftover temporary file from one of the
    // writes.
    EXPECT_EQ(files, 1u);
}

} // namespace
