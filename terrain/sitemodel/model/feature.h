// The entity bases of alignments and feature lines (CCivilDbFeature) and of
// gradings (CCivilDbFace), the feature line and its style.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "sitemodel/model/classtable.h"

class CCivilDbFeature : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbFeature, 1);
    CCivilDbFeature() = default;
    ~CCivilDbFeature() override = default;
};

class CCivilDbFeatureLine : public CCivilDbFeature {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbFeatureLine, 1);
    CCivilDbFeatureLine() = default;
    ~CCivilDbFeatureLine() override = default;
    AcRxClass* GetStyleClass() const override;
};

class CCivilDbFace : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbFace, 1);
    CCivilDbFace() = default;
    ~CCivilDbFace() override = default;
};

class CCivilDbFeatureLineStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbFeatureLineStyle, 1);
    CCivilDbFeatureLineStyle() = default;
    ~CCivilDbFeatureLineStyle() override = default;
};

#pragma GCC visibility pop
