// Bulk printing by the UI driver over a drawing with frames made by the
// test: the dialog's first state and its dependent controls, the stored
// settings, gathering sheets, the PLOT answers and the runs.
#include "workbench/bulkprint/bulkprintdlg.h"

#include "drafting/entcreate.h"
#include "roadcore/frame/bordercatalog.h"
#include "roadstore/htmlview.h"
#include "testkit/blockdata.h"
#include "testkit/drawing.h"
#include "testkit/programrun.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbplotsetval.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "testkit/dialogsteps.h"
#include "ui/driver.h"
#include "testing/oracle.h"
#include "win/printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

namespace fs = std::filesystem;

// Drives the real dialog with scripted steps and checks its state, its stored settings and the
// PLOT answers it produces. The fixture swaps in its own printers, plot sender and UI driver,
// makes frames in a drawing, and puts the former ones back afterwards. A test usually registers
// actions by step number, calls Run with the script, then compares what the actions saw and what
// the sender collected in m_plots. Frames stand in columns 500 apart from this corner and are 420
// wide, which leaves a gap of 80 between neighbours.
constexpr double kX = 500000.0;
constexpr double kY = 3000000.0;
constexpr double kFrameWidth = 420.0;
constexpr double kFrameHeight = 297.0;

// Knows two printers only. The fixture also configures plot devices that are not among them, which
// lets a test choose a device the spooler does not know.
class FakePrinters : public platform::PrintService {
public:
    // An engaged optional means that a print service exists; the test of the PDF device returns
    // nullopt instead for a host without one.
    std::optional<std::vector<platform::PrintDestination>> Destinations() override {
        return std::vector<platform::PrintDestination>{{L"Plotter A", L"", L"", true},
                                                       {L"Plotter B", L"", L"", false}};
    }
    bool PrintFile(const std::wstring&, const std::string&, const std::wstring&, std::wstring&) override {
        return true;
    }
};

// Before step N of the dialog's script: the case's action, if any.
class StepDriver : public ui::ScriptedDriver {
public:
    // Keyed by the dialog's own steps, from 0. Steps answered by a message box and input to
    // drawing prompts are not counted: with two checks, a pick click, the box's "ok" and "click
    // 2", the last one is step 3.
    std::map<int, std::function<void(CBulkPrintDlg&)>> actions;

protected:
    // The cast comes before the count, so a session of another window, such as a message box,
    // leaves the number as it is.
    void BeforeStep(ui::ModalSession& session) override {
        auto* dialog = dynamic_cast<CBulkPrintDlg*>(session.window);
        if (dialog == nullptr) return;
        const int step = m_step++;
        if (auto found = actions.find(step); found != actions.end()) found->second(*dialog);
    }

private:
    // Runs on over several dialogs. A test that runs a second dialog and wants actions in it
    // assigns a new StepDriver first, which sets this to 0 and drops the old actions.
    int m_step = 0;
};

// Three decimals, as in the expected strings, so points are compared as text without a tolerance.
std::wstring PointText(const AcGePoint2d& p) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.3f,%.3f", p.x, p.y);
    return text;
}

// Points are put in parentheses, which keeps a point answer apart from a text answer with the same
// digits, such as the offsets "5.000,10.000".
std::vector<std::wstring> Texts(const std::vector<CPlotAnswer>& answers) {
    std::vector<std::wstring> texts;
    for (const CPlotAnswer& a : answers)
        texts.push_back(a.isPoint ? L"(" + PointText(a.point) + L")" : std::wstring(a.text.GetString()));
    return texts;
}

