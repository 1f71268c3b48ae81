// The LISP functions that prepare the drawing and open a dialog of the
// design, drawing or table shares of the module.
#include "dialogs.h"
#include "openers.h"
#include "roadpick.h"
#include "shell.h"
#include "statistics.h"

#include "sectionwork/benching/wtjdlg.h"
#include "sectionwork/caldraw/caldrawdlg.h"
#include "sectionwork/landlines/areatabledlg.h"
#include "sectionwork/landlines/drawzdxdlg.h"
#include "sectionwork/groundtools/dxttiqubghn.h"
#include "sectionwork/hdmedit/hdmdsgndlg.h"
#include "sectionwork/hdmedit/hdmsetdlg.h"
#include "sectionwork/pointelev/pavementelevdlg.h"
#include "sectionwork/roadcrown/roadcovedlg.h"
#include "sectionwork/slopelines/drawshipoxiandlg.h"
#include "sectionwork/slopelines/modifytsdlg.h"
#include "sectionwork/slopetables/bpstatisticsdlg.h"
#include "sectionwork/slopetables/hpstatisticsdlg.h"
#include "sectionwork/slopetables/ljfhdlg.h"
#include "sectionwork/slopetables/tongjihupodlg.h"
#include "sectionwork/soils/thicknessdlg.h"
#include "sectionwork/structures/hdmstructdrawdlg.h"
#include "sectionwork/structures/jpqxdlg.h"
#include "sectionwork/structures/lmstructdlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"
#include "roadstore/hthnfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "makerlibs/corelib.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <string>
#include <vector>

