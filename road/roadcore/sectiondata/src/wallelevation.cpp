// Retaining-wall elevation results and their file.
#include "roadcore/sectiondata/wallelevation.h"

#include "roadcore/frame/drawsettings.h"

#include "roadobjects/dtqentity.h"
#include "roadobjects/dtqsketchentity.h"

#include "base/atomicfile.h"
#include "base/pathmap.h"
#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "db/dbents.h"
#include "drafting/entcreate.h"
#include "mfc/archive.h"
#include "mfc/file.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace Dtq {

IMPLEMENT_SERIAL(CAxisCurve, CObject, 1)
IMPLEMENT_SERIAL(CAxisCurveGroup, CObject, 1)
IMPLEMENT_SERIAL(CCaoTuData, CObject, 1)
IMPLEMENT_SERIAL(CLiMianData, CObject, 1)
IMPLEMENT_SERIAL(CLiMianResult, CObject, 1)

namespace {

constexpr int kFileVersion = 100;
constexpr const wchar_t* kOpenError = L"打开挡土墙立面数据文件错误!";
// The least bytes one stored item takes: a plan pair, a triple, a stake,
// a segment without joints and walls (its stakes and the joint count).
constexpr ULONGLONG kPairBytes = 16, kTripleBytes = 24, kStakeBytes = 8, kSegmentBytes = 20;

void StorePoints(CArchive& ar, const AcGePoint3dArray& points) {
    ar << static_cast<int>(points.length());
    for (const AcGePoint3d& p : points)
        ar << p.x << p.y << p.z;
}

void LoadPoints(CArchive& ar, AcGePoint3dArray& points) {
    const int n = ar.ReadIntCount(kTripleBytes);
    points.setLogicalLength(0);
    for (int i = 0; i < n; ++i) {
        AcGePoint3d p;
        ar >> p.x >> p.y >> p.z;
        points.append(p);
    }
}

void StorePoints(CArchive& ar, const AcGePoint2dArray& points) {
    ar << static_cast<int>(points.length());
    for (const AcGePoint2d& p : points)
        ar << p.x << p.y;
}

void LoadPoints(CArchive& ar, AcGePoint2dArray& points) {
    const int n = ar.ReadIntCount(kPairBytes);
    points.setLogicalLength(0);
    for (int i = 0; i < n; ++i) {
        AcGePoint2d p;
        ar >> p.x >> p.y;
        points.append(p);
    }
}

bool SameStake(double a, double b) {
    return std::fabs(a - b) < DL::GetDoublePrec(-1);
}

// Both sides as stored. False for a file that exists but does not read
// (cannot be opened, another version, damaged); a missing file reads as two
// empty sides.
bool LoadBoth(const CString& path, CLiMianResult& left, CLiMianResult& right, bool& missing) {
    missing = !KV::IsExist(path);
    if (missing) return false;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) return false;
    CLiMianResult l, r;
    try {
        CArchive ar(&file, CArchive::load);
        int version = 0;
        ar >> version;
        if (version != kFileVersion) return false;
        l.Serialize(ar);
        r.Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    left = l;
    right = r;
    return true;
}

// Where the vertical at x first meets the polyline through the points.
bool VerticalMeets(const AcGePoint3dArray& line, double x, AcGePoint3d& at) {
    for (int i = 0; i + 1 < line.length(); ++i) {
        const AcGePoint3d& a = line[i];
        const AcGePoint3d& b = line[i + 1];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        const double t = a.x == b.x ? 0.0 : (x - a.x) / (b.x - a.x);
        at = AcGePoint3d(x, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
        return true;
    }
    return false;
}

// One side of a segment: bottom and top from where the design line meets
// the vertical, and the wall's height and embedment.
void PlaceSide(const AcGePoint3dArray& design, double x, const CDtq& wall, double scale, AcGePoint3d& bottom,
               AcGePoint3d& top) {
    AcGePoint3d at;
    if (VerticalMeets(design, x, at)) bottom = top = at;
    const double height = scale * wall.m_size.h / 1000;
    if (wall.m_bFill) {
        bottom.y -= height;
        return;
    }
    const double embedment = scale * wall.GetMaiShen();
    if (wall.m_size.h / 1000 > wall.GetMaiShen()) {
        bottom.y -= embedment;
        top.y += height - embedment;
    } else {
        bottom.y -= height;
    }
}

} // namespace

CAxisCurve::CAxisCurve(const CAxisCurve& other) : CObject() {
    *this = other;
}

CAxisCurve& CAxisCurve::operator=(const CAxisCurve& other) {
    m_nType = other.m_nType;
    m_ptArr = other.m_ptArr;
    return *this;
}

void CAxisCurve::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nType;
        StorePoints(ar, m_ptArr);
        return;
    }
    ar >> m_nType;
    LoadPoints(ar, m_ptArr);
}

