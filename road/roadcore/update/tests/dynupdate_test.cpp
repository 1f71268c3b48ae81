// The dynamic update object: switches loaded from the user's settings file
// and narrowed to what a kind can change, the switches stored back, the
// files kept before a change, the drawing backup and the update log.
#include "frame_test.h"

#include "roadcore/update/dynupdate.h"
#include "roadcore/update/stakedimupdate.h"

#include "db/dbmain.h"
#include "mfc/collections.h"
#include "roadstore/projmanager.h"
#include "testkit/sandbox.h"

#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;
using suitetest::Native;
using suitetest::NativeExists;
using suitetest::ReadBytes;

// The switch names, which are also the attribute names in the settings file. On() pairs them with
// the values by index, so the order here and there must stay the same.
const wchar_t* const kAll[] = {
    L"BackUpDwg",        L"BgzFile",        L"BghnFile",          L"TransectResult",  L"ZdmjFile",
    L"StakeDimElev",     L"ProfileView",    L"TransectView",      L"SlopeLine",       L"LandUseView",
    L"RoadDim",          L"HorzCurveTable", L"InterCurveTable",   L"StakeCoordTable", L"BCStakeTable",
    L"RoadWidenTable",   L"VertCurveTable", L"SubgradeDsgnTable", L"LandUseTable",    L"EWKTable",
    L"SubgradeEWKTable", L"SlopeAreaTable", L"SlopeWorksTable",
};

// Turns the switches into the set of names that are on, so a failed comparison shows names. A new
// switch has to be added at the same place in kAll and in values, and the loop bound of 23 raised
// with them.
std::set<std::wstring> On(const CDynUpdateContent& c) {
    const BOOL values[] = {c.BackUpDwg,        c.BgzFile,           c.BghnFile,       c.TransectResult,
                           c.ZdmjFile,         c.StakeDimElev,      c.ProfileView,    c.TransectView,
                           c.SlopeLine,        c.LandUseView,       c.RoadDim,        c.HorzCurveTable,
                           c.InterCurveTable,  c.StakeCoordTable,   c.BCStakeTable,   c.RoadWidenTable,
                           c.VertCurveTable,   c.SubgradeDsgnTable, c.LandUseTable,   c.EWKTable,
                           c.SubgradeEWKTable, c.SlopeAreaTable,    c.SlopeWorksTable};
    std::set<std::wstring> on;
    for (int i = 0; i < 23; ++i)
        if (values[i]) on.insert(kAll[i]);
    return on;
}

// One call of the log sink. The texts are copied, so the checks do not depend on how long the
// sink's pointer arguments stay valid.
struct Recorded {
    int kind;
    std::wstring group, text;
    bool bind;
};
// Global because the sink's function captures nothing. It outlives each test, so SetUp empties it.
std::vector<Recorded> g_dynUpdateLog;
std::vector<std::wstring> g_shown;

class DynUpdateTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
        g_dynUpdateLog.clear();
        g_shown.clear();
        CDynUpdateLogSink sink;
        sink.addMsg = [](int kind, const wchar_t* group, const wchar_t* text, bool bind,
                         const AcArray<AcDbObjectId>*, const AcArray<AcDbExtents>*, CStringArray*) {
            g_dynUpdateLog.push_back({kind, group, text, bind});
            return true;
        };
        sink.showGroup = [](const wchar_t* group) { g_shown.push_back(group); };
        // The sink is state shared by the whole program. It is installed after the recordings are
        // cleared, and TearDown swaps it for an empty one so that later tests do not log into this
        // one's.
        SetDynUpdateLogSink(sink);
    }
    void TearDown() override {
        SetDynUpdateLogSink({});
        RoadTest::TearDown();
    }

    static std::wstring UserXml() { return std::wstring(kUserDir) + L"\\DynUpdate.xml"; }

    // A user settings file with one "Setting" per kind named, every switch
    // given as `value`, plus extra attributes.
    static void WriteSettings(const std::vector<int>& kinds, const wchar_t* value,
                              const std::wstring& extra = L"") {
        std::wstring xml = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UpdateStatus>\n";
        for (int k : kinds) {
            // A Setting is found by the name of its function and not by its number, so the name
            // comes from the same GetFunctionType that the class offers.
            xml += L"<Setting Function=\"" +
                   std::wstring(CDynUpdate::GetFunctionType(static_cast<CDynUpdate::EDataType>(k))) + L"\"";
            for (const wchar_t* key : kAll)
                xml += L" " + std::wstring(key) + L"=\"" + value + L"\"";
            xml += L" " + extra + L"/>\n";
        }
        xml += L"</UpdateStatus>\n";
        // Opening a file for output does not create its folders, so they are made first.
        fs::create_directories(Native(UserXml()).parent_path());
        std::ofstream out(Native(UserXml()), std::ios::binary);
        std::string utf8;
        // Encodes UTF-8 by hand, with one byte below 0x80, two below 0x800 and three above that.
        // For example 0x8BBE gives E8 AE BE. Code points beyond 0xFFFF are not covered, and the
        // names written here do not need them.
        for (wchar_t ch : xml) {
            if (ch < 0x80) {
                utf8 += static_cast<char>(ch);
            } else if (ch < 0x800) {
                utf8 += static_cast<char>(0xC0 | (ch >> 6));
                utf8 += static_cast<char>(0x80 | (ch & 0x3F));
            } else {
                utf8 += static_cast<char>(0xE0 | (ch >> 12));
                utf8 += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
                utf8 += static_cast<char>(0x80 | (ch & 0x3F));
            }
        }
        out << utf8;
    }

    static CString DefaultPath(CProjManager::EFileType type) {
        CString path;
        CProjManager::GetFilePath(type, L"R1", path, false);
        return path;
    }
};

