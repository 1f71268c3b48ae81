#include "roadstore/hdxchange.h"
#include "commonkit/rowfile.h"

#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "win/process.h"

#include <algorithm>
#include <cmath>

namespace Bghn {
namespace {

CStringArray Fields(const CString& line) {
    CStringArray f;
    KVOLD::DisSpaceString(line, f);
    return f;
}

CString LinePrefix(int number) {
    CString text;
    text.Format(L"第%d行：", number);
    return text;
}

// A word of the file as the plain row rule reads one (commonkit/rowfile.h:
// a plain finite number); the file's own messages name what is wrong.
bool IsPlain(const CString& word) {
    double value = 0;
    return KV::ReadPlainNumber(word, value);
}

// The value of a word the checks passed (no number: 0).
double Plain(const CString& word) {
    double value = 0;
    KV::ReadPlainNumber(word, value);
    return value;
}
int Whole(const CString& word) {
    int value = 0;
    KV::ReadWholeInt(word, value);
    return value;
}

bool IsZeroOffset(const CString& line) {
    const CStringArray f = Fields(line);
    return f.GetSize() > 0 && IsPlain(f[0]) && KV::IsDoubleEQ(Plain(f[0]), 0, kGroundTol);
}

} // namespace

void CHdxUnit::ForOne(const CHdxUnit& o) {
    if (this == &o) return;
    m_stake = o.m_stake;
    m_leftCount = o.m_leftCount;
    m_rightCount = o.m_rightCount;
    m_lines.Copy(o.m_lines);
    m_leftLines.Copy(o.m_leftLines);
    m_rightLines.Copy(o.m_rightLines);
    m_errors.Copy(o.m_errors);
}

bool CHdxUnit::Check() {
    m_leftLines.RemoveAll();
    m_rightLines.RemoveAll();
    m_errors.RemoveAll();
    const CString stakePrefix = L"桩号" + m_stake.m_str + L"处，";
    if (!IsPlain(m_stake.m_str))
        m_errors.Add(LinePrefix(m_stake.m_nInt) + m_stake.m_str + L"桩号表示错误，应为实数");
    else if (!(std::fabs(Plain(m_stake.m_str)) <= road::kMostStake)) // the ground file would read it as 0
        m_errors.Add(LinePrefix(m_stake.m_nInt) + m_stake.m_str + L"桩号超出道路的范围");
    if (!KV::IsPlusInt(m_leftCount.m_str)) {
        m_errors.Add(LinePrefix(m_leftCount.m_nInt) + m_leftCount.m_str +
                     L"左侧平距高程数目表示错误，应为正整数  ");
        return false;
    }
    if (!KV::IsPlusInt(m_rightCount.m_str)) {
        m_errors.Add(LinePrefix(m_rightCount.m_nInt) + m_rightCount.m_str +
                     L"右侧平距高程数目表示错误，应为正整数");
        return false;
    }
    // A section without point lines has no left side at all.
    if (m_lines.GetSize() == 0) {
        m_errors.Add(stakePrefix + L"左侧平距高程数目不对");
        return false;
    }
    if (!IsZeroOffset(m_lines[0].m_str)) {
        m_errors.Add(stakePrefix + m_lines[0].m_str + L"左侧平距高程表示错误,此处平距应为0");
        return false;
    }
    INT_PTR split = 1;
    while (split < m_lines.GetSize() && !IsZeroOffset(m_lines[split].m_str))
        ++split;
    if (split != Whole(m_leftCount.m_str)) {
        m_errors.Add(stakePrefix + L"左侧平距高程数目不对");
        return false;
    }
    auto checkLine = [&](const CInt_Str& line, const wchar_t* side, CArray<CInt_Str, const CInt_Str&>& good) {
        const CStringArray f = Fields(line.m_str);
        const CString phrase = CString(side) + L"侧平距高程表示错误";
        const CString prefix = LinePrefix(line.m_nInt) + stakePrefix;
        if (f.GetSize() >= 3) {
            m_errors.Add(prefix + line.m_str + phrase);
        } else if (f.GetSize() == 0 || !IsPlain(f[0])) {
            m_errors.Add(prefix + line.m_str + phrase + L",平距应为实数");
        } else if (f.GetSize() < 2 || !IsPlain(f[1])) {
            m_errors.Add(prefix + line.m_str + phrase + L",高程应为实数");
        } else {
            good.Add(line);
        }
    };
    for (INT_PTR i = 0; i < split; ++i)
        checkLine(m_lines[i], L"左", m_leftLines);
    if (m_lines.GetSize() - split != Whole(m_rightCount.m_str)) {
        m_errors.Add(stakePrefix + L"右侧平距高程数目不对");
        return false;
    }
    for (INT_PTR i = split; i < m_lines.GetSize(); ++i) {
        // The right side's zero line is its first; a further one would be a
        // second point at the centre, which the ground file cannot keep.
        if (i > split && IsZeroOffset(m_lines[i].m_str)) {
            m_errors.Add(stakePrefix + m_lines[i].m_str + L"右侧平距高程表示错误,此处平距不应为0");
            continue;
        }
        checkLine(m_lines[i], L"右", m_rightLines);
    }
    return m_errors.GetSize() == 0;
}

bool CChangeHdx::ReadHdxFile(CStringArray& errors) {
    m_units.RemoveAll();
    CStringArray lines;
    if (!DL::ReadTextFileToStringArray(m_path, lines, true) || lines.GetSize() == 0) return false;
    const CStringArray head = Fields(lines[0]);
    const CString declaredText = head.GetSize() > 0 ? head[0] : CString();
    int declared = 0;
    if (KV::IsInt(declaredText))
        declared = Whole(declaredText);
    else
        errors.Add(L"文件第一非空行表示的桩号数" + declaredText + L"错误 ，应该为 >0 的整数");
    INT_PTR i = 1;
    const INT_PTR n = lines.GetSize();
    // A stake line with nothing after it, or a counts line of one field, is
    // the end of the data; the section begun is dropped.
    while (i + 1 < n) {
        const CStringArray stake = Fields(lines[i]), counts = Fields(lines[i + 1]);
        if (counts.GetSize() < 2) break;
        CHdxUnit unit;
        // A line of no field (control characters only) gives an empty stake,
        // which the check rejects.
        unit.m_stake = {static_cast<int>(i + 1), stake.GetSize() > 0 ? stake[0] : CString()};
        unit.m_leftCount = {static_cast<int>(i + 2), counts[0]};
        unit.m_rightCount = {static_cast<int>(i + 2), counts[1]};
        i += 2;
        // The counts line says how many point lines follow: a point line
        // missing its elevation is one of them (and told as such), not the
        // next section's stake. Without counts that read, the points run
        // while lines hold two fields.
        if (KV::IsPlusInt(counts[0]) && KV::IsPlusInt(counts[1])) {
            const INT_PTR end = std::min(n, i + static_cast<INT_PTR>(Whole(counts[0])) + Whole(counts[1]));
            for (; i < end; ++i)
                unit.m_lines.Add({static_cast<int>(i + 1), lines[i]});
        } else {
            for (; i < n && Fields(lines[i]).GetSize() >= 2; ++i)
                unit.m_lines.Add({static_cast<int>(i + 1), lines[i]});
        }
        m_units.Add(unit);
    }
    if (declared != 0 && declared != m_units.GetSize())
        errors.Add(L"文件规定的桩号数 " + declaredText + L" 与文件中实际记录的桩号数不符");
    return true;
}

bool CChangeHdx::GetHdmDataArr(CStringArray& errors) {
    m_result.Purge();
    for (CHdxUnit& unit : m_units) {
        if (!unit.Check()) {
            errors.Append(unit.m_errors);
            continue;
        }
        OneHDMData s;
        s.Zh = Plain(unit.m_stake.m_str);
        auto pair = [](const CInt_Str& line) {
            const CStringArray f = Fields(line.m_str);
            return PingJu_GaoChen(Plain(f[0]), Plain(f[1]));
        };
        s.MidElev1 = pair(unit.m_leftLines[0]).GaoCheng;
        s.bHasMidElev = true;
        for (INT_PTR i = 1; i < unit.m_leftLines.GetSize(); ++i)
            s.LeftArr.Add(pair(unit.m_leftLines[i]));
        const double rightCentre = pair(unit.m_rightLines[0]).GaoCheng;
        if (std::fabs(rightCentre - s.MidElev1) > kGroundTol) {
            s.MidElev2 = rightCentre;
            s.bHasMidElev2 = true;
        }
        for (INT_PTR i = 1; i < unit.m_rightLines.GetSize(); ++i)
            s.RightArr.Add(pair(unit.m_rightLines[i]));
        if (s.LeftArr.GetSize() == 0) s.LeftArr.Add(PingJu_GaoChen(0, 0));
        if (s.RightArr.GetSize() == 0) s.RightArr.Add(PingJu_GaoChen(0, 0));
        m_result.Add(std::move(s));
    }
    return errors.GetSize() == 0;
}

bool CChangeHdx::Convert(CStringArray& errors) {
    if (!ReadHdxFile(errors)) return false;
    GetHdmDataArr(errors);
    return true;
}

bool CChangeHdx::go() {
    CStringArray errors;
    if (!Convert(errors)) return false;
    if (errors.GetSize() == 0) return true;
    const CString logPath = m_workDir + L"hdxErr.log";
    if (m_workDir.IsEmpty() || !DL::WriteStringArrayToTextFile(logPath, errors, false)) {
        KV::MsgBox(nullptr, L"写错误文件日志错误!", MB_OK | MB_ICONINFORMATION);
        return true;
    }
    if (KV::MsgYesNo(nullptr, L"该.hdx文件格式有错误的地方，要查看错误日志文件" + logPath + L"吗？"))
        ShellExecuteW(nullptr, L"open", logPath, nullptr, m_workDir, SW_SHOWNORMAL);
    return true;
}

} // namespace Bghn
