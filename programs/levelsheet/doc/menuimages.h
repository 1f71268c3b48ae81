// The images of a toolbar beside the items of a menu, as the program's menus
// show them: an item whose command has a button on the toolbar gets that
// button's image.
#pragma once
#pragma GCC visibility push(default)

#include "ui/gdi.h"
#include "ui/menu.h"

#include <map>
#include <memory>

namespace levelsheet {

class MenuImages {
public:
    // The buttons of toolbar resource `toolBarId` and their images, cut from
    // the 24-bit bitmap resource of the same id; false when either is
    // missing or the bitmap holds fewer images than the toolbar has buttons.
    bool Load(UINT toolBarId);
    // Gives every item of `menu` and of its sub-menus whose command has an
    // image that image; the number of items given one.
    int Apply(CMenu& menu) const;
    // The image of `command`, null when it has none.
    const CBitmap* Image(UINT command) const;

private:
    std::map<UINT, std::unique_ptr<CBitmap>> m_images;
};

} // namespace levelsheet

#pragma GCC visibility pop
