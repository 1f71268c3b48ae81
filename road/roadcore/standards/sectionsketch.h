// The road section sketch of dialogs (CPictureStatic): a plan strip of the
// boards left and right of the centre line, each outer edge in the colour of
// the layer it is drawn on, optional index markers at carriageway edges and,
// in a band at the bottom, the section profile with slopes and pipelines.
// The free functions convert between the section's two board forms and give
// the board edges' layers and colours.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/hdmboards.h"
#include "roadstore/progressbar.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "ui/controls.h"

class CDC;

class CPictureStatic : public CStatic {
public:
    CPictureStatic();
    ~CPictureStatic() override;

    // Copies the section; false when a side has no board (the colours then
    // stay as they were), else the board edges' colours.
    bool SetSesRoadData(const HDM::CSesData& section);
    // The plan layout converted to a section; with `setSteps` every board but
    // the outermost of a side gets its edge step: a green belt minus `first`,
    // a sidewalk `first`, a carriageway `second` before a sidewalk and
    // `first` otherwise. Then SetSesRoadData.
    bool SetRdRoadData(const CRdSesData& layout, bool setSteps, double first, double second);
    void SetGX(const CArray<GGGXData, const GGGXData&>& pipes);
    // Shows the pipelines' band, empties the boards and repaints at once.
    void SetNull();
    void SetDrawBP(bool draw) { m_bDrawBP = draw; }

    // Pixels per metre of height for a band `height` pixels high: the
    // largest height of the section's surface, base and slopes (0.5 m for a
    // flat section).
    double GetYScale(int height) const;
    // The same for the slopes alone, over half of `width`.
    double GetBPYScale(int width) const;
    // The section profile in the rectangle, `halfPixels` for `halfMetres`.
    void DrawHDM(CDC* dc, const CRect& rect, int halfPixels, double halfMetres);
    // A numbered marker at the point (nothing for 0 or with the markers off).
    void DrawZZCIndex(CDC* dc, const CPoint& point, int index);

    HDM::CSesData m_SesData;
    CArray<int, int> m_LeftColor;
    CArray<int, int> m_RightColor;
    CArray<GGGXData, const GGGXData&> m_GXArray;
    bool m_bShowGX = true;
    bool m_bShowTitle = true;
    bool m_bDrawPlan = true;
    bool m_bDrawBP = false;
    bool m_bDrawHDM = false;
    bool m_bShowZZCIndex = false;
    AcGePoint3dArray m_LeftBP;
    AcGePoint3dArray m_RightBP;

protected:
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()
};

// The sketch's conversions, in the road library's own namespace (the plan
// drawing and plan alignment modules call them here).
namespace roadsketch {

// The section's boards as the plan layout (types 1, 2, 3 become 0, 1, 2,
// any other 3), replacing the layout's boards.
void ConvertData(const HDM::CSesData& section, CRdSesData& layout);
// The plan layout as a section (types 0, 1, 2 become 1, 2, 3, any other 4;
// the other board values those of a new board).
void ConvertRevData(const CRdSesData& layout, HDM::CSesData& section);
// The layer of each board's outer edge, innermost first: a green belt and a
// carriageway before one "Road-1", a sidewalk "Xroad", other carriageways
// "Road"; the last carriageway of a side "Road". True.
bool GetRoadLayer(CRdSesData layout, CStringArray& left, CStringArray& right);
// The colour index of those layers: "Road" 7, "Xroad" 252, "Road-1" 75.
bool GetRoadColor(CRdSesData layout, CArray<int, int>& left, CArray<int, int>& right);

} // namespace roadsketch

#pragma GCC visibility pop
