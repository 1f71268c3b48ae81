// Side slopes along a straight slope line at the foot of an earthwork area
// 40 wide: widths by the ratios, the volumes and hachures of a pair by
// hand, a pair turning from cut to fill, toe lines, and the ratio dialog.
#include "junctionwork/earthwork/ewkslopes.h"

#include "junctionwork/earthwork/ewkmodel.h"

#include "junctiontest.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/format.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using junctionwork::CBpJsDlg;
using junctiontest::kX0;
using junctiontest::kY0;
namespace step = suitetest::step;

// Computes side slopes for a square area of 40 by 40 and compares widths, volumes and hachures
// with values worked out by hand. SetUp draws the boundary under the application A1, and the tests
// add a slope line along its foot at y = 0 and corners with a given height on it. DrawSlopeLine
// then stores the cut and fill volumes on the slope line and draws the outline and hachures below
// it. The later tests take the widths from toe lines, run the same work from scripted picks, and
// check the ratio dialog.
AcGePoint3d SlopeAt(double x, double y) {
    return AcGePoint3d(kX0 + x, kY0 + y, 0);
}

class SlopesTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        for (const wchar_t* layer : {L"PP-TF-BJ", L"PP-TF-BP", L"PP-TF-PT", L"OTHER"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
        // Extended data can be attached only under a registered application, so this comes before
        // the first Tag.
        acdbRegApp(L"A1");
        auto* pline = new AcDbPolyline();
        const double xs[] = {0, 40, 40, 0}, ys[] = {0, 0, 40, 40};
        for (unsigned i = 0; i < 4; ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + xs[i], kY0 + ys[i]));
        pline->setClosed(true);
        // Tagged before Add, which closes the entity; the pointer must not be used after that.
        Tag(pline);
        m_boundary = Add(pline, L"PP-TF-BJ");
    }
    // The string "@" under A1 marks an entity as part of the area, and the list is released once
    // it has been attached.
    static void Tag(AcDbEntity* e) {
        resbuf* data = acutBuildList(1001, L"A1", 1000, L"@", 0);
        e->setXData(data);
        acutRelRb(data);
    }
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
        return id;
    }
    AcDbObjectId SlopeLine(double to) {
        auto* line = new AcDbLine(SlopeAt(0, 0), SlopeAt(to, 0));
        Tag(line);
        return Add(line, L"PP-TF-BP");
    }
    // A corner of height H (natural minus design) at (x, y).
    AcDbObjectId Corner(double x, double y, double h) {
        auto* p = new AcDbPoint(SlopeAt(x, y));
        Tag(p);
        const AcDbObjectId id = Add(p, L"PP-TF-PT");
        // The design elevation is fixed at 10 and the natural one lies h above it, so a positive h
        // means cut and a negative one fill.
        EXPECT_TRUE(junctionwork::SetEwkValue(id, L"ZRBG", 10 + h));
        EXPECT_TRUE(junctionwork::SetEwkValue(id, L"SJBG", 10));
        return id;
    }
    // Gives -1 if the entity does not open. Volumes are not negative, so callers that add them up
    // raise the result to 0 first.
    double Value(AcDbObjectId id, const wchar_t* app) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return -1;
        double v = -1;
        junctionwork::GetEwkValue(e, app, v);
        e->close();
        return v;
    }
    // Collects the lengths of lines that reach below the foot. The slope line lies on y = 0 and
    // stays out by the 1e-9 margin, and the outline stays out because it is a 3D polyline.
    std::vector<double> Hachures() {
        std::vector<double> lengths;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& l) {
                if (l.startPoint().y - kY0 < -1e-9 || l.endPoint().y - kY0 < -1e-9)
                    lengths.push_back(l.startPoint().distanceTo(l.endPoint()));
            },
            suitetest::EntityFilter().Layer(L"PP-TF-BP"));
        return lengths;
    }
    // Empties the slope and corner layers between rows, since corners left from one row would lie
    // on the next row's slope line. The boundary is on another layer and stays.
    void Clear() {
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-TF-BP")))
            KV::Erase(id);
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-TF-PT")))
            KV::Erase(id);
    }
    AcDbObjectId m_boundary;
};

TEST_F(SlopesTest, WidthsByTheRatios) {
    EXPECT_DOUBLE_EQ(junctionwork::SlopeWidth(2, 1.5, 2), 3.0);
    // The sign of the height picks the ratio and stays on the width: 2 × 1.5 = 3 for cut, -1 × 2 =
    // -2 for fill.
    EXPECT_DOUBLE_EQ(junctionwork::SlopeWidth(-1, 1.5, 2), -2.0);
    EXPECT_DOUBLE_EQ(junctionwork::SlopeWidth(0, 1.5, 2), 0);
}

