// Auxiliary values of a curve: external distances, the IPs of the shifted
// middle line of a double IP, and the completion to three elements.
#include "roadcore/curves/curvedata.h"

#include "roadcore/curves/curveformulas.h"

#include "commonkit/strtools.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planegeom.h"

#include <cmath>

namespace HhQx {

namespace {

// How near the entry line's direction must be to the start direction for the
// first IP's deflection to limit the walk.
constexpr double kSameDirection = 1e-6;
// The start value of the nearest-vertex search.
constexpr double kFarAway = 999999999;

// The external distance of an arc of radius R between spirals Ls1 and Ls2 at
// the deflection alpha; 0 without a triangle (sin alpha zero).
double External(double R, double Ls1, double Ls2, double alpha) {
    const double s = std::sin(alpha);
    if (KV::IsDoubleEQ(s, 0)) return 0;
    const double a = R + Cal_HHQX_P(R, Ls1), b = R + Cal_HHQX_P(R, Ls2);
    return std::sqrt(a * a - 2 * a * b * std::cos(alpha) + b * b) / s - R;
}

// The unsigned angle between two directions, in [0, π].
double Between(double a, double b) {
    const double d = ge::normalizeAngle(a - b);
    return d > ge::kPi ? ge::kTwoPi - d : d;
}

} // namespace

bool CQxData::CalcCurveE(double& E1, double& E2) const {
    E1 = E2 = 0;
    double Ls[3] = {0, 0, 0}, Ra = 0, La = 0, Rb = 0, Lb = 0;
    int spirals = 0, arcs = 0;
    for (INT_PTR i = 0; i < m_qxdyArr.GetSize(); ++i) {
        const CQxdy& element = m_qxdyArr[i];
        if (element.nType == 2) {
            Ls[spirals < 2 ? spirals : 2] = element.L;
            ++spirals;
        } else if (element.nType == 1) {
            if (arcs == 0) {
                Ra = element.R1;
                La = element.L;
            } else {
                Rb = element.R1;
                Lb = element.L;
            }
            ++arcs;
        }
    }
    double alpha1 = 0, alpha2 = 0;
    if (nJdType == 1) {
        alpha1 = Ra > 0 ? ((Ls[0] + Ls[1]) / 2 + La) / Ra : 0;
        alpha2 = Rb > 0 ? ((Ls[1] + Ls[2]) / 2 + Lb) / Rb : 0;
    } else if (nJdType == 2) {
        alpha1 = dTurnAng1;
        alpha2 = dTurnAng2;
    }
    if (La > 0 && Ra > 0) E1 = External(Ra, Ls[0], Ls[1], alpha1);
    if (Lb > 0 && Rb > 0) E2 = External(Rb, Ls[1], Ls[2], alpha2);
    return true;
}

bool CQxData::CalTXFQXTangent(AcGePoint3d& IP1, AcGePoint3d& IP2) {
    // The middle line is P4P5: a double IP with its six traverse points.
    if (m_traversePts.length() < 6 || nJdType != 2) return false;
    const AcGePoint3dArray& P = m_traversePts;
    const AcGeVector3d m(P[4].x - P[5].x, P[4].y - P[5].y, 0);
    const double entry = ge::angleOf(P[1].x - P[0].x, P[1].y - P[0].y);
    const double tau = KV::IsDoubleEQ(entry, dAng0, kSameDirection) ? dTurnAng1 : dTurnAng2;

    // The first element after which the curve has turned by more than tau.
    INT_PTR found = -1;
    double direction = dAng0, turned = 0;
    for (INT_PTR i = 0; i < m_qxdyArr.GetSize(); ++i) {
        CQxdy& element = m_qxdyArr[i];
        const double end = element.CalcEndPt(element.spt, direction, k);
        turned += Between(end, direction);
        if (turned > tau) {
            found = i;
            break;
        }
        direction = end;
    }
    if (found < 0) return false; // no element passes the first IP's deflection

    const CQxdy& element = m_qxdyArr[found];
    AcGePoint3d touch;
    if (element.nType == 1) {
        AcDbObjectPointer<AcDbArc> arc(element.entId, AcDb::kForRead);
        if (arc.openStatus() != Acad::eOk) return false;
        const AcGePoint2d centre(arc->center().x, arc->center().y);
        const AcGeVector2d across(-m.y, m.x);
        double t[2];
        const int n = ge::intersectLineCircle(centre, across, centre, arc->radius(), ge::kCurveTol, t);
        bool on = false;
        for (int i = 0; i < n && !on; ++i) {
            const AcGePoint2d x = centre + across * t[i];
            if (ge::angleOnArc(ge::angleOf(x.x - centre.x, x.y - centre.y), arc->startAngle(),
                               arc->totalAngle(), ge::kParamTol)) {
                touch.set(x.x, x.y, arc->center().z);
                on = true;
            }
        }
        if (!on) return false;
    } else if (element.nType == 2) {
        AcDbObjectPointer<AcDbPolyline> polyline(element.entId, AcDb::kForRead);
        if (polyline.openStatus() != Acad::eOk) return false;
        const AcGeVector2d along = AcGeVector2d(m.x, m.y).normal();
        const AcGePoint2d base(P[5].x, P[5].y);
        double nearest = kFarAway;
        bool any = false;
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint3d vertex;
            polyline->getPointAt(i, vertex);
            const AcGeVector2d offset(vertex.x - base.x, vertex.y - base.y);
            const double distance = std::fabs(along.x * offset.y - along.y * offset.x);
            if (distance < nearest) {
                nearest = distance;
                touch = vertex;
                any = true;
            }
        }
        if (!any) return false;
    } else {
        return false;
    }
    if (!GetJd(P[0], P[1], touch + m, touch - m, IP1)) return false;
    return GetJd(P[2], P[3], touch + m, touch - m, IP2);
}

bool CQxData::MakeToThreeCell() {
    const INT_PTR count = m_qxdyArr.GetSize();
    auto spiral = [](int index, double from, double to) {
        CQxdy element;
        element.SetValue(index, 2, from, to, 0, Length);
        return element;
    };
    if (count == 1) {
        const double R = m_qxdyArr[0].R1;
        m_qxdyArr[0].nIndex = 2;
        m_qxdyArr.InsertAt(0, spiral(1, kInfiniteRadius, R));
        m_qxdyArr.Add(spiral(-2, R, kInfiniteRadius));
    } else if (count == 2 && m_qxdyArr[0].nType == 2) {
        m_qxdyArr.Add(spiral(-2, m_qxdyArr[1].R1, kInfiniteRadius));
    } else if (count == 2) {
        const double R = m_qxdyArr[0].R1;
        m_qxdyArr[0].nIndex = 2;
        m_qxdyArr[1].nIndex = -2;
        m_qxdyArr.InsertAt(0, spiral(1, kInfiniteRadius, R));
    }
    return true;
}

} // namespace HhQx
