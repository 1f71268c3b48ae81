// The redraw of a road's profile sheets for the dynamic update: the groups
// found by the anchors' head records, whether a change concerns a group,
// and each sheet drawn again in place, its old entities erased only once
// the new ones stand.
#include "gradeworks/profilesheet/viewupdate.h"
#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadcore/frame/entityhelpers.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/stakemodel.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "dbframe/dbutil.h"
#include "makerlibs/corelib.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "ed/aced.h"

#include <algorithm>
#include <set>

namespace gradeworks {

namespace {

// The ids of the entities of the drawing that carry the application's
// extended data (none for an empty name).
AcDbObjectIdArray EntitiesTaggedBy(const CString& app) {
    AcDbObjectIdArray ids;
    if (app.IsEmpty()) return ids;
    const CString escaped = stakemodel::EscapeWildcards(app);
    modulekit::RbChain filter(acutBuildList(-3, 1001, escaped.GetString(), 0));
    ads_name set{};
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) return ids;
    Adesk::Int32 length = 0;
    acedSSLength(set, &length);
    for (Adesk::Int32 i = 0; i < length; ++i) {
        ads_name entity{};
        AcDbObjectId id;
        if (acedSSName(set, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk) ids.append(id);
    }
    acedSSFree(set);
    return ids;
}

// The ids of `all` not in `old`.
AcDbObjectIdArray Without(const AcDbObjectIdArray& all, const AcDbObjectIdArray& old) {
    std::set<AcDbObjectId> before;
    for (int i = 0; i < old.length(); ++i)
        before.insert(old[i]);
    AcDbObjectIdArray added;
    for (int i = 0; i < all.length(); ++i)
        if (before.count(all[i]) == 0) added.append(all[i]);
    return added;
}

// Whether the project's file of the type for the road is one of `paths`
// (ignoring case).
bool ProjectFileIn(CProjManager::EFileType type, const CString& stakeCode, const CStringArray& paths) {
    CString path;
    if (!CProjManager::GetFilePath(type, stakeCode, path, true) || path.IsEmpty()) return false;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        if (path.CompareNoCase(paths[i]) == 0) return true;
    return false;
}

// A file the sheets were drawn with (`drawnWith`, `found` whether it was
// found then) against the project's file of the type: the same file
// concerns them, and sheets drawn without one adopt the project's.
bool AdoptOrSame(CProjManager::EFileType type, const CString& stakeCode, CString& drawnWith, int& found) {
    CString path;
    CProjManager::GetFilePath(type, stakeCode, path, true);
    if (!path.IsEmpty() && path.CompareNoCase(drawnWith) == 0) return true;
    if (!path.IsEmpty() && !found && drawnWith.IsEmpty()) {
        drawnWith = path;
        found = 1;
        return true;
    }
    return false;
}

} // namespace

int FindHeadGroup(const std::vector<HeadGroup>& groups, const CString& id) {
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].id == id) return static_cast<int>(i);
    return -1;
}

bool CollectSheetGroups(const CString& stakeCode, std::vector<HeadGroup>& groups) {
    groups.clear();
    CZdmDraw reader;
    reader.m_strStakeCode = stakeCode;
    CString project;
    DL::GetCurPrjName(project);
    const CString app =
        L"ZDTalbeHead_" + stakemodel::EscapeWildcards(project) + L"_" + stakemodel::EscapeWildcards(stakeCode);
    modulekit::RbChain filter(acutBuildList(0, L"INSERT", 8, kHeaderLayer, -3, 1001, app.GetString(), 0));
    ads_name set{};
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) return false;
    Adesk::Int32 length = 0;
    acedSSLength(set, &length);
    // Each anchor with its sheet's start stake, to order the groups.
    std::vector<std::vector<std::pair<double, AcDbObjectId>>> starts;
    for (Adesk::Int32 i = 0; i < length; ++i) {
        ads_name entity{};
        AcDbObjectId id;
        if (acedSSName(set, i, entity) != RTNORM || acdbGetObjectId(id, entity) != Acad::eOk) continue;
        AcDbBlockReference* anchor = nullptr;
        if (acdbOpenObject(anchor, id, AcDb::kForRead) != Acad::eOk || anchor == nullptr) continue;
        CString group;
        double s0 = 0;
        double s1 = 0;
        if (reader.ReadSheetGroup(anchor, group)) {
            reader.ReadSheetRange(anchor, s0, s1);
            int index = FindHeadGroup(groups, group);
            if (index < 0) {
                HeadGroup added;
                added.id = group;
                groups.push_back(added);
                starts.emplace_back();
                index = static_cast<int>(groups.size()) - 1;
            }
            starts[index].emplace_back(s0, id);
        }
        anchor->close();
    }
    acedSSFree(set);
    for (size_t g = 0; g < groups.size(); ++g) {
        std::stable_sort(starts[g].begin(), starts[g].end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [stake, id] : starts[g])
            groups[g].anchors.append(id);
    }
    return !groups.empty();
}

