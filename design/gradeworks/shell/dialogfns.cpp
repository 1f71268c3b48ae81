// The LISP functions that open the module's dialogs, and `bye`, the end of
// the band settings' in-drawing edit.
#include "openerdialogs.h"
#include "overlayhooks.h"
#include "profiledialogs.h"
#include "shell.h"

#include "gradeworks/elevations/bandsettings.h"
#include "gradeworks/elevations/htozdlg.h"
#include "gradeworks/profilecheck/sightdistdlg.h"
#include "gradeworks/profilecheck/techguiaddlg.h"
#include "gradeworks/profilecheck/zdmcheckdlg.h"
#include "gradeworks/sketch/hcpddlg.h"
#include "gradeworks/sketchlisp/fbgsdlg.h"
#include "gradeworks/sketchlisp/rfddlg.h"
#include "gradeworks/sketchlisp/sjgdlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "editorkit/edutil.h"
#include "modulekit/lispargs.h"
#include "modulekit/lisptable.h"
#include "modulekit/rbchain.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/entdata.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

namespace gradeworks::shell {
namespace {

// The combined grade calculator under the host frame (the caller pushed
// the resources).
void ShowCombinedGradeDialog() {
    CCalcHcpdDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
}

// The technical indicators of the road's design, on a copy of its grade
// points (the dialog may read another file into it).
void ShowTechnicalIndicators(const CString& stakeCode, const ZDM::CZdmSjgFile& data) {
    ZDM::CZdmSjgFile grades(data);
    CTechGuiadDlg dialog;
    dialog.m_pSjgFile = &grades;
    dialog.m_bc.SetStakeCode(stakeCode);
    dialog.DoModal();
}

// Entries not named here are filled through SetProfileDialogs, and the functions below test an
// entry for null before calling it.
ProfileDialogs g_profileDialogs{.overlayLayers = SetOverlayDialogLayers,
                                .overlayActivate = ActivateOverlayDialog,
                                .combinedGrade = ShowCombinedGradeDialog,
                                .technicalIndicators = ShowTechnicalIndicators};

// `bye` finds the sample entities by this layer name alone, so whatever else lies on the layer
// goes into the block and is erased with them.
constexpr const wchar_t* kBandSampleLayer = L"zdbt_tmp";
constexpr const wchar_t* kBandBlock = L"kvvrzdbt";

// The module's resources on the host's stack while a dialog runs.
class ProfileResourceScope {
public:
    // Push and pop work on a stack, so these scopes must nest. As a local object it also pops on
    // an early return.
    ProfileResourceScope() { acDocManager->pushResourceHandle(ModuleInstance()); }
    ~ProfileResourceScope() { acDocManager->popResourceHandle(); }
    ProfileResourceScope(const ProfileResourceScope&) = delete;
    ProfileResourceScope& operator=(const ProfileResourceScope&) = delete;
};

template <class Dialog> void RunProfileModal() {
    // Declared before the dialog, so the resources are in place while the dialog is constructed,
    // run and destroyed.
    ProfileResourceScope resources;
    Dialog dialog(acedGetAcadFrame());
    dialog.DoModal();
}

// The optional integer flag of the modeless design dialogs: false with the
// message when the argument is of another kind.
bool ReadDesignFlag(const wchar_t* message, bool& flag) {
    const resbuf* args = acedGetArgs();
    flag = false;
    // No argument at all is valid and leaves the flag false.
    if (args == nullptr) return true;
    if (args->restype != RTSHORT) {
        acutPrintf(message);
        return false;
    }
    // Only 1 sets the flag; 0, 2 or -1 read as false without a message.
    flag = args->resval.rint == 1;
    return true;
}

void ShowDesignDialog(void (*show)(bool), bool flag) {
    if (show == nullptr) return;
    // An exception from the dialog is stopped here and reported, so the calling LISP function
    // still returns its normal result.
    try {
        show(flag);
    } catch (...) {
        acutPrintf(L"\n未知错误，请重试。");
    }
}

CString UserSettingsFile(const wchar_t* name) {
    // The path stays empty when there is no application info; callers receive that empty string,
    // not an error.
    CString path;
    if (g_pVorlAppInfo != nullptr) path.Format(L"%s\\%s", g_pVorlAppInfo->UserSettingsDir(), name);
    return path;
}

// Whether the drawing has the block.
bool HasBlock(const wchar_t* name) {
    // acdbTblSearch returns a buffer chain that the caller must release, which RbChain does on
    // leaving.
    modulekit::RbChain found(acdbTblSearch(L"block", name, 0));
    return static_cast<bool>(found);
}

} // namespace

ProfileDialogs SetProfileDialogs(const ProfileDialogs& dialogs) {
    // The whole table is replaced, so an entry left null in the new one switches that dialog off.
    // The returned copy lets the caller put the former table back.
    const ProfileDialogs previous = g_profileDialogs;
    g_profileDialogs = dialogs;
    return previous;
}

void ShowReferencePointDialog(const CString& path) {
    // The resources are pushed here, so a caller needs no scope of its own. An empty path, as from
    // ArxDefrfdFn, opens the dialog with no file set.
    ProfileResourceScope resources;
    CRfdDlg dialog(acedGetAcadFrame());
    dialog.m_strFilePath = path;
    dialog.DoModal();
}

} // namespace gradeworks::shell

