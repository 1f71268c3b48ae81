// LISP functions of the library whose work drafting does not offer yet:
// each tells so on the command line and returns nil.
#include "lispargs.h"
#include "lisptable.h"

namespace drafting::shell {

namespace {
int NotAvailable() {
    PrintUnavailable();
    acedRetNil();
    return RTNORM;
}
} // namespace

int lsp_kv_selsingleent() {
    return NotAvailable();
}
int lsp_kv_getckddw() {
    return NotAvailable();
}
int lsp_kv_getscreenlbrt() {
    return NotAvailable();
}
int lsp_kv_isptinview() {
    return NotAvailable();
}
int lsp_kv_getpickboxwidth() {
    return NotAvailable();
}
int lsp_kv_gettextrect() {
    return NotAvailable();
}
int lsp_kv_measurespline() {
    return NotAvailable();
}
int lsp_kv_breaktextbkline() {
    return NotAvailable();
}
int lsp_kv_changetextheight() {
    return NotAvailable();
}
int lsp_kv_getssrect() {
    return NotAvailable();
}
int lsp_zm2pt() {
    return NotAvailable();
}
int lsp_set3d() {
    return NotAvailable();
}
int lsp_getlbg() {
    return NotAvailable();
}
int lsp_kvhtmlhelp() {
    return NotAvailable();
}
int lsp_pan2v() {
    return NotAvailable();
}
int lsp_del_ln() {
    return NotAvailable();
}
int lsp_linecd() {
    return NotAvailable();
}
int lsp_appft() {
    return NotAvailable();
}
int lsp_pt_d_px() {
    return NotAvailable();
}
int lsp_mkins() {
    return NotAvailable();
}
int lsp_pxft() {
    return NotAvailable();
}
int lsp_mklinx() {
    return NotAvailable();
}
int lsp_sm() {
    return NotAvailable();
}
int lsp_get1pt() {
    return NotAvailable();
}
int lsp_get_dd() {
    return NotAvailable();
}
int lsp_getlay() {
    return NotAvailable();
}
int lsp_mk3dm() {
    return NotAvailable();
}
int lsp_getmid() {
    return NotAvailable();
}
int lsp_z_p() {
    return NotAvailable();
}
int lsp_beep() {
    return NotAvailable();
}
int lsp_kv_entmakepline() {
    return NotAvailable();
}
int lsp_kv_mktop() {
    return NotAvailable();
}
int lsp_kv_delobjectxdata() {
    return NotAvailable();
}
int lsp_kv_gettextwidth() {
    return NotAvailable();
}
int lsp_kv_blockinfo() {
    return NotAvailable();
}
int lsp_kv_entityname() {
    return NotAvailable();
}
int lsp_kv_getbentityrect() {
    return NotAvailable();
}
int lsp_kv_bpoly() {
    return NotAvailable();
}
int lsp_kv_drag_key() {
    return NotAvailable();
}

} // namespace drafting::shell
