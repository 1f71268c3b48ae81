/*
 * Compares, defaults and archives cross-section boards, parses their words, and names the drawing
 * layers and colours of a road segment. Each Serialize method both stores and loads, so its two
 * branches must keep the same field order. A segment archives its four header fields, then the
 * left and the right boards, each list led by its count. Layers follow from a board and the next
 * one, and colours from the layer names alone.
 */
#include "roadstore/hdmboards.h"

#include "commonkit/debugtrace.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "mfc/archive.h"

#include <cmath>

namespace HDM {

IMPLEMENT_SERIAL(CBlkData, CObject, 1)
IMPLEMENT_SERIAL(CNodeUnit, CObject, 1)
IMPLEMENT_SERIAL(CDist_High, CObject, 1)

CString CBlkData::GetStrBkType() const {
    switch (m_nType) {
    case kFastLane:
        return L"快车道";
    case kSlowLane:
        return L"慢车道";
    case kGreenBelt:
        return L"绿化带";
    case kSidewalk:
        return L"人行道";
    case kShoulder:
        return L"路肩";
    case kSlope:
        return L"边坡";
    default:
        return L"";
    }
}

bool CBlkData::operator==(const CBlkData& o) const {
    auto near = [](double a, double b) { return std::fabs(a - b) < kBlkEqualTol; };
    return m_nType == o.m_nType && near(m_dWidth, o.m_dWidth) && near(m_dCrossSlope, o.m_dCrossSlope) &&
           near(m_dThick, o.m_dThick) && near(m_dCurbHeight, o.m_dCurbHeight) &&
           near(m_dCurbWidth, o.m_dCurbWidth) && m_nWiden == o.m_nWiden && m_bTwoWay == o.m_bTwoWay &&
           m_nMark1 == o.m_nMark1 && m_nMark2 == o.m_nMark2 && m_bSpare == o.m_bSpare;
}

// With typeAndWidth set, the slope, thickness, curb, widening and two-way fields are not looked
// at. The marks and the spare flag are ignored in both modes, unlike in operator==.
bool CBlkData::IsEqualWith(const CBlkData& o, bool typeAndWidth) const {
    if (m_nType != o.m_nType || !KV::IsDoubleEQ(m_dWidth, o.m_dWidth)) return false;
    if (typeAndWidth) return true;
    return KV::IsDoubleEQ(m_dCrossSlope, o.m_dCrossSlope) && KV::IsDoubleEQ(m_dThick, o.m_dThick) &&
           KV::IsDoubleEQ(m_dCurbHeight, o.m_dCurbHeight) && KV::IsDoubleEQ(m_dCurbWidth, o.m_dCurbWidth) &&
           m_nWiden == o.m_nWiden && m_bTwoWay == o.m_bTwoWay;
}

// Type, width, marks and spare flag stay this board's own; the fields taken over are the ones
// SetAsDefault fills.
void CBlkData::SetAsOther(const CBlkData& o) {
    m_dCrossSlope = o.m_dCrossSlope;
    m_bTwoWay = o.m_bTwoWay;
    m_dThick = o.m_dThick;
    m_dCurbHeight = o.m_dCurbHeight;
    m_dCurbWidth = o.m_dCurbWidth;
    m_nWiden = o.m_nWiden;
}

bool CBlkData::SetAsDefault() {
    struct Default {
        double slope, thick, curbHeight;
    };
    static constexpr Default kDefaults[] = {
        {-1.5, 0.5, 0.18}, {-1.5, 0.42, 0.18}, {0, 0, -0.18}, {-1.5, 0.38, 0}, {2.0, 0.35, 0},
    };
    // This test must come before the lookup, since the table has five rows and kSlope has none. On
    // a refused type the board is left unchanged.
    if (m_nType < kFastLane || m_nType > kShoulder) {
        DebugPrintf(L"\nUnexpect default at set default value:%d", m_nType);
        return false;
    }
    // Types count from 1 and rows from 0: type 3 takes row 2, giving slope 0, thickness 0 and curb
    // height -0.18.
    const Default& d = kDefaults[m_nType - 1];
    m_dCrossSlope = d.slope;
    m_dThick = d.thick;
    m_dCurbHeight = d.curbHeight;
    m_dCurbWidth = 0;
    m_nWiden = 0;
    m_bTwoWay = false;
    return true;
}

// The two-way and spare flags are not archived, so a loaded board keeps the values it had for
// them.
void CBlkData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nType << m_dWidth << m_dCrossSlope << m_dThick << m_dCurbHeight << m_dCurbWidth << m_nWiden
           << m_nMark1 << m_nMark2;
        return;
    }
    int type = 0;
    ar >> type >> m_dWidth >> m_dCrossSlope >> m_dThick >> m_dCurbHeight >> m_dCurbWidth >> m_nWiden >>
        m_nMark1 >> m_nMark2;
    // An unknown code leaves the type as it was; the other fields are already read, so the archive
    // stays in step for the next object.
    if (type >= kFastLane && type <= kSlope) m_nType = type;
}

