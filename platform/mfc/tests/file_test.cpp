/*
 * Runs the file, text file, archive, memory file, search and wildcard code, mostly against real
 * files in a scratch folder. The FileTest fixture makes that folder drive C: through an
 * environment variable and puts the old value back afterwards. Put and Get reach the same folder
 * through the standard library, so bytes can be planted and checked without the classes under
 * test. CauseOf turns a thrown CFileException into its cause number for comparison. The variable
 * belongs to the whole process, so these tests must run one after another within it.
 */
#include "mfc/archive.h"
#include "mfc/file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A temporary drive C: for one test (SUITE_DRIVE_C points at a fresh folder).
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        m_root =
            fs::temp_directory_path() / ("mfcfile_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        // Saved before setenv, and as a string of its own, because changing the environment can
        // invalidate the pointer from getenv.
        if (const char* old = std::getenv("SUITE_DRIVE_C")) m_old = old;
        ::setenv("SUITE_DRIVE_C", m_root.c_str(), 1);
    }
    void TearDown() override {
        if (m_old)
            ::setenv("SUITE_DRIVE_C", m_old->c_str(), 1);
        else
            ::unsetenv("SUITE_DRIVE_C");
        // Removing the contents needs write access to the folder, so the owner's rights are put
        // back first.
        fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_root);
    }
    void Put(const std::string& rel, const std::string& bytes) {
        fs::create_directories((m_root / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // when Put returns.
        std::ofstream(m_root / rel, std::ios::binary) << bytes;
    }
    // Reads the bytes unchanged, without newline conversion. A file that cannot be opened also
    // gives an empty string.
    std::string Get(const std::string& rel) {
        std::ifstream in(m_root / rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Takes a plain function pointer, so the lambdas passed in cannot capture. The cause is copied
    // before Delete releases the exception, and -1 means that no CFileException was thrown.
    static int CauseOf(void (*f)()) {
        try {
            f();
        } catch (CFileException* e) {
            int c = e->m_cause;
            e->Delete();
            return c;
        }
        return -1;
    }

    fs::path m_root;
    // Empty when the variable was not set, which lets TearDown tell unset from set to an empty
    // value.
    std::optional<std::string> m_old;
};

TEST_F(FileTest, ReadWriteSeekAndLength) {
    CFile f;
    // The .. cancels data, a folder that was not created, so the file lands directly in the root.
    ASSERT_TRUE(f.Open(L"C:\\data\\..\\a.bin", CFile::modeCreate | CFile::modeReadWrite));
    f.Write("hello world", 11);
    EXPECT_EQ(f.GetLength(), 11u);
    EXPECT_EQ(f.GetPosition(), 11u);
    // Five back from the end of 11 bytes is offset 6, where world begins.
    f.Seek(-5, CFile::end);
    char buf[16] = {};
    // Asking for more than is left is no error: Read returns the five bytes there are. The zeroed
    // buffer supplies the terminator.
    EXPECT_EQ(f.Read(buf, 16), 5u);
    EXPECT_STREQ(buf, "world");
    f.SeekToBegin();
    // Cuts the file down to hello.
    f.SetLength(5);
    EXPECT_EQ(f.SeekToEnd(), 5u);
    EXPECT_TRUE(f.GetFileName() == L"a.bin");
    EXPECT_TRUE(f.GetFileTitle() == L"a");
    f.Close();
    EXPECT_EQ(Get("a.bin"), "hello");

    // modeNoTruncate keeps the content; plain modeCreate empties the file.
    CFile keep(L"c:/A.BIN", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    EXPECT_EQ(keep.GetLength(), 5u);
    keep.Close();
    // Opens and closes in one statement; creating without modeNoTruncate is enough to empty the
    // existing file.
    CFile(L"C:\\a.bin", CFile::modeCreate | CFile::modeWrite).Close();
    EXPECT_EQ(Get("a.bin"), "");
}

TEST_F(FileTest, OpenFailuresReportCauseAndName) {
    CFile f;
    CFileException e;
    // A missing folder gives badPath, while a missing file in an existing folder, further down,
    // gives fileNotFound.
    EXPECT_FALSE(f.Open(L"C:\\missing\\x.txt", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::badPath);
    EXPECT_TRUE(e.m_strFileName == L"C:\\missing\\x.txt");
    EXPECT_NE(e.GetMessage().Find(L"C:\\missing\\x.txt"), -1);
    EXPECT_FALSE(f.Open(L"C:\\x.txt", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);

    fs::create_directories(m_root / "dir");
    EXPECT_FALSE(f.Open(L"C:\\dir", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);

    // A constructor has no result to return, so the failure arrives as an exception.
    EXPECT_EQ(CauseOf([] { CFile g(L"C:\\nope.txt", CFile::modeRead); }), CFileException::fileNotFound);
}

TEST_F(FileTest, NamesThatDifferInCaseFindTheExistingFile) {
    Put("Project/DRAW.DWG", "dwg");
    CFile f;
    ASSERT_TRUE(f.Open(L"c:\\project\\draw.dwg", CFile::modeRead));
    char buf[4] = {};
    EXPECT_EQ(f.Read(buf, 3), 3u);
    EXPECT_STREQ(buf, "dwg");
    // GetFilePath repeats the path as it was asked for, while GetStatus below reports the case
    // found on disk.
    EXPECT_TRUE(f.GetFilePath() == L"c:\\project\\draw.dwg");
    f.Close();
    // A new file goes into the existing folder whatever the case asked for.
    CFile(L"C:\\PROJECT\\new.txt", CFile::modeCreate | CFile::modeWrite).Close();
    EXPECT_TRUE(fs::exists(m_root / "Project" / "new.txt"));

    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(L"C:\\project\\Draw.dwg", st));
    EXPECT_EQ(st.m_size, 3u);
    EXPECT_TRUE(CString(st.m_szFullName) == L"C:\\Project\\DRAW.DWG");
    EXPECT_EQ(st.m_attribute & CFile::directory, 0);
    EXPECT_FALSE(CFile::GetStatus(L"C:\\project\\none.dwg", st));
}

TEST_F(FileTest, RemoveAndRenameFollowWindowsRules) {
    Put("a.txt", "a");
    Put("b.txt", "b");
    // B.TXT counts as the existing b.txt, so the rename is refused instead of overwriting it.
    EXPECT_EQ(CauseOf([] { CFile::Rename(L"C:\\a.txt", L"C:\\B.TXT"); }), CFileException::accessDenied);
    CFile::Rename(L"C:\\A.txt", L"C:\\c.txt");
    EXPECT_EQ(Get("c.txt"), "a");

    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(L"C:\\c.txt", st));
    // Adds the read-only bit to the attributes just read, which makes Remove fail with
    // accessDenied.
    st.m_attribute |= CFile::readOnly;
    CFile::SetStatus(L"C:\\c.txt", st);
    EXPECT_EQ(CauseOf([] { CFile::Remove(L"C:\\c.txt"); }), CFileException::accessDenied);
    // Plain assignment drops the read-only bit, so the file can now be removed.
    st.m_attribute = CFile::archive;
    CFile::SetStatus(L"C:\\c.txt", st);
    CFile::Remove(L"C:\\C.TXT");
    EXPECT_FALSE(fs::exists(m_root / "c.txt"));
    EXPECT_EQ(CauseOf([] { CFile::Remove(L"C:\\c.txt"); }), CFileException::fileNotFound);
}

TEST_F(FileTest, StdioFileWritesCrLfInTheAnsiCodePage) {
    {
        // The inner scope ends the life of f, so the text is written out before Get reads the
        // file. Text mode turns each \n into \r\n, and the two Chinese characters take two bytes
        // each.
        CStdioFile f(L"C:\\out.txt", CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        f.WriteString(L"道路\n");
        f.WriteString(L"line 2\nend");
    }
    EXPECT_EQ(Get("out.txt"), "\xB5\xC0\xC2\xB7\r\nline 2\r\nend");

    {
        // Binary mode leaves the newlines as they are.
        CStdioFile f(L"C:\\bin.txt", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.WriteString(L"a\nb\n");
    }
    EXPECT_EQ(Get("bin.txt"), "a\nb\n");
}

// The buffer overload counts characters of the ANSI code page (GBK here):
// a character that does not fit is left whole for the next call.
TEST_F(FileTest, StdioFileReadStringIntoABufferNeverCutsACharacter) {
    // nMax includes the terminator, so 4 allows three characters and the fourth waits for the next
    // call. Bytes that form no character become U+FFFD, and after a bad lead byte the 0 is kept. A
    // carriage return inside a line stays, while a lone one at the end of the file yields no
    // piece.
    struct Case {
        std::string bytes;
        UINT nMax;
        std::vector<std::wstring> pieces;
    };
    const Case cases[] = {
        {"\xD7\xAE\xBA\xC5\xCE\xC4\xBC\xFE\r\nx", 4, {L"桩号文", L"件\n", L"x"}},
        {"\xD7\xAE\xBA\xC5\r\n", 2, {L"桩", L"号", L"\n"}},
        {"\xA1\x81|\n", 2, {L"\uE506", L"|", L"\n"}},
        {"\x81\x30\xD7", 8, {L"\uFFFD0\uFFFD"}},
        {"ab\r\ncd\r", 3, {L"ab", L"\n", L"cd"}},
        {"a\rb\n", 8, {L"a\rb\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        Put("in.txt", c.bytes);
        CStdioFile f(L"C:\\in.txt", CFile::modeRead | CFile::typeText);
        std::vector<std::wstring> got;
        // Must hold the largest nMax in the table, 8.
        wchar_t buf[16];
        while (f.ReadString(buf, c.nMax))
            got.push_back(buf);
        EXPECT_EQ(got, c.pieces);
        // The position counts bytes in the file, not characters returned, so it reaches the end
        // even where \r\n became one character.
        EXPECT_EQ(f.GetPosition(), c.bytes.size());
    }
}

TEST_F(FileTest, StdioFileReadsCrLfOrLfLines) {
    // A last line without a newline still counts. An empty file has no lines, but a single newline
    // makes one empty line.
    struct Case {
        std::string bytes;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {L"a", L"b"}},
        {"a\nb", {L"a", L"b"}},
        {"a\r\n\r\nb\n", {L"a", L"", L"b"}},
        {"\xB5\xC0\xC2\xB7\r\nx", {L"道路", L"x"}},
        {"", {}},
        {"\n", {L""}},
    };
    for (const auto& c : cases) {
        Put("in.txt", c.bytes);
        CStdioFile f;
        ASSERT_TRUE(f.Open(L"C:\\IN.TXT", CFile::modeRead | CFile::typeText));
        std::vector<std::wstring> got;
        CString line;
        while (f.ReadString(line))
            got.push_back(line.str());
        EXPECT_EQ(got, c.lines) << c.bytes;
        // Reading again at the end keeps returning false.
        EXPECT_FALSE(f.ReadString(line));
    }

    Put("in.txt", "first\r\nsecond\r\n");
    CStdioFile f(L"C:\\in.txt", CFile::modeRead);
    wchar_t buf[64];
    ASSERT_NE(f.ReadString(buf, 64), nullptr);
    EXPECT_STREQ(buf, L"first\n");
    // The file position is 7, for first and its two newline bytes, although the buffer received
    // six characters. This overload keeps the newline as \n; the CString one below drops it.
    EXPECT_EQ(f.GetPosition(), 7u);
    f.Seek(0, CFile::begin);
    CString line;
    EXPECT_TRUE(f.ReadString(line));
    EXPECT_TRUE(line == L"first");
}

TEST_F(FileTest, FileFindMatchesWildcardsIgnoringCase) {
    Put("dwg/b.dwg", "bb");
    Put("dwg/A.DWG", "a");
    Put("dwg/c.txt", "c");
    Put("dwg/d.dwgx", "d");
    fs::create_directories(m_root / "dwg" / "Sub.dwg");

    CFileFind ff;
    std::vector<std::wstring> names;
    BOOL more = ff.FindFile(L"C:\\DWG\\*.dwg");
    ASSERT_TRUE(more);
    while (more) {
        // FindNextFile loads a match and reports whether another follows, so the entry must be
        // handled even when it returns false. Testing the result before using the entry would lose
        // the last one.
        more = ff.FindNextFile();
        names.push_back(ff.GetFileName().str());
        if (ff.GetFileName() == L"b.dwg") {
            EXPECT_EQ(ff.GetLength(), 2u);
            // The folder is spelled as in the pattern, the file name as on disk.
            EXPECT_TRUE(ff.GetFilePath() == L"C:\\DWG\\b.dwg");
            EXPECT_TRUE(ff.GetFileTitle() == L"b");
            EXPECT_TRUE(ff.IsArchived());
            EXPECT_FALSE(ff.IsDirectory());
        }
        if (ff.GetFileName() == L"Sub.dwg") {
            EXPECT_TRUE(ff.IsDirectory());
        }
    }
    // Names come sorted without regard to case, although b.dwg was created first. d.dwgx is absent
    // because the pattern must cover the whole name.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A.DWG", L"b.dwg", L"Sub.dwg"}));

    names.clear();
    int dots = 0;
    for (more = ff.FindFile(L"c:/dwg/*.*"); more;) {
        more = ff.FindNextFile();
        if (ff.IsDots())
            ++dots;
        else
            names.push_back(ff.GetFileName().str());
    }
    // The pattern *.* also returns the . and .. entries; what remains is four files and one
    // folder.
    EXPECT_EQ(dots, 2);
    EXPECT_EQ(names.size(), 5u);

    EXPECT_FALSE(ff.FindFile(L"C:\\dwg\\*.xls"));
    EXPECT_FALSE(ff.FindFile(L"C:\\nowhere\\*.*"));
    ASSERT_TRUE(ff.FindFile(L"C:\\dwg\\C.TXT"));
    EXPECT_FALSE(ff.FindNextFile()); // the only match is also the last
    EXPECT_TRUE(ff.GetFileName() == L"c.txt");
}

TEST(Wildcard, WindowsRules) {
    // *.* also matches a name without a dot, and name.* matches plain name. *. matches names
    // without an extension, so a.b fails. A ? needs exactly one character here, so a?c does not
    // match ac.
    struct Case {
        const wchar_t* pattern;
        const wchar_t* name;
        bool match;
    };
    const Case cases[] = {
        {L"*.dwg", L"Draw.DWG", true}, {L"*.dwg", L"a.dwgx", false},
        {L"*.*", L"noext", true},      {L"*", L".", true},
        {L"a?c", L"abc", true},        {L"a?c", L"ac", false},
        {L"*.", L"noext", true},       {L"*.", L"a.b", false},
        {L"name.*", L"name", true},    {L"*断面*", L"标准断面.dat", true},
        {L"**x", L"abx", true},        {L"", L"a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfxMatchWildcard(c.pattern, c.name), c.match)
            << CStringA(c.pattern).str() << " " << CStringA(c.name).str();
}

TEST_F(FileTest, ArchiveOverAFileAndMemFileGrowth) {
    {
        CFile f(L"C:\\road.dat", CFile::modeCreate | CFile::modeWrite);
        // Declared after f, so the archive is destroyed before the file it writes to.
        CArchive ar(&f, CArchive::store);
        ar << 900 << CString(L"断面") << 2.5;
        ar.Close();
    }
    CFile f(L"C:\\ROAD.DAT", CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    int v;
    CString s;
    double d;
    // Values must be read in the order and with the types they were written: int, string, double.
    ar >> v >> s;
    // What remains is the double, 8 bytes.
    EXPECT_EQ(ar.GetBytesLeft(), 8u);
    ar >> d;
    EXPECT_EQ(v, 900);
    EXPECT_TRUE(s == L"断面");
    EXPECT_EQ(d, 2.5);

    CMemFile mem(4);
    // Far larger than the 4 given to the constructor, so the memory has to grow during a single
    // write.
    std::string big(10000, 'x');
    mem.Write(big.data(), static_cast<UINT>(big.size()));
    EXPECT_EQ(mem.GetLength(), 10000u);
    mem.SeekToBegin();
    char c = 0;
    EXPECT_EQ(mem.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'x');
    BYTE fixed[4] = {1, 2, 3, 4};
    // Works on the caller's array, which cannot be enlarged, so writing one byte past its end
    // reports diskFull.
    CMemFile att(fixed, 4);
    att.Seek(0, CFile::end);
    try {
        att.Write("z", 1);
        ADD_FAILURE() << "a fixed buffer cannot grow";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::diskFull);
        e->Delete();
    }
}

} // namespace
