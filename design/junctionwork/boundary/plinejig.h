// The polyline drawing jig: a lightweight polyline of line and arc segments
// drawn interactively with the options of the host's own polyline command.
// The polyline is in model space from its start point on and grows segment
// by segment; the rubber band between the last committed point and the
// cursor belongs to the jig and never enters the drawing.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ed/jig.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

class AcDbPolyline;

namespace junctionwork {

class ARXPline : public AcEdJig {
public:
    ARXPline();
    ~ARXPline() override;

    // Runs the jig: 1 when it ended by Enter (or Close), else 0.
    int Draw();
    // The committed polyline (null when no start point was given).
    AcDbObjectId GetPolylineId() const { return m_idPline; }
    // The committed polyline's vertex count when the jig ended.
    int GetVertexCount() const { return m_nVertexCount; }

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

private:
    enum ArcState { kTangent = 0, kAngle = 1, kCentre = 2, kDirection = 3, kRadius = 4, kSecond = 5 };

    void SetModePrompt();
    const wchar_t* CurrentKeywords() const;
    bool TypedChordState() const;
    // The direction in which the committed polyline's last segment ends
    // (0 before its first segment), in 0..2π.
    double EndTangent() const;
    // Computes the bulge and end point for cursor c; false: no change.
    bool SampleSegment(const AcGePoint3d& cursor);
    void ArcSegment(const AcGePoint2d& f, const AcGePoint2d& c, double& bulge, AcGePoint2d& end);
    void DropMovingVertex();
    // Appends the moving vertex to the committed polyline (false: the
    // committed polyline cannot be opened).
    bool CommitSegment();
    // The typed or default chord direction in the two chord states.
    bool CommitAtChordAngle(double angle);
    // Options; false when the jig ends.
    bool LineOption(const wchar_t* option, int& result);
    bool ArcOption(const wchar_t* option, int& result);
    bool CloseOption(int& result);
    void WidthOption(bool half);
    void UndoOption();
    bool LengthOption();
    bool AskIncludedAngle();
    bool OpenCommitted(AcDbPolyline*& pline);

    AcGePoint3d m_BasePoint;
    AcGePoint3d m_LastPoint;
    AcDbPolyline* m_pRubber = nullptr;
    [[maybe_unused]] AcDbPolyline* m_pPline = nullptr;
    int m_nMoving = 0;
    double m_dNewBulge = 0;
    double m_dAngleBulge = 0;
    double m_dStartWidth = 0;
    double m_dEndWidth = 0;
    int m_nArcState = 0;
    bool m_bArcMode = false;
    bool m_bValid = true;
    AcGePoint2d m_ptSecond;
    bool m_bCentre = false;
    bool m_bRadius = false;
    bool m_bAngleGiven = false;
    bool m_bLength = false;
    double m_dRadius = 0;
    double m_dDirection = 0;
    AcGePoint2d m_ptCentre;
    int m_nVertexCount = 0;
    AcDbObjectId m_idPline;
    int m_nColor = 0;
    bool m_bHaveSample = false;
};

} // namespace junctionwork

#pragma GCC visibility pop
