/*
 * Checks how a project's data files are found, recorded in its XML index and traced back to their
 * road, and how stake ranges are tested and merged. The project tests put real files in a sandbox,
 * set the current project through DL, and then compare the answers of CProjManager with the files
 * and the index on disk. The current project has to be set first, because default names and
 * relative records are resolved against its folder. One fixture uses a native folder, the other a
 * project on drive T: with a stake-code database. The range tests at the end need neither.
 */
#include "store_test.h"

#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"

#include "mfc/collections.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using storetest::StoreTest;
namespace fs = std::filesystem;
using PM = CProjManager;

// Reads in binary mode so that comparisons see the exact bytes. A file that cannot be opened gives
// an empty string.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

// The type follows from the text after the last dot, whatever its case; a dot in a folder name, as
// in a.b\R1.hth, does not count. A string without a dot, such as "bdm", is itself taken as the
// extension, while "R1." has an empty one and matches no type.
TEST(ProjManagerTypes, ExtensionsAndNames) {
    struct Row {
        const wchar_t* path;
        PM::EFileType type;
    } rows[] = {
        {L"T:\\P\\R1.BGHN", PM::eBghn},
        {L"R1.bgh", PM::eBghn},
        {L"a.b\\R1.hth", PM::eHthn},
        {L"R1.zddata", PM::eZdData},
        {L"R1.tjd", PM::eTjd},
        {L"R1.txt", PM::eNotProjectFile},
        {L"bdm", PM::eBdm},
        {L"R1.", PM::eNotProjectFile},
    };
    for (const Row& r : rows)
        EXPECT_EQ(PM::GetFileType(r.path), r.type) << CString(r.path).GetString();

    CStringArray exts;
    bool spreadsheet = false;
    // The return value is the main extension, and the array lists the accepted ones with the main
    // one first, here hthn and then hth.
    EXPECT_EQ(PM::GetFileExt(PM::eHthn, &exts, &spreadsheet), CString(L"hthn"));
    ASSERT_EQ(exts.GetSize(), 2);
    EXPECT_EQ(exts[1], CString(L"hth"));
    EXPECT_TRUE(spreadsheet);
    EXPECT_EQ(PM::GetFileExt(PM::eBgz, &exts, &spreadsheet), CString(L"bgz"));
    EXPECT_FALSE(spreadsheet);
    // The array is refilled and not appended to: an unknown type leaves exactly one entry, an
    // empty string, in place of the earlier contents.
    EXPECT_EQ(PM::GetFileExt(PM::eNotProjectFile, &exts, &spreadsheet), CString());
    ASSERT_EQ(exts.GetSize(), 1);
    EXPECT_TRUE(exts[0].IsEmpty());
    EXPECT_EQ(PM::GetFileTypeStr(PM::eCg), CString(L"超高文件"));
    EXPECT_TRUE(PM::GetFileTypeStr(PM::eNotProjectFile).IsEmpty());
    EXPECT_EQ(PM::GetFileNameExt(L"R1", PM::eHdr), CString(L"R1.hdr"));
    // A name that already has an extension keeps it, even one that differs from the type's own.
    EXPECT_EQ(PM::GetFileNameExt(L"R1.xls", PM::eHdr), CString(L"R1.xls"));
}

// A project folder given as a native path, as the ground elevation editor
// sets it on Linux: <sandbox>/work/P/.
class NativeProjectTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        m_project = m_root / "work" / "P";
        fs::create_directories(m_project);
        // The project is given here as a folder with a trailing slash; the drive fixture passes a
        // .dlproj file instead.
        ASSERT_TRUE(DL::SetCurPrj(W(m_project) + L"/"));
    }
    static CString W(const fs::path& p) { return CString(p.wstring()); }
    CString In(const char* name) const { return W(m_project / name); }
    fs::path Index() const { return m_project / "AutoUpdate_stk.xml"; }
    fs::path m_project;
};

