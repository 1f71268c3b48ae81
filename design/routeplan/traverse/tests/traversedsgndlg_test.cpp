// The traverse design dialog: the IP tree, the curve panel, type changes,
// the hand-over to the single-IP editors, OK and Cancel.
#include "routeplan/traverse/traversecommand.h"
#include "routeplan/traverse/traversedesign.h"
#include "routeplan/traverse/traversedsgndlg.h"

#include "routetest.h"
#include "traversetest.h"

#include "routeplan/tables/curvecalc.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/layers.h"
#include "roadcore/standards/curvedatadlg.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/projmanager.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "drafting/rbutil.h"
#include "editorkit/edutil.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"
#include "ui/driver.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

using HhQx::CQxData;
using traversetest::At;
using traversetest::kDeg;

// Runs the case on the open dialog; a dialog the case leaves open is closed
// as cancelled without the question.
class DialogDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CTraverDsgnDlg*>(session.window); dialog != nullptr && onOpen) {
            // The body is taken out and onOpen cleared before it runs, so it serves one dialog
            // only. Windows opened while it runs, such as message boxes, go to the scripted driver
            // below.
            auto body = std::move(onOpen);
            onOpen = nullptr;
            body(*dialog);
            // A failed ASSERT inside the body returns only from the body. Ending the dialog here
            // lets DoModal return in that case too.
            if (!session.ended()) dialog->EndDialog(IDCANCEL);
            return;
        }
        ScriptedDriver::RunModal(session);
    }
    std::function<void(CTraverDsgnDlg&)> onOpen;
};

bool Shown(const std::wstring& text, std::size_t from = 0) {
    const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::wstring::npos) return true;
    return false;
}
// Taken before an action and passed to Shown as `from`, this count stops the same text from an
// earlier step passing for a new message.
std::size_t Mark() {
    return platform::Interaction::Instance().Transcript().size();
}

// The result is returned so that callers can stop with ASSERT_TRUE; the step and its error text
// have been reported by then.
bool Step(CTraverDsgnDlg& dialog, const std::wstring& step) {
    std::wstring error;
    const bool ok = ui::ApplyStep(dialog, step, &error);
    EXPECT_TRUE(ok) << step << ": " << error;
    return ok;
}

// A control that does not exist counts as hidden, and so does one whose dialog is hidden, because
// IsWindowVisible looks at the parents too.
bool Visible(CTraverDsgnDlg& dialog, int id) {
    CWnd* control = dialog.GetDlgItem(id);
    return control != nullptr && control->IsWindowVisible();
}
bool Enabled(CTraverDsgnDlg& dialog, int id) {
    CWnd* control = dialog.GetDlgItem(id);
    return control != nullptr && control->IsWindowEnabled();
}

std::vector<HTREEITEM> TopNodes(CTraverDsgnDlg& dialog) {
    std::vector<HTREEITEM> nodes;
    for (HTREEITEM item = dialog.m_tree.GetRootItem(); item != nullptr;
         item = dialog.m_tree.GetNextSiblingItem(item))
        nodes.push_back(item);
    return nodes;
}
std::vector<std::wstring> TopTexts(CTraverDsgnDlg& dialog) {
    std::vector<std::wstring> texts;
    for (HTREEITEM item : TopNodes(dialog))
        texts.emplace_back(dialog.m_tree.GetItemText(item).GetString());
    return texts;
}
// The start point gives -1, the end point -2 and an IP its index in the working list. The two
// nodes of a compound pair give the same index, so the numbers need not follow the node positions.
std::vector<int> TopData(CTraverDsgnDlg& dialog) {
    std::vector<int> data;
    for (HTREEITEM item : TopNodes(dialog))
        data.push_back(dialog.ItemIndex(item));
    return data;
}

// Three IPs along a road at survey coordinates, every turn to the left:
// IP1 a bare arc R 300 turning 30°, IP2 two lines meeting at 20°, IP3 a bare
// arc R 500 turning 20°.
class TraverseDialogTest : public routetest::RouteTest {
protected:
    // The travel runs east into IP1, at 30° after its arc, 50° after the corner at IP2 and 70°
    // after IP3's arc. The centre of a left turn lies at the travel direction plus 90°, hence 140°
    // for c3, and seen from there the arc runs from 140° - 180° = -40° to -20°. The pieces are
    // stored in order of travel, which StakePieces relies on.
    void SetUp() override {
        RouteTest::SetUp();
        AddLayer(L"AXIS");
        AddLayer(L"pp-com");
        ui::SetDriver(&driver);
        begin = At(0, 0);
        const AcGePoint3d t1a = At(300, 0);
        const AcGePoint3d c1 = At(300, 300);
        const AcGePoint3d t1b = ge::polar(c1, -60 * kDeg, 300);
        ip2 = ge::polar(t1b, 30 * kDeg, 400);
        const AcGePoint3d t3a = ge::polar(ip2, 50 * kDeg, 300);
        const AcGePoint3d c3 = ge::polar(t3a, 140 * kDeg, 500);
        const AcGePoint3d t3b = ge::polar(c3, -20 * kDeg, 500);
        end = ge::polar(t3b, 70 * kDeg, 300);
        pieces.push_back(Line(begin, t1a));
        arc1 = Post(new AcDbArc(c1, 300, -90 * kDeg, -60 * kDeg));
        pieces.push_back(arc1);
        pieces.push_back(Line(t1b, ip2));
        pieces.push_back(Line(ip2, t3a));
        arc3 = Post(new AcDbArc(c3, 500, -40 * kDeg, -20 * kDeg));
        pieces.push_back(arc3);
        pieces.push_back(Line(t3b, end));
        arc1Middle = ge::polar(c1, -75 * kDeg, 300);
        arc3Middle = ge::polar(c3, -30 * kDeg, 500);
        for (AcDbObjectId id : pieces) {
            OxData road(id);
            EXPECT_TRUE(road.SetxData(L"VORLZYXX", 1000, L"一路"));
            EXPECT_TRUE(road.SetxData(L"VORLZYXX", 1040, 40.0));
            EXPECT_TRUE(road.SetxData(L"VORLZYXX", 1070, 1));
        }
    }
    void TearDown() override {
        // The driver is a member of the fixture and is destroyed with it, so the global pointer is
        // cleared first.
        ui::SetDriver(nullptr);
        RouteTest::TearDown();
    }
    AcDbObjectId Post(AcDbEntity* entity) {
        entity->setLayer(L"AXIS");
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        if (space == nullptr) {
            // Until it is appended the entity belongs to this function; after that the database
            // owns it and it is only closed.
            delete entity;
            return id;
        }
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b) { return Post(new AcDbLine(a, b)); }
    void AddLayer(const wchar_t* name) {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        if (!layers->has(name)) {
            auto* layer = new AcDbLayerTableRecord();
            layer->setName(name);
            EXPECT_EQ(layers->add(layer), Acad::eOk);
            layer->close();
        }
        layers->close();
    }
    static std::wstring Pick(AcDbObjectId id, const AcGePoint3d& at) {
        wchar_t point[96];
        swprintf(point, 96, L"@%.6f,%.6f", at.x, at.y);
        return L"handle " + std::wstring(Tarvel::objIdToHandleStr(id).GetString()) + point + L"\n";
    }
    // The stake ranges "DOZI_<code>" of the pieces, in order of travel.
    void StakePieces(const wchar_t* code) {
        // A piece gets the range from the running stake to that stake plus its length: 0 to 300
        // for the first line, 300 to 457.08 for IP1's arc (300 times 30° in radians), then on to
        // 857.08, 1157.08, 1331.61 after IP3's arc and 1631.61 at the end.
        double stake = 0;
        for (AcDbObjectId id : pieces) {
            double start = 0, finish = 0;
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            ASSERT_EQ(curve.openStatus(), Acad::eOk);
            curve->getDistAtParam(0, start);
            double endParam = 0;
            curve->getEndParam(endParam);
            curve->getDistAtParam(endParam, finish);
            // Closed before the data is written, because an entity still open for read cannot be
            // opened for write.
            curve->close();
            const double range[3] = {stake, stake + finish - start, 0};
            OxData data(id);
            EXPECT_TRUE(data.SetxData((std::wstring(L"DOZI_") + code).c_str(), 1010, range));
            stake += finish - start;
        }
    }
    // Picks IP1's arc (confirming the direction when asked) and builds the session.
    std::unique_ptr<TraverseSession> Open(bool staked = false) {
        // On a staked road the stakes give the direction and no question comes, so the script must
        // end after the pick; without stakes the extra Enter answers the question.
        Script(Pick(arc1, arc1Middle) + (staked ? L"" : L"\n"));
        HhQx::CurveArray list;
        AcDbObjectId picked;
        EXPECT_TRUE(routeplan::traverse::PickTraverse(list, picked));
        return std::make_unique<TraverseSession>(list, picked);
    }
    // The dialog is new for each call but the session is the caller's, so several runs on one
    // session build on the changes of the earlier ones.
    INT_PTR Run(TraverseSession& session, std::function<void(CTraverDsgnDlg&)> body) {
        driver.onOpen = std::move(body);
        CTraverDsgnDlg dialog(session);
        return dialog.DoModal();
    }

