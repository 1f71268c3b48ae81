// Ids of commonkit's own resources (its string table is registered in
// startup.cpp).
#pragma once

#define IDS_KV_MSGBOX_CAPTION 1
