// The plan facilities' cross-section refresh (sectionrefresh.h).
#include "planworks/junctiontools/sectionrefresh.h"

#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "setupdesk/project/kvproject.h"
#include "setupdesk/project/newproject.h"

#include "commonkit/fileutil.h"

#include "ed/aced.h"

#include <algorithm>
#include <memory>

namespace planworks {
namespace {

// The road's .hdm file and a dynamic update.
class HdmRefreshTarget : public SectionRefreshTarget {
public:
    // The chain and the file get the same code here, because ReadSections and WriteSections hand
    // this chain to this file.
    explicit HdmRefreshTarget(const CString& stakeCode) {
        m_chain.SetStakeCode(stakeCode);
        m_file.m_strRoadCode = stakeCode;
        m_update.reset(new CDynUpdate());
    }
    bool ReadSections(const CString& path) override { return m_file.ReadSesFile(path, &m_chain); }
    bool RefreshRange(const CStakeRange& range) override { return m_file.RefreshRange(range, false); }
    bool WriteSections(const CString& path) override { return m_file.WriteSesFile(path, &m_chain); }
    void Log(const CString& text, bool failed, bool toUpdateLog) override {
        if (toUpdateLog)
            m_update->AddUpdateLog(failed ? 2 : 0, text);
        else
            acutPrintf(L"\n%s", static_cast<const wchar_t*>(text));
    }
    void StartUpdate(CDynUpdate::EDataType kind, const CString& stakeCode,
                     const AcArray<CStakeRange>& ranges) override {
        // The content is taken by reference, so the restriction and the ranges reach m_update
        // itself; both are set before UpDate runs.
        CDynUpdateContent& content = m_update->GetDynUpdateContent(kind, stakeCode);
        content.StakeRange.m_restricted = TRUE;
        content.StakeRange.m_ranges = ranges;
        m_update->UpDate(CDynUpdate::GetFunctionType(kind));
    }

private:
    CBrokenChain m_chain;
    HDM::CHdmDataFile m_file;
    std::unique_ptr<CDynUpdate> m_update;
};

// Kind 2 marks a range still to be refreshed, kind 1 one that is done. Rows of kinds 2, 1, 2 give
// the first and third ranges, in list order.
AcArray<CStakeRange> PendingRanges(const ChangedStakeRangeArray& entries) {
    AcArray<CStakeRange> ranges;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i)
        if (entries[i].kind == 2) ranges.append(entries[i].range);
    return ranges;
}

} // namespace

CString RoadSectionPath(const CString& stakeCode) {
    CString path;
    if (CProjManager::GetFilePath(CProjManager::eHdm, stakeCode, path, false) && !path.IsEmpty()) return path;
    CString project;
    DL::GetCurPrjDir(project);
    project.TrimRight(L'\\');
    path.Format(L"%s\\%s.hdm", static_cast<const wchar_t*>(project), static_cast<const wchar_t*>(stakeCode));
    return path;
}

void RegisterSectionFile(const CString& stakeCode, const CString& path) {
    // The path is set only when FileExist finds nothing for the code, so an existing entry is not
    // replaced.
    if (!CProjManager::FileExist(CProjManager::eHdm, stakeCode))
        CProjManager::SetFilePath(CProjManager::eHdm, stakeCode, path);
    DL::AddToProject(path);
}

CString PendingRangeListPath(const CString& stakeCode) {
    CString project;
    // The code becomes a file name in the project's Temp folder, so one that is not a plain name
    // is refused. An empty result means no list, and RefreshSectionRanges stops on it.
    if (!setupdesk::IsPlainFileName(stakeCode) || !DL::GetCurPrjDir(project) || project.IsEmpty()) return CString();
    project.TrimRight(L'\\');
    CString path;
    path.Format(L"%s\\Temp\\%s.lst", static_cast<const wchar_t*>(project), static_cast<const wchar_t*>(stakeCode));
    return path;
}

bool RefreshSectionRanges(const CString& stakeCode, const CString& hdmPath, const AcArray<CStakeRange>& newRanges,
                          CDynUpdate::EDataType kind, bool save, bool update) {
    HdmRefreshTarget target(stakeCode);
    return RefreshSectionRanges(stakeCode, hdmPath, newRanges, kind, save, update, target);
}

// The list on disk works as a journal: ranges are recorded as pending, then refreshed, and marked
// done once the section file is written. A failure in between leaves them pending, and the next
// call for the same code takes them up again.
bool RefreshSectionRanges(const CString& stakeCode, const CString& hdmPath, const AcArray<CStakeRange>& newRanges,
                          CDynUpdate::EDataType kind, bool save, bool update, SectionRefreshTarget& target) {
    if (!setupdesk::IsPlainFileName(stakeCode)) {
        acutPrintf(L"\n桩号代号不能用作文件名, 不更新横断文件!");
        return false;
    }
    const CString listPath = PendingRangeListPath(stakeCode);
    if (listPath.IsEmpty()) return false;
    ChangedStakeRangeArray entries;
    // The result is not needed: without a usable list, entries stays empty and the work starts
    // from the new ranges. Otherwise the older rows come first.
    ReadChangedRangeFile(listPath, stakeCode, entries);
    for (int i = 0; i < newRanges.length(); ++i) {
        ChangedStakeRange entry;
        // The ends are put in order, so a range given as 250 to 100 is recorded as 100 to 250.
        entry.range.Set(std::min(newRanges[i].m_start, newRanges[i].m_end),
                        std::max(newRanges[i].m_start, newRanges[i].m_end));
        entry.kind = 2;
        entries.Add(entry);
    }
    if (!WriteChangedRangeFile(listPath, stakeCode, entries)) return false;

    // Without saving, the section file is not touched and the ranges stay pending. The update then
    // covers ranges pending from earlier calls as well as the new ones.
    if (!save) {
        if (update) target.StartUpdate(kind, stakeCode, PendingRanges(entries));
        return true;
    }
    if (!KV::IsExist(hdmPath) || !target.ReadSections(hdmPath)) return false;

    AcArray<CStakeRange> refreshed;
    bool allRefreshed = true;
    CArray<INT_PTR, INT_PTR> refreshedRows;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        if (entries[i].kind != 2) continue;
        if (target.RefreshRange(entries[i].range)) {
            refreshed.append(entries[i].range);
            refreshedRows.Add(i);
        } else {
            allRefreshed = false;
        }
    }
    // The file is written even when some ranges failed, so that those that succeeded are kept.
    const bool written = target.WriteSections(hdmPath);
    const bool good = written && allRefreshed;
    target.Log(L"更新横断文件: " + hdmPath + (good ? L"成功" : L"失败"), !good, update);
    if (!written) return false;

    for (INT_PTR i = 0; i < refreshedRows.GetSize(); ++i)
        entries[refreshedRows[i]].kind = 1;
    bool listed = true;
    // With nothing pending the list is deleted, done rows included. If the second of three ranges
    // failed, kinds 1, 2, 1 are written back and the result is false.
    if (PendingRanges(entries).length() == 0)
        KV::DeleteFiles(listPath, false);
    else
        listed = WriteChangedRangeFile(listPath, stakeCode, entries);
    if (update) target.StartUpdate(kind, stakeCode, refreshed);
    return good && listed;
}

} // namespace planworks
