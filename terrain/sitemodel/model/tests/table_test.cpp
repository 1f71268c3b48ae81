// Schedule tables at survey coordinates: the frame of a general table, its
// texts at the drawing scale, the position's undo record, copies, and the
// style's two record layouts.
#include "sitemodel/model/table.h"

#include "dbframe/civilvars.h"
#include "dbframe/dbutil.h"
#include "dbframe/stream.h"
#include "testkit/drawing.h"

#include "db/dbents.h"
#include "db/dbfiler.h"
#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace table_test {

constexpr double kX = 500000.0, kY = 3000000.0;
// Very tight for these coordinates: near 3,000,000 it is only about two steps between neighbouring
// doubles.
constexpr double kTol = 1e-9;

// Keeps the lines and texts a table draws, counts its selection markers, and lets a test pretend
// that a drag is going on.
class Recorder : public Tarvel::CStreamAcad {
public:
    explicit Recorder(AcDbDatabase* db) : CStreamAcad(db) {}
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    struct Text {
        CString contents;
        AcGePoint3d location;
        double height;
    };
    std::vector<Text> texts;
    int markers = 0;
    bool dragging = false;
    void Line(const AcGePoint3d& a, const AcGePoint3d& b) override { lines.emplace_back(a, b); }
    void Entity(AcDbEntity* entity, bool) override {
        // Only MText is recorded; an entity of another type is ignored without being counted.
        if (auto* text = AcDbMText::cast(entity)) {
            // contents() returns a string that the caller must free. The CString made in the next
            // statement is a copy, so freeing it afterwards is fine.
            wchar_t* contents = text->contents();
            texts.push_back({contents, text->location(), text->textHeight()});
            acutDelString(contents);
        }
    }
    void PushSelectionMarker(int) override { ++markers; }
    bool IsDragging() override { return dragging; }
};

class TableTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    // Makes a style whose columns are each 5 wide. The name ends in the column count, so styles
    // with different counts can live in one drawing.
    AcDbObjectId Style(int columns) {
        auto* style = new CCivilDbScheduleTableStyle;
        style->SetDefaults(Db());
        for (int j = 0; j < columns; ++j)
            style->AddColumn(5.0, L"列", L"");
        AcDbObjectId id;
        EXPECT_EQ(style->AddToDatabase((L"表" + std::to_wstring(columns)).c_str(), id, Db()), Acad::eOk);
        // The style is still open after it is added and has to be closed before a table can open
        // it by its id.
        style->close();
        return id;
    }
};

TEST_F(TableTest, AGeneralTableOfThreeColumnsDrawsAFifteenSquareFrameWithDataInItsCells) {
    CCivilDbScheduleTable table;
    table.SetStyleId(Style(3));
    table.SetPosition(AcGePoint3d(kX, kY, 0));
    Tarvel::CCivilDbVarsDwgSetup* vars = Tarvel::CCivilDbVarsDwgSetup::GetVars(AcDb::kForWrite, Db());
    ASSERT_NE(vars, nullptr);
    vars->SetDrawingScale(1000.0);
    // Closed before drawing, so that the scale can be read while the table is drawn.
    vars->close();
    Recorder stream(Db());
    ASSERT_EQ(table.Draw(&stream), Acad::eOk);
    // Three columns of 5 make 15. The height reported is 5, while the frame itself reaches 15
    // down, through the title, heading and data rows.
    EXPECT_EQ(table.GetWidth(), 15.0);
    EXPECT_EQ(table.GetHeight(), 5.0);
    // 4 of the title row, 4 heading columns, 2 row lines, 4 data columns.
    ASSERT_EQ(stream.lines.size(), 14u);
    // One marker for each of the 14 lines.
    EXPECT_EQ(stream.markers, 14);
    double lowest = 0.0, widest = 0.0;
    for (const auto& [a, b] : stream.lines) {
        lowest = std::min({lowest, a.y - kY, b.y - kY});
        widest = std::max({widest, a.x - kX, b.x - kX});
    }
    // Exact comparison works here because the origin and all multiples of 5 are whole numbers that
    // a double holds exactly.
    EXPECT_EQ(lowest, -15.0);
    EXPECT_EQ(widest, 15.0);
    // The title, three headings and three cells, 2.5 high at scale 1000.
    ASSERT_EQ(stream.texts.size(), 7u);
    int data = 0;
    for (const auto& t : stream.texts) {
        EXPECT_NEAR(t.height, 2.5, kTol);
        if (t.contents == L"Data") {
            ++data;
            // The data row runs from 10 to 15 below the position, so its middle is at -12.5.
            EXPECT_NEAR(t.location.y - kY, -12.5, kTol);
        }
    }
    EXPECT_EQ(data, 3);

    Recorder drag(Db());
    // While dragging, the table draws its whole frame but leaves out the texts.
    drag.dragging = true;
    ASSERT_EQ(table.Draw(&drag), Acad::eOk);
    EXPECT_EQ(drag.lines.size(), 14u);
    EXPECT_TRUE(drag.texts.empty());

    // Without columns: width 0, every vertical line on the position's x.
    CCivilDbScheduleTable empty;
    // A style without columns is valid: drawing still succeeds, with the frame collapsed to zero
    // width.
    empty.SetStyleId(Style(0));
    empty.SetPosition(AcGePoint3d(kX, kY, 0));
    Recorder none(Db());
    ASSERT_EQ(empty.Draw(&none), Acad::eOk);
    EXPECT_EQ(empty.GetWidth(), 0.0);
    for (const auto& [a, b] : none.lines) {
        EXPECT_EQ(a.x, kX);
        EXPECT_EQ(b.x, kX);
    }
}

