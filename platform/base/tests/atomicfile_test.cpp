/*
 * Tests the single-file save against a real folder: a save puts the whole new contents in place or
 * leaves the target as it was, and its temporary goes either way. The fixture gives each test an
 * empty folder, so listing its names shows whatever a save left over. Failing saves run through a
 * table of functions checked in one loop. Clearing away stale temporaries depends on which process
 * still runs, so those writers are forked, held at a pipe and then killed or told to commit.
 */
#include "base/atomicfile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::AtomicFile;
using platform::ReplaceFileContents;
using platform::ReplaceFileWith;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs running side by side, and the
        // tests of one run, out of each other's folders.
        m_dir = fs::temp_directory_path() / ("atomicfile_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again: a folder left by a run that died would add its files to
        // Names().
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary object, so the file is flushed and closed when the statement ends.
    // An existing file is emptied first but keeps its permissions.
    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(m_dir))
            out.push_back(e.path().filename().string());
        // A directory iterator gives no fixed order; sorted names can be compared with a written
        // list.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The mask drops the file type bits. A path that cannot be read gives 0, from the zeroed
    // struct.
    static mode_t Mode(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }

    fs::path m_dir;
};

TEST_F(AtomicFileTest, NewFileGetsUmaskModeAndNoTemporaryStays) {
    // The mask belongs to the process and varies with who runs the test, so it is fixed here and
    // put back after the save: 0666 without 022 leaves 0644.
    mode_t mask = ::umask(022);
    ASSERT_TRUE(ReplaceFileContents(Path("a.txt"), "new"));
    ::umask(mask);
    EXPECT_EQ(Read(Path("a.txt")), "new");
    EXPECT_EQ(Mode(Path("a.txt")), 0644u);
    EXPECT_EQ(Names(), std::vector<std::string>{"a.txt"});
}

TEST_F(AtomicFileTest, ReplacementKeepsTheOldPermissions) {
    Put(Path("a.txt"), "old");
    ::chmod(Path("a.txt").c_str(), 0640);
    ASSERT_TRUE(ReplaceFileContents(Path("a.txt"), "new contents"));
    EXPECT_EQ(Read(Path("a.txt")), "new contents");
    EXPECT_EQ(Mode(Path("a.txt")), 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"a.txt"});
    // A copy gives its own mode instead.
    AtomicFile copy(Path("a.txt"));
    copy.Write("copied");
    // 0604 differs from the 0640 the target has by now, so the check below can tell the given mode
    // from the kept one.
    copy.SetMode(0604);
    ASSERT_TRUE(copy.Commit());
    EXPECT_EQ(Mode(Path("a.txt")), 0604u);
}

