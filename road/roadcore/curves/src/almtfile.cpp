#include "roadcore/curves/almtfile.h"

#include "roadcore/curves/alignfile.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/recordcheck.h"

#include "importtext.h"

#include "drafting/cadvar.h"
#include "ge/planegeom.h"
#include "makerlibs/corelib.h"
#include "roadstore/roadtol.h"

#include <cmath>

namespace HhQx {

namespace {

using Curves = CArray<CQxData, const CQxData&>;
using importtext::LeadingInt;
using importtext::LeadingNumber;

// Spiral radii from this on are infinite.
constexpr double kInfiniteFrom = 100000;

const wchar_t kRowError[] = L"读取路线文件发生错误，错误原因：%s\n错误行数据内容：%s\n请检查。";
const wchar_t kCountError[] =
    L"读取路线文件发生错误，错误原因：数据个数必须为%d个\n错误行数据内容：%s\n请检查。";
const wchar_t kFiveElementError[] =
    L"\n 第%d个曲线单元不满足五单元平曲线特征,圆曲线长度小于0(dLy1= %.6f,dLy2 = %.6f)";
const wchar_t kSpiralError[] = L"\n 第%d个曲线单元不满足平曲线特征,回旋线长度小于0(dL1= %.6f)";
const wchar_t kNoIpError[] = L"\n 第%d个曲线单元转角%.6f达到半周以上或无左右转，交点不能确定";
const wchar_t kNoCurveError[] = L"\n 第%d个曲线单元不能计算单元曲线!";
const wchar_t kSCError[] = L"\n 第%d个曲线单元不满足S/C平曲线特征,圆曲线长度小于0(dL1= %.6f,dL2 = %.6f)";

enum class Section { none, attributes, chains, elements };

struct Marker {
    const wchar_t* open;
    const wchar_t* close;
    Section section;
};
constexpr Marker kMarkers[] = {
    {L"[路线属性开始]", L"[路线属性结束]", Section::attributes},
    {L"[断链定义开始]", L"[断链定义结束]", Section::chains},
    {L"[路线元素开始]", L"[路线元素结束]", Section::elements},
};

double SpiralRadius(double r) {
    return r >= kInfiniteFrom ? kInfiniteRadius : r;
}

void Show(const CString& text) {
    KV::ShowMessage(text, L"");
}

// The turning of an element (radians, positive).
double Turning(const CQxdy& e) {
    if (e.nType == 1) return e.R1 > 0 && !IsInfinite(e.R1) ? e.L / e.R1 : 0;
    if (e.nType == 2) return std::fabs(GetSpiralBeta(e.A, e.R1) - GetSpiralBeta(e.A, e.R2));
    return 0;
}

class RowReader {
public:
    RowReader(const CStringArray& fields, int row, const CString& text)
        : m_fields(fields), m_row(row), m_text(text) {}

    // Field i, empty beyond the row's end.
    CString Field(int i) const { return i < Count() ? m_fields[i] : CString(); }
    double F(int i) const { return LeadingNumber(Field(i)); }
    int Count() const { return static_cast<int>(m_fields.GetSize()); }

    void AddSpiral(double A, double from, double to) {
        CQxdy e;
        e.SetValue(++m_count, 2, from, to, A, Parameter);
        m_record.m_qxdyArr.Add(e);
    }
    void AddArc(double R, double length) {
        CQxdy e;
        e.SetValue(++m_count, 1, R, R, length, Length);
        m_record.m_qxdyArr.Add(e);
    }
    void MarkLast(int mark) {
        const INT_PTR n = m_record.m_qxdyArr.GetSize();
        if (n > 0) m_record.m_qxdyArr[n - 1].nIndex = mark;
    }
    bool CountShort(int needed) const {
        if (Count() >= needed) return false;
        CString message;
        message.Format(kCountError, needed, static_cast<const wchar_t*>(m_text));
        Show(message);
        return true;
    }
    // The IP where the tangents at the start (the row's point and
    // direction) and at the end of the row's elements meet, and the
    // traverse through it: the start point, the IP twice and a point on the
    // exit tangent, so that CalcJd finds the row's own direction, side and
    // deflection. The row's IP fields are not needed for it (a row whose IP
    // lies off its start tangent would give a curve its elements do not
    // make). False, the message shown, for elements turning half a turn or
    // more, which no IP holds.
    bool SetTraverse() {
        double turning = 0, length = 0;
        AcGePoint3d end = m_record.m_spt;
        double exit = m_record.dAng0;
        for (INT_PTR i = 0; i < m_record.m_qxdyArr.GetSize(); ++i) {
            CQxdy e = m_record.m_qxdyArr[i];
            turning += Turning(e);
            length += e.L;
            exit = e.CalcEndPt(end, exit, m_record.k);
            end = e.ept;
        }
        AcGePoint3d ip;
        if (!(turning < ge::kPi) || (m_record.k != 1 && m_record.k != -1) ||
            !GetJd(m_record.m_spt, m_record.m_spt + ge::directionAt(m_record.dAng0), end,
                   end + ge::directionAt(exit), ip)) {
            CString message;
            message.Format(kNoIpError, m_row, turning);
            Show(message);
            return false;
        }
        m_record.m_jd = ip;
        m_record.m_traversePts.removeAll();
        m_record.m_traversePts.append(m_record.m_spt);
        m_record.m_traversePts.append(ip);
        m_record.m_traversePts.append(ip);
        m_record.m_traversePts.append(ip + ge::directionAt(exit) * length);
        m_record.CalcJd();
        // Its tangents as the IP file reader computes them (every element
        // turning, the tangents on the IP's legs): what an IP file can hold.
        CQxData curve = m_record;
        double T1 = 0, T2 = 0;
        if (curve.CalcCurveT(T1, T2)) return true;
        CString message;
        message.Format(kNoCurveError, m_row);
        Show(message);
        return false;
    }

