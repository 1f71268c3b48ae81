// Plane geometry on lines, circles and arcs in the XY plane: plain records of
// doubles, implicit lines, intersections, angles on circles, tangent-circle
// solvers, point in polygon by area, 4x4 matrices and readers that fill the
// records from LINE and ARC entities. Results of the host's kind are RTNORM
// (5100) or RTERROR (-5001).
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

// Line record: start, end, unit direction, implicit a*x + b*y + c = 0.
struct linfo {
    double start[3];
    double end[3];
    double dir[3];
    double a, b, c;
};
// Circle record: centre and radius.
struct circ {
    double cen[3];
    double r;
};
// Arc record: a circle with start and end angles (radians, counter-clockwise).
struct atype : circ {
    double sa, ea;
};

int gl_line(linfo* out, const double p1[3], const double p2[3]);
int gl_line_coef(linfo* out, const double p1[3], const double p2[3]);
int gl_intll_coef(double out[3], const linfo* l1, const linfo* l2);
int gl_intlc_pln(double out[2][3], const linfo* l, const circ* c);
int gl_intcc_pln(double out[2][3], const circ* c1, const circ* c2);
void gl_pt_oncirc(double out[3], const circ* c, double angle);
double gl_ang_ptcirc(const double pt[3], const circ* c);
double gl_fixang(double angle);
int gl_ptarc(double start, double end, const double pt[3], const circ* c);
int gl_pt_pq2l2d(double out[3], const double pt[3], const linfo* l);
int ozm_ptseg(const linfo* l, const double pt[3]);

int gl_getline(const ads_name ent, linfo* out, double normal[3]);
int ozm_getarc(const ads_name ent, atype* out, double normal[3]);

int ozm_al_circle(const double p[3], const double q[3], atype arc, linfo line, double centre[3],
                  double onArc[3], double onLine[3], double* radius);
int ozm_al_cen(const double p[3], const double q[3], double r, atype arc, linfo line, double centre[3],
               double onArc[3], double onLine[3]);
int ozm_aa_circle(const double p[3], const double q[3], atype arc1, atype arc2, double centre[3],
                  double onArc1[3], double onArc2[3], double* radius);
int ozm_aa_cen(const double p[3], const double q[3], double r, atype arc1, atype arc2, double centre[3],
               double onArc1[3], double onArc2[3]);

double ozm_js_area(const resbuf* points);
int ozm_if_pin(const double pt[3], const resbuf* points);

void gl_mat_ident(double m[4][4]);
void gl_mat_scal(double out[4][4], double k, double in[4][4]);
void gl_matXmat(double out[4][4], double a[4][4], double b[4][4]);
void gl_mat_trans(double out[4][4], double dx, double dy, double dz);

// Drafting-internal helpers.
void gl_vec_sub(double out[3], const double p[3], const double q[3]);
double gl_vec_len(const double v[3]);
double gl_pt_dist(const double p[3], const double* record);
int gl_pt_wcs2ucs(double out[3], const double p[3], int disp);
int gl_pt_ucs2wcs(double out[3], const double p[3], int disp);
int gl_pt_ocs2ucs(double out[3], const double p[3], const double normal[3], int disp);
int gl_intll_ext(double out[3], const linfo* l1, const linfo* l2);
int gl_pt_mark(const double pt[3]);
// The circle of a bulged segment; 0 when it is straight (zero bulge or chord).
int gl_bulge_circ(circ* out, const double p1[3], const double p2[3], double bulge);

// Polyline vertex and segment lists: module-wide node lists (see
// nodelist.h). A vertex holds the bulge of the segment that starts at it;
// a closed polyline ends with a copy of its first vertex of bulge 9999.0.
// A segment runs from one vertex to the next: direction 0 straight, 1 an
// arc counter-clockwise, -1 clockwise, with the arc's circle.
struct gl_vertex {
    gl_vertex* next;
    double pt[3];
    double bulge;
};
struct gl_segment {
    gl_segment* next;
    int dir;
    linfo line; // start, end and direction (no coefficients)
    circ arc;
};
// Append a POLYLINE's or LWPOLYLINE's vertices (user coordinates) to the
// vertex list: 1, or 0 when the entity is not of that type or memory runs
// out.
int gl_get_pline_vertices(const ads_name ent);
int gl_get_lwpline_vertices(const ads_name ent);
// Appends one segment per pair of consecutive vertices: 1, or 0 when
// memory runs out.
int gl_build_segments();
// Packs to the front those of the n points that lie on the segment's arc
// and returns how many; n <= 0 is returned unchanged.
int gl_arcseg_filter(const gl_segment* seg, double points[][3], int n);
gl_vertex* gl_vertex_list();
gl_segment* gl_segment_list();
// Empties both lists and frees their nodes: 1, or 0 when a node could not
// be unlinked.
int gl_free_lists();

#pragma GCC visibility pop
