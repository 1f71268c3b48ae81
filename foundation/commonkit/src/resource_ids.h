// Ids of commonkit's own resources (its string table is registered in
// startup.cpp).
#pragma once
#pragma GCC visibility push(default)

#define IDS_KV_MSGBOX_CAPTION 1

#pragma GCC visibility pop
