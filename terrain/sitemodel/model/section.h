// Sections and their style.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "sitemodel/model/classtable.h"

class CCivilDbSection : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSection, 1);
    CCivilDbSection() = default;
    ~CCivilDbSection() override = default;
    AcRxClass* GetStyleClass() const override;
};

class CCivilDbSectionStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSectionStyle, 1);
    CCivilDbSectionStyle() = default;
    ~CCivilDbSectionStyle() override = default;
};

#pragma GCC visibility pop
