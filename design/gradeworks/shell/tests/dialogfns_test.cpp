// The dialog-opening LISP functions with doubles of the dialogs of other
// folders, and `bye`, the end of the band settings' in-drawing edit.
#include "gradetest.h"

#include "openerdialogs.h"
#include "profiledialogs.h"
#include "shell.h"

#include "gradeworks/elevations/bandsettings.h"

#include "roadcore/frame/layers.h"
#include "roadcore/sectiondata/profiledata.h"

#include "editorkit/edutil.h"
#include "modulekit/rbchain.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the dialog doubles saw.
struct DialogFnCalls {
    std::vector<std::wstring> shown;
    bool overlay = false;
    bool drawingOk = false;
    resbuf* drawingList = nullptr; // what the profile drawing dialog leaves
    int structuresReset = 0;
    short echoInside = -1, osmodeInside = -1;
    std::function<void()> bandSample; // what the band settings dialog draws
};
DialogFnCalls g_dialogFns;

void GradeDesignDouble(bool flag) {
    g_dialogFns.shown.push_back(flag ? L"sqx 1" : L"sqx 0");
}
void SectionDesignDouble(bool flag) {
    g_dialogFns.shown.push_back(flag ? L"vsd 1" : L"vsd 0");
}
bool ProfileDrawingDouble() {
    g_dialogFns.shown.push_back(L"zdmdraw");
    if (g_dialogFns.drawingList != nullptr) gradeworks::shell::ProfileDrawingResult() = g_dialogFns.drawingList;
    g_dialogFns.drawingList = nullptr;
    return g_dialogFns.drawingOk;
}
void ResetStructuresDouble() {
    ++g_dialogFns.structuresReset;
}
void BandSettingsDouble() {
    g_dialogFns.shown.push_back(L"zdbt");
    if (g_dialogFns.bandSample) g_dialogFns.bandSample();
}
bool OverlayExistsDouble() {
    return g_dialogFns.overlay;
}
bool ShowOverlayDouble() {
    g_dialogFns.overlay = true;
    g_dialogFns.shown.push_back(L"jlbq made");
    return true;
}
void OverlayLayersDouble(const wchar_t* common, const wchar_t* design, const wchar_t* ground) {
    g_dialogFns.shown.push_back(std::wstring(L"jlbq layers ") + common + L"," + design + L"," + ground);
}
void OverlayActivateDouble() {
    g_dialogFns.shown.push_back(L"jlbq active");
}
void TechnicalIndicatorsDouble(const CString& stakeCode, const ZDM::CZdmSjgFile& data) {
    g_dialogFns.shown.push_back(L"jszb " + std::wstring(stakeCode) + L" " +
                                std::to_wstring(data.gradePoints.GetSize()));
}
void NewProfileDrawingDouble() {
    Tarvel::getSysVar(L"CMDECHO", g_dialogFns.echoInside);
    Tarvel::getSysVar(L"OSMODE", g_dialogFns.osmodeInside);
    g_dialogFns.shown.push_back(L"zdmdrawnew");
}

class DialogFnsTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        UseLayerStandardAndUserSettings();
        if (HasFatalFailure()) return;
        MakeRoads();
        g_dialogFns = DialogFnCalls{};
        gradeworks::PendingBandSettings() = gradeworks::BandSettingsEdit{};
        m_profile = gradeworks::shell::SetProfileDialogs(
            {.bandSettings = BandSettingsDouble,
             .profileDrawing = ProfileDrawingDouble,
             .resetStructuresDrawer = ResetStructuresDouble,
             .showGradeDesign = GradeDesignDouble,
             .showSectionDesign = SectionDesignDouble,
             .overlayLayers = OverlayLayersDouble,
             .overlayActivate = OverlayActivateDouble,
             .technicalIndicators = TechnicalIndicatorsDouble,
             .newProfileDrawing = NewProfileDrawingDouble});
        gradeworks::shell::OpenerDialogs openers = gradeworks::shell::CurrentOpenerDialogs();
        m_openers = openers;
        openers.overlayExists = OverlayExistsDouble;
        openers.showOverlay = ShowOverlayDouble;
        gradeworks::shell::SetOpenerDialogs(openers);
        ASSERT_EQ(acedArxLoad(L"gradeworks"), RTNORM) << acrxDynamicLinker->lastError();
        Printed();
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"gradeworks")) acedArxUnload(L"gradeworks");
        gradeworks::shell::SetProfileDialogs(m_profile);
        gradeworks::shell::SetOpenerDialogs(m_openers);
        modulekit::RbChain left(gradeworks::shell::ProfileDrawingResult());
        gradeworks::shell::ProfileDrawingResult() = nullptr;
        gradeworks::PendingBandSettings() = gradeworks::BandSettingsEdit{};
        GradeTest::TearDown();
    }
    static bool HasLayer(const wchar_t* name) {
        modulekit::RbChain found(acdbTblSearch(L"layer", name, 0));
        return static_cast<bool>(found);
    }
    static short SysVar(const wchar_t* name) {
        short value = -1;
        Tarvel::getSysVar(name, value);
        return value;
    }

    gradeworks::shell::ProfileDialogs m_profile;
    gradeworks::shell::OpenerDialogs m_openers;
};

TEST_F(DialogFnsTest, TheModalDialogsOfTheModuleOpenUnderTheFrame) {
    const struct {
        const wchar_t* call;
        const wchar_t* dialog;
    } rows[] = {
        {L"(arx_calsjg)", L"[dialog 1005]"},
        {L"(arx_defrfd)", L"[dialog 1004]"},
        {L"(arx_bghtobgz)", L"[dialog 21003]"},
        {L"(arx_fbgs)", L"[dialog 21004]"},
        {L"(zdm_shijujisuan_aoxing)", L"[dialog 205] 凹形竖曲线视距计算"},
        {L"(zdm_shijujisuan_tuxing)", L"[dialog 206] 凸形竖曲线视距计算"},
        {L"(zdm_guifanjiancha)", L"[dialog 216] 纵断规范检查"},
    };
    for (const auto& row : rows) {
        Script(L"cancel");
        EXPECT_EQ(Eval(row.call), L"nil") << row.call;
        EXPECT_TRUE(Shown(row.dialog)) << row.call;
    }
}

TEST_F(DialogFnsTest, TheCombinedGradeCalculatorIsTheModulesOwn) {
    gradeworks::shell::ProfileDialogs dialogs = gradeworks::shell::SetProfileDialogs(m_profile);
    ASSERT_NE(m_profile.combinedGrade, nullptr);
    dialogs.combinedGrade = m_profile.combinedGrade;
    gradeworks::shell::SetProfileDialogs(dialogs);
    Script(L"cancel");
    Eval(L"(zdm_calchcpd)");
    EXPECT_TRUE(Shown(L"[dialog 210] 合成坡度计算"));
}

TEST_F(DialogFnsTest, TheTechnicalIndicatorsDialogIsTheModulesOwn) {
    gradeworks::shell::ProfileDialogs dialogs = gradeworks::shell::SetProfileDialogs(m_profile);
    ASSERT_NE(m_profile.technicalIndicators, nullptr);
    dialogs.technicalIndicators = m_profile.technicalIndicators;
    gradeworks::shell::SetProfileDialogs(dialogs);
    suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 10\r\n100 12\r\n");
    Script(L"cancel");
    EXPECT_EQ(ZdmJszbFn(), RTNORM);
    EXPECT_TRUE(Shown(L"[dialog 213] 纵断技术指标"));
}

