// The application services: the built-in editor services and their number
// texts, installing other editor services, the base library's values.
#include "dbframe/services.h"

#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "makerlibs/corelib.h"
#include "mfc/rect.h"
#include "rx/dynlinker.h"
#include "testkit/printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Differs from the built-in services in a single answer, which is enough to see whose method is
// being called.
class EditorWithCommand : public Tarvel::CAppEditorServices {
public:
    bool IsCommandActive() override { return true; }
};

// Loads the module for a test and takes it down again. The reset matters because the base
// library's application object outlives the module, and names or numbers set by one test would
// otherwise be found by the next.
class Services : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(acrxDynamicLinker->loadModule(L"dbframe", false)); }
    void TearDown() override {
        acrxDynamicLinker->unloadModule(L"dbframe");
        corelib::GetCoreApplication()->Reset();
    }
    // Valid only while the module is loaded; without it getApplicationServices gives null and
    // there is nothing to refer to.
    Tarvel::CApplicationServices& App() { return *Tarvel::getApplicationServices(); }
};

TEST_F(Services, BuiltInEditorServicesAnswerNotAvailable) {
    Tarvel::CAppEditorServices* editor = App().GetEditorServices();
    ASSERT_NE(editor, nullptr);
    AcGePoint2d p2;
    AcGePoint3d p3;
    // The string and the 7 below are marks: a getter that answers eNotImplementedYet must leave
    // its output as it was.
    CString text = L"kept";
    double real = 0;
    int value = 7;
    EXPECT_EQ(editor->GetVarPoint2d(L"VIEWCTR", p2), Acad::eNotImplementedYet);
    EXPECT_EQ(editor->GetVarPoint3d(L"LASTPOINT", p3), Acad::eNotImplementedYet);
    EXPECT_EQ(editor->GetVarString(L"CMDNAMES", text), Acad::eNotImplementedYet);
    EXPECT_EQ(editor->GetVarReal(L"VIEWSIZE", real), Acad::eNotImplementedYet);
    EXPECT_EQ(editor->GetVarInt(L"GRIPHOT", value), Acad::eNotImplementedYet);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(editor->SetVarInt(L"GRIPHOT", 1), Acad::eNotImplementedYet);
    EXPECT_EQ(editor->SetVarString(L"USERS1", L"x"), Acad::eNotImplementedYet);
    CPoint pixel;
    EXPECT_FALSE(editor->WorldToPixel(1, p3, pixel));
    EXPECT_EQ(editor->GetDrawingView(), nullptr);
    // Window numbers may be tested against zero, so the answer for no window is -1.
    EXPECT_EQ(editor->GetWindowNumber(10, 10), -1);
    EXPECT_EQ(editor->GetCurrentDatabase(), nullptr);
    EXPECT_FALSE(editor->IsCommandActive());
    EXPECT_EQ(editor->GetCommandNames(text), Acad::eNotImplementedYet);
    EXPECT_EQ(text, CString(L"kept"));
    AcDbDatabase* created = nullptr;
    EXPECT_EQ(editor->WblockDatabase(nullptr, created, AcDbObjectId()), Acad::eNotImplementedYet);
    EXPECT_EQ(created, nullptr);
}

TEST_F(Services, NullReinstallsTheBuiltInEditorServices) {
    Tarvel::CAppEditorServices* builtin = App().GetEditorServices();
    // The services keep the pointer and not a copy, as the comparison with &mine shows. The
    // built-in object therefore has to be put back before this local one goes out of scope.
    EditorWithCommand mine;
    EXPECT_EQ(App().SetEditorServices(&mine), 0);
    EXPECT_EQ(Tarvel::getEditorServices(), &mine);
    EXPECT_TRUE(Tarvel::getEditorServices()->IsCommandActive());
    EXPECT_EQ(App().SetEditorServices(nullptr), 0);
    EXPECT_EQ(App().GetEditorServices(), builtin);
    EXPECT_FALSE(App().GetEditorServices()->IsCommandActive());
}

// A plain TEST, because the fixture would load the module. Callers may use getEditorServices
// without checking for the module, but must test getApplicationServices for null.
TEST(ServicesUnloaded, NoServicesObjectButStillBuiltInEditorServices) {
    ASSERT_FALSE(acrxDynamicLinker->isModuleLoaded(L"dbframe"));
    EXPECT_EQ(Tarvel::getApplicationServices(), nullptr);
    ASSERT_NE(Tarvel::getEditorServices(), nullptr);
    EXPECT_EQ(Tarvel::getEditorServices()->GetCurrentDatabase(), nullptr);
}

