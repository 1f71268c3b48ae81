// planworks_drawdld in a console host session on a DXF drawing of centre
// lines and kerb arcs: the first run's type and values as stored, the picks
// kept from b2 to c and cleared from c to d, a refused design leaving the
// drawing as it was, and types a, c and d drawn on "PP-COM" with their
// dimensions and groups in the drawing saved as DXF.
#include "plantest.h"

#include "planworks/islands/islanddlg.h"
#include "planworks/junctiontools/junctiondims.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbdim.h"
#include "db/dbents.h"

#include <cmath>
#include <cwchar>
#include <numbers>
#include <string>
#include <vector>

namespace {

using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using IslandDlg = planworks::CDrawYzdldDlg;

class IslandScriptTest : public plantest::PlanBoxTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void Arc(double x, double y, double radius, double from, double to) {
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(new AcDbArc(P(x, y), radius, from, to), true, id), Acad::eOk);
    }
    // The values typed into their boxes, one step a line.
    static std::wstring Values(const std::vector<std::wstring>& values) {
        std::wstring steps;
        for (size_t slot = 0; slot < values.size(); ++slot)
            steps += step::Set(IslandDlg::kSlotEdits[slot], values[slot]) + L"\n";
        return steps;
    }
    static std::wstring Select(const std::vector<std::wstring>& picks) {
        std::wstring steps = step::Click(IslandDlg::IDC_SELECT_LINES) + L"\n";
        for (const std::wstring& pick : picks) steps += pick + L"\n";
        return steps;
    }
    // The stored text of the dialog's value `key` ("" when none).
    static std::wstring Stored(const wchar_t* key) {
        IslandDlg stored;
        stored.SetDialogName(L"planworks:CDrawYzdldDlg");
        CString value;
        if (!stored.GetDialogData(key, value)) return L"";
        return value.GetString();
    }
    // Entities of the kind on "PP-COM" of `db` within x from..to of the
    // survey origin.
    static size_t OnDesignLayer(AcDbDatabase* db, const AcRxClass* kind, double from, double to) {
        size_t count = 0;
        for (const AcDbObjectId& id : suitetest::Entities(db, suitetest::EntityFilter().Layer(L"PP-COM"))) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            AcDbExtents box;
            if (entity.openStatus() != Acad::eOk || !entity->isKindOf(kind) || entity->getGeomExtents(box) != Acad::eOk)
                continue;
            const double x = (box.minPoint().x + box.maxPoint().x) / 2 - plantest::kE;
            if (x > from && x < to) ++count;
        }
        return count;
    }
    suitetest::HostRun Run(const std::wstring& script) {
        suitetest::CommandLineText();
        const suitetest::HostRun run = suitetest::RunHostScript(script, {L"planworks"}, m_root);
        m_printed = suitetest::CommandLineText();
        EXPECT_EQ(run.status, 0) << platform::WideToUtf8(m_printed);
        for (const auto& failure : run.failures)
            ADD_FAILURE() << platform::WideToUtf8(failure);
        return run;
    }
    static size_t Occurrences(const std::wstring& text) {
        size_t count = 0;
        for (const auto& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) ++count;
        return count;
    }
    std::wstring m_printed;
};

