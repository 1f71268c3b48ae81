/*
 * Turns the segments into road lines in the drawing and then saves the road's data. ConvertAndSave
 * sets an undo mark, RunConversion makes sections from the segments and draws them, and
 * SaveConversionResults records the stake code, writes the section file and, where the flags ask
 * for it, merges the crossings' junction records and runs the dynamic update. The steps share the
 * stake code, section path and flags held as members. CheckNameAndSectionPath has to come first,
 * since later steps use the name and path as they stand.
 */
#include "planworks/linetoroad/xzdlsave.h"

#include "planworks/boards/planmessage.h"
#include "planworks/linetoroad/convert.h"

#include "roadcore/frame/layers.h"
#include "roadcore/model/intstakes.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"
#include "roadstore/stkcd.h"
#include "setupdesk/project/kvproject.h"
#include "setupdesk/project/newproject.h"

#include "commonkit/fileutil.h"
#include "drafting/cadvar.h"
#include "makerlibs/corelib.h"

#include "ed/aced.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr const wchar_t* kXzdlNewRoadName = L"新建道路";

// The junction records of the stakes: 50 m each way, sampled every 4 m,
// treatment 0.
CArray<ZDM::JckData, const ZDM::JckData&> JunctionsAtStakes(const CArray<double, double>& stakes) {
    CArray<ZDM::JckData, const ZDM::JckData&> junctions;
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        ZDM::JckData junction;
        junction.m_centerStake = stakes[i];
        junction.m_frontDist = 50.0;
        junction.m_backDist = 50.0;
        junction.m_leftDist = 50.0;
        junction.m_rightDist = 50.0;
        junction.m_sampleStep = 4.0;
        junction.m_mode = 0;
        junctions.Add(junction);
    }
    return junctions;
}

} // namespace

// Inner spaces go as well as outer ones, so " A 1 " becomes "A1", and an empty name gets the
// default one. The path matters only when a section file will be written, so otherwise the answer
// is true without looking at it.
bool CXzdlRoadSave::CheckNameAndSectionPath() {
    m_strRoadName.Trim();
    m_strRoadName.Remove(L' ');
    if (m_strRoadName.IsEmpty()) m_strRoadName = kXzdlNewRoadName;
    if (!m_bStaked || !m_bSaveHdm) return true;
    m_strSectionPath.Trim();
    if (m_strSectionPath.IsEmpty()) {
        ShowPlanMessage(L"横断文件路径不能为空! 请重输!");
        FocusSectionPath();
        return false;
    }
    // The extension is appended, not replaced: a.txt becomes a.txt.hdm, while a.HDM stays.
    if (KV::GetFileExt(m_strSectionPath).CompareNoCase(L"hdm") != 0) m_strSectionPath += L".hdm";
    return true;
}

// True also covers the cases with nothing to save: a road without stakes, or no section file
// wanted. A failure here leaves the drawn road in place, as only RunConversion undoes.
bool CXzdlRoadSave::SaveConversionResults(bool converted) {
    if (!converted) return false;
    if (!m_bStaked) return true;
    // Tested before the first record is touched, so an unusable code changes no stored data.
    if (!setupdesk::IsPlainFileName(m_strStakeCode)) {
        ShowPlanMessage(L"桩号代号不能用作文件名, 不保存道路数据!");
        return false;
    }
    DL::ConnectTokv_stkcd();
    DL::ModifyStkFile_Mdb(m_strStakeCode, m_strRoadName);
    DL::DisConnectkv_stkcd();
    if (!m_bSaveHdm) return true;

    HDM::CSesDataArray sections;
    // RunConversion keeps its sections to itself, so they are made again here from the same
    // segments.
    if (!SegmentsToSections(m_segments, m_defaults, sections)) {
        ShowPlanMessage(L"桩号段不能转为横断面, 横断文件未保存!");
        return false;
    }
    HDM::CHdmDataFile file;
    file.RefreshPart(sections, false, HDM::CSesData());
    file.m_strRoadCode = m_strStakeCode;
    if (m_bCrossing) {
        // The junction update reports its own outcome and its result is not used here; the section
        // file is written either way.
        CArray<double, double> stakes;
        m_road.GetCrossZhArr(stakes);
        UpdateZdDataJunctions(JunctionsAtStakes(stakes));
    }
    if (!file.WriteSesFile(m_strSectionPath, &m_road.m_brokenChain)) {
        ShowPlanMessage(L"保存横断文件失败!");
        return false;
    }
    if (m_bUpdate) {
        // The update content is fetched only when the one held is for another function or another
        // stake code, so content already held for this road is kept.
        if (m_update.GetDataType() != CDynUpdate::eXianZhuanDaoLu ||
            m_update.GetUpdateStakeCode() != m_strStakeCode)
            m_update.GetDynUpdateContent(CDynUpdate::eXianZhuanDaoLu, m_strStakeCode);
        CString registered;
        // A path already registered for this stake code is kept; the new one is set only when
        // there is none.
        if (!CProjManager::GetFilePath(CProjManager::eHdm, m_strStakeCode, registered, true))
            CProjManager::SetFilePath(CProjManager::eHdm, m_strStakeCode, m_strSectionPath);
        m_update.UpDate(L"动态更新" + CDynUpdate::GetFunctionType(CDynUpdate::eXianZhuanDaoLu));
    }
    DL::AddToProject(m_strSectionPath);
    return true;
}

