// What the road information, stake-code and stake-definition tests share: a
// drawing of an open project (T:\Prj, its stake-code database made by the
// case) with the centre-line layer, pieces at survey coordinates, and the
// dialogs and prompts answered from the script.
#pragma once

#include "frame_test.h"
#include "modelfixture.h"

#include "db/dbid.h"
#include "ge/point3d.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace modeltest {

class ProjectRoadTest : public frametest::RoadTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The project's stake-code database with these (code, name) rows.
    static void Roads(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> rows);
    // The (code, name) rows of the database as "K=主线" texts, in order.
    static std::vector<std::wstring> StoredRoads();

    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = L"Axis");
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double startDeg, double endDeg,
                     const wchar_t* layer = L"Axis");
    // The pick answer of an entity ("handle HEX").
    static std::wstring Pick(AcDbObjectId id);
    // Whether the transcript shows a line holding the text.
    static bool Shown(const std::wstring& text);
    static int Colour(AcDbObjectId id);
};

} // namespace modeltest