using gradeworks::shell::g_profileDialogs;

int ArxCalsjgFn() {
    gradeworks::shell::RunProfileModal<CSjgDlg>();
    acedRetVoid();
    return 1;
}

int ArxDefrfdFn() {
    gradeworks::shell::ShowReferencePointDialog(CString());
    acedRetVoid();
    return 1;
}

int ArxZdmbtszFn() {
    // This object is shared with ByeFn, which later reads the view, the base point and the lines
    // from it.
    gradeworks::BandSettingsEdit& edit = gradeworks::PendingBandSettings();
    double lowerLeft[3] = {0, 0, 0}, upperRight[3] = {0, 0, 0};
    // The view is taken before the dialog can change it, so that `bye` can zoom back to it.
    KV::GetScreenLBRT(lowerLeft, upperRight);
    edit.viewLowerLeft.set(lowerLeft[0], lowerLeft[1], lowerLeft[2]);
    edit.viewUpperRight.set(upperRight[0], upperRight[1], upperRight[2]);
    if (g_profileDialogs.bandSettings != nullptr) {
        gradeworks::shell::ProfileResourceScope resources;
        g_profileDialogs.bandSettings();
    }
    acedRetVoid();
    return 1;
}

int ArxBghtobgzFn() {
    gradeworks::shell::RunProfileModal<CHtozDlg>();
    acedRetVoid();
    return 1;
}

int ArxFbgsFn() {
    gradeworks::shell::RunProfileModal<CFBgsDlg>();
    acedRetVoid();
    return 1;
}

int ArxZdmdrawFn() {
    // Stays false when no dialog is installed, and the hand-over below still runs with that.
    bool ok = false;
    if (g_profileDialogs.profileDrawing != nullptr) {
        gradeworks::shell::ProfileResourceScope resources;
        ok = g_profileDialogs.profileDrawing();
    }
    // Freed in every case, so that no later call hands back an old list.
    gradeworks::shell::HandOverProfileDrawingResult(ok);
    if (g_profileDialogs.resetStructuresDrawer != nullptr) g_profileDialogs.resetStructuresDrawer();
    return 1;
}

int ArxSqxdsgnFn() {
    bool flag = false;
    if (!gradeworks::shell::ReadDesignFlag(L"\n函数 <arx_sqxdsgn> 需要一个整形参数!", flag)) {
        // A wrong argument gives nil here, whereas ZdmDesignFn returns 1 without setting a LISP
        // value.
        acedRetNil();
        return 1;
    }
    gradeworks::shell::ShowDesignDialog(g_profileDialogs.showGradeDesign, flag);
    acedRetVoid();
    return 1;
}

int ZdmDesignFn() {
    bool flag = false;
    if (!gradeworks::shell::ReadDesignFlag(L"\n函数 <ZDM_Design> 需要一个整形参数!", flag)) return 1;
    gradeworks::shell::ShowDesignDialog(g_profileDialogs.showSectionDesign, flag);
    return RTNORM;
}

int DlJlbqFn() {
    const gradeworks::shell::OpenerDialogs& overlay = gradeworks::shell::CurrentOpenerDialogs();
    // All four entries are tested before Set0, so leaving here has no drafting variables to
    // restore.
    if (overlay.overlayExists == nullptr || overlay.showOverlay == nullptr ||
        g_profileDialogs.overlayLayers == nullptr || g_profileDialogs.overlayActivate == nullptr)
        return RTNORM;
    KV::Set0(); // saves the drafting variables first
    // An overlay that already exists keeps its layers and is just activated.
    if (!overlay.overlayExists()) {
        for (const wchar_t* layer : {L"pp-jlbq-sjx", L"pp-jlbq-zrx", L"pp-jlbq-comm"})
            DL::MakeLayer(layer, false);
        if (!overlay.showOverlay()) {
            // Set0 has already run, so this early way out must restore the variables as the normal
            // end does.
            KV::RestoreCADVar();
            return RTNORM;
        }
        // The order is common, design line, ground line, not the order in which the layers were
        // made above.
        g_profileDialogs.overlayLayers(L"pp-jlbq-comm", L"pp-jlbq-sjx", L"pp-jlbq-zrx");
    }
    g_profileDialogs.overlayActivate();
    KV::RestoreCADVar();
    return RTNORM;
}

