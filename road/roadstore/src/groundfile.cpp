// The ground elevation file: the one-line and three-line text forms, the
// workbook form and the old archive form.
#include "roadstore/groundmodel.h"

#include "groundchain.h"
#include "groundsheet.h"

#include "archivefile.h"
#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"

#include "base/crt.h"
#include "base/pathmap.h"
#include "base/textlines.h"
#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "makerlibs/corelib.h"
#include "mfc/archive.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace Bghn {
namespace {

const wchar_t* const kHeader = L"//桩号|中高1(中高2)|平距|高差|平距|高差|平距|高差";

bool EndsWithNoCase(const CString& text, const wchar_t* tail) {
    const int n = static_cast<int>(wcslen(tail));
    return text.GetLength() >= n && text.Right(n).CompareNoCase(tail) == 0;
}

// The workbook form is chosen by the ending ".xls" or "xlsx" when writing.
bool IsSheetPath(const CString& path) {
    return EndsWithNoCase(path, L".xls") || EndsWithNoCase(path, L"xlsx");
}

// A file begins as a workbook (an .xlsx package or an .xls compound file).
bool IsWorkbookFile(const CString& path) {
    std::ifstream in(platform::MapPath(path.GetString()), std::ios::binary);
    unsigned char head[4] = {};
    if (!in.read(reinterpret_cast<char*>(head), 4)) return false;
    const bool zip = head[0] == 'P' && head[1] == 'K' && head[2] == 3 && head[3] == 4;
    const bool compound = head[0] == 0xD0 && head[1] == 0xCF && head[2] == 0x11 && head[3] == 0xE0;
    return zip || compound;
}

// Reading: ".xls" is a workbook; an ".xlsx" path is one when the file is
// one, text otherwise (older versions wrote text under that name).
bool ReadsAsSheet(const CString& path) {
    if (EndsWithNoCase(path, L".xls")) return true;
    return EndsWithNoCase(path, L"xlsx") && IsWorkbookFile(path);
}

CString T(double v) {
    return DL::TrimRight0(v);
}

double Num(const CString& word) {
    double value = 0;
    ReadGroundNumber(word, value);
    return value;
}

// An offset the file writes as 0 (or -0): a point there is the centre
// point, whose elevation the section keeps as its centre elevation.
bool AtCentre(double offset) {
    return T(std::fabs(offset)) == L"0";
}

void DropCentrePairs(PingJuArray& pairs) {
    for (INT_PTR i = pairs.GetSize() - 1; i >= 0; --i)
        if (AtCentre(pairs[i].PingJu)) pairs.RemoveAt(i);
}

// A side whose pairs are all at the centre holds no point.
bool NoPoints(const PingJuArray& pairs) {
    for (const PingJu_GaoChen& p : pairs)
        if (!AtCentre(p.PingJu)) return false;
    return true;
}

// The elevation of the side's first point at the centre, if it has one.
const PingJu_GaoChen* FirstAtCentre(const PingJuArray& pairs) {
    for (const PingJu_GaoChen& p : pairs)
        if (AtCentre(p.PingJu)) return &p;
    return nullptr;
}

// A line of the text form without its "K" and then "k" prefix characters.
CString StripK(const CString& line) {
    CString s = line;
    s.TrimLeft(L'K');
    s.TrimLeft(L'k');
    return s;
}

// The words of one line of the file, read strictly (CheckGroundWords).
// `cut`: the file ends in the line's last word without a line end; a whole
// word there (a stake, a number not ending in its point, a centre elevation
// with its closing parenthesis) is read, as an editor leaves a file;
// anything else is where the file was cut and is left out.
bool CheckedWords(const CString& line, const CString& where, bool cut, const CBrokenChain& chain,
                  CStringArray& words, CStringArray* problems) {
    words.RemoveAll();
    KVOLD::DisSpaceString(line, words);
    for (CString& w : words)
        w.Trim(L' ');
    double value = 0;
    if (cut && words.GetSize() > 0) {
        const INT_PTR at = words.GetSize() - 1;
        const CString& last = words[at];
        if (at == 0)
            cut = !IsGroundStake(last, chain);
        else if (at == 1 && last.Find(L'(') >= 0)
            cut = last.Right(1) != L")";
        else
            cut = !ReadGroundNumber(last, value) || last.Right(1) == L".";
    }
    if (cut && words.GetSize() > 0) {
        if (problems) problems->Add(where + L": 文件在\"" + words[words.GetSize() - 1] + L"\"处中断, 这个值未读入");
        words.RemoveAt(words.GetSize() - 1);
    }
    return CheckGroundWords(words, where, chain, problems);
}

CString LineName(INT_PTR number) {
    CString name;
    name.Format(L"第%d行", static_cast<int>(number));
    return name;
}

// The workbook rows (three per section) as one-line texts, handed to `each`
// with the row of the group's first row; a group whose first row is no
// stake row, and a last group cut short, are named in `problems` (when
// given).
template <class Each> void SheetRowsToLines(const CStringArray& rows, const std::vector<int>& numbers, CStringArray* problems,
                                            Each each) {
    // Each group named by its first row on the sheet, blank rows counted.
    const auto rowOf = [&](INT_PTR i) { return static_cast<INT_PTR>(numbers[static_cast<std::size_t>(i)]); };
    for (INT_PTR i = 0; i + 2 < rows.GetSize(); i += 3) {
        CStringArray words;
        corelib::SplitText(rows[i], L' ', words);
        CString line;
        if (words.GetSize() == 2)
            line = rows[i] + L" ";
        else if (words.GetSize() == 3)
            line = words[0] + L" " + words[1] + L"(" + words[2] + L") ";
        else {
            if (problems) problems->Add(LineName(rowOf(i)) + L": 不是\"桩号 中桩高程\"行, 这三行未读入");
            continue;
        }
        line += rows[i + 1] + L" " + rows[i + 2];
        each(line, rowOf(i), false);
    }
    if (problems && rows.GetSize() % 3 != 0)
        problems->Add(LineName(rowOf(rows.GetSize() - rows.GetSize() % 3)) + L": 最后一组不满三行, 未读入");
}

// The lines of the file in either form, each handed to `each` as a one-line
// text with its line number and whether the file ends inside it. False when
// the file cannot be read.
template <class Each> bool ForEachLine(const CString& path, CStringArray* problems, Each each) {
    if (ReadsAsSheet(path)) {
        CStringArray rows;
        std::vector<int> numbers;
        if (!groundsheet::ReadRows(path, rows, numbers)) return false;
        SheetRowsToLines(rows, numbers, problems, each);
        return true;
    }
    std::string bytes;
    if (!platform::ReadTextFileBytes(platform::MapPath(path.GetString()), bytes)) return false;
    const std::vector<platform::TextLine> lines = platform::SplitTextLines(bytes);
    // The writer ends every line; a file whose last line has no end may
    // have been cut in its last word.
    const bool cutInside = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r' &&
                           bytes.back() != ' ' && bytes.back() != '\t';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CString line(lines[i].text.c_str());
        line.Trim(platform::kBlankCharacters);
        if (line.IsEmpty() || line.Left(2) == L"//" || line.Left(1) == L";") continue;
        each(StripK(line), static_cast<INT_PTR>(i + 1), cutInside && i + 1 == lines.size());
    }
    return true;
}

} // namespace

