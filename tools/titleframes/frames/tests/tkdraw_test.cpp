// The sheet table, pretkcs.txt and "drawtk": frame sizes at the drawing's
// scale, placed at survey coordinates.
#include "tftest.h"

#include "titleframes/frames/tkdraw.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "drafting/hztk.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using tftest::kE;
using tftest::kN;
using tftest::TitleFramesTest;
using titleframes::tagTkDrawParams;

// Tests draw through LISP calls and then measure the result in the database with DrawnExtents, so
// position and scale are checked on the entities themselves rather than on returned values.
class TkDrawTest : public TitleFramesTest {
protected:
    // The extents of everything in model space.
    AcDbExtents DrawnExtents() const {
        // Starts out as an inverted, empty box. If nothing was drawn it stays so, and the corner
        // comparisons in the tests fail instead of passing by chance.
        AcDbExtents all;
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbExtents box;
            if (entity->getGeomExtents(box) == Acad::eOk) all.addExt(box);
            // An entity left open for reading would block a later open for writing.
            entity->close();
        }
        return all;
    }
};

// Pins the measures, the number of factors and the first and last factor of each size. The first
// must be 0, since the dialog falls back to row 0 as the unlengthened sheet; A1's third factor,
// 0.5, gives 1.5 * 841 = 1261.5.
TEST(SheetTable, SizesAndLengtheningFactors) {
    const auto& table = titleframes::SheetTable();
    // An assertion that stops the test, because the loop below indexes five rows.
    ASSERT_EQ(table.size(), 5u);
    const struct {
        double length, width;
        size_t factors;
        double last;
    } rows[] = {{1189, 841, 8, 0.875}, {841, 594, 7, 1.5}, {594, 420, 11, 2.5}, {420, 297, 8, 3.5}, {297, 210, 1, 0}};
    for (int i = 0; i < 5; ++i) {
        // The dialog uses the sheet index directly as a position in the table, so the two must
        // agree.
        EXPECT_EQ(table[i].index, i);
        EXPECT_DOUBLE_EQ(table[i].length, rows[i].length) << i;
        EXPECT_DOUBLE_EQ(table[i].width, rows[i].width) << i;
        // Stops here on a mismatch, as front and back of an empty list are undefined.
        ASSERT_EQ(table[i].factors.size(), rows[i].factors) << i;
        EXPECT_DOUBLE_EQ(table[i].factors.front(), 0.0) << i;
        EXPECT_DOUBLE_EQ(table[i].factors.back(), rows[i].last) << i;
    }
    // A lengthened A1 keeps its width.
    EXPECT_DOUBLE_EQ((1 + table[1].factors[2]) * table[1].length, 1261.5);
}

// Compares the whole file for a default record, comment lines and line ends included: numbers are
// written as quoted text, the factor with three decimals and the sides with one.
TEST_F(TkDrawTest, TheChoiceIsWrittenAsTheFileShowsAndReadBack) {
    UseProject();
    ASSERT_TRUE(titleframes::WritePreTk(tagTkDrawParams{}));
    EXPECT_EQ(ReadText(L"T:\\prj\\pretkcs.txt"),
              L";; 上次使用图框配置文件--pretkcs.txt\r\n"
              L";; (标准图幅 加长系数 长 宽 图签类型  图框方式)\r\n"
              L";; 标准图幅--A0, A1, A2, A3, A4\r\n"
              L";; 图签类型--0(通用式), 1(下通栏式), 2(上通栏式), 3(上下两块式)\r\n"
              L";; 图框方式--横式, 立式\r\n"
              L";; \r\n"
              L"(\"A2\" \"0.000\" \"594.0\" \"420.0\" \"0\" \"横式\")\r\n");
    tagTkDrawParams chosen;
    // All six values differ from the defaults, so a field lost on the way out or back would show
    // up as its default.
    chosen.size = L"A1";
    chosen.extension = 0.5;
    chosen.length = 1261.5;
    chosen.width = 594.0;
    chosen.titleBlockKind = 3;
    chosen.orientation = L"立式";
    ASSERT_TRUE(titleframes::WritePreTk(chosen));
    tagTkDrawParams read;
    ASSERT_TRUE(titleframes::ReadPreTk(read));
    EXPECT_EQ(std::wstring(read.size), L"A1");
    EXPECT_DOUBLE_EQ(read.extension, 0.5);
    EXPECT_DOUBLE_EQ(read.length, 1261.5);
    EXPECT_DOUBLE_EQ(read.width, 594.0);
    EXPECT_EQ(read.titleBlockKind, 3);
    EXPECT_EQ(std::wstring(read.orientation), L"立式");
}