TEST_F(DialogFnsTest, TheDesignDialogsTakeAnOptionalIntegerFlag) {
    const struct {
        const wchar_t* call;
        const wchar_t* shown;   // nullptr: refused
        const wchar_t* message; // printed when refused
    } rows[] = {
        {L"(arx_sqxdsgn 1)", L"sqx 1", nullptr},
        {L"(arx_sqxdsgn)", L"sqx 0", nullptr},
        {L"(arx_sqxdsgn 2)", L"sqx 0", nullptr},
        {L"(arx_sqxdsgn 1.0)", nullptr, L"\n函数 <arx_sqxdsgn> 需要一个整形参数!"},
        {L"(zdm_design 1)", L"vsd 1", nullptr},
        {L"(zdm_design \"1\")", nullptr, L"\n函数 <ZDM_Design> 需要一个整形参数!"},
    };
    for (const auto& row : rows) {
        g_dialogFns.shown.clear();
        EXPECT_EQ(Eval(row.call), L"nil") << row.call;
        if (row.shown != nullptr) {
            EXPECT_EQ(g_dialogFns.shown, std::vector<std::wstring>{row.shown}) << row.call;
        } else {
            EXPECT_TRUE(g_dialogFns.shown.empty()) << row.call;
            EXPECT_NE(Printed().find(row.message), std::wstring::npos) << row.call;
        }
    }
}

TEST_F(DialogFnsTest, TheModulePutsItsProfileDrawingDialogInPlace) {
    // Loaded with no profile drawing dialog in place, the module puts its
    // own there, and takes it out again at the unload.
    acedArxUnload(L"gradeworks");
    gradeworks::shell::ProfileDialogs dialogs = gradeworks::shell::SetProfileDialogs({});
    dialogs.profileDrawing = nullptr;
    gradeworks::shell::SetProfileDialogs(dialogs);
    ASSERT_EQ(acedArxLoad(L"gradeworks"), RTNORM) << acrxDynamicLinker->lastError();
    dialogs = gradeworks::shell::SetProfileDialogs({});
    gradeworks::shell::SetProfileDialogs(dialogs);
    EXPECT_NE(dialogs.profileDrawing, nullptr);
    acedArxUnload(L"gradeworks");
    dialogs = gradeworks::shell::SetProfileDialogs({});
    gradeworks::shell::SetProfileDialogs(dialogs);
    EXPECT_EQ(dialogs.profileDrawing, nullptr);
}

TEST_F(DialogFnsTest, TheProfileDrawingHandsItsListOnceAfterOk) {
    // Cancel with a list left by an earlier run: nil, and the list freed.
    gradeworks::shell::ProfileDrawingResult() = acutBuildList(RTSTR, L"old", 0);
    g_dialogFns.drawingOk = false;
    EXPECT_EQ(Eval(L"(arx_zdmdraw)"), L"nil");
    EXPECT_EQ(gradeworks::shell::ProfileDrawingResult(), nullptr);
    // OK with a list: the list, then freed.
    g_dialogFns.drawingOk = true;
    g_dialogFns.drawingList = acutBuildList(RTSTR, L"a", RTSHORT, 1, 0);
    EXPECT_EQ(Eval(L"(arx_zdmdraw)"), L"(\"a\" 1)");
    EXPECT_EQ(gradeworks::shell::ProfileDrawingResult(), nullptr);
    // OK without a list: nil.
    EXPECT_EQ(Eval(L"(arx_zdmdraw)"), L"nil");
    EXPECT_EQ(g_dialogFns.structuresReset, 3);
}

TEST_F(DialogFnsTest, TheOverlayDialogIsMadeOnceWithItsLayersThenActivated) {
    Eval(L"(dl_jlbq)");
    for (const wchar_t* layer : {L"pp-jlbq-sjx", L"pp-jlbq-zrx", L"pp-jlbq-comm"})
        EXPECT_TRUE(HasLayer(layer)) << platform::WideToUtf8(layer);
    EXPECT_EQ(g_dialogFns.shown, (std::vector<std::wstring>{L"jlbq made", L"jlbq layers pp-jlbq-comm,pp-jlbq-sjx,pp-jlbq-zrx",
                                                            L"jlbq active"}));
    // With the dialog there: no layers made (an erased one stays away),
    // only activated.
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(table->getAt(L"pp-jlbq-sjx", id), Acad::eOk);
    table->close();
    AcDbObject* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(layer->erase(), Acad::eOk);
    layer->close();
    g_dialogFns.shown.clear();
    Eval(L"(dl_jlbq)");
    EXPECT_FALSE(HasLayer(L"pp-jlbq-sjx"));
    EXPECT_EQ(g_dialogFns.shown, std::vector<std::wstring>{L"jlbq active"});
}

