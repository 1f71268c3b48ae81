// The design queries for LISP: design elevations at stakes (with or without
// the design elevation line), the vertical curves of a grade point file, the
// standard section boards at stakes, the heights across a section, the road
// widths at a stake and the control stakes of superelevation and widening
// files. Each sets nil first and answers its list only when it has one.
#include "shell.h"

#include "sectionwork/calc/sectionutil.h"

#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadcore/sectiondata/sesassembly.h"
#include "roadstore/brokenchain.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <algorithm>
#include <vector>

namespace {

using QueryStakes = std::vector<double>;

constexpr const wchar_t* kStakeNotNumber = L"\n 桩号列表中的桩号应为数";

// The messages of a stake code and a stake list as arguments.
struct StakeArgTexts {
    const wchar_t* none;
    const wchar_t* code;
    const wchar_t* list;
};
constexpr StakeArgTexts kCalcMidHeightTexts{L"\n 函数 <DLHdm_CalcMidHeight> 需要两个参数",
                                            L"\n 函数 <DLHdm_CalcMidHeight> 需要的第一个参数为桩号代号",
                                            L"\n 函数 <DLHdm_CalcMidHeight> 需要的第二个参数为桩号列表"};
constexpr StakeArgTexts kGetSesTexts{L"\n 函数 <DLHdm_GetSes> 需要两个参数",
                                     L"\n 函数 <DLHdm_GetSes> 需要的第一个参数为桩号代号",
                                     L"\n 函数 <DLHdm_GetSes> 需要的第二个参数为桩号列表"};

// A stake code and then the stakes: a 2D or 3D point (a LISP list of two or
// three numbers arrives as one), or a list of numbers. False with the
// message printed.
bool ReadCodeAndStakes(const StakeArgTexts& texts, CString& code, QueryStakes& stakes) {
    const resbuf* args = acedGetArgs();
    if (args == nullptr) {
        acutPrintf(L"%s", texts.none);
        return false;
    }
    if (!modulekit::IsText(args)) {
        acutPrintf(L"%s", texts.code);
        return false;
    }
    code = args->resval.rstring;
    const resbuf* rb = args->rbnext;
    if (rb != nullptr && (rb->restype == RTPOINT || rb->restype == RT3DPOINT)) {
        const int count = rb->restype == RTPOINT ? 2 : 3;
        for (int i = 0; i < count; ++i)
            stakes.push_back(rb->resval.rpoint[i]);
        return true;
    }
    if (rb != nullptr && rb->restype == RTLB) {
        for (rb = rb->rbnext; rb != nullptr && rb->restype != RTLE; rb = rb->rbnext) {
            if (!modulekit::IsNumber(rb)) {
                acutPrintf(L"%s", kStakeNotNumber);
                return false;
            }
            stakes.push_back(modulekit::NumberOf(rb));
        }
        return true;
    }
    acutPrintf(L"%s", texts.list);
    return false;
}

void ShowQueryError(const CString& text) {
    KV::MsgOk(adsw_acadMainWnd(), text);
}

// The broken chains of the road a data file belongs to: the road the
// project's index files it under, else the project's main road.
void ChainOfFile(const CString& path, CBrokenChain& chain) {
    CString code;
    if (!CProjManager::GetStakeCode(path, code)) DL::GetMainStake(code);
    if (!code.IsEmpty()) chain.SetStakeCode(code);
}

// The design elevation at a stake: without (grade line) and with the
// vertical curve; the no-elevation mark where the grade line has none.
void GradeElevations(const ZDM::CZdmSjgFile& grade, double stake, double& gradeLine, double& design) {
    if (!grade.ZdmCalSjElev(stake, gradeLine, false)) gradeLine = kNoElev;
    design = IsNoElev(gradeLine) ? gradeLine : gradeLine + grade.ZdmCalDeltaY(stake);
}

// The section data set of a road: its sorted standard sections with the
// superelevation and widening records that fit them.
struct QuerySectionSet {
    HDM::CHdmDataFile sections;
    CgJk::RoadSuperArray supers;
    CgJk::RoadWidenArray widens;
    int widenKind = 0;
};

// Reads a road's superelevation or widening records when its file is there;
// when they do not fit the sections, all of them are dropped. False (no
// records) when the file is there and does not read.
template <class Curves, class Reader, class Fits>
bool ReadFittingRecords(CProjManager::EFileType kind, const CString& code, const CBrokenChain& chain,
                        const HDM::CSesDataArray& sections, Curves& curves, Reader read, Fits fits) {
    CString path, header;
    if (!CProjManager::GetFilePath(kind, code, path, false) || !KV::IsExist(path)) return true;
    if (!read(path, header, curves, &chain)) {
        curves.RemoveAll();
        return false;
    }
    if (!fits(curves, sections)) curves.RemoveAll();
    return true;
}

// Loads the set of the road; false with the message shown. `designHeights`
// is the form of dlhdm_calcmidheight: its sort message ends in a full-width
// exclamation mark and a superelevation or widening file that does not read
// is passed over.
bool LoadSectionSet(const CString& code, const CBrokenChain& chain, bool designHeights,
                    QuerySectionSet& set) {
    CString path, message;
    CProjManager::GetFilePath(CProjManager::eHdm, code, path, false);
    if (path.IsEmpty() || !KV::IsExist(path) || !set.sections.ReadSesFile(path, &chain)) {
        message.Format(L"打开标准断面文件%s错误！", path.GetString());
        ShowQueryError(message);
        return false;
    }
    if (!set.sections.SesArrSort(&chain, false)) {
        message.Format(designHeights ? L"标准断面文件%s数据定义有错误！" : L"标准断面文件%s数据定义有错误!",
                       path.GetString());
        ShowQueryError(message);
        return false;
    }
    const HDM::CSesDataArray& sections = set.sections.m_SesArr;
    if (!ReadFittingRecords(CProjManager::eCg, code, chain, sections, set.supers, CgJk::ReadSupFile,
                            HDM::CgFileIsValid) &&
        !designHeights) {
        ShowQueryError(L"打开超高文件错误！");
        return false;
    }
    if (!ReadFittingRecords(CProjManager::eJk, code, chain, sections, set.widens, CgJk::ReadWidenFile,
                            HDM::JkFileIsValid) &&
        !designHeights) {
        ShowQueryError(L"打开加宽文件错误！");
        return false;
    }
    DL::GetWidenType(set.widenKind);
    return true;
}

// The section at a stake with superelevation and widening applied, and the
// height changes the widening makes at the left and the right edge; false
// when no section lies there.
bool SectionAt(const QuerySectionSet& set, double stake, HDM::CSesData& section, double& leftRise,
               double& rightRise) {
    if (set.sections.FindSesData(section, stake) < 0) return false;
    leftRise = rightRise = 0;
    HDM::FindCgData(section, set.supers);
    HDM::FindJkData(section, set.widenKind, set.widens, leftRise, rightRise);
    return true;
}

// The position of the design elevation line at the section: 0, 11, 12 or 2;
// -1 when it cannot be resolved.
int ResolvedDesignLine(int position, const QuerySectionSet& set, const HDM::CSesData& section) {
    int resolved = -1;
    if (!HDM::CalSupDesignLinePos(position, set.supers, section, resolved)) return -1;
    return resolved;
}

resbuf* QueryRealList(std::initializer_list<double> values) {
    modulekit::RbList list;
    list.Add(acutBuildList(RTLB, 0));
    for (double v : values)
        list.Add(acutBuildList(RTREAL, v, 0));
    list.Add(acutBuildList(RTLE, 0));
    return list.Release();
}

// The control stakes of a file's curve blocks, each block given by its rows'
// stakes and its range: every stake of the first block, of a later block
// those outside the range the blocks before it cover (bounds included).
template <class Curves> QueryStakes ControlStakes(const Curves& curves) {
    QueryStakes taken;
    double lo = 0, hi = 0;
    for (INT_PTR c = 0; c < curves.GetSize(); ++c) {
        const auto& block = curves[c];
        for (INT_PTR r = 0; r < block.m_rows.GetSize(); ++r) {
            const double s = block.m_rows[r].m_stake;
            const bool covered = c > 0 && s > lo - road::kSameStake && s < hi + road::kSameStake;
            if (!covered) taken.push_back(s);
        }
        lo = c == 0 ? block.m_startStake : std::min(lo, block.m_startStake);
        hi = c == 0 ? block.m_endStake : std::max(hi, block.m_endStake);
    }
    return taken;
}

// The stake list of a superelevation or widening file as the LISP result.
template <class Curves, class Reader> int ControlStakeQuery(const wchar_t* message, Reader read) {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    if (!modulekit::IsText(args)) {
        acutPrintf(L"%s", message);
        return RTERROR;
    }
    const CString path = args->resval.rstring;
    CBrokenChain chain;
    ChainOfFile(path, chain);
    CString header;
    Curves curves;
    if (!read(path, header, curves, &chain)) return RTERROR;
    const QueryStakes stakes = ControlStakes(curves);
    if (stakes.empty()) return RTERROR;
    modulekit::RbList list;
    for (double s : stakes)
        list.Add(acutBuildList(RTREAL, s, 0));
    modulekit::RetList(list.Take());
    return RTNORM;
}

} // namespace

