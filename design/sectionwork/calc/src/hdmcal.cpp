#include "sectionwork/calc/hdmcal.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/ewkfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>

namespace {

constexpr double kDefaultTickSpacing = 4.0;

// The basis entry of a changed project file type; -1 for a type the
// calculation does not read.
int BasisEntryOfType(int type) {
    for (int entry = 0; entry < CalcBasis::kEntryCount; ++entry)
        if (CalcBasis::FileType(entry) == type) return entry;
    return type == CProjManager::eBgz ? CalcBasis::kGround : -1;
}

CString CurrentFile(int type, const wchar_t* stakeCode) {
    CString path;
    CProjManager::GetFilePath(static_cast<CProjManager::EFileType>(type), stakeCode, path, true);
    return path;
}

bool FileThere(const CString& path) {
    return !path.IsEmpty() && DL::CoreIsExist(path);
}

} // namespace

CHdmCal::CHdmCal() = default;
CHdmCal::~CHdmCal() = default;

void CHdmCal::AddNote(double stake, const CString& reason) {
    CalcNote note;
    note.stake = stake;
    note.reason = reason;
    notes.Add(note);
}

bool CHdmCal::GetSourceFiles(const wchar_t* stakeCode, CalcBasis& basis) {
    for (int entry = 0; entry < CalcBasis::kEntryCount; ++entry)
        basis.paths[entry] = CurrentFile(CalcBasis::FileType(entry), stakeCode);
    // A profile ground stands in as level ground when there is no
    // cross-section ground.
    if (basis.paths[CalcBasis::kGround].IsEmpty())
        basis.paths[CalcBasis::kGround] = CurrentFile(CProjManager::eBgz, stakeCode);
    for (int entry = 0; entry < CalcBasis::kFirstOptional; ++entry)
        if (!FileThere(basis.paths[entry])) return false;
    return true;
}

CHdmCal::SourceCheck CHdmCal::CheckSources(const wchar_t* stakeCode, CDynUpdate& update, CalcBasis& basis) {
    const CDynUpdate::EDataType kind = update.GetDataType();
    if (kind == CDynUpdate::eDuanLian) return SourceCheck::kRecalculate;
    AcArray<int> types;
    if (!CDynUpdate::GetModifyFileTypes(kind, types) || types.isEmpty()) {
        DebugPrintf(L"\nUnexpect get modify fileTyps failed...");
        return SourceCheck::kNoFileTypes;
    }
    const CDynUpdateContent& content = update.Content();
    for (int i = 0; i < types.length(); ++i) {
        const int type = types[i];
        if (type == CProjManager::eHdr) return SourceCheck::kRecalculate;
        const int entry = BasisEntryOfType(type);
        if (entry < 0) {
            DebugPrintf(L"\nUnexpect file sorce type pos A:%d", type);
            continue;
        }
        CString path = CurrentFile(type, stakeCode);
        const int basisGround = GetGroundFileType(basis.paths[CalcBasis::kGround]);
        if (type == CProjManager::eBgz && basisGround == CProjManager::eBghn && content.BghnFile)
            path = content.BghnFilePath;
        else if (type == CProjManager::eBghn && basisGround == CProjManager::eBgz && content.BgzFile)
            path = content.BgzFilePath;

        CString& recorded = basis.paths[entry];
        if (!recorded.IsEmpty() && !path.IsEmpty() && recorded.CompareNoCase(path) == 0)
            return SourceCheck::kRecalculate;
        const bool* flag = basis.Flag(entry);
        if (recorded.IsEmpty() && (flag == nullptr || !*flag) && !path.IsEmpty()) {
            recorded = path; // an optional file the last calculation did not see
            return SourceCheck::kRecalculate;
        }
        DebugPrintf(L"\n hdmcal--source[%d]--> %s --vs\n -iniFile- %s --", type, path.GetString(),
                    recorded.GetString());
    }
    DebugPrintf(L"\n NO need to recal hdr and wek file");
    return SourceCheck::kNotSource;
}

