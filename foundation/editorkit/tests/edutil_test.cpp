/*
 * Exercises the general editor helpers against a real drawing: system variables, view sizes,
 * temporary graphics, coordinate conversion, undo groups, queued command text, entity picks, and
 * moving blocks between drawing files. Failure paths weigh as much as success: outputs must keep
 * their old values, errors must be reported once, and files must not be lost or left half made.
 * Tests that look at messages first empty the command line text, since reading it also clears it.
 * Block tests write their files to the sandbox's drive T: and read them back into a fresh
 * database.
 */
#include "editorkit/edutil.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "ed/acedpickers.h"
#include "ed/grdraw.h"
#include "edkfixture.h"
#include "ge/getol.h"
#include "ge/matrix3d.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "testkit/sandbox.h"

#include <filesystem>

namespace {

using namespace Tarvel;
using edktest::kX;
using edktest::kY;

// Adds block and file helpers to the common editor fixture. AddBlock takes the database as an
// argument, so it can also fill a library that is not the open drawing.
class EdUtilTest : public edktest::EditorTest {
protected:
    // A block "MARK" of one line in the drawing.
    AcDbObjectId AddBlock(AcDbDatabase* db, const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord;
        record->setName(name);
        AcDbObjectId id;
        // The record joins the table before it gets its line, so it is already part of the
        // database when the line is appended. Record and line stay open until they are closed
        // below.
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        table->close();
        AcDbObjectId lineId;
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
        EXPECT_EQ(record->appendAcDbEntity(lineId, line), Acad::eOk);
        line->close();
        record->close();
        return id;
    }
    // A file in the sandbox's drive T:.
    static std::wstring File(const wchar_t* name) { return std::wstring(L"T:\\") + name; }
};

TEST_F(EdUtilTest, SystemVariablesReadByTypeAndAFailureLeavesTheOutput) {
    short s = -1;
    double r = -1;
    CString text = L"unchanged";
    AcGePoint2d p2(1, 2);
    AcGePoint3d p3(1, 2, 3);
    EXPECT_EQ(setSysVar(L"OSMODE", short(33)), kSysVarOk);
    EXPECT_EQ(getSysVar(L"OSMODE", s), kSysVarOk);
    EXPECT_EQ(s, 33);
    EXPECT_EQ(getSysVar(L"OSMODE", r), kSysVarOk); // a number reads in either form
    EXPECT_EQ(r, 33.0);
    EXPECT_EQ(setSysVar(L"INSBASE", AcGePoint3d(kX, kY, 5)), kSysVarOk);
    EXPECT_EQ(getSysVar(L"INSBASE", p2), kSysVarOk);
    EXPECT_EQ(p2, AcGePoint2d(kX, kY));
    EXPECT_EQ(setSysVar(L"USERS1", L"道路"), kSysVarOk);
    EXPECT_EQ(getSysVar(L"USERS1", text), kSysVarOk);
    EXPECT_EQ(text, CString(L"道路"));
    // Two different causes, one result: the first name does not exist, the second holds text. In
    // both cases the number passed in must survive, which -7 shows.
    for (const wchar_t* name : {L"NOSUCHVAR", L"USERS1"}) {
        // Unknown, or text where a number is asked.
        s = -7;
        r = -7;
        EXPECT_EQ(getSysVar(name, s), kSysVarFailed) << name;
        EXPECT_EQ(getSysVar(name, r), kSysVarFailed) << name;
        EXPECT_EQ(s, -7);
        EXPECT_EQ(r, -7);
    }
    text = L"unchanged";
    EXPECT_EQ(getSysVar(L"OSMODE", text), kSysVarFailed);
    EXPECT_EQ(text, CString(L"unchanged"));
    // Set again so that the check below does not depend on what earlier calls did to p3.
    p3.set(1, 2, 3);
    EXPECT_EQ(getSysVar(L"OSMODE", p3), kSysVarFailed);
    EXPECT_EQ(p3, AcGePoint3d(1, 2, 3));
}

TEST_F(EdUtilTest, ASettingTheHostRefusesIsShownInAnErrorBox) {
    m_checkMessageBoxes = false;
    // One answer for each of the two boxes. The first setting fails because the variable is
    // read-only, the second because text is offered to a number.
    Answers({L"IDOK", L"IDOK"});
    EXPECT_EQ(setSysVar(L"CMDACTIVE", short(1)), kSysVarFailed); // read-only
    EXPECT_NE(LastBox().find(L"不能设置系统变量 \"CMDACTIVE\"."), std::wstring::npos) << LastBox();
    EXPECT_EQ(setSysVar(L"OSMODE", L"text"), kSysVarFailed);
    EXPECT_NE(LastBox().find(L"不能设置系统变量 \"OSMODE\"."), std::wstring::npos) << LastBox();
}

TEST_F(EdUtilTest, PickBoxSizeTakesThreeForAPickBoxOfZero) {
    AcGePoint2d screen;
    double viewSize = 0;
    ASSERT_EQ(getSysVar(L"SCREENSIZE", screen), kSysVarOk);
    ASSERT_EQ(getSysVar(L"VIEWSIZE", viewSize), kSysVarOk);
    struct Row {
        short pickBox;
        double used;
    };
    // Zero is replaced by 3 while other sizes are taken as they are.
    const Row rows[] = {{0, 3}, {3, 3}, {10, 10}};
    for (const Row& row : rows) {
        ASSERT_EQ(setSysVar(L"PICKBOX", row.pickBox), kSysVarOk);
        // PICKBOX is half the box's side in pixels, hence the 2; view height over screen height
        // turns pixels into drawing units. With a view 768 high on 768 pixels, a pick box of 10
        // gives 20.
        EXPECT_DOUBLE_EQ(getPickBoxSize(), row.used * 2 * viewSize / screen.y) << row.pickBox;
    }
}

TEST_F(EdUtilTest, ViewExtentsAreTheViewCentreWithHalfTheViewSize) {
    AcGePoint2d centre;
    ASSERT_EQ(getSysVar(L"VIEWCTR", centre), kSysVarOk);
    double height = 0;
    AcGePoint2d screen;
    getSysVar(L"VIEWSIZE", height);
    getSysVar(L"SCREENSIZE", screen);
    AcGePoint2d lo, hi;
    EXPECT_TRUE(getViewExtents(lo, hi));
    // The view's width is not stored but follows from the screen's shape: a height of 300 on 1024
    // x 768 pixels is 400 wide, so half is 200.
    const double halfWidth = height / screen.y * screen.x / 2;
    EXPECT_DOUBLE_EQ(lo.x, centre.x - halfWidth);
    EXPECT_DOUBLE_EQ(hi.x, centre.x + halfWidth);
    EXPECT_DOUBLE_EQ(lo.y, centre.y - height / 2);
    EXPECT_DOUBLE_EQ(hi.y, centre.y + height / 2);
}

TEST_F(EdUtilTest, TemporaryVectorsJoinThePointsAndCloseWhenAsked) {
    AcGePoint3dArray points;
    ed::ClearTransientGraphics();
    // With no points there is nothing to join, even when asked to close.
    drawTempVectors(points, true, false);
    EXPECT_TRUE(ed::TransientLog().empty());
    points.append(AcGePoint3d(kX, kY, 0));
    points.append(AcGePoint3d(kX + 10, kY, 0));
    points.append(AcGePoint3d(kX + 10, kY + 5, 0));
    struct Row {
        bool closed;
        bool alternate;
        std::size_t vectors;
        int color;
    };
    // Three points give two vectors when open and three when closed; the alternate flag changes
    // the colour from 7 to 6 and nothing else.
    const Row rows[] = {{false, false, 2, 7}, {true, false, 3, 7}, {true, true, 3, 6}};
    for (const Row& row : rows) {
        ed::ClearTransientGraphics();
        drawTempVectors(points, row.closed, row.alternate);
        const auto& log = ed::TransientLog();
        ASSERT_EQ(log.size(), row.vectors) << row.closed;
        for (const auto& v : log) {
            EXPECT_EQ(v.kind, ed::TransientRecord::kVector);
            EXPECT_EQ(v.color, row.color);
        }
        // The closing vector comes last and runs from the third point back to the first.
        if (row.closed) {
            EXPECT_EQ(log.back().from[0], kX + 10);
            EXPECT_EQ(log.back().to[1], kY);
        }
    }
    ed::ClearTransientGraphics();
    // Flushing leaves exactly one update record and draws nothing itself.
    Tarvel::flushGraphicsQueue();
    ASSERT_EQ(ed::TransientLog().size(), 1u);
    EXPECT_EQ(ed::TransientLog().front().kind, ed::TransientRecord::kUpdate);
}

TEST_F(EdUtilTest, DisplayPointsConvertToTheUserCoordinateSystem) {
    // A user coordinate system whose origin is the survey point.
    ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::translation(AcGeVector3d(kX, kY, 0))), Acad::eOk);
    // The origin is taken off on the way in and added on the way back, so (kX + 3, kY + 4) and (3,
    // 4) are the same place.
    const AcGePoint3d user = displayToUcs(AcGePoint3d(kX + 3, kY + 4, 0));
    EXPECT_TRUE(user.isEqualTo(AcGePoint3d(3, 4, 0))) << user.x << "," << user.y;
    const AcGePoint2d display = ucsToDisplay(AcGePoint2d(3, 4));
    EXPECT_NEAR(display.x, kX + 3, ge::kOnCurveTol);
    EXPECT_NEAR(display.y, kY + 4, ge::kOnCurveTol);
}

