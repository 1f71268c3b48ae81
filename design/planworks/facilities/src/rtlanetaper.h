// The reverse fillets of a taper: a taper of length L that moves a line
// sideways by W, joined to the line and to its offset by two arcs of radii
// R1 and R2. The arcs' tangents take (R1 + R2) · tan(θ/2) of the taper's
// slant length g = sqrt(L² + W²), θ = atan(W / L), so the radii fit while
// R1 + R2 stays within g / tan(θ/2) = (L + g) · g / W. The right-turn lanes
// and the bus bays check their fillets against it, each with its own
// tolerance and texts.
#pragma once
#pragma GCC visibility push(default)

namespace planworks {

struct TaperFit {
    double limit; // the largest R1 + R2
    bool fits;    // R1 + R2 − limit below the tolerance
};

// The fit of the two radii on the taper; a taper without offset or length
// has no room (limit 0).
TaperFit FitTaperRadii(double r1, double r2, double taperLength, double taperOffset, double tol);

// tan(θ/2) of the taper, W / (L + g): what each radius takes of the slant
// length per unit.
double TaperHalfTurn(double taperLength, double taperOffset);

} // namespace planworks

#pragma GCC visibility pop
