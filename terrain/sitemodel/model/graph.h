// Graphs (section views) and their styles: the graph styles and the chain of
// band styles down to the section data band style, whose data kind the
// drawing initialisation sets (0 spacing, 1 elevation, 2 elevation
// difference). Style sizes are paper millimetres.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "dbframe/civilobject.h"

#include "ge/gearrays.h"

class AcGiTextStyle;
class CCivilDbGraph;
class CCivilDbGraphStyle;

namespace Tarvel {
class CStreamAcad;
}
#include "sitemodel/model/classtable.h"

// A strip below a section view's grid with a title box to its left (sizes
// in paper millimetres; the offset, from the grid's bottom down to the
// band's top, in drawing units). Owned by its view, filed inside the
// view's record under its class name. Filing: the civil object's version,
// the class version (1), the style (hard pointer), offset, height, gap,
// title gap and title width, the title.
class CCivilBand : public Tarvel::CCivilObject {
    DECLARE_SERIAL(CCivilBand)
public:
    static constexpr Adesk::UInt32 kVersion = 1;

    CCivilBand() : m_titleGap(1.5) {}
    explicit CCivilBand(const AcDbObjectId& style) : m_style(style) {}
    CCivilBand(const CCivilBand&) = default;
    CCivilBand& operator=(const CCivilBand&) = default;
    ~CCivilBand() override = default;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    // A new band of the same class with every field (the caller's).
    virtual CCivilBand* Clone() const { return new CCivilBand(*this); }
    // The title box and the frame below the view's grid at the band's
    // offset; the style's status when it does not open.
    virtual Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream, const CCivilDbGraph* view) const;

    // The insertion point (lower left corner) that puts the text at the
    // anchor with the justification code, measured in the style.
    static AcGePoint3d GetTextPosition(const AcGePoint3d& anchor, const wchar_t* text, const AcGeVector3d& direction,
                                       const AcGiTextStyle& style, int justification);
    // The three default rows ("自然标高", "设计标高", "距离") with 12.0,
    // 1.0 and 8.0 each.
    static void DefaultRows(CStringArray& names, AcGeDoubleArray& firsts, AcGeDoubleArray& seconds,
                            AcGeDoubleArray& thirds);

    AcDbObjectId GetStyleId() const { return m_style; }
    double GetOffset() const { return m_offset; }
    Acad::ErrorStatus SetOffset(double offset);
    double GetHeight() const { return m_height; }
    Acad::ErrorStatus SetHeight(double height);
    double GetGap() const { return m_gap; }
    Acad::ErrorStatus SetGap(double gap);
    double GetTitleGap() const { return m_titleGap; }
    Acad::ErrorStatus SetTitleGap(double gap);
    double GetTitleWidth() const { return m_titleWidth; }
    Acad::ErrorStatus SetTitleWidth(double width);
    const CString& GetTitle() const { return m_title; }
    Acad::ErrorStatus SetTitle(const wchar_t* title);

protected:
    Acad::ErrorStatus ReadFields(AcDbDwgFiler* filer);

private:
    AcDbObjectId m_style;
    double m_offset = 0.0;
    double m_height = 8.0;
    double m_gap = 0.0;
    double m_titleGap = 1.0;
    double m_titleWidth = 12.0;
    CString m_title;
};

// A band writing a value at every vertex of a section; the reference
// section gives the elevations differences are taken against. Filing after
// the band's: the class version (2), section and reference section (hard
// pointers).
class CCivilBandSectionData : public CCivilBand {
    DECLARE_SERIAL(CCivilBandSectionData)
public:
    static constexpr Adesk::UInt32 kVersion = 2;

    CCivilBandSectionData() = default;
    CCivilBandSectionData(const AcDbObjectId& style, const AcDbObjectId& section, const AcDbObjectId& reference)
        : CCivilBand(style), m_section(section), m_reference(reference) {}
    ~CCivilBandSectionData() override = default;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    CCivilBand* Clone() const override { return new CCivilBandSectionData(*this); }
    // The plain band, then a tick and a value at every vertex of the
    // section: 46 in a view that is not a section view.
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream, const CCivilDbGraph* view) const override;

    AcDbObjectId GetSectionId() const { return m_section; }
    AcDbObjectId GetReferenceSectionId() const { return m_reference; }

