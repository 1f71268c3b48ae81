// Tolerances of the geometry library.
//
// Two points are equal when their distance is at most equalPoint(); two
// vectors are equal when the length of their difference is at most
// equalVector(). Directional tests (parallel, perpendicular, unit length) use
// equalVector() on unit vectors, i.e. as a sine/cosine bound.
//
// The library-wide default, AcGeContext::gTol, is 1e-10 for both values.
// Callers that need coarser comparisons pass their own AcGeTol explicitly or
// set gTol (it is one process-wide object, as in the host).
#pragma once

class AcGeTol {
public:
    static constexpr double kDefaultEqualPoint = 1e-10;
    static constexpr double kDefaultEqualVector = 1e-10;

    constexpr AcGeTol() = default;
    constexpr AcGeTol(double equalPoint, double equalVector)
        : mEqualPoint(equalPoint), mEqualVector(equalVector) {}

    double equalPoint() const { return mEqualPoint; }
    double equalVector() const { return mEqualVector; }
    void setEqualPoint(double value) { mEqualPoint = value; }
    void setEqualVector(double value) { mEqualVector = value; }

private:
    double mEqualPoint = kDefaultEqualPoint;
    double mEqualVector = kDefaultEqualVector;
};

struct AcGeContext {
    // The global tolerance every comparison uses by default.
    static AcGeTol gTol;
    // Called when the library meets an internal error it cannot report
    // through a return value; by default it does nothing.
    static void (*gErrorFunc)();
};
