// A road's files renumbered after its broken chains changed: which files are
// converted, the restore point made first (and what happens when it cannot
// be), the refresh of drawings and tables, and the broken-chain editor's
// link that reaches all this; the stake labels refreshed for a new chain.
#include "frame_test.h"
#include "modeltest.h"

#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/model/bcinput.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/update/dynupdate.h"
#include "roadcore/update/restorepoints.h"

#include "commonkit/fileutil.h"
#include "commonkit/regkey.h"
#include "mfc/collections.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace step = suitetest::step;
using suitetest::Native;
using suitetest::NativeExists;
using suitetest::ReadBytes;

// One message caught by the log sink. The tests below find successes under kind 0 and read
// failures under kind 2.
struct Logged {
    int kind;
    std::wstring text;
};
// At namespace scope so that the sink's lambda can reach it without a capture. It has to be
// emptied before a case that compares the whole log.
std::vector<Logged> g_log;

// Fixture with an open project, a drawing, a log sink that records into g_log, and two versions of
// one broken chain. The cases run the update from m_old to m_new and then compare the files, the
// log and the restore point with what they expect.
class BrokenChainUpdateTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        suitetest::WriteText(L"T:\\Road\\Sys\\KvVrCfg.ini", L"[系统]\r\n");
        // Kept so that TearDown can put the variable back; an empty optional means it was not set,
        // and TearDown then removes it.
        if (const char* before = std::getenv("SUITE_MODULE_PATH")) m_before = before;
        const std::string modules = std::string(ROADCORE_STEP_MODULES) + ":" + ROADCORE_STEP_MODULES2;
        // Set before the drawing is made, because the drawing is given its modules by bare name.
        setenv("SUITE_MODULE_PATH", modules.c_str(), 1);
        m_drawing = std::make_unique<suitetest::Drawing>(std::vector<std::wstring>{L"drafting", L"roadcore"});
        ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
        g_log.clear();
        CDynUpdateLogSink sink;
        // The sink keeps the kind and the text and ignores the other arguments; the text is copied
        // into a wstring, so the entry does not depend on the caller's pointer.
        sink.addMsg = [](int kind, const wchar_t*, const wchar_t* text, bool, const AcArray<AcDbObjectId>*,
                         const AcArray<AcDbExtents>*, CStringArray*) {
            g_log.push_back({kind, text});
            return true;
        };
        SetDynUpdateLogSink(sink);

        // Worked example for the cases below: written b1200 is 100 past the chain's start, so it
        // lies at station 1100. With the new chain the same place is written 1050 + 100, that is
        // b1150. A stake before the break, such as a900, reads the same in both.
        m_old.AddOneBC(1000.0, 1100.0); // chain b starts at written 1100, station 1000
        m_new.AddOneBC(1000.0, 1050.0); // now at written 1050
        // The file on disk starts with the old chains; the cases that need the new ones there save
        // m_new over it themselves.
        ASSERT_TRUE(m_old.SaveBCFile(kChains));
    }
    void TearDown() override {
        // Taken out first, so that nothing done while tearing down is recorded.
        SetDynUpdateLogSink({});
        if (m_before)
            setenv("SUITE_MODULE_PATH", m_before->c_str(), 1);
        else
            unsetenv("SUITE_MODULE_PATH");
        m_drawing.reset();
        RoadTest::TearDown();
    }

    static std::vector<std::wstring> Lines(const wchar_t* path) {
        CStringArray lines;
        KV::ReadTextFileToStringArray2(path, lines, false, nullptr, nullptr);
        std::vector<std::wstring> out;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            out.emplace_back(lines[i].GetString());
        return out;
    }
    // Keeps the order of logging, so a comparison with a list also checks the order of the
    // messages.
    static std::vector<std::wstring> Texts(int kind) {
        std::vector<std::wstring> out;
        for (const Logged& entry : g_log)
            if (entry.kind == kind) out.push_back(entry.text);
        return out;
    }
    static std::wstring Name(CProjManager::EFileType type) {
        return std::wstring(CProjManager::GetFileTypeStr(type));
    }
    // The paths kept by the road's only restore point.
    static std::vector<std::wstring> RestorePointFiles(CUndoMark* mark = nullptr) {
        AcArray<CUndoMark> marks;
        CUndoManager::GetAllData(marks);
        // Any count but one comes back as a single descriptive entry: a comparison with paths then
        // fails showing the count, and a case can also expect "restore points: 0" outright.
        if (marks.length() != 1) return {L"restore points: " + std::to_wstring(marks.length())};
        if (mark) *mark = marks[0];
        CUndoItem item;
        // The mark only names its record file; the list of kept files has to be loaded from there.
        item.LoadData(marks[0].m_strRecordFile, false);
        std::vector<std::wstring> out;
        for (const CFileUndoData& file : item.m_files)
            out.emplace_back(file.m_strFilePath.GetString());
        return out;
    }

    static constexpr const wchar_t* kChains = L"T:\\Prj\\R1.dl";
    CBrokenChain m_old, m_new;
    std::unique_ptr<suitetest::Drawing> m_drawing;
    std::optional<std::string> m_before;
};