// The last argument of GetFilePath says whether the file must exist. With false the caller gets
// the path a new file would have, stake code plus main extension. An existing file with the older
// extension is preferred to a main one that is missing, so once R1.bgh is there the answer changes
// from R1.bghn to R1.bgh.
TEST_F(NativeProjectTest, WithoutIndexTheDefaultFileByStakeCode) {
    CString path;
    ASSERT_TRUE(PM::GetFilePath(PM::eBghn, L"R1", path, false));
    EXPECT_EQ(path, In("R1.bghn"));
    EXPECT_FALSE(PM::GetFilePath(PM::eBghn, L"R1", path, true));
    EXPECT_FALSE(PM::FileExist(PM::eBghn, L"R1"));
    Touch(m_project / "R1.bgh");
    ASSERT_TRUE(PM::GetFilePath(PM::eBghn, L"R1", path, false));
    EXPECT_EQ(path, In("R1.bgh"));
    EXPECT_TRUE(PM::FileExist(PM::eBghn, L"R1"));

    AcArray<PM::EFileType> types;
    CStringArray paths;
    // A false result still fills both arrays, with one slot per type in enum order, so paths can
    // be indexed by the type. Slots of missing files are empty when existence is required and hold
    // the default path when it is not.
    EXPECT_FALSE(PM::GetTypesAndFilePaths(L"R1", types, paths, true)); // most files are missing
    ASSERT_EQ(types.length(), 23);
    ASSERT_EQ(paths.GetSize(), 23);
    EXPECT_EQ(paths[PM::eBghn], In("R1.bgh"));
    EXPECT_TRUE(paths[PM::eCg].IsEmpty());
    EXPECT_TRUE(PM::GetTypesAndFilePaths(L"R1", types, paths, false));
    EXPECT_EQ(paths[PM::eZdData], In("R1.ZdData"));
}

TEST_F(NativeProjectTest, RecordedOnlyWhenTheExtensionFitsTheType) {
    Touch(m_project / "R1.xls");
    ASSERT_TRUE(PM::SetFilePath(PM::eCg, L"R1", In("R1.xls")));
    // An .xls file fits eCg but not eBgz. The call still returns true, so success does not prove
    // that a record was made; the later lookup of eBgz therefore gives the default R1.bgz.
    ASSERT_TRUE(PM::SetFilePath(PM::eBgz, L"R1", In("R1.xls"))); // saved, but not recorded
    // An empty path also succeeds and leaves no hdr attribute in the index.
    ASSERT_TRUE(PM::SetFilePath(PM::eHdr, L"R1", L""));
    const std::string index = Bytes(Index());
    EXPECT_NE(index.find("<RoadSet StakeCode=\"R1\" cg=\".\\R1.xls\""), std::string::npos) << index;
    EXPECT_EQ(index.find("bgz="), std::string::npos) << index;
    EXPECT_EQ(index.find("hdr="), std::string::npos) << index;
    CString path;
    ASSERT_TRUE(PM::GetFilePath(PM::eCg, L"R1", path, true));
    EXPECT_EQ(path, In("R1.xls"));
    ASSERT_TRUE(PM::GetFilePath(PM::eBgz, L"R1", path, false));
    EXPECT_EQ(path, In("R1.bgz"));

    AcArray<PM::EFileType> types;
    types.append(PM::eCg);
    CStringArray two;
    two.Add(In("a.cg"));
    two.Add(In("b.cg"));
    // One type against two paths is refused, as the lists are paired by position.
    EXPECT_FALSE(PM::SetFilePath(types, L"R1", two)); // lists of different lengths
}

