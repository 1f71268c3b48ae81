// Files, folders, path text, the environment, through the path mapper.
#include "base/pathmap.h"
#include "base/winconst.h"
#include "win/env.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs Windows-style file, folder, path and environment calls against a real POSIX folder and
// checks both the results and what ends up on disk. Tests on the fixture get a fresh folder under
// /tmp with a small mixed-case tree. W spells a path in it the Windows way, while Write and Read
// use the native spelling, so a test can act through one view and check through the other.
// GetLastError is read straight after a failing call, before another call can replace the code.
// Path text and environment strings are tested without the folder.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/files_test_XXXXXX";
        m_dir = ::mkdtemp(pattern);
        m_win = platform::UnmapPath(m_dir);
        fs::create_directories(m_dir + "/Data/Sub");
        // The names mix upper and lower case, so a lookup such as DATA\road.txt succeeds only if
        // case is ignored. The lengths count too: "road" is the 4 bytes that the directory search
        // later reports as the file size.
        Write("Data/Road.TXT", "road");
        Write("Data/b.txt", "bb");
        Write("Data/Sub/deep.dat", "deep");
    }
    void TearDown() override {
        // A test may leave entries without write permission. The owner's rights come back on the
        // root first, since its contents could otherwise not be listed or removed.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        // The loop body runs on a folder before the iterator steps into it, so its rights are back
        // in time. Links to folders are not followed, so a link that points back up the tree
        // causes no endless walk.
        for (auto& e : fs::recursive_directory_iterator(m_dir))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }
    // Creates or overwrites the file; its folder must exist. The stream is a temporary, closed at
    // the end of the statement, so the bytes are on disk before the next call looks.
    void Write(const std::string& rel, const std::string& text) const {
        std::ofstream(m_dir + "/" + rel, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
    // proves that the file exists.
    std::string Read(const std::string& rel) const {
        std::ifstream in(m_dir + "/" + rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A Windows path under the test folder.
    std::wstring W(const std::wstring& rel) const { return m_win + L"\\" + rel; }

    // Native path without a trailing slash; the helpers add their own separator.
    std::string m_dir;
    std::wstring m_win;
};

// Returns the names in the order the search yields them, so the comparisons in the tests fix the
// order as well as the set. A search that fails at once gives an empty list.
std::vector<std::wstring> Find(const std::wstring& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return names;
    // The first call has already filled in an entry, so it is stored before FindNextFile
    // overwrites the data.
    do
        names.push_back(data.cFileName);
    while (FindNextFile(h, &data));
    // Running out of entries is the one accepted reason for the loop to end. The code is read
    // before FindClose, which could change it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    return names;
}

TEST_F(FilesTest, PathsWithBackslashesAndAnyCase) {
    EXPECT_TRUE(PathFileExists(W(L"DATA\\road.txt").c_str()));
    EXPECT_TRUE(PathFileExists(W(L"data/SUB/Deep.DAT").c_str()));
    EXPECT_FALSE(PathFileExists(W(L"data\\none.txt").c_str()));
    // A folder is reported by the attribute value and not by TRUE, so callers must test for
    // non-zero instead of comparing with TRUE.
    EXPECT_EQ(PathIsDirectory(W(L"data\\sub").c_str()), static_cast<BOOL>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_FALSE(PathIsDirectory(W(L"data\\road.txt").c_str()));
    // Compared whole, not masked: a plain folder has just the directory bit and a plain file just
    // the archive bit.
    EXPECT_EQ(GetFileAttributes(W(L"DATA").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributes(W(L"data\\ROAD.txt").c_str()), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(GetFileAttributes(W(L"nothing").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FilesTest, DirectorySearchMatchesWildcardsWithoutCase) {
    // The order ignores case too: b.txt comes before Road.TXT, although by character code 'R'
    // (0x52) sorts before 'b' (0x62).
    EXPECT_EQ(Find(W(L"data\\*.TXT")), (std::vector<std::wstring>{L"b.txt", L"Road.TXT"}));
    // The pattern *.* also matches names without a dot, such as Sub, and the two dot entries come
    // first.
    EXPECT_EQ(Find(W(L"DATA\\*.*")), (std::vector<std::wstring>{L".", L"..", L"b.txt", L"Road.TXT", L"Sub"}));
    EXPECT_EQ(Find(W(L"data\\r?ad.*")), (std::vector<std::wstring>{L"Road.TXT"}));
    EXPECT_EQ(Find(W(L"data\\road.txt")), (std::vector<std::wstring>{L"Road.TXT"}));
    WIN32_FIND_DATA data;
    // An existing folder without a match gives "file not found"; a missing folder, as in the next
    // search, gives "path not found".
    EXPECT_EQ(FindFirstFile(W(L"data\\*.dwg").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFile(W(L"nofolder\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    HANDLE h = FindFirstFile(W(L"data\\road.txt").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 4u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
    // File times count 100 ns steps from the year 1601, and one unit of the high half is about 7
    // minutes, so a present-day time cannot have zero there.
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    FindClose(h);
}

TEST_F(FilesTest, ASymbolicLinkIsMarkedAsAReparsePoint) {
    // The link points back to a folder above itself. The reparse mark lets a caller that walks the
    // tree recognise such a loop.
    fs::create_directory_symlink(m_dir + "/Data", m_dir + "/Data/Sub/Loop");
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile(W(L"data\\sub\\loop").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The link keeps the directory bit of its target and gains the reparse bit.
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    FindClose(h);
    // Holding a link does not mark the folder around it.
    EXPECT_EQ(GetFileAttributes(W(L"data\\sub").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(FilesTest, ReadOnlyAttributeSurvivesAndProtectsFromDelete) {
    std::wstring file = W(L"data\\road.txt");
    ASSERT_TRUE(SetFileAttributes(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributes(file.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
    struct stat st {};
    ::stat((m_dir + "/Data/Road.TXT").c_str(), &st);
    EXPECT_EQ(st.st_mode & S_IWUSR, 0u); // visible to other programs as well
    // On POSIX, removing a file needs write permission on its folder, not on the file, so unlink
    // alone would not refuse here; DeleteFile has to honour the attribute itself.
    EXPECT_FALSE(DeleteFile(file.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(SetFileAttributes(file.c_str(), FILE_ATTRIBUTE_ARCHIVE)); // "archive only", then delete
    EXPECT_TRUE(DeleteFile(file.c_str()));
    EXPECT_FALSE(PathFileExists(file.c_str()));
    // Once the file is gone the reason changes from "access denied" to "file not found".
    EXPECT_FALSE(DeleteFile(file.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// The documents folder: the one the user's shell folders key registers,
// else the XDG one, else ~/Documents.
TEST_F(FilesTest, TheDocumentsFolderIsTheRegisteredOneElseTheXdgOne) {
    // The text is copied because the pointer from getenv may not survive later changes to the
    // environment. The pointer itself then serves just as a flag for whether the variable was set,
    // which an empty copy could not tell.
    const char* saved = std::getenv("XDG_DOCUMENTS_DIR");
    const std::string keep = saved ? saved : "";
    const char* savedRegistry = std::getenv("SUITE_REGISTRY_DIR");
    const std::string keepRegistry = savedRegistry ? savedRegistry : "";
    // The registry folder starts out empty, so no Personal value exists yet and the first two
    // lookups show the fallbacks. The value written later stays inside the test folder as well.
    fs::create_directories(m_dir + "/registry");
    ::setenv("SUITE_REGISTRY_DIR", (m_dir + "/registry").c_str(), 1);
    wchar_t path[MAX_PATH] = L"";
    ::setenv("XDG_DOCUMENTS_DIR", (m_dir + "/Docs").c_str(), 1);
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, path), S_OK);
    // The test has not created Docs, so the lookup must succeed without the folder being there
    // beforehand.
    EXPECT_EQ(std::wstring(path), W(L"Docs"));
    ::unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, path), S_OK);
    EXPECT_EQ(std::wstring(path), platform::UnmapPath(std::string(std::getenv("HOME")) + "/Documents"));

    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, kUserShellFolders, &key), ERROR_SUCCESS);
    const std::wstring plain = L"D:\\Users\\Me\\Documents";
    const std::wstring expand = L"%SUITE_FILES_TEST_HOME%\\Documents";
    const struct {
        DWORD type;
        // A reference to one of the two strings above, which must therefore outlive the table.
        const std::wstring& text;
        // The path expected back. The REG_SZ row returns its text as stored; in the REG_EXPAND_SZ
        // row the variable, set to E:\Home, turns the text into E:\Home\Documents.
        std::wstring seen;
    } rows[] = {{REG_SZ, plain, plain}, {REG_EXPAND_SZ, expand, L"E:\\Home\\Documents"}};
    ::setenv("SUITE_FILES_TEST_HOME", "E:\\Home", 1);
    ::setenv("XDG_DOCUMENTS_DIR", (m_dir + "/Docs").c_str(), 1);
    // XDG_DOCUMENTS_DIR is set again by now, so each row also shows that the registered value wins
    // over it.
    for (const auto& row : rows) {
        // The size is in bytes and includes the terminator, at two bytes a character: the plain
        // path has 21 characters, so (21 + 1) * 2 = 44.
        ASSERT_EQ(RegSetValueEx(key, L"Personal", 0, row.type, reinterpret_cast<const BYTE*>(row.text.c_str()),
                                static_cast<DWORD>((row.text.size() + 1) * 2)),
                  ERROR_SUCCESS);
        EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, path), S_OK);
        EXPECT_EQ(std::wstring(path), row.seen);
    }
    RegCloseKey(key);
    ::unsetenv("SUITE_FILES_TEST_HOME");

    // A folder number the call does not accept and a null output buffer are refused with the same
    // code.
    EXPECT_EQ(SHGetFolderPath(nullptr, 0x001a, nullptr, 0, path), E_INVALIDARG);
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, nullptr), E_INVALIDARG);
    // A variable that was not set before is removed, not set to an empty string, so later tests in
    // this process find the environment as it was.
    if (saved)
        ::setenv("XDG_DOCUMENTS_DIR", keep.c_str(), 1);
    else
        ::unsetenv("XDG_DOCUMENTS_DIR");
    if (savedRegistry)
        ::setenv("SUITE_REGISTRY_DIR", keepRegistry.c_str(), 1);
    else
        ::unsetenv("SUITE_REGISTRY_DIR");
}

TEST_F(FilesTest, TheLocalApplicationDataFolderIsTheXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string keep = saved ? saved : "";
    wchar_t path[MAX_PATH] = L"";
    ::setenv("XDG_DATA_HOME", (m_dir + "/Data").c_str(), 1);
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path), S_OK);
    EXPECT_EQ(std::wstring(path), W(L"Data"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path), S_OK);
    EXPECT_EQ(std::wstring(path), platform::UnmapPath(std::string(std::getenv("HOME")) + "/.local/share"));
    // No else branch is needed, as the variable has already been unset above.
    if (saved) ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
}

TEST_F(FilesTest, CopyAndMoveFiles) {
    // The last argument means "fail if the target exists". It does no harm here, where the target
    // is new, but makes the next copy fail, since DATA\COPY.TXT names the same file in another
    // case.
    EXPECT_TRUE(CopyFile(W(L"data\\road.txt").c_str(), W(L"data\\copy.txt").c_str(), TRUE));
    EXPECT_EQ(Read("Data/copy.txt"), "road");
    EXPECT_FALSE(CopyFile(W(L"data\\b.txt").c_str(), W(L"DATA\\COPY.TXT").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_TRUE(CopyFile(W(L"data\\b.txt").c_str(), W(L"DATA\\COPY.TXT").c_str(), FALSE));
    EXPECT_EQ(Read("Data/copy.txt"), "bb"); // the existing file, in its own spelling
    EXPECT_FALSE(CopyFile(W(L"data\\none.txt").c_str(), W(L"data\\x.txt").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // Without the replace flag an existing target stops the move. The code is
    // ERROR_ALREADY_EXISTS, whereas CopyFile reports ERROR_FILE_EXISTS for the same situation.
    EXPECT_FALSE(MoveFileEx(W(L"data\\copy.txt").c_str(), W(L"data\\b.txt").c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // copy.txt and b.txt both hold "bb" at this point. Without a fresh text the check after the
    // move could not tell whether b.txt had been replaced.
    Write("Data/copy.txt", "new");
    EXPECT_TRUE(
        MoveFileEx(W(L"data\\copy.txt").c_str(), W(L"data\\B.TXT").c_str(), MOVEFILE_REPLACE_EXISTING));
    // Read by the old spelling: the move was asked for B.TXT, yet the existing name b.txt stays.
    EXPECT_EQ(Read("Data/b.txt"), "new");
    EXPECT_FALSE(fs::exists(m_dir + "/Data/copy.txt"));
    EXPECT_TRUE(MoveFile(W(L"data\\b.txt").c_str(), W(L"data\\sub\\moved.txt").c_str()));
    EXPECT_EQ(Read("Data/Sub/moved.txt"), "new");
    // A change of letter case only renames.
    EXPECT_TRUE(MoveFile(W(L"data\\sub\\moved.txt").c_str(), W(L"data\\sub\\MOVED.txt").c_str()));
    // Checked by native name, because resolving the target to the existing entry would have left
    // moved.txt unchanged.
    EXPECT_TRUE(fs::exists(m_dir + "/Data/Sub/MOVED.txt"));
}

TEST_F(FilesTest, FoldersAndShellOperations) {
    EXPECT_FALSE(CreateDirectory(W(L"data").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // CreateDirectory makes one level and fails when the parent is missing; SHCreateDirectoryEx
    // below makes the missing levels in between.
    EXPECT_FALSE(CreateDirectory(W(L"a\\b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(SHCreateDirectoryEx(nullptr, W(L"DATA\\sub\\x\\y").c_str(), nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(fs::is_directory(m_dir + "/Data/Sub/x/y")); // existing parents found in their case
    // This call returns its error code directly. A folder that already exists counts as an error,
    // so callers that just need it to be there must accept this code too.
    EXPECT_EQ(SHCreateDirectoryEx(nullptr, W(L"data\\sub").c_str(), nullptr), ERROR_ALREADY_EXISTS);
    // x still holds y, so it is refused; y has to go first.
    EXPECT_FALSE(RemoveDirectory(W(L"data\\sub\\x").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_TRUE(RemoveDirectory(W(L"data\\sub\\x\\y").c_str()));

    // Copy a folder recursively, then delete it "to the recycle bin".
    std::wstring from = W(L"data") + L'\0', to = W(L"Copy") + L'\0';
    // pFrom and pTo are lists that end with an empty string, so a path needs two zeros: the L'\0'
    // appended above and the terminator from c_str(). The structure holds bare pointers, so the
    // strings must live until the call returns.
    SHFILEOPSTRUCT op{};
    op.wFunc = FO_COPY;
    op.pFrom = from.c_str();
    op.pTo = to.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOCONFIRMMKDIR;
    EXPECT_EQ(SHFileOperation(&op), 0);
    // Copy did not exist, so it became the copy of Data itself; the file is not at
    // Copy/Data/Sub/deep.dat.
    EXPECT_EQ(Read("Copy/Sub/deep.dat"), "deep");
    // Function and flags carry over from the first operation. The pattern selects files inside
    // Copy, and they arrive in the new folder Texts under their disk names.
    std::wstring wild = W(L"copy\\*.txt") + L'\0', into = W(L"Texts") + L'\0';
    op.pFrom = wild.c_str();
    op.pTo = into.c_str();
    EXPECT_EQ(SHFileOperation(&op), 0);
    EXPECT_EQ(Read("Texts/Road.TXT"), "road");
    // Two paths in one list, each with its own zero; the terminator from c_str() then closes the
    // list.
    std::wstring gone = W(L"copy") + L'\0' + W(L"texts") + L'\0';
    op.wFunc = FO_DELETE;
    op.pFrom = gone.c_str();
    // Deleting takes no target, so the pointer left from the copy is cleared.
    op.pTo = nullptr;
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION;
    EXPECT_EQ(SHFileOperation(&op), 0);
    EXPECT_FALSE(fs::exists(m_dir + "/Copy"));
    EXPECT_FALSE(fs::exists(m_dir + "/Texts"));

    // A read-only file inside a folder does not stop a recursive delete.
    SetFileAttributes(W(L"data\\sub\\deep.dat").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(platform::DeleteTree(W(L"DATA").c_str()));
    EXPECT_FALSE(fs::exists(m_dir + "/Data"));
}

TEST_F(FilesTest, TempAndCurrentFolders) {
    wchar_t buffer[MAX_PATH];
    // On success the length leaves out the terminator, so buffer[n - 1] is the last character.
    // With a short buffer the result counts it, hence n + 1.
    DWORD n = GetTempPath(MAX_PATH, buffer);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(buffer[n - 1], L'\\');
    EXPECT_EQ(GetTempPath(2, buffer), n + 1); // too small: the size needed

    wchar_t temp[MAX_PATH];
    // The number 0 asks the call to choose one and create the file. Three characters of the prefix
    // are used, so "agentTin" gives a name that starts with "age".
    UINT unique = GetTempFileName(m_win.c_str(), L"agentTin", 0, temp);
    ASSERT_NE(unique, 0u);
    EXPECT_TRUE(PathFileExists(temp));
    EXPECT_EQ(std::wstring(PathFindFileName(temp)).substr(0, 3), L"age");
    EXPECT_EQ(std::wstring(PathFindExtension(temp)), L".TMP");
    wchar_t other[MAX_PATH];
    EXPECT_NE(GetTempFileName(m_win.c_str(), L"agentTin", 0, other), unique);
    // A given number is used as it is and written in hexadecimal: prefix x and 0x1AB make
    // x1AB.TMP.
    EXPECT_EQ(GetTempFileName(m_win.c_str(), L"x", 0x1AB, other), 0x1ABu);
    EXPECT_EQ(std::wstring(other), m_win + L"\\x1AB.TMP");

    ULARGE_INTEGER freeToCaller{}, total{};
    ASSERT_TRUE(GetDiskFreeSpaceEx(m_win.c_str(), &freeToCaller, &total, nullptr));
    EXPECT_GT(total.QuadPart, 0u);
    EXPECT_LE(freeToCaller.QuadPart, total.QuadPart);
    // Short and long names are the same names here; a missing path fails.
    EXPECT_EQ(GetLongPathName(W(L"data\\road.txt").c_str(), buffer, MAX_PATH), W(L"data\\road.txt").size());
    EXPECT_EQ(std::wstring(buffer), W(L"data\\road.txt"));
    EXPECT_EQ(GetShortPathName(W(L"data\\none.txt").c_str(), buffer, MAX_PATH), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // The current folder belongs to the whole process. It is put back at the end, before TearDown
    // deletes the folder the process would otherwise be standing in.
    std::string saved = fs::current_path().string();
    ASSERT_TRUE(SetCurrentDirectory(W(L"DATA\\SUB").c_str()));
    // canonical resolves links, as the system does when it reports the current folder, so the two
    // agree even if /tmp is a link.
    EXPECT_EQ(fs::current_path().string(), fs::canonical(m_dir + "/Data/Sub").string());
    n = GetCurrentDirectory(MAX_PATH, buffer);
    EXPECT_EQ(platform::MapPath(buffer), fs::current_path().string());
    EXPECT_EQ(GetCurrentDirectory(3, buffer), n + 1);
    EXPECT_FALSE(SetCurrentDirectory(W(L"nowhere").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    fs::current_path(saved);
}

TEST_F(FilesTest, ModuleFileOfTheProgram) {
    wchar_t buffer[MAX_PATH];
    DWORD n = GetModuleFileName(nullptr, buffer, MAX_PATH);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(platform::MapPath(buffer), fs::canonical("/proc/self/exe").string());
    wchar_t small[5];
    // Unlike GetTempPath, this call does not tell the size needed. A caller notices the cut when
    // the result equals the buffer size.
    EXPECT_EQ(GetModuleFileName(nullptr, small, 5), 5u); // cut, terminated, result = size
    EXPECT_EQ(small[4], 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(PathText, ShellHelpers) {
    struct Case {
        const wchar_t* input;
        const wchar_t* removeFileSpec;
        const wchar_t* fileName;
        const wchar_t* extension;
    };
    // The rows cover the edges: a root keeps its backslash and is its own file name, a bare name
    // leaves an empty folder part, a dot in a folder name is no extension, and only the last dot
    // of file.tar.gz counts.
    const Case cases[] = {
        {L"C:\\Road\\data\\file.dat", L"C:\\Road\\data", L"file.dat", L".dat"},
        {L"C:\\Road\\file", L"C:\\Road", L"file", L""},
        {L"C:\\file.txt", L"C:\\", L"file.txt", L".txt"},
        {L"C:\\", L"C:\\", L"C:\\", L""},
        {L"file.tar.gz", L"", L"file.tar.gz", L".gz"},
        {L"C:\\dir.v2\\name", L"C:\\dir.v2", L"name", L""},
        {L"\\\\server\\share\\a.b", L"\\\\server\\share\\", L"a.b", L".b"},
        {L"D:/mixed/sep.ini", L"D:/mixed", L"sep.ini", L".ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input);
        wchar_t buffer[MAX_PATH];
        // PathRemoveFileSpec edits its argument, so it gets a copy; the two Find calls return
        // pointers into the text and can take the literal.
        std::wcscpy(buffer, c.input);
        PathRemoveFileSpec(buffer);
        EXPECT_EQ(std::wstring(buffer), c.removeFileSpec);
        EXPECT_EQ(std::wstring(PathFindFileName(c.input)), c.fileName);
        EXPECT_EQ(std::wstring(PathFindExtension(c.input)), c.extension);
    }

    // The calls below edit this one buffer in turn, each starting from the result before it, so
    // their order matters.
    wchar_t p[MAX_PATH] = L"C:\\Road";
    // The leading backslash of the added part does not restart the path at the root, and no double
    // separator appears.
    EXPECT_TRUE(PathAppend(p, L"\\data\\x.dwg"));
    EXPECT_EQ(std::wstring(p), L"C:\\Road\\data\\x.dwg");
    EXPECT_TRUE(PathRenameExtension(p, L".dxf"));
    EXPECT_EQ(std::wstring(p), L"C:\\Road\\data\\x.dxf");
    PathRemoveExtension(p);
    EXPECT_EQ(std::wstring(p), L"C:\\Road\\data\\x");
    EXPECT_TRUE(PathAddExtension(p, L".sl"));
    // The path already ends in .sl, so the call fails and leaves it alone; x.sl.sl would show up
    // in the check below.
    EXPECT_FALSE(PathAddExtension(p, L".sl"));
    // The returned pointer stands at the new terminator, so one step back is the added backslash.
    EXPECT_EQ(std::wstring(PathAddBackslash(p) - 1), L"\\");
    EXPECT_EQ(std::wstring(p), L"C:\\Road\\data\\x.sl\\");
    PathRemoveBackslash(p);
    EXPECT_EQ(std::wstring(p), L"C:\\Road\\data\\x.sl");
    PathStripPath(p);
    EXPECT_EQ(std::wstring(p), L"x.sl");
    wchar_t combined[MAX_PATH];
    // ".." cancels bin and "." drops out. In the next call the second path has its own drive and
    // replaces the first.
    EXPECT_EQ(std::wstring(PathCombine(combined, L"C:\\Road\\bin", L"..\\data\\.\\a.ini")),
              L"C:\\Road\\data\\a.ini");
    EXPECT_EQ(std::wstring(PathCombine(combined, L"C:\\Road", L"D:\\other")), L"D:\\other");
    EXPECT_TRUE(PathIsRelative(L"data\\x"));
    EXPECT_FALSE(PathIsRelative(L"C:\\x"));
    EXPECT_TRUE(PathIsRoot(L"C:\\"));
    EXPECT_FALSE(PathIsRoot(L"C:\\x"));
    wchar_t full[MAX_PATH];
    LPWSTR part = nullptr;
    // The ".." removes b, which leaves C:\a\c.txt with 10 characters, and part points at the file
    // name inside full. With room for just 4 the call returns 11, the size with the terminator.
    EXPECT_EQ(GetFullPathName(L"C:\\a\\b\\..\\c.txt", MAX_PATH, full, &part), 10u);
    EXPECT_EQ(std::wstring(full), L"C:\\a\\c.txt");
    EXPECT_EQ(std::wstring(part), L"c.txt");
    EXPECT_EQ(GetFullPathName(L"C:\\a\\b\\..\\c.txt", 4, full, &part), 11u);
}

TEST(Environment, VariablesAndExpansion) {
    // The value has 6 characters: two Chinese ones, a space and "run". The lengths below count
    // characters; in UTF-8 it would be 10 bytes.
    ASSERT_TRUE(SetEnvironmentVariable(L"KV_ExecCommand", L"道路 run"));
    wchar_t buffer[64];
    EXPECT_EQ(GetEnvironmentVariable(L"kv_execcommand", buffer, 64), 6u); // names without case
    EXPECT_EQ(std::wstring(buffer), L"道路 run");
    EXPECT_EQ(GetEnvironmentVariable(L"KV_ExecCommand", buffer, 3), 7u); // too small: size needed
    EXPECT_EQ(GetEnvironmentVariable(L"SUITE_NO_SUCH_VARIABLE", buffer, 64), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));

    struct Case {
        const wchar_t* source;
        const wchar_t* expanded;
    };
    // An unknown name stays with its percent signs, a single percent sign is plain text, and two
    // variables may stand side by side.
    const Case cases[] = {
        {L"%KV_EXECCOMMAND%\\x", L"道路 run\\x"},
        {L"a%SUITE_NO_SUCH_VARIABLE%b", L"a%SUITE_NO_SUCH_VARIABLE%b"},
        {L"100% sure", L"100% sure"},
        {L"%kv_execcommand%%KV_ExecCommand%", L"道路 run道路 run"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source);
        wchar_t out[128];
        DWORD n = ExpandEnvironmentStrings(c.source, out, 128);
        EXPECT_EQ(std::wstring(out), c.expanded);
        EXPECT_EQ(n, std::wcslen(c.expanded) + 1); // the terminator counts
    }
    // Filled beforehand so that a partial write would show; the expansion needs 7 places and there
    // are 4.
    wchar_t small[4] = L"abc";
    EXPECT_EQ(ExpandEnvironmentStrings(L"%KV_ExecCommand%", small, 4), 7u);
    EXPECT_EQ(std::wstring(small), L"abc"); // unchanged

    ASSERT_TRUE(SetEnvironmentVariable(L"kv_execcommand", nullptr)); // removes KV_ExecCommand
    EXPECT_EQ(std::getenv("KV_ExecCommand"), nullptr);

    // The size goes in as the capacity and comes back as a length. GetUserName counts the
    // terminator and GetComputerName does not.
    DWORD size = 64;
    EXPECT_TRUE(GetUserName(buffer, &size));
    EXPECT_EQ(size, std::wcslen(buffer) + 1);
    size = 64;
    EXPECT_TRUE(GetComputerName(buffer, &size));
    EXPECT_EQ(size, std::wcslen(buffer));
    size = 0;
    EXPECT_FALSE(GetComputerName(buffer, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
}

} // namespace
