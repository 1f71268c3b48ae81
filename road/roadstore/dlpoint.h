// DL::Point2d: the (x, y) pair of the road data's outlines (offset and
// elevation in a section, or width and height of a wall step).
#pragma once
#pragma GCC visibility push(default)

namespace DL {

struct Point2d {
    double x = 0;
    double y = 0;
    Point2d() = default;
    Point2d(double xx, double yy) : x(xx), y(yy) {}
};

} // namespace DL

#pragma GCC visibility pop
