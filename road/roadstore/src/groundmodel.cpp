/*
 * Keeps ground sections in two forms and converts between them: CBghData, whose points may carry
 * two elevations, and OneHDMData, whose sides are plain offset and elevation pairs. ToBgh and
 * CopyFromBgh carry a section across by appending to the target's lists, so the target has to
 * start empty. Sections are ordered by stake and points by distance from the centre, and equal
 * ones keep their order. A missing centre elevation is derived from the first point of each side,
 * which therefore has to be the nearest one. Pair elevations are absolute; the ElevMode decides
 * whether they follow a change of the centre.
 */
#include "roadstore/groundmodel.h"

#include "roadstore/dltools.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "mfc/archive.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Bghn {

IMPLEMENT_SERIAL(CDhhData, CObject, 1)
IMPLEMENT_SERIAL(CBghData, CObject, 1)

namespace {

// Stakes in ascending order; a stake that is no number goes last, so the
// order is a strict weak one whatever the file held.
bool StakeBefore(double a, double b) {
    // Two stakes that are both no number get false either way round and so count as equal; with b
    // tested first, each would come before the other.
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

// Compares in held order, so the same points in another order make a different list.
bool SameDhhList(const DhhArray& a, const DhhArray& b) {
    if (a.GetSize() != b.GetSize()) return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The count goes first so that loading can size the list before reading the points. The size given
// to ReadIntCount is the 28 bytes CDhhData::Serialize writes for a point, and has to follow any
// change there.
void SerializeDhhList(CArchive& ar, DhhArray& points) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(points.GetSize());
        for (INT_PTR i = 0; i < points.GetSize(); ++i)
            points[i].Serialize(ar);
        return;
    }
    // Offset, two elevations and the flag.
    const int n = ar.ReadIntCount(3 * 8 + 4);
    points.SetSize(n);
    for (int i = 0; i < n; ++i)
        points[i].Serialize(ar);
}

} // namespace

// ---- CDhhData ----

bool CDhhData::operator==(const CDhhData& o) const {
    if (!KV::IsDoubleEQ(m_dPingJu, o.m_dPingJu, -1) || !KV::IsDoubleEQ(m_dGaoCheng1, o.m_dGaoCheng1, -1))
        return false;
    // The second elevation counts only when both points have one; a value left in the field
    // without the flag makes no difference.
    if (m_bTwoGaoCheng) return o.m_bTwoGaoCheng && KV::IsDoubleEQ(m_dGaoCheng2, o.m_dGaoCheng2, -1);
    return !o.m_bTwoGaoCheng;
}

void CDhhData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The second elevation is written even when the flag is off, which keeps every point the
        // same size in the archive.
        ar << m_dPingJu << m_dGaoCheng1 << m_dGaoCheng2 << (m_bTwoGaoCheng ? 1 : 0);
        return;
    }
    int flag = 0;
    ar >> m_dPingJu >> m_dGaoCheng1 >> m_dGaoCheng2 >> flag;
    m_bTwoGaoCheng = flag == 1;
}

// ---- CBghData ----

CBghData::CBghData(const CBghData& o)
    : CObject(), m_dZh(o.m_dZh), m_dMidElev1(o.m_dMidElev1), m_dMidElev2(o.m_dMidElev2),
      m_bHasMidElev(o.m_bHasMidElev), m_bHasMidElev2(o.m_bHasMidElev2), m_LeftArr(o.m_LeftArr),
      m_RightArr(o.m_RightArr) {}

// Only the lists are moved out: the source keeps its stake, elevations and flags, so it has to be
// reset before it is filled again.
CBghData::CBghData(CBghData&& o) noexcept
    : CObject(), m_dZh(o.m_dZh), m_dMidElev1(o.m_dMidElev1), m_dMidElev2(o.m_dMidElev2),
      m_bHasMidElev(o.m_bHasMidElev), m_bHasMidElev2(o.m_bHasMidElev2), m_LeftArr(std::move(o.m_LeftArr)),
      m_RightArr(std::move(o.m_RightArr)) {}

CBghData& CBghData::operator=(CBghData&& o) noexcept {
    if (this == &o) return *this;
    m_dZh = o.m_dZh;
    m_dMidElev1 = o.m_dMidElev1;
    m_dMidElev2 = o.m_dMidElev2;
    m_bHasMidElev = o.m_bHasMidElev;
    m_bHasMidElev2 = o.m_bHasMidElev2;
    m_LeftArr = std::move(o.m_LeftArr);
    m_RightArr = std::move(o.m_RightArr);
    return *this;
}