// ---- side texts and line parsers ----

CString OneHDMData::GetStr(ElevMode mode, bool left) const {
    if (mode != JueDuiGaoCheng && mode != XiangDuiMidZh && mode != XiangDuiQianDian) return CString();
    PingJuArray pairs(left ? LeftArr : RightArr);
    if (left && mode != XiangDuiQianDian) std::reverse(pairs.begin(), pairs.end());
    const double base = (!left && std::fabs(MidElev2) > kGroundTol) ? MidElev2 : MidElev1;
    CString text;
    text.Preallocate(static_cast<int>(pairs.GetSize()) * 16);
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i) {
        const double off = std::fabs(pairs[i].PingJu), elev = pairs[i].GaoCheng;
        double shownOff = off, shownElev = elev;
        if (mode == XiangDuiQianDian) {
            if (i > 0) {
                shownOff = off - std::fabs(pairs[i - 1].PingJu);
                shownElev = elev - pairs[i - 1].GaoCheng;
            } else {
                shownElev = elev - base;
            }
        } else {
            if (left && off != 0) shownOff = -off;
            if (mode == XiangDuiMidZh) shownElev = elev - base;
        }
        text += T(shownOff);
        text += L' ';
        text += T(shownElev);
        text += L' ';
    }
    return text;
}

void OneHDMData::ReadStakeWords(const CStringArray& words, CBrokenChain* chain) {
    if (words.GetSize() > 0) Zh = chain ? chain->GetRealStake(words[0], false) : Num(words[0]);
    if (words.GetSize() < 2) return;
    bHasMidElev = true;
    const CString& w = words[1];
    const int open = w.Find(L'(');
    if (open < 0) {
        MidElev1 = Num(w);
        return;
    }
    MidElev1 = Num(w.Left(open));
    bHasMidElev2 = true;
    CString rest = w.Mid(open);
    rest.Trim(L' ');
    rest.TrimLeft(L'(');
    rest.TrimRight(L')');
    MidElev2 = Num(rest);
}

