// Dense arrays of doubles for the interpolation routines: a matrix stored
// column by column (element (r, c) at r + c * rows()), the colon range and
// meshgrid. Indices start at 0.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>
#include <vector>

namespace numeric {

class Matrix {
public:
    Matrix() = default;
    // rows x cols, every element fill.
    Matrix(std::size_t rows, std::size_t cols, double fill = 0.0)
        : mRows(rows), mCols(cols), mData(rows * cols, fill) {}
    // A column vector of the values.
    static Matrix column(const std::vector<double>& values) {
        Matrix m(values.size(), 1);
        m.mData = values;
        return m;
    }

    std::size_t rows() const { return mRows; }
    std::size_t cols() const { return mCols; }
    // The number of elements.
    std::size_t size() const { return mData.size(); }
    bool empty() const { return mData.empty(); }

    double& operator()(std::size_t r, std::size_t c) { return mData[r + c * mRows]; }
    double operator()(std::size_t r, std::size_t c) const { return mData[r + c * mRows]; }
    // Element k in column order (vectors of either orientation index this way).
    double& operator[](std::size_t k) { return mData[k]; }
    double operator[](std::size_t k) const { return mData[k]; }

    const double* data() const { return mData.data(); }
    double* data() { return mData.data(); }
    const std::vector<double>& values() const { return mData; }

private:
    std::size_t mRows = 0;
    std::size_t mCols = 0;
    std::vector<double> mData;
};

// The colon range start:step:stop as a 1 x n row vector: start, start + step,
// … up to stop (reached when the span is a whole number of steps, within a
// few units in the last place of the values involved, and then given
// exactly). The values are computed from the nearer end, so that rounding
// does not accumulate. A zero step, a step pointing away from stop, or any
// value that is not finite gives 1 x 0; a range of more values than a vector
// can hold throws std::length_error, as running out of memory would.
Matrix colon(double start, double step, double stop);

// The grid of two vectors: X and Y are y.size() x x.size(); row r of X is x,
// column c of Y is y (rows follow y, columns follow x).
struct MeshGrid {
    Matrix X;
    Matrix Y;
};
MeshGrid meshgrid(const Matrix& x, const Matrix& y);

} // namespace numeric

#pragma GCC visibility pop
