// The wizard's ground-file conversions on any files. The first byte picks
// the program (0 HintCAD, 1 the institute, 2 EICAD); the rest are its source
// files in the wizard's order, cut at lines "@@". Nothing may crash, hang or
// leak. A conversion that answers true has listed files that the suite's
// readers take (a ground line of at least one point, ground sections, grade
// points), and each read, saved and read again holds the same; one that
// answers false has listed nothing and written nothing.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "groundcanon.h"

#include "workbench/wizard/dtmanager.h"

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/groundmodel.h"

#include "base/interaction.h"
#include "base/pathmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The input being run, written into FUZZ_DUMP by a failed check.
std::string g_input;

[[noreturn]] void Fail() {
    fuzzseeds::Dump("input", g_input);
    std::abort();
}

const std::string& Dir() {
    static const fuzzscratch::Folder dir("groundconversions_fuzz");
    return dir.Path();
}

CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The input's files: the text cut at each line "@@".
std::vector<std::string> Files(const std::string& text) {
    std::vector<std::string> files(1);
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line == "@@" || line == "@@\r") {
            files.emplace_back();
        } else {
            files.back() += line;
            if (end != std::string::npos) files.back() += '\n';
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return files;
}

// The listed file read by its reader, saved beside and read again: both
// saves hold the same.
void CheckListed(const std::string& native) {
    const std::string again = Dir() + "/again" + fs::path(native).extension().string();
    const std::string ext = fs::path(native).extension().string();
    CBrokenChain none;
    std::string one, two;
    if (ext == ".bgz") {
        ZDM::CZdmZrgFile ground;
        if (!ground.Read(Wide(native), &none) || ground.groundPoints.GetSize() == 0) Fail();
        if (!ground.Save(Wide(again), &none)) Fail();
        ZDM::CZdmZrgFile back;
        if (!back.Read(Wide(again), &none) || back.groundPoints.GetSize() != ground.groundPoints.GetSize())
            Fail();
        one = Bytes(native);
        two = Bytes(again);
    } else if (ext == ".bghn") {
        Bghn::HDMDataArray sections;
        if (!sections.InitFromBghnFile(Wide(native), &none)) Fail();
        if (!sections.SaveDataToFile(Bghn::JueDuiGaoCheng, Wide(again), &none)) Fail();
        one = groundcanon::Canonical(Bytes(native));
        two = groundcanon::Canonical(Bytes(again));
    } else if (ext == ".bgs") {
        ZDM::CZdmSjgFile grades;
        if (!grades.Read(Wide(native), &none) || grades.gradePoints.GetSize() == 0) Fail();
        if (!grades.Save(Wide(again), &none)) Fail();
        ZDM::CZdmSjgFile back;
        if (!back.Read(Wide(again), &none) || back.gradePoints.GetSize() != grades.gradePoints.GetSize())
            Fail();
        one = Bytes(native);
        two = Bytes(again);
    } else {
        Fail(); // a kind no conversion writes
    }
    if (one != two) {
        fuzzseeds::Dump("listed" + ext, one);
        fuzzseeds::Dump("again" + ext, two);
        Fail();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("hintcad.txt", std::string(1, '\0') + "HINTCAD\r\n100\r\n3 2 -0.5 3 -1\r\n2 2 0.5\r\n@@\n"
                                                        "0 10\r\n200 12\r\n");
    fuzzseeds::Write("institute.txt", std::string(1, '\1') + "1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n"
                                                          "5 11\r\n@@\n2\r\n0 10\r\n100 11 11.5\r\n");
    fuzzseeds::Write("eicad.txt", std::string(1, '\2') + "100\r\n2 0.5 3 -1.2\r\n4 1\r\n@@\n0 100\r\n"
                                                      "200 101\r\n@@\n0 100\r\n100 102 3000\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    g_input.assign(reinterpret_cast<const char*>(data), size);
    platform::Interaction::Instance().Reset(); // message boxes answer as Esc
    const int program = data[0] % 3;
    const std::vector<std::string> files =
        Files(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    static const char* const kNames[3][3] = {
        {"road.hdm", "road.dmx", ""}, {"road.hdx", "road.zdx", ""}, {"road.hdx", "road.dmx", "road.sqx"}};
    const std::string source = Dir() + "/src", out = Dir() + "/out";
    fs::remove_all(source);
    fs::remove_all(out);
    fs::create_directories(source);
    fs::create_directories(out);
    std::ofstream(Dir() + "/P.dlproj") << "<project/>";
    DL::SetCurPrj(Wide(Dir() + "/P.dlproj"));

    CDTManager& manager = GetDTManager();
    manager.ResetResults();
    manager.ResetFiles();
    manager.SetBrokenChainFile(false, CString());
    manager.SetSavePath(Wide(out));
    manager.SetElevMode(data[0] / 3 % 3);
    const int count = program == 2 ? 3 : 2;
    for (int i = 0; i < count && i < static_cast<int>(files.size()); ++i) {
        const std::string path = source + "/" + kNames[program][i];
        std::ofstream(path, std::ios::binary) << files[static_cast<std::size_t>(i)];
        if (i == 0)
            manager.SetFile(0, Wide(path));
        else
            manager.AddFile(Wide(path));
    }
    bool done = false;
    if (program == 0) done = manager.ConvertHintCad();
    if (program == 1) done = manager.ConvertInstitute();
    if (program == 2) done = manager.ConvertEicad();
    const CStringArray listed = manager.GetOutFiles();
    if (!done) {
        if (listed.GetSize() != 0 || !fs::is_empty(out)) Fail();
        return 0;
    }
    if (listed.GetSize() == 0) Fail();
    for (INT_PTR i = 0; i < listed.GetSize(); ++i)
        CheckListed(platform::MapPath(listed[i].GetString()));
    return 0;
}