TEST_F(SlopesTest, APairsVolumesAndHachures) {
    // The volume of a pair is length / 4 × (height × width at one end + the same at the other).
    // The fill row has widths of 1 × 2 = 2, so 10 / 4 × (1 × 2 + 1 × 2) = 10. The hachure count
    // depends on the length: 14.9 gives one and 15 gives three.
    const struct {
        const char* what;
        double hI, hJ, length, cutRatio, fillRatio;
        double cut, fill;
        size_t hachures;
        double firstHachure;
    } rows[] = {
        {"cut, 10 long", 2, 2, 10, 1, 1, 20, 0, 1, 1.0},
        {"cut, 15 long", 2, 2, 15, 1, 1, 30, 0, 3, 2.0},
        {"cut, 14.9 long", 2, 2, 14.9, 1, 1, 29.8, 0, 1, 1.0},
        {"fill", -1, -1, 10, 1, 2, 0, 10, 1, 1.0},
        // A height of 0 goes by the other's sign: cut.
        {"cut beside a zero", 2, 0, 10, 1, 1, 10, 0, 1, 0.5},
        // Cut turns into fill halfway: 1 × 1 × 5 / 4 each.
        {"cut to fill", 1, -1, 10, 1, 1, 1.25, 1.25, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId slope = SlopeLine(row.length);
        Corner(0, 0, row.hI);
        Corner(row.length, 0, row.hJ);
        // If this corner were taken, the first row would become two pairs of 5 / 4 × (2 × 2 + 5 ×
        // 5) = 36.25 each, 72.5 in place of 20.
        Corner(row.length / 2, 0.02, 5); // 0.02 off the line: not on it
        ASSERT_TRUE(junctionwork::DrawSlopeLine(m_boundary, slope, row.cutRatio, row.fillRatio, nullptr));
        EXPECT_NEAR(Value(slope, L"BPWf"), row.cut, 1e-9);
        EXPECT_NEAR(Value(slope, L"BPTf"), row.fill, 1e-9);
        std::vector<double> hachures = Hachures();
        EXPECT_EQ(hachures.size(), row.hachures);
        // The cut to fill row has no hachures, and the largest element of an empty list must not
        // be read. The last column of the table is the longest hachure, not the first found.
        if (!hachures.empty()) EXPECT_NEAR(*std::max_element(hachures.begin(), hachures.end()), row.firstHachure, 1e-9);
        // The outline runs outside the area (below the line).
        EXPECT_EQ(suitetest::EntitiesOf<AcDb3dPolyline>(Db(), L"PP-TF-BP").size(), 1u);
        Clear();
    }
}

TEST_F(SlopesTest, ARecomputedSlopeLineIsCountedOnce) {
    const AcDbObjectId slope = SlopeLine(10);
    Corner(0, 0, 2);
    Corner(10, 0, 2);
    // The second run works on a slope line that already carries a volume and has its hachures on
    // the same layer. The sum over all lines of the area must stay 20 and not become 40.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(junctionwork::DrawSlopeLine(m_boundary, slope, 1, 1, nullptr));
        AcDbObjectIdArray lines;
        junctionwork::GetEwkAreaEntities(m_boundary, L"PP-TF-BP", L"LINE", lines);
        double total = 0;
        for (AcDbObjectId id : lines)
            total += std::max(0.0, Value(id, L"BPWf"));
        EXPECT_NEAR(total, 20, 1e-9) << run;
    }
}

TEST_F(SlopesTest, ToeLinesGiveTheWidths) {
    const AcDbObjectId slope = SlopeLine(10);
    Corner(0, 0, 2);
    Corner(10, 0, 2);
    Corner(5, 0, 2);
    // A toe line 3 below from x = -1 to 7: the corner at 10 meets none and
    // is dropped.
    AcDbObjectIdArray toes;
    toes.append(Add(new AcDbLine(SlopeAt(-1, -3), SlopeAt(7, -3)), L"OTHER"));
    // With toe lines the width is the distance to the toe, 3 here, where the ratio of 1 would give
    // 2 × 1 = 2.
    ASSERT_TRUE(junctionwork::DrawSlopeLine(m_boundary, slope, 1, 1, &toes));
    // One pair (0 and 5): 5 / 4 × (2 × 3 + 2 × 3).
    EXPECT_NEAR(Value(slope, L"BPWf"), 15, 1e-9);
    // No corner on the line.
    const AcDbObjectId bare = Add(new AcDbLine(SlopeAt(0, 20), SlopeAt(10, 20)), L"PP-TF-BP");
    suitetest::CommandLineText();
    EXPECT_FALSE(junctionwork::DrawSlopeLine(m_boundary, bare, 1, 1, nullptr));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n找不到土方角点,不能进行边坡土方计算!!!"), std::wstring::npos);
}

