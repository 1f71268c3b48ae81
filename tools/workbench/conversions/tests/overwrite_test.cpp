// The conversions through the wizard onto the project folder page 3 opens
// with, where the road's own files lie: each file that is there already is
// replaced only after a question naming it.
#include "tdlbooks.h"
#include "wizardfixture.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace wizardtest;

constexpr const wchar_t* kRoadFolder = L"T:\\Prj";

class OverwriteTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        m_cwd = fs::current_path();
        fs::create_directories(Native(kRoadFolder));
        suitetest::WriteText(L"T:\\Prj\\P.dlproj", L"<project/>");
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\Prj\\P.dlproj"));
        UseTheConversions();
    }
    void TearDown() override {
        fs::current_path(m_cwd);
        WizardTest::TearDown();
    }
    // How many records the suite's reader of the file's kind reads from it
    // (-1: it does not read).
    static INT_PTR Records(const std::wstring& path) {
        CBrokenChain none;
        const std::wstring ext = path.substr(path.rfind(L'.'));
        if (ext == L".bgz") {
            ZDM::CZdmZrgFile ground;
            return ground.Read(path.c_str(), &none) ? ground.groundPoints.GetSize() : -1;
        }
        if (ext == L".bgs") {
            ZDM::CZdmSjgFile grades;
            return grades.Read(path.c_str(), &none) ? grades.gradePoints.GetSize() : -1;
        }
        if (ext == L".bghn") {
            Bghn::HDMDataArray sections;
            return sections.InitFromBghnFile(path.c_str(), &none) ? sections.GetSize() : -1;
        }
        HDM::CHdmDataFile file;
        return file.ReadSesFile(path.c_str(), &none) ? file.m_SesArr.GetSize() : -1;
    }

private:
    fs::path m_cwd;
};

// For each program: the road's older files in the project folder, each
// question answered in the order the files are written. No keeps a file
// byte for byte and leaves it unlisted; Yes replaces it with the
// conversion's; a file not there yet is written without a question.
TEST_F(OverwriteTest, TheRoadsFilesAreReplacedOnlyWhenTheUserSaysSo) {
    struct File {
        const wchar_t* name;
        const wchar_t* answer; // the answer to its question; none: not there before
        INT_PTR records;       // what the conversion gives it
    };
    struct Case {
        const char* name;
        int radio; // 0: the TDL program, chosen when the wizard opens
        std::vector<std::wstring> sources;
        std::vector<File> files; // in the order written
    };
    const tdltest::Sheet ground{L"纵断高程",
                                {{L"桩号", L"高程"}, {L"0", L"100"}, {L"200", L"102"}, {L"450", L"104"}}};
    const tdltest::Sheet grades{L"变坡点", {{L"桩号", L"高程", L"半径"}, {L"0", L"100"}, {L"450", L"104"}}};
    const tdltest::Sheet templates{
        L"横断面", {{L"名称", L"行"}, {L"A", L"1", L"", L"3", L"", L"2", L"", L"0.15", L"0.3"}}};
    const tdltest::Sheet sections{L"横断高程",
                                  {{L"桩号", L"模板"},
                                   {L"100", L"A", L"", L"", L"", L"", L"3.5", L"101.2"},
                                   {L"", L"", L"", L"", L"", L"", L"2", L"100.8"}}};
    const std::wstring book = tdltest::Book(L"road.xlsx", {ground, grades, templates, sections});
    const std::wstring hdm = Src(L"road.hdm", L"100\r\n2 2 100.5 5 99.3\r\n2 3 101 6 101.5\r\n");
    const std::wstring instituteHdx =
        Src(L"institute\\road.hdx", L"1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n");
    const std::wstring zdx = Src(L"road.zdx", L"2\r\n0 10\r\n300 11\r\n");
    const std::wstring hdx = Src(L"road.hdx", L"100\r\n2 0.5\r\n3 1\r\n");
    const std::wstring dmx = Src(L"road.dmx", L"0 100\r\n200 102\r\n");
    const std::wstring sqx = Src(L"road.sqx", L"0 100 0\r\n120 103 1200\r\n200 102 0\r\n");
    const Case cases[] = {
        {"TDL",
         0,
         {book},
         {{L"road.bgz", L"no", 3},
          {L"road.bgs", L"yes", 2},
          {L"road.bghn", L"yes", 1},
          {L"road.hdm", nullptr, 2}}},
        {"HintCAD, kept", CDTStepComChooseDlg::IDC_COMPANY_HINTCAD, {hdm, dmx}, {{L"road.bghn", L"no", 1}}},
        {"HintCAD, replaced",
         CDTStepComChooseDlg::IDC_COMPANY_HINTCAD,
         {hdm, dmx},
         {{L"road.bghn", L"yes", 1}}},
        {"the institute",
         CDTStepComChooseDlg::IDC_COMPANY_INSTITUTE,
         {instituteHdx, zdx},
         {{L"road.bghn", L"no", 1}, {L"road.bgz", L"yes", 2}}},
        {"EICAD",
         CDTStepComChooseDlg::IDC_COMPANY_EICAD,
         {hdx, dmx, sqx},
         {{L"road.bgz", L"yes", 2}, {L"road.bghn", L"yes", 1}, {L"road.bgs", L"no", 3}}},
    };
    // The designer's own file: a grade point at 330 m of R 1200.
    const std::string older = "VORL80\r\n0.000 100.000 0.000\r\n330.000 103.300 1200.000\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        for (const auto& entry : fs::directory_iterator(Native(kRoadFolder)))
            if (entry.path().filename() != "P.dlproj") fs::remove_all(entry.path());
        for (const File& f : c.files)
            if (f.answer) suitetest::WriteBytes(std::wstring(kRoadFolder) + L"\\" + f.name, older);
        WizardRun run(m_driver);
        if (c.radio != 0) run.Program(c.radio);
        run.Next();
        for (size_t i = 0; i < c.sources.size(); ++i)
            run.Browse(static_cast<int>(i), c.sources[i]);
        run.Next().Next();
        for (const File& f : c.files)
            if (f.answer) run.Answer(f.answer);
        run.Ended().Next().Next();
        EXPECT_EQ(RunWizard(run.Script()), IDOK);
        std::vector<std::wstring> listed;
        for (const File& f : c.files) {
            const std::wstring path = std::wstring(kRoadFolder) + L"\\" + f.name;
            SCOPED_TRACE(platform::WideToUtf8(path));
            EXPECT_EQ(Transcribed(L"Tarvel提示: " + path + L" 已存在。\n要替换它吗?"), f.answer != nullptr);
            if (f.answer && std::wstring(f.answer) == L"no") {
                EXPECT_EQ(suitetest::ReadBytes(path), older);
                continue;
            }
            listed.push_back(path);
            EXPECT_NE(suitetest::ReadBytes(path), older);
            EXPECT_EQ(Records(path), f.records);
        }
        EXPECT_EQ(OutFiles(), listed);
    }
}

} // namespace
