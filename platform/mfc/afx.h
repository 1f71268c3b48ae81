// The platform's application-framework core in one include: strings,
// run-time classes, exceptions, archives, collections, files, times and
// rectangles.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/archive.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/datetime.h"
#include "mfc/exceptions.h"
#include "mfc/file.h"
#include "mfc/object.h"
#include "mfc/rect.h"

#pragma GCC visibility pop