    // Reads the row into the record; false on a failure (its message shown).
    // `made` tells whether the row gives a record.
    bool Read(bool& made) {
        made = false;
        const int kind = LeadingInt(Field(0));
        m_record.nJdType = 1;
        m_record.nQxType = kind;
        m_record.k = LeadingInt(Field(1));
        m_record.dAng0 = F(2);
        m_record.m_spt.set(F(4), F(3), 0);
        switch (kind) {
        case 0: {
            CQxdy e;
            e.SetValue(-1, 0, kInfiniteRadius, kInfiniteRadius, F(5), Length);
            e.spt = m_record.m_spt;
            m_record.m_qxdyArr.Add(e);
            m_record.nJdType = 0;
            made = true;
            return true;
        }
        case 1:
        case 2: {
            if (CountShort(13)) return false;
            const double Rs = SpiralRadius(F(5)), A1 = F(6), R = F(7), Ly = F(8), A2 = F(9);
            const double Re = SpiralRadius(F(10));
            if (GetSpiralPara(A1, Rs, R, Parameter) > road::kSameLength) AddSpiral(A1, Rs, R);
            if (Ly > road::kSameLength) AddArc(R, Ly);
            if (GetSpiralPara(A2, R, Re, Parameter) > road::kSameLength) AddSpiral(A2, R, Re);
            if (m_count == 0) return true;
            MarkLast(m_count == 1 ? -1 : -2);
            if (!SetTraverse()) return false;
            made = true;
            return true;
        }
        case 3:
        case 4:
        case 5:
        case 13: {
            if (CountShort(16)) return false;
            const double Rs = SpiralRadius(F(5)), A1 = F(6), R1 = F(7), Ly1 = F(8), A2 = F(9), R2 = F(10);
            const double Ly2 = F(11), A3 = F(12), Re = SpiralRadius(F(13));
            if (Ly1 <= road::kSameLength || Ly2 <= road::kSameLength) {
                CString message;
                message.Format(kFiveElementError, m_row, Ly1, Ly2);
                Show(message);
                return false;
            }
            if (GetSpiralPara(A1, Rs, R1, Parameter) > road::kSameLength) AddSpiral(A1, Rs, R1);
            AddArc(R1, Ly1);
            if (GetSpiralPara(A2, R1, R2, Parameter) > road::kSameLength) AddSpiral(A2, R1, R2);
            AddArc(R2, Ly2);
            if (GetSpiralPara(A3, R2, Re, Parameter) > road::kSameLength) AddSpiral(A3, R2, Re);
            MarkLast(-2);
            m_record.nQxType = 13;
            if (!SetTraverse()) return false;
            made = true;
            return true;
        }
        case 6:
        case 9: {
            if (CountShort(8)) return false;
            const double A = F(5), Rs = SpiralRadius(F(6)), Re = SpiralRadius(F(7));
            const double L = GetSpiralPara(A, Rs, Re, Parameter);
            if (L <= road::kSameLength) {
                CString message;
                message.Format(kSpiralError, m_row, L);
                Show(message);
                return false;
            }
            AddSpiral(A, Rs, Re);
            MarkLast(-2);
            made = true;
            return true;
        }
        case 7:
        case 8: {
            if (CountShort(9)) return false;
            const double A1 = F(5), Rs = SpiralRadius(F(6)), A2 = F(7), Re = SpiralRadius(F(8));
            const double L1 = GetSpiralPara(A1, Rs, kInfiniteRadius, Parameter);
            const double L2 = GetSpiralPara(A2, kInfiniteRadius, Re, Parameter);
            if (L1 > road::kSameLength) AddSpiral(A1, Rs, kInfiniteRadius);
            if (L2 > road::kSameLength) AddSpiral(A2, kInfiniteRadius, Re);
            if (m_count != 2) {
                CString message;
                message.Format(kSCError, m_row, L1, L2);
                Show(message);
                return false;
            }
            MarkLast(-2);
            // Each spiral of the pair has its tangents ahead of it, as an IP
            // file's reader computes them: one turning half a turn or more
            // has none (saved, the pair did not read).
            CQxData pair = m_record;
            double T1 = 0, T2 = 0, Tmid = 0;
            if (!pair.CalcCCCurveT(T1, T2, Tmid)) {
                CString message;
                message.Format(kNoCurveError, m_row);
                Show(message);
                return false;
            }
            made = true;
            return true;
        }
        case 10: {
            if (CountShort(9)) return false;
            CQxdy e;
            if (F(5) == 2) {
                const double A = F(6), Rs = SpiralRadius(F(7)), Re = SpiralRadius(F(8));
                const double L = GetSpiralPara(A, Rs, Re, Parameter);
                if (L <= road::kSameLength) {
                    CString message;
                    message.Format(kSpiralError, m_row, L);
                    Show(message);
                    return false;
                }
                e.SetValue(-1, 2, Rs, Re, A, Parameter);
            } else {
                // An arc of no length is absent, as in the other kinds.
                if (!(F(6) > road::kSameLength) && !IsInfinite(F(7))) return true;
                const double length = F(6) > road::kSameLength ? F(6) : 0;
                e.SetValue(-1, 1, F(7), F(7), length, Length);
            }
            if (IsInfinite(e.R1) && IsInfinite(e.R2)) {
                e.nType = 0;
                m_record.nQxType = 0;
                m_record.nJdType = 0;
            }
            m_record.m_qxdyArr.Add(e);
            made = true;
            return true;
        }
        default: // 11, 12 and 14 give no record
            return true;
        }
    }