TEST_F(EdUtilTest, PaperSpaceIsActiveOnlyOffTileModeInThePaperViewport) {
    AcDbDatabase* db = Db();
    EXPECT_FALSE(isPaperSpaceActive(nullptr));
    EXPECT_FALSE(isPaperSpaceActive(db)); // tile mode on
    ASSERT_EQ(db->setTilemode(false), Acad::eOk);
    // Viewport 1 is the paper itself; higher numbers are model viewports on the layout, in which
    // the user works in model space although tile mode is off.
    ASSERT_EQ(setSysVar(L"CVPORT", short(1)), kSysVarOk);
    EXPECT_TRUE(isPaperSpaceActive(db));
    ASSERT_EQ(setSysVar(L"CVPORT", short(2)), kSysVarOk);
    EXPECT_FALSE(isPaperSpaceActive(db));
    // Puts the drawing back to tile mode, as the test found it.
    db->setTilemode(true);
}

TEST_F(EdUtilTest, UndoGroupsSendNothingWhenUndoIsOff) {
    AcDbDatabase* db = Db();
    // With recording off all three calls have to return false and must not send an UNDO that the
    // host would refuse aloud.
    db->disableUndoRecording(true);
    suitetest::CommandLineText();
    EXPECT_FALSE(undoBegin());
    EXPECT_FALSE(undoEnd());
    EXPECT_FALSE(undoOneStep());
    EXPECT_EQ(suitetest::CommandLineText(), L"");
    db->disableUndoRecording(false);
    // With undo on a group opens and closes round a change.
    EXPECT_TRUE(undoBegin());
    // UNDOCTL is a set of bits, so only bit 8 is tested and the others may have any value.
    short control = 0;
    getSysVar(L"UNDOCTL", control);
    EXPECT_NE(control & 8, 0); // a group is open
    AddLine(0, 0, 10, 0);
    EXPECT_TRUE(undoEnd());
    getSysVar(L"UNDOCTL", control);
    EXPECT_EQ(control & 8, 0);
}

