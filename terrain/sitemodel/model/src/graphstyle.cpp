// The section view styles: the graph style, the section view style and the
// band styles, their defaults and filing.
#include "sitemodel/base/filing.h"
#include "sitemodel/model/graph.h"

#include "db/dbfiler.h"
#include "db/dbsymtb.h"

using Tarvel::CDisplayComponent;

namespace {

// A component back at the display component's defaults in the drawing.
void ResetComponent(CDisplayComponent& component, AcDbDatabase* db) {
    // Assigning a fresh component first drops whatever the old one held, so settings that
    // SetDefaults does not touch cannot survive a reset.
    component = CDisplayComponent();
    // With no database the component stays as its constructor left it, which lets the SetDefaults
    // methods below run on a style that belongs to no drawing.
    if (db != nullptr) component.SetDefaults(db);
}

// Reads one component in the form its owner's record uses. The flag comes from the version number
// of the class that holds the component: from 2 on the component goes through DwgInFields, before
// that through DwgInFieldsNoVersion. Choosing the wrong form would put the filer out of step for
// every field that follows.
Acad::ErrorStatus ReadComponent(AcDbDwgFiler* filer, CDisplayComponent& component, bool versioned) {
    return versioned ? component.DwgInFields(filer) : component.DwgInFieldsNoVersion(filer);
}

} // namespace

// --- accessors -------------------------------------------------------------------------------

#define SITEMODEL_STYLE_ACCESSORS(CLASS, TYPE, NAME, MEMBER)                                                 \
    TYPE CLASS::Get##NAME() const {                                                                         \
        assertReadEnabled();                                                                               \
        return MEMBER;                                                                                     \
    }                                                                                                      \
    Acad::ErrorStatus CLASS::Set##NAME(TYPE value) {                                                       \
        assertWriteEnabled();                                                                              \
        MEMBER = value;                                                                                    \
        return Acad::eOk;                                                                                  \
    }
// The component getter hands out a reference to the member, so a caller that keeps it sees later
// changes to the style. The setter assigns the whole component; to change one property, copy the
// component, alter the copy and set it back.
#define SITEMODEL_STYLE_COMPONENT(CLASS, NAME, MEMBER)                                                       \
    const CDisplayComponent& CLASS::Get##NAME() const {                                                    \
        assertReadEnabled();                                                                               \
        return MEMBER;                                                                                     \
    }                                                                                                      \
    Acad::ErrorStatus CLASS::Set##NAME(const CDisplayComponent& component) {                               \
        assertWriteEnabled();                                                                              \
        MEMBER = component;                                                                                \
        return Acad::eOk;                                                                                  \
    }

// These setters store the value as given, without a range check, and always return eOk. A property
// that needs a check has to be written out by hand, as SetGridInterval is.
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyle, Adesk::UInt16, RowsAbove, m_rowsAbove)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyle, Adesk::UInt16, RowsBelow, m_rowsBelow)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyle, double, TitleTextHeight, m_titleTextHeight)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyle, double, TitleGap, m_titleGap)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyle, double, ReserveLength, m_reserveLength)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyle, double, RulerDistance, m_rulerDistance)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyle, double, LabelGap, m_labelGap)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyle, double, LabelRise, m_labelRise)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyle, double, LabelTextHeight, m_labelTextHeight)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyle, int, RulerType, m_rulerType)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyle, int, TickSide, m_tickSide)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyle, double, RulerWidth, m_rulerWidth)
SITEMODEL_STYLE_COMPONENT(CCivilDbGraphStyle, GridComponent, m_grid)
SITEMODEL_STYLE_COMPONENT(CCivilDbGraphStyle, LabelComponent, m_label)
SITEMODEL_STYLE_COMPONENT(CCivilDbGraphStyleCrossSection, CenterLineComponent, m_centerLine)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyleBands, double, TitleTextHeight, m_titleTextHeight)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyleBands, double, DataTextHeight, m_dataTextHeight)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyleBands, int, TitleJustification, m_titleJustification)
SITEMODEL_STYLE_ACCESSORS(CCivilDbGraphStyleBands, int, DataJustification, m_dataJustification)
SITEMODEL_STYLE_COMPONENT(CCivilDbGraphStyleBands, TitleComponent, m_title)
SITEMODEL_STYLE_COMPONENT(CCivilDbGraphStyleBands, FrameComponent, m_frame)
SITEMODEL_STYLE_COMPONENT(CCivilDbGraphStyleSectionBands, TickComponent, m_tick)

#undef SITEMODEL_STYLE_ACCESSORS
#undef SITEMODEL_STYLE_COMPONENT

double CCivilDbGraphStyle::GetGridInterval() const {
    assertReadEnabled();
    return m_gridInterval;
}

