// The plan curve data dialog: stake code checks, reading by file kind, the
// tree and grid of the units, saving and drawing with the road's stakes.
#include "routetest.h"
#include "testkit/dialogsteps.h"

#include "routeplan/alignment/pmdxdlg.h"

#include "roadcore/curves/curvedata.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "base/codepage.h"
#include "base/hostconst.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ui/driver.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace step = suitetest::step;

// An IP file of the suite: a basic curve (R 300, spirals 50) at the IP
// (500400, 3000000) between two straights, at survey coordinates.
constexpr const wchar_t* kIpFile = L"VORL80&K\r\n-1 3000000 500000 1000\r\n"
                                   L"1 3000000 500400 100000000 50 300 50 100000000\r\n"
                                   L"-2 3000400 500400\r\n";

// Hands the opened dialog to the test as a live object. When the session's window is a CpmzddxDLG
// and onOpen is set, the callback runs inside DoModal. Any other window, or an empty onOpen, goes
// to the scripted base driver.
class PmDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CpmzddxDLG*>(session.window); dialog != nullptr && onOpen) {
            onOpen(*dialog);
            // The callback may have ended the session itself, for example by a click, so escape is
            // sent only while it is still open. Without it the session would be left with no
            // result.
            if (!session.ended()) session.escape();
            return;
        }
        ScriptedDriver::RunModal(session);
    }
    std::function<void(CpmzddxDLG&)> onOpen;
};