int ByeFn() {
    gradeworks::BandSettingsEdit& edit = gradeworks::PendingBandSettings();
    // The lines, base point and view used below come from the pending edit, so nothing may run
    // unless one is open.
    if (!edit.editing) {
        KV::ShowMessage(L"此时不能运行这个命令!!!", L"");
        return RTNORM;
    }
    // The settings file is written before the drawing is touched. On failure the sample entities
    // are still there and the edit is still pending, so `bye` can be run again.
    if (!gradeworks::WriteBandSettingsFile(gradeworks::shell::UserSettingsFile(L"kvvrzdbt.dat"), edit.lines)) {
        KV::ShowMessage(L"创建文件失败!", L"");
        return RTNORM;
    }
    // 1 is the value put back should reading the variable fail.
    short echo = 1;
    Tarvel::getSysVar(L"CMDECHO", echo);
    Tarvel::setSysVar(L"CMDECHO", static_cast<short>(0));
    // Group code 8 is the layer name, and the "X" selection below searches the whole drawing, not
    // just the visible part.
    modulekit::RbChain filter(acutBuildList(8, gradeworks::shell::kBandSampleLayer, 0));
    ads_name sample;
    Adesk::Int32 count = 0;
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), sample) == RTNORM) {
        if (acedSSLength(sample, &count) == RTNORM && count > 0) {
            ads_point base = {edit.basePoint.x, edit.basePoint.y, edit.basePoint.z};
            // BLOCK asks whether to redefine only when the name is taken. A "Y" given without that
            // question would answer the next prompt and shift the base point and selection after
            // it.
            if (gradeworks::shell::HasBlock(gradeworks::shell::kBandBlock))
                acedCommand(RTSTR, L"block", RTSTR, gradeworks::shell::kBandBlock, RTSTR, L"Y", RT3DPOINT, base,
                            RTPICKS, sample, RTSTR, L"", RTNONE);
            else
                acedCommand(RTSTR, L"block", RTSTR, gradeworks::shell::kBandBlock, RT3DPOINT, base, RTPICKS, sample,
                            RTSTR, L"", RTNONE);
            // "Y" exactly when the template drawing is there to be replaced:
            // WBLOCK asks only then.
            const CString drawing = gradeworks::shell::UserSettingsFile(L"kvvrzdbt.dwg");
            if (KV::IsExist(drawing))
                acedCommand(RTSTR, L"wblock", RTSTR, drawing.GetString(), RTSTR, L"Y", RTSTR,
                            gradeworks::shell::kBandBlock, RTNONE);
            else
                acedCommand(RTSTR, L"wblock", RTSTR, drawing.GetString(), RTSTR, gradeworks::shell::kBandBlock,
                            RTNONE);
            acedCommand(RTSTR, L"erase", RTPICKS, sample, RTSTR, L"", RTNONE);
            acutPrintf(L"\n您的设置已存盘!");
        }
        // Freed inside the successful selection, also when it turned out empty, because a
        // selection set holds a host slot until released.
        acedSSFree(sample);
    }
    // The view saved when the band settings were opened comes back even if no sample was found.
    ads_point lowerLeft = {edit.viewLowerLeft.x, edit.viewLowerLeft.y, edit.viewLowerLeft.z};
    ads_point upperRight = {edit.viewUpperRight.x, edit.viewUpperRight.y, edit.viewUpperRight.z};
    acedCommand(RTSTR, L"ZOOM", RTSTR, L"w", RT3DPOINT, lowerLeft, RT3DPOINT, upperRight, RTNONE);
    // Put back after ZOOM, so that command is not echoed either.
    Tarvel::setSysVar(L"CMDECHO", echo);
    return RTNORM;
}

int ZdmCalchcpdFn() {
    if (g_profileDialogs.combinedGrade == nullptr) return RTNORM;
    gradeworks::shell::ProfileResourceScope resources;
    g_profileDialogs.combinedGrade();
    return RTNORM;
}