TEST_F(TableTest, ThePositionsUndoRecordPutsItBackAndANonUniformCopyIsRefused) {
    CCivilDbScheduleTable table;
    table.SetPosition(AcGePoint3d(kX, kY, 0));
    AcDbMemoryDwgFiler record(nullptr, AcDb::kFileFiler);
    // The undo record is a 16-bit code followed by the position to restore.
    record.writeInt16(1);
    record.writePoint3d(AcGePoint3d(kX + 7, kY, 0));
    record.seek(0, 0);
    ASSERT_EQ(table.applyPartialUndo(&record, CCivilDbScheduleTable::desc()), Acad::eOk);
    EXPECT_EQ(table.GetPosition(), AcGePoint3d(kX + 7, kY, 0));
    AcDbIntArray grips;
    // The grip list is empty and the table still moves as a whole: 7 + 1 gives 8 in x and 0 + 2
    // gives 2 in y.
    ASSERT_EQ(table.moveGripPointsAt(grips, AcGeVector3d(1, 2, 0)), Acad::eOk);
    EXPECT_EQ(table.GetPosition(), AcGePoint3d(kX + 8, kY + 2, 0));

    AcGeMatrix3d stretch;
    // The matrix starts as the identity, so this stretches y alone and makes the scale
    // non-uniform.
    stretch(1, 1) = 3.0;
    AcDbEntity* copy = nullptr;
    EXPECT_EQ(static_cast<int>(table.getTransformedCopy(stretch, copy)), 136);
    // A refused copy must leave the output pointer null, so the caller has nothing to delete.
    EXPECT_EQ(copy, nullptr);

    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(table.dwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    CCivilDbScheduleTable back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.GetPosition(), AcGePoint3d(kX + 8, kY + 2, 0));
}

