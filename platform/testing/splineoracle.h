// For tests: the biharmonic spline (the v4 interpolation) computed
// independently by biharmonic_reference.py beside this header (numpy and
// scipy; exact in decimal arithmetic for a few points), to judge the
// suite's answers and refusals.
//
//     const auto python = platform::test::PythonWithModule("scipy");
//     if (python.empty()) SUITE_ORACLE_MISSING("python3-scipy");
//     const platform::test::SplineReference ref =
//         platform::test::BiharmonicReference(python, data, queries);
//     ASSERT_TRUE(ref.computed) << ref.command;
#pragma once

#include "testing/oracle.h"
#include "testing/surveys.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform::test {

struct SplineReference {
    bool computed = false;
    // The largest error of the spline computed in double precision (LAPACK's
    // solve refined once, its sums in double) over the queries and the data
    // points: what double precision can give of it.
    double doubleError = 0;
    // How far off the spline's own values at the queries may be (0 where
    // they are exact): a judged error is checked against the spline's
    // values within this.
    double ownError = 0;
    // The spline at each query.
    std::vector<double> values;
    // What was run, for a failure's message.
    std::string command;
};

// The spline through the data (x, y, z) at the queries (x, y), the numbers
// passed to the script exactly (hexadecimal).
inline SplineReference BiharmonicReference(const std::string& python, const std::vector<std::array<double, 3>>& data,
                                           const std::vector<std::array<double, 2>>& queries) {
    SplineReference ref;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("biharmonic_reference_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path input = dir / "data.txt", output = dir / "values.txt";
    {
        std::ofstream out(input);
        out << std::hexfloat << data.size() << "\n";
        for (const auto& p : data) out << p[0] << " " << p[1] << " " << p[2] << "\n";
        out << queries.size() << "\n";
        for (const auto& q : queries) out << q[0] << " " << q[1] << "\n";
    }
    const char* src = std::getenv("SUITE_SOURCE_DIR");
    // numpy's LAPACK on one thread: the tests run side by side.
    ref.command = "OPENBLAS_NUM_THREADS=1 " + python + " " + std::string(src ? src : ".") +
                  "/platform/testing/biharmonic_reference.py " + input.string() + " > " + output.string();
    if (std::system(ref.command.c_str()) == 0) {
        std::ifstream in(output);
        ref.computed = static_cast<bool>(in >> ref.doubleError >> ref.ownError);
        for (double v = 0; ref.computed && ref.values.size() < queries.size();) {
            ref.computed = static_cast<bool>(in >> v);
            ref.values.push_back(v);
        }
    }
    std::filesystem::remove_all(dir);
    return ref;
}

} // namespace platform::test
