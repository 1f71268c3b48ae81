// The 16 by 16 icons of the border palette's buttons, as icon file data.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <vector>

namespace setupdesk::borders {

// The icon resource numbers of the buttons "添加图框样式", "删除图框样式",
// "预览", "修改图框样式" and "置为当前".
enum : UINT {
    kIconAdd = 301,
    kIconDelete = 302,
    kIconPreview = 303,
    kIconModify = 304,
    kIconSetCurrent = 305,
};

// The .ico data (one 16 by 16 image, 32 bits a pixel) of icon `id`; empty
// for a number that is none of the above.
std::vector<BYTE> BorderButtonIcon(UINT id);

} // namespace setupdesk::borders

#pragma GCC visibility pop
