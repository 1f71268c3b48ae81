// The fixture of the junction command's tests: a drawing with drafting and
// the kerb module loaded, the road layers and application, kerb lines and
// arcs drawn about a survey point, the pieces of a layer read back, the
// corners the passes hand on recorded, and the free selection-set slots.
#pragma once

#include "kerbfillet/junction/kerbjunction.h"

#include "testkit/drawing.h"

#include "db/dbents.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kerbtest {

// The survey point the drawings are made about.
inline constexpr double kX0 = 500000;
inline constexpr double kY0 = 3000000;

inline AcGePoint3d At(double x, double y) {
    return AcGePoint3d(kX0 + x, kY0 + y, 0);
}
// How closely points and radii read back are compared.
inline constexpr double kTol = 1e-6;
inline constexpr const wchar_t* kNoCorner = L"没有搜索到可处理的交叉！(该功能只能处理直线以及弧的交叉)";

inline bool Shows(const std::wstring& text, const std::wstring& what) {
    return text.find(what) != std::wstring::npos;
}

// The answer text of a point about the survey point.
std::wstring Answer(double x, double y);

// One kerb piece read back, its ends relative to the survey point (a line)
// or its centre, radius and angles (an arc).
struct Piece {
    bool arc = false;
    AcGePoint3d from, to; // line ends; arc: centre in from
    double radius = 0, start = 0, end = 0;
    bool tagged = false; // carries "RAVOV"
};

// The corners of each pass handed on, relative to the survey point.
struct RecordedPass {
    std::vector<AcGePoint3d> corners;
    std::wstring layer;
    bool processedEmpty = false;
    double lastRadius = -1;
};

class JunctionTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting", L"kerbfillet"}; }
    void SetUp() override;
    void TearDown() override;

    // The entity into model space on the layer, tagged when asked.
    AcDbObjectId Append(AcDbEntity* entity, const wchar_t* layer, bool tag);
    AcDbObjectId Line(double x1, double y1, double x2, double y2, const wchar_t* layer = L"ROAD",
                      bool tag = true);
    // An arc about (cx, cy) from the start to the end angle (degrees).
    AcDbObjectId Arc(double cx, double cy, double radius, double startDeg, double endDeg,
                     const wchar_t* layer = L"ROAD", bool tag = true);
    // The model space's lines and arcs of the layer, in drawing order.
    std::vector<Piece> Pieces(const wchar_t* layer) const;
    int ModelSpaceCount() const;

    // Runs KERBFILLET with the script: the centre, the drag and the pick.
    void RunKerbFillet(const std::wstring& script);
    void RunAtCentre(double cx, double cy, double rangeX, double rangeY);

private:
    kerbfillet::CornerFilleter m_before = nullptr;
};

// The passes recorded since the fixture's SetUp, which sets the recording
// filleter (it hands on nothing and lets the command go on).
std::vector<RecordedPass>& Recorded();
// The recording filleter.
bool RecordPass(const AcGePoint3dArray& corners, kerbfillet::JunctionPass& pass);
// How many more selection sets can be opened now.
int FreeSetSlots();
bool UndoGroupOpen();

// Whether the pieces hold a line between the two points (either way).
bool HasLine(const std::vector<Piece>& pieces, const AcGePoint3d& a, const AcGePoint3d& b);

} // namespace kerbtest
