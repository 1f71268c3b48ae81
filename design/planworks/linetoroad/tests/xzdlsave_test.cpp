// The line-to-road dialog's steps around a conversion: the name and the
// section path taken from the fields, nothing saved after a failed
// conversion, the .hdm, the database row and the update after a good one,
// the junctions of the ZdData file, and stake codes that cannot name a file.
#include "plantest.h"

#include "planworks/linetoroad/xzdlsave.h"

#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/projmanager.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include <filesystem>
#include <initializer_list>
#include <string>

namespace {

using plantest::P;

using XzdlJunctionList = CArray<ZDM::JckData, const ZDM::JckData&>;

// Keeps the rows in the order given, which the checks on the file's junctions by index follow.
XzdlJunctionList XzdlJunctions(std::initializer_list<ZDM::JckData> rows) {
    XzdlJunctionList list;
    for (const auto& row : rows) list.Add(row);
    return list;
}

// Every test starts from a save that would succeed: road K1 stored under its old name, axes from
// stake 0 to 200, one segment over that range and a usable path. A test then spoils one thing, so
// a refusal can be traced to it.
class XzdlSaveTest : public plantest::PlanBoxTest {
protected:
    void SetUp() override {
        PlanBoxTest::SetUp();
        CStringArray rows;
        rows.Add(L"K1");
        rows.Add(L"旧路");
        WriteRoads(rows);
        AcDbObjectIdArray ids;
        // The two axes meet at (100, 0) and their stakes run on from 100, so together they form
        // one road from 0 to 200.
        ids.append(StakedAxis(P(0, 0), P(100, 0), 0, 100, L"K1"));
        ids.append(StakedAxis(P(100, 0), P(200, 0), 100, 200, L"K1"));
        // A fatal failure here keeps the test body from running on a half-built road.
        ASSERT_TRUE(m_save.m_road.Set(ids, false));
        m_save.m_bStaked = true;
        m_save.m_strStakeCode = L"K1";
        m_save.m_strRoadName = L"新路";
        m_save.m_strSectionPath = L"T:\\Prj\\K1.hdm";
        m_save.m_defaults = plantest::DefaultBoardValues();
        CXzdlSegment segment;
        // The cast assigns only the base part, the layout with its stakes; the fields that
        // CXzdlSegment adds keep their constructed values.
        static_cast<CRdSesData&>(segment) = plantest::LaneLayout(0, 200, 7.5);
        m_save.m_segments.Add(segment);
        // Read last, so updates queued by the setup itself are not mistaken for ones a test
        // started.
        m_pending = CDynUpdate::PendingCount();
    }
    void TearDown() override {
        // Runs the queue until it is empty before the base class tears down, so no update started
        // by one test is left for the next.
        while (CDynUpdate::RunPending()) {
        }
        PlanBoxTest::TearDown();
    }
    // Looks the name up afresh on each call, so it shows what was stored and not what the save
    // object holds in its fields.
    static std::wstring RoadName() {
        CString name;
        DL::GetRoadName(L"K1", name);
        return name.GetString();
    }
    static bool Exists(const wchar_t* path) { return std::filesystem::exists(suitetest::Native(path)); }
    CXzdlRoadSave m_save;
    int m_pending = 0;
};

// Only the flag says that the conversion failed; the name, path and segment are all good. The
// checks therefore show that the flag alone holds back every later step.
TEST_F(XzdlSaveTest, AFailedConversionWritesNoFileNoRowAndStartsNoUpdate) {
    EXPECT_FALSE(m_save.SaveConversionResults(false));
    EXPECT_FALSE(Exists(L"T:\\Prj\\K1.hdm"));
    EXPECT_FALSE(Exists(L"T:\\Prj\\K1.ZdData"));
    EXPECT_EQ(RoadName(), L"旧路");
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending);
}

TEST_F(XzdlSaveTest, AGoodConversionWritesTheSectionsTheRowAndStartsTheUpdateOfLinesToRoad) {
    ASSERT_TRUE(m_save.SaveConversionResults(true));
    EXPECT_EQ(RoadName(), L"新路");
    HDM::CHdmDataFile file;
    // The file is read through the same broken chains the road has, so its stakes are comparable
    // with the road's own.
    ASSERT_TRUE(file.ReadSesFile(L"T:\\Prj\\K1.hdm", &m_save.m_road.m_brokenChain));
    // One segment from 0 to 200 gives a section at each end.
    ASSERT_EQ(file.m_SesArr.GetSize(), 2);
    EXPECT_NEAR(file.m_SesArr[1].m_dStake, 200.0, road::kSameStake);
    CString registered;
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eHdm, L"K1", registered, true));
    EXPECT_EQ(std::wstring(registered.GetString()), L"T:\\Prj\\K1.hdm");
    // Exactly one update is queued on top of those from the setup.
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending + 1);
    EXPECT_EQ(m_save.m_update.GetDataType(), CDynUpdate::eXianZhuanDaoLu);
}