int ZdmJszbFn() {
    CString folder, stakeCode, path;
    // Without a current project all three strings stay empty and the user is asked for a file. A
    // project without a main stake prints its hint and goes the same way.
    if (DL::GetCurPrjDir(folder)) {
        if (!DL::GetMainStake(stakeCode))
            acutPrintf(L"\n提示：当前工程中没有定义主桩号。");
        else if (!CProjManager::GetFilePath(CProjManager::eBgs, stakeCode, path, false))
            path.Empty();
    }
    // A registered path whose file is missing is not cleared, so the file dialog opens with it as
    // the suggested name.
    if (path.IsEmpty() || !KV::IsExist(path)) {
        gradeworks::shell::ProfileResourceScope resources;
        CFileDialog dialog(TRUE, L"bgs", path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                           L"设计标高文件 (*.bgs)|*.bgs|Excel文件(*.xls)|*.xls||", nullptr);
        // The dialog keeps just the pointer, so `folder` must outlive it and stay unchanged while
        // it runs.
        dialog.m_ofn.lpstrInitialDir = folder.GetString();
        if (dialog.DoModal() != IDOK) return RTERROR;
        path = dialog.GetPathName();
    }
    CBrokenChain chain;
    // The chain is the main road's even when the user picked another file, and the code may be
    // empty here.
    chain.SetStakeCode(stakeCode);
    ZDM::CZdmSjgFile data;
    if (!data.Read(path, &chain)) {
        KV::ShowMessage(L"读取设计标高文件" + path + L"失败！\n该文件可能被破坏，请重新输入。", L"");
        return RTERROR;
    }
    if (g_profileDialogs.technicalIndicators == nullptr) return RTNORM;
    // A second scope, since the one around the file dialog ended with its block.
    gradeworks::shell::ProfileResourceScope resources;
    g_profileDialogs.technicalIndicators(stakeCode, data);
    return RTNORM;
}

int ZdmDizhigaikuangFn() {
    const gradeworks::shell::OpenerDialogs& dialogs = gradeworks::shell::CurrentOpenerDialogs();
    if (dialogs.compositeData == nullptr) return RTNORM;
    CString stakeCode, path;
    // The result is not tested: with no main stake the dialog still opens, with whatever code and
    // path were obtained.
    DL::GetMainStake(stakeCode);
    if (!CProjManager::GetFilePath(CProjManager::eZdData, stakeCode, path, false)) path.Empty();
    gradeworks::shell::ProfileResourceScope resources;
    dialogs.compositeData(stakeCode, path);
    return RTNORM;
}

int ZdmGuifanjianchaFn() {
    // The document lock is declared first and so released last, after the dialog and the resources
    // are gone.
    AcAxDocLock lock;
    gradeworks::shell::ProfileResourceScope resources;
    CZDMGuiFanJianChaDlg dialog;
    dialog.DoModal();
    return RTNORM;
}

// The sight distance calculators in calculation mode: a grade difference
// of 1 % and no designed curve.
template <class Dialog> int RunSightDistanceCalculator() {
    AcAxDocLock lock;
    gradeworks::shell::ProfileResourceScope resources;
    Dialog dialog(acedGetAcadFrame());
    // The values are set before DoModal so that the dialog opens with them. Both calculator
    // classes must offer these three setters for the template to compile.
    dialog.SetGradeDifference(1);
    dialog.SetVerticalCurve(0, 0);
    dialog.SetCheckMode(false);
    dialog.DoModal();
    return RTNORM;
}

int ZdmShijujisuanAoxingFn() { return RunSightDistanceCalculator<CConcaveCurveCheckDlg>(); }

int ZdmShijujisuanTuxingFn() { return RunSightDistanceCalculator<CProjectingCurveCheckDlg>(); }

int ZdmDrawFn() {
    AcAxDocLock lock;
    // These defaults are what gets written back if a variable cannot be read.
    short echo = 1, osmode = 0;
    Tarvel::getSysVar(L"CMDECHO", echo);
    Tarvel::getSysVar(L"OSMODE", osmode);
    Tarvel::setSysVar(L"CMDECHO", static_cast<short>(0));
    Tarvel::setSysVar(L"OSMODE", static_cast<short>(0));
    if (g_profileDialogs.newProfileDrawing != nullptr) {
        gradeworks::shell::ProfileResourceScope resources;
        g_profileDialogs.newProfileDrawing();
    }
    // Runs whether or not a dialog is installed, since both variables were already changed above.
    Tarvel::setSysVar(L"CMDECHO", echo);
    Tarvel::setSysVar(L"OSMODE", osmode);
    return RTNORM;
}
