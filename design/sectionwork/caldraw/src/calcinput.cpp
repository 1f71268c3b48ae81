// The window-free rules of the calculate-and-draw dialog.
#include "sectionwork/caldraw/calcinput.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/projmanager.h"

#include <cmath>

// Decides, without a window, which stakes a run takes and whether typed stakes and file paths will
// do, and words the messages the dialog shows. Stakes are continuous numbers compared with a
// tolerance, step, that the caller passes in; text goes through CBrokenChain both ways. The
// functions share no state: they answer through return values and reference parameters, and the
// reporting is left to the caller.
void BuildCalcStakeList(const StakeList& sorted, double minStake, double maxStake, double step, StakeList& out,
                        bool& outOfRange) {
    out.RemoveAll();
    outOfRange = false;
    const INT_PTR count = sorted.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        const double stake = sorted[i];
        // A run of neighbours within step keeps its last stake: with step 0.01, the stakes
        // 100.000, 100.005 and 200 become 100.005 and 200. The test looks one place ahead, so the
        // input must be sorted.
        if (i + 1 < count && std::fabs(sorted[i + 1] - stake) <= step) continue;
        if (stake - maxStake >= step || stake - minStake <= -step) {
            outOfRange = true;
            continue;
        }
        out.Add(stake);
    }
}

bool RemoveGroundOutsideSections(Bghn::BghArray& ground, double first, double last, double step,
                                 StakeList& removed) {
    bool any = false;
    for (INT_PTR i = 0; i < ground.GetSize();) {
        const double stake = ground[i].m_dZh;
        // After a removal the next record moves into place i, so i stays. The array removed is
        // added to, not cleared.
        if (first - stake > step || stake - last > step) {
            removed.Add(stake);
            ground.RemoveAt(i);
            any = true;
        } else {
            ++i;
        }
    }
    return any;
}

CString FormatOutOfRangeMessage(const StakeList& stakes, const CBrokenChain& chain) {
    constexpr INT_PTR kOneALineUpTo = 6;
    constexpr INT_PTR kStakesALine = 10;
    CString text = L"提示：下列横断自然标高文件中的桩号，超出了横断面形式中定义的桩号范围。";
    const INT_PTR count = stakes.GetSize();
    // Up to six stakes get a line each; twelve give one line of ten and one of two, with a comma
    // after each but the last.
    for (INT_PTR i = 0; i < count; ++i) {
        const CString stake = DL::SetBCStakePrec(chain.GetBCStake(stakes[i], false), -1, false);
        if (count <= kOneALineUpTo)
            text += L"\n" + stake;
        else if (i % kStakesALine == 0)
            text += L"\n" + stake + (i + 1 < count ? L", " : L"");
        else
            text += stake + (i + 1 < count ? L", " : L"");
    }
    text += L"\n计算将会继续，但是这些桩号将被忽略。";
    return text;
}

DrawStakeCheck CheckDrawStakeText(const CString& text, const CBrokenChain& chain, double minStake, double maxStake,
                                  double step, double& stake) {
    if (!chain.IsHaveStake(text)) return DrawStakeCheck::kNotInChain;
    double continuous = 0;
    if (!chain.GetRealStake(text, continuous, false)) return DrawStakeCheck::kNotInChain;
    if (continuous < minStake - step || continuous > maxStake + step) return DrawStakeCheck::kOutOfRange;
    // Set on acceptance alone: after a refusal the caller's value stands.
    stake = continuous;
    return DrawStakeCheck::kAccepted;
}

namespace {

bool CalcDrawExtIs(const CString& path, const wchar_t* ext) {
    // Four characters are compared, so ext must be a dot and three letters; letter case does not
    // matter.
    return path.Right(4).CompareNoCase(ext) == 0;
}

} // namespace

CString CheckDrawPaths(const DrawPaths& paths) {
    if (paths.ground.IsEmpty()) return L"没有横断面自然标高文件,不能绘图!";
    if (paths.designElev.IsEmpty()) return L"没有设计标高文件,不能绘图!";
    if (!CalcDrawExtIs(paths.designElev, L".bgs") && !CalcDrawExtIs(paths.designElev, L".xls"))
        return L"设计标高文件扩展名有错,不能绘图!";
    if (paths.sections.IsEmpty()) return L"没有横断面定义文件,不能绘图!";
    if (paths.slopeResults.IsEmpty()) return L"没有放坡结果文件,不能绘图!";
    if (!CalcDrawExtIs(paths.slopeResults, L".hdr")) return L"放坡结果文件扩展名有错,不能绘图!";
    if (paths.earthwork.IsEmpty()) return L"没有土方结果文件,不能绘图!";
    if (!CalcDrawExtIs(paths.earthwork, L".ewk") && !CalcDrawExtIs(paths.earthwork, L".xls"))
        return L"土方结果文件扩展名有错,不能绘图!";
    return L"";
}

bool IsKnownGroundFile(const CString& path) {
    const int type = GetGroundFileType(path);
    return type == CProjManager::eBghn || type == CProjManager::eBgz;
}

CString UnknownGroundFileMessage(const CString& path) {
    return L"自然标高文件" + path + L"的类型不能识别，不能计算和绘图！";
}

void RemoveCollinearPoints(ZDM::CZdmSjgFile& grade) {
    // The first and last points stay, and i waits after a removal because the point now at i has a
    // new neighbour. A grade that cannot be had counts as 0.
    for (int i = 1; i + 1 < static_cast<int>(grade.gradePoints.GetSize());) {
        double before = 0, after = 0;
        if (!grade.BgsGetPreSlp(i, before)) before = 0;
        if (!grade.BgsGetSuccSlp(i, after)) after = 0;
        if (std::fabs(before - after) < kSameGutterGrade)
            grade.gradePoints.RemoveAt(i);
        else
            ++i;
    }
}