// Installs the driver, a drawing with layer "AXIS" and helpers for running the dialog and looking
// at what it left behind. A test scripts its answers, passes a body to Run and then checks the
// transcript, the files or the drawing.
class PmdxdlgTest : public routetest::RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        ui::SetDriver(&m_driver);
        KV::CreateLayer(L"AXIS", L"CONTINUOUS", 1, false);
    }
    void TearDown() override {
        // The driver is a member of the fixture, so its pointer is withdrawn before the fixture
        // goes away.
        ui::SetDriver(nullptr);
        RouteTest::TearDown();
    }
    // The body runs during DoModal and not after it, so it may capture the test's locals by
    // reference. An empty body leaves the modal run to the scripted base driver.
    INT_PTR Run(std::function<void(CpmzddxDLG&)> body, const wchar_t* path = nullptr) {
        m_driver.onOpen = std::move(body);
        CpmzddxDLG dialog(path, nullptr);
        const INT_PTR result = dialog.DoModal();
        // Dropped at once, because the body may hold references to locals of the calling test.
        m_driver.onOpen = nullptr;
        return result;
    }
    // A part of a transcript line is enough, so tests can look for a message without its
    // surrounding text.
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    // Puts the built stake database into the project, replacing one already there. SUITE_BUILD_DIR
    // must be set. The function returns void because ASSERT_NE can only be used in such a
    // function.
    static void Roads() {
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                                   Native(L"T:\\Prj\\kv_stkcd.mdb"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Counts the entities on layer "AXIS" that carry extended data of the application: -3 opens
    // the xdata part of the filter and 1001 names the application. A selection that finds nothing
    // counts as 0.
    static int Staked(const wchar_t* app) {
        modulekit::RbChain filter(acutBuildList(8, L"AXIS", -3, 1001, app, 0));
        Tarvel::CAcSelSet set;
        return set.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected ? static_cast<int>(set.length())
                                                                           : 0;
    }
    PmDriver m_driver;
};

TEST_F(PmdxdlgTest, StakeCodesAreLettersAndDigitsOrSafeChineseTexts) {
    // The longest code that passes. One more letter makes 51, which is refused.
    const std::wstring fifty(50, L'A');
    const struct {
        const char* label;
        bool chinese;
        std::wstring code;
        bool passes;
    } rows[] = {
        {"50 letters", false, fifty, true},          {"51 letters", false, fifty + L"B", false},
        {"digits and letters", false, L"K2a", true}, {"Chinese off", false, L"主线", false},
        {"Chinese on", true, L"主线K1", true},       {"slash", true, L"a/b", false},
        {"backslash", true, L"a\\b", false},         {"wildcard", true, L"a*b", false},
        {"question mark", true, L"a?b", false},      {"parent folder", true, L"a..b", false},
        {"control character", true, L"a\tb", false}, {"51 Chinese", true, std::wstring(51, L'路'), false},
    };
    Run([&](CpmzddxDLG& dialog) {
        // CheckStakeCode returns the message to show, so an empty text means the code passes. The
        // flag is set before each check because the same text, such as "主线", is judged differently
        // with it on or off.
        for (const auto& row : rows) {
            dialog.m_bChineseCodes = row.chinese;
            EXPECT_EQ(dialog.CheckStakeCode(row.code.c_str()).IsEmpty(), row.passes) << row.label;
        }
        // The flag is still on from the last row here, so this is the length message in Chinese
        // mode.
        EXPECT_EQ(dialog.CheckStakeCode((fifty + L"B").c_str()), CString(L"桩号代号不能超过50字符! 请重输!"));
        dialog.m_bChineseCodes = false;
        EXPECT_EQ(dialog.CheckStakeCode(L"a-b"), CString(L"桩号代号只能由英文字母和数字组成! 请重输!"));
    });
}

TEST_F(PmdxdlgTest, FilesAreReadByTheirKindAndTheTreeHoldsTheUnits) {
    suitetest::WriteText(L"T:\\Prj\\K.tjd", kIpFile);
    suitetest::WriteText(L"T:\\Prj\\K.jd", kIpFile); // a ".jd" with the suite's header
    suitetest::WriteText(L"T:\\Prj\\K.txt", kIpFile);
    m_checkMessageBoxes = false;
    Script(L"OK\n");
    Run([](CpmzddxDLG& dialog) {
        for (const wchar_t* path : {L"T:\\Prj\\K.tjd", L"T:\\Prj\\K.jd"}) {
            ASSERT_TRUE(dialog.ReadFile(path)) << platform::WideToUtf8(path);
            CpmzddxDLG::Units units;
            dialog.CollectUnits(units);
            ASSERT_GE(units.GetSize(), 1) << platform::WideToUtf8(path);
            // One element with a nonzero nType in any unit is enough. A file read without its
            // curve would have none.
            bool curved = false;
            for (INT_PTR i = 0; i < units.GetSize(); ++i)
                for (INT_PTR j = 0; j < units[i].m_qxdyArr.GetSize(); ++j)
                    curved |= units[i].m_qxdyArr[j].nType != 0;
            EXPECT_TRUE(curved) << platform::WideToUtf8(path);
            // The code also equals the file's stem here. The saving test separates the two: it
            // reads source.tjd and still gets "K", the text after "&" in the header.
            EXPECT_EQ(dialog.m_strStakeCode, CString(L"K"));
            // The 1000 that ends the file's first point line, shown with three decimals.
            EXPECT_EQ(dialog.m_strStartStake, CString(L"1000.000"));
        }
        // Taken before the refused read, to be compared with the count after it.
        const int count = dialog.UnitCount();
        const HTREEITEM first = dialog.m_tree.GetChildItem(dialog.m_tree.GetRootItem());
        EXPECT_EQ(dialog.m_tree.GetItemText(first), CString(L"曲线1"));
        EXPECT_EQ(dialog.m_grid.FindItem(CpmzddxDLG::ID_STAKE_CODE)->GetValue(), CString(L"K"));
        // An unlisted kind keeps what the dialog holds.
        EXPECT_FALSE(dialog.ReadFile(L"T:\\Prj\\K.txt"));
        EXPECT_EQ(dialog.UnitCount(), count);
    });
    EXPECT_TRUE(Shown(L"不能正确读取文件!"));

    // The header is right but no point line follows, so the kind is accepted and the content
    // fails.
    suitetest::WriteText(L"T:\\Prj\\bad.tjd", L"VORL80&K\r\nnothing here\r\n");
    Script(L"OK\nOK\n"); // the reader's message, then the dialog's
    // With no body the path goes in through the constructor, and the failure comes back as the
    // result of DoModal.
    EXPECT_EQ(Run(nullptr, L"T:\\Prj\\bad.tjd"), CpmzddxDLG::kUnreadable);
}

TEST_F(PmdxdlgTest, GridChangesGoBackIntoTheUnitAndItsElements) {
    suitetest::WriteText(L"T:\\Prj\\K.tjd", kIpFile);
    Run([](CpmzddxDLG& dialog) {
        ASSERT_TRUE(dialog.ReadFile(L"T:\\Prj\\K.tjd"));
        // The unit with the arc.
        HTREEITEM item = dialog.m_tree.GetChildItem(dialog.m_tree.GetRootItem());
        int arc = -1;
        // The step moves to the next sibling only while no arc is found. Once arc is set, item
        // stays on its unit, so the code below can use both; a plain step would already have left
        // it.
        for (; item != nullptr && arc < 0; item = arc < 0 ? dialog.m_tree.GetNextSiblingItem(item) : item) {
            // The tree item's data is a pointer to the unit itself, so changes made through the
            // dialog can be read back through it.
            const auto* unit = reinterpret_cast<HhQx::CQxData*>(dialog.m_tree.GetItemData(item));
            for (INT_PTR j = 0; j < unit->m_qxdyArr.GetSize(); ++j)
                if (unit->m_qxdyArr[j].nType == 1) arc = static_cast<int>(j);
        }
        ASSERT_GE(arc, 0);
        // ApplyGridChange is given only a grid item and no unit, so the unit is made current and
        // its grid filled first.
        dialog.m_hCurrentUnit = item;
        dialog.FillGrid(item);
        // An element's grid item has the id kElementItemBase plus the element's index, and its
        // description ends in the same index: element 1 has "yL1".
        CXTPPropertyGridItem* length = dialog.m_grid.FindItem(CpmzddxDLG::kElementItemBase + arc);
        ASSERT_NE(length, nullptr);
        EXPECT_EQ(length->GetDescription(), CString(L"yL") + std::to_wstring(arc).c_str());
        const auto* unit = reinterpret_cast<HhQx::CQxData*>(dialog.m_tree.GetItemData(item));
        // Each row names the description's tag, the typed value and the field it must reach. With
        // arc 1, "yR1" and "250" must turn R1 from the file's 300 into 250. The word for infinite
        // becomes 100000000, the number that also stands in the IP file's radius columns.
        const struct {
            const char* label;
            std::wstring tag;
            const wchar_t* value;
            double HhQx::CQxdy::*field;
            double expected;
        } rows[] = {
            {"length", L"yL", L"123.5", &HhQx::CQxdy::L, 123.5},
            {"radius", L"yR", L"250", &HhQx::CQxdy::R1, 250.0},
            {"infinite radius", L"yR", L"无穷大", &HhQx::CQxdy::R1, 100000000.0},
        };
        for (const auto& row : rows) {
            CXTPPropertyGridItem probe(L"probe", row.value);
            probe.SetDescription((row.tag + std::to_wstring(arc)).c_str());
            dialog.ApplyGridChange(&probe);
            // Exact comparison is possible because 123.5, 250 and 100000000 have exact double
            // values.
            EXPECT_EQ(unit->m_qxdyArr[arc].*row.field, row.expected) << row.label;
        }
        // The blanks around the code must be gone once it is taken over.
        CXTPPropertyGridItem code(CpmzddxDLG::ID_STAKE_CODE, L"  K9 ");
        dialog.ApplyGridChange(&code);
        EXPECT_EQ(dialog.m_strStakeCode, CString(L"K9"));
    });
}

TEST_F(PmdxdlgTest, SavingDefaultsToAnIpFileRecordedInTheProject) {
    suitetest::WriteText(L"T:\\Prj\\source.tjd", kIpFile);
    // The name is given without an extension; the ".tjd" of the saved file must come from the
    // dialog.
    Script(L"file T:\\Prj\\road\n");
    Run([](CpmzddxDLG& dialog) {
        ASSERT_TRUE(dialog.ReadFile(L"T:\\Prj\\source.tjd"));
        // Cleared first, so that the true value after the click can only come from saving.
        dialog.m_bSaved = false;
        std::wstring error;
        ASSERT_TRUE(ui::ApplyStep(dialog, step::Click(CpmzddxDLG::IDC_SAVE), &error))
            << platform::WideToUtf8(error);
        EXPECT_TRUE(dialog.m_bSaved);
    });
    EXPECT_TRUE(std::filesystem::exists(Native(L"T:\\Prj\\road.tjd")));
    CString recorded;
    // The project's record is looked up by file kind and stake code, not by the name of the file
    // that was read.
    EXPECT_TRUE(CProjManager::GetFilePath(CProjManager::eTjd, L"K", recorded, false));
    EXPECT_EQ(recorded.CompareNoCase(L"T:\\Prj\\road.tjd"), 0) << platform::WideToUtf8(recorded.GetString());

    // The file read back holds the curves as saved.
    Run([](CpmzddxDLG& dialog) {
        ASSERT_TRUE(dialog.ReadFile(L"T:\\Prj\\road.tjd"));
        EXPECT_EQ(dialog.m_strStartStake, CString(L"1000.000"));
    });
}

TEST_F(PmdxdlgTest, DrawingDefinesStakesUnlessTheUserKeepsTheExistingRoad) {
    // The database must be in the project before drawing, since the definition of the road is read
    // back from it below.
    Roads();
    suitetest::WriteText(L"T:\\Prj\\K.tjd", kIpFile);
    m_checkMessageBoxes = false;
    AcDbObjectIdArray first;
    Run([&first](CpmzddxDLG& dialog) {
        ASSERT_TRUE(dialog.ReadFile(L"T:\\Prj\\K.tjd"));
        ASSERT_TRUE(dialog.DrawUnits(first));
    });
    ASSERT_GE(first.length(), 3);
    // Each drawn entity must carry the road's data, under the application name "DOZI_" plus the
    // stake code.
    EXPECT_EQ(Staked(L"DOZI_K"), first.length());
    DL::ConnectTokv_stkcd();
    CStringArray pairs;
    ASSERT_TRUE(DL::ReadStake_Mdb(pairs));
    DL::DisConnectkv_stkcd();
    bool listed = false;
    // The list is flat with two texts per road, so the codes stand at the even indexes.
    for (INT_PTR i = 0; i < pairs.GetSize(); i += 2)
        listed |= pairs[i] == L"K";
    EXPECT_TRUE(listed);

    // Drawn again, "N" at the question: the curves, no second definition.
    Script(L"N\n");
    AcDbObjectIdArray second;
    Run([&second](CpmzddxDLG& dialog) {
        ASSERT_TRUE(dialog.ReadFile(L"T:\\Prj\\K.tjd"));
        ASSERT_TRUE(dialog.DrawUnits(second));
    });
    EXPECT_EQ(second.length(), first.length());
    // The second set is drawn but carries no road data. Had it been defined again, the count would
    // be twice the first: 6 instead of 3, say.
    EXPECT_EQ(Staked(L"DOZI_K"), first.length());
}

TEST_F(PmdxdlgTest, SearchAlongALineWithoutStakesAsksForTheDirection) {
    // Two touching lines on "Axis": (500000, 3000000) → (500100, 3000000) → (500200, 3000050).
    const AcGePoint3d a(500000, 3000000, 0), b(500100, 3000000, 0), c(500200, 3000050, 0);
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}}) {
        auto* line = new AcDbLine(from, to);
        line->setLayer(L"AXIS");
        ASSERT_EQ(KV::addToCurrentSpace(line), Acad::eOk);
        line->close();
    }
    const struct {
        const char* label;
        const wchar_t* answer;
        bool reversed;
    } rows[] = {{"along the drawing", L"\n", false}, {"against it", L"S\n", true}};
    for (const auto& row : rows) {
        suitetest::CommandLineText();
        // The point lies in the middle of the first line. The second answer is either a bare
        // Enter, which keeps the drawn direction, or "S", which turns it round.
        Script(std::wstring(L"500050,3000000\n") + row.answer);
        Run([&row, a, c](CpmzddxDLG& dialog) {
            std::wstring error;
            ASSERT_TRUE(ui::ApplyStep(dialog, step::Click(CpmzddxDLG::IDC_SEARCH), &error))
                << platform::WideToUtf8(error);
            EXPECT_FALSE(dialog.m_bSaved) << row.label;
            CpmzddxDLG::Units units;
            dialog.CollectUnits(units);
            ASSERT_GT(units.GetSize(), 0) << row.label;
            const AcGePoint3d start = units[0].m_spt;
            // Reversed, the units must start at c, the far end of the second line. Only the first
            // line was picked, so this also shows that the search went on across the shared point
            // b.
            const AcGePoint3d expected = row.reversed ? c : a;
            EXPECT_LT(start.distanceTo(expected), 1e-6) << row.label;
            dialog.m_bSaved = true; // no question at the exit
        });
        EXPECT_NE(suitetest::CommandLineText().find(L"与图所示方向相反 S / <回车沿图所示方向>:"),
                  std::wstring::npos)
            << row.label;
    }
}

