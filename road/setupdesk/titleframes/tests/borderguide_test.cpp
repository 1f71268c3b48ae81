// The frame wizard: its sheet records and their rows of "tkset.cfg", the
// A4 restrictions, the name check of the save, and the title block drawing
// saved from the drawing.
#include "borders_test.h"

#include "setupdesk/titleframes/borderguide.h"

#include "setupdesk/titleframes/hztk.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"
#include "ui/driver.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace step = suitetest::step;

using namespace borderstest;

// Default-constructed tolerance, passed to isEqualTo so that computed points are compared within
// it and not bit for bit.
const AcGeTol kSame; // the host's default tolerance

const std::wstring kSettings = L"T:\\Road\\Using\\tkset.cfg";
// One row per sheet, in sheet order. After the size name the tests pin four flags by position: the
// first is centring (A2 has 0), the third countersign (A1 has 0), the fourth the corner (A1 has 1)
// and the fifth the style (A2 has 3). Moving a column here breaks the literal rows expected
// further down.
const std::wstring kRows[] = {
    L"(\"A0\" \"1\" \"1\" \"1\" \"0\" \"0\" \"10\" \"25\" \"5\" \"0.7\")",
    L"(\"A1\" \"1\" \"1\" \"0\" \"1\" \"0\" \"10\" \"25\" \"5\" \"0.7\")",
    L"(\"A2\" \"0\" \"1\" \"1\" \"0\" \"3\" \"10\" \"25\" \"5\" \"0.7\")",
    L"(\"A3\" \"1\" \"1\" \"1\" \"0\" \"0\" \"10\" \"25\" \"5\" \"0.5\")",
    L"(\"A4\" \"1\" \"1\" \"1\" \"0\" \"0\" \"5\" \"20\" \"5\" \"0.5\")",
};

// Every test starts with a wizard already opened on A3 over the same settings file, with Std2 and
// Std3 as the borders in use. Tests that need a second run build their own dialog beside m_guide.
class BorderGuideTest : public BorderTest {
protected:
    // The order matters: the file must exist before OnInitDialog, which reads the rows, and
    // m_original is taken before it too, so that a write made by the opening itself would show as
    // a difference.
    void SetUp() override {
        BorderTest::SetUp();
        // The sizes' borders in use, which a saved frame joins.
        Catalogue(
            {{2, L"Std2", L"Std2.dwg", L"Std2.sld", true}, {3, L"Std3", L"Std3.dwg", L"Std3.sld", true}});
        // The leading comment, the blank line and the closing comment are there to be preserved: a
        // rewrite of one row must leave them where they stand.
        std::wstring text = L"; 图框设置：每种图幅一行\r\n\r\n";
        for (const std::wstring& row : kRows)
            text += row + L"\r\n";
        text += L"// 结束\r\n";
        // The settings are stored in the ANSI code page, so the Chinese comments are converted
        // here and converted back in Settings before any text search.
        WriteBytes(platform::WideToAnsi(text));
        m_original = suitetest::ReadBytes(kSettings);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // wizard that did not open.
        ASSERT_TRUE(m_guide.OnInitDialog());
    }
    // Binary mode keeps each \r\n as written; text mode on Windows would turn it into \r\r\n. The
    // stream is a temporary, so it is flushed and closed before the function returns and the file
    // can be read at once.
    static void WriteBytes(const std::string& bytes) {
        std::ofstream(Native(kSettings), std::ios::binary) << bytes;
    }
    static std::wstring Settings() { return platform::AnsiToWide(suitetest::ReadBytes(kSettings)); }

    // The wizard is driven by calling its handlers directly, without a window loop; only the tests
    // that use DoModal go through the controls.
    CBorderGuideDlg m_guide;
    // The file's bytes before the wizard opened, compared undecoded so that a changed line end or
    // encoding counts as a change.
    std::string m_original;
};

