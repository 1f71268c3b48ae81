// Gradings, grading groups and the grading style.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "sitemodel/model/feature.h"

class CCivilDbGrading : public CCivilDbFace {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGrading, 1);
    CCivilDbGrading() = default;
    ~CCivilDbGrading() override = default;
    AcRxClass* GetStyleClass() const override;
};

class CCivilDbGradingGroup : public Tarvel::CCivilDbObject {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGradingGroup, 1);
    CCivilDbGradingGroup() = default;
    ~CCivilDbGradingGroup() override = default;
};

class CCivilDbGradingStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGradingStyle, 1);
    CCivilDbGradingStyle() = default;
    ~CCivilDbGradingStyle() override = default;
};

#pragma GCC visibility pop