// The codes cover a parent folder, both path separators, a control character and a wildcard, each
// of which would make a bad file name.
TEST_F(XzdlSaveTest, AStakeCodeThatIsNoPlainFileNameSavesNothing) {
    for (const wchar_t* code : {L"..", L"a\\b", L"a/b", L"K\x01", L"K*"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(code)));
        m_save.m_strStakeCode = code;
        // The section path is good in every round, so the refusal can only come from the code.
        m_save.m_strSectionPath = L"T:\\Prj\\x.hdm";
        EXPECT_FALSE(m_save.SaveConversionResults(true));
        EXPECT_FALSE(Exists(L"T:\\Prj\\x.hdm"));
        // The junction step checks the code for itself, even with an empty list.
        EXPECT_FALSE(m_save.UpdateZdDataJunctions(XzdlJunctionList()));
    }
    EXPECT_EQ(RoadName(), L"旧路");
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending);
}

TEST_F(XzdlSaveTest, TheSectionPathIsTrimmedKeepsInnerBlanksAndEndsInHdm) {
    const struct {
        const wchar_t* typed;
        const wchar_t* taken;
    } rows[] = {
        {L"  T:\\Prj\\my road  ", L"T:\\Prj\\my road.hdm"},
        {L"T:\\Prj\\K1.txt", L"T:\\Prj\\K1.txt.hdm"},
        {L"T:\\Prj\\K1.HDM", L"T:\\Prj\\K1.HDM"},
    };
    for (const auto& row : rows) {
        // Both fields are set again for each row because the check writes its results back into
        // them.
        m_save.m_strSectionPath = row.typed;
        m_save.m_strRoadName = L" a b ";
        ASSERT_TRUE(m_save.CheckNameAndSectionPath());
        EXPECT_EQ(std::wstring(m_save.m_strSectionPath.GetString()), row.taken);
        EXPECT_EQ(std::wstring(m_save.m_strRoadName.GetString()), L"ab");
    }
    m_save.m_strSectionPath = L"   ";
    m_save.m_strRoadName = L"  ";
    EXPECT_FALSE(m_save.CheckNameAndSectionPath());
    EXPECT_NE(plantest::LastMessageBox().find(L"横断文件路径不能为空! 请重输!"), std::wstring::npos);
    // The empty path makes the check fail, yet the empty name has still been replaced by the
    // default one. A false return does not mean the fields are untouched.
    EXPECT_EQ(std::wstring(m_save.m_strRoadName.GetString()), L"新建道路");
}

TEST_F(XzdlSaveTest, JunctionsAlreadyInTheZdDataKeepTheirDistancesAndAFileThatDoesNotReadIsLeftAlone) {
    ZDM::JckData kept;
    kept.m_centerStake = 60.0;
    kept.m_frontDist = kept.m_backDist = 20.0;
    m_save.m_bUpdate = FALSE;
    // The first call creates the file with a junction at 60 and distances of 20, which the next
    // call has to respect.
    ASSERT_TRUE(m_save.UpdateZdDataJunctions(XzdlJunctions({kept})));
    CString path;
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eZdData, L"K1", path, true));

    ZDM::JckData again = kept, fresh = kept;
    // 60.0005 is close enough to 60 to be the same junction, so its new distances of 50 are
    // dropped and 20 stays. The junction at 150 matches none and is added with its 50.
    again.m_centerStake = 60.0005;
    again.m_frontDist = again.m_backDist = 50.0;
    fresh.m_centerStake = 150.0;
    fresh.m_frontDist = fresh.m_backDist = 50.0;
    ASSERT_TRUE(m_save.UpdateZdDataJunctions(XzdlJunctions({again, fresh})));
    ZDM::CXMLReadDZGZ data;
    ASSERT_TRUE(data.ReadFile(path, &m_save.m_road.m_brokenChain));
    ASSERT_EQ(data.m_junctions.GetSize(), 2);
    EXPECT_NEAR(data.m_junctions[0].m_frontDist, 20.0, road::kSameLength);
    EXPECT_NEAR(data.m_junctions[1].m_frontDist, 50.0, road::kSameLength);
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"成功"), std::wstring::npos);

    // Overwrites the file with text that does not parse. The update must then fail without
    // writing, or whatever the user had in it would be lost.
    suitetest::WriteText(path.GetString(), L"not a document");
    EXPECT_FALSE(m_save.UpdateZdDataJunctions(XzdlJunctions({fresh})));
    EXPECT_EQ(suitetest::ReadText(path.GetString()), L"not a document");
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"失败"), std::wstring::npos);
}

TEST_F(XzdlSaveTest, AConversionBrokenOffLeavesTheDrawingAtTheMarkAndSavesNothing) {
    // Counted before the run, since the axes from the setup are already in the drawing and have to
    // survive the rollback.
    const size_t before = suitetest::Entities(Db(), suitetest::EntityFilter()).size();
    Script(L"<break:2>\n"); // the two pieces drawn, then the first join
    EXPECT_FALSE(m_save.ConvertAndSave(RoadPub::kMainRoad, 60));
    EXPECT_EQ(EdgeCount(), 0u);
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter()).size(), before);
    EXPECT_FALSE(Exists(L"T:\\Prj\\K1.hdm"));
    EXPECT_EQ(RoadName(), L"旧路");
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending);

    // The same object converts again after the break, so the broken run left no state behind that
    // blocks a second one.
    ASSERT_TRUE(m_save.ConvertAndSave(RoadPub::kMainRoad, 60));
    EXPECT_TRUE(EdgeAt(7.5, 0, 100));
    EXPECT_TRUE(Exists(L"T:\\Prj\\K1.hdm"));
    EXPECT_EQ(RoadName(), L"新路");
}

} // namespace
