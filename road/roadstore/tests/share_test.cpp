/*
 * Exercises the shared memory block through which a CAD window and an editor window hand each
 * other a path, a file name and extraction texts. The block is one text with a record per
 * registered CAD window; an editor joins the last record, and from then on either side reaches it
 * by its own window handle. The order of calls therefore matters: register the CAD window, fill
 * its record, then join the editor. The block outlives a single call and is visible to child
 * processes, so the fixture resets it before and after each test.
 */
#include "store_test.h"

#include "roadstore/share.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using storetest::StoreTest;
namespace fs = std::filesystem;

HWND Window(std::uintptr_t value) {
    return reinterpret_cast<HWND>(value);
}

// Plain numbers stand in for windows. None is created, as the records are matched by handle value.
const HWND kCad = Window(0x10010);
const HWND kOtherCad = Window(0x10012);
const HWND kEditor = Window(0x10020);

// Counts the separators in the raw text. A semicolon inside a stored value would be counted too,
// so the result is right only while no value holds one.
int Records() {
    const CString text = Share::GetAllData();
    if (text.IsEmpty()) return 0;
    int n = 1;
    for (int i = 0; i < text.GetLength(); ++i)
        n += text[i] == L';';
    return n;
}

// Runs `body` in a child process; its result is the child's exit code.
template <class F> int InChild(F body) {
    const pid_t child = ::fork();
    // _exit keeps the child out of the rest of the test and out of TearDown, which would reset the
    // block the parent is still using.
    if (child == 0) ::_exit(body());
    int status = 0;
    // -1 covers a failed fork or wait and a child ended by a signal, and cannot be mistaken for an
    // exit code, which is 0 to 255.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class ShareTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Share::ResetBlock();
    }
    void TearDown() override {
        Share::ResetBlock();
        StoreTest::TearDown();
    }
};

TEST_F(ShareTest, FreshRecordOfAWindowMovesToTheEnd) {
    ASSERT_TRUE(Share::SetCadHWnd(kCad));
    const CString first = Share::GetAllData();
    // A fresh record ends in six empty fields, each written as a comma and a space, which makes 12
    // characters.
    EXPECT_EQ(first.Right(12), CString(L", , , , , , "));
    ASSERT_TRUE(Share::SetCadHWnd(kOtherCad));
    ASSERT_TRUE(Share::SetFilePathAndFileNameByCadHWnd(kCad, L"T:\\P", L"R1"));
    // Registering again drops the path and name set before and puts the record behind that of
    // kOtherCad. The editor joining next therefore gets this one and reads empty strings.
    ASSERT_TRUE(Share::SetCadHWnd(kCad)); // again: one record, fresh, last
    EXPECT_EQ(Records(), 2);
    ASSERT_TRUE(Share::SetExeHWnd(kEditor));
    CString path = L"x", name = L"x";
    ASSERT_TRUE(Share::GetFilePathAndFileNameByExeHWnd(kEditor, path, name));
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_TRUE(name.IsEmpty());
}

TEST_F(ShareTest, EditorJoinsTheLastCadWindowOnly) {
    ASSERT_TRUE(Share::SetCadHWnd(kCad));
    ASSERT_TRUE(Share::SetFilePathAndFileNameByCadHWnd(kCad, L"T:\\P1", L"R1"));
    ASSERT_TRUE(Share::SetCadHWnd(kOtherCad));
    ASSERT_TRUE(Share::SetFilePathAndFileNameByCadHWnd(kOtherCad, L"T:\\P2", L"R2"));
    // Joins the record of kOtherCad because that one was registered last. The checks on kCad below
    // show that the editor's writes do not reach the earlier record.
    ASSERT_TRUE(Share::SetExeHWnd(kEditor));
    CString path, name;
    ASSERT_TRUE(Share::GetFilePathAndFileNameByExeHWnd(kEditor, path, name));
    EXPECT_EQ(path, CString(L"T:\\P2"));
    EXPECT_EQ(name, CString(L"R2"));

    ASSERT_TRUE(Share::SetTmtqZhByExeHWnd(kEditor, L"1250.5"));
    EXPECT_EQ(Share::GetTmtqZhByCadHWnd(kOtherCad), CString(L"1250.5"));
    EXPECT_TRUE(Share::GetTmtqZhByCadHWnd(kCad).IsEmpty());
    ASSERT_TRUE(Share::SetTmtqResultByCadHWnd(kOtherCad, L"-10 100.5 0 101 10 100.2"));
    EXPECT_EQ(Share::GetTmtqResultByExeHWnd(kEditor), CString(L"-10 100.5 0 101 10 100.2"));
    ASSERT_TRUE(Share::SetBghnPathByExeHWnd(kEditor, L"T:\\P2\\R2.bghn"));
    EXPECT_EQ(Share::GetBhgnPathByCadHWnd(kOtherCad), CString(L"T:\\P2\\R2.bghn"));
    EXPECT_TRUE(Share::GetBhgnPathByCadHWnd(kCad).IsEmpty());
}

