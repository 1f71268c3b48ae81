// Schedule tables and their style; the style keeps the text styles of its
// title, headings and data, which the drawing initialisation sets to the
// drawing set-up's text style.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "sitemodel/model/classtable.h"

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
