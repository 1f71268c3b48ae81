// The island dialog: its first opening, the picks kept or cleared by a type
// change, the design loop of planworks_drawdld with its stored values, a
// refused design's red text, the valid design values shown on focus, and
// the design loop in a console host session on a DXF drawing.
#include "plantest.h"

#include "planworks/islands/islanddlg.h"
#include "planworks/junctiontools/junctiondims.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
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

// The values typed into their boxes, one step a line.
std::wstring Values(const std::vector<std::wstring>& values) {
    std::wstring steps;
    for (size_t slot = 0; slot < values.size(); ++slot)
        steps += step::Set(IslandDlg::kSlotEdits[slot], values[slot]) + L"\n";
    return steps;
}

// The dialog as the user leaves it: what its boxes showed when it was
// cancelled.
class SeenIslandDlg : public IslandDlg {
public:
    std::wstring typeText, prompt, tip4, label6;
    bool editsEnabled = false, slot6Shown = false;

protected:
    void OnCancel() override {
        CString text;
        GetDlgItem(IDC_TYPE)->GetWindowText(text);
        typeText = text.GetString();
        GetDlgItemText(IDC_PROMPT, text);
        prompt = text.GetString();
        tip4 = SlotTip(3).GetString();
        GetDlgItemText(kSlotLabels[5], text);
        label6 = text.GetString();
        editsEnabled = GetDlgItem(kSlotEdits[0])->IsWindowEnabled() != FALSE;
        slot6Shown = GetDlgItem(kSlotEdits[5])->IsWindowVisible() != FALSE;
        IslandDlg::OnCancel();
    }
};

class IslandDialogTest : public plantest::PlanBoxTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void SetUp() override {
        PlanBoxTest::SetUp();
        AddLayer(planworks::kJunctionDesignLayer);
    }
    // Type c's lines: the centre lines y = 0 and x = 0 and the kerb arc of
    // radius 20 about (35, 35); the picks of "选线" on them.
    std::wstring TypeCLines() {
        Line(P(-100, 0), P(100, 0));
        Line(P(0, -100), P(0, 100));
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(new AcDbArc(P(35, 35), 20, std::numbers::pi, 1.5 * std::numbers::pi), true, id),
                  Acad::eOk);
        const double m = 35 - 20 * std::cos(std::numbers::pi / 4);
        return step::Lines({step::Click(IslandDlg::IDC_SELECT_LINES), At(-50, 0), At(0, -50), At(m, m)});
    }
    size_t Count() { return suitetest::Entities(Db()).size(); }
    size_t OnDesignLayer(const AcRxClass* kind) {
        size_t count = 0;
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-COM"))) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            if (entity.openStatus() == Acad::eOk && entity->isKindOf(kind)) ++count;
        }
        return count;
    }
    int Groups() { return plantest::GroupCount(Db()); }
};

// Nothing stored: type c with W1 = W2 = W = 3, R1 = R2 = 1, R = 3, both
// switches on, the edits disabled until lines are picked.
TEST_F(IslandDialogTest, TheFirstRunOpensOnTypeCWithItsDefaults) {
    SeenIslandDlg dialog;
    Script(L"cancel");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_nType, planworks::kIslandC);
    EXPECT_EQ(dialog.typeText, L"导流岛c");
    EXPECT_EQ(dialog.label6, L"交会角半径(R):");
    EXPECT_TRUE(dialog.slot6Shown);
    const double expected[6] = {3, 3, 3, 1, 1, 3};
    for (int slot = 0; slot < 6; ++slot) EXPECT_DOUBLE_EQ(dialog.m_values[slot], expected[slot]) << slot;
    EXPECT_TRUE(dialog.m_bDim);
    EXPECT_TRUE(dialog.m_bGroup);
    EXPECT_FALSE(dialog.editsEnabled);
}

// Types b2 and c pick the same three lines: a change between them keeps
// the picks and the enabled edits; any other change clears them.
TEST_F(IslandDialogTest, BetweenB2AndCThePicksStayOtherwiseTheyGo) {
    const std::wstring lines = TypeCLines();
    SeenIslandDlg dialog;
    Script(step::Lines({step::Choose(IslandDlg::IDC_TYPE, planworks::kIslandB2), lines,
                        step::Choose(IslandDlg::IDC_TYPE, planworks::kIslandC), L"cancel"}));
    dialog.DoModal();
    EXPECT_TRUE(dialog.m_bLinesPicked);
    EXPECT_TRUE(dialog.editsEnabled);
    Script(step::Lines({step::Choose(IslandDlg::IDC_TYPE, planworks::kIslandD), L"cancel"}));
    dialog.DoModal();
    EXPECT_FALSE(dialog.m_bLinesPicked);
    EXPECT_FALSE(dialog.editsEnabled);
    EXPECT_EQ(dialog.typeText, L"导流岛d");
    EXPECT_EQ(dialog.label6, L"交会角半径(R):");
}

