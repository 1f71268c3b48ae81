// A whole session driven headless as a user at the console would drive it:
// the steps come one at a time from the console driver's input, the
// program's dialogs and message boxes take theirs the same way, and the
// saved file, the operation list and the model must tell the same story.
#include "apptest.h"

#include "haulplan/doc/ewhfile.h"
#include "haulplan/view/haulplanview.h"

#include "haultest.h"

#include "base/codepage.h"
#include "haulplan/dialogs/pitdlg.h"
#include "roadstore/ewkfile.h"
#include "testkit/dialogsteps.h"
#include "ui/driver.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

using hpapp::App;
using hpapp::HaulplanAppTest;
using haulplan::CMainFrame;

namespace {

namespace step = suitetest::step;

// The half span of a new view: the world width its client shows is twice it.
constexpr double kHalfSpan = 400;

// Steps outside dialogs: "command ID" to the main window, "click X Y" with
// the left button at a client pixel of the active view (the cursor moving
// there first, as the hand does).
class SessionSteps {
public:
    explicit SessionSteps(CMainFrame& frame) : m_frame(frame) {
        ui::SetHostStep(L"command", [this](const std::wstring& rest, std::wstring& error) {
            const UINT id = static_cast<UINT>(std::wcstoul(rest.c_str(), nullptr, 10));
            int found = 0; // asks for the handler without running it
            if (id == 0 || !m_frame.OnCmdMsg(id, 0, nullptr, &found)) {
                error = L"no handler for the command";
                return false;
            }
            m_frame.SendMessage(WM_COMMAND, id, 0);
            return true;
        });
        ui::SetHostStep(L"click", [this](const std::wstring& rest, std::wstring& error) {
            CView* view = ActiveView();
            int x = 0, y = 0;
            if (!view || std::swscanf(rest.c_str(), L"%d %d", &x, &y) != 2) {
                error = view ? L"expected a pixel" : L"no view";
                return false;
            }
            const LPARAM at = MAKELPARAM(x, y);
            view->SendMessage(WM_MOUSEMOVE, 0, at);
            view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
            view->SendMessage(WM_LBUTTONUP, 0, at);
            return true;
        });
    }
    ~SessionSteps() {
        ui::SetHostStep(L"command", nullptr);
        ui::SetHostStep(L"click", nullptr);
    }
    SessionSteps(const SessionSteps&) = delete;
    SessionSteps& operator=(const SessionSteps&) = delete;