// The size name decides whether a line counts. The rows carry 700 by 500 and style 2, so finding
// 594 and style 0 afterwards shows that nothing was taken from the refused line.
TEST_F(TkDrawTest, AFileWithoutAStandardSizeGivesTheDefaults) {
    UseProject();
    const struct {
        const wchar_t* text;
    } rows[] = {
        {L";; only comments\r\n"},
        {L"(\"A5\" \"0.000\" \"700.0\" \"500.0\" \"2\" \"立式\")\r\n"},
        {L"(\"B1\" \"0.000\" \"700.0\" \"500.0\" \"2\" \"立式\")\r\n"},
        {L"(\"\" \"0.000\" \"700.0\" \"500.0\" \"2\" \"立式\")\r\n"},
    };
    for (const auto& row : rows) {
        WriteText(L"T:\\prj\\pretkcs.txt", row.text);
        tagTkDrawParams read;
        // Preset to another size to show that a failed read resets the record instead of leaving
        // it as it was.
        read.size = L"A0";
        EXPECT_FALSE(titleframes::ReadPreTk(read)) << row.text;
        EXPECT_EQ(std::wstring(read.size), L"A2") << row.text;
        EXPECT_DOUBLE_EQ(read.length, 594.0) << row.text;
        EXPECT_EQ(read.titleBlockKind, 0) << row.text;
    }
    // A missing file ends like an unusable one.
    std::filesystem::remove(Native(L"T:\\prj\\pretkcs.txt"));
    tagTkDrawParams read;
    EXPECT_FALSE(titleframes::ReadPreTk(read));
}