// Owns what the replaced global hooks refer to: the driver, the printers and the list the sender
// writes to. The hooks must therefore be put back in TearDown, before the members are destroyed.
class BulkPrintTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The validator is shared by the whole process, so devices and style tables left by other
        // tests are cleared first.
        AcDbPlotSettingsValidator* validator = acdbPlotSettingsValidator();
        validator->clearConfiguration();
        // The second text of a medium is the one the dialog lists, and the one the tests choose
        // and compare.
        AcArray<AcDbPlotSettingsValidator::Media> a3;
        a3.append({L"ISO_A3", L"ISO A3 (420 x 297)"});
        a3.append({L"ISO_A4", L"ISO A4 (297 x 210)"});
        validator->addPlotDevice(L"Plotter A", a3);
        AcArray<AcDbPlotSettingsValidator::Media> a1;
        a1.append({L"ISO_A1", L"ISO A1 (841 x 594)"});
        validator->addPlotDevice(L"Plotter B", a1);
        // Configured so that the first test can show that the dialog leaves this entry out of its
        // device list.
        validator->addPlotDevice(L"无", AcArray<AcDbPlotSettingsValidator::Media>());
        // A plot device without a printer of that name: the dialog lists it at index 2, and
        // printing to it is refused.
        validator->addPlotDevice(L"File Plotter", a1);
        validator->addPlotStyleTable(L"acad.ctb");
        validator->addPlotStyleTable(L"mono.ctb");
        // The printers come after the devices: a device named like a
        // printer is configured only while no such printer is known.
        m_previousPrinters = platform::SetPrintService(&m_printers);
        // Stands in for the PLOT command: the answers are kept as text and nothing is plotted. A
        // test that wants the host's own plot sets a null sender instead.
        m_previousSender = workbench::SetPlotSender([this](const std::vector<CPlotAnswer>& answers) {
            m_plots.push_back(Texts(answers));
            // The plot is added before the comparison, so the size is its number from 1, and the
            // default m_failing of 0 matches none.
            const bool fail = m_failing == static_cast<int>(m_plots.size());
            return fail ? RTERROR : RTNORM;
        });
        m_previousDriver = ui::SetDriver(&m_driver);
        // Needs the drawing that the base class has opened by now.
        m_block = MakeFrameBlock();
    }
    void TearDown() override {
        // On a failure the whole UI transcript is printed, since the failed check alone seldom
        // shows at which step the script went astray.
        if (HasFailure())
            for (const std::wstring& line : platform::Interaction::Instance().Transcript())
                std::printf("  | %s\n", platform::WideToUtf8(line).c_str());
        // The hooks are restored before the base class takes the drawing down, and while the
        // members they point to still exist.
        ui::SetDriver(m_previousDriver);
        workbench::SetPlotSender(std::move(m_previousSender));
        acdbPlotSettingsValidator()->clearConfiguration();
        platform::SetPrintService(m_previousPrinters);
        DrawingTest::TearDown();
    }

    // A block of a frame's outline.
    AcDbObjectId MakeFrameBlock() {
        const AcDbObjectId block = suitetest::EmptyBlock(Db(), L"FRAME_A3");
        AcDbBlockTableRecord* record = nullptr;
        EXPECT_EQ(acdbOpenObject(record, block, AcDb::kForWrite), Acad::eOk);
        // EXPECT does not leave the function, so the null record has to be caught here before it
        // is used.
        if (record == nullptr) return block;
        const AcGePoint3d corners[] = {
            {0, 0, 0}, {kFrameWidth, 0, 0}, {kFrameWidth, kFrameHeight, 0}, {0, kFrameHeight, 0}};
        // The remainder closes the outline: the last line runs from corner 3 back to corner 0.
        for (int i = 0; i < 4; ++i) {
            AcDbObjectId id;
            record->appendAcDbEntity(id, new AcDbLine(corners[i], corners[(i + 1) % 4]));
        }
        record->close();
        return block;
    }
    // A frame of the series at the column along model space (or in the
    // block of a layout), with its page number.
    AcDbObjectId Frame(int column, int page, const wchar_t* series = L"A3",
                       AcDbObjectId space = AcDbObjectId::kNull) {
        // The block is drawn from its lower left corner, so the insertion point is also the first
        // corner of the plotted window.
        auto* reference = new AcDbBlockReference(FrameCorner(column), m_block);
        AcDbObjectId id;
        if (space.isNull()) {
            EXPECT_EQ(KV::Append(reference, id), Acad::eOk);
        } else {
            // The block of a layout is opened by hand for the append, and closed again so that the
            // dialog can open it later.
            AcDbBlockTableRecord* record = nullptr;
            EXPECT_EQ(acdbOpenObject(record, space, AcDb::kForWrite), Acad::eOk);
            record->appendAcDbEntity(id, reference);
            record->close();
        }
        // Closed before the extended data is set, because SetXData gets only the id and has to
        // open the object itself.
        reference->close();
        // Remembered for PickOn; a second frame in the same column takes the place of the first in
        // this map, not in the drawing.
        m_frames[column] = id;
        // The series is part of the application name and the page is the 16-bit value of group
        // 1070: series A3, page 7 gives "BORDER_A3" and 7. The closing 0 ends the argument list.
        const std::wstring app = std::wstring(L"BORDER_") + series;
        EXPECT_TRUE(
            suitetest::SetXData(id, acutBuildList(1001, app.c_str(), 1070, static_cast<short>(page), 0)));
        return id;
    }
    // A frame tagged as the suite's sheets tag theirs (the tagged form),
    // with its title and page number written inside it.
    AcDbObjectId SuiteFrame(int column, int page, int pages) {
        auto* reference = new AcDbBlockReference(FrameCorner(column), m_block);
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(reference, id), Acad::eOk);
        reference->close();
        m_frames[column] = id;
        // Page 2 gives "ROAD-K200", so no page's title is contained in that of another page, which
        // the search in the PDF texts relies on.
        const std::wstring title = L"ROAD-K" + std::to_wstring(page) + L"00";
        EXPECT_TRUE(BorderPub::SetMyBorderData(id, 0, L"A3", page, pages, title.c_str(), 100.0 * page,
                                               100.0 * (page + 1), AcGeVector3d::kXAxis, L""));
        const AcGePoint3d corner = FrameCorner(column);
        // Both positions lie within the 420 by 297 outline, so a plot of the frame's window shows
        // these texts and those of no neighbour.
        const std::pair<AcGePoint3d, std::wstring> texts[] = {
            {corner + AcGeVector3d(150, 250, 0), title},
            {corner + AcGeVector3d(330, 20, 0), L"PAGE-" + std::to_wstring(page)}};
        for (const auto& [at, text] : texts) {
            auto* label = new AcDbText(at, text.c_str(), AcDbObjectId::kNull, 10);
            AcDbObjectId textId;
            EXPECT_EQ(KV::Append(label, textId), Acad::eOk);
            label->close();
        }
        return id;
    }
    // Column 2 gives x = 500000 + 2 * 500 = 501000; y is the same for all columns.
    static AcGePoint3d FrameCorner(int column) { return AcGePoint3d(kX + column * 500.0, kY, 0); }
    // A pick of the frame at the column, on its bottom edge.
    std::wstring PickOn(int column) const {
        // The block has nothing but its outline, so the pick must fall on a line: for column 1
        // that is x = 500500 + 210 = 500710 at y = 3000000. The column needs a frame made before,
        // as at() throws without one.
        const AcGePoint3d p = FrameCorner(column);
        wchar_t text[96];
        std::swprintf(text, 96, L"@%.3f,%.3f", p.x + kFrameWidth / 2, p.y);
        return Handle(m_frames.at(column)) + text;
    }
    static std::wstring Handle(AcDbObjectId id) {
        // Names the object by its database handle, which lets a script select it without depending
        // on where it lies.
        wchar_t text[32] = {};
        id.handle().getIntoAsciiBuffer(text, 32);
        return std::wstring(L"handle ") + text;
    }
    // One step a line. An empty step becomes an empty line, which acts as Enter and ends a
    // selection.
    static std::wstring Lines(const std::vector<std::wstring>& steps) {
        std::wstring text;
        for (const std::wstring& s : steps)
            text += s + L"\n";
        return text;
    }
    // The dialog lives only inside this call, so a test reads its controls in an action and not
    // afterwards. The result is IDOK after a print and IDCANCEL after "click 2", 2 being the value
    // of IDCANCEL.
    INT_PTR Run(const std::vector<std::wstring>& steps) {
        Script(Lines(steps));
        CBulkPrintDlg dialog;
        return dialog.DoModal();
    }
    // Looks for a part of a line in the whole transcript, so a message from an earlier run in the
    // same test would match as well.
    static bool Transcribed(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    static std::wstring Stored(const wchar_t* key) {
        CBulkPrintDlg dialog;
        CString value;
        return dialog.GetDialogData(key, value) ? std::wstring(value.GetString()) : L"<none>";
    }
    // Answer 10 (the first corner) of each plot.
    std::vector<std::wstring> Corners() const {
        // Index 9 is answer 10. One entry for each PLOT in the order sent, so comparing the list
        // checks the sheets, their order and the copies at once.
        std::vector<std::wstring> corners;
        for (const auto& plot : m_plots)
            corners.push_back(plot.at(9));
        return corners;
    }
    // Goes through PointText like the recorded answers, so column 1 is "(500500.000,3000000.000)"
    // on both sides.
    static std::wstring CornerOf(int column) {
        const AcGePoint3d p = FrameCorner(column);
        return L"(" + PointText(AcGePoint2d(p.x, p.y)) + L")";
    }

    // Assigned anew between runs and not replaced, so the pointer given to SetDriver stays valid.
    StepDriver m_driver;
    // Fills up over all runs of a test, failed plots included; a test with a second run clears it
    // where only the later plots count.
    std::vector<std::vector<std::wstring>> m_plots;
    int m_failing = 0; // the plot (from 1) whose command fails
    AcDbObjectId m_block;
    std::map<int, AcDbObjectId> m_frames; // by column

private:
    // Registered by address in SetUp, hence a member and not a local.
    FakePrinters m_printers;
    platform::PrintService* m_previousPrinters = nullptr;
    workbench::PlotSender m_previousSender;
    ui::UiDriver* m_previousDriver = nullptr;
};

// Without a selection GetCurSel is negative and the text stays empty.
CString Selected(const CComboBox& list) {
    CString text;
    if (list.GetCurSel() >= 0) list.GetLBText(list.GetCurSel(), text);
    return text;
}