TEST_F(DialogFnsTest, TechnicalIndicatorsReadTheMainRoadsDesignFile) {
    suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 10\r\n100 12\r\n");
    EXPECT_EQ(ZdmJszbFn(), RTNORM);
    EXPECT_EQ(g_dialogFns.shown, std::vector<std::wstring>{L"jszb R1 2"});

    // A file that does not read: the message, RTERROR, no dialog.
    std::filesystem::remove(Native(L"T:\\Prj\\R1.bgs"));
    std::filesystem::create_directories(Native(L"T:\\Prj\\R1.bgs"));
    g_dialogFns.shown.clear();
    Script(L"OK");
    EXPECT_EQ(ZdmJszbFn(), RTERROR);
    EXPECT_TRUE(Shown(L"读取设计标高文件T:\\Prj\\R1.bgs失败！\n该文件可能被破坏，请重新输入。"));
    EXPECT_TRUE(g_dialogFns.shown.empty());
    // No file: the file dialog, cancelled: RTERROR.
    std::filesystem::remove(Native(L"T:\\Prj\\R1.bgs"));
    Script(L"cancel");
    EXPECT_EQ(ZdmJszbFn(), RTERROR);
}

TEST_F(DialogFnsTest, TheNewProfileDrawingRunsWithEchoAndSnapsOffThenPutsThemBack) {
    ASSERT_EQ(Tarvel::setSysVar(L"CMDECHO", static_cast<short>(1)), Tarvel::kSysVarOk);
    ASSERT_EQ(Tarvel::setSysVar(L"OSMODE", static_cast<short>(33)), Tarvel::kSysVarOk);
    Eval(L"(zdm_draw)");
    EXPECT_EQ(g_dialogFns.shown, std::vector<std::wstring>{L"zdmdrawnew"});
    EXPECT_EQ(g_dialogFns.echoInside, 0);
    EXPECT_EQ(g_dialogFns.osmodeInside, 0);
    EXPECT_EQ(SysVar(L"CMDECHO"), 1);
    EXPECT_EQ(SysVar(L"OSMODE"), 33);
}

// ---------------------------------------------------------------------------
// bye

class ByeTest : public DialogFnsTest {
protected:
    static constexpr const wchar_t* kSettings = L"T:\\Road\\Using\\kvvrzdbt.dat";
    static constexpr const wchar_t* kTemplate = L"T:\\Road\\Using\\kvvrzdbt.dwg";

    void SetUp() override {
        DialogFnsTest::SetUp();
        if (HasFatalFailure()) return;
        AddLayer(L"zdbt_tmp");
        ASSERT_EQ(Tarvel::setSysVar(L"CMDECHO", static_cast<short>(1)), Tarvel::kSysVarOk);
    }
    // The band settings dialog as the band table dialog leaves it: the
    // lines prepared, the edit flag set, the base point, the entity drawn.
    static void Prepare(AcDbEntity* sample) {
        g_dialogFns.bandSample = [sample] {
            gradeworks::BandSettingsEdit& edit = gradeworks::PendingBandSettings();
            edit.editing = true;
            edit.lines.RemoveAll();
            edit.lines.Add(L"25.0 3.5 0 2.0 2.0 0 5.0 0 20.0 1 \n");
            edit.lines.Add(L"6 15 3 0 桩号 0 \n");
            edit.basePoint.set(500025, 3000000, 0);
            if (sample == nullptr) return;
            sample->setLayer(L"zdbt_tmp");
            AcArray<AcDbEntity*> entities;
            entities.append(sample);
            AcDbObjectIdArray ids;
            DL::AddToModelSpace(entities, ids);
        };
    }
    static size_t OnSampleLayer() { return suitetest::Entities(acdbHostApplicationServices()->workingDatabase(), suitetest::EntityFilter().Layer(L"zdbt_tmp")).size(); }
    static std::wstring Settings() { return suitetest::ReadText(kSettings); }
};