bool CHdmCal::IsSourceChanged(const wchar_t* stakeCode, CDynUpdate* update, CalcBasis& basis) {
    return update != nullptr && CheckSources(stakeCode, *update, basis) == SourceCheck::kRecalculate;
}

bool CHdmCal::InitData(const wchar_t* stakeCode, CDynUpdate* update, HWND parent, int& slopeFlag,
                       CalcBasis& basis, bool& sourceDiffers) {
    parentWindow = parent;
    sourceDiffers = false;
    wallDataMode = kNoWallData;
    if (update != nullptr && ReadCalcBasis(stakeCode, basis)) {
        switch (CheckSources(stakeCode, *update, basis)) {
        case SourceCheck::kRecalculate:
            break;
        case SourceCheck::kNotSource:
            sourceDiffers = true;
            return false;
        case SourceCheck::kNoFileTypes:
            return false;
        }
    }
    if (!GetSourceFiles(stakeCode, basis)) {
        DebugPrintf(L"\n Error necessary file NOT EXIST!");
        return false;
    }
    chain.SetStakeCode(stakeCode);

    const CString& groundPath = basis.paths[CalcBasis::kGround];
    Bghn::BghArray& ground = elevTotal.m_groundSections;
    if (GetGroundFileType(groundPath) == CProjManager::eBghn) {
        if (!ReadSectionGround(groundPath, ground, &chain)) {
            DebugPrintf(L"\n Unexpect read bghn file failed...");
            return false;
        }
    } else if (!LoadGroundData(groundPath, ground, &chain)) {
        DebugPrintf(L"\nUnexpect recal bghn file failed,B...");
        return false;
    }
    if (!elevTotal.m_designElev.Read(basis.paths[CalcBasis::kDesignGrade], &chain)) return false;

    HDM::CHdmDataFile sections;
    if (!sections.ReadSesFile(basis.paths[CalcBasis::kSections], &chain) || !sections.SesArrSort(nullptr, false))
        return false;
    elevTotal.m_designSections.Copy(sections.m_SesArr);

    if (!HDM::ReadSpdFile(basis.paths[CalcBasis::kSlopeParams], slopeParams, slopeFlag)) {
        DebugPrintf(L"\nUnexpect read spd file failed...");
        return false;
    }
    return ReadOptionalFiles(basis);
}

bool CHdmCal::ReadOptionalFiles(const CalcBasis& basis) {
    const CString* paths = basis.paths;
    if (FileThere(paths[CalcBasis::kWallDef]) && Dtq::ReadDtqFile(paths[CalcBasis::kWallDef], defaultWall, walls))
        wallDataMode = kWallDefinitions;
    if (FileThere(paths[CalcBasis::kWallElev])) {
        const bool left = Dtq::ReadDtqLiMianFile(paths[CalcBasis::kWallElev], leftWallResult, true, true);
        const bool right = Dtq::ReadDtqLiMianFile(paths[CalcBasis::kWallElev], rightWallResult, false, true);
        if (left || right) wallDataMode = kWallElevations;
    }
    CString header;
    if (FileThere(paths[CalcBasis::kSuperelevation]) &&
        !CgJk::ReadSupFile(paths[CalcBasis::kSuperelevation], header, elevTotal.m_superelevation, &chain))
        return false;
    if (!elevTotal.CgFileIsValid()) {
        DebugPrintf(L"\nUnexpect data error, will Ignore cg file...");
        elevTotal.m_superelevation.RemoveAll();
    }
    if (FileThere(paths[CalcBasis::kWidening]) &&
        !CgJk::ReadWidenFile(paths[CalcBasis::kWidening], header, elevTotal.m_widening, &chain))
        return false;
    if (!elevTotal.JkFileIsValid()) {
        DebugPrintf(L"\nUnexpect data error, will Ignore jk file...");
        elevTotal.m_widening.RemoveAll();
    }
    if (FileThere(paths[CalcBasis::kSoilReplacement])) {
        CString error;
        if (!HDM::ReadHthnFile(paths[CalcBasis::kSoilReplacement], soilReplacement, &chain, error)) {
            if (!error.IsEmpty()) KV::MsgOk(parentWindow, error);
            return false;
        }
    }
    if (FileThere(paths[CalcBasis::kComposite])) {
        ZDM::CXMLReadDZGZ composite;
        if (composite.ReadFile(paths[CalcBasis::kComposite], nullptr)) {
            formations.Copy(composite.m_formations);
            junctions.Copy(composite.m_junctions);
        }
    }
    if (FileThere(paths[CalcBasis::kBenching]) && !HDM::ReadWtjFile(paths[CalcBasis::kBenching], benching, &chain))
        return false;
    hasLeftGutterGrade = FileThere(paths[CalcBasis::kLeftGutter]);
    if (hasLeftGutterGrade && !elevTotal.m_leftGutter.Read(paths[CalcBasis::kLeftGutter], &chain)) return false;
    hasRightGutterGrade = FileThere(paths[CalcBasis::kRightGutter]);
    if (hasRightGutterGrade && !elevTotal.m_rightGutter.Read(paths[CalcBasis::kRightGutter], &chain)) return false;
    return true;
}

