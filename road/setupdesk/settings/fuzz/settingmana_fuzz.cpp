// The settings list reader: any bytes read without a crash or leak; a file
// it refuses leaves no groups, every group is kept under its own name with a
// kind of 1 or 2, and every file entry can be judged.
#include "fuzzscratch.h"
#include "fuzzseeds.h"

#include "setupdesk/settings/settingmana.h"

#include "base/pathmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& Folder() {
    static const fuzzscratch::Folder dir("settingmana_fuzz");
    return dir.Path();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzseeds::Write("list.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings>\n"
                                 "  <KVSetting Function=\"a\" Prompt=\"p\" Type=\"1\">\n"
                                 "    <File File=\"Using\\*.xml\" Sub=\"1\"/>\n  </KVSetting>\n"
                                 "  <g><kvsetting Function=\"b\" Type=\"2\"><x File=\"..\\y\" Sub=\"0\"/>"
                                 "<KVSetting Function=\"c\"/></kvsetting></g>\n</Settings>\n");
    fuzzseeds::Write("broken.xml", "<Settings><KVSetting Function=\"a\"><File File=\"x\"");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "/SettingMana.xml";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    setupdesk::FunctionSetMap groups;
    const bool read = setupdesk::ReadSettingManaFile(platform::UnmapPath(path).c_str(), groups);
    if (!read && !groups.empty()) std::abort();
    for (const auto& [name, group] : groups) {
        if (name != group.Function || (group.Type != 1 && group.Type != 2)) std::abort();
        for (const setupdesk::FileUnit& unit : group.Files)
            if (setupdesk::IsSafeSettingEntry(unit.File) &&
                (unit.File.Left(3) == L"..\\" || unit.File == L".."))
                std::abort();
    }
    return 0;
}
