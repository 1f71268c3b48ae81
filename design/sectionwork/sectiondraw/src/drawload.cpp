// The road's files read into a drawing, and the drawing job of a run, as
// the calculate-and-draw dialog makes them before it draws.
#include "sectionwork/sectiondraw/drawload.h"

#include "sectionwork/calc/grounddata.h"

#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"

#include <cwchar>
#include <initializer_list>

namespace {

// The project file types of the job's paths, in its order.
constexpr CProjManager::EFileType kHdmSourceTypes[HdmSourceFiles::kPathCount] = {
    CProjManager::eBghn, CProjManager::eBgs,  CProjManager::eHdm,  CProjManager::eSpd,  CProjManager::eHdr,
    CProjManager::eEwk,  CProjManager::eCg,   CProjManager::eJk,   CProjManager::eHthn, CProjManager::eWtj,
    CProjManager::eZbg,  CProjManager::eYbg,  CProjManager::eZdData};

bool HdmFileThere(const CString& path) {
    return !path.IsEmpty() && DL::CoreIsExist(path);
}

// Whether the path's last four characters are one of the endings, any case.
bool HdmEndsWithAny(const CString& path, std::initializer_list<const wchar_t*> endings) {
    const CString last = path.Right(4);
    for (const wchar_t* ending : endings)
        if (last.CompareNoCase(ending) == 0) return true;
    return false;
}

// The checks of the paths before anything is read: the first failing one's
// message, "" when all pass.
CString HdmCheckDrawFiles(const HdmSourceFiles& files) {
    const CString* paths = files.paths;
    if (paths[HdmSourceFiles::kGround].IsEmpty()) return L"没有横断面自然标高文件,不能绘图!";
    const CString& grade = paths[HdmSourceFiles::kDesignElev];
    if (grade.IsEmpty()) return L"没有设计标高文件,不能绘图!";
    if (!HdmEndsWithAny(grade, {L".bgs", L".xls"})) return L"设计标高文件扩展名有错,不能绘图!";
    if (paths[HdmSourceFiles::kSections].IsEmpty()) return L"没有横断面定义文件,不能绘图!";
    const CString& results = paths[HdmSourceFiles::kSlopeResults];
    if (results.IsEmpty()) return L"没有放坡结果文件,不能绘图!";
    if (!HdmEndsWithAny(results, {L".hdr"})) return L"放坡结果文件扩展名有错,不能绘图!";
    const CString& earthwork = paths[HdmSourceFiles::kEarthwork];
    if (earthwork.IsEmpty()) return L"没有土方结果文件,不能绘图!";
    if (!HdmEndsWithAny(earthwork, {L".ewk", L".xls"})) return L"土方结果文件扩展名有错,不能绘图!";
    return CString();
}

} // namespace

void GetHdmSourceFiles(const wchar_t* stakeCode, HdmSourceFiles& files) {
    for (int i = 0; i < HdmSourceFiles::kPathCount; ++i) {
        files.paths[i].Empty();
        CProjManager::GetFilePath(kHdmSourceTypes[i], stakeCode, files.paths[i], true);
    }
    if (files.paths[HdmSourceFiles::kGround].IsEmpty())
        CProjManager::GetFilePath(CProjManager::eBgz, stakeCode, files.paths[HdmSourceFiles::kGround], true);
    for (bool& flag : files.flags)
        flag = false;
}

