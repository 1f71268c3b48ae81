// The fill: texts written into the cells of the title block in the drawing
// (the date, the scale and the equivalent sheet count filled in when left
// empty), the sheet recorded in tzml.rec, and what stops a fill.
#include "tqfixture.h"

#include "titleframes/fill/tqfill.h"

#include "testkit/entities.h"

#include "drafting/cadvar.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/curprj.h"
#include "roadstore/roadtol.h"

#include "db/dbents.h"
#include "win/testclock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using tftest::kE;
using tftest::kN;
using tftest::kSheetRecord;
using tftest::TqFillTest;
using Dlg = CTqFillDlg;

// The cell runs from 10,30 (upper left) to 80,20 (lower right) and the offset insets a text by 2
// both ways. Left gives x = 10 + 2 = 12 and right 80 - 2 = 78; top gives y = 30 - 2 = 28 and
// bottom 20 + 2 = 22. A centred direction takes the middle, 45 or 25, and leaves the offset out.
// The last two rows expect MC for an alignment without letters and for one with small letters.
TEST(TqTextPlace, EachAlignmentPlacesTheTextInItsCell) {
    const struct {
        const wchar_t* align;
        const wchar_t* code;
        double x;
        double y;
    } rows[] = {
        {L"左上TL", L"TL", 12, 28}, {L"左中ML", L"ML", 12, 25}, {L"左下BL", L"BL", 12, 22},
        {L"中上TC", L"TC", 45, 28}, {L"中中MC", L"MC", 45, 25}, {L"中下BC", L"BC", 45, 22},
        {L"右上TR", L"TR", 78, 28}, {L"右中MR", L"MR", 78, 25}, {L"右下BR", L"BR", 78, 22},
        {L"居中", L"MC", 45, 25},   {L"中中mc", L"MC", 45, 25},
    };
    for (const auto& row : rows) {
        titleframes::TqItem item;
        item.upperLeft = L"10,30";
        item.lowerRight = L"80,20";
        item.offset = L"-2,2"; // distances: the signs do not count
        item.align = row.align;
        const titleframes::TqTextPlace place = titleframes::TextPlace(item);
        EXPECT_EQ(std::wstring(place.code), row.code) << row.align;
        EXPECT_NEAR(place.point.x, row.x, road::kSamePoint) << row.align;
        EXPECT_NEAR(place.point.y, row.y, road::kSamePoint) << row.align;
    }
}

// A1 is the answer for a missing file, an empty value and a name that is not accepted, such as A5
// or B1.
TEST_F(TqFillTest, TheStandardSheetComesFromTheIniUpperCased) {
    const std::wstring ini = L"T:\\Road\\using\\kvzulpz.ini";
    // Has to stay ahead of the loop, which writes the ini.
    EXPECT_EQ(std::wstring(titleframes::GetStandardSheetSize()), L"A1") << "no file";
    const struct {
        const wchar_t* value;
        const wchar_t* size;
    } rows[] = {{L"A3", L"A3"}, {L"a2", L"A2"}, {L"A5", L"A1"}, {L"B1", L"A1"}, {L"", L"A1"}};
    for (const auto& row : rows) {
        // The value changes between calls within one run, so the size must be read anew each time;
        // an answer kept from the first call would fail at A3.
        WriteText(ini, L"[Table-All]\r\nTuZhiSize=" + std::wstring(row.value) + L"\r\n");
        EXPECT_EQ(std::wstring(titleframes::GetStandardSheetSize()), row.size) << row.value;
    }
}

TEST(TqSheetRecord, NamesAreQuotedWithTheirQuotesEscaped) {
    EXPECT_EQ(std::wstring(titleframes::SheetRecordLine(L"S-01", L"平面图", 2.0)), L"(\"S-01\" \"平面图\" 2.00)");
    // The name K0 "A\B" gets a backslash before both of its quotes and before its own backslash.
    // An empty number is still written, as a pair of quotes, so the record keeps its three fields.
    EXPECT_EQ(std::wstring(titleframes::SheetRecordLine(L"", L"K0 \"A\\B\"", 0.5)),
              L"(\"\" \"K0 \\\"A\\\\B\\\"\" 0.50)");
}