// Runs one list through every outcome: files renumbered, files dropped because of their type, one
// that is missing and one that cannot be read. The update edits the two arrays it is given, so
// they are checked afterwards as well.
TEST_F(BrokenChainUpdateTest, TheListedFilesAreKeptThenRenumberedByType) {
    suitetest::WriteText(L"T:\\Prj\\R1.sl", L"b1200\r\na900\r\n");
    // The same b1200 stands after a stake key and after another key; only the first may change.
    suitetest::WriteText(L"T:\\Prj\\R1.zdm", L"加桩=b1200 a900\r\n其他=b1200\r\n");
    // Three cases: the tag line, a line with four items, and a line with two. Only the middle one
    // is renumbered, though all three contain b1200.
    suitetest::WriteText(L"T:\\Prj\\R1.cgt", L"VORL&b1200 1 2 3\r\nb1200 1.5 2 3\r\nb1200 1\r\n");
    ZDM::CZdmZrgFile ground;
    ground.groundPoints.Add(ZDM::CBgzData(900, 10));
    // Points hold the continuous station, not the written stake. Saving with m_old writes 1100 as
    // b1200, and after the update m_new must read it back as 1100.
    ground.groundPoints.Add(ZDM::CBgzData(1100, 12.5, 12.25));
    ASSERT_TRUE(ground.Save(L"T:\\Prj\\R1.bgz", &m_old));
    suitetest::WriteText(L"T:\\Prj\\bad.bgz", L""); // an empty ground file does not read
    struct Row {
        const wchar_t* path;
        CProjManager::EFileType type;
        bool kept; // stays in the list (exists and is renumbered here)
    } rows[] = {
        {L"T:\\Prj\\R1.sl", CProjManager::eSl, true},
        {L"T:\\Prj\\R1.spd", CProjManager::eSpd, false}, // rebuilt by their owners
        {L"T:\\Prj\\R1.zdm", CProjManager::eZdm, true},
        {L"T:\\Prj\\none.sl", CProjManager::eSl, false}, // missing
        {L"T:\\Prj\\R1.cgt", CProjManager::eCgt, true},
        {L"T:\\Prj\\R1.dtq", CProjManager::eDtq, false},
        {L"T:\\Prj\\R1.dtqLM", CProjManager::eDtqLM, false},
        {L"T:\\Prj\\R1.hdr", CProjManager::eHdr, false},
        {L"T:\\Prj\\R1.ewk", CProjManager::eEwk, false},
        {L"T:\\Prj\\R1.bdm", CProjManager::eBdm, false},
        {L"T:\\Prj\\R1.bgz", CProjManager::eBgz, true},
        {L"T:\\Prj\\bad.bgz", CProjManager::eBgz, true}, // does not read
    };
    // The types to be dropped get a real file, so that they leave the list because of their type
    // and not because they are missing. The .sl rows are left out here: one already has its
    // content and the other must not exist.
    for (const Row& row : rows)
        if (!row.kept && row.type != CProjManager::eSl) suitetest::WriteText(row.path, L"b1200");
    CStringArray files;
    AcArray<int> types;
    std::vector<std::wstring> kept;
    for (const Row& row : rows) {
        files.Add(row.path);
        types.append(row.type);
        if (row.kept) kept.emplace_back(row.path);
    }

    CDynUpdate update;
    update.GetDynUpdateContent(CDynUpdate::eDuanLian, L"R1");
    // The chain file is handed over while it still holds the old chains; the new ones are saved
    // over it afterwards. The other way round, the restore point would hold the new chains.
    update.SetBackUpFile(kChains); // the editor's old ".dl"
    ASSERT_TRUE(m_new.SaveBCFile(kChains));
    // One unreadable file makes the whole result false, yet the four readable ones are still
    // renumbered, as the checks below show.
    EXPECT_FALSE(update.UpdateBrokenChain(files, types, false, &m_old, &m_new)) << "one file did not read";

    std::vector<std::wstring> left;
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        left.emplace_back(files[i].GetString());
    EXPECT_EQ(left, kept);
    // Paths and types shrink in step: 12 rows go in and 5 stay, as sl, zdm, cgt, bgz, bgz. Index 3
    // is thus the good ground file and index 4 the bad one.
    ASSERT_EQ(types.length(), 5);
    EXPECT_EQ(types[3], CProjManager::eBgz);

    EXPECT_EQ(Lines(L"T:\\Prj\\R1.sl"), (std::vector<std::wstring>{L"b1150", L"a900"}));
    EXPECT_EQ(Lines(L"T:\\Prj\\R1.zdm"), (std::vector<std::wstring>{L"加桩=b1150 a900", L"其他=b1200"}));
    EXPECT_EQ(Lines(L"T:\\Prj\\R1.cgt"),
              (std::vector<std::wstring>{L"VORL&b1200 1 2 3", L"b1150 1.5 2 3", L"b1200 1"}));
    ZDM::CZdmZrgFile renumbered;
    ASSERT_TRUE(renumbered.Read(L"T:\\Prj\\R1.bgz", &m_new));
    ASSERT_EQ(renumbered.groundPoints.GetSize(), 2);
    // Compared as a station read with the new chains. Had the written stake stayed b1200, it would
    // now read as 1150.
    EXPECT_NEAR(renumbered.groundPoints[1].stake, 1100, 1e-6) << "the point keeps its place on the road";
    EXPECT_NEAR(renumbered.groundPoints[1].elevation2, 12.25, 1e-6);
    EXPECT_EQ(ReadBytes(L"T:\\Prj\\bad.bgz"), "");
    EXPECT_EQ(ReadBytes(L"T:\\Prj\\R1.spd"), "b1200");

    std::vector<std::wstring> done;
    // Stops one short of the end, because the last kept file is bad.bgz, which logs a failure
    // instead of a success.
    for (size_t i = 0; i + 1 < kept.size(); ++i) {
        const CProjManager::EFileType type = static_cast<CProjManager::EFileType>(types[static_cast<int>(i)]);
        done.push_back(L"重设" + Name(type) + L": " + kept[i] + L"成功");
    }
    EXPECT_EQ(Texts(0), done);
    const std::vector<std::wstring> transcript = platform::Interaction::Instance().Transcript();
    // Runs over all kept files, the unreadable one included, since the progress text is expected
    // for that one too.
    for (size_t i = 0; i < kept.size(); ++i) {
        const CProjManager::EFileType type = static_cast<CProjManager::EFileType>(types[static_cast<int>(i)]);
        EXPECT_NE(std::find(transcript.begin(), transcript.end(),
                            L"[wait] 重新设置" + Name(type) + L":\n" + kept[i]),
                  transcript.end())
            << "each file shows in the progress window";
    }
    EXPECT_EQ(Texts(2),
              (std::vector<std::wstring>{L"读取" + Name(CProjManager::eBgz) + L"T:\\Prj\\bad.bgz失败"}));

    CUndoMark mark;
    // The point lists the files in the order of the list, then the chain file given to
    // SetBackUpFile. The unreadable file is in it too, as the point is made before any conversion.
    std::vector<std::wstring> point = kept;
    point.push_back(kChains);
    EXPECT_EQ(RestorePointFiles(&mark), point);
    EXPECT_EQ(mark.m_strDesc, L"修改断链定义");
    EXPECT_EQ(mark.m_strStake, L"R1");
    EXPECT_TRUE(update.BackUpFiles().isEmpty()) << "the kept files went into the restore point";
}