namespace {

// Free input's stake range.
constexpr double kFreeRangeStart = -1e30;
// Free input has no road to limit it, so this pair stands for "no limit": -1e30 to 1e30 is wider
// than a stake range in use, and a picked road's GetStakeRange overwrites both ends.
constexpr double kFreeRangeEnd = 1e30;

// Builds one "key=value" entry of the list a section dialog runner receives; an empty value still
// gives the key, as in "slides=".
std::wstring DialogValue(const wchar_t* key, const CString& value) {
    return std::wstring(key) + L"=" + value.GetString();
}

// A dialog without values and without drawing preparations.
int PlainSectionDialog(const wchar_t* name) {
    // The scope object has to live until the dialog has closed, because its destructor takes the
    // module's resources off the host's stack again.
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::RunSectionDialog(name);
    return RTNORM;
}

// The design road prompt of the thickness dialogs: true with the picked
// road's stake range (free input keeps the free range); false when the
// prompt ended (`status` then the function's status).
// The older soil replacement dialog over the host's frame, on a road's
// stake range and code (none for the plain function).
void RunThicknessDialog(double start, double end, const CString& stakeCode) {
    sectionwork::shell::ModuleResourceScope resources;
    CThicknessDlg dialog(acedGetAcadFrame());
    dialog.m_dMinStake = start;
    dialog.m_dMaxStake = end;
    dialog.m_strStakeCode = stakeCode;
    dialog.DoModal();
}

// The three outputs are set before the result is looked at, so free input can return at once with
// the range -1e30 to 1e30. Only a picked road narrows that range, and `road` is filled in every
// case.
bool PickThicknessRoad(sectionwork::shell::RoadPick& road, double& start, double& end, int& status) {
    road = sectionwork::shell::PickRoadCentreLine(sectionwork::shell::RoadPrompt::kDesign, false, true);
    start = kFreeRangeStart;
    end = kFreeRangeEnd;
    status = RTNORM;
    if (road.result == sectionwork::shell::RoadPickResult::kFreeInput) return true;
    if (road.result != sectionwork::shell::RoadPickResult::kRoad) {
        // Only a missing main road turns the status into RTERROR; the other endings of the prompt
        // leave it at RTNORM and just return false.
        if (road.result == sectionwork::shell::RoadPickResult::kNoMainRoad) status = RTERROR;
        return false;
    }
    const CRoadStake stakes(road.ids, false);
    // A road whose stake data can't be read stops here with a message, so no dialog opens on a
    // range that was never filled.
    if (!stakes.InitStatus() || !stakes.GetStakeRange(start, end)) {
        acutPrintf(L"\n 桩号被破坏,请重新定义桩号!");
        return false;
    }
    return true;
}

// The built-in dialog behind g_tongJiHuPoDialog. The choices are copied out because the dialog
// object dies on return, and only after OK: on any other answer `choice` stays as the caller made
// it.
int RunTongJiHuPoDialog(double minHeight, sectionwork::shell::TongJiHuPoChoice& choice) {
    CTongJiHuPoDlg dialog(acedGetAcadFrame());
    dialog.m_dMinHeight = minHeight;
    if (dialog.DoModal() != IDOK) return IDCANCEL;
    choice.earthworkPath = dialog.m_strFile;
    choice.records.Copy(dialog.m_records);
    choice.segments.Copy(dialog.m_segments);
    choice.decimals = dialog.m_nDecimals;
    choice.start = dialog.m_dStart;
    choice.end = dialog.m_dEnd;
    return IDOK;
}
// Null means that DrawTongJiHuPoFn runs RunTongJiHuPoDialog; a function set here takes its place
// and has to fill the same TongJiHuPoChoice and return IDOK for the tables to be drawn.
sectionwork::shell::TongJiHuPoDialog g_tongJiHuPoDialog = nullptr;

// The built-in drawing behind g_slopeProtectionTable. All inputs are set on the table before
// DrawSegments, which comes last and gets the start and end chosen in the dialog. The stake code
// may be empty when the caller could not get one.
void DrawTongJiHuPoTables(const CString& stakeCode, int rowsPerPage,
                          const sectionwork::shell::TongJiHuPoChoice& choice) {
    sectionwork::CTongJiHuPoTable table;
    table.m_brokenChain.SetStakeCode(stakeCode);
    table.m_stations.Copy(choice.records);
    table.m_segments.Copy(choice.segments);
    table.m_nRowsPerPage = rowsPerPage;
    table.m_nDecimals = choice.decimals;
    table.DrawSegments(choice.start, choice.end);
}
sectionwork::shell::SlopeProtectionTableDraw g_slopeProtectionTable = nullptr;

// Rows of one page of the statistics table.
constexpr int kSlopeProtectionRowsPerPage = 22;

// The road crown kinds of the crown dialog: slide name and kind, in order.
constexpr struct {
    // The kind is stored beside the slide because it is not the position in the list: pwlg2 stands
    // fourth but has kind 7, and zxyqlg stands sixth with kind 3. Both ways of opening the crown
    // dialog read this table, so a new entry reaches both.
    const wchar_t* slide;
    int kind;
} kRoadCrownKinds[] = {{L"zxlg", 0},   {L"pwlg", 1},   {L"pwlg3", 2},  {L"pwlg2", 7},
                       {L"zxpwlg", 8}, {L"zxyqlg", 3}, {L"plinelg", 9}};

} // namespace

int AreaTableFn() {
    acedRetNil(); // Cancel answers nil; 确认 the dialog's list
    sectionwork::shell::ModuleResourceScope resources;
    CAreaTableDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
    return RTNORM;
}

// Opens the thickness dialog without asking for a road: both ends of the range are 0 and the stake
// code is empty, unlike DefHhthdFn, which passes the picked road's values.
int DefThicknessFn() {
    RunThicknessDialog(0, 0, CString());
    return RTNORM;
}

int SlopeDesignFn() {
    // Nil is set as the LISP result before anything else, so leaving the dialog without a result
    // still answers something defined.
    acedRetNil();
    sectionwork::shell::ModuleResourceScope resources;
    CHdmDsgnDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
    return RTNORM;
}

int DrawingSetFn() {
    acedRetNil();
    sectionwork::shell::ModuleResourceScope resources;
    EditHdmDrawingSettings();
    return RTNORM;
}

