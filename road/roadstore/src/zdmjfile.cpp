#include "roadstore/zdmjfile.h"

#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"

#include "archivefile.h"

#include "base/crt.h"
#include "commonkit/strtools.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace HDM {
namespace {

// A tag number this close to 9 is format 9.
constexpr double kFormat9Tol = 0.1;

// Paths named from the drive or the root stay; others are in the project.
bool IsRootedPath(const CString& path) {
    const int drive = path.Find(L":\\");
    if (drive > 0) return true;
    if (path.Left(1) == L"/") return true;
    return path.Left(2) == L"\\\\";
}

} // namespace

bool WriteZdmjData(const CString& path, const CZdmjStakeArray& records, CBrokenChain* chain) {
    CBrokenChain work;
    work.InitByReference(path, chain);
    if (records.GetSize() == 0) return false;
    CStringArray lines;
    lines.Add(L"VORL9");
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const CZdmjStake& r = records[i];
        CString line;
        line.Format(L"%s %.6f %.6f %.6f %.6f %.6f %.6f %.6f", work.GetBCStake(r[0], false).GetString(), r[1],
                    r[2], r[4], r[5], r[6], r[7], r[3]);
        lines.Add(line);
    }
    if (DL::WriteStringArrayToTextFile(path, lines, false)) return true;
    CString text;
    text.Format(L"无法在此创建占地面积文件： %s \n保存占地面积结果数据文件错误！", path.GetString());
    roadstore::InfoBox(text);
    return false;
}

bool ReadZdmjData(const CString& path, CZdmjStakeArray& records, double& version, CBrokenChain* chain) {
    CBrokenChain work;
    work.InitByReference(path, chain);
    CString file = path;
    if (!IsRootedPath(path)) {
        CString folder;
        DL::GetCurPrjDir(folder);
        file = folder + L"\\" + path;
    }
    CStringArray lines;
    if (!DL::ReadTextFileToStringArray(file, lines, false)) {
        roadstore::InfoBox(L"打开占地面积结果数据文件错误！");
        return false;
    }
    if (lines.GetSize() == 0) {
        roadstore::InfoBox(L"读取占地面积结果数据文件错误！");
        return false;
    }
    CString tag = lines[0];
    tag.MakeUpper();
    tag.TrimLeft(L"VORL");
    version = _wtof(tag);
    const bool format9 = std::fabs(version - 9) <= kFormat9Tol;

    records.RemoveAll();
    for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
        CStringArray f;
        const int n = KV::SeparateString(lines[i], L' ', f, false);
        CZdmjStake r;
        if (format9) {
            if (n != 8) continue;
            r[0] = work.GetRealStake(f[0], false);
            const int slots[] = {1, 2, 4, 5, 6, 7, 3};
            for (int k = 0; k < 7; ++k)
                r[slots[k]] = _wtof(f[k + 1]);
        } else {
            if (n != 4 && !(n == 3 && i == 1)) continue;
            r[0] = work.GetRealStake(f[0], false);
            for (int k = 1; k < n; ++k)
                r[k] = _wtof(f[k]);
        }
        // A number too large for a double would be written as "inf", which
        // reads back as another stake, and a stake beyond a road's too: such
        // a line is skipped.
        if (work.IsPastRoad(f[0], false)) continue;
        if (!std::all_of(std::begin(r.m_values), std::end(r.m_values),
                         [](double v) { return std::isfinite(v); }))
            continue;
        records.Add(r);
    }
    return records.GetSize() > 0;
}

} // namespace HDM
