// The reverse fillets of a taper (rtlanetaper.h).
#include "rtlanetaper.h"

#include <cmath>

namespace planworks {

double TaperHalfTurn(double taperLength, double taperOffset) {
    const double slant = std::hypot(taperLength, taperOffset);
    return taperLength + slant > 0 ? taperOffset / (taperLength + slant) : 0;
}

TaperFit FitTaperRadii(double r1, double r2, double taperLength, double taperOffset, double tol) {
    const double slant = std::hypot(taperLength, taperOffset);
    const double limit = taperOffset > 0 ? (taperLength + slant) * slant / taperOffset : 0;
    return TaperFit{limit, r1 + r2 - limit < tol};
}

} // namespace planworks
