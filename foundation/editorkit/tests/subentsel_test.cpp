// Sub-entity selection on an entity of numbered parts: picks, rectangles
// started by a click on empty space, the keywords and the count reports.
#include "editorkit/subentsel.h"

#include "edkfixture.h"

#include "dbframe/dbentity.h"
#include "dbframe/stream.h"

#include "db/dbsubent.h"
#include "ed/acedview.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"
#include "win/window.h"

#include <optional>
#include <set>

// Four upright parts, numbered 1 to 4, at x = 10, 20, 30, 40 (from y 0 to
// 5) from the survey point; part type 2 (edges) only. The window queries
// take convex polygons. Outside the unnamed namespace: its members are the
// class tree's.
class EdkPartsEntity : public Tarvel::CDbEntity {
public:
    ACRX_DECLARE_MEMBERS(EdkPartsEntity);
    static constexpr int kParts = 4;
    static std::set<Adesk::GsMarker>& Lit() {
        static std::set<Adesk::GsMarker> lit;
        return lit;
    }
    static AcGePoint3d Bottom(int part) { return AcGePoint3d(edktest::kX + 10.0 * part, edktest::kY, 0); }
    static AcGePoint3d Top(int part) { return AcGePoint3d(edktest::kX + 10.0 * part, edktest::kY + 5, 0); }

    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override {
        for (int part = 1; part <= kParts; ++part)
            stream->Line(Bottom(part), Top(part));
        return Acad::eOk;
    }
    // `marker` is the part type; mode 1 takes the parts crossing the window,
    // 0 those inside it.
    Acad::ErrorStatus GetSubentPathsInWindow(int marker, AcGePoint3dArray& window, int mode, int& count,
                                             AcDbFullSubentPath*& paths) override {
        std::vector<int> found;
        for (int part = 1; part <= kParts && marker == AcDb::kEdgeSubentType; ++part) {
            const bool a = Inside(window, Bottom(part)), b = Inside(window, Top(part));
            if ((a && b) || (mode == 1 && (a || b || Crosses(window, part)))) found.push_back(part);
        }
        return Hand(found, marker, count, paths);
    }
    Acad::ErrorStatus GetSubentPathsAtMarker(int marker, int& count, AcDbFullSubentPath*& paths) override {
        std::vector<int> found;
        for (int part = 1; part <= kParts && marker == AcDb::kEdgeSubentType; ++part)
            found.push_back(part);
        return Hand(found, marker, count, paths);
    }
    Acad::ErrorStatus highlight(const AcDbFullSubentPath* path, bool) const override {
        if (path) Lit().insert(path->subentId().index());
        return Acad::eOk;
    }
    Acad::ErrorStatus unhighlight(const AcDbFullSubentPath* path, bool) const override {
        if (path) Lit().erase(path->subentId().index());
        return Acad::eOk;
    }

private:
    static bool Inside(const AcGePoint3dArray& window, const AcGePoint3d& p) {
        bool left = false, right = false;
        for (int i = 0; i < window.length(); ++i) {
            const int side = ge::sideOfLine(ge::to2d(window[i]), ge::to2d(window[(i + 1) % window.length()]),
                                            ge::to2d(p), ge::kCurveTol);
            left = left || side > 0;
            right = right || side < 0;
        }
        return window.length() >= 3 && !(left && right);
    }
    static bool Crosses(const AcGePoint3dArray& window, int part) {
        AcGePoint2d at;
        for (int i = 0; i < window.length(); ++i)
            if (ge::intersectSegments(ge::to2d(window[i]), ge::to2d(window[(i + 1) % window.length()]),
                                      ge::to2d(Bottom(part)), ge::to2d(Top(part)), ge::kCurveTol, at))
                return true;
        return false;
    }
    Acad::ErrorStatus Hand(const std::vector<int>& parts, int type, int& count,
                           AcDbFullSubentPath*& paths) const {
        count = static_cast<int>(parts.size());
        paths = count ? new AcDbFullSubentPath[count] : nullptr;
        AcDbObjectIdArray ids;
        ids.append(objectId());
        for (int i = 0; i < count; ++i)
            paths[i] = AcDbFullSubentPath(ids, AcDbSubentId(static_cast<AcDb::SubentType>(type), parts[i]));
        return Acad::eOk;
    }
};
ACRX_DXF_DEFINE_MEMBERS(EdkPartsEntity, CDbEntity, 23, 3, 0, EDK_PARTS_ENTITY, "editorkit tests")

