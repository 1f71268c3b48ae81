// EXTRUDE, WIPEOUT and PLOT take the answers the suite sends and change
// nothing they should not; PLOT writes a PDF or sends one to a printer.
#include "editfixture.h"

#include "db/dbents.h"
#include "db/dbents3.h"
#include "docstate.h"
#include "edimpl.h"
#include "testing/oracle.h"
#include "win/printers.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The system's printers in these tests; a job is checked to be a PDF when
// it is sent.
class FakePrinters : public platform::PrintService {
public:
    std::optional<std::vector<platform::PrintDestination>> Destinations() override { return list; }
    bool PrintFile(const std::wstring& destination, const std::string& file, const std::wstring& title,
                   std::wstring& error) override {
        std::ifstream in(file, std::ios::binary);
        std::string head(4, 0);
        in.read(head.data(), 4);
        jobs.push_back(destination + L"|" + title + L"|" + std::wstring(head.begin(), head.end()));
        if (refuse) error = L"the printer is off";
        return !refuse;
    }
    std::optional<std::vector<platform::PrintDestination>> list = std::vector<platform::PrintDestination>{};
    std::vector<std::wstring> jobs;
    bool refuse = false;
};

bool IsPdf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(5, 0);
    in.read(head.data(), 5);
    return in && head == "%PDF-";
}

bool HavePdfinfo() {
    return std::system("pdfinfo -v >/dev/null 2>&1") == 0;
}

// What poppler's pdfinfo says of the file: its page count, or -1 when it
// cannot read the file as a PDF.
int PdfPages(const std::filesystem::path& file) {
    const std::string command = "pdfinfo '" + file.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        text += buffer;
    if (pclose(pipe) != 0) return -1;
    const auto at = text.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 6);
}

class MinorTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        previous = platform::SetPrintService(&printers);
    }
    void TearDown() override {
        platform::SetPrintService(previous);
        acdbSetWipeoutFrames(true);
        EditTest::TearDown();
    }
    FakePrinters printers;
    platform::PrintService* previous = nullptr;
};

TEST_F(MinorTest, ExtrudeConsumesItsAnswersAndMakesNothing) {
    AcDbObjectId outline = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5));
    ads_name n;
    nameOf(outline, n);
    // Outline "" height, then an extra "" (an older host's taper prompt):
    // the extra Enter is harmless at the command prompt.
    EXPECT_EQ(acedCommand(RTSTR, L"EXTRUDE", RTENAME, n, RTSTR, L"", RTREAL, 3.0, RTNONE), RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, L"EXTRUDE", RTENAME, n, RTSTR, L"", RTREAL, 3.0, RTSTR, L"", RTNONE),
              RTNORM);
    EXPECT_EQ(modelSpace().size(), 1u);
    EXPECT_EQ(last(), outline);
    EXPECT_TRUE(output(L"nothing was extruded"));
    EXPECT_EQ(eval(L"(getvar \"CMDACTIVE\")"), L"0");
}

TEST_F(MinorTest, WipeoutFramesOffAndOn) {
    ASSERT_TRUE(acdbWipeoutFrames());
    EXPECT_EQ(eval(L"(command \"WIPEOUT\" \"F\" \"OFF\")"), L"nil");
    EXPECT_FALSE(acdbWipeoutFrames());
    EXPECT_EQ(acedCommand(RTSTR, L"_wipeout", RTSTR, L"Frames", RTSTR, L"ON", RTNONE), RTNORM);
    EXPECT_TRUE(acdbWipeoutFrames());
    EXPECT_EQ(modelSpace().size(), 0u);
}