TEST_F(DynUpdateTest, EachKindKeepsOnlyTheSwitchesItCanChange) {
    std::vector<int> kinds;
    // Every kind from 0 to 24 gets a Setting with all switches on, so any switch absent from a
    // result was removed by the narrowing and not by the file.
    for (int k = 0; k < 25; ++k)
        kinds.push_back(k);
    WriteSettings(kinds, L"1");

    // The eleven switches that hang on the cross sections. Most kinds keep all of them and add a
    // few of their own.
    const std::set<std::wstring> section = {L"TransectResult", L"ZdmjFile",       L"TransectView",
                                            L"SlopeLine",      L"LandUseView",    L"SubgradeDsgnTable",
                                            L"LandUseTable",   L"EWKTable",       L"SubgradeEWKTable",
                                            L"SlopeAreaTable", L"SlopeWorksTable"};
    // Adds the given names and the drawing backup to a copy of the section set, which itself stays
    // unchanged for the next row.
    auto with = [&](std::initializer_list<const wchar_t*> more) {
        std::set<std::wstring> s = section;
        s.insert(more.begin(), more.end());
        s.insert(L"BackUpDwg");
        return s;
    };
    const std::set<std::wstring> all(std::begin(kAll), std::end(kAll));
    // Rows exist only for the kinds listed; 2 to 8, 19 and 20 are in the settings file but are not
    // compared here.
    const std::map<int, std::set<std::wstring>> expected = {
        {0, {L"BackUpDwg", L"HorzCurveTable", L"InterCurveTable", L"StakeCoordTable", L"BCStakeTable"}},
        {1, with({})},
        {9, with({})},
        {10, with({L"ProfileView"})},
        {11, with({L"ProfileView"})},
        {12, with({L"ProfileView", L"BghnFile", L"StakeDimElev"})},
        {13, with({L"ProfileView", L"StakeDimElev", L"VertCurveTable"})},
        {14, with({L"ProfileView", L"RoadDim"})},
        {15, with({L"ProfileView", L"RoadWidenTable"})},
        {16, {L"BackUpDwg", L"ProfileView"}},
        {17, with({L"BgzFile", L"StakeDimElev", L"ProfileView"})},
        {18, with({})},
        {21, with({})},
        {22,
         {L"BackUpDwg", L"TransectView", L"EWKTable", L"SubgradeEWKTable", L"SlopeAreaTable",
          L"SlopeWorksTable"}},
        {23, all},
        {24, all},
    };
    for (const auto& [kind, on] : expected) {
        // A new object for each kind, so no switch or path can carry over from the kind before.
        CDynUpdate update;
        const CDynUpdateContent& c =
            update.GetDynUpdateContent(static_cast<CDynUpdate::EDataType>(kind), L"R1");
        EXPECT_EQ(On(c), on) << "kind " << kind;
        EXPECT_EQ(update.GetDataType(), kind);
        // The file paths are filled in whether or not the matching switch is on: kind 0 has
        // BgzFile off and still gets the path.
        EXPECT_EQ(c.BgzFilePath, DefaultPath(CProjManager::eBgz)) << "kind " << kind;
        EXPECT_EQ(c.EwkFilePath, DefaultPath(CProjManager::eEwk)) << "kind " << kind;
    }
}