private:
    Acad::ErrorStatus ReadIds(AcDbDwgFiler* filer, Adesk::UInt32 current);

    AcDbObjectId m_section;
    AcDbObjectId m_reference;
};

// A graph: a frame mapping offsets to X and elevations to Y at their own
// scales. A length d drawn at 1:N takes d / N × W drawing units (W the unit
// factor); a paper size of s millimetres takes W / 1000 × s. Filing
// (version 2): unit factor, origin, position, anchor mode (Int16), the two
// scales (Int32), the bands (16-bit count, each its class name and
// versioned fields; version 1 bands unversioned).
class CCivilDbGraph : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraph, 2);
    // The most bands the 16-bit count files.
    static constexpr int kMaxBands = 0xFFFF;

    CCivilDbGraph() = default;
    ~CCivilDbGraph() override;
    CCivilDbGraph(const CCivilDbGraph&) = delete;
    CCivilDbGraph& operator=(const CCivilDbGraph&) = delete;

    AcGePoint3d GetOrigin() const;
    virtual Acad::ErrorStatus SetOrigin(const AcGePoint3d& origin);
    AcGePoint3d GetPosition() const;
    virtual Acad::ErrorStatus SetPosition(const AcGePoint3d& position);
    // 1 the position is the grid's left edge, 2 its right edge, otherwise
    // the origin itself.
    int GetAnchorMode() const;
    Acad::ErrorStatus SetAnchorMode(int mode);
    double GetUnitFactor() const;
    Acad::ErrorStatus SetUnitFactor(double factor);
    int GetHorizontalScale() const;
    Acad::ErrorStatus SetHorizontalScale(int scale);
    int GetVerticalScale() const;
    Acad::ErrorStatus SetVerticalScale(int scale);

    double ToDrawingX(double metres) const;
    double ToDrawingY(double metres) const;
    double FromDrawingX(double x) const;
    double FromDrawingY(double y) const;
    double PaperToDrawing(double millimetres) const;

    // Takes the band.
    Acad::ErrorStatus AddBand(CCivilBand* band);
    // Appends clones of the bands (the caller's).
    void GetBands(AcArray<CCivilBand*>& bands) const;
    // Replaces the bands by clones of the given ones.
    Acad::ErrorStatus SetBands(const AcArray<CCivilBand*>& bands);
    int GetBandCount() const;

    virtual AcGePoint3d GetGridCorner() const;
    virtual double GetMinElevation() const;
    virtual double GetMaxElevation() const;
    virtual double GetGridWidth() const;
    virtual double GetGridHeight() const;
    // The drawing height of the bands with their gaps, and the widest title
    // box with its gap.
    virtual double GetBandsHeight() const;
    virtual double GetBandTitleWidth() const;
    virtual AcGePoint3d GetGridStart() const;
    virtual CString GetLeftTitle() const;
    virtual CString GetRightTitle() const;
    virtual CString GetTopTitle() const;
    virtual CString GetBottomTitle() const;

    // A plain graph of the same name, description, style, scales, unit
    // factor and bands at the transformed position: only for a uniformly
    // scaled orthogonal matrix (otherwise eOk and no entity).
    Acad::ErrorStatus TransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) const;

    // The size of the text in the drawing set-up's text style; false when
    // that style cannot be made.
    bool GetTextExtents(const wchar_t* text, AcGePoint2d& size, double height, double widthFactor) const;
    // The width the ruler and its labels take left of the grid.
    double GetLabelMargin() const;
    // As the band's, the direction taken as given.
    AcGePoint3d GetTextPosition(const AcGePoint3d& anchor, const wchar_t* text, const AcGeVector3d& direction,
                                const AcGiTextStyle& style, int justification) const;

    // The grid, the ruler and its labels, the bands and the titles.
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus CollectReferences(Tarvel::CObjReferenceMap& references) const override;