void CAxisCurve::PrintData() const {
    DebugPrintf(L"\n 类型 = %d, 点数 = %d", m_nType, m_ptArr.length());
    for (const AcGePoint2d& p : m_ptArr)
        DebugPrintf(L"\n   %.3f, %.3f", p.x, p.y);
}

CAxisCurveGroup::CAxisCurveGroup(const CAxisCurveGroup& other) : CObject() {
    *this = other;
}

CAxisCurveGroup& CAxisCurveGroup::operator=(const CAxisCurveGroup& other) {
    m_group.Copy(other.m_group);
    return *this;
}

void CAxisCurveGroup::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_group.GetSize());
        for (INT_PTR i = 0; i < m_group.GetSize(); ++i)
            m_group[i].Serialize(ar);
        return;
    }
    // A piece takes at least its kind and its point count.
    const int n = ar.ReadIntCount(8);
    m_group.SetSize(n);
    for (int i = 0; i < n; ++i)
        m_group[i].Serialize(ar);
}

void CAxisCurveGroup::Draw() {
    auto* line = new AcDbPolyline();
    unsigned n = 0;
    for (INT_PTR i = 0; i < m_group.GetSize(); ++i)
        for (const AcGePoint2d& p : m_group[i].m_ptArr)
            line->addVertexAt(n++, p);
    if (n == 0) {
        delete line;
        return;
    }
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) {
        delete line;
        return;
    }
    line->close();
}

void CAxisCurveGroup::PrintData() const {
    DebugPrintf(L"\n 中心线数据 --- start");
    DebugPrintf(L"\n 类型: 0 直线, 1 圆弧, 2 多段线, -1 无效");
    for (INT_PTR i = 0; i < m_group.GetSize(); ++i)
        m_group[i].PrintData();
}

CCaoTuData::CCaoTuData(const CCaoTuData& other) : CObject() {
    *this = other;
}

CCaoTuData& CCaoTuData::operator=(const CCaoTuData& other) {
    m_lTopRuleH = other.m_lTopRuleH;
    m_lBottomRuleH = other.m_lBottomRuleH;
    m_dSZh = other.m_dSZh;
    m_dEZh = other.m_dEZh;
    m_arrLine1 = other.m_arrLine1;
    m_arrLine2 = other.m_arrLine2;
    return *this;
}

void CCaoTuData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_lTopRuleH << m_lBottomRuleH << m_dSZh << m_dEZh;
        StorePoints(ar, m_arrLine1);
        StorePoints(ar, m_arrLine2);
        return;
    }
    ar >> m_lTopRuleH >> m_lBottomRuleH >> m_dSZh >> m_dEZh;
    LoadPoints(ar, m_arrLine1);
    LoadPoints(ar, m_arrLine2);
}

void CCaoTuData::PrintData() const {
    DebugPrintf(L"\n 草图: 标尺 %ld - %ld, 桩号 %.3f - %.3f, 设计线 %d 点, 地面线 %d 点", m_lBottomRuleH,
                m_lTopRuleH, m_dSZh, m_dEZh, m_arrLine1.length(), m_arrLine2.length());
}