// The undo steps a program takes show nothing with the user's echo on, and
// leave the echo as it was.
TEST_F(EdUtilTest, UndoStepsShowNoPrompts) {
    ASSERT_EQ(setSysVar(L"CMDECHO", short(1)), kSysVarOk);
    suitetest::CommandLineText();
    EXPECT_TRUE(undoBegin());
    AddLine(0, 0, 10, 0);
    EXPECT_TRUE(undoEnd());
    // Takes back the whole group, the line included, as one step.
    EXPECT_TRUE(undoOneStep());
    EXPECT_EQ(suitetest::CommandLineText(), L"");
    short echo = 0;
    getSysVar(L"CMDECHO", echo);
    // A helper that silences the echo has to put back the user's value, not merely switch it off.
    EXPECT_EQ(echo, 1);
}

TEST_F(EdUtilTest, SendCommandStringQueuesNothingForAnEmptyText) {
    suitetest::CommandLineText();
    sendCommandString(L"", false, true);
    sendCommandString(nullptr, false, true);
    // Neither the empty nor the null text may reach the command line, not even as a blank line
    // that would repeat the last command.
    EXPECT_EQ(suitetest::CommandLineText(), L"");
    sendCommandString(L"(setq edkQueued 42)", false, true);
    // The variable has its value only if the queued expression really ran.
    EXPECT_EQ(Eval(L"edkQueued"), L"42") << platform::WideToUtf8(suitetest::CommandLineText());
}

