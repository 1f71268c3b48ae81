// The two LISP functions of the plan work amount, called as the module's
// table calls them, with the dialogs and prompts answered by the script.
#include "workfixture.h"

#include "routeplan/workamount/countworkdlg.h"
#include "routeplan/workamount/kerbstonedlg.h"
#include "routeplan/workamount/workamountlisp.h"

#include "drafting/entcreate.h"

#include "testkit/dialogsteps.h"
#include "testkit/install.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

namespace step = suitetest::step;

using namespace worktest;

class LispDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CCountPlaneWorkAmountDlg*>(session.window);
            dialog != nullptr && onCount)
            onCount(*dialog);
        if (auto* dialog = dynamic_cast<CKerbStoneSetDlg*>(session.window); dialog != nullptr && onKerb)
            onKerb(*dialog);
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    std::function<void(CCountPlaneWorkAmountDlg&)> onCount;
    std::function<void(CKerbStoneSetDlg&)> onKerb;
};

void Step(CWnd& dialog, const std::wstring& step) {
    std::wstring error;
    ASSERT_TRUE(ui::ApplyStep(dialog, step, &error)) << step << ": " << error;
}

class WorkAmountLispTest : public WorkTest {
protected:
    void SetUp() override {
        WorkTest::SetUp();
        axis = Axis(P(0, 0), P(600, 0), 0, 600);
        Line(P(0, 7.5), P(600, 7.5), L"ROAD");
        Line(P(0, -7.5), P(600, -7.5), L"ROAD");
        Line(P(0, 12), P(300, 12), L"XROAD");
        ui::SetDriver(&driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        WorkTest::TearDown();
    }
    std::vector<std::wstring> OnLayer(const wchar_t* layer) const {
        std::vector<std::wstring> out;
        for (const TextSeen& t : Texts())
            if (t.layer == layer) out.push_back(t.text);
        return out;
    }
    AcDbObjectId axis;
    LispDriver driver;
};

TEST_F(WorkAmountLispTest, OneRoadByTwoRangesDrawsTheRangeTable) {
    Script(L"handle " + Handle(axis) + L"\n\n" + std::wstring(L"1000,1000\n"));
    driver.onCount = [](CCountPlaneWorkAmountDlg& dialog) {
        Step(dialog, step::Check(CCountPlaneWorkAmountDlg::IDC_ONE_ROAD));
        Step(dialog, step::Click(CCountPlaneWorkAmountDlg::IDC_SEL_ROAD));
        dialog.m_listStakeRange.DeleteAllItems();
        dialog.m_listStakeRange.InsertItem(0, L"0");
        dialog.m_listStakeRange.SetItemText(0, 1, L"200");
        dialog.m_listStakeRange.InsertItem(1, L"200");
        dialog.m_listStakeRange.SetItemText(1, 1, L"600");
        Step(dialog, L"ok");
    };
    EXPECT_EQ(CalcWorkAmountFn(), RTNORM);
    const auto texts = OnLayer(L"PP-COM");
    for (const wchar_t* text : {L"平路缘石", L"车行道边石", L"200.000", L"400.000", L"1200.000", L"300.000"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::wstring& s) { return s.find(L'~') != s.npos; }),
              4)
        << "two rows of two ranges";
    for (AcDbObjectId id : ModelSpace()) {
        AcDbPolyline* band = nullptr;
        EXPECT_NE(acdbOpenObject(band, id, AcDb::kForRead), Acad::eOk) << "the band is gone";
        if (band != nullptr) band->close();
    }
}

TEST_F(WorkAmountLispTest, CancelledDialogOrNoTablePointDrawsNothing) {
    driver.onCount = [](CCountPlaneWorkAmountDlg& dialog) { dialog.EndDialog(IDCANCEL); };
    const size_t before = ModelSpace().size();
    EXPECT_EQ(CalcWorkAmountFn(), RTCAN);

    Script(L"handle " + Handle(axis) + L"\n\n\n");
    driver.onCount = [](CCountPlaneWorkAmountDlg& dialog) {
        Step(dialog, step::Check(CCountPlaneWorkAmountDlg::IDC_ONE_ROAD));
        Step(dialog, step::Click(CCountPlaneWorkAmountDlg::IDC_SEL_ROAD));
        Step(dialog, L"ok");
    };
    EXPECT_EQ(CalcWorkAmountFn(), RTERROR);
    EXPECT_EQ(ModelSpace().size(), before) << "no table, and the band erased";
}

TEST_F(WorkAmountLispTest, OneRoadForTheKerbDialogDrawsTheSheet) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    Script(L"D\nhandle " + Handle(axis) + L"\n\n0,0\n");
    std::vector<std::wstring> names;
    driver.onKerb = [&names](CKerbStoneSetDlg& dialog) {
        for (int i = 0; i < dialog.m_listKind.GetItemCount(); ++i)
            names.push_back(dialog.m_listKind.GetItemText(i, 0).GetString());
        Step(dialog, L"ok");
    };
    EXPECT_EQ(CalcWorkAmountForDzFn(), RTNORM);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"平路缘石", L"车行道边石", L"树池石"}));
    const auto texts = OnLayer(L"PP-PM-TK");
    for (const wchar_t* text : {L"平路缘石", L"车行道边石", L"树池石", L"300", L"1200"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
}

TEST_F(WorkAmountLispTest, EnterCountsAllRoadsAndCancelStops) {
    Script(L"\n");
    std::vector<std::wstring> names;
    driver.onKerb = [&names](CKerbStoneSetDlg& dialog) {
        for (int i = 0; i < dialog.m_listKind.GetItemCount(); ++i)
            names.push_back(dialog.m_listKind.GetItemText(i, 0).GetString());
        dialog.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(CalcWorkAmountForDzFn(), RTNORM);
    EXPECT_EQ(names.size(), 3u);
    Script(L"<esc>\n");
    EXPECT_EQ(CalcWorkAmountForDzFn(), RTCAN);
}

} // namespace
