// Ground data from other programs' text files: the survey text form, the
// field survey form (and its writer), the stake list, the user-described
// form and the outside institute's cross-section file.
#include "roadstore/groundmodel.h"
#include "roadstore/hdxchange.h"

#include "groundchain.h"

#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "makerlibs/corelib.h"
#include "win/process.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace Bghn {
namespace {

const wchar_t* const kReadError = L"读文件时发生错误!";

void ReadErrorBox() {
    KV::MsgBox(nullptr, kReadError, MB_OK | MB_ICONINFORMATION);
}

CString InvalidLine(INT_PTR number, const CString& line) {
    CString text;
    text.Format(L"行号：%d，原始数据：%s", static_cast<int>(number), static_cast<const wchar_t*>(line));
    return text;
}

// The log of the lines a survey reader ignored, in the user's work folder,
// offered to the user.
void ReportInvalidLines(const CString& source, const CStringArray& invalid) {
    if (invalid.GetSize() == 0) return;
    CString folder;
    if (!KV::GetWorkDir(folder)) return;
    const CString logPath = folder + L"vrbghlog.txt";
    CStringArray log;
    CString count;
    count.Format(L"本次转换共有 %d 行数据无效！", static_cast<int>(invalid.GetSize()));
    for (const wchar_t* line : {L"", L"测量文件提取横断自然标高错误信息", L""})
        log.Add(line);
    log.Add(L"源文件名：" + source);
    log.Add(L"");
    log.Add(count);
    log.Add(L"以下为程序忽略的无效行：");
    log.Add(L"");
    log.Append(invalid);
    if (KV::WriteStringArrayToTextFile(logPath, log, false) != KV::FO_OK) return;
    CString question;
    question.Format(L"数据转化完成！其中有 %d 行数据无效！\n是否立即查看错误日志文件？",
                    static_cast<int>(invalid.GetSize()));
    if (KV::MsgBox(nullptr, question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        ShellExecuteW(nullptr, L"open", logPath, nullptr, folder, SW_SHOWNORMAL);
}

// The centre elevation a survey record without a zero-offset line gets:
// between the nearest points of both sides, else the nearest point's.
void DeriveCentre(CBghData& rec) {
    if (rec.m_bHasMidElev) return;
    const bool l = rec.m_LeftArr.GetSize() > 0, r = rec.m_RightArr.GetSize() > 0;
    if (l && r) {
        const CDhhData &a = rec.m_LeftArr[0], &b = rec.m_RightArr[0];
        const double ol = std::fabs(a.m_dPingJu), orr = std::fabs(b.m_dPingJu);
        rec.m_dMidElev1 = a.m_dGaoCheng1 + (b.m_dGaoCheng1 - a.m_dGaoCheng1) * ol / (orr + ol);
    } else if (l) {
        rec.m_dMidElev1 = rec.m_LeftArr[0].m_dGaoCheng1;
    } else if (r) {
        rec.m_dMidElev1 = rec.m_RightArr[0].m_dGaoCheng1;
    } else {
        rec.m_dMidElev1 = 0;
    }
}

// A stake a road can have (finite, within road::kMostStake).
bool IsRoadStake(double stake) {
    return std::fabs(stake) <= road::kMostStake;
}

CString TrimmedLine(const CString& line) {
    CString s = line;
    s.Trim();
    return s;
}

// The words of a line by the row rule (commonkit/rowfile.h): every one a
// plain number (a stake one a road can have), as many as the labels, at
// least `least`. The fault names each word that is none, or the count.
CString ReadNumbers(const CStringArray& words, std::initializer_list<const wchar_t*> labels, std::size_t least,
                    std::vector<double>& values, bool firstIsStake = false) {
    KV::RowLayout layout;
    for (const wchar_t* label : labels)
        layout.words.push_back({label, {}});
    if (firstIsStake)
        layout.words[0].read = [](const CString& word, double& value) {
            return KV::ReadPlainNumber(word, value) && IsRoadStake(value);
        };
    layout.least = least;
    CString line;
    for (const CString& word : words)
        line += word + L" ";
    KV::RowRead row;
    const bool read = KV::ReadRow(line, layout, row);
    values = row.values;
    return read ? CString() : row.fault;
}

// The lines of a text file with their numbers in the file; false after
// the read error's message.
bool ReadNumberedLines(const CString& path, CStringArray& lines, std::vector<int>& numbers,
                       std::initializer_list<const wchar_t*> commentMarks) {
    if (KV::ReadNumberedTextLines(path, lines, numbers, commentMarks) == KV::FO_OK) return true;
    ReadErrorBox();
    return false;
}

} // namespace

void HDMDataArray::InitFromTxtFile(CString path) {
    CStringArray lines;
    std::vector<int> numbers;
    if (!ReadNumberedLines(path, lines, numbers, {L";"})) return;
    Purge();
    BghArray records;
    CStringArray invalid;
    CBghData rec;
    // A word that is no number is no point of the section (an offset "abc"
    // read as 0 put the point on the centre line): its line is left out and
    // logged with the word, as every line that is no point.
    auto invalidLine = [&](INT_PTR i, const CString& line, const CString& fault) {
        invalid.Add(InvalidLine(numbers[static_cast<std::size_t>(i)], line) + fault);
    };
    // From the last line up: a section's point lines follow its "K" line.
    for (INT_PTR i = lines.GetSize() - 1; i >= 0; --i) {
        const CString line = TrimmedLine(lines[i]);
        if (line.IsEmpty()) continue;
        if (line[0] == L'K' || line[0] == L'k') {
            // A stake no road has, or one that is no number, would be read
            // as another: the section is left out and its line logged.
            CStringArray stake;
            stake.Add(TrimmedLine(line.Mid(1)));
            std::vector<double> value;
            const CString fault = ReadNumbers(stake, {L"桩号"}, 1, value, true);
            if (!fault.IsEmpty()) {
                invalidLine(i, line, fault);
                rec = CBghData();
                continue;
            }
            rec.m_dZh = value[0];
            rec.Sort();
            DeriveCentre(rec);
            records.Add(std::move(rec));
            rec = CBghData();
            continue;
        }
        CStringArray f;
        KVOLD::DisSpaceString(line, f);
        std::vector<double> v;
        const CString fault = ReadNumbers(f, {L"平距", L"高程", L"第二高程"}, 2, v);
        if (!fault.IsEmpty()) {
            invalidLine(i, line, fault);
            continue;
        }
        const double off = v[0], elev = v[1];
        const bool two = v.size() > 2;
        const double elev2 = two ? v[2] : 0;
        if (off == 0) {
            rec.m_dMidElev1 = elev;
            rec.m_bHasMidElev = true;
            if (two) {
                rec.m_dMidElev2 = elev2;
                rec.m_bHasMidElev2 = true;
            }
            continue;
        }
        const CDhhData point = two ? CDhhData(off, elev, elev2) : CDhhData(off, elev);
        (off < 0 ? rec.m_LeftArr : rec.m_RightArr).Add(point);
    }
    std::reverse(invalid.begin(), invalid.end()); // file order
    BghArrSort(records);
    CopyFromBghArr(records);
    ReportInvalidLines(path, invalid);
}

void HDMDataArray::InitFromWhsjyFile(CString path) {
    CStringArray lines;
    std::vector<int> numbers;
    if (!ReadNumberedLines(path, lines, numbers, {L"//", L";"})) return;
    Purge();
    BghArray records;
    CStringArray invalid;
    CBghData rec;
    // Point lines belong to the last stake line that gave a stake and a
    // centre elevation; others have no section and are logged. A word that
    // is no number (read as 0 before) leaves its line out, logged with it.
    bool open = false;
    auto close = [&]() {
        if (!open) return;
        rec.Sort();
        records.Add(std::move(rec));
        rec = CBghData();
        open = false;
    };
    auto invalidLine = [&](INT_PTR i, const CString& line, const CString& fault = CString()) {
        invalid.Add(InvalidLine(numbers[static_cast<std::size_t>(i)], line) + fault);
    };
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString line = TrimmedLine(lines[i]);
        if (line.IsEmpty()) continue;
        CStringArray f;
        std::vector<double> v;
        if (line[0] == L'z' || line[0] == L'Z') {
            close();
            KV::SeparateString(line.Mid(2), L',', f, true);
            // A stake no road has (it would be read back as 0) is refused
            // with its line, and the point lines after it with theirs.
            const CString fault = ReadNumbers(f, {L"桩号", L"中桩高程"}, 2, v, true);
            if (!fault.IsEmpty()) {
                invalidLine(i, line, fault);
                rec = CBghData();
                continue;
            }
            rec.m_dZh = v[0];
            rec.m_dMidElev1 = v[1];
            rec.m_bHasMidElev = true;
            open = true;
            continue;
        }
        KV::SeparateString(line, L',', f, true);
        if (!open) {
            invalidLine(i, line);
            continue;
        }
        const CString fault = ReadNumbers(f, {L"平距", L"高程"}, 2, v);
        if (!fault.IsEmpty()) {
            invalidLine(i, line, fault);
            continue;
        }
        const double off = v[0], elev = v[1];
        if (off < 0) {
            rec.m_LeftArr.Add(CDhhData(-off, elev));
        } else if (off > 0) {
            rec.m_RightArr.Add(CDhhData(off, elev));
        } else if (!KV::IsDoubleEQ(elev, rec.m_dMidElev1, -1)) {
            rec.m_dMidElev2 = elev;
            rec.m_bHasMidElev2 = true;
        }
    }
    close();
    BghArrSort(records);
    CopyFromBghArr(records);
    ReportInvalidLines(path, invalid);
}

bool HDMDataArray::SaveWhsjyFile(CString path) {
    CStringArray lines;
    auto add = [&](const CString& line) {
        lines.Add(line);
        lines.Add(CString());
    };
    for (const OneHDMData& s : *this) {
        add(L"z=" + DL::TrimRight0(s.Zh) + L"," + DL::TrimRight0(s.MidElev1));
        // Zero-offset pairs stand for an empty side: a "0," line is the centre.
        for (const PingJu_GaoChen& p : s.LeftArr)
            if (p.PingJu != 0)
                add(L"-" + DL::TrimRight0(std::fabs(p.PingJu)) + L"," + DL::TrimRight0(p.GaoCheng));
        add(L"0," + DL::TrimRight0(s.bHasMidElev2 ? s.MidElev2 : s.MidElev1));
        for (const PingJu_GaoChen& p : s.RightArr)
            if (p.PingJu != 0) add(DL::TrimRight0(p.PingJu) + L"," + DL::TrimRight0(p.GaoCheng));
    }
    return KV::WriteStringArrayToTextFile(path, lines, false) == KV::FO_OK;
}

void HDMDataArray::InitFromInpFile(CString path) {
    CStringArray lines;
    std::vector<int> numbers;
    if (!ReadNumberedLines(path, lines, numbers, {L"//", L";"})) return;
    Purge();
    SetSize(0, std::max<INT_PTR>(lines.GetSize(), 1));
    // A line's first word is its stake, a plain number a road can have: a
    // line whose first word is none (read as stake 0 before) gives no
    // section and is logged.
    CStringArray invalid;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CStringArray words;
        KVOLD::DisSpaceString(lines[i], words);
        if (words.GetSize() == 0) continue;
        CStringArray first;
        first.Add(words[0]);
        std::vector<double> stake;
        const CString fault = ReadNumbers(first, {L"桩号"}, 1, stake, true);
        if (!fault.IsEmpty()) {
            invalid.Add(InvalidLine(numbers[static_cast<std::size_t>(i)], TrimmedLine(lines[i])) + fault);
            continue;
        }
        OneHDMData s;
        s.Init(stake[0]);
        Add(std::move(s));
    }
    ReportInvalidLines(path, invalid);
}

