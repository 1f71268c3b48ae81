// AcGeDwgIO: files geometry entities through a DWG filer.
//
// The filer is a template parameter so that the geometry library does not
// depend on the database: any class with the read/write members used below
// (the database's AcDbDwgFiler) works, and the result is the filer's status
// type (the first status that is not 0 stops the sequence). The layout is
// this library's own and stays stable:
//   AcGeLineSeg2d/3d  start point, end point
//   AcGeCircArc2d     centre, radius, start angle, end angle, reference
//                     vector, clockwise flag
//   AcGeCircArc3d     centre, normal, reference vector, radius, start angle,
//                     end angle
#pragma once
#pragma GCC visibility push(default)

#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"

class AcGeDwgIO {
public:
    template <class Filer> static auto outFields(Filer* filer, const AcGeLineSeg2d& ent) {
        auto es = filer->writePoint2d(ent.startPoint());
        return failed(es) ? es : filer->writePoint2d(ent.endPoint());
    }
    template <class Filer> static auto inFields(Filer* filer, AcGeLineSeg2d& ent) {
        AcGePoint2d s, e;
        auto es = filer->readPoint2d(&s);
        if (!failed(es)) es = filer->readPoint2d(&e);
        if (!failed(es)) ent.set(s, e);
        return es;
    }
    template <class Filer> static auto outFields(Filer* filer, const AcGeLineSeg3d& ent) {
        auto es = filer->writePoint3d(ent.startPoint());
        return failed(es) ? es : filer->writePoint3d(ent.endPoint());
    }
    template <class Filer> static auto inFields(Filer* filer, AcGeLineSeg3d& ent) {
        AcGePoint3d s, e;
        auto es = filer->readPoint3d(&s);
        if (!failed(es)) es = filer->readPoint3d(&e);
        if (!failed(es)) ent.set(s, e);
        return es;
    }
    template <class Filer> static auto outFields(Filer* filer, const AcGeCircArc2d& ent) {
        auto es = filer->writePoint2d(ent.center());
        if (!failed(es)) es = filer->writeDouble(ent.radius());
        if (!failed(es)) es = filer->writeDouble(ent.startAng());
        if (!failed(es)) es = filer->writeDouble(ent.endAng());
        if (!failed(es)) es = filer->writeVector2d(ent.refVec());
        if (!failed(es)) es = filer->writeBool(ent.isClockWise());
        return es;
    }
    template <class Filer> static auto inFields(Filer* filer, AcGeCircArc2d& ent) {
        AcGePoint2d c;
        double r = 0, s = 0, e = 0;
        AcGeVector2d ref;
        bool cw = false;
        auto es = filer->readPoint2d(&c);
        if (!failed(es)) es = filer->readDouble(&r);
        if (!failed(es)) es = filer->readDouble(&s);
        if (!failed(es)) es = filer->readDouble(&e);
        if (!failed(es)) es = filer->readVector2d(&ref);
        if (!failed(es)) es = filer->readBool(&cw);
        if (!failed(es)) ent.set(c, r, s, e, ref, cw);
        return es;
    }
    template <class Filer> static auto outFields(Filer* filer, const AcGeCircArc3d& ent) {
        auto es = filer->writePoint3d(ent.center());
        if (!failed(es)) es = filer->writeVector3d(ent.normal());
        if (!failed(es)) es = filer->writeVector3d(ent.refVec());
        if (!failed(es)) es = filer->writeDouble(ent.radius());
        if (!failed(es)) es = filer->writeDouble(ent.startAng());
        if (!failed(es)) es = filer->writeDouble(ent.endAng());
        return es;
    }
    template <class Filer> static auto inFields(Filer* filer, AcGeCircArc3d& ent) {
        AcGePoint3d c;
        AcGeVector3d n, ref;
        double r = 0, s = 0, e = 0;
        auto es = filer->readPoint3d(&c);
        if (!failed(es)) es = filer->readVector3d(&n);
        if (!failed(es)) es = filer->readVector3d(&ref);
        if (!failed(es)) es = filer->readDouble(&r);
        if (!failed(es)) es = filer->readDouble(&s);
        if (!failed(es)) es = filer->readDouble(&e);
        if (!failed(es)) ent.set(c, n, ref, r, s, e);
        return es;
    }

private:
    template <class Status> static bool failed(Status es) { return static_cast<long>(es) != 0; }
};

#pragma GCC visibility pop