TEST_F(BorderGuideTest, OpeningReadsTheRowsAndWritesNothing) {
    EXPECT_EQ(suitetest::ReadBytes(kSettings), m_original);
    // With no earlier run to remember, the wizard opens on A3.
    EXPECT_EQ(m_guide.Current().sheet, 3);
    EXPECT_EQ(CString(m_guide.m_strName), CString(L"自定义图框"));
    // Record is indexed by the sheet number, so Record(2) is the A2 row although the wizard shows
    // A3.
    EXPECT_FALSE(m_guide.Record(2).centring);
    EXPECT_EQ(m_guide.Record(2).style, 3);
    EXPECT_FALSE(m_guide.Record(1).countersign);
    EXPECT_EQ(m_guide.Record(1).corner, 1);
    // 420 is the long side of A3 with no lengthening factor applied; the length comes from the
    // sheet, as the rows hold none.
    EXPECT_DOUBLE_EQ(m_guide.Current().length, 420);
}

TEST_F(BorderGuideTest, AnOptionRewritesItsSheetsRowInPlaceAndCancelRestoresTheBytes) {
    // Option handlers write the file at once, with no OK in between; that is why Cancel later has
    // something to restore.
    m_guide.OnCentringChanged(false);
    m_guide.OnCornerChanged(1);
    const std::wstring text = Settings();
    EXPECT_NE(text.find(L"; 图框设置：每种图幅一行\r\n\r\n" + kRows[0]), std::wstring::npos);
    // The search text runs without a gap from the A2 row to the closing comment, so it proves
    // order and neighbours as well as content. In the A3 row the first flag went from 1 to 0 and
    // the fourth from 0 to 1; the other values are as before.
    EXPECT_NE(text.find(kRows[2] +
                        L"\r\n(\"A3\" \"0\" \"1\" \"1\" \"1\" \"0\" \"10\" \"25\" \"5\" \"0.5\")\r\n" +
                        kRows[4] + L"\r\n// 结束\r\n"),
              std::wstring::npos)
        << text;
    // Rows of other sheets change only when their sheet is shown.
    m_guide.OnSheetChanged(1);
    // The edit goes to the sheet now shown: the third flag of the A1 row turns from 0 to 1, while
    // its fourth stays 1.
    m_guide.OnCountersignChanged(true);
    EXPECT_NE(Settings().find(L"(\"A1\" \"1\" \"1\" \"1\" \"1\" \"0\""), std::wstring::npos);
    // By now two rows, A3 and A1, differ from the start, and cancelling has to bring both back.
    m_guide.OnCancel();
    EXPECT_EQ(suitetest::ReadBytes(kSettings), m_original);

    // The sheet shown at the end opens the next run.
    CBorderGuideDlg again;
    // The file is back to its original bytes here, so the sheet number must be remembered
    // somewhere other than in these rows.
    ASSERT_TRUE(again.OnInitDialog());
    EXPECT_EQ(again.Current().sheet, 1);
}

TEST_F(BorderGuideTest, A4DisablesRulerAndPlacementAndRefusesTheStripTitleBlocks) {
    m_guide.OnSheetChanged(4);
    EXPECT_FALSE(m_guide.RulerEnabled());
    EXPECT_FALSE(m_guide.PlacementEnabled());
    // Placement 1 is upright and 0 is lying. A4 forces 1, and the forced value is visible in the
    // record as well as in the disabled control.
    EXPECT_EQ(m_guide.Current().placement, 1);
    EXPECT_FALSE(m_guide.Current().ruler);
    // A4 offers a single factor where A3 offers eight, so an A4 frame cannot be lengthened from
    // the list.
    EXPECT_EQ(m_guide.Factors().GetSize(), 1);
    // The handler is called past the disabled control to show that the record refuses the value
    // too. No answer is queued, as none is expected to be asked for.
    m_guide.OnPlacementChanged(0);
    EXPECT_EQ(m_guide.Current().placement, 1);
    // Styles 1 and 2 are the strip title blocks. Each refusal opens a message box that consumes
    // the queued OK, so an empty queue proves the box appeared for this style, and the style falls
    // back to 0.
    for (int style : {1, 2}) {
        platform::Interaction::Instance().Push(L"OK");
        m_guide.OnStyleChanged(style);
        EXPECT_EQ(m_guide.Current().style, 0) << style;
        EXPECT_TRUE(Shown(L"对A4, 不支持上、下通栏图签样式, 并且不绘标尺线!"));
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    }
    // The two-part style is allowed on A4, and no OK is queued because it raises no message.
    m_guide.OnStyleChanged(3);
    EXPECT_EQ(m_guide.Current().style, 3);
    // Back on A3 both controls are free again and A3 kept its own options.
    m_guide.OnSheetChanged(3);
    EXPECT_TRUE(m_guide.RulerEnabled());
    EXPECT_TRUE(m_guide.PlacementEnabled());
    // The placement forced on A4 must not leak into the record of A3, which is still lying.
    EXPECT_EQ(m_guide.Current().placement, 0);
}