namespace {

using namespace Tarvel;
using edktest::At;
using edktest::kX;
using edktest::kY;

// The host's mouse and key events of the answers, as the user makes them:
// an answer that is a point is a left click there (the cursor moved to its
// pixel), Enter is the Enter key; then the answer goes to the prompt.
class HostEvents {
public:
    explicit HostEvents(std::vector<std::wstring> answers) : m_answers(std::move(answers)) {
        platform::Interaction::Instance().SetLiveSource(
            [this](std::wstring_view, std::wstring_view) { return Next(); });
    }
    ~HostEvents() { platform::Interaction::Instance().SetLiveSource(nullptr); }
    std::size_t Left() const { return m_answers.size() - m_next; }

private:
    std::optional<std::wstring> Next() {
        if (m_next >= m_answers.size()) return std::nullopt;
        const std::wstring answer = m_answers[m_next++];
        MSG msg{};
        double x = 0, y = 0;
        if (answer.empty()) {
            msg.message = WM_KEYDOWN;
            msg.wParam = VK_RETURN;
            hostui::FilterHostMessage(&msg);
        } else if (swscanf(answer.c_str(), L"%lf,%lf", &x, &y) == 2) {
            const ads_point world = {x, y, 0};
            POINT pixel{0, 0};
            if (acedCoordFromWorldToPixel(acedGetWinNum(0, 0), world, pixel)) {
                acedGetAcadDwgView()->ClientToScreen(&pixel);
                SetCursorPos(pixel.x, pixel.y);
                msg.message = WM_LBUTTONDOWN;
                hostui::FilterHostMessage(&msg);
            }
        }
        return answer;
    }
    std::vector<std::wstring> m_answers;
    std::size_t m_next = 0;
};

class SubentTest : public edktest::EditorTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    void SetUp() override {
        EditorTest::SetUp();
        EdkPartsEntity::rxInit();
        acrxBuildClassHierarchy();
        EdkPartsEntity::Lit().clear();
        CSubentSelector::s_clickCaptured = false;
        m_entity = Append(new EdkPartsEntity);
        // The window shows the parts: 60 high about (25, 2.5).
        AcDbViewTableRecord view;
        view.setCenterPoint(AcGePoint2d(kX + 25, kY + 2.5));
        view.setHeight(60);
        view.setViewDirection(AcGeVector3d::kZAxis);
        ASSERT_EQ(acedSetCurrentView(&view, nullptr), Acad::eOk);
        suitetest::CommandLineText();
    }
    static std::vector<int> Indices(const AcArray<AcDbSubentId>& set) {
        std::vector<int> out;
        for (int i = 0; i < set.length(); ++i)
            out.push_back(static_cast<int>(set[i].index()));
        return out;
    }
    static AcArray<int> Edges() {
        AcArray<int> types;
        types.append(AcDb::kEdgeSubentType);
        return types;
    }
    AcDbObjectId m_entity;
};

