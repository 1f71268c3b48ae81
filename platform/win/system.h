// The Windows services of this half of platform/win in one include: kernel
// handles and waits, events and mappings, processes and shell execution,
// threads, files on handles, headless windows, their classes and messages, timers, the
// clipboard, memory blocks, time and debug output.
#pragma once
#pragma GCC visibility push(default)

#include "base/winconst.h"
#include "win/clipboard.h"
#include "win/cursor.h"
#include "win/debugout.h"
#include "win/fileio.h"
#include "win/handle.h"
#include "win/input.h"
#include "win/mapping.h"
#include "win/memory.h"
#include "win/process.h"
#include "win/screen.h"
#include "win/sync.h"
#include "win/thread.h"
#include "win/time.h"
#include "win/window.h"
#include "win/windowclass.h"

#pragma GCC visibility pop