TEST_F(NativeProjectTest, RelativeFormsBothWays) {
    struct Row {
        fs::path file;
        const wchar_t* stored;
    } rows[] = {
        {m_project / "R1.hdr", L".\\R1.hdr"},
        {m_project / "sub" / "deep" / "R1.hdr", L".\\sub\\deep\\R1.hdr"},
        {m_project.parent_path() / "other" / "R1.hdr", L"..\\other\\R1.hdr"},
        {m_project.parent_path().parent_path() / "R1.hdr", L"..\\..\\R1.hdr"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(PM::ConvertToRelativePath(W(r.file)), CString(r.stored)) << r.file;
        EXPECT_EQ(PM::ConvertToAbsolutePath(r.stored, false), W(r.file)) << r.file;
    }
    // With no common root there is no relative form, so the path stays absolute in both
    // directions.
    EXPECT_EQ(PM::ConvertToRelativePath(L"T:\\P\\R1.hdr"), CString(L"T:\\P\\R1.hdr")); // another root
    EXPECT_EQ(PM::ConvertToAbsolutePath(L"T:\\P\\R1.hdr", false), CString(L"T:\\P\\R1.hdr"));
    EXPECT_EQ(PM::ConvertToAbsolutePath(L".\\sub\\..\\R1.hdr", false), In("R1.hdr"));
    EXPECT_EQ(PM::ConvertToAbsolutePath(L"./R1.hdr", false), In("R1.hdr"));
    EXPECT_EQ(PM::ConvertToAbsolutePath(L"  ", false), CString());
    EXPECT_EQ(PM::ConvertToAbsolutePath(L".\\R1.hdr", true), CString()); // no such file
    // ".." above the root stays at the root.
    CString up;
    // Forty steps are meant to exceed the depth of the sandbox folder, so the surplus ones must
    // have no effect.
    for (int i = 0; i < 40; ++i)
        up += L"..\\";
    EXPECT_EQ(PM::ConvertToAbsolutePath(up + L"R1.hdr", false), CString(L"/R1.hdr"));
}

TEST_F(NativeProjectTest, DeletedOrMisfitRecordsFallBackToTheDefault) {
    Touch(m_project / "sub" / "R1.bghn");
    // The default file exists from the start, so the lookup after the removal has something to
    // fall back to even though it requires an existing file.
    Touch(m_project / "R1.bghn");
    ASSERT_TRUE(PM::SetFilePath(PM::eBghn, L"R1", In("sub/R1.bghn")));
    CString path;
    ASSERT_TRUE(PM::GetFilePath(PM::eBghn, L"R1", path, true));
    EXPECT_EQ(path, In("sub/R1.bghn"));
    fs::remove(m_project / "sub" / "R1.bghn");
    ASSERT_TRUE(PM::GetFilePath(PM::eBghn, L"R1", path, true));
    EXPECT_EQ(path, In("R1.bghn"));

    // An index that names a file of another kind for a type (brought with a
    // project from elsewhere) is not followed.
    Touch(m_project / "R1.hdr");
    // Written by hand because SetFilePath does not record a file whose extension does not fit the
    // type.
    suitetest::WriteText(W(Index()).GetString(),
                         L"<ProjectSet><RoadSet StakeCode=\"R1\" bghn=\".\\R1.hdr\"/></ProjectSet>");
    ASSERT_TRUE(PM::GetFilePath(PM::eBghn, L"R1", path, false));
    EXPECT_EQ(path, In("R1.bghn"));
}

TEST_F(NativeProjectTest, DamagedIndexGivesDefaultsAndIsNotOverwritten) {
    // RoadSet is never closed and the last tag has no end. The text names x.hdr, yet the lookup
    // gives R1.hdr, so nothing from a half-read index is used.
    const std::string damaged = "<ProjectSet><RoadSet StakeCode=\"R1\" hdr=\".\\x.hdr\"></ProjectSet";
    std::ofstream(Index(), std::ios::binary) << damaged;
    CString path;
    ASSERT_TRUE(PM::GetFilePath(PM::eHdr, L"R1", path, false));
    EXPECT_EQ(path, In("R1.hdr"));
    EXPECT_FALSE(PM::SetFilePath(PM::eHdr, L"R1", In("R1.hdr")));
    EXPECT_FALSE(PM::DeleteOneStakeRecord(L"R1"));
    // Recording and deleting both report failure and leave the bytes as they were. Writing a new
    // index over an unreadable one would lose the records it still holds.
    EXPECT_EQ(Bytes(Index()), damaged);

    std::ofstream(Index(), std::ios::binary) << "<Other/>"; // well-formed, not an index
    EXPECT_FALSE(PM::SetFilePath(PM::eHdr, L"R1", In("R1.hdr")));
    EXPECT_EQ(Bytes(Index()), "<Other/>");
}

TEST_F(NativeProjectTest, RoadsKeepTheirOwnElementsAndOneCanBeRemoved) {
    // With no index there is nothing to remove, and that counts as success.
    EXPECT_TRUE(PM::DeleteOneStakeRecord(L"R1")); // no index yet
    Touch(m_project / "R1.hdr");
    Touch(m_project / "R2.hdr");
    Touch(m_project / "q\"]x.hdr");
    ASSERT_TRUE(PM::SetFilePath(PM::eHdr, L"R1", In("R1.hdr")));
    ASSERT_TRUE(PM::SetFilePath(PM::eHdr, L"R2", In("R2.hdr")));
    ASSERT_TRUE(PM::SetFilePath(PM::eHdr, L"q\"]x", In("q\"]x.hdr"))); // no XPath is made of a code
    // R1.ewk is never created, so a path can be recorded before its file exists. It also gives R1
    // a second record, and removing the road must take both away.
    ASSERT_TRUE(PM::SetFilePath(PM::eEwk, L"R1", In("R1.ewk")));
    CString path;
    ASSERT_TRUE(PM::GetFilePath(PM::eHdr, L"q\"]x", path, true));
    EXPECT_EQ(path, In("q\"]x.hdr"));
    ASSERT_TRUE(PM::DeleteOneStakeRecord(L"R1"));
    const std::string index = Bytes(Index());
    // The quotes in the search text make it match the stake code itself and not a file name such
    // as R1.hdr.
    EXPECT_EQ(index.find("\"R1\""), std::string::npos) << index;
    EXPECT_NE(index.find("\"R2\""), std::string::npos) << index;
}

// All records share one index file. An update that is not serialized between processes would load
// the old contents and write them back without the other's new entry. The two processes use
// different codes, A0 to A39 and B0 to B39, so a lost update shows as a missing road.
TEST_F(NativeProjectTest, TwoProcessesRecordingAtOnceKeepBoth) {
    for (const char* name : {"A.hdr", "B.hdr"})
        Touch(m_project / name);
    const int rounds = 40;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool ok = true;
        // The call stands before "&& ok", so an earlier failure does not skip the remaining
        // writes.
        for (int i = 0; i < rounds; ++i)
            ok =
                PM::SetFilePath(PM::eHdr, CString(L"B") + CString(std::to_wstring(i).c_str()), In("B.hdr")) &&
                ok;
        ::_exit(ok ? 0 : 1);
    }
    bool ok = true;
    for (int i = 0; i < rounds; ++i)
        ok =
            PM::SetFilePath(PM::eHdr, CString(L"A") + CString(std::to_wstring(i).c_str()), In("A.hdr")) && ok;
    int status = 0;
    // The index is final only after the child has ended, so the records are checked after this
    // wait.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(ok);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int i = 0; i < rounds; ++i) {
        for (const wchar_t* road : {L"A", L"B"}) {
            CString path;
            const CString code = CString(road) + CString(std::to_wstring(i).c_str());
            ASSERT_TRUE(PM::GetFilePath(PM::eHdr, code, path, true)) << code.GetString();
            EXPECT_EQ(path, In(road[0] == L'A' ? "A.hdr" : "B.hdr")) << code.GetString();
        }
    }
}