void HDMDataArray::InitFromCustomFile(CString path, wchar_t separator, ElevMode mode, int stakePrefix,
                                      int layout, CStringArray* problems) {
    CStringArray read;
    if (KV::ReadTextFileToStringArray2(path, read, false, nullptr, nullptr) != KV::FO_OK) return;
    // The lines that hold data, with their numbers in the file.
    CStringArray lines;
    std::vector<INT_PTR> numbers;
    for (INT_PTR i = 0; i < read.GetSize(); ++i) {
        const CString& line = read[i];
        if (line.IsEmpty() || line.Left(2) == L"//" || line.Left(1) == L";") continue;
        lines.Add(line);
        numbers.push_back(i + 1);
    }
    Purge();
    SetElevMode(mode);
    CBrokenChain chain = CompanionChain(path);
    // False when the stake line is to be skipped; the prefix removed.
    auto stakeLine = [&](CString& line) {
        if (!stakePrefix) return true;
        if (line.IsEmpty() || (line[0] != L'K' && line[0] != L'k')) return false;
        line.TrimLeft(L"Kk");
        return true;
    };
    auto split = [&](const CString& line, CStringArray& words) {
        KV::SeparateString(line, separator, words, true);
        for (CString& w : words)
            w.Trim(L' ');
    };
    auto where = [&](INT_PTR i) {
        CString name;
        name.Format(L"第%d行", static_cast<int>(numbers[static_cast<std::size_t>(i)]));
        return name;
    };
    // Every word is checked as the ground file's reader checks it: none
    // that is no number (nor an infinite one) is read as an elevation.
    if (layout == 0) {
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
            CString line = lines[i];
            if (!stakeLine(line)) continue;
            CStringArray words;
            split(line, words);
            if (!CheckGroundWords(words, where(i), chain, problems)) continue;
            OneHDMData s;
            s.InitBghnOneLine(words, mode, &chain);
            Add(std::move(s));
        }
    } else if (layout == 1) {
        for (INT_PTR i = 0; i + 2 < lines.GetSize(); i += 3) {
            CString first = lines[i];
            if (!stakeLine(first)) continue;
            CStringArray st, left, right;
            split(first, st);
            split(lines[i + 1], left);
            split(lines[i + 2], right);
            // The stake line's stake and centre elevation, as the section
            // reads them.
            if (st.GetSize() > 2) st.SetSize(2);
            if (!CheckGroundWords(st, where(i), chain, problems)) continue;
            CheckGroundPairs(left, where(i + 1), problems);
            CheckGroundPairs(right, where(i + 2), problems);
            OneHDMData s;
            s.InitBghn3Line(st, left, right, mode, &chain);
            Add(std::move(s));
        }
    }
}

void HDMDataArray::InitFromHdxFile(CString path) {
    CString folder;
    KV::GetWorkDir(folder);
    CChangeHdx change(folder, path);
    if (!change.go()) return;
    Purge();
    for (const OneHDMData& s : change.m_result)
        Add(s);
}

} // namespace Bghn