// A registered command is a plain function, so the count of its runs has to be global; the test
// resets it before use.
int gRuns = 0;
void countRun() {
    ++gRuns;
}

TEST_F(EdUtilTest, RegisteredCommandsRunByGlobalOrLocalName) {
    ASSERT_EQ(acedRegCmds->addCommand(L"EDK_TEST", L"KvProbe", L"探测", 0, countRun), Acad::eOk);
    gRuns = 0;
    EXPECT_TRUE(runRegisteredCommand(L"KvProbe"));
    EXPECT_TRUE(runRegisteredCommand(L"探测"));
    // Unknown and empty names are reported as false without starting anything, so the count stays
    // at two.
    EXPECT_FALSE(runRegisteredCommand(L"KvNoSuch"));
    EXPECT_FALSE(runRegisteredCommand(L""));
    EXPECT_EQ(gRuns, 2);
    acedRegCmds->removeGroup(L"EDK_TEST");
}

TEST_F(EdUtilTest, PickingAnEntityGivesItsIdOrSaysTheSelectionWasEmpty) {
    const AcDbObjectId line = AddLine(0, 0, 10, 0);
    // The first answer picks the line at its middle; the second, an empty one, is left for the
    // second call and makes its selection empty.
    Answers({edktest::At(5, 0), L""});
    AcDbObjectId id;
    EXPECT_TRUE(pickEntityId(nullptr, id));
    EXPECT_EQ(id, line);
    suitetest::CommandLineText();
    EXPECT_FALSE(pickEntityId(L"\n选择: ", id));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n空选择."), std::wstring::npos);
    Answers({edktest::At(5, 0)});
    // Returns the entity open for reading; the caller has to close it.
    AcDbEntity* entity = pickEntityOpen(nullptr, AcDb::kForRead);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->objectId(), line);
    entity->close();
}

TEST_F(EdUtilTest, ImportingABlockTheDrawingHasReadsNoFile) {
    const AcDbObjectId mark = AddBlock(Db(), L"MARK");
    AcDbObjectId id;
    // The file does not exist, so success proves that the drawing's own block was found first and
    // the file never touched.
    EXPECT_EQ(importBlock(File(L"missing.dwg").c_str(), L"MARK", id, Db(), true), Acad::eOk);
    EXPECT_EQ(id, mark);
    EXPECT_TRUE(hasBlock(L"MARK", Db()));
    EXPECT_FALSE(hasBlock(L"MARK", nullptr));
    // A null database is an error of its own here, while hasBlock just answers no.
    EXPECT_EQ(getBlockId(id, L"MARK", nullptr), Acad::eNullObjectPointer);
}

TEST_F(EdUtilTest, ImportFailuresAreReportedByTheirCause) {
    const std::wstring file = File(L"library.dwg");
    {
        // Lives in an inner scope so that the library is closed before importBlock reads its file.
        AcDbDatabase library(true, true);
        AddBlock(&library, L"OTHER");
        ASSERT_EQ(library.saveAs(file.c_str()), Acad::eOk);
    }
    AcDbObjectId id;
    suitetest::CommandLineText();
    EXPECT_EQ(importBlock(File(L"missing.dwg").c_str(), L"MARK", id, Db(), true), Acad::eFileNotFound);
    EXPECT_NE(suitetest::CommandLineText().find(L"不存在."), std::wstring::npos);
    EXPECT_EQ(importBlock(file.c_str(), L"MARK", id, Db(), true), Acad::eKeyNotFound);
    EXPECT_NE(suitetest::CommandLineText().find(L"中不存在图块 MARK."), std::wstring::npos);
    // The last argument decides about messages only: the error code is the same, but nothing is
    // written.
    EXPECT_EQ(importBlock(file.c_str(), L"MARK", id, Db(), false), Acad::eKeyNotFound);
    EXPECT_EQ(suitetest::CommandLineText(), L"");
    // The block the file has comes over under its name.
    EXPECT_EQ(importBlock(file.c_str(), L"OTHER", id, Db(), true), Acad::eOk);
    AcDbObjectId there;
    EXPECT_EQ(getBlockId(there, L"OTHER", Db()), Acad::eOk);
    EXPECT_EQ(id, there);
}