// A project on drive T: with its stake-code database (roads R1 and R2).
class DriveProjectTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        fs::create_directories(Native(L"T:\\Roads\\P"));
        suitetest::WriteText(L"T:\\Roads\\P\\P.dlproj", L"<Project/>");
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\Roads\\P\\P.dlproj"));
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        // Each test changes its own copy, so roads written by one test do not appear in another.
        fs::copy_file(fs::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                      Native(L"T:\\Roads\\P\\kv_stkcd.mdb"));
    }
    // The list is flat: code, name, code, name. It replaces the roads already in the database, so
    // {R1, 主线} leaves a project of one road and an empty list leaves a project without roads.
    void SetRoads(std::initializer_list<const wchar_t*> pairs) {
        DL::ConnectTokv_stkcd();
        CStringArray a;
        for (const wchar_t* p : pairs)
            a.Add(p);
        ASSERT_TRUE(DL::WriteStake_Mdb(a));
        DL::DisConnectkv_stkcd();
    }
};

TEST_F(DriveProjectTest, RelativeFormsStopAtTheDriveRoot) {
    EXPECT_EQ(PM::ConvertToRelativePath(L"T:\\Roads\\P\\R1.hdr"), CString(L".\\R1.hdr"));
    // Drive and folder names are compared without regard to case, while the rest of the path keeps
    // its spelling.
    EXPECT_EQ(PM::ConvertToRelativePath(L"t:\\roads\\p\\R1.hdr"), CString(L".\\R1.hdr"));
    EXPECT_EQ(PM::ConvertToRelativePath(L"T:\\Roads\\Q\\R1.hdr"), CString(L"..\\Q\\R1.hdr"));
    EXPECT_EQ(PM::ConvertToRelativePath(L"D:\\Roads\\P\\R1.hdr"), CString(L"D:\\Roads\\P\\R1.hdr"));
    EXPECT_EQ(PM::ConvertToAbsolutePath(L".\\R1.hdr", false), CString(L"T:\\Roads\\P\\R1.hdr"));
    EXPECT_EQ(PM::ConvertToAbsolutePath(L"..\\..\\..\\R1.hdr", false), CString(L"T:\\R1.hdr"));
    EXPECT_EQ(PM::ConvertToAbsolutePath(L"\\\\srv\\share\\R1.hdr", false),
              CString(L"\\\\srv\\share\\R1.hdr"));

    ASSERT_TRUE(DL::SetCurPrj(L"T:\\Roads\\")); // one level below the root
    EXPECT_EQ(PM::ConvertToAbsolutePath(L"..\\..\\R1.hdr", false), CString(L"T:\\R1.hdr"));
}

