// The picture of a proxy entity made when its class left the class
// dictionary: what the entity drew then. The drawing-output library
// (platform/gi) records it through the hook it registers when it loads, and
// draws it for the proxy.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

#include <string>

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

// The proxy graphics a drawing file keeps with an entity of the suite's own
// classes (groups 92 and 310 of its entity data): what the entity draws, in
// the binary form other programs draw in its place when they do not know its
// class. The drawing-output library (platform/gi) registers the hook that
// makes them; without it, or when it gives false, the file holds none.
using AcDbProxyGraphicsHook = bool (*)(AcDbEntity* entity, std::string& graphics);
void acdbSetProxyGraphicsHook(AcDbProxyGraphicsHook hook);
// The entity's proxy graphics through the hook; false when there are none.
bool acdbProxyGraphics(AcDbEntity* entity, std::string& graphics);

#pragma GCC visibility pop
