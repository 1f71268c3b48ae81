// The allocation record's class split, yields and takings.
#include "schedules/kinds/ewkalloc.h"

namespace schedules {

double EwkAllocData::GetClassVolume(int cls) const {
    return cls >= 1 && cls <= kClasses ? m_classVolume[cls - 1] : 0.0;
}

void EwkAllocData::SetClassVolume(int cls, double volume) {
    if (cls >= 1 && cls <= kClasses) m_classVolume[cls - 1] = volume;
}

void EwkAllocData::CalcClassVolumes() {
    for (int i = 0; i < kClasses; ++i) m_classVolume[i] = m_classPro[i] * m_cutVolume / 100.0;
}

double EwkAllocData::GetClassUse(const SoilFactor& factors, int cls) const {
    if (cls < 1 || cls > kClasses) return 0.0;
    const double factor = factors.Factor(cls);
    if (!(factor > 0.0)) return 0.0;
    return m_usePercent[cls - 1] / 100.0 * m_classVolume[cls - 1] * ((100.0 - factors.Loss(cls)) / 100.0) / factor;
}

double EwkAllocData::GetTotalUse(SoilFactor factors) const {
    double total = 0.0;
    for (int cls = 1; cls <= kClasses; ++cls) total += GetClassUse(factors, cls);
    return total;
}

double EwkAllocData::VolumeForUse(double amount, int cls, SoilFactor factors) const {
    if (cls < 1 || cls > kClasses) return 0.0;
    return amount / ((100.0 - factors.Loss(cls)) * (m_usePercent[cls - 1] / 100.0) / 100.0 / factors.Factor(cls));
}

void EwkAllocData::TakeWholeClass(int cls, double& soil, double& rock) {
    const double volume = m_classVolume[cls - 1];
    m_remainCut -= volume;
    (cls <= 3 ? soil : rock) += volume;
    m_classVolume[cls - 1] = 0.0;
}

void EwkAllocData::TakeUse(double amount, SoilFactor factors, double& soil, double& rock) {
    double lacking = amount;
    for (int cls = 1; cls <= kClasses; ++cls) {
        const double use = GetClassUse(factors, cls);
        if (use == 0.0) continue;
        if (lacking >= use) {
            TakeWholeClass(cls, soil, rock);
            lacking -= use;
            continue;
        }
        const double kept = VolumeForUse(use - lacking, cls, factors);
        const double taken = m_classVolume[cls - 1] - kept;
        m_remainCut -= taken;
        (cls <= 3 ? soil : rock) += taken;
        m_classVolume[cls - 1] = kept;
        return;
    }
}

void EwkAllocData::SupplyFill(EwkAllocData& receiver, SoilFactor factors, double& soil, double& rock) {
    const double total = GetTotalUse(factors);
    const double lacking = receiver.m_remainFill;
    if (total >= lacking) {
        receiver.m_remainFill = 0.0;
        TakeUse(lacking, factors, soil, rock);
        return;
    }
    for (int cls = 1; cls <= kClasses; ++cls)
        if (GetClassUse(factors, cls) != 0.0) TakeWholeClass(cls, soil, rock);
    receiver.m_remainFill = lacking - total;
}

void EwkAllocData::TakeClass(EwkAllocData& receiver, int cls, const SoilFactor& factors, double& taken) {
    if (cls < 1 || cls > kClasses || receiver.m_remainFill == 0.0) return;
    const double use = GetClassUse(factors, cls);
    if (use == 0.0) return;
    if (receiver.m_remainFill <= use) {
        const double volume = VolumeForUse(receiver.m_remainFill, cls, factors);
        taken = volume;
        m_classVolume[cls - 1] -= volume;
        receiver.m_remainFill = 0.0;
        return;
    }
    receiver.m_remainFill -= use;
    taken = m_classVolume[cls - 1];
    m_classVolume[cls - 1] = 0.0;
}

} // namespace schedules