TEST_F(SlopesTest, ToeLineModeOnAPickedBoundaryPiece) {
    auto pick = [](double x, double y) { return platform::Format(L"%.6f,%.6f", kX0 + x, kY0 + y); };
    // The shorter piece between the two picks: the foot from 5 to 15.
    Script(pick(15, 0) + L"\n" + pick(5, 0));
    // The caller owns the returned curve, hence the unique_ptr.
    std::unique_ptr<AcDbCurve> piece(junctionwork::PickBoundaryPiece(m_boundary));
    ASSERT_NE(piece, nullptr);
    double end = 0, length = 0;
    piece->getEndParam(end);
    piece->getDistAtParam(end, length);
    EXPECT_NEAR(length, 10, 1e-9);
    // An empty answer to the pick gives a null result.
    Script(L"");
    EXPECT_EQ(junctionwork::PickBoundaryPiece(m_boundary), nullptr);
    // The slope up to a toe line 3 below.
    Corner(5, 0, 2);
    Corner(15, 0, 2);
    Add(new AcDbLine(SlopeAt(0, -3), SlopeAt(20, -3)), L"OTHER");
    // Two picks cut the piece from the boundary, the third selects the toe line, and the empty
    // answer ends the selection.
    Script(pick(5, 0) + L"\n" + pick(15, 0) + L"\n" + pick(10, -3) + L"\n\n");
    EXPECT_TRUE(junctionwork::SelectSlopeToeLine(m_boundary));
    AcDbObjectIdArray slopes;
    // The filter takes polylines as well as lines, so the sum does not depend on which kind
    // carries the volume.
    junctionwork::GetEwkAreaEntities(m_boundary, L"PP-TF-BP", L"*POLYLINE,LINE", slopes);
    double cut = 0;
    for (AcDbObjectId id : slopes)
        cut += std::max(0.0, Value(id, L"BPWf"));
    EXPECT_NEAR(cut, 30, 1e-9); // 10 / 4 × (2 × 3 + 2 × 3)
    // No toe line chosen: the message, false.
    Script(pick(5, 0) + L"\n" + pick(15, 0) + L"\n\n");
    suitetest::CommandLineText();
    EXPECT_FALSE(junctionwork::SelectSlopeToeLine(m_boundary));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n没有选择坡脚线!!!"), std::wstring::npos);
}

TEST_F(SlopesTest, TheRatioDialogChecksItsRange) {
    // Both limits are accepted, 0.1 and 3.0, and the values just beyond them, 0.09 and 3.01, are
    // refused with a message of their own for cut and for fill.
    const struct {
        const wchar_t *cut, *fill;
        const wchar_t* refusal;
    } rows[] = {{L"0.1", L"3.0", nullptr},
                {L"3.0", L"0.1", nullptr},
                {L"0.09", L"1", L"挖方边坡不合适(0.1～3.0)"},
                {L"1", L"3.01", L"填方边坡不合适(0.1～3.0)"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cut);
        // The transcript grows over the rows, so its present length marks where this row's lines
        // begin; an earlier refusal must not count for this one.
        const size_t from = platform::Interaction::Instance().Transcript().size();
        std::wstring steps = step::Lines({step::Set(CBpJsDlg::IDC_CUT, row.cut), step::Set(CBpJsDlg::IDC_FILL, row.fill),
                                          L"ok"});
        // After a refusal the dialog stays open: OK answers the message box, and cancel then
        // closes the dialog, which is why IDCANCEL is expected.
        if (row.refusal != nullptr) steps += L"\nOK\ncancel";
        Script(steps);
        CBpJsDlg dialog(m_boundary);
        EXPECT_EQ(dialog.DoModal(), row.refusal != nullptr ? IDCANCEL : IDOK);
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        bool shown = false;
        for (size_t i = from; i < lines.size(); ++i)
            shown = shown || (row.refusal != nullptr && lines[i].find(row.refusal) != std::wstring::npos);
        EXPECT_EQ(shown, row.refusal != nullptr);
        if (row.refusal == nullptr) EXPECT_DOUBLE_EQ(dialog.m_dCut, std::wcstod(row.cut, nullptr));
    }
    // A boundary without an area: the message, and the dialog ends as
    // cancelled.
    const AcDbObjectId plain = Add(new AcDbLine(SlopeAt(0, 0), SlopeAt(1, 0)), L"OTHER");
    m_checkMessageBoxes = false;
    // The script only answers the message box. The dialog must end by itself, without a cancel
    // step.
    Script(L"OK");
    CBpJsDlg dialog(plain);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"对话框初始化失败!!!") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

} // namespace
