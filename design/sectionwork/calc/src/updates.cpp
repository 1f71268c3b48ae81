// The dynamic update's two steps of this module, found by name (declared in
// roadcore/frame/modulecalls.h): each builds its own engine for the road,
// recalculates the update's stakes, merges them into the result files and
// reports every outcome in the update's log. Nothing outlives a call.
#include "roadcore/frame/modulecalls.h"

#include "sectionwork/calc/calcbasis.h"
#include "sectionwork/calc/grounddata.h"
#include "sectionwork/calc/hdmcal.h"

#include "commonkit/debugtrace.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/projmanager.h"

#include "hostui/hostwnd.h"

namespace {

enum UpdateLogKind { kUpdateLogDone = 0, kUpdateLogWarning = 1, kUpdateLogError = 2 };

constexpr const wchar_t* kHdrUpdated = L"更新放坡结果文件:%s成功";
constexpr const wchar_t* kHdrNotUpdated = L"更新放坡结果文件:%s失败";
constexpr const wchar_t* kEwkUpdated = L"更新土方结果文件:%s成功";
constexpr const wchar_t* kEwkNotUpdated = L"更新土方结果文件:%s失败";
constexpr const wchar_t* kNoGroundAtStake = L"桩号%s处没有地面线,不能计算该桩号的横断面";

void UpdateLog(CDynUpdate& update, int kind, const wchar_t* format, const CString& path) {
    CString text;
    text.Format(format, path.GetString());
    update.AddUpdateLog(kind, text);
}

// Each note of the run as a warning line.
void LogNotes(CDynUpdate& update, const CHdmCal& engine) {
    for (INT_PTR i = 0; i < engine.notes.GetSize(); ++i) {
        CString text;
        text.Format(L"桩号%s:%s",
                    DL::SetBCStakePrec(engine.chain.GetBCStake(engine.notes[i].stake, false), -1, false).GetString(),
                    engine.notes[i].reason.GetString());
        update.AddUpdateLog(kUpdateLogWarning, text);
    }
}

// The stakes of the update; without any, every ground section stays. False
// (with an error line naming the first stake without ground) when the
// ground cannot be had at every stake: the ground file's own stakes are not
// the update's, so nothing is calculated on them.
bool UpdateStakes(CDynUpdate& update, CHdmCal& engine, const wchar_t* stakeCode, const CDynUpdateContent& content,
                  const wchar_t* trace) {
    StakeList stakes;
    if (!engine.PrepareEwkList(stakeCode, content.EwkFilePath, content.EwkFileStakeListType, stakes)) {
        DebugPrintf(trace, content.EwkFileStakeListType);
        return true;
    }
    if (GetBghDataAtStakes(engine.elevTotal, stakes)) return true;
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        Bghn::CBghData ground;
        if (engine.elevTotal.GetBgnData(stakes[i], ground)) continue;
        CString text;
        text.Format(kNoGroundAtStake,
                    DL::SetBCStakePrec(engine.chain.GetBCStake(stakes[i], false), -1, false).GetString());
        update.AddUpdateLog(kUpdateLogError, text);
        break;
    }
    return false;
}

// The merge of the existing file's records outside the update's ranges (a
// road without the file has nothing to merge), and the write; false (the
// file untouched) when either fails.
bool MergeHdr(const CString& path, HDM::CHdrDataArray& records, const CDynUpdateStakeRange& range) {
    if (DL::CoreIsExist(path) && !HDM::HdrInsertData(path, records, &range)) return false;
    return HDM::WriteHdrFile(path, records);
}

bool MergeEwk(const CString& path, HDM::CEwkDataArray& records, const CDynUpdateStakeRange& range) {
    if (DL::CoreIsExist(path) && !HDM::EwkInsertData(path, records, &range)) return false;
    return HDM::WriteEwkFile(path, records);
}

} // namespace

