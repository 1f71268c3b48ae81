// The cross-section form readers on any bytes: the old ".ses" archive, the
// one-form ".bdm" and the board table's ".bk", each read without a crash or
// a leak. A ".ses" that reads is stored again and reads back with the same
// forms and board counts; a ".bdm" that reads is written and reads back with
// the same boards; a ".bk" that reads is written and reads back with the same
// lines.
#include "routeplan/sectionforms/hdmxsforms.h"
#include "routeplan/sectionforms/oldses.h"

#include "roadcore/sectiondata/sesdata.h"

#include "fuzzscratch.h"
#include "fuzzseeds.h"

#include "base/interaction.h"
#include "mfc/archive.h"
#include "mfc/file.h"

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

const std::string& Folder() {
    static const fuzzscratch::Folder dir("sectionforms_fuzz");
    return dir.Path();
}

CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Write(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

bool StoreSes(const std::string& path, const CSesOldDataArray& forms) {
    CFile file;
    if (!file.Open(Wide(path), CFile::modeCreate | CFile::modeWrite)) return false;
    CArchive ar(&file, CArchive::store);
    ar << 0 << static_cast<int>(forms.GetSize());
    for (INT_PTR i = 0; i < forms.GetSize(); ++i)
        const_cast<CSesOldData&>(forms[i]).Serialize(ar);
    ar.Close();
    return true;
}

HDM::CSesData SeedForm() {
    HDM::CSesData form;
    const int kinds[] = {HDM::kFastLane, HDM::kSidewalk};
    for (HDM::CBlkDataArray* side : {&form.m_LeftBlkArr, &form.m_RightBlkArr})
        for (int kind : kinds) {
            HDM::CBlkData board;
            board.m_nType = kind;
            board.m_dWidth = 3.5;
            board.m_dCrossSlope = -1.5;
            side->Add(board);
        }
    form.m_nRoadType = 1;
    form.m_nSymmetric = 1;
    return form;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CSesOldDataArray olds;
    CSesOldData old;
    old.m_dStartStake = 0;
    old.m_dEndStake = 100;
    CBlkOldData board;
    board.m_nType = 0;
    board.m_dWidth = 7.5;
    old.m_LeftBlkArr.Add(board);
    board.m_nType = 3;
    old.m_RightBlkArr.Add(board);
    olds.Add(old);
    old.m_dStartStake = 100;
    old.m_dEndStake = 200;
    olds.Add(old);
    const std::string ses = Folder() + "/seed.ses";
    if (StoreSes(ses, olds)) fuzzseeds::Write("two.ses", Bytes(ses));

    CHdmXsForms model;
    const std::string bdm = Folder() + "/seed.bdm";
    if (model.WriteBdmFile(Wide(bdm), SeedForm())) fuzzseeds::Write("four.bdm", Bytes(bdm));
    CStringArray lines;
    lines.Add(L"快车道 3.750 -1.500 2 0.500 0.100 0.180 1");
    lines.Add(L"人行道 3.000 2.000 1 0.380 0.000 0.000 0");
    const std::string bk = Folder() + "/seed.bk";
    if (model.WriteBkLines(Wide(bk), lines)) fuzzseeds::Write("two.bk", Bytes(bk));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Interaction::Instance().Reset();
    CHdmXsForms model;

    const std::string ses = Write("in.ses", data, size);
    CSesOldDataArray olds;
    bool opened = false;
    if (SesOld::ReadSesArchive(Wide(ses), olds, opened)) {
        if (!StoreSes(ses, olds)) std::abort();
        CSesOldDataArray back;
        if (!SesOld::ReadSesArchive(Wide(ses), back, opened) || back.GetSize() != olds.GetSize())
            std::abort();
        for (INT_PTR i = 0; i < olds.GetSize(); ++i)
            if (back[i].m_LeftBlkArr.GetSize() != olds[i].m_LeftBlkArr.GetSize() ||
                back[i].m_RightBlkArr.GetSize() != olds[i].m_RightBlkArr.GetSize())
                std::abort();
        HDM::CSesDataArray forms;
        if (!model.ReadOldSesFile(Wide(ses), forms)) std::abort();
    }

    const std::string bdm = Write("in.bdm", data, size);
    HDM::CSesData form;
    if (model.ReadBdmFile(Wide(bdm), form)) {
        const std::string again = Folder() + "/again.bdm";
        if (model.WriteBdmFile(Wide(again), form)) {
            HDM::CSesData back;
            if (!model.ReadBdmFile(Wide(again), back) ||
                back.m_LeftBlkArr.GetSize() != form.m_LeftBlkArr.GetSize() ||
                back.m_RightBlkArr.GetSize() != form.m_RightBlkArr.GetSize())
                std::abort();
        }
    }

    const std::string bk = Write("in.bk", data, size);
    CStringArray lines, cells;
    if (model.ReadBkLines(Wide(bk), lines)) {
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            CHdmXsForms::BkLineToRow(lines[i], i % 2 == 0, cells);
        // Saved, the lines read back exactly as they were read, blanks and
        // all, and a second save changes nothing; a line with a character
        // the ANSI code page lacks (bytes it has no character for read as
        // U+FFFD; a file behind the UTF-8 mark may hold characters it has
        // none for) refuses the save, which then writes nothing.
        const std::string again = Folder() + "/again.bk";
        std::remove(again.c_str());
        CStringArray back, twice;
        if (!model.WriteBkLines(Wide(again), lines)) {
            if (std::ifstream(again).good()) std::abort();
            return 0;
        }
        if (!model.ReadBkLines(Wide(again), back) || back.GetSize() != lines.GetSize() ||
            !model.WriteBkLines(Wide(again), back) || !model.ReadBkLines(Wide(again), twice) ||
            twice.GetSize() != back.GetSize())
            std::abort();
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            if (back[i] != lines[i] || twice[i] != back[i]) std::abort();
    }
    return 0;
}
