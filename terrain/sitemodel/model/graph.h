// Graphs (section views) and their styles: the graph styles and the chain of
// band styles down to the section data band style, whose data kind the
// drawing initialisation sets (0 spacing, 1 elevation, 2 elevation
// difference).
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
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

class CCivilDbGraphStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraphStyle, 1);
    CCivilDbGraphStyle() = default;
    ~CCivilDbGraphStyle() override = default;
};

class CCivilDbGraphStyleCrossSection : public CCivilDbGraphStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraphStyleCrossSection, 1);
    CCivilDbGraphStyleCrossSection() = default;
    ~CCivilDbGraphStyleCrossSection() override = default;
};

class CCivilDbGraphStyleBands : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraphStyleBands, 1);
    CCivilDbGraphStyleBands() = default;
    ~CCivilDbGraphStyleBands() override = default;
};

class CCivilDbGraphStyleSectionBands : public CCivilDbGraphStyleBands {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraphStyleSectionBands, 1);
    CCivilDbGraphStyleSectionBands() = default;
    ~CCivilDbGraphStyleSectionBands() override = default;
};

class CCivilDbGraphStyleSectionDataBands : public CCivilDbGraphStyleSectionBands {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGraphStyleSectionDataBands, 1);
    CCivilDbGraphStyleSectionDataBands() = default;
    ~CCivilDbGraphStyleSectionDataBands() override = default;

    Adesk::Int32 GetDataKind() const { return m_dataKind; }
    // Write access; 0.
    Acad::ErrorStatus SetDataKind(Adesk::Int32 kind);

private:
    Adesk::Int32 m_dataKind = 0;
};

#pragma GCC visibility pop
