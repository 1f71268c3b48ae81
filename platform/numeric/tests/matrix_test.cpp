// Colon ranges and meshgrid.
#include "numeric/matrix.h"

#include "ge/getol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using numeric::Matrix;

TEST(Colon, Ranges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A grid over survey coordinates whose last line is computed as
    // start + n * step, as the grid interpolation asks for it.
    const double x0 = 500000.1, step = 0.7, last = x0 + 13 * step;
    struct Row {
        const char* name;
        double start, step, stop;
        std::vector<double> expected;
    } rows[] = {
        {"whole steps", 0, 5, 20, {0, 5, 10, 15, 20}},
        {"stops short of stop", 0, 5, 22, {0, 5, 10, 15, 20}},
        {"tenths reach stop", 0, 0.1, 0.3, {0, 0.1, 0.2, 0.3}},
        {"downwards", 5, -1, 1, {5, 4, 3, 2, 1}},
        {"one value", 3, 1, 3, {3}},
        {"zero step", 0, 0, 1, {}},
        {"step away from stop", 1, 1, 0, {}},
        {"not a number", 0, nan, 1, {}},
        {"infinite stop", 0, 1, std::numeric_limits<double>::infinity(), {}},
        {"survey thirds", 500000, 1.0 / 3, 500001, {500000, 500000 + 1.0 / 3, 500001 - 1.0 / 3, 500001}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Matrix m = numeric::colon(r.start, r.step, r.stop);
        EXPECT_EQ(m.rows(), 1u);
        ASSERT_EQ(m.size(), r.expected.size());
        if (m.empty()) continue;
        // The ends exactly, the values between within a few ulps.
        EXPECT_EQ(m[0], r.expected.front());
        EXPECT_EQ(m[m.size() - 1], r.expected.back());
        for (std::size_t k = 0; k < m.size(); ++k)
            EXPECT_NEAR(m[k], r.expected[k], ge::kCoordRelTol * std::max(1.0, std::fabs(r.expected[k]))) << k;
    }
    EXPECT_THROW(numeric::colon(0, 1e-300, 1), std::length_error);

    const Matrix survey = numeric::colon(x0, step, last);
    ASSERT_EQ(survey.size(), 14u);
    EXPECT_EQ(survey[0], x0);
    EXPECT_EQ(survey[13], last);
    for (std::size_t k = 0; k < survey.size(); ++k)
        EXPECT_NEAR(survey[k], x0 + static_cast<double>(k) * step, 2 * (std::nextafter(last, 2 * last) - last)) << k;
}

TEST(Meshgrid, RowsFollowYColumnsFollowX) {
    const Matrix x = numeric::colon(500000, 5, 500015); // 4 values
    const Matrix y = numeric::colon(3000000, 5, 3000010); // 3 values
    const numeric::MeshGrid g = numeric::meshgrid(x, y);
    ASSERT_EQ(g.X.rows(), 3u);
    ASSERT_EQ(g.X.cols(), 4u);
    ASSERT_EQ(g.Y.rows(), 3u);
    ASSERT_EQ(g.Y.cols(), 4u);
    const double xs[] = {500000, 500005, 500010, 500015};
    const double ys[] = {3000000, 3000005, 3000010};
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 4; ++c) {
            EXPECT_EQ(g.X(r, c), xs[c]) << r << "," << c;
            EXPECT_EQ(g.Y(r, c), ys[r]) << r << "," << c;
        }
    // Column order: down the first column (y ascending) first.
    EXPECT_EQ(g.Y[1], 3000005);
    EXPECT_EQ(g.X[3], 500005);

    const numeric::MeshGrid none = numeric::meshgrid(numeric::colon(0, 1, 2), Matrix(1, 0));
    EXPECT_EQ(none.X.rows(), 0u);
    EXPECT_EQ(none.X.cols(), 3u);
}

} // namespace
