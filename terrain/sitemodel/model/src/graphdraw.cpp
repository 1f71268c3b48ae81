// Drawing section views: the grid, the elevation ruler and its labels, the
// bands below the grid, the titles and the centre line, and the measures of
// where they lie.
#include "sitemodel/model/graph.h"
#include "sitemodel/model/section.h"

#include "dbframe/civilvars.h"
#include "dbframe/stream.h"

#include "db/dbents.h"
#include "gi/textstyle.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Positions within this of a grid edge are the edge; a drawn height within
// it of whole grid rows needs no further row.
constexpr double kGridSlack = 1e-3;
// The width of the ruler bar in paper millimetres.
constexpr double kBarWidth = 0.5;
// How far a band's value stands left of its tick (drawing units).
constexpr double kValueShift = 0.1;
// The status a band answers in a view that is not a section view.
constexpr Acad::ErrorStatus kNotASectionView = static_cast<Acad::ErrorStatus>(46);

// The drawing set-up's text style of the drawing (null: the working one)
// at the height; false when it cannot be made.
bool SetupTextStyle(AcDbDatabase* db, double height, AcGiTextStyle& style, AcDbObjectId& id) {
    Tarvel::CCivilDbVarsDwgSetup* vars = Tarvel::CCivilDbVarsDwgSetup::GetVars(AcDb::kForRead, db);
    if (vars == nullptr) return false;
    // The id is handed out before the style is loaded, so a caller that needs the id alone, as
    // Draw does for the titles, may have it even when the function answers false.
    id = vars->GetTextStyleId();
    vars->close();
    if (fromAcDbTextStyle(style, id) != 0) return false;
    // The height comes after the load, which fills the whole style and would overwrite it.
    style.setTextSize(height);
    return true;
}

// The anchor's insertion for a text of size (w, h) along the unit u.
AcGePoint3d Justified(const AcGePoint3d& anchor, double w, double h, const AcGeVector3d& u, int justification) {
    // The text's up direction is u turned a quarter to the left about z, so the result holds for
    // text in the xy plane.
    const AcGeVector3d n = AcGeVector3d(u).rotateBy(3.141592653589793 / 2.0, AcGeVector3d::kZAxis);
    // The modes run by rows: 0 to 2 hang the text below the anchor, 3 to 5 centre it in height,
    // and 6 to 8 stand it on the anchor, each row going left, centre, right. For a text of 10 by 2
    // along x, mode 4 moves the anchor by (-5, -1) and mode 8 by (-10, 0). Mode 6 and unknown
    // values return the anchor itself.
    switch (justification) {
    case 0:
        return anchor - n * h;
    case 1:
        return anchor - (u * (w / 2.0) + n * h);
    case 2:
        return anchor - (u * w + n * h);
    case 3:
        return anchor - n * (h / 2.0);
    case 4:
        return anchor - (u * (w / 2.0) + n * (h / 2.0));
    case 5:
        return anchor - (u * w + n * (h / 2.0));
    case 7:
        return anchor - u * (w / 2.0);
    case 8:
        return anchor - u * w;
    default:
        return anchor;
    }
}

void Text(Tarvel::CStreamAcad* stream, const AcGePoint3d& at, const AcGeVector3d& direction, const wchar_t* text,
          bool raw, const AcGiTextStyle& style) {
    stream->text(at, AcGeVector3d::kZAxis, direction, text, -1, raw ? Adesk::kTrue : Adesk::kFalse, style);
}

} // namespace

// --- bands --------------------------------------------------------------------------------------

AcGePoint3d CCivilBand::GetTextPosition(const AcGePoint3d& anchor, const wchar_t* text, const AcGeVector3d& direction,
                                        const AcGiTextStyle& style, int justification) {
    const AcGePoint2d size = style.extents(text, false, -1, false);
    AcGeVector3d u = direction;
    // Normalised here because the sizes are multiplied by this vector; a direction of length 2
    // would double the shift. A zero direction is left alone, as it cannot be normalised.
    if (!u.isZeroLength()) u.normalize();
    return Justified(anchor, size.x, size.y, u, justification);
}