CLiMianData::CLiMianData(const CLiMianData& other) : CObject() {
    *this = other;
}

CLiMianData& CLiMianData::operator=(const CLiMianData& other) {
    m_dSZh = other.m_dSZh;
    m_dEZh = other.m_dEZh;
    m_StartDtq = other.m_StartDtq;
    m_EndDtq = other.m_EndDtq;
    m_arrSSFZh.Copy(other.m_arrSSFZh);
    m_idLiMian = other.m_idLiMian;
    m_idCaoTu = other.m_idCaoTu;
    return *this;
}

void CLiMianData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dSZh << m_dEZh << static_cast<int>(m_arrSSFZh.GetSize());
        for (INT_PTR i = 0; i < m_arrSSFZh.GetSize(); ++i)
            ar << m_arrSSFZh[i];
        m_StartDtq.Serialize(ar);
        m_EndDtq.Serialize(ar);
        return;
    }
    ar >> m_dSZh >> m_dEZh;
    const int n = ar.ReadIntCount(kStakeBytes);
    m_arrSSFZh.RemoveAll();
    for (int i = 0; i < n; ++i) {
        double stake = 0;
        ar >> stake;
        m_arrSSFZh.Add(stake);
    }
    m_StartDtq.Serialize(ar);
    m_EndDtq.Serialize(ar);
}

bool CLiMianData::UpDataFromID(AcDbObjectId idLiMian) {
    AcDbObjectPointer<KvDtqLiMianCaoTuEntity> sketch(m_idCaoTu, AcDb::kForRead);
    if (sketch.openStatus() != Acad::eOk) return false;
    AcDbObjectPointer<KvYxsDtqLiMianEntity> segment(idLiMian, AcDb::kForRead);
    if (segment.openStatus() != Acad::eOk) return false;
    const AcGePoint3d base = sketch->GetBasePt();
    const double baseStake = sketch->GetBaseZh(), endStake = sketch->GetEndZh();
    const double start = segment->GetVertex(KvYxsDtqLiMianEntity::kStartBottom).x - base.x + baseStake;
    const double end = segment->GetVertex(KvYxsDtqLiMianEntity::kEndBottom).x - base.x + baseStake;
    const double precision = DL::GetDoublePrec(-1);
    if (end <= start || start < baseStake - precision || end > endStake + precision) return false;

    m_dSZh = start;
    m_dEZh = end;
    const bool onDesignLine = segment->GetTwf() == 0;
    const CString name = segment->GetDtqName();
    double hStart = 0, hEnd = 0;
    segment->GetH(hStart, hEnd);
    for (CDtq* wall : {&m_StartDtq, &m_EndDtq}) {
        wall->m_bFill = onDesignLine;
        wall->m_strName = name;
        wall->m_nType = TypeChange(name);
    }
    m_StartDtq.m_size.h = hStart * 1000;
    m_EndDtq.m_size.h = hEnd * 1000;
    m_StartDtq.SetMaiShen(segment->GetStartMaiShen());
    m_EndDtq.SetMaiShen(segment->GetEndMaiShen());
    return true;
}

void CLiMianData::GetVertex(double scale, AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                            AcGePoint3d& p4) const {
    AcDbObjectPointer<KvDtqLiMianCaoTuEntity> sketch(m_idCaoTu, AcDb::kForRead);
    if (sketch.openStatus() != Acad::eOk) {
        KV::MsgOk(nullptr, L"读方式打开草图实体失败!");
        return;
    }
    const AcGePoint3d base = sketch->GetBasePt();
    const double baseStake = sketch->GetBaseZh();
    AcGePoint3dArray design, natural;
    sketch->GetLine1(design);
    sketch->GetLine2(natural);
    if (design.isEmpty() || natural.isEmpty()) return;
    PlaceSide(design, m_dSZh - baseStake + base.x, m_StartDtq, scale, p1, p2);
    PlaceSide(design, m_dEZh - baseStake + base.x, m_EndDtq, scale, p3, p4);
}

