// The grade and ground data functions for LISP.
#include "gradeworks/sheetlisp/sheetlisp.h"

#include "sheetrb.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "db/adsdef.h"
#include "ed/aced.h"

#include <cmath>
#include <vector>

namespace gradeworks::sheetlisp {

// Reads the ground and design grade files for LISP and evaluates them at given stakes. The road
// code comes from the file's path, or from the main road when the path yields none, and sets up
// the broken chain that each file is read with. The four LISP functions set nil as their result
// first, so a bad argument or unreadable file leaves nil while the return code stays RTNORM. On
// success they build one chain of sublists and return it as the list. The order of values in a
// sublist is what the LISP side relies on.
CString RoadOfFile(const CString& path) {
    CString stakeCode;
    if (!CProjManager::GetStakeCode(path, stakeCode) || stakeCode.IsEmpty()) DL::GetMainStake(stakeCode);
    return stakeCode;
}

} // namespace gradeworks::sheetlisp

namespace {

// Two grade points closer than this stand on one stake: a steep drop.
constexpr double kGradeSteepDrop = 0.0001;

// A LISP list travels as a flat chain in which nesting exists only through these bracket nodes, so
// each GradeOpen needs its GradeClose or the entries after it sink a level deeper.
void GradeOpen(modulekit::RbList& list) {
    list.Add(acutNewRb(RTLB));
}

void GradeClose(modulekit::RbList& list) {
    list.Add(acutNewRb(RTLE));
}

// The chain of the file's road.
void GradeChainOf(const CString& path, CBrokenChain& chain) {
    const CString code = gradeworks::sheetlisp::RoadOfFile(path);
    // Without a code the chain stays as constructed, and the callers still read the file with it.
    if (!code.IsEmpty()) chain.SetStakeCode(code);
}

// The path argument of a reading function; null after its message.
const wchar_t* GradePathArg(const wchar_t* message) {
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(nullptr);
    const wchar_t* path = in.String(modulekit::ArgMessage{message});
    // Null makes the callers return at once, leaving the nil they have already set.
    return in ? path : nullptr;
}

// The path and the numbers after it of an evaluating function's list; false
// after the message of the fault.
bool GradeListArgs(const wchar_t* notList, const wchar_t* notPath, CString& path, std::vector<double>& stakes) {
    modulekit::LispArgs in(acedGetArgs());
    in.WhenNone(nullptr);
    const modulekit::LispList list = in.List(modulekit::ArgMessage{notList});
    if (!in) return false;
    // Emptiness is tested first because the type test reads through list.first.
    if (list.Empty() || list.first->restype != RTSTR) {
        acutPrintf(L"%s", notPath);
        return false;
    }
    path = list.first->resval.rstring;
    // Integers and reals both count as stakes, and nodes of other types are passed over without a
    // message: 100, 100000 and 250.5 after the path give three stakes, while a string among them
    // gives none.
    for (const resbuf* rb = list.first->rbnext; rb != nullptr && rb != list.end; rb = rb->rbnext) {
        if (rb->restype == RTREAL)
            stakes.push_back(rb->resval.rreal);
        else if (rb->restype == RTSHORT)
            stakes.push_back(rb->resval.rint);
        else if (rb->restype == RTLONG)
            stakes.push_back(static_cast<double>(rb->resval.rlong));
    }
    return true;
}

// An entry has two values, or three when the point carries a second elevation, so the LISP side
// has to go by its length. Reading and evaluating share this shape.
void GradeGroundEntry(modulekit::RbList& list, const ZDM::CBgzData& point) {
    GradeOpen(list);
    list.Add(gradeworks::sheetlisp::SheetReal(point.stake));
    list.Add(gradeworks::sheetlisp::SheetReal(point.elevation));
    if (point.hasElevation2 == 1) list.Add(gradeworks::sheetlisp::SheetReal(point.elevation2));
    GradeClose(list);
}

// The sixteen values of grade point i.
void GradePointRecord(modulekit::RbList& list, const ZDM::CZdmSjgFile& grade, int i) {
    const int count = static_cast<int>(grade.gradePoints.GetSize());
    const ZDM::CBgsData& point = grade.gradePoints[i];
    // A lone point is both first and last, so its two neighbour flags are 0. With three points,
    // the middle one gets 1 and 1.
    const bool first = i == 0, last = i == count - 1;
    GradeOpen(list);
    list.Add(gradeworks::sheetlisp::SheetShort(first ? 0 : 1));
    list.Add(gradeworks::sheetlisp::SheetShort(last ? 0 : 1));
    list.Add(gradeworks::sheetlisp::SheetShort(point.radius > 0 ? 1 : 0));
    list.Add(gradeworks::sheetlisp::SheetShort(i));
    list.Add(gradeworks::sheetlisp::SheetReal(point.stake));
    list.Add(gradeworks::sheetlisp::SheetReal(point.elevation));
    list.Add(gradeworks::sheetlisp::SheetReal(point.radius));
    // A missing neighbour is written as zeros to keep the positions fixed. The first two flags
    // tell it from a real neighbour at stake 0 and elevation 0.
    list.Add(gradeworks::sheetlisp::SheetReal(first ? 0 : grade.gradePoints[i - 1].stake));
    list.Add(gradeworks::sheetlisp::SheetReal(first ? 0 : grade.gradePoints[i - 1].elevation));
    list.Add(gradeworks::sheetlisp::SheetReal(last ? 0 : grade.gradePoints[i + 1].stake));
    list.Add(gradeworks::sheetlisp::SheetReal(last ? 0 : grade.gradePoints[i + 1].elevation));
    double r = 0, e = 0, t = 0;
    // After a failure e and t are set back to zero, since the call may have changed them. r is not
    // passed on; the radius above comes from the point itself.
    if (!grade.ZdmGetRET(i, r, e, t)) e = t = 0;
    list.Add(gradeworks::sheetlisp::SheetReal(e));
    list.Add(gradeworks::sheetlisp::SheetReal(t));
    double from = point.stake, to = point.stake;
    // A point without a range gets an empty one at its own stake, so from and to are usable either
    // way.
    if (!grade.BgsGetRange(i, from, to)) from = to = point.stake;
    list.Add(gradeworks::sheetlisp::SheetReal(from));
    list.Add(gradeworks::sheetlisp::SheetReal(to));
    double before = 0, after = 0;
    // The difference needs the slopes on both sides: 0.03 before and -0.02 after give 0.05. If
    // either is unavailable the value is 0.
    const bool grades = grade.BgsGetPreSlp(i, before) && grade.BgsGetSuccSlp(i, after);
    list.Add(gradeworks::sheetlisp::SheetReal(grades ? before - after : 0));
    GradeClose(list);
}

} // namespace