int CalcMidHeightFn() {
    acedRetNil();
    CString code;
    QueryStakes stakes;
    if (!ReadCodeAndStakes(kCalcMidHeightTexts, code, stakes)) return RTERROR;
    if (stakes.empty()) return RTERROR;
    CBrokenChain chain;
    chain.SetStakeCode(code);
    int position = 0, onDivider = 0;
    DL::GetDesignLinePos(position, onDivider);
    // The grade file the project's index gives the road (its registered name
    // whatever it is called).
    CString gradePath;
    if (!CProjManager::GetFilePath(CProjManager::eBgs, code, gradePath, true)) return RTERROR;
    ZDM::CZdmSjgFile grade;
    if (!grade.Read(gradePath, &chain)) return RTERROR;

    QuerySectionSet set;
    if (position != 0 && !LoadSectionSet(code, chain, true, set)) return RTERROR;
    modulekit::RbList list;
    for (double s : stakes) {
        double gradeLine = 0, e = 0;
        GradeElevations(grade, s, gradeLine, e);
        double a = e;
        HDM::CSesData section;
        double leftRise = 0, rightRise = 0;
        if (position != 0 && !IsNoElev(e) && SectionAt(set, s, section, leftRise, rightRise)) {
            const int p = ResolvedDesignLine(position, set, section);
            if (p == 11) e += leftRise;
            if (p == 12) e += rightRise;
            a = e;
            if (!HDM::CalAixsSJBGFromDesignLine(a, p, onDivider, section)) a = e;
        }
        list.Add(QueryRealList({s, e, a}));
    }
    modulekit::RetList(list.Take());
    return RTNORM;
}

