// The cross-section record: equality, archive form, nodes, point lists,
// labels, the consistency check and the merging of boards.
#include "roadcore/sectiondata/sesdata.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"

#include "ge/line2d.h"
#include "ge/vector3d.h"
#include "mfc/archive.h"

#include <cmath>

namespace HDM {

IMPLEMENT_SERIAL(CSesData, CObject, 1)

namespace {

// Percent to a fraction.
constexpr double kSesPercent = 0.01;

bool IsLane(int type) {
    return type == kFastLane || type == kSlowLane;
}

void CopyBoards(const CBlkDataArray& from, CBlkDataArray& to) {
    to.RemoveAll();
    for (int i = 0; i < from.GetSize(); ++i)
        to.Add(from[i]);
}

} // namespace

int GetBlockType(const CBlkDataArray& boards) {
    static const int kRows[5][5] = {{kFastLane},
                                    {kFastLane, kSidewalk},
                                    {kGreenBelt, kFastLane, kSidewalk},
                                    {kFastLane, kGreenBelt, kSlowLane, kSidewalk},
                                    {kGreenBelt, kFastLane, kGreenBelt, kSlowLane, kSidewalk}};
    const int n = static_cast<int>(boards.GetSize());
    if (n < 1 || n > 5) return 5;
    for (int i = 0; i < n; ++i)
        if (boards[i].m_nType != kRows[n - 1][i]) return 5;
    return n - 1;
}

CSesData::CSesData(const CSesData& other) : CObject() {
    *this = other;
}

CSesData& CSesData::operator=(const CSesData& other) {
    if (this == &other) return *this;
    m_dStake = other.m_dStake;
    m_nRoadType = other.m_nRoadType;
    m_nSymmetric = other.m_nSymmetric;
    CopyBoards(other.m_LeftBlkArr, m_LeftBlkArr);
    CopyBoards(other.m_RightBlkArr, m_RightBlkArr);
    m_nLeftBroadenType = other.m_nLeftBroadenType;
    m_nRightBroadenType = other.m_nRightBroadenType;
    return *this;
}

bool CSesData::operator==(const CSesData& other) const {
    if (!KV::IsDoubleEQ(m_dStake, other.m_dStake, -1.0)) return false;
    if (m_LeftBlkArr.GetSize() != other.m_LeftBlkArr.GetSize()) return false;
    if (m_RightBlkArr.GetSize() != other.m_RightBlkArr.GetSize()) return false;
    for (int i = 0; i < m_LeftBlkArr.GetSize(); ++i)
        if (m_LeftBlkArr[i] != other.m_LeftBlkArr[i]) return false;
    for (int i = 0; i < m_RightBlkArr.GetSize(); ++i)
        if (m_RightBlkArr[i] != other.m_RightBlkArr[i]) return false;
    return true;
}

void CSesData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dStake << m_nRoadType << m_nSymmetric;
        for (CBlkDataArray* side : {&m_LeftBlkArr, &m_RightBlkArr}) {
            ar << static_cast<int>(side->GetSize());
            for (int i = 0; i < side->GetSize(); ++i)
                (*side)[i].Serialize(ar);
        }
        return;
    }
    m_LeftBlkArr.RemoveAll();
    m_RightBlkArr.RemoveAll();
    ar >> m_dStake >> m_nRoadType >> m_nSymmetric;
    for (CBlkDataArray* side : {&m_LeftBlkArr, &m_RightBlkArr}) {
        int count = 0;
        ar >> count;
        for (int i = 0; i < count; ++i) {
            CBlkData board;
            board.Serialize(ar);
            side->Add(board);
        }
    }
}

int CSesData::GetBlkNum(bool left) const {
    return static_cast<int>(Side(left).GetSize());
}

bool CSesData::GetRoadWid(double& left, double& right) const {
    left = 0;
    right = 0;
    for (int i = 0; i < m_LeftBlkArr.GetSize(); ++i)
        left += m_LeftBlkArr[i].m_dWidth;
    for (int i = 0; i < m_RightBlkArr.GetSize(); ++i)
        right += m_RightBlkArr[i].m_dWidth;
    return true;
}

bool CSesData::IsTypeSameWith(const CSesData& other, bool withSlopes) const {
    return IsBlockTypeSame(m_LeftBlkArr, other.m_LeftBlkArr, withSlopes) &&
           IsBlockTypeSame(m_RightBlkArr, other.m_RightBlkArr, withSlopes);
}

