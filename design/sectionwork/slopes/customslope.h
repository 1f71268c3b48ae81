// 自定义: a slope component of the user's own shape, a chain of straight and
// arc segments (roadstore's HDM::CustomSlp) from the inside out, kept under
// the user's name (record type 11).
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopes/slopemodule.h"

#include <vector>

class CCustomSlope : public CSlopeModule {
public:
    CCustomSlope();
    CCustomSlope(const CCustomSlope& other);
    CCustomSlope& operator=(const CCustomSlope& other);
    CSlopeModule* Clone() const override;
    AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) override;
    void FillPropertyGrid() override;
    void ReadPropertyGrid() override;
    HDM::CSlpData ToSlpData() const override;
    void FromSlpData(const HDM::CSlpData& data) override;
    void ReadXml(XmlReader* reader) override;
    int WriteXml(XmlWriter* writer) const override;

    void AddLine(double run, double rise);
    void AddArc(double radius, double length, double startAngle, double endAngle);

    std::vector<HDM::CustomSlp> Segments;
};

#pragma GCC visibility pop