int ZdmCalcMidHeightFn() {
    acedRetNil();
    const resbuf* rb = acedGetArgs();
    while (rb != nullptr && !modulekit::IsText(rb))
        rb = rb->rbnext;
    if (rb == nullptr) return RTERROR;
    const CString path = rb->resval.rstring;
    QueryStakes stakes;
    for (rb = rb->rbnext; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == RTREAL || rb->restype == RTSHORT || rb->restype == RTLONG)
            stakes.push_back(modulekit::NumberOf(rb));
        else if (rb->restype == RTPOINT || rb->restype == RT3DPOINT)
            for (int i = 0; i < (rb->restype == RTPOINT ? 2 : 3); ++i)
                stakes.push_back(rb->resval.rpoint[i]);
    CBrokenChain chain;
    ChainOfFile(path, chain);
    ZDM::CZdmSjgFile grade;
    if (!grade.Read(path, &chain)) return RTERROR;
    modulekit::RbList list;
    for (double s : stakes) {
        double g = 0, d = 0;
        GradeElevations(grade, s, g, d);
        const double point[3] = {g, d, 0};
        list.Add(acutBuildList(RTPOINT, static_cast<const double*>(point), 0));
    }
    modulekit::RetList(list.Take());
    return RTNORM;
}

int GetSqxDataFn() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    if (!modulekit::IsText(args)) {
        acutPrintf(L"\n 函数 <kv_sqx_datb> 需要一个字符串参数!");
        return RTERROR;
    }
    const CString path = args->resval.rstring;
    CBrokenChain chain;
    ChainOfFile(path, chain);
    const ZDM::CZdmSjgFile grade(path, &chain);
    modulekit::RbList list;
    for (int i = 0; i < static_cast<int>(grade.gradePoints.GetSize()); ++i) {
        const double radius = grade.gradePoints[i].radius;
        double from = 0, to = 0, k = 0;
        if (radius > 0 && grade.BgsGetRange(i, from, to) && grade.BgsGetK(i, k))
            list.Add(QueryRealList({from, radius, k, to}));
    }
    if (list.Empty()) return RTERROR;
    modulekit::RetList(list.Take());
    return RTNORM;
}