TEST_F(SubentTest, TheLoopSelectsByPickRectangleKeywordAndReports) {
    struct Row {
        const char* what;
        std::vector<int> before;
        std::vector<std::wstring> answers;
        int result;
        std::vector<int> after;
        const wchar_t* report; // the last one printed
    };
    const Row rows[] = {
        {"a click on empty space, then a point to the right: the parts inside",
         {},
         {At(5, -2), At(25, 7), L""},
         1,
         {1, 2},
         L"找到 2 个"},
        {"a click on empty space, then a point to the left: the parts crossing",
         {},
         {At(45, -2), At(25, 3), L""},
         1,
         {3, 4},
         L"找到 2 个"},
        {"a pick on a part", {}, {At(20, 2.5), L""}, 1, {2}, L"找到 1 个"},
        {"the same part twice",
         {},
         {At(20, 2.5), At(20, 2.5), L""},
         1,
         {2},
         L"找到 1 个 (1 个重复)，总计 1 个"},
        {"another part", {1}, {At(30, 1), L""}, 1, {1, 3}, L"找到 1 个，总计 2 个"},
        {"removing a part not in the set",
         {1},
         {L"Remove", At(20, 2.5), L""},
         1,
         {1},
         L"找到 1 个，删除 0 个，总计 1 个"},
        {"removing a part in the set",
         {1, 2},
         {L"Remove", At(10, 4), L""},
         1,
         {2},
         L"找到 1 个，删除 1 个，总计 1 个"},
        {"all parts", {}, {L"All", L""}, 1, {1, 2, 3, 4}, L"找到 4 个"},
        {"a window by keyword", {}, {L"Window", At(15, -1), At(45, 6), L""}, 1, {2, 3, 4}, L"找到 3 个"},
        {"a box by keyword crosses", {}, {L"Box", At(15, 1), At(35, 3), L""}, 1, {2, 3}, L"找到 2 个"},
        {"a window polygon",
         {},
         {L"WPolygon", At(5, -1), At(25, -1), At(25, 6), At(5, 6), L"", L""},
         1,
         {1, 2},
         L"找到 2 个"},
        {"a crossing polygon",
         {},
         {L"CPolygon", At(35, -1), At(45, 2), At(35, 2), L"", L""},
         1,
         {4},
         L"找到 1 个"},
        {"a cancelled window polygon ends with 0", {}, {L"WPolygon", L"<esc>"}, 0, {}, nullptr},
        {"Esc at the pick", {2}, {L"<esc>"}, 0, {2}, nullptr},
        {"a window cancelled at its second corner selects nothing; the pick comes back",
         {},
         {L"Window", At(15, -1), L"<esc>", L"<esc>"},
         0,
         {},
         nullptr},
    };
    for (const Row& row : rows) {
        CSubentSelector selector(m_entity);
        AcArray<AcDbSubentId> set;
        for (int part : row.before)
            set.append(AcDbSubentId(AcDb::kEdgeSubentType, part));
        HostEvents events(row.answers);
        EXPECT_EQ(selector.select(L"\n选择部件", L"\n删除部件", Edges(), &set), row.result) << row.what;
        EXPECT_EQ(events.Left(), 0u) << row.what;
        EXPECT_EQ(Indices(set), row.after) << row.what;
        EXPECT_TRUE(EdkPartsEntity::Lit().empty()) << row.what; // every part unhighlighted at the end
        const std::wstring shown = suitetest::CommandLineText();
        if (row.report) {
            const std::wstring report = row.report;
            EXPECT_NE(shown.find(report), std::wstring::npos)
                << row.what << ": " << std::string(shown.begin(), shown.end());
        }
        EdkPartsEntity::Lit().clear();
        CSubentSelector::s_clickCaptured = false;
    }
}

TEST_F(SubentTest, PartsAreLitWhileSelectedAndRemovedOnesGoDark) {
    CSubentSelector selector(m_entity);
    AcArray<AcDbSubentId> set;
    EXPECT_TRUE(selector.selectAll(Edges(), &set));
    EXPECT_EQ(EdkPartsEntity::Lit(), (std::set<Adesk::GsMarker>{1, 2, 3, 4}));
    CSubentSelector::s_removeMode = true;
    AcGePoint3dArray triangle;
    for (const AcGePoint3d& p :
         {AcGePoint3d(kX + 5, kY - 1, 0), AcGePoint3d(kX + 25, kY - 1, 0), AcGePoint3d(kX + 25, kY + 9, 0)})
        triangle.append(p);
    EXPECT_TRUE(selector.selectPolygon(triangle, true, Edges(), &set));
    EXPECT_EQ(EdkPartsEntity::Lit(), (std::set<Adesk::GsMarker>{3, 4}));
    EXPECT_EQ(Indices(set), (std::vector<int>{3, 4}));
    // A new selector starts in add mode; an entity that cannot be opened
    // selects nothing.
    CSubentSelector other(AcDbObjectId::kNull);
    EXPECT_FALSE(CSubentSelector::s_removeMode);
    EXPECT_FALSE(other.selectAll(Edges(), &set));
    EXPECT_EQ(set.length(), 2);
}

