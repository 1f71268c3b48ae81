// The block-method alignment file.
#include "roadcore/curves/icdfile.h"

#include "roadcore/curves/alignfile.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curves/recordcheck.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/settings.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace HhQx {

namespace {

// Two directions closer than this (as unit vectors) need no azimuth field.
constexpr AcGeTol kIcdSameDirection{AcGeTol::kDefaultEqualPoint, 1e-6};

// A drawing direction from an azimuth and back (the same turn both ways).
double FromAzimuth(double azimuth) {
    // Azimuth 0 points along +y and becomes pi/2, while azimuth pi/2 points along +x and becomes
    // 0. Applied twice the formula gives the angle it began with, up to a whole turn, so the
    // writer uses it as well.
    return KV::MakeAngleIn2PI(ge::kPi / 2 - azimuth);
}

// A field the file's checks passed, by the row rule (no number: 0).
double Value(const CStringArray& fields, int number) {
    double value = 0;
    // Fields are counted from 1, as in the messages. There is no range test here, so the caller
    // must know that the row has this many fields.
    KV::ReadPlainNumber(fields[number - 1], value);
    return value;
}

// The field's value without its fraction.
long IntValue(const CStringArray& fields, int number) {
    return static_cast<long>(Value(fields, number));
}

// A number a double holds (a run of digits too long for one is not).
bool IcdIsNumber(const CString& text) {
    double value = 0;
    return KV::ReadPlainNumber(text, value);
}

bool IcdIsPositive(const CString& text) {
    double value = 0;
    return KV::ReadPlainNumber(text, value) && KV::IsPlusNum(text) && value > 0;
}

// The line split at every comma, empty fields kept, each trimmed.
void SplitLine(const CString& line, CStringArray& fields) {
    fields.RemoveAll();
    const std::wstring text = line.GetString();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(L',', start);
        CString field(text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
        // Trimmed here so that blanks around a comma do not reach the number checks.
        field.Trim(L" \t");
        fields.Add(field);
        // Tested after the Add, so the text behind the last comma counts as a field: "1,100,"
        // gives three, the last one empty, and an empty line gives one.
        if (comma == std::wstring::npos) break;
        start = comma + 1;
    }
}

// The result is false on every call, so a check can set its message and return in one statement.
// The format must hold exactly one %d, for the line.
bool IcdRefuse(CString& message, const wchar_t* format, int line) {
    message.Format(format, line);
    return false;
}

// The flag is tested without its fraction, the way ReadIcdLines later reads it, so "1.0" passes as
// 1.
bool IsTurn(const CStringArray& fields, int number) {
    const long turn = IntValue(fields, number);
    return IcdIsNumber(fields[number - 1]) && (turn == 1 || turn == -1);
}

} // namespace

