// The room a straight gives to the two fillets at its ends: a taper that
// leaves a road edge and joins a line offset from it (a channelisation, a
// right-turn lane, a bus bay) or a passage side that crosses a median. Each
// fillet of radius R takes R·tan(δ/2) of the straight, δ the angle the path
// turns there; the radii fit while the two tangents stay within the
// straight. The designs judge the fit with their own tolerances and word
// their own proposals from the values here.
#pragma once
#pragma GCC visibility push(default)

namespace planworks {

// Two fillets on one straight: the straight's length and the tangent length
// each fillet takes per unit of its radius (0 for a fillet that turns by 0).
struct TaperFit {
    double room = 0;
    double tangent1 = 0;
    double tangent2 = 0;

    // The straight the two fillets take: tangent1·r1 + tangent2·r2.
    double Needed(double r1, double r2) const;
    // room − Needed: negative when the radii do not fit.
    double Slack(double r1, double r2) const;
    // The largest r1 beside r2 ((room − tangent2·r2) / tangent1; negative
    // when r2 alone takes more than the room); +infinity for a fillet that
    // takes no room.
    double MaxRadius1(double r2) const;
    // The largest r2 beside r1, likewise.
    double MaxRadius2(double r1) const;
    // The largest r1 with r2 = 0, and the largest r2 with r1 = 0.
    double Bound1() const;
    double Bound2() const;
    // The largest sum r1 + r2 when both fillets turn by the same angle (a
    // taper): room / tangent1; +infinity when they turn by 0.
    double SumLimit() const;
};

// A taper of length `length` along the edge and offset `offset` from it:
// the straight is the taper's chord √(L² + W²) and both fillets turn by
// atan(W / L). The sum limit is √(L² + W²) / tan(atan(W / L) / 2).
TaperFit FitTaper(double length, double offset);

// A straight of length `room` whose ends turn by `turn1` and `turn2`
// (radians; a passage crossing a median at θ turns by θ at one end and by
// π − θ at the other).
TaperFit FitStraight(double room, double turn1, double turn2);

} // namespace planworks

#pragma GCC visibility pop