int DrawBpStatisticsFn() {
    acedRetNil();
    // The lock is declared first and so released last; it still holds while DrawTables writes to
    // the drawing after the dialog has closed.
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return RTERROR;
    sectionwork::shell::ModuleResourceScope resources;
    CDrawBPStatisticsDlg dialog(acedGetAcadFrame());
    // The dialog object outlives its window, and DrawTables works from what it holds, so the
    // tables are drawn only after OK.
    if (dialog.DoModal() == IDOK) dialog.DrawTables();
    return RTNORM;
}

int DrawHpStatisticsFn() {
    acedRetNil();
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return RTERROR;
    sectionwork::shell::ModuleResourceScope resources;
    CDrawHPStatisticsDlg dialog(acedGetAcadFrame());
    if (dialog.DoModal() != IDOK) return RTNORM;
    // The dialog only collects the choices; this table object takes the type, materials and rows
    // per page first, then computes from the records over the chosen range.
    sectionwork::SlopeProtectionTable table;
    table.m_strType = dialog.m_strType;
    table.m_materials.Append(dialog.m_materials);
    table.m_nRowsPerPage = dialog.m_nRowsPerPage;
    // Compute has to succeed before a side is drawn. When it returns false the function ends with
    // RTNORM and no table.
    if (!table.Compute(dialog.m_records, dialog.m_dStart, dialog.m_dEnd)) return RTNORM;
    table.DrawSideTable(true);
    table.DrawSideTable(false);
    return RTNORM;
}

int CalDrawFn() {
    acedRetNil();
    modulekit::LispArgs in(acedGetArgs());
    bool flag = false;
    if (in.More()) {
        // The argument is optional: without one the flag stays false, and only the integer 1 sets
        // it, so 0 or 2 count as false. A wrong type ends the function here, before drafting
        // variables or layers are touched.
        flag = in.Int(modulekit::ArgMessage{L"\n函数 <DLHDM_CALDRAW_NEW> 需要一个整形参数!"}) == 1;
        if (!in) return RTNORM;
    }
    // Declared before the layer and the dialog, so the user's drafting variables come back on
    // return, after the dialog is gone.
    sectionwork::shell::NeutralDraftingScope vars;
    DL::MakeLayer(L"PP-PM-TK", true);
    sectionwork::shell::ModuleResourceScope resources;
    CHDMCalDrawNewDlg dialog(acedGetAcadFrame());
    dialog.m_bDrawOption = flag;
    dialog.DoModal();
    return RTNORM;
}

int DrawShiPoXianFn() {
    sectionwork::shell::NeutralDraftingScope vars;
    sectionwork::shell::ModuleResourceScope resources;
    CHDMDrawShiPoXianDlg dialog(acedGetAcadFrame());
    // An OK without a stake code counts as cancel, since the drawing below is made for that code.
    if (dialog.DoModal() != IDOK || dialog.m_strStakeCode.IsEmpty()) return RTNORM;
    CDrawShiPoXian job;
    job.Draw(dialog.m_strStakeCode, dialog.Files(), true, false, nullptr);
    return RTNORM;
}

int DrawZhengDiXianFn() {
    sectionwork::shell::NeutralDraftingScope vars;
    KV::UndoM();
    sectionwork::shell::ModuleResourceScope resources;
    CDrawZdxDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
    return RTNORM;
}

int DrawJpqxFn() {
    acedRetNil();
    KV::UndoM();
    sectionwork::shell::ModuleResourceScope resources;
    // The runner is tested here because RunSectionDialog without one goes to RunBuiltWallDialog,
    // whereas this function has its own CJPQXDlg to fall back on.
    if (sectionwork::shell::SectionDialogRunnerSet()) {
        sectionwork::shell::RunSectionDialog(L"CJPQXDlg");
        return RTNORM;
    }
    CJPQXDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
    return RTNORM;
}

