// The new profile drawing dialog: opening with and without the road and its
// files, the settings file question, the kept settings, the file grid's
// rows, the hand-over to the drawing job and its refusals, the stake file
// and the band table button, by the UI driver on a dialog made as the
// shell's entries make it.
#include "gradetest.h"

#include "gradeworks/zdmdlg/fontstyledlg.h"
#include "gradeworks/zdmdlg/zdmdrawnewdlg.h"

#include "roadstore/projmanager.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"
#include "testkit/install.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using NewDlg = CZdmDrawNewDlg;

// The band table file that the dialog takes its band rows from, both on opening and after
// OnBandTable. Tests change the table by rewriting this file, so WriteBands has to come before
// Run.
constexpr const wchar_t* kNewDlgBands = L"T:\\Road\\sys\\kvvrzdbt.dat";

// Fixture that drives the modal dialog from a queue of scripted answers. A test prepares roads and
// files, then calls Run, whose callback works on the open dialog. Since the callback is a lambda,
// a failed ASSERT in it leaves the lambda and not the test.
class ZdmDrawNewDlgTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        UseLayerStandardAndUserSettings();
        StakeSettings(50);
        // The suite's sheet borders, which give the sheet sizes.
        ASSERT_TRUE(suitetest::InstallPart(L"T:\\Road", L"Commres\\Dat"));
        // Answers left queued by an earlier test would otherwise be taken by this one's first
        // question.
        platform::Interaction::Instance().Reset();
        WriteBands(L"");
        // The driver is registered by address, so TearDown has to take it out again before the
        // fixture and its m_driver are destroyed.
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        // The band table hook outlives a test that sets it, so it is cleared here for all of them,
        // including those that never touched it.
        gradeworks::SetBandTableDialog(nullptr);
        GradeTest::TearDown();
    }
    // The band table with a header 40 mm wide, a stake band and the extra
    // band lines.
    static void WriteBands(const std::wstring& extra) {
        // The first number of a band line is its code: 16 brings gutter file rows and 18 the
        // subgrade ones, while the 6 written here brings neither. The extra lines follow a
        // finished line, and each has to end with its own line break.
        suitetest::WriteText(kNewDlgBands, L"40 3 0 1 1 0 20 1 12 0\r\n6 10 3 桩号 桩号 1\r\n" + extra);
    }
    // Road R1 with its ground points from 0 to 600 and its design grade
    // points from 100 to 500.
    void RoadWithFiles() {
        // The road has to exist before file paths can be set for it. The ground range is wider
        // than the design range on purpose, so a test can tell which of the two a value came from.
        // A failed ASSERT here ends this helper alone, and the calling test goes on.
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"0 100\r\n200 102\r\n400 101\r\n600 103\r\n");
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgz, L"R1", L"T:\\Prj\\R1.bgz"));
        // A design line holds stake, elevation and an optional radius: 300 104 3000 is a grade
        // point at stake 300, elevation 104, with radius 3000.
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"100 100\r\n300 104 3000\r\n500 101\r\n");
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"R1", L"T:\\Prj\\R1.bgs"));
    }
    // The dialog run, the action once it is open, then the steps; true when
    // it was shown. A dialog still open at the end is cancelled.
    bool Run(const std::function<void(NewDlg&)>& onOpen, const std::wstring& script = L"",
             const wchar_t* openPath = nullptr) {
        platform::Interaction& steps = platform::Interaction::Instance();
        steps.PushLines(script);
        // Queued behind the script, so it is reached once the script's own answers are used up,
        // and DoModal then returns instead of waiting for an answer.
        steps.Push(L"cancel");
        NewDlg dialog;
        if (openPath != nullptr) {
            dialog.m_bOpenedFromFile = true;
            dialog.m_strOpenPath = openPath;
        }
        bool opened = false;
        // The lambda refers to locals of this call and is good only until Run returns. Each Run
        // puts its own in place before DoModal.
        m_driver.onOpen = [&](NewDlg& open) {
            opened = true;
            onOpen(open);
        };
        dialog.DoModal();
        // When the dialog never opened, the closing cancel is still queued and would answer the
        // first question of the next Run in the same test. It is dropped only when it is the last
        // step left, so unused script answers stay in the queue.
        if (steps.Pending() == 1 && steps.Peek() == std::wstring(L"cancel")) steps.Next(L"dialog");
        // Copied out because the dialog is destroyed on return.
        m_status = dialog.m_nOpenStatus;
        return opened;
    }
    // Finds a category by its exact caption and gives nullptr when the grid has none, as happens
    // for rows that depend on the band table.
    static CXTPPropertyGridItem* Category(NewDlg& dialog, const wchar_t* caption) {
        for (int i = 0; i < dialog.m_FileGrid.GetCategoryCount(); ++i)
            if (dialog.m_FileGrid.GetCategory(i)->GetCaption() == caption) return dialog.m_FileGrid.GetCategory(i);
        return nullptr;
    }
    // A null category gives an empty list, so Captions(Category(...)) on a missing category fails
    // as a plain comparison and does not crash.
    static std::vector<CString> Captions(CXTPPropertyGridItem* category) {
        std::vector<CString> captions;
        for (int i = 0; category != nullptr && i < category->GetChildCount(); ++i)
            captions.push_back(category->GetChild(i)->GetCaption());
        return captions;
    }
    // Reads the row data and not the list control, whose item count has to be checked on its own.
    static std::vector<CString> Stakes(const NewDlg& dialog) {
        std::vector<CString> stakes;
        for (const gradeworks::ZdmStakeRow& row : dialog.m_Rows)
            stakes.push_back(row.stake);
        return stakes;
    }
    suitetest::OnOpenDriver<NewDlg> m_driver;
    int m_status = 0;
};