// Factors are chosen by index, and index 1 is 0.500, the part added to the length: 420 + 0.5 * 420
// = 630.
TEST_F(BorderGuideTest, TheFactorLengthensTheSheetAndATypedOneIsNoValue) {
    ASSERT_EQ(m_guide.Factors().GetSize(), 8);
    EXPECT_EQ(CString(m_guide.Factors()[1]), CString(L"0.500"));
    m_guide.OnFactorChanged(1);
    EXPECT_DOUBLE_EQ(m_guide.Current().length, 630);
    // Each edit is a pointer to the length or the width handler, so one loop covers both fields.
    struct Case {
        void (CBorderGuideDlg::*edit)(const wchar_t*);
        const wchar_t* typed;
        double length, width;
    } const cases[] = {
        {&CBorderGuideDlg::OnLengthChanged, L"1", 630, 297},
        {&CBorderGuideDlg::OnWidthChanged, L"1", 630, 297},
        {&CBorderGuideDlg::OnLengthChanged, L"700", 700, 297},
        {&CBorderGuideDlg::OnWidthChanged, L"310.5", 700, 310.5},
        {&CBorderGuideDlg::OnLengthChanged, L"", 700, 310.5},
    };
    // The cases run on one wizard and build on each other: "1" and the empty text leave the last
    // good values standing, which is why the final row still expects the 700 and 310.5 typed
    // before it.
    for (const Case& c : cases) {
        (m_guide.*c.edit)(c.typed);
        EXPECT_DOUBLE_EQ(m_guide.Current().length, c.length) << c.typed;
        EXPECT_DOUBLE_EQ(m_guide.Current().width, c.width) << c.typed;
    }
    // The record keeps its factor across a sheet change.
    m_guide.OnSheetChanged(2);
    // The factor index survives both the round trip over A2 and the typed length of 700, which did
    // not come from the factor.
    m_guide.OnSheetChanged(3);
    EXPECT_EQ(m_guide.SelectedFactor(), 1);
}

TEST_F(BorderGuideTest, ANameTakenOnTheSheetIsRefusedAndOnAnotherAccepted) {
    // Only the presence of the A3 file makes the name taken, so plain text does for its content.
    suitetest::WriteText(StyleFile(3, L"Taken.dwg"), L"a custom frame");
    // The three refusals are an empty name, a name with a path in it, and a name already used on
    // that sheet. The accepted row comes last, because it sets m_bSaved and a later refusal would
    // then find it already true.
    struct Case {
        const wchar_t* name;
        int sheet;
        bool saved;
    } const cases[] = {{L"", 3, false}, {L"..\\Taken", 3, false}, {L"Taken", 3, false}, {L"Taken", 2, true}};
    for (const Case& c : cases) {
        m_guide.OnSheetChanged(c.sheet);
        m_guide.m_strName = c.name;
        // Only a refusal opens a message box. The empty queue checked below fails if a refusal
        // stayed silent.
        if (!c.saved) platform::Interaction::Instance().Push(L"OK");
        m_guide.OnOK();
        EXPECT_EQ(m_guide.m_bSaved, c.saved) << c.name;
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u) << c.name;
    }
    // Saved as the A2 border in use, with its drawing and slide.
    EXPECT_EQ(Entries(2), (std::vector<std::wstring>{L"Std2:0", L"Taken:1"}));
    EXPECT_TRUE(suitetest::NativeExists(StyleFile(2, L"Taken.dwg")));
    EXPECT_TRUE(suitetest::NativeExists(StyleFile(2, L"Taken.sld")));
}