// A ground, grade or reference point file with a line its reader leaves
// out or refuses (a word that is no number): renumbered, the line would be
// lost, or the grade line written with the word's leading digits. The file
// stays as it is and the failure names the line.
TEST_F(BrokenChainUpdateTest, AFileWithALineItsReaderRefusesIsKeptAsItIsAndNamed) {
    const struct {
        const wchar_t* path;
        CProjManager::EFileType type;
        const wchar_t* text;
        const wchar_t* named;
    } rows[] = {
        {L"T:\\Prj\\R1.bgz", CProjManager::eBgz, L"900 10\r\nb1200 12.O5\r\nb1300 13\r\n",
         L"文件第2行有错:  高程 12.O5 表示有问题"},
        {L"T:\\Prj\\R1.bgs", CProjManager::eBgs, L"900 100 0\r\nb1200 1O2.5 3000\r\nb1300 101 0\r\n",
         L"文件第2行有错:  高程 1O2.5 表示有问题"},
        {L"T:\\Prj\\R1.zbg", CProjManager::eZbg, L"900 99.8\r\nb1200 102.3 12OO\r\nb1300 100.8\r\n",
         L"文件第2行有错:  半径 12OO 表示有问题"},
        {L"T:\\Prj\\R1.ybg", CProjManager::eYbg, L"900 99.8\r\nbl200 102.3\r\nb1300 100.8\r\n",
         L"文件第2行有错:  桩号 bl200 表示有问题"},
        // A reference point left out by its reader would be lost by the
        // writing.
        {L"T:\\Prj\\R1.rfd", CProjManager::eRfd, L"VORL80&LBL\r\n900 10 起点\r\nb1200 1O.5 桥台\r\n",
         L"文件第3行有错:  高程 1O.5 表示有问题"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.path));
        // Emptied for each row, since the checks below compare everything logged.
        g_log.clear();
        suitetest::WriteText(row.path, row.text);
        const std::string before = ReadBytes(row.path);
        CStringArray files;
        files.Add(row.path);
        AcArray<int> types;
        types.append(row.type);
        CDynUpdate update;
        update.GetDynUpdateContent(CDynUpdate::eDuanLian, L"R1");
        update.SetBackUpFile(kChains);
        ASSERT_TRUE(m_new.SaveBCFile(kChains));
        EXPECT_FALSE(update.UpdateBrokenChain(files, types, false, &m_old, &m_new));
        // Compared byte by byte, so even a rewrite that altered nothing but line ends would fail.
        EXPECT_EQ(ReadBytes(row.path), before);
        EXPECT_TRUE(Texts(0).empty());
        EXPECT_EQ(Texts(2), (std::vector<std::wstring>{L"读取" + Name(row.type) + row.path + L"失败: " + row.named}));
    }
}