bool LoadHdmSources(const HdmSourceFiles& files, const HdmDrawRequest& request, CHdmDraw& draw,
                    CString& message) {
    message = HdmCheckDrawFiles(files);
    if (!message.IsEmpty()) return false;
    const CString* paths = files.paths;

    draw.stakeCode = request.stakeCode;
    draw.chain.SetStakeCode(request.stakeCode);
    draw.roadName.Empty();
    DL::GetRoadName(request.stakeCode, draw.roadName);
    draw.elementOption = request.elementOption;
    CRoadElevTotal& model = draw.elevTotal;

    // The ground by its file's kind: cross-section ground (".bghn" or
    // ".xls"), a profile ground as level sections ("bgz"); another kind
    // draws nothing and says nothing.
    const CString& groundPath = paths[HdmSourceFiles::kGround];
    const bool sectionGround = HdmEndsWithAny(groundPath, {L"bghn", L".xls"});
    if (!sectionGround && groundPath.Right(3).CompareNoCase(L"bgz") != 0) return false;
    Bghn::BghArray& ground = model.m_groundSections;
    ground.RemoveAll();
    const bool groundRead = sectionGround ? HdmFileThere(groundPath) &&
                                                ReadSectionGround(groundPath, ground, &draw.chain) &&
                                                !ground.IsEmpty()
                                          : LoadGroundData(groundPath, ground, &draw.chain);
    if (!groundRead) {
        message = L"打开自然标高文件错误！";
        return false;
    }
    if (!request.stakes.IsEmpty() && !GetBghDataAtStakes(model, request.stakes)) return false;

    model.m_designElev.RemoveAll();
    if (!model.m_designElev.Read(paths[HdmSourceFiles::kDesignElev], &draw.chain)) {
        message = L"打开设计标高文件错误！";
        return false;
    }
    HDM::CHdmDataFile sections;
    if (!sections.ReadSesFile(paths[HdmSourceFiles::kSections], &draw.chain)) {
        message.Format(L"打开标准断面文件%s错误！", paths[HdmSourceFiles::kSections].GetString());
        return false;
    }
    if (!sections.SesArrSort(nullptr, false)) {
        message = L"不能排序";
        return false;
    }
    model.m_designSections.Copy(sections.m_SesArr);

    draw.results.RemoveAll();
    HDM::ReadHdrFile(paths[HdmSourceFiles::kSlopeResults], draw.results);
    draw.earthwork.RemoveAll();
    if (!HDM::ReadEwkFile(paths[HdmSourceFiles::kEarthwork], draw.earthwork)) return false;

    draw.soilReplacement.RemoveAll();
    if (HdmFileThere(paths[HdmSourceFiles::kThickness])) {
        CString error;
        HDM::ReadHthnFile(paths[HdmSourceFiles::kThickness], draw.soilReplacement, &draw.chain, error);
    }
    CString header;
    model.m_superelevation.RemoveAll();
    if (!paths[HdmSourceFiles::kSuperelevation].IsEmpty()) {
        if (!CgJk::ReadSupFile(paths[HdmSourceFiles::kSuperelevation], header, model.m_superelevation,
                               &draw.chain)) {
            message = L"打开超高文件错误！";
            return false;
        }
        if (!model.CgFileIsValid()) model.m_superelevation.RemoveAll();
    }
    model.m_widening.RemoveAll();
    if (!paths[HdmSourceFiles::kWidening].IsEmpty()) {
        if (!CgJk::ReadWidenFile(paths[HdmSourceFiles::kWidening], header, model.m_widening, &draw.chain)) {
            message = L"打开加宽文件错误！";
            return false;
        }
        if (!model.JkFileIsValid()) model.m_widening.RemoveAll();
    }
    draw.formations.RemoveAll();
    draw.junctions.RemoveAll();
    if (HdmFileThere(paths[HdmSourceFiles::kComposite])) {
        ZDM::CXMLReadDZGZ composite;
        if (composite.ReadFile(paths[HdmSourceFiles::kComposite], &draw.chain)) {
            draw.formations.Copy(composite.m_formations);
            draw.junctions.Copy(composite.m_junctions);
        } else {
            DebugPrintf(L"\nUnexpect read zddata failed...:%s", paths[HdmSourceFiles::kComposite].GetString());
        }
    }
    draw.benching.RemoveAll();
    // A benching file that is there and does not read (its reader names
    // it) stops the drawing rather than draw the sections without it.
    const CString& benching = paths[HdmSourceFiles::kBenching];
    return benching.IsEmpty() || !KV::IsExist(benching.GetString()) || HDM::ReadWtjFile(benching, draw.benching, &draw.chain);
}

bool FillHdmDraw(const HdmDrawRequest& request, CHdmDraw& draw, BatchUnit& job, CString& message) {
    message.Empty();
    HdmSourceFiles files;
    GetHdmSourceFiles(request.stakeCode, files);
    if (!LoadHdmSources(files, request, draw, message)) return false;

    job = BatchUnit();
    job.sources = files;
    job.NewGroupId();
    job.stakeRange.Set(request.start, request.end);
    job.mode = request.mode;
    job.frameKind = request.frameKind;
    job.basePoint = request.basePoint;
    job.adaptive = request.mode == BatchUnit::kSheets &&
                   KV::SettingInteger(DL::GetIniVal(L"自适应出图", L"", L"横断面出图设置"), 0,
                                      KV::SettingPlace(L"kvvrcfg.ini", L"横断面出图设置", L"自适应出图")) != 0;
    return true;
}