    DialogDriver driver;
    AcGePoint3d begin, ip2, end, arc1Middle, arc3Middle;
    AcDbObjectId arc1, arc3;
    std::vector<AcDbObjectId> pieces;
};

TEST_F(TraverseDialogTest, TreeListsThePointsAndThePanelFollowsTheSelection) {
    auto session = Open();
    Run(*session, [&](CTraverDsgnDlg& d) {
        EXPECT_EQ(TopTexts(d), (std::vector<std::wstring>{L"起点", L"交点1--基本型曲线", L"交点2--转折点",
                                                          L"交点3--基本型曲线", L"终点"}));
        EXPECT_EQ(TopData(d), (std::vector<int>{-1, 0, 1, 2, -2}));
        for (HTREEITEM node : TopNodes(d)) {
            const HTREEITEM x = d.m_tree.GetChildItem(node);
            ASSERT_NE(x, nullptr);
            const HTREEITEM y = d.m_tree.GetNextSiblingItem(x);
            ASSERT_NE(y, nullptr);
            EXPECT_EQ(d.m_tree.GetItemText(x).Left(6), CString(L"测量X = "));
            EXPECT_EQ(d.m_tree.GetItemText(y).Left(6), CString(L"测量Y = "));
            // The coordinate lines carry the index of their point, so a selected child can still
            // be traced to its IP.
            EXPECT_EQ(d.ItemIndex(x), d.ItemIndex(node));
        }
        const std::vector<HTREEITEM> nodes = TopNodes(d);
        // Without a coordinate relation X is the northing, Y the easting.
        const HTREEITEM startX = d.m_tree.GetChildItem(nodes[0]);
        EXPECT_EQ(d.m_tree.GetItemText(startX), L"测量X = " + FormatDoubleTrimZero(begin.y));
        EXPECT_EQ(d.m_tree.GetItemText(d.m_tree.GetNextSiblingItem(startX)),
                  L"测量Y = " + FormatDoubleTrimZero(begin.x));

        // The picked arc's IP is selected: a basic curve of one arc.
        EXPECT_EQ(d.m_tree.GetSelectedItem(), nodes[1]);
        // The bare arc of radius 300 turning 30° is 157.08 long. Its one radius fills both R1 and
        // the start radius. A basic curve has room for a second spiral, so A2 is shown, but not
        // for a second arc or a third spiral.
        EXPECT_EQ(d.m_turnAngle, CString(L"左转30°"));
        EXPECT_EQ(d.m_R1, CString(L"300"));
        EXPECT_EQ(d.m_startR, CString(L"300"));
        EXPECT_EQ(d.m_length, FormatDoubleTrimZero(300 * 30 * kDeg));
        EXPECT_TRUE(Visible(d, CTraverDsgnDlg::IDC_A2));
        EXPECT_FALSE(Visible(d, CTraverDsgnDlg::IDC_R2));
        EXPECT_FALSE(Visible(d, CTraverDsgnDlg::IDC_LS3));
        EXPECT_EQ(d.m_choice, kChoiceBasic);
        EXPECT_FALSE(Enabled(d, CTraverDsgnDlg::IDC_COMPOUND)); // no IP before the first
        EXPECT_TRUE(Enabled(d, CTraverDsgnDlg::IDC_DRAG_T1));
        EXPECT_TRUE(d.IsBlinking(0));

        // The turning point: no parameters, length 0, radii infinite.
        d.m_tree.SelectItem(nodes[2]);
        // The blinking belongs to the selected curve and must stop as soon as the selection leaves
        // it.
        EXPECT_FALSE(d.IsBlinking(0));
        EXPECT_EQ(d.m_choice, kChoiceTurningPoint);
        EXPECT_TRUE(Visible(d, CTraverDsgnDlg::IDC_INFO_GROUP));
        EXPECT_FALSE(Visible(d, CTraverDsgnDlg::IDC_PARAM_GROUP));
        EXPECT_FALSE(Visible(d, CTraverDsgnDlg::IDC_A1));
        EXPECT_EQ(d.m_length, CString(L"0"));
        EXPECT_EQ(d.m_startR, CString(L"无穷大"));
        EXPECT_EQ(d.m_T1, CString(L"0"));
        EXPECT_EQ(d.m_turnAngle, CString(L"左转20°"));
        EXPECT_TRUE(Enabled(d, CTraverDsgnDlg::IDC_COMPOUND)); // IP1 turns the same way
        EXPECT_FALSE(Enabled(d, CTraverDsgnDlg::IDC_MODIFY_CURVE));

        // The start point: no panel, no data window, no type to choose.
        d.m_tree.SelectItem(nodes[0]);
        EXPECT_EQ(d.m_choice, kChoiceTurningPoint);
        EXPECT_FALSE(Visible(d, CTraverDsgnDlg::IDC_INFO_GROUP));
        EXPECT_FALSE(Visible(d, CTraverDsgnDlg::IDC_PARAM_GROUP));
        EXPECT_FALSE(d.CurveDataWindow()->IsWindowVisible());
        for (int id :
             {CTraverDsgnDlg::IDC_BASIC, CTraverDsgnDlg::IDC_TURNING_POINT, CTraverDsgnDlg::IDC_COMPOUND})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_TRUE(d.m_length.IsEmpty());

        // IP3's bare arc was completed and tagged under a curve application.
        d.m_tree.SelectItem(nodes[3]);
        EXPECT_TRUE(d.CurveDataWindow()->IsWindowVisible());
        EXPECT_EQ(d.m_R1, CString(L"500"));
        CString app = L"KVVRHHQX*";
        EXPECT_TRUE(KV::GetEntAppName(arc3, app));
    });
}

