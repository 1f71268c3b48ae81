// Alignments and their style.
#pragma once
#pragma GCC visibility push(default)

#include "sitemodel/model/feature.h"

class CCivilDbAlignment : public CCivilDbFeature {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbAlignment, 1);
    CCivilDbAlignment() = default;
    ~CCivilDbAlignment() override = default;
    AcRxClass* GetStyleClass() const override;
};

class CCivilDbAlignmentStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbAlignmentStyle, 1);
    CCivilDbAlignmentStyle() = default;
    ~CCivilDbAlignmentStyle() override = default;
};

#pragma GCC visibility pop