// The selection holds a line and a block reference. Saving turns the reference into its parts and
// erases the originals, so a save that fails must do neither: both objects must still open
// afterwards.
TEST_F(BorderGuideTest, AFailedTitleBlockSaveLeavesTheSelectionAndItsReferencesWhole) {
    AcDbObjectId logo;
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord;
        record->setName(L"Logo");
        // The table takes over the new record and fills in its id. Table, record and circle are
        // closed in this block, since an object left open for write would make the later opens
        // fail.
        ASSERT_EQ(table->add(logo, record), Acad::eOk);
        auto* circle = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 5);
        record->appendAcDbEntity(circle);
        circle->close();
        record->close();
        table->close();
    }
    // The line spans 180 by 40 and so sets the extents: the circle of radius 5 around (170, 10)
    // lies wholly inside them.
    const AcDbObjectId line = AddLine(AcGePoint3d(kE, kN, 0), AcGePoint3d(kE + 180, kN + 40, 0));
    AcDbObjectId reference;
    {
        AcDbBlockTable* table = nullptr;
        Db()->getBlockTable(table, AcDb::kForRead);
        AcDbBlockTableRecord* model = nullptr;
        table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite);
        table->close();
        auto* insert = new AcDbBlockReference(AcGePoint3d(kE + 170, kN + 10, 0), logo);
        model->appendAcDbEntity(reference, insert);
        insert->close();
        model->close();
    }
    // The wizard stands on A3 with style 0, so this is the file the save will write to.
    const CString path =
        setupdesk::CKvHztk::path_name(
            setupdesk::CKvHztk::get_tq_path(false),
            setupdesk::CKvHztk::get_tq_name(setupdesk::CKvHztk::A3, setupdesk::CKvHztk::TQ_GENERAL, false)) +
        L".dwg";
    // A folder in the drawing's place: the save fails.
    std::filesystem::create_directories(Native(std::wstring(path)));
    // The answers are select all, an empty line to end the selection, and OK for the error
    // message.
    Answers({L"all", L"", L"OK"});
    m_guide.OnSaveTitleBlock();
    EXPECT_TRUE(Shown(L"保存文件"));
    // Opening an erased object fails, so a successful open of each id shows that the line was kept
    // and the reference was neither exploded nor erased.
    for (const AcDbObjectId& id : {line, reference}) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk) << "erased";
        entity->close();
    }

    // The folder is empty, so a plain remove clears the way for the second save.
    std::filesystem::remove(Native(std::wstring(path)));
    // No OK is queued this time, as a save that succeeds shows no message; the line must then be
    // gone from the drawing.
    Answers({L"all", L""});
    m_guide.OnSaveTitleBlock();
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    AcDbEntity* gone = nullptr;
    EXPECT_NE(acdbOpenObject(gone, line, AcDb::kForRead), Acad::eOk);
    // A database that is to read a file must be made without the default drawing, hence the first
    // argument false.
    auto saved = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(saved->readDwgFile(path), Acad::eOk);
    int lines = 0;
    // The lower right corner of the selection is (kE + 180, kN), so the line's end at (kE + 180,
    // kN + 40) is stored as (0, 40).
    suitetest::ForEachEntity<AcDbLine>(saved.get(), [&](const AcDbLine& l) {
        ++lines;
        // The title block's base is its lower right corner.
        EXPECT_TRUE(l.endPoint().isEqualTo(AcGePoint3d(0, 40, 0), kSame));
    });
    const std::size_t circles = suitetest::EntitiesOf<AcDbCircle>(saved.get()).size();
    const std::size_t references = suitetest::EntitiesOf<AcDbBlockReference>(saved.get()).size();
    // The saved drawing holds the circle itself and no reference, so it does not depend on the
    // Logo block. The line count also guards the loop above, which would pass without checking
    // anything if there were no line.
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(circles, 1u);
    EXPECT_EQ(references, 0u);
}

// Both saves replace their files as a whole through the platform's atomic
// replacement: what holds a name a temporary file once had (here a folder)
// neither stops them nor is touched.
TEST_F(BorderGuideTest, SavesAreNotStoppedByWhatHoldsAPredictableTemporaryName) {
    // A folder cannot be opened as a file, so a save that wrote to this fixed name first would
    // fail.
    const std::filesystem::path settingsBeside = Native(kSettings + L".tmp");
    std::filesystem::create_directories(settingsBeside);
    m_guide.OnCentringChanged(false);
    EXPECT_NE(Settings().find(L"(\"A3\" \"0\" \"1\""), std::wstring::npos) << Settings();

    const std::wstring path =
        std::wstring(
            setupdesk::CKvHztk::path_name(setupdesk::CKvHztk::get_tq_path(false),
                                          setupdesk::CKvHztk::get_tq_name(
                                              setupdesk::CKvHztk::A3, setupdesk::CKvHztk::TQ_GENERAL, false))
                .GetString()) +
        L".dwg";
    const std::filesystem::path drawingBeside = Native(path + L".tmp.dwg");
    std::filesystem::create_directories(drawingBeside);
    AddLine(AcGePoint3d(kE, kN, 0), AcGePoint3d(kE + 180, kN + 40, 0));
    // There is no OK in the queue: a failure message would have no answer waiting.
    Answers({L"all", L""});
    m_guide.OnSaveTitleBlock();
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    auto saved = std::make_unique<AcDbDatabase>(false, true);
    EXPECT_EQ(saved->readDwgFile(path.c_str()), Acad::eOk);
    // Both folders must outlive the saves; a save that removed them to make room would pass the
    // checks above and fail here.
    EXPECT_TRUE(std::filesystem::is_directory(settingsBeside));
    EXPECT_TRUE(std::filesystem::is_directory(drawingBeside));
}