TEST_F(TraverseDialogTest, AnArcIsTaggedAgainUnderItsExistingCurveApplication) {
    // Building a session completes the bare arcs and tags them, so the second session meets an arc
    // that already has a curve application and must go on using that name.
    auto first = Open();
    CString app = L"KVVRHHQX*";
    ASSERT_TRUE(KV::GetEntAppName(arc3, app));
    // The next run completes the arc again under the same application.
    auto second = Open();
    CString again = L"KVVRHHQX*";
    ASSERT_TRUE(KV::GetEntAppName(arc3, again));
    EXPECT_EQ(again, app);
    CQxData read;
    ASSERT_TRUE(read.GetQxData(arc3, false));
    EXPECT_EQ(read.nQxType, 1);
    EXPECT_EQ(second->Working()[2].m_traversePts.length(), 4);
}

TEST_F(TraverseDialogTest, CompoundMergeAndSplitRenumberTheTree) {
    auto session = Open();
    Run(*session, [&](CTraverDsgnDlg& d) {
        std::vector<HTREEITEM> nodes = TopNodes(d);
        d.m_tree.SelectItem(nodes[3]);
        const std::size_t mark = Mark();
        ASSERT_TRUE(Step(d, step::Check(CTraverDsgnDlg::IDC_COMPOUND)));
        ASSERT_FALSE(Shown(L"得到默认曲线错误", mark));
        // Two IPs now share one record: the list shrinks from 3 to 2 and nJdType becomes 2. The
        // tree keeps its five nodes, with index 1 on both nodes of the pair.
        EXPECT_EQ(d.Session().Working().GetSize(), 2);
        EXPECT_EQ(d.Session().Working()[1].nJdType, 2);
        EXPECT_EQ(TopData(d), (std::vector<int>{-1, 0, 1, 1, -2}));
        EXPECT_EQ(TopTexts(d),
                  (std::vector<std::wstring>{L"起点", L"交点1--基本型曲线", L"交点2--与后点成同向复曲线",
                                             L"交点3--与前点成同向复曲线", L"终点"}));
        // The children follow their node.
        EXPECT_EQ(d.ItemIndex(d.m_tree.GetChildItem(nodes[3])), 1);
        EXPECT_TRUE(d.Session().Modified());

        // Moving between the two nodes of the pair shows the other angle.
        d.m_tree.SelectItem(nodes[2]);
        EXPECT_EQ(d.m_turnAngle, CString(L"左转20°"));
        // The index 1 alone cannot tell the two nodes of the pair apart; the side does, and it is
        // 1 for the first node.
        EXPECT_EQ(d.GetTwoIPNodeSide(nodes[2]), 1);
        EXPECT_FALSE(Enabled(d, CTraverDsgnDlg::IDC_BASIC)); // the pair's first node
        CString caption;
        d.GetDlgItemText(CTraverDsgnDlg::IDC_COMPOUND, caption);
        EXPECT_EQ(caption, CString(L"与后点成回头曲线"));

        // "转折点" on the pair's second node splits it again.
        d.m_tree.SelectItem(nodes[3]);
        ASSERT_TRUE(Step(d, step::Check(CTraverDsgnDlg::IDC_TURNING_POINT)));
        // The split does not bring IP3's arc back. Both IPs come out as turning points, the list
        // has three records again and IP3 returns to index 2.
        EXPECT_EQ(d.Session().Working().GetSize(), 3);
        EXPECT_EQ(TopData(d), (std::vector<int>{-1, 0, 1, 2, -2}));
        EXPECT_EQ(TopTexts(d), (std::vector<std::wstring>{L"起点", L"交点1--基本型曲线", L"交点2--转折点",
                                                          L"交点3--转折点", L"终点"}));
    });
}

TEST_F(TraverseDialogTest, CompoundOnTheFirstIPIsRefusedAndTheRadioComesBack) {
    auto session = Open();
    Run(*session, [&](CTraverDsgnDlg& d) {
        // The radio is disabled on IP1; a forced choice is refused all the same.
        Script(L"OK");
        // UpdateData(FALSE) pushes the forced choice into the radio buttons, and then the member
        // goes back to the old value. This is the state after a real click: the control holds the
        // new choice while the member still holds the one to return to.
        d.m_choice = kChoiceCompoundWithPrevious;
        d.UpdateData(FALSE);
        d.m_choice = kChoiceBasic;
        d.OnCurveTypeChanged();
        EXPECT_TRUE(Shown(L"得到默认曲线错误"));
        EXPECT_EQ(d.m_choice, kChoiceBasic);
        EXPECT_FALSE(d.Session().Modified());
        EXPECT_FALSE(arc1.isErased());
        EXPECT_TRUE(d.IsBlinking(0));
    });
}

TEST_F(TraverseDialogTest, AutoLocateZoomsOutAroundTheIPOrOnlyPans) {
    auto session = Open();
    Run(*session, [&](CTraverDsgnDlg& d) {
        const std::vector<HTREEITEM> nodes = TopNodes(d);
        // A small view far away from the road.
        Tarvel::zoomWindow(At(-5000, -5000), At(-4990, -4995));
        AcGePoint2d lo, hi;
        ASSERT_TRUE(Tarvel::getViewExtents(lo, hi));
        const double width = hi.x - lo.x;
        // The start point is selected first because ticking the switch locates the current
        // selection at once. There is no curve to fit in, so the view keeps its width and only its
        // centre moves.
        d.m_tree.SelectItem(nodes[0]);
        ASSERT_TRUE(
            Step(d, step::Check(CTraverDsgnDlg::IDC_AUTO_LOCATE))); // locates the selected start point
        ASSERT_TRUE(Tarvel::getViewExtents(lo, hi));
        EXPECT_NEAR((lo.x + hi.x) / 2, begin.x, 1e-3);
        EXPECT_NEAR((lo.y + hi.y) / 2, begin.y, 1e-3);
        EXPECT_NEAR(hi.x - lo.x, width, 1e-3); // only panned

        d.m_tree.SelectItem(nodes[3]);
        ASSERT_TRUE(Tarvel::getViewExtents(lo, hi));
        // The view is still the small one set above, while the arc is about 175 long, so panning
        // alone is not enough and the view has to grow. The IP stays its centre although the arc
        // lies to one side of it.
        const CQxData& ip3 = d.Session().Working()[2];
        EXPECT_NEAR((lo.x + hi.x) / 2, ip3.m_jd.x, 1e-3);
        EXPECT_NEAR((lo.y + hi.y) / 2, ip3.m_jd.y, 1e-3);
        // The whole arc is in the view.
        AcDbExtents arc;
        ASSERT_TRUE(Tarvel::getEntityExtents(arc3, arc));
        EXPECT_LE(lo.x, arc.minPoint().x + 1e-6);
        EXPECT_LE(lo.y, arc.minPoint().y + 1e-6);
        EXPECT_GE(hi.x, arc.maxPoint().x - 1e-6);
        EXPECT_GE(hi.y, arc.maxPoint().y - 1e-6);
    });
}

