// The plan-curve band of the road design table drawn into a drawing
// stream: the curvature map's table form (one row a stake, running down the
// column) as one polyline on "PP-COM" and its texts at 0.8 of the text
// height in the drawing's current text style. With stream drawing on and a
// stream given every entity goes to the stream (keeping its own traits);
// otherwise the band is added to the drawing as the curvature map does.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvetools/curvaturemap.h"

namespace Tarvel {
class CStreamAcad;
}

namespace HhQx {

class CDrawCurveMapStream : public CDrawCurvatureMap {
public:
    CDrawCurveMapStream() = default;
    ~CDrawCurveMapStream() override;

    void SetStreamDraw(bool toStream) { m_toStream = toStream; }
    void SetStream(Tarvel::CStreamAcad* stream) { m_stream = stream; }

protected:
    bool DrawLJSJBCurvaMap(AcArray<AcDbObjectId>& ids) override;

private:
    bool m_toStream = false;
    Tarvel::CStreamAcad* m_stream = nullptr;
};

} // namespace HhQx

#pragma GCC visibility pop