// The control is used without a null check, so the id must be one of the template's.
bool On(CWnd& dialog, int id) {
    return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

// IsWindowVisible also depends on the parent, so this tells something only while the dialog itself
// is on screen, as it is inside an action.
bool Shown(CWnd& dialog, int id) {
    return dialog.GetDlgItem(id)->IsWindowVisible() != FALSE;
}

TEST_F(BulkPrintTest, AFirstRunStartsFromTheDefaults) {
    std::vector<std::wstring> devices;
    // Step 0 comes after the dialog has initialised and before any input, so these are the values
    // it opens with.
    m_driver.actions[0] = [&](CBulkPrintDlg& d) {
        for (int i = 0; i < d.m_comDevice.GetCount(); ++i) {
            CString text;
            d.m_comDevice.GetLBText(i, text);
            devices.emplace_back(text.GetString());
        }
        EXPECT_EQ(d.m_comDevice.GetCurSel(), 0);
        EXPECT_EQ(Selected(d.m_comPaper), L"ISO A3 (420 x 297)");
        EXPECT_EQ(Selected(d.m_comRange), L"框选范围");
        EXPECT_EQ(d.IsDlgButtonChecked(CBulkPrintDlg::IDC_CENTRE), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(CBulkPrintDlg::IDC_FIT), BST_CHECKED);
        for (const int id :
             {CBulkPrintDlg::IDC_MILLIMETER, CBulkPrintDlg::IDC_UNIT, CBulkPrintDlg::IDC_SCALE})
            EXPECT_FALSE(On(d, id)) << id;
        EXPECT_EQ(Selected(d.m_comScale), L"1:1");
        EXPECT_EQ(d.m_nMillimeter, 1);
        EXPECT_EQ(d.m_nUnit, 1);
        // With fit on the scale is -1, whatever the two sides say; here they are 1 and 1.
        EXPECT_EQ(d.Scale(), -1.0);
        EXPECT_EQ(d.IsDlgButtonChecked(CBulkPrintDlg::IDC_ROTATE_0), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(CBulkPrintDlg::IDC_MODEL_SPACE), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(CBulkPrintDlg::IDC_PLOT_STYLE), BST_CHECKED);
        EXPECT_EQ(Selected(d.m_comPlotStyle), L"acad.ctb");
        EXPECT_FALSE(On(d, CBulkPrintDlg::IDC_FOLDER));
        // An empty sheet list: both page lists empty and disabled.
        EXPECT_EQ(d.m_comFrom.GetCount() + d.m_comTo.GetCount(), 0);
        EXPECT_FALSE(On(d, CBulkPrintDlg::IDC_FROM) || On(d, CBulkPrintDlg::IDC_TO));
    };
    EXPECT_EQ(Run({L"click 2"}), IDCANCEL);
    // The two printers come first, then the configured device that has no printer, and the host's
    // PDF device last.
    EXPECT_EQ(devices, (std::vector<std::wstring>{L"Plotter A", L"Plotter B", L"File Plotter", kPdfPlotDevice}));
    // Leaving by cancel stores nothing.
    EXPECT_EQ(Stored(L"PRINTERS"), L"<none>");
}

TEST_F(BulkPrintTest, TheScaleListSetsBothSides) {
    struct Case {
        const char* name;
        std::vector<std::wstring> steps;
        int millimeter, unit;
        double scale;
    };
    // The scale is drawing units for one millimetre, the second side divided by the first: 2:1
    // gives 1 / 2 = 0.5 and 1:100 gives 100.
    const Case cases[] = {
        // The list is disabled while fit is on: the stored choice applies.
        {"1:50 with fit on", {}, 1, 50, -1.0},
        {"2:1 without fit",
         {step::Uncheck(CBulkPrintDlg::IDC_FIT), step::Choose(CBulkPrintDlg::IDC_SCALE, L"2:1")},
         2,
         1,
         0.5},
        {"1:1 without fit",
         {step::Uncheck(CBulkPrintDlg::IDC_FIT), step::Choose(CBulkPrintDlg::IDC_SCALE, L"1:1")},
         1,
         1,
         1.0},
        {"1:100 without fit",
         {step::Uncheck(CBulkPrintDlg::IDC_FIT), step::Choose(CBulkPrintDlg::IDC_SCALE, L"1:100")},
         1,
         100,
         100.0},
        // The scale stays the one worked out when fit went off (1:50 stored).
        {"自定义 keeps the edits",
         {step::Uncheck(CBulkPrintDlg::IDC_FIT), step::Set(CBulkPrintDlg::IDC_MILLIMETER, L"3"),
          step::Set(CBulkPrintDlg::IDC_UNIT, L"7"), step::Choose(CBulkPrintDlg::IDC_SCALE, L"自定义")},
         3,
         7,
         50.0},
    };
    {
        CBulkPrintDlg stored;
        stored.SetDialogData(L"PRINT_SCALE", L"11");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_driver = StepDriver();
        int millimeter = 0, unit = 0;
        double scale = 0;
        // Keyed by the number of the case's steps, which is the number of the closing "click 2",
        // so the action sees the result of all of them.
        m_driver.actions[static_cast<int>(c.steps.size())] = [&](CBulkPrintDlg& d) {
            // Brings the typed values from the edits into the members; without it the case with 3
            // and 7 would read the values from before.
            d.UpdateData(TRUE);
            millimeter = d.m_nMillimeter;
            unit = d.m_nUnit;
            scale = d.Scale();
        };
        std::vector<std::wstring> steps = c.steps;
        steps.push_back(L"click 2");
        EXPECT_EQ(Run(steps), IDCANCEL);
        EXPECT_EQ(millimeter, c.millimeter);
        EXPECT_EQ(unit, c.unit);
        // For the last case 7 / 3 would be about 2.33; the expected 50 shows that typing and
        // choosing the custom entry do not work the scale out again.
        EXPECT_DOUBLE_EQ(scale, c.scale);
    }
}

TEST_F(BulkPrintTest, WholeLayoutsReplaceTheRangeControls) {
    AcDbObjectId layout, block;
    ASSERT_EQ(acdbLayoutManager()->createLayout(L"Sheet2", layout, block), Acad::eOk);
    std::vector<std::wstring> listed;
    // The starting values are the opposite of what is expected, so the test also fails if an
    // action is not reached.
    bool listShown = false, rangeShownWhole = true, rangeShownSingle = false, singleOn = false;
    // Before step 1 layout space is chosen but single layout is not: the state in which whole
    // layouts are picked from the list.
    m_driver.actions[1] = [&](CBulkPrintDlg& d) {
        listShown = Shown(d, CBulkPrintDlg::IDC_LAYOUTS);
        rangeShownWhole = Shown(d, CBulkPrintDlg::IDC_FROM) || Shown(d, CBulkPrintDlg::IDC_PICK);
        singleOn = On(d, CBulkPrintDlg::IDC_SINGLE_LAYOUT);
        for (int i = 0; i < d.m_listLayouts.GetCount(); ++i) {
            CString name;
            d.m_listLayouts.GetText(i, name);
            listed.emplace_back(name.GetString());
        }
    };
    // Single layout is checked by now, which brings the range controls back and hides the list.
    m_driver.actions[2] = [&](CBulkPrintDlg& d) {
        rangeShownSingle = Shown(d, CBulkPrintDlg::IDC_FROM) && Shown(d, CBulkPrintDlg::IDC_PICK) &&
                           !Shown(d, CBulkPrintDlg::IDC_LAYOUTS);
    };
    EXPECT_EQ(Run({step::Check(CBulkPrintDlg::IDC_LAYOUT_SPACE),
                   step::Check(CBulkPrintDlg::IDC_SINGLE_LAYOUT), L"click 2"}),
              IDCANCEL);
    EXPECT_TRUE(listShown);
    EXPECT_FALSE(rangeShownWhole);
    EXPECT_TRUE(singleOn);
    EXPECT_TRUE(rangeShownSingle);
    EXPECT_FALSE(listed.empty());
    EXPECT_NE(std::find(listed.begin(), listed.end(), L"Sheet2"), listed.end());
    // Model space is no sheet to choose here, so its entry is kept out of the list.
    EXPECT_EQ(std::find(listed.begin(), listed.end(), L"Model"), listed.end());
}

TEST_F(BulkPrintTest, SettingsAreStoredByARunAndRestored) {
    // The print needs sheets: without one it stops at a tip and would store nothing.
    Frame(0, 1);
    Frame(1, 2);
    EXPECT_EQ(Run({step::Choose(CBulkPrintDlg::IDC_DEVICE, 1), step::Choose(CBulkPrintDlg::IDC_RANGE_MODE, 2),
                   step::Uncheck(CBulkPrintDlg::IDC_CENTRE), step::Set(CBulkPrintDlg::IDC_OFFSET_X, L"5"),
                   step::Set(CBulkPrintDlg::IDC_OFFSET_Y, L"10"), step::Uncheck(CBulkPrintDlg::IDC_FIT),
                   step::Choose(CBulkPrintDlg::IDC_SCALE, L"1:100"),
                   step::Check(CBulkPrintDlg::IDC_ROTATE_270), step::Uncheck(CBulkPrintDlg::IDC_PLOT_STYLE),
                   step::Choose(CBulkPrintDlg::IDC_STYLE_TABLE, 1), step::Check(CBulkPrintDlg::IDC_TO_FILE),
                   step::Set(CBulkPrintDlg::IDC_FOLDER, L"") + std::wstring(L"T:\\"),
                   step::Click(CBulkPrintDlg::IDC_PICK), PickOn(1), step::Click(CBulkPrintDlg::IDC_PRINT)}),
              IDOK);
    // Lists are stored by index: device 1 is Plotter B, paper 0 its single size, scale 12 the
    // entry 1:100 and direction 3 is 270°. The plot style table is stored by name, and the offsets
    // with three decimals.
    const std::pair<const wchar_t*, const wchar_t*> stored[] = {
        {L"m_bPlotStyle", L"0"},
        {L"m_comPlotStyle", L"mono.ctb"},
        {L"PRINTERS", L"1"},
        {L"PAPERSIZE", L"0"},
        {L"PRINTTYPE", L"2"},
        {L"OFFSET_X", L"5.000"},
        {L"OFFSET_Y", L"10.000"},
        {L"MID_PRINT", L"0"},
        {L"FULL_PAPER", L"0"},
        {L"PRINT_SCALE", L"12"},
        {L"MILLIMETER", L"1"},
        {L"UNIT", L"100"},
        {L"PRINT_DIRECT", L"3"},
        {L"LAYOUT_PRINT", L"0"},
        {L"LAYOUT_PRINT_SINGLE", L"0"},
    };
    for (const auto& [key, value] : stored)
        EXPECT_EQ(Stored(key), value) << platform::WideToUtf8(key);
    // The first run has used up the step numbers, so the action for step 0 needs a new driver.
    m_driver = StepDriver();
    m_driver.actions[0] = [](CBulkPrintDlg& d) {
        // A new dialog object reads the settings back, so these values come from the store and not
        // from the members of the first run.
        EXPECT_EQ(d.m_comDevice.GetCurSel(), 1);
        EXPECT_EQ(Selected(d.m_comRange), L"自动搜索");
        EXPECT_EQ(d.m_bCentre, 0);
        EXPECT_EQ(d.m_dOffsetX, 5.0);
        EXPECT_EQ(d.m_dOffsetY, 10.0);
        EXPECT_EQ(d.m_bFit, 0);
        EXPECT_EQ(Selected(d.m_comScale), L"1:100");
        EXPECT_EQ(d.Scale(), 100.0);
        EXPECT_EQ(d.m_nRotation, 3);
        EXPECT_EQ(d.m_bPlotStyle, 0);
        EXPECT_EQ(Selected(d.m_comPlotStyle), L"mono.ctb");
        // Print to file and its folder are not kept.
        EXPECT_EQ(d.m_bToFile, 0);
        EXPECT_NE(std::wstring(d.m_strFileDir), L"T:\\");
    };
    EXPECT_EQ(Run({L"click 2"}), IDCANCEL);
}

TEST_F(BulkPrintTest, NothingIsStoredWithoutAPrint) {
    EXPECT_EQ(Run({step::Uncheck(CBulkPrintDlg::IDC_CENTRE), L"click 2"}), IDCANCEL);
    EXPECT_EQ(Stored(L"MID_PRINT"), L"<none>");
    // An empty list: the tip over the pick button, the dialog stays open.
    bool tipped = false;
    m_driver = StepDriver();
    // Step 2 is the one after the click on print. The tip is no modal window, so the script holds
    // no "ok" for it.
    m_driver.actions[2] = [&](CBulkPrintDlg&) {
        const std::wstring shown = DL::BalloonToolTip().ShownText().GetString();
        tipped = DL::BalloonToolTip().IsShown() && shown.find(L"<h4>打印提示</h4>") != std::wstring::npos &&
                 shown.find(L"请选择打印范围") != std::wstring::npos;
    };
    EXPECT_EQ(
        Run({step::Uncheck(CBulkPrintDlg::IDC_CENTRE), step::Click(CBulkPrintDlg::IDC_PRINT), L"click 2"}),
        IDCANCEL);
    EXPECT_TRUE(tipped);
    // The refused print has not stored the unchecked centring either.
    EXPECT_EQ(Stored(L"MID_PRINT"), L"<none>");
    EXPECT_TRUE(m_plots.empty());
}

// Changed: a stored device index beyond the list selects the first device.
TEST_F(BulkPrintTest, AStoredDeviceBeyondTheListSelectsTheFirst) {
    {
        // The settings are written through a dialog that is not opened, which puts values there
        // that its own lists could not give.
        CBulkPrintDlg dialog;
        // The list has four devices and the first one two papers, so both stored indexes, 9 and 7,
        // lie past the end.
        dialog.SetDialogData(L"PRINTERS", L"9");
        dialog.SetDialogData(L"PAPERSIZE", L"7");
    }
    m_driver.actions[0] = [](CBulkPrintDlg& d) {
        EXPECT_EQ(d.m_comDevice.GetCurSel(), 0);
        EXPECT_EQ(d.m_comPaper.GetCurSel(), 0);
    };
    EXPECT_EQ(Run({L"click 2"}), IDCANCEL);
}

TEST_F(BulkPrintTest, SelectedFramesTakeThePickingOrder) {
    // All three carry page 9, so the numbers 1 to 3 expected below can only come from the order of
    // selection.
    const AcDbObjectId first = Frame(0, 9), second = Frame(1, 9), third = Frame(2, 9);
    std::vector<int> pages;
    std::vector<std::wstring> from;
    // Choosing the mode is step 0 and the pick click step 1. The handles go to the selection
    // prompt, so step 2 is the click on print, with the sheets already gathered.
    m_driver.actions[2] = [&](CBulkPrintDlg& d) {
        for (const CPlotSheet& sheet : d.Sheets())
            pages.push_back(sheet.page);
        for (int i = 0; i < d.m_comFrom.GetCount(); ++i) {
            CString text;
            d.m_comFrom.GetLBText(i, text);
            from.emplace_back(text.GetString());
        }
    };
    // The empty entry after the handles ends the selection.
    EXPECT_EQ(Run({step::Choose(CBulkPrintDlg::IDC_RANGE_MODE, 1), step::Click(CBulkPrintDlg::IDC_PICK),
                   Handle(third), Handle(first), Handle(second), L"", step::Click(CBulkPrintDlg::IDC_PRINT)}),
              IDOK);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(from, (std::vector<std::wstring>{L"1", L"2", L"3"}));
    // Third, first, second: the order picked, neither that of creation nor of position.
    EXPECT_EQ(Corners(), (std::vector<std::wstring>{CornerOf(2), CornerOf(0), CornerOf(1)}));
}

TEST_F(BulkPrintTest, FoundFramesAreSortedByPageKeepingTheFoundOrder) {
    // Pages 5, 2, 2 in columns 0, 1, 2 become 2, 2, 5, and the two sheets of page 2 keep columns 1
    // and 2 in that order.
    Frame(0, 5);
    Frame(1, 2);
    Frame(2, 2);
    Frame(3, 1, L"A1"); // another series
    std::vector<int> pages;
    m_driver.actions[2] = [&](CBulkPrintDlg& d) {
        for (const CPlotSheet& sheet : d.Sheets())
            pages.push_back(sheet.page);
    };
    // The picked frame only tells which series to search for, so the A1 frame is left out although
    // its page 1 would come first.
    EXPECT_EQ(Run({step::Choose(CBulkPrintDlg::IDC_RANGE_MODE, 2), step::Click(CBulkPrintDlg::IDC_PICK),
                   PickOn(0), step::Click(CBulkPrintDlg::IDC_PRINT)}),
              IDOK);
    EXPECT_EQ(pages, (std::vector<int>{2, 2, 5}));
    EXPECT_EQ(Corners(), (std::vector<std::wstring>{CornerOf(1), CornerOf(2), CornerOf(0)}));
}

TEST_F(BulkPrintTest, AWindowIsOneSheet) {
    std::vector<CPlotSheet> sheets;
    // The two corner points answer the drawing prompt, so the next dialog step after the pick
    // click is step 1.
    m_driver.actions[1] = [&](CBulkPrintDlg& d) { sheets = d.Sheets(); };
    EXPECT_EQ(Run({step::Click(CBulkPrintDlg::IDC_PICK), L"500000,3000000", L"500420,3000297", L"click 2"}),
              IDCANCEL);
    ASSERT_EQ(sheets.size(), 1u);
    // A window has no frame to take a page or series from: the page is 0, the name is the text of
    // the range mode and the layout is empty.
    EXPECT_EQ(sheets[0].page, 0);
    EXPECT_EQ(std::wstring(sheets[0].name), L"框选范围");
    EXPECT_TRUE(sheets[0].layout.IsEmpty());
    EXPECT_EQ(sheets[0].second, AcGePoint3d(500420, 3000297, 0));
}

TEST_F(BulkPrintTest, GatheringRefusals) {
    // Layouts chosen while model space is current: the message, the list as before.
    std::vector<CPlotSheet> sheets;
    // The "ok" belongs to the message box and is not counted, so step 3 is the closing click,
    // after the refused pick.
    m_driver.actions[3] = [&](CBulkPrintDlg& d) { sheets = d.Sheets(); };
    EXPECT_EQ(
        Run({step::Check(CBulkPrintDlg::IDC_LAYOUT_SPACE), step::Check(CBulkPrintDlg::IDC_SINGLE_LAYOUT),
             step::Click(CBulkPrintDlg::IDC_PICK), L"ok", L"click 2"}),
        IDCANCEL);
    EXPECT_TRUE(Transcribed(L"当前处于模型空间中,请切换到布局空间内操作!"));
    EXPECT_TRUE(sheets.empty());
    // A pick on something that is not a frame.
    AcDbObjectId line;
    // Lies 100 below the row of frames and from x 500000 to 500100, so the pick at 500050,2999900
    // hits this line and nothing else.
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(kX, kY - 100, 0), AcGePoint3d(kX + 100, kY - 100, 0), line));
    m_driver = StepDriver();
    suitetest::CommandLineText();
    EXPECT_EQ(Run({step::Choose(CBulkPrintDlg::IDC_RANGE_MODE, 2), step::Click(CBulkPrintDlg::IDC_PICK),
                   L"500050,2999900", L"click 2"}),
              IDCANCEL);
    EXPECT_NE(suitetest::CommandLineText().find(L"没选中指定图框实体,请重选!"), std::wstring::npos);
}

