// The fit of a median passage's corner fillets (passagetaper.h).
#include "passagetaper.h"

#include "roadstore/roadtol.h"

#include <cmath>
#include <numbers>

namespace planworks {

bool PassageCornerFit(double length, double angle, PassageTaperFit& fit) {
    if (angle <= road::kSameDirection || angle >= std::numbers::pi - road::kSameDirection) return false;
    const double t = std::tan(angle / 2);
    fit.length = length;
    fit.firstTerm = t;
    fit.secondTerm = 1 / t;
    return true;
}

} // namespace planworks
