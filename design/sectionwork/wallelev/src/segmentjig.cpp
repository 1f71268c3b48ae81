// The jig that lays out wall segments on the elevation sketch.
#include "sectionwork/wallelev/segmentjig.h"

#include "sectionwork/wallelev/limiandesign.h"

#include "roadobjects/dtqentity.h"
#include "roadobjects/dtqsketchentity.h"

#include "commonkit/message.h"

#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/point2d.h"

#include <cmath>

namespace {

// A fill wall's start this near the line's ends goes to the end.
constexpr double kJigEndSnap = 0.001;
// The preview of a start point: a wall of one metre, a cut wall with a
// quarter of it buried.
constexpr double kJigNominal = 1.0;
constexpr double kJigCutBuried = 0.25;

} // namespace

bool DtqVerticalOnLine(const AcGePoint3dArray& line, AcGePoint3d& point) {
    if (line.isEmpty()) return false;
    AcDbPolyline polyline(static_cast<unsigned int>(line.length()));
    for (int i = 0; i < line.length(); ++i)
        polyline.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(line[i].x, line[i].y));
    AcDbXline vertical;
    vertical.setBasePoint(AcGePoint3d(point.x, point.y, 0));
    vertical.setUnitDir(AcGeVector3d::kYAxis);
    AcGePoint3dArray met;
    if (polyline.intersectWith(&vertical, AcDb::kOnBothOperands, met) != Acad::eOk || met.isEmpty()) {
        // A line of one point meets the vertical only through that point.
        if (line.length() == 1 && line[0].x == point.x) {
            point = AcGePoint3d(line[0].x, line[0].y, point.z);
            return true;
        }
        return false;
    }
    point = AcGePoint3d(met[0].x, met[0].y, point.z);
    return true;
}

YxsDtqLiMianJig::YxsDtqLiMianJig(const CString& typeCode, int kind) : m_type(typeCode), m_kind(kind) {}

YxsDtqLiMianJig::~YxsDtqLiMianJig() {
    delete m_pending;
}

void YxsDtqLiMianJig::SetLine(const AcGePoint3dArray& points) {
    m_line.setLogicalLength(0);
    for (int i = 0; i < points.length(); ++i)
        m_line.append(AcGePoint3d(points[i].x, points[i].y, 0));
    if (!m_line.isEmpty()) {
        m_first = m_line[0];
        m_last = m_line[m_line.length() - 1];
    }
}

void YxsDtqLiMianJig::NewPending() {
    delete m_pending;
    m_pending = new KvYxsDtqLiMianEntity();
    m_pending->SetDtqType(m_type);
    m_pending->SetTwf(static_cast<Adesk::UInt16>(m_kind));
}

AcDbEntity* YxsDtqLiMianJig::entity() const {
    return m_pending;
}

AcGePoint3d YxsDtqLiMianJig::SnapStart(const AcGePoint3d& c) const {
    if (m_kind == 0) {
        if (c.x - m_first.x < kJigEndSnap) return m_first;
        if (c.x - m_last.x > -kJigEndSnap) return m_last;
    } else {
        if (m_first.x >= c.x) return m_first;
        if (m_last.x <= c.x) return m_last;
    }
    AcGePoint3d on = c;
    DtqVerticalOnLine(m_line, on);
    return on;
}

AcEdJig::DragStatus YxsDtqLiMianJig::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kDontUpdateLastPoint |
                                                        kNullResponseAccepted));
    AcGePoint3d c;
    const DragStatus status = acquirePoint(c);
    if (status >= kKW1) return status;
    if (m_haveCursor && c.isEqualTo(m_cursor)) return status == kNormal ? kNoChange : status;
    m_cursor = c;
    m_haveCursor = true;
    if (status != kNormal) return status;
    if (m_kind != 0 && m_kind != 1) return kCancel;
    CDtqLiMianSheJiDlg* window = g_pDtqLiMianSheJiDlg;
    if (m_mode == 0) {
        const AcGePoint3d snapped = SnapStart(c);
        if (window != nullptr && !window->FindFreeRange(snapped.x, m_gapMin, m_gapMax)) return kNoChange;
        m_start = snapped;
        m_haveStart = true;
    } else {
        if (!(m_start.x < c.x && m_gapMin <= c.x && c.x <= m_gapMax)) return kNoChange;
        AcGePoint3d on = c;
        if (DtqVerticalOnLine(m_line, on)) m_end = on;
    }
    if (window != nullptr) {
        const double start = window->SketchXToStake(m_start);
        window->ShowStakeRangeText(start, m_mode == 0 ? start : window->SketchXToStake(m_end));
    }
    return kNormal;
}

