#include "roadstore/cgjkfile.h"

#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"
#include "roadstore/hdmboards.h"
#include "roadstore/sheetarray.h"

#include "archivefile.h"

#include "base/crt.h"
#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace CgJk {
namespace {

// The number of an intersection label (the digits after "JD"; no number: 0).
int JdNumberOf(const CString& label) {
    int number = 0;
    KV::ReadWholeInt(label, number);
    return number;
}

enum class Form { kNone, kText, kSheet };

const wchar_t kSupSheet[] = L"超高";
const wchar_t kWidenSheet[] = L"加宽";
const wchar_t kMapSheet[] = L"超高图";
// The tag line is "VORL40&" and the header text.
const wchar_t kFileTag[] = L"VORL40&";
const int kTagLength = static_cast<int>(std::size(kFileTag)) - 1;

bool EndsWith(const CString& path, const wchar_t* ending) {
    const int n = static_cast<int>(wcslen(ending));
    return path.GetLength() >= n && path.Right(n).CompareNoCase(ending) == 0;
}

// .cg and .jk: the last three characters; .cgt: the last four.
Form FormOf(const CString& path, const wchar_t* textEnding) {
    if (EndsWith(path, textEnding)) return Form::kText;
    if (wcslen(textEnding) == 3) {
        if (EndsWith(path, L"xls") || EndsWith(path, L"lsx")) return Form::kSheet;
    } else if (EndsWith(path, L".xls") || EndsWith(path, L"xlsx")) {
        return Form::kSheet;
    }
    return Form::kNone;
}

bool WriteRows(Form form, const wchar_t* sheet, const CString& path, const CStringArray& lines) {
    if (form == Form::kText) return DL::WriteStringArrayToTextFile(path, lines, false);
    return DL::WriteStringArrayToExcel(sheet, path, lines);
}

// The lines of the text form (trimmed, empty and comment lines passed over)
// or the sheet's rows; `numbers` gets each one's line in the file (from 1),
// `gaps` (the sheet form) the column of a row's empty cell before a filled
// one, 0 for none.
bool LoadRows(Form form, const wchar_t* sheet, const CString& path, CStringArray& lines, std::vector<int>& numbers,
              std::vector<int>& gaps) {
    numbers.clear();
    gaps.clear();
    // Each row named by its row on the sheet, blank rows counted.
    if (form != Form::kText) return DL::ReadStringArrayFromExcel(sheet, path, lines, numbers, &gaps);
    return KV::ReadNumberedTextLines(path, lines, numbers, {L"//", L";"}) == KV::FO_OK;
}

// The text padded with blanks to `width`; a longer text is kept whole.
CString Column(const CString& text, int width) {
    return text.GetLength() >= width ? text : DL::str_Format(width, text);
}

CString Number(double value, int width) {
    CString text;
    text.Format(L" %.3f", value);
    return Column(text, width);
}

CString StakeText(double stake, const CBrokenChain* chain) {
    if (chain) return chain->GetBCStake(stake, false);
    CString text;
    text.Format(L"%.3f", stake);
    return text;
}

// A header is written as a C string: what follows a NUL would not come back.
CString CutAtNul(const CString& text) {
    const int nul = text.Find(L'\0');
    return nul >= 0 ? text.Left(nul) : text;
}

// The readers take a tag line longer than "VORL40&" alone, so a file with an
// empty header could not be read back: the writers refuse it.
bool WritableHeader(const CString& header) {
    CString text = CutAtNul(header);
    text.Trim();
    return !text.IsEmpty();
}

CString TagLine(const CString& header) {
    CString line;
    line.Format(L"%s%s", kFileTag, header.GetString());
    return line;
}

// Curves ascending by start stake; equal ones keep their order.
template <class Curve> CArray<Curve, const Curve&> ByStartStake(const CArray<Curve, const Curve&>& curves) {
    CArray<Curve, const Curve&> sorted(curves);
    std::stable_sort(sorted.GetData(), sorted.GetData() + sorted.GetSize(),
                     [](const Curve& a, const Curve& b) { return a.m_startStake < b.m_startStake; });
    return sorted;
}

void AddSideValues(CString& line, const DoubleArray& left, const DoubleArray& right, int width) {
    for (INT_PTR i = left.GetSize() - 1; i >= 0; --i)
        line += Number(left[i], width);
    line += L" = ";
    for (INT_PTR i = 0; i < right.GetSize(); ++i)
        line += Number(right[i], width);
}

bool IsJdLine(const CStringArray& fields) {
    return fields.GetSize() > 0 && fields[0].GetLength() >= 2 && fields[0].Left(2).CompareNoCase(L"JD") == 0;
}

void Message(const CString& text) {
    roadstore::OkBox(text);
}

int LineOf(const std::vector<int>& numbers, INT_PTR n) {
    return static_cast<std::size_t>(n) < numbers.size() ? numbers[static_cast<std::size_t>(n)]
                                                        : static_cast<int>(n + 1);
}

// The lines of a file, each named by its line in the file, that are not of
// their form.
using LineFaults = std::vector<std::pair<int, CString>>;

// The file's faulty lines, each named by its line in the file, in one
// message; the file is not read.
void RefuseNamed(const wchar_t* kind, const CString& path, const LineFaults& faults) {
    CString text;
    for (const auto& [line, fault] : faults)
        text += (text.IsEmpty() ? L"" : L"\n") + CString(kind) + KV::RowFaultText(path, line, fault);
    Message(text + L"，该文件未读入。");
}

// Loads the lines and takes the header of the tag line; false after the
// file kind's message. A first line that is no tag line (a curve's row or
// its curve line, another file's tag) refuses the file, named: taken for
// the tag, that row would be lost. A sheet row with an empty cell before a
// filled one goes into `faults`, named by its row and column: read short of
// that cell, the values after it would stand in its place.
bool LoadWithHeader(Form form, const wchar_t* sheet, const CString& path, const wchar_t* kind,
                    const wchar_t* noContent, const wchar_t* noVersion, CStringArray& lines, CString& header,
                    std::vector<int>& numbers, LineFaults& faults) {
    std::vector<int> gaps;
    if (!LoadRows(form, sheet, path, lines, numbers, gaps)) return false;
    if (lines.GetSize() == 0) {
        Message(noContent);
        return false;
    }
    CString tag = CutAtNul(lines[0]);
    tag.Trim();
    if (const CString fault = KV::TagLineFault(tag, kFileTag); !fault.IsEmpty()) {
        RefuseNamed(kind, path, {{LineOf(numbers, 0), fault}});
        return false;
    }
    if (tag.GetLength() <= kTagLength) {
        Message(noVersion);
        return false;
    }
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        if (gaps[i] == 0) continue;
        CString cell;
        cell.Format(L"  第%d列为空", gaps[i]);
        faults.emplace_back(LineOf(numbers, static_cast<INT_PTR>(i)), cell);
    }
    header = tag.Mid(kTagLength);
    return true;
}

} // namespace

