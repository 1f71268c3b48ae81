// The options dialog of the dynamic update: which boxes a kind of data
// offers given the road's files, select-all, what goes back into the
// switches, and one run of the dialog that stores them.
#include "frame_test.h"

#include "dynupdatedlg.h"

#include "testkit/sandbox.h"

#include <set>
#include <vector>

namespace {

using namespace dynupdatedlg;

// A road that has every file. The tests copy it and switch single files off, so each case differs
// only in what it names.
CDynUpdateFiles AllFiles() {
    return {.stakeList = true,
            .ground = true,
            .sectionGround = true,
            .slopeResults = true,
            .earthwork = true,
            .land = true};
}

// The enabled boxes among `ids`.
std::set<int> EnabledOf(const CDynUpdateOptions& o, const std::vector<int>& ids) {
    // Collects only ids from the given list; an enabled control outside the list goes unnoticed.
    std::set<int> on;
    for (int id : ids)
        if (o.Enabled(id)) on.insert(id);
    return on;
}

// The boxes compared in each case. kSelectAll is left out because it is checked separately and is
// expected to be enabled throughout.
const std::vector<int> kBoxIds = {kBackUp,
                                  kBgz,
                                  kBghn,
                                  kResult,
                                  kEwkResult,
                                  kZdmj,
                                  kRoadDim,
                                  kStakeDimElev,
                                  kProfileView,
                                  kTransectView,
                                  kSlopeLine,
                                  kLandUseView,
                                  kHorzCurveTable,
                                  kInterCurveTable,
                                  kStakeCoordTable,
                                  kBCStakeTable,
                                  kRoadWidenTable,
                                  kVertCurveTable,
                                  kSubgradeDsgnTable,
                                  kLandUseTable,
                                  kEWKTable,
                                  kSubgradeEWKTable,
                                  kSlopeAreaTable,
                                  kSlopeWorksTable,
                                  kFromStakeList};

// One row of the table. Results and profile ground are the only two switches set per row, since
// other boxes open or close with them; the rest keep their defaults.
struct Case {
    const char* name;
    int kind;
    bool transectResult;
    bool bgz;
    CDynUpdateFiles files;
    std::set<int> enabled; // among kBoxIds
};

TEST(DynUpdateOptions, EachKindOffersItsBoxesAsTheFilesAllow) {
    CDynUpdateFiles noSlope = AllFiles();
    noSlope.slopeResults = false;
    CDynUpdateFiles noEarthwork = AllFiles();
    noEarthwork.earthwork = false;
    CDynUpdateFiles noLand = AllFiles();
    noLand.land = false;
    CDynUpdateFiles noGround = AllFiles();
    noGround.ground = false;
    // Both sources are taken away together. With the slope results alone missing, kind 17 still
    // offers the boxes that use the ground line.
    noGround.slopeResults = false;
    CDynUpdateFiles noStakeList = AllFiles();
    noStakeList.stakeList = false;
    const std::set<int> sectionTables = {kEWKTable, kSubgradeEWKTable, kSlopeAreaTable, kSlopeWorksTable};
    // Takes the set by value, so the shared base sets stay as they are from row to row.
    auto plus = [&](std::set<int> a, std::initializer_list<int> b) {
        a.insert(b);
        return a;
    };
    // What a kind offers when it can recompute the section results and all files are there. The
    // rows below either add to this or list what remains.
    const std::set<int> results =
        plus(sectionTables, {kBackUp, kResult, kZdmj, kTransectView, kSlopeLine, kLandUseView,
                             kSubgradeDsgnTable, kLandUseTable, kFromStakeList});
    // Rows are best read in pairs. Kind 16 offers only its profile with results off, and the
    // section boxes as well with results on. Without the land file, kind 5 loses kZdmj,
    // kLandUseView and kLandUseTable but keeps the earthwork tables. An empty set means that not
    // even the backup is offered, because nothing is left that would change the drawing.
    const Case cases[] = {
        {"plan alignment",
         0,
         false,
         true,
         AllFiles(),
         {kBackUp, kHorzCurveTable, kInterCurveTable, kStakeCoordTable, kBCStakeTable}},
        {"diagram file alone", 16, false, true, AllFiles(), {kBackUp, kProfileView}},
        {"diagram file with results on", 16, true, true, AllFiles(),
         plus(sectionTables, {kBackUp, kProfileView, kZdmj, kTransectView, kSlopeLine, kLandUseView,
                              kLandUseTable, kFromStakeList})},
        {"slope parameters", 18, true, true, AllFiles(), results},
        {"slope results missing", 5, true, true, noSlope, {kBackUp, kSubgradeDsgnTable}},
        {"earthwork missing, bridges", 10, true, true, noEarthwork, {kBackUp, kProfileView}},
        {"land file missing", 5, true, true, noLand,
         plus(sectionTables,
              {kBackUp, kResult, kTransectView, kSlopeLine, kSubgradeDsgnTable, kFromStakeList})},
        {"no stake list", 5, true, true, noStakeList,
         plus(sectionTables, {kBackUp, kResult, kZdmj, kTransectView, kSlopeLine, kLandUseView,
                              kSubgradeDsgnTable, kLandUseTable})},
        {"profile ground edited", 12, true, true, AllFiles(),
         plus(results, {kBghn, kStakeDimElev, kProfileView})},
        {"section ground, ground line used",
         17,
         false,
         true,
         noSlope,
         {kBackUp, kBgz, kProfileView, kStakeDimElev, kSubgradeDsgnTable}},
        {"section ground, nothing usable", 17, false, true, noGround, {}},
        {"automatic slope design", 21, true, true, AllFiles(),
         plus(sectionTables, {kBackUp, kEwkResult, kZdmj, kTransectView, kSlopeLine, kLandUseView,
                              kLandUseTable, kSubgradeDsgnTable, kFromStakeList})},
        {"earthwork edited without the file", 22, true, true, noEarthwork, {kBackUp, kTransectView, kZdmj}},
        {"frames with results off", 23, false, true, AllFiles(), {}},
        {"broken chains with results on", 24, true, true, AllFiles(),
         plus(sectionTables,
              {kBackUp, kZdmj, kTransectView, kSlopeLine, kLandUseView, kLandUseTable, kFromStakeList})},
    };
    for (const Case& c : cases) {
        CDynUpdateContent content;
        content.TransectResult = c.transectResult;
        content.BgzFile = c.bgz;
        // The rules need only the kind, the switches and the files, so they can be checked without
        // opening a window.
        const CDynUpdateOptions o(c.kind, content, c.files);
        EXPECT_EQ(EnabledOf(o, kBoxIds), c.enabled) << c.name;
        // Select-all stays enabled even in the rows where no other box is.
        EXPECT_TRUE(o.Enabled(kSelectAll)) << c.name;
    }
}

TEST(DynUpdateOptions, BackUpNeedsADrawingOrTableBoxThatIsOnAndEnabled) {
    CDynUpdateContent content;
    // These four are the only boxes besides the backup that kind 0 offers. With all of them off
    // nothing would touch the drawing, so there is nothing to back up.
    content.HorzCurveTable = content.InterCurveTable = content.StakeCoordTable = content.BCStakeTable = FALSE;
    content.TransectResult = FALSE;
    CDynUpdateOptions o(0, content, AllFiles());
    EXPECT_FALSE(o.Enabled(kBackUp));
    // A click toggles the box and works out the enabled states again, which brings the backup
    // back.
    o.Click(kBCStakeTable);
    EXPECT_TRUE(o.Enabled(kBackUp));
}

TEST(DynUpdateOptions, AStoredChoiceFromTheStakeListOpensFromTheBasisDataWithoutOne) {
    CDynUpdateContent content;
    content.EwkFileStakeListType = 0;
    CDynUpdateFiles files = AllFiles();
    EXPECT_EQ(CDynUpdateOptions(5, content, files).StakeListType(), 0);
    files.stakeList = false;
    const CDynUpdateOptions o(5, content, files);
    // Stored as 0, the choice from the stake list, but shown as 1 because the road has no such
    // list. Its button is disabled too, so the user cannot pick it again.
    EXPECT_EQ(o.StakeListType(), 1);
    EXPECT_FALSE(o.Enabled(kFromStakeList));
}

TEST(DynUpdateOptions, DisabledBoxesKeepTheirValuesAndKind21StoresItsOwnResultsBox) {
    CDynUpdateContent content;
    content.TransectResult = TRUE;
    CDynUpdateOptions plan(0, content, AllFiles());
    EXPECT_FALSE(plan.Enabled(kRoadDim));
    CDynUpdateContent stored;
    // Set against the dialog's value so that the check can tell whether Store writes a disabled
    // box.
    stored.RoadDim = FALSE;
    plan.Store(stored);
    // The disabled box still holds TRUE from the content it was opened with, and Store writes that
    // value as well.
    EXPECT_TRUE(stored.RoadDim);
    EXPECT_TRUE(stored.TransectResult);

    // For kind 21 the results switch is shown in kEwkResult, while kResult is hidden and
    // unchecked. Reading kResult for this kind would give the wrong value.
    CDynUpdateOptions slope(21, content, AllFiles());
    EXPECT_FALSE(slope.Checked(kResult));
    EXPECT_TRUE(slope.Checked(kEwkResult));
    EXPECT_FALSE(slope.Visible(kResult));
    EXPECT_FALSE(slope.Visible(kEwkLabel));
    EXPECT_TRUE(slope.Visible(kEwkResult));
    // Turning the results off closes the section tables, as kResult does for other kinds.
    slope.Click(kEwkResult);
    EXPECT_FALSE(slope.Enabled(kEWKTable));
    slope.Store(stored);
    // The plan dialog stored TRUE here before, so the FALSE can only come from kEwkResult.
    EXPECT_FALSE(stored.TransectResult);
}

TEST(DynUpdateOptions, SelectAllOpensAsStoredAndFollowsTheBoxes) {
    CDynUpdateContent content;
    content.LandUseTable = FALSE;
    content.BgzFile = FALSE;
    CDynUpdateOptions o(5, content, AllFiles());
    // Select-all is shown as it was stored and not worked out from the boxes, so it is checked
    // although the land use table is off.
    EXPECT_TRUE(o.Checked(kSelectAll));
    o.Click(kTransectView); // off
    EXPECT_FALSE(o.Checked(kSelectAll));
    o.Click(kResult); // off: the section boxes go out of reach
    EXPECT_FALSE(o.Enabled(kTransectView));
    // Turns on every box this kind can offer, including those that were disabled a moment ago
    // because the results were off. For that the results box has to count as on first.
    o.Click(kSelectAll);
    EXPECT_TRUE(o.Checked(kSelectAll));
    for (int id :
         {kResult, kZdmj, kTransectView, kSlopeLine, kLandUseView, kLandUseTable, kEWKTable, kBackUp})
        EXPECT_TRUE(o.Checked(id)) << id;
    EXPECT_FALSE(o.Checked(kBgz)); // not offered to this kind
    o.Click(kSelectAll);           // unchecking changes nothing else
    EXPECT_TRUE(o.Checked(kEWKTable));
}

class DynUpdateDlgTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
    }
};

