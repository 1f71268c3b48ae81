// EXTRUDE, WIPEOUT and PLOT take the answers the suite sends and change
// nothing they should not; PLOT writes a PDF or sends one to a printer.
#include "editfixture.h"

#include "db/dbents.h"
#include "db/dbents3.h"
#include "docstate.h"
#include "ed/acedpickers.h"
#include "edimpl.h"
#include "testing/oracle.h"
#include "win/printers.h"

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

// Where poppler's pdftotext places each word of the PDF's first page, and
// the page's size, in points from the top left corner.
struct PdfWords {
    double width = 0, height = 0;
    // The middle of each word's box, in the order found.
    std::vector<std::pair<std::string, std::pair<double, double>>> words;
    bool read = false;
};

double Attribute(const std::string& line, const std::string& name) {
    const auto at = line.find(name + "=\"");
    return at == std::string::npos ? 0.0 : std::atof(line.c_str() + at + name.size() + 2);
}

PdfWords ReadPdfWords(const std::filesystem::path& file) {
    PdfWords out;
    const std::string command = "pdftotext -bbox '" + file.string() + "' - 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        const std::string line = buffer;
        if (line.find("<page ") != std::string::npos && out.width == 0) {
            out.width = Attribute(line, "width");
            out.height = Attribute(line, "height");
        }
        const auto open = line.find("<word ");
        if (open == std::string::npos) continue;
        const auto text = line.find('>', open), close = line.find("</word>");
        if (text == std::string::npos || close == std::string::npos) continue;
        const double x = (Attribute(line, "xMin") + Attribute(line, "xMax")) / 2;
        const double y = (Attribute(line, "yMin") + Attribute(line, "yMax")) / 2;
        out.words.push_back({line.substr(text + 1, close - text - 1), {x, y}});
    }
    out.read = pclose(pipe) == 0;
    return out;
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