bool CHdmCal::PrepareEwkList(const wchar_t* stakeCode, const wchar_t* ewkPath, int listType, StakeList& stakes) {
    if (listType == 2) {
        HDM::CEwkDataArray records;
        if (FileThere(ewkPath) && HDM::ReadEwkFile(ewkPath, records))
            for (INT_PTR i = 0; i < records.GetSize(); ++i)
                stakes.Add(records[i].m_dStake);
    } else if (listType == 0) {
        CString path;
        if (CProjManager::GetFilePath(CProjManager::eSl, stakeCode, path, true))
            ParseStakeList(path, stakes, &chain);
    } else {
        CollectDataStakes(elevTotal.m_groundSections, elevTotal.m_designSections, slopeParams, formations,
                          junctions, stakes);
        // A run-out lengthened into the tangent can put rows before the
        // road's start or past its end, where no ground section is: those
        // rows are left out, the ones on the road kept.
        StakeList rows;
        CollectSuperStakes(elevTotal.m_superelevation, rows);
        CollectWidenStakes(elevTotal.m_widening, rows);
        double first = 0, last = 0;
        const bool onRoad = elevTotal.GetMinZh_MaxZhByBghnData(first, last);
        const double p = DL::GetDoublePrec(-1);
        for (INT_PTR i = 0; i < rows.GetSize(); ++i)
            if (!onRoad || (rows[i] > first - p && rows[i] < last + p)) stakes.Add(rows[i]);
        CollectSoilStakes(soilReplacement, stakes);
    }
    DL::SortDoubleArray(stakes, DL::GetDoublePrec(-1));
    return stakes.GetSize() > 0;
}

bool CHdmCal::GetHdrStakeList(const Bghn::BghArray& ground, StakeList& stakes, bool isUpdate,
                              const CDynUpdateContent* content) {
    if (isUpdate && content != nullptr && content->EwkFileStakeListType == 2) {
        if (GetLastHdrStakes(*content, stakes)) return true;
        DebugPrintf(L"\nUnexpect get last list failed...");
    }
    return BuildHdrStakeList(ground, stakes, isUpdate, content);
}

bool CHdmCal::GetLastHdrStakes(const CDynUpdateContent& content, StakeList& stakes) {
    HDM::CHdrDataArray last;
    if (!FileThere(content.HdrFilePath) || HDM::ReadHdrFile(content.HdrFilePath, last) == 0) {
        DebugPrintf(L"\nUnexpect read old hdr file failed...:%s", content.HdrFilePath.GetString());
        return false;
    }
    for (INT_PTR i = 0; i < last.GetSize(); ++i)
        stakes.Add(last[i].m_dStake);
    return stakes.GetSize() > 0;
}