int GetSesFn() {
    acedRetNil();
    CString code;
    QueryStakes stakes;
    if (!ReadCodeAndStakes(kGetSesTexts, code, stakes)) return RTERROR;
    CBrokenChain chain;
    chain.SetStakeCode(code);
    QuerySectionSet set;
    if (!LoadSectionSet(code, chain, false, set)) return RTERROR;
    modulekit::RbList list;
    for (double s : stakes) {
        HDM::CSesData section;
        double leftRise = 0, rightRise = 0;
        if (!SectionAt(set, s, section, leftRise, rightRise)) continue;
        list.Add(acutBuildList(RTLB, RTREAL, section.m_dStake, 0));
        for (const HDM::CBlkDataArray* side : {&section.m_LeftBlkArr, &section.m_RightBlkArr}) {
            list.Add(acutBuildList(RTLB, 0));
            for (INT_PTR b = 0; b < side->GetSize(); ++b) {
                const HDM::CBlkData& board = (*side)[b];
                list.Add(acutBuildList(RTLB, RTSHORT, board.m_nType, RTREAL, board.m_dWidth, RTSHORT,
                                       board.m_bTwoWay ? 1 : 0, RTREAL, board.m_dCrossSlope, RTREAL,
                                       board.m_dThick, RTREAL, board.m_dCurbHeight, RTREAL,
                                       board.m_dCurbWidth, RTLE, 0));
            }
            list.Add(acutBuildList(RTLE, 0));
        }
        list.Add(acutBuildList(RTLE, 0));
    }
    if (list.Empty()) return RTERROR;
    modulekit::RetList(list.Take());
    return RTNORM;
}