// The table's one grip moved through the UI driver's grip steps over the
// pickfirst selection, and UNDO putting it back.
TEST_F(TableTest, AGripMoveThroughTheUiDriverIsOneUndoStepAndTheSamePositionRecordsNone) {
    auto* table = new CCivilDbScheduleTable;
    table->setDatabaseDefaults(Db());
    table->SetStyleId(Style(3));
    table->SetPosition(AcGePoint3d(kX, kY, 0));
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(table, id, Db()), Acad::eOk);
    ads_name en, ss;
    ASSERT_EQ(acdbGetAdsName(en, id), Acad::eOk);
    // Passing no existing set makes acedSSAdd create a new one holding just the table; it is freed
    // below once it has become the pickfirst selection.
    acedSSAdd(en, nullptr, ss);
    acedSSSetFirst(ss, nullptr);
    acedSSFree(ss);
    // Clears what was recorded earlier, so the transcript searched below holds only this test's
    // steps.
    platform::Interaction::Instance().Reset();
    // Opens, reads and closes on each call, so the table is not left open when the driver or UNDO
    // needs it.
    auto position = [&] {
        CCivilDbScheduleTable* t = nullptr;
        EXPECT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
        const AcGePoint3d p = t ? t->GetPosition() : AcGePoint3d();
        if (t) t->close();
        return p;
    };
    // The order matters: grips are shown, grip 0 is made hot, dragged by an offset of 3,4, and
    // enter completes the move.
    for (const wchar_t* step : {L"grips", L"grip hot 0", L"grip drag 3,4", L"grip enter"}) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyHostStep(step, &error)) << platform::WideToUtf8(step) << ": "
                                                     << platform::WideToUtf8(error);
    }
    const auto t = platform::Interaction::Instance().Transcript();
    EXPECT_NE(std::find(t.begin(), t.end(), std::wstring(L"[grip] 0 500000.000000,3000000.000000,0.000000")),
              t.end());
    EXPECT_EQ(position(), AcGePoint3d(kX + 3, kY + 4, 0));
    // A single UNDO has to reverse the whole grip move, however many steps the driver took.
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"1", RTNONE), RTNORM);
    EXPECT_EQ(position(), AcGePoint3d(kX, kY, 0));
    acedSSSetFirst(nullptr, nullptr);

    // Moved, then set to where it is: the second records nothing, so one
    // UNDO takes back the move.
    auto set = [&](const AcGePoint3d& p) {
        CCivilDbScheduleTable* t = nullptr;
        ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(t->SetPosition(p), Acad::eOk);
        t->close();
    };
    set(AcGePoint3d(kX + 5, kY, 0));
    set(AcGePoint3d(kX + 5, kY, 0));
    // Had the second call recorded a step of its own, this UNDO would only take that back and
    // leave the table at x + 5.
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"1", RTNONE), RTNORM);
    EXPECT_EQ(position(), AcGePoint3d(kX, kY, 0));
}

TEST(TableStyle, Version1AppendsItsColumnsAndVersion2ReplacesThem) {
    CCivilDbScheduleTableStyle style;
    style.AddColumn(12.5, L"桩号", L"Station");
    style.SetCaption(L"说明");
    style.SetDataTextHeight(3.0);
    style.SetFlag(4);
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    ASSERT_EQ(style.dwgOutFields(&filer), Acad::eOk);
    filer.seek(0, 0);
    CCivilDbScheduleTableStyle back;
    // A column that is already there before reading; version 2 must remove it, so the count
    // afterwards is 1 and not 2.
    back.AddColumn(1.0, L"旧", L"");
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(back.GetColumnCount(), 1);
    EXPECT_STREQ(back.GetColumn(0)->Header(), L"桩号");
    EXPECT_EQ(back.GetColumn(0)->Width(), 12.5);
    EXPECT_EQ(back.GetCaption(), CString(L"说明"));
    EXPECT_EQ(back.GetDataTextHeight(), 3.0);
    EXPECT_EQ(back.GetFlag(), 4);
    // An index past the last column gives null.
    EXPECT_EQ(back.GetColumn(1), nullptr);

    // Version 1: unversioned columns, nothing after the text styles.
    AcDbMemoryDwgFiler old(nullptr, AcDb::kFileFiler);
    CCivilDbScheduleTableStyle blank;
    blank.Tarvel::CCivilDbStyle::dwgOutFields(&old);
    old.writeUInt32(1);
    // The column count is a 16-bit word, and the column's data follows directly with no version
    // word of its own.
    old.writeUInt16(1);
    old.writeDouble(8.0);
    old.writeString(L"高程");
    old.writeString(L"");
    old.writeInt16(0);
    old.writeInt16(0);
    old.writeString(L"");
    for (int k = 0; k < 3; ++k)
        old.writeDouble(2.5);
    for (int k = 0; k < 3; ++k)
        old.writeHardPointerId(AcDbHardPointerId());
    old.seek(0, 0);
    // Read into the style that still holds the column from the version 2 record, so appending
    // gives two columns, with the older one first.
    ASSERT_EQ(back.dwgInFields(&old), Acad::eOk);
    ASSERT_EQ(back.GetColumnCount(), 2);
    EXPECT_STREQ(back.GetColumn(0)->Header(), L"桩号");
    EXPECT_STREQ(back.GetColumn(1)->Header(), L"高程");
}

} // namespace table_test