void CCivilBand::DefaultRows(CStringArray& names, AcGeDoubleArray& firsts, AcGeDoubleArray& seconds,
                             AcGeDoubleArray& thirds) {
    for (const wchar_t* name : {L"自然标高", L"设计标高", L"距离"}) {
        // One row is added to the four arrays at once, so they stay parallel by index as long as
        // they came in with equal lengths. Present entries are kept.
        names.Add(name);
        firsts.append(12.0);
        seconds.append(1.0);
        thirds.append(8.0);
    }
}

Acad::ErrorStatus CCivilBand::Draw(Tarvel::CStreamAcad* stream, const CCivilDbGraph* view) const {
    if (stream == nullptr || view == nullptr) return Acad::eNullObjectPointer;
    // The style stays open until both parts are drawn, because the stream is given addresses of
    // the style's own components.
    CCivilDbGraphStyleBands* style = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(style, m_style, AcDb::kForRead); es != Acad::eOk) return es;
    const double h = view->PaperToDrawing(m_height), g = view->PaperToDrawing(m_titleGap);
    const double w = view->PaperToDrawing(m_titleWidth), t = view->PaperToDrawing(style->GetTitleTextHeight());
    // The band's upper left corner at the grid's left edge. The offset is already in drawing units
    // and is not converted, so the graph must have set it before this call.
    const AcGePoint3d T = view->GetGridCorner() - AcGeVector3d::kYAxis * m_offset;
    const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis;
    if (style->GetTitleComponent().IsVisible()) {
        stream->PushComponent(&style->GetTitleComponent(), view);
        // The title box extends left from here. With gap 2, width 30 and height 15 it spans -2 to
        // -32 across, from the corner, and 15 down, and its centre is at (-17, -7.5) from the
        // band's corner.
        const AcGePoint3d s = T - X * g;
        AcArray<AcGePoint3d> box;
        for (const AcGePoint3d& p : {s, s - Y * h, s - Y * h - X * w, s - X * w})
            box.append(p);
        stream->Polyline(box, true, 0, 0.0);
        AcGiTextStyle text;
        AcDbObjectId id;
        // An empty title or an unusable text style leaves the box without text and is not treated
        // as an error.
        if (!m_title.IsEmpty() && SetupTextStyle(view->database(), t, text, id)) {
            const AcGePoint3d centre = s - (X * w + Y * h) / 2.0;
            Text(stream, GetTextPosition(centre, m_title.GetString(), X, text, style->GetTitleJustification()), X,
                 m_title.GetString(), true, text);
        }
        stream->PopAll();
    }
    if (style->GetFrameComponent().IsVisible()) {
        stream->PushComponent(&style->GetFrameComponent(), view);
        const double W = view->GetGridWidth();
        AcArray<AcGePoint3d> frame;
        for (const AcGePoint3d& p : {T, T + X * W, T + X * W - Y * h, T - Y * h})
            frame.append(p);
        stream->Polyline(frame, true, 0, 0.0);
        stream->PopAll();
    }
    style->close();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilBandSectionData::Draw(Tarvel::CStreamAcad* stream, const CCivilDbGraph* view) const {
    // Frame and title come first; an error there, such as a missing style, ends the band before
    // any values are drawn.
    if (Acad::ErrorStatus es = CCivilBand::Draw(stream, view); es != Acad::eOk) return es;
    CCivilDbGraphStyleSectionDataBands* style = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(style, GetStyleId(), AcDb::kForRead); es != Acad::eOk) return es;
    const double h = view->PaperToDrawing(GetHeight()), s = view->PaperToDrawing(style->GetDataTextHeight());
    // The style's values are taken into locals so that it can be closed before the sections are
    // opened.
    const AcGeVector3d d = style->GetTextDirection();
    const int kind = style->GetDataKind(), justification = style->GetDataJustification();
    const Tarvel::CDisplayComponent tick = style->GetTickComponent();
    style->close();
    AcGePoint3dArray vertices;
    CCivilDbSection* section = nullptr;
    // A section that cannot be opened leaves the vertices empty: the loop then draws nothing,
    // without an error of its own.
    if (acdbOpenObject(section, m_section, AcDb::kForRead) == Acad::eOk) {
        vertices = section->GetVertices();
        section->close();
    }
    CCivilDbSection* reference = nullptr;
    // Opened whatever the data kind is, so even distances and plain elevations are drawn only when
    // a reference section can be opened.
    if (Acad::ErrorStatus es = acdbOpenObject(reference, m_reference, AcDb::kForRead); es != Acad::eOk) return es;
    // Several returns follow; the closer ends the open state of the reference on each of them.
    std::unique_ptr<CCivilDbSection, void (*)(CCivilDbSection*)> closer(reference,
                                                                       [](CCivilDbSection* o) { o->close(); });
    const auto* sectionView = CCivilDbGraphCrossSection::cast(view);
    // The values are placed by offset, which needs ToDrawingPoint of the section view.
    if (sectionView == nullptr) return kNotASectionView;
    const AcGePoint3d T = view->GetGridCorner() - AcGeVector3d::kYAxis * GetOffset();
    AcGiTextStyle text;
    AcDbObjectId textId;
    if (!SetupTextStyle(view->database(), s, text, textId)) return Acad::eInvalidInput;
    stream->PushComponent(&tick, view);
    for (int i = 0; i < vertices.length(); ++i) {
        const double o = vertices[i].x, e = vertices[i].y;
        const double x = sectionView->ToDrawingPoint(o, e).x;
        // The view gives the x of the vertex and the band supplies y, so values stand straight
        // below their vertices in the grid.
        const AcGePoint3d top(x, T.y, T.z), bottom = top - AcGeVector3d::kYAxis * h;
        const AcGePoint3d middle = top - AcGeVector3d::kYAxis * (h / 2.0);
        CString value;
        double z = 0.0;
        switch (kind) {
        case 0:
            // Distance to the vertex before, and 0 for the first: offsets -10, -4 and 0 show
            // 0.000, 6.000 and 4.000.
            value.Format(L"%.3f", i == 0 ? 0.0 : std::fabs(o - vertices[i - 1].x));
            break;
        case 1:
            value.Format(L"%.3f", e);
            break;
        case 2:
            // Own elevation less the reference's, so 12.5 over 11 shows 1.500 and a section below
            // its reference gives a negative value. Where the reference has no elevation at the
            // offset, the value stays empty.
            if (reference->ElevationAtOffset(o, z)) value.Format(L"%.3f", e - z);
            break;
        case 3:
            if (reference->ElevationAtOffset(o, z)) value.Format(L"%.3f", z);
            break;
        default:
            break;
        }
        // Independent of the value, so a vertex without a value still gets its tick.
        if (tick.IsVisible()) stream->Line(top, bottom);
        if (!value.IsEmpty()) {
            // The shift to the left runs along the drawing's x axis, not along the text direction,
            // and is not scaled with the paper size.
            const AcGePoint3d at = GetTextPosition(middle, value.GetString(), d, text, justification) -
                                   AcGeVector3d::kXAxis * kValueShift;
            Text(stream, at, d, value.GetString(), false, text);
        }
    }
    stream->PopAll();
    return Acad::eOk;
}

