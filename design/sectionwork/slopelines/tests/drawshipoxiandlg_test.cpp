// The slope indication line dialog through the UI driver: the main road and
// its files at the start, the checks of OK, the road pick (another road,
// Enter for the main road, a rejected road that leaves the chosen one).
#include "spxtest.h"

#include "sectionwork/slopelines/drawshipoxiandlg.h"

#include "roadcore/model/roadinfo.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <string>

namespace {

namespace step = suitetest::step;
using SpxDlg = CHDMDrawShiPoXianDlg;

class DrawShiPoXianDlgTest : public spxtest::SpxProjectTest {
protected:
    void SetUp() override {
        SpxProjectTest::SetUp();
        // Slope results for stakes 0 and 20 give the road a results file, so the dialog can start
        // with its required files filled in.
        Results({0, 20}, {spxtest::SpxComponent{HDM::CSlpData::kFree, {{6, 2}}, true}});
        // Installed last, once the project files exist: from here on a dialog that opens runs the
        // script in m_driver.onOpen.
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of this fixture, so its pointer is taken back before the fixture
        // goes away. The stake code connection is closed before the base class clears the project.
        ui::SetDriver(nullptr);
        DL::DisConnectkv_stkcd();
        SpxProjectTest::TearDown();
    }
    // A step that cannot be carried out is reported with the driver's error text, and the script
    // goes on, so the closing click is still reached and DoModal can return.
    static void Apply(SpxDlg& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << platform::WideToUtf8(error);
    }
    // OK refused with a message box, the dialog open still.
    static void RefusedOk(SpxDlg& dialog) {
        // The answer has to wait in the queue before the click, because the message box opens and
        // takes it while the click is being handled.
        platform::Interaction::Instance().Push(L"OK");
        Apply(dialog, step::Click(IDOK));
        EXPECT_TRUE(dialog.GetSafeHwnd() != nullptr && dialog.IsWindowVisible());
    }
    // Road K2 from (500000, 3000200), stakes 0 to 60, in the drawing.
    static void SecondRoad() {
        // The line is 60 long, which agrees with the stakes 0 to 60 written to it below.
        auto* line = new AcDbLine(AcGePoint3d(spxtest::kX0, spxtest::kY0 + 200, 0),
                                  AcGePoint3d(spxtest::kX0 + 60, spxtest::kY0 + 200, 0));
        line->setLayer(L"Axis");
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, id), Acad::eOk);
        ASSERT_TRUE(DL::WriteStakeDef(id, L"K2", L"二号路", 0, 60, 1, false));
        HhqxGlobe::SetRoadInfo(id, L"二号路", 40, 1);
    }
    // The cells run in pairs of stake code and road name. The first pair is the main road, so the
    // order of the pairs matters to the tests.
    void ProjectRoads(std::initializer_list<const wchar_t*> cells) {
        CStringArray rows;
        for (const wchar_t* cell : cells)
            rows.Add(cell);
        WriteRoads(rows);
    }
    suitetest::OnOpenDriver<SpxDlg> m_driver;
};

TEST_F(DrawShiPoXianDlgTest, WithoutAMainRoadOkAsksForBothRequiredFiles) {
    // An empty road list leaves the dialog without a main road, which is why all four fields
    // checked on opening are empty.
    WriteRoads(CStringArray());
    SpxDlg dialog;
    m_driver.onOpen = [](SpxDlg& open) {
        EXPECT_TRUE(open.m_strStakeCode.IsEmpty());
        EXPECT_TRUE(open.m_strRoadName.IsEmpty());
        EXPECT_TRUE(open.m_strHdr.IsEmpty());
        EXPECT_TRUE(open.m_strHdm.IsEmpty());
        RefusedOk(open);
        Apply(open, step::Set(SpxDlg::IDC_SPX_HDR, spxtest::kHdr));
        // The slope results are set now but the section file is still empty, so OK is refused with
        // the same message; with the first refusal that makes the two counted at the end.
        RefusedOk(open);
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Shown(L"必须选择:放坡结果文件和横断面文件!"), 2);
}