bool WriteSupFile(const CString& path, const CString& header, const RoadSuperArray& curves,
                  const CBrokenChain* chain) {
    const Form form = FormOf(path, L".cg");
    if (form == Form::kNone || curves.GetSize() == 0 || !WritableHeader(header)) return false;
    const RoadSuperArray sorted = ByStartStake(curves);
    CStringArray lines;
    lines.Add(TagLine(header));
    for (INT_PTR c = 0; c < sorted.GetSize(); ++c) {
        const RoadSuper& curve = sorted[c];
        CString jd;
        jd.Format(L"JD%d %d", curve.m_jdNo, curve.m_axisPos);
        lines.Add(jd);
        for (INT_PTR r = 0; r < curve.m_rows.GetSize(); ++r) {
            const Superelevation& row = curve.m_rows[r];
            CString line = Column(StakeText(row.m_stake, chain), 12);
            AddSideValues(line, row.m_leftSlopes, row.m_rightSlopes, 9);
            lines.Add(line);
        }
    }
    return WriteRows(form, kSupSheet, path, lines);
}

bool WriteSupMapFile(const CString& path, const CString& header, const RoadSuperArray& curves,
                     const CBrokenChain* chain) {
    const Form form = FormOf(path, L".cgt");
    if (form == Form::kNone || curves.GetSize() == 0) return false;
    const RoadSuperArray sorted = ByStartStake(curves);
    CStringArray lines;
    lines.Add(TagLine(header));
    for (INT_PTR c = 0; c < sorted.GetSize(); ++c)
        for (INT_PTR r = 0; r < sorted[c].m_rows.GetSize(); ++r) {
            const Superelevation& row = sorted[c].m_rows[r];
            const SuperDwaring& d = row.m_drawing;
            CString line = Column(StakeText(row.m_stake, chain), 12);
            for (double v :
                 {d.m_leftSlope, d.m_rightSlope, d.m_centerHeight, d.m_leftHeight, d.m_rightHeight})
                line += Number(v, 9);
            lines.Add(line);
        }
    return WriteRows(form, kMapSheet, path, lines);
}

