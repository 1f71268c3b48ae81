// The host editor services: dbframe's requests reach the host.
#include "editorkit/edservices.h"

#include "base/interaction.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/rect.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Tarvel::getEditorServicesAcad;

// Opens a drawing for each test and reaches the host through getEditorServicesAcad(), so that a
// value written there has to come back from the host itself.
class EdServices : public suitetest::DrawingTest {
protected:
    // True when the text occurs anywhere in a transcript line, whatever caption surrounds it.
    static bool Shown(const wchar_t* text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(EdServices, VariablesAreSetAndReadInTheHost) {
    auto* services = getEditorServicesAcad();
    EXPECT_EQ(services->SetVarReal(L"TEXTSIZE", 3.5), Acad::eOk);
    double real = 0;
    EXPECT_EQ(services->GetVarReal(L"TEXTSIZE", real), Acad::eOk);
    EXPECT_EQ(real, 3.5);
    EXPECT_EQ(services->SetVarInt(L"OSMODE", 37), Acad::eOk);
    int osmode = 0;
    // Set as OSMODE and read as osmode: variable names do not depend on case.
    EXPECT_EQ(services->GetVarInt(L"osmode", osmode), Acad::eOk);
    EXPECT_EQ(osmode, 37);
    EXPECT_EQ(services->SetVarString(L"USERS1", L"道路"), Acad::eOk);
    CString text;
    EXPECT_EQ(services->GetVarString(L"USERS1", text), Acad::eOk);
    EXPECT_EQ(text, L"道路");
    EXPECT_EQ(services->SetVarPoint3d(L"INSBASE", AcGePoint3d(500000.5, 3000000.25, 12.0)), Acad::eOk);
    AcGePoint3d p3;
    EXPECT_EQ(services->GetVarPoint3d(L"INSBASE", p3), Acad::eOk);
    EXPECT_EQ(p3, AcGePoint3d(500000.5, 3000000.25, 12.0));
    AcGePoint2d p2;
    // A 3D variable may be read as a 2D point; the height of 12 is simply dropped.
    EXPECT_EQ(services->GetVarPoint2d(L"INSBASE", p2), Acad::eOk);
    EXPECT_EQ(p2, AcGePoint2d(500000.5, 3000000.25));
}

TEST_F(EdServices, AnUnknownVariableReadsAsThreeSilentlyAndSetsWithTheErrorBox) {
    m_checkMessageBoxes = false;
    auto* services = getEditorServicesAcad();
    double real = 7;
    EXPECT_EQ(services->GetVarReal(L"NOSUCHVAR", real), Acad::eInvalidInput);
    EXPECT_EQ(real, 7);
    EXPECT_FALSE(Shown(L"NOSUCHVAR"));
    // Queued only now because the read before it must not show a box; the set below does, and
    // takes this answer.
    Script(L"OK");
    EXPECT_EQ(services->SetVarReal(L"NOSUCHVAR", 1.0), Acad::eInvalidInput);
    EXPECT_TRUE(Shown(L"不能设置系统变量 \"NOSUCHVAR\"."));
}

// CMDACTIVE 1 is a command; 0 or a transparent command's bit is not.
std::vector<int> gActive;
// Filled together with gActive, one entry per call of Record, so equal indexes describe the same
// moment. They are globals because a registered command is a plain function without arguments.
std::vector<CString> gNames;
void Record() {
    gActive.push_back(getEditorServicesAcad()->IsCommandActive() ? 1 : 0);
    CString names;
    EXPECT_EQ(getEditorServicesAcad()->GetCommandNames(names), Acad::eOk);
    gNames.push_back(names);
}

TEST_F(EdServices, ACommandIsActiveOnlyWhenAPlainCommandRuns) {
    gActive.clear();
    gNames.clear();
    acedRegCmds->addCommand(L"EDSVCTEST", L"EDSVCINNER", L"EDSVCINNER", 0, Record);
    // Records once itself and then runs the inner command from within, so the last entry is taken
    // while two commands are nested.
    acedRegCmds->addCommand(L"EDSVCTEST", L"EDSVCOUTER", L"EDSVCOUTER", 0, [] {
        Record();
        acedRunCommand(L"EDSVCINNER");
    });
    Record();
    EXPECT_EQ(acedRunCommand(L"EDSVCOUTER"), RTNORM);
    // Comes before the checks, since a failing ASSERT would leave the test with the commands still
    // registered.
    acedRegCmds->removeGroup(L"EDSVCTEST");
    // Outside any command, in the outer one, and in the inner one started by it. In the nested
    // case CMDACTIVE is no longer plain 1, so it reads as not active.
    EXPECT_EQ(gActive, (std::vector<int>{0, 1, 0}));
    ASSERT_EQ(gNames.size(), 3u);
    EXPECT_EQ(gNames[0], L"");
    EXPECT_EQ(gNames[1], L"EDSVCOUTER");
}

TEST_F(EdServices, TheCurrentDatabaseViewAndNumbersComeFromTheHost) {
    auto* services = getEditorServicesAcad();
    EXPECT_EQ(services->GetCurrentDatabase(), Db());
    EXPECT_NE(services->GetDrawingView(), nullptr);
    // The viewport is looked up from a pixel near the window's corner and then used for the
    // conversion below.
    const int viewport = services->GetWindowNumber(10, 10);
    EXPECT_GT(viewport, 0);
    CPoint pixel;
    resbuf ctr;
    ASSERT_EQ(acedGetVar(L"VIEWCTR", &ctr), RTNORM);
    ASSERT_TRUE(
        services->WorldToPixel(viewport, AcGePoint3d(ctr.resval.rpoint[0], ctr.resval.rpoint[1], 0), pixel));
    // The view's centre has to land in the middle of the window, here that of 1024 x 768 pixels.
    EXPECT_EQ(pixel.x, 512);
    EXPECT_EQ(pixel.y, 384);
    CString text;
    // Two decimals, rounded: .126 becomes .13. The angle below gets one decimal, even for zero.
    EXPECT_STREQ(services->DistanceToString(500000.126, text, 2, 2), L"500000.13");
    EXPECT_STREQ(services->AngleToString(0.0, text, 0, 1), L"0.0");
}

TEST_F(EdServices, WithoutADocumentThereIsNoCurrentDatabase) {
    acDocManager->closeAll();
    // With every drawing closed the answer is null, so callers have to test it before use.
    EXPECT_EQ(getEditorServicesAcad()->GetCurrentDatabase(), nullptr);
}

} // namespace