void CLiMianData::GetHn(double scale, double& s1, double& s2, double& s3, double& e1, double& e2,
                        double& e3) const {
    m_StartDtq.Geth(s1, s2, s3);
    m_EndDtq.Geth(e1, e2, e3);
    s1 *= scale;
    s2 *= scale;
    s3 *= scale;
    e1 *= scale;
    e2 *= scale;
    e3 *= scale;
}

void CLiMianData::InitSSFZhArr(double spacing) {
    m_arrSSFZh.RemoveAll();
    if (!(spacing > 0)) return;
    // Joints by count from the start, so that rounding does not drift.
    for (int k = 1;; ++k) {
        const double stake = m_dSZh + k * spacing;
        if (stake > m_dEZh) break;
        m_arrSSFZh.Add(stake);
    }
}

void CLiMianData::PrintData() const {
    DebugPrintf(L"\n 墙段: %.3f - %.3f, 伸缩缝 %d 处", m_dSZh, m_dEZh,
                static_cast<int>(m_arrSSFZh.GetSize()));
    m_StartDtq.PrintDtq();
    m_EndDtq.PrintDtq();
}

CLiMianResult::CLiMianResult(const CLiMianResult& other) : CObject() {
    *this = other;
}

CLiMianResult& CLiMianResult::operator=(const CLiMianResult& other) {
    m_arrZhDist = other.m_arrZhDist;
    m_CaoTu = other.m_CaoTu;
    m_arrLiMian.Copy(other.m_arrLiMian);
    m_bDesigned = other.m_bDesigned;
    return *this;
}

void CLiMianResult::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_bDesigned;
        m_CaoTu.Serialize(ar);
        StorePoints(ar, m_arrZhDist);
        ar << static_cast<int>(m_arrLiMian.GetSize());
        for (INT_PTR i = 0; i < m_arrLiMian.GetSize(); ++i)
            m_arrLiMian[i].Serialize(ar);
        return;
    }
    ar >> m_bDesigned;
    m_CaoTu.Serialize(ar);
    LoadPoints(ar, m_arrZhDist);
    const int n = ar.ReadIntCount(kSegmentBytes);
    m_arrLiMian.RemoveAll();
    for (int i = 0; i < n; ++i) {
        CLiMianData segment;
        segment.Serialize(ar);
        m_arrLiMian.Add(segment);
    }
}

void CLiMianResult::SortLiMianData() {
    std::vector<CLiMianData> segments;
    segments.reserve(static_cast<std::size_t>(m_arrLiMian.GetSize()));
    for (INT_PTR i = 0; i < m_arrLiMian.GetSize(); ++i)
        segments.push_back(m_arrLiMian[i]);
    std::stable_sort(segments.begin(), segments.end(),
                     [](const CLiMianData& a, const CLiMianData& b) { return a.m_dSZh < b.m_dSZh; });
    for (std::size_t i = 0; i < segments.size(); ++i)
        m_arrLiMian[static_cast<INT_PTR>(i)] = segments[i];
}

