// The text block under a section in both layouts: its rows, the fill height
// of 0 written as a cut depth, the widths when switched on, prefixes from the
// settings, and the area texts recorded on the key entity.
#include "drawtest.h"

#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"
#include "dbframe/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using drawtest::kSurveyBase;

class TextBlockTest : public drawtest::SectionDrawTest {
protected:
    static HDM::CEwkData Areas() {
        HDM::CEwkData ewk = drawtest::Earthwork(20);
        ewk.m_dFillArea[0] = 10;
        ewk.m_dFillArea[5] = 2.5;
        ewk.m_dCutArea[1] = 1.25;
        return ewk;
    }
    AcDbObjectId Key() {
        auto* line = new AcDbLine(AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0),
                                  AcGePoint3d(kSurveyBase.x, kSurveyBase.y + 10, 0));
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToCurrentSpaceAndClose(line, id), Acad::eOk);
        return id;
    }
    // The texts but the stake's, in drawing order.
    std::vector<std::wstring> Lines() const {
        std::vector<std::wstring> texts = Texts();
        if (!texts.empty()) texts.erase(texts.begin());
        return texts;
    }
};

TEST_F(TextBlockTest, RowsOfBothLayoutsWithAZeroFillHeightAsCutDepth) {
    for (int style : {0, 1}) {
        EraseAll();
        auto draw = Road({});
        const AcDbObjectId key = Key();
        if (style == 0)
            draw->DrawSectionTexts(Areas(), drawtest::LaneSection(20), kSurveyBase.x, kSurveyBase.y, 123.4567,
                                   100, 100, 17.5, 17.5, key);
        else
            draw->DrawSectionTexts2(Areas(), drawtest::LaneSection(20), kSurveyBase.x, kSurveyBase.y,
                                    123.4567, 100, 100, 17.5, 17.5, key);
        EXPECT_EQ(Lines(),
                  (std::vector<std::wstring>{L"Hs = 123.457", L"Hw = 0.000", L"At = 12.500", L"Aw = 1.250"}))
            << style;
        // The area texts are linked on the key entity.
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, key, AcDb::kForRead), Acad::eOk);
        Tarvel::CAppXdata links(kHdmAreaApp);
        links.getXdata(entity);
        entity->close();
        CString fill;
        ASSERT_TRUE(links.getStringAt(1005, fill, 0));
        AcDbObjectId fillId;
        ASSERT_EQ(Db()->getAcDbObjectId(fillId, false, AcDbHandle(fill.GetString())), Acad::eOk);
        AcDbText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, fillId, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(std::wstring(text->textStringConst()), L"At = 12.500");
        text->close();
    }
}

TEST_F(TextBlockTest, WidthsWhenSwitchedOnWithThePrefixesOfTheSettings) {
    Settings(L"[横断面绘制参数]\r\n标注路基宽=1\r\n标注用地宽=1\r\n[横断面标注设置]\r\n填高=FILL\r\n");
    auto draw = Road({});
    draw->DrawSectionTexts(Areas(), drawtest::LaneSection(20), kSurveyBase.x, kSurveyBase.y, 101, 101.5, 100,
                           17.5, 18, AcDbObjectId::kNull);
    // No key entity: the texts all the same.
    EXPECT_EQ(Lines(),
              (std::vector<std::wstring>{L"Hs = 101.000", L"FILL = 1.500", L"At = 12.500", L"Aw = 1.250",
                                         L"Bz = 10.000", L"By = 10.000", L"Wz = 17.500", L"Wy = 18.000"}));
}

} // namespace