TEST_F(SubentTest, SelectSubentityAsksAgainUntilAPickHitsAPartOfTheEntity) {
    const AcDbObjectId other = AddLine(10, 20, 40, 20);
    struct Row {
        const char* what;
        std::vector<std::wstring> answers;
        CAcUiPrBase::Status status;
        int part;
        std::size_t prompts;
    };
    const Row rows[] = {
        {"a part", {At(30, 1)}, CAcUiPrBase::kNormal, 3, 1},
        {"another entity first", {At(25, 20), At(40, 4)}, CAcUiPrBase::kNormal, 4, 2},
        {"between the parts, 5 from each: nothing drawn under the pick box", {At(15, 2.5)}, CAcUiPrBase::kNone, 0,
         1},
        {"Enter", {L""}, CAcUiPrBase::kNone, 0, 1},
        {"Esc", {L"<esc>"}, CAcUiPrBase::kCancel, 0, 1},
        {"a modeless dialog", {L"<modeless>"}, CAcUiPrBase::kModeless, 0, 1},
    };
    for (const Row& row : rows) {
        Answers(row.answers);
        AcDbSubentId part;
        AcGePoint3d at;
        EXPECT_EQ(AcUiUtils::SelectSubentity(L"\n选择边", m_entity, Edges(), part, at), row.status)
            << row.what;
        EXPECT_EQ(Pending(), 0u) << row.what;
        EXPECT_EQ(static_cast<int>(part.index()), row.part) << row.what;
        if (row.status == CAcUiPrBase::kNormal) {
            EXPECT_EQ(part.type(), AcDb::kEdgeSubentType) << row.what;
            EXPECT_TRUE(at.isEqualTo(AcGePoint3d(kX + 10 * row.part, kY + (row.part == 3 ? 1 : 4), 0),
                                     AcGeTol(ge::kOnCurveTol, ge::kOnCurveTol)))
                << row.what;
        }
        const std::wstring shown = suitetest::CommandLineText();
        std::size_t prompts = 0;
        for (std::size_t at = shown.find(L"选择边"); at != std::wstring::npos;
             at = shown.find(L"选择边", at + 1))
            ++prompts;
        EXPECT_EQ(prompts, row.prompts) << row.what;
        CSubentSelector::s_clickCaptured = false;
    }
    // Only the accepted types count; the boolean form is true only for a part.
    AcArray<int> vertices;
    vertices.append(AcDb::kVertexSubentType);
    AcDbSubentId part;
    Answers({At(30, 1), L""});
    EXPECT_FALSE(selectSubentity(L"\n选择点", m_entity, vertices, part));
    Answers({At(20, 1)});
    EXPECT_TRUE(selectSubentity(L"\n选择边", m_entity, Edges(), part));
    EXPECT_EQ(part.index(), 2);
    EXPECT_FALSE(other.isNull());
}

TEST_F(SubentTest, TheWatcherCapturesALeftClickAndForgetsItOnRightClickEnterOrSpace) {
    std::optional<CSubentSelector> first(std::in_place, m_entity);
    CSubentSelector second(*first);
    first.reset(); // the second selector still watches
    const ads_point world = {kX + 12, kY + 8, 0};
    POINT pixel{0, 0};
    ASSERT_TRUE(acedCoordFromWorldToPixel(acedGetWinNum(0, 0), world, pixel));
    acedGetAcadDwgView()->ClientToScreen(&pixel);
    SetCursorPos(pixel.x, pixel.y);
    struct Row {
        UINT message;
        WPARAM key;
        bool captured;
    };
    const Row rows[] = {{WM_RBUTTONDOWN, 0, false},
                        {WM_KEYDOWN, VK_RETURN, false},
                        {WM_KEYDOWN, VK_SPACE, false},
                        {WM_KEYDOWN, 'A', true},
                        {WM_MOUSEMOVE, 0, true}};
    for (const Row& row : rows) {
        MSG click{};
        click.message = WM_LBUTTONDOWN;
        CSubentSelector::s_clickCaptured = false;
        hostui::FilterHostMessage(&click);
        ASSERT_TRUE(CSubentSelector::s_clickCaptured);
        EXPECT_TRUE(CSubentSelector::s_capturedPoint.isEqualTo(AcGePoint3d(world[0], world[1], 0),
                                                               AcGeTol(60.0 / 768, 60.0 / 768)));
        MSG msg{};
        msg.message = row.message;
        msg.wParam = row.key;
        hostui::FilterHostMessage(&msg);
        EXPECT_EQ(CSubentSelector::s_clickCaptured, row.captured) << row.message << " " << row.key;
    }
}

} // namespace