bool YxsDtqLiMianJig::update() {
    if (m_pending == nullptr || (m_kind != 0 && m_kind != 1)) return false;
    const double s = CDtqLiMianSheJiDlg::kExaggeration;
    const AcGeVector3d up = AcGeVector3d::kYAxis;
    const bool fill = m_kind == 0;
    if (m_mode == 0) {
        const double nominal = s * kJigNominal;
        m_pending->SetHn(1, 1, 1, 1, 1, 1);
        const double above = fill ? 0 : nominal * (1 - kJigCutBuried);
        const double below = fill ? nominal : nominal * kJigCutBuried;
        m_pending->SetVertex(m_start - below * up, m_start + above * up, m_start - below * up, m_start + above * up);
        if (!fill) {
            m_pending->SetStartMaiShen(kJigNominal * kJigCutBuried);
            m_pending->SetEndMaiShen(kJigNominal * kJigCutBuried);
        }
        return true;
    }
    double h = std::fabs(m_cursor.y - m_start.y) / s;
    double a = 0, b = 0, c = 0;
    // Without a fitting size the height stays the cursor's, the
    // construction lines as they were.
    if (g_pDtqLiMianSheJiDlg != nullptr && g_pDtqLiMianSheJiDlg->LookupWallHeights(m_type, h, a, b, c))
        m_pending->SetHn(a * s, b * s, c * s, a * s, b * s, c * s);
    if (fill) {
        m_pending->SetVertex(m_start - h * s * up, m_start, m_end - h * s * up, m_end);
    } else {
        const double above = (1 - kJigCutBuried) * h * s, below = kJigCutBuried * h * s;
        m_pending->SetVertex(m_start - below * up, m_start + above * up, m_end - below * up, m_end + above * up);
        m_pending->SetStartMaiShen(kJigCutBuried * h);
        m_pending->SetEndMaiShen(kJigCutBuried * h);
    }
    return true;
}

void YxsDtqLiMianJig::Run() {
    if (g_pDtqLiMianSheJiDlg == nullptr) return;
    bool first = true;
    for (;;) {
        NewPending();
        m_mode = 0;
        if (first) {
            // A start inside a segment is no start: the user points again.
            setDispPromptText(L"\n 输入开始点:");
            m_haveStart = false;
            DragStatus status = kNormal;
            do {
                m_haveCursor = false;
                status = drag();
            } while (status == kNormal && !m_haveStart);
            if (status != kNormal) break;
            first = false;
        } else {
            m_start = m_end;
            update();
        }
        m_end = m_start;
        m_mode = 1;
        // An end not right of the start places nothing: the user points again.
        setDispPromptText(L"\n 输入结束点:");
        DragStatus status = kNormal;
        do {
            m_haveCursor = false;
            status = drag();
        } while (status == kNormal && !(m_end.x > m_start.x));
        if (status != kNormal) break;
        const AcDbObjectId id = append();
        if (id.isNull()) break;
        m_pending = nullptr; // the drawing's now
        if (g_pDtqLiMianSheJiDlg == nullptr) break;
        g_pDtqLiMianSheJiDlg->AddSegmentFromEntity(id);
    }
    delete m_pending;
    m_pending = nullptr;
}

bool PlaceDtqLiMianSegments(const CString& typeCode, int kind, AcDbObjectId sketchId) {
    AcGePoint3dArray design, ground;
    {
        AcDbObjectPointer<KvDtqLiMianCaoTuEntity> sketch(sketchId, AcDb::kForRead);
        if (sketch.openStatus() != Acad::eOk) {
            KV::MsgOk(nullptr, L"读方式打开草图实体失败!");
            return false;
        }
        sketch->GetLine1(design);
        sketch->GetLine2(ground);
    }
    if (design.isEmpty() || ground.isEmpty()) return false;
    YxsDtqLiMianJig jig(typeCode, kind);
    jig.SetLine(design);
    jig.Run();
    return true;
}
