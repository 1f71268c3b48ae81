// Sight triangles: the stopping sight distances of the speeds (the built-in
// table, between rows, above the last), the norm check at "确定", the saved
// speed found as a prefix, and the triangle drawn on two crossing lane axes
// (the pieces back over St1 and St2, the sight line, its hatch, the group
// and the dimensions with their text above the line, the style unchanged).
#include "plantest.h"

#include "planworks/plandesigns/sighttriangle.h"

#include "roadcore/curvetools/interptlabel.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbdict.h"
#include "db/dbhatch.h"
#include "db/dbsymtb.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using SightDlg = planworks::CDRAWSJSJXDLG;

// The speeds 45, 60 and 10 expect their own distances. 42 takes the 50 of speed 45, since a speed
// between two rows rounds up to the longer distance, and 5 takes the 10 of the lowest row. 61,
// just past 60, expects 100.
TEST(StopSightTable, TheDistanceIsThatOfTheFirstRowNotBelowTheSpeed) {
    planworks::StopSightTable table;
    planworks::FillBuiltInStopSightTable(table);
    const struct {
        double speed, distance;
    } rows[] = {{45, 50}, {60, 75}, {42, 50}, {10, 10}, {5, 10}, {61, 100}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(planworks::LookupStopSightDistance(table, row.speed), row.distance) << row.speed;
    // A lookup with no row to match still returns a distance, so a caller cannot tell from a
    // result of 100 that a row was found.
    EXPECT_DOUBLE_EQ(planworks::LookupStopSightDistance(planworks::StopSightTable(), 30), 100) << "an empty table";
    // A whole speed is written without decimals, the same form in which the dialog tests below
    // choose their items, such as "45".
    EXPECT_EQ(planworks::StopSightSpeedText(30), CString(L"30"));
    EXPECT_EQ(planworks::StopSightSpeedText(12.5), CString(L"12.5"));
}

// The installation's own criteria database holds the table as the dialog's
// built-in one has it.
TEST(StopSightTable, TheInstalledCriteriaHoldTheBuiltInTable) {
    const char* build = std::getenv("SUITE_BUILD_DIR");
    // This stops the test before a null pointer reaches the path constructor below.
    ASSERT_NE(build, nullptr);
    // A copy of its own, so that nothing it does reaches the build's file.
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("stopsight-" + std::to_string(::getpid()) + ".mdb");
    // The process id in the name can come round again, so a copy left by a broken-off run is
    // overwritten; without the option copy_file would throw.
    std::filesystem::copy_file(std::filesystem::path(build) / "shipped" / "Sys" / "criterion.mdb", copy,
                               std::filesystem::copy_options::overwrite_existing);
    // The destructor deletes the copy also when an ASSERT returns early. It is declared before
    // `ado`, so it is destroyed after it and the file goes last.
    struct Removed {
        std::filesystem::path file;
        ~Removed() { std::filesystem::remove(file); }
    } removed{copy};
    const std::wstring db = platform::UnmapPath(copy.string());
    CAdoForDL ado;
    ado.AllowShowCntErr(false);
    ASSERT_EQ(ado.OpenAccess(db.c_str()), 1);
    planworks::StopSightTable installed, builtIn;
    ASSERT_TRUE(planworks::ReadStopSightTable(ado, installed));
    planworks::FillBuiltInStopSightTable(builtIn);
    // The loop indexes both tables by the built-in size, so a difference in size has to end the
    // test here.
    ASSERT_EQ(installed.GetSize(), builtIn.GetSize());
    for (INT_PTR i = 0; i < builtIn.GetSize(); ++i) {
        EXPECT_DOUBLE_EQ(installed[i].speed, builtIn[i].speed) << i;
        EXPECT_DOUBLE_EQ(installed[i].distance, builtIn[i].distance) << i;
    }
}

// Gives the tests two axes that meet at P(0, 0), with ends 100 from it in each direction, and a
// way to drive the modal dialog. The distances and picks in the tests below are worked out from
// these lengths.
class SightTriangleTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"PP-COM"); // as the command makes it
        // Two lane axes crossing at the survey point, 100 long each way.
        m_axis1 = Line(P(-100, 0), P(100, 0));
        m_axis2 = Line(P(0, -100), P(0, 100));
    }
    // The dialog as it opens with `onOpen` run on it, then cancelled unless
    // `onOpen` ended it.
    int RunDialog(SightDlg& dialog, const std::function<void(SightDlg&)>& onOpen) {
        // The driver lives on this stack frame and is registered by address, so it is set just
        // before DoModal and cleared before the function returns. DoModal blocks, so `onOpen` has
        // to carry all the steps.
        suitetest::OnOpenDriver<SightDlg> driver;
        driver.onOpen = onOpen;
        ui::SetDriver(&driver);
        const int result = static_cast<int>(dialog.DoModal());
        ui::SetDriver(nullptr);
        return result;
    }
    AcDbObjectId m_axis1, m_axis2;
};

