// The drag of a benching's end point on a drawn cross-section: at every
// horizontal movement of the cursor the benching line from the fixed start
// point to the cursor's projection onto the ground line (wtjdlg.h) is
// rebuilt and shown; a click keeps the line of the last position.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/benching/wtjdlg.h"

#include "ed/jig.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"

class AcDbPolyline;

class AcEdWTJJig : public AcEdJig {
public:
    // Mode 0 treads of the horizontal step, any other risers of the vertical
    // step (drawing units); the ground line and the dialog stay the
    // caller's.
    AcEdWTJJig(const AcGePoint3d& start, int mode, double horizontalStep, double verticalStep,
               const AcDbPolyline* ground, CWTJDlg* dialog);
    ~AcEdWTJJig() override;

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    // Runs the drag ("\n指定挖台阶终点:"): the cancelled flag 0 after a picked
    // point, 1 after anything else (Esc, Enter, other input).
    void doIt();
    int Cancelled() const { return m_cancelled; }
    // The stair points of the last successful update.
    const AcGePoint3dArray& ResultPoints() const { return m_result; }

private:
    AcGePoint3dArray m_result;
    int m_cancelled = 0;
    double m_horizontalStep = 0;
    double m_verticalStep = 0;
    int m_mode = 0;
    AcGePoint3d m_start, m_current, m_end;
    const AcDbPolyline* m_ground = nullptr;
    AcDbPolyline* m_preview = nullptr;
    [[maybe_unused]] CWTJDlg* m_dialog = nullptr;
    // The x of the last sample of this drag.
    bool m_hasLastX = false;
    double m_lastX = 0;
};

#pragma GCC visibility pop