void OneHDMData::InitBghnOneLine(const CString& line, CBrokenChain* chain) {
    CStringArray words;
    KVOLD::DisSpaceString(line, words);
    InitBghnOneLine(words, JueDuiGaoCheng, chain);
}

void OneHDMData::InitBghnOneLine(CStringArray& words, ElevMode mode, CBrokenChain* chain) {
    for (CString& w : words)
        w.Trim(L' ');
    ReadStakeWords(words, chain);
    for (INT_PTR i = 2; i + 1 < words.GetSize(); i += 2) {
        const PingJu_GaoChen pair(Num(words[i]), Num(words[i + 1]));
        // An offset written as 0 is the centre, which word 2 gives.
        if (AtCentre(pair.PingJu)) continue;
        if (pair.PingJu < 0)
            LeftArr.Add(pair);
        else if (pair.PingJu > 0)
            RightArr.Add(pair);
    }
    if (mode == XiangDuiQianDian) {
        // Steps from the centre outwards in the order written: offsets and
        // heights accumulate as in the three-line form.
        auto accumulate = [](PingJuArray& pairs, double base, double sign) {
            double off = 0, elev = base;
            for (PingJu_GaoChen& p : pairs) {
                off += std::fabs(p.PingJu);
                elev += p.GaoCheng;
                p.PingJu = sign * off;
                p.GaoCheng = elev;
            }
        };
        accumulate(LeftArr, MidElev1, -1);
        accumulate(RightArr, RightCentreElev(), 1);
    }
    SortP_GArr(LeftArr, false);
    SortP_GArr(RightArr, false);
    std::reverse(LeftArr.begin(), LeftArr.end());
    if (mode == XiangDuiMidZh) {
        for (PingJu_GaoChen& p : LeftArr)
            p.GaoCheng += MidElev1;
        for (PingJu_GaoChen& p : RightArr)
            p.GaoCheng += RightCentreElev();
    }
    // A side without pairs holds the pair (0, 0) in every mode (the file
    // reads a pair at the centre as none, whatever its elevation).
    if (LeftArr.GetSize() == 0) LeftArr.Add(PingJu_GaoChen(0, 0));
    if (RightArr.GetSize() == 0) RightArr.Add(PingJu_GaoChen(0, 0));
}

double OneHDMData::ReCalMidData(const PingJu_GaoChen& left, const PingJu_GaoChen& right) const {
    const double l = std::fabs(left.PingJu), r = std::fabs(right.PingJu);
    if (KV::IsDoubleEQ(l + r, 0, -1)) return 0;
    return left.GaoCheng + l / (l + r) * (right.GaoCheng - left.GaoCheng);
}

void OneHDMData::InitBghn3Line(const CStringArray& stakeWords, const CStringArray& leftWords,
                               const CStringArray& rightWords, ElevMode mode, CBrokenChain* chain) {
    LeftArr.RemoveAll();
    RightArr.RemoveAll();
    const bool derive = mode == JueDuiGaoCheng && stakeWords.GetSize() <= 1;
    CStringArray stake;
    for (INT_PTR i = 0; i < stakeWords.GetSize() && i < 2; ++i) {
        CString w = stakeWords[i];
        w.Trim(L' ');
        stake.Add(w);
    }
    ReadStakeWords(stake, chain);
    auto pairsOf = [](const CStringArray& words, PingJuArray& pairs) {
        for (INT_PTR i = 0; i + 1 < words.GetSize(); i += 2)
            pairs.Add(PingJu_GaoChen(Num(words[i]), Num(words[i + 1])));
    };
    pairsOf(leftWords, LeftArr);
    pairsOf(rightWords, RightArr);
    if (derive && LeftArr.GetSize() > 0 && RightArr.GetSize() > 0)
        MidElev1 = ReCalMidData(LeftArr[0], RightArr[0]);
    const double base2 = RightCentreElev();
    if (mode == XiangDuiMidZh) {
        for (PingJu_GaoChen& p : LeftArr)
            p.GaoCheng += MidElev1;
        for (PingJu_GaoChen& p : RightArr)
            p.GaoCheng += base2;
    } else if (mode == XiangDuiQianDian) {
        auto accumulate = [](PingJuArray& pairs, double base) {
            for (INT_PTR i = 0; i < pairs.GetSize(); ++i) {
                if (i == 0) {
                    pairs[i].GaoCheng += base;
                } else {
                    pairs[i].PingJu += pairs[i - 1].PingJu;
                    pairs[i].GaoCheng += pairs[i - 1].GaoCheng;
                }
            }
        };
        accumulate(LeftArr, MidElev1);
        accumulate(RightArr, base2);
    }
    TakeCentrePoints(stake.GetSize() >= 2);
    // A side without pairs holds the pair (0, 0), in every mode.
    if (LeftArr.GetSize() == 0) LeftArr.Add(PingJu_GaoChen(0, 0));
    if (RightArr.GetSize() == 0) RightArr.Add(PingJu_GaoChen(0, 0));
    SortP_GArr(LeftArr, false);
    SortP_GArr(RightArr, false);
}