TEST_F(Services, TheBaseLibraryValuesArePassedOn) {
    corelib::CCoreApplication* core = corelib::GetCoreApplication();
    core->SetProductName(L"Road");
    core->SetInstallFolder(L"T:\\Suite");
    core->SetProductKey(L"SOFTWARE\\Tarvel\\Road\\1.0");
    core->SetBuildNumber(412);
    core->SetFeatureFlags(5);
    EXPECT_EQ(App().GetProductName(), CString(L"Road"));
    EXPECT_EQ(App().GetInstallFolder(), CString(L"T:\\Suite"));
    EXPECT_EQ(App().GetProductKey(), CString(L"SOFTWARE\\Tarvel\\Road\\1.0"));
    EXPECT_EQ(App().GetBuildNumber(), 412);
    EXPECT_EQ(App().GetFeatureFlags(), 5);
    // No language was set above, so the expected value is asked of the base library.
    EXPECT_EQ(App().GetLanguageId(), core->GetLanguageId());
    ASSERT_NE(App().GetBaseServices(), nullptr);
    // CallIntOperation takes its answer from the base services under the name "int." followed by
    // the operation number, here "int.3".
    App().GetBaseServices()->SetValue(L"int.3", 33);
    EXPECT_EQ(App().CallIntOperation(3), 33);
}

// A row serves both the distance and the angle test; mode and precision mean what the formatting
// call under test makes of them.
struct NumberRow {
    double value;
    int mode;
    int precision;
    const wchar_t* text;
};

// Mode 1 is scientific and the other modes here give fixed decimals. For 9.999 the exponent is
// settled first, as 0, and rounding to two places then gives 10.00, so the text is 10.00E+00.
// Exactly 1 is written with E-00, although 0, 1.5 and 5 have E+00; code that compares these texts
// depends on it.
TEST(BuiltInFormats, Distances) {
    Tarvel::CAppEditorServices editor;
    const NumberRow rows[] = {
        {1234.5, 1, 2, L"1.23E+03"},  {0.05, 1, 3, L"5.000E-02"},
        {5, 1, 3, L"5.000E+00"},      {1, 1, 3, L"1.000E-00"},
        {1.5, 1, 3, L"1.500E+00"},    {9.999, 1, 2, L"10.00E+00"}, // rounded after scaling, not scaled again
        {1e12, 1, 0, L"1E+12"},       {0, 1, 3, L"0.000E+00"},
        {-0.05, 1, 3, L"-5.000E-02"}, {-1234.5, 1, 2, L"-1.23E+03"},
        {1234.5, 2, 2, L"1234.50"},   {1234.5, 4, 1, L"1234.5"},
        {0.126, 7, 2, L"0.13"},
    };
    for (const NumberRow& row : rows) {
        CString out;
        const wchar_t* answered = editor.DistanceToString(row.value, out, row.mode, row.precision);
        EXPECT_EQ(out, CString(row.text)) << row.value << " mode " << row.mode;
        // The returned pointer is the buffer of out itself, so it is good only until out changes
        // or goes away.
        EXPECT_EQ(answered, out.GetString());
    }
}

// Scaling cannot bring these values into range: infinity divided by ten is still infinity, and
// comparisons with a NaN are false. The calls have to return all the same, with a text that keeps
// the sign of infinity and has no exponent for the NaN.
TEST(BuiltInFormats, ScientificDistancesOfNoNumberEndWithATextOfTheirOwn) {
    Tarvel::CAppEditorServices editor;
    CString nan, inf, minusInf;
    editor.DistanceToString(std::numeric_limits<double>::quiet_NaN(), nan, 1, 3);
    editor.DistanceToString(std::numeric_limits<double>::infinity(), inf, 1, 3);
    editor.DistanceToString(-std::numeric_limits<double>::infinity(), minusInf, 1, 3);
    EXPECT_FALSE(nan.IsEmpty());
    EXPECT_FALSE(inf.IsEmpty());
    EXPECT_NE(inf, minusInf);
    EXPECT_EQ(nan.Find(L'E'), -1);
}

// 0.5 radians is 28.6479 degrees, or 28 degrees, 38 minutes and 52.4 seconds. In mode 1 the
// precision picks how many of these parts appear, and smaller parts are cut off, giving 28d, while
// mode 4 rounds the same angle to 29. Precision 3 stops before the seconds mark and 4 adds it.
TEST(BuiltInFormats, Angles) {
    Tarvel::CAppEditorServices editor;
    const NumberRow rows[] = {
        {0.5, 1, 0, L"28d"},      {0.5, 1, 1, L"28d38'"},     {0.5, 1, 2, L"28d38'"},
        {0.5, 1, 3, L"28d38'52"}, {0.5, 1, 4, L"28d38'52\""}, {0.5, 1, 5, L"28d38'52.4\""},
        {0.5, 0, 2, L"28.65"},    {0.5, 2, 1, L"28.6"},       {0.5, 4, 0, L"29"},
        {0.5, 3, 3, L"0.500"},    {0.5, 5, 3, L""},           {0.5, -1, 3, L""},
    };
    for (const NumberRow& row : rows) {
        // Starts filled so that modes 5 and -1 are seen to empty the string rather than skip it.
        CString out = L"old";
        editor.AngleToString(row.value, out, row.mode, row.precision);
        EXPECT_EQ(out, CString(row.text)) << "mode " << row.mode << " precision " << row.precision;
    }
}

} // namespace
