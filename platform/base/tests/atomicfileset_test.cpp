// Files replaced together: all in place, or none, with nothing left beside
// them.
#include "base/atomicfile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::AtomicFileSet;

namespace {

// Works in two folders, so that a set can span both and one of them can be removed or made
// unusable while the other is checked for changes.
class AtomicFileSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("atomicfileset_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "one");
        fs::create_directories(m_dir / "two");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Lists one folder, sorted; the folder must exist, since the iterator throws otherwise.
    std::vector<std::string> Names(const std::string& folder) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(m_dir / folder))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static mode_t Mode(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }

    fs::path m_dir;
};

TEST_F(AtomicFileSetTest, EveryFileIsReplacedAndNothingStaysBeside) {
    Put(Path("one/K1.ewk"), "old earthwork");
    ::chmod(Path("one/K1.ewk").c_str(), 0640);
    AtomicFileSet set;
    // Add() returns the path of the temporary, and the test writes that file itself; an empty path
    // means none was made.
    const std::string earthwork = set.Add(Path("one/K1.ewk"));
    const std::string ground = set.Add(Path("two/K1.bgz"));
    ASSERT_FALSE(earthwork.empty());
    ASSERT_FALSE(ground.empty());
    // Beside the target, with its extension, under a name of its own.
    EXPECT_EQ(fs::path(earthwork).parent_path(), m_dir / "one");
    EXPECT_EQ(fs::path(earthwork).extension(), ".ewk");
    // Adding the same target again gives another temporary under another name. The set now holds
    // three, and the Discard() below has to drop them all.
    EXPECT_NE(earthwork, set.Add(Path("one/K1.ewk")));
    Put(earthwork, "new earthwork");
    Put(ground, "new ground");
    set.Discard();
    EXPECT_EQ(Names("one"), std::vector<std::string>{"K1.ewk"}) << "Discard drops the temporaries";

    // A new set for the commit. One target has an old file and the other has none, so both kinds
    // pass through the same Commit().
    AtomicFileSet again;
    Put(again.Add(Path("one/K1.ewk")), "new earthwork");
    Put(again.Add(Path("two/K1.bgz")), "new ground");
    ASSERT_TRUE(again.Commit()) << again.error();
    EXPECT_EQ(again.error(), 0);
    EXPECT_EQ(Read(Path("one/K1.ewk")), "new earthwork");
    EXPECT_EQ(Mode(Path("one/K1.ewk")), 0640u) << "the old file's permissions";
    EXPECT_EQ(Read(Path("two/K1.bgz")), "new ground");
    EXPECT_EQ(Names("one"), std::vector<std::string>{"K1.ewk"});
    EXPECT_EQ(Names("two"), std::vector<std::string>{"K1.bgz"});
}

TEST_F(AtomicFileSetTest, AFailureBetweenRenamesPutsTheRenamedOnesBack) {
    // Undoing a rename takes two forms: a target that had an old file gets it back, one that was
    // new has to disappear.
    const struct {
        const char* what;
        bool firstExisted;
    } cases[] = {{"the first target had an old file", true}, {"the first target was new", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left in "one"; "two" is made again because each case removes
        // it.
        fs::remove_all(m_dir / "one");
        fs::create_directories(m_dir / "one");
        fs::create_directories(m_dir / "two");
        if (c.firstExisted) Put(Path("one/K1.ewk"), "old earthwork");
        AtomicFileSet set;
        Put(set.Add(Path("one/K1.ewk")), "new earthwork");
        // This target has no old file in either case, so K1.hdr must be gone after the failure
        // both times.
        Put(set.Add(Path("one/K1.hdr")), "new results");
        Put(set.Add(Path("two/K1.bgz")), "new ground");
        // The third file's folder goes away after everything was written:
        // the first two renames succeed, the third fails.
        fs::remove_all(m_dir / "two");
        EXPECT_FALSE(set.Commit());
        EXPECT_EQ(set.error(), ENOENT);
        // The path reported is the target as given to Add(), not the temporary's.
        EXPECT_EQ(set.failedPath(), Path("two/K1.bgz"));
        if (c.firstExisted) {
            EXPECT_EQ(Read(Path("one/K1.ewk")), "old earthwork");
            EXPECT_EQ(Names("one"), std::vector<std::string>{"K1.ewk"});
        } else {
            EXPECT_EQ(Names("one"), std::vector<std::string>{});
        }
    }
}

TEST_F(AtomicFileSetTest, AFileThatCannotBeMadeOrPlacedChangesNothing) {
    Put(Path("one/K1.ewk"), "old earthwork");
    // A folder stands where the second file is to go. Its own temporary can still be made beside
    // it, so the refusal comes at Commit().
    fs::create_directories(m_dir / "two" / "K1.bgz");
    Put(Path("two/K1.hdr"), "old results");
    ::chmod(Path("two/K1.hdr").c_str(), 0444);
    const struct {
        const char* what;
        std::string second;
        // Whether Add() gives a temporary. A missing folder already shows there, since the
        // temporary goes beside its target; the other two cases fail only in Commit().
        bool added;
        int error;
    } cases[] = {
        {"a folder that does not exist", Path("none/K1.bgz"), false, ENOENT},
        {"a target that is a folder", Path("two/K1.bgz"), true, EISDIR},
        {"a read-only target", Path("two/K1.hdr"), true, EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AtomicFileSet set;
        Put(set.Add(Path("one/K1.ewk")), "new earthwork");
        const std::string second = set.Add(c.second);
        EXPECT_EQ(second.empty(), !c.added);
        // An empty path names no file to write.
        if (!second.empty()) Put(second, "new ground");
        // Commit() fails even where Add() had already failed, so a caller that overlooks the empty
        // path does not get a partly replaced set.
        EXPECT_FALSE(set.Commit());
        EXPECT_EQ(set.error(), c.error);
        EXPECT_EQ(set.failedPath(), c.second);
        // The first file was added and written without trouble, and still must not be replaced.
        EXPECT_EQ(Read(Path("one/K1.ewk")), "old earthwork");
        EXPECT_EQ(Names("one"), std::vector<std::string>{"K1.ewk"});
        // The names are those made before the loop: the folder K1.bgz is still in place and no
        // temporary is beside it.
        EXPECT_EQ(Names("two"), (std::vector<std::string>{"K1.bgz", "K1.hdr"}));
        // Renaming over a read-only file needs write permission on the folder alone, so keeping
        // this one takes a check of the target's own mode.
        EXPECT_EQ(Read(Path("two/K1.hdr")), "old results");
    }
    AtomicFileSet empty;
    // A set with nothing added is an error, not a commit that succeeds by doing nothing.
    EXPECT_FALSE(empty.Commit());
    EXPECT_EQ(empty.error(), EINVAL);
}

} // namespace