TEST_F(TraverseDialogTest, CancelAsksAndNoKeepsTheDialogAndItsChanges) {
    auto session = Open();
    bool stayed = false;
    const INT_PTR result = Run(*session, [&](CTraverDsgnDlg& d) {
        const std::vector<HTREEITEM> nodes = TopNodes(d);
        d.m_tree.SelectItem(nodes[2]);
        ASSERT_TRUE(Step(d, step::Check(CTraverDsgnDlg::IDC_BASIC)));
        // The answers are used up in order: the first click on Cancel meets 否 and must leave the
        // dialog open, the second meets 是 and ends it. The button ids 1 and 2 in the steps are
        // IDOK and IDCANCEL.
        Script(L"否\n是");
        ASSERT_TRUE(Step(d, L"click 2"));
        // Read between the two clicks: the dialog must still have its window, and IP2 must still
        // be the basic curve made above.
        stayed = d.GetSafeHwnd() != nullptr && d.Session().Working()[1].nQxType == 1;
        ASSERT_TRUE(Step(d, L"click 2"));
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(Shown(L"是否退出导线法设计?"));
}

TEST_F(TraverseDialogTest, OKWritesTheIPFileAndKeepsTheSwitchesForTheNextRun) {
    m_checkMessageBoxes = false;
    auto session = Open();
    // A run that ends with Cancel keeps nothing.
    Run(*session, [&](CTraverDsgnDlg& d) {
        ASSERT_TRUE(Step(d, step::Check(CTraverDsgnDlg::IDC_AUTO_LOCATE)));
        ASSERT_TRUE(Step(d, step::Check(CTraverDsgnDlg::IDC_CREATE_TJD)));
        Script(L"是");
        ASSERT_TRUE(Step(d, L"click 2"));
    });
    const std::wstring path = L"T:\\Prj\\made\\R.tjd";
    const INT_PTR result = Run(*session, [&](CTraverDsgnDlg& d) {
        // The switches ticked in the cancelled run are off again. The path field is enabled only
        // together with the switch for the file.
        EXPECT_EQ(d.m_autoLocate, 0);
        EXPECT_EQ(d.m_createTjd, 0);
        EXPECT_FALSE(Enabled(d, CTraverDsgnDlg::IDC_TJD_PATH));
        ASSERT_TRUE(Step(d, step::Check(CTraverDsgnDlg::IDC_CREATE_TJD)));
        EXPECT_TRUE(Enabled(d, CTraverDsgnDlg::IDC_TJD_PATH));
        ASSERT_TRUE(Step(d, step::Check(CTraverDsgnDlg::IDC_AUTO_LOCATE)));
        Script(L"OK");
        // The switch is on but the path is empty, so OK must show the message and keep the dialog
        // open. The same dialog then takes the path and is confirmed by the second OK.
        ASSERT_TRUE(Step(d, L"click 1"));
        EXPECT_TRUE(Shown(L"文件路径为空，不能生成文件!"));
        ASSERT_NE(d.GetSafeHwnd(), nullptr); // still open
        ASSERT_TRUE(Step(d, step::Set(CTraverDsgnDlg::IDC_TJD_PATH, L"") + path));
        ASSERT_TRUE(Step(d, L"click 1"));
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_TRUE(std::filesystem::exists(suitetest::Native(path)));
    EXPECT_EQ(suitetest::ReadText(path).rfind(L"VORL71&", 0), 0u);
    // This is a new dialog object, so the switches it starts with must have been kept outside the
    // dialog that was closed with OK.
    Run(*session, [&](CTraverDsgnDlg& d) {
        EXPECT_EQ(d.m_autoLocate, 1);
        EXPECT_EQ(d.m_createTjd, 1);
        EXPECT_TRUE(Enabled(d, CTraverDsgnDlg::IDC_TJD_PATH));
    });
}

// --- a road with stakes ----------------------------------------------------

// The stake range under "DOZI_<code>" of an entity; false without one.
bool StakeRange(AcDbObjectId id, const wchar_t* code, double (&range)[3]) {
    const std::wstring app = std::wstring(L"DOZI_") + code;
    return KV::EntGetData(id, 1010, range, app.c_str());
}

// The live entities on "AXIS" that are not erased.
std::vector<AcDbObjectId> AxisEntities(AcDbDatabase* db) {
    return suitetest::Entities(db, suitetest::EntityFilter().Layer(L"AXIS"));
}

// The other end of the one line on "AXIS" that has an end at the point.
bool OtherEndOfLineAt(AcDbDatabase* db, const AcGePoint3d& at, AcGePoint3d& other) {
    // Opening as AcDbLine fails for arcs, which skips them. Exactly one match is required: a gap
    // gives 0 and a doubled line gives 2. `other` has a meaning only when the result is true.
    int found = 0;
    for (AcDbObjectId id : AxisEntities(db)) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk) continue;
        const AcGePoint3d a = line->startPoint(), b = line->endPoint();
        if (a.distanceTo(at) <= 1e-6) {
            other = b;
            ++found;
        } else if (b.distanceTo(at) <= 1e-6) {
            other = a;
            ++found;
        }
    }
    return found == 1;
}

TEST_F(TraverseDialogTest, StakesRunTheListTheirWayWithoutAQuestion) {
    // Staking the reversed list puts stake 0 at `end`. The order of the pieces is put back right
    // after, so only the stakes run against the fixture's direction of travel.
    std::reverse(pieces.begin(), pieces.end());
    StakePieces(L"K");
    std::reverse(pieces.begin(), pieces.end());
    Script(Pick(arc1, arc1Middle)); // no direction question
    HhQx::CurveArray list;
    AcDbObjectId picked;
    ASSERT_TRUE(routeplan::traverse::PickTraverse(list, picked));
    ASSERT_GE(list.GetSize(), 2);
    EXPECT_LE(list[0].m_spt.distanceTo(end), 1e-6);
    EXPECT_LE(list[list.GetSize() - 1].m_ept.distanceTo(begin), 1e-6);
    EXPECT_LT(list[0].dStartStk, list[1].dStartStk);
}

TEST_F(TraverseDialogTest, ATypeChangeOnAStakedRoadDefinesItsStakesAgain) {
    StakePieces(L"K");
    auto session = Open(true);
    ASSERT_EQ(session->StakeCode(), CString(L"K"));
    ASSERT_EQ(session->Working().GetSize(), 3);
    // The new curve cuts back the two lines at IP2 and puts its own elements between them. The
    // ranges written before no longer fit the pieces, so the whole road has to be staked again.
    ASSERT_EQ(session->ChangeCurveType(1, kChoiceBasic), 1);
    const CQxData& ip2 = session->Working()[1];
    ASSERT_GT(ip2.m_qxdyArr.GetSize(), 0);
    // The neighbours were read back: IP1 ends where the line to IP2's new
    // curve begins.
    AcGePoint3d other;
    // The line that ends where the new curve starts must have its other end at IP1's recorded end
    // point. This ties the drawing to the record read back.
    ASSERT_TRUE(OtherEndOfLineAt(Db(), ip2.m_spt, other));
    EXPECT_LE(other.distanceTo(session->Working()[0].m_ept), 1e-6);
    // Every piece of the road, the new elements too, carries one chain of stakes.
    std::vector<std::pair<double, double>> ranges;
    for (AcDbObjectId id : AxisEntities(Db())) {
        double range[3] = {0, 0, 0};
        ASSERT_TRUE(StakeRange(id, L"K", range)) << Tarvel::objIdToHandleStr(id).GetString();
        ranges.emplace_back(range[0], range[1]);
    }
    // Sorted by start, a range must begin where the one before it ended, and the first must begin
    // at 0. A gap, an overlap or an old range left on a piece would break the chain.
    std::sort(ranges.begin(), ranges.end());
    ASSERT_FALSE(ranges.empty());
    EXPECT_NEAR(ranges.front().first, 0, 1e-6);
    for (std::size_t i = 1; i < ranges.size(); ++i)
        EXPECT_NEAR(ranges[i].first, ranges[i - 1].second, 1e-6) << i;
    CString name;
    // The elements of the new curve were drawn by the type change, so the road's name can only be
    // on them if it was carried over.
    EXPECT_TRUE(KV::EntGetData(ip2.m_qxdyArr[0].entId, 1000, name, L"VORLZYXX"));
    EXPECT_EQ(name, CString(L"一路"));
}

TEST_F(TraverseDialogTest, ABrokenChainKeepsItsStakes) {
    StakePieces(L"K");
    auto session = Open(true);
    // Erasing the line between IP1's arc and IP2 leaves a gap of 400 in the chain. The read must
    // fail with a message, and the five remaining pieces must still have a stake range.
    KV::Erase(pieces[2]);
    m_checkMessageBoxes = false;
    Script(L"OK");
    HhQx::CurveArray out;
    EXPECT_FALSE(session->ReadAlignment(out));
    EXPECT_TRUE(Shown(L"自动重新定义桩号失败，请检查各单元曲线是否连续。"));
    for (AcDbObjectId id : pieces) {
        if (id == pieces[2]) continue;
        double range[3] = {0, 0, 0};
        EXPECT_TRUE(StakeRange(id, L"K", range)) << Tarvel::objIdToHandleStr(id).GetString();
    }
}

TEST_F(TraverseDialogTest, AWildcardStakeCodeReadsOnlyItsOwnRoad) {
    // Taken as a pattern, DOZI_K* would also match DOZI_KA. The code is meant literally, so the
    // line of the road beside it, 200 to the south, must stay out of the alignment.
    StakePieces(L"K*");
    // A road "KA" beside it.
    const AcDbObjectId other = Line(At(0, -200), At(600, -200));
    const double range[3] = {0, 600, 0};
    OxData(other).SetxData(L"DOZI_KA", 1010, range);
    auto session = Open(true);
    ASSERT_EQ(session->StakeCode(), CString(L"K*"));
    HhQx::CurveArray out;
    ASSERT_TRUE(session->ReadAlignment(out));
    for (INT_PTR i = 0; i < out.GetSize(); ++i)
        for (INT_PTR j = 0; j < out[i].m_qxdyArr.GetSize(); ++j)
            EXPECT_NE(out[i].m_qxdyArr[j].entId, other);
    EXPECT_LE(out[0].m_spt.distanceTo(begin), 1e-6);
    EXPECT_LE(out[out.GetSize() - 1].m_ept.distanceTo(end), 1e-6);
}

TEST_F(TraverseDialogTest, OKOnAStakedRoadRecordsTheIPFileAndStartsTheUpdate) {
    StakePieces(L"K");
    auto session = Open(true);
    session->BackUpDrawing();
    const std::wstring path = L"T:\\Prj\\tjd\\K.tjd";
    // RunTraverseDesignDialog opens the dialog itself, so the body is set on the driver directly
    // instead of through Run.
    driver.onOpen = [&](CTraverDsgnDlg& d) {
        EXPECT_TRUE(Enabled(d, CTraverDsgnDlg::IDC_DIM_STAKES));
        EXPECT_TRUE(Enabled(d, CTraverDsgnDlg::IDC_DYN_UPDATE));
        ASSERT_TRUE(Step(d, step::Check(CTraverDsgnDlg::IDC_CREATE_TJD)));
        ASSERT_TRUE(Step(d, step::Set(CTraverDsgnDlg::IDC_TJD_PATH, L"") + path));
        ASSERT_TRUE(Step(d, step::Check(CTraverDsgnDlg::IDC_DYN_UPDATE)));
        ASSERT_TRUE(Step(d, L"click 1"));
    };
    ASSERT_TRUE(RunTraverseDesignDialog(*session));
    ASSERT_TRUE(std::filesystem::exists(suitetest::Native(path)));
    // For a road with stakes the header is followed by the stake code.
    EXPECT_EQ(suitetest::ReadText(path).rfind(L"VORL71&K", 0), 0u);
    CString recorded;
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eTjd, L"K", recorded, false));
    EXPECT_EQ(std::wstring(recorded.GetString()), path);
    // The update of the plan is queued, and run here so that no other case
    // finds it waiting.
    EXPECT_EQ(CDynUpdate::PendingCount(), 1);
    while (CDynUpdate::RunPending()) {
    }
}