void CLiMianResult::InitSSFZhArr(double spacing) {
    if (!(spacing > 0)) return;
    std::vector<INT_PTR> order;
    for (INT_PTR i = 0; i < m_arrLiMian.GetSize(); ++i)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [this](INT_PTR a, INT_PTR b) {
        return m_arrLiMian[a].m_dSZh < m_arrLiMian[b].m_dSZh;
    });
    std::size_t first = 0;
    while (first < order.size()) {
        // One wall: the segments from `first` up to `last` follow on.
        std::size_t last = first;
        while (last + 1 < order.size() &&
               SameStake(m_arrLiMian[order[last]].m_dEZh, m_arrLiMian[order[last + 1]].m_dSZh))
            ++last;
        const double start = m_arrLiMian[order[first]].m_dSZh;
        const double end = m_arrLiMian[order[last]].m_dEZh;
        std::vector<double> joints;
        // By count from the wall's start, so that rounding does not drift.
        for (int k = 1;; ++k) {
            const double stake = start + k * spacing;
            if (stake > end) break;
            joints.push_back(stake);
        }
        for (std::size_t i = first + 1; i <= last; ++i) {
            const CLiMianData& s = m_arrLiMian[order[i]];
            // Heights are whole millimetres.
            if (std::lround(s.m_StartDtq.m_size.h) != std::lround(s.m_EndDtq.m_size.h)) joints.push_back(s.m_dSZh);
        }
        std::sort(joints.begin(), joints.end());
        for (std::size_t i = first; i <= last; ++i) {
            CLiMianData& s = m_arrLiMian[order[i]];
            if (!s.m_arrSSFZh.IsEmpty()) continue;
            for (std::size_t k = 0; k < joints.size(); ++k) {
                const double stake = joints[k];
                if (k > 0 && SameStake(stake, joints[k - 1])) continue;
                const bool after = stake > s.m_dSZh && !SameStake(stake, s.m_dSZh);
                const bool upToEnd = stake < s.m_dEZh || SameStake(stake, s.m_dEZh);
                if (after && upToEnd) s.m_arrSSFZh.Add(stake);
            }
        }
        first = last + 1;
    }
}

bool CLiMianResult::GetDtq(double stake, CDtq& wall) const {
    if (m_bDesigned == 0) return false;
    for (INT_PTR i = 0; i < m_arrLiMian.GetSize(); ++i) {
        const CLiMianData& s = m_arrLiMian[i];
        if (SameStake(stake, s.m_dSZh)) {
            wall = s.m_StartDtq;
            return true;
        }
        if (SameStake(stake, s.m_dEZh)) {
            wall = s.m_EndDtq;
            return true;
        }
        if (stake > s.m_dSZh && stake < s.m_dEZh) {
            const double t = (stake - s.m_dSZh) / (s.m_dEZh - s.m_dSZh);
            wall = s.m_EndDtq;
            wall.m_size.h = s.m_StartDtq.m_size.h + (s.m_EndDtq.m_size.h - s.m_StartDtq.m_size.h) * t;
            return true;
        }
    }
    return false;
}

void CLiMianResult::PrintData() const {
    DebugPrintf(L"\n 挡土墙立面: 已设计 %d, 距离 %d 点, 墙段 %d", m_bDesigned, m_arrZhDist.length(),
                static_cast<int>(m_arrLiMian.GetSize()));
    m_CaoTu.PrintData();
    for (INT_PTR i = 0; i < m_arrLiMian.GetSize(); ++i)
        m_arrLiMian[i].PrintData();
}

bool ReadDtqLiMianFile(const CString& path, CLiMianResult& result, bool left, bool showMessage) {
    CLiMianResult l, r;
    bool missing = false;
    if (!LoadBoth(path, l, r, missing)) {
        if (showMessage) KV::MsgOk(nullptr, kOpenError);
        return false;
    }
    result = left ? l : r;
    return true;
}

bool WriteDtqLiMianFile(const CString& path, CLiMianResult& result, bool left, bool clearOther) {
    if (path.IsEmpty()) return false;
    CLiMianResult l, r;
    bool missing = false;
    // A file that is there but does not read holds the other side: keep it.
    if (!LoadBoth(path, l, r, missing) && !missing) return false;
    CLiMianResult& other = left ? r : l;
    if (clearOther) other.m_arrLiMian.RemoveAll();
    (left ? l : r) = result;
    CMemFile mem;
    try {
        CArchive ar(&mem, CArchive::store);
        ar << kFileVersion;
        l.Serialize(ar);
        r.Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(mem.GetData()),
                                 static_cast<std::size_t>(mem.GetLength()));
    return platform::ReplaceFileContents(platform::MapPath(path.GetString()), bytes);
}

} // namespace Dtq