TEST_F(BulkPrintTest, ThePlotAnswers) {
    // Scale, rotation and plot style are left at their defaults, which the table shows to mean
    // fit, 0° and plotting with styles.
    CPlotRequest base;
    base.device = L"Plotter A";
    base.paper = L"ISO A3 (420 x 297)";
    base.first = AcGePoint3d(kX, kY, 0);
    base.second = AcGePoint3d(kX + kFrameWidth, kY + kFrameHeight, 0);
    base.centre = true;
    base.styleTable = L"acad.ctb";
    struct Case {
        const char* name;
        std::function<void(CPlotRequest&)> change;
        std::map<int, std::wstring> answers; // by number, from 1
    };
    // Each case names only the answers it is about. Rotation takes two of them: 7 is P for 90° and
    // 270°, and 8 is Y for 180° and 270°, so the pair tells the four directions apart.
    const Case cases[] = {
        {"fit", [](CPlotRequest&) {}, {{12, L"F"}, {13, L"C"}, {14, L"Y"}, {15, L"acad.ctb"}}},
        {"1:100", [](CPlotRequest& r) { r.scale = 100.0; }, {{12, L"100.000"}}},
        {"0°", [](CPlotRequest&) {}, {{7, L"L"}, {8, L"N"}}},
        {"90°", [](CPlotRequest& r) { r.rotation = 1; }, {{7, L"P"}, {8, L"N"}}},
        {"180°", [](CPlotRequest& r) { r.rotation = 2; }, {{7, L"L"}, {8, L"Y"}}},
        {"270°", [](CPlotRequest& r) { r.rotation = 3; }, {{7, L"P"}, {8, L"Y"}}},
        {"no plot style", [](CPlotRequest& r) { r.plotStyle = false; }, {{14, L"N"}, {15, L""}}},
        {"offsets",
         [](CPlotRequest& r) {
             // Centring has to go off first, as it takes the same answer 13, with "C" in place of
             // the two offsets.
             r.centre = false;
             r.offsetX = 5;
             r.offsetY = 10;
         },
         {{13, L"5.000,10.000"}}},
        {"the head and the window",
         [](CPlotRequest&) {},
         {{1, L"_plot"},
          {2, L"Y"},
          {3, L""},
          {4, L"Plotter A"},
          {5, L"ISO A3 (420 x 297)"},
          {6, L""},
          {9, L"W"},
          {10, L"(500000.000,3000000.000)"},
          {11, L"(500420.000,3000297.000)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one change does not reach the next.
        CPlotRequest request = base;
        c.change(request);
        const std::vector<std::wstring> answers = Texts(PlotAnswers(request));
        // The table counts from 1 as the prompts do, the vector from 0.
        for (const auto& [number, text] : c.answers)
            EXPECT_EQ(answers.at(static_cast<size_t>(number - 1)), text) << number;
    }
    // The points are 2-D points.
    const std::vector<CPlotAnswer> answers = PlotAnswers(base);
    EXPECT_TRUE(answers[9].isPoint && answers[10].isPoint);

    // The four tails, answers 16 onward.
    struct Tail {
        const wchar_t* layout;
        bool toFile;
        std::vector<std::wstring> tail;
    };
    // The prompts after answer 15 depend on both the layout and the file choice, and the tails
    // differ in length: with 8 entries a named layout plotted to a file has 23 answers, its file
    // name being answer 21.
    const Tail tails[] = {
        {L"", true, {L"", L"", L"Y", L"T:\\out\\A31.plt", L"", L""}},
        {L"", false, {L"", L"", L"N", L"", L""}},
        {L"Sheet2", true, {L"", L"", L"", L"", L"Y", L"T:\\out\\A31.plt", L"", L""}},
        {L"Sheet2", false, {L"", L"", L"N", L"", L"N", L"N", L"Y"}},
    };
    for (const Tail& t : tails) {
        CPlotRequest request = base;
        request.layout = t.layout;
        request.toFile = t.toFile;
        request.file = L"T:\\out\\A31.plt";
        const std::vector<std::wstring> all = Texts(PlotAnswers(request));
        EXPECT_EQ(all[2], t.layout);
        // Skips the first 15 answers and compares the rest as a whole, so a missing or extra
        // answer at the end fails too.
        EXPECT_EQ(std::vector<std::wstring>(all.begin() + 15, all.end()), t.tail)
            << platform::WideToUtf8(t.layout);
    }
}

TEST_F(BulkPrintTest, CopiesAndThePageRange) {
    Frame(0, 1);
    Frame(1, 2);
    Frame(2, 3);
    // Of another series than the picked frame, so this one is not among the sheets.
    Frame(3, 4, L"A1");
    // Page 0 sorts ahead of page 1, which puts column 4 first below.
    Frame(4, 0);
    // Copies 2 with four sheets: each in turn, twice.
    EXPECT_EQ(
        Run({step::Choose(CBulkPrintDlg::IDC_RANGE_MODE, 2), step::Click(CBulkPrintDlg::IDC_PICK), PickOn(4),
             step::Set(CBulkPrintDlg::IDC_COPIES, L"2"), step::Click(CBulkPrintDlg::IDC_PRINT)}),
        IDOK);
    // The copies are collated: the whole set of four and then the set again, not each sheet twice
    // in a row.
    EXPECT_EQ(Corners(), (std::vector<std::wstring>{CornerOf(4), CornerOf(0), CornerOf(1), CornerOf(2),
                                                    CornerOf(4), CornerOf(0), CornerOf(1), CornerOf(2)}));
    // "from" on the last entry and "to" on the first: all, first to last.
    m_plots.clear();
    m_driver = StepDriver();
    // Makes a fifth sheet of the series, the last one by page; its index in the page lists is 4.
    Frame(5, 9);
    EXPECT_EQ(Run({step::Choose(CBulkPrintDlg::IDC_RANGE_MODE, 2), step::Click(CBulkPrintDlg::IDC_PICK),
                   PickOn(5), step::Choose(CBulkPrintDlg::IDC_FROM, 4),
                   step::Choose(CBulkPrintDlg::IDC_TO, 0), step::Click(CBulkPrintDlg::IDC_PRINT)}),
              IDOK);
    // A range given backwards, from index 4 to 0, still covers all five sheets. One plot for each
    // also shows that the 2 copies of the first run are not kept.
    EXPECT_EQ(Corners().size(), 5u);
    EXPECT_EQ(Corners().front(), CornerOf(4));
    EXPECT_EQ(Corners().back(), CornerOf(5));
}

TEST_F(BulkPrintTest, WholeLayoutsPrintOnceEachAndTheLastStaysCurrent) {
    AcDbObjectId firstLayout, firstBlock, secondLayout, secondBlock, emptyLayout, emptyBlock;
    ASSERT_EQ(acdbLayoutManager()->createLayout(L"Sheet2", firstLayout, firstBlock), Acad::eOk);
    ASSERT_EQ(acdbLayoutManager()->createLayout(L"Sheet3", secondLayout, secondBlock), Acad::eOk);
    // Two frames in one layout: were the frames printed one by one, there would be two plots of
    // Sheet2 and not one.
    Frame(0, 1, L"A3", firstBlock);
    Frame(1, 1, L"A3", firstBlock);
    Frame(2, 1, L"A3", secondBlock);
    // Three copies are asked for, and the two plots expected below show that the number has no
    // effect on whole layouts.
    std::vector<std::wstring> steps = {step::Check(CBulkPrintDlg::IDC_LAYOUT_SPACE),
                                       step::Set(CBulkPrintDlg::IDC_COPIES, L"3")};
    int sheet2 = -1, sheet3 = -1;
    // Choosing layout space has filled the list by now. The script does not select in it; the
    // action does, and the extended selection style lets both entries stay selected.
    m_driver.actions[2] = [&](CBulkPrintDlg& d) {
        sheet2 = d.m_listLayouts.FindStringExact(-1, L"Sheet2");
        sheet3 = d.m_listLayouts.FindStringExact(-1, L"Sheet3");
        d.m_listLayouts.SetSel(sheet2);
        d.m_listLayouts.SetSel(sheet3);
    };
    steps.insert(steps.end(),
                 {step::Check(CBulkPrintDlg::IDC_TO_FILE), step::Set(CBulkPrintDlg::IDC_FOLDER, L"T:\\"),
                  step::Click(CBulkPrintDlg::IDC_PRINT)});
    EXPECT_EQ(Run(steps), IDOK);
    ASSERT_EQ(m_plots.size(), 2u);
    EXPECT_EQ(m_plots[0][2], L"Sheet2");
    EXPECT_EQ(m_plots[1][2], L"Sheet3");
    // The plotted window starts at the frame in column 0, the first of the two in this layout.
    EXPECT_EQ(m_plots[0][9], CornerOf(0));
    // Index 20 is the file name in the tail of a named layout plotted to a file. The file takes
    // the layout's name alone.
    EXPECT_EQ(m_plots[0][20], L"T:\\Sheet2.plt");
    // The run switches to each layout to plot it and does not go back to the one that was current
    // before.
    EXPECT_EQ(std::wstring(acdbLayoutManager()->findActiveLayout(true).kwszPtr()), L"Sheet3");

    // Changed: whole layouts without a frame say so.
    ASSERT_EQ(acdbLayoutManager()->createLayout(L"Empty", emptyLayout, emptyBlock), Acad::eOk);
    m_plots.clear();
    m_driver = StepDriver();
    bool tipped = false;
    m_driver.actions[1] = [&](CBulkPrintDlg& d) {
        d.m_listLayouts.SetSel(d.m_listLayouts.FindStringExact(-1, L"Empty"));
    };
    // Looks at the tip after the click on print; the dialog is still open, so the script has to
    // close it with "click 2".
    m_driver.actions[2] = [&](CBulkPrintDlg&) {
        tipped = std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(L"选择的布局没有图框") !=
                 std::wstring::npos;
    };
    EXPECT_EQ(Run({step::Check(CBulkPrintDlg::IDC_LAYOUT_SPACE), step::Click(CBulkPrintDlg::IDC_PRINT),
                   L"click 2"}),
              IDCANCEL);
    EXPECT_TRUE(tipped);
    EXPECT_TRUE(m_plots.empty());
}

TEST_F(BulkPrintTest, PlotFilesLieInTheChosenFolder) {
    struct Case {
        const char* name;
        const wchar_t* folder;
        CPlotSheet sheet;
        bool whole;
        const wchar_t* file;
    };
    // A sheet is given as page, two corners, layout and series. The file name is the series
    // followed by the page, A3 and 7 giving "A37.plt", or the layout's name for a whole layout. A
    // backslash at the end of the folder is not doubled.
    const Case cases[] = {
        {"series and page", L"T:\\out", {7, {}, {}, L"", L"A3"}, false, L"T:\\out\\A37.plt"},
        {"a closing backslash", L"T:\\out\\", {7, {}, {}, L"", L"A3"}, false, L"T:\\out\\A37.plt"},
        {"a window", L"T:\\out", {0, {}, {}, L"", L"框选范围"}, false, L"T:\\out\\框选范围0.plt"},
        {"a layout", L"T:\\out", {0, {}, {}, L"Sheet2", L""}, true, L"T:\\out\\Sheet2.plt"},
        // Changed: a name from the drawing cannot leave the folder.
        {"a layout with a separator", L"T:\\out", {0, {}, {}, L"a\\b", L""}, true, L"T:\\out\\a_b.plt"},
        {"a series with odd characters",
         L"T:\\out",
         {1, {}, {}, L"", L"..\\x:y"},
         false,
         L"T:\\out\\.._x_y1.plt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(PlotFileName(c.folder, c.sheet, c.whole)), c.file) << c.name;
}

TEST_F(BulkPrintTest, TheHostsPlotWritesTheFileNamedAfterTheFrame) {
    // With a null sender the host carries out the plot itself, so m_plots stays empty and the file
    // on disk is the evidence.
    workbench::SetPlotSender(nullptr);
    // The script's drive T: lies in the folder "t" under the test's root. The target must exist
    // beforehand, as a missing folder is refused.
    fs::create_directories(m_root / "t" / "out");
    Frame(0, 7);
    for (const wchar_t* folder : {L"T:\\out", L"T:\\out\\"}) {
        m_driver = StepDriver();
        // Removed before each pass; otherwise the file of the first folder form would satisfy the
        // check for the second.
        fs::remove(m_root / "t" / "out" / "A37.plt");
        EXPECT_EQ(Run({step::Choose(CBulkPrintDlg::IDC_RANGE_MODE, 2), step::Click(CBulkPrintDlg::IDC_PICK),
                       PickOn(0), step::Check(CBulkPrintDlg::IDC_TO_FILE),
                       std::wstring(step::Set(CBulkPrintDlg::IDC_FOLDER, L"")) + folder,
                       step::Click(CBulkPrintDlg::IDC_PRINT)}),
                  IDOK);
        EXPECT_TRUE(fs::exists(m_root / "t" / "out" / "A37.plt")) << platform::WideToUtf8(folder);
    }
}

// Changed: a PLOT that fails is named on the command line and the run goes on.
TEST_F(BulkPrintTest, AFailedPlotIsNamedAndTheNextSheetPrinted) {
    Frame(0, 1);
    Frame(1, 2);
    // Fails the first PLOT; the second must still reach the sender, and the run still ends with
    // IDOK.
    m_failing = 1;
    suitetest::CommandLineText();
    EXPECT_EQ(Run({step::Choose(CBulkPrintDlg::IDC_RANGE_MODE, 2), step::Click(CBulkPrintDlg::IDC_PICK),
                   PickOn(1), step::Click(CBulkPrintDlg::IDC_PRINT)}),
              IDOK);
    EXPECT_EQ(m_plots.size(), 2u);
    // The sheet is named by series and page, A3 and 1, as its plot file would be.
    EXPECT_NE(suitetest::CommandLineText().find(L"打印失败：A31"), std::wstring::npos);
}

TEST_F(BulkPrintTest, PrintRefusals) {
    Frame(0, 1);
    struct Case {
        const char* name;
        std::vector<std::wstring> steps;
        const wchar_t* message;
    };
    // Every refusal is a message box, answered by the closing "ok", after which the dialog is open
    // again.
    const Case cases[] = {
        {"an empty folder",
         {step::Check(CBulkPrintDlg::IDC_TO_FILE), step::Click(CBulkPrintDlg::IDC_PRINT), L"ok"},
         L"没有指定打印文件路径，请检查。"},
        {"a missing folder",
         {step::Check(CBulkPrintDlg::IDC_TO_FILE), step::Set(CBulkPrintDlg::IDC_FOLDER, L"T:\\none"),
          step::Click(CBulkPrintDlg::IDC_PRINT), L"ok"},
         L"指定的文件路径:\"T:\\none\"不存在，请检查。"},
        {"a device the spooler does not know",
         {step::Choose(CBulkPrintDlg::IDC_DEVICE, 2), step::Click(CBulkPrintDlg::IDC_PRINT), L"ok"},
         L"打印设备错误，不能打印"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_driver = StepDriver();
        // Before step 2 the folder is emptied (the project folder stands there).
        m_driver.actions[2] = [](CBulkPrintDlg& d) {
            // Acts only in the cases with print to file on. Where step 2 sets the folder, the text
            // emptied here is written right after; where step 2 is the click on print, the folder
            // stays empty and is refused.
            if (d.m_bToFile == 0 && d.IsDlgButtonChecked(CBulkPrintDlg::IDC_TO_FILE) == BST_CHECKED &&
                d.GetDlgItem(CBulkPrintDlg::IDC_FOLDER)->GetWindowTextLength() > 0) {
                CString folder;
                d.GetDlgItemText(CBulkPrintDlg::IDC_FOLDER, folder);
                if (folder != L"T:\\none") d.SetDlgItemText(CBulkPrintDlg::IDC_FOLDER, L"");
            }
        };
        // A window is picked first: with no sheet the print would stop at the tip about the range
        // and not reach these checks.
        std::vector<std::wstring> steps = {step::Click(CBulkPrintDlg::IDC_PICK), L"500000,3000000",
                                           L"500420,3000297"};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        steps.push_back(L"click 2");
        EXPECT_EQ(Run(steps), IDCANCEL);
        EXPECT_TRUE(Transcribed(std::wstring(L"Tarvel提示: ") + c.message));
        // A refusal comes before anything is plotted or stored, so both are checked for each case.
        EXPECT_TRUE(m_plots.empty());
        EXPECT_EQ(Stored(L"MID_PRINT"), L"<none>");
    }
}

// The suite's frames hold their page in the tagged form: found, they are
// listed by that page, whatever order they lie in.
TEST_F(BulkPrintTest, FoundSuiteFramesAreListedByTheirPages) {
    // Pages 2, 3, 1 in columns 0, 1, 2, so neither the order of creation nor the position gives
    // the expected order by accident.
    SuiteFrame(0, 2, 3);
    SuiteFrame(1, 3, 3);
    SuiteFrame(2, 1, 3);
    std::vector<int> pages;
    std::vector<std::wstring> from;
    m_driver.actions[2] = [&](CBulkPrintDlg& d) {
        for (const CPlotSheet& sheet : d.Sheets())
            pages.push_back(sheet.page);
        for (int i = 0; i < d.m_comFrom.GetCount(); ++i) {
            CString text;
            d.m_comFrom.GetLBText(i, text);
            from.emplace_back(text.GetString());
        }
    };
    EXPECT_EQ(Run({step::Choose(CBulkPrintDlg::IDC_RANGE_MODE, 2), step::Click(CBulkPrintDlg::IDC_PICK),
                   PickOn(1), step::Click(CBulkPrintDlg::IDC_PRINT)}),
              IDOK);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(from, (std::vector<std::wstring>{L"1", L"2", L"3"}));
    // By page the columns are 2, 0, 1; the frame that was picked, column 1 with page 3, comes
    // last.
    EXPECT_EQ(Corners(), (std::vector<std::wstring>{CornerOf(2), CornerOf(0), CornerOf(1)}));
}

// A host without a printer: its PDF device and paper sizes are offered,
// and a bulk print to files writes one PDF a frame, named by its page,
// each on the paper chosen and showing that frame's title and page.
TEST_F(BulkPrintTest, PlotsToFilesWithoutAPrinterTakeTheHostsPdfDevice) {
    // The written files are judged by two outside programs, so the test depends on both being
    // installed.
    if (std::system("pdfinfo -v >/dev/null 2>&1") != 0 || std::system("pdftotext -v >/dev/null 2>&1") != 0)
        SUITE_ORACLE_MISSING("poppler-utils");
    class NoPrintService : public platform::PrintService {
    public:
        // No value at all, as opposed to an empty list: the host has no print service to ask.
        std::optional<std::vector<platform::PrintDestination>> Destinations() override { return std::nullopt; }
        bool PrintFile(const std::wstring&, const std::string&, const std::wstring&, std::wstring& error) override {
            error = L"no print service";
            return false;
        }
    } none;
    // The service is a local object, so the former one is put back right after the run, before a
    // failed ASSERT can leave the function.
    platform::PrintService* before = platform::SetPrintService(&none);
    // Drops the devices from SetUp, so that what the dialog lists comes from the host alone.
    acdbPlotSettingsValidator()->clearConfiguration();
    workbench::SetPlotSender(nullptr);
    const fs::path out = m_root / "t" / "pdf";
    fs::create_directories(out);
    SuiteFrame(0, 2, 3);
    SuiteFrame(1, 3, 3);
    SuiteFrame(2, 1, 3);
    std::vector<std::wstring> devices, papers;
    m_driver.actions[0] = [&](CBulkPrintDlg& d) {
        for (int i = 0; i < d.m_comDevice.GetCount(); ++i) {
            CString text;
            d.m_comDevice.GetLBText(i, text);
            devices.emplace_back(text.GetString());
        }
        for (int i = 0; i < d.m_comPaper.GetCount(); ++i) {
            CString text;
            d.m_comPaper.GetLBText(i, text);
            papers.emplace_back(text.GetString());
        }
    };
    // The result is kept and checked later, so that the print service is restored first.
    const INT_PTR ended =
        Run({step::Choose(CBulkPrintDlg::IDC_PAPER, L"ISO A3 (420.00 x 297.00 mm)"),
             step::Choose(CBulkPrintDlg::IDC_RANGE_MODE, 2), step::Click(CBulkPrintDlg::IDC_PICK), PickOn(0),
             step::Check(CBulkPrintDlg::IDC_TO_FILE), std::wstring(step::Set(CBulkPrintDlg::IDC_FOLDER, L"")) +
                                                          L"T:\\pdf",
             step::Click(CBulkPrintDlg::IDC_PRINT)});
    platform::SetPrintService(before);
    EXPECT_EQ(ended, IDOK);
    EXPECT_EQ(devices, std::vector<std::wstring>{kPdfPlotDevice});
    EXPECT_EQ(papers, (std::vector<std::wstring>{L"ISO A4 (297.00 x 210.00 mm)", L"ISO A3 (420.00 x 297.00 mm)",
                                                 L"ISO A2 (594.00 x 420.00 mm)", L"ISO A1 (841.00 x 594.00 mm)",
                                                 L"ISO A0 (1189.00 x 841.00 mm)"}));
    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(out))
        written.push_back(entry.path().filename());
    // A directory is read in no particular order, so the names are sorted before the comparison.
    std::sort(written.begin(), written.end());
    // One file for each frame, named as for any other device: the ending is .plt although the
    // content is a PDF.
    EXPECT_EQ(written, (std::vector<fs::path>{"A31.plt", "A32.plt", "A33.plt"}));
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const fs::path file = out / ("A3" + std::to_string(page) + ".plt");
        const suitetest::ProgramRun info = suitetest::RunProgram("pdfinfo", {file.string()});
        ASSERT_EQ(info.code, 0) << info.output;
        EXPECT_NE(info.output.find("Pages:           1\n"), std::string::npos) << info.output;
        // A3 in points of 1/72 inch: 420 / 25.4 * 72 = 1190.55 and 297 / 25.4 * 72 = 841.89.
        EXPECT_NE(info.output.find("Page size:       1190.55 x 841.89 pts (A3)"), std::string::npos)
            << info.output;
        // The "-" sends the text to standard output, where RunProgram collects it.
        const suitetest::ProgramRun text = suitetest::RunProgram("pdftotext", {file.string(), "-"});
        ASSERT_EQ(text.code, 0) << text.output;
        // Checks the texts of all three frames in each file: its own must be there and the others
        // must not, which shows that the window took in one frame only.
        for (int other = 1; other <= 3; ++other) {
            const bool own = other == page;
            for (const std::string& word : {"ROAD-K" + std::to_string(other) + "00", "PAGE-" + std::to_string(other)})
                EXPECT_EQ(text.output.find(word) != std::string::npos, own) << word << "\n" << text.output;
        }
    }
}

} // namespace