// --- measures ------------------------------------------------------------------------------------

bool CCivilDbGraph::GetTextExtents(const wchar_t* text, AcGePoint2d& size, double height, double widthFactor) const {
    AcGiTextStyle style;
    AcDbObjectId id;
    // A graph that is not in a database yet is measured with the working database's text style.
    AcDbDatabase* db = database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();
    if (!SetupTextStyle(db, height, style, id)) return false;
    style.setXScale(widthFactor);
    size = style.extents(text, false, -1, true);
    return true;
}

AcGePoint3d CCivilDbGraph::GetTextPosition(const AcGePoint3d& anchor, const wchar_t* text,
                                           const AcGeVector3d& direction, const AcGiTextStyle& style,
                                           int justification) const {
    const AcGePoint2d size = style.extents(text, false, -1, false);
    // The direction is used as it comes and must have unit length, whereas the band's function of
    // the same name normalises it first.
    return Justified(anchor, size.x, size.y, direction, justification);
}

bool CCivilDbGraph::DrawnGrid(const CCivilDbGraphStyle& style, double& height, int& rows, double& f) const {
    height = GetGridHeight();
    f = ToDrawingY(style.GetGridInterval());
    // Without a positive row height there is no grid; this also keeps zero out of the division
    // below and out of the step of Draw's line loop.
    if (!(f > 0.0)) return false;
    rows = static_cast<int>(height / f);
    // The cast cuts the fraction off, so a part row gets a full one: height 23 with rows of 5
    // gives 4, leaves 3 over and ends as 5 rows of height 25. It also mends a quotient such as
    // 2.9999 that was cut to 2 by rounding in the division.
    if (std::fabs(rows * f - height) > kGridSlack) ++rows;
    height = rows * f;
    return true;
}