bool CHdmCal::BuildHdrStakeList(const Bghn::BghArray& ground, StakeList& stakes, bool isUpdate,
                                const CDynUpdateContent* content) {
    if (ground.GetSize() == 0) return false;
    const double first = ground[0].m_dZh;
    const double last = ground[ground.GetSize() - 1].m_dZh;
    const double d = GetSlopeTickSpacing();
    const double p = DL::GetDoublePrec(-1);

    std::set<double> listed(stakes.begin(), stakes.end());
    double s = first;
    if (last - p > s) {
        AddHdrStake(stakes, listed, s, isUpdate, content);
        // The ticks run on whole metres: floor, since truncation would count
        // from the wrong metre below 0.
        s = std::floor(s + 0.5) + d;
        for (; last - p > s; s += d)
            AddHdrStake(stakes, listed, s, isUpdate, content);
    }
    for (INT_PTR i = 0; i < ground.GetSize(); ++i)
        AddHdrStake(stakes, listed, ground[i].m_dZh, isUpdate, content);
    const auto inside = [&](double stake) { return first - p < stake && stake < last + p; };
    for (INT_PTR i = 0; i < formations.GetSize(); ++i) {
        const ZDM::FormationData& structure = formations[i];
        if (structure.m_type != ZDM::FormationData::kBridge && structure.m_type != ZDM::FormationData::kOverpass &&
            structure.m_type != ZDM::FormationData::kInterchangeOver)
            continue;
        for (double end : {structure.m_startStake, structure.m_endStake})
            if (inside(end)) AddHdrStake(stakes, listed, end, isUpdate, content);
    }
    for (INT_PTR i = 0; i < junctions.GetSize(); ++i) {
        const ZDM::JckData& junction = junctions[i];
        if (junction.m_mode != 1) continue; // deducting junctions only
        for (double end : {junction.m_centerStake - junction.m_frontDist, junction.m_centerStake + junction.m_backDist})
            if (inside(end)) AddHdrStake(stakes, listed, end, isUpdate, content);
    }
    std::sort(stakes.begin(), stakes.end());
    return true;
}

void CHdmCal::AddHdrStake(StakeList& stakes, std::set<double>& listed, double stake, bool isUpdate,
                          const CDynUpdateContent* content) {
    const double p = DL::GetDoublePrec(-1);
    // The distance to a listed stake grows away from the stake on either
    // side, so a listed stake within the precision is one of the two next to
    // it in order.
    const auto above = listed.lower_bound(stake);
    if (above != listed.end() && std::fabs(*above - stake) < p) return;
    if (above != listed.begin() && std::fabs(*std::prev(above) - stake) < p) return;
    if (isUpdate && content != nullptr && !content->StakeRange.IsInRange(stake)) return;
    stakes.Add(stake);
    listed.insert(stake);
}

double CHdmCal::GetSlopeTickSpacing() {
    CString iniPath;
    if (!DL::CheckKvvrcfgIni(iniPath)) {
        CString system;
        if (g_pVorlAppInfo != nullptr) system.Format(L"%s\\sys\\kvvrcfg.ini", g_pVorlAppInfo->Location());
        DebugPrintf(L"\nUnexpect sys file not exist:%s", system.GetString());
        return kDefaultTickSpacing;
    }
    INISetting ini;
    ini.SetFilePath(iniPath);
    const double spacing = KV::GetSettingNumber(ini, L"长短齿之间的距离", 4, L"示坡线");
    // A spacing that is no positive number would never reach the last
    // stake.
    if (spacing < DL::GetDoublePrec(-1))
        return kDefaultTickSpacing;
    return spacing;
}
