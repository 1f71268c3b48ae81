// The module in the host: its 65 LISP functions in every drawing, the codes
// outside the table, the modeless dialogs' teardown at unload and the sketch
// forgotten with its drawing.
#include "gradetest.h"

#include "modeless.h"
#include "profiledialogs.h"
#include "shell.h"

#include "gradeworks/profilesheet/zdmdraw.h"
#include "gradeworks/sheetlisp/sheetlisp.h"

#include "modulekit/lisptable.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The table's names in code order, as the menus and programs call them.
constexpr const wchar_t* kNames[] = {
    L"arx_calsjg", L"arx_defrfd", L"arx_zdmbtsz", L"arx_bghtobgz", L"arx_fbgs", L"arx_zdmdraw", L"arx_readbgz",
    L"arx_readbgs", L"arx_calsjbg", L"arx_calzrbg", L"arx_sqxdsgn", L"dl_jlbq", L"bye", L"dl_dimpd", L"zdm_pqx",
    L"zdm_cgt", L"zdm_getcgzh", L"zdm_getjkzh", L"zdm_jck", L"arx_sqxtable", L"zdm_celiangtutiqu",
    L"zdm_inputzrg", L"zdm_dxttiquzrg", L"zdm_drawdzgk", L"zdm_drawscale", L"zdm_calchcpd", L"zdm_jszb",
    L"zdm_dizhigaikuang", L"zdm_getdzgkdata", L"zdm_guifanjiancha", L"zdm_initformationdata",
    L"zdm_drawformation", L"zdm_drawjck", L"zdm_shijujisuan_aoxing", L"zdm_shijujisuan_tuxing",
    L"zdm_dimzrxsjx", L"zdm_draw", L"zdm_design", L"vsd_drawsketch", L"vsd_selsketch", L"vsd_dynamicpullgrade",
    L"vsd_vcurvecraft", L"vsd_delgcp", L"vsd_addgcp", L"vsd_checkviewdist", L"vsd_predata", L"vsd_save",
    L"vsd_maingrid", L"vsd_hencryptgrid", L"vsd_vencryptgrid", L"vsd_editstake", L"vsd_editelev",
    L"vsd_editvcurverad", L"vsd_editprelen", L"vsd_editpregrade", L"vsd_editnextlen", L"vsd_editnextgrade",
    L"vsd_editoutdist", L"vsd_edittangent", L"vsd_onclickgcplist", L"vsd_modifygcp", L"vsd_backcalcvcurverad",
    L"VSD_DefineDesignLine", L"VSD_ElevGetStake", L"VSD_Undo"};

// Doubles of the three modeless dialogs: whether each exists, and the
// vertical section design dialog's sketch.
struct DialogDoubles {
    bool overlay = false;
    bool gradeDesign = false;
    bool sectionDesign = false;
    int destroyed = 0;
    gradeworks::shell::SketchRecord sketch;
};
DialogDoubles g_doubles;

bool DestroyDouble(bool& exists) {
    if (!exists) return false;
    exists = false;
    ++g_doubles.destroyed;
    return true;
}
bool DestroyOverlay() {
    return DestroyDouble(g_doubles.overlay);
}
bool DestroyGradeDesign() {
    return DestroyDouble(g_doubles.gradeDesign);
}
bool DestroySectionDesign() {
    return DestroyDouble(g_doubles.sectionDesign);
}
gradeworks::shell::SketchRecord* SectionSketch() {
    return g_doubles.sectionDesign ? &g_doubles.sketch : nullptr;
}

class ShellTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        g_doubles = DialogDoubles{};
        m_previous = gradeworks::shell::SetModelessDialogs(
            {DestroyOverlay, DestroyGradeDesign, DestroySectionDesign, SectionSketch});
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"gradeworks")) acedArxUnload(L"gradeworks");
        gradeworks::shell::SetModelessDialogs(m_previous);
        GradeTest::TearDown();
    }
    static std::filesystem::path TempDrawing() {
        return suitetest::Native(std::wstring(gradetest::kProject) + L"\\kvvrtemp\\lpct.dwg");
    }

    gradeworks::shell::ModelessDialogs m_previous;
};

TEST_F(ShellTest, SixtyFiveFunctionsInCodeOrderAndNothingOutsideThem) {
    const modulekit::LispTable& table = gradeworks::shell::LispFunctions();
    ASSERT_EQ(table.Count(), 65);
    for (int code = 1; code <= 65; ++code) {
        EXPECT_EQ(std::wstring(table[code].name), kNames[code - 1]) << code;
        EXPECT_NE(table[code].handler, nullptr) << code;
        EXPECT_FALSE(table[code].registerForInvoke) << code;
    }
    // Codes 0 and 66 run nothing and fail.
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(66), nullptr);
    EXPECT_EQ(table.Dispatch(), RTERROR); // outside a call the code is 0
}

