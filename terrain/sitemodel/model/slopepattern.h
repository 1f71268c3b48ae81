// The slope hatching parameters (CCivilSlopePattern) and the named style
// that holds one (CCivilDbSlopePattern, "CIVIL_SLOPE_PATTERN").
//
// Filing of the pattern: the civil object's version (2), the pattern's
// version (2), the pattern and length types (Int16), the angle spacing and
// the distance (doubles), the division count (UInt16), the fixed length,
// the percentage and the smallest distance (doubles). A style of version 1
// holds the pattern without its two version words.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilobject.h"
#include "sitemodel/model/classtable.h"

class CCivilSlopePattern : public Tarvel::CCivilObject {
    DECLARE_SERIAL(CCivilSlopePattern)
public:
    static constexpr Adesk::UInt32 kVersion = 2;

    CCivilSlopePattern() = default;
    CCivilSlopePattern(const CCivilSlopePattern&) = default;
    CCivilSlopePattern& operator=(const CCivilSlopePattern&) = default;
    ~CCivilSlopePattern() override = default;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    // 3 a fixed number of divisions, 2 a fixed spacing; others draw nothing.
    int PatternType() const { return m_patternType; }
    void SetPatternType(int type) { m_patternType = type; }
    // 1 the fixed length, 2 a percentage of the neighbouring long line, 3 a
    // quarter of the two neighbouring long lines.
    int LengthType() const { return m_lengthType; }
    void SetLengthType(int type) { m_lengthType = type; }
    double AngleSpacing() const { return m_angleSpacing; }
    void SetAngleSpacing(double radians) { m_angleSpacing = radians; }
    double Distance() const { return m_distance; }
    void SetDistance(double distance) { m_distance = distance; }
    Adesk::UInt16 DivideCount() const { return m_divideCount; }
    void SetDivideCount(Adesk::UInt16 count) { m_divideCount = count; }
    double LengthFixed() const { return m_lengthFixed; }
    void SetLengthFixed(double length) { m_lengthFixed = length; }
    double PercentLength() const { return m_percentLength; }
    void SetPercentLength(double percent) { m_percentLength = percent; }
    double MinDistance() const { return m_minDistance; }
    void SetMinDistance(double distance) { m_minDistance = distance; }

private:
    int m_patternType = 3;
    int m_lengthType = 2;
    double m_angleSpacing = 0.25;
    double m_distance = 10.0;
    Adesk::UInt16 m_divideCount = 5;
    double m_lengthFixed = 10.0;
    double m_percentLength = 50.0;
    double m_minDistance = 5.0;
};

class CCivilDbSlopePattern : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSlopePattern, 2);
    CCivilDbSlopePattern() = default;
    ~CCivilDbSlopePattern() override = default;

    const CCivilSlopePattern& GetPattern() const;

    int PatternType() const;
    Acad::ErrorStatus SetPatternType(int type);
    int LengthType() const;
    Acad::ErrorStatus SetLengthType(int type);
    double AngleSpacing() const;
    Acad::ErrorStatus SetAngleSpacing(double radians);
    double Distance() const;
    Acad::ErrorStatus SetDistance(double distance);
    Adesk::UInt16 DivideCount() const;
    Acad::ErrorStatus SetDivideCount(Adesk::UInt16 count);
    double LengthFixed() const;
    Acad::ErrorStatus SetLengthFixed(double length);
    double PercentLength() const;
    Acad::ErrorStatus SetPercentLength(double percent);
    double MinDistance() const;
    Acad::ErrorStatus SetMinDistance(double distance);

private:
    CCivilSlopePattern m_pattern;
};

#pragma GCC visibility pop
