// Break-line symbols on the plan: a straight stroke with a zigzag in its
// middle, showing that a road or a line goes on beyond the drawn part.
// `planworks_breakline` draws one across a whole road at a picked point of
// its centre line (automatic mode: A the zigzag's length, B how far the
// stroke runs past the outer edges, from CBreakLineDlg), or along one line
// or polyline, which is cut open where the symbol sits (line mode).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/slide.h"
#include "roadstore/superedit.h"

#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "hostui/acui.h"

namespace planworks {

// (planworks_breakline): arguments ignored; no value.
int BreakLineFn();

// The six vertices of the symbol across a road: from the centre point p0
// along the unit vector d towards the first side's outer edge (offset o1),
// the zigzag of length a about p0, the stroke b past either outer edge
// (offset o2 on the other side).
AcGePoint3dArray RoadBreakSymbol(const AcGePoint3d& p0, const AcGeVector3d& d, double o1, double o2, double a,
                                 double b);
// The four vertices of the symbol along a line at p in its direction d
// (unit), of length l: from p + d l/2 back to p - d l/2, the corners l/3 to
// either side.
AcGePoint3dArray LineBreakSymbol(const AcGePoint3d& p, const AcGeVector3d& d, double l);

// The automatic mode's dialog: A and B, kept between runs.
class CBreakLineDlg : public CAcUiDialog {
public:
    enum { IDD = 1011, IDC_SLIDE = 1001, IDC_A = 1054, IDC_B = 1055 };

    explicit CBreakLineDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    double m_dA = 5.0;
    double m_dB = 10.0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSuperEdit m_editA;
    CSuperEdit m_editB;
    CSlide m_slide;
};

} // namespace planworks

#pragma GCC visibility pop
