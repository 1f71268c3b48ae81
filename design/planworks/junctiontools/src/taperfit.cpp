/*
 * Works out how two radii share a straight of limited length: a radius takes up its own size times
 * the tangent of half its turn, and a negative slack means the two do not fit. FitTaper reduces a
 * taper to the FitStraight case.
 */
#include "planworks/junctiontools/taperfit.h"

#include <cmath>
#include <limits>

namespace planworks {

namespace {

double TaperFitShare(double room, double tangent) {
    // A zero turn takes no room, so its radius is unlimited; this also avoids dividing by zero.
    if (tangent <= 0)
        return std::numeric_limits<double>::infinity();
    return room / tangent;
}

double TaperFitTangent(double turn) { return std::fabs(std::tan(turn / 2)); }

} // namespace

double TaperFit::Needed(double r1, double r2) const { return tangent1 * r1 + tangent2 * r2; }

double TaperFit::Slack(double r1, double r2) const { return room - Needed(r1, r2); }

double TaperFit::MaxRadius1(double r2) const { return TaperFitShare(room - tangent2 * r2, tangent1); }

double TaperFit::MaxRadius2(double r1) const { return TaperFitShare(room - tangent1 * r1, tangent2); }

double TaperFit::Bound1() const { return TaperFitShare(room, tangent1); }

double TaperFit::Bound2() const { return TaperFitShare(room, tangent2); }

double TaperFit::SumLimit() const { return TaperFitShare(room, tangent1); }

TaperFit FitTaper(double length, double offset) {
    // Length 40 and offset 30 give room 50 and half-turn tangents of 1/3, so one radius alone may
    // reach 150.
    const double turn = std::atan2(std::fabs(offset), std::fabs(length));
    return FitStraight(std::hypot(length, offset), turn, turn);
}

TaperFit FitStraight(double room, double turn1, double turn2) {
    TaperFit fit;
    fit.room = room;
    fit.tangent1 = TaperFitTangent(turn1);
    fit.tangent2 = TaperFitTangent(turn2);
    return fit;
}

} // namespace planworks
