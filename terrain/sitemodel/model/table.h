// Schedule tables, their style and its column styles; the style keeps the
// text styles of its title, headings and data, which the drawing
// initialisation sets to the drawing set-up's text style.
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

// A schedule table: a title row, a heading row with one heading per column
// of its style and the data rows, each cell 5 drawing units square; the
// position is its top left corner. Filing (version 1): the position.
class CCivilDbScheduleTable : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbScheduleTable, 1);
    // The side of a cell in drawing units.
    static constexpr double kCellSize = 5.0;

    CCivilDbScheduleTable() = default;
    ~CCivilDbScheduleTable() override = default;
    AcRxClass* GetStyleClass() const override;

    AcGePoint3d GetPosition() const;
    // Records the old position for undo; the same position records nothing.
    Acad::ErrorStatus SetPosition(const AcGePoint3d& position);

    virtual CString GetTitle() const;
    virtual double GetWidth() const;
    virtual double GetHeight() const;
    virtual int GetRowCount() const;
    virtual double GetColumnWidth(int column) const;
    virtual CString GetCellText(const CCivilColumnStyle* column, int row, int index) const;

    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;
    AcGePoint3d GetBasePoint() const override;
    Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* filer, AcRxClass* cls) override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // eCannotScaleNonUniformly (136) for a matrix that is not a uniformly
    // scaled orthogonal one.
    Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) const override;
    Acad::ErrorStatus CollectReferences(Tarvel::CObjReferenceMap& references) const override;

private:
    AcGePoint3d m_position;
    mutable double m_width = 0.0;
    mutable double m_dataHeight = 0.0;
};

// A schedule table's look: its columns, three text styles and heights
// (paper millimetres) and ten display components. Filing (version 2): the
// columns (16-bit count, each versioned), the caption, the three heights,
// the three text styles (hard pointers), the flag (Int16), the ten
// components; version 1 ends after the text styles, its columns
// unversioned, and appends its columns to those held.
class CCivilDbScheduleTableStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbScheduleTableStyle, 2);
    static constexpr int kTextStyleCount = 3;
    static constexpr int kComponentCount = 10;
    static constexpr int kMaxColumns = 0xFFFF;

    CCivilDbScheduleTableStyle() = default;
    ~CCivilDbScheduleTableStyle() override;
    CCivilDbScheduleTableStyle(const CCivilDbScheduleTableStyle&) = delete;
    CCivilDbScheduleTableStyle& operator=(const CCivilDbScheduleTableStyle&) = delete;

    // The text style of the title (0), the headings (1) and the data (2);
    // the null id for another index.
    AcDbObjectId GetTextStyleId(int which) const;
    // Write access; eInvalidIndex for another index.
    Acad::ErrorStatus SetTextStyleId(int which, const AcDbObjectId& id);

    int GetFlag() const { return m_flag; }
    Acad::ErrorStatus SetFlag(int flag);
    AcDbObjectId GetTitleTextStyle() const { return GetTextStyleId(0); }
    Acad::ErrorStatus SetTitleTextStyle(const AcDbObjectId& id) { return SetTextStyleId(0, id); }
    AcDbObjectId GetHeadingTextStyle() const { return GetTextStyleId(1); }
    Acad::ErrorStatus SetHeadingTextStyle(const AcDbObjectId& id) { return SetTextStyleId(1, id); }
    AcDbObjectId GetDataTextStyle() const { return GetTextStyleId(2); }
    Acad::ErrorStatus SetDataTextStyle(const AcDbObjectId& id) { return SetTextStyleId(2, id); }
    CString GetCaption() const;
    Acad::ErrorStatus SetCaption(const wchar_t* caption);
    double GetTitleTextHeight() const;
    Acad::ErrorStatus SetTitleTextHeight(double height);
    double GetHeadingTextHeight() const;
    Acad::ErrorStatus SetHeadingTextHeight(double height);
    double GetDataTextHeight() const;
    Acad::ErrorStatus SetDataTextHeight(double height);
    // Components 0 to 9; the first for another index.
    const Tarvel::CDisplayComponent& GetComponent(int index) const;
    Acad::ErrorStatus SetComponent(int index, const Tarvel::CDisplayComponent& component);

    int GetColumnCount() const;
    // Null outside 0 .. count - 1 (still the style's).
    const CCivilColumnStyle* GetColumn(int index) const;
    // eInvalidInput for a 65,536th column.
    Acad::ErrorStatus AddColumn(double width, const wchar_t* header, const wchar_t* data);

    // The civil style's defaults; the three text styles the drawing's
    // current one, the first component reset.
    void SetDefaults(AcDbDatabase* db) override;

private:
    void ClearColumns();

    int m_flag = 0;
    AcDbObjectId m_textStyles[kTextStyleCount];
    CString m_caption;
    double m_heights[kTextStyleCount] = {2.5, 2.5, 2.5};
    Tarvel::CDisplayComponent m_components[kComponentCount];
    AcArray<CCivilColumnStyle*> m_columns;
};

#pragma GCC visibility pop
