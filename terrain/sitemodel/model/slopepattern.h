// The slope pattern style.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "sitemodel/model/classtable.h"

class CCivilDbSlopePattern : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSlopePattern, 1);
    CCivilDbSlopePattern() = default;
    ~CCivilDbSlopePattern() override = default;
};

#pragma GCC visibility pop