TEST_F(IslandDialogTest, ConfirmingBeforeThePicksAsksForThem) {
    SeenIslandDlg dialog;
    Script(step::Lines({step::Click(IslandDlg::IDC_CONFIRM), L"ok", L"cancel"}));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(plantest::LastMessageBox().find(L"选线后才能进行导流岛设计,请选线."), std::wstring::npos);
}

// The loop of planworks_drawdld: the accepted island stays on "PP-COM" with
// its dimensions and group and the values are stored without trailing
// zeros; a rejected one goes back to the mark and the dialog opens again.
TEST_F(IslandDialogTest, AnAcceptedIslandStaysAndItsValuesAreStored) {
    const std::wstring lines = TypeCLines();
    const size_t before = Count();
    const std::wstring design = lines + L"\n" + Values({L"3", L"3", L"3", L"5", L"5.50", L"20.0"}) +
                                step::Click(IslandDlg::IDC_CONFIRM);
    // Not accepted: the island is taken back and the dialog opens again.
    Script(design + L"\nN\ncancel");
    planworks::DrawIslandFn();
    EXPECT_EQ(Count(), before);
    Script(design + L"\nY");
    planworks::DrawIslandFn();
    EXPECT_EQ(OnDesignLayer(AcDbArc::desc()), 4u); // the kerb offset and the three corners
    EXPECT_EQ(OnDesignLayer(AcDbAlignedDimension::desc()) + OnDesignLayer(AcDbRadialDimension::desc()), 6u);
    EXPECT_EQ(Groups(), 1);
    IslandDlg stored;
    Script(L"cancel");
    stored.DoModal();
    const std::pair<const wchar_t*, const wchar_t*> texts[] = {
        {L"DLDc_Val4", L"5"}, {L"DLDc_Val5", L"5.5"}, {L"DLDc_Val6", L"20"}};
    for (const auto& [key, text] : texts) {
        CString value;
        ASSERT_TRUE(stored.GetDialogData(key, value)) << std::wstring(key);
        EXPECT_EQ(std::wstring(value), text);
    }
    EXPECT_EQ(stored.m_nType, planworks::kIslandC);
    EXPECT_DOUBLE_EQ(stored.m_values[4], 5.5);
}

// Types a, b2 and d through the loop, each drawn 1000 further east: the
// accepted island lies on "PP-COM" with its dimensions and its group.
TEST_F(IslandDialogTest, EveryTypeDrawsOnTheDesignLayerWithItsDimensionsAndGroup) {
    struct Row {
        const char* name;
        int type;
        std::vector<std::wstring> values;
    } const rows[] = {
        {"a", planworks::kIslandA, {L"3", L"3", L"10", L"40", L"20"}},
        {"b1", planworks::kIslandB1, {L"3", L"3", L"3", L"40"}},
        {"b2", planworks::kIslandB2, {L"3", L"3", L"3", L"20", L"3"}},
        {"d", planworks::kIslandD, {L"3", L"3", L"3", L"10", L"11", L"10"}},
    };
    double east = 0;
    int groups = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        east += 1000;
        std::wstring picks;
        auto arc = [&](double x, double y, double radius, double from, double to) {
            AcDbObjectId id;
            EXPECT_EQ(DL::postToDatabase(new AcDbArc(P(east + x, y), radius, from, to), true, id), Acad::eOk);
        };
        const double pi = std::numbers::pi;
        if (row.type == planworks::kIslandA) {
            Line(P(east, 0), P(east + 100, 0));
            Line(P(east, 0), P(east, 100));
            picks = step::Lines({At(east + 50, 0), At(east, 50)});
        } else if (row.type == planworks::kIslandB1) {
            // The entry edge broken at (100, 14), the exit edge y = 0.
            Line(P(east + 10, 2), P(east + 100, 14));
            Line(P(east + 100, 14), P(east + 150, 40));
            Line(P(east - 100, 0), P(east + 200, 0));
            picks = step::Lines({At(east + 55, 8), At(east + 120, 24.4), At(east + 55, 0)});
        } else if (row.type == planworks::kIslandB2) {
            Line(P(east - 100, 0), P(east + 100, 0));
            Line(P(east, -100), P(east, 100));
            arc(35, 35, 20, pi, 1.5 * pi);
            const double m = 35 - 20 * std::cos(pi / 4);
            picks = step::Lines({At(east - 50, 0), At(east, -50), At(east + m, m)});
        } else {
            arc(-20, 30, 9, pi, 2 * pi);
            arc(20, 30, 9, pi, 2 * pi);
            Line(P(east - 100, -3), P(east + 100, -3));
            picks = step::Lines({At(east - 20, 21), At(east + 20, 21), At(east + 60, -3)});
        }
        const size_t arcs = OnDesignLayer(AcDbArc::desc());
        const size_t dims = OnDesignLayer(AcDbAlignedDimension::desc()) + OnDesignLayer(AcDbRadialDimension::desc());
        Script(step::Lines({step::Choose(IslandDlg::IDC_TYPE, row.type), step::Click(IslandDlg::IDC_SELECT_LINES),
                            picks}) +
               L"\n" + Values(row.values) + step::Click(IslandDlg::IDC_CONFIRM) + L"\nY");
        planworks::DrawIslandFn();
        EXPECT_GT(OnDesignLayer(AcDbArc::desc()), arcs);
        EXPECT_GT(OnDesignLayer(AcDbAlignedDimension::desc()) + OnDesignLayer(AcDbRadialDimension::desc()), dims);
        EXPECT_EQ(Groups(), ++groups);
    }
}

