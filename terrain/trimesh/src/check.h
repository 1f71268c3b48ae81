// Consistency check of a mesh, for the tests and for diagnosing field data.
#pragma once
#pragma GCC visibility push(default)

#include <string>

namespace trimesh {

class Mesh;

// Empty when the mesh is consistent, else a description of the first fault:
// links symmetric, corners matching across every edge, every triangle
// counter-clockwise by the exact test, constraint glue symmetric, the
// outer-space link on a boundary triangle, every mesh vertex used and every
// used vertex alive, and (with `delaunay`) every unconstrained edge between two
// live triangles locally Delaunay by the exact in-circle test.
std::string CheckMesh(Mesh& mesh, bool delaunay = true);

} // namespace trimesh

#pragma GCC visibility pop