TEST_F(DynUpdateDlgTest, OkStoresTheEditedSwitchesForTheKind) {
    CDynUpdate update;
    // Loads the switches for the kind and the road; the dialog edits this content.
    update.GetDynUpdateContent(CDynUpdate::eDaoXian, L"R1");
    // The script is set before the dialog opens and is played inside it. Control 325 is the box
    // behind StakeCoordTable, as the checks below show.
    Script(L"uncheck 325\nok");
    EXPECT_EQ(update.ShowDynUpdateUI(nullptr), IDOK);
    EXPECT_FALSE(update.Content().StakeCoordTable);
    // Unchecking a single box also clears select-all, and that is stored with the rest.
    EXPECT_FALSE(update.Content().SelectAll);
    const std::string xml = suitetest::ReadBytes(std::wstring(kUserDir) + L"\\DynUpdate.xml");
    EXPECT_NE(xml.find("StakeCoordTable=\"0\""), std::string::npos) << xml;
    // A new object has to read the switches from the file, so this shows that they were saved and
    // not just kept in memory.
    CDynUpdate next;
    EXPECT_FALSE(next.GetDynUpdateContent(CDynUpdate::eDaoXian, L"R1").StakeCoordTable);
}

TEST_F(DynUpdateDlgTest, CancelLeavesTheSwitchesAlone) {
    CDynUpdate update;
    update.GetDynUpdateContent(CDynUpdate::eDaoXian, L"R1");
    // Control 2 is IDCANCEL. The box is unchecked first so that there is an edit to throw away.
    Script(L"uncheck 325\nclick 2");
    EXPECT_EQ(update.ShowDynUpdateUI(nullptr), IDCANCEL);
    EXPECT_TRUE(update.Content().StakeCoordTable);
    // Checks the stored side as well: a cancelled dialog must not have written the edit to the
    // settings file.
    CDynUpdate next;
    EXPECT_TRUE(next.GetDynUpdateContent(CDynUpdate::eDaoXian, L"R1").StakeCoordTable);
}

} // namespace
