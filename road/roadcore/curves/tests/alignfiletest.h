// What the alignment file tests share: files written into the sandbox, rows
// of points north first at an offset, and the message boxes shown.
#pragma once

#include "curvetest.h"

#include "roadcore/curves/curvedata.h"

#include "base/interaction.h"
#include "mfc/collections.h"
#include "testkit/sandbox.h"

#include <string>

namespace curvetest {

using Curves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

// "Y X" of the point (x, y) at the offset, six decimals.
inline std::wstring YX(const Offset& o, double x, double y) {
    CString text;
    text.Format(L"%.6f %.6f", o.y + y, o.x + x);
    return text.GetString();
}

// True when a message box or the command line showed text containing it.
inline bool Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

inline CStringArray Lines(std::initializer_list<std::wstring> lines) {
    CStringArray out;
    for (const std::wstring& line : lines)
        out.Add(line.c_str());
    return out;
}

// A record standing in the caller's array before a read that fails.
inline HhQx::CQxData Sentinel() {
    HhQx::CQxData record;
    record.nQxType = 4;
    record.dStartStk = 1234.5;
    return record;
}

// Where the record's elements laid from its start end, and the direction
// there.
inline AcGePoint3d LaidEnd(const HhQx::CQxData& record, double* endDirection = nullptr) {
    double direction = record.dAng0;
    AcGePoint3d point = record.m_spt;
    for (INT_PTR i = 0; i < record.m_qxdyArr.GetSize(); ++i) {
        HhQx::CQxdy e = record.m_qxdyArr[i];
        direction = e.CalcEndPt(point, direction, record.k);
        point = e.ept;
    }
    if (endDirection) *endDirection = direction;
    return point;
}

} // namespace curvetest
