// The stake ranges of the curved plan elements.
#include "roadcore/sectiondata/curvestakes.h"

#include <utility>

namespace ZDM {

// Walks the elements from the start stake. Type 0 elements only advance the stake: from 100, a
// type 0 element of length 50 followed by a type 1 element of length 30 yields one range, 150 to
// 180, with its flag true.
void CurveElementStakes(const CArray<HhQx::CQxData, const HhQx::CQxData&>& curves, double start,
                        CArray<EntStake, const EntStake&>& stakes) {
    stakes.RemoveAll();
    double stake = start;
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        const HhQx::CQxData& curve = curves[i];
        for (INT_PTR j = 0; j < curve.m_qxdyArr.GetSize(); ++j) {
            const HhQx::CQxdy& element = curve.m_qxdyArr[j];
            if (element.nType != 0) stakes.Add(EntStake{stake, stake + element.L, element.nType == 1});
            stake += element.L;
        }
    }
    // An exchange sort into ascending start stake.
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        for (INT_PTR j = i; j < stakes.GetSize(); ++j)
            if (stakes[j].m_dStartStake < stakes[i].m_dStartStake) std::swap(stakes[i], stakes[j]);
}

} // namespace ZDM