protected:
    void DeleteBands();
    // The grid height drawn: whole grid intervals (within 0.001) of the
    // style's, the number in `rows`; false without a grid.
    bool DrawnGrid(const CCivilDbGraphStyle& style, double& height, int& rows, double& f) const;

    int m_anchorMode = 1;
    double m_unitFactor = 1000.0;
    AcGePoint3d m_origin;
    AcGePoint3d m_position;
    int m_horizontalScale = 1000;
    int m_verticalScale = 100;
    AcArray<CCivilBand*> m_bands;
};

// A section view: the sections cut at one sample line drawn in a graph.
// Filing after the graph's (version 1): the sample line (hard pointer), the
// sections and the two pair lists (8-bit counts of soft pointers), the
// offset and elevation ranges, the top, bottom, left and right titles.
class CCivilDbGraphCrossSection : public CCivilDbGraph {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraphCrossSection, 1);
    // The most ids an 8-bit count files.
    static constexpr int kMaxIds = 0xFF;

    CCivilDbGraphCrossSection();
    explicit CCivilDbGraphCrossSection(const AcDbObjectId& sampleLine);
    ~CCivilDbGraphCrossSection() override = default;

    AcDbObjectId GetSampleLineId() const;
    Acad::ErrorStatus SetSampleLineId(const AcDbObjectId& id);
    const AcDbObjectIdArray& GetSectionIds() const;
    // eNoDatabase outside a drawing; the section's own refusal; a listed
    // section is not listed again; a 256th refused (eInvalidInput).
    Acad::ErrorStatus AddSection(const AcDbObjectId& id);
    Acad::ErrorStatus AddSections(const AcDbObjectIdArray& ids);
    Acad::ErrorStatus RemoveSection(const AcDbObjectId& id);
    Acad::ErrorStatus AddSectionPair(const AcDbObjectId& first, const AcDbObjectId& second);
    double GetMinOffset() const;
    Acad::ErrorStatus SetMinOffset(double offset);
    double GetMaxOffset() const;
    Acad::ErrorStatus SetMaxOffset(double offset);
    Acad::ErrorStatus SetTopTitle(const wchar_t* title);
    Acad::ErrorStatus SetBottomTitle(const wchar_t* title);
    Acad::ErrorStatus SetLeftTitle(const wchar_t* title);
    Acad::ErrorStatus SetRightTitle(const wchar_t* title);

    // The space one title takes with its gap; 0 for an empty title.
    double GetLeftTitleWidth() const;
    double GetRightTitleWidth() const;
    double GetTopTitleHeight() const;
    double GetBottomTitleHeight() const;
    // How far the drawing reaches left and right of the origin.
    double GetLeftExtent() const;
    double GetRightExtent() const;

    // While dragged only the grid frame in colour 2; otherwise the graph
    // and the centre line.
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;

    AcGePoint3d ToDrawingPoint(double offset, double elevation) const;
    void FromDrawingPoint(const AcGePoint3d& point, double& offset, double& elevation) const;
    // The offset and elevation of a point within the grid (1e-6 of slack).
    bool HitTest(const AcGePoint3d& point, double& offset, double& elevation) const;

    Acad::ErrorStatus SetOrigin(const AcGePoint3d& origin) override;
    Acad::ErrorStatus SetPosition(const AcGePoint3d& position) override;
    AcGePoint3d GetGridCorner() const override;
    double GetMinElevation() const override;
    double GetMaxElevation() const override;
    double GetGridWidth() const override;
    AcGePoint3d GetGridStart() const override;
    CString GetLeftTitle() const override;
    CString GetRightTitle() const override;
    CString GetTopTitle() const override;
    CString GetBottomTitle() const override;

    AcRxClass* GetStyleClass() const override;
    // "断面图<number>"; empty when the sample line does not open.
    CString GetName() const override;
    // The ranges from the sample line and sections, rounded to the style's
    // grid (no rows or rounding for a grid interval of 0 or less).
    int Update() override;
    void OnRelationNotify(AcDbObject* changed, int type, int kind, bool& handled) override;
    Acad::ErrorStatus CollectReferences(Tarvel::CObjReferenceMap& references) const override;
    void list() const override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