TEST_F(TraverseDialogTest, OKWithTheUpdateOffDeletesTheRunsBackup) {
    StakePieces(L"K");
    auto session = Open(true);
    session->BackUpDrawing();
    // The path is copied before the dialog runs so that the file can be looked for afterwards.
    // With the update left off, the backup must be gone once the dialog has been closed with OK.
    const CString backup = session->BackUpPath();
    ASSERT_TRUE(std::filesystem::exists(suitetest::Native(backup.GetString())));
    driver.onOpen = [&](CTraverDsgnDlg& d) {
        EXPECT_EQ(d.m_dynUpdate, 0);
        ASSERT_TRUE(Step(d, L"click 1"));
    };
    EXPECT_TRUE(RunTraverseDesignDialog(*session));
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(backup.GetString())));
}

// --- tangent drags ---------------------------------------------------------

// Records what the drag buttons hand to the jig, and accepts nothing.
class RecordingDialog : public CTraverDsgnDlg {
public:
    using CTraverDsgnDlg::CTraverDsgnDlg;
    std::vector<std::pair<int, int>> calls; // drag type, drag mode
    std::vector<double> values;

protected:
    // No jig runs here. Returning false stands for a cancelled drag, so the dialog must leave the
    // curve's record alone and let it blink again.
    bool RunTangentJig(CQxData& curve, double value, int type, int mode) override {
        calls.emplace_back(type, mode);
        values.push_back(value);
        return false;
    }
};

TEST_F(TraverseDialogTest, DragButtonsHandTheirTangentTypeAndMode) {
    auto session = Open();
    driver.onOpen = [&](CTraverDsgnDlg& d) {
        ASSERT_TRUE(Step(d, step::Click(CTraverDsgnDlg::IDC_DRAG_T1)));
        ASSERT_TRUE(Step(d, step::Click(CTraverDsgnDlg::IDC_DRAG_T2)));
        EXPECT_TRUE(d.IsBlinking(0)); // nothing accepted: it blinks again
    };
    // Run would build a plain CTraverDsgnDlg, so the recording dialog is built here. The driver's
    // cast accepts the derived class as well.
    RecordingDialog dialog(*session);
    dialog.DoModal();
    EXPECT_EQ(dialog.calls, (std::vector<std::pair<int, int>>{{0, 7}, {1, 8}}));
    // The two tangents of a bare arc are equal, 300·tan 15° = 80.38, and both buttons must hand
    // over that length as the starting value.
    const double t = 300 * std::tan(15 * kDeg);
    ASSERT_EQ(dialog.values.size(), 2u);
    EXPECT_NEAR(dialog.values[0], t, 1e-6);
    EXPECT_NEAR(dialog.values[1], t, 1e-6);
}