// With empty lists and no refresh asked for, the update succeeds without making a restore point or
// logging anything.
TEST_F(BrokenChainUpdateTest, NothingToDoIsDoneAtOnce) {
    CStringArray files;
    AcArray<int> types;
    CDynUpdate update;
    update.GetDynUpdateContent(CDynUpdate::eDuanLian, L"R1");
    EXPECT_TRUE(update.UpdateBrokenChain(files, types, false, &m_old, &m_new));
    EXPECT_EQ(RestorePointFiles(), (std::vector<std::wstring>{L"restore points: 0"}));
    EXPECT_TRUE(g_log.empty());
}

// The lists are empty here as well, but the third argument asks for the refresh, and that alone is
// enough to make a restore point and run the steps.
TEST_F(BrokenChainUpdateTest, RefreshingWithoutFilesKeepsTheDrawingAndRedoesTheViewsAndTables) {
    // Gives the drawing a path in the project folder; the restore point is expected to hold a copy
    // of the drawing.
    acdbCurDwg()->setFilename(L"T:\\Prj\\路.dwg");
    CStringArray files;
    AcArray<int> types;
    CDynUpdate update;
    update.GetDynUpdateContent(CDynUpdate::eDuanLian, L"R1");
    update.SetBackUpFile(kChains);
    ASSERT_TRUE(update.UpdateBrokenChain(files, types, true, &m_old, &m_new));

    std::vector<std::wstring> steps;
    for (const Logged& entry : g_log)
        steps.push_back(entry.text);
    // The whole log is compared, so a missing step, an extra one or a changed order fails.
    EXPECT_EQ(steps, (std::vector<std::wstring>{
                         L"_UpdateProfileView", L"_UpdateTransectView 2", L"_UpdateHorzCurveTable",
                         L"_UpdateInterCurveTable", L"_UpdateStakeCoordTable", L"_UpdateRoadWidenTable",
                         L"_UpdateVertCurveTable", L"_UpdateEwkTable", L"_UpdateSubgradeEWKTable",
                         L"_UpdateSubgradeDsgnTable", L"_UpdateSlopeAreaTable", L"_UpdateSlopeWorksTable",
                         L"_UpdateLandUseTable", L"_UpdateBCStakeTable"}));
    CUndoMark mark;
    // The chain file is kept even though no data file is converted.
    EXPECT_EQ(RestorePointFiles(&mark), (std::vector<std::wstring>{kChains}));
    EXPECT_TRUE(mark.m_bHasDwgBackup);
    EXPECT_TRUE(NativeExists(mark.m_strDwgBackup.GetString()));
    EXPECT_EQ(update.GetBackUpDwgPath(), mark.m_strDwgBackup);
}