    // The record made complete as the IP file reader's are: every element
    // laid from the start point in the start direction (its start and end
    // set), the record's end where the last one ends; a single element of
    // kind 10 gets the IP where its tangents meet, from its start tangent.
    void Complete() {
        CArray<CQxdy, const CQxdy&>& elements = m_record.m_qxdyArr;
        AcGePoint3d point = m_record.m_spt;
        double direction = m_record.dAng0;
        for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
            direction = elements[i].CalcEndPt(point, direction, m_record.k);
            point = elements[i].ept;
        }
        m_record.m_ept = point;
        if (m_record.nQxType != 10 || elements.GetSize() != 1) return;
        double a = 0, chord = 0, tStart = 0, tEnd = 0, q = 0, p = 0;
        elements[0].CalcCurve(a, chord, tStart, tEnd, q, p);
        m_record.m_jd = m_record.m_spt + ge::directionAt(m_record.dAng0) * tStart;
        m_record.m_traversePts.removeAll();
        for (const AcGePoint3d& t : {m_record.m_spt, m_record.m_jd, m_record.m_jd, m_record.m_ept})
            m_record.m_traversePts.append(t);
    }

    CQxData m_record;

private:
    const CStringArray& m_fields;
    int m_row;
    CString m_text;
    int m_count = 0;
};

} // namespace