// MakeRoads is not called, so there is no main road. The dialog still opens, with its default
// scale and no stake rows; the ok answers the message box and the cancel from Run closes the
// dialog.
TEST_F(ZdmDrawNewDlgTest, WithoutAMainRoadItSaysSoAndListsNoKinds) {
    EXPECT_TRUE(Run(
        [](NewDlg& dialog) {
            EXPECT_TRUE(dialog.m_bNoMainStake);
            EXPECT_EQ(dialog.m_bPlanDimStakes, 0);
            EXPECT_TRUE(dialog.m_Rows.empty());
            EXPECT_EQ(dialog.m_XScale_Edit, 1000);
        },
        L"ok"));
    EXPECT_TRUE(Shown(L"主桩号定义信息被破坏，提取主桩号代号失败!"));
}

// The road exists but has no files. Both complaints are joined into one text, so a single ok is
// enough.
TEST_F(ZdmDrawNewDlgTest, MissingGroundAndDesignFilesAreNamedInOneBox) {
    MakeRoads();
    EXPECT_TRUE(Run([](NewDlg& dialog) { EXPECT_TRUE(dialog.m_strGroundFile.IsEmpty()); }, L"ok"));
    EXPECT_TRUE(Shown(L"自然标高文件不存在;设计标高文件不存在;"));
}

TEST_F(ZdmDrawNewDlgTest, DefaultsAndTheKeptSettings) {
    RoadWithFiles();
    EXPECT_TRUE(Run([](NewDlg& dialog) {
        EXPECT_EQ(dialog.m_nBZTF_Cmb, 3);
        EXPECT_EQ(dialog.m_XScale_Edit, 1000);
        EXPECT_EQ(dialog.m_YScale_Edit, 100);
        EXPECT_EQ(dialog.m_nXMove_Edit, 5);
        EXPECT_EQ(dialog.m_YMove_Edit, 5);
        EXPECT_EQ(dialog.m_bHWG_Check, 1);
        EXPECT_DOUBLE_EQ(dialog.m_dJGCHD_Edit, 0.46);
        // The range comes from the ground file, 0 to 600, and not from the design file's 100 to
        // 500.
        EXPECT_EQ(dialog.m_strRangeFrom, L"0");
        EXPECT_EQ(dialog.m_strRangeTo, L"600");
        dialog.SaveDialogSettings();
        CString text;
        ASSERT_TRUE(dialog.GetDialogData(L"m_dJGCHD_Edit", text));
        EXPECT_EQ(text, L"0.46");
        ASSERT_TRUE(dialog.GetDialogData(L"m_dRuleGrad", text));
        EXPECT_EQ(text, L"1");
    }));
}