TEST_F(DynUpdateTest, StoredSwitchesAreReadBeforeNarrowing) {
    // Everything off; the stake list wanted from a stake list file the road
    // does not have.
    WriteSettings({17, 12}, L"0", L"EwkFileStakeListType=\"0\"");
    CDynUpdate update;
    const CDynUpdateContent& c = update.GetDynUpdateContent(CDynUpdate::eHengDuanZiRan, L"R1");
    // Narrowing only takes switches away. With all of them stored as off, nothing comes back on,
    // not even the drawing backup.
    EXPECT_TRUE(On(c).empty());
    // The stored 0 asks for the stake list file. As the road has none, the choice falls back to 1.
    EXPECT_EQ(c.EwkFileStakeListType, 1);

    // A kind without a "Setting" takes the defaults.
    const CDynUpdateContent& d = update.GetDynUpdateContent(CDynUpdate::eChaoGaoTu, L"R1");
    // The defaults are narrowed like stored values: only what this kind can change stays on.
    EXPECT_EQ(On(d), (std::set<std::wstring>{L"BackUpDwg", L"ProfileView"}));
}

TEST_F(DynUpdateTest, KindSeventeenWithoutProfileGroundDropsItsDependants) {
    CDynUpdateContent c;
    // This is the only switch that differs from the defaults. StakeDimElev and ProfileView are
    // stored as on and must still be dropped when the content is loaded.
    c.BgzFile = FALSE;
    ASSERT_TRUE(CDynUpdate::SaveDynUpDateContent(CDynUpdate::eHengDuanZiRan, c));
    CDynUpdate update;
    const std::set<std::wstring> on = On(update.GetDynUpdateContent(CDynUpdate::eHengDuanZiRan, L"R1"));
    EXPECT_EQ(on.count(L"StakeDimElev"), 0u);
    EXPECT_EQ(on.count(L"ProfileView"), 0u);
    // The section results do not depend on the profile ground, so they stay on.
    EXPECT_EQ(on.count(L"TransectResult"), 1u);
}

// Saves kind A, then kind B, then A again with other values. The second save of A must replace its
// own Setting, and B's must come through unchanged.
TEST_F(DynUpdateTest, SavingAKindAppendsOneSettingAndRewritesItLater) {
    CDynUpdateContent c;
    c.RoadDim = FALSE;
    c.EwkFileStakeListType = 2;
    ASSERT_TRUE(CDynUpdate::SaveDynUpDateContent(CDynUpdate::eZongDuanZongHe, c));
    ASSERT_TRUE(CDynUpdate::SaveDynUpDateContent(CDynUpdate::eTuKuang, c));
    c.RoadDim = TRUE;
    c.EWKTable = FALSE;
    ASSERT_TRUE(CDynUpdate::SaveDynUpDateContent(CDynUpdate::eZongDuanZongHe, c));

    const std::string text = ReadBytes(UserXml());
    int settings = 0;
    // Each search starts one character past the last match; starting at the match itself would
    // find it again forever.
    for (std::size_t at = text.find("<Setting"); at != std::string::npos; at = text.find("<Setting", at + 1))
        ++settings;
    EXPECT_EQ(settings, 2) << text;
    CDynUpdate update;
    const CDynUpdateContent& read = update.GetDynUpdateContent(CDynUpdate::eZongDuanZongHe, L"R1");
    EXPECT_TRUE(read.RoadDim);
    EXPECT_FALSE(read.EWKTable);
    EXPECT_EQ(read.EwkFileStakeListType, 2);
    // RoadDim was off when this kind was saved and was turned on only for the other one, so a
    // mix-up of the two Settings would show here.
    const CDynUpdateContent& frame = update.GetDynUpdateContent(CDynUpdate::eTuKuang, L"R1");
    EXPECT_FALSE(frame.RoadDim);
}

TEST_F(DynUpdateTest, AnUnreadableSettingsFileIsNotOverwritten) {
    // The XML is cut off in the middle of an element and cannot be parsed.
    suitetest::WriteText(UserXml(), L"<UpdateStatus><Setting");
    CDynUpdateContent c;
    // Saving has to read the existing file first to keep the other kinds' Settings. If that fails
    // it gives up and leaves the user's bytes alone.
    EXPECT_FALSE(CDynUpdate::SaveDynUpDateContent(CDynUpdate::eDaoXian, c));
    EXPECT_EQ(ReadBytes(UserXml()), "<UpdateStatus><Setting");
    CDynUpdate update;
    // Loading does not fail on the same file; it takes the defaults. This kind keeps all switches,
    // so all 23 are on.
    EXPECT_EQ(On(update.GetDynUpdateContent(CDynUpdate::eTuKuang, L"R1")).size(), 23u);
}