// Needs the undo mark that ConvertAndSave sets, because a failed build goes back to it.
bool CXzdlRoadSave::RunConversion(RoadPub::RoadGrade grade, double speed) {
    if (!m_bStaked) return false;
    toKVCadVar variables;
    variables.Save();
    for (const wchar_t* layer : {L"AXIS", L"Road-1", L"Road", L"XRoad"})
        DL::MakeLayer(layer, true);
    bool built = false;
    try {
        HDM::CSesDataArray sections;
        built = SegmentsToSections(m_segments, m_defaults, sections) &&
                ConvertLinesToRoad(sections, grade, speed, m_strRoadName, m_road, nullptr, true);
    } catch (const std::invalid_argument&) {
        built = false;
    }
    if (!built) KV::UndoB();
    variables.Restore();
    return built;
}

bool CXzdlRoadSave::ConvertAndSave(RoadPub::RoadGrade grade, double speed) {
    KV::UndoM();
    const bool built = RunConversion(grade, speed);
    return SaveConversionResults(built) && built;
}

// The given junctions decide which records remain; the file decides their values where it already
// has one at the same stake. With 100 and 300 in the file and 100 and 200 given, the result is the
// file's 100 and the new 200, and 300 goes.
bool CXzdlRoadSave::UpdateZdDataJunctions(const CArray<ZDM::JckData, const ZDM::JckData&>& junctions) {
    if (!setupdesk::IsPlainFileName(m_strStakeCode)) return false;
    CString path;
    if (!CProjManager::GetFilePath(CProjManager::eZdData, m_strStakeCode, path, false) || path.IsEmpty())
        return false;
    ZDM::CXMLReadDZGZ data;
    // An existing file that cannot be read is left alone and reported. A missing one starts as a
    // new record with the road's code, name and stake range.
    if (corelib::FileExists(path)) {
        if (!data.ReadFile(path, &m_road.m_brokenChain)) {
            ReportZdData(path, false);
            return false;
        }
    } else {
        data.m_stakeCode = m_strStakeCode;
        DL::GetRoadName(m_strStakeCode, data.m_roadName);
        m_road.GetStakeRange(data.m_startStake, data.m_endStake);
    }
    CArray<ZDM::JckData, const ZDM::JckData&> merged;
    for (INT_PTR i = 0; i < junctions.GetSize(); ++i) {
        ZDM::JckData junction = junctions[i];
        for (INT_PTR k = 0; k < data.m_junctions.GetSize(); ++k)
            if (std::fabs(data.m_junctions[k].m_centerStake - junction.m_centerStake) <= road::kSameStake) {
                junction = data.m_junctions[k];
                break;
            }
        merged.Add(junction);
    }
    data.m_junctions.Copy(merged);
    const bool written = data.WriteFile(path, &m_road.m_brokenChain);
    ReportZdData(path, written);
    if (!written) return false;
    DL::AddToProject(path);
    CString registered;
    if (!CProjManager::GetFilePath(CProjManager::eZdData, m_strStakeCode, registered, true))
        CProjManager::SetFilePath(CProjManager::eZdData, m_strStakeCode, path);
    return true;
}

void CXzdlRoadSave::ReportZdData(const CString& path, bool written) {
    const CString text = L"更新纵断综合数据文件: " + path + (written ? L"成功" : L"失败");
    // The update log is used only when SaveConversionResults will also run the update; otherwise
    // the text goes to the command line.
    if (m_bSaveHdm && m_bUpdate)
        m_update.AddUpdateLog(written ? 0 : 2, text);
    else
        acutPrintf(L"\n%ls", static_cast<const wchar_t*>(text));
}