// get_tq_path(true) leads to the default drawings and get_tq_path(false) to the user's own;
// restoring copies the first over the second.
TEST_F(BorderGuideTest, TheDefaultTitleBlockReplacesTheUsersOnlyWhenThereIsOne) {
    const CString name =
        setupdesk::CKvHztk::get_tq_name(setupdesk::CKvHztk::A3, setupdesk::CKvHztk::TQ_GENERAL, false);
    const std::wstring user(setupdesk::CKvHztk::path_name(setupdesk::CKvHztk::get_tq_path(false), name) +
                            L".dwg");
    const std::wstring standard(setupdesk::CKvHztk::path_name(setupdesk::CKvHztk::get_tq_path(true), name) +
                                L".dwg");
    std::filesystem::create_directories(Native(user.substr(0, user.rfind(L'\\'))));
    // The contents are only compared as text, so neither file has to be a real drawing.
    suitetest::WriteText(user, L"edited");
    platform::Interaction::Instance().Push(L"OK");
    // No default exists yet, so the restore must fail without having deleted or emptied the user's
    // file.
    m_guide.OnRestoreTitleBlock();
    EXPECT_TRUE(Shown(L"图签恢复失败!"));
    EXPECT_EQ(suitetest::ReadText(user), L"edited");

    std::filesystem::create_directories(Native(standard.substr(0, standard.rfind(L'\\'))));
    suitetest::WriteText(standard, L"default");
    platform::Interaction::Instance().Push(L"OK");
    m_guide.OnRestoreTitleBlock();
    EXPECT_TRUE(Shown(L"图签恢复成功!"));
    EXPECT_EQ(suitetest::ReadText(user), L"default");
}

TEST_F(BorderGuideTest, AFetchedTitleBlockIsPlacedAsItsPartsOrItsAbsenceTold) {
    m_guide.OnSheetChanged(2);
    // The last argument true names the upper part of the two-part title block, the part
    // OnFetchTitleBlock looks for here without asking.
    const CString name =
        setupdesk::CKvHztk::get_tq_name(setupdesk::CKvHztk::A2, setupdesk::CKvHztk::TQ_TWO, true);
    m_guide.OnStyleChanged(3);
    const std::wstring path(setupdesk::CKvHztk::path_name(setupdesk::CKvHztk::get_tq_path(false), name) +
                            L".dwg");
    // The missing file is reported in a message box, which needs its OK; the call returns false
    // and the wizard can go on.
    platform::Interaction::Instance().Push(L"OK");
    EXPECT_FALSE(m_guide.OnFetchTitleBlock());
    EXPECT_TRUE(Shown(L"没有找到文件"));

    std::filesystem::create_directories(Native(path.substr(0, path.rfind(L'\\'))));
    FrameDrawing(path);
    Answers({At(kE, kN)});
    ASSERT_TRUE(m_guide.OnFetchTitleBlock());
    EXPECT_TRUE(Shown(L"修改完成后, 用<保存图签>按钮更新系统."));
    int lines = 0;
    // The line of the drawing ends 420 by 297 from its base, so adding the picked point proves the
    // placement. It must lie in model space as a line of its own, not inside a reference.
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& l) {
        ++lines;
        EXPECT_TRUE(l.endPoint().isEqualTo(AcGePoint3d(kE + 420, kN + 297, 0), kSame));
    });
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbBlockReference>(Db()).empty());
    // The wizard closed on the sheet shown: the next run opens on it.
    CBorderGuideDlg again;
    ASSERT_TRUE(again.OnInitDialog());
    EXPECT_EQ(again.Current().sheet, 2);
}

