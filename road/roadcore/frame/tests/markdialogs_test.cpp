// The mark library dialogs and the slide control, answered through the UI
// driver on mark libraries the tests write.
#include "frame_test.h"
#include "testkit/dialogsteps.h"

#include "roadcore/frame/blocklibrary.h"
#include "roadcore/frame/markdialogs.h"
#include "roadcore/frame/slide.h"

#include "dbframe/dbutil.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"
#include "ui/gdi.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace step = suitetest::step;

constexpr double kMarkDlgE = 500000.0, kMarkDlgN = 3000000.0;
const AcGeTol kMarkDlgSame; // the host's default tolerance

class MarkDialogsTest : public frametest::RoadTest {
protected:
    static constexpr const wchar_t* kLibrary = L"T:\\Home\\marks.dwg";
    static constexpr const wchar_t* kImport = L"T:\\Home\\import.dwg";
    // Picks of the mark's base point and window round the line drawn below.
    static constexpr const wchar_t* kPicks = L"500000,3000000\n499990,2999990\n500050,3000050";

    void SetUp() override {
        RoadTest::SetUp();
        Install();
        StartAppInfo();
        OpenProject();
    }
    static void Block(AcDbDatabase* db, const wchar_t* name, double size) {
        AcDbBlockTableRecord* record = nullptr;
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::createBlockRecord(name, record, id, db), Acad::eOk) << name;
        auto* line = new AcDbLine(AcGePoint3d(kMarkDlgE, kMarkDlgN, 0), AcGePoint3d(kMarkDlgE + size, kMarkDlgN + size / 2, 0));
        ASSERT_EQ(record->appendAcDbEntity(line), Acad::eOk);
        line->close();
        record->close();
    }
    // A drawing of the named blocks (a line each, of the given size) and,
    // when asked, one anonymous block; its anonymous block's name.
    static std::wstring Drawing(const wchar_t* path,
                                std::initializer_list<std::pair<const wchar_t*, double>> blocks,
                                bool anonymous = false) {
        auto db = std::make_unique<AcDbDatabase>(true, true);
        for (const auto& [name, size] : blocks)
            Block(db.get(), name, size);
        std::wstring anonymousName;
        if (anonymous) {
            AcDbBlockTableRecord* record = nullptr;
            AcDbObjectId id;
            EXPECT_EQ(Tarvel::createAnonymousBlock(record, id, db.get()), Acad::eOk);
            const wchar_t* name = nullptr;
            record->getName(name);
            anonymousName = name != nullptr ? name : L"";
            record->close();
        }
        EXPECT_EQ(db->saveAs(path), Acad::eOk);
        return anonymousName;
    }
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(MarkDialogsTest, TheChooserSelectsTheCurrentMarkWithoutCaseAndGivesTheChosenOne) {
    Drawing(kLibrary, {{L"Arrow", 10}, {L"Tree", 4}});
    const struct {
        const wchar_t* current;
        std::wstring script;
        bool chosen;
        const wchar_t* name;
    } cases[] = {
        {L" tree ", L"ok", true, L"Tree"},
        {L"Bench", L"ok", true, L"Arrow"}, // not in the library: the first
        {L"Arrow", step::DblClick(CSelectUnitMarkDlg::IDC_LIST, 1), true, L"Tree"},
        {L"Arrow", step::Lines({step::Choose(CSelectUnitMarkDlg::IDC_LIST, 1), L"cancel"}), false, L"Arrow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Script(c.script);
        CString library = kLibrary, name = c.current;
        EXPECT_EQ(BlockPub::ShowSelectBlockDlg(library, name), c.chosen);
        EXPECT_EQ(name, c.chosen ? CString(c.name) : CString(c.current));
        EXPECT_EQ(library, kLibrary);
    }
}

TEST_F(MarkDialogsTest, ThePreviewFramesTheSelectedMark) {
    Drawing(kLibrary, {{L"Arrow", 10}, {L"Tree", 4}});
    Script(step::Lines({step::Choose(CSelectUnitMarkDlg::IDC_LIST, 1), L"ok"}));
    CSelectUnitMarkDlg dialog;
    dialog.m_strLibPath = kLibrary;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The preview's box is the last mark shown: Tree's line.
    EXPECT_TRUE(dialog.m_preview.extents.minPoint().isEqualTo(AcGePoint3d(kMarkDlgE, kMarkDlgN, 0), kMarkDlgSame));
    EXPECT_TRUE(dialog.m_preview.extents.maxPoint().isEqualTo(AcGePoint3d(kMarkDlgE + 4, kMarkDlgN + 2, 0), kMarkDlgSame));
    EXPECT_EQ(dialog.m_pDb, nullptr) << "the side database goes with the window";
}

TEST_F(MarkDialogsTest, ImportCopiesNewMarksAndNamesTheDuplicatesAndAnonymousOnes) {
    Drawing(kLibrary, {{L"Arrow", 10}});
    const std::wstring anonymous = Drawing(kImport, {{L"arrow", 6}, {L"Bench", 3}}, true);
    ASSERT_FALSE(anonymous.empty());
    // The import lists arrow, Bench, then the anonymous block.
    Script(std::wstring(step::Lines({step::Click(CSelectUnitMarkDlg::IDC_IMPORT),
                                     step::Click(CImportMarkDlg::IDC_BROWSE), L"file "})) +
           kImport +
           step::Lines({L"", L"check 262 0", L"check 262 1", L"check 262 2", L"ok", L"OK",
                        step::Choose(CSelectUnitMarkDlg::IDC_LIST, 1), L"ok"}));
    CString library = kLibrary, name = L"Arrow";
    ASSERT_TRUE(BlockPub::ShowSelectBlockDlg(library, name));
    EXPECT_EQ(name, L"Bench") << "the new mark is listed";
    EXPECT_TRUE(BlockPub::IsBlockExist(kLibrary, L"Bench")) << "and saved in the library";
    EXPECT_TRUE(Shown(L"存在重复的块:\narrow\n\n以下匿名块不能导入:\n" + anonymous));
}

TEST_F(MarkDialogsTest, ImportingOnlyAnonymousMarksLeavesTheLibraryUntouched) {
    Drawing(kLibrary, {{L"Arrow", 10}});
    const std::wstring anonymous = Drawing(kImport, {}, true);
    const std::string before = suitetest::ReadBytes(kLibrary);
    Script(std::wstring(step::Lines({step::Click(CSelectUnitMarkDlg::IDC_IMPORT),
                                     step::Click(CImportMarkDlg::IDC_BROWSE), L"file "})) +
           kImport + L"\ncheck 262 0\nok\nOK\ncancel");
    CString library = kLibrary, name = L"Arrow";
    EXPECT_FALSE(BlockPub::ShowSelectBlockDlg(library, name));
    EXPECT_EQ(suitetest::ReadBytes(kLibrary), before);
    EXPECT_TRUE(Shown(L"以下匿名块不能导入:\n" + anonymous));
    EXPECT_FALSE(Shown(L"存在重复的块"));
}

TEST_F(MarkDialogsTest, ANewMarkIsMadeFromPicksAfterATakenNameIsAskedAgain) {
    Drawing(kLibrary, {{L"Arrow", 10}});
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(
                  new AcDbLine(AcGePoint3d(kMarkDlgE + 1, kMarkDlgN + 1, 0), AcGePoint3d(kMarkDlgE + 5, kMarkDlgN + 40, 0)), id, Db()),
              Acad::eOk);
    Script(std::wstring(step::Lines({step::Click(CSelectUnitMarkDlg::IDC_ADD), L"set 268 arrow", L"ok", L"OK",
                                     L"set 268 Seat", L"ok"}) +
                        L"\n") +
           kPicks + L"\nok");
    CString library = kLibrary, name = L"Arrow";
    ASSERT_TRUE(BlockPub::ShowSelectBlockDlg(library, name));
    EXPECT_EQ(name, L"Seat") << "the new mark is selected";
    EXPECT_TRUE(Shown(L"图块名称与已有图块重名，请重新输入！"));
    EXPECT_TRUE(BlockPub::IsBlockExist(kLibrary, L"Seat"));
    EXPECT_FALSE(BlockPub::IsBlockExist(Db(), L"Seat")) << "made in the library, not the drawing";
    // The library keeps the block and no reference of it.
    AcDbDatabase saved(false, true);
    ASSERT_EQ(saved.readDwgFile(kLibrary), Acad::eOk);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(saved.getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead), Acad::eOk);
    table->close();
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    int references = 0;
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        references += AcDbBlockReference::cast(entity) != nullptr ? 1 : 0;
        entity->close();
    }
    delete it;
    space->close();
    EXPECT_EQ(references, 0);
}

