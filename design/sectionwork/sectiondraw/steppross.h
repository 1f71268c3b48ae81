// The benching processor a section drawing computes benching steps with.
// This one computes none: a stake has no benching unless a benching record
// is stored for it.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/ewkfile.h"
#include "roadstore/groundmodel.h"
#include "roadstore/hdrfile.h"
#include "roadstore/wtjfile.h"

#include "db/dbid.h"

class CStepPross {
public:
    // The section factors of the drawing the steps are drawn into.
    void Init(double xFactor, double yFactor) {
        m_xFactor = xFactor;
        m_yFactor = yFactor;
    }
    void Clear() {}
    // Ready for a stake's benching from the road's ground and slope results.
    void Prepare(const Bghn::BghArray& /*ground*/, const HDM::CHdrDataArray& /*results*/) {}
    // The side (left when true) and its three benching numbers.
    void Set(bool /*left*/, double /*first*/, double /*second*/, double /*third*/) {}
    // The benching step record made; none here.
    bool TakeStep(HDM::StakeStep& /*out*/) const { return false; }
    // The benching of the stake from its drawn section; 1 when steps were
    // made into `out`. None are made here: 0.
    int Compute(const Bghn::CBghData& /*ground*/, const AcDbObjectId (&/*lines*/)[6],
                const HDM::CEwkData& /*earthwork*/, HDM::StakeStep& /*out*/) {
        return 0;
    }
    // The earthwork of a benched stake held here; none.
    bool GetEwk(double /*stake*/, HDM::CEwkData& /*out*/) const { return false; }

private:
    double m_xFactor = 1;
    double m_yFactor = 1;
};

#pragma GCC visibility pop