TEST_F(ShareTest, WindowsWithoutRecordsFailQuietly) {
    EXPECT_FALSE(Share::SetExeHWnd(kEditor)); // no record at all
    EXPECT_TRUE(Share::GetTmtqZhByCadHWnd(kCad).IsEmpty());
    EXPECT_FALSE(Share::SetTmtqResultByCadHWnd(kCad, L"x"));
    ASSERT_TRUE(Share::SetCadHWnd(kCad));
    // The failed join above is not made good by registering a CAD window later; the editor would
    // have to call SetExeHWnd again.
    EXPECT_FALSE(Share::SetTmtqZhByExeHWnd(kEditor, L"1"));
    CString path, name;
    EXPECT_FALSE(Share::GetFilePathAndFileNameByExeHWnd(kEditor, path, name));
    EXPECT_TRUE(Share::GetTmtqResultByExeHWnd(kEditor).IsEmpty());
    EXPECT_FALSE(Share::SetFilePathAndFileNameByCadHWnd(kOtherCad, L"T:\\P", L"R1"));
    Share::ClearCadHWnd(kCad); // the only record
    EXPECT_TRUE(Share::GetAllData().IsEmpty());
    Share::ClearCadHWnd(kCad);
    EXPECT_TRUE(Share::GetAllData().IsEmpty());
}

TEST_F(ShareTest, ValuesWithSeparatorsAndQuotesRoundTrip) {
    ASSERT_TRUE(Share::SetCadHWnd(kCad));
    ASSERT_TRUE(Share::SetExeHWnd(kEditor));
    // Commas separate fields and semicolons separate records, so values holding them must be
    // stored in a protected form. Two things do not survive the trip: outer spaces, and a pair of
    // quotes around the whole value. A single quote at the start or in the middle is kept.
    struct Row {
        const wchar_t* written;
        const wchar_t* read;
    } rows[] = {
        {L"T:\\工程,2024;a\\P", L"T:\\工程,2024;a\\P"},
        {L"say \"a, b\"", L"say \"a, b\""},
        {L"\"T:\\P\"", L"T:\\P"}, // a value in quotes loses them
        {L"\"a", L"\"a"},
        {L"a\"b", L"a\"b"},
        {L"  padded  ", L"padded"},
        {L"循环提取", L"循环提取"},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(Share::SetFilePathAndFileNameByCadHWnd(kCad, r.written, L"R,1"))
            << CString(r.written).GetString();
        ASSERT_TRUE(Share::SetTmtqResultByCadHWnd(kCad, L"x")); // the record can still be changed
        CString path, name;
        ASSERT_TRUE(Share::GetFilePathAndFileNameByExeHWnd(kEditor, path, name));
        EXPECT_EQ(path, CString(r.read));
        EXPECT_EQ(name, CString(L"R,1"));
    }
    // This count works because the last row leaves values without a semicolon.
    EXPECT_EQ(Records(), 1);
}

TEST_F(ShareTest, WriteThatWouldOverflowTheBlockIsRefused) {
    ASSERT_TRUE(Share::SetCadHWnd(kCad));
    const CString before = Share::GetAllData();
    // Measured with the record already there and its fields empty. A run of plain z needs no
    // quoting, so each character costs exactly one place and the next write fills the block to the
    // limit.
    const int room = Share::kMaxTextLength - before.GetLength();
    ASSERT_TRUE(Share::SetTmtqResultByCadHWnd(kCad, CString(L'z', room))); // exactly full
    EXPECT_EQ(Share::GetAllData().GetLength(), Share::kMaxTextLength);
    const CString full = Share::GetAllData();
    EXPECT_FALSE(Share::SetTmtqResultByCadHWnd(kCad, CString(L'z', room + 1)));
    EXPECT_FALSE(Share::SetCadHWnd(kOtherCad));
    // Both refused writes, a longer value and a new record, leave the old text whole and not cut
    // short.
    EXPECT_EQ(Share::GetAllData(), full);
    // The limit applies to the resulting text, so a shorter value can still replace a long one in
    // a full block.
    ASSERT_TRUE(Share::SetTmtqResultByCadHWnd(kCad, L"short"));
    EXPECT_EQ(Share::GetTmtqResultByExeHWnd(kEditor), CString()); // no editor joined
}

