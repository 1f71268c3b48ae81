// Sites and their style.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "sitemodel/model/classtable.h"

class CCivilDbSite : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSite, 1);
    CCivilDbSite() = default;
    ~CCivilDbSite() override = default;
    AcRxClass* GetStyleClass() const override;
};

class CCivilDbSiteStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSiteStyle, 1);
    CCivilDbSiteStyle() = default;
    ~CCivilDbSiteStyle() override = default;
};

#pragma GCC visibility pop
