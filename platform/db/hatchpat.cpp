#include "hatchpat.h"

#include "db/hatchpatterns.h"

#include <cmath>
#include <cwctype>

namespace dbhatch {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A family as pattern files write it: angle in degrees, base point, offset
// along and across the line's own direction, dashes.
struct Def {
    double angle, x, y, along, across;
    std::vector<double> dashes;
};

struct Pattern {
    const wchar_t* name;
    std::vector<Def> lines;
};

const std::vector<Pattern>& catalogue() {
    static const std::vector<Pattern> patterns = {
        {L"SOLID", {}},
        {L"LINE", {{0, 0, 0, 0, 3.175, {}}}},
        {L"NET", {{0, 0, 0, 0, 3.175, {}}, {90, 0, 0, 0, 3.175, {}}}},
        {L"ANSI31", {{45, 0, 0, 0, 3.175, {}}}},
        {L"ANSI37", {{45, 0, 0, 0, 3.175, {}}, {135, 0, 0, 0, 3.175, {}}}},
        {L"DOTS", {{0, 0, 0, 0.79375, 1.5875, {0, -1.5875}}}},
        // Concrete: short strokes in three directions and scattered dots.
        {L"AR-CONC",
         {{50, 0, 0, 4.1, -5.9, {0.75, -8.25}},
          {355, 0, 0, -2.6, -5.1, {0.6, -6.6}},
          {100.45, 0.6, -0.05, 5.2, -3.7, {0.64, -7.0}},
          {46.2, 0, 2, 6.2, -8.85, {1.1, -12.4}},
          {96.6, 0.9, 1.85, 7.8, -5.6, {0.95, -10.5}},
          {351.2, 0, 2, 7.8, -3.2, {0.9, -9.9}},
          {21, 1, 1.5, 4.1, -5.9, {0.75, -8.25}},
          {326, 1, 1.5, -2.6, -5.1, {0.6, -6.6}},
          {71.45, 1.5, 1.15, 5.2, -3.7, {0.64, -7.0}},
          {37.5, 0, 0, 0.75, 4.2, {0, -6.7, 0, -5.9, 0, -6.25}},
          {7.5, 0, 0, 2.4, 4.5, {0, -6.5, 0, -8.5, 0, -5.3}},
          {-32.5, -2.2, 1.1, 2.25, 3.6, {0, -4.3, 0, -8.6, 0, -12.5}}}},
    };
    return patterns;
}

std::wstring upper(const std::wstring& s) {
    std::wstring out = s;
    for (auto& c : out)
        c = static_cast<wchar_t>(std::towupper(c));
    return out;
}

PatternLine placed(double angle, double x, double y, double along, double across,
                   const std::vector<double>& dashes, double turn, double scale) {
    // The offset turns with the line, then everything with the hatch.
    double a = angle + turn, c = std::cos(turn), s = std::sin(turn);
    double ca = std::cos(angle), sa = std::sin(angle);
    double ox = along * ca - across * sa, oy = along * sa + across * ca;
    PatternLine l;
    l.angle = std::fmod(a, 2 * kPi);
    if (l.angle < 0) l.angle += 2 * kPi;
    l.baseX = scale * (x * c - y * s);
    l.baseY = scale * (x * s + y * c);
    l.offsetX = scale * (ox * c - oy * s);
    l.offsetY = scale * (ox * s + oy * c);
    for (double d : dashes)
        l.dashes.push_back(d * scale);
    return l;
}

} // namespace

bool standardPattern(const std::wstring& name, std::vector<PatternLine>& out) {
    out.clear();
    std::wstring key = upper(name);
    for (const Pattern& p : catalogue()) {
        if (key != p.name) continue;
        for (const Def& d : p.lines)
            out.push_back(placed(d.angle * kPi / 180, d.x, d.y, d.along, d.across, d.dashes, 0, 1));
        return true;
    }
    return false;
}

std::vector<std::wstring> standardPatternNames() {
    std::vector<std::wstring> names;
    for (const Pattern& p : catalogue())
        names.emplace_back(p.name);
    return names;
}

bool placedPattern(int patternType, const std::wstring& name, double angle, double scale, double space,
                   bool isDouble, std::vector<PatternLine>& out) {
    out.clear();
    if (patternType == 0) { // user-defined
        out.push_back(placed(0, 0, 0, 0, space, {}, angle, 1));
        if (isDouble) out.push_back(placed(kPi / 2, 0, 0, 0, space, {}, angle, 1));
        return true;
    }
    std::wstring key = upper(name);
    for (const Pattern& p : catalogue()) {
        if (key != p.name) continue;
        for (const Def& d : p.lines)
            out.push_back(placed(d.angle * kPi / 180, d.x, d.y, d.along, d.across, d.dashes, angle, scale));
        return true;
    }
    return false;
}

} // namespace dbhatch