// A 1:500 drawing with a 通用式 title block whose box starts at the survey
// point, inside a frame of twice an A1 sheet (and a smaller inner border).
class TqFillDrawingTest : public TqFillTest {
protected:
    void SetUp() override {
        TqFillTest::SetUp();
        UseProject();
        // At 1:500 one drawing unit is 2 mm on paper. The sheet count depends on this scale, so
        // the tests cannot go on if it is not set.
        ASSERT_TRUE(DL::SetDrawingScale(500));
        m_block = AddTitleBlock(L"vrtq_0", AcGePoint3d(kE, kN, 0));
        // 841 x 297 drawing units at 1:500 are 2 x 841 x 594 mm² on paper;
        // the right edges pass the block's base point at kE + 180.
        AddRectangle(AcGePoint3d(kE + 182 - 841, kN - 5, 0), AcGePoint3d(kE + 182, kN + 292, 0));
        // This border is 600 x 204 units, which would count as 0.98 of an A1 sheet. A count of
        // 2.00 therefore shows that the outer rectangle was measured.
        AddRectangle(AcGePoint3d(kE + 181 - 600, kN - 4, 0), AcGePoint3d(kE + 181, kN + 200, 0));
        // The fields are name, text, upper-left corner, lower-right corner, alignment, offset,
        // height and colour, with * for no text. The date, the scale and the sheet count are
        // starred because the fill supplies them; 备注 is starred too, but nothing is supplied for
        // it.
        WriteItems(0, {
                          L"图纸名称 平面图 10,30 80,20 中中MC 0.0,0.0 3.5 7",
                          L"日期 * 100,30 140,20 左中ML 1.0,0.0 3 2",
                          L"比例 * 100,50 140,40 中中MC 0,0 3 3",
                          L"折合图幅A1 * 100,10 140,0 中中MC 0,0 3 4",
                          L"图号 S-01 10,50 80,40 左下BL 1,1 2.5 1",
                          L"备注 * 10,10 80,0 中中MC 0,0 3 7",
                      });
        // A fixed day makes the date text predictable: 2012.3.5, month and day without leading
        // zeros.
        SYSTEMTIME day{};
        day.wYear = 2012;
        day.wMonth = 3;
        day.wDay = 5;
        platform::SetCalendarClock(&day);
    }
    void TearDown() override {
        // The clock is set outside the fixture object, so the fixed day is taken back here and
        // does not reach the tests that follow.
        platform::SetCalendarClock(nullptr);
        TqFillTest::TearDown();
    }
    // The texts of the drawing by their text.
    std::map<std::wstring, AcDbObjectId> Texts() {
        // Equal texts share one key and the last one read wins. A count of 1 thus proves that a
        // text is there, not that it was written only once.
        std::map<std::wstring, AcDbObjectId> texts;
        for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbText>(Db())) {
            AcDbText* text = nullptr;
            if (acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk) continue;
            texts[text->textStringConst()] = id;
            text->close();
        }
        return texts;
    }

    // The title block SetUp inserted; tests erase it or pick it by its handle.
    AcDbObjectId m_block;
};

