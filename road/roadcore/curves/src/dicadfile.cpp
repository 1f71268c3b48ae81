/*
 * Reads an alignment file of intersection-point rows and appends the resulting curve records to
 * the caller's array. Each line passes CheckDICadJdText before its fields are used; Resolve then
 * turns its infinite radii, spiral lengths and first-arc ratio into plain numbers for ReadJdFile.
 * Rows with a ratio need two passes: the first yields a provisional first arc, the second reads
 * the rows again with the final length filled in. Field positions follow from the kind in the
 * first field, both in the check and in LayoutOf, so the two must change together.
 */
#include "roadcore/curves/dicadfile.h"

#include "roadcore/curves/alignfile.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/ipreader.h"

#include "importtext.h"

#include "drafting/cadvar.h"

#include "commonkit/strtools.h"
#include "mfc/collections.h"

#include <vector>

namespace HhQx {

namespace {

// The four messages take row, field and text in this order, because FieldFault formats whichever
// one it is given.
const wchar_t kCoordinate[] = L"第%d行第%d个数据错误，坐标值必须为数!\n\n错误数据为： %s";
const wchar_t kStake[] = L"第%d行第%d个数据错误，桩号值必须为数!\n\n错误数据为： %s";
const wchar_t kRadius[] = L"第%d行第%d个数据错误，半径值必须为正数!\n\n错误数据为： %s";
const wchar_t kSpiral[] = L"第%d行第%d个数据错误，缓和曲线参数或长度值必须为非负数!\n\n错误数据为： %s";

// The result is false in every case, so a check can report and fail in one return statement. Field
// indexes count from 0 but are shown from 1.
bool FieldFault(CString& message, const wchar_t* format, int row, int field, const CString& text) {
    message.Format(format, row, field + 1, static_cast<const wchar_t*>(text));
    return false;
}

CString WithoutLeading(CString text, wchar_t mark) {
    text.TrimLeft(mark);
    return text;
}

} // namespace

bool CheckDICadJdText(int index, const CStringArray& fields, CString& message) {
    if (fields.GetSize() == 0) return false;
    const int row = index + 1;
    int count = static_cast<int>(fields.GetSize());
    // Trailing text such as a remark is not counted. A last field beginning with S must survive,
    // since rows of kinds 5 and 6 end with the first arc, which may be a ratio: 11 fields ending
    // in S2 still count as 11.
    while (count > 0) {
        const CString& f = fields[count - 1];
        if (KV::IsNum(f) || KV::IsInt(f) || f.Left(1) == L"S") break;
        --count;
    }
    if (!KV::IsInt(fields[0])) {
        message.Format(L"第%d行第1个数据错误，交点表示符必须为整数!\n\n错误的数据： %s 。", row,
                       static_cast<const wchar_t*>(fields[0]));
        return false;
    }
    const int kind = importtext::LeadingInt(fields[0]);
    int needed = 0;
    const wchar_t* shortage = nullptr;
    switch (kind) {
    case -2:
        needed = 3, shortage = L"第%d行数据错误，终点数据必须为3个!";
        break;
    case -1:
        needed = 4, shortage = L"第%d行数据错误，起点数据必须为4个!";
        break;
    case 0:
        needed = 3, shortage = L"第%d行数据错误，终点数据必须为4个!";
        break;
    case 3:
        needed = 8, shortage = L"第%d行数据错误，单交点三单元平曲线数据必须为8个!";
        break;
    case 4:
        needed = 10, shortage = L"第%d行数据错误，三单元回头曲线数据必须为10个!";
        break;
    case 5:
        needed = 11, shortage = L"第%d行数据错误，单交点五单元平曲线数据必须为11个!";
        break;
    case 6:
        needed = 13, shortage = L"第%d行数据错误，五单元回头曲线数据必须为13个!";
        break;
    default:
        message.Format(L"第%d行数据错误，包含不能识别的交点标示符!", row);
        return false;
    }
    if (count < needed) {
        message.Format(shortage, row);
        return false;
    }
    // The coordinate fields, then radii (odd) and spiral values or lengths
    // (even) from the first field after them.
    const int coordinates = kind == 4 || kind == 6 ? 4 : 2;
    for (int i = 1; i < count; ++i) {
        const CString& f = fields[i];
        if (kind == -2 || kind == 0) {
            if (i > 2) break;
            if (!KV::IsNum(f)) return FieldFault(message, kCoordinate, row, i, f);
            continue;
        }
        if (kind == -1) {
            if (i > 3) break;
            if (!KV::IsNum(f)) return FieldFault(message, i == 3 ? kStake : kCoordinate, row, i, f);
            continue;
        }
        // Both coordinate counts, 2 and 4, are even, so the first radius falls on an odd field (3
        // or 5). An odd number of coordinates would break the parity test below.
        if (i <= coordinates) {
            if (!KV::IsNum(f)) return FieldFault(message, kCoordinate, row, i, f);
        } else if (i % 2 == 1) {
            if (!KV::IsPlusNum(f) || importtext::LeadingNumber(f) <= 0)
                return FieldFault(message, kRadius, row, i, f);
        } else {
            // Spiral values may be lengths ("L40"); the first arc of the
            // five-element and turn-back kinds a ratio ("S2").
            CString value = WithoutLeading(f, L'L');
            if (kind != 3) value = WithoutLeading(value, L'S');
            if (!KV::IsNum(value) || importtext::LeadingNumber(value) < 0)
                return FieldFault(message, kSpiral, row, i, f);
        }
    }
    return true;
}

} // namespace HhQx