bool CSesData::CheckSymetry(bool widthsOnly) const {
    if (m_LeftBlkArr.GetSize() != m_RightBlkArr.GetSize()) return false;
    for (int i = 0; i < m_LeftBlkArr.GetSize(); ++i)
        if (!m_LeftBlkArr[i].IsEqualWith(m_RightBlkArr[i], widthsOnly)) return false;
    return true;
}

bool CSesData::ResetBlockType() {
    m_nRoadType = GetBlockType(m_LeftBlkArr);
    m_nSymmetric = CheckSymmetric(true) ? 1 : 0;
    return true;
}

bool CSesData::GetFaceNode(int index, CNodeUnit& mid, CNodeUnit& end, bool& twoWay, bool left) const {
    const CBlkDataArray& boards = Side(left);
    if (boards.GetSize() == 0 || index < 0 || index >= boards.GetSize()) return false;
    double x = 0;
    double z = 0;
    for (int j = 0; j <= index; ++j) {
        const CBlkData& b = boards[j];
        const double w = b.m_dWidth;
        twoWay = b.m_bTwoWay;
        if (b.m_bTwoWay) {
            mid.m_dDist = x + w / 2;
            mid.m_dHigh = z + (w / 2) * b.m_dCrossSlope * kSesPercent;
            mid.m_dHighAfter = mid.m_dHigh;
            mid.m_bCurb = false;
            end.m_dDist = x + w;
            end.m_dHigh = z;
        } else {
            end.m_dDist = x + w;
            end.m_dHigh = z + w * b.m_dCrossSlope * kSesPercent;
        }
        end.m_dHighAfter = end.m_dHigh + b.m_dCurbHeight;
        end.m_bCurb = b.m_dCurbHeight != 0;
        x = end.m_dDist;
        z = end.m_dHighAfter;
    }
    return true;
}

bool CSesData::GetBaseNode(int index, CNodeUnit& mid, CNodeUnit& end, bool& twoWay, bool left) const {
    const CBlkDataArray& boards = Side(left);
    if (!GetFaceNode(index, mid, end, twoWay, left)) return false;
    const CBlkData& b = boards[index];
    const double t = b.m_dThick;
    if (twoWay) {
        mid.m_dHigh -= t;
        mid.m_dHighAfter = mid.m_dHigh;
        mid.m_bCurb = false;
    }
    if (index == boards.GetSize() - 1) {
        end.m_dHigh -= t;
        end.m_dHighAfter = end.m_dHigh + b.m_dCurbHeight;
        return true;
    }
    const CBlkData& next = boards[index + 1];
    const double e = b.m_dCurbWidth;
    end.m_dDist += e;
    end.m_dHigh = end.m_dHigh - t + e * b.m_dCrossSlope * kSesPercent;
    end.m_dHighAfter = end.m_dHighAfter - next.m_dThick + e * next.m_dCrossSlope * kSesPercent;
    if (std::fabs(end.m_dHigh - end.m_dHighAfter) > kBaseStepTol) end.m_bCurb = true;
    return true;
}

void CSesData::AddNodePoints(const AcGePoint2d& origin, AcArray<AcGePoint2d>& points, bool left,
                             double xScale, double yScale, bool downward, bool base) const {
    const double d = left ? -1.0 : 1.0;
    const double v = downward ? -1.0 : 1.0;
    auto point = [&](double u, double z) {
        return AcGePoint2d(origin.x + d * u * xScale, origin.y + v * z * yScale);
    };
    for (int i = 0; i < Side(left).GetSize(); ++i) {
        CNodeUnit mid;
        CNodeUnit end;
        bool twoWay = false;
        const bool ok =
            base ? GetBaseNode(i, mid, end, twoWay, left) : GetFaceNode(i, mid, end, twoWay, left);
        if (!ok) return;
        if (twoWay) points.append(point(mid.m_dDist, mid.m_dHigh));
        points.append(point(end.m_dDist, end.m_dHigh));
        if (end.m_bCurb) points.append(point(end.m_dDist, end.m_dHighAfter));
    }
}

void CSesData::GetFacePtArr(const AcGePoint2d& origin, AcArray<AcGePoint2d>& points, bool left, double xScale,
                            double yScale, bool downward) const {
    points.append(origin);
    AddNodePoints(origin, points, left, xScale, yScale, downward, false);
}

