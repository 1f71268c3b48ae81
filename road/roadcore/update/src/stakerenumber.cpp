/*
 * Rewrites the stakes in a project's text files after its broken chains have changed, so that each
 * stake still means the same place on the road. RenumberTextFile reads a file into lines, hands
 * them to the routine for its kind and writes them back. Those routines differ only in where they
 * look for stakes in a line; each passes what it finds to RenumberStake, which goes from the old
 * text to a real station and from there to the new text.
 */
#include "roadcore/update/stakerenumber.h"

#include "roadstore/brokenchain.h"

#include "commonkit/fileutil.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <cwctype>

namespace {

// Each key includes its "=", so a line that matches is sure to have one to split at.
constexpr const wchar_t* kStakeKeys[] = {L"平面标注桩号=", L"自然高变坡点=",  L"平曲线特征点=",
                                         L"竖曲线特征点=", L"整桩间距数组=",  L"加桩=",
                                         L"交叉口桩号=",   L"竖曲线加密桩号="};
constexpr const wchar_t* kTableStart = L"[表格开始]";
constexpr const wchar_t* kTableEnd = L"[表格结束]";
constexpr const wchar_t* kTagMark = L"VORL&";

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// The blank-separated items of a text, in order.
CStringArray Items(const CString& text) {
    // Runs of spaces and tabs count as one gap, and blanks at either end give no empty items: "
    // K1+000  K1+020 " yields two.
    CStringArray items;
    const int n = text.GetLength();
    for (int i = 0; i < n;) {
        while (i < n && IsBlank(text[i]))
            ++i;
        const int start = i;
        while (i < n && !IsBlank(text[i]))
            ++i;
        if (i > start) items.Add(text.Mid(start, i - start));
    }
    return items;
}

bool HasStakeKey(const CString& line) {
    for (const wchar_t* key : kStakeKeys)
        if (line.Find(key) >= 0) return true;
    return false;
}

} // namespace

namespace roadupdate {

CString RenumberStake(const CString& written, const CBrokenChain& oldChains, const CBrokenChain& newChains) {
    // Text that the old chains cannot read as a stake comes back unchanged, which lets callers
    // pass in any field without checking it first.
    double station = 0;
    if (!oldChains.GetRealStake(written, station, false)) return written;
    return newChains.GetBCStake(station, false);
}

void RenumberStakeList(CStringArray& lines, const CBrokenChain& oldChains, const CBrokenChain& newChains) {
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        lines[i] = RenumberStake(lines[i], oldChains, newChains);
}

void RenumberProfileSettings(CStringArray& lines, const CBrokenChain& oldChains,
                             const CBrokenChain& newChains) {
    // Remembers across lines whether the loop is between the table marks, since rows and key lines
    // are split differently. Without an end mark, all remaining lines are treated as rows.
    bool inTable = false;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString& line = lines[i];
        if (inTable) {
            if (line.Find(kTableEnd) >= 0) {
                inTable = false;
                continue;
            }
            // Only the field between "=" and the first comma is a stake. For "1=K1+000,5,6" eq is
            // 1 and comma is 8, so the field is "K1+000" and ",5,6" is put back as it was.
            const int eq = line.Find(L'=');
            if (eq < 0) continue;
            const int comma = line.Find(L',', eq + 1);
            const int end = comma < 0 ? line.GetLength() : comma;
            const CString field = line.Mid(eq + 1, end - eq - 1);
            if (field.IsEmpty()) continue;
            line = line.Left(eq + 1) + RenumberStake(field, oldChains, newChains) + line.Mid(end);
            continue;
        }
        if (line.Find(kTableStart) >= 0) {
            inTable = true;
            continue;
        }
        if (!HasStakeKey(line)) continue;
        const int eq = line.Find(L'=');
        // The value is a list of stakes, rebuilt with one space between items, so wider gaps and
        // tabs are not kept.
        const CStringArray items = Items(line.Mid(eq + 1));
        CString value;
        for (INT_PTR k = 0; k < items.GetSize(); ++k) {
            if (k > 0) value += L" ";
            value += RenumberStake(items[k], oldChains, newChains);
        }
        line = line.Left(eq + 1) + value;
    }
}

void RenumberSuperelevation(CStringArray& lines, const CBrokenChain& oldChains,
                            const CBrokenChain& newChains) {
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString& line = lines[i];
        if (line.Find(kTagMark) >= 0) continue;
        const CStringArray items = Items(line);
        // A line with fewer than four items is not taken as a data row and stays as it is.
        if (items.GetSize() < 4) continue;
        int start = 0;
        // The leading blanks are measured so that only the first item is replaced and the other
        // columns keep their spacing. In "  K1+000 2 3 4" start is 2 and the rest is taken from
        // position 8.
        while (start < line.GetLength() && IsBlank(line[start]))
            ++start;
        line = line.Left(start) + RenumberStake(items[0], oldChains, newChains) +
               line.Mid(start + items[0].GetLength());
    }
}

bool RenumberTextFile(const CString& path, StakeTextFile kind, const CString& typeName,
                      const CBrokenChain& oldChains, const CBrokenChain& newChains, CString& failure) {
    // The file is written only after a successful read; failure is set only when the result is
    // false.
    CStringArray lines;
    if (KV::ReadTextFileToStringArray2(path, lines, false, nullptr, nullptr) != KV::FO_OK) {
        failure.Format(L"读取%s%s失败", typeName.GetString(), path.GetString());
        return false;
    }
    switch (kind) {
    case StakeTextFile::kStakeList:
        RenumberStakeList(lines, oldChains, newChains);
        break;
    case StakeTextFile::kProfileSettings:
        RenumberProfileSettings(lines, oldChains, newChains);
        break;
    case StakeTextFile::kSuperelevation:
        RenumberSuperelevation(lines, oldChains, newChains);
        break;
    }
    if (KV::WriteStringArrayToTextFile(path, lines, false) != KV::FO_OK) {
        failure.Format(L"保存%s%s失败", typeName.GetString(), path.GetString());
        return false;
    }
    return true;
}

} // namespace roadupdate