TEST_F(BrokenChainUpdateTest, WithoutARestorePointNoFileIsTouched) {
    m_checkMessageBoxes = false; // the box carries the error icon
    // A plain file named BackUp stands where the backup folder would go, so the folder cannot be
    // created and the restore point fails.
    suitetest::WriteText(L"T:\\Prj\\BackUp", L"a file where the folder belongs");
    suitetest::WriteText(L"T:\\Prj\\R1.sl", L"b1200\r\n");
    CStringArray files;
    files.Add(L"T:\\Prj\\R1.sl");
    AcArray<int> types;
    types.append(CProjManager::eSl);
    CDynUpdate update;
    update.GetDynUpdateContent(CDynUpdate::eDuanLian, L"R1");
    // Answers the error box; the text of that box is looked for in the transcript below.
    Script(L"ok");
    EXPECT_FALSE(update.UpdateBrokenChain(files, types, false, &m_old, &m_new));
    EXPECT_EQ(ReadBytes(L"T:\\Prj\\R1.sl"), "b1200\r\n");
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"备份数据文件出错") != std::wstring::npos;
    EXPECT_TRUE(shown);
    // No entry of any kind: the update gives up before it starts on the first file.
    EXPECT_TRUE(g_log.empty());
}

TEST_F(BrokenChainUpdateTest, TheEditorReachesTheUpdateThroughTheInstalledLink) {
    // The library's start-up installed the link; take it for the call.
    CBrokenChainSync* sync = DL::SetBrokenChainSync(nullptr);
    // The setter returns the link it replaces, so setting null is the way to get hold of it. It
    // has to go back at once, or the editor would be left without its update for later cases.
    ASSERT_NE(sync, nullptr);
    DL::SetBrokenChainSync(sync);

    suitetest::WriteText(L"T:\\Prj\\R1.sl", L"b1200\r\n");
    sync->GetDynUpdateContent(CDynUpdate::eDuanLian, L"R1");
    sync->SetBackUpFile(kChains);
    ASSERT_TRUE(m_new.SaveBCFile(kChains));
    CStringArray paths;
    paths.Add(L"T:\\Prj\\R1.sl");
    // The link takes its kinds in a CArray and the chains by reference, unlike CDynUpdate itself,
    // so this case also covers the conversion between the two forms.
    CArray<int, int> kinds;
    kinds.Add(CProjManager::eSl);
    EXPECT_TRUE(sync->UpdateBrokenChain(paths, kinds, false, m_old, m_new));
    EXPECT_EQ(Lines(L"T:\\Prj\\R1.sl"), (std::vector<std::wstring>{L"b1150"}));
    EXPECT_EQ(RestorePointFiles(), (std::vector<std::wstring>{L"T:\\Prj\\R1.sl", kChains}));
}