// A sheet printed from a window measures its scale in the PDF: three marks
// of a drawing in millimetres at survey coordinates, the second 100 m east
// of the first and the third 50 m north of it, read back by poppler's
// pdftotext. The window's corner goes to the offset (or the window to the
// page's middle), the page is the paper in the orientation asked for, and
// upside down turns the plot over.
TEST_F(MinorTest, PlotPlacesTheWindowAtItsScaleOffsetAndTurn) {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) SUITE_ORACLE_MISSING("poppler-utils");
    constexpr double kPointsPerMillimetre = 72.0 / 25.4;
    const double x0 = 500000, y0 = 3000000; // the window's lower left corner
    add(new AcDbText(AcGePoint3d(x0 + 10000, y0 + 10000, 0), L"P1", AcDbObjectId::kNull, 5000));
    add(new AcDbText(AcGePoint3d(x0 + 110000, y0 + 10000, 0), L"P2", AcDbObjectId::kNull, 5000));
    add(new AcDbText(AcGePoint3d(x0 + 10000, y0 + 60000, 0), L"P3", AcDbObjectId::kNull, 5000));
    add(new AcDbLine(AcGePoint3d(x0 + 10000, y0 + 10000, 0), AcGePoint3d(x0 + 110000, y0 + 10000, 0)));
    struct Case {
        const char* what;
        const wchar_t* paper;
        const wchar_t* orientation;
        const wchar_t* upsideDown;
        const wchar_t* scale;
        const wchar_t* offset;
        double pageWidth, pageHeight;     // millimetres
        double markX, markY;              // the first mark on the page, mm from the lower left
        double east, north;               // mm on the page from the first mark to the others
    } cases[] = {
        {"1:1000 at the corner", L"A3", L"L", L"N", L"1:1000", L"0,0", 420, 297, 10, 10, 100, 50},
        {"the bulk printing's 1:1000, offset", L"ISO A3 (420.00 x 297.00 MM)", L"L", L"N", L"1000.000", L"20,15",
         420, 297, 30, 25, 100, 50},
        {"1=2000 in the middle", L"A3", L"L", L"N", L"1=2000", L"C", 420, 297, 110, 78.75, 50, 25},
        {"portrait", L"A3", L"P", L"N", L"1:1000", L"0,0", 297, 420, 10, 10, 100, 50},
        {"upside down", L"A3", L"L", L"Y", L"1:1000", L"0,0", 420, 297, 410, 287, -100, -50},
        {"fitted", L"A4", L"L", L"N", L"F", L"0,0", 297, 210, 297.0 / 42, 297.0 / 42, 297.0 / 4.2, 297.0 / 8.4},
    };
    const std::filesystem::path file = "plot_scale_test.pdf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        ads_point low = {x0, y0, 0}, high = {x0 + 420000, y0 + 297000, 0};
        acedClearCommandLineText();
        ASSERT_EQ(acedCommand(RTSTR, L"_plot", RTSTR, L"Y", RTSTR, L"", RTSTR, L"None", RTSTR, c.paper, RTSTR,
                              L"", RTSTR, c.orientation, RTSTR, c.upsideDown, RTSTR, L"W", RTPOINT, low, RTPOINT,
                              high, RTSTR, c.scale, RTSTR, c.offset, RTSTR, L"N", RTSTR, L"", RTSTR, L"", RTSTR,
                              L"", RTSTR, L"Y", RTSTR, L"plot_scale_test.pdf", RTSTR, L"", RTSTR, L"", RTNONE),
                  RTNORM);
        const PdfWords pdf = ReadPdfWords(file);
        ASSERT_TRUE(pdf.read);
        EXPECT_NEAR(pdf.width, c.pageWidth * kPointsPerMillimetre, 0.1);
        EXPECT_NEAR(pdf.height, c.pageHeight * kPointsPerMillimetre, 0.1);
        std::map<std::string, std::pair<double, double>> at;
        for (const auto& [word, middle] : pdf.words) at[word] = middle;
        ASSERT_EQ(at.size(), 3u);
        // The marks' boxes (texts of one width) sit beside their insertion
        // points alike: their distances are the plotted distances.
        const auto& a = at["P1"];
        EXPECT_NEAR(at["P2"].first - a.first, c.east * kPointsPerMillimetre, 0.05);
        EXPECT_NEAR(at["P2"].second - a.second, 0, 0.05);
        EXPECT_NEAR(a.second - at["P3"].second, c.north * kPointsPerMillimetre, 0.05);
        EXPECT_NEAR(at["P3"].first - a.first, 0, 0.05);
        // The first mark's box lies within a text height of its place on the page.
        const double textHeight = 5000 * c.east / 100000;
        EXPECT_NEAR(a.first / kPointsPerMillimetre, c.markX, std::fabs(textHeight));
        EXPECT_NEAR(c.pageHeight - a.second / kPointsPerMillimetre, c.markY, std::fabs(textHeight));
    }
    std::filesystem::remove(file);
}

// Enter at a corner of the window takes the corner offered, <0,0>: the
// plot shows the window from the origin (marks 10 and 60 m from it at
// 1:1000), and Enter at both corners is a window without size, refused.
TEST_F(MinorTest, PlotTakesTheOfferedCornerOnEnter) {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) SUITE_ORACLE_MISSING("poppler-utils");
    constexpr double kPointsPerMillimetre = 72.0 / 25.4;
    add(new AcDbText(AcGePoint3d(10000, 10000, 0), L"P1", AcDbObjectId::kNull, 5000));
    add(new AcDbText(AcGePoint3d(110000, 10000, 0), L"P2", AcDbObjectId::kNull, 5000));
    add(new AcDbText(AcGePoint3d(10000, 60000, 0), L"P3", AcDbObjectId::kNull, 5000));
    const std::filesystem::path file = "plot_enter_test.pdf";
    ads_point far = {420000, 297000, 0};
    std::filesystem::remove(file);
    acedClearCommandLineText();
    ASSERT_EQ(acedCommand(RTSTR, L"_plot", RTSTR, L"Y", RTSTR, L"", RTSTR, L"None", RTSTR, L"A3", RTSTR, L"",
                          RTSTR, L"L", RTSTR, L"N", RTSTR, L"W", RTSTR, L"", RTPOINT, far, RTSTR, L"1:1000", RTSTR,
                          L"0,0", RTSTR, L"N", RTSTR, L"", RTSTR, L"", RTSTR, L"", RTSTR, L"Y", RTSTR,
                          L"plot_enter_test.pdf", RTSTR, L"", RTSTR, L"", RTNONE),
              RTNORM);
    const PdfWords pdf = ReadPdfWords(file);
    ASSERT_TRUE(pdf.read);
    std::map<std::string, std::pair<double, double>> at;
    for (const auto& [word, middle] : pdf.words)
        at[word] = middle;
    ASSERT_EQ(at.size(), 3u);
    const auto& a = at["P1"];
    EXPECT_NEAR(at["P2"].first - a.first, 100 * kPointsPerMillimetre, 0.05);
    EXPECT_NEAR(a.second - at["P3"].second, 50 * kPointsPerMillimetre, 0.05);
    EXPECT_NEAR(a.first / kPointsPerMillimetre, 10, 5);
    EXPECT_NEAR(297 - a.second / kPointsPerMillimetre, 10, 5);
    std::filesystem::remove(file);
    acedClearCommandLineText();
    acedCommand(RTSTR, L"_plot", RTSTR, L"Y", RTSTR, L"", RTSTR, L"None", RTSTR, L"A3", RTSTR, L"", RTSTR, L"L",
                RTSTR, L"N", RTSTR, L"W", RTSTR, L"", RTSTR, L"", RTSTR, L"1:1000", RTSTR, L"0,0", RTSTR, L"N", RTSTR,
                L"", RTSTR, L"", RTSTR, L"", RTSTR, L"Y", RTSTR, L"plot_enter_test.pdf", RTSTR, L"", RTSTR, L"",
                RTNONE);
    EXPECT_TRUE(output(L"The plot area has no size."));
    EXPECT_FALSE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

