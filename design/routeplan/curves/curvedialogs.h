// What the curve-unit, spiral and S/C commands hand to the curve design
// dialogs, and where they find them: each dialog class registers a factory
// under its class name ("CJbDlg", "CTxDlg", "CTxFqxDlg", "CFiveUnitCurveDlg",
// "CZHDlg", "CYYLDlg", "CYYSCDlg", "CYYCDlg", "CTraverSCDlg") and the S/C
// picks under "CTraverSCPicker". A command whose dialog is not registered
// says so and ends without drawing.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/traversepick.h"

#include "roadcore/curves/curvedata.h"

#include "mfc/collections.h"

#include <functional>
#include <map>
#include <memory>

class CWnd;

// The inputs of a curve-unit design dialog; after DoModal the working curve
// holds the designed unit, its elements drawn.
class CurveUnitDialog {
public:
    virtual ~CurveUnitDialog() = default;
    virtual INT_PTR DoModal() = 0;

    SELTYPE m_selType = SEL_NONE;
    CStringArray m_stakeApps;       // the stake applications the picks met
    ads_name m_line1 = {0, 0};      // first traverse line
    ads_name m_arc = {0, 0};        // picked arc or common tangent
    ads_name m_line2 = {0, 0};      // second traverse line
    int m_jdIndex = -1;             // the curve's IP among the road's curves
    HhQx::CQxData m_curve;          // the working curve
    HhQx::CQxData m_drawnCurve;     // the starting curve when the command drew it
    double m_deflectionDeg = 0;     // basic and convex curves
    std::map<int, CString> m_texts; // edit-box control → parameter text
};

// The inputs of a spiral design between a line and a circle (first id the
// line) or between two circles.
class SpiralDesignDialog {
public:
    virtual ~SpiralDesignDialog() = default;
    virtual INT_PTR DoModal() = 0;

    AcDbObjectId m_firstId, m_secondId;
    double m_R = 0, m_R1 = 0, m_R2 = 0;
    AcGePoint3d m_lineStart, m_lineEnd; // the line in its own direction
    AcGePoint3d m_centre1, m_centre2;   // the circle's centre is m_centre1 for a line
    std::map<int, CString> m_texts;
};

// The picks of an S/C pair: three lines (first, second, common tangent) or
// two designed units that join on a common tangent.
class TraverSCPicks {
public:
    virtual ~TraverSCPicks() = default;
    virtual bool Select() = 0;
    // The first design of one corner curve from line A to line B.
    virtual bool CalcInitCurve(AcDbObjectId lineA, AcDbObjectId lineB, const AcGePoint3d& pointA,
                               const AcGePoint3d& pointB, const AcGePoint3d& ip, HhQx::CQxData& curve) = 0;

    AcDbObjectId m_firstLine, m_secondLine, m_tangentLine;
    AcGePoint3d m_pick1, m_pick2, m_middle; // picks on the lines and the tangent's middle
    AcGePoint3d m_jd1, m_jd2;               // the two corners
    bool m_existing = false;                // a designed pair was picked
    HhQx::CQxData m_unit1, m_unit2;         // its two curves
};

// The inputs of the S/C pair dialog; after OK its curves are the pair.
class TraverSCDialog {
public:
    virtual ~TraverSCDialog() = default;
    virtual INT_PTR DoModal() = 0;

    AcDbObjectId m_firstLine, m_secondLine, m_tangentLine;
    HhQx::CQxData m_curve1, m_curve2;
    bool m_liveCheck = false; // the real-time plan standards check
    int m_grade = -1;
    int m_speed = -1;
    CString m_roadName;
};

using CurveUnitDialogFactory = std::function<std::unique_ptr<CurveUnitDialog>(CWnd* parent)>;
using SpiralDialogFactory = std::function<std::unique_ptr<SpiralDesignDialog>(CWnd* parent)>;
using TraverSCDialogFactory = std::function<std::unique_ptr<TraverSCDialog>()>;
using TraverSCPicksFactory = std::function<std::unique_ptr<TraverSCPicks>()>;

// An empty factory takes the registration back.
void RegisterCurveUnitDialog(const CString& dialogClass, CurveUnitDialogFactory factory);
void RegisterSpiralDialog(const CString& dialogClass, SpiralDialogFactory factory);
void RegisterTraverSCDialog(TraverSCDialogFactory factory);
void RegisterTraverSCPicks(TraverSCPicksFactory factory);

// Null when the class is not registered.
std::unique_ptr<CurveUnitDialog> CreateCurveUnitDialog(const CString& dialogClass, CWnd* parent);
std::unique_ptr<SpiralDesignDialog> CreateSpiralDialog(const CString& dialogClass, CWnd* parent);
std::unique_ptr<TraverSCDialog> CreateTraverSCDialog();
std::unique_ptr<TraverSCPicks> CreateTraverSCPicks();

// The dialogs of this module (the basic and the convex curve, the traverse
// part's S/C dialog and picks), registered at load and taken back at unload;
// defined by the module's shell (shell/builtindialogs.cpp), which sees every
// part.
void RegisterBuiltInCurveDialogs();
void UnregisterBuiltInCurveDialogs();

#pragma GCC visibility pop