// A road of 400 m at survey coordinates, its stakes labelled every 50 m
// before it had a chain; the designer then enters a short chain of 50 m,
// K0+200 = K0+250, with dl_inputbc and accepts the update of the drawing.
class ChainedStakeLabelsTest : public BrokenChainUpdateTest {
protected:
    static constexpr double kE = 500000.0, kN = 3000000.0;
    // Static because AddToProject is a plain callback without an object. It outlives a single
    // case, so SetUp empties it.
    static inline std::vector<std::wstring> g_added; // the paths given to the project
    void SetUp() override {
        BrokenChainUpdateTest::SetUp();
        // The library read its installation before the case made it.
        g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
        g_pVorlAppInfo->ReadAppInfo();
        AddLayer(L"Axis");
        AddLayer(L"VR-ZH-DIM");
        const fs::path names = Native(L"T:\\Road\\Interchange\\sys\\PCCPointChar.xml");
        fs::create_directories(names.parent_path());
        fs::copy_file(suitetest::SourceRoot() / "road/roadcore/data/Interchange/sys/PCCPointChar.xml", names,
                      fs::copy_options::overwrite_existing);
        suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini",
                             L"[桩号标注设置]\r\n基本参数=1000 50 0 0 1 0 1 1 K 0 0 0 0 0 1 3\r\n"
                             L"[特征点标注字符设置]\r\n字符类型=0\r\n");
        // The axis runs along x from kE, so a point's distance along the road is simply its x
        // minus kE. Labels relies on this.
        auto* axis = new AcDbLine(AcGePoint3d(kE, kN, 0), AcGePoint3d(kE + 400, kN, 0));
        axis->setLayer(L"Axis");
        AcDbObjectId road;
        ASSERT_EQ(DL::postToDatabase(axis, true, road), Acad::eOk);
        ASSERT_TRUE(DL::WriteStakeDef(road, L"R1", L"主线", 0, 400, 1, false));
        // Saves an empty set of chains over the one written by the base class, so the road starts
        // without a chain.
        ASSERT_TRUE(CBrokenChain().SaveBCFile(kChains));
        // The road is the project's main road; the project takes the chain's file.
        modeltest::MakeDatabase(
            L"T:\\Prj\\kv_stkcd.mdb",
            {L"CREATE TABLE [kv_stkcd] ([桩号代号] TEXT(255) PRIMARY KEY, [道路名称] TEXT(255))",
             L"INSERT INTO [kv_stkcd] VALUES ('R1', '主线')"});
        // The code 7001 ties the Lisp name to the function: acedDefun and acedRegFunc must use the
        // same one, and TearDown clears the function by it.
        ASSERT_EQ(acedDefun(L"setupdesk_AddDLFileToProject", 7001), RTNORM);
        ASSERT_EQ(acedRegFunc(AddToProject, 7001), RTNORM);
        g_added.clear();
    }
    void TearDown() override {
        acedRegFunc(nullptr, 7001);
        // The connection to the project's database is closed before the base class tears the
        // project down.
        DL::DisConnectkv_stkcd();
        BrokenChainUpdateTest::TearDown();
    }
    // Records the path when the first argument is a string and answers T, so that the Lisp caller
    // sees success.
    static int AddToProject() {
        const resbuf* arg = acedGetArgs();
        if (arg != nullptr && arg->restype == RTSTR) g_added.emplace_back(arg->resval.rstring);
        return acedRetT();
    }
    // The label texts by the whole 50 m station of the road they stand at
    // (their alignment point within the text's height along the road), sorted.
    std::map<int, std::vector<std::wstring>> Labels() const {
        std::map<int, std::vector<std::wstring>> out;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& text) {
                const double along = text.alignmentPoint().x - kE;
                // Rounds to the nearest 50 m: 203 along the road gives 4.06, so 4, so station 200.
                // The label counts there if the remaining 3 m are less than its text height;
                // otherwise it goes under -1, a key the expected map does not have, so a stray
                // label fails the comparison.
                const int station = static_cast<int>(std::lround(along / 50) * 50);
                if (std::fabs(along - station) < text.height())
                    out[station].push_back(text.textStringConst());
                else
                    out[-1].push_back(text.textStringConst());
            },
            suitetest::EntityFilter().Layer(L"VR-ZH-DIM"));
        // Sorted because the order of the entities in the drawing does not matter here. Duplicates
        // are kept, so a stake labelled twice shows up as two texts.
        for (auto& [station, texts] : out)
            std::sort(texts.begin(), texts.end());
        return out;
    }
};