// In a turned UCS the window's corners are points of that UCS: the plot
// shows the world's rectangle they span, the marks where a window given in
// the world puts them (the UCS turned a quarter about the window's lower
// left corner, its x axis along the world's north).
TEST_F(MinorTest, PlotTakesTheWindowFromTheCurrentUcs) {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) SUITE_ORACLE_MISSING("poppler-utils");
    constexpr double kPointsPerMillimetre = 72.0 / 25.4;
    const double x0 = 500000, y0 = 3000000;
    add(new AcDbText(AcGePoint3d(x0 + 10000, y0 + 10000, 0), L"P1", AcDbObjectId::kNull, 5000));
    add(new AcDbText(AcGePoint3d(x0 + 110000, y0 + 10000, 0), L"P2", AcDbObjectId::kNull, 5000));
    add(new AcDbText(AcGePoint3d(x0 + 10000, y0 + 60000, 0), L"P3", AcDbObjectId::kNull, 5000));
    // Outside the window: seen only when the corners are taken as world points.
    add(new AcDbText(AcGePoint3d(10000, -410000, 0), L"P4", AcDbObjectId::kNull, 5000));
    ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::alignCoordSys(
                  AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                  AcGePoint3d(x0, y0, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis)),
              Acad::eOk);
    const std::filesystem::path file = "plot_ucs_test.pdf";
    std::filesystem::remove(file);
    ads_point first = {0, -420000, 0}, second = {297000, 0, 0}; // UCS
    ASSERT_EQ(acedCommand(RTSTR, L"_plot", RTSTR, L"Y", RTSTR, L"", RTSTR, L"None", RTSTR, L"A3", RTSTR, L"",
                          RTSTR, L"L", RTSTR, L"N", RTSTR, L"W", RTPOINT, first, RTPOINT, second, RTSTR,
                          L"1:1000", RTSTR, L"0,0", RTSTR, L"N", RTSTR, L"", RTSTR, L"", RTSTR, L"", RTSTR,
                          L"Y", RTSTR, L"plot_ucs_test.pdf", RTSTR, L"", RTSTR, L"", RTNONE),
              RTNORM);
    const PdfWords pdf = ReadPdfWords(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(pdf.read);
    std::map<std::string, std::pair<double, double>> at;
    for (const auto& [word, middle] : pdf.words)
        at[word] = middle;
    ASSERT_EQ(at.size(), 3u);
    ASSERT_EQ(at.count("P4"), 0u);
    const auto& a = at["P1"];
    EXPECT_NEAR(at["P2"].first - a.first, 100 * kPointsPerMillimetre, 0.05);
    EXPECT_NEAR(a.second - at["P3"].second, 50 * kPointsPerMillimetre, 0.05);
    EXPECT_NEAR(a.first / kPointsPerMillimetre, 10, 5);
    EXPECT_NEAR(297 - a.second / kPointsPerMillimetre, 10, 5);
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