void OneHDMData::TakeCentrePoints(bool centreGiven) {
    // The ground elevation file keeps no point at the centre (its reader drops
    // offset 0): a side's first point there gives the elevation that side
    // hangs on, the left side's the centre elevation, the right side's the
    // second one where it differs; further points there are the same point.
    if (const PingJu_GaoChen* left = FirstAtCentre(LeftArr)) {
        const double elev = left->GaoCheng;
        if (!centreGiven) {
            MidElev1 = elev;
            bHasMidElev = true;
        } else if (!KV::IsDoubleEQ(elev, MidElev1, -1)) {
            // The stake line's centre stays the right side's.
            if (!bHasMidElev2 || std::fabs(MidElev2) < kGroundTol) {
                MidElev2 = MidElev1;
                bHasMidElev2 = true;
            }
            MidElev1 = elev;
        }
    }
    if (const PingJu_GaoChen* right = FirstAtCentre(RightArr)) {
        const double elev = right->GaoCheng;
        if (!KV::IsDoubleEQ(elev, RightCentreElev(), -1)) {
            MidElev2 = elev;
            bHasMidElev2 = true;
        }
    }
    DropCentrePairs(LeftArr);
    DropCentrePairs(RightArr);
}

// ---- the file ----

bool HDMDataArray::SaveDataToFile(ElevMode mode, CString path, const CBrokenChain* chain) const {
    const CBrokenChain work = chain ? *chain : CompanionChain(path);
    CStringArray lines;
    if (IsSheetPath(path)) {
        lines.SetSize(0, 3 * GetSize());
        for (const OneHDMData& s : *this) {
            CString row;
            row.Format(L"%s %.3f",
                       static_cast<const wchar_t*>(work.GetBCStake(KV::FloatToStr(s.Zh, 3), false, false)),
                       s.MidElev1);
            if (s.bHasMidElev2) {
                CString second;
                second.Format(L" %.3f", s.MidElev2);
                row += second;
            }
            lines.Add(row);
            for (const PingJuArray* side : {&s.LeftArr, &s.RightArr}) {
                CString pairs;
                for (const PingJu_GaoChen& p : *side) {
                    CString one;
                    one.Format(L"%.3f %.3f ", p.PingJu, p.GaoCheng);
                    pairs += one;
                }
                pairs.TrimRight(L' ');
                lines.Add(pairs);
            }
        }
        return groundsheet::WriteRows(path, lines);
    }
    lines.SetSize(0, GetSize() + 1);
    lines.Add(kHeader);
    for (const OneHDMData& s : *this) {
        CString stakeLine = work.GetBCStake(s.Zh, false) + L" " + T(s.MidElev1);
        if (std::fabs(s.MidElev2) > kGroundTol) stakeLine += L"(" + T(s.MidElev2) + L")";
        if (mode == XiangDuiQianDian) {
            lines.Add(stakeLine);
            lines.Add(s.GetLeftStr(mode));
            lines.Add(s.GetRightStr(mode));
        } else {
            // A side without points (only its pair at the centre) is
            // written as no pairs: other readers take "0 0" for a point.
            const CString left = NoPoints(s.LeftArr) ? CString() : s.GetLeftStr(mode);
            const CString right = NoPoints(s.RightArr) ? CString() : s.GetRightStr(mode);
            lines.Add(stakeLine + L" " + left + right);
        }
    }
    return corelib::WriteTextLines(path, lines, true);
}

void HDMDataArray::SaveDataToFile_TxtXiangDuiMidZh(CString /*path*/) const {}