extern "C" bool _UpdateHdrAndEwkFile(const wchar_t* stakeCode, CDynUpdate* update, int /*kind*/) {
    if (stakeCode == nullptr || update == nullptr) return false;
    const CDynUpdateContent& content = update->Content();
    const CString hdrPath = content.HdrFilePath;
    const CString ewkPath = content.EwkFilePath;
    CHdmCal engine;
    int slopeFlag = 1;
    CalcBasis basis;
    bool sourceDiffers = false;
    if (!engine.InitData(stakeCode, update, adsw_acadMainWnd(), slopeFlag, basis, sourceDiffers)) {
        if (sourceDiffers) {
            update->AddUpdateLog(kUpdateLogWarning, L"无法更新放坡结果文件和土方结果文件。与上次计算使用的源文件不同");
        } else {
            UpdateLog(*update, kUpdateLogError, kHdrNotUpdated, hdrPath);
            UpdateLog(*update, kUpdateLogError, kEwkNotUpdated, ewkPath);
        }
        DebugPrintf(L"\nUnexpect init data failed...");
        return false;
    }
    update->SetTipMsg(L"动态更新：\n正在生成 土方结果与放坡结果文件");
    if (!UpdateStakes(*update, engine, stakeCode, content, L"\nUnexpect prepare ewk list failed...:%d")) {
        UpdateLog(*update, kUpdateLogError, kHdrNotUpdated, hdrPath);
        UpdateLog(*update, kUpdateLogError, kEwkNotUpdated, ewkPath);
        return false;
    }

    engine.results.RemoveAll();
    HDM::CEwkDataArray earthwork;
    const bool calculated = engine.CalHdrData(engine.results, slopeFlag != 0, false, true, &content) &&
                            engine.CalcAllStakes(earthwork, false, &content.StakeRange);
    LogNotes(*update, engine);
    if (!calculated) {
        UpdateLog(*update, kUpdateLogError, kHdrNotUpdated, hdrPath);
        UpdateLog(*update, kUpdateLogError, kEwkNotUpdated, ewkPath);
        DebugPrintf(L"\n Error at cal hdr or ewk");
        return false;
    }
    const bool hdrWritten = MergeHdr(hdrPath, engine.results, content.StakeRange);
    const bool ewkWritten = MergeEwk(ewkPath, earthwork, content.StakeRange);
    if (hdrWritten && ewkWritten) WriteCalcBasis(stakeCode, basis);
    UpdateLog(*update, hdrWritten ? kUpdateLogDone : kUpdateLogError, hdrWritten ? kHdrUpdated : kHdrNotUpdated,
              hdrPath);
    UpdateLog(*update, ewkWritten ? kUpdateLogDone : kUpdateLogError, ewkWritten ? kEwkUpdated : kEwkNotUpdated,
              ewkPath);
    return hdrWritten && ewkWritten;
}

extern "C" bool _UpdateEwkFile(const wchar_t* stakeCode, CDynUpdate* update, int /*kind*/) {
    if (stakeCode == nullptr || update == nullptr) return false;
    const CDynUpdateContent& content = update->Content();
    const CString ewkPath = content.EwkFilePath;
    CString hdrPath;
    HDM::CHdrDataArray slopeResults;
    if (!CProjManager::GetFilePath(CProjManager::eHdr, stakeCode, hdrPath, true) ||
        HDM::ReadHdrFile(hdrPath, slopeResults) == 0) {
        UpdateLog(*update, kUpdateLogError, kEwkNotUpdated, ewkPath);
        DebugPrintf(L"\n unexpect get hdr file or data failed...");
        return false;
    }
    update->SetTipMsg(L"动态更新：\n正在生成 土方结果文件");
    CHdmCal engine;
    int slopeFlag = 1;
    CalcBasis basis;
    bool sourceDiffers = false;
    if (!engine.InitData(stakeCode, update, adsw_acadMainWnd(), slopeFlag, basis, sourceDiffers)) {
        if (sourceDiffers)
            update->AddUpdateLog(kUpdateLogWarning, L"无法更新土方结果文件。与上次计算使用的源文件不同");
        else
            UpdateLog(*update, kUpdateLogError, kEwkNotUpdated, ewkPath);
        DebugPrintf(L"\nUnexpect init data failed...");
        return false;
    }
    if (!UpdateStakes(*update, engine, stakeCode, content, L"\n unexpect prepare ewk list failed...")) {
        UpdateLog(*update, kUpdateLogError, kEwkNotUpdated, ewkPath);
        return false;
    }

    engine.results.Copy(slopeResults);
    HDM::CEwkDataArray earthwork;
    const bool calculated = engine.CalcAllStakes(earthwork, false, &content.StakeRange);
    LogNotes(*update, engine);
    if (!calculated) {
        UpdateLog(*update, kUpdateLogError, kEwkNotUpdated, ewkPath);
        DebugPrintf(L"\n Error at cal ewk");
        return false;
    }
    const bool written = MergeEwk(ewkPath, earthwork, content.StakeRange);
    if (written) WriteCalcBasis(stakeCode, basis);
    UpdateLog(*update, written ? kUpdateLogDone : kUpdateLogError, written ? kEwkUpdated : kEwkNotUpdated, ewkPath);
    return written;
}