double CCivilDbGraph::GetLabelMargin() const {
    assertReadEnabled();
    CCivilDbGraphStyle* style = nullptr;
    if (acdbOpenObject(style, GetStyleId(), AcDb::kForRead) != Acad::eOk) return 0.0;
    const double d = PaperToDrawing(style->GetRulerDistance()), D = PaperToDrawing(style->GetRulerWidth());
    const double e = PaperToDrawing(style->GetLabelGap()), t = PaperToDrawing(style->GetLabelTextHeight());
    const double g = style->GetGridInterval();
    const double f = ToDrawingY(g);
    style->close();
    double widest = 0.0;
    if (f > 0.0) {
        const int count = static_cast<int>(GetGridHeight() / f);
        for (int K = 0; K <= count; ++K) {
            CString label;
            // The labels have to be measured with the same format as in Draw, or the margin would
            // not fit the drawn text.
            label.Format(L"%.3f", GetMinElevation() + K * g);
            AcGePoint2d size;
            if (GetTextExtents(label.GetString(), size, t, 1.0)) widest = std::max(widest, size.x);
        }
    }
    // From the grid to the left: distance to the ruler, ruler width, gap and widest label. Sizes
    // 3, 2, 1 and 12 give 18.
    return d + D + e + widest;
}

// --- drawing ---------------------------------------------------------------------------------------