TEST_F(ShareTest, HandOffBetweenTwoProcesses) {
    ASSERT_TRUE(Share::SetCadHWnd(kCad));
    ASSERT_TRUE(Share::SetFilePathAndFileNameByCadHWnd(kCad, L"T:\\a,b\\P", L"R1"));
    // The editor: joins, reads the road and asks for a repeated extraction.
    EXPECT_EQ(InChild([] {
                  // The codes 1 to 4 tell which step failed in the child; 0 means that the whole
                  // exchange worked.
                  CString path, name;
                  if (!Share::SetExeHWnd(kEditor)) return 1;
                  if (!Share::GetFilePathAndFileNameByExeHWnd(kEditor, path, name)) return 2;
                  if (path != L"T:\\a,b\\P" || name != L"R1") return 3;
                  return Share::SetTmtqZhByExeHWnd(kEditor, L"循环提取") ? 0 : 4;
              }),
              0);
    EXPECT_EQ(Share::GetTmtqZhByCadHWnd(kCad), CString(L"循环提取"));
    ASSERT_TRUE(Share::SetTmtqResultByCadHWnd(kCad, L"T:\\tmp\\222.Temp"));
    // The editor in this process has another number than the child's: it
    // finds no record.
    EXPECT_TRUE(Share::GetTmtqResultByExeHWnd(kEditor).IsEmpty());

    // A second CAD host whose main window has the same handle value.
    EXPECT_EQ(InChild([] { return Share::SetCadHWnd(kCad) ? 0 : 1; }), 0);
    // A record belongs to a process and a handle together, so the equal handle value in the child
    // made a second record and did not renew ours.
    EXPECT_EQ(Records(), 2);
    EXPECT_EQ(Share::GetTmtqZhByCadHWnd(kCad), CString(L"循环提取")); // ours is untouched
    // Removes only the record of this process. The child's stays in the block although the child
    // has already ended.
    Share::ClearCadHWnd(kCad);
    EXPECT_EQ(Records(), 1);
}

TEST_F(ShareTest, BlockAndExchangeFileAreTheUsersOwn) {
    ASSERT_TRUE(Share::SetCadHWnd(kCad));
    int found = 0;
    const std::string uid = std::to_string(::getuid());
    // The blocks of other sessions (test programs running beside this one)
    // may be there too; ours is there once.
    const std::string ours = "suite-" + uid + "@" + suitetest::GetEnv("SUITE_SESSION").value_or("?") + "-";
    if (DIR* d = ::opendir("/dev/shm")) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            // The full name holds the user and the session, so blocks of parallel runs are passed
            // over.
            if (name != ours + "roadstore.TmTqExchange") continue;
            struct stat st {};
            ASSERT_EQ(::stat(("/dev/shm/" + name).c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, ::getuid()) << name;
            // No permission bits for group or others may be set on the block.
            EXPECT_EQ(st.st_mode & 077, 0u) << name;
            ++found;
        }
        ::closedir(d);
    }
    EXPECT_EQ(found, 1);

    const fs::path temp = m_root / "tmp";
    fs::create_directories(temp);
    // Has to be set before the path is asked for, so that the test works on a folder of its own
    // and not on the user's real one.
    SandboxEnv().Set("TMPDIR", temp.string());
    const fs::path folder = temp / ("roadsuite-" + uid);
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::all); // left open by someone: tightened
    const CString file = Share::GetTmTqTempFilePath();
    ASSERT_FALSE(file.IsEmpty());
    // The returned path is mapped to its native form before the comparison.
    EXPECT_EQ(fs::path(platform::MapPath(file.str())), folder / "222.Temp");
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // remove works here only on an empty folder, so this also relies on GetTmTqTempFilePath naming
    // 222.Temp without creating it.
    fs::remove(folder);
    fs::create_directories(temp / "elsewhere");
    fs::create_directory_symlink(temp / "elsewhere", folder); // a link in its place is never followed
    // An empty path is the failure result, so callers must check for it before opening the
    // exchange file.
    EXPECT_TRUE(Share::GetTmTqTempFilePath().IsEmpty());
}

} // namespace