// The detailed plot dialogue in the four forms the suite sends: every
// answer is taken (the command is over afterwards); with no printer of the
// device's name the plot is a PDF file, the one asked for or one beside the
// drawing, and the message says so.
TEST_F(MinorTest, PlotTakesTheDetailedDialogue) {
    const std::wstring file = L"plot_answer_test.plt";
    std::wstring drawing = ed::detail::RequireState().title;
    drawing = drawing.substr(0, drawing.find_last_of(L'.'));
    const struct {
        const char* what;
        std::wstring layout;
        std::vector<std::wstring> tail; // answers 16 onward
        std::wstring written;
        const wchar_t* message;
    } rows[] = {
        {"model, to a file",
         L"",
         {L"", L"", L"Y", file, L"", L""},
         file,
         L"The plot was written to the PDF file plot_answer_test.plt."},
        {"model, not to a file",
         L"",
         {L"", L"", L"N", L"", L""},
         drawing + L"-Model.pdf",
         L"No printer is available; the plot was written to the PDF file"},
        {"layout, to a file",
         L"Layout1",
         {L"", L"", L"", L"", L"Y", file, L"", L""},
         file,
         L"The plot was written to the PDF file plot_answer_test.plt."},
        {"layout, not to a file",
         L"Layout1",
         {L"", L"", L"N", L"", L"N", L"N", L"Y"},
         drawing + L"-Layout1.pdf",
         L"No printer is available; the plot was written to the PDF file"},
    };
    add(new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500420, 3000297, 0)));
    for (const auto& r : rows) {
        const std::filesystem::path written(std::string(r.written.begin(), r.written.end()));
        std::filesystem::remove(written);
        acedClearCommandLineText();
        std::wstring lisp = L"(progn (command \"_plot\" \"Y\" \"" + r.layout +
                            L"\" \"DWG To PDF.pc3\" \"ISO A3 (420.00 x 297.00 MM)\" \"\" \"P\" \"Y\" \"W\" "
                            L"'(0 0) '(420 297) \"F\" \"C\" \"Y\" \"acad.ctb\"";
        for (const auto& t : r.tail)
            lisp += L" \"" + t + L"\"";
        lisp += L") (getvar \"CMDACTIVE\"))";
        EXPECT_EQ(eval(lisp), L"0") << r.what;
        EXPECT_TRUE(output(r.message)) << r.what;
        EXPECT_TRUE(IsPdf(written)) << r.what;
        if (HavePdfinfo()) {
            EXPECT_EQ(PdfPages(written), 1) << r.what;
        }
        std::filesystem::remove(written);
    }
    EXPECT_TRUE(printers.jobs.empty());
    // Scale and offset given as numbers; the plot not proceeded with writes nothing.
    ads_point a = {0, 0, 0}, b = {100, 50, 0};
    acedClearCommandLineText();
    EXPECT_EQ(acedCommand(RTSTR, L"_plot", RTSTR, L"Y", RTSTR, L"", RTSTR, L"None", RTSTR, L"A4", RTSTR, L"",
                          RTSTR, L"L", RTSTR, L"N", RTSTR, L"W", RTPOINT, a, RTPOINT, b, RTSTR, L"100.000",
                          RTSTR, L"10.000,5.000", RTSTR, L"N", RTSTR, L"", RTSTR, L"", RTSTR, L"", RTSTR,
                          L"N", RTSTR, L"", RTSTR, L"N", RTNONE),
              RTNORM);
    EXPECT_FALSE(output(L"plot was"));
    EXPECT_EQ(modelSpace().size(), 1u);
    if (!HavePdfinfo()) SUITE_ORACLE_MISSING("poppler-utils");
}

// A device naming one of the system's printers sends the PDF there; a
// printer that refuses the job is reported.
TEST_F(MinorTest, PlotToAPrinterSendsItAPdf) {
    printers.list = std::vector<platform::PrintDestination>{{L"Office_Printer", L"", L"", true}};
    std::wstring title = ed::detail::RequireState().title;
    add(new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000010, 0)));
    const auto plot = [] {
        acedClearCommandLineText();
        return acedCommand(RTSTR, L"_plot", RTSTR, L"N", RTSTR, L"", RTSTR, L"", RTSTR, L"office_printer",
                           RTSTR, L"N", RTSTR, L"N", RTSTR, L"Y", RTNONE);
    };
    EXPECT_EQ(plot(), RTNORM);
    EXPECT_TRUE(output(L"The plot was sent to Office_Printer."));
    EXPECT_EQ(printers.jobs, std::vector<std::wstring>{L"Office_Printer|" + title + L"-Model|%PDF"});
    printers.refuse = true;
    plot();
    EXPECT_TRUE(output(L"The plot could not be sent to Office_Printer: the printer is off."));
    EXPECT_EQ(printers.jobs.size(), 2u);
}

} // namespace