Acad::ErrorStatus CCivilDbGraph::Draw(Tarvel::CStreamAcad* stream) const {
    assertReadEnabled();
    if (stream == nullptr) return Acad::eNullObjectPointer;
    CCivilDbGraphStyle* style = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(style, GetStyleId(), AcDb::kForRead); es != Acad::eOk) return es;
    // Closes the style on each return below; it stays open meanwhile, since its components are
    // passed to the stream by address.
    std::unique_ptr<CCivilDbGraphStyle, void (*)(CCivilDbGraphStyle*)> closer(style,
                                                                             [](CCivilDbGraphStyle* o) { o->close(); });
    const double Wg = GetGridWidth();
    double Hg = 0.0, f = 0.0;
    int rows = 0;
    // An empty or unscaled grid is not an error, but then bands and titles are left out as well.
    if (!(Wg > 0.0) || !(GetGridHeight() > 0.0) || !DrawnGrid(*style, Hg, rows, f)) return Acad::eOk;
    const AcGePoint3d C = GetGridCorner(), O = GetGridStart();
    const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis;
    const double left = C.x, right = C.x + Wg, bottom = C.y, top = C.y + Hg;

    if (style->GetGridComponent().IsVisible()) {
        stream->PushComponent(&style->GetGridComponent(), this);
        int marker = 0;
        auto line = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
            // Numbers the lines from 1 upward, so that a selection can tell one grid line from
            // another.
            stream->PushSelectionMarker(++marker);
            stream->Line(a, b);
            stream->PopSelectionMarker();
        };
        // One pass from the start's coordinate toward an edge.
        auto pass = [&](double start, double edge, double step, bool horizontal) {
            for (double at = start;; at += step) {
                // A line within the slack of the edge counts as the edge. From 0 toward 10 in
                // steps of 3 the lines are at 0, 3, 6, 9 and then 10 in place of 12, so the edge
                // is drawn even when no step lands on it.
                const bool beyond = step > 0 ? at > edge - kGridSlack : at < edge + kGridSlack;
                const double drawn = beyond ? edge : at;
                if (horizontal)
                    line(AcGePoint3d(left, drawn, C.z), AcGePoint3d(right, drawn, C.z));
                else
                    line(AcGePoint3d(drawn, bottom, C.z), AcGePoint3d(drawn, top, C.z));
                if (beyond) break;
            }
        };
        // Offset 0 can lie outside the view's range; clamped, the lines then start at the nearer
        // edge and none falls outside the grid.
        const double oy = std::clamp(O.y, bottom, top), ox = std::clamp(O.x, left, right);
        pass(oy, bottom, -f, true);
        pass(oy, top, f, true);
        // Vertical lines use the row height as their step too, so the cells are square apart from
        // those cut off at the edges.
        pass(ox, left, -f, false);
        pass(ox, right, f, false);
        stream->PopAll();
    }

    if (style->GetLabelComponent().IsVisible()) {
        stream->PushComponent(&style->GetLabelComponent(), this);
        const double D = PaperToDrawing(style->GetRulerWidth()), d = PaperToDrawing(style->GetRulerDistance());
        const double e = PaperToDrawing(style->GetLabelGap()), r = PaperToDrawing(style->GetLabelRise());
        const double t = PaperToDrawing(style->GetLabelTextHeight()), B = PaperToDrawing(kBarWidth);
        const int type = style->GetRulerType();
        const bool outward = style->GetTickSide() == 1;
        // The foot of the ruler's left side; ruler and labels are placed from here.
        const AcGePoint3d o = C - X * (d + D);
        if (type == 1) {
            // With outward ticks the line stands on the ruler's right side and the ticks run left;
            // otherwise it stands on the left and they run right. Either way they stay within the
            // ruler's width.
            const AcGePoint3d from = outward ? o + X * D : o;
            stream->Line(from, from + Y * Hg);
        } else if (type == 2 || type == 3) {
            AcArray<AcGePoint3d> bar;
            for (const AcGePoint3d& p : {o, o + Y * Hg, o + Y * Hg + X * B, o + X * B})
                bar.append(p);
            stream->Polyline(bar, true, 0, 0.0);
        }
        AcGiTextStyle text;
        AcDbObjectId textId;
        if (!SetupTextStyle(stream->GetDatabase() != nullptr ? stream->GetDatabase() : database(), t, text, textId)) {
            // The pushed component has to be popped before this early return too, or it would stay
            // in force for what is drawn next.
            stream->PopAll();
            return Acad::eInvalidInput;
        }
        const double interval = style->GetGridInterval();
        const AcGeVector3d towardGrid = outward ? -X : X;
        // Runs to rows inclusive, since 4 rows have 5 boundaries to label. The breaks below stop
        // the top boundary from starting another half row above the grid.
        for (int K = 0; K <= rows; ++K) {
            const AcGePoint3d p = o + Y * (K * f);
            CString label;
            label.Format(L"%.3f", GetMinElevation() + K * interval);
            const AcGePoint2d size = text.extents(label.GetString(), false, -1, true);
            // Moving left by the text's own width makes the labels end in line, one gap away from
            // the ruler.
            Text(stream, p - X * (e + size.x) + Y * r, X, label.GetString(), true, text);
            if (type == 1) {
                const AcGePoint3d from = outward ? p + X * D : p;
                stream->Line(from, from + towardGrid * D);
                if (K == rows) break;
                const AcGePoint3d half = from + Y * (f / 2.0);
                // Half-way between two labels stands a tick of half the length.
                stream->Line(half, half + towardGrid * (D / 2.0));
            } else if (type == 2) {
                if (K == rows) break;
                AcArray<AcGePoint3d> fill;
                // A wide line along the bar's middle fills the lower half of each row across the
                // full bar, so filled and empty halves alternate.
                fill.append(p + X * (B / 2.0));
                fill.append(p + X * (B / 2.0) + Y * (f / 2.0));
                stream->Polyline(fill, false, 0, B);
            } else if (type == 3) {
                if (K == rows) break;
                AcArray<AcGePoint3d> lower, upper;
                // Two lines of half the bar's width, at a quarter and three quarters of it, fill
                // the lower left and the upper right of each row in a checker pattern.
                lower.append(p + X * (B / 4.0));
                lower.append(p + X * (B / 4.0) + Y * (f / 2.0));
                upper.append(p + X * (3.0 * B / 4.0) + Y * (f / 2.0));
                upper.append(p + X * (3.0 * B / 4.0) + Y * f);
                stream->Polyline(lower, false, 0, B / 2.0);
                stream->Polyline(upper, false, 0, B / 2.0);
            }
        }
        stream->PopAll();
    }

    double depth = 0.0;
    for (CCivilBand* band : m_bands) {
        depth += PaperToDrawing(band->GetGap());
        // Must come before the band draws, as the band takes its place from this offset. At unit
        // factor 1000, two bands with gap 5 and height 15 get the offsets 5 and 25.
        band->SetOffset(depth);
        // The status is not looked at, so a band that cannot be drawn still takes up its height
        // and the next ones keep their places.
        band->Draw(stream, this);
        depth += PaperToDrawing(band->GetHeight());
    }

    const double g = PaperToDrawing(style->GetTitleGap());
    // The left title must clear whichever reaches further, the ruler's labels or the bands'
    // titles.
    const double M = std::max(GetLabelMargin(), GetBandTitleWidth());
    const double height = PaperToDrawing(style->GetTitleTextHeight());
    AcDbObjectId textStyle;
    {
        AcGiTextStyle unused;
        SetupTextStyle(stream->GetDatabase() != nullptr ? stream->GetDatabase() : database(), height, unused, textStyle);
    }
    // The attachment is the side of the text that faces the grid, so a longer title grows away
    // from it. The bottom title starts below the last band.
    const struct {
        CString text;
        AcDbMText::AttachmentPoint attachment;
        AcGePoint3d at;
    } titles[] = {
        {GetLeftTitle(), AcDbMText::kMiddleRight, C - X * (g + M) + Y * (Hg / 2.0)},
        {GetRightTitle(), AcDbMText::kMiddleLeft, C + X * (g + Wg) + Y * (Hg / 2.0)},
        {GetTopTitle(), AcDbMText::kBottomCenter, C + X * (Wg / 2.0) + Y * (g + Hg)},
        {GetBottomTitle(), AcDbMText::kTopCenter, C + X * (Wg / 2.0) - Y * (GetBandsHeight() + g)},
    };
    for (const auto& title : titles) {
        AcDbMText mtext;
        mtext.setContents(title.text.GetString());
        mtext.setAttachment(title.attachment);
        mtext.setLocation(title.at);
        mtext.setTextHeight(height);
        // Without a style id the text keeps the style it was created with, and the titles still
        // appear.
        if (!textStyle.isNull()) mtext.setTextStyle(textStyle);
        stream->Entity(&mtext);
    }
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbGraph::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    const AcGePoint3d C = GetGridCorner();
    const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis;
    extents = AcDbExtents();
    // The lower left corner takes in the ruler's labels or the band titles, whichever reach
    // further left, and the depth of the bands.
    extents.addPoint(C - X * std::max(GetLabelMargin(), GetBandTitleWidth()) - Y * GetBandsHeight());
    extents.addPoint(C + X * GetGridWidth() + Y * GetGridHeight());
    return Acad::eOk;
}