// The position decides what a line must hold: index 0 the start stake, index 1 the start point and
// azimuth, and later ones an element led by its code. ReadIcdLines takes the fields by number
// without testing again, so a change to a field count here needs the same change there. Fields
// beyond the known ones are ignored.
bool CheckICDText(int index, const CStringArray& fields, CString& message) {
    const int n = static_cast<int>(fields.GetSize());
    if (n == 0) return false;
    const int line = index + 1;
    if (index == 0) {
        if (IcdIsNumber(fields[0])) return true;
        return IcdRefuse(message, L"第%d行第1个数据错误，起点桩号必须为数!", line);
    }
    if (index == 1) {
        if (n >= 3 && IcdIsNumber(fields[0]) && IcdIsNumber(fields[1]) && IcdIsNumber(fields[2])) return true;
        return IcdRefuse(message, L"第%d行数据错误，起点坐标和方位角必须为3个数!", line);
    }
    if (!KV::IsInt(fields[0])) return IcdRefuse(message, L"第%d行第1个数据错误，标示符必须为整数!", line);
    const long code = IntValue(fields, 1);
    switch (code) {
    case 0:
        if (n >= 3 && IntValue(fields, 2) == 0 && IntValue(fields, 3) == 0) return true;
        return IcdRefuse(message, L"第%d行数据错误，终点数据必须为3个零!", line);
    // The azimuth of the next element is optional in each element row and follows directly after
    // the required fields, so it is checked only when present.
    case 1:
        if (n < 2) return IcdRefuse(message, L"第%d行数据错误，该单元数据至少为2个!", line);
        if (!IcdIsPositive(fields[1]))
            return IcdRefuse(message, L"第%d行第2个数据错误，直线的长度值必须为正数!", line);
        if (n >= 3 && !IcdIsNumber(fields[2]))
            return IcdRefuse(message, L"第%d行第3个数据错误，直线的下一单元方向角必须为数!", line);
        return true;
    case 2:
        if (n < 4) return IcdRefuse(message, L"第%d行数据错误，该单元数据至少为4个!", line);
        if (!IcdIsPositive(fields[1]) || !IcdIsPositive(fields[2]))
            return IcdRefuse(message, L"第%d行数据错误，圆曲线的半径或长度数据必须为正数!", line);
        if (!IsTurn(fields, 4)) return IcdRefuse(message, L"第%d行数据错误，左右转标志数据必须为1或-1!", line);
        if (n >= 5 && !IcdIsNumber(fields[4]))
            return IcdRefuse(message, L"第%d行第5个数据错误，圆曲线的下一单元方向角必须为数!", line);
        return true;
    case 3:
    case 4:
        if (n < 4) return IcdRefuse(message, L"第%d行数据错误，该单元数据至少为4个!", line);
        if (!IcdIsPositive(fields[1]) || !IcdIsPositive(fields[2]))
            return IcdRefuse(message, L"第%d行数据错误，缓和曲线的A值或半径数据必须为正数!", line);
        if (!IsTurn(fields, 4)) return IcdRefuse(message, L"第%d行数据错误，左右转标志数据必须为1或-1!", line);
        if (n >= 5 && !IcdIsNumber(fields[4]))
            return IcdRefuse(message, L"第%d行第5个数据错误，缓和曲线的下一单元方向角必须为数!", line);
        return true;
    // Both codes hold A, the start radius, the end radius and the turn, one field more than codes
    // 3 and 4, where one end is straight and only the other radius is given.
    case 5:
    case 6:
        if (n < 5) return IcdRefuse(message, L"第%d行数据错误，该单元数据至少为5个!", line);
        if (!IcdIsPositive(fields[1]) || !IcdIsPositive(fields[2]) || !IcdIsPositive(fields[3]))
            return IcdRefuse(message, L"第%d行数据错误，缓和曲线的A值或半径数据必须为正数!", line);
        if (!IsTurn(fields, 5)) return IcdRefuse(message, L"第%d行数据错误，左右转标志数据必须为1或-1!", line);
        if (n >= 6 && !IcdIsNumber(fields[5]))
            return IcdRefuse(message, L"第%d行第6个数据错误，缓和曲线的下一单元方向角必须为数!", line);
        return true;
    default:
        return IcdRefuse(message, L"第%d行数据错误，包含不能识别的交点标示符!", line);
    }
}

