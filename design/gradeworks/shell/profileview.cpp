// The profile view update the road library's dynamic update calls by name
// (declared in roadcore/frame/modulecalls.h).
#include "roadcore/frame/modulecalls.h"

#include "gradeworks/profilesheet/viewupdate.h"

extern "C" bool _UpdateProfileView(const wchar_t* stakeCode, CDynUpdate* update, int kind) {
    return gradeworks::UpdateProfileView(stakeCode, update, kind);
}