// The three texts drawn beforehand cover the cases of clearing a cell: wholly inside a cell to be
// filled, running out of it, and inside a cell whose item has no text.
TEST_F(TqFillDrawingTest, TheCellsGetTheirTextsAndTheSheetIsRecorded) {
    const AcDbObjectId old = AddText(AcGePoint3d(kE + 40, kN + 24, 0), L"旧名称");
    // Starts inside the cell at 75 but runs past its right edge at 80. It must survive, so the
    // insertion point alone does not decide what is erased.
    const AcDbObjectId across = AddText(AcGePoint3d(kE + 75, kN + 24, 0), L"跨出单元格的文字");
    const AcDbObjectId remark = AddText(AcGePoint3d(kE + 20, kN + 4, 0), L"原备注");
    // The fill may change both variables while it works; these values are looked for again at the
    // end.
    KV::SetCADVar(L"OSMODE", 33);
    KV::SetCADVar(L"CMDECHO", 1);
    RunFill([](Dlg& dialog) {
        ASSERT_EQ(dialog.Kind(), 0);
        Click(dialog, Dlg::IDC_FILL);
    });
    EXPECT_FALSE(Exists(old)) << "what lay inside the cell is erased";
    EXPECT_TRUE(Exists(across));
    EXPECT_TRUE(Exists(remark)) << "an item without text leaves its cell alone";
    const std::map<std::wstring, AcDbObjectId> texts = Texts();
    const struct {
        const wchar_t* text;
        double x;
        double y;
        double height;
        int color;
        AcDb::TextHorzMode horizontal;
        AcDb::TextVertMode vertical;
    } rows[] = {
        {L"平面图", kE + 45, kN + 25, 3.5, 7, AcDb::kTextCenter, AcDb::kTextVertMid},
        {L"2012.3.5", kE + 101, kN + 25, 3.0, 2, AcDb::kTextLeft, AcDb::kTextVertMid},
        {L"1 : 500", kE + 120, kN + 45, 3.0, 3, AcDb::kTextCenter, AcDb::kTextVertMid},
        {L"2.00", kE + 120, kN + 5, 3.0, 4, AcDb::kTextCenter, AcDb::kTextVertMid},
        {L"S-01", kE + 11, kN + 41, 2.5, 1, AcDb::kTextLeft, AcDb::kTextBottom},
    };
    // The points follow from cell, alignment and offset. The date is left-middle in 100,30 to
    // 140,20 with offset 1,0, so x = 100 + 1 and y = 25; S-01 is bottom-left in 10,50 to 80,40
    // with offset 1,1, so 11 and 41.
    for (const auto& row : rows) {
        const auto found = texts.find(row.text);
        ASSERT_NE(found, texts.end()) << row.text;
        AcDbText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, found->second, AcDb::kForRead), Acad::eOk);
        // A justified text is placed by its alignment point; its position is derived from that and
        // the font, so it is not compared.
        EXPECT_NEAR(text->alignmentPoint().x, row.x, road::kSamePoint) << row.text;
        EXPECT_NEAR(text->alignmentPoint().y, row.y, road::kSamePoint) << row.text;
        EXPECT_NEAR(text->height(), row.height, road::kSamePoint) << row.text;
        EXPECT_EQ(text->colorIndex(), row.color) << row.text;
        EXPECT_EQ(text->horizontalMode(), row.horizontal) << row.text;
        EXPECT_EQ(text->verticalMode(), row.vertical) << row.text;
        text->close();
    }
    // The number and the name come from the items 图号 and 图纸名称, the count from the measured frame.
    EXPECT_EQ(ReadText(kSheetRecord), L"(\"S-01\" \"平面图\" 2.00)\r\n");
    int osmode = 0;
    int echo = 0;
    KV::GetCADVar(L"OSMODE", osmode);
    KV::GetCADVar(L"CMDECHO", echo);
    EXPECT_EQ(osmode, 33);
    EXPECT_EQ(echo, 1) << "CMDECHO back after filltuqian";
}

TEST_F(TqFillDrawingTest, AFillAppendsToTheRecordsOfThePastAndScalesWithTheBlock) {
    WriteText(kSheetRecord, L";; 图纸目录\r\n(\"S-00\" \"封面\" 1.00)\r\n");
    // Scaled by two: the cells, the texts and their heights with it.
    EXPECT_TRUE(DL::SetDrawingScale(1000));
    // The block of SetUp has to go first, or two title blocks would be found and the fill would
    // ask for a pick.
    AcDbEntity* first = nullptr;
    ASSERT_EQ(acdbOpenObject(first, m_block, AcDb::kForWrite), Acad::eOk);
    first->erase();
    first->close();
    AddTitleBlock(L"vrtq_0", AcGePoint3d(kE, kN, 0), 2.0, 2.0);
    // An A2 sheet at 1:1000, its right edge past the base point at kE + 360.
    AddRectangle(AcGePoint3d(kE + 362 - 594, kN - 5, 0), AcGePoint3d(kE + 362, kN + 415, 0));
    WriteText(L"T:\\Road\\using\\kvzulpz.ini", L"[Table-All]\r\nTuZhiSize=a2\r\n");
    WriteItems(0, {L"图纸名称 平面图 10,30 80,20 中中MC 0.0,0.0 3.5 7", L"折合图幅A2 * 100,10 140,0 中中MC 0,0 3 4",
                   L"比例 * 100,50 140,40 中中MC 0,0 3 3"});
    RunFill([](Dlg& dialog) { Click(dialog, Dlg::IDC_FILL); });
    const std::map<std::wstring, AcDbObjectId> texts = Texts();
    ASSERT_EQ(texts.count(L"平面图"), 1u);
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, texts.at(L"平面图"), AcDb::kForRead), Acad::eOk);
    // The cell's middle 45,25 doubles to 90,50 with the block scale, and the height 3.5 to 7.
    EXPECT_NEAR(text->alignmentPoint().x, kE + 90, road::kSamePoint);
    EXPECT_NEAR(text->alignmentPoint().y, kN + 50, road::kSamePoint);
    EXPECT_NEAR(text->height(), 7.0, road::kSamePoint);
    text->close();
    EXPECT_EQ(texts.count(L"1 : 1000"), 1u);
    EXPECT_EQ(texts.count(L"1.00"), 1u) << "the item of the standard sheet a2 (read as A2) gets the count";
    // The earlier record stays in front and the comment line is dropped. This fill has no item 图号,
    // so its number is empty.
    EXPECT_EQ(ReadText(kSheetRecord), L"(\"S-00\" \"封面\" 1.00)\r\n(\"\" \"平面图\" 1.00)\r\n");
}