Acad::ErrorStatus CCivilDbGraphStyle::SetGridInterval(double interval) {
    // The negated comparison also turns away NaN, for which interval > 0.0 is false just as it is
    // for 0.0 and -5.0. The test stands before assertWriteEnabled, so a refused value neither
    // marks the object as modified nor records undo.
    if (!(interval > 0.0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_gridInterval = interval;
    return Acad::eOk;
}

const AcGeVector3d& CCivilDbGraphStyleBands::GetTextDirection() const {
    assertReadEnabled();
    return m_textDirection;
}

Acad::ErrorStatus CCivilDbGraphStyleBands::SetTextDirection(const AcGeVector3d& direction) {
    assertWriteEnabled();
    // The vector keeps the length it is given; nothing here normalises it.
    m_textDirection = direction;
    return Acad::eOk;
}

// The kind is held in 32 bits but filed as a 16-bit integer, so only values from -32768 to 32767
// come back unchanged from a drawing.
Acad::ErrorStatus CCivilDbGraphStyleSectionDataBands::SetDataKind(Adesk::Int32 kind) {
    assertWriteEnabled();
    m_dataKind = kind;
    return Acad::eOk;
}

// --- defaults ------------------------------------------------------------------------------

void CCivilDbGraphStyle::SetDefaults(AcDbDatabase* db) {
    // The base style is set first, then the two components. The row counts, text heights, gaps,
    // grid interval and ruler values are not touched here and keep what they had.
    Tarvel::CCivilDbStyle::SetDefaults(db);
    ResetComponent(m_grid, db);
    ResetComponent(m_label, db);
    // Colour and visibility must follow ResetComponent, which replaces the whole component and
    // would wipe them out.
    m_grid.SetColorIndex(8);
    m_grid.SetVisible(1);
}

void CCivilDbGraphStyleCrossSection::SetDefaults(AcDbDatabase* db) {
    CCivilDbGraphStyle::SetDefaults(db);
    ResetComponent(m_centerLine, db);
    if (db != nullptr) {
        AcDbLinetypeTable* table = nullptr;
        // A table that opened has to be closed again, whether or not the linetype is found. getAt
        // yields only an object id and opens no record, so the table is the one thing to close.
        if (db->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk) {
            AcDbObjectId center;
            // A drawing without this linetype is no error: the centre line then keeps the linetype
            // that ResetComponent gave it.
            if (table->getAt(L"CENTER", center) == Acad::eOk) m_centerLine.SetLinetypeId(center);
            table->close();
        }
    }
    // These two lie outside the database test, so they also apply when db is null.
    m_centerLine.SetColorIndex(1);
    m_centerLine.SetVisible(1);
}

// The override adds nothing: the name list and the object array come back as the caller passed
// them.
void CCivilDbGraphStyleCrossSection::GetDisplayComponents(CStringArray&, AcArray<Tarvel::CCivilObject*>&, int) {}

void CCivilDbGraphStyleBands::SetDefaults(AcDbDatabase* db) {
    Tarvel::CCivilDbStyle::SetDefaults(db);
    ResetComponent(m_title, db);
    ResetComponent(m_frame, db);
}

void CCivilDbGraphStyleBands::GetDisplayComponents(CStringArray&, AcArray<Tarvel::CCivilObject*>&, int) {}

void CCivilDbGraphStyleSectionBands::SetDefaults(AcDbDatabase* db) {
    CCivilDbGraphStyleBands::SetDefaults(db);
    ResetComponent(m_tick, db);
}

void CCivilDbGraphStyleSectionBands::GetDisplayComponents(CStringArray&, AcArray<Tarvel::CCivilObject*>&, int) {}

void CCivilDbGraphStyleSectionDataBands::SetDefaults(AcDbDatabase* db) {
    // Only the inherited parts are reset; m_dataKind keeps its value.
    CCivilDbGraphStyleSectionBands::SetDefaults(db);
}

void CCivilDbGraphStyleSectionDataBands::GetDisplayComponents(CStringArray&, AcArray<Tarvel::CCivilObject*>&, int) {}

// --- filing --------------------------------------------------------------------------------

Acad::ErrorStatus CCivilDbGraphStyle::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = Tarvel::CCivilDbStyle::dwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kCurrentVersionNumber);
    m_grid.DwgOutFields(filer);
    m_label.DwgOutFields(filer);
    filer->writeUInt16(m_rowsAbove);
    filer->writeUInt16(m_rowsBelow);
    // The order of this list is the file order and must match values2 in dwgInFields.
    for (double v : {m_titleTextHeight, m_titleGap, m_reserveLength, m_rulerDistance, m_gridInterval, m_labelGap,
                     m_labelRise, m_labelTextHeight})
        filer->writeDouble(v);
    filer->writeInt16(static_cast<Adesk::Int16>(m_rulerType));
    filer->writeInt16(static_cast<Adesk::Int16>(m_tickSide));
    filer->writeDouble(m_rulerWidth);
    // The single writes are not checked one by one; the filer's own status reports a failure among
    // them.
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGraphStyle::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = Tarvel::CCivilDbStyle::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Version 2 is the dividing line for two things at once: the form of the components, and
    // whether the label rise and the ruler type, tick side and ruler width are in the record.
    const bool versioned = version >= 2;
    if (Acad::ErrorStatus es = ReadComponent(filer, m_grid, versioned); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = ReadComponent(filer, m_label, versioned); es != Acad::eOk) return es;
    filer->readUInt16(&m_rowsAbove);
    filer->readUInt16(&m_rowsBelow);
    double* values2[] = {&m_titleTextHeight, &m_titleGap, &m_reserveLength, &m_rulerDistance,
                         &m_gridInterval, &m_labelGap, &m_labelRise, &m_labelTextHeight};
    // The older record holds seven doubles, without the label rise. Its seventh value is the label
    // text height; read through values2 it would land in m_labelRise, and the eighth read would
    // run past the record's doubles.
    double* values1[] = {&m_titleTextHeight, &m_titleGap, &m_reserveLength, &m_rulerDistance,
                         &m_gridInterval, &m_labelGap, &m_labelTextHeight};
    // An older record does not carry these four, so they get fixed values before the branch.
    // Without this, an object read again, for instance by undo, could keep values from its earlier
    // state. A version 2 record overwrites all four.
    m_labelRise = 0.0;
    m_rulerType = 1;
    m_tickSide = 0;
    m_rulerWidth = 3.0;
    if (versioned) {
        for (double* v : values2)
            filer->readDouble(v);
        // The members are int but the file holds 16 bits each, so the reads go through locals of
        // the filed width.
        Adesk::Int16 type = 0, side = 0;
        filer->readInt16(&type);
        filer->readInt16(&side);
        filer->readDouble(&m_rulerWidth);
        m_rulerType = type;
        m_tickSide = side;
    } else {
        for (double* v : values1)
            filer->readDouble(v);
    }
    // An interval of 0 or less read from a file is kept: the views draw no
    // grid for it.
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGraphStyleCrossSection::dwgOutFields(AcDbDwgFiler* filer) const {
    // The base call comes first and also does the assertReadEnabled check, which is why it is not
    // repeated here.
    if (Acad::ErrorStatus es = CCivilDbGraphStyle::dwgOutFields(filer); es != Acad::eOk) return es;
    // This is a second version number in the same object's data, after the one the base class
    // wrote. Each level reads its own, so the base fields and the centre line can be told apart by
    // version independently.
    sitemodel::WriteVersion(filer, kCurrentVersionNumber);
    m_centerLine.DwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGraphStyleCrossSection::dwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilDbGraphStyle::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The component is the last field, so its status serves as the result of the whole read.
    return ReadComponent(filer, m_centerLine, version >= 2);
}

Acad::ErrorStatus CCivilDbGraphStyleBands::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = Tarvel::CCivilDbStyle::dwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kCurrentVersionNumber);
    m_title.DwgOutFields(filer);
    m_frame.DwgOutFields(filer);
    filer->writeDouble(m_titleTextHeight);
    filer->writeDouble(m_dataTextHeight);
    filer->writeVector3d(m_textDirection);
    filer->writeInt16(static_cast<Adesk::Int16>(m_titleJustification));
    filer->writeInt16(static_cast<Adesk::Int16>(m_dataJustification));
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGraphStyleBands::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = Tarvel::CCivilDbStyle::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Here the version decides only the form of the two components. The heights, the direction and
    // the justifications are laid out alike in both cases.
    const bool versioned = version >= 2;
    if (Acad::ErrorStatus es = ReadComponent(filer, m_title, versioned); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = ReadComponent(filer, m_frame, versioned); es != Acad::eOk) return es;
    filer->readDouble(&m_titleTextHeight);
    filer->readDouble(&m_dataTextHeight);
    filer->readVector3d(&m_textDirection);
    Adesk::Int16 title = 0, data = 0;
    filer->readInt16(&title);
    filer->readInt16(&data);
    // The justifications are taken over only when all reads up to here succeeded. The heights and
    // the direction are read straight into the members and have no such guard.
    if (filer->filerStatus() == Acad::eOk) {
        m_titleJustification = title;
        m_dataJustification = data;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGraphStyleSectionBands::dwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilDbGraphStyleBands::dwgOutFields(filer); es != Acad::eOk) return es;
    // The tick follows everything the band base wrote, behind a version number of its own; the
    // data bands class appends its part after it in the same way.
    sitemodel::WriteVersion(filer, kCurrentVersionNumber);
    m_tick.DwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGraphStyleSectionBands::dwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilDbGraphStyleBands::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    return ReadComponent(filer, m_tick, version >= 2);
}

Acad::ErrorStatus CCivilDbGraphStyleSectionDataBands::dwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilDbGraphStyleSectionBands::dwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kCurrentVersionNumber);
    filer->writeInt16(static_cast<Adesk::Int16>(m_dataKind));
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGraphStyleSectionDataBands::dwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilDbGraphStyleSectionBands::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    // The version is not tested afterwards, since the data kind is read the same way for each
    // version that ReadVersion accepts. The call is still needed to move the filer past the
    // number.
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    Adesk::Int16 kind = 0;
    // Reading into a local and returning on failure leaves m_dataKind as it was when the value
    // cannot be read.
    if (Acad::ErrorStatus es = filer->readInt16(&kind); es != Acad::eOk) return es;
    m_dataKind = kind;
    return Acad::eOk;
}
