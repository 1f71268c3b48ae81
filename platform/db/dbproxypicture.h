// The picture of a proxy entity made when its class left the class
// dictionary: what the entity drew then. The drawing-output library
// (platform/gi) records it through the hook it registers when it loads, and
// draws it for the proxy.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

class AcGiWorldDraw;

class AcDbProxyPicture {
public:
    virtual ~AcDbProxyPicture() = default;
    virtual void draw(AcGiWorldDraw* mode) const = 0;
};

// Records an entity's picture (new, the caller's; null: nothing drawn). One
// hook; null removes it.
using AcDbProxyPictureHook = AcDbProxyPicture* (*)(AcDbEntity* entity);
void acdbSetProxyPictureHook(AcDbProxyPictureHook hook);
// The picture a proxy entity keeps; null for proxies read from a file.
const AcDbProxyPicture* acdbProxyPicture(const AcDbProxyEntity* proxy);

#pragma GCC visibility pop