namespace {

// ReadICDFile of the file's lines; with `quiet` a line that fails shows
// nothing (a writer reading back what it is about to write).
bool ReadIcdLines(const CStringArray& lines, CArray<CQxData, const CQxData&>& curves, bool quiet) {
    if (lines.GetSize() < 3) return false;
    // Records gather here and reach the caller's array only after the last line, so a failing line
    // leaves that array as it was.
    CArray<CQxData, const CQxData&> read;
    double s = 0, d = 0;
    AcGePoint3d P;
    CStringArray f;
    for (int i = 0; i < lines.GetSize(); ++i) {
        SplitLine(lines[i], f);
        CString message;
        if (!CheckICDText(i, f, message)) {
            CString text;
            text.Format(L"%s\n%s", message, lines[i]);
            if (!quiet) KV::ShowMessage(text, L"");
            return false;
        }
        const int n = static_cast<int>(f.GetSize());
        if (i == 0) {
            s = Value(f, 1);
            continue;
        }
        if (i == 1) {
            // The file gives north before east, so field 2 becomes x and field 1 becomes y.
            P.set(Value(f, 2), Value(f, 1), 0);
            d = FromAzimuth(Value(f, 3));
            continue;
        }
        CQxData R;
        // The record takes stake, point and direction as they stand before the element; the code
        // below then moves P, d and s on to its end.
        R.dStartStk = s;
        R.m_spt = P;
        R.dAng0 = d;
        R.nJdType = 1;
        R.nQxType = 10;
        CQxdy E;
        const long code = IntValue(f, 1);
        // The field that may hold the next element's azimuth.
        int azimuthField = 0;
        int turn = 0;
        switch (code) {
        case 1:
            E.nType = 0;
            E.L = Value(f, 2);
            // -1 marks an element that is the only one of its record, which holds for each record
            // made here.
            E.nIndex = -1;
            d = E.CalcEndPt(P, d, -1);
            P = E.ept;
            R.m_ept = P;
            R.m_qxdyArr.Add(E);
            R.nJdType = 0;
            R.nQxType = 0;
            azimuthField = 3;
            break;
        case 2:
            // The last argument tells how the fifth is meant: a length for an arc, the parameter A
            // for the spirals below. An arc has the same radius at both ends.
            E.SetValue(-1, 1, Value(f, 2), Value(f, 2), Value(f, 3), Length);
            turn = static_cast<int>(IntValue(f, 4));
            azimuthField = 5;
            break;
        case 3:
            // Runs from straight to the given radius: "3,200,400,1" is A = 200 and R = 400, a
            // spiral of 200 * 200 / 400 = 100 length. Code 4 is the reverse.
            E.SetValue(-1, 2, kInfiniteRadius, Value(f, 3), Value(f, 2), Parameter);
            turn = static_cast<int>(IntValue(f, 4));
            azimuthField = 5;
            break;
        case 4:
            E.SetValue(-1, 2, Value(f, 3), kInfiniteRadius, Value(f, 2), Parameter);
            turn = static_cast<int>(IntValue(f, 4));
            azimuthField = 5;
            break;
        case 5:
        case 6:
            E.SetValue(-1, 2, Value(f, 3), Value(f, 4), Value(f, 2), Parameter);
            turn = static_cast<int>(IntValue(f, 5));
            azimuthField = 6;
            break;
        default:
            break; // 0: the end of the data
        }
        if (code >= 2) {
            // This has to come before E.ept is read below. It also replaces d with the end
            // direction, so the start tangent is taken from R.dAng0 afterwards.
            d = E.CalcEndPt(P, d, turn);
            double a = 0, chord = 0, tStart = 0, tEnd = 0, q = 0, p = 0;
            E.CalcCurve(a, chord, tStart, tEnd, q, p);
            // The tangents meet at tStart ahead of the start point. That point goes into the
            // traverse twice, giving the four points of a curve with a single intersection.
            const AcGePoint3d ip = R.m_spt + ge::directionAt(R.dAng0) * tStart;
            P = E.ept;
            R.m_ept = P;
            for (const AcGePoint3d& t : {R.m_spt, ip, ip, R.m_ept})
                R.m_traversePts.append(t);
            R.k = turn;
            R.m_qxdyArr.Add(E);
        }
        // The closing row of code 0 adds no record.
        if (code >= 1) {
            // A spiral that winds about itself, or an element whose end is no
            // number, is no element of a road.
            CString reason;
            if (!CheckReadRecord(R, reason)) {
                CString text;
                text.Format(L"第%d行数据错误，%s!\n%s", i + 1, reason, lines[i]);
                if (!quiet) KV::ShowMessage(text, L"");
                return false;
            }
            // A given azimuth replaces the computed end direction for the next element only; this
            // record keeps its own direction. It is how a kink between two elements is stored.
            if (n >= azimuthField) d = FromAzimuth(Value(f, azimuthField));
            read.Add(R);
        }
        // Added after the record took its stake: from 1000, a straight of 200 is stored at 1000
        // and the next element at 1200.
        s += E.L;
    }
    curves.Append(read);
    return true;
}

} // namespace