TEST_F(BorderGuideTest, AFailedFrameSaveKeepsTheWizardOpen) {
    // The A3 sheet's general title block has no drawing yet.
    m_guide.m_strName = L"Custom";
    // A failed save adds no catalogue entry and leaves Std3 in use, so the same wizard can try
    // again with the same name.
    m_guide.OnOK();
    EXPECT_FALSE(m_guide.m_bSaved);
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Std3:1"}));
    // This is the drawing the A3 frame lacked; it is the only thing changed between the two tries.
    FrameDrawing(L"T:\\Road\\Using\\vrtq_0.dwg");
    m_guide.OnOK();
    EXPECT_TRUE(m_guide.m_bSaved);
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Std3:0", L"Custom:1"}));
}

TEST_F(BorderGuideTest, TheTwoPartTitleBlockButtonsAskForThePartFirst) {
    m_guide.OnSheetChanged(2);
    // Command 32810 is the upper part and 32811 the lower. Cancelling the menu must end the
    // command before any file is looked for, and style 1 has one part, so it goes straight to the
    // search.
    const struct {
        int style;
        const wchar_t* menuAnswer; // nullptr: no menu
        bool lower;                // the part whose drawing is looked for
        bool runs;
    } rows[] = {{3, L"menu 32810", false, true},
                {3, L"menu 32811", true, true},
                {3, L"cancel", false, false},
                {1, nullptr, false, true}};
    for (const auto& row : rows) {
        m_guide.OnStyleChanged(row.style);
        // Without the reset, a message from an earlier row would still be in the transcript and
        // satisfy this one.
        platform::Interaction::Instance().Reset();
        if (row.menuAnswer) platform::Interaction::Instance().Push(row.menuAnswer);
        if (row.runs) platform::Interaction::Instance().Push(L"OK");
        m_guide.OnFetchTitleBlockButton();
        bool asked = false;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            asked |= line.find(L"[menu] 上部 (32810) | 下部 (32811)") != std::wstring::npos;
        EXPECT_EQ(asked, row.menuAnswer != nullptr) << row.style;
        const CString name = setupdesk::CKvHztk::get_tq_name(
            setupdesk::CKvHztk::A2, static_cast<setupdesk::CKvHztk::enumTQ>(row.style),
            row.style == 3 && !row.lower);
        const std::wstring path(setupdesk::CKvHztk::path_name(setupdesk::CKvHztk::get_tq_path(false), name) +
                                L".dwg");
        // The first check wants the exact path, so asking for the wrong part fails. The second,
        // without a path, makes sure that after a cancelled menu no file at all was reported
        // missing.
        EXPECT_EQ(Shown(L"没有找到文件" + path), row.runs) << row.style;
        EXPECT_EQ(Shown(L"没有找到文件"), row.runs) << row.style;
    }
}

