// The dynamic update's two steps of the land acquisition line (declared in
// roadcore/frame/modulecalls.h, found by name): the road's land acquisition
// file recomputed for the changed stakes, and the land-use drawing (lines and
// tables) redrawn in place from it. Each call builds and drops its own
// CDrawZDX.
#include "sectionwork/landlines/drawzdx.h"
#include "sectionwork/calc/grounddata.h"

#include "roadcore/frame/modulecalls.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/groundmodel.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"

#include <algorithm>
#include <vector>

namespace {

enum ZdmjLogKind { kZdmjLogDone = 0, kZdmjLogWarning = 1, kZdmjLogError = 2 };

CString ZdmjProjectFile(CProjManager::EFileType kind, const wchar_t* stakeCode) {
    CString path;
    if (!CProjManager::GetFilePath(kind, stakeCode, path, true)) path.Empty();
    return path;
}

void RemovePointsInRange(ZDXPointArray& points, const CDynUpdateStakeRange& range) {
    ZDXPointArray kept;
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        if (!range.IsInRange(points[i].m_dZh)) kept.Add(points[i]);
    points.RemoveAll();
    points.Append(kept);
}

} // namespace

bool CDrawZDX::InitSettingsFromGround(const CString& groundPath) {
    Bghn::BghArray ground;
    if (!ReadSectionGround(groundPath.GetString(), ground, nullptr) || ground.GetSize() < 2) {
        DebugPrintf(L"\n falseAA");
        return false;
    }
    m_style = ZDXStyle();
    ZDXSetting rule;
    rule.m_dStartZh = ground[0].m_dZh;
    rule.m_dEndZh = ground[ground.GetSize() - 1].m_dZh;
    m_settings.RemoveAll();
    m_settings.Add(rule);
    return true;
}

void CDrawZDX::RemoveInRange(ZDXPair& pair, const CDynUpdateStakeRange& range) {
    RemovePointsInRange(pair.left, range);
    RemovePointsInRange(pair.right, range);
}

void CDrawZDX::SortByStake(ZDXPointArray& points) {
    std::vector<ZDXTableInf> sorted(points.GetData(), points.GetData() + points.GetSize());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ZDXTableInf& a, const ZDXTableInf& b) { return a.m_dZh < b.m_dZh; });
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        points[i] = sorted[static_cast<size_t>(i)];
}

extern "C" bool _UpdateZdmjFile(const wchar_t* stakeCode, CDynUpdate* update, int /*kind*/) {
    if (update == nullptr) return false;
    const CString zdmjPath = update->Content().ZdmjFilePath;
    if (!DL::CoreIsExist(zdmjPath)) return false;
    update->SetTipMsg(L"动态更新：\n正在生成 征地线文件");
    CDrawZDX zdx(stakeCode);

    CStringArray files;
    for (CProjManager::EFileType kind : {CProjManager::eHdr, CProjManager::eHdm, CProjManager::eBghn,
                                         CProjManager::eCg, CProjManager::eJk, CProjManager::eBgs})
        files.Add(ZdmjProjectFile(kind, stakeCode));
    for (int kind : {CDrawZDX::kHdrFile, CDrawZDX::kHdmFile, CDrawZDX::kBghnFile})
        if (files[kind].IsEmpty() || !DL::CoreIsExist(files[kind])) {
            update->AddUpdateLog(kZdmjLogError, L"无法更新征地线文件,缺少必要的基础文件");
            DebugPrintf(L"\nUnexpect necessary files not exist...");
            return false;
        }

    if (!zdx.ReadMark() && !zdx.InitSettingsFromGround(files[CDrawZDX::kBghnFile])) {
        update->AddUpdateLog(kZdmjLogError, L"无法更新征地线文件,初始化设置失败");
        DebugPrintf(L"\n Unexpect init setting failed when update zdmj file...");
        return false;
    }
    if (!zdx.InitRoadByCode()) {
        CString text;
        text.Format(L"无法更新征地线文件.无法获取路线信息,请检查图面上是否存在桩号代号为%s的道路", stakeCode);
        update->AddUpdateLog(kZdmjLogWarning, text);
        DebugPrintf(L"\n no road in dwg,can NOT update zdmj file...");
        return false;
    }

    // The old file that exists but cannot be read is never written over.
    ZDXPair pair;
    zdx.ReadZdmj(zdmjPath, pair, false);
    if (!zdx.ZdmjReadable()) {
        update->AddUpdateLog(kZdmjLogError, L"没有更新征地线文件.读取征地线文件发生错误.");
        DebugPrintf(L"\nUnexpect read zdmj file failed...");
        return false;
    }
    const CDynUpdateStakeRange& range = update->Content().StakeRange;
    CDrawZDX::RemoveInRange(pair, range);
    if (!zdx.Calculate(files, pair, &range)) {
        update->AddUpdateLog(kZdmjLogError, L"没有更新征地线文件.计算征地线数据发生错误.");
        DebugPrintf(L"\nUnexpect reacal data failed...");
        return false;
    }
    const CString withoutDesign = zdx.StakesWithoutDesignText();
    if (!withoutDesign.IsEmpty()) update->AddUpdateLog(kZdmjLogWarning, withoutDesign);
    const CString leftOut = zdx.StakesLeftOutText();
    if (!leftOut.IsEmpty()) update->AddUpdateLog(kZdmjLogWarning, leftOut);
    const CString folded = zdx.FoldText(pair);
    if (!folded.IsEmpty()) {
        update->AddUpdateLog(kZdmjLogError, L"没有更新征地线文件." + folded);
        return false;
    }
    CDrawZDX::SortByStake(pair.left);
    CDrawZDX::SortByStake(pair.right);
    if (!zdx.SaveZdmj(zdmjPath, pair)) {
        update->AddUpdateLog(kZdmjLogError, L"更新征地线文件失败.保存征地线数据发生错误");
        return false;
    }
    CString text;
    text.Format(L"更新征地线文件:%s成功", zdmjPath.GetString());
    update->AddUpdateLog(kZdmjLogDone, text);
    return true;
}

extern "C" bool _UpdateLandUseView(const wchar_t* stakeCode, CDynUpdate* update, int /*kind*/) {
    if (update == nullptr) return false;
    const CString zdmjPath = update->Content().ZdmjFilePath;
    if (!DL::CoreIsExist(zdmjPath)) return false;
    CDrawZDX zdx(stakeCode);
    if (!zdx.ReadMark()) return false;
    update->BackUpDwg();
    update->SetTipMsg(L"动态更新：\n正在更新 用地图");
    return zdx.DrawFromFile(zdmjPath, update);
}
