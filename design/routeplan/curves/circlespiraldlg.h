// CCircleSpiralDlg: what the four small spiral dialogs share (a spiral from
// a line to a circle, an egg spiral between nested circles, the C and S
// pairs between circles apart). The command hands over the picked line and
// circles; each "设计" erases the spirals drawn last, draws and tags the new
// ones on "AXIS" and gives the host window back while the dialog stays open;
// "退出" trims the picked circles (and line) to the last design and closes.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/numedit.h"

#include "roadcore/curves/curvedata.h"

#include "ui/dialog.h"

#include <map>

class CCircleSpiralDlg : public CDialog {
public:
    enum { IDC_CLOCKWISE = 1067, IDC_ANTICLOCKWISE = 1068, IDC_A = 1120, IDC_LS = 1122 };

    CCircleSpiralDlg(UINT templateId, CWnd* parent);
    ~CCircleSpiralDlg() override;

    // The picks. The line (only for the line-to-circle spiral) in its own
    // direction; circle 1 is the line's circle there.
    AcDbObjectId m_lineId, m_circle1Id, m_circle2Id;
    AcGePoint3d m_lineStart, m_lineEnd, m_centre1, m_centre2;
    double m_R1 = 0, m_R2 = 0;
    // The picked values as shown ("%.5f"), by control.
    std::map<int, CString> m_texts;

    HhQx::CQxData m_curve;                 // the elements drawn last
    AcDbObjectId m_spiral1Id, m_spiral2Id; // the spiral at circle 1 and at circle 2
    bool m_direction = false;              // false "顺时针", true "逆时针"

    // The picked values written as the command writes them.
    virtual void FillPickedTexts() = 0;

    void OnClockwise() { m_direction = false; }
    void OnAnticlockwise() { m_direction = true; }
    // "设计": solves and draws; the dialog stays open.
    void OnOK() override;
    // "退出": trims the picks to the last design, then closes.
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Solves and draws (the controls read); false when refused, the drawing
    // as it was.
    virtual bool Design() = 0;

    // The value written by a printf format ("%.5f"), as the boxes show it.
    static CString Fixed(const wchar_t* format, double value);
    // The read-only boxes of the picked values.
    void AddPickedBox(int id) { m_pickedBoxes[id]; }
    // Erases every element of the last design still in the drawing and
    // empties the working curve.
    void EraseDesign();
    // Draws the record on "AXIS", tags it with a new curve application and
    // appends its elements to the working curve; the first element's entity.
    AcDbObjectId DrawAndTag(HhQx::CQxData& record);

private:
    std::map<int, CNumEdit> m_pickedBoxes;

    DECLARE_MESSAGE_MAP()
};

// The straight end of the spirals drawn here.
inline constexpr double kSpiralStraightRadius = 1e8;
// Tolerance and most steps of the spiral length solvers.
inline constexpr double kSpiralSolveTol = 0.001;
inline constexpr int kSpiralSolveSteps = 1000;
// How far the inner points of a spiral's record lie from its ends.
inline constexpr double kSpiralStub = 0.01;

#pragma GCC visibility pop