int PlanWorksStructFn() {
    KV::UndoM();
    modulekit::LispArgs in(acedGetArgs());
    // Here the integer is required: there is no More() test as in CalDrawFn, so a call that fails
    // to give one ends with RTNORM.
    const int choice = in.Int(modulekit::ArgMessage{L"\n函数 <DLHDM_PLANWORKSSTRUCT> 参数类型错误!"});
    if (!in) return RTNORM;
    sectionwork::shell::NeutralDraftingScope vars;
    // LISP counts the choices from 1 and the dialog's modes from 0: choice 2 becomes "mode=1", and
    // 0 or 4 end the function silently.
    if (choice < 1 || choice > 3) return RTNORM;
    sectionwork::shell::ModuleResourceScope resources;
    if (sectionwork::shell::SectionDialogRunnerSet()) {
        sectionwork::shell::RunSectionDialog(L"CHdmStructDrawDlg", {L"mode=" + std::to_wstring(choice - 1)});
        return RTNORM;
    }
    CHdmStructDrawDlg dialog(choice - 1, acedGetAcadFrame());
    dialog.DoModal();
    return RTNORM;
}

int DrawLmStructFn() {
    KV::UndoM();
    sectionwork::shell::ModuleResourceScope resources;
    if (sectionwork::shell::SectionDialogRunnerSet()) {
        sectionwork::shell::RunSectionDialog(L"CLMStructDlg", {L"flag=0"});
        return RTNORM;
    }
    CLMStructDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
    return RTNORM;
}

// Picks the road first and opens the dialog after it; free input also gets through, with the range
// -1e30 to 1e30.
int DefHhthdFn() {
    sectionwork::shell::RoadPick road;
    double start = 0, end = 0;
    int status = RTNORM;
    if (!PickThicknessRoad(road, start, end, status)) return RTNORM;
    RunThicknessDialog(start, end, road.stakeCode);
    return RTNORM;
}

// Gathers record, version, range, stake code and path for RunSlopeStyleDialog. Free input passes
// the record built from (0, 0), the wide range and an empty path; a road passes its own range and
// either its stored file or a new record.
int DefineSlpStyleFn() {
    const sectionwork::shell::IntVarScope echo(L"CMDECHO", 0);
    const sectionwork::shell::RoadPick road =
        sectionwork::shell::PickRoadCentreLine(sectionwork::shell::RoadPrompt::kSlopeStyle, false, false);
    double start = kFreeRangeStart, end = kFreeRangeEnd;
    int version = 1;
    HDM::CNewRoadSpd record(0, 0);
    CString path;
    switch (road.result) {
    case sectionwork::shell::RoadPickResult::kFreeInput:
        break;
    case sectionwork::shell::RoadPickResult::kRoad: {
        const CRoadStake stakes(road.ids, false);
        if (!stakes.InitStatus() || !stakes.GetStakeRange(start, end)) return RTCAN;
        // The path is kept even if no file exists there yet, since the dialog receives it together
        // with the new record.
        CProjManager::GetFilePath(CProjManager::eSpd, road.stakeCode, path, false);
        if (!path.IsEmpty() && KV::IsExist(path)) {
            // A file that exists but can't be read ends the function, so the dialog never opens on
            // a partly filled record or replaces it with a new one.
            if (!HDM::ReadSpdFile(path, record, version)) {
                acutPrintf(L"\n 提示：读取文件 %s 失败。", path.GetString());
                return RTNORM;
            }
        } else {
            // No path or no file yet: the road starts with a fresh record spanning its whole stake
            // range.
            record = HDM::CNewRoadSpd(start, end);
        }
        break;
    }
    case sectionwork::shell::RoadPickResult::kCancelled:
        return RTCAN;
    case sectionwork::shell::RoadPickResult::kError:
        return RTERROR;
    // The remaining results, kNoMainRoad among them, end without opening the dialog and count as a
    // normal end.
    default:
        return RTNORM;
    }
    // The lock is taken only after the road prompt and file reading, just before the dialog that
    // needs it.
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return RTERROR;
    sectionwork::shell::RunSlopeStyleDialog(record, record.m_nFlag, version, start, end, road.stakeCode, path);
    return RTNORM;
}

