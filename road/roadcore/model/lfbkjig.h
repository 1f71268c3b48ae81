// Dragging a road-width transition (CDllfbk::dllfbk_1): the zone follows
// the cursor's stake along the road, the tip beside the cursor shows its
// stakes or length, and the transition is previewed as plain segments and
// arcs by the preview entity.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents.h"
#include "ed/jig.h"
#include "ge/point3d.h"

class CDllfbk;

// The preview: draws the record's preview segments and arcs (and empties
// both lists); no vertices of its own.
class CManyPLine : public AcDbPolyline {
public:
    explicit CManyPLine(CDllfbk* record = nullptr) : m_pDllfbk(record) {}
    ~CManyPLine() override;
    bool worldDraw(AcGiWorldDraw* wd) override;

    CDllfbk* m_pDllfbk = nullptr; // not owned
};

class CLfbkJig : public AcEdJig {
public:
    CLfbkJig();
    ~CLfbkJig() override;

    // Runs the drag on the record (kept by the caller), the tip following
    // the cursor; the tip is hidden when the drag ends.
    void DoDrag(CDllfbk* record);
    // Whether the drag ended with a picked point.
    bool Picked() const { return m_bPicked; }
    void SetMode(int mode) { m_nMode = mode; }

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    AcGePoint3d m_ptCur;
    int m_nMode = 1;
    CDllfbk* m_pDllfbk = nullptr; // not owned
    CManyPLine* m_pEntity = nullptr;
    AcGePoint3d m_ptBase;
    bool m_bCancel = false;

private:
    // The last distinct point this jig acquired (none before its first).
    AcGePoint3d m_ptLast;
    bool m_bHaveLast = false;
    bool m_bPicked = false;
};

#pragma GCC visibility pop
