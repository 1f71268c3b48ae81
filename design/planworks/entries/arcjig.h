// The free arc of the road drawing: from a start point the caller has (the
// end of the previous piece), by a second point and an end point, by a
// centre and then an end point, an included angle or a chord, or by an end
// point and then a centre, an included angle, a start direction or a
// radius, with the arc shown while the cursor moves; on a normal end the
// arc is added to the drawing.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbents.h"
#include "db/dbid.h"
#include "ed/jig.h"
#include "ge/point3d.h"

class AcGiWorldDraw;

// The arc shown during the drag: the three-point arc through its points.
class ArxAcDbArc : public AcDbEntity {
public:
    ArxAcDbArc() = default;
    bool worldDraw(AcGiWorldDraw* mode) override;

    AcGePoint3d m_first;
    AcGePoint3d m_middle;
    AcGePoint3d m_last;
};

class ArxArcJig : public AcEdJig {
public:
    // The ways of giving the arc and the options after the first point.
    enum Way { kThreePoints = 0, kCentreFirst = 1, kEndFirst = 2 };
    enum Option {
        kNoOption = 0,
        kEndAfterCentre = 1,
        kAngleAfterCentre = 2,
        kChordAfterCentre = 3,
        kCentreAfterEnd = 4,
        kAngleAfterEnd = 5,
        kDirectionAfterEnd = 6,
        kRadiusAfterEnd = 7,
    };

    ArxArcJig();
    ~ArxArcJig() override;

    // Asks for the arc from the start point and drags it; true when an arc
    // was added to the drawing (its last entity). A cancel, another answer
    // than the prompts take, a chord longer than the diameter or an
    // included angle of 0 add nothing.
    bool DragArc(const AcGePoint3d& start);

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;
    // The arc of the values: a host arc from centre, radius and angles,
    // added through append(); its id.
    virtual AcDbObjectId CreateArc();
    const AcGePoint3d& EndPoint() const { return m_end; }

    ArxAcDbArc* m_pPreview = nullptr;
    AcDbArc* m_pResult = nullptr;
    AcGePoint3d m_centre, m_start, m_end, m_second;
    double m_dRadius = 0.0;
    double m_dStartAngle = 0.0, m_dEndAngle = 0.0;
    double m_dIncluded = 0.0;
    double m_dChord = 0.0;
    double m_dTangent = 0.0;
    int m_nWay = kThreePoints;
    int m_nOption = kNoOption;
    int m_nPhase = 1;

private:
    // The sampler's answer for a value: no change when it equals the last
    // one acquired for that value.
    template <class Value> DragStatus Sampled(DragStatus status, const Value& value, Value& last);
    void PreviewThroughAngles();

    AcGePoint3d m_lastEnd, m_lastCentre;
    double m_dLastIncluded = 0.0, m_dLastChord = 0.0, m_dLastTangent = 0.0, m_dLastRadius = 0.0;
};

#pragma GCC visibility pop
