/*
 * Drives CAcSelSet and the view helpers against a running host and checks both sides: what the
 * object reports and, where ownership matters, what the host still holds under the set's ads_name.
 * Lines are drawn near a fixed offset, selected by fixed calls or by scripted answers, and read
 * back as object ids, lengths and statuses. One object is often reused, so a later selection
 * replaces the result of the one before it. The last two tests leave selection and compare
 * extents, VIEWCTR and VIEWSIZE with values worked out from the drawn geometry.
 */
#include "editorkit/selset.h"

#include "ed/acgs.h"
#include "editorkit/edutil.h"
#include "edkfixture.h"
#include "ge/getol.h"
#include "ge/point2d.h"

namespace {

using edktest::kX;
using edktest::kY;
using Tarvel::CAcSelSet;

// Adds the shorthands of these tests. P shifts small local numbers by kX and kY and sets z to 0,
// so a test can be worked out around the origin while the geometry lies at the offset.
class SelSetTest : public edktest::EditorTest {
protected:
    static AcGePoint3d P(double x, double y) { return AcGePoint3d(kX + x, kY + y, 0); }
    static AcDbObjectIdArray One(const AcDbObjectId& id) {
        AcDbObjectIdArray ids;
        ids.append(id);
        return ids;
    }
    static AcDbObjectIdArray Ids(const CAcSelSet& set) {
        AcDbObjectIdArray ids;
        set.asArray(ids);
        return ids;
    }
    // Whether the host still holds a set of that name.
    static bool HostHolds(const ads_name name) {
        // The return code alone answers, and the length is dropped. A set with no entries
        // therefore still counts as held.
        std::int32_t n = 0;
        return acedSSLength(name, &n) == RTNORM;
    }
};

// Flags may be set in any order; the string has a fixed one. The second row's ":$" comes from the
// prompts argument of buildMode and not from a flag.
TEST_F(SelSetTest, ModeStringsFollowTheFlagsInTheirOrder) {
    struct Row {
        const char* what;
        void (*set)(CAcSelSet&);
        bool prompts;
        const wchar_t* mode;
    };
    const Row rows[] = {
        {"nothing", [](CAcSelSet&) {}, false, L"_"},
        {"prompts", [](CAcSelSet&) {}, true, L"_:$"},
        {"single", [](CAcSelSet& s) { s.setSingleSelection(true); }, true, L"_+L+.:S:$"},
        {"single without +L", [](CAcSelSet& s) { s.setSingleSelection(true, false); }, false, L"_+.:S"},
        {"+L alone adds nothing", [](CAcSelSet& s) { s.setSingleSelection(false, true); }, false, L"_"},
        {"every flag",
         [](CAcSelSet& s) {
             s.setAllowDuplicates(true);
             s.setEverythingInAperture(true);
             s.setRejectLockedLayers(true);
             s.setModeC(true);
             s.setModeP(true);
             // The callbacks return null because only their presence matters here: they add ":K"
             // and ":?". No selection runs in this test.
             s.setKeywordCallback(L"Fence", [](const wchar_t*) -> resbuf* { return nullptr; });
             s.setOtherCallback([](const wchar_t*) -> resbuf* { return nullptr; });
         },
         false, L"_:D:E:L:C:P:K:?"},
    };
    for (const Row& row : rows) {
        CAcSelSet set;
        row.set(set);
        EXPECT_EQ(set.buildMode(row.prompts), CString(row.mode)) << row.what;
        // mode() takes no argument, so a row with prompts true can match only if the object kept
        // the string built just before.
        EXPECT_EQ(set.mode(), CString(row.mode)) << row.what;
    }
}

TEST_F(SelSetTest, AWindowInEmptySpaceLeavesAValidEmptySet) {
    AddLine(0, 0, 10, 0);
    CAcSelSet set;
    // A fresh object already reports kCanceled, so the status alone does not tell "never selected"
    // from "cancelled".
    EXPECT_EQ(set.status(), CAcSelSet::kCanceled);
    EXPECT_TRUE(Ids(set).isEmpty()); // never selected
    EXPECT_EQ(set.length(), 0);
    // The line ends at x 10 and the window starts at 100, 100, so nothing is hit. The result is
    // kEmpty and not kCanceled: a set exists, with no entries.
    EXPECT_EQ(set.windowSelect(P(100, 100), P(200, 200)), CAcSelSet::kEmpty);
    EXPECT_EQ(set.status(), CAcSelSet::kEmpty);
    EXPECT_TRUE(set.isInitialized());
    EXPECT_EQ(set.length(), 0);
    EXPECT_TRUE(Ids(set).isEmpty());
    ads_name name;
    set.asAdsName(name);
    EXPECT_TRUE(HostHolds(name));
}

TEST_F(SelSetTest, FixedModesSelectAtSurveyCoordinates) {
    const AcDbObjectId inside = AddLine(0, 0, 10, 0);
    const AcDbObjectId across = AddLine(5, -5, 5, 50);
    const AcDbObjectId far = AddLine(1000, 1000, 1010, 1000);
    CAcSelSet set;
    // A window takes what lies wholly inside it. The first line does; the second runs up to y 50,
    // past the window's 10.
    EXPECT_EQ(set.windowSelect(P(-1, -10), P(20, 10)), CAcSelSet::kSelected);
    EXPECT_EQ(Ids(set), One(inside));
    // The same corners as a crossing also take the line that only passes through, hence 2 entries.
    EXPECT_EQ(set.crossingSelect(P(-1, -10), P(20, 10)), CAcSelSet::kSelected);
    EXPECT_EQ(set.length(), 2);
    EXPECT_TRUE(set.isMember(across));
    EXPECT_FALSE(set.isMember(far));
    EXPECT_EQ(set.allSelect(), CAcSelSet::kSelected);
    EXPECT_EQ(set.length(), 3);
    // The last entity is the one added last, the line at 1000, 1000.
    EXPECT_EQ(set.lastSelect(), CAcSelSet::kSelected);
    EXPECT_EQ(Ids(set), One(far));
    AcGePoint3dArray fence;
    // The fence runs along x 2 from y -20 to 20. It cuts the first line at 2, 0 and misses the one
    // standing at x 5.
    fence.append(P(2, -20));
    fence.append(P(2, 20));
    EXPECT_EQ(set.fenceSelect(fence), CAcSelSet::kSelected);
    EXPECT_EQ(Ids(set), One(inside));
    // A filter applies to every mode.
    resbuf* filter = acutBuildList(8, L"NOSUCHLAYER", 0);
    // Group code 8 is the layer name. Three lines exist, but none is on that layer, so the result
    // is kEmpty. The list from acutBuildList belongs to the caller, hence the release that
    // follows.
    EXPECT_EQ(set.allSelect(filter), CAcSelSet::kEmpty);
    acutRelRb(filter);
}

TEST_F(SelSetTest, AnEmptyPointListIsCancelledWithoutAskingTheHost) {
    AddLine(0, 0, 10, 0);
    CAcSelSet set;
    ASSERT_EQ(set.allSelect(), CAcSelSet::kSelected);
    ads_name held;
    // The name is taken while the set is still held; after the cancelled calls the object has none
    // to give.
    set.asAdsName(held);
    const AcGePoint3dArray none;
    EXPECT_EQ(set.windowPolygonSelect(none), CAcSelSet::kCanceled);
    EXPECT_EQ(set.crossingPolygonSelect(none), CAcSelSet::kCanceled);
    EXPECT_EQ(set.fenceSelect(none), CAcSelSet::kCanceled);
    EXPECT_FALSE(set.isInitialized());
    EXPECT_FALSE(HostHolds(held)); // the set it held is freed
}

TEST_F(SelSetTest, SelectingAgainFreesTheSetHeldBefore) {
    AddLine(0, 0, 10, 0);
    // Declared outside the block so that the second name can still be looked up after the
    // destructor of the set has run.
    ads_name first, second;
    {
        CAcSelSet set;
        // One pick on the line, then Enter to end the selection.
        Answers({edktest::At(5, 0), L""});
        ASSERT_EQ(set.userSelect(), CAcSelSet::kSelected);
        set.asAdsName(first);
        Answers({edktest::At(5, 0), L""});
        ASSERT_EQ(set.userSelect(L"\n选择路线: ", nullptr), CAcSelSet::kSelected);
        set.asAdsName(second);
        EXPECT_FALSE(HostHolds(first));
        EXPECT_TRUE(HostHolds(second));
    }
    EXPECT_FALSE(HostHolds(second)); // the destructor frees it
    const std::wstring shown = suitetest::CommandLineText();
    EXPECT_NE(shown.find(L"选择对象: "), std::wstring::npos);
    EXPECT_NE(shown.find(L"选择路线: "), std::wstring::npos);
}

// Escape gives kCanceled and no set, while Enter without a pick gives kEmpty and a set of length
// 0.
TEST_F(SelSetTest, InteractiveStatusesFollowTheHostsResult) {
    AddLine(0, 0, 10, 0);
    CAcSelSet set;
    Answers({L"<esc>"});
    EXPECT_EQ(set.userSelect(), CAcSelSet::kCanceled);
    EXPECT_FALSE(set.isInitialized());
    Answers({L""});
    EXPECT_EQ(set.userSelectNoPrompts(), CAcSelSet::kEmpty);
    EXPECT_EQ(set.length(), 0);
    set.setSingleSelection(true);
    Answers({edktest::At(5, 0)}); // a single pick ends the selection
    EXPECT_EQ(set.userSelect(), CAcSelSet::kSelected);
    EXPECT_EQ(set.length(), 1);
    // Turned off again so that the point selection runs without the single-pick flag. It takes its
    // point as an argument and needs no scripted answer.
    set.setSingleSelection(false);
    EXPECT_EQ(set.pointSelect(P(5, 0)), CAcSelSet::kSelected);
    EXPECT_EQ(set.length(), 1);
}

// HearKeyword receives nothing but the word, so it reports through this global. It outlives a
// test, which is why the test clears it first.
std::vector<std::wstring> gKeywordsHeard;
resbuf* HearKeyword(const wchar_t* keyword) {
    gKeywordsHeard.push_back(keyword);
    return nullptr;
}

TEST_F(SelSetTest, AKeywordGoesToTheKeywordCallback) {
    AddLine(0, 0, 10, 0);
    gKeywordsHeard.clear();
    CAcSelSet set;
    set.setKeywordCallback(L"Fence Group", HearKeyword);
    // The letter g picks "Group" by its capital, and the callback hears the whole keyword, not
    // what was typed. Its null result adds no entity, so the length of 1 comes from the pick.
    Answers({L"g", edktest::At(5, 0), L""});
    EXPECT_EQ(set.userSelect(L"\n选择对象或 [栅栏(F)/编组(G)]: ", nullptr), CAcSelSet::kSelected);
    // With a prompt given, ":$" stands before ":K".
    EXPECT_EQ(set.mode(), CString(L"_:$:K"));
    EXPECT_EQ(gKeywordsHeard, std::vector<std::wstring>{L"Group"});
    EXPECT_EQ(set.length(), 1);
}

TEST_F(SelSetTest, EntriesAreAddedRemovedAndReadWithTheirMarkers) {
    const AcDbObjectId a = AddLine(0, 0, 10, 0);
    const AcDbObjectId b = AddLine(0, 5, 10, 5);
    CAcSelSet set;
    EXPECT_NE(set.add(a), Acad::eOk); // no set held
    // createEmpty reports kSelected although the set has no entries, unlike a selection that finds
    // nothing.
    ASSERT_EQ(set.createEmpty(), CAcSelSet::kSelected);
    EXPECT_EQ(set.add(a), Acad::eOk);
    EXPECT_EQ(set.add(b), Acad::eOk);
    EXPECT_EQ(set.remove(a), Acad::eOk);
    EXPECT_FALSE(set.isMember(a));
    EXPECT_TRUE(set.isMember(b));
    AcDbObjectId id;
    // Starts at -1, so the 0 expected below must have been written by the call.
    int marker = -1;
    // Removing the first entry moves the other to index 0, which leaves index 1 out of range.
    EXPECT_TRUE(set.subentAt(0, id, marker));
    EXPECT_EQ(id, b);
    EXPECT_EQ(marker, 0);
    EXPECT_FALSE(set.subentAt(1, id, marker));
}

TEST_F(SelSetTest, ThePickfirstSetIsTakenOverAndSetBack) {
    const AcDbObjectId a = AddLine(0, 0, 10, 0);
    CAcSelSet chosen;
    ASSERT_EQ(chosen.allSelect(), CAcSelSet::kSelected);
    ads_name name;
    chosen.asAdsName(name);
    SetPickfirstSelection(name);
    CAcSelSet set;
    EXPECT_EQ(set.pickfirstSelect(), CAcSelSet::kSelected);
    EXPECT_EQ(Ids(set), One(a));
    EXPECT_EQ(set.impliedSelect(), CAcSelSet::kSelected);
    const ads_name stale = {987654, 0};
    // Read and dropped, so that the message searched for next comes from the stale name.
    suitetest::CommandLineText();
    SetPickfirstSelection(stale);
    EXPECT_NE(suitetest::CommandLineText().find(L"\n不能设置 pickfirst 选择集!"), std::wstring::npos);
    SetPickfirstSelection(nullptr);
    EXPECT_EQ(set.pickfirstSelect(), CAcSelSet::kEmpty);
}

TEST_F(SelSetTest, ZoomingToTheExtentsOfEntitiesShowsThem) {
    const AcDbObjectId a = AddLine(0, 0, 10, 0);
    const AcDbObjectId b = AddLine(0, 5, 40, 25);
    AcDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    // A null id among the entities does not fail the call or change the extents.
    ids.append(AcDbObjectId());
    AcDbExtents extents;
    ASSERT_TRUE(Tarvel::getEntityExtents(ids, extents));
    EXPECT_EQ(extents.minPoint(), P(0, 0));
    EXPECT_EQ(extents.maxPoint(), P(40, 25));
    EXPECT_TRUE(Tarvel::zoomExtents(extents));
    AcGePoint2d centre;
    Tarvel::getSysVar(L"VIEWCTR", centre);
    // The extents run from 0, 0 to 40, 25, so the centre is at 20, 12.5.
    EXPECT_NEAR(centre.x, kX + 20, ge::kOnCurveTol);
    EXPECT_NEAR(centre.y, kY + 12.5, ge::kOnCurveTol);
    AcDbExtents inner;
    inner.addPoint(P(10, 10));
    inner.addPoint(P(11, 11));
    EXPECT_TRUE(isExtentsInView(inner));
    AcDbExtents outer;
    AcGePoint3dArray far;
    far.append(P(10, 10));
    far.append(P(5000, 10));
    // The point at x 5000 lies far right of the 40 wide extents on screen. The call fills outer as
    // well as returning it, and the pan below uses outer: (10 + 5000) / 2 = 2505.
    EXPECT_FALSE(isExtentsInView(addPointsToExtents(far, outer)));
    EXPECT_TRUE(panToCenter(outer));
    Tarvel::getSysVar(L"VIEWCTR", centre);
    EXPECT_NEAR(centre.x, kX + 2505, ge::kOnCurveTol);
}

TEST_F(SelSetTest, TheGraphicsViewLooksStraightDownAtTheWindow) {
    AcGsView* view = acgsGetGsView(2, false);
    ASSERT_NE(view, nullptr);
    // 80 wide and 30 high: the window is 60 high at the console's 4:3.
    ASSERT_TRUE(setGsViewToWindow(P(0, 0), P(80, 30), view, 2));
    AcGePoint2d centre;
    Tarvel::getSysVar(L"VIEWCTR", centre);
    // The centre is the middle of the two corners, 80 / 2 and 30 / 2. The width decides the size:
    // 80 / (4 / 3) = 60, while a height of 30 would show only 40 across.
    EXPECT_NEAR(centre.x, kX + 40, ge::kOnCurveTol);
    EXPECT_NEAR(centre.y, kY + 15, ge::kOnCurveTol);
    double size = 0;
    Tarvel::getSysVar(L"VIEWSIZE", size);
    EXPECT_NEAR(size, 60, ge::kOnCurveTol);
    // The camera stands one unit above the centre, on the z axis.
    EXPECT_TRUE(view->position().isEqualTo(P(40, 15) + AcGeVector3d::kZAxis));
    AcDbExtents inside;
    inside.addPoint(P(1, 1));
    inside.addPoint(P(79, 29));
    EXPECT_TRUE(isExtentsInView(inside));
    EXPECT_FALSE(setGsViewToWindow(P(0, 0), P(80, 30), view, 3)); // no such window
    EXPECT_FALSE(setGsViewToWindow(P(0, 0), P(80, 30), nullptr, 2));
}

} // namespace