// The length is measured on paper, so the drawing scale must not change it: 283 comes out at 1000,
// 2000 and 500 alike, and also whether the last argument is 0 or 420.
TEST_F(ZdmDrawNewDlgTest, DefaultSheetLengthIsPaperMillimetresAtEveryDrawingScale) {
    for (int scale : {1000, 2000, 500}) {
        ASSERT_TRUE(DL::SetDrawingScale(scale));
        EXPECT_EQ(NewDlg::CalcDefaultSheetLength(3, 5, 0), 283) << scale;
        EXPECT_EQ(NewDlg::CalcDefaultSheetLength(3, 5, 420), 283) << scale;
    }
}

TEST_F(ZdmDrawNewDlgTest, SettingsFileQuestion) {
    RoadWithFiles();
    suitetest::WriteText(L"T:\\Prj\\R1.zdm", L"; nothing but a comment\r\n");
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eZdm, L"R1", L"T:\\Prj\\R1.zdm"));
    // This cancel answers the settings file question, so the dialog is not shown and the callback
    // does not run. The second cancel, queued by Run, is removed there.
    EXPECT_FALSE(Run([](NewDlg&) {}, L"cancel"));
    // A file without any settings is reported on the command line, yet the dialog opens with its
    // defaults.
    EXPECT_TRUE(Run([](NewDlg& dialog) { EXPECT_EQ(dialog.m_XScale_Edit, 1000); }, L"yes"));
    EXPECT_TRUE(Printed().find(L"初始话对话框失败") != std::wstring::npos);
}

// A dialog opened on a given path treats a failed read differently from the settings file
// question: it does not show at all and leaves status -1. The script is empty because no question
// is expected on this way in.
TEST_F(ZdmDrawNewDlgTest, AnUnreadableFileFromTheProjectPaneClosesTheDialog) {
    RoadWithFiles();
    EXPECT_FALSE(Run([](NewDlg&) {}, L"", L"T:\\Prj\\none.zdm"));
    EXPECT_EQ(m_status, -1);
    // The upper case extension has to be accepted too. The scale of 2000 differs from the default
    // 1000, which proves that the file was read.
    suitetest::WriteText(L"T:\\Prj\\x.ZDM", L"[绘图参数开始]\r\n横向比例(1:n)=2000\r\n[绘图参数结束]\r\n");
    EXPECT_TRUE(Run([](NewDlg& dialog) { EXPECT_EQ(dialog.m_XScale_Edit, 2000); }, L"", L"T:\\Prj\\x.ZDM"));
    EXPECT_EQ(m_status, 0);
}