TEST_F(MarkDialogsTest, TheImportRemembersItsFileAndDropsOneThatIsGone) {
    Drawing(kImport, {{L"Bench", 3}, {L"Lamp", 2}});
    Script(std::wstring(step::Lines({step::Click(CImportMarkDlg::IDC_BROWSE), L"file "})) + kImport +
           L"\ncheck 262 1\nok");
    {
        CImportMarkDlg dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        ASSERT_EQ(dialog.m_arrNames.GetSize(), 1);
        EXPECT_EQ(dialog.m_arrNames[0], L"Lamp");
    }
    Script(L"check 262 0\nok");
    {
        CImportMarkDlg dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_strFileName, kImport) << "the file of the last time";
        ASSERT_EQ(dialog.m_arrNames.GetSize(), 1);
        EXPECT_EQ(dialog.m_arrNames[0], L"Bench");
    }
    std::filesystem::remove(suitetest::Native(kImport));
    Script(L"ok");
    {
        CImportMarkDlg dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(dialog.m_strFileName.IsEmpty());
        EXPECT_EQ(dialog.m_arrNames.GetSize(), 0);
    }
}

TEST_F(MarkDialogsTest, TheSlideShowsItsFileOrTheInstallationsEmptySlide) {
    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, L"SlideHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
    CSlide slide;
    ASSERT_TRUE(slide.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{0, 0, 100, 80}, &parent, 299));
    slide.SetFileName(L"");
    EXPECT_TRUE(slide.GetSlideName().IsEmpty()) << "no empty slide installed: nothing shown";
    const std::wstring empty = std::wstring(kInstall) + L"\\Commres\\Image\\empty.sld";
    suitetest::WriteText(empty, L"");
    slide.SetFileName(nullptr);
    EXPECT_EQ(slide.GetSlideName(), empty.c_str());
    EXPECT_TRUE(slide.GetFileName().IsEmpty()) << "the control keeps the path it was given";
    slide.SetFileName(L"T:\\Home\\a.sld");
    EXPECT_EQ(slide.GetFileName(), L"T:\\Home\\a.sld");
    EXPECT_EQ(slide.GetSlideName(), L"T:\\Home\\a.sld");

    slide.SetBkColor(RGB(0, 0, 255));
    ui::ClearPaintLog(slide.m_hWnd);
    slide.SendMessage(WM_PAINT);
    const std::vector<std::wstring> log = ui::PaintLog(slide.m_hWnd);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find(L"#0000FF"), std::wstring::npos) << log.front();
    slide.SetEnabled(false);
    EXPECT_FALSE(slide.GetEnabled());
    slide.SetEnabled(true);
    EXPECT_TRUE(slide.GetEnabled());
    // Dialogs make the control by its class name.
    CRuntimeClass* byName = CRuntimeClass::FromName("CSlide");
    ASSERT_NE(byName, nullptr);
    std::unique_ptr<CObject> made(byName->CreateObject());
    EXPECT_NE(dynamic_cast<CSlide*>(made.get()), nullptr);
    parent.DestroyWindow();
}

} // namespace