private:
    // The position's shift from the origin the anchor mode gives.
    double AnchorShift() const;
    // The title's size in the style's title height, with the gap.
    bool TitleSize(const CString& title, AcGePoint2d& size) const;

    AcDbObjectId m_sampleLine;
    AcDbObjectIdArray m_sections;
    AcDbObjectIdArray m_pairFirsts;
    AcDbObjectIdArray m_pairSeconds;
    double m_minOffset = 0.0;
    double m_maxOffset = 0.0;
    double m_minElevation = 3.4028234663852886e38;
    double m_maxElevation = 1.1754943508222875e-38;
    CString m_topTitle;
    CString m_bottomTitle;
    CString m_leftTitle;
    CString m_rightTitle;
};

namespace sitemodel {

// Allows the two band classes where a band is read by class name.
void AllowBandClasses();

} // namespace sitemodel

// The look of a graph: grid, elevation ruler, labels and titles (sizes in
// paper millimetres, the grid interval in metres). Filing (version 2): the
// grid and label components, rows above and below (UInt16), eight doubles
// (title height and gap, reserve length, ruler distance, grid interval,
// label gap, label rise, label height), ruler type and tick side (Int16),
// ruler width; version 1 has unversioned components, no label rise and
// nothing after the seventh double.
class CCivilDbGraphStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraphStyle, 2);
    CCivilDbGraphStyle() = default;
    ~CCivilDbGraphStyle() override = default;

    Adesk::UInt16 GetRowsAbove() const;
    Acad::ErrorStatus SetRowsAbove(Adesk::UInt16 rows);
    Adesk::UInt16 GetRowsBelow() const;
    Acad::ErrorStatus SetRowsBelow(Adesk::UInt16 rows);
    double GetTitleTextHeight() const;
    Acad::ErrorStatus SetTitleTextHeight(double height);
    double GetTitleGap() const;
    Acad::ErrorStatus SetTitleGap(double gap);
    double GetReserveLength() const;
    Acad::ErrorStatus SetReserveLength(double length);
    double GetRulerDistance() const;
    Acad::ErrorStatus SetRulerDistance(double distance);
    double GetGridInterval() const;
    // An interval of 0 or less is refused (eInvalidInput, nothing changed).
    Acad::ErrorStatus SetGridInterval(double interval);
    double GetLabelGap() const;
    Acad::ErrorStatus SetLabelGap(double gap);
    double GetLabelRise() const;
    Acad::ErrorStatus SetLabelRise(double rise);
    double GetLabelTextHeight() const;
    Acad::ErrorStatus SetLabelTextHeight(double height);
    const Tarvel::CDisplayComponent& GetGridComponent() const;
    Acad::ErrorStatus SetGridComponent(const Tarvel::CDisplayComponent& component);
    // 1 a line with ticks, 2 a black-and-white bar, 3 a chequered bar.
    int GetRulerType() const;
    Acad::ErrorStatus SetRulerType(int type);
    // 1 the ruler line on the grid side, the ticks outward.
    int GetTickSide() const;
    Acad::ErrorStatus SetTickSide(int side);
    double GetRulerWidth() const;
    Acad::ErrorStatus SetRulerWidth(double width);

    // The civil style's defaults; both components reset, the grid visible
    // in colour 8.
    void SetDefaults(AcDbDatabase* db) override;

    virtual const Tarvel::CDisplayComponent& GetLabelComponent() const;
    virtual Acad::ErrorStatus SetLabelComponent(const Tarvel::CDisplayComponent& component);

private:
    Tarvel::CDisplayComponent m_grid;
    Tarvel::CDisplayComponent m_label;
    Adesk::UInt16 m_rowsAbove = 1;
    Adesk::UInt16 m_rowsBelow = 1;
    double m_titleTextHeight = 3.5;
    double m_titleGap = 1.0;
    double m_reserveLength = 0.5;
    double m_rulerDistance = 1.5;
    double m_gridInterval = 1.0;
    double m_labelGap = 1.0;
    double m_labelRise = 0.0;
    double m_labelTextHeight = 2.5;
    int m_rulerType = 1;
    int m_tickSide = 0;
    double m_rulerWidth = 3.0;
};