int Get3GaoChaFn() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    if (modulekit::ArgCount(args) < 2) {
        acutPrintf(L"\n 函数 <DlHdm_Get3GaoCha> 需要2个参数!");
        return RTERROR;
    }
    const resbuf* second = modulekit::ArgAt(args, 1);
    const CString code = modulekit::IsText(args) ? CString(args->resval.rstring) : CString();
    // A whole number is a stake as well as a real.
    const double stake = modulekit::IsNumber(second) ? modulekit::NumberOf(second) : 0.0;
    CBrokenChain chain;
    chain.SetStakeCode(code);
    QuerySectionSet set;
    if (!LoadSectionSet(code, chain, false, set)) return RTERROR;
    HDM::CSesData section;
    double leftRise = 0, rightRise = 0;
    if (!SectionAt(set, stake, section, leftRise, rightRise)) return RTERROR;
    int position = 0, onDivider = 0;
    DL::GetDesignLinePos(position, onDivider);
    const int p = ResolvedDesignLine(position, set, section);

    const AcGePoint2d origin(0, 0);
    AcArray<AcGePoint2d> left, right;
    section.GetFacePtArr(origin, left, true, 1, 1, false);
    section.GetFacePtArr(origin, right, false, 1, 1, false);
    if (left.isEmpty() || right.isEmpty()) return RTERROR;
    const double c = left[0].y, l = left[left.length() - 1].y, r = right[right.length() - 1].y;
    double b = 0;
    switch (p) {
    case 11:
        b = l;
        break;
    case 12:
        b = r;
        break;
    case 2: {
        b = c;
        HDM::CNodeUnit mid, end;
        bool twoWay = false;
        if (section.m_RightBlkArr.GetSize() > 0 && section.m_RightBlkArr[0].m_nType == HDM::kGreenBelt &&
            section.GetFaceNode(0, mid, end, twoWay, false))
            b = c + (end.m_bCurb ? end.m_dHighAfter : end.m_dHigh);
        break;
    }
    case 0: {
        b = c;
        if (!onDivider) {
            AcArray<AcGePoint2d> extended;
            section.GetKcdExtendPtArr(origin, extended, true, 1, 1);
            if (extended.length() == 2) b = extended[1].y;
        }
        break;
    }
    default:
        modulekit::RetList(modulekit::RbChain(QueryRealList({0, 0, 0})));
        return RTNORM;
    }
    modulekit::RetList(modulekit::RbChain(QueryRealList({l - b, c - b, r - b})));
    return RTNORM;
}

int GetRoadWidthFn() {
    acedRetNil();
    const resbuf* args = acedGetArgs();
    if (!modulekit::IsNumber(args)) {
        acutPrintf(L"\n 函数 <Hdm_GetRoadWidth> 参数(桩号)!");
        return RTERROR;
    }
    const double stake = modulekit::NumberOf(args);
    CString code;
    DL::GetMainStake(code);
    CBrokenChain chain;
    if (!code.IsEmpty()) chain.SetStakeCode(code);
    CString hdmPath;
    CProjManager::GetFilePath(CProjManager::eHdm, code, hdmPath, false);
    HDM::CHdmDataFile sections;
    HDM::CSesData section;
    if (!hdmPath.IsEmpty() && KV::IsExist(hdmPath)) {
        sections.ReadSesFile(hdmPath, &chain);
        sections.SesArrSort(&chain, false); // sorted and merged as the other queries read them
        if (sections.FindSesData(section, stake) < 0) return RTERROR;
    }
    // Superelevation and widening files that do not read are passed over.
    CgJk::RoadSuperArray supers;
    ReadFittingRecords(CProjManager::eCg, code, chain, sections.m_SesArr, supers, CgJk::ReadSupFile,
                       HDM::CgFileIsValid);
    HDM::FindCgData(section, supers);
    CgJk::RoadWidenArray widens;
    ReadFittingRecords(CProjManager::eJk, code, chain, sections.m_SesArr, widens, CgJk::ReadWidenFile,
                       HDM::JkFileIsValid);
    int widenKind = 0;
    DL::GetWidenType(widenKind);
    double leftRise = 0, rightRise = 0;
    HDM::FindJkData(section, widenKind, widens, leftRise, rightRise);
    double leftWidth = 0, rightWidth = 0;
    section.GetRoadWid(leftWidth, rightWidth);
    modulekit::RetList(modulekit::RbChain(QueryRealList({leftWidth, rightWidth})));
    return RTNORM;
}

int GetSupStkFn() {
    return ControlStakeQuery<CgJk::RoadSuperArray>(L"\n 函数 <DLHDM_GetSupStk> 应该用文件名作为参数!",
                                                   CgJk::ReadSupFile);
}

int GetWidStkFn() {
    return ControlStakeQuery<CgJk::RoadWidenArray>(L"\n 函数 <DLHDM_GetWidStk> 应该用文件名作为参数!",
                                                   CgJk::ReadWidenFile);
}
