// Area measurement (mjjs): boundaries traced point by point ("H"), found
// around a picked point or in selected objects by drafting's "kv_bpoly"
// (Enter, "X"); each area may be labelled "面积:…平方米" at a picked point,
// the running total is printed after each, and the total may be labelled
// at the end. "blipmode" and "cmdecho" are 0 while it runs and come back.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ed/jig.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

class AcDbPolyline;
class AcDbText;

namespace cutfill {

class CMjjs : public AcEdJig {
public:
    CMjjs();
    ~CMjjs() override;

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    // The command loop.
    void run();
    // One boundary from `start` (false: its first drag gave no point and it
    // was dropped), or one label of `m_area`.
    bool measure(const AcGePoint3d& start);
    void label();
    // A boundary "kv_bpoly" made: measured and labelled when the user takes
    // it, erased either way.
    void accept_boundary(const ads_name boundary);

    double area() const { return m_area; }
    double total() const { return m_total; }

private:
    void startText();
    void freeText();

    std::vector<AcGePoint3d> m_vertices;
    AcGePoint3d m_base;
    AcGePoint3d m_current;
    AcDbObjectId m_polyline;
    double m_area = 0;
    double m_total = 0;
    AcDbText* m_text = nullptr;
    bool m_labelMode = false;
    double m_viewSize = 0;
    double m_textHeight = 0;
    bool m_totalLabel = false;
    int m_precision = 3;
    CString m_labelText;
    bool m_haveSample = false;
};

} // namespace cutfill

#pragma GCC visibility pop