// --- the section view ------------------------------------------------------------------------------------

Acad::ErrorStatus CCivilDbGraphCrossSection::Draw(Tarvel::CStreamAcad* stream) const {
    assertReadEnabled();
    if (stream == nullptr) return Acad::eNullObjectPointer;
    const AcGePoint3d C = GetGridCorner();
    const double Wg = GetGridWidth(), Hg = GetGridHeight();
    const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis;
    // While dragging, a coloured frame stands in for the view, which saves opening styles and
    // measuring texts at each move.
    if (stream->IsDragging()) {
        stream->PushColorIndex(2);
        AcArray<AcGePoint3d> frame;
        for (const AcGePoint3d& p : {C, C + Y * Hg, C + Y * Hg + X * Wg, C + X * Wg})
            frame.append(p);
        stream->Polyline(frame, true, 0, 0.0);
        stream->PopAll();
        return Acad::eOk;
    }
    if (Acad::ErrorStatus es = CCivilDbGraph::Draw(stream); es != Acad::eOk) return es;
    // Opened a second time as the section view's own style class, because the centre line is not
    // part of the base style. The base Draw has closed it by now.
    CCivilDbGraphStyleCrossSection* style = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(style, GetStyleId(), AcDb::kForRead); es != Acad::eOk) return es;
    if (style->GetCenterLineComponent().IsVisible() && Hg > 0.0 && Wg > 0.0) {
        stream->PushComponent(&style->GetCenterLineComponent(), this);
        // The origin is offset 0, so this line marks the sample line's centre and not the middle
        // of the grid.
        stream->Line(m_origin, m_origin + Y * Hg);
        stream->PopAll();
    }
    style->close();
    return Acad::eOk;
}