TEST_F(TraverseDialogTest, AnAcceptedT1DragScalesTheCurveAndDefinesTheStakes) {
    StakePieces(L"K");
    auto session = Open(true);
    // IP2 gets a default basic curve: spiral, arc, spiral.
    ASSERT_EQ(session->ChangeCurveType(1, kChoiceBasic), 1);
    // Copied by value, since an accepted drag replaces the record and erases the entities it
    // refers to.
    const CQxData before(session->Working()[1]);
    ASSERT_EQ(before.m_qxdyArr.GetSize(), 3);
    double t = 0, t2 = 0;
    ASSERT_TRUE(CQxData(before).CalcCurveT(t, t2));
    const double wanted = 0.9 * t;
    Run(*session, [&](CTraverDsgnDlg& d) {
        d.m_tree.SelectItem(TopNodes(d)[2]);
        const bool modified = d.Session().Modified();
        // A cancelled drag leaves the record and the blinking.
        Script(L"");
        ASSERT_TRUE(Step(d, step::Click(CTraverDsgnDlg::IDC_DRAG_T1)));
        EXPECT_EQ(d.Session().Working()[1].m_qxdyArr[0].entId, before.m_qxdyArr[0].entId);
        EXPECT_TRUE(d.IsBlinking(1));
        EXPECT_EQ(d.Session().Modified(), modified);

        Script(L"J\n" + std::to_wstring(wanted) + L"\n");
        ASSERT_TRUE(Step(d, step::Click(CTraverDsgnDlg::IDC_DRAG_T1)));
        CQxData ip2(d.Session().Working()[1]);
        double T1 = 0, T2 = 0;
        ASSERT_TRUE(ip2.CalcCurveT(T1, T2));
        EXPECT_NEAR(T1, wanted, 1e-6);
        ASSERT_EQ(ip2.m_qxdyArr.GetSize(), 3);
        // With the turn fixed, the curve is scaled as a whole: both spirals and the arc become 0.9
        // times as long, in step with the tangent, and the angles they turn stay the same.
        for (INT_PTR i = 0; i < 3; ++i)
            EXPECT_NEAR(ip2.m_qxdyArr[i].L / before.m_qxdyArr[i].L, T1 / t, 1e-4) << i;
        EXPECT_TRUE(before.m_qxdyArr[0].entId.isErased());
        // The neighbours follow: IP1 ends where the line to the new curve begins.
        AcGePoint3d other;
        ASSERT_TRUE(OtherEndOfLineAt(Db(), ip2.m_spt, other));
        EXPECT_LE(other.distanceTo(d.Session().Working()[0].m_ept), 1e-6);
        // The stakes run along the new curve.
        double range[3] = {0, 0, 0};
        EXPECT_TRUE(StakeRange(ip2.m_qxdyArr[1].entId, L"K", range));
        // The arc's range must be as long as the new arc; a range kept from before the drag would
        // be longer by a ninth.
        EXPECT_NEAR(range[1] - range[0], ip2.m_qxdyArr[1].L, 1e-6);
    });
}

TEST_F(TraverseDialogTest, ATangentThatCannotBeComputedIsReported) {
    m_checkMessageBoxes = false;
    auto session = Open();
    Run(*session, [&](CTraverDsgnDlg& d) {
        // A basic curve whose tangent lines are gone.
        d.Session().Working()[0].m_traversePts.setLogicalLength(0);
        d.Session().Working()[0].m_qxdyArr.RemoveAll();
        Script(L"OK");
        const std::size_t mark = Mark();
        d.DragTangentLength(0);
        EXPECT_TRUE(Shown(L"计算切线长失败", mark));
        EXPECT_FALSE(d.Session().Modified());
    });
}

// --- hand-over -----------------------------------------------------------

// What the editor double does when invoked.
enum class EditorAnswer { Nothing, FirstElement, Erased, PlainLine, MarkAndDraw };
// The registered function takes no argument that could lead back to the fixture, so the tests and
// the double talk through these globals. SetUp clears the list and resets the answer before each
// test.
EditorAnswer g_answer = EditorAnswer::Nothing;
std::vector<std::wstring> g_invoked;
AcDbObjectId g_plainLine;
int g_seenSide = 0; // the turn side the editor reads from the curve it gets

int EditorDouble() {
    const resbuf* args = acedGetArgs();
    if (args == nullptr || args->restype != RTENAME) return acedRetNil();
    AcDbObjectId id;
    acdbGetObjectId(id, args->resval.rlname);
    // Several command names share this one function, and the code it was called under tells which
    // of them was used.
    g_invoked.push_back(std::to_wstring(acedGetFunCode()));
    CQxData seen;
    // The side is read from the entity's data at the moment of the call; 0 means that no curve or
    // no corner could be read from it.
    g_seenSide = seen.GetQxData(id, false) && seen.CalcJd() ? seen.k : 0;
    switch (g_answer) {
    case EditorAnswer::Nothing:
        return acedRetNil();
    case EditorAnswer::FirstElement: {
        ads_name name;
        acdbGetAdsName(name, id);
        return acedRetName(name, RTENAME);
    }
    case EditorAnswer::Erased: {
        ads_name name;
        // The name is taken before the line is erased, so the caller gets a name whose entity is
        // gone.
        acdbGetAdsName(name, g_plainLine);
        KV::Erase(g_plainLine);
        return acedRetName(name, RTENAME);
    }
    case EditorAnswer::PlainLine: {
        ads_name name;
        acdbGetAdsName(name, g_plainLine);
        return acedRetName(name, RTENAME);
    }
    case EditorAnswer::MarkAndDraw: {
        // The extra undo mark and the line drawn after it imitate an editor that leaves a mark of
        // its own. A cancel that went back by just one mark would stop here.
        KV::UndoM();
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        AcDbObjectId made;
        KV::Append(line, made);
        return acedRetNil();
    }
    }
    return acedRetNil();
}

class HandOverTest : public TraverseDialogTest {
protected:
    void SetUp() override {
        TraverseDialogTest::SetUp();
        const wchar_t* names[] = {L"jbxqx", L"txqx", L"txfqx", L"djdwdy", L"wdyhtqx"};
        for (int i = 0; i < 5; ++i) {
            // The name and the handler are both needed for a call by name to arrive. The codes
            // follow the list: jbxqx 7101, txqx 7102, txfqx 7103, djdwdy 7104 and wdyhtqx 7105.
            ASSERT_EQ(acedDefun(names[i], static_cast<short>(7101 + i)), RTNORM);
            ASSERT_EQ(acedRegFunc(EditorDouble, 7101 + i), RTNORM);
        }
        g_invoked.clear();
        g_answer = EditorAnswer::Nothing;
        // A line away from the road and without curve data, for the answers that do not lead to a
        // curve.
        g_plainLine = Line(At(-100, -100), At(-50, -100));
    }
    void TearDown() override {
        // A null handler removes the registration, so a later test cannot reach the double through
        // these codes.
        for (int i = 0; i < 5; ++i)
            acedRegFunc(nullptr, 7101 + i);
        TraverseDialogTest::TearDown();
    }
};