// With no user file, the settings come from the copy under the installation, and loading also
// creates the user's own file. A mere read therefore has a lasting effect on disk.
TEST_F(DynUpdateTest, TheSystemCopyIsTakenWhenTheUserHasNone) {
    const std::wstring system = std::wstring(kInstall) + L"\\Sys\\DynUpdate.xml";
    suitetest::WriteText(system, L"<?xml version=\"1.0\" encoding=\"GBK\"?><UpdateStatus><Setting "
                                 L"Function=\"图框设置\" RoadDim=\"0\"/></UpdateStatus>");
    CDynUpdate update;
    EXPECT_FALSE(update.GetDynUpdateContent(CDynUpdate::eTuKuang, L"R1").RoadDim);
    EXPECT_TRUE(NativeExists(UserXml()));
}

TEST_F(DynUpdateTest, TheFilesAKindRewritesAreKeptAndClonedDeeply) {
    const CString bgz = DefaultPath(CProjManager::eBgz), bghn = DefaultPath(CProjManager::eBghn);
    // Both files have to exist before the updates are asked for their content, since a missing
    // file is not kept.
    suitetest::WriteText(static_cast<const wchar_t*>(bgz), L"K0+000 12.5");
    suitetest::WriteText(static_cast<const wchar_t*>(bghn), L"ground");

    CDynUpdate profile;
    profile.GetDynUpdateContent(CDynUpdate::eZongDuanZiRan, L"R1");
    // Both files are on disk, yet only the one this kind rewrites is kept.
    ASSERT_EQ(profile.BackUpFiles().length(), 1);
    EXPECT_EQ(profile.BackUpFiles()[0].m_strFilePath, bgz);

    std::unique_ptr<CDynUpdate> copy(profile.Clone());
    ASSERT_EQ(copy->BackUpFiles().length(), 1);
    // Different pointers with equal contents mean that the clone has its own buffer and does not
    // share the original's.
    EXPECT_NE(copy->BackUpFiles()[0].m_pData, profile.BackUpFiles()[0].m_pData);
    // The kept data is taken by its size, so the check does not rely on a terminating zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy->BackUpFiles()[0].m_pData),
                          copy->BackUpFiles()[0].m_nSize),
              "K0+000 12.5");

    CDynUpdate ground;
    ground.GetDynUpdateContent(CDynUpdate::eHengDuanZiRan, L"R1");
    EXPECT_EQ(ground.BackUpFiles().length(), 0) << "kind 17 keeps no file";
    // A file that does not exist adds no entry, not even an empty one.
    ground.SetBackUpFile(L"T:\\Prj\\missing.bghn");
    EXPECT_EQ(ground.BackUpFiles().length(), 0);
}