// A section view's style: the graph style and the centre line at offset 0
// (filed after the graph's fields with its own version, 2).
class CCivilDbGraphStyleCrossSection : public CCivilDbGraphStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraphStyleCrossSection, 2);
    CCivilDbGraphStyleCrossSection() = default;
    ~CCivilDbGraphStyleCrossSection() override = default;

    const Tarvel::CDisplayComponent& GetCenterLineComponent() const;
    Acad::ErrorStatus SetCenterLineComponent(const Tarvel::CDisplayComponent& component);

    // The graph style's defaults; the centre line "CENTER" when the drawing
    // has that linetype, red and visible.
    void SetDefaults(AcDbDatabase* db) override;
    // Lists nothing: the components are reset by SetDefaults.
    void GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components, int kind) override;

private:
    Tarvel::CDisplayComponent m_centerLine;
};

// A band's title box, frame and texts. Justification codes: 0 top left,
// 1 top centre, 2 top right, 3 middle left, 4 middle centre, 5 middle right,
// 6 bottom left, 7 bottom centre, 8 bottom right; another code puts the
// text's lower left corner at its anchor. Filing (version 2): title and
// frame components, title and data heights, the text direction, the two
// justifications (Int16); version 1 has unversioned components.
class CCivilDbGraphStyleBands : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraphStyleBands, 2);
    CCivilDbGraphStyleBands() = default;
    ~CCivilDbGraphStyleBands() override = default;

    double GetTitleTextHeight() const;
    Acad::ErrorStatus SetTitleTextHeight(double height);
    double GetDataTextHeight() const;
    Acad::ErrorStatus SetDataTextHeight(double height);
    const AcGeVector3d& GetTextDirection() const;
    Acad::ErrorStatus SetTextDirection(const AcGeVector3d& direction);
    int GetTitleJustification() const;
    Acad::ErrorStatus SetTitleJustification(int code);
    int GetDataJustification() const;
    Acad::ErrorStatus SetDataJustification(int code);
    const Tarvel::CDisplayComponent& GetTitleComponent() const;
    Acad::ErrorStatus SetTitleComponent(const Tarvel::CDisplayComponent& component);
    const Tarvel::CDisplayComponent& GetFrameComponent() const;
    Acad::ErrorStatus SetFrameComponent(const Tarvel::CDisplayComponent& component);

    void SetDefaults(AcDbDatabase* db) override;
    void GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components, int kind) override;

private:
    Tarvel::CDisplayComponent m_title;
    Tarvel::CDisplayComponent m_frame;
    double m_titleTextHeight = 3.0;
    double m_dataTextHeight = 1.0;
    AcGeVector3d m_textDirection = AcGeVector3d::kYAxis;
    int m_titleJustification = 4;
    int m_dataJustification = 7;
};

// A section view band: the band style and its tick lines (version 2).
class CCivilDbGraphStyleSectionBands : public CCivilDbGraphStyleBands {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraphStyleSectionBands, 2);
    CCivilDbGraphStyleSectionBands() = default;
    ~CCivilDbGraphStyleSectionBands() override = default;

    const Tarvel::CDisplayComponent& GetTickComponent() const;
    Acad::ErrorStatus SetTickComponent(const Tarvel::CDisplayComponent& component);

    void SetDefaults(AcDbDatabase* db) override;
    void GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components, int kind) override;

private:
    Tarvel::CDisplayComponent m_tick;
};

// A section data band: what it writes at each point of its section, by
// kind: 0 the distance from the previous point, 1 the elevation, 2 the
// elevation over the reference section's, 3 the reference section's
// elevation; another kind writes nothing (version 1, Int16 kind).
class CCivilDbGraphStyleSectionDataBands : public CCivilDbGraphStyleSectionBands {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraphStyleSectionDataBands, 1);
    CCivilDbGraphStyleSectionDataBands() = default;
    explicit CCivilDbGraphStyleSectionDataBands(Adesk::Int32 kind) : m_dataKind(kind) {}
    ~CCivilDbGraphStyleSectionDataBands() override = default;

    Adesk::Int32 GetDataKind() const { return m_dataKind; }
    // Write access; 0.
    Acad::ErrorStatus SetDataKind(Adesk::Int32 kind);

    void SetDefaults(AcDbDatabase* db) override;
    void GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components, int kind) override;

private:
    Adesk::Int32 m_dataKind = 0;
};

#pragma GCC visibility pop