TEST_F(BorderGuideTest, TheWizardsControlsDriveTheFrame) {
    // Here the steps go through the real controls in DoModal, so a disabled control can refuse
    // them; the handlers called directly in the other tests do not show that.
    const struct {
        std::wstring steps[3]; // empty: none
        int sheet;
        double length;
        int placement;
        bool ruler;
        int style;
        size_t errors; // steps a disabled control refused (the wizard then closes as by Esc)
    } rows[] = {
        {{step::Choose(CBorderGuideDlg::IDC_SHEET, 3), step::Choose(CBorderGuideDlg::IDC_FACTOR, 1)},
         3,
         630,
         0,
         true,
         0,
         0},
        {{step::Choose(CBorderGuideDlg::IDC_SHEET, 4), step::Check(CBorderGuideDlg::IDC_RULER)},
         4,
         297,
         1,
         false,
         0,
         1}, // A4: no ruler, portrait only
        {{step::Choose(CBorderGuideDlg::IDC_SHEET, 4), step::Choose(CBorderGuideDlg::IDC_PLACEMENT, 0)},
         4,
         297,
         1,
         false,
         0,
         1},
        {{step::Choose(CBorderGuideDlg::IDC_SHEET, 2), step::Uncheck(CBorderGuideDlg::IDC_COUNTERSIGN),
          step::Choose(CBorderGuideDlg::IDC_CORNER, 1)},
         2,
         594,
         0,
         true,
         3,
         1}, // A2 is stored two-part
        {{step::Choose(CBorderGuideDlg::IDC_SHEET, 2), step::Choose(CBorderGuideDlg::IDC_STYLE, 1)},
         2,
         594,
         0,
         true,
         1,
         0},
        {{step::Choose(CBorderGuideDlg::IDC_SHEET, 1), step::Set(CBorderGuideDlg::IDC_LENGTH, L"900")},
         1,
         900,
         0,
         true,
         0,
         0},
    };
    for (const auto& row : rows) {
        // A new wizard opens on the sheet the last one ended with, so each row has to choose its
        // sheet as its first step.
        CBorderGuideDlg guide;
        ui::ClearScriptErrors();
        // Steps left unread when a refusal closed the wizard early are dropped here and do not
        // reach the next row.
        platform::Interaction::Instance().Reset();
        for (const std::wstring& s : row.steps)
            if (!s.empty()) platform::Interaction::Instance().Push(s);
        // A refused step closes the wizard by itself; only rows without one need a cancel to end
        // the modal loop.
        if (row.errors == 0) platform::Interaction::Instance().Push(L"cancel");
        EXPECT_EQ(guide.DoModal(), IDCANCEL) << row.steps[0];
        EXPECT_EQ(ui::ScriptErrors().size(), row.errors) << row.steps[1];
        EXPECT_EQ(guide.Current().sheet, row.sheet) << row.steps[1];
        EXPECT_DOUBLE_EQ(guide.Current().length, row.length) << row.steps[1];
        EXPECT_EQ(guide.Current().placement, row.placement) << row.steps[1];
        EXPECT_EQ(guide.Current().ruler, row.ruler) << row.steps[1];
        EXPECT_EQ(guide.Current().style, row.style) << row.steps[1];
        ui::ClearScriptErrors();
        // Cancel wrote the file back as it was.
        EXPECT_EQ(suitetest::ReadBytes(kSettings), m_original) << row.steps[1];
    }
}

TEST_F(BorderGuideTest, TheTypedNameIsTheStylesName) {
    // The frame cannot be saved without its title block drawing, and DoModal returns IDOK only for
    // a saved frame here.
    FrameDrawing(L"T:\\Road\\Using\\vrtq_0.dwg");
    CBorderGuideDlg guide;
    platform::Interaction::Instance().Reset();
    for (const std::wstring& s : {step::Set(CBorderGuideDlg::IDC_NAME, L" 新图框 "), std::wstring(L"ok")})
        platform::Interaction::Instance().Push(s);
    EXPECT_EQ(guide.DoModal(), IDOK);
    // The blanks around the typed name are trimmed before it becomes the style's name and its
    // catalogue entry.
    EXPECT_EQ(guide.m_strName, L"新图框");
    EXPECT_TRUE(guide.m_bSaved);
    EXPECT_EQ(Entries(3), (std::vector<std::wstring>{L"Std3:0", L"新图框:1"}));
}

// The live entities of the drawing's model space.
int ModelSpaceEntities(AcDbDatabase* db) {
    return static_cast<int>(suitetest::Entities(db).size());
}