void CNodeUnit::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dDist << m_dHigh << (m_bCurb ? 1 : 0) << m_dHighAfter;
        return;
    }
    int curb = 0;
    ar >> m_dDist >> m_dHigh >> curb >> m_dHighAfter;
    m_bCurb = curb == 1;
}

bool CDist_High::operator==(const CDist_High& o) const {
    return KV::IsDoubleEQ(m_dDist, o.m_dDist) && KV::IsDoubleEQ(m_dHigh, o.m_dHigh);
}

void CDist_High::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dDist << m_dHigh;
    else
        ar >> m_dDist >> m_dHigh;
}

// Boards are matched by position, and widths play no part. Two empty lists count as the same.
bool IsBlockTypeSame(const CBlkDataArray& a, const CBlkDataArray& b, bool compareSlope) {
    if (a.GetSize() != b.GetSize()) return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        const CBlkData& x = a[i];
        const CBlkData& y = b[i];
        if (x.m_nType != y.m_nType || x.m_bTwoWay != y.m_bTwoWay) return false;
        if (compareSlope && std::fabs(x.m_dCrossSlope - y.m_dCrossSlope) >= kBlkSlopeTol) return false;
    }
    return true;
}

// The output is written on success only, so a refused word such as -1 leaves the caller's width
// alone; 0 is accepted.
bool ReadBoardWidth(const CString& word, double& width) {
    double value = 0;
    if (!KV::ReadPlainNumber(word, value) || value < 0) return false;
    width = value;
    return true;
}

bool ReadBoardType(const CString& word, double& type) {
    double value = 0;
    if (!KV::ReadWholeNumber(word, value)) return false;
    const int read = static_cast<int>(value);
    if (read < kFastLane || read > kSlope) return false;
    type = value;
    return true;
}

} // namespace HDM

IMPLEMENT_SERIAL(CBkData, CObject, 1)
IMPLEMENT_SERIAL(CRdSesData, CObject, 1)

void CBkData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The archive numbers types from 1, the enum from 0: an enum value of 2 is stored as 3,
        // and loading subtracts the 1 again.
        ar << static_cast<int>(m_nType) + 1 << m_dWidth;
        return;
    }
    int code = 0;
    ar >> code >> m_dWidth;
    if (code >= 1 && code <= 4) m_nType = static_cast<BkType>(code - 1);
}

int CRdSesData::GetBkNum(bool left) const {
    return static_cast<int>((left ? m_leftBks : m_rightBks).GetSize());
}

// Returns 1 with both outputs filled, or 0 with them untouched when the index lies outside the
// chosen side.
int CRdSesData::GetBk(int index, double& width, CBkData::BkType& type, int left) const {
    const CBkDataArray& bks = left ? m_leftBks : m_rightBks;
    if (index < 0 || index >= bks.GetSize()) return 0;
    width = bks[index].m_dWidth;
    type = bks[index].m_nType;
    return 1;
}