namespace HhQx {

namespace {

// Radii from this on are infinite.
constexpr double kDICadInfinite = 1000000;

struct Layout {
    int rs;       // field of the start radius; the spirals' fields follow
    int spirals;  // number of spirals (3 or 5 elements)
    int firstArc; // field of the first arc (-1 none)
};

// The last radius is field rs + 2 * spirals. For kind 5 that is 3 + 6 = 9: radii at 3, 5, 7 and 9,
// spirals at 4, 6 and 8, the first arc at 10, which matches the 11 fields the check demands.
bool LayoutOf(int kind, Layout& layout) {
    switch (kind) {
    case 3:
        layout = {3, 2, -1};
        return true;
    case 4:
        layout = {5, 2, -1};
        return true;
    case 5:
        layout = {3, 3, 10};
        return true;
    case 6:
        layout = {5, 3, 12};
        return true;
    default:
        return false;
    }
}

CString Text(double value) {
    CString text;
    text.Format(L"%.15g", value);
    return text;
}

// The ratio of a first-arc field ("S2"), or false.
bool Ratio(const CString& field, double& ratio) {
    if (field.Left(1) != L"S") return false;
    CString value = field;
    value.TrimLeft(L'S');
    ratio = importtext::LeadingNumber(value);
    return true;
}

// The row with the notations resolved: infinite radii, spiral lengths as
// parameters; a first-arc ratio becomes 0 (equal turning) and is kept in
// `ratio` (0 without one).
CString Resolve(const CStringArray& fields, int kind, double& ratio) {
    ratio = 0;
    CStringArray out;
    out.Copy(fields);
    Layout layout;
    if (LayoutOf(kind, layout)) {
        // Radii at fields rs, rs + 2, ...; spiral values between them.
        const int last = layout.rs + 2 * layout.spirals;
        auto radius = [&](int i) {
            const double r = i < out.GetSize() ? importtext::LeadingNumber(out[i]) : 0;
            // Only the two outer radii can become infinite; an arc's own radius keeps its value
            // however large it is.
            return (i == layout.rs || i == last) && r >= kDICadInfinite ? kInfiniteRadius : r;
        };
        for (int i = layout.rs; i <= last && i < out.GetSize(); i += 2)
            out[i] = Text(radius(i));
        // A length needs the radii on both sides to become a parameter: in a kind 3 row, L40 in
        // field 4 is converted with the radii in fields 3 and 5. A value without L stays as
        // written.
        for (int i = layout.rs + 1; i < last && i < out.GetSize(); i += 2) {
            if (out[i].Find(L'L') < 0) continue;
            CString length = out[i];
            length.TrimLeft(L'L');
            out[i] =
                Text(GetSpiralPara(importtext::LeadingNumber(length), radius(i - 1), radius(i + 1), Length));
        }
        if (layout.firstArc >= 0 && layout.firstArc < out.GetSize() && Ratio(out[layout.firstArc], ratio))
            out[layout.firstArc] = L"0";
    }
    CString row;
    for (INT_PTR i = 0; i < out.GetSize(); ++i)
        row += (i ? L" " : L"") + out[i];
    return row;
}

// The first arc of the n-th five-element record (kinds 13 and 14) of the
// records read.
const CQxdy* FirstArcOf(const CArray<CQxData, const CQxData&>& records, int n) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        if (records[i].nQxType != 13 && records[i].nQxType != 14) continue;
        // n counts from 0: with n = 1 the first five-element record is passed over and the second
        // gives the answer, which is null if it has no arc.
        if (n-- > 0) continue;
        for (INT_PTR e = 0; e < records[i].m_qxdyArr.GetSize(); ++e)
            if (records[i].m_qxdyArr[e].nType == 1) return &records[i].m_qxdyArr[e];
        return nullptr;
    }
    return nullptr;
}

} // namespace