void CSesData::GetBasePtArr(const AcGePoint2d& origin, AcArray<AcGePoint2d>& points, bool left, double xScale,
                            double yScale, bool downward) const {
    const CBlkDataArray& boards = Side(left);
    if (boards.GetSize() == 0) return;
    const double v = downward ? -1.0 : 1.0;
    points.append(AcGePoint2d(origin.x, origin.y - v * boards[0].m_dThick * yScale));
    AddNodePoints(origin, points, left, xScale, yScale, downward, true);
}

void CSesData::GetKcdExtendPtArr(const AcGePoint2d& origin, AcArray<AcGePoint2d>& points, bool left,
                                 double xScale, double yScale) const {
    const CBlkDataArray& boards = Side(left);
    if (boards.GetSize() < 2 || boards[0].m_nType != kGreenBelt || !IsLane(boards[1].m_nType)) return;
    AcArray<AcGePoint2d> face;
    face.append(origin);
    const double d = left ? -1.0 : 1.0;
    auto point = [&](double u, double z) {
        return AcGePoint2d(origin.x + d * u * xScale, origin.y + z * yScale);
    };
    CNodeUnit mid, end;
    bool twoWay = false;
    if (!GetFaceNode(0, mid, end, twoWay, left)) return;
    if (twoWay) face.append(point(mid.m_dDist, mid.m_dHigh));
    face.append(point(end.m_dDist, end.m_dHigh));
    if (end.m_bCurb) face.append(point(end.m_dDist, end.m_dHighAfter));
    // The lane's first surface point and the point before it.
    if (!GetFaceNode(1, mid, end, twoWay, left)) return;
    const AcGePoint2d start = face[face.length() - 1];
    const AcGePoint2d next = twoWay ? point(mid.m_dDist, mid.m_dHigh) : point(end.m_dDist, end.m_dHigh);
    if (start.isEqualTo(next, AcGeContext::gTol)) return;
    const AcGeLine2d lane(start, next);
    const AcGeLine2d axis(origin, AcGeVector2d::kYAxis);
    AcGePoint2d meet;
    if (!lane.intersectWith(axis, meet, AcGeContext::gTol)) return;
    points.append(meet);
    points.append(start);
}

bool CSesData::GetTfDmDim(CArray<CTfDmDim, const CTfDmDim&>& dims, const AcGePoint3d& base,
                          double scale) const {
    const AcGeVector3d x = AcGeVector3d::kXAxis;
    CArray<CTfDmDim, const CTfDmDim&> leftDims;
    double c = 0;
    for (int i = 0; i < m_LeftBlkArr.GetSize(); ++i) {
        const CBlkData& b = m_LeftBlkArr[i];
        const double after = c + std::fabs(b.m_dWidth) * scale;
        CTfDmDim dim;
        dim.m_ptFirst = base - x * after;
        dim.m_ptSecond = base - x * c;
        dim.m_strName = b.GetStrBkType();
        dim.m_bTwoWay = b.m_bTwoWay;
        dim.m_dWidth = b.m_dWidth;
        dim.m_dSlope = b.m_dCrossSlope;
        leftDims.Add(dim);
        c = after;
    }
    for (int i = static_cast<int>(leftDims.GetSize()) - 1; i >= 0; --i)
        dims.Add(leftDims[i]);
    c = 0;
    for (int i = 0; i < m_RightBlkArr.GetSize(); ++i) {
        const CBlkData& b = m_RightBlkArr[i];
        const double after = c + std::fabs(b.m_dWidth) * scale;
        CTfDmDim dim;
        dim.m_ptFirst = base + x * c;
        dim.m_ptSecond = base + x * after;
        dim.m_strName = b.GetStrBkType();
        dim.m_bTwoWay = b.m_bTwoWay;
        dim.m_dWidth = b.m_dWidth;
        dim.m_dSlope = -b.m_dCrossSlope;
        dims.Add(dim);
        c = after;
    }
    return true;
}