bool WriteWidenFile(const CString& path, const CString& header, const RoadWidenArray& curves,
                    const CBrokenChain* chain) {
    const Form form = FormOf(path, L".jk");
    if (form == Form::kNone || curves.GetSize() == 0 || !WritableHeader(header)) return false;
    const RoadWidenArray sorted = ByStartStake(curves);
    CStringArray lines;
    lines.Add(TagLine(header));
    for (INT_PTR c = 0; c < sorted.GetSize(); ++c) {
        const RoadWiden& curve = sorted[c];
        const WideAreaTable& t = curve.m_table;
        CString jd;
        jd.Format(L"JD%d %s %.3f %.3f %.3f %.3f %.3f", curve.m_jdNo,
                  StakeText(t.m_jdStake, chain).GetString(), t.m_radius, t.m_widenWidth, t.m_circleLength,
                  t.m_widenLength1, t.m_widenLength2);
        lines.Add(jd);
        for (INT_PTR r = 0; r < curve.m_rows.GetSize(); ++r) {
            const HdmWiden& row = curve.m_rows[r];
            CString line = Column(StakeText(row.m_stake, chain), 12);
            AddSideValues(line, row.m_leftWidths, row.m_rightWidths, 8);
            lines.Add(line);
        }
    }
    return WriteRows(form, kWidenSheet, path, lines);
}

bool IsOwnTextFile(const CString& path, const wchar_t* textEnding) {
    CStringArray lines;
    std::vector<int> numbers;
    std::vector<int> gaps;
    if (FormOf(path, textEnding) != Form::kText || !LoadRows(Form::kText, nullptr, path, lines, numbers, gaps) ||
        lines.GetSize() == 0)
        return false;
    CString tag = CutAtNul(lines[0]);
    tag.Trim();
    return tag.GetLength() > kTagLength && tag.Left(kTagLength) == TagLine(CString());
}

namespace {

// A row of either file by the row rule (commonkit/rowfile.h): its stake
// (through the chains, else a plain number), the left side's values
// outermost first, the separator "=" (in the superelevation file "JD" too),
// the right side's values innermost first, every slope a plain number, every
// width a board's width (HDM::ReadBoardWidth). Empty when the row reads;
// otherwise every word that is none of these, named, and a row without its
// one separator (the right side's values would be read onto the left).
CString ReadSideRow(const CStringArray& fields, const CBrokenChain* chain, const wchar_t* label, bool widths,
                    bool jdSeparates, double& stake, DoubleArray& left, DoubleArray& right) {
    CString fault;
    int separators = 0;
    for (INT_PTR j = 0; j < fields.GetSize(); ++j) {
        const CString& word = fields[j];
        double value = 0;
        if (j == 0) {
            if (chain ? chain->ReadRowStake(word, value, false) : KV::ReadPlainNumber(word, value))
                stake = value;
            else
                fault += KV::RowWordFault(L"桩号", word);
            continue;
        }
        if (word == L"=" || (jdSeparates && word == L"JD")) {
            ++separators;
            continue;
        }
        if (!(widths ? HDM::ReadBoardWidth(word, value) : KV::ReadPlainNumber(word, value))) {
            fault += KV::RowWordFault(label, word);
            continue;
        }
        if (separators > 0)
            right.Add(value);
        else
            left.InsertAt(0, value);
    }
    if (separators == 0) fault += L"  没有左右两侧之间的\"=\"";
    if (separators > 1) fault += L"  左右两侧之间的\"=\"不止一个";
    return fault;
}

} // namespace