TEST_F(ZdmDrawNewDlgTest, ElevationFileRowsAreAddedDeletedAndRenumbered) {
    RoadWithFiles();
    EXPECT_TRUE(Run([](NewDlg& dialog) {
        CXTPPropertyGridItem* ground = Category(dialog, L"自然标高文件");
        ASSERT_NE(ground, nullptr);
        // The only row stays.
        ground->GetChild(0)->Select();
        dialog.OnDeleteFile();
        EXPECT_EQ(Captions(ground), (std::vector<CString>{L"文件1"}));
        // Adding and deleting act on the selected grid item. With the category itself selected,
        // two calls in a row append file 2 and file 3.
        ground->Select();
        dialog.OnAddFile();
        dialog.OnAddFile();
        EXPECT_EQ(Captions(ground), (std::vector<CString>{L"文件1", L"文件2", L"文件3"}));
        // The value marks the third row. After the second row is deleted it has to turn up at
        // index 1 under the caption for file 2, which shows that captions are renumbered by
        // position while values stay with their rows.
        ground->GetChild(2)->SetValue(L"T:\\Prj\\c.bgz");
        ground->GetChild(1)->Select();
        dialog.OnDeleteFile();
        EXPECT_EQ(Captions(ground), (std::vector<CString>{L"文件1", L"文件2"}));
        EXPECT_EQ(ground->GetChild(1)->GetValue(), L"T:\\Prj\\c.bgz");
        // A second row's file is not the main file.
        EXPECT_EQ(dialog.m_strGroundFile, L"T:\\Prj\\R1.bgz");
        // The optional rows take no file rows.
        CXTPPropertyGridItem* optional = Category(dialog, L"可选文件");
        ASSERT_NE(optional, nullptr);
        optional->GetChild(0)->Select();
        dialog.OnAddFile();
        EXPECT_EQ(Captions(optional), (std::vector<CString>{L"超高图文件", L"Tarvel交点文件", L"纵断综合数据文件"}));
    }));
}

TEST_F(ZdmDrawNewDlgTest, GutterAndSubgradeRowsFollowTheBandCodes) {
    RoadWithFiles();
    // The second line has a changed first name but still code 16, so the row must come from the
    // code and not from that name. The captions are taken from the second name.
    WriteBands(L"16 10 3 锯齿形街沟 左侧街沟 0\r\n16 10 3 手改名称 右侧街沟 0\r\n");
    EXPECT_TRUE(Run([](NewDlg& dialog) {
        EXPECT_EQ(Captions(Category(dialog, L"锯齿形街沟文件")), (std::vector<CString>{L"左侧街沟", L"右侧街沟"}));
        EXPECT_FALSE(dialog.m_bHasSubgradeBand);
        EXPECT_EQ(Category(dialog, L"可选文件")->GetChildCount(), 3);
    }));
    // Code 18 adds three rows, for cross section, superelevation and widening, behind the three
    // optional rows that are there anyway.
    WriteBands(L"18 10 3 路基高程 路基高程 0\r\n");
    EXPECT_TRUE(Run([](NewDlg& dialog) {
        EXPECT_TRUE(dialog.m_bHasSubgradeBand);
        EXPECT_EQ(Captions(Category(dialog, L"可选文件")),
                  (std::vector<CString>{L"超高图文件", L"Tarvel交点文件", L"纵断综合数据文件", L"横断面文件", L"超高文件",
                                        L"加宽文件"}));
    }));
}

TEST_F(ZdmDrawNewDlgTest, HandOverConvertsTheSheetLengthAtTheHorizontalScale) {
    RoadWithFiles();
    EXPECT_TRUE(Run([](NewDlg& dialog) {
        dialog.m_nFTCD_Edit = 283;
        // The design data runs from 100 to 500, so 50 and 550 fall out and three of the five rows
        // reach the job.
        dialog.m_Rows = {{L"50", L"前"}, {L"100", L"起"}, {L"300", L""}, {L"500", L"止"}, {L"550", L""}};
        dialog.ShowRows();
        // 200.000 and 200.0004 differ by less than a rounding step and become one cross stake.
        dialog.m_StakeList.m_CrossStakes = {L"200.000", L"200.0004", L"400.000"};
        for (int scale : {1000, 2000}) {
            dialog.m_XScale_Edit = scale;
            gradeworks::CZdmDraw job;
            ASSERT_TRUE(dialog.BuildDrawJob(job));
            // Paper millimetres become road length: 283 gives 283 at 1:1000 and 566 at 1:2000.
            EXPECT_EQ(job.m_Set.m_nSplitLength, 283 * scale / 1000);
            const std::vector<double> breaks = gradeworks::CutSheets(0, 1200, job.m_Set);
            ASSERT_GE(breaks.size(), 2u);
            // The first cut falls on a rounder stake than the full length allows: 280 instead of
            // 283 at 1:1000, and 560 instead of 566 at 1:2000.
            EXPECT_DOUBLE_EQ(breaks[1], 280.0 * scale / 1000);
            // Rows outside the design data are dropped.
            ASSERT_EQ(job.m_arrStakeList.size(), 3u);
            EXPECT_DOUBLE_EQ(job.m_arrStakeList.front().m_stake, 100);
            EXPECT_EQ(job.m_arrCrossStakes, (std::vector<double>{200, 400}));
            // The end of the data is that of the design file, although the dialog's range goes on
            // to 600.
            EXPECT_DOUBLE_EQ(job.m_dDataEndStake, 500);
        }
    }));
}