bool CSesData::checkSes(const CBrokenChain* chains) const {
    CString stake;
    if (chains != nullptr)
        stake = DL::SetBCStakePrec(chains->GetBCStake(m_dStake, false), -1, false);
    else
        stake.Format(L"%.3f", m_dStake);
    auto fail = [](const CString& text) {
        KV::MsgOk(nullptr, text);
        return false;
    };
    CString text;
    if (m_LeftBlkArr.GetSize() == 0) {
        text.Format(L"数据错误，%s桩号的左侧无数据!", stake.GetString());
        return fail(text);
    }
    if (m_RightBlkArr.GetSize() == 0) {
        text.Format(L"数据错误，%s桩号的右侧无数据!", stake.GetString());
        return fail(text);
    }
    for (const bool left : {true, false}) {
        const CBlkDataArray& boards = Side(left);
        const wchar_t* sideName = left ? L"左" : L"右";
        for (int i = 0; i < boards.GetSize(); ++i) {
            const CBlkData& b = boards[i];
            if (!b.m_bTwoWay) continue;
            if (i == 0) {
                text.Format(L"数据错误，%s桩号的%s侧第一个板块不能为双坡!", stake.GetString(), sideName);
                return fail(text);
            }
            if (b.m_nType != kFastLane && b.m_nType != kGreenBelt) {
                text.Format(L"数据错误，除快车道和绿化带外其他板块类型不能为双坡(%s桩号的%s侧第%d个板块)!",
                            stake.GetString(), sideName, i + 1);
                return fail(text);
            }
            if (b.m_nType == kFastLane && b.m_dCrossSlope < 0) {
                text.Format(L"数据错误，快车道为双坡时坡值不能为负(%s桩号的%s侧第%d个板块)!",
                            stake.GetString(), sideName, i + 1);
                return fail(text);
            }
        }
    }
    return true;
}

void CSesData::DefalutBlk_btKcd(const CBlkDataArray& boards, CBlkData& board) {
    for (int i = 0; i < boards.GetSize(); ++i)
        if (boards[i].m_nType == kFastLane) {
            board = boards[i];
            return;
        }
    board = CBlkData();
    board.m_nType = kFastLane;
    board.SetAsDefault();
}

bool CSesData::IgnoreOneSide(bool left, bool centralToLane) {
    CBlkDataArray& boards = Side(left);
    if (boards.GetSize() == 0) return false;
    CBlkData reference;
    DefalutBlk_btKcd(boards, reference);
    if (centralToLane && boards[0].m_nType == kGreenBelt) boards[0].m_nType = kFastLane;
    for (int i = 1; i < boards.GetSize();) {
        if (boards[i].m_nType == kGreenBelt || (IsLane(boards[i].m_nType) && IsLane(boards[i - 1].m_nType))) {
            boards[i - 1].m_dWidth += boards[i].m_dWidth;
            boards.RemoveAt(i);
            continue;
        }
        ++i;
    }
    for (int i = 0; i < boards.GetSize(); ++i)
        if (boards[i].m_nType == kFastLane) boards[i].SetAsOther(reference);
    return true;
}

bool CSesData::IgnoreGreenBelt(bool centralToLane) {
    IgnoreOneSide(true, centralToLane);
    IgnoreOneSide(false, centralToLane);
    return true;
}

unsigned short CSesData::TypeColor(int type) {
    static const unsigned short kColors[] = {5, 4, 3, 8, 9, 68};
    return type >= kFastLane && type <= kSlope ? kColors[type - 1] : 0;
}

CString CSesData::TypeStr(int type) {
    static const wchar_t* const kLetters[] = {L"K", L"M", L"L", L"R", L"J", L"P"};
    return type >= kFastLane && type <= kSlope ? CString(kLetters[type - 1]) : CString();
}

bool CSesData::TestData(const CRoadStake* /*road*/, double /*unused*/) const {
    DebugPrintf(L"\nSection at %.3f: left %d boards, widening %d, symmetric %d, road kind %d", m_dStake,
                static_cast<int>(m_LeftBlkArr.GetSize()), m_nLeftBroadenType, m_nSymmetric, m_nRoadType);
    for (const bool left : {true, false}) {
        const CBlkDataArray& boards = Side(left);
        if (!left)
            DebugPrintf(L"\n right %d boards, widening %d", static_cast<int>(boards.GetSize()),
                        m_nRightBroadenType);
        for (int i = 0; i < boards.GetSize(); ++i)
            DebugPrintf(L"\n  %d %s width %.3f thick %.3f slope %.3f", i,
                        TypeStr(boards[i].m_nType).GetString(), boards[i].m_dWidth, boards[i].m_dThick,
                        boards[i].m_dCrossSlope);
    }
    DebugPrintf(L"\n");
    return true;
}

} // namespace HDM