bool CheckAlmtText(int row, const CStringArray& fields, CString& message) {
    message.Empty();
    if (fields.GetSize() == 0) return false;
    int count = static_cast<int>(fields.GetSize());
    while (count > 0 && !corelib::IsRealNumber(fields[count - 1]))
        --count;
    // Every number of the row reads by the row rule, the kind a whole one.
    for (int i = 0; i < count; ++i) {
        double value = 0;
        int whole = 0;
        if (i == 0 ? importtext::FieldInt(fields[i], whole) : importtext::FieldNumber(fields[i], value)) continue;
        message.Format(L"第%d行第%d个数据错误，%s不是数!", row + 1, i + 1, static_cast<const wchar_t*>(fields[i]));
        return false;
    }
    const int kind = LeadingInt(fields[0]);
    const wchar_t* shortage = nullptr;
    switch (kind) {
    case 0:
        if (count < 6) shortage = L"第%d行数据错误，起点数据必须为6个!";
        break;
    case 1:
    case 2:
        if (count < 11) shortage = L"第%d行数据错误，单交点三单元平曲线数据必须为11个!";
        break;
    case 3:
    case 4:
    case 5:
        if (count < 14) shortage = L"第%d行数据错误，双交点五单元平曲线数据必须为14个!";
        break;
    case 6:
    case 9:
        if (count < 8) shortage = L"第%d行数据错误，单缓和段数据必须为8个!";
        break;
    case 7:
    case 8:
    case 10:
        if (count < 9) shortage = L"第%d行数据错误，单缓和段数据必须为9个!";
        break;
    case 11:
    case 12:
    case 13:
    case 14:
        break;
    default:
        shortage = L"第%d行数据错误，包含不能识别的交点标示符!";
        break;
    }
    if (!shortage) return true;
    message.Format(shortage, row + 1);
    return false;
}

bool ReadAlmtFileCurveDatas(const CStringArray& rows, Curves& curves) {
    Curves read;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        CString text = rows[i];
        text.Trim();
        if (text.IsEmpty()) continue;
        CStringArray fields;
        importtext::SplitFields(text, fields);
        CString message;
        if (!CheckAlmtText(static_cast<int>(i), fields, message)) {
            CString shown;
            shown.Format(kRowError, static_cast<const wchar_t*>(message), static_cast<const wchar_t*>(text));
            Show(shown);
            return false;
        }
        RowReader reader(fields, static_cast<int>(i) + 1, text);
        bool made = false;
        if (!reader.Read(made)) return false;
        if (!made) continue;
        reader.Complete();
        if (!CheckReadRecord(reader.m_record, message)) {
            CString reason;
            reason.Format(L"第%d行数据错误，%s!", static_cast<int>(i) + 1, static_cast<const wchar_t*>(message));
            CString shown;
            shown.Format(kRowError, static_cast<const wchar_t*>(reason), static_cast<const wchar_t*>(text));
            Show(shown);
            return false;
        }
        read.Add(reader.m_record);
    }
    curves.Append(read);
    return true;
}

bool ReadAlmtFile(CString path, Curves& curves, CString& stakeCode) {
    CStringArray lines;
    if (!ReadAlignmentText(path, lines) || lines.GetSize() == 0) return false;
    Curves read;
    CString code;
    bool haveCode = false;
    double startStake = 0;
    const INT_PTR n = lines.GetSize();
    for (INT_PTR i = 1; i < n; ++i) {
        const Marker* marker = nullptr;
        for (const Marker& m : kMarkers)
            if (lines[i].CompareNoCase(m.open) == 0) marker = &m;
        if (!marker) continue;
        CStringArray rows;
        for (++i; i < n && lines[i].CompareNoCase(marker->close) != 0; ++i) {
            if (marker->section == Section::elements) {
                rows.Add(lines[i]);
            } else if (marker->section == Section::attributes) {
                CStringArray pieces;
                if (corelib::SplitText(lines[i], L'=', pieces) != 2) continue;
                pieces[0].Trim();
                pieces[1].Trim();
                if (pieces[0].Find(L"桩号代号") >= 0) {
                    code = pieces[1];
                    haveCode = true;
                }
                if (pieces[0].Find(L"起始桩号") >= 0 && !importtext::FieldNumber(pieces[1], startStake)) {
                    CString shown;
                    shown.Format(kRowError, L"起始桩号不是数", static_cast<const wchar_t*>(lines[i]));
                    Show(shown);
                    return false;
                }
            }
        }
        if (marker->section == Section::elements && !ReadAlmtFileCurveDatas(rows, read)) return false;
    }
    // The stakes run on from the start stake: a record whose end they take
    // beyond the stakes a road has is refused.
    for (INT_PTR i = 0; i < read.GetSize(); ++i) {
        read[i].dStartStk = i == 0 ? startStake : read[i - 1].GetEndStake();
        CString reason;
        if (CheckReadRecord(read[i], reason)) continue;
        CString shown;
        shown.Format(L"读取路线文件发生错误，错误原因：第%d个路线元素的%s!\n请检查。", static_cast<int>(i) + 1,
                     static_cast<const wchar_t*>(reason));
        Show(shown);
        return false;
    }
    curves.Append(read);
    if (haveCode) stakeCode = code;
    return true;
}

} // namespace HhQx
