/*
 * Works out the stake range and part lengths of one road bend and words them as a tip about
 * superelevation and widening. A bend is either a transition curve held as curve data or a single
 * arc known by its id, and m_bIsHHQX tells the two apart. The constructors that take a curve first
 * reset the shared fields and then fill them from the stakes of the drawn entities. The tip only
 * formats what the fields hold at that moment, so the two need flags and the broken chain have to
 * be set before it is asked for.
 */
#include "roadcore/curves/cgjkcurve.h"
#include "commonkit/strtools.h"

#include "roadcore/curves/curvehelpers.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"

#include "roadstore/brokenchain.h"
#include "roadstore/roadtol.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <algorithm>
#include <cwchar>

namespace CgJk {

namespace {

constexpr int kArcElement = 1;
constexpr int kSpiralElement = 2;

// The typed open succeeds only for an arc, so its status serves as a type test.
bool OpensAsArc(AcDbObjectId id) {
    AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
    return arc.openStatus() == Acad::eOk;
}

// The stake text of a continuous stake in the road's broken-chain notation.
CString ChainStake(const CBrokenChain& chain, double stake) {
    double rounded = stake;
    // The stake goes through its text form first, so the chain is asked about the value at the
    // default number of decimals.
    KV::ReadPlainNumber(DL::FormatString(stake, road::kDefaultDecimals, true), rounded);
    return DL::SetBCStakePrec(chain.GetBCStake(rounded, false), -1, false);
}

} // namespace

CWanDaoData::CWanDaoData() {
    InIt();
}

CWanDaoData::CWanDaoData(const HhQx::CQxData& curve) : m_bIsHHQX(true), m_qxData(curve) {
    // The reset has to come before the query, or it would wipe the results. It leaves m_bIsHHQX
    // alone, which the query depends on. If the stakes can't be read, the four values stay zero.
    InIt();
    GetPqxMinZh_MaxZh_HXX1_HXX2(m_dStartZh, m_dEndZh, m_dHXX1, m_dHXX2);
}

CWanDaoData::CWanDaoData(const AcDbObjectId& arc) : m_arcId(arc) {
    InIt();
    GetPqxMinZh_MaxZh_HXX1_HXX2(m_dStartZh, m_dEndZh, m_dHXX1, m_dHXX2);
}

CWanDaoData::~CWanDaoData() = default;

void CWanDaoData::InIt() {
    m_dRadius = 0;
    m_dArcLength = 0;
    m_bNeedCG = false;
    m_bNeedJK = false;
    m_dStartZh = 0;
    m_dEndZh = 0;
    m_dHXX1 = 0;
    m_dHXX2 = 0;
    m_pBrokenChain = nullptr;
}

bool CWanDaoData::GetPqxMinZh_MaxZh_HXX1_HXX2(double& start, double& end, double& part1,
                                              double& part2) const {
    // A single arc has no parts: both lengths are zero and the stakes come straight from the
    // entity.
    if (!m_bIsHHQX) {
        part1 = 0;
        part2 = 0;
        return DL::GetStakeFromEnt(m_arcId, start, end);
    }
    const auto& elements = m_qxData.m_qxdyArr;
    const INT_PTR n = elements.GetSize();
    AcDbObjectId arcPiece, spiralPiece;
    if (n == 1) {
        arcPiece = spiralPiece = elements[0].entId;
    } else {
        for (INT_PTR i = 0; i < n; ++i) {
            // Later elements overwrite earlier ones, so in the order spiral, arc, spiral the last
            // spiral is the one remembered.
            if (elements[i].nType == kArcElement) arcPiece = elements[i].entId;
            if (elements[i].nType == kSpiralElement) spiralPiece = elements[i].entId;
        }
    }
    double a1 = 0, a2 = 0, s1 = 0, s2 = 0;
    if (!DL::GetStakeFromEnt(arcPiece, a1, a2) || !DL::GetStakeFromEnt(spiralPiece, s1, s2)) return false;
    // The range spans both pieces: an arc over 150 to 230 and a spiral over 100 to 150 give 100 to
    // 230.
    start = std::min(a1, s1);
    end = std::max(a2, s2);
    // Counts other than two and three leave the part lengths as passed in, so a one-element curve
    // keeps the zeros from InIt.
    if (n == 2) {
        const double length = OpensAsArc(elements[0].entId) ? elements[1].L : elements[0].L;
        part1 = part2 = length;
    } else if (n == 3) {
        part1 = s1 < a1 ? s2 - s1 : a2 - a1;
        part2 = s1 < a1 ? a2 - a1 : s2 - s1;
    }
    return true;
}

double CWanDaoData::GetHHQXRadius() const {
    const auto& elements = m_qxData.m_qxdyArr;
    // Searches from the back, so with two arcs the radius is that of the last one; without an arc
    // the result is 0.
    for (INT_PTR i = elements.GetSize() - 1; i >= 0; --i)
        if (elements[i].nType == kArcElement) return elements[i].R1;
    return 0;
}

CString CWanDaoData::GetTipInfo() const {
    CString tip;
    if (m_bNeedCG && m_bNeedJK)
        tip = L"本弯道需要进行超高和加宽\n";
    else if (m_bNeedCG)
        tip = L"本弯道只需要进行超高\n";
    else if (m_bNeedJK)
        tip = L"本弯道只需要进行加宽\n";
    else
        tip = L"本弯道既不需要进行超高也不需要进行加宽\n";

    CString line;
    if (m_bIsHHQX)
        line.Format(L"基本型缓和曲线[曲线段1长:%.3f,曲线段2长:%.3f]\n", m_dHXX1, m_dHXX2);
    else
        line = L"单弧曲线\n";
    tip += line;

    if (m_pBrokenChain == nullptr) {
        line.Format(L"桩号范围:[%.3f,%.3f]", m_dStartZh, m_dEndZh);
    } else {
        // Format takes variable arguments, so the strings are passed as plain pointers. The
        // temporaries live until the end of the statement, which is long enough.
        line.Format(L"桩号范围:[%s,%s]", static_cast<const wchar_t*>(ChainStake(*m_pBrokenChain, m_dStartZh)),
                    static_cast<const wchar_t*>(ChainStake(*m_pBrokenChain, m_dEndZh)));
    }
    return tip + line;
}

} // namespace CgJk