TEST_F(DriveProjectTest, RoadOfADataFile) {
    suitetest::WriteText(L"T:\\Roads\\P\\R2.dl", L"VORL80\r\n1000 1100\r\n");
    // This file lies outside the project folder, so only the record made next ties it to R2.
    suitetest::WriteText(L"T:\\Roads\\Data\\R2 ground.bghn", L"x");
    ASSERT_TRUE(PM::SetFilePath(PM::eBghn, L"R2", L"T:\\Roads\\Data\\R2 ground.bghn"));
    struct Row {
        std::wstring path;
        bool ok;
        const wchar_t* code;
    } rows[] = {
        {L"T:\\Roads\\P\\R1.hdr", true, L"R1"}, // the default file
        {L"  T:\\Roads\\P\\R1.hdr  ", true, L"R1"},
        {L"t:/roads/p/r1.HDR", true, L"R1"},                                 // compared as the mapper maps
        {suitetest::Native(L"T:\\Roads\\P\\R1.hdr").wstring(), true, L"R1"}, // the mapped form
        {L"T:\\Roads\\Data\\R2 ground.bghn", true, L"R2"},                   // the recorded file
        {L"T:\\Roads\\P\\R2.bghn", false, L""},                              // R2 keeps its ground elsewhere
        {L"T:\\Roads\\P\\R3.hdr", false, L""}, // no road: two roads, no fallback
        {L"T:\\Roads\\P\\R1.txt", false, L""},
    };
    for (const Row& r : rows) {
        // The old text shows that a failed lookup clears the code and does not leave the caller
        // with a previous road.
        CString code = L"stale";
        EXPECT_EQ(PM::GetStakeCode(r.path.c_str(), code), r.ok) << CString(r.path.c_str()).GetString();
        EXPECT_EQ(code, CString(r.code)) << CString(r.path.c_str()).GetString();
    }

    CBrokenChain chain;
    ASSERT_TRUE(chain.InitByReference(L"T:\\Roads\\Data\\R2 ground.bghn", nullptr));
    EXPECT_EQ(chain.GetStakeCode(), CString(L"R2"));
    EXPECT_FALSE(chain.IsEmpty());
    CBrokenChain other;
    EXPECT_FALSE(other.InitByReference(L"T:\\Roads\\P\\R1.hdr", nullptr)); // R1 has no breaks
    // With a reference chain given, the file name plays no part: "anything" names no file, yet the
    // breaks of R2 are taken over.
    ASSERT_TRUE(other.InitByReference(L"anything", &chain));
    // R2.dl sets a break at 1000 where the numbering goes on from 1100. Position 1050 is 50 past
    // the break, so its stake is 1100 + 50 = 1150, with b for the second section.
    EXPECT_EQ(other.GetBCStake(1050.0, false), CString(L"b1150"));
}

