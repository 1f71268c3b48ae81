// EXTRUDE, WIPEOUT and PLOT take the answers the suite sends and change
// nothing they should not.
#include "editfixture.h"

#include "db/dbents.h"
#include "db/dbents3.h"
#include "edimpl.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class MinorTest : public EditTest {
protected:
    void TearDown() override {
        acdbSetWipeoutFrames(true);
        EditTest::TearDown();
    }
};

TEST_F(MinorTest, ExtrudeConsumesItsAnswersAndMakesNothing) {
    AcDbObjectId outline = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5));
    ads_name n;
    nameOf(outline, n);
    // Outline "" height, then an extra "" (an older host's taper prompt):
    // the extra Enter is harmless at the command prompt.
    EXPECT_EQ(acedCommand(RTSTR, L"EXTRUDE", RTENAME, n, RTSTR, L"", RTREAL, 3.0, RTNONE), RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, L"EXTRUDE", RTENAME, n, RTSTR, L"", RTREAL, 3.0, RTSTR, L"", RTNONE),
              RTNORM);
    EXPECT_EQ(modelSpace().size(), 1u);
    EXPECT_EQ(last(), outline);
    EXPECT_TRUE(output(L"nothing was extruded"));
    EXPECT_EQ(eval(L"(getvar \"CMDACTIVE\")"), L"0");
}

TEST_F(MinorTest, WipeoutFramesOffAndOn) {
    ASSERT_TRUE(acdbWipeoutFrames());
    EXPECT_EQ(eval(L"(command \"WIPEOUT\" \"F\" \"OFF\")"), L"nil");
    EXPECT_FALSE(acdbWipeoutFrames());
    EXPECT_EQ(acedCommand(RTSTR, L"_wipeout", RTSTR, L"Frames", RTSTR, L"ON", RTNONE), RTNORM);
    EXPECT_TRUE(acdbWipeoutFrames());
    EXPECT_EQ(modelSpace().size(), 0u);
}

// The detailed plot dialogue in the four forms the suite sends: every
// answer is taken (the command is over afterwards) and nothing is written.
TEST_F(MinorTest, PlotTakesTheDetailedDialogue) {
    const std::wstring file = L"plot_answer_test.plt";
    std::filesystem::remove("plot_answer_test.plt");
    const std::vector<std::wstring> common = {L"_plot", L"Y"};
    const struct {
        const char* what;
        std::wstring layout;
        std::vector<std::wstring> tail; // answers 16 onward
    } rows[] = {
        {"model, to a file", L"", {L"", L"", L"Y", file, L"", L""}},
        {"model, not to a file", L"", {L"", L"", L"N", L"", L""}},
        {"layout, to a file", L"Layout1", {L"", L"", L"", L"", L"Y", file, L"", L""}},
        {"layout, not to a file", L"Layout1", {L"", L"", L"N", L"", L"N", L"N", L"Y"}},
    };
    for (const auto& r : rows) {
        std::wstring lisp = L"(progn (command \"_plot\" \"Y\" \"" + r.layout +
                            L"\" \"DWG To PDF.pc3\" \"ISO A3 (420.00 x 297.00 MM)\" \"\" \"P\" \"Y\" \"W\" "
                            L"'(0 0) '(420 297) \"F\" \"C\" \"Y\" \"acad.ctb\"";
        for (const auto& t : r.tail)
            lisp += L" \"" + t + L"\"";
        lisp += L") (getvar \"CMDACTIVE\"))";
        EXPECT_EQ(eval(lisp), L"0") << r.what;
        EXPECT_TRUE(output(L"nothing was plotted")) << r.what;
        EXPECT_FALSE(std::filesystem::exists("plot_answer_test.plt")) << r.what;
    }
    // Scale and offset given as numbers.
    ads_point a = {0, 0, 0}, b = {100, 50, 0};
    EXPECT_EQ(acedCommand(RTSTR, L"_plot", RTSTR, L"Y", RTSTR, L"", RTSTR, L"None", RTSTR, L"A4", RTSTR, L"",
                          RTSTR, L"L", RTSTR, L"N", RTSTR, L"W", RTPOINT, a, RTPOINT, b, RTSTR, L"100.000",
                          RTSTR, L"10.000,5.000", RTSTR, L"N", RTSTR, L"", RTSTR, L"", RTSTR, L"", RTSTR,
                          L"N", RTSTR, L"", RTSTR, L"", RTNONE),
              RTNORM);
    EXPECT_EQ(modelSpace().size(), 0u);
}

} // namespace
