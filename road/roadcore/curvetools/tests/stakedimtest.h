// What the stake label tests share: the road product with a project, the
// layers of a road and its labels, elements staked at survey coordinates, the
// point name file and the labels read back from the drawing.
#pragma once

#include "frame_test.h"

#include "roadcore/curvetools/stakedimunit.h"

#include "db/dbid.h"
#include "ge/point3d.h"

#include <map>
#include <string>
#include <vector>

namespace stakedimtest {

constexpr double kE = 500000.0, kN = 3000000.0;

inline AcGePoint3d P(double x, double y) {
    return AcGePoint3d(kE + x, kN + y, 0);
}

// What one entity of a label holds.
struct Drawn {
    std::wstring kind; // "TEXT", "LINE", "LWPOLYLINE", "CIRCLE"
    std::wstring app;
    std::wstring text;
    std::wstring name; // 1000
    int style = -1;    // 1070
    double stake = -1; // 1040, -1 when none
    int justify = -1;  // texts: DL::Justify
    double rotation = 0;
    double height = 0;
    AcGePoint3d at;    // a text's alignment point, a circle's centre, a line's start
    AcGePoint3d to;    // a line's end
    double radius = 0; // circles
    double width = 0;  // polylines
    std::wstring layer;
    AcDbObjectId id;
};

class StakeDimTest : public frametest::RoadTest {
protected:
    void SetUp() override;
    void AddLayer(const wchar_t* name);
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = L"Axis");
    // An arc about the centre between the angles in degrees.
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double startDeg, double endDeg,
                     const wchar_t* layer = L"Axis");
    static void Stake(AcDbObjectId element, double start, double end, const wchar_t* code = L"K");
    // The file's tables (each "name" and nine values) as PCCPointChar.xml.
    static void WriteXml(const std::wstring& path, const std::wstring& body);
    // A system copy with a Chinese and an English table.
    static void SystemTables();
    // Every entity of the current space tagged by one of the applications.
    std::vector<Drawn> Entities(const std::vector<std::wstring>& apps) const;
    // The stake texts by stake (entities carrying the stake).
    std::map<double, std::vector<std::wstring>> TextsByStake(const std::vector<std::wstring>& apps) const;
    static bool Shown(const std::wstring& text);
    static void Erase(const std::vector<Drawn>& elements);
};

} // namespace stakedimtest
