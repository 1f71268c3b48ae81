// A pick pair (entity point) passed to a command keeps its point.
#include "editfixture.h"

#include "db/dbents.h"
#include "edimpl.h"

namespace {

class PickTest : public EditTest {};

TEST_F(PickTest, PickPairKeepsItsPoint) {
    AcDbObjectId id = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    ASSERT_FALSE(id.isNull());
    ads_name n;
    nameOf(id, n);
    EXPECT_EQ(eval(L"(progn (setq e (entlast)) (command \"erase\" (list e '(7 0)) \"\") (entget e))"),
              L"nil");
    const struct {
        const wchar_t* token;
        bool ok;
        bool hasPoint;
        double x;
    } rows[] = {
        {L"<ename:1,2@7,0.5,0>", true, true, 7},
        {L"<ename:1,2>", true, false, 0},
        {L"<ename:1,2@oops>", false, false, 0},
    };
    for (const auto& r : rows) {
        std::int32_t e[2];
        double pt[3] = {0, 0, 0};
        bool has = false;
        EXPECT_EQ(ed::detail::ParseEntityPick(r.token, e, pt, has), r.ok) << r.token;
        EXPECT_EQ(has, r.hasPoint) << r.token;
        EXPECT_DOUBLE_EQ(pt[0], r.x) << r.token;
    }
}

} // namespace
