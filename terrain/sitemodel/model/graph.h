// Graphs (section views) and their styles: the graph styles and the chain of
// band styles down to the section data band style, whose data kind the
// drawing initialisation sets (0 spacing, 1 elevation, 2 elevation
// difference). Style sizes are paper millimetres.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "dbframe/civilobject.h"
#include "sitemodel/model/classtable.h"

class CCivilDbGraph : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraph, 1);
    CCivilDbGraph() = default;
    ~CCivilDbGraph() override = default;
};

class CCivilDbGraphCrossSection : public CCivilDbGraph {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraphCrossSection, 1);
    CCivilDbGraphCrossSection() = default;
    ~CCivilDbGraphCrossSection() override = default;
    AcRxClass* GetStyleClass() const override;
};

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