TEST_F(DriveProjectTest, OnlyAProjectOfOneRoadStandsForAnUnknownFile) {
    SetRoads({L"R1", L"主线"});
    CString code;
    ASSERT_TRUE(PM::GetStakeCode(L"T:\\Roads\\P\\R3.hdr", code));
    EXPECT_EQ(code, CString(L"R1"));
    // With a single road even a file outside the project and of an unknown type is assigned to it.
    ASSERT_TRUE(PM::GetStakeCode(L"T:\\Elsewhere\\notes.txt", code));
    EXPECT_EQ(code, CString(L"R1"));

    // The fallback needs exactly one road. With none, even a file with a default name gives no
    // code, and the same holds once no project is set.
    SetRoads({});
    EXPECT_FALSE(PM::GetStakeCode(L"T:\\Roads\\P\\R1.hdr", code));
    DL::ResetCurPrj();
    EXPECT_FALSE(PM::GetStakeCode(L"T:\\Roads\\P\\R1.hdr", code));
}

// With a folder as the project, a file of an unknown type can still find its road by its title.
// The match ignores case and returns the code as stored, so r2.txt gives R2. It holds only inside
// the project folder: Roads\Q\R2.txt fails although its title fits.
TEST_F(DriveProjectTest, FolderAsProjectFindsTheRoadByTheFileTitle) {
    ASSERT_TRUE(DL::SetCurPrj(L"T:\\Roads\\P\\")); // as the ground elevation editor sets it
    CString code;
    ASSERT_TRUE(PM::GetStakeCode(L"T:\\Roads\\P\\r2.txt", code));
    EXPECT_EQ(code, CString(L"R2"));
    EXPECT_FALSE(PM::GetStakeCode(L"T:\\Roads\\P\\R9.txt", code));
    EXPECT_FALSE(PM::GetStakeCode(L"T:\\Roads\\Q\\R2.txt", code));
}