// Each way a save can fail leaves the old file as it was and no temporary.
TEST_F(AtomicFileTest, FailedSaveKeepsTheOldFile) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. Each
        // returns whether the save succeeded and gives its error through the reference.
        bool (*save)(const std::string& path, int& error);
    };
    const Case cases[] = {
        {"writer returns false",
         [](const std::string& p, int& e) {
             // The write runs before the result is forced to false, so the writer gives up with
             // data already in the temporary.
             return ReplaceFileWith(
                 p, [](AtomicFile& f) { return f.Write("partial") && false; }, true, &e);
         }},
        {"writer reports a failure",
         [](const std::string& p, int& e) {
             AtomicFile f(p);
             f.Write("partial");
             // A full disk cannot be had on demand, so the error is reported by hand; Commit()
             // must then refuse although the write before it went through.
             f.Fail(ENOSPC);
             bool ok = f.Commit();
             e = f.error();
             return ok;
         }},
        {"dropped before commit",
         [](const std::string& p, int& e) {
             AtomicFile f(p);
             f.Write("partial");
             // Nothing failed here, so there is no error to fetch; EIO only meets the nonzero
             // check the cases share. The temporary has to go when `f` is destroyed at the return.
             e = EIO;
             return false;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh old file, so damage done by one does not show up in the
        // next.
        Put(Path("a.txt"), "old");
        ::chmod(Path("a.txt").c_str(), 0600);
        int error = 0;
        EXPECT_FALSE(c.save(Path("a.txt"), error));
        EXPECT_NE(error, 0);
        EXPECT_EQ(Read(Path("a.txt")), "old");
        EXPECT_EQ(Mode(Path("a.txt")), 0600u);
        EXPECT_EQ(Names(), std::vector<std::string>{"a.txt"});
    }
}

TEST_F(AtomicFileTest, TargetThatIsAFolderOrInAMissingFolderIsRefused) {
    fs::create_directories(m_dir / "sub");
    // A file inside shows that the folder was neither emptied nor replaced.
    Put(Path("sub/keep"), "x");
    int error = 0;
    EXPECT_FALSE(ReplaceFileContents(Path("sub"), "new", true, &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_EQ(Read(Path("sub/keep")), "x");
    EXPECT_FALSE(ReplaceFileContents(Path("missing/a.txt"), "new", true, &error));
    EXPECT_EQ(error, ENOENT);
    // Joining keeps the trailing slash, so this path names no file: EINVAL, not the ENOENT of a
    // missing folder.
    EXPECT_FALSE(ReplaceFileContents(Path("ends/"), "new", true, &error));
    EXPECT_EQ(error, EINVAL);
    EXPECT_EQ(Names(), std::vector<std::string>{"sub"});
}

TEST_F(AtomicFileTest, TemporaryNamesAreUnpredictableAndBesideTheTarget) {
    // Both are open at once for one target, so a name derived from the target alone would collide.
    AtomicFile a(Path("a.txt")), b(Path("a.txt"));
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(b.ok());
    EXPECT_NE(a.tempPath(), b.tempPath());
    EXPECT_EQ(fs::path(a.tempPath()).parent_path(), m_dir);
    a.Discard();
    b.Discard();
    EXPECT_TRUE(Names().empty());
}

// A writer in a process of its own: it makes its temporary of `target`,
// writes into it, tells the parent its temporary's name and waits; told to
// go on, it commits and ends (0 when the commit succeeded).
struct Writer {
    // The child's id in the parent; the child's own copy holds 0 from fork() and is not used
    // further.
    pid_t pid = -1;
    // The parent's two pipe ends: it reads the name from `toParent` and writes the go-ahead to
    // `toChild`.
    int toParent = -1, toChild = -1;
    std::string temp;

    static Writer Start(const std::string& target) {
        int up[2], down[2];
        // EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_EQ(::pipe(up), 0);
        EXPECT_EQ(::pipe(down), 0);
        Writer w;
        w.pid = ::fork();
        if (w.pid == 0) {
            ::close(up[0]);
            ::close(down[1]);
            AtomicFile file(target);
            file.Write("the writer's");
            const std::string name = file.tempPath() + "\n";
            // _exit() skips the exit handlers and buffers copied from the parent. Codes 2 and 3
            // tell a broken pipe from a failed commit, which is 1.
            if (::write(up[1], name.data(), name.size()) < 0) ::_exit(2);
            char go = 0;
            if (::read(down[0], &go, 1) != 1) ::_exit(3);
            ::_exit(file.Commit() ? 0 : 1);
        }
        ::close(up[1]);
        ::close(down[0]);
        w.toParent = up[0];
        w.toChild = down[1];
        char ch = 0;
        // Waiting for the name means the temporary is already made and written when Start()
        // returns. The parent has closed its own copy of the write end, so a child that dies early
        // ends this loop instead of blocking it.
        while (::read(w.toParent, &ch, 1) == 1 && ch != '\n')
            w.temp += ch;
        return w;
    }
    // Lets the writer commit; its exit status.
    int Finish() {
        char go = 1;
        EXPECT_EQ(::write(toChild, &go, 1), 1);
        return Wait();
    }
    // SIGKILL cannot be caught, so no destructor runs in the child and its temporary stays on
    // disk. Wait() then gives -1.
    int Kill() {
        ::kill(pid, SIGKILL);
        return Wait();
    }
    // Collects the child and closes the parent's pipe ends, so a Writer is ended once, by either
    // Finish() or Kill().
    int Wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(toParent);
        ::close(toChild);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// A save killed during its write leaves its temporary; the next save of that
// file removes it, and leaves a live writer's temporary, another file's and
// names that are not a temporary's as they are.
TEST_F(AtomicFileTest, ASaveRemovesTheTemporariesThatNoRunningWriterHolds) {
    Put(Path("a.txt"), "old");
    Writer killed = Writer::Start(Path("a.txt"));
    ASSERT_FALSE(killed.temp.empty());
    EXPECT_EQ(killed.Kill(), -1);
    ASSERT_TRUE(fs::exists(killed.temp));
    Writer live = Writer::Start(Path("a.txt"));
    ASSERT_FALSE(live.temp.empty());
    // Near misses of a temporary's name for a.txt: something after ".tmp", four characters instead
    // of twelve, upper-case letters, and another target.
    const std::vector<std::string> others = {"a.txt.~0123456789ab.tmp.keep", "a.txt.~0123.tmp", "a.txt.~0123456789AB.tmp",
                                             "b.txt.~0123456789ab.tmp"};
    for (const std::string& name : others)
        Put(Path(name), "not a stale temporary of a.txt");
    // This one has the right form and no process holding it, so it must go like the killed
    // writer's.
    Put(Path("a.txt.~0123456789ab.tmp"), "left by an earlier build");

    ASSERT_TRUE(ReplaceFileContents(Path("a.txt"), "new"));
    EXPECT_EQ(Read(Path("a.txt")), "new");
    EXPECT_FALSE(fs::exists(killed.temp));
    EXPECT_FALSE(fs::exists(Path("a.txt.~0123456789ab.tmp")));
    EXPECT_TRUE(fs::exists(live.temp)) << "a running writer's temporary stays";
    for (const std::string& name : others)
        EXPECT_TRUE(fs::exists(Path(name))) << name;

    // The live writer commits after the save above, so its contents replace "new" and its
    // temporary becomes a.txt.
    EXPECT_EQ(live.Finish(), 0) << "the live writer still commits";
    EXPECT_EQ(Read(Path("a.txt")), "the writer's");
    std::vector<std::string> want = others;
    want.push_back("a.txt");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Names(), want);
}

} // namespace