TEST_F(ZdmDrawNewDlgTest, HandOverRefusals) {
    RoadWithFiles();
    EXPECT_TRUE(Run(
        [](NewDlg& dialog) {
            // An empty range, with start and end at the same stake, is refused.
            dialog.m_strRangeTo = dialog.m_strRangeFrom;
            gradeworks::CZdmDraw job;
            EXPECT_FALSE(dialog.BuildDrawJob(job));
            dialog.m_strRangeTo = L"600";
            // A first sheet stake less than a rounding step outside is accepted.
            dialog.m_bFirstZh_Check = 1;
            // The range ends at 600, so this stake lies 0.0004 beyond it.
            dialog.m_strFirstZh = L"600.0004";
            EXPECT_TRUE(dialog.BuildDrawJob(job));
            // Both main rows empty.
            Category(dialog, L"自然标高文件")->GetChild(0)->SetValue(L"");
            Category(dialog, L"设计标高文件")->GetChild(0)->SetValue(L"");
            CStringArray ground;
            CStringArray design;
            EXPECT_FALSE(dialog.CollectElevationFiles(ground, design));
        },
        L"ok"));
    EXPECT_TRUE(Shown(L"自然标高主文件和设计标高主文件必须有一个存在!"));
}

TEST_F(ZdmDrawNewDlgTest, SubgradeBandAsksForTheMissingSectionFileAndTakesSpreadsheets) {
    RoadWithFiles();
    WriteBands(L"18 10 3 路基高程 路基高程 0\r\n");
    // The content is no real spreadsheet. The hand-over passes the path on as it is, so the file
    // merely has to exist.
    suitetest::WriteText(L"T:\\Prj\\R1.xls", L"x");
    EXPECT_TRUE(Run(
        [](NewDlg& dialog) {
            CXTPPropertyGridItem* optional = Category(dialog, L"可选文件");
            ASSERT_EQ(optional->GetChildCount(), 6);
            optional->GetChild(4)->SetValue(L"T:\\Prj\\R1.xls"); // 超高文件
            optional->GetChild(5)->SetValue(L"T:\\Prj\\R1.xls"); // 加宽文件
            gradeworks::CZdmDraw refused;
            // Row 3, the cross section file, is left empty, which brings up the question about the
            // layer thickness. The scripted no refuses this job; the yes lets the next call go on
            // with an empty section file.
            EXPECT_FALSE(dialog.BuildDrawJob(refused));
            gradeworks::CZdmDraw job;
            ASSERT_TRUE(dialog.BuildDrawJob(job));
            EXPECT_EQ(job.m_strSuperFile, L"T:\\Prj\\R1.xls");
            EXPECT_EQ(job.m_strWidenFile, L"T:\\Prj\\R1.xls");
            EXPECT_TRUE(job.m_strSectionFile.IsEmpty());
        },
        L"no\nyes"));
    EXPECT_TRUE(Shown(L"是否采用对话框中的\"结构层厚度\"数据来进行计算？"));
}

