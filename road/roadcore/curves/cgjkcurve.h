// One horizontal curve of a road as the superelevation and widening design
// handles it: its geometry (the curve data of an intersection point with
// transition curves, or a plain arc entity), whether it needs superelevation
// and widening with the base data of both, the stake range its pieces cover,
// the lengths of its parts, and a summary text for the user.
//
// Elements are read by type: 1 a circular arc (radius R1), 2 a transition
// curve (length L). A piece's stakes are the first point (1010) of its
// "DOZI_*" extended data: x the smaller, y the larger continuous stake.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "roadstore/cgjkdata.h"

#include "db/dbid.h"
#include "mfc/cstring.h"

class CBrokenChain;

namespace CgJk {

class CWanDaoData {
public:
    // Not a transition curve; InIt.
    CWanDaoData();
    // A curve with transition curves: the curve copied, InIt, then the stake
    // range and part lengths (a curve whose pieces carry no stakes keeps 0
    // to 0).
    explicit CWanDaoData(const HhQx::CQxData& curve);
    // A plain arc entity: its id, InIt, then the stake range.
    explicit CWanDaoData(const AcDbObjectId& arc);
    CWanDaoData(const CWanDaoData& other) = default;
    CWanDaoData& operator=(const CWanDaoData& other) = default;
    virtual ~CWanDaoData();

    // Radius, arc length, both needs, stake range and part lengths to 0 or
    // false, no broken chain; the base data stay.
    void InIt();
    // The road's breaks for the summary (not owned).
    void SetBrokenChain(CBrokenChain* chain) { m_pBrokenChain = chain; }

    // The stake range and the part lengths. A plain arc: its piece's range,
    // parts 0. A transition curve: from the last arc element's piece and the
    // last transition element's piece (one element: its piece for both);
    // with two elements both parts are the transition's length, with three
    // the two pieces' lengths in stake order. False when a piece has no
    // stakes; what was written before that keeps its new value.
    bool GetPqxMinZh_MaxZh_HXX1_HXX2(double& start, double& end, double& part1, double& part2) const;
    // The radius of the last arc element; 0 without one.
    double GetHHQXRadius() const;
    // Need, kind and stake range, one line each (the range without a line end).
    CString GetTipInfo() const;

    bool m_bIsHHQX = false;  // built from curve data
    HhQx::CQxData m_qxData;  // empty for a plain arc
    AcDbObjectId m_arcId;    // the plain arc; null otherwise
    double m_dRadius = 0;    // a plain arc's, set by the owner
    double m_dArcLength = 0; // a plain arc's, set by the owner
    bool m_bNeedCG = false;  // needs superelevation
    bool m_bNeedJK = false;  // needs widening
    CGBaseData m_cgBaseData; // superelevation settings
    JKBaseData m_jkBaseData; // widening settings
    double m_dStartZh = 0;   // smallest continuous stake
    double m_dEndZh = 0;     // largest continuous stake
    double m_dHXX1 = 0;      // "曲线段1长"
    double m_dHXX2 = 0;      // "曲线段2长"
    CBrokenChain* m_pBrokenChain = nullptr;
};

} // namespace CgJk

#pragma GCC visibility pop
