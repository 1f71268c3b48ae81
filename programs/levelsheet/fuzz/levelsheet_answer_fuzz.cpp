// The CAD side's answer to a pick request and the files the editor opens.
// The first byte picks: 0 the answer as one ground line, 1 an answer file in
// the exchange folder, 2 to 5 a file opened by its ending (".bghn", ".bgh",
// ".txt", ".hdx"). Nothing may crash or leak; a merge keeps the sections
// sorted when it read a file.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "levelsheet/doc/grounddoc.h"
#include "levelsheet/shell/levelsheetapp.h"

#include "base/interaction.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const std::string& Dir() {
    static const fuzzscratch::Folder dir("levelsheet_answer");
    return dir.Path();
}

CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void Seed(Bghn::HDMDataArray& data) {
    data.Purge();
    for (double stake : {501200.0, 501240.0}) {
        Bghn::OneHDMData s;
        s.Init(stake, 105.0);
        data.Add(s);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    fuzzseeds::Write("line.txt", std::string(1, '\0') + "501200.0009 120 -5 119 5 121");
    fuzzseeds::Write("answer.txt", std::string(1, '\x01') + "// picked\r\n501220 104 -5 103\r\n501240 107 5 108\r\n");
    fuzzseeds::Write("bghn.txt", std::string(1, '\x02') + "501200 105.3 -5 104.8 5 105\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    platform::Interaction::Instance().Reset(); // message boxes answer as Esc
    const int form = data[0] % 6;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    levelsheet::GroundEditor editor;
    Seed(editor.data);
    if (form == 0) {
        CString line;
        for (unsigned char c : body)
            line += static_cast<wchar_t>(c);
        levelsheet::MergeAnswer(editor.data, line, Wide(Dir() + "/222.Temp"), &editor.chain);
    } else if (form == 1) {
        const std::string answer = Dir() + "/answer.temp";
        Put(answer, body);
        if (levelsheet::MergeAnswer(editor.data, Wide(answer), Wide(Dir() + "/222.Temp"), &editor.chain)) {
            for (int i = 1; i < editor.data.GetSize(); ++i)
                if (editor.data[i].Zh < editor.data[i - 1].Zh) std::abort();
        }
    } else {
        static const char* const endings[] = {".bghn", ".bgh", ".txt", ".hdx"};
        const std::string path = Dir() + "/input" + endings[form - 2];
        Put(path, body);
        levelsheet::OpenGroundFile(editor, Wide(path));
    }
    return 0;
}
