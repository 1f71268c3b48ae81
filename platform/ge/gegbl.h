// The geometry library's global enumerations: entity kinds (for isKindOf and
// type()) and the error conditions its functions report.
#pragma once
#pragma GCC visibility push(default)

namespace AcGe {

// Kinds of geometry entity. Every class answers isKindOf() for its own kind
// and for each base kind (a line segment is also a linear entity, a curve and
// an entity).
enum EntityId {
    kEntity2d,
    kEntity3d,
    kPointEnt2d,
    kPointEnt3d,
    kPosition2d,
    kPosition3d,
    kPointOnCurve2d,
    kPointOnCurve3d,
    kPointOnSurface,
    kBoundedPlane,
    kCircArc2d,
    kCircArc3d,
    kConic2d,
    kConic3d,
    kCurve2d,
    kCurve3d,
    kEllipArc2d,
    kEllipArc3d,
    kLine2d,
    kLine3d,
    kLinearEnt2d,
    kLinearEnt3d,
    kLineSeg2d,
    kLineSeg3d,
    kPlanarEnt,
    kPlane,
    kRay2d,
    kRay3d,
    kSurface,
    kSphere,
    kCylinder,
    kTorus,
    kCone,
    kSplineEnt2d,
    kPolyline2d,
    kAugPolyline2d,
    kNurbCurve2d,
    kDSpline2d,
    kCubicSplineCurve2d,
    kSplineEnt3d,
    kPolyline3d,
    kAugPolyline3d,
    kNurbCurve3d,
    kDSpline3d,
    kCubicSplineCurve3d,
    kTrimmedCrv2d,
    kCompositeCrv2d,
    kCompositeCrv3d,
    kExternalSurface,
    kNurbSurface,
    kTrimmedSurface,
    kOffsetSurface,
    kEnvelope2d,
    kCurveBoundedSurface,
    kExternalCurve3d,
    kExternalCurve2d,
    kSurfaceCurve2dTo3d,
    kSurfaceCurve3dTo2d,
    kExternalBoundedSurface,
    kCurveCurveInt2d,
    kCurveCurveInt3d,
    kBoundBlock2d,
    kBoundBlock3d,
    kOffsetCurve2d,
    kOffsetCurve3d,
    kPolynomCurve3d,
    kBezierCurve3d,
    kObject,
    kFitData3d,
    kHatch,
    kTrimmedCurve2d,
    kTrimmedCurve3d,
    kCurveSampleData,
    kEllipCone,
    kEllipCylinder,
    kIntervalBoundBlock,
    kClipBoundary2d,
    kExternalObject,
    kCurveSurfaceInt,
    kSurfaceSurfaceInt,
    kHelix,
    kSpunSurface,
    kSegmentChain2d
};

// Outcome of an operation that can meet degenerate input.
enum ErrorCondition {
    kOk,
    k0This,                 // this vector (or entity) has zero length
    k0Arg1,                 // the first argument has zero length
    k0Arg2,                 // the second argument has zero length
    kPerpendicularArg1Arg2, // the arguments are perpendicular
    kEqualArg1Arg2,         // two arguments coincide
    kEqualArg1Arg3,
    kEqualArg2Arg3,
    kLinearlyDependentArg1Arg2Arg3, // three points or vectors are collinear
    kArg1TooBig,
    kArg1OnThis,
    kArg1InsideThis,
    kNonCoplanarGeometry,
    kDegenerateGeometry,
    kSingularPoint
};

// How a point lies relative to a closed region or a curve.
enum PointContainment { kInside, kOutside, kOnBoundary };

// How two curves cross at an intersection point.
enum AcGeXConfig {
    kNotDefined = 1 << 0,
    kUnknown = 1 << 1,
    kLeftRight = 1 << 2,
    kRightLeft = 1 << 3,
    kLeftLeft = 1 << 4,
    kRightRight = 1 << 5,
    kPointLeft = 1 << 6,
    kPointRight = 1 << 7,
    kLeftOverlap = 1 << 8,
    kOverlapLeft = 1 << 9,
    kRightOverlap = 1 << 10,
    kOverlapRight = 1 << 11,
    kOverlapStart = 1 << 12,
    kOverlapEnd = 1 << 13,
    kOverlapOverlap = 1 << 14
};

// How offsets of polylines and composites join their pieces at corners.
enum OffsetCrvExtType { kFillet, kChamfer, kExtend };

// Knot parameterisation used when fitting a spline through points.
enum KnotParameterization {
    kChord = 0x0,
    kSqrtChord,
    kUniform,
    kCustomParameterization = 0xF,
    kNotDefinedKnotParam = 0x10
};

} // namespace AcGe

#pragma GCC visibility pop