namespace {

// A board is at least a type and a width.
constexpr ULONGLONG kBkBytes = 4 + 8;

void StoreBks(CArchive& ar, const CBkDataArray& bks) {
    ar << static_cast<int>(bks.GetSize());
    for (INT_PTR i = 0; i < bks.GetSize(); ++i)
        const_cast<CBkData&>(bks[i]).Serialize(ar);
}

void LoadBks(CArchive& ar, CBkDataArray& bks) {
    bks.RemoveAll();
    int n = ar.ReadIntCount(kBkBytes);
    for (int i = 0; i < n; ++i) {
        CBkData bk;
        bk.Serialize(ar);
        bks.Add(bk);
    }
}

} // namespace

void CRdSesData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dStartStake << m_dEndStake << m_nLayoutType << m_nSymmetry;
        StoreBks(ar, m_leftBks);
        StoreBks(ar, m_rightBks);
        return;
    }
    ar >> m_dStartStake >> m_dEndStake >> m_nLayoutType >> m_nSymmetry;
    LoadBks(ar, m_leftBks);
    LoadBks(ar, m_rightBks);
}

namespace DL {
namespace {

bool IsLane(CBkData::BkType t) {
    return t == CBkData::kFast || t == CBkData::kSlow;
}

// Adds one layer name per board, which lets an index into the boards serve as an index into the
// layers. Returns false when two lanes stand side by side, leaving the list partly filled.
bool SideLayers(const CBkDataArray& bks, CStringArray& layers) {
    INT_PTR lastLane = -1;
    for (INT_PTR i = 0; i < bks.GetSize(); ++i) {
        CBkData::BkType t = bks[i].m_nType;
        if (t == CBkData::kWalk) {
            layers.Add(L"Xroad");
        } else if (t == CBkData::kGreen) {
            layers.Add(L"Road-1");
        } else {
            lastLane = i;
            if (i + 1 == bks.GetSize()) {
                layers.Add(L"Road");
            } else {
                CBkData::BkType next = bks[i + 1].m_nType;
                if (next == CBkData::kGreen)
                    layers.Add(L"Road-1");
                else if (next == CBkData::kWalk)
                    layers.Add(L"Road");
                else if (IsLane(next))
                    return false;
            }
        }
    }
    // The last lane is Road whatever follows it. For fast, green, walk the loop gives Road-1,
    // Road-1, Xroad, and this line turns the first into Road.
    if (lastLane >= 0) layers[lastLane] = L"Road";
    return true;
}

// A name without a branch here adds no colour and would shift the later colours against their
// boards, so a new layer name needs its own branch.
void Colors(const CStringArray& layers, CArray<int, int>& colors) {
    for (INT_PTR i = 0; i < layers.GetSize(); ++i) {
        const CString& name = layers[i];
        if (name.CompareNoCase(L"road") == 0)
            colors.Add(7);
        else if (name.CompareNoCase(L"xroad") == 0)
            colors.Add(252);
        else if (name.CompareNoCase(L"road-1") == 0)
            colors.Add(75);
    }
}

} // namespace

bool GetRoadLayer(CRdSesData segment, CStringArray& leftLayers, CStringArray& rightLayers) {
    leftLayers.RemoveAll();
    rightLayers.RemoveAll();
    return SideLayers(segment.m_leftBks, leftLayers) && SideLayers(segment.m_rightBks, rightLayers);
}

bool GetRoadColor(CRdSesData segment, CArray<int, int>& leftColors, CArray<int, int>& rightColors) {
    leftColors.RemoveAll();
    rightColors.RemoveAll();
    CStringArray left, right;
    // Colours are added only once both sides have their layers, so on failure both colour lists
    // stay empty.
    if (!GetRoadLayer(std::move(segment), left, right)) return false;
    Colors(left, leftColors);
    Colors(right, rightColors);
    return true;
}

} // namespace DL
