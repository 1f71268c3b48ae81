// The automatic board division dialog ("自动板块划分", resource 206): the six
// division methods with a slide and a tip for each, and the three lengths
// of the roundabout method; and the two drags of the board division: a
// circle whose radius the user drags and a line slid sideways to show a
// division range.
#pragma once
#pragma GCC visibility push(default)

#include "makerlibs/slidebutton.h"

#include "db/dbents.h"
#include "ed/jig.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "hostui/acui.h"
#include "ui/controls.h"

namespace junctionwork {

// The methods in the list's order.
enum BoardMethod : int {
    kBoardMethodOne = 0,
    kBoardMethodTwo = 1,
    kBoardMethodThree = 2,
    kBoardGridPartition = 3,
    kBoardGridAll = 4,
    kBoardRing = 5,
};

class CAutoBkHfDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CAutoBkHfDlg)
public:
    enum {
        IDD = 206,
        IDC_SLIDE = 205,
        IDC_TIP = 206,
        IDC_WIDTH = 207,
        IDC_INNER = 208,
        IDC_LONGEST = 209,
        IDC_METHODS = 1018,
        IDC_WIDTH_LABEL = 1020,
        IDC_INNER_LABEL = 1021,
        IDC_LONGEST_LABEL = 1022,
    };
    static constexpr const wchar_t* kDialogKey = L"KvJck:AutoBkHfDlg";

    explicit CAutoBkHfDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The slide of the method (0 to 5) under the installation.
    static CString SlidePath(int method);

    double m_dL = 4.0;    // inner ring board length
    double m_dLMax = 6.0; // longest board length
    double m_dW = 3.0;    // board width
    int m_nCurSel = -1;   // the chosen method, none at first

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelChange();
    void ShowFor(int method);
    DECLARE_MESSAGE_MAP()

    Tarvel::CSlideButton m_slide;
    CListBox m_methods;
};

// A circle that is drawn and never stored.
class AsdkCircle : public AcDbCircle {
public:
    AsdkCircle(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius)
        : AcDbCircle(centre, normal, radius) {}
};

class CircleJig : public AcEdJig {
public:
    CircleJig(const AcGePoint3d& centre, const AcGeVector3d& normal);
    ~CircleJig() override;
    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    double m_radius = 0;
    bool m_sampled = false;

private:
    AsdkCircle* m_circle;
    AcGePoint3d m_centre;
    AcGeVector3d m_normal;
    double m_last = 0;
};

class LineJig : public AcEdJig {
public:
    LineJig(const AcGePoint3d& base, double halfLength, const AcGeVector3d& direction);
    ~LineJig() override;
    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    AcGePoint3d m_point;

private:
    AcGeVector3d m_offset;
    AcGePoint3d m_base;
    AcGeVector3d m_across;
    AcDbLine* m_line;
    AcGePoint3d m_last;
    bool m_sampled = false;
};

// The radius the user drags about the centre (current UCS); a negative
// value when the drag ended before any radius was given.
double InputCircleRadius(const AcGePoint3d& centre);
// The line through the base point along the direction (half length each
// way) slid sideways: true with the picked point moved onto the line across
// the direction through the base point when the drag ended on a point.
bool InputDivisionLine(const AcGePoint3d& base, double halfLength, const AcGeVector3d& direction,
                       AcGePoint3d& point);

} // namespace junctionwork

#pragma GCC visibility pop