TEST_F(SightTriangleTest, ASpeedSetsItsDistanceAndASavedTextIsFoundAsAPrefix) {
    double st1At45 = 0, st1At60 = 0;
    {
        // The inner block destroys this dialog before `again` is built, so the second one can get
        // the values through the saved data alone.
        SightDlg dialog;
        RunDialog(dialog, [&](SightDlg& d) {
            std::wstring error;
            // An ASSERT inside the lambda leaves the lambda, not the test. The distances then keep
            // their initial 0 and the expectations after the run fail too.
            ASSERT_TRUE(ui::ApplyStep(d, step::Choose(SightDlg::IDC_SPEED1, L"45"), &error)) << error;
            st1At45 = d.m_dSt1;
            ASSERT_TRUE(ui::ApplyStep(d, step::Choose(SightDlg::IDC_SPEED1, L"60"), &error)) << error;
            st1At60 = d.m_dSt1;
            // The texts are written straight to the saved data, and the dialog is then cancelled;
            // confirming could store its own speeds over them.
            d.SetDialogData(L"V1", L"3");  // a prefix of "30"
            d.SetDialogData(L"V2", L"99"); // no item
            EXPECT_TRUE(ui::ApplyStep(d, L"cancel", &error)) << error;
        });
    }
    EXPECT_DOUBLE_EQ(st1At45, 50);
    EXPECT_DOUBLE_EQ(st1At60, 75);
    SightDlg again;
    CString v1, v2;
    double st1 = 0, st2 = 0;
    RunDialog(again, [&](SightDlg& d) {
        v1 = d.m_strV1;
        v2 = d.m_strV2;
        st1 = d.m_dSt1;
        st2 = d.m_dSt2;
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(d, L"cancel", &error)) << error;
    });
    EXPECT_EQ(v1, CString(L"30"));
    EXPECT_EQ(v2, CString(L"10")) << "no item starts so: the first";
    // The restored speeds bring their distances along: "3" becomes 30 with distance 30, and "99"
    // falls back to 10 with distance 10.
    EXPECT_DOUBLE_EQ(st1, 30);
    EXPECT_DOUBLE_EQ(st2, 10);
}

TEST_F(SightTriangleTest, ADistanceBelowTheNormAsksWhetherToGoOn) {
    // 30 equals the minimum for speed 30 and passes without a question, while 29.99 is just below
    // it. Answering "no" leaves the dialog open, so that row ends by the cancel step.
    const struct {
        const wchar_t* st1;
        const wchar_t* answer; // null: no question
        int result;
    } rows[] = {{L"30", nullptr, IDOK}, {L"29.99", L"no", IDCANCEL}, {L"29.99", L"yes", IDOK}};
    for (const auto& row : rows) {
        SightDlg dialog;
        // Reading here discards a message left by an earlier row, which the check for an empty
        // text would otherwise pick up.
        plantest::LastMessageBox();
        // The answer is queued before the dialog runs, because the question comes up inside
        // DoModal.
        if (row.answer != nullptr) Script(row.answer);
        const int result = RunDialog(dialog, [&](SightDlg& d) {
            std::wstring error;
            ASSERT_TRUE(ui::ApplyStep(d, step::Choose(SightDlg::IDC_SPEED1, L"30"), &error)) << error;
            ASSERT_TRUE(ui::ApplyStep(d, step::Choose(SightDlg::IDC_SPEED2, L"20"), &error)) << error;
            // The distance is set after the speeds because choosing a speed writes its table
            // distance into the field, which would replace the 29.99.
            ASSERT_TRUE(ui::ApplyStep(d, step::Set(SightDlg::IDC_ST1, row.st1), &error)) << error;
            ASSERT_TRUE(ui::ApplyStep(d, step::Click(SightDlg::IDC_CONFIRM), &error)) << error;
            if (row.result == IDCANCEL) {
                EXPECT_TRUE(ui::ApplyStep(d, L"cancel", &error)) << "still open: " << error;
            }
        });
        EXPECT_EQ(result, row.result) << platform::WideToUtf8(row.st1);
        const std::wstring asked = plantest::LastMessageBox();
        if (row.answer != nullptr) {
            EXPECT_NE(asked.find(L"设计时速V1=30时,停车视距1的最小值为30,设计值不符合规范;\n是否继续?"), std::wstring::npos)
                << platform::WideToUtf8(asked);
        } else {
            EXPECT_TRUE(asked.empty()) << platform::WideToUtf8(asked);
        }
    }
}

