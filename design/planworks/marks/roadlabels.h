// Labels across a road's width at a point of its centre line, on
// "pp-dl-bz": the border-line legend (CRoadBorderLineDim, `planworks_dim_
// borderline`: a dot on each board edge of one side and the names of the
// lines, set in CDimRoadBorderLineDlg) and the board names (CRoadwayDim,
// `DimRoadway`: a dot at each board and the boards' kind names).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/roadrecords.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/propgrid.h"

namespace planworks {

// (planworks_dim_borderline) and (DimRoadway).
int DimBorderLineFn();
int DimRoadwayFn();

// The legend texts of one side's boards (letters K motor lane, M non-motor
// lane, L green belt, R sidewalk, from the centre line outwards), each the
// setting of its key (`settings` in the order of kBorderLineKeys); empty
// texts left out.
void BorderLineTexts(const CStringArray& codes, const CString (&settings)[10], CStringArray& texts);
// The board letter of a road-library board type (1 to 4; others "K").
CString BorderBoardCode(int type);
// The kind name of a board record of the side (index from the centre line).
CString BoardKindName(int kind, int index);
// The rotation of label texts on a road of direction h: turned half round
// when they would read right to left.
double LabelTextDirection(double h);

class CRoadBorderLineDim {
public:
    void SetRoad(AcDbObjectId road) { m_road = road; }
    void Prepare();
    // The two prompts and the legend; true when one was drawn.
    bool LabelOnce();
    // One legend at the centre-line point for the label point.
    bool DrawLegend(const AcGePoint3d& centre, const AcGePoint3d& label);
    void GetLineNames(const CStringArray& codes, CStringArray& texts) const;

    AcDbObjectId m_road;
    CString m_layer = L"pp-dl-bz";
    CString m_settingsFile;
    double m_dTextHeight = 2.5;
    double m_dScale = 1.0;

private:
    CArray<SptIdEpt, SptIdEpt&> m_chain;
};

class CRoadwayDim {
public:
    void Prepare();
    int Run();
    int DrawNames(const AcGePoint3d& centre, const AcGePoint3d& label);
    static void GetBoardNames(const CArray<BkEnt, BkEnt&>& boards, CStringArray& names,
                              CArray<double, double>& widths);

    AcDbObjectId m_road;
    CString m_layer = L"pp-dl-bz";
    double m_dTextHeight = 2.5;
    double m_dScale = 1.0;
    CString m_previousLayer;
};

// The settings of the legend: ten texts and the dot radius.
class CDimRoadBorderLineDlg : public CAcUiDialog {
public:
    enum { IDD = 1077, IDC_FRAME = 1269, IDC_GRID = 1003 };

    explicit CDimRoadBorderLineDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CString m_texts[10];
    double m_dDotRadius = 0.25;
    CXTPPropertyGrid m_grid;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT OnGridNotify(WPARAM code, LPARAM item);

    DECLARE_MESSAGE_MAP()
};

// The keys of the ten legend texts in their order, and of the dot radius.
extern const wchar_t* const kBorderLineKeys[10];
inline constexpr const wchar_t* kBorderLineSection = L"道路边线标注";
inline constexpr const wchar_t* kBorderDotKey = L"圆点半径";

} // namespace planworks

#pragma GCC visibility pop