TEST_F(ZdmDrawNewDlgTest, AMissingSecondFileIsNamedAndTheOthersGoOn) {
    RoadWithFiles();
    EXPECT_TRUE(Run(
        [](NewDlg& dialog) {
            CXTPPropertyGridItem* ground = Category(dialog, L"自然标高文件");
            ground->Select();
            dialog.OnAddFile();
            ground->GetChild(1)->SetValue(L"T:\\Prj\\gone.bgz");
            CStringArray grounds;
            CStringArray designs;
            // A missing further file does not stop the collection: the call succeeds, the box
            // names the row by its number, and the list holds the main file alone.
            ASSERT_TRUE(dialog.CollectElevationFiles(grounds, designs));
            ASSERT_EQ(grounds.GetSize(), 1);
            EXPECT_EQ(grounds[0], L"T:\\Prj\\R1.bgz");
        },
        L"ok"));
    EXPECT_TRUE(Shown(L"自然标高文件2不存在!"));
}

// A design file with a word that is no number ("1O4" is no 1, "12OO" no
// 12), the main one or a further one: no sheet is drawn on a grade line the
// file does not hold. Opening names the main file's line on the command
// line; drawing is refused with the line named, the dialog left open.
TEST_F(ZdmDrawNewDlgTest, ADesignFileWithAWordThatIsNoNumberIsNamedAndNotDrawn) {
    const struct {
        const char* name;
        const wchar_t* main;
        const wchar_t* further; // file 2, or none
        const wchar_t* named;
    } rows[] = {
        {"the main file", L"100 100\r\n300 1O4 3000\r\n500 101\r\n", nullptr,
         L"设计标高文件T:\\Prj\\R1.bgs第2行有错:  高程 1O4 表示有问题，该文件未读入。"},
        {"a further file", L"100 100\r\n300 104 3000\r\n500 101\r\n", L"100 99\r\n300 103 12OO\r\n500 100\r\n",
         L"设计标高文件T:\\Prj\\other.bgs第2行有错:  半径 12OO 表示有问题，该文件未读入。"},
    };
    RoadWithFiles();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The main file is written anew in each round, so the second round starts from a good one
        // and its error can come from the further file alone.
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", row.main);
        if (row.further != nullptr) suitetest::WriteText(L"T:\\Prj\\other.bgs", row.further);
        // Marks the transcript, so that a message from the round before cannot satisfy the check
        // for this one.
        const size_t seen = TranscriptSize();
        // Called to discard what was printed earlier; opened then holds what opening this dialog
        // printed.
        Printed();
        std::wstring opened;
        const bool further = row.further != nullptr;
        EXPECT_TRUE(Run(
            [&](NewDlg& dialog) {
                opened = Printed();
                if (further) {
                    CXTPPropertyGridItem* designs = Category(dialog, L"设计标高文件");
                    designs->Select();
                    dialog.OnAddFile();
                    designs->GetChild(1)->SetValue(L"T:\\Prj\\other.bgs");
                }
                dialog.m_Rows = {{L"100", L""}, {L"500", L""}};
                dialog.ShowRows();
                // SendMessage returns after the command has been handled, so m_bDrew can be
                // checked on the next line. The ok in the script answers the refusal box.
                dialog.SendMessage(WM_COMMAND, IDOK, 0); // "绘   制"
                EXPECT_FALSE(dialog.m_bDrew);
            },
            L"ok"));
        EXPECT_TRUE(Shown(row.named, seen));
        // A further file is added after the dialog is open, so its error cannot appear in the
        // opening output; the main file's error has to.
        EXPECT_EQ(opened.find(L"第2行有错") != std::wstring::npos, !further) << platform::WideToUtf8(opened);
        if (!further) EXPECT_NE(opened.find(row.named), std::wstring::npos) << platform::WideToUtf8(opened);
        EXPECT_TRUE(suitetest::Entities(Db()).empty()) << "nothing drawn";
    }
}