TEST_F(DynUpdateTest, TheDrawingBackupReplacesAnEarlierStampAndIsMadeOncePerUpdate) {
    // The drawing's name already ends in a stamp of the same form. The backup must replace it and
    // not add a second one.
    acdbCurDwg()->setFilename(L"T:\\Prj\\路 2020年1月1日1时1分1秒.dwg");
    // The stamp's numbers have no fixed width, so a month may be "1" or "12". The path must lie in
    // the BackUp folder under T:\Prj.
    const std::wregex named(LR"(T:\\Prj\\BackUp\\路 \d+年\d+月\d+日\d+时\d+分\d+秒\.dwg)");
    CString first;
    {
        // The inner block ends the update's life early, because it is the destructor that decides
        // whether the backup file stays.
        CDynUpdate update(CDynUpdate::eDaoXian, L"R1", CDynUpdateContent());
        ASSERT_TRUE(update.BackUpDwg());
        first = update.GetBackUpDwgPath();
        EXPECT_TRUE(std::regex_match(std::wstring(first), named)) << std::wstring(first);
        // A second call succeeds without making another copy, which the unchanged path shows.
        ASSERT_TRUE(update.BackUpDwg());
        EXPECT_EQ(update.GetBackUpDwgPath(), first);
        EXPECT_TRUE(NativeExists(static_cast<const wchar_t*>(first)));
        // Marks the update as carried out. Without this the backup would be removed at the end of
        // the block, as happens with the second update below.
        update.SetStarted(true);
    }
    EXPECT_TRUE(NativeExists(static_cast<const wchar_t*>(first))) << "a started update keeps its backup";
    // Making the backup must not rename the open drawing.
    EXPECT_EQ(std::wstring(acdbCurDwg()->filename()), L"T:\\Prj\\路 2020年1月1日1时1分1秒.dwg");

    CString second;
    {
        CDynUpdate update(CDynUpdate::eDaoXian, L"R1", CDynUpdateContent());
        ASSERT_TRUE(update.BackUpDwg());
        // Kept outside the block because the file is looked for after the update is gone.
        second = update.GetBackUpDwgPath();
        EXPECT_TRUE(NativeExists(static_cast<const wchar_t*>(second)));
        EXPECT_NE(second, first) << "two updates keep two copies, also within one second";
    }
    EXPECT_FALSE(NativeExists(static_cast<const wchar_t*>(second)))
        << "an unstarted update removes its backup";

    CDynUpdateContent off;
    off.BackUpDwg = FALSE;
    CDynUpdate none(CDynUpdate::eDaoXian, L"R1", off);
    // With the switch off there is nothing to do, which counts as success. Callers must look at
    // the path, not at the result, to learn whether a copy exists.
    EXPECT_TRUE(none.BackUpDwg());
    EXPECT_TRUE(none.GetBackUpDwgPath().IsEmpty());
}

// Like the fixture above but without an open project, so there is no project folder to put a
// backup in.
class DynUpdateWithoutProjectTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        StartAppInfo();
    }
};

TEST_F(DynUpdateWithoutProjectTest, NoDrawingBackupIsMadeAtTheRootOfTheDrive) {
    // The default content asks for a backup, so the failure comes from the missing folder. An
    // empty folder joined with "\BackUp" would otherwise name a place at the root of the drive.
    CDynUpdate update(CDynUpdate::eDaoXian, L"R1", CDynUpdateContent());
    EXPECT_FALSE(update.BackUpDwg());
    EXPECT_TRUE(update.GetBackUpDwgPath().IsEmpty());
    EXPECT_FALSE(NativeExists(L"\\BackUp"));
}

TEST_F(DynUpdateTest, TheLogKeepsOneGroupAndTellsWarnings) {
    CDynUpdate update(CDynUpdate::eZongDuanSheJi, L"R1", CDynUpdateContent());
    // The adapter presents the update as a CStakeDimUpdate. What the stake label refresh logs or
    // shows through that interface ends up in this update's log and tip.
    CDynUpdateStakeDim asStakeDim(update);
    CStakeDimUpdate& refresh = asStakeDim;
    refresh.AddUpdateLog(0, L"更新桩号标注");
    refresh.SetTipMsg(L"动态更新：\n正在更新桩号标注");
    // A message of kind 0 is plain progress and does not count; the one of kind 1 below sets the
    // flag.
    EXPECT_FALSE(update.WarnedOrFailed());
    AcArray<AcDbExtents> areas;
    // One area is enough for the entry to be logged with bind set. The first entry carries neither
    // objects nor areas and is logged without it.
    areas.append(AcDbExtents());
    update.AddUpdateLog(1, L"更新路基设计表失败 1 个", nullptr, &areas);

    ASSERT_EQ(g_dynUpdateLog.size(), 2u);
    // The group name is made of the road, the name of the function and the time of day.
    EXPECT_TRUE(std::regex_match(g_dynUpdateLog[0].group, std::wregex(LR"(R1 修改纵断设计标高 \d\d:\d\d:\d\d)")))
        << g_dynUpdateLog[0].group;
    // The time is fixed once for each update. If it were taken anew for every message, a long
    // update would be spread over several groups.
    EXPECT_EQ(g_dynUpdateLog[1].group, g_dynUpdateLog[0].group);
    EXPECT_FALSE(g_dynUpdateLog[0].bind);
    EXPECT_TRUE(g_dynUpdateLog[1].bind);
    EXPECT_EQ(g_dynUpdateLog[1].kind, 1);
    EXPECT_TRUE(update.WarnedOrFailed());
    EXPECT_EQ(update.TipMsg(), L"动态更新：\n正在更新桩号标注");
    EXPECT_EQ(std::wstring(CDynUpdate::GetFunctionType(CDynUpdate::eNone)), L"");
}

} // namespace