TEST_F(BorderGuideTest, ThePreviewShowsTheFrameAsPartsFittedToTheView) {
    // Without its title block drawing the frame cannot be drawn: an empty preview.
    EXPECT_EQ(m_guide.PreviewEntityCount(), 0);
    EXPECT_TRUE(m_guide.PreviewExtents().isEmpty());

    FrameDrawing(L"T:\\Road\\Using\\vrtq_0.dwg");
    const int before = ModelSpaceEntities(Db());
    // The changes add up on one wizard, so kPortrait first sets the factor back to 0; otherwise it
    // would turn the lengthened sheet.
    enum Change { kAsItIs, kLengthened, kPortrait };
    const struct {
        Change change;
        // 420 by 297 and 297 by 420 count as about as wide as tall, while the lengthened 630 by
        // 297, over twice as wide, does not.
        bool smaller; // a frame about as wide as tall is shown at 0.9
    } rows[] = {{kAsItIs, true}, {kLengthened, false}, {kPortrait, true}};
    for (const auto& row : rows) {
        if (row.change == kLengthened) m_guide.OnFactorChanged(1);
        if (row.change == kPortrait) {
            m_guide.OnFactorChanged(0);
            m_guide.OnPlacementChanged(1);
        }
        m_guide.RefreshPreview();
        ASSERT_GT(m_guide.PreviewEntityCount(), 0) << row.change;
        AcDbExtents drawn;
        bool titleBlockLine = false;
        // The preview must hold loose parts: no block references, and no entity that belongs to a
        // database. Their joint extents are gathered on the way as the base of the expected view.
        for (int i = 0; i < m_guide.PreviewEntityCount(); ++i) {
            AcDbEntity* entity = m_guide.PreviewEntity(i);
            EXPECT_EQ(AcDbBlockReference::cast(entity), nullptr) << row.change;
            EXPECT_EQ(entity->database(), nullptr) << row.change;
            titleBlockLine |= AcDbLine::cast(entity) != nullptr;
            AcDbExtents one;
            if (entity->getGeomExtents(one) == Acad::eOk) drawn.addExt(one);
        }
        EXPECT_TRUE(titleBlockLine) << row.change; // the title block's own line
        // The view adds about 0.035 on each side of the drawn extents.
        const double margin = 0.05 * std::sqrt(0.5);
        AcGePoint3d low = drawn.minPoint() - AcGeVector3d(margin, margin, 0);
        AcGePoint3d high = drawn.maxPoint() + AcGeVector3d(margin, margin, 0);
        // The box shrinks about its own centre: with the margins, 420 becomes about 420.07 and
        // then 378.06 wide, and the centre stays put.
        if (row.smaller) {
            const AcGePoint3d centre = low + (high - low) / 2;
            low = centre + (low - centre) * 0.9;
            high = centre + (high - centre) * 0.9;
        }
        EXPECT_TRUE(m_guide.PreviewExtents().minPoint().isEqualTo(low, kSame)) << row.change;
        EXPECT_TRUE(m_guide.PreviewExtents().maxPoint().isEqualTo(high, kSame)) << row.change;
        // The page box drawn on the way is gone from the drawing.
        EXPECT_EQ(ModelSpaceEntities(Db()), before) << row.change;
    }
}

TEST_F(BorderGuideTest, InsertOncePlacesTheFrameAsAnAnonymousBlock) {
    FrameDrawing(L"T:\\Road\\Using\\vrtq_0.dwg");
    m_guide.RefreshPreview();
    // The count of loose preview parts is the yardstick for the block: it must contain just as
    // many entities.
    const int parts = m_guide.PreviewEntityCount();
    ASSERT_GT(parts, 0);
    Answers({At(kE, kN)});
    m_guide.OnInsertOnce();
    EXPECT_TRUE(Shown(L"请图框选择插入点:"));

    int references = 0;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& reference) {
        ++references;
        EXPECT_TRUE(reference.position().isEqualTo(AcGePoint3d(kE, kN, 0), kSame));
        AcDbBlockTableRecord* block = nullptr;
        EXPECT_EQ(acdbOpenObject(block, reference.blockTableRecord(), AcDb::kForRead), Acad::eOk);
        if (block == nullptr) return;
        const wchar_t* name = nullptr;
        block->getName(name);
        // The name is copied while the record is open, because getName hands out a pointer into
        // the record.
        const std::wstring blockName = name;
        // rfind with position 0 tests for a prefix; anonymous blocks are named *U with a number
        // after it.
        EXPECT_EQ(blockName.rfind(L"*U", 0), 0u);
        // With the block's origin at zero, the reference's position alone decides where the frame
        // lands.
        EXPECT_TRUE(block->origin().isEqualTo(AcGePoint3d::kOrigin, kSame));
        block->close();
        const suitetest::EntityFilter inside = suitetest::EntityFilter().Block(blockName.c_str());
        EXPECT_EQ(static_cast<int>(suitetest::Entities(Db(), inside).size()), parts);
        // The title block inside the frame must have been broken into its parts as well, so
        // nothing is nested.
        EXPECT_TRUE(
            suitetest::Entities(Db(), suitetest::EntityFilter(inside).Kind(AcDbBlockReference::desc()))
                .empty());
    });
    // The checks in the loop run only if a reference is found, so the count has to be asserted
    // too.
    EXPECT_EQ(references, 1);
}

} // namespace
