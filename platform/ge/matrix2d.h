// AcGeMatrix2d: an affine transformation of the plane (3×3, row-major,
// points as column vectors: p' = M · (x, y, 1)).
#pragma once
#pragma GCC visibility push(default)

#include "ge/point2d.h"

class AcGeLine2d;

class AcGeMatrix2d {
public:
    AcGeMatrix2d(); // identity

    static const AcGeMatrix2d kIdentity;

    AcGeMatrix2d& setToIdentity();
    AcGeMatrix2d operator*(const AcGeMatrix2d& m) const;
    AcGeMatrix2d& operator*=(const AcGeMatrix2d& m);
    AcGeMatrix2d& preMultBy(const AcGeMatrix2d& left);
    AcGeMatrix2d& postMultBy(const AcGeMatrix2d& right);
    AcGeMatrix2d& setToProduct(const AcGeMatrix2d& m1, const AcGeMatrix2d& m2);

    // Inverse; a singular matrix inverts to itself and invert() reports false
    // through isSingular().
    AcGeMatrix2d& invert();
    AcGeMatrix2d inverse() const;
    bool inverse(AcGeMatrix2d& result, double tol) const;
    bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeMatrix2d& transposeIt();
    AcGeMatrix2d transpose() const;
    double det() const;

    bool isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeMatrix2d& m) const { return isEqualTo(m); }
    bool operator!=(const AcGeMatrix2d& m) const { return !isEqualTo(m); }
    // The linear part is a rotation times one (positive) scale factor.
    bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isConformal(double& scale, double& angle, bool& isMirror, AcGeVector2d& reflex) const;
    // The largest column length of the linear part.
    double scale() const;

    AcGeMatrix2d& setTranslation(const AcGeVector2d& v);
    AcGeVector2d translation() const;
    AcGeMatrix2d& setCoordSystem(const AcGePoint2d& origin, const AcGeVector2d& xAxis,
                                 const AcGeVector2d& yAxis);
    void getCoordSystem(AcGePoint2d& origin, AcGeVector2d& xAxis, AcGeVector2d& yAxis) const;

    AcGeMatrix2d& setToTranslation(const AcGeVector2d& v);
    AcGeMatrix2d& setToRotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    AcGeMatrix2d& setToScaling(double scale, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    AcGeMatrix2d& setToMirroring(const AcGePoint2d& point);
    AcGeMatrix2d& setToMirroring(const AcGeLine2d& line);
    // Maps the "from" coordinate system onto the "to" one. Axes of "from"
    // that span no plane leave the matrix as it was (alignCoordSys: the
    // identity).
    AcGeMatrix2d& setToAlignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                     const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                     const AcGeVector2d& toE0, const AcGeVector2d& toE1);

    static AcGeMatrix2d translation(const AcGeVector2d& v);
    static AcGeMatrix2d rotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    static AcGeMatrix2d scaling(double scale, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    static AcGeMatrix2d mirroring(const AcGePoint2d& point);
    static AcGeMatrix2d mirroring(const AcGeLine2d& line);
    static AcGeMatrix2d alignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                      const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                      const AcGeVector2d& toE0, const AcGeVector2d& toE1);

    double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
    double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }

    double entry[3][3];
};

AcGePoint2d operator*(const AcGeMatrix2d& m, const AcGePoint2d& p);
AcGeVector2d operator*(const AcGeMatrix2d& m, const AcGeVector2d& v);

#pragma GCC visibility pop