TEST_F(HandOverTest, TheEditorOfTheTypeGetsTheCurveAndItsAnswerIsRead) {
    auto session = Open();
    Run(*session, [&](CTraverDsgnDlg& d) {
        const std::vector<HTREEITEM> nodes = TopNodes(d);
        d.m_tree.SelectItem(nodes[1]);
        const CQxData before(d.Session().Working()[0]);

        // Left at once: nothing comes back, the curve blinks again.
        g_answer = EditorAnswer::Nothing;
        ASSERT_TRUE(Step(d, step::Click(CTraverDsgnDlg::IDC_MODIFY_CURVE)));
        EXPECT_EQ(g_invoked, (std::vector<std::wstring>{L"7101"}));
        EXPECT_TRUE(d.IsBlinking(0));
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_TRUE(d.CurveDataWindow()->IsWindowVisible());
        EXPECT_FALSE(d.Session().Modified());

        // Answers that do not lead to a curve.
        const struct {
            EditorAnswer answer;
            const wchar_t* message;
        } refusals[] = {
            {EditorAnswer::PlainLine, L"得到设计后的曲线出错!"},
            {EditorAnswer::Erased, L"得到设计后的实体出错!"},
        };
        // The order of the rows matters: PlainLine hands back g_plainLine, and the Erased row then
        // deletes it. In both cases the record must keep the entity it had before.
        for (const auto& row : refusals) {
            SCOPED_TRACE(row.message);
            g_answer = row.answer;
            Script(L"OK");
            const std::size_t mark = Mark();
            ASSERT_TRUE(Step(d, step::Click(CTraverDsgnDlg::IDC_MODIFY_CURVE)));
            EXPECT_TRUE(Shown(row.message, mark));
            EXPECT_TRUE(d.IsBlinking(0));
            EXPECT_EQ(d.Session().Working()[0].m_qxdyArr[0].entId, before.m_qxdyArr[0].entId);
            EXPECT_FALSE(d.Session().Modified());
        }

        // The editor's curve (here the same one) becomes the record.
        g_answer = EditorAnswer::FirstElement;
        // Getting the same curve back still marks the session as modified, because the record is
        // read again from whatever entity the editor returns.
        ASSERT_TRUE(Step(d, step::Click(CTraverDsgnDlg::IDC_MODIFY_CURVE)));
        EXPECT_TRUE(d.Session().Modified());
        EXPECT_EQ(d.m_R1, CString(L"300"));
        EXPECT_EQ(d.Session().Working()[0].m_qxdyArr[0].entId, arc1);
    });
}

TEST_F(HandOverTest, TurningPointsAndCurvesOfOtherMethodsAreRefused) {
    m_checkMessageBoxes = false;
    auto session = Open();
    // Set before the dialog opens, so the tree and the panel are built with this type.
    session->Working()[2].nQxType = 7; // as if drawn by the spiral tools
    Run(*session, [&](CTraverDsgnDlg& d) {
        const std::vector<HTREEITEM> nodes = TopNodes(d);
        const struct {
            int node;
            const wchar_t* message;
        } rows[] = {{2, L"不能修改转折点曲线参数"}, {3, L"不能修改曲线法参数!"}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.message);
            d.m_tree.SelectItem(nodes[row.node]);
            Script(L"OK");
            const std::size_t mark = Mark();
            d.OnModifyCurveParams(); // the button is disabled for both
            EXPECT_TRUE(Shown(row.message, mark));
        }
        EXPECT_TRUE(g_invoked.empty());
        EXPECT_FALSE(d.Session().Modified());
    });
}

TEST_F(HandOverTest, EachTypeReachesItsEditor) {
    auto session = Open();
    Run(*session, [&](CTraverDsgnDlg& d) {
        d.m_tree.SelectItem(TopNodes(d)[1]);
        const struct {
            int code;
            const wchar_t* editor; // the function code the double was defined with
        } rows[] = {{1, L"7101"}, {2, L"7102"},  {3, L"7103"}, {4, L"7103"},
                    {5, L"7103"}, {13, L"7104"}, {14, L"7105"}};
        // Only the type code in the record changes; the entity stays IP1's arc. The double answers
        // nothing, so the record is not replaced between the rows. Codes 3, 4 and 5 share one
        // editor.
        for (const auto& row : rows) {
            SCOPED_TRACE(row.code);
            g_invoked.clear();
            d.Session().Working()[0].nQxType = row.code;
            d.OnModifyCurveParams();
            EXPECT_EQ(g_invoked, (std::vector<std::wstring>{row.editor}));
        }
    });
}

TEST_F(HandOverTest, ACurveDrawnTurningTheOtherWayIsTaggedAsTheDialogSeesIt) {
    auto session = Open();
    CString before = L"KVVRHHQX*";
    ASSERT_TRUE(KV::GetEntAppName(arc1, before));
    Run(*session, [&](CTraverDsgnDlg& d) {
        d.m_tree.SelectItem(TopNodes(d)[1]);
        CQxData& ip1 = d.Session().Working()[0];
        // The arc turns left, so k goes from -1 to 1 in the record alone. The hand-over must write
        // the new side into the arc's data before the call, because the editor gets only the
        // entity.
        ip1.k = -ip1.k;
        d.OnModifyCurveParams();
        EXPECT_EQ(g_seenSide, ip1.k);
    });
    CString after = L"KVVRHHQX*";
    ASSERT_TRUE(KV::GetEntAppName(arc1, after));
    EXPECT_EQ(after, before); // under its own curve application
}

// Entities that are not on the centre-line layer.
int Annotations(AcDbDatabase* db) {
    return static_cast<int>(suitetest::Entities(db).size() - AxisEntities(db).size());
}

TEST_F(TraverseDialogTest, OKDrawsTheAnnotationsOnlyAfterAChange) {
    auto session = Open();
    const int before = Annotations(Db());
    Run(*session, [&](CTraverDsgnDlg& d) {
        // Both switches are on, but nothing has been changed in this session, so OK must draw
        // nothing.
        d.m_dimIP = d.m_dimParam = 1;
        ASSERT_TRUE(Step(d, L"click 1"));
    });
    EXPECT_EQ(Annotations(Db()), before);
    Run(*session, [&](CTraverDsgnDlg& d) {
        d.m_dimIP = 1;
        d.m_dimParam = 0;
        d.m_tree.SelectItem(TopNodes(d)[2]);
        ASSERT_TRUE(Step(d, step::Check(CTraverDsgnDlg::IDC_BASIC)));
        ASSERT_TRUE(Step(d, L"click 1"));
    });
    const int ips = Annotations(Db());
    EXPECT_GT(ips, before);
    // No change is made in this run. The session is still modified from the run before, and that
    // is enough for the annotations to be drawn.
    Run(*session, [&](CTraverDsgnDlg& d) {
        d.m_dimIP = 1;
        d.m_dimParam = 1;
        ASSERT_TRUE(Step(d, L"click 1"));
    });
    EXPECT_GT(Annotations(Db()), ips); // the parameters too
}