bool ReadICDFile(CString path, CArray<CQxData, const CQxData&>& curves) {
    CStringArray lines;
    return ReadAlignmentText(path, lines) && ReadIcdLines(lines, curves, false);
}

// All lines are built and read back in memory first, so a road that cannot be expressed returns
// false before WriteAlignmentText is called.
bool WriteICDFile(CString path, const CArray<CQxData, const CQxData&>& curves) {
    const INT_PTR count = curves.GetSize();
    if (count == 0) return false;
    CStringArray lines;
    CString line;
    line.Format(L"%f", curves[0].dStartStk);
    lines.Add(line);
    // Azimuths get ten decimals: with six a kilometre of alignment would end
    // up to half a millimetre away when read back.
    line.Format(L"%f,%f,%.10f", curves[0].m_spt.y, curves[0].m_spt.x, FromAzimuth(curves[0].dAng0));
    lines.Add(line);
    for (INT_PTR i = 0; i < count; ++i) {
        const CQxData& C = curves[i];
        if (C.nQxType == 0) {
            // Measured between the end points, so a straight record needs no element here, unlike
            // a curve record below.
            line.Format(L"%d,%f", 1, C.m_spt.distanceTo(C.m_ept));
            lines.Add(line);
        } else {
            if (C.m_qxdyArr.GetSize() == 0) return false;
            for (INT_PTR j = 0; j < C.m_qxdyArr.GetSize(); ++j) {
                const CQxdy& E = C.m_qxdyArr[j];
                if (E.nType == 0) {
                    line.Format(L"%d,%f", 1, E.L);
                } else if (E.nType == 1) {
                    // An infinite radius is written as the one constant, since the row must hold a
                    // positive number.
                    line.Format(L"%d,%f,%f,%d", 2, IsInfinite(E.R1) ? kInfiniteRadius : E.R1, E.L, C.k);
                } else if (E.R2 < E.R1) {
                    // The spiral tightens here. From a straight it is code 3, which leaves out the
                    // infinite radius; from a finite radius it is code 5.
                    if (IsInfinite(E.R1))
                        line.Format(L"%d,%f,%f,%d", 3, E.A, E.R2, C.k);
                    else
                        line.Format(L"%d,%f,%f,%f,%d", 5, E.A, E.R1, E.R2, C.k);
                } else if (IsInfinite(E.R2)) {
                    line.Format(L"%d,%f,%f,%d", 4, E.A, E.R1, C.k);
                } else {
                    // Both radii are finite and the second is not the smaller one.
                    line.Format(L"%d,%f,%f,%f,%d", 6, E.A, E.R1, E.R2, C.k);
                }
                lines.Add(line);
            }
        }
        if (i + 1 < count) {
            // Summed turns can exceed a full circle, so whole turns are taken off before the angle
            // is normalised.
            const double end = KV::MakeAngleIn2PI(std::fmod(ElementsEndDirection(C), ge::kTwoPi));
            const double next = curves[i + 1].dAng0;
            // Compared as vectors because angles just above 0 and just below 2 pi are nearly the
            // same direction but far apart as numbers.
            if (!ge::directionAt(end).isCodirectionalTo(ge::directionAt(next), kIcdSameDirection)) {
                // The azimuth belongs to the last element of this record, so its finished line is
                // extended: "1,200.000000" before a record of direction 0 becomes
                // "1,200.000000,1.5707963268".
                CString last = lines[lines.GetSize() - 1];
                line.Format(L"%s,%.10f", last, FromAzimuth(next));
                lines[lines.GetSize() - 1] = line;
            }
        }
    }
    line.Format(L"%d,%d,%d", 0, 0, 0);
    lines.Add(line);
    // The lines read back (quietly) give the road asked to be saved, stakes
    // included: a
    // radius of a thousand kilometres or a place far from the origin can
    // move it by its six decimals.
    CArray<CQxData, const CQxData&> back;
    if (!ReadIcdLines(lines, back, true) || !SameRoad(curves, back)) {
        acutPrintf(L"\n 按写出的数据读回的路线与原路线不同，积木法数据文件不能表示，未保存。");
        return false;
    }
    return WriteAlignmentText(path, lines);
}

} // namespace HhQx