// The fields are listed by hand here, in the move assignment, both constructors above, operator==
// and Serialize; a new field has to be added to each of them or it is silently lost.
CBghData& CBghData::operator=(const CBghData& o) {
    if (this == &o) return *this;
    m_dZh = o.m_dZh;
    m_dMidElev1 = o.m_dMidElev1;
    m_dMidElev2 = o.m_dMidElev2;
    m_bHasMidElev = o.m_bHasMidElev;
    m_bHasMidElev2 = o.m_bHasMidElev2;
    m_LeftArr.Copy(o.m_LeftArr);
    m_RightArr.Copy(o.m_RightArr);
    return *this;
}

// The centre elevations are compared even when their flags are off, unlike the second elevation of
// a point.
bool CBghData::operator==(const CBghData& o) const {
    return KV::IsDoubleEQ(m_dZh, o.m_dZh, -1) && KV::IsDoubleEQ(m_dMidElev1, o.m_dMidElev1, -1) &&
           KV::IsDoubleEQ(m_dMidElev2, o.m_dMidElev2, -1) && m_bHasMidElev == o.m_bHasMidElev &&
           m_bHasMidElev2 == o.m_bHasMidElev2 && SameDhhList(m_LeftArr, o.m_LeftArr) &&
           SameDhhList(m_RightArr, o.m_RightArr);
}

// A stored centre wins, and without a second one both values of `first` give m_dMidElev1. When
// there is neither centre nor point, the result is false and `elev` stays as the caller set it.
bool CBghData::GetMidElev(double& elev, bool first) const {
    if (m_bHasMidElev) {
        elev = (first || !m_bHasMidElev2) ? m_dMidElev1 : m_dMidElev2;
        return true;
    }
    const bool hasLeft = m_LeftArr.GetSize() > 0, hasRight = m_RightArr.GetSize() > 0;
    if (!hasLeft && !hasRight) return false;
    if (!hasLeft) {
        elev = m_RightArr[0].m_dGaoCheng1;
    } else if (!hasRight) {
        elev = m_LeftArr[0].m_dGaoCheng1;
    } else {
        const CDhhData &l = m_LeftArr[0], &r = m_RightArr[0];
        // Offsets need their signs here so that the two points lie on either side of 0: left (-2,
        // 100) and right (3, 105) give 102 at the centre.
        elev = KV::Interpolation(l.m_dPingJu, l.m_dGaoCheng1, r.m_dPingJu, r.m_dGaoCheng1, 0);
    }
    return true;
}

// Without a second centre elevation both results are the same; on false neither is touched.
bool CBghData::GetMidElev(double& elev1, double& elev2) const {
    const bool ok1 = GetMidElev(elev1, true), ok2 = GetMidElev(elev2, false);
    if (ok1 && !ok2) elev2 = elev1;
    if (ok2 && !ok1) elev1 = elev2;
    return ok1 || ok2;
}

void CBghData::Sort() {
    DhhArrSort(m_LeftArr);
    DhhArrSort(m_RightArr);
}

void CBghData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dZh << m_dMidElev1 << m_dMidElev2 << (m_bHasMidElev ? 1 : 0) << (m_bHasMidElev2 ? 1 : 0);
        SerializeDhhList(ar, m_LeftArr);
        SerializeDhhList(ar, m_RightArr);
        return;
    }
    // Emptied first, so a read that breaks off leaves none of the former section's points behind.
    m_LeftArr.RemoveAll();
    m_RightArr.RemoveAll();
    int has1 = 0, has2 = 0;
    ar >> m_dZh >> m_dMidElev1 >> m_dMidElev2 >> has1 >> has2;
    m_bHasMidElev = has1 == 1;
    m_bHasMidElev2 = has2 == 1;
    SerializeDhhList(ar, m_LeftArr);
    SerializeDhhList(ar, m_RightArr);
}