bool CCivilDbGraphCrossSection::TitleSize(const CString& title, AcGePoint2d& size) const {
    if (title.IsEmpty()) return false;
    CCivilDbGraphStyle* style = nullptr;
    if (acdbOpenObject(style, GetStyleId(), AcDb::kForRead) != Acad::eOk) return false;
    const double height = PaperToDrawing(style->GetTitleTextHeight()), gap = PaperToDrawing(style->GetTitleGap());
    style->close();
    // The widest paragraph and the paragraphs' heights.
    CString rest = title;
    double width = 0.0, lines = 0.0;
    for (;;) {
        // Looks for the paragraph break of multiline text, two characters long, hence the 2 in the
        // Mid call below.
        const int at = rest.Find(L"\\P");
        const CString paragraph = at < 0 ? rest : rest.Left(at);
        AcGePoint2d one;
        if (!paragraph.IsEmpty() && GetTextExtents(paragraph.GetString(), one, height, 1.0))
            width = std::max(width, one.x);
        // Empty paragraphs count as lines too, so "A\P\PB" has three. A break at the very end adds
        // none, as in the right title that Update writes.
        lines += 1.0;
        if (at < 0) break;
        rest = rest.Mid(at + 2);
        if (rest.IsEmpty()) break;
    }
    // The title gap is part of both measures: two lines of height 5 with gap 3 give a height of
    // 13.
    size = AcGePoint2d(width + gap, lines * height + gap);
    return true;
}

double CCivilDbGraphCrossSection::GetLeftTitleWidth() const {
    AcGePoint2d size;
    // An empty title takes no room at all, not even its gap; the same holds on the other three
    // sides.
    return TitleSize(m_leftTitle, size) ? size.x : 0.0;
}
double CCivilDbGraphCrossSection::GetRightTitleWidth() const {
    AcGePoint2d size;
    return TitleSize(m_rightTitle, size) ? size.x : 0.0;
}
double CCivilDbGraphCrossSection::GetTopTitleHeight() const {
    AcGePoint2d size;
    return TitleSize(m_topTitle, size) ? size.y : 0.0;
}
double CCivilDbGraphCrossSection::GetBottomTitleHeight() const {
    AcGePoint2d size;
    return TitleSize(m_bottomTitle, size) ? size.y : 0.0;
}

double CCivilDbGraphCrossSection::GetLeftExtent() const {
    // What stands left of the grid: the title plus the wider of the ruler's labels and the band
    // titles, in the order in which Draw places them.
    const double c = GetLeftTitleWidth() + std::max(GetLabelMargin(), GetBandTitleWidth());
    const double a = ToDrawingX(std::fabs(m_minOffset));
    // Measured from offset 0. With the grid starting 200 units to its left and 30 units of margin
    // the result is 230. If the grid starts 10 units to its right, 30 - 10 = 20 remain, and from
    // 30 units on nothing reaches past offset 0.
    if (m_minOffset <= 0.0) return a + c;
    return c > a ? c - a : 0.0;
}

double CCivilDbGraphCrossSection::GetRightExtent() const {
    // The right side has neither ruler nor band titles, so the title alone counts; the rest
    // mirrors GetLeftExtent with the signs reversed.
    const double c = GetRightTitleWidth();
    const double a = ToDrawingX(std::fabs(m_maxOffset));
    if (m_maxOffset >= 0.0) return a + c;
    return c > a ? c - a : 0.0;
}