// A refused check: IDOK, the drawing back at the mark, and the reopened
// dialog shows the reasons in its prompt box with the picks kept.
TEST_F(IslandDialogTest, ARefusedDesignShowsItsReasonsWhenTheDialogOpensAgain) {
    const std::wstring lines = TypeCLines();
    const size_t before = Count();
    SeenIslandDlg dialog;
    Script(lines + L"\n" + Values({L"3", L"3", L"3", L"4.5", L"5", L"20"}) + step::Click(IslandDlg::IDC_CONFIRM));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Count(), before);
    const std::wstring reasons =
        L"参数不合理，请参考以下建议：\r\n进口道半径R1=4.500太小,R1必须大于4.500，请增大R1。 ";
    EXPECT_EQ(std::wstring(dialog.m_strPrompt), reasons);
    Script(L"cancel");
    dialog.DoModal();
    EXPECT_EQ(dialog.prompt, reasons);
    EXPECT_TRUE(dialog.m_bLinesPicked);
    EXPECT_TRUE(dialog.editsEnabled);
}

// Type d whose exit edge is a polyline (no check) with R1 = 1: FILLET fails
// at the entry corner. The box and the reopened dialog say why, and the
// drawing is as it was: no half-made island stays.
TEST_F(IslandDialogTest, AFailedFilletSaysWhyAndLeavesTheDrawingAsItWas) {
    const double pi = std::numbers::pi;
    for (const auto& [x, radius] : {std::pair{-20.0, 9.0}, std::pair{20.0, 9.0}}) {
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(new AcDbArc(P(x, 30), radius, pi, 2 * pi), true, id), Acad::eOk);
    }
    auto* edge = new AcDbPolyline();
    edge->addVertexAt(0, AcGePoint2d(P(-100, -3).x, P(-100, -3).y), 0);
    edge->addVertexAt(1, AcGePoint2d(P(100, -3).x, P(100, -3).y), 0);
    AcDbObjectId edgeId;
    ASSERT_EQ(DL::postToDatabase(edge, true, edgeId), Acad::eOk);
    const size_t before = Count();
    SeenIslandDlg dialog;
    Script(step::Lines({step::Choose(IslandDlg::IDC_TYPE, planworks::kIslandD), step::Click(IslandDlg::IDC_SELECT_LINES),
                        At(-20, 21), At(20, 21), At(60, -3)}) +
           L"\n" + Values({L"3", L"3", L"3", L"1", L"11", L"10"}) + step::Click(IslandDlg::IDC_CONFIRM) + L"\nOK");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::wstring reason =
        L"R1=1.000的倒角失败：要倒角的边线不是直线或圆弧（例如多段线），不能自动倒角，请把它分解为直线或圆弧以后重试。";
    EXPECT_NE(plantest::LastMessageBox().find(reason), std::wstring::npos) << plantest::LastMessageBox();
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(Groups(), 0);
    Script(L"cancel");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.prompt, reason);
}

// Entering R1's box: the valid design values of an evaluation that leaves
// nothing drawn, in the tip when the box was entered directly and in the
// prompt box when it was reached by Tab.
TEST_F(IslandDialogTest, TheValidDesignValuesGoToTheTipOrAfterTabToThePromptBox) {
    const std::wstring lines = TypeCLines();
    const size_t before = Count();
    const std::wstring valid = L"有效设计值: 进口道半径的";
    SeenIslandDlg byMouse;
    Script(step::Lines({lines, step::Set(IslandDlg::kSlotEdits[3], L"5"), L"cancel"}));
    byMouse.DoModal();
    EXPECT_EQ(byMouse.tip4.rfind(valid, 0), 0u) << byMouse.tip4;
    EXPECT_TRUE(byMouse.prompt.empty());
    EXPECT_GT(byMouse.m_limits.minimum[3], 0);
    EXPECT_EQ(Count(), before);
    SeenIslandDlg byKey;
    Script(step::Lines({lines, step::Set(IslandDlg::kSlotEdits[2], L"3"), L"key tab", L"cancel"}));
    byKey.DoModal();
    EXPECT_EQ(byKey.prompt.rfind(valid, 0), 0u) << byKey.prompt;
    EXPECT_TRUE(byKey.tip4.empty());
    EXPECT_EQ(Count(), before);
}

// planworks_drawdld in a console host session on a DXF drawing of centre
// lines and kerb arcs: the first run's type and values as stored, the picks
// kept from b2 to c and cleared from c to d, a refused design leaving the
// drawing as it was, and types a, c and d drawn on "PP-COM" with their
// dimensions and groups in the drawing saved as DXF.
class IslandScriptTest : public plantest::PlanBoxTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void Arc(double x, double y, double radius, double from, double to) {
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(new AcDbArc(P(x, y), radius, from, to), true, id), Acad::eOk);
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