bool ReadSupFile(CString path, CString& header, RoadSuperArray& curves, const CBrokenChain* chain) {
    const Form form = FormOf(path, L".cg");
    if (form == Form::kNone) return false;
    CStringArray lines;
    std::vector<int> numbers;
    CString head;
    // A slope that is no plain number is no slope of the section (it was
    // taken for the "=" between the sides, the next side's slope then read
    // as this side's): the file is refused, every such line named.
    LineFaults faults;
    if (!LoadWithHeader(form, kSupSheet, path, L"超高", L"超高文件无内容!", L"超高文件无版本信息!", lines, head,
                        numbers, faults))
        return false;

    RoadSuperArray out;
    SuperelevationArray rows;
    CString label;
    int axis = 0;
    auto finish = [&] {
        if (rows.GetSize() == 0) return;
        SortJdSupData(rows);
        RoadSuper curve;
        curve.m_jdNo = JdNumberOf(label);
        curve.m_axisPos = axis;
        curve.m_startStake = rows[0].m_stake;
        curve.m_endStake = rows[rows.GetSize() - 1].m_stake;
        curve.m_rows.Copy(rows);
        out.Add(curve);
        rows.RemoveAll();
    };
    for (INT_PTR n = 1; n < lines.GetSize(); ++n) {
        CStringArray fields;
        KVOLD::DisSpaceString(lines[n], fields);
        if (IsJdLine(fields)) {
            finish();
            if (fields.GetSize() < 2 || (fields[1] != L"0" && fields[1] != L"1" && fields[1] != L"2")) {
                Message(L"无弯道高程线位置信息!");
                return false;
            }
            axis = fields[1][0] - L'0';
            label = fields[0].Mid(2);
            continue;
        }
        Superelevation row;
        const CString fault =
            ReadSideRow(fields, chain, L"横坡", false, true, row.m_stake, row.m_leftSlopes, row.m_rightSlopes);
        if (!fault.IsEmpty()) faults.emplace_back(LineOf(numbers, n), fault);
        rows.Add(row);
    }
    if (!faults.empty()) {
        std::stable_sort(faults.begin(), faults.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        RefuseNamed(L"超高", path, faults);
        return false;
    }
    finish();
    header = head;
    curves.Copy(out);
    return true;
}

namespace {

// The widening file as ReadWidenFile reads it; `tables`, when given, gets
// every curve line's table row in the file's order, a curve line with no
// row after it too.
bool ReadWiden(const CString& path, CString& header, RoadWidenArray& curves, WideAreaTableArray* tables,
               const CBrokenChain* chain) {
    const Form form = FormOf(path, L".jk");
    if (form == Form::kNone) return false;
    CStringArray lines;
    std::vector<int> numbers;
    CString head;
    // A word of a curve line or a row that is no number is no value of the
    // road (not 0, nor a width passed over, which took the widening of the
    // curve away): the file is refused, every such line named by its line
    // in the file.
    LineFaults faults;
    if (!LoadWithHeader(form, kWidenSheet, path, L"加宽", L"加宽文件无内容!", L"加宽文件无版本信息!", lines, head,
                        numbers, faults))
        return false;

    RoadWidenArray out;
    WideAreaTableArray curveTables;
    HdmWidenArray rows;
    CString label;
    WideAreaTable table;
    auto finish = [&] {
        if (rows.GetSize() == 0) return;
        SortJdWideData(rows);
        RoadWiden curve;
        curve.m_jdNo = JdNumberOf(label);
        curve.m_startStake = rows[0].m_stake;
        curve.m_endStake = rows[rows.GetSize() - 1].m_stake;
        curve.m_rows.Copy(rows);
        curve.m_table = table;
        out.Add(curve);
        rows.RemoveAll();
    };
    // A curve's table row after its name: its stake and five plain numbers
    // by the row rule (commonkit/rowfile.h); words past them passed over.
    KV::RowLayout tableRow;
    tableRow.words = {{L"交点桩号",
                       [chain](const CString& word, double& value) {
                           return chain ? chain->ReadRowStake(word, value, false) : KV::ReadPlainNumber(word, value);
                       }},
                      {L"半径", {}},
                      {L"加宽值", {}},
                      {L"圆曲线长", {}},
                      {L"加宽缓和段长1", {}},
                      {L"加宽缓和段长2", {}}};
    tableRow.least = tableRow.words.size();
    for (INT_PTR n = 1; n < lines.GetSize(); ++n) {
        CStringArray fields;
        KVOLD::DisSpaceString(lines[n], fields);
        if (IsJdLine(fields)) {
            finish();
            table = WideAreaTable();
            table.m_jdName = fields[0];
            label = fields[0].Mid(2);
            if (fields.GetSize() < 7) {
                CString fault;
                fault.Format(L"  交点数据不全(有%d个,交点行每行应有7个)", static_cast<int>(fields.GetSize()));
                faults.emplace_back(LineOf(numbers, n), fault);
                continue;
            }
            CString words;
            for (INT_PTR k = 1; k <= static_cast<INT_PTR>(tableRow.words.size()); ++k)
                words += fields[k] + L" ";
            KV::RowRead row;
            if (!KV::ReadRow(words, tableRow, row)) {
                faults.emplace_back(LineOf(numbers, n), row.fault);
                continue;
            }
            table.m_jdStake = row.values[0];
            table.m_radius = row.values[1];
            table.m_widenWidth = row.values[2];
            table.m_circleLength = row.values[3];
            table.m_widenLength1 = row.values[4];
            table.m_widenLength2 = row.values[5];
            curveTables.Add(table);
            continue;
        }
        HdmWiden row;
        const CString fault =
            ReadSideRow(fields, chain, L"宽度", true, false, row.m_stake, row.m_leftWidths, row.m_rightWidths);
        if (!fault.IsEmpty()) faults.emplace_back(LineOf(numbers, n), fault);
        rows.Add(row);
    }
    if (!faults.empty()) {
        std::stable_sort(faults.begin(), faults.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        RefuseNamed(L"加宽", path, faults);
        return false;
    }
    finish();
    header = head;
    curves.Copy(out);
    if (tables != nullptr) tables->Copy(curveTables);
    return true;
}

} // namespace

bool ReadWidenFile(const CString& path, CString& header, RoadWidenArray& curves, const CBrokenChain* chain) {
    return ReadWiden(path, header, curves, nullptr, chain);
}

bool ReadWidenTables(const CString& path, WideAreaTableArray& tables, const CBrokenChain* chain) {
    CString header;
    RoadWidenArray curves;
    return ReadWiden(path, header, curves, &tables, chain);
}

} // namespace CgJk

namespace HDM {
namespace {

void PrintValues(const CgJk::DoubleArray& left, const CgJk::DoubleArray& right) {
    DebugPrintf(L"left----\n");
    for (INT_PTR i = 0; i < left.GetSize(); ++i)
        DebugPrintf(left[i]);
    DebugPrintf(L"right----\n");
    for (INT_PTR i = 0; i < right.GetSize(); ++i)
        DebugPrintf(right[i]);
}

} // namespace

bool PrintSupArr(const CgJk::RoadSuperArray& curves) {
    for (INT_PTR c = 0; c < curves.GetSize(); ++c) {
        const CgJk::RoadSuper& curve = curves[c];
        DebugPrintf(L"jd%d-----\n", static_cast<int>(c));
        DebugPrintf(curve.m_startStake);
        DebugPrintf(curve.m_endStake);
        DebugPrintf(curve.m_axisPos);
        for (INT_PTR r = 0; r < curve.m_rows.GetSize(); ++r) {
            DebugPrintf(curve.m_rows[r].m_stake);
            PrintValues(curve.m_rows[r].m_leftSlopes, curve.m_rows[r].m_rightSlopes);
        }
    }
    return true;
}

bool PrintWidArr(const CgJk::RoadWidenArray& curves) {
    for (INT_PTR c = 0; c < curves.GetSize(); ++c) {
        const CgJk::RoadWiden& curve = curves[c];
        DebugPrintf(L"jd%d-----\n", static_cast<int>(c));
        DebugPrintf(curve.m_startStake);
        DebugPrintf(curve.m_endStake);
        for (INT_PTR r = 0; r < curve.m_rows.GetSize(); ++r) {
            DebugPrintf(curve.m_rows[r].m_stake);
            PrintValues(curve.m_rows[r].m_leftWidths, curve.m_rows[r].m_rightWidths);
        }
    }
    return true;
}

} // namespace HDM
