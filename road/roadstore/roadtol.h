// The road modules' named judgements: when two points, ends, stakes, radii,
// directions, lengths or elevations at survey scale count as the same, and
// the precision stakes and elevations are shown with.
//
// Modelled on ge/getol.h and written down with it in road/README.md
// ("Tolerances"). The geometry library's tolerances (ge::kCurveTol,
// ge::kOnCurveTol, ge::pointTol ...) decide whether computed geometry agrees;
// these decide what a road designer sees as one thing, in metres and
// radians, and hold at a northing of 3,000,000 as near the origin. Every
// "within" is a difference strictly below the value unless the module says
// otherwise (KV::IsDoubleEQ, KV::IsPointEQ).
//
// A module whose rules need another value (an egg curve's radii, the plan
// standards' compound circles, a band's radius list) names its own constant
// beside its code and says why; no module writes a bare tolerance.
#pragma once
#pragma GCC visibility push(default)

namespace road {

// Two points are the same point within this distance in plan (metres):
// coinciding points, picks and samples of one cursor position, points found
// twice.
inline constexpr double kSamePoint = 0.001;
// Two ends of pieces (lines, arcs, polylines, centre lines, curve records)
// join when they lie within this of each other (metres).
inline constexpr double kJoinedEnds = 0.001;
// Pieces follow each other in stake order when their ends lie within this
// (metres): the looser test of the road walk.
inline constexpr double kStakeOrderJoin = 0.01;

// Two stakes (continuous stations) are the same stake within this (metres):
// look-ups, duplicates, interval ends and ranges that touch.
inline constexpr double kSameStake = 0.001;
// Two lengths, widths or offsets agree within this (metres).
inline constexpr double kSameLength = 0.001;
// Two elevations are the same height within this (metres).
inline constexpr double kSameElevation = 0.001;

// Two radii are the same radius within this (metres): curve elements,
// compound curves, the measured radii of a centre line.
inline constexpr double kSameRadius = 0.001;
// Two plan directions are the same direction within this (radians): a joint
// without a turn, a line along a tangent, a fitted spiral's ends.
inline constexpr double kSameDirection = 0.001;

// The decimals stakes, elevations and lengths are shown and written with when
// the drawing stores none (the millimetre).
inline constexpr int kDefaultDecimals = 3;

// The largest stake (continuous station) a road can have, and the longest
// element or straight, either sign (metres): ten thousand kilometres. Within
// it a direction written with ten decimals and a point with six keep the
// road to the millimetre; beyond it a text that reads as a number is no
// stake.
inline constexpr double kMostStake = 1e7;
// The largest plan coordinate a road can have, either sign (metres): a
// northing of 3,000,000, an easting with its zone's millions in front.
inline constexpr double kMostCoordinate = 1e8;

// The value of π with which stored drawings converted their angles (the
// coordinate relation's north angle, the angle normalisation of the drawing
// settings, the rotation of title frames): kept so that what they stored
// reads back as it was made. Not π: geometry uses ge::kPi.
inline constexpr double kStoredPi = 3.1415926535;

} // namespace road
#pragma GCC visibility pop