// Files whose choice a save refused or changed: a byte GBK cannot decode
// (read as U+FFFD) is named and the file kept; a length of two decimals is
// written with the one decimal of the data line, as the file shows it.
TEST_F(TkDrawTest, AChoiceReadIsSavedAsItReadsOrRefusedWithTheText) {
    UseProject();
    // The sides are written with one decimal: 297 * 1.25 = 371.25 is exact in binary and lies
    // halfway, so it rounds to the even digit and reads back as 371.2. The refused row keeps its
    // file and therefore its 297.
    const struct {
        const char* label;
        std::string bytes;
        bool saved;
        double length; // read back after the save
    } rows[] = {
        {"pretkcs-undecodable-byte.txt", "(\"A4\" \"0\" \"297\" \"210\" \"0\" \"\xFF\")\r\n", false, 297},
        {"pretkcs-length-decimals.txt", "(\"A4\" \"0.25\" \"371.25\" \"210\" \"0\" \"x\")\r\n", true, 371.2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        suitetest::WriteBytes(L"T:\\prj\\pretkcs.txt", row.bytes);
        tagTkDrawParams read;
        // Reading succeeds for both rows although neither orientation is one of the two known
        // words; the size A4 is enough.
        ASSERT_TRUE(titleframes::ReadPreTk(read));
        // The answer to the message box has to be waiting before the call that shows it.
        if (!row.saved) Script(L"ok");
        EXPECT_EQ(titleframes::WritePreTk(read), row.saved);
        if (!row.saved) {
            EXPECT_TRUE(Shown(L"文字\"\uFFFD\"含有当前代码页没有的字符，不能写入pretkcs.txt!"));
            // Rules out the other reason for a false result, a project that is not set.
            EXPECT_FALSE(Shown(L"没有设置工程名!"));
            EXPECT_EQ(suitetest::ReadBytes(L"T:\\prj\\pretkcs.txt"), row.bytes);
        }
        tagTkDrawParams back;
        ASSERT_TRUE(titleframes::ReadPreTk(back));
        EXPECT_DOUBLE_EQ(back.length, row.length);
        EXPECT_EQ(std::wstring(back.orientation), std::wstring(read.orientation));
        EXPECT_DOUBLE_EQ(back.extension, read.extension);
    }
    // A double quote inside a text would end its field when read.
    suitetest::WriteBytes(L"T:\\prj\\pretkcs.txt", rows[1].bytes);
    tagTkDrawParams quoted;
    quoted.orientation = L"立\"式";
    Script(L"ok");
    EXPECT_FALSE(titleframes::WritePreTk(quoted));
    EXPECT_TRUE(Shown(L"文字\"立\"式\"不能原样写入pretkcs.txt!"));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\prj\\pretkcs.txt"), rows[1].bytes);
}

// UseProject is deliberately absent here: the save must fail with a message rather than fall back
// to a relative path, and a read has no file to find.
TEST_F(TkDrawTest, WithoutAProjectNothingIsWrittenToTheCurrentFolder) {
    Script(L"ok");
    EXPECT_FALSE(titleframes::WritePreTk(tagTkDrawParams{}));
    EXPECT_TRUE(Shown(L"没有设置工程名!"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pretkcs.txt"));
    tagTkDrawParams read;
    EXPECT_FALSE(titleframes::ReadPreTk(read));
}

// Four arguments are the minimum. In the type rows the arguments before the wrong one are
// acceptable, so the message must name exactly that position.
TEST_F(TkDrawTest, DrawtkChecksItsArguments) {
    const struct {
        const wchar_t* call;
        const wchar_t* message;
    } rows[] = {
        {L"(drawtk)", L"\n drawtk: 参数太少."},
        {L"(drawtk nil 420)", L"\n drawtk:  参数太少."},
        {L"(drawtk nil 420 297)", L"\n drawtk:  参数太少."},
        {L"(drawtk \"x\" 420 297 0)", L"\n drawtk: 第一个参数为无效类型."},
        {L"(drawtk nil \"x\" 297 0)", L"\n drawtk: 第二个参数为无效类型."},
        {L"(drawtk nil 420 nil 0)", L"\n drawtk: 第三个参数为无效类型."},
        {L"(drawtk nil 420 297 0.0)", L"\n drawtk: 第四个参数为无效类型."},
        {L"(drawtk nil 420 297 0 \"k\")", L"\n drawtk: 第五个参数为无效类型."},
        {L"(drawtk nil 420 297 0 0 1)", L"\n drawtk: 第六个参数为无效类型."},
        {L"(drawtk nil 420 297 0 0 nil \"t\")", L"\n drawtk: 第七个参数为无效类型."},
        {L"(drawtk nil 420 297 0 0 nil 1 2)", L"\n drawtk: 第八个参数为无效类型."},
        {L"(drawtk nil 420 297 0 0 nil 1 nil \"e\")", L"\n drawtk: 第九个参数为无效类型."},
    };
    for (const auto& row : rows) {
        // Without clearing, a message left by an earlier row could satisfy the search.
        acedClearCommandLineText();
        EXPECT_EQ(Eval(row.call), L"nil") << row.call;
        EXPECT_NE(std::wstring(acedCommandLineText()).find(row.message), std::wstring::npos)
            << row.call << ": " << acedCommandLineText();
        // The arguments are checked before anything is added to the drawing.
        EXPECT_TRUE(suitetest::Entities(Db()).empty()) << row.call;
    }
}

// The paper size is multiplied by scale / 1000: at 1:500 the sides are 420 * 0.5 = 210 and 297 *
// 0.5 = 148.5, measured from the given origin.
TEST_F(TkDrawTest, DrawtkPlacesTheFrameAtTheOriginAtTheDrawingScale) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    // ANGBASE and CECOLOR get unusual values so that the checks at the end can tell whether
    // drawing gave them back.
    Eval(L"(setvar \"ANGBASE\" 0.5)");
    Eval(L"(setvar \"CECOLOR\" \"3\")");
    // The result is kept in r because the following evaluations look into it.
    const std::wstring result = Eval(L"(setq r (drawtk (list 500000.0 3000000.0) 420 297 0 0 nil 0))");
    ASSERT_NE(result, L"nil");
    EXPECT_EQ(Eval(L"(length r)"), L"6");
    EXPECT_EQ(Eval(L"(type (nth 2 r))"), L"REAL");
    EXPECT_EQ(Eval(L"(type (nth 5 r))"), L"REAL");
    // An A3 sheet at 1:500 covers 210 by 148.5 drawing units.
    const AcDbExtents box = DrawnExtents();
    // Compared by distance with a tolerance, since coordinates in the millions do not survive
    // arithmetic exactly.
    EXPECT_TRUE(box.minPoint().distanceTo(AcGePoint3d(kE, kN, 0)) < road::kSamePoint) << box.minPoint().x;
    EXPECT_TRUE(box.maxPoint().distanceTo(AcGePoint3d(kE + 210.0, kN + 148.5, 0)) < road::kSamePoint)
        << box.maxPoint().x << "," << box.maxPoint().y;
    EXPECT_EQ(Eval(L"(getvar \"ANGBASE\")"), L"0.5");
    EXPECT_EQ(Eval(L"(getvar \"CECOLOR\")"), L"\"3\"");
}

// The origin's third coordinate of 7.0 must not lift the frame: the comparison is in three
// dimensions with z = 0, so a height of 7 would fail it. The surplus tenth argument costs a
// message, not the result.
TEST_F(TkDrawTest, TenArgumentsAreTooManyAndTheFrameIsStillDrawn) {
    acedClearCommandLineText();
    ASSERT_NE(Eval(L"(drawtk (list 500000.0 3000000.0 7.0) 297 210 0 0 nil 0 \"t\" 1 99)"), L"nil");
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"\n drawtk: 参数太多，忽略."), std::wstring::npos);
    // A4 at 1:1000 (no scale) always stands upright: 210 by 297 drawing units.
    const AcDbExtents box = DrawnExtents();
    EXPECT_TRUE(box.minPoint().distanceTo(AcGePoint3d(kE, kN, 0)) < road::kSamePoint);
    EXPECT_TRUE(box.maxPoint().distanceTo(AcGePoint3d(kE + 210.0, kN + 297.0, 0)) < road::kSamePoint)
        << box.maxPoint().x << "," << box.maxPoint().y;
}

TEST_F(TkDrawTest, ANilOriginLetsTheUserPlaceTheFrame) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    SaveLineDrawing(std::wstring(CKvHztk::get_tq_path(false)) + L"vrtq_0.dwg");
    // Queued before the call, which asks for the point while it runs: the frame is dragged first
    // and then set down at the survey coordinates.
    Script(L"drag 10,10\n500000,3000000");
    ASSERT_NE(Eval(L"(drawtk nil 420 297 0 0 \"MYLAYER\" 0)"), L"nil");
    const AcDbExtents box = DrawnExtents();
    EXPECT_TRUE(box.minPoint().distanceTo(AcGePoint3d(kE, kN, 0)) < road::kSamePoint)
        << box.minPoint().x << "," << box.minPoint().y;
    // The corner check above has already shown that entities exist, so this loop cannot pass on an
    // empty drawing.
    for (const AcDbObjectId& id : suitetest::Entities(Db())) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        EXPECT_NE(std::wstring(entity->layer().kwszPtr()), L"MYLAYER") << "the layer goes with a given origin only";
        entity->close();
    }
}

} // namespace
