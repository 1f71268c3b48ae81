// The host's support-file search: the name as given, the drawing's folder,
// then the folders of the ACAD environment variable.
#include "base/pathmap.h"
#include "db/dbmain.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Builds a folder tree of its own for each test and points ACAD at fonts1 and fonts2. hztxt.shx is
// in both of them and the other names in one folder, so the path found tells which folder was
// searched first.
struct FindFile : ::testing::Test {
    fs::path root;
    std::string savedAcad;
    // Tells a variable that was set but empty from one that was not set, which TearDown has to
    // remove.
    bool hadAcad = false;

    void SetUp() override {
        // mkdtemp writes the real name over the X's, so it needs a writable array and not a
        // literal.
        char tmpl[] = "/tmp/findfileXXXXXX";
        root = mkdtemp(tmpl);
        fs::create_directories(root / "drawing");
        fs::create_directories(root / "fonts1");
        fs::create_directories(root / "fonts2");
        std::ofstream(root / "drawing" / "near.shx") << "x";
        std::ofstream(root / "fonts1" / "hztxt.shx") << "x";
        std::ofstream(root / "fonts2" / "hztxt.shx") << "x";
        std::ofstream(root / "fonts2" / "only2.shx") << "x";
        if (const char* acad = getenv("ACAD")) {
            hadAcad = true;
            // Copied before setenv, which may invalidate the pointer from getenv.
            savedAcad = acad;
        }
        const std::string folders = (root / "fonts1").string() + ";" + (root / "fonts2").string();
        setenv("ACAD", folders.c_str(), 1);
    }
    void TearDown() override {
        if (hadAcad)
            setenv("ACAD", savedAcad.c_str(), 1);
        else
            unsetenv("ACAD");
        // With an error code remove_all reports a failure there instead of throwing, so a folder
        // that cannot be removed does not fail the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

TEST_F(FindFile, SearchesTheNameTheDrawingsFolderAndTheAcadFoldersInOrder) {
    AcDbDatabase db(true, false);
    // plan.dwg is never created: the search needs just the folder of the name.
    db.setFilename((root / "drawing" / "plan.dwg").wstring().c_str());
    struct Row {
        const wchar_t* name;
        fs::path expected; // empty: not found
    };
    const Row rows[] = {
        {L"near.shx", root / "drawing" / "near.shx"},
        {L"hztxt.shx", root / "fonts1" / "hztxt.shx"}, // the first folder wins
        {L"only2.shx", root / "fonts2" / "only2.shx"},
        {L"missing.shx", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.expected.string()));
        // The marker text shows that a failed search writes nothing to the buffer.
        wchar_t found[512] = L"unchanged";
        const Acad::ErrorStatus es = acdbHostApplicationServices()->findFile(
            found, 512, row.name, &db, AcDbHostApplicationServices::kFontFile);
        if (row.expected.empty()) {
            EXPECT_EQ(es, Acad::eFileNotFound);
            EXPECT_STREQ(found, L"unchanged");
            continue;
        }
        ASSERT_EQ(es, Acad::eOk);
        // A Windows-style path of the host: the file once mapped.
        EXPECT_TRUE(fs::equivalent(fs::path(platform::MapPath(found)), row.expected))
            << platform::MapPath(found);
    }
    // A full path is taken as it is.
    wchar_t found[512] = L"";
    const std::wstring full = (root / "fonts2" / "only2.shx").wstring();
    EXPECT_EQ(acdbHostApplicationServices()->findFile(found, 512, full.c_str()), Acad::eOk);
    EXPECT_EQ(std::wstring(found), full);
}

TEST_F(FindFile, BadArgumentsAndAShortBufferAreRefused) {
    wchar_t small[4] = L"";
    // hztxt.shx is found in fonts1, but its path does not fit in 4 characters.
    EXPECT_EQ(acdbHostApplicationServices()->findFile(small, 4, L"hztxt.shx"), Acad::eBufferTooSmall);
    wchar_t found[64] = L"";
    EXPECT_EQ(acdbHostApplicationServices()->findFile(found, 64, nullptr), Acad::eInvalidInput);
    EXPECT_EQ(acdbHostApplicationServices()->findFile(found, 64, L""), Acad::eInvalidInput);
    EXPECT_EQ(acdbHostApplicationServices()->findFile(nullptr, 64, L"hztxt.shx"), Acad::eInvalidInput);
}

} // namespace