TEST_F(ShellTest, EveryDrawingGetsTheFunctionsUntilTheModuleUnloads) {
    ASSERT_EQ(acedArxLoad(L"gradeworks"), RTNORM) << acrxDynamicLinker->lastError();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk); // opened after the load
    ASSERT_EQ(suitetest::OpenDocuments().size(), 2u);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        for (const wchar_t* name : kNames)
            EXPECT_TRUE(ed::IsLispFunctionDefined(name)) << platform::WideToUtf8(name);
        Printed();
        EXPECT_EQ(Eval(L"(zdm_pqx)"), L"nil"); // no result: nothing is printed
        EXPECT_EQ(Printed(), L"");
    }
    ASSERT_EQ(acedArxUnload(L"gradeworks"), RTNORM);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_FALSE(ed::IsLispFunctionDefined(L"VSD_Undo"));
        EXPECT_FALSE(ed::IsLispFunctionDefined(L"zdm_pqx"));
    }
}

TEST_F(ShellTest, ClosingTheDrawingOfTheSketchClearsTheDialogsRecordAndNoOther) {
    ASSERT_EQ(acedArxLoad(L"gradeworks"), RTNORM) << acrxDynamicLinker->lastError();
    AcApDocument* sketchDoc = acDocManager->curDocument();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* other = acDocManager->curDocument();
    ASSERT_NE(other, sketchDoc);
    AcDbObjectId sketchId;
    sketchId.setFromOldId(0x2a);
    g_doubles.sectionDesign = true;
    g_doubles.sketch = {sketchDoc, sketchId};

    ASSERT_EQ(acDocManager->closeDocument(other), Acad::eOk); // another drawing, current while it closes
    EXPECT_EQ(g_doubles.sketch.document, sketchDoc);
    EXPECT_EQ(g_doubles.sketch.sketchId, sketchId);

    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    acDocManager->setCurDocument(acDocManager->curDocument()); // the new one current, the sketch's behind it
    ASSERT_EQ(acDocManager->closeDocument(sketchDoc), Acad::eOk);
    EXPECT_EQ(g_doubles.sketch.document, nullptr);
    EXPECT_TRUE(g_doubles.sketch.sketchId.isNull());
}

TEST_F(ShellTest, UnloadingDestroysTheThreeDialogsAndTheGradeDesignsTemporaryDrawing) {
    const struct {
        const char* label;
        bool exist;
    } rows[] = {{"none exists: nothing happens", false}, {"all three exist", true}};
    for (const auto& row : rows) {
        std::filesystem::create_directories(TempDrawing().parent_path());
        suitetest::WriteText(std::wstring(gradetest::kProject) + L"\\kvvrtemp\\lpct.dwg", L"0\r\nEOF\r\n");
        g_doubles.overlay = g_doubles.gradeDesign = g_doubles.sectionDesign = row.exist;
        g_doubles.destroyed = 0;
        ASSERT_EQ(acedArxLoad(L"gradeworks"), RTNORM) << acrxDynamicLinker->lastError();
        ASSERT_EQ(acedArxUnload(L"gradeworks"), RTNORM) << row.label;
        EXPECT_EQ(g_doubles.destroyed, row.exist ? 3 : 0) << row.label;
        EXPECT_FALSE(g_doubles.overlay || g_doubles.gradeDesign || g_doubles.sectionDesign) << row.label;
        EXPECT_EQ(std::filesystem::exists(TempDrawing()), !row.exist) << row.label;
    }
}

TEST_F(ShellTest, LoadPutsOneStructuresDrawerBehindBothResetsAndUnloadTakesItOut) {
    const auto installed = [] {
        const gradeworks::sheetlisp::SheetDrawers drawers = gradeworks::sheetlisp::SetSheetDrawers({});
        gradeworks::sheetlisp::SetSheetDrawers(drawers);
        const gradeworks::shell::ProfileDialogs dialogs = gradeworks::shell::SetProfileDialogs({});
        gradeworks::shell::SetProfileDialogs(dialogs);
        return std::pair{drawers, dialogs.resetStructuresDrawer};
    };
    ASSERT_EQ(acedArxLoad(L"gradeworks"), RTNORM) << acrxDynamicLinker->lastError();
    const auto [drawers, reset] = installed();
    EXPECT_NE(drawers.gradeLabel, nullptr);
    EXPECT_NE(drawers.drawStructures, nullptr);
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(drawers.resetStructures, reset);
    ASSERT_EQ(acedArxUnload(L"gradeworks"), RTNORM);
    const auto [after, resetAfter] = installed();
    EXPECT_EQ(after.gradeLabel, nullptr);
    EXPECT_EQ(after.resetStructures, nullptr);
    EXPECT_EQ(resetAfter, nullptr);
}

TEST_F(ShellTest, LoadGivesTheSheetRunItsProfileLineDrawersAndUnloadTakesThemOut) {
    ASSERT_EQ(acedArxLoad(L"gradeworks"), RTNORM) << acrxDynamicLinker->lastError();
    const gradeworks::ProfileLineDrawers& drawers = gradeworks::GetProfileLineDrawers();
    EXPECT_NE(drawers.designLine, nullptr);
    EXPECT_NE(drawers.stakeNotes, nullptr);
    EXPECT_NE(drawers.structures, nullptr);
    ASSERT_EQ(acedArxUnload(L"gradeworks"), RTNORM);
    EXPECT_EQ(gradeworks::GetProfileLineDrawers().designLine, nullptr);
    EXPECT_EQ(gradeworks::GetProfileLineDrawers().structures, nullptr);
}

} // namespace
