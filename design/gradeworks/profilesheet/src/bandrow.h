// What the band drawers share: the geometry of one band row along the
// segment's stakes, its number format, and its tagged lines and texts.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadcore/frame/texts.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace gradeworks {

// A band value v with `digits` decimals; without zero padding trailing
// zeros and then the point are removed (at most four decimals stay). A value
// that shows as zero shows without a sign.
CString BandNumber(double value, int digits, bool zeroPad);

// One row: its top-left corner at the segment's first stake s0, its height
// in drawing units, kx drawing units a metre of stake.
struct BandRowGeometry {
    AcGePoint3d topLeft;
    double height = 0;
    double s0 = 0;
    double kx = 0;

    double X(double stake) const { return topLeft.x + (stake - s0) * kx; }
    double Top() const { return topLeft.y; }
    double Middle() const { return topLeft.y - height / 2; }
    double Bottom() const { return topLeft.y - height; }
    AcGePoint3d TopAt(double stake) const { return AcGePoint3d(X(stake), Top(), 0); }
    AcGePoint3d MiddleAt(double stake) const { return AcGePoint3d(X(stake), Middle(), 0); }
    AcGePoint3d BottomAt(double stake) const { return AcGePoint3d(X(stake), Bottom(), 0); }
};

// The row that starts at `origin`; `origin` moves to its bottom-left corner.
BandRowGeometry TakeBandRow(const CZdmDraw& job, double rowHeight, double s0, AcGePoint3d& origin);

// Paper millimetres between a stake's line and its label (the dispatcher's
// text offset).
inline constexpr double kBandTextOffsetMm = 1.0;

// One stake's labels in a per-stake row: the main one and, when not empty,
// a second one (a value in brackets).
struct RowLabel {
    double stake = 0;
    CString main;
    CString second;
};

// Lines and texts of one band, each tagged with the band's code.
class BandPen {
public:
    static constexpr unsigned short kByLayerColour = 256;
    BandPen(const CZdmDraw& job, short tag) : m_job(job), m_tag(tag) {}
    // A line on the current layer.
    void Line(const AcGePoint3d& from, const AcGePoint3d& to) const;
    // A line on the layer (the band line layer unless named), whatever layer
    // is current, in the colour index (256 by layer).
    void LineOnLayer(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer = kBandLineLayer,
                         unsigned short colour = kByLayerColour) const;
    // A text of the band's height on the layer (the band text layer unless
    // named).
    AcDbObjectId Text(const wchar_t* text, const AcGePoint3d& at, DL::Justify justify, double rotation,
                      const wchar_t* layer = kBandTextLayer) const;
    // A text of the band's height on the band text layer, middle-centred at
    // height y of its row along [lo, hi] (drawing x): at `preferred` where it
    // fits, moved into the room where it stands out, drawn narrower where it
    // is wider than the room; nothing drawn (false) where it would be
    // narrower than half its width.
    bool TextBetween(const CString& text, double preferred, double y, double lo, double hi) const;
    // The row's bottom line from s0 to sn (and on by the job's band end
    // reach at sn).
    void BottomLine(const BandRowGeometry& row, double sn) const;
    // The right end of the row's bottom line: at sn, moved right by the
    // job's band end reach there.
    AcGePoint3d BottomEnd(const BandRowGeometry& row, double sn) const;
    // A stake's upright labels: the main one left of the stake, the second
    // (when not empty) right of it; with the band's vertical lines the main
    // one moves left by the text offset and the stake's line is drawn after
    // the labels, or before them with `lineFirst`.
    void StakeLabels(const BandRowGeometry& row, double stake, const CString& main, const CString& second,
                     double textOffset, bool lineFirst = false) const;
    // The labels of a per-stake row (in stake order) on the sides the job's
    // plan of the segment gives (the row's own plan outside a band table):
    // a main label on its side of the line, a second one on the other side,
    // else beyond the main one, else (no room either way) left out; the
    // line of a stake whose labels are left out is not drawn, but for the
    // row's ends. `sn` is the row's right end.
    void RowLabels(const BandRowGeometry& row, double sn, const std::vector<RowLabel>& labels, double textOffset,
                   bool lineFirst = false) const;

private:
    const CZdmDraw& m_job;
    short m_tag;
};

// Makes the band line layer current (when the drawing has it).
void UseBandLineLayer();

// Paper millimetres a band text keeps from its row's lines and from another
// stake's line or label.
inline constexpr double kBandTextClearMm = 0.5;

// Narrows the text (its width factor) so that it is no longer than `room`
// (drawing units) as the sheets' fonts draw it; its length after.
double NarrowTextTo(AcDbObjectId text, double room);

} // namespace gradeworks

#pragma GCC visibility pop
