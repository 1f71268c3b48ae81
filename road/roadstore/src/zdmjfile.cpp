#include "roadstore/zdmjfile.h"

#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"

#include "archivefile.h"

#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include <cmath>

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
    // Every line is a row of the format, read by the row rule: a tag that is
    // no format, a word that is no plain number or no stake of the road, or
    // a line of another word count refuses the file, named by its line, and
    // the records are left as they were.
    const auto refuse = [&file](int line, const CString& fault) {
        roadstore::InfoBox(KV::RowFaultText(file, line, fault) + L"，该文件未读入。");
        return false;
    };
    CString tag = lines[0];
    tag.Trim();
    tag.MakeUpper();
    tag.TrimLeft(L"VORL");
    double read = 0;
    if (!KV::ReadPlainNumber(tag, read)) return refuse(1, KV::RowWordFault(L"版本", lines[0]));
    version = read;
    const bool format9 = std::fabs(version - 9) <= kFormat9Tol;

    const KV::RowWordReader stake = [&work](const CString& word, double& value) {
        return work.ReadRowStake(word, value, false);
    };
    KV::RowLayout layout;
    layout.what = L"占地面积文件";
    if (format9)
        layout.words = {{L"桩号", stake},    {L"左侧距离", {}}, {L"右侧距离", {}}, {L"左侧X", {}},
                        {L"左侧Y", {}},      {L"右侧X", {}},    {L"右侧Y", {}},    {L"面积", {}}};
    else
        layout.words = {{L"桩号", stake}, {L"左侧距离", {}}, {L"右侧距离", {}}, {L"面积", {}}};
    layout.least = layout.words.size();
    // Format 9 puts the area last; format 7 has its slots in order.
    const int slots9[] = {0, 1, 2, 4, 5, 6, 7, 3};
    CZdmjStakeArray given;
    bool first = true;
    for (INT_PTR i = 1; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        if (line.IsEmpty()) continue;
        // The first record of format 7 may lack its area.
        KV::RowLayout rowLayout = layout;
        if (!format9 && first) rowLayout.least = 3;
        first = false;
        KV::RowRead row;
        if (!KV::ReadRow(line, rowLayout, row)) return refuse(static_cast<int>(i) + 1, row.fault);
        CZdmjStake r;
        for (std::size_t k = 0; k < row.values.size(); ++k)
            r[format9 ? slots9[k] : static_cast<int>(k)] = row.values[k];
        given.Add(r);
    }
    records.Copy(given);
    return records.GetSize() > 0;
}

} // namespace HDM