// Labels the road, enters a chain through the editor and accepts the update. Old labels that were
// not removed would appear as extra texts at their stations.
TEST_F(ChainedStakeLabelsTest, TheUpdateAfterAChainLabelsEachStakeOnce) {
    acdbCurDwg()->setFilename(L"T:\\Prj\\路.dwg");
    {
        // The first labelling takes place before the chain exists, which gives the update old
        // labels to replace.
        CStakeDim dim(CString(L"R1"), false);
        ASSERT_TRUE(dim.InitStatus());
        ASSERT_TRUE(dim.AutoDim());
    }
    // The chain entered in the editor (a row added, its stakes typed, saved),
    // the update of the drawing accepted.
    Script(step::Lines(
        {step::Click(CInputBrokenChainDlg::IDC_ADD), step::ClickCell(CInputBrokenChainDlg::IDC_LIST, 0, 0),
         L"set 295/1001 200", L"key enter", step::ClickCell(CInputBrokenChainDlg::IDC_LIST, 0, 1),
         L"set 295/1001 250", L"key enter", step::Click(CInputBrokenChainDlg::IDC_SAVE), L"ok"}));
    // The dialog takes its input from the script, so the script must be in place before this call.
    // The call covers the editing, the saving and the accepted update.
    Eval(L"(dl_inputbc)");
    // The chain file's path must have been handed to the project exactly once.
    ASSERT_EQ(g_added, std::vector<std::wstring>{kChains});

    // Before the chain's point at 200 m the stakes are the distances, after
    // it 50 m more; the point itself carries the chain's two labels only.
    std::map<int, std::vector<std::wstring>> expected;
    for (int station = 0; station <= 400; station += 50) {
        if (station == 200) {
            expected[station] = {L"K0+200=K0+250", L"短链 50m"};
            // Labels returns its texts sorted, so the pair has to be sorted the same way.
            std::sort(expected[station].begin(), expected[station].end());
            continue;
        }
        // Station 150 is expected as K0+150, but station 250 as 300, so K0+300, and the road's end
        // at 400 as K0+450.
        const int stake = station < 200 ? station : station + 50;
        wchar_t text[16];
        std::swprintf(text, 16, L"K%d+%03d", stake / 1000, stake % 1000);
        expected[station] = {text};
    }
    // Comparing the whole maps also catches missing stations, extra stations and labels that stand
    // at none.
    EXPECT_EQ(Labels(), expected);
}

} // namespace
