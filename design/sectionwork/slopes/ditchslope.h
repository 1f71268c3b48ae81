// 截水沟: a ditch set back from the top of a cut: a push-out from the start
// (at a grade, or along the ground) and a rectangular or trapezoidal gutter.
// Both gutters are kept; the ditch type chooses one.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/slopes/simpleslopes.h"

class CIntercepWatertDitch : public CSlopeModule {
public:
    CIntercepWatertDitch();
    CIntercepWatertDitch(const CIntercepWatertDitch& other);
    CIntercepWatertDitch& operator=(const CIntercepWatertDitch& other);
    CSlopeModule* Clone() const override;
    AcGePoint3d DrawPreview(const AcGePoint3d& start, int colorIndex) override;
    void FillPropertyGrid() override;
    void ReadPropertyGrid() override;
    HDM::CSlpData ToSlpData() const override;
    void FromSlpData(const HDM::CSlpData& data) override;
    void ReadXml(XmlReader* reader) override;
    int WriteXml(XmlWriter* writer) const override;

    // The gutter's exact class sets the type and is copied in; another
    // class changes only the three values.
    void SetValues(double exDist, double grade, bool expandByGrade, const CSlopeModule& gutter);
    // The grid's choice: 0 rectangular, any other trapezoidal.
    void SetDitchType(int choice) { DitchType = choice != 0 ? 1 : 0; }
    void AddGutterItems(CXTPPropertyGridItem* item) const;
    // The gutter the type chooses (the trapezoidal one for any type but 0).
    const CSlopeModule& Gutter() const;

    double ExDist = 5.0;
    bool ExpandByGrade = true;
    double Grade = 0.0;
    int DitchType = 0;
    CRectGutter RectGutter;
    CTrapeGutter TrapeGutter;
};

#pragma GCC visibility pop
