// The fit of two corner fillets on one straight side of a median passage:
// the room t1·R1 + t2·R2 they take against the side's length L, and the
// largest radius each leaves for the other. (Kept apart for the junction
// designs' one taper fit, which takes these terms.)
#pragma once
#pragma GCC visibility push(default)

namespace planworks {

struct PassageTaperFit {
    double length = 0;   // L, the side
    double firstTerm = 1;  // t1, what one unit of R1 takes
    double secondTerm = 1; // t2, what one unit of R2 takes

    // t1·R1 + t2·R2.
    double Need(double r1, double r2) const { return firstTerm * r1 + secondTerm * r2; }
    // Whether L less the need is above the margin.
    bool Fits(double r1, double r2, double margin) const { return length - Need(r1, r2) > margin; }
    // The largest R2 with R1 kept, (L − t1·R1) / t2 (below 0: none).
    double LargestSecond(double r1) const { return (length - firstTerm * r1) / secondTerm; }
    // The largest R1 with R2 kept, (L − t2·R2) / t1.
    double LargestFirst(double r2) const { return (length - secondTerm * r2) / firstTerm; }
    // The bounds of each radius alone: L / t1 and L / t2.
    double FirstAlone() const { return length / firstTerm; }
    double SecondAlone() const { return length / secondTerm; }
};

// The fit of a passage side of length L meeting the median at the angle
// θ (radians, 0 < θ < π): t1 = tan(θ/2) for the entry radius, t2 =
// 1 / tan(θ/2) for the exit radius. False, the fit left, for an angle that
// makes no passage (θ within the direction tolerance of 0 or π).
bool PassageCornerFit(double length, double angle, PassageTaperFit& fit);

} // namespace planworks

#pragma GCC visibility pop
