// The sheet boundary marks on a road at survey coordinates: six marks of
// three sheets with their data and numbers, the stake code the label
// settings put in front, a mark picked by its line and its text dragged
// once, and the layers' states after the drag.
#include "planworks/sheets/boundarymarks.h"

#include "plantest.h"
#include "sheettest.h"

#include "roadcore/frame/settingsfile.h"

#include "drafting/oxdata.h"

#include "db/dbsymtb.h"

#include <set>
#include <string>
#include <vector>

namespace {

using plantest::At;
using plantest::P;

// The helpers read the drawing's database directly, so the tests check what was drawn and not what
// the class reports.
class BoundaryMarksTest : public sheettest::SheetRoadTest {
protected:
    planworks::CSheetBoundaryMarks Marks() const {
        return planworks::CSheetBoundaryMarks(m_road, m_pieces, 0, 1000,
                                              {L"CTZH_Data", L"\n请选取黄色桩号分割线:", 0, L"ZX", 2.5});
    }
    // The texts come in the order the database is walked, and the layer name is compared without
    // regard to case.
    std::vector<std::wstring> MarkTexts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            const CString on = text.layer();
            if (on.CompareNoCase(L"VORL_FGZH") == 0) texts.emplace_back(text.textStringConst());
        });
        return texts;
    }
    bool LayerOff(const wchar_t* name) { return sheettest::LayerIsOff(Db(), name); }
    // A failed ASSERT leaves only this helper, not the calling test. The record is closed again at
    // the end because an object left open for write would block later opens.
    void SetOff(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(table->getAt(name, layer, AcDb::kForWrite), Acad::eOk);
        table->close();
        layer->setIsOff(true);
        layer->close();
    }
};

TEST_F(BoundaryMarksTest, ThreeSheetsGiveSixNumberedMarksWithTheirData) {
    const planworks::CSheetBoundaryMarks marks = Marks();
    const std::vector<StakeSeg> segs = {{0, 300}, {300, 600}, {600, 900}};
    // Neighbouring sheets each get their own mark at a shared stake: 300 is drawn once as the end
    // of sheet 1 and once as the start of sheet 2.
    for (size_t k = 0; k < segs.size(); ++k)
        for (const bool start : {true, false})
            marks.DrawBoundaryMark(start ? segs[k].start : segs[k].end, segs[k].start, segs[k].end, start,
                                   static_cast<int>(k) + 1);
    const auto all = suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"VORL_FGZH"));
    // Six marks of one line and two texts each make 18 entities.
    ASSERT_EQ(all.size(), 18u);
    std::multiset<int> numbers;
    // stoi reads the leading digits and stops at the first other character, so this checks that
    // the sheet number stands first. Two marks with two texts give each number four times.
    for (const std::wstring& text : MarkTexts())
        numbers.insert(std::stoi(text));
    EXPECT_EQ(numbers, (std::multiset<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3})) << "two texts a mark";
    for (const AcDbObjectId& id : all) {
        OxData data(id);
        // The values start at -1, which no mark here carries, so a field left unread cannot pass
        // for a real one.
        double stake = -1, from = -1, to = -1;
        int start = -1;
        ASSERT_GE(data.GetxData(L"CTZH_Data", 1040, stake), 0);
        ASSERT_GE(data.GetxData(L"CTZH_Data", 1070, start), 0);
        ASSERT_GE(data.GetxData(L"CTZH_Data", 1041, from), 0);
        ASSERT_GE(data.GetxData(L"CTZH_Data", 1042, to), 0);
        // Group 1070 tells which end the mark stands for. The end mark of sheet 2 holds stake 600,
        // start 0, from 300 and to 600.
        EXPECT_DOUBLE_EQ(stake, start == 1 ? from : to);
    }
    for (const std::wstring& text : MarkTexts())
        EXPECT_EQ(text.find(L"ZX"), std::wstring::npos) << "no stake code in front with the default settings";
}

TEST_F(BoundaryMarksTest, TheLabelSettingsPutTheStakeCodeInFront) {
    // The settings are stored before Marks() is called, so they are in place for both building the
    // object and drawing.
    ASSERT_TRUE(DL::SetIniVal(L"基本参数", L"1000 50 1 0 1 0 1 1 K 1 0 0 0 0 1 3", L"桩号标注设置"));
    const planworks::CSheetBoundaryMarks marks = Marks();
    marks.DrawBoundaryMark(300, 0, 300, false, 1);
    const auto texts = MarkTexts();
    ASSERT_EQ(texts.size(), 2u);
    // rfind with position 0 tests only the beginning of the text.
    EXPECT_EQ(texts[0].rfind(L"1 ZX", 0), 0u) << "1, a blank, the code";
    // "1 ZX" fills places 0 to 3, so place 4 is the first character of the stake and has to exist
    // before it is read.
    ASSERT_GT(texts[0].size(), 4u);
    EXPECT_NE(texts[0][4], L' ') << "no blank between the code and the stake";
}

// Line and text belong to one mark, so picking both must shift the stake by 50 once, to 950;
// counting each pick would give 1000.
TEST_F(BoundaryMarksTest, AMarkPickedByItsLineAndItsTextMovesOnceAndTheLayersComeBack) {
    AddLayer(L"Pipe");
    // One layer is off beforehand, so switching every layer on after the drag would show up as an
    // error.
    SetOff(L"Pipe");
    std::vector<StakeSeg> segs = {{0, 300}, {300, 600}, {600, 900}};
    // The last sheet's end mark: its line and its upper text, then the drag.
    Script(At(900, 10) + L"\n" + At(900, 25) + L"\n\n" + At(950, 0));
    ASSERT_TRUE(Marks().DragSegments(segs));
    EXPECT_DOUBLE_EQ(segs[2].end, 950) << "moved once by the cursor's 50";
    EXPECT_DOUBLE_EQ(segs[2].start, 600);
    // A finished drag takes its temporary marks out of the drawing.
    EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"VORL_FGZH")).empty());
    EXPECT_TRUE(LayerOff(L"Pipe")) << "a layer off before the drag is off after it";
    EXPECT_FALSE(LayerOff(L"Tree"));
    Script(L"\n");
    const std::vector<StakeSeg> before = segs;
    EXPECT_TRUE(Marks().DragSegments(segs)) << "Enter picks none";
    EXPECT_EQ(segs.size(), before.size());
    // Cancel returns false, where Enter returned true, and that is how a caller tells them apart.
    Script(L"<esc>");
    EXPECT_FALSE(Marks().DragSegments(segs));
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"VORL_FGZH")).size(), 18u)
        << "the marks stay after a cancel";
    // The layer states come back after a cancel too, although the marks are left standing.
    EXPECT_TRUE(LayerOff(L"Pipe"));
}

} // namespace
