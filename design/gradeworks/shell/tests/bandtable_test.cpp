// The band table dialog as the loaded module opens it: "预览" with the edit
// in the drawing, `bye` storing it as the template the profile sheets
// insert, and an OK after it leaving `bye` nothing to store.
#include "gradetest.h"

#include "profiledialogs.h"

#include "gradeworks/bandeditor/zdbtdlg.h"
#include "gradeworks/elevations/bandsettings.h"

#include "roadcore/frame/entityhelpers.h"

#include "modulekit/rbchain.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/interaction.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <string>

namespace {

namespace step = suitetest::step;

constexpr const wchar_t* kBandTestSettings = L"T:\\Road\\Using\\kvvrzdbt.dat";
constexpr const wchar_t* kBandTestTemplate = L"T:\\Road\\Using\\kvvrzdbt.dwg";

class BandTableShellTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        UseLayerStandardAndUserSettings();
        if (HasFatalFailure()) return;
        gradeworks::PendingBandSettings() = gradeworks::BandSettingsEdit{};
        m_profile = gradeworks::shell::SetProfileDialogs({});
        suitetest::WriteText(kBandTestSettings, L"40.0 3.0 0 1.0 1.0 0 20.0 1 12.0 0\r\n6 10 3 桩号 桩号 1\r\n");
        ASSERT_EQ(acedArxLoad(L"gradeworks"), RTNORM) << acrxDynamicLinker->lastError();
        Printed();
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"gradeworks")) acedArxUnload(L"gradeworks");
        gradeworks::shell::SetProfileDialogs(m_profile);
        gradeworks::PendingBandSettings() = gradeworks::BandSettingsEdit{};
        GradeTest::TearDown();
    }
    static size_t OnSampleLayer() {
        return suitetest::Entities(acdbHostApplicationServices()->workingDatabase(),
                                   suitetest::EntityFilter().Layer(L"zdbt_tmp"))
            .size();
    }
    gradeworks::shell::ProfileDialogs m_profile;
};

TEST_F(BandTableShellTest, AnEditInTheDrawingIsStoredByByeAndAnOkAfterItLeavesByeNothing) {
    Eval(L"(command \"ZOOM\" \"w\" '(499000.0 2999000.0) '(501000.0 3001000.0))");
    Script(step::Lines({step::Click(CZdbtDlg::IDC_PREVIEW), L"500000,3000000", L"T"}));
    Eval(L"(arx_zdmbtsz)");
    EXPECT_NE(Printed().find(L"修改后请在命令状态下键入 (bye) 存盘!"), std::wstring::npos);
    EXPECT_EQ(OnSampleLayer(), 5u);
    suitetest::WriteText(kBandTestSettings, L"changed\r\n");
    Eval(L"(bye)");
    EXPECT_EQ(suitetest::ReadText(kBandTestSettings),
              L"40.0 3.0 0 1.0 1.0 0 20.0 1 12.0 0\r\n6 10 3 桩号 桩号 1\r\n");
    modulekit::RbChain block(acdbTblSearch(L"block", L"kvvrzdbt", 0));
    EXPECT_TRUE(block);
    const std::wstring drawing = suitetest::ReadText(kBandTestTemplate);
    // The column with its top-right corner, the base point, at the origin.
    EXPECT_NE(drawing.find(L"AcDbText"), std::wstring::npos);
    EXPECT_NE(drawing.find(L"\n-40"), std::wstring::npos);
    AcDbObjectId inserted;
    EXPECT_EQ(DL::InsertBlock(kBandTestTemplate, AcGePoint3d(500100, 3000000, 0), 0, AcGeScale3d(1), inserted),
              Acad::eOk);

    Script(L"ok");
    Eval(L"(arx_zdmbtsz)");
    EXPECT_FALSE(gradeworks::PendingBandSettings().editing);
    Script(L"OK");
    Eval(L"(bye)");
    EXPECT_TRUE(Shown(L"此时不能运行这个命令!!!"));
}

} // namespace
