// Schedule tables and their style; the style keeps the text styles of its
// title, headings and data, which the drawing initialisation sets to the
// drawing set-up's text style.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "dbframe/civilobject.h"
#include "sitemodel/model/classtable.h"

// One column of a schedule table style: its width, header, a second text
// for its data and two settings filed with it. Filing: the civil object's
// version, the class version (2), width, header, data, the two modes
// (Int16); the unversioned form holds the fields alone.
class CCivilColumnStyle : public Tarvel::CCivilObject {
    DECLARE_SERIAL(CCivilColumnStyle)
public:
    static constexpr Adesk::UInt32 kVersion = 2;

    CCivilColumnStyle() = default;
    CCivilColumnStyle(double width, const wchar_t* header, const wchar_t* data);
    CCivilColumnStyle(const CCivilColumnStyle&) = default;
    CCivilColumnStyle& operator=(const CCivilColumnStyle&) = default;
    ~CCivilColumnStyle() override = default;

    Acad::ErrorStatus DwgInFieldsNoVersion(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    double Width() const { return m_width; }
    Acad::ErrorStatus SetWidth(double width);
    const wchar_t* Header() const { return m_header.GetString(); }
    Acad::ErrorStatus SetHeader(const wchar_t* text);
    const wchar_t* Data() const { return m_data.GetString(); }
    Acad::ErrorStatus SetData(const wchar_t* text);
    int HeaderMode() const { return m_headerMode; }
    int DataMode() const { return m_dataMode; }

private:
    Acad::ErrorStatus ReadFields(AcDbDwgFiler* filer);

    double m_width = 0.0;
    CString m_header;
    CString m_data;
    int m_headerMode = 0;
    int m_dataMode = 0;
};

class CCivilDbScheduleTable : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbScheduleTable, 1);
    CCivilDbScheduleTable() = default;
    ~CCivilDbScheduleTable() override = default;
    AcRxClass* GetStyleClass() const override;
};

class CCivilDbScheduleTableStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbScheduleTableStyle, 1);
    static constexpr int kTextStyleCount = 3;
    CCivilDbScheduleTableStyle() = default;
    ~CCivilDbScheduleTableStyle() override = default;

    // The text style of the title (0), the headings (1) and the data (2);
    // the null id for another index.
    AcDbObjectId GetTextStyleId(int which) const;
    // Write access; eInvalidIndex for another index.
    Acad::ErrorStatus SetTextStyleId(int which, const AcDbObjectId& id);

private:
    AcDbObjectId m_textStyles[kTextStyleCount];
};

#pragma GCC visibility pop