TEST_F(PmdxdlgTest, InvalidElementsAreMarkedAndNothingIsDrawn) {
    suitetest::WriteText(L"T:\\Prj\\K.tjd", kIpFile);
    m_checkMessageBoxes = false;
    Script(L"OK\n");
    Run([](CpmzddxDLG& dialog) {
        ASSERT_TRUE(dialog.ReadFile(L"T:\\Prj\\K.tjd"));
        const HTREEITEM unitItem = dialog.m_tree.GetChildItem(dialog.m_tree.GetRootItem());
        auto* unit = reinterpret_cast<HhQx::CQxData*>(dialog.m_tree.GetItemData(unitItem));
        ASSERT_GT(unit->m_qxdyArr.GetSize(), 0);
        // Written straight into the unit the tree points to, past the grid, so CheckUnits meets a
        // zero length.
        unit->m_qxdyArr[0].L = 0;
        HTREEITEM badUnit = nullptr, badElement = nullptr;
        EXPECT_FALSE(dialog.CheckUnits(badUnit, badElement));
        EXPECT_EQ(badUnit, unitItem);
        // Element items are children of their unit's item in element order, so element 0 is the
        // first child.
        EXPECT_EQ(badElement, dialog.m_tree.GetChildItem(unitItem));
        std::wstring error;
        // The click itself must succeed although the drawing is refused; the scripted "OK" answers
        // the message it brings up.
        ASSERT_TRUE(ui::ApplyStep(dialog, step::Click(CpmzddxDLG::IDC_DRAW), &error))
            << platform::WideToUtf8(error);
    });
    EXPECT_TRUE(Shown(L"标记的曲线数据不合法"));
    EXPECT_EQ(Staked(L"DOZI_K"), 0);
}

} // namespace
