// The plan-curve band of the road design table drawn into a drawing
// stream: the curvature map's table form (one row a stake, running down the
// column) as one polyline on "PP-COM" and its texts at 0.8 of the text
// height in the drawing's current text style. With the stream switch on
// every entity goes to the stream (keeping its own traits) and is deleted,
// so nothing stays in the drawing (nothing is drawn without a stream);
// with it off every entity is added to the current space and its id
// appended.
//
// Each drawing halves the column width kept by the base (the band runs in
// the middle of the two curve sub-columns it is given).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvetools/curvaturemap.h"

#include <utility>
#include <vector>

class AcDbEntity;

namespace Tarvel {
class CStreamAcad;
}

namespace HhQx {

class CDrawCurveMapStream : public CDrawCurvatureMap {
public:
    CDrawCurveMapStream() = default;
    ~CDrawCurveMapStream() override;

    void SetStreamDraw(bool toStream) { m_toStream = toStream; }
    bool GetStreamDraw() const { return m_toStream; }
    void SetStream(Tarvel::CStreamAcad* stream) { m_stream = stream; }
    Tarvel::CStreamAcad* GetStream() const { return m_stream; }
    // The column width the band is laid out with now.
    double ColumnWidth() const { return m_dColumnWidth; }
    // The band's texts over the rows of these stakes, as it draws them (one
    // row a stake, top to bottom, ascending), each with the row its point
    // stands in; in the order drawn.
    std::vector<std::pair<int, CString>> RowTexts(const DoubleArray& stakes);

protected:
    bool DrawLJSJBCurvaMap(AcArray<AcDbObjectId>& ids) override;

private:
    // To the stream (then deleted) or into the current space.
    void Emit(AcDbEntity* entity, AcArray<AcDbObjectId>& ids) const;

    bool m_toStream = false;
    Tarvel::CStreamAcad* m_stream = nullptr;
};

} // namespace HhQx

#pragma GCC visibility pop