TEST_F(SightTriangleTest, TheTriangleIsDrawnOnTheCrossingAxesAndGrouped) {
    AcDbDimStyleTableRecord* style = nullptr;
    // The style's DIMTAD is noted before drawing, to be compared at the end.
    const AcDbObjectId styleId = CadStyle::GetDimStyle();
    int dimtadBefore = -1;
    if (acdbOpenObject(style, styleId, AcDb::kForRead) == Acad::eOk) {
        dimtadBefore = style->dimtad();
        // An object left open for read would block a later open for write, so the style is closed
        // before the drawing starts.
        style->close();
    }
    SightDlg dialog;
    dialog.m_dSt1 = 50;
    dialog.m_dSt2 = 100; // the whole axis beyond the crossing: B on its end
    dialog.m_nGroup = 1;
    dialog.m_nDim = 1;
    // The picks answer the two axis prompts in order, and the side picked decides the direction:
    // (-60, 0) leads to A at (-50, 0), and (0, 60) to B at (0, 100).
    Script(At(-60, 0));
    Script(At(0, 60));
    ASSERT_TRUE(dialog.DrawSightTriangle());

    const auto hatches = suitetest::EntitiesOf<AcDbHatch>(Db(), L"PP-COM");
    ASSERT_EQ(hatches.size(), 1u);
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    suitetest::ForEachEntity<AcDbLine>(
        Db(), [&](const AcDbLine& line) { lines.emplace_back(line.startPoint(), line.endPoint()); },
        suitetest::EntityFilter().Layer(L"PP-COM"));
    ASSERT_EQ(lines.size(), 3u) << "two axis pieces and the sight line";
    bool sightLine = false;
    // Either direction of the line is accepted, since the order of its ends does not matter to the
    // triangle.
    for (const auto& [s, e] : lines)
        if ((s.isEqualTo(P(-50, 0)) && e.isEqualTo(P(0, 100))) || (s.isEqualTo(P(0, 100)) && e.isEqualTo(P(-50, 0))))
            sightLine = true;
    EXPECT_TRUE(sightLine) << "A 50 back on the first axis, B on the second's end";
    // The group: the two axis pieces, the sight line and the hatch.
    AcDbDictionary* groups = nullptr;
    ASSERT_EQ(Db()->getGroupDictionary(groups, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(groups->numEntries(), 1u);
    // The caller owns the iterator that newIterator returns, hence the unique_ptr.
    std::unique_ptr<AcDbDictionaryIterator> entry(groups->newIterator());
    const AcDbObjectId groupId = entry->objectId();
    groups->close();
    AcDbObjectPointer<AcDbGroup> group(groupId, AcDb::kForRead);
    ASSERT_EQ(group.openStatus(), Acad::eOk);
    // Three lines and one hatch make four; the two dimensions are drawn but stay outside the
    // group.
    EXPECT_EQ(group->numEntities(), 4u);

    const auto dims = suitetest::EntitiesOf<AcDbAlignedDimension>(Db());
    ASSERT_EQ(dims.size(), 2u);
    for (const AcDbObjectId id : dims) {
        AcDbObjectPointer<AcDbAlignedDimension> dim(id, AcDb::kForRead);
        ASSERT_EQ(dim.openStatus(), Acad::eOk);
        // The value is read from each dimension, so together with the style check below it shows
        // that the setting is an override on the entity.
        EXPECT_EQ(dim->dimtad(), 2);
    }
    if (acdbOpenObject(style, styleId, AcDb::kForRead) == Acad::eOk) {
        EXPECT_EQ(style->dimtad(), dimtadBefore) << "the style keeps its DIMTAD";
        style->close();
    }
}

TEST_F(SightTriangleTest, AxesThatDoNotCrossOrAreTooShortDrawNothing) {
    // This line runs 10 above the first axis, so the pick at (50, 10) gives a pair without an
    // intersection.
    const AcDbObjectId parallel = Line(P(-100, 10), P(100, 10));
    (void)parallel;
    // The second row uses axes that do cross, but 100.5 is just more than the 100 available from
    // the crossing to the end of the first axis.
    const struct {
        std::wstring first, second;
        double st1;
        const wchar_t* message;
    } rows[] = {
        {At(-60, 0), At(50, 10), 50, L"两条车道轴线没有空间交点，不能布置视距三角形!"},
        {At(-60, 0), At(0, 60), 100.5, L"停车视距(St1)大于第一条道路边线的距离，请减小St1后再布置!"},
    };
    for (const auto& row : rows) {
        SightDlg dialog;
        dialog.m_dSt1 = row.st1;
        dialog.m_dSt2 = 20;
        Script(row.first);
        Script(row.second);
        // Takes the command line text gathered so far, so that the search below does not match a
        // message from an earlier row.
        suitetest::CommandLineText();
        EXPECT_FALSE(dialog.DrawSightTriangle());
        EXPECT_NE(suitetest::CommandLineText().find(row.message), std::wstring::npos) << platform::WideToUtf8(row.message);
        // The axes themselves are not on PP-COM, so a single line found there would be a piece
        // left behind by the refused drawing.
        EXPECT_TRUE(suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-COM").empty());
    }
}

} // namespace