TEST(StakeRange, EndsAndUnions) {
    // The constructor sorts its ends, so (100, 0) becomes 0 to 100.
    CStakeRange r(100, 0);
    EXPECT_DOUBLE_EQ(r.m_start, 0);
    EXPECT_TRUE(r.IsInRange(0, 0));
    EXPECT_FALSE(r.IsInRange(100, 0)); // the upper end is open
    // The second argument is a tolerance, and it is what lets the open upper end match.
    EXPECT_TRUE(r.IsInRange(100, 0.001));
    EXPECT_FALSE(CStakeRange().IsInRange(0, 0));
    CStakeRange huge;
    huge.SetAsHuge();
    // A range set by SetAsHuge does not contain 0, so it cannot serve as a range that accepts
    // every stake.
    EXPECT_FALSE(huge.IsInRange(0, 0));

    struct Row {
        double a0, a1, b0, b1;
        bool merged;
        double start, end;
    } rows[] = {
        {0, 100, 50, 150, true, 0, 150},   {50, 150, 0, 100, true, 0, 150},
        {0, 100, 100, 200, true, 0, 200},  {0, 100, 10, 20, true, 0, 100},
        {0, 100, 101, 200, false, 0, 100}, {101, 200, 0, 100, false, 101, 200},
    };
    for (const Row& row : rows) {
        CStakeRange a(row.a0, row.a1);
        const CStakeRange b(row.b0, row.b1);
        EXPECT_EQ(a.IsOverlap(b), row.merged);
        // AddRange widens a in place when the ranges overlap or touch, so 0-100 and 100-200 give
        // 0-200. With a gap, as between 100 and 101, it returns false and leaves a as it was.
        EXPECT_EQ(a.AddRange(b), row.merged);
        EXPECT_DOUBLE_EQ(a.m_start, row.start);
        EXPECT_DOUBLE_EQ(a.m_end, row.end);
    }
}

TEST(DynUpdateStakeRange, MergesOverlapsButKeepsTouchingAndNestedRangesApart) {
    // Runs one adjustment on the given ranges and returns what is left as plain pairs, in stored
    // order. The restriction is switched on first.
    auto adjusted = [](std::initializer_list<std::pair<double, double>> ranges) {
        CDynUpdateStakeRange d;
        d.m_restricted = TRUE;
        for (auto [a, b] : ranges)
            d.m_ranges.append(CStakeRange(a, b));
        d.AddjustStakeRange();
        std::vector<std::pair<double, double>> out;
        for (const CStakeRange& r : d.m_ranges)
            out.emplace_back(r.m_start, r.m_end);
        return out;
    };
    using V = std::vector<std::pair<double, double>>;
    EXPECT_EQ(adjusted({{50, 150}, {0, 100}}), (V{{0, 150}}));
    // Unlike AddRange above, the adjustment leaves ranges that only touch, or that lie one inside
    // the other, as separate entries.
    EXPECT_EQ(adjusted({{0, 100}, {100, 200}}), (V{{0, 100}, {100, 200}}));
    EXPECT_EQ(adjusted({{0, 100}, {10, 20}}), (V{{0, 100}, {10, 20}}));
    // Ends that differ by 0.0005 count as equal, so the inner range is a duplicate and is dropped,
    // not kept as a nested one.
    EXPECT_EQ(adjusted({{0, 100}, {0.0005, 99.9995}}), (V{{0, 100}}));
    // Merging carries on through a chain: 0-100 and 50-150 give 0-150, which then overlaps 120-300
    // and gives 0-300. The gap up to 400 ends it.
    EXPECT_EQ(adjusted({{0, 100}, {50, 150}, {120, 300}, {400, 500}}), (V{{0, 300}, {400, 500}}));

    CDynUpdateStakeRange whole;
    whole.m_ranges.append(CStakeRange(0, 1));
    whole.AddjustStakeRange();
    EXPECT_EQ(whole.m_ranges.length(), 1);
    // While m_restricted is not set the ranges are ignored, so 1e6 is accepted although the list
    // holds only 0 to 1.
    EXPECT_TRUE(whole.IsInRange(1e6));
    CDynUpdateStakeRange part;
    part.m_restricted = TRUE;
    // Restricted with an empty list means that no stake is in range, the opposite of unrestricted.
    EXPECT_FALSE(part.IsInRange(0));
    part.m_ranges.append(CStakeRange(0, 100));
    // Both ends carry a small tolerance: 0.00005 outside is still accepted, 0.0002 is not.
    EXPECT_TRUE(part.IsInRange(-0.00005));
    EXPECT_TRUE(part.IsInRange(100.00005));
    EXPECT_FALSE(part.IsInRange(100.0002));
}

} // namespace
