// What the alignment file fuzz targets share: a scratch folder, the input
// written there as a file, and the interaction record emptied for each input
// (a refused file shows a message box that no one answers).
#pragma once

#include "base/interaction.h"
#include "fuzzscratch.h"
#include "mfc/cstring.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace alignfuzz {

inline const std::string& Folder() {
    static const fuzzscratch::Folder dir("alignfiles_fuzz");
    return dir.Path();
}

inline CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

inline std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The input as the file `name` in the scratch folder; its path.
inline std::string Input(const char* name, const std::uint8_t* data, std::size_t size) {
    platform::Interaction::Instance().Reset();
    const std::string path = Folder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

} // namespace alignfuzz
