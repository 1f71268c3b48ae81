// The earthwork corner elevation query: the dialog shows the picked
// corner's elevations without trailing zeros, OK writes both, Cancel
// nothing.
#include "junctionwork/earthwork/ewkelevdlg.h"

#include "junctionwork/earthwork/ewkmodel.h"

#include "junctiontest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/format.h"
#include "db/dbents.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

namespace {

using junctionwork::CTfElevModiDlg;
using junctiontest::kX0;
using junctiontest::kY0;
namespace step = suitetest::step;

// Checks the elevation dialog at two depths: Shown turns a number into text, and the command
// dljcktf_searchcornerptelev runs the dialog on a picked corner. Each test gets the PP-TF-PT layer
// from SetUp, and Corner puts one point with both elevations on it. The command test feeds picks
// and dialog steps through Script, reads the fields through a driver as each dialog opens, and
// then reads the stored values back from the corner.
class EwkElevDlgTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        KV::CreateLayer(L"PP-TF-PT", L"Continuous", 7, false);
    }
    // The point is closed before SetEwkValue is called, as that call takes the id and not the open
    // pointer. ZRBG holds the natural elevation and SJBG the design one.
    AcDbObjectId Corner(double natural, double design) {
        auto* p = new AcDbPoint(AcGePoint3d(kX0 + 5, kY0 + 5, 0));
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(p, id), Acad::eOk);
        p->setLayer(L"PP-TF-PT");
        p->close();
        EXPECT_TRUE(junctionwork::SetEwkValue(id, L"ZRBG", natural));
        EXPECT_TRUE(junctionwork::SetEwkValue(id, L"SJBG", design));
        return id;
    }
};

TEST_F(EwkElevDlgTest, ElevationsShowWithoutTrailingZeros) {
    const struct {
        double value;
        const wchar_t* shown;
    } rows[] = {{2.5, L"2.5"}, {3.0, L"3"}, {12.34567, L"12.3457"}, {0, L"0"}};
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(CTfElevModiDlg::Shown(row.value)), row.shown);
}

TEST_F(EwkElevDlgTest, OkWritesBothValuesCancelNothing) {
    const AcDbObjectId corner = Corner(2.5, 3.0);
    suitetest::OnOpenDriver<CTfElevModiDlg> driver;
    std::vector<std::wstring> shown;
    // Runs at each opening, before the scripted steps change a field, so the texts are the stored
    // values: natural first, then design.
    driver.onOpen = [&](CTfElevModiDlg& dialog) {
        for (int id : {CTfElevModiDlg::IDC_NATURAL, CTfElevModiDlg::IDC_DESIGN}) {
            CString text;
            dialog.GetDlgItemText(id, text);
            shown.emplace_back(static_cast<const wchar_t*>(text));
        }
    };
    ui::SetDriver(&driver);
    const std::wstring pick = platform::Format(L"%.6f,%.6f", kX0 + 5, kY0 + 5);
    // Cancel first, then OK with new values, then Enter ends.
    Script(pick + L"\ncancel\n" + pick + L"\n" +
           step::Lines({step::Set(CTfElevModiDlg::IDC_NATURAL, L"4.25"), step::Set(CTfElevModiDlg::IDC_DESIGN, L"5"),
                        L"ok"}) +
           L"\n\n");
    EXPECT_EQ(Eval(L"(dljcktf_searchcornerptelev)"), L"nil");
    // The driver is a local of this test, so the pointer to it is taken back before it goes out of
    // scope.
    ui::SetDriver(nullptr);
    // Two openings with two fields each give 4 texts. The check is fatal because the lines below
    // index into the vector.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], L"2.5");
    EXPECT_EQ(shown[1], L"3");
    EXPECT_EQ(shown[2], L"2.5"); // the cancel changed nothing
    EXPECT_DOUBLE_EQ(junctionwork::GetEwkCornerElev(corner, false), 4.25);
    EXPECT_DOUBLE_EQ(junctionwork::GetEwkCornerElev(corner, true), 5);
    // The mark went with the dialog.
    EXPECT_EQ(suitetest::Entities(Db()).size(), 1u);
}

} // namespace