bool ReadDICadJdFile(CString path, CArray<CQxData, const CQxData&>& curves) {
    CStringArray lines;
    if (!ReadAlignmentText(path, lines) || lines.GetSize() < 2) return false;
    CStringArray rows;
    struct Split {
        int row;      // in `rows`
        int five;     // number of the five-element row
        double ratio; // of the first arc to the second
        double r1, r2;
        int field;
    };
    std::vector<Split> splits;
    int fives = 0;
    // Each line adds exactly one row or ends the read, so i indexes lines and rows alike and can
    // be kept in a Split.
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CStringArray fields;
        KVOLD::DisSpaceString(lines[i], fields);
        CString message;
        if (!CheckDICadJdText(static_cast<int>(i), fields, message)) {
            CString text;
            text.Format(L"读取交点文件发生错误，错误原因：%s\n错误行数据内容：%s\n请检查。",
                        static_cast<const wchar_t*>(message), static_cast<const wchar_t*>(lines[i]));
            KV::ShowMessage(text, L"X");
            return false;
        }
        const int kind = importtext::LeadingInt(fields[0]);
        double ratio = 0;
        rows.Add(Resolve(fields, kind, ratio));
        Layout layout;
        if (kind == 5 || kind == 6) {
            LayoutOf(kind, layout);
            if (ratio != 0) {
                CStringArray r;
                KVOLD::DisSpaceString(rows[i], r);
                splits.push_back({static_cast<int>(i), fives, ratio,
                                  importtext::LeadingNumber(r[layout.rs + 2]),
                                  importtext::LeadingNumber(r[layout.rs + 4]), layout.firstArc});
            }
            // Rows without a ratio count too, because FirstArcOf counts all five-element records
            // and the two numbers have to agree.
            ++fives;
        }
    }
    CString code;
    CArray<CQxData, const CQxData&> read;
    if (!ReadJdFile(rows, read, false, code)) return false;
    if (!splits.empty()) {
        // The first arcs read at equal turning give each curve's turning left
        // for its arcs; the ratio divides it, and the rows are read again.
        for (const Split& s : splits) {
            const CQxdy* arc = FirstArcOf(read, s.five);
            // A row skipped here goes into the second pass with its first arc still 0.
            if (!arc || s.r1 <= 0 || s.r2 <= 0) continue;
            const double k = s.ratio;
            // The sum L / r1 + L / r2 is kept while the first arc becomes k times the second. For
            // k = 2, L = 30, r1 = 100 and r2 = 200 the result is 2 * 30 * 300 / 500 = 36, the
            // second arc being 18: 0.36 + 0.09 equals 0.3 + 0.15.
            const double first = k * arc->L * (s.r1 + s.r2) / (s.r1 + k * s.r2);
            CStringArray r;
            KVOLD::DisSpaceString(rows[s.row], r);
            r[s.field] = Text(first);
            CString row;
            for (INT_PTR i = 0; i < r.GetSize(); ++i)
                row += (i ? L" " : L"") + r[i];
            rows[s.row] = row;
        }
        // The first pass holds provisional arcs, so its records are dropped and curves gets only
        // those of the second.
        read.RemoveAll();
        if (!ReadJdFile(rows, read, false, code)) return false;
    }
    curves.Append(read);
    return true;
}

} // namespace HhQx