int DxtTiQuZrgFn() {
    const sectionwork::shell::IntVarScope echo(L"CMDECHO", 0);
    // The extraction gets RunDynUpdateChoices as a callback, so it can ask for the user's choices
    // without knowing the shell's dialogs. CMDECHO stays 0 until Run has returned.
    CDxtTiQuBghn extraction(sectionwork::shell::RunDynUpdateChoices);
    extraction.Run();
    return RTNORM;
}

namespace sectionwork::shell {

// Hands back the hook that was set before, so a caller can put it back when done.
TongJiHuPoDialog SetTongJiHuPoDialog(TongJiHuPoDialog dialog) {
    return ReplaceHook(g_tongJiHuPoDialog, dialog);
}

SlopeProtectionTableDraw SetSlopeProtectionTable(SlopeProtectionTableDraw draw) {
    return ReplaceHook(g_slopeProtectionTable, draw);
}

} // namespace sectionwork::shell

// Asks for the smallest height, runs the dialog, then draws. Dialog and drawing can each be
// replaced by a hook on its own, and both variants of a step take the same arguments.
int DrawTongJiHuPoFn() {
    double minHeight = 0;
    for (;;) {
        double value = 0;
        const int rc = acedGetReal(L"\n 输入要统计段边坡满足的最小坡高<0.0>:", &value);
        // Enter takes the offered default, so minHeight stays 0.
        if (rc == RTNONE) break;
        if (rc != RTNORM) return RTNORM;
        // A negative height asks again: -2 prints the message and repeats the prompt, while 0 and
        // 1.5 are accepted. Any code other than a number or Enter leaves the function before the
        // lock.
        if (value < 0) {
            acutPrintf(L"\n 提示：最小坡高不能小于0!");
            continue;
        }
        minHeight = value;
        break;
    }
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return RTERROR;
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::NeutralDraftingScope vars;
    sectionwork::shell::TongJiHuPoChoice choice;
    const int answer =
        (g_tongJiHuPoDialog != nullptr ? g_tongJiHuPoDialog : RunTongJiHuPoDialog)(minHeight, choice);
    if (answer == IDOK) {
        CString stakeCode;
        // The stake code comes from the chosen earthwork file. If that fails the code is emptied,
        // and the tables are still drawn.
        if (!CProjManager::GetStakeCode(choice.earthworkPath, stakeCode)) stakeCode.Empty();
        (g_slopeProtectionTable != nullptr ? g_slopeProtectionTable : DrawTongJiHuPoTables)(
            stakeCode, kSlopeProtectionRowsPerPage, choice);
    }
    return RTNORM;
}

int XmszyLjfhFn() {
    sectionwork::shell::ModuleResourceScope resources;
    sectionwork::shell::NeutralDraftingScope vars;
    // If the lock fails, the early return still runs both scope destructors, so resources and
    // drafting variables are restored.
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return RTERROR;
    CFendoLjfhDlg dialog(acedGetAcadFrame());
    if (dialog.DoModal() == IDOK) dialog.DrawTable();
    return RTNORM;
}