// Without a frame there is no sheet count, and the fill then writes nothing at all, not even the
// texts that do not depend on it.
TEST_F(TqFillDrawingTest, WithoutAFrameNothingIsWrittenNorRecorded) {
    for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbPolyline>(Db())) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        entity->erase();
        entity->close();
    }
    RunFill([](Dlg& dialog) { Click(dialog, Dlg::IDC_FILL); });
    EXPECT_TRUE(Shown(L"\n KV提示: 没有选到外框!"));
    EXPECT_TRUE(Shown(L"\n KV提示: 读标准折合图幅失败!"));
    EXPECT_TRUE(Texts().empty());
    EXPECT_FALSE(std::filesystem::exists(Native(kSheetRecord)));
}

TEST_F(TqFillDrawingTest, WithoutAProjectTheTextsAreWrittenButNotRecorded) {
    // Undoes the UseProject of SetUp; the record file belongs to the project, the texts do not.
    DL::ResetCurPrj();
    RunFill([](Dlg& dialog) { Click(dialog, Dlg::IDC_FILL); });
    EXPECT_EQ(Texts().count(L"平面图"), 1u);
    EXPECT_TRUE(Shown(L"没有设置工程名, 图纸目录不能记录!"));
    // Without a project folder a bare file name would land in the current directory, so that is
    // where to look.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "tzml.rec"));
}

TEST_F(TqFillDrawingTest, OfTwoTitleBlocksThePickedOneIsFilled) {
    const AcDbObjectId second = AddTitleBlock(L"vrtq_0", AcGePoint3d(kE + 1000, kN, 0));
    // The second block needs a frame of its own: it spans kE + 341 to kE + 1182, clear of the
    // first one, which ends at kE + 182.
    AddRectangle(AcGePoint3d(kE + 1182 - 841, kN - 5, 0), AcGePoint3d(kE + 1182, kN + 292, 0));
    // The dialog's start and the fill each ask which one.
    Script(L"handle " + HandleOf(second) + L"\nhandle " + HandleOf(second));
    RunFill([](Dlg& dialog) { Click(dialog, Dlg::IDC_FILL); });
    EXPECT_TRUE(Shown(L"请选择要填写的图签对象："));
    const std::map<std::wstring, AcDbObjectId> texts = Texts();
    ASSERT_EQ(texts.count(L"平面图"), 1u);
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, texts.at(L"平面图"), AcDb::kForRead), Acad::eOk);
    // The cell's middle is 45 from the base point of the picked block; the other block would give
    // kE + 45.
    EXPECT_NEAR(text->alignmentPoint().x, kE + 1045, road::kSamePoint);
    text->close();
}

TEST_F(TqFillDrawingTest, WithoutAPickTheFillStops) {
    AddTitleBlock(L"vrtq_0", AcGePoint3d(kE + 1000, kN, 0));
    // The answers are used in order: the handle at the dialog's start, the escape at the fill's
    // own question, and ok for the message that follows.
    Script(L"handle " + HandleOf(m_block) + L"\n<esc>\nok");
    RunFill([](Dlg& dialog) {
        Click(dialog, Dlg::IDC_FILL);
        // Checked inside the callback, while the dialog is still running.
        EXPECT_TRUE(dialog.IsWindowVisible()) << "back to the dialog";
    });
    EXPECT_TRUE(Shown(L"没有选中图签对象或选中了无法识别的图签对象!"));
    EXPECT_TRUE(Texts().empty());
    EXPECT_FALSE(std::filesystem::exists(Native(kSheetRecord)));
}

} // namespace
