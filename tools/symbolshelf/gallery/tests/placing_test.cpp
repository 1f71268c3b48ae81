// The browsers' placing loops: the scale asked, the cross-section details
// dragged into place one after another, the blocks and frames inserted at
// every point, and the browser shown again after each block.
#include "shelftest.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/codepage.h"

#include <cmath>

namespace {

using namespace shelftest;

// Runs the two placing commands against scripted browsers and scripted prompt answers, then
// compares the block references left in the drawing with the scripted points and scales. Two
// queues drive a case: m_record.outcomes decides how each browser showing ends, and Steps answers
// the prompts in order. Both must be filled before Eval, since the command consumes them while it
// runs. An empty outcome queue answers cancel, which ends a command's loop.
constexpr const wchar_t* kDetail = L"T:\\Road\\Dwglib\\横断面\\detail.dwg";

class PlacingTest : public ShelfTest {
protected:
    void SetUp() override {
        ShelfTest::SetUp();
        WriteBlock(kDetail);
        // Echo starts at 1, so a 0 read afterwards shows that a command cleared it.
        KV::SetCADVar(L"CMDECHO", 1);
    }
    static int CmdEcho() {
        int value = -1;
        KV::GetCADVar(L"CMDECHO", value);
        return value;
    }
};

TEST_F(PlacingTest, CrossSectionDetailsAreDraggedIntoPlace) {
    struct Case {
        const char* what;
        std::vector<std::wstring> steps;
        double scale;
        std::vector<AcGePoint3d> placed;
        size_t showings; // of the browser
    } cases[] = {
        {"Enter keeps 1.0, each accepted drag places one", {L"", At(10, 20), At(30, 40), L"<esc>"}, 1.0,
         {P(10, 20), P(30, 40)}, 2},
        {"a typed scale", {L"2.5", At(5, 5), L"<esc>"}, 2.5, {P(5, 5)}, 2},
        {"the first drag cancelled leaves nothing", {L"", L"<esc>"}, 1.0, {}, 2},
        {"Esc at the scale ends without the browser again", {L"<esc>"}, 1.0, {}, 1},
    };
    // The cases share one drawing and one record, so requests, references and printed text of the
    // case before are cleared first.
    for (const Case& c : cases) {
        m_record = {};
        m_record.outcomes = {{IDOK, kDetail}};
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        Fresh();
        Steps(c.steps);
        Eval(L"(dl_hdgallery)");
        const std::vector<Placed> placed = References();
        // Two accepted drags create three references; Esc erases the third, still being dragged,
        // so only the accepted points count.
        ASSERT_EQ(placed.size(), c.placed.size()) << c.what;
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_TRUE(placed[i].position.isEqualTo(c.placed[i], AcGeTol(kNear, kNear))) << c.what << " #" << i;
            EXPECT_DOUBLE_EQ(placed[i].scale.sx, c.scale) << c.what;
            EXPECT_DOUBLE_EQ(placed[i].scale.sy, c.scale) << c.what;
            EXPECT_DOUBLE_EQ(placed[i].scale.sz, 1.0) << c.what;
        }
        EXPECT_EQ(m_record.browsers.size(), c.showings) << c.what;
        for (const symbolshelf::BrowserRequest& request : m_record.browsers) {
            EXPECT_EQ(request.library, CString(L"横断面")) << c.what;
            EXPECT_FALSE(request.edit) << c.what;
        }
        EXPECT_TRUE(Said(L"请输入图块的比例<1.0>:")) << c.what;
        EXPECT_EQ(CmdEcho(), 0) << c.what;
        EXPECT_FALSE(platform::Interaction::Instance().RanDry()) << c.what;
    }
}

TEST_F(PlacingTest, BlocksAndFramesAreInsertedAtEveryPoint) {
    // The first showing reports an added block, so no scale or point is asked for it; the scripted
    // steps all belong to the second showing, and the third cancels.
    m_record.outcomes = {{IDOK, L"", true}, {IDOK, kDetail}, {IDCANCEL}};
    // The closing Enter gives no point, which ends the inserting and brings the browser back.
    Steps({L"3", At(1, 2), At(3, 4), L""});
    Eval(L"(dl_tktk_gallery)");
    const std::vector<Placed> placed = References();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_TRUE(placed[0].position.isEqualTo(P(1, 2), AcGeTol(kNear, kNear)));
    EXPECT_TRUE(placed[1].position.isEqualTo(P(3, 4), AcGeTol(kNear, kNear)));
    for (const Placed& reference : placed) {
        EXPECT_DOUBLE_EQ(reference.scale.sx, 3.0);
        EXPECT_DOUBLE_EQ(reference.scale.sz, 1.0);
        EXPECT_DOUBLE_EQ(reference.rotation, 0.0);
    }
    ASSERT_EQ(m_record.browsers.size(), 3u) << "the added block brings the browser back at once";
    for (const symbolshelf::BrowserRequest& request : m_record.browsers) {
        EXPECT_EQ(request.library, CString(L"图块图框"));
        EXPECT_TRUE(request.edit);
    }
    EXPECT_EQ(CmdEcho(), 0);
    EXPECT_FALSE(platform::Interaction::Instance().RanDry());
}

TEST_F(PlacingTest, EscAtTheScaleEndsBlocksAndFrames) {
    // The second IDOK would bring another browser if Esc at the scale did not end the loop.
    m_record.outcomes = {{IDOK, kDetail}, {IDOK, kDetail}};
    Steps({L"<esc>"});
    Eval(L"(dl_tktk_gallery)");
    EXPECT_TRUE(References().empty());
    EXPECT_EQ(m_record.browsers.size(), 1u);
}

} // namespace