TEST_F(ZdmDrawNewDlgTest, ASketchWithAZeroScaleIsRefused) {
    RoadWithFiles();
    EXPECT_TRUE(Run(
        [](NewDlg& dialog) {
            dialog.m_Rows = {{L"100", L""}, {L"300", L""}};
            dialog.ShowRows();
            dialog.m_XScale_Edit = 0;
            // Copies the zero into the edit controls. Without it, a later read from the controls
            // would bring the old scale back.
            dialog.UpdateData(FALSE);
            dialog.OnSketch();
            EXPECT_FALSE(dialog.m_bDrew);
        },
        L"ok"));
    EXPECT_TRUE(Shown(L"横向比例或是竖向比例只能为1~99999中的数!"));
}

TEST_F(ZdmDrawNewDlgTest, TheJobTakesTheKeptLabelStyle) {
    RoadWithFiles();
    {
        // The style is saved through the font style dialog without showing it. The block ends its
        // life before the drawing dialog is made, so the job can get the style only from what was
        // kept.
        CCustomizeDimFontStyleDlg keeper;
        keeper.PrepareDialogData();
        gradeworks::DimFontStyle style;
        style.m_strDesignLine = L"设计";
        style.m_dTextHightN = 3.5;
        keeper.SaveStyle(style);
    }
    EXPECT_TRUE(Run([](NewDlg& dialog) {
        gradeworks::CZdmDraw job;
        ASSERT_TRUE(dialog.BuildDrawJob(job));
        EXPECT_EQ(job.m_LabelStyle.m_strDesignLine, L"设计");
        EXPECT_DOUBLE_EQ(job.m_LabelStyle.m_dTextHightN, 3.5);
    }));
}

TEST_F(ZdmDrawNewDlgTest, RepeatedStakeFileLinesGiveOneRow) {
    RoadWithFiles();
    suitetest::WriteText(L"T:\\Prj\\R1.sl", L"300\r\n100\r\n100\r\nabc\r\n300\r\n");
    EXPECT_TRUE(Run([](NewDlg& dialog) {
        dialog.m_Rows = {{L"5", L"旧"}};
        // A stake file that cannot be found leaves the present rows alone.
        dialog.LoadStakeFileRows(L"T:\\Prj\\none.sl");
        EXPECT_EQ(Stakes(dialog), (std::vector<CString>{L"5"}));
        dialog.LoadStakeFileRows(L"T:\\Prj\\R1.sl");
        // A successful load replaces the old row 5 and sorts the stakes. The two 100 lines stand
        // next to each other and give one row; the two 300 lines are apart in the file and both
        // stay. The line abc gives no row and is named on the command line.
        EXPECT_EQ(Stakes(dialog), (std::vector<CString>{L"100", L"300", L"300"}));
        EXPECT_EQ(dialog.m_list.GetItemCount(), 3);
    }));
    EXPECT_TRUE(Printed().find(L"abc") != std::wstring::npos);
}

// Run by OnBandTable in place of the band table dialog: it rewrites the table as a user's edit
// would, adding a subgrade band and one gutter band, and returns true.
bool BandTableWithSubgrade() {
    suitetest::WriteText(kNewDlgBands, L"40 3 0 1 1 0 20 1 12 0\r\n18 10 3 路基高程 路基高程 0\r\n"
                                       L"16 10 3 锯齿形街沟 街沟 0\r\n");
    return true;
}

TEST_F(ZdmDrawNewDlgTest, BandTableButtonRebuildsTheBandRows) {
    RoadWithFiles();
    EXPECT_TRUE(Run([](NewDlg& dialog) {
        EXPECT_FALSE(dialog.m_bHasSubgradeBand);
        // Set after the dialog has opened with the plain table, so the new rows can come only from
        // the button.
        gradeworks::SetBandTableDialog(BandTableWithSubgrade);
        dialog.OnBandTable();
        EXPECT_TRUE(dialog.m_bHasSubgradeBand);
        // The categories are looked up again because the button rebuilds the band rows; a pointer
        // taken before it might no longer be valid.
        EXPECT_EQ(Category(dialog, L"可选文件")->GetChildCount(), 6);
        EXPECT_EQ(Captions(Category(dialog, L"锯齿形街沟文件")), (std::vector<CString>{L"街沟"}));
    }));
}

} // namespace
