// Placing one free sheet view frame by hand: CCivilDbViewFrameJig makes the
// frame (CIVIL_VIEW_FRAME) at a first corner and keeps its position, paper
// size, direction, attachment and scale up to date while the other corner
// is dragged or the options are changed (B attachment, D typed size, R
// rotation, S plot scale). The caller takes the frame and appends it. The
// attachment, scale, rotation and typed sizes are kept for the next
// placement while the module is loaded.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/viewframe.h"

#include "ed/jig.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "mfc/cstring.h"

namespace planworks {

// What a new placement starts from; the prompts change it.
struct ViewFramePlacement {
    int attachment = 7;       // 1 to 9
    double scale = 1000;      // plot scale denominator
    double rotation = 0;      // radians
    double paperLength = 0;   // the typed length, along the direction
    double paperWidth = 0;    // the typed width, across it
};

class CCivilDbViewFrameJig : public AcEdJig {
public:
    explicit CCivilDbViewFrameJig(const wchar_t* message);
    ~CCivilDbViewFrameJig() override;

    // Runs the placement; true with a frame. A cancelled placement frees
    // the frame it had made.
    bool PlaceFrame();
    // The frame placed (the caller's to append or free); null without one.
    Tarvel::CCivilDbViewFrame* GetViewFrame() const { return m_pFrame; }
    // True when the last dragged corner was not up and right of the first
    // one in the frame's axes: the frame is then rebuilt from the lower-left
    // corner of the dragged rectangle.
    bool NeedsRebuild() const { return m_bRebuild; }
    AcGePoint3d GetLowerLeftCorner() const { return m_ptLowerLeft; }
    AcGePoint3d GetFirstCorner() const { return m_ptBase; }
    AcGeVector3d GetDirection() const { return m_vDirection; }
    int GetAttachment() const { return m_nAttachment; }
    double GetScale() const { return m_dScale; }
    // Paper sizes along and across the direction (signed while dragging).
    double GetPaperWidth() const { return m_dWidth; }
    double GetPaperHeight() const { return m_dHeight; }

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    // The settings shared by the placements of this process.
    static ViewFramePlacement& Shared();

private:
    void ComputePosition();
    void PromptAttachment();
    bool PromptSize();
    void PromptRotation();
    void PromptScale();

    AcGeVector3d m_vDirection;
    double m_dScale = 1000;
    double m_dWidth = 0;
    double m_dHeight = 0;
    int m_nAttachment = 7;
    Tarvel::CCivilDbViewFrame* m_pFrame = nullptr;
    bool m_bSizeFixed = false;
    bool m_bRebuild = false;
    bool m_hasCursor = false;
    AcGePoint3d m_ptCursor;
    AcGePoint3d m_ptBase;
    AcGePoint3d m_ptPosition;
    AcGePoint3d m_ptLowerLeft;
    CString m_strMessage;
};

} // namespace planworks

#pragma GCC visibility pop
