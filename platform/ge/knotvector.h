// AcGeKnotVector: the non-decreasing knot sequence of a spline.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gearrays.h"
#include "ge/interval.h"

class AcGeKnotVector {
public:
    explicit AcGeKnotVector(int arrSize = 0, int arrGrowSize = 8);
    AcGeKnotVector(int size, const double source[], double tol = 1e-9);
    explicit AcGeKnotVector(const AcGeDoubleArray& source, double tol = 1e-9);

    double operator[](int i) const { return mData[i]; }
    double& operator[](int i) { return mData[i]; }
    bool isEqualTo(const AcGeKnotVector& other) const;
    bool operator==(const AcGeKnotVector& other) const { return isEqualTo(other); }

    double startParam() const { return mData.isEmpty() ? 0.0 : mData.first(); }
    double endParam() const { return mData.isEmpty() ? 0.0 : mData.last(); }
    // How many knots equal (within tolerance) the knot at index i / param.
    int multiplicityAt(int i) const;
    int multiplicityAt(double param) const;
    // Number of non-empty knot spans.
    int numIntervals() const;
    // The knot span [u_k, u_k+1) containing par for a spline of order ord;
    // returns its index k (-1 when par is outside the knots).
    int getInterval(int ord, double par, AcGeInterval& interval) const;
    void getDistinctKnots(AcGeDoubleArray& knots, AcGeIntArray* multiplicity = nullptr) const;
    bool contains(double param) const;
    // True when knot is one of the knots.
    bool isOn(double knot) const;

    AcGeKnotVector& reverse();
    AcGeKnotVector& removeAt(int index);
    AcGeKnotVector& removeSubVector(int startIndex, int endIndex);
    AcGeKnotVector& insertAt(int index, double u, int multiplicity = 1);
    // Inserts u keeping the order.
    AcGeKnotVector& insert(double u);
    int append(double knot);
    // Maps the knots linearly onto [lower, upper].
    AcGeKnotVector& setRange(double lower, double upper);
    AcGeKnotVector& set(int size, const double source[], double tol = 1e-9);

    double tolerance() const { return mTol; }
    AcGeKnotVector& setTolerance(double tol) {
        mTol = tol;
        return *this;
    }
    int length() const { return mData.length(); }
    int logicalLength() const { return mData.logicalLength(); }
    bool isEmpty() const { return mData.isEmpty(); }
    AcGeKnotVector& setLogicalLength(int n) {
        mData.setLogicalLength(n);
        return *this;
    }
    int physicalLength() const { return mData.physicalLength(); }
    AcGeKnotVector& setPhysicalLength(int n) {
        mData.setPhysicalLength(n);
        return *this;
    }
    int growLength() const { return mData.growLength(); }
    AcGeKnotVector& setGrowLength(int n) {
        mData.setGrowLength(n);
        return *this;
    }
    const double* getPtr() const { return mData.asArrayPtr(); }
    const double* asArrayPtr() const { return mData.asArrayPtr(); }
    double* asArrayPtr() { return mData.asArrayPtr(); }
    const AcGeDoubleArray& asArray() const { return mData; }

private:
    AcGeDoubleArray mData;
    double mTol = 1e-9;
};

#pragma GCC visibility pop
