// Dynamic grade pulling on the sketch's design line: a grade change point,
// or a new one put into a segment, dragged with the cursor under the
// design dialog's pulling mode (free, fixed length, fixed grade before or
// after the point, or through a reference point raised by a height
// difference), with the parameter form beside the cursor and the keyword
// "I" for typed values. CVSDesignLine::Drag runs one pull and takes its
// result over.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/sketch/designline.h"
#include "gradeworks/sketch/sketchmap.h"

#include "db/dbents.h"
#include "ed/jig.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

#include <functional>

class AcGiWorldDraw;
class CBrokenChain;

namespace gradeworks::sketch {

class CInputGCPParamDlg;

// What a pull needs of the design dialog: the road's chains for the stake
// texts (may be null) and the hint box the fill or cut goes to (may be
// empty).
struct PullGradeHooks {
    const CBrokenChain* chain = nullptr;
    std::function<void(const CString&)> showTip;
};

// The pull's preview, never added to a drawing: the segments from the
// previous and the next point to the current one (colour 4), from where the
// point started (colour 5), and the vertical curves of the point and its
// neighbours in the working data.
class CVSGradientDesignEnt : public AcDbEntity {
public:
    bool worldDraw(AcGiWorldDraw* mode) override;

    void SetStartPoint(const AcGePoint3d& point) { m_ptStart.set(point.x, point.y); }
    void SetCurrentPoint(const AcGePoint3d& point) { m_ptCur.set(point.x, point.y); }
    void SetPrevPoint(const AcGePoint3d& point) { m_ptPrev.set(point.x, point.y); }
    void SetNextPoint(const AcGePoint3d& point) { m_ptNext.set(point.x, point.y); }
    void SetBasePoint(const AcGePoint3d& point) { m_ptBase = point; }
    void SetGradeData(int index, const ZDM::CZdmSjgFile& data);
    void SetSketchParams(const SketchParam* params) { m_pSketchParams = params; }

private:
    // Point i's curve: verticals at its ends (from 10 above them to 15 below
    // the base) in one colour, the curve in another.
    void DrawCurve(int index, AcGiWorldDraw* mode, short verticalColour, short curveColour) const;

    AcGePoint2d m_ptStart;
    AcGePoint2d m_ptCur;
    AcGePoint2d m_ptPrev;
    AcGePoint2d m_ptNext;
    AcGePoint3d m_ptBase;
    ZDM::CZdmSjgFile m_sjgFile;
    int m_nIndex = -1;
    const SketchParam* m_pSketchParams = nullptr;
};

class CVSGradientDesign : public AcEdJig {
public:
    CVSGradientDesign() = default;
    ~CVSGradientDesign() override;
    CVSGradientDesign(const CVSGradientDesign&) = delete;
    CVSGradientDesign& operator=(const CVSGradientDesign&) = delete;

    void SetGradeFile(const ZDM::CZdmSjgFile& data) { m_sjgFile = data; }
    void SetSketchParams(const SketchParam& params) { m_sketchParams = params; }
    void SetDialogData(const CVSDialogData& data) { m_dlgData = data; }
    void SetDesignLine(CVSDesignLine* line) { m_pDesignLine = line; }
    void SetBasePoint(const AcGePoint3d& point) { m_ptBase = point; }
    void SetHooks(PullGradeHooks hooks) { m_hooks = std::move(hooks); }

    // One pull from the pick point; true when a point was given (or typed
    // after "I"): m_sjgWork holds the result and m_nIndex the point.
    bool Run(const AcGePoint3d& pick);

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

    // The position's point or segment and the three records; false (a
    // message box for the reference point mode) when nothing can be pulled.
    bool PrepareRun();
    // The pulling mode applied to a position: the host's no-change status
    // when the stake had to be clamped to a neighbour's, else 0.
    int ConstrainPoint(double& stake, double& elevation) const;
    // m_sjgWork rebuilt from m_sjgFile with the current point; `index` the
    // point's (a new one's after its insertion), the status line and the
    // four texts of the form.
    void ApplyCurrentPoint(int& index, CString& status, CString& preLength, CString& preGrade,
                           CString& nextLength, CString& nextGrade);

    ZDM::CZdmSjgFile m_sjgFile;
    ZDM::CZdmSjgFile m_sjgWork;
    int m_nIndex = -1;
    int m_nPrevIndex = -1;
    int m_nNextIndex = -1;
    GcpDrawRecord m_recPrev;
    GcpDrawRecord m_recCur;
    GcpDrawRecord m_recNext;
    AcGePoint3d m_ptCur;

private:
    // The stake and elevation of a drawing point.
    void PointToStakeElev(const AcGePoint3d& point, double& stake, double& elevation) const;
    // The modal form after "I": true when its values were taken.
    bool TypeValues();
    double MaxTypedRadius() const;
    CString StakeText(double stake) const;

    CVSGradientDesignEnt* m_pEnt = nullptr;
    CInputGCPParamDlg* m_pParamWnd = nullptr;
    AcGePoint3d m_ptBase;
    SketchParam m_sketchParams;
    CVSDialogData m_dlgData;
    CVSDesignLine* m_pDesignLine = nullptr;
    PullGradeHooks m_hooks;
    // The last cursor point taken; none before the first sample.
    AcGePoint3d m_ptLastSample;
    bool m_bSampled = false;
    // The last sample was clamped to a neighbour's stake: no update takes it
    // (the last valid state stays, also for a point given there).
    bool m_bClamped = false;
    // The working data has been built by an update.
    bool m_bUpdated = false;
};

} // namespace gradeworks::sketch

#pragma GCC visibility pop