    CView* ActiveView() const {
        CMDIChildWnd* child = m_frame.MDIGetActive();
        return child ? child->GetActiveView() : nullptr;
    }

private:
    CMainFrame& m_frame;
};

// The client pixel of a world point in a view that has neither zoomed nor
// panned: one pixel is 2 H / W world units, the client centre is (0, 0).
std::wstring Pixel(CView& view, double x, double y) {
    CRect client;
    view.GetClientRect(&client);
    const double perUnit = client.Width() / (2 * kHalfSpan);
    const long px = std::lround((x + kHalfSpan) * perUnit);
    const long py = std::lround((kHalfSpan * client.Height() / client.Width() - y) * perUnit);
    return std::to_wstring(px) + L" " + std::to_wstring(py);
}

// The distinct allocations of a haul list, in order.
std::vector<int> Allocations(const std::vector<HaulRecord>& hauls) {
    std::vector<int> allocations;
    for (const HaulRecord& h : hauls)
        if (allocations.empty() || allocations.back() != h.allocation) allocations.push_back(h.allocation);
    return allocations;
}

// Stakes 0 to 100 every 20 m: two cuts (0-20: 200 m³, 20-40: 100 m³) and
// three fills (40-60: 100 m³, 60-80: 200 m³, 80-100: 100 m³).
void WriteRoad(const wchar_t* path) {
    std::filesystem::create_directories(suitetest::Native(L"T:\\Prj"));
    const double cut[] = {10, 10, 0, 0, 0, 0};
    const double fill[] = {0, 0, 0, 10, 10, 0};
    HDM::CEwkDataArray records;
    for (int i = 0; i < 6; ++i) {
        HDM::CEwkData r;
        r.m_dStake = 20.0 * i;
        r.m_dCutArea[0] = cut[i] / 2;
        r.m_dCutArea[3] = cut[i] / 2;
        r.m_dFillArea[1] = fill[i];
        records.Add(r);
    }
    ASSERT_TRUE(HDM::WriteEwkFile(path, records));
}

TEST_F(HaulplanAppTest, AConsoleSessionAllocatesUndoesAndSavesWhatTheModelHolds) {
    WriteRoad(L"T:\\Prj\\road.ewk");
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    SessionSteps steps(*frame);
    CView* view = steps.ActiveView();
    ASSERT_NE(view, nullptr);
    auto at = [&](double x, double y) { return Pixel(*view, x, y); };

    // What the user types, one step a line.
    const std::wstring session = L"command 32776\n"
                                 L"file T:\\Prj\\road.ewk\n"
                                 // A spoil pit at 200 and a borrow pit at -100.
                                 L"command 32785\n" +
                                 step::Set(CPitsSettingDlg::IDC_STAKE, L"200") + L"\n" +
                                 step::Set(CPitsSettingDlg::IDC_VOLUME, L"5000") + L"\nok\n" +
                                 L"command 32786\n" + step::Set(CPitsSettingDlg::IDC_STAKE, L"-100") + L"\n" +
                                 step::Set(CPitsSettingDlg::IDC_VOLUME, L"3000") + L"\nok\n" +
                                 // Haul distance first: the cut 0-20 to the fill 40-60.
                                 L"command 32790\nok\n"
                                 L"click " +
                                 at(10, 100) +
                                 L"\n"
                                 L"click " +
                                 at(50, -50) +
                                 L"\n"
                                 // Fill material first: the cut 20-40 to the spoil pit,
                                 L"command 32791\nok\n"
                                 L"click " +
                                 at(30, 50) +
                                 L"\n"
                                 L"click " +
                                 at(200, 200) +
                                 L"\n"
                                 // and the borrow pit to the fill 60-80, undone.
                                 L"click " +
                                 at(-100, 200) +
                                 L"\n"
                                 L"click " +
                                 at(70, -100) +
                                 L"\n"
                                 L"key ctrl+z\n"
                                 L"key ctrl+s\n"
                                 L"file T:\\Prj\\job.ewh\n";
    std::istringstream in(platform::WideToUtf8(session));
    std::ostringstream out;
    ASSERT_EQ(Documents().size(), 1u);
    CHaulplanDoc* doc = Documents().front();
    std::size_t allocationsBeforeUndo = 0;
    {
        ui::ConsoleDriver console(in, out);
        ui::SetDriver(&console);
        auto& interaction = platform::Interaction::Instance();
        while (in.peek() != std::char_traits<char>::eof()) {
            const std::optional<std::wstring> step = interaction.Next(L"program");
            ASSERT_TRUE(step);
            if (*step == L"key ctrl+z")
                allocationsBeforeUndo = Allocations(doc->GetAllocationManager()->GetHaulRecords()).size();
            ASSERT_TRUE(ui::ApplyHostStep(*step)) << platform::WideToUtf8(*step) << "\n" << out.str();
        }
        ui::SetDriver(nullptr);
    }
    EXPECT_TRUE(ui::ScriptErrors().empty());
    EXPECT_TRUE(platform::Interaction::Instance().DryRuns().empty()) << out.str();

    ASSERT_EQ(Documents().size(), 1u);
    CAllocationManager* model = doc->GetAllocationManager();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetPrinciple(), 1);
    // Three allocations made, the last one undone.
    EXPECT_EQ(allocationsBeforeUndo, 3u);
    const std::vector<HaulRecord> hauls = model->GetHaulRecords();
    ASSERT_FALSE(hauls.empty());
    EXPECT_EQ(Allocations(hauls).size(), 2u);
    EXPECT_EQ(hauls.front().source, L"(0.000~20.000)");
    EXPECT_EQ(hauls.front().target, L"(40.000~60.000)");
    EXPECT_EQ(hauls.front().principle, 0);
    EXPECT_EQ(hauls.back().source, L"(20.000~40.000)");
    EXPECT_EQ(hauls.back().target, L"(170.000~230.000)");
    EXPECT_EQ(hauls.back().principle, 1);

    // The saved file is the model's job, and the job is saved.
    EXPECT_EQ(doc->GetAllocationPath(), CString(L"T:\\Prj\\job.ewh"));
    EXPECT_FALSE(doc->IsModified());
    std::vector<std::wstring> saved;
    ASSERT_TRUE(earthalloc::ReadEwhLines(L"T:\\Prj\\job.ewh", saved));
    EXPECT_EQ(saved, haulplan::EwhLines(*model));

    // The operation list shows the model's haul list.
    std::vector<OperationListRow> rows;
    frame->ReadOperationList(rows);
    ASSERT_EQ(rows.size(), hauls.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].number, static_cast<int>(i + 1));
        EXPECT_EQ(rows[i].source, hauls[i].source);
        EXPECT_EQ(rows[i].target, hauls[i].target);
        EXPECT_NEAR(rows[i].soil, hauls[i].soil, 0.0005);
        EXPECT_NEAR(rows[i].rock, hauls[i].rock, 0.0005);
        EXPECT_NEAR(rows[i].distance, hauls[i].distance, 0.0005);
    }

    // Opened again, the file replays to the same haul list.
    CHaulplanDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(L"T:\\Prj\\job.ewh"));
    haultest::ExpectSameHauls(reopened.GetAllocationManager()->GetHaulRecords(), hauls);
}

} // namespace
