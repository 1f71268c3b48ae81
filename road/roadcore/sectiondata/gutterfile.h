// The zigzag gutter design result (".jg"): the gutter's segments, each a run
// of gullies and watersheds with the gutter's design elevation, and its
// distance from the centre line along the road. The points are the frame's
// ZDM::GullyOrShed (stake, the gutter's elevation in `second`, `gully` true
// for a gully, false for a watershed) and ZDM::StakeAndDist.
//
// File: the header "VORL<version>&<name>&<sequence>", then blocks in any
// order and number: "分段起始", one "stake elevation kind" line a point
// (kind "雨水口" or "分水点"), "分段结束"; "与中心线距离开始", one "stake
// distance" line an entry, "与中心线距离结束".
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"

#include "mfc/cstring.h"

#include <vector>

namespace ZDM {

class CZZCSegMent {
public:
    // Start stake smaller by more than DL::GetDoublePrec(-1).
    bool operator<(const CZZCSegMent& other) const;
    // By stake, stable.
    void SortDataArr();

    double startStake = 0;
    double endStake = 0;
    std::vector<GullyOrShed> points;
};

class CZZCData {
public:
    CZZCData() = default;
    CZZCData(const CZZCData& other) = default;
    CZZCData& operator=(const CZZCData& other) = default;

    // Reads the whole file; on a format error `message` says which line and
    // why, the result is false and this object is unchanged. No word is
    // read by its leading digits: a header whose version or sequence, or a
    // line whose stake, elevation or distance is no plain number ("1O",
    // "12OO", "K0+100", "nan") refuses the file whole ("文件：“…”中，第N行
    // 有错:  高程 1O2.5 表示有问题，该文件未读入。"), as a gutter with a
    // point left out is another design.
    bool ReadFile(const CString& path, CString& message);
    // Refuses (false, nothing written) a sequence below 1, a name holding
    // "&" and a stake, elevation or distance that is no finite number, which
    // could not be read back; otherwise the writer's result (a temporary
    // file renamed over the old one).
    bool SaveToFile(const CString& path) const;
    // The parts of the segments between the stakes (from <= to), each
    // reaching the last point at or before the range and the first at or
    // after it; segments inside the range whole.
    std::vector<CZZCSegMent> GetSegData(double from, double to) const;
    // By start stake, stable.
    void SortSegArr();

    std::vector<CZZCSegMent> segments;
    std::vector<StakeAndDist> offsets;
    int version = 71;
    int sequence = -1;
    CString name;

    static constexpr const wchar_t* kSegmentStart = L"分段起始";
    static constexpr const wchar_t* kSegmentEnd = L"分段结束";
    static constexpr const wchar_t* kGully = L"雨水口";
    static constexpr const wchar_t* kWatershed = L"分水点";
    static constexpr const wchar_t* kOffsetStart = L"与中心线距离开始";
    static constexpr const wchar_t* kOffsetEnd = L"与中心线距离结束";
};

} // namespace ZDM

#pragma GCC visibility pop