TEST_F(ByeTest, WithoutAPendingEditItRefuses) {
    Script(L"OK");
    Eval(L"(bye)");
    EXPECT_TRUE(Shown(L"此时不能运行这个命令!!!"));
    EXPECT_FALSE(suitetest::NativeExists(kSettings));
}

TEST_F(ByeTest, TheSampleBecomesTheTemplateBlockAndItsDrawing) {
    Prepare(new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500025, 2999990, 0)));
    Eval(L"(command \"ZOOM\" \"w\" '(499000.0 2999000.0) '(501000.0 3001000.0))");
    Eval(L"(arx_zdmbtsz)");
    Eval(L"(command \"ZOOM\" \"w\" '(500000.0 2999990.0) '(500025.0 3000000.0))");
    Printed();
    Eval(L"(bye)");
    EXPECT_EQ(Settings(), L"25.0 3.5 0 2.0 2.0 0 5.0 0 20.0 1 \r\n6 15 3 0 桩号 0 \r\n");
    EXPECT_NE(Printed().find(L"\n您的设置已存盘!"), std::wstring::npos);
    EXPECT_EQ(OnSampleLayer(), 0u);
    modulekit::RbChain block(acdbTblSearch(L"block", L"kvvrzdbt", 0));
    ASSERT_TRUE(block);
    EXPECT_TRUE(suitetest::NativeExists(kTemplate));
    EXPECT_EQ(SysVar(L"CMDECHO"), 1);
    // The view of arx_zdmbtsz is back.
    AcGePoint2d lowerLeft, upperRight;
    Tarvel::getViewExtents(lowerLeft, upperRight);
    EXPECT_LE(lowerLeft.x, 499000.0 + 1);
    EXPECT_GE(upperRight.x, 501000.0 - 1);

    // Again with another sample: the same lines, the block redefined and
    // the drawing replaced ("Y" to both questions).
    Prepare(new AcDbCircle(AcGePoint3d(500010, 2999995, 0), AcGeVector3d::kZAxis, 2));
    Eval(L"(arx_zdmbtsz)");
    Eval(L"(bye)");
    EXPECT_EQ(Settings(), L"25.0 3.5 0 2.0 2.0 0 5.0 0 20.0 1 \r\n6 15 3 0 桩号 0 \r\n");
    EXPECT_EQ(OnSampleLayer(), 0u);
    const std::wstring drawing = suitetest::ReadText(kTemplate);
    EXPECT_NE(drawing.find(L"CIRCLE"), std::wstring::npos);
    EXPECT_EQ(drawing.find(L"LINE\r\n"), std::wstring::npos);
}

TEST_F(ByeTest, AnEmptySampleLayerWritesTheFileOnly) {
    Prepare(nullptr);
    Eval(L"(arx_zdmbtsz)");
    Printed();
    Eval(L"(bye)");
    EXPECT_EQ(Settings(), L"25.0 3.5 0 2.0 2.0 0 5.0 0 20.0 1 \r\n6 15 3 0 桩号 0 \r\n");
    EXPECT_EQ(Printed().find(L"您的设置已存盘!"), std::wstring::npos);
    modulekit::RbChain block(acdbTblSearch(L"block", L"kvvrzdbt", 0));
    EXPECT_FALSE(block);
    EXPECT_FALSE(suitetest::NativeExists(kTemplate));
}

TEST_F(ByeTest, AnUnwritableSettingsFolderStopsBeforeTheDrawing) {
    Prepare(new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500025, 2999990, 0)));
    Eval(L"(arx_zdmbtsz)");
    std::filesystem::create_directories(Native(kSettings)); // a folder where the file goes
    ASSERT_EQ(Tarvel::setSysVar(L"CMDECHO", static_cast<short>(1)), Tarvel::kSysVarOk);
    Script(L"OK");
    Printed();
    Eval(L"(bye)");
    EXPECT_TRUE(Shown(L"创建文件失败!"));
    EXPECT_EQ(OnSampleLayer(), 1u);
    EXPECT_FALSE(suitetest::NativeExists(kTemplate));
    EXPECT_EQ(Printed().find(L"您的设置已存盘!"), std::wstring::npos);
}

} // namespace
