// plv_offhatch and plv_hatch on defined areas, checked on the saved DXF:
// hatches taken away with the tags kept, made again with new handles, an
// area of a type the catalogue lost, and a tag naming an entity that is no
// hatch.
#include "areatest.h"

#include "refitwork/objects/areahatch.h"

#include "base/codepage.h"

#include <algorithm>

namespace {

using areatest::Saved;

// Each test starts with both fills already made through plv_areadef. m_areas and m_hatches run in
// step: entry i of the second is the handle of the hatch that area i had before the test began.
class AreaHatchTest : public areatest::AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        // Two filled areas: closedA as 路面 (SOLID), closedB as 人行道 (ANSI31).
        DefineAreas(0, true, false, {L"P", L"handle " + HandleOf(m_closedA), L""});
        DefineAreas(1, true, false, {L"P", L"handle " + HandleOf(m_closedB), L""});
        const std::vector<Saved> defined = SavedEntities(L"defined");
        for (const Saved* s : Tagged(defined)) {
            // Group 1005 #0 of the RRArea data holds the handle of the area's hatch.
            const areatest::Item* hatch = s->Find(L"RRArea", 1005, 0);
            ASSERT_NE(hatch, nullptr);
            // The tests take index 0 for the 路面 area and index 1 for the 人行道 area, so the saved
            // order has to follow the order of definition.
            m_areas.push_back(s->handle);
            m_hatches.push_back(hatch->text);
        }
        ASSERT_EQ(m_areas.size(), 2u);
    }
    // Selects the areas by handle for the running function.
    void Run(const wchar_t* call, const std::vector<std::wstring>& handles) {
        // The answers are queued before Eval, because the command reads them while it runs.
        for (const std::wstring& h : handles)
            Script(L"handle " + h);
        Script(L""); // the end of the selection
        EXPECT_EQ(Eval(call), L"nil");
    }
    size_t Hatches(const std::vector<Saved>& saved) {
        return static_cast<size_t>(
            std::count_if(saved.begin(), saved.end(), [](const Saved& s) { return s.kind == L"AcDbHatch"; }));
    }

    std::vector<std::wstring> m_areas, m_hatches;
};

TEST_F(AreaHatchTest, OffHatchKeepsTheTagsAndHatchHatchesAgainWithNewHandles) {
    Run(L"(plv_offhatch)", m_areas);
    std::vector<Saved> saved = SavedEntities(L"off");
    EXPECT_EQ(Hatches(saved), 0u);
    for (size_t i = 0; i < 2; ++i) {
        const Saved* area = ByHandle(saved, m_areas[i]);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->Find(L"RRArea", 1005, 0)->text, m_hatches[i]) << "the stale handle stays";
        // The quantity stays as well, so taking a hatch away does not undo the definition of the
        // area.
        EXPECT_NE(area->Find(L"RRArea", 1040, 0), nullptr);
    }
    Run(L"(plv_hatch)", m_areas);
    saved = SavedEntities(L"again");
    EXPECT_EQ(Hatches(saved), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Saved* area = ByHandle(saved, m_areas[i]);
        ASSERT_NE(area, nullptr);
        const std::wstring handle = area->Find(L"RRArea", 1005, 0)->text;
        // A handle different from the first one shows that plv_hatch rewrote the tag and did not
        // reuse the stale value.
        EXPECT_NE(handle, m_hatches[i]);
        const Saved* hatch = ByHandle(saved, handle);
        ASSERT_NE(hatch, nullptr);
        EXPECT_EQ(hatch->kind, L"AcDbHatch");
        EXPECT_EQ(hatch->layer, area->layer);
        // Colour index 256 means ByLayer; the second area's type gives 3.
        EXPECT_EQ(hatch->colour, i == 0 ? 256 : 3);
    }
    // Hatched areas are left as they are.
    Run(L"(plv_hatch)", m_areas);
    // Hatching both areas a second time would make the count 4.
    EXPECT_EQ(Hatches(SavedEntities(L"twice")), 2u);
}

TEST_F(AreaHatchTest, AnAreaWhoseTypeLeftTheCatalogueIsSkipped) {
    Run(L"(plv_offhatch)", m_areas);
    std::wstring catalogue = rebuildtest::CatalogueXml();
    // The search for the closing tag starts at the entry's own opening, so it cannot stop at the
    // end of an earlier type. The length takes in the line break, which leaves no blank line
    // behind.
    const size_t from = catalogue.find(L"    <AreaType><ID>" + std::wstring(rebuildtest::kWalkId));
    catalogue.erase(from, catalogue.find(L"</AreaType>", from) + std::wstring(L"</AreaType>\r\n").size() - from);
    WriteCatalogue(catalogue);
    // The catalogue changed after the areas were tagged, so the 人行道 tag now carries an identifier
    // with no entry.
    Run(L"(plv_hatch)", m_areas);
    const std::vector<Saved> saved = SavedEntities();
    EXPECT_EQ(Hatches(saved), 1u) << "only the 路面 area";
    EXPECT_NE(ByHandle(saved, ByHandle(saved, m_areas[0])->Find(L"RRArea", 1005, 0)->text), nullptr);
}

TEST_F(AreaHatchTest, ATagNamingALineLeavesTheLineAlone) {
    const AcDbObjectId line = Post(new AcDbLine(areatest::At(0, -20), areatest::At(10, -20)));
    const AcDbObjectId area = Polyline({areatest::At(0, -10), areatest::At(4, -10), areatest::At(4, -5)}, true);
    // The tag is built by hand in the order name, identifier, flag, quantity, handle. The quantity
    // agrees with the triangle: 4 × 5 / 2 = 10.
    ASSERT_TRUE(suitetest::SetXData(area, acutBuildList(1001, L"RRArea", 1000, L"路面", 1000, rebuildtest::kPaveId,
                                                         1070, 0, 1040, 10.0, 1005, HandleOf(line).c_str(), 0)));
    Run(L"(plv_offhatch)", {HandleOf(area)});
    std::vector<Saved> saved = SavedEntities(L"off");
    EXPECT_NE(ByHandle(saved, HandleOf(line)), nullptr) << "not erased as a hatch";
    Run(L"(plv_hatch)", {HandleOf(area)});
    saved = SavedEntities(L"hatched");
    EXPECT_NE(ByHandle(saved, HandleOf(line)), nullptr);
    const Saved* tagged = ByHandle(saved, HandleOf(area));
    ASSERT_NE(tagged, nullptr);
    const Saved* hatch = ByHandle(saved, tagged->Find(L"RRArea", 1005, 0)->text);
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->kind, L"AcDbHatch") << "the area is hatched as one without a hatch";
}

TEST_F(AreaHatchTest, WithoutACatalogueHatchShowsTheMessageAndDoesNothing) {
    // With the hatches gone first, a hatch counted at the end could only come from the plv_hatch
    // call below.
    Run(L"(plv_offhatch)", m_areas);
    std::filesystem::remove(Native(rebuildtest::kUserXml));
    // The message box is expected here, so the fixture's check on boxes is switched off and "ok"
    // answers it.
    m_checkMessageBoxes = false;
    Script(L"ok");
    // No handles are queued, since the command is expected to end before it asks for a selection.
    EXPECT_EQ(Eval(L"(plv_hatch)"), L"nil");
    EXPECT_TRUE(Transcribed(L"Tarvel提示: 系统文件被破坏,请重新安装软件!"));
    EXPECT_EQ(Hatches(SavedEntities()), 0u);
}

} // namespace
