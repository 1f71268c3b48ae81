// The slope hatching parameters and their style.
#include "sitemodel/model/slopepattern.h"

#include "sitemodel/base/filing.h"

#include "db/dbfiler.h"

using Tarvel::CCivilObject;

// kVersion serves twice: here as the MFC schema number, and in DwgOutFields as the number written
// to the drawing, so raising it affects both. CCivilDbSlopePattern, further down, holds one of
// these patterns in m_pattern and files it behind a version number of its own.
IMPLEMENT_SERIAL(CCivilSlopePattern, CCivilObject, CCivilSlopePattern::kVersion)

Acad::ErrorStatus CCivilSlopePattern::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    // Only the low 16 bits of the two types come from the record.
    Adesk::Int16 patternType = 0, lengthType = 0;
    if (Acad::ErrorStatus es = filer->readInt16(&patternType); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readInt16(&lengthType); es != Acad::eOk) return es;
    // The values go into locals first, and the members are set only after the last read has
    // succeeded, so a record that breaks off half way leaves the pattern as it was.
    double angle = 0.0, distance = 0.0, fixed = 0.0, percent = 0.0, minimum = 0.0;
    Adesk::UInt16 count = 0;
    if (Acad::ErrorStatus es = filer->readDouble(&angle); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readDouble(&distance); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readUInt16(&count); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readDouble(&fixed); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readDouble(&percent); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readDouble(&minimum); es != Acad::eOk) return es;
    m_patternType = patternType;
    m_lengthType = lengthType;
    m_angleSpacing = angle;
    m_distance = distance;
    m_divideCount = count;
    m_lengthFixed = fixed;
    m_percentLength = percent;
    m_minDistance = minimum;
    return filer->filerStatus();
}

// Reads what DwgOutFields writes: the base part, the version, then the fields. The version has to
// be consumed and accepted, but the field layout does not depend on it.
Acad::ErrorStatus CCivilSlopePattern::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilObject::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    return DwgInFieldsNoVersion(filer);
}

Acad::ErrorStatus CCivilSlopePattern::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilObject::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kVersion);
    // Nothing in the record names the fields, so their order here has to match
    // DwgInFieldsNoVersion, with the count between the distance and the fixed length. A failed
    // write shows only in the filer status returned at the end.
    filer->writeInt16(static_cast<Adesk::Int16>(m_patternType));
    filer->writeInt16(static_cast<Adesk::Int16>(m_lengthType));
    filer->writeDouble(m_angleSpacing);
    filer->writeDouble(m_distance);
    filer->writeUInt16(m_divideCount);
    filer->writeDouble(m_lengthFixed);
    filer->writeDouble(m_percentLength);
    filer->writeDouble(m_minDistance);
    return filer->filerStatus();
}

// --- the style ------------------------------------------------------------------

const CCivilSlopePattern& CCivilDbSlopePattern::GetPattern() const {
    // The caller gets a reference into the style, not a copy: it shows later changes made by the
    // setters and lasts no longer than the style object.
    assertReadEnabled();
    return m_pattern;
}

// Distance, for example, expands to Distance() and SetDistance(double). assertWriteEnabled has to
// come before the change, since it saves the old state for undo. The setters make no range check
// here.
#define SITEMODEL_PATTERN_ACCESSORS(NAME, TYPE)                                                            \
    TYPE CCivilDbSlopePattern::NAME() const {                                                              \
        assertReadEnabled();                                                                               \
        return m_pattern.NAME();                                                                           \
    }                                                                                                      \
    Acad::ErrorStatus CCivilDbSlopePattern::Set##NAME(TYPE value) {                                        \
        assertWriteEnabled();                                                                              \
        m_pattern.Set##NAME(value);                                                                        \
        return Acad::eOk;                                                                                  \
    }

SITEMODEL_PATTERN_ACCESSORS(PatternType, int)
SITEMODEL_PATTERN_ACCESSORS(LengthType, int)
SITEMODEL_PATTERN_ACCESSORS(AngleSpacing, double)
SITEMODEL_PATTERN_ACCESSORS(Distance, double)
SITEMODEL_PATTERN_ACCESSORS(DivideCount, Adesk::UInt16)
SITEMODEL_PATTERN_ACCESSORS(LengthFixed, double)
SITEMODEL_PATTERN_ACCESSORS(PercentLength, double)
SITEMODEL_PATTERN_ACCESSORS(MinDistance, double)

#undef SITEMODEL_PATTERN_ACCESSORS

Acad::ErrorStatus CCivilDbSlopePattern::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbStyle::dwgOutFields(filer); es != Acad::eOk) return es;
    // The style's version comes first; the pattern then writes its base part and its own version
    // after it.
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    return m_pattern.DwgOutFields(filer);
}

Acad::ErrorStatus CCivilDbSlopePattern::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbStyle::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Style records below version 2 hold the bare fields. DwgInFields would take their first bytes
    // for the base part and a version, and shift all that follows.
    return version < 2 ? m_pattern.DwgInFieldsNoVersion(filer) : m_pattern.DwgInFields(filer);
}