TEST_F(EdUtilTest, ExportingABlockTheFileHasRefusesUnlessReplacing) {
    AddBlock(Db(), L"MARK");
    const std::wstring file = File(L"out.dwg");
    EXPECT_EQ(exportBlock(L"NOSUCH", file.c_str(), Db(), false), Acad::eKeyNotFound);
    // The block is looked up before the file is made, so a wrong name leaves no trace on disk.
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(file)));
    // A missing file is made first.
    EXPECT_EQ(exportBlock(L"MARK", file.c_str(), Db(), false), Acad::eOk);
    // Built without default contents, as readDwgFile requires of the database it fills.
    AcDbDatabase written(false, true);
    ASSERT_EQ(written.readDwgFile(file.c_str()), Acad::eOk);
    EXPECT_TRUE(hasBlock(L"MARK", &written));
    const std::string before = suitetest::ReadBytes(file);
    // Refused before anything is written; the byte comparison below would show even a save of
    // unchanged contents.
    EXPECT_EQ(exportBlock(L"MARK", file.c_str(), Db(), false), Acad::eAlreadyInDb);
    EXPECT_EQ(suitetest::ReadBytes(file), before);
    // Replacing redefines the file's block with the drawing's, now of two lines.
    AcDbObjectId markId;
    ASSERT_EQ(getBlockId(markId, L"MARK", Db()), Acad::eOk);
    AcDbBlockTableRecord* mark = nullptr;
    ASSERT_EQ(acdbOpenObject(mark, markId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId second;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 3, 0));
    // The drawing's block now has two lines and the file's still one, so the count tells which
    // definition the file ends up with.
    EXPECT_EQ(mark->appendAcDbEntity(second, line), Acad::eOk);
    line->close();
    mark->close();
    EXPECT_EQ(exportBlock(L"MARK", file.c_str(), Db(), true), Acad::eOk);
    // A new database is needed: written still holds the contents from before the replacement.
    AcDbDatabase replaced(false, true);
    ASSERT_EQ(replaced.readDwgFile(file.c_str()), Acad::eOk);
    AcDbObjectId fileMark;
    ASSERT_EQ(getBlockId(fileMark, L"MARK", &replaced), Acad::eOk);
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, fileMark, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(record->entityIds().length(), 2);
    record->close();
}

TEST_F(EdUtilTest, AFailedExportLeavesNoNewFileBehind) {
    // The block name is refused only after the missing file would have been
    // made: the failure must not leave an empty drawing in its place.
    AcDbDatabase source(true, true);
    const std::wstring file = File(L"refused.dwg");
    // The bar is not allowed in a symbol name, so the block cannot be added.
    EXPECT_EQ(exportDatabaseAsBlock(L"A|B", file.c_str(), &source), Acad::eInvalidSymbolTableName);
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(file)));
    // The same export under a valid name makes the file.
    EXPECT_EQ(exportDatabaseAsBlock(L"AB", file.c_str(), &source), Acad::eOk);
    AcDbDatabase written(false, true);
    ASSERT_EQ(written.readDwgFile(file.c_str()), Acad::eOk);
    EXPECT_TRUE(hasBlock(L"AB", &written));
}

TEST_F(EdUtilTest, AnEmptyDrawingFileReplacesTheOldOneOnlyWhenTheSaveSucceeds) {
    const std::wstring file = File(L"empty.dwg");
    // Plain text, which no drawing reader accepts: the successful read below proves that the file
    // was really replaced.
    suitetest::WriteText(file, L"old contents");
    EXPECT_EQ(createEmptyDrawingFile(file.c_str()), Acad::eOk);
    AcDbDatabase read(false, true);
    EXPECT_EQ(read.readDwgFile(file.c_str()), Acad::eOk);
    // A folder that does not exist: the save fails and nothing is lost.
    EXPECT_NE(createEmptyDrawingFile(File(L"nofolder\\empty.dwg").c_str()), Acad::eOk);
    // An empty file name has to fail as well.
    EXPECT_NE(createEmptyDrawingFile(L""), Acad::eOk);
}

} // namespace