bool HDMDataArray::InitFromBghnFile(const wchar_t* path, CBrokenChain* chain, CStringArray* problems) {
    CBrokenChain work = chain ? *chain : CompanionChain(path);
    HDMDataArray read;
    CStringArray found;
    const bool ok = ForEachLine(path, &found, [&](const CString& line, INT_PTR number, bool cut) {
        CStringArray words;
        if (!CheckedWords(line, LineName(number), cut, work, words, &found)) return;
        OneHDMData s;
        s.InitBghnOneLine(words, JueDuiGaoCheng, &work);
        read.Add(std::move(s));
    });
    // A file that cannot be read leaves the sections as they were.
    if (!ok) return false;
    Purge();
    Swap(read);
    if (problems) problems->Append(found);
    return true;
}

bool ReadBghnFile(const wchar_t* path, BghArray& sections, CBrokenChain* chain, CStringArray* problems) {
    if (!KV::IsExist(path)) return false;
    CBrokenChain work;
    work.InitByReference(path, chain);
    const bool ok = ForEachLine(path, problems, [&](const CString& line, INT_PTR number, bool cut) {
        CStringArray words;
        if (!CheckedWords(line, LineName(number), cut, work, words, problems)) return;
        OneHDMData s;
        s.InitBghnOneLine(words, JueDuiGaoCheng, &work);
        CBghData bgh;
        s.ToBgh(bgh);
        bgh.Sort();
        sections.Add(std::move(bgh));
    });
    if (!ok) return false;
    BghArrSort(sections);
    return true;
}

bool IsGroundStake(const CString& text, const CBrokenChain& chain) {
    double value = 0;
    if (chain.GetRealStake(text, value, false)) return true;
    return ReadGroundNumber(text, value) && !chain.IsPastRoad(text, false);
}

bool CheckGroundWords(CStringArray& words, const CString& where, const CBrokenChain& chain, CStringArray* problems) {
    auto tell = [&](const CString& text) {
        if (problems) problems->Add(where + L": " + text);
    };
    if (words.GetSize() == 0) return false;
    if (!IsGroundStake(words[0], chain)) {
        tell(L"\"" + words[0] + L"\"不是桩号, 该行未读入");
        return false;
    }
    // A stake alone is a section without centre elevation.
    if (words.GetSize() < 2) return true;
    // The centre elevation, with the second one directly behind it in
    // parentheses.
    CString first = words[1], second;
    if (const int open = first.Find(L'('); open >= 0) {
        second = first.Mid(open);
        first = first.Left(open);
        second.Trim(L' ');
        second.TrimLeft(L'(');
        second.TrimRight(L')');
    }
    double value = 0;
    if (!ReadGroundNumber(first, value) || (words[1].Find(L'(') >= 0 && !ReadGroundNumber(second, value))) {
        tell(L"中桩高程\"" + words[1] + L"\"不是数字, 该行未读入");
        return false;
    }
    CStringArray pairs;
    for (INT_PTR i = 2; i < words.GetSize(); ++i) pairs.Add(words[i]);
    CheckGroundPairs(pairs, where, problems);
    words.SetSize(2);
    words.Append(pairs);
    return true;
}

void CheckGroundPairs(CStringArray& words, const CString& where, CStringArray* problems) {
    auto tell = [&](const CString& text) {
        if (problems) problems->Add(where + L": " + text);
    };
    double value = 0;
    CStringArray kept;
    for (INT_PTR i = 0; i < words.GetSize(); i += 2) {
        if (i + 1 >= words.GetSize()) {
            tell(L"平距\"" + words[i] + L"\"后没有高程, 未读入");
            break;
        }
        if (!ReadGroundNumber(words[i], value) || !ReadGroundNumber(words[i + 1], value)) {
            tell(L"\"" + words[i] + L" " + words[i + 1] + L"\"不是数字, 这一点未读入");
            continue;
        }
        kept.Add(words[i]);
        kept.Add(words[i + 1]);
    }
    words.RemoveAll();
    words.Append(kept);
}

bool ReadGroundNumber(const CString& text, double& value) {
    CString t = text;
    t.Trim(platform::kBlankCharacters);
    return KV::ReadPlainNumber(t, value);
}

bool HDMDataArray::InitFromBghFile(CString path) {
    BghArray read;
    const roadstore::ArchiveRead result = roadstore::ReadArchiveFile(path, [&](CArchive& ar) {
        int first = 0;
        ar >> first;
        // Stake, two centre elevations, two flags and two point counts.
        const int n = ar.ReadIntCount(3 * 8 + 4 * 4);
        read.SetSize(n);
        for (int i = 0; i < n; ++i)
            read[i].Serialize(ar);
        return true;
    });
    if (result != roadstore::ArchiveRead::kOk) {
        roadstore::OkBox(L"不能打开标高文件!");
        return false;
    }
    BghArrSort(read);
    CopyFromBghArr(read);
    return true;
}

} // namespace Bghn
