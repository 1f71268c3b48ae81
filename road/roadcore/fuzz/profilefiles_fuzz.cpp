// The profile data files: the design grade file (.bgs), the ground line file
// (.bgz), the reference point file (.rfd, text or the older binary form) and
// the zigzag gutter result file (.jg). Any bytes read without a crash or leak;
// a refused reference point or gutter file leaves the caller's data as it
// was; what a grade or ground file reads is written and reads back with as
// many points; an accepted gutter is written and reads back with as many
// segments and offset entries.
#include "alignfuzz.h"
#include "fuzzseeds.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/gutterfile.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadcore/sectiondata/rfdfile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("grade.bgs", "K1000 100 0\r\n(K1100) 102.5 2000\r\n1200 99\r\n");
    fuzzseeds::Write("ground.bgz", "HINTCAD\r\n1000 10\r\n1020 11 12\r\n1040 12\r\n");
    fuzzseeds::Write("points.rfd", "VORL80&LBL\r\n1000.000 10.000 \xC7\xC5 \xCC\xA8\r\n1100.000 11.000\r\n");
    fuzzseeds::Write("gutter.jg", "VORL71&g&1\r\n\xB7\xD6\xB6\xCE\xC6\xF0\xCA\xBC\r\n0.000000 1.000000 "
                                  "\xD3\xEA\xCB\xAE\xBF\xDA\r\n\xB7\xD6\xB6\xCE\xBD\xE1\xCA\xF8\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = alignfuzz::Folder();
    {
        const std::string input = alignfuzz::Input("in.bgs", data, size);
        ZDM::CZdmSjgFile line;
        if (line.Read(alignfuzz::Wide(input), nullptr) &&
            line.Save(alignfuzz::Wide(folder + "/out.bgs"), nullptr)) {
            ZDM::CZdmSjgFile back;
            if (!back.Read(alignfuzz::Wide(folder + "/out.bgs"), nullptr)) std::abort();
            if (back.gradePoints.GetSize() != line.gradePoints.GetSize()) std::abort();
        }
    }
    {
        const std::string input = alignfuzz::Input("in.bgz", data, size);
        ZDM::CZdmZrgFile ground;
        if (ground.Read(alignfuzz::Wide(input), nullptr) && ground.groundPoints.GetSize() > 0 &&
            ground.Save(alignfuzz::Wide(folder + "/out.bgz"), nullptr)) {
            ZDM::CZdmZrgFile back;
            if (!back.Read(alignfuzz::Wide(folder + "/out.bgz"), nullptr)) std::abort();
            if (back.groundPoints.GetSize() != ground.groundPoints.GetSize()) std::abort();
        }
    }
    {
        const std::string input = alignfuzz::Input("in.rfd", data, size);
        ZDM::CRfdDataArray points;
        points.Add(ZDM::CRfdData(-12345, 0, L"mark"));
        if (!ZDM::ZdmGetRfd(alignfuzz::Wide(input), points, nullptr)) {
            if (points.GetSize() != 1 || points[0].stake != -12345) std::abort();
        } else {
            ZDM::ZdmSaveRfd(alignfuzz::Wide(folder + "/out.rfd"), points, nullptr);
        }
    }
    {
        const std::string input = alignfuzz::Input("in.jg", data, size);
        ZDM::CZZCData gutter;
        gutter.name = L"mark";
        CString message;
        if (!gutter.ReadFile(alignfuzz::Wide(input), message)) {
            if (gutter.name != L"mark" || !gutter.segments.empty() || message.IsEmpty()) std::abort();
        } else {
            if (!gutter.SaveToFile(alignfuzz::Wide(folder + "/out.jg"))) std::abort();
            ZDM::CZZCData back;
            if (!back.ReadFile(alignfuzz::Wide(folder + "/out.jg"), message)) std::abort();
            if (back.segments.size() != gutter.segments.size() ||
                back.offsets.size() != gutter.offsets.size())
                std::abort();
        }
    }
    return 0;
}