// The switchback curve goes to curvecraft, loaded from the installation's
// "Sup" folder for the one call.
class CurvecraftTest : public HandOverTest {
protected:
    void SetUp() override {
        HandOverTest::SetUp();
        // On Linux /proc/self/exe leads to the running test program. The module folder is taken
        // relative to it, so it is found whatever the working directory is, and the ASSERT below
        // tells an absent module from one that fails to load.
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
        sup = (exe.parent_path() / ".." / "lib" / "Sup").lexically_normal().string();
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(sup) / "curvecraft.so"));
        SandboxEnv().Set("SUITE_MODULE_PATH", sup);
    }
    void TearDown() override {
        // A test may leave the module loaded on purpose; unloading it here gives the next test a
        // clean start.
        if (acrxDynamicLinker->isModuleLoaded(L"curvecraft.arx")) acrxUnloadModule(L"curvecraft.arx");
        HandOverTest::TearDown();
    }
    // IP3 taken as a switchback curve and handed over.
    void HandOverIP3(CTraverDsgnDlg& d) {
        // The type goes into the record first, so that selecting the node already finds a
        // switchback curve.
        d.Session().Working()[2].nQxType = 12;
        d.m_tree.SelectItem(TopNodes(d)[3]);
        d.OnModifyCurveParams(); // the button is disabled for this type
    }
    std::string sup;
};

TEST_F(CurvecraftTest, LoadedForTheCallAndUnloadedAfter) {
    auto session = Open();
    Run(*session, [&](CTraverDsgnDlg& d) {
        // Had the module been loaded before, the dialog would have to leave it loaded, and the
        // check after the hand-over would prove nothing about unloading.
        ASSERT_FALSE(acrxDynamicLinker->isModuleLoaded(L"curvecraft.arx"));
        HandOverIP3(d);
        EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"curvecraft.arx"));
        // Its answer, the curve it was given, was read back as the record.
        EXPECT_TRUE(d.Session().Modified());
        EXPECT_EQ(d.Session().Working()[2].m_qxdyArr[0].entId, arc3);
    });
}

TEST_F(CurvecraftTest, AModuleLoadedBeforeStaysLoaded) {
    auto session = Open();
    // Loaded before the dialog needs it, the module is not the dialog's to unload; only a module
    // loaded for the call goes again after it.
    ASSERT_TRUE(acrxLoadModule(L"curvecraft.arx", false));
    Run(*session, [&](CTraverDsgnDlg& d) {
        HandOverIP3(d);
        EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"curvecraft.arx"));
        EXPECT_TRUE(d.Session().Modified());
    });
}

TEST_F(CurvecraftTest, AModuleThatCannotBeLoadedIsReportedAndNotInvoked) {
    m_checkMessageBoxes = false;
    auto session = Open();
    // The folder does not exist, so loading must fail. Ic_HTQX is still defined, with a double
    // that would hand the curve back, so an empty g_invoked and an unmodified session show that
    // the dialog stopped at the failed load.
    SandboxEnv().Set("SUITE_MODULE_PATH", "/nonexistent-module-folder");
    // A function of that name defined elsewhere is not reached.
    ASSERT_EQ(acedDefun(L"Ic_HTQX", 7110), RTNORM);
    ASSERT_EQ(acedRegFunc(EditorDouble, 7110), RTNORM);
    g_answer = EditorAnswer::FirstElement;
    Run(*session, [&](CTraverDsgnDlg& d) {
        Script(L"OK");
        const std::size_t mark = Mark();
        HandOverIP3(d);
        EXPECT_TRUE(Shown(L"加载curvecraft.arx失败", mark));
        EXPECT_TRUE(g_invoked.empty());
        EXPECT_FALSE(d.Session().Modified());
    });
    // This code is not among the five that TearDown clears.
    acedRegFunc(nullptr, 7110);
}

// What the drawing holds: each live entity's handle, class and layer.
std::map<std::wstring, std::wstring> Snapshot(AcDbDatabase* db) {
    std::map<std::wstring, std::wstring> found;
    // Lines are recorded with their ends to six decimals, so one that was extended or cut back
    // shows up as a difference. Other entities are compared by handle, class and layer.
    suitetest::ForEachEntity<AcDbEntity>(db, [&](const AcDbEntity& entity) {
        std::wstring text = entity.isA()->name();
        text += L" ";
        text += entity.layer().GetString();
        if (auto* line = AcDbLine::cast(&entity)) {
            wchar_t buf[160];
            swprintf(buf, 160, L" %.6f,%.6f %.6f,%.6f", line->startPoint().x, line->startPoint().y,
                     line->endPoint().x, line->endPoint().y);
            text += buf;
        }
        found[Tarvel::objIdToHandleStr(entity.objectId()).GetString()] = text;
    });
    return found;
}

TEST_F(HandOverTest, CancelAfterChangesAndHandOversGivesBackTheDrawing) {
    const auto before = Snapshot(Db());
    // Opening the session tags the bare arc with a curve application, and Cancel must take that
    // back too. The snapshot cannot show it because it holds no extended data, so the tag is
    // compared separately.
    const std::size_t xdataBefore = [&] {
        CString app = L"KVVRHHQX*";
        return KV::GetEntAppName(arc1, app) ? 1u : 0u;
    }();
    KV::UndoM(); // the command's mark
    // The command opens its window through this function. The previous one is kept and put back at
    // the end, so later tests do not inherit this one.
    auto previous = routeplan::traverse::SetTraverseDesignWindow(
        [](TraverseSession& session) { return RunTraverseDesignDialog(session); });
    driver.onOpen = [&](CTraverDsgnDlg& d) {
        const std::vector<HTREEITEM> nodes = TopNodes(d);
        d.m_tree.SelectItem(nodes[2]);
        ASSERT_TRUE(Step(d, step::Check(CTraverDsgnDlg::IDC_BASIC)));
        d.m_tree.SelectItem(nodes[1]);
        g_answer = EditorAnswer::MarkAndDraw;
        // The two calls leave two marks and two lines above the command's own mark, with a type
        // change before them and another after. Cancel has to roll back past both marks to reach
        // the drawing as it was.
        ASSERT_TRUE(Step(d, step::Click(CTraverDsgnDlg::IDC_MODIFY_CURVE)));
        ASSERT_TRUE(Step(d, step::Click(CTraverDsgnDlg::IDC_MODIFY_CURVE)));
        ASSERT_TRUE(Step(d, step::Check(CTraverDsgnDlg::IDC_TURNING_POINT)));
        Script(L"是");
        ASSERT_TRUE(Step(d, L"click 2"));
    };
    Script(Pick(arc1, arc1Middle) + L"\n");
    // The result is false because the design was cancelled. EXPECT instead of ASSERT lets the next
    // line restore the window function even when the check fails.
    EXPECT_FALSE(routeplan::traverse::RunTraverseDesign());
    routeplan::traverse::SetTraverseDesignWindow(previous);
    EXPECT_EQ(g_invoked.size(), 2u);
    EXPECT_EQ(Snapshot(Db()), before);
    CString app = L"KVVRHHQX*";
    EXPECT_EQ(KV::GetEntAppName(arc1, app) ? 1u : 0u, xdataBefore);
}

} // namespace