TEST_F(IslandScriptTest, TheConsoleHostDesignsIslandsOnADxfDrawing) {
    const double pi = std::numbers::pi;
    // The drawing has the design layer (the sandbox has no layer standard
    // to make it from).
    AddLayer(planworks::kJunctionDesignLayer);
    // Type c (and b2) at the origin: centre lines y = 0 and x = 0 and a kerb
    // arc of radius 20 about (35, 35).
    Line(P(-100, 0), P(100, 0));
    Line(P(0, -100), P(0, 100));
    Arc(35, 35, 20, pi, 1.5 * pi);
    const double m = 35 - 20 * std::cos(pi / 4);
    const std::wstring picksC = Select({At(-50, 0), At(0, -50), At(m, m)});
    // Type d at 1000: two kerb arcs and the exit edge.
    Arc(980, 30, 9, pi, 2 * pi);
    Arc(1020, 30, 9, pi, 2 * pi);
    Line(P(900, -3), P(1100, -3));
    const std::wstring picksD = Select({At(980, 21), At(1020, 21), At(1060, -3)});
    // Type a at 2000: two orthogonal kerb lines.
    Line(P(2000, 0), P(2100, 0));
    Line(P(2000, 0), P(2000, 100));
    const std::wstring picksA = Select({At(2050, 0), At(2000, 50)});
    ASSERT_EQ(Db()->dxfOut((m_root / "kerbs.dxf").wstring().c_str()), Acad::eOk);
    const std::wstring confirm = step::Click(IslandDlg::IDC_CONFIRM) + L"\n";

    // The first run confirms what it shows, type c with its defaults (stored
    // before the design is refused).
    Run(L"OPEN kerbs.dxf\n(planworks_drawdld)\n" + picksC + confirm + L"cancel\nQUIT\n");
    EXPECT_EQ(Stored(L"DLDType"), L"3");
    const wchar_t* firstRun[][2] = {{L"DLDc_Val1", L"3"}, {L"DLDc_Val2", L"3"}, {L"DLDc_Val3", L"3"},
                                    {L"DLDc_Val4", L"1"}, {L"DLDc_Val5", L"1"}, {L"DLDc_Val6", L"3"}};
    for (const auto& [key, text] : firstRun)
        EXPECT_EQ(Stored(key), text) << platform::WideToUtf8(key);

    const std::wstring count = L"(princ (strcat \"\\nentities=\" (itoa (sslength (ssget \"X\")))))\n";
    const std::wstring script =
        L"OPEN kerbs.dxf\n"
        // c accepted.
        L"(planworks_drawdld)\n" + picksC + Values({L"3", L"3", L"3", L"5", L"5.5", L"20"}) + confirm + L"Y\n" +
        count +
        // b2's picks kept for c, whose R1 = 0.25 is refused: the dialog opens
        // again on the drawing as it was.
        L"(planworks_drawdld)\n" + step::Choose(IslandDlg::IDC_TYPE, planworks::kIslandB2) + L"\n" + picksC +
        step::Choose(IslandDlg::IDC_TYPE, planworks::kIslandC) + L"\n" +
        Values({L"3", L"3", L"3", L"0.25", L"5", L"20"}) + confirm + L"cancel\n" + count +
        // From c to d the picks go: confirming asks for them.
        L"(planworks_drawdld)\n" + picksC + step::Choose(IslandDlg::IDC_TYPE, planworks::kIslandD) + L"\n" +
        confirm + L"OK\n" + picksD + Values({L"3", L"3", L"3", L"10", L"11", L"10"}) + confirm + L"Y\n" +
        // a with La typed "40.0".
        L"(planworks_drawdld)\n" + step::Choose(IslandDlg::IDC_TYPE, planworks::kIslandA) + L"\n" + picksA +
        Values({L"3", L"3", L"10", L"40.0", L"20"}) + confirm + L"Y\n" +
        L"(command \"saveas\" \"islands.dxf\")\nQUIT\n";
    Run(script);
    EXPECT_EQ(Occurrences(L"选线后才能进行导流岛设计,请选线."), 1u) << "only after c to d";
    const size_t first = m_printed.find(L"\nentities=");
    ASSERT_NE(first, std::wstring::npos) << platform::WideToUtf8(m_printed);
    const size_t second = m_printed.find(L"\nentities=", first + 1);
    ASSERT_NE(second, std::wstring::npos);
    const auto value = [&](size_t at) { return std::wcstol(m_printed.c_str() + at + 10, nullptr, 10); };
    EXPECT_GT(value(first), 0);
    EXPECT_EQ(value(second), value(first)) << "the refused design leaves the drawing at its mark";
    EXPECT_EQ(Stored(L"DLDc_Val4"), L"0.25");
    EXPECT_EQ(Stored(L"DLDa_Val4"), L"40");
    EXPECT_EQ(Stored(L"DLDType"), L"0");

    AcDbDatabase drawn(false, true);
    ASSERT_EQ(drawn.dxfIn((m_root / "islands.dxf").wstring().c_str()), Acad::eOk);
    const struct {
        const char* type;
        double from, to;
    } islands[] = {{"c", -200, 200}, {"d", 800, 1200}, {"a", 1800, 2200}};
    for (const auto& island : islands) {
        SCOPED_TRACE(island.type);
        EXPECT_GT(OnDesignLayer(&drawn, AcDbArc::desc(), island.from, island.to), 0u);
        EXPECT_GT(OnDesignLayer(&drawn, AcDbAlignedDimension::desc(), island.from, island.to) +
                      OnDesignLayer(&drawn, AcDbRadialDimension::desc(), island.from, island.to),
                  0u);
    }
    EXPECT_EQ(plantest::GroupCount(&drawn), 3);
}

} // namespace
