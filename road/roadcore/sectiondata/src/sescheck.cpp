// Checks and simplification of standard cross-sections.
#include "roadcore/sectiondata/sescheck.h"

#include "roadcore/frame/drawsettings.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"

#include <cmath>

namespace HDM {

namespace {

// Junction treatments: deducted, and sampling the terrain instead.
constexpr int kDeduction = 1;
constexpr int kSampling = 2;

bool SameStake(const CSesData& a, const CSesData& b) {
    return std::fabs(a.m_dStake - b.m_dStake) <= DL::GetDoublePrec(-1);
}

bool SameLayout(const CSesData& a, const CSesData& b) {
    return a.IsTypeSameWith(b, false);
}

SesChangeType Change(const CSesData& a, const CSesData& b, double tol) {
    SesChangeType kind = kSesSame;
    CheckIfSesChanged(a, b, kind, tol);
    return kind;
}

} // namespace

bool CheckBlk_OneSide(const CBlkDataArray& a, const CBlkDataArray& b, SesChangeType& kind, double widthTol) {
    kind = kSesSame;
    if (a.GetSize() != b.GetSize()) {
        kind = kSesLayout;
        return true;
    }
    for (int i = 0; i < a.GetSize(); ++i) {
        if (a[i].m_nType != b[i].m_nType) {
            kind = kSesLayout;
            return true;
        }
        if (!KV::IsDoubleEQ(a[i].m_dWidth, b[i].m_dWidth, widthTol)) {
            kind = kSesWidthOnly;
            return true;
        }
    }
    return false;
}

bool CheckIfSesChanged(const CSesData& a, const CSesData& b, SesChangeType& kind, double widthTol) {
    if (CheckBlk_OneSide(a.m_LeftBlkArr, b.m_LeftBlkArr, kind, widthTol)) return true;
    return CheckBlk_OneSide(a.m_RightBlkArr, b.m_RightBlkArr, kind, widthTol);
}

void SimplifyData(CSesDataArray& sections, double widthTol) {
    for (int p = 1; p < sections.GetSize() - 1;) {
        SesChangeType kind = kSesSame;
        if (CheckIfSesChanged(sections[p], sections[p - 1], kind, widthTol) ||
            CheckIfSesChanged(sections[p], sections[p + 1], kind, widthTol)) {
            ++p;
            continue;
        }
        sections.RemoveAt(p);
    }
    for (int p = 1; p < sections.GetSize() - 2;) {
        if (!KV::IsDoubleEQ(sections[p].m_dStake, sections[p + 1].m_dStake, -1.0)) {
            ++p;
            continue;
        }
        if (Change(sections[p], sections[p + 1], widthTol) == kSesSame &&
            Change(sections[p - 1], sections[p], widthTol) == kSesWidthOnly &&
            Change(sections[p + 1], sections[p + 2], widthTol) == kSesWidthOnly) {
            sections.RemoveAt(p + 1);
            continue;
        }
        ++p;
    }
}

bool VirtualTransect(const CSesData& a, const CSesData& b, CSesData& out1, bool& two, CSesData& out2) {
    two = false;
    const int la = a.GetBlkNum(true), lb = b.GetBlkNum(true), ra = a.GetBlkNum(false),
              rb = b.GetBlkNum(false);
    bool bLarger = la < lb || ra < rb;
    if (bLarger && (lb < la || rb < ra)) {
        DebugPrintf(L"\n --Unexpect Condition at Virtual Transect:%d,%d,%d,%d", la, lb, ra, rb);
        bLarger = false;
    }
    const CSesData& larger = bLarger ? b : a;
    const CSesData& smaller = bLarger ? a : b;
    for (int attempt = 0; attempt < 4; ++attempt) {
        out1 = larger;
        switch (attempt) {
        case 0:
            out1.IgnoreOneSide(true, false);
            break;
        case 1:
            out1.IgnoreOneSide(false, false);
            break;
        case 2:
            out1.IgnoreGreenBelt(false);
            break;
        default:
            out1.IgnoreGreenBelt(true);
            break;
        }
        if (out1.IsTypeSameWith(smaller, false)) {
            out1.ResetBlockType();
            return true;
        }
    }
    out2 = smaller;
    out2.IgnoreGreenBelt(true);
    if (out2.IsTypeSameWith(out1, false)) {
        out1.ResetBlockType();
        out2.ResetBlockType();
        two = true;
        return true;
    }
    DebugPrintf(L"\n Unexpect virtual transect failed...:%.3f,%.3f", a.m_dStake, b.m_dStake);
    return false;
}

bool AdjustData(CSesDataArray& sections) {
    if (sections.GetSize() < 2) return false;
    bool result = true;
    for (int q = 0; q < sections.GetSize() - 1; ++q) {
        const CSesData& a = sections[q];
        const CSesData& b = sections[q + 1];
        if (SameStake(a, b) || SameLayout(a, b)) continue;
        const int count = static_cast<int>(sections.GetSize());
        if (q > 0 && q < count - 2 && SameStake(sections[q - 1], a) && SameStake(b, sections[q + 2]) &&
            SameLayout(sections[q - 1], sections[q + 2])) {
            sections.RemoveAt(q, 2);
            q -= 2;
            continue;
        }
        CSesData out1, out2;
        bool two = false;
        if (!VirtualTransect(a, b, out1, two, out2)) {
            DebugPrintf(L"\n Error at virtual transect:%.3f,%.3f", a.m_dStake, b.m_dStake);
            result = false;
            continue;
        }
        if (!two) {
            sections.InsertAt(q + 1, out1);
        } else if (out2.m_dStake < out1.m_dStake) {
            sections.InsertAt(q + 1, out1);
            sections.InsertAt(q + 1, out2);
        } else {
            sections.InsertAt(q + 1, out2);
            sections.InsertAt(q + 1, out1);
        }
    }
    // Runs of three or more at one stake keep their first and last.
    for (int first = 0; first < sections.GetSize();) {
        int last = first;
        while (last + 1 < sections.GetSize() && SameStake(sections[first], sections[last + 1]))
            ++last;
        if (last - first >= 2) sections.RemoveAt(first + 1, last - first - 1);
        first += last > first ? 2 : 1;
    }
    if (sections.GetSize() == 2) return result;
    for (int q = 1; q < sections.GetSize() - 1; ++q) {
        if (!SameStake(sections[q], sections[q + 1])) continue;
        const bool firstContinues = SameLayout(sections[q - 1], sections[q]);
        const bool secondContinues = SameLayout(sections[q - 1], sections[q + 1]);
        if (!firstContinues && !secondContinues) {
            DebugPrintf(L"\n Unexpect stake error:%.3f", sections[q].m_dStake);
            result = false;
        } else if (!firstContinues) {
            const CSesData keep = sections[q];
            sections[q] = sections[q + 1];
            sections[q + 1] = keep;
        }
    }
    SimplifyData(sections, kAdjustWidthTol);
    return result;
}

bool IsDataLogical(const CSesDataArray& sections, CArray<double, double>& wrongStakes) {
    const int n = static_cast<int>(sections.GetSize());
    if (n < 2) return false;
    int same = 0;
    for (int j = 0; j < n - 1; ++j) {
        if (SameStake(sections[j], sections[j + 1])) {
            ++same;
        } else {
            if (!SameLayout(sections[j], sections[j + 1])) {
                DebugPrintf(L"\n Unexpect neighbor type not same:%.3f,%.3f", sections[j].m_dStake,
                            sections[j + 1].m_dStake);
                wrongStakes.Add(sections[j].m_dStake);
            }
            same = 0;
        }
        if (same > 1) {
            DebugPrintf(L"\n Unexpect same stake too much:%.3f", sections[j].m_dStake);
            wrongStakes.Add(sections[j].m_dStake);
        }
    }
    for (int j = 1; j < n - 1; ++j) {
        if (!SameStake(sections[j], sections[j + 1])) continue;
        if (!SameLayout(sections[j - 1], sections[j]) && !SameLayout(sections[j - 1], sections[j + 1])) {
            DebugPrintf(L"\n Unexpect transect data Error:%.3f,%.3f", sections[j].m_dStake,
                        sections[j + 1].m_dStake);
            wrongStakes.Add(sections[j].m_dStake);
        }
    }
    return wrongStakes.GetSize() == 0;
}

bool IsInCross(double stake, const ZDM::JckData& junction, bool treatedOnly) {
    if (treatedOnly && junction.m_mode == kSampling) return false;
    const double p = DL::GetDoublePrec(-1);
    return junction.m_centerStake - junction.m_frontDist + p < stake &&
           stake < junction.m_centerStake + junction.m_backDist - p;
}

bool IsInCrossRange(double stake, const CArray<ZDM::JckData, const ZDM::JckData&>& junctions,
                    bool treatedOnly) {
    for (int i = 0; i < junctions.GetSize(); ++i)
        if (IsInCross(stake, junctions[i], treatedOnly)) return true;
    return false;
}

bool IsStakeDeducted(double stake, const CArray<ZDM::JckData, const ZDM::JckData&>& junctions,
                     const CArray<ZDM::FormationData, const ZDM::FormationData&>& structures,
                     bool endsInside) {
    const double p = DL::GetDoublePrec(-1);
    const double m = endsInside ? p : -p;
    for (int i = 0; i < structures.GetSize(); ++i) {
        const ZDM::FormationData& f = structures[i];
        if (f.m_type != ZDM::FormationData::kBridge && f.m_type != ZDM::FormationData::kOverpass &&
            f.m_type != ZDM::FormationData::kInterchangeOver)
            continue;
        if (f.m_startStake - m < stake && stake < f.m_endStake + m) return true;
    }
    for (int i = 0; i < junctions.GetSize(); ++i) {
        const ZDM::JckData& j = junctions[i];
        if (j.m_mode != kDeduction) continue;
        if (j.m_centerStake - j.m_frontDist - m < stake && stake < j.m_centerStake + j.m_backDist + m)
            return true;
    }
    return false;
}

} // namespace HDM
