// 分级放坡: a slope in steps, each a slope line of a height and grade and a
// platform at its outer end: a level strip (a shoulder named "平台") or a
// rectangular or trapezoidal gutter with a margin on each side.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopes/simpleslopes.h"

#include <vector>

// The record's rise over run of a vertical step (grade 0): a record holds no
// infinity. A record ratio at least this large reads back as grade 0.
inline constexpr double kVerticalStepRatio = 1e8;
// Record ratios smaller than this in size are level "slopes" no step can
// lay; they read as grade 1.0, with a trace.
inline constexpr double kLevelStepRatio = 1e-8;

class CStepSlope : public CSlopeModule {
public:
    struct StepData {
        StepData();
        StepData(const StepData& other);
        StepData& operator=(const StepData& other);
        // The platform its type chooses (the trapezoidal one for any type
        // but 0 and 1).
        CSlopeModule& Platform();
        const CSlopeModule& Platform() const;

        double Height = 1.0;
        double Grade = 0.0;
        double LeftDist = 0.0;
        double RightDist = 0.0;
        int PlatformType = 0; // 0 shoulder, 1 rectangular gutter, 2 trapezoidal gutter
        CShoulder Shoulder;
        CRectGutter RectGutter;
        CTrapeGutter TrapeGutter;
    };

    CStepSlope();
    CStepSlope(const CStepSlope& other);
    CStepSlope& operator=(const CStepSlope& other);
    CSlopeModule* Clone() const override;
    AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) override;
    void FillPropertyGrid() override;
    void ReadPropertyGrid() override;
    HDM::CSlpData ToSlpData() const override;
    void FromSlpData(const HDM::CSlpData& data) override;
    void ReadXml(XmlReader* reader) override;
    int WriteXml(XmlWriter* writer) const override;

    // Appends a step; the platform's exact class chooses its type (another
    // class: type 0, nothing copied).
    void AddStep(double height, double grade, const CSlopeModule& platform, double leftDist, double rightDist);
    // These three throw CInvalidArgException* for an index out of range.
    void SetPlatformType(int index, int type);
    void SwapSteps(int a, int b);
    void AddPlatformItems(int index, CXTPPropertyGridItem* item) const;

    double MinSlopeH = 0.5;
    std::vector<StepData> Steps;
};

#pragma GCC visibility pop