bool CZdmDraw::IsAffected(int kind) {
    switch (kind) {
    case CDynUpdate::eDuanLian:
        return true;
    case CDynUpdate::eDaoXian: {
        CString path;
        CProjManager::GetFilePath(CProjManager::eTjd, m_strStakeCode, path, true);
        return m_strJdFile.IsEmpty() || !corelib::FileExists(m_strJdFile) || path.CompareNoCase(m_strJdFile) == 0;
    }
    case CDynUpdate::eQiaoHanDingYi:
    case CDynUpdate::eQiaoHanBianJi:
    case CDynUpdate::eZongDuanZongHe:
        return AdoptOrSame(CProjManager::eZdData, m_strStakeCode, m_strZdDataFile, m_bZdDataFound);
    case CDynUpdate::eZongDuanZiRan:
    case CDynUpdate::eHengDuanZiRan:
        return ProjectFileIn(CProjManager::eBgz, m_strStakeCode, m_arrGroundFiles);
    case CDynUpdate::eZongDuanSheJi:
        return ProjectFileIn(CProjManager::eBgs, m_strStakeCode, m_arrDesignFiles);
    case CDynUpdate::eChaoGaoJiaKuan:
    case CDynUpdate::eChaoGaoTu:
        return AdoptOrSame(CProjManager::eCgt, m_strStakeCode, m_strSuperDiagramFile, m_bSuperDiagramFound);
    default:
        return false;
    }
}

bool CZdmDraw::RedrawGroup(const AcDbObjectIdArray& anchors, int kind) {
    if (anchors.isEmpty()) return false;
    double first = 0;
    double last = 0;
    std::vector<double> breaks;
    if (!ReadSheetHead(anchors[0], m_Set, m_LabelStyle, first, last) ||
        !ReadStakeInfo(anchors[0], m_arrStakeList, m_arrCrossStakes, m_dDataEndStake, m_dStartStake, m_dEndStake,
                       breaks)) {
        DebugPrintf(L"\nUnexpect false get proc ");
        return false;
    }
    if (!IsAffected(kind)) return false;
    if (m_arrGroundFiles.GetSize() > 0 && corelib::FileExists(m_arrGroundFiles[0]))
        m_GroundFile.Read(m_arrGroundFiles[0], &m_BrokenChain);
    if (m_arrDesignFiles.GetSize() > 0 && corelib::FileExists(m_arrDesignFiles[0])) {
        // A design file that does not read (its reader names the lines it
        // refuses) keeps the sheets as they are: redrawn, they would lose
        // their grade line.
        if (!m_DesignFile.Read(m_arrDesignFiles[0], &m_BrokenChain)) return false;
        ExtendGradePoints(m_DesignFile.gradePoints, m_dStartStake, m_dEndStake);
    }
    if (!LoadData(breaks)) {
        DebugPrintf(L"\nUnexpect false get ProcParam ");
        return false;
    }
    const bool structures = PrepareStructures();
    ReadCentreLineCurves(m_strJdFile, m_arrCurves);
    bool whole = true;
    for (int i = 0; i < anchors.length(); ++i) {
        AcDbBlockReference* anchor = nullptr;
        if (acdbOpenObject(anchor, anchors[i], AcDb::kForRead) != Acad::eOk || anchor == nullptr) {
            whole = false;
            continue;
        }
        double s0 = 0;
        double s1 = 0;
        const bool range = ReadSheetRange(anchor, s0, s1);
        const bool handle = range && DL::GetHandle(anchor, m_strSheetHandle);
        // Each sheet again with the ruler span it was drawn with.
        double span = 0;
        if (ReadSheetRulerSpan(anchor, span)) m_Set.m_dRulerSpan = span;
        const AcGePoint3d corner = OriginToCorner(anchor->position());
        anchor->close();
        if (!range || !handle) {
            DebugPrintf(L"\nUnepect get xdata failed...");
            whole = false;
            continue;
        }
        const AcDbObjectIdArray old = EntitiesTaggedBy(m_strSheetHandle);
        bool drawn = false;
        try {
            AcGePoint3d top;
            drawn = DrawSheet(corner, s0, s1, structures, top);
        } catch (const SheetRunStopped&) {
        } catch (...) {
            acutPrintf(L"\n未知错误！");
        }
        if (drawn) {
            Tarvel::eraseEntities(old);
        } else {
            // The sheet keeps what it had; what the failed redraw drew goes.
            Tarvel::eraseEntities(Without(EntitiesTaggedBy(m_strSheetHandle), old));
            whole = false;
        }
    }
    return whole;
}

bool UpdateProfileView(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    const CString code = stakeCode != nullptr ? stakeCode : L"";
    std::vector<HeadGroup> groups;
    if (!CollectSheetGroups(code, groups)) {
        DebugPrintf(L"\nUnexpect read head xdata failed...");
        return true;
    }
    if (update != nullptr) {
        update->BackUpDwg();
        update->SetTipMsg(L"动态更新：\n正在更新 纵断图");
    }
    CString roadName;
    if (!DL::GetRoadName(code, roadName)) {
        DebugPrintf(L"\nUnexpect get road name failed...:%s", code.GetString());
        roadName.Empty();
    }
    int redrawn = 0;
    for (const HeadGroup& group : groups) {
        CZdmDraw job;
        job.m_strRoadName = roadName;
        job.m_strStakeCode = code;
        job.m_BrokenChain.SetStakeCode(code);
        job.m_RoadStake.Set(code, false);
        job.m_RoadStake.m_brokenChain.SetStakeCode(code);
        job.m_bUpdating = true;
        if (job.RedrawGroup(group.anchors, kind)) ++redrawn;
    }
    if (redrawn > 0 && update != nullptr) {
        CString text;
        text.Format(L"更新纵断图成功 %d组", redrawn);
        update->AddUpdateLog(0, text);
    }
    return true;
}

} // namespace gradeworks
