// Sample lines, their style and their groups.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "sitemodel/model/classtable.h"

class CCivilDbSampleLine : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSampleLine, 1);
    CCivilDbSampleLine() = default;
    ~CCivilDbSampleLine() override = default;
    AcRxClass* GetStyleClass() const override;
};

class CCivilDbSampleLineStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSampleLineStyle, 1);
    CCivilDbSampleLineStyle() = default;
    ~CCivilDbSampleLineStyle() override = default;
};

class CCivilDbSampleLineGroup : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSampleLineGroup, 1);
    CCivilDbSampleLineGroup() = default;
    ~CCivilDbSampleLineGroup() override = default;
};

#pragma GCC visibility pop
