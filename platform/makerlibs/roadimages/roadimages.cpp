// roadimages: the maker's resource library of the road product, which the
// project module finds on the host's search path ("roadimages.dll") and
// loads for its templates and icons. It holds no code, only resources:
// - "IDR_PROJECT_TEMPLATE" (type "XML"): a new project file, in the ANSI
//   code page, with "$(ProjectName)" where the project's name goes and one
//   folder for drawings, broken chains and each kind of road data file;
// - "IDR_STKCD_MDB" (type "MDB"): the empty stake-code database
//   (kv_stkcd.sql, built with the library);
// - the icons "IDI_PROJECT", "IDI_FOLDER", "IDI_CURRENT" and "IDI_STAKE" of
//   the project pane (16 by 16).
#include "base/codepage.h"
#include "base/resources.h"

#include <cstddef>
#include <string>
#include <vector>

extern const unsigned char kEmptyStakeDatabase[];
extern const std::size_t kEmptyStakeDatabaseSize;

namespace {

const wchar_t* const kProjectTemplate =
    L"<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
    L"<TarvelProject ProjectType=\"KvVorl\" Version=\"9.00\" Name=\"$(ProjectName)\">\r\n"
    L"<Files>\r\n"
    L"<Filter Name=\"图纸\" Filter=\"*.dwg\"/>\r\n"
    L"<Filter Name=\"断链文件\" Filter=\"*.dl\"/>\r\n"
    L"<Filter Name=\"Tarvel交点文件\" Filter=\"*.tjd\"/>\r\n"
    L"<Filter Name=\"桩号列表文件\" Filter=\"*.sl\"/>\r\n"
    L"<Filter Name=\"纵断面自然标高文件\" Filter=\"*.bgz\"/>\r\n"
    L"<Filter Name=\"纵断综合数据定义文件\" Filter=\"*.ZdData\"/>\r\n"
    L"<Filter Name=\"纵断面设计标高文件\" Filter=\"*.bgs\"/>\r\n"
    L"<Filter Name=\"拉坡参考点文件\" Filter=\"*.rfd\"/>\r\n"
    L"<Filter Name=\"纵断面绘制文件\" Filter=\"*.zdm\"/>\r\n"
    L"<Filter Name=\"横断面文件\" Filter=\"*.hdm\"/>\r\n"
    L"<Filter Name=\"横断面自然标高文件\" Filter=\"*.bghn\"/>\r\n"
    L"<Filter Name=\"超高文件\" Filter=\"*.cg\"/>\r\n"
    L"<Filter Name=\"加宽文件\" Filter=\"*.jk\"/>\r\n"
    L"<Filter Name=\"超高图文件\" Filter=\"*.cgt\"/>\r\n"
    L"<Filter Name=\"挡土墙定义文件\" Filter=\"*.dtq\"/>\r\n"
    L"<Filter Name=\"挡土墙立面结果文件\" Filter=\"*.dtqLM\"/>\r\n"
    L"<Filter Name=\"征地线文件\" Filter=\"*.zdmj\"/>\r\n"
    L"<Filter Name=\"边坡参数文件\" Filter=\"*.spd\"/>\r\n"
    L"<Filter Name=\"换土厚度文件\" Filter=\"*.hthn\"/>\r\n"
    L"<Filter Name=\"左边沟文件\" Filter=\"*.zbg\"/>\r\n"
    L"<Filter Name=\"右边沟文件\" Filter=\"*.ybg\"/>\r\n"
    L"<Filter Name=\"挖台阶文件\" Filter=\"*.wtj\"/>\r\n"
    L"<Filter Name=\"放坡结果文件\" Filter=\"*.hdr\"/>\r\n"
    L"<Filter Name=\"土方结果文件\" Filter=\"*.ewk\"/>\r\n"
    L"<Filter Name=\"标准横断面文件\" Filter=\"*.bdm\"/>\r\n"
    L"</Files>\r\n"
    L"</TarvelProject>\r\n";

std::vector<BYTE> AnsiBytes(const wchar_t* text) {
    const std::string bytes = platform::WideToAnsi(text);
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// An icon group of one 16 by 16 image in 32 bits: the header the platform
// reads the size from (the pixels are not kept).
std::vector<BYTE> SmallIcon() {
    std::vector<BYTE> header(22, 0);
    header[2] = 1; // icons
    header[4] = 1; // one image
    header[6] = 16;
    header[7] = 16;
    header[10] = 1;  // one plane
    header[12] = 32; // bits a pixel
    return header;
}

const platform::ResourceRegistration kResources({
    .binaries =
        {
            {.type = L"XML", .name = L"IDR_PROJECT_TEMPLATE", .bytes = AnsiBytes(kProjectTemplate)},
            {.type = L"MDB",
             .name = L"IDR_STKCD_MDB",
             .data = kEmptyStakeDatabase,
             .size = kEmptyStakeDatabaseSize},
            {.type = RT_GROUP_ICON, .name = L"IDI_PROJECT", .bytes = SmallIcon()},
            {.type = RT_GROUP_ICON, .name = L"IDI_FOLDER", .bytes = SmallIcon()},
            {.type = RT_GROUP_ICON, .name = L"IDI_CURRENT", .bytes = SmallIcon()},
            {.type = RT_GROUP_ICON, .name = L"IDI_STAKE", .bytes = SmallIcon()},
        },
});

} // namespace