void DhhArrSort(DhhArray& points) {
    // Passes over adjacent pairs until one swaps nothing: a list read in
    // order costs one pass.
    const INT_PTR n = points.GetSize();
    for (INT_PTR end = n; end > 1; --end) {
        bool swapped = false;
        for (INT_PTR i = 0; i + 1 < end; ++i) {
            const double a = std::fabs(points[i].m_dPingJu), b = std::fabs(points[i + 1].m_dPingJu);
            // The distance from the centre decides, so left offsets -1, -3, -2 become -1, -2, -3.
            // Points within kDistOrderTol are not swapped: the two points of a vertical step share
            // an offset, and only their order tells which comes first.
            if (b < a && !KV::IsDoubleEQ(a, b, kDistOrderTol)) {
                std::swap(points[i], points[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

void BghArrSort(BghArray& sections) {
    // Swapping neighbours while the second stake is strictly smaller ends in
    // the stable order by stake; a merge sort gives the same order.
    auto before = [](const CBghData& a, const CBghData& b) { return StakeBefore(a.m_dZh, b.m_dZh); };
    // A list already in order is left untouched, without the buffer and the moves of a merge sort.
    if (std::is_sorted(sections.begin(), sections.end(), before)) return;
    std::stable_sort(sections.begin(), sections.end(), before);
}

// ---- OneHDMData ----

void OneHDMData::_ToThis(const OneHDMData& o) {
    Zh = o.Zh;
    MidElev1 = o.MidElev1;
    MidElev2 = o.MidElev2;
    bHasMidElev = o.bHasMidElev;
    bHasMidElev2 = o.bHasMidElev2;
    LeftArr.Copy(o.LeftArr);
    RightArr.Copy(o.RightArr);
}

// Appends one zero-offset pair to each side, so it is meant for a section without pairs. ToBgh
// drops such pairs again.
void OneHDMData::Init(double stake) {
    Zh = stake;
    MidElev1 = MidElev2 = 0;
    LeftArr.Add(PingJu_GaoChen(0, 0));
    RightArr.Add(PingJu_GaoChen(0, 0));
}

void OneHDMData::Init(double stake, double elev) {
    Zh = stake;
    MidElev1 = elev;
    bHasMidElev = true;
    MidElev2 = 0;
    // The placeholder starts at the centre elevation; at 0, a left cell relative to a centre of
    // 100 would read -100.
    LeftArr.Add(PingJu_GaoChen(0, elev));
    RightArr.Add(PingJu_GaoChen(0, elev));
}

void OneHDMData::Init(double stake, double elev1, double elev2) {
    Zh = stake;
    MidElev1 = elev1;
    bHasMidElev = true;
    MidElev2 = elev2;
    bHasMidElev2 = true;
    LeftArr.Add(PingJu_GaoChen(0, elev1));
    RightArr.Add(PingJu_GaoChen(0, elev2));
}

// Left offsets go out negative and right ones positive, whichever sign the pairs hold. Two pairs
// at one offset stay two points and are not joined into one with two elevations.
void OneHDMData::ToBgh(CBghData& out) const {
    out.m_dZh = Zh;
    out.m_bHasMidElev = bHasMidElev;
    out.m_bHasMidElev2 = bHasMidElev2;
    out.m_dMidElev1 = MidElev1;
    out.m_dMidElev2 = MidElev2;
    for (const PingJu_GaoChen& p : LeftArr)
        if (p.PingJu != 0) out.m_LeftArr.Add(CDhhData(-std::fabs(p.PingJu), p.GaoCheng));
    for (const PingJu_GaoChen& p : RightArr)
        if (p.PingJu != 0) out.m_RightArr.Add(CDhhData(std::fabs(p.PingJu), p.GaoCheng));
}

void OneHDMData::CopyFromBgh(const CBghData& in) {
    Zh = in.m_dZh;
    bHasMidElev = in.m_bHasMidElev;
    bHasMidElev2 = in.m_bHasMidElev2;
    MidElev1 = in.m_dMidElev1;
    if (in.m_bHasMidElev2) MidElev2 = in.m_dMidElev2;
    auto copySide = [](const DhhArray& points, PingJuArray& pairs) {
        for (const CDhhData& d : points) {
            pairs.Add(PingJu_GaoChen(d.m_dPingJu, d.m_dGaoCheng1));
            // A point with two elevations becomes two pairs at the same offset: (5, 100, 98) gives
            // (5, 100) and then (5, 98).
            if (d.m_bTwoGaoCheng) pairs.Add(PingJu_GaoChen(d.m_dPingJu, d.m_dGaoCheng2));
        }
        if (pairs.GetSize() == 0) pairs.Add(PingJu_GaoChen(0, 0));
    };
    copySide(in.m_LeftArr, LeftArr);
    copySide(in.m_RightArr, RightArr);
}

void OneHDMData::RefreshElev(ElevMode mode, double elev, bool hasSecond, double secondElev) {
    bHasMidElev = true;
    // Has to be taken before MidElev1 is overwritten.
    const double change = elev - MidElev1;
    MidElev1 = elev;
    if (hasSecond) {
        bHasMidElev2 = true;
        MidElev2 = secondElev;
    }
    switch (mode) {
    case JueDuiGaoCheng:
        return;
    case XiangDuiMidZh:
    case XiangDuiQianDian:
        // One shift for all pairs keeps both the heights above the centre and the steps between
        // neighbours: with the centre going from 100 to 100.5, pairs at 98 and 97 become 98.5 and
        // 97.5.
        for (PingJu_GaoChen& p : LeftArr)
            p.GaoCheng += change;
        for (PingJu_GaoChen& p : RightArr)
            p.GaoCheng += change;
        return;
    default:
        DebugPrintf(L"\nUnexpect type:%d", static_cast<int>(mode));
    }
}

void OneHDMData::FanShuanFirstZhongGao() {
    FanShuanFirstZhongGao(this);
}

void OneHDMData::FanShuanFirstZhongGao(OneHDMData* section) {
    if (!section || std::fabs(section->MidElev1) > kGroundTol) return;
    // ToBgh copies this flag, and with it set GetMidElev would hand back the stored zero instead
    // of deriving a value from the points.
    section->bHasMidElev = false;
    CBghData bgh;
    section->ToBgh(bgh);
    // Without any point nothing can be derived: the centre stays as it was.
    double elev = section->MidElev1;
    bgh.GetMidElev(elev, true);
    section->MidElev1 = elev;
    section->bHasMidElev = true;
}

// Offsets are compared with their sign, so -5 comes before -3, unlike in DhhArrSort, which goes by
// distance.
bool OneHDMData::DistCompare__(const PingJu_GaoChen& a, const PingJu_GaoChen& b) {
    if (KV::IsDoubleEQ(a.PingJu, b.PingJu, kDistOrderTol)) return false;
    return a.PingJu < b.PingJu;
}

void OneHDMData::SortP_GArr(PingJuArray& pairs, bool /*equalAnswer*/) {
    // A merge sort: the tolerance makes the comparison no strict weak order,
    // which a merge sort survives where a quick sort may run off the ends.
    std::vector<PingJu_GaoChen> temp(pairs.begin(), pairs.end());
    std::stable_sort(temp.begin(), temp.end(), DistCompare__);
    for (std::size_t i = 0; i < temp.size(); ++i)
        pairs[static_cast<INT_PTR>(i)] = temp[i];
}

// ---- HDMDataArray ----

void HDMDataArray::Purge() {
    RemoveAll();
    // The mode is reset along with the sections, so a reader that wants another one has to set it
    // after this call.
    m_ElevMode = JueDuiGaoCheng;
}

void HDMDataArray::SortByZh() {
    auto before = [](const OneHDMData& a, const OneHDMData& b) { return StakeBefore(a.Zh, b.Zh); };
    if (std::is_sorted(begin(), end(), before)) return;
    std::stable_sort(begin(), end(), before);
}

void HDMDataArray::CopyFromBghArr(const BghArray& sections) {
    // Purging before SetSize makes every section a new one, which CopyFromBgh needs because it
    // appends its pairs.
    Purge();
    SetSize(sections.GetSize());
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
        (*this)[i].CopyFromBgh(sections[i]);
}

// Looks at every section, so the array need not be sorted. An empty array leaves both arguments
// unchanged, so the caller has to give them a value first.
void HDMDataArray::GetMinZh_MaxZh(double& minZh, double& maxZh) const {
    if (GetSize() == 0) return;
    minZh = maxZh = (*this)[0].Zh;
    for (const OneHDMData& s : *this) {
        minZh = std::min(minZh, s.Zh);
        maxZh = std::max(maxZh, s.Zh);
    }
}

} // namespace Bghn
