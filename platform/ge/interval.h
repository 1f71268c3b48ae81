// AcGeInterval: a parameter range, bounded or unbounded at either end.
#pragma once
#pragma GCC visibility push(default)

#include "ge/getol.h"

class AcGeInterval {
public:
    // Unbounded on both sides.
    AcGeInterval(double tol = 1e-12);
    // [lower, upper]; the bounds are swapped if given in the wrong order.
    AcGeInterval(double lower, double upper, double tol = 1e-12);
    // Bounded on one side only: below by bound when boundedBelow, else above.
    AcGeInterval(bool boundedBelow, double bound, double tol = 1e-12);

    double lowerBound() const { return mLower; }
    double upperBound() const { return mUpper; }
    double element() const { return mBoundedBelow ? mLower : (mBoundedAbove ? mUpper : 0.0); }
    void getBounds(double& lower, double& upper) const {
        lower = mLower;
        upper = mUpper;
    }
    // upper − lower, or -1 when unbounded.
    double length() const;
    double tolerance() const { return mTol; }

    AcGeInterval& set(double lower, double upper);
    AcGeInterval& set(bool boundedBelow, double bound);
    AcGeInterval& set(); // unbounded
    AcGeInterval& setUpper(double upper);
    AcGeInterval& setLower(double lower);
    AcGeInterval& setTolerance(double tol) {
        mTol = tol;
        return *this;
    }

    bool isBounded() const { return mBoundedBelow && mBoundedAbove; }
    bool isBoundedAbove() const { return mBoundedAbove; }
    bool isBoundedBelow() const { return mBoundedBelow; }
    bool isUnBounded() const { return !mBoundedBelow && !mBoundedAbove; }
    bool isSingleton() const { return isBounded() && mUpper - mLower <= mTol; }
    // True when val lies in the interval, within its tolerance.
    bool contains(double val) const;
    bool contains(const AcGeInterval& other) const;
    bool intersectWith(const AcGeInterval& other, AcGeInterval& result) const;
    bool isEqualAtUpper(double value) const;
    bool isEqualAtLower(double value) const;
    bool isEqualTo(const AcGeInterval& other) const;
    bool operator==(const AcGeInterval& other) const { return isEqualTo(other); }
    bool operator!=(const AcGeInterval& other) const { return !isEqualTo(other); }

private:
    double mLower = 0.0;
    double mUpper = 0.0;
    bool mBoundedBelow = false;
    bool mBoundedAbove = false;
    double mTol = 1e-12;
};

#pragma GCC visibility pop