int ArxReadbgzFn() {
    acedRetNil();
    const wchar_t* path = GradePathArg(L"\n函数 <arx_readbgz> 需要一个字符串参数!");
    if (path == nullptr) return RTNORM;
    CBrokenChain chain;
    // The chain is set up before Read, which receives it to read the stakes with.
    GradeChainOf(path, chain);
    ZDM::CZdmZrgFile ground;
    if (!ground.Read(path, &chain)) return RTNORM;
    modulekit::RbList list;
    for (int i = 0; i < ground.groundPoints.GetSize(); ++i)
        GradeGroundEntry(list, ground.groundPoints[i]);
    modulekit::RetList(list.Take());
    return RTNORM;
}

int ArxReadbgsFn() {
    acedRetNil();
    const wchar_t* path = GradePathArg(L"\n函数 <arx_readbgs> 需要一个字符串参数!");
    if (path == nullptr) return RTNORM;
    CBrokenChain chain;
    GradeChainOf(path, chain);
    ZDM::CZdmSjgFile grade;
    if (!grade.Read(path, &chain)) return RTNORM;
    const int count = static_cast<int>(grade.gradePoints.GetSize());
    int decimals = 3;
    // A precision that cannot be read, or is negative, falls back to three decimals for the stakes
    // in the message.
    if (!DL::GetDimPrec(decimals) || decimals < 0) decimals = 3;
    CString drops;
    // Writing the bound as i + 1 < count lets files with no point or one point pass without a
    // comparison.
    for (int i = 0; i + 1 < count; ++i) {
        const double stake = grade.gradePoints[i].stake;
        // Points at 1500 and 1500.00005 differ by 0.00005 and are reported; a gap of 0.0001 or
        // more is accepted.
        if (std::fabs(stake - grade.gradePoints[i + 1].stake) >= kGradeSteepDrop) continue;
        if (!drops.IsEmpty()) drops += L",";
        drops += DL::SetBCStakePrec(chain.GetBCStake(stake, false), decimals, false);
    }
    // One such drop is enough to refuse the whole file: the stakes are listed in a single message
    // and LISP gets nil, not a partial list.
    if (!drops.IsEmpty()) {
        acutPrintf(L"\nTarvel错误提示：设计标高文件中(%s)桩有陡坎！", drops.GetString());
        return RTNORM;
    }
    modulekit::RbList list;
    for (int i = 0; i < count; ++i)
        GradePointRecord(list, grade, i);
    modulekit::RetList(list.Take());
    return RTNORM;
}

int ArxCalsjbgFn() {
    acedRetNil();
    CString path;
    std::vector<double> stakes;
    if (!GradeListArgs(L"\n函数 <arx_calsjbg> 需要一个表作为参数!", L"\n函数 <arx_calsjbg> 的第一个参数必须是文件名字符串!",
                       path, stakes))
        return RTNORM;
    CBrokenChain chain;
    GradeChainOf(path, chain);
    ZDM::CZdmSjgFile grade;
    if (!grade.Read(path, &chain)) return RTNORM;
    modulekit::RbList list;
    for (double stake : stakes) {
        double elevation = 0;
        // A stake that cannot be evaluated still gets a row, with elevation 0, so the rows match
        // the given stakes in number and order.
        if (!grade.ZdmCalSjElev(stake, elevation, false)) elevation = 0;
        GradeOpen(list);
        list.Add(gradeworks::sheetlisp::SheetReal(stake));
        list.Add(gradeworks::sheetlisp::SheetReal(elevation));
        list.Add(gradeworks::sheetlisp::SheetReal(grade.ZdmCalDeltaY(stake)));
        GradeClose(list);
    }
    modulekit::RetList(list.Take());
    return RTNORM;
}

int ArxCalzrbgFn() {
    acedRetNil();
    CString path;
    std::vector<double> stakes;
    if (!GradeListArgs(L"\n函数 <arx_calzrbg> 需要一个表作为参数!", L"\n函数 <arx_calzrbg> 的第一个参数必须是文件名字符串!",
                       path, stakes))
        return RTNORM;
    CBrokenChain chain;
    GradeChainOf(path, chain);
    ZDM::CZdmZrgFile ground;
    // A ground line without points has no record at any stake.
    if (!ground.Read(path, &chain) || ground.groundPoints.GetSize() == 0) return RTNORM;
    modulekit::RbList list;
    for (double stake : stakes) {
        // Constructed anew for each stake, so a second elevation found at one does not carry over
        // to the next. The row shows the stake held in the point, not the loop's value.
        ZDM::CBgzData point;
        ground.ZdmCalZrElev(stake, point);
        GradeGroundEntry(list, point);
    }
    modulekit::RetList(list.Take());
    return RTNORM;
}