TEST_F(DrawShiPoXianDlgTest, OptionalFilesMayStayEmptyButASetOneMustExist) {
    SpxDlg dialog;
    m_driver.onOpen = [](SpxDlg& open) {
        EXPECT_EQ(open.m_strStakeCode, L"K1");
        EXPECT_EQ(open.m_strRoadName, L"一号路");
        EXPECT_EQ(open.m_strHdr, spxtest::kHdr);
        EXPECT_EQ(open.m_strHdm, spxtest::kHdm);
        EXPECT_TRUE(open.m_strCg.IsEmpty());
        const struct {
            int edit;
            const wchar_t* path;
        } missing[] = {{SpxDlg::IDC_SPX_CG, L"T:\\Prj\\none.cg"},
                       {SpxDlg::IDC_SPX_JK, L"T:\\Prj\\none.jk"},
                       {SpxDlg::IDC_SPX_HDM, L"T:\\Prj\\none.hdm"},
                       {SpxDlg::IDC_SPX_HDR, L"T:\\Prj\\none.hdr"}};
        // One file at a time is made wrong and then put right again, so each refusal can come only
        // from the row under test. The required files go back to their real paths, the optional
        // ones to empty.
        for (const auto& row : missing) {
            Apply(open, step::Set(row.edit, row.path));
            RefusedOk(open);
            Apply(open, step::Set(row.edit, row.edit == SpxDlg::IDC_SPX_HDM   ? spxtest::kHdm
                                            : row.edit == SpxDlg::IDC_SPX_HDR ? spxtest::kHdr
                                                                              : L""));
        }
        // Both optional fields are empty here, and OK is accepted.
        Apply(open, step::Click(IDOK));
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Exactly one each: a file put right must not be complained about again in a later row.
    for (const wchar_t* message : {L"超高文件不存在!", L"加宽文件不存在!", L"横断面文件不存在!", L"放坡结果文件不存在!"})
        EXPECT_EQ(Shown(message), 1) << platform::WideToUtf8(message);
    // Read after DoModal has returned, so the chosen paths must outlast the window.
    const CShiPoXianFiles files = dialog.Files();
    EXPECT_EQ(files.m_paths[CShiPoXianFiles::kHdm], spxtest::kHdm);
    EXPECT_EQ(files.m_paths[CShiPoXianFiles::kHdr], spxtest::kHdr);
    EXPECT_TRUE(files.m_paths[CShiPoXianFiles::kCg].IsEmpty());
}

TEST_F(DrawShiPoXianDlgTest, APickedRoadAndEnterForTheMainRoadChangeTheRoadWhole) {
    SecondRoad();
    ProjectRoads({L"K1", L"一号路", L"K2", L"二号路"});
    // An empty file is enough: K2's results path is expected in the dialog after the pick, and its
    // content is not looked at here.
    suitetest::WriteText(L"T:\\Prj\\K2.hdr", L"");
    SpxDlg dialog;
    m_driver.onOpen = [](SpxDlg& open) {
        // A point in the middle of K2's line, which runs from x 500000 to 500060 at y 3000200.
        platform::Interaction::Instance().Push(L"500030,3000200");
        Apply(open, step::Click(SpxDlg::IDC_SPX_PICK));
        EXPECT_EQ(open.m_strStakeCode, L"K2");
        EXPECT_EQ(open.m_strRoadName, L"二号路");
        EXPECT_EQ(open.m_strHdr, L"T:\\Prj\\K2.hdr");
        CString shown;
        // The control is read as well as the member, to see that the new road also reached the
        // window.
        open.GetDlgItemText(SpxDlg::IDC_SPX_CODE, shown);
        EXPECT_EQ(shown, L"K2");
        // An empty answer stands for Enter at the pick prompt. Code, name and file must all go
        // back to the main road together.
        platform::Interaction::Instance().Push(L"");
        Apply(open, step::Click(SpxDlg::IDC_SPX_PICK));
        EXPECT_EQ(open.m_strStakeCode, L"K1");
        EXPECT_EQ(open.m_strRoadName, L"一号路");
        EXPECT_EQ(open.m_strHdr, spxtest::kHdr);
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DrawShiPoXianDlgTest, ARejectedRoadLeavesTheChosenOneWhole) {
    // The main road K9 has no centre line in the drawing.
    SecondRoad();
    ProjectRoads({L"K9", L"九号路", L"K2", L"二号路"});
    suitetest::WriteText(L"T:\\Prj\\K2.hdr", L"");
    SpxDlg dialog;
    m_driver.onOpen = [](SpxDlg& open) {
        EXPECT_EQ(open.m_strStakeCode, L"K9");
        platform::Interaction::Instance().Push(L"500030,3000200");
        // This pick succeeds and gives the dialog a chosen road that differs from the main one, so
        // a later loss of it would be seen.
        Apply(open, step::Click(SpxDlg::IDC_SPX_PICK));
        ASSERT_EQ(open.m_strStakeCode, L"K2");
        // Enter: the main road is not in the drawing; then nothing picked,
        // then Esc.
        for (const wchar_t* answer : {L"", L"500030,3000100", L"<esc>"})
            platform::Interaction::Instance().Push(answer);
        // A single click uses up all three answers: Enter leads to K9, which is not in the
        // drawing, the second point lies 100 below K2's line, and Esc ends the prompt. After the
        // two rejections the road must still be K2 with its own name and file.
        Apply(open, step::Click(SpxDlg::IDC_SPX_PICK));
        EXPECT_EQ(open.m_strStakeCode, L"K2");
        EXPECT_EQ(open.m_strRoadName, L"二号路");
        EXPECT_EQ(open.m_strHdr, L"T:\\Prj\\K2.hdr");
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Both rejections are printed on the command line and not in message boxes, so the texts are
    // searched there.
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_NE(printed.find(L"没有搜索到桩号代号：K9对应的道路,请重选。"), std::wstring::npos);
    EXPECT_NE(printed.find(L"请选择已定义过桩号的中心线。"), std::wstring::npos);
}

} // namespace