int RoadCoveDrawFn() {
    sectionwork::shell::ModuleResourceScope resources;
    std::vector<std::wstring> values;
    // Without the application info the slide folder is passed as empty, and the dialog still
    // opens.
    values.push_back(DialogValue(
        L"slides", g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->SlideFileDir()) : CString()));
    CString kinds;
    for (const auto& crown : kRoadCrownKinds) {
        CString item;
        // The comma goes before each item except the first, for which `kinds` is still empty:
        // "zxlg:0,pwlg:1,pwlg3:2,pwlg2:7" and so on.
        item.Format(L"%s%s:%d", kinds.IsEmpty() ? L"" : L",", crown.slide, crown.kind);
        kinds += item;
    }
    values.push_back(DialogValue(L"kinds", kinds));
    if (sectionwork::shell::SectionDialogRunnerSet()) {
        // The body is empty on purpose: the call in the condition does the work, and each OK opens
        // the dialog again with the same starting values. Any other answer ends the command, so a
        // runner must return something else than IDOK at some point.
        while (sectionwork::shell::RunSectionDialog(L"CRoadCoveDlg", values) == IDOK) {
        }
        return RTNORM;
    }
    // One dialog for the whole command: each drawing keeps its values.
    CRoadCoveDlg dialog(acedGetAcadFrame());
    dialog.m_strSlideDir = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->SlideFileDir()) : CString();
    for (const auto& crown : kRoadCrownKinds) {
        CoveInfo entry;
        entry.strSlide = crown.slide;
        entry.nCoveType = crown.kind;
        dialog.m_arrCoveInfo.Add(entry);
    }
    // OK reopens the same object, so m_strSlideDir and m_arrCoveInfo are filled once, before the
    // loop.
    while (dialog.DoModal() == IDOK) {
    }
    return RTNORM;
}

int DrawTaiJieFn() {
    sectionwork::shell::ModuleResourceScope resources;
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) return RTERROR;
    CWTJDlg dialog(nullptr);
    dialog.DoModal();
    return RTNORM;
}

int ModifyTsFn() {
    sectionwork::shell::ModuleResourceScope resources;
    if (sectionwork::shell::SectionDialogRunnerSet()) {
        sectionwork::shell::RunSectionDialog(L"CModifyTSDlg");
        return RTNORM;
    }
    CModifyTSDlg dialog(acedGetAcadFrame());
    dialog.DoModal();
    return RTNORM;
}

int ManageCustomDtqFn() {
    return PlainSectionDialog(L"CManageCustomDTQDlg");
}

int ExpandDtqFn() {
    return PlainSectionDialog(L"CExpandDTQDlg");
}

int PavementElevCalFn() {
    const sectionwork::shell::IntVarScope echo(L"CMDECHO", 0);
    // Limits the pick to lines, arcs and polylines of any kind on layer Axis: group 0 holds the
    // entity types, group 8 the layer, and the final 0 ends the argument list.
    modulekit::RbChain filter(acutBuildList(0, L"Line,Arc,*Polyline", 8, L"Axis", 0));
    CString stakeCode;
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc =
            DL::mentsel(L"\n 选择已定义桩号的道路中心线或<主桩号道路>:", keywords, filter.get(), picked, at);
        // Results 0 and 1 ask again, 2 is a picked entity, 3 takes the main road offered in the
        // prompt, and anything else ends with RTERROR.
        if (rc == 0 || rc == 1) {
            acutPrintf(L"\n 没选中指定实体,请重选!");
            continue;
        }
        if (rc == 2) {
            // The filter only checks type and layer, so a line on Axis may still carry no stake
            // code; it is refused and the prompt repeats.
            if (!DL::GetRoadStakeCode(picked, stakeCode) || stakeCode.IsEmpty()) {
                acutPrintf(L"\n 没选中已定义桩号的道路中心线实体,请重选!");
                continue;
            }
            break;
        }
        if (rc == 3) {
            if (!DL::GetMainStake(stakeCode)) return RTERROR;
            break;
        }
        return RTERROR;
    }
    // Catches a main road whose code was fetched but is empty; the pick branch has already refused
    // empty codes.
    if (stakeCode.IsEmpty()) {
        acutPrintf(L"\n 桩号获取失败!");
        return RTERROR;
    }
    AcAxDocLock lock;
    sectionwork::shell::ModuleResourceScope resources;
    CPavementElevDlg dialog(acedGetAcadFrame());
    dialog.m_strStakeCode = stakeCode;
    dialog.DoModal();
    return RTNORM;
}
