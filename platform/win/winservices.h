// The Windows services of this half of platform/win in one include: INI
// profiles, the registry, files and folders, the environment, message boxes,
// module resources and dynamic libraries.
#pragma once
#pragma GCC visibility push(default)

#include "base/winconst.h"
#include "win/env.h"
#include "win/files.h"
#include "win/message.h"
#include "win/module.h"
#include "win/msgbox.h"
#include "win/profile.h"
#include "win/registry.h"
#include "win/resource.h"

#pragma GCC visibility pop
