/*
 * Builds, owns and draws a tree of scene entities through immediate-mode OpenGL. CDbDatabase holds
 * the top-level entities in the order they were added, each entity holds its components, and both
 * delete what they hold, so deleting a parent takes its subtree with it. AddToEntitySpace and
 * AddComponent run OnCreate, where a polyline makes its lines, a line its outline and fill, and a
 * picture its texture; points, widths and colours belong in place before that. ShowOnScreen then
 * walks the tree through Draw and needs a current GL context.
 */
#include "scene3d/scenedb.h"

#include "glcolor.h"
#include "scene3d/openglutils.h"

#include <algorithm>
#include <limits>

namespace {

void Vertex3(const CGePoint3d& p) {
    glVertex3f(GLfloat(p.x), GLfloat(p.y), GLfloat(p.z));
}

} // namespace

// --- CDbEntity

CDbEntity::~CDbEntity() {
    RemoveAll();
}

bool CDbEntity::OnCreate() {
    return true;
}

bool CDbEntity::IsKindOf(const std::wstring& kind) const {
    return kind == Desc();
}

void CDbEntity::Draw() {
    for (CDbEntity* component : m_components) component->Draw();
}

void CDbEntity::SetColor(COLORREF color) {
    m_color = color;
    // The qualified call goes past CDbLine's override and recurses in this same function, so one
    // call recolours the whole subtree. The override would only store the colour and leave an
    // existing outline and fill as they were.
    for (CDbEntity* component : m_components) component->CDbEntity::SetColor(color);
}

void CDbEntity::SetLayer(const std::wstring& layer) {
    m_layer = layer;
    for (CDbEntity* component : m_components) component->SetLayer(layer);
}

// Takes ownership: the component must come from new and have no other parent, since RemoveAll
// deletes it. OnCreate runs before the component is listed; null is ignored.
void CDbEntity::AddComponent(CDbEntity* component) {
    if (!component) return;
    component->OnCreate();
    m_components.push_back(component);
}

void CDbEntity::RemoveComponent(CDbEntity* component) {
    if (!component) return;
    // Every occurrence of the pointer leaves the list before the single delete, so no dangling
    // copy stays behind. A pointer that is not in the list is left undeleted.
    const auto first = std::remove(m_components.begin(), m_components.end(), component);
    if (first == m_components.end()) return;
    m_components.erase(first, m_components.end());
    delete component;
}

void CDbEntity::RemoveAll() {
    std::vector<CDbEntity*> components;
    // Emptying the member first means that the list is already clear while the destructors run, so
    // none of them can reach a deleted sibling through it.
    components.swap(m_components);
    for (CDbEntity* component : components) delete component;
}

// --- CDbBaseLine, CDbBasePadding, CDbCurve

bool CDbBaseLine::IsKindOf(const std::wstring& kind) const {
    return kind == Desc() || CDbEntity::IsKindOf(kind);
}

void CDbBaseLine::Draw() {
    glBegin(GL_LINES);
    scene3d::GlColor(m_color);
    Vertex3(m_startPoint);
    Vertex3(m_endPoint);
    glColor3f(1, 1, 1);
    glEnd();
}

bool CDbBasePadding::IsKindOf(const std::wstring& kind) const {
    return kind == Desc() || CDbEntity::IsKindOf(kind);
}

void CDbBasePadding::Draw() {
    scene3d::GlColor(m_color);
    glBegin(GL_POLYGON);
    for (const CGePoint3d& p : m_points) Vertex3(p);
    glEnd();
}

bool CDbCurve::OnCreate() {
    CDbEntity::OnCreate();
    return true;
}

bool CDbCurve::IsKindOf(const std::wstring& kind) const {
    return kind == Desc() || CDbEntity::IsKindOf(kind);
}

// --- CDbLine

CDbLine::CDbLine(const CGePoint3d& start, const CGePoint3d& end) {
    m_startPoint = start;
    m_endPoint = end;
}

void CDbLine::SetColor(COLORREF color) {
    // Only stores the colour, for outline and fill alike; components that already exist take it up
    // at the next RefreshData.
    m_color = color;
    m_rectColor = color;
}

void CDbLine::SetRectColor(COLORREF color) {
    m_rectColor = color;
    // OnCreate adds the fill last, so stopping one short recolours the four outline lines alone.
    // Written as i + 1 < size, the test also holds for an empty list, where size - 1 would wrap
    // round.
    for (std::size_t i = 0; i + 1 < m_components.size(); ++i) m_components[i]->CDbEntity::SetColor(color);
}

void CDbLine::SetStartPoint(const CGePoint3d& p) {
    m_startPoint = p;
    RefreshData();
}

void CDbLine::SetEndPoint(const CGePoint3d& p) {
    m_endPoint = p;
    RefreshData();
}

// A, B at the start and C, D at the end, half the width either side. The
// side vector of a line whose ends coincide is zero, so its corners are all
// at that point.
void CDbLine::Corners(CGePoint3d corners[4]) const {
    const CGeVector3d d = m_endPoint - m_startPoint;
    // For a line from (0, 0) to (10, 0) of width 2, h is about (0, -1), so A is (0, 1), B (0, -1),
    // C (10, 1) and D (10, -1).
    const CGeVector3d h = d.PerpVector().Normal() * (m_lineWidth * 0.5);
    corners[0] = m_startPoint - h;
    corners[1] = m_startPoint + h;
    corners[2] = m_endPoint - h;
    corners[3] = m_endPoint + h;
}

bool CDbLine::OnCreate() {
    CDbCurve::OnCreate();
    // A second call must not add a second set, because RefreshData and SetRectColor rely on the
    // positions in the list.
    if (!m_components.empty()) return true;
    CGePoint3d c[4];
    Corners(c);
    const CGePoint3d ends[4][2] = {{c[0], c[1]}, {c[2], c[3]}, {c[0], c[2]}, {c[1], c[3]}};
    CDbBaseLine* outline[4];
    for (int i = 0; i < 4; ++i) {
        outline[i] = new CDbBaseLine;
        outline[i]->SetStartPoint(ends[i][0]);
        outline[i]->SetEndPoint(ends[i][1]);
        outline[i]->CDbEntity::SetColor(m_rectColor);
    }
    auto* fill = new CDbBasePadding;
    // The corners go round the edge as A, C, D, B; taken as A, B, C, D the polygon would cross
    // itself.
    fill->SetExtentPoints({c[0], c[2], c[3], c[1]});
    fill->CDbEntity::SetColor(m_color);
    for (CDbBaseLine* line : outline) AddComponent(line);
    AddComponent(fill);
    return true;
}

void CDbLine::RefreshData() {
    if (m_components.size() < 5) return;
    CGePoint3d c[4];
    Corners(c);
    const CGePoint3d ends[4][2] = {{c[0], c[1]}, {c[2], c[3]}, {c[0], c[2]}, {c[1], c[3]}};
    for (int i = 0; i < 4; ++i) {
        auto* line = dynamic_cast<CDbBaseLine*>(m_components[std::size_t(i)]);
        if (!line) continue;
        line->SetStartPoint(ends[i][0]);
        line->SetEndPoint(ends[i][1]);
        line->CDbEntity::SetColor(m_rectColor);
    }
    if (auto* fill = dynamic_cast<CDbBasePadding*>(m_components[4])) {
        fill->SetExtentPoints({c[0], c[2], c[3], c[1]});
        fill->CDbEntity::SetColor(m_color);
    }
}

bool CDbLine::IsKindOf(const std::wstring& kind) const {
    return kind == Desc() || CDbCurve::IsKindOf(kind);
}

// --- CDbPolyline

void CDbPolyline::SetPoints(const std::vector<CGePoint3d>& points) {
    m_points = points;
    if (m_points.empty()) return;
    m_startPoint = m_points.front();
    m_endPoint = m_points.back();
}

void CDbPolyline::InsetPoint(const CGePoint3d& p) {
    m_points.push_back(p);
    m_endPoint = p;
}

void CDbPolyline::GetPointAt(int index, CGePoint3d& p) const {
    if (index < 0 || std::size_t(index) >= m_points.size()) return;
    p = m_points[std::size_t(index)];
}

bool CDbPolyline::OnCreate() {
    CDbCurve::OnCreate();
    if (!m_components.empty()) return true;
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
        auto* line = new CDbLine(m_points[i], m_points[i + 1]);
        // Colour and width go in before AddComponent, whose call to OnCreate computes the corners
        // and colours the parts from them.
        line->SetColor(m_color);
        line->SetLayer(m_layer);
        line->SetLineWidth(m_lineWidth);
        AddComponent(line);
    }
    return true;
}

bool CDbPolyline::IsKindOf(const std::wstring& kind) const {
    return kind == Desc() || CDbCurve::IsKindOf(kind);
}

// --- CDbPicture

CDbPicture::CDbPicture(const std::wstring& imagePath, const CGePoint3d& position, float width, float height)
    : m_imagePath(imagePath), m_width(width), m_height(height), m_position(position) {}

// The texture goes with the picture, deleted in the context it was made in
// (made current for the moment when another one is).
CDbPicture::~CDbPicture() {
    if (m_texture == 0 || !m_textureContext) return;
    HDC savedDc = nullptr;
    HGLRC savedRc = nullptr;
    COpenGlUtils::GetCurrent(savedDc, savedRc);
    if (savedRc == m_textureContext) {
        glDeleteTextures(1, &m_texture);
        return;
    }
    if (COpenGlUtils::SetCurrent(m_textureDc, m_textureContext)) glDeleteTextures(1, &m_texture);
    COpenGlUtils::SetCurrent(savedRc ? savedDc : nullptr, savedRc);
}

bool CDbPicture::OnCreate() {
    CDbEntity::OnCreate();
    if (!COpenGlUtils::LoadGlTexture(m_imagePath.c_str(), m_texture)) return false;
    // Remembered for the destructor, which may run while another context is current.
    COpenGlUtils::GetCurrent(m_textureDc, m_textureContext);
    return true;
}

void CDbPicture::Draw() {
    const double x = m_position.x, y = m_position.y;
    // The position is the centre: at (10, 5) with width 4 and height 2 the quad spans (8, 4) to
    // (12, 6), at z 0.
    const double w = m_width / 2.0, h = m_height / 2.0;
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glBegin(GL_QUADS);
    // In the default texture environment each texel is multiplied by this colour, so white shows
    // the picture unchanged.
    glColor3f(1, 1, 1);
    glTexCoord2f(0, 0);
    glVertex3f(GLfloat(x - w), GLfloat(y - h), 0);
    glTexCoord2f(1, 0);
    glVertex3f(GLfloat(x + w), GLfloat(y - h), 0);
    glTexCoord2f(1, 1);
    glVertex3f(GLfloat(x + w), GLfloat(y + h), 0);
    glTexCoord2f(0, 1);
    glVertex3f(GLfloat(x - w), GLfloat(y + h), 0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

// --- CDbDatabase

CDbDatabase::~CDbDatabase() {
    ClearDatabase();
}

bool CDbDatabase::AddToEntitySpace(CDbEntity* entity) {
    if (!entity) return false;
    entity->OnCreate();
    m_entities.push_back(entity);
    return true;
}

bool CDbDatabase::RemovEntity(CDbEntity* entity) {
    // The search compares addresses only, so a pointer the database does not hold is neither read
    // nor deleted.
    const auto at = std::find(m_entities.begin(), m_entities.end(), entity);
    if (!entity || at == m_entities.end()) return false;
    m_entities.erase(at);
    delete entity;
    return true;
}

void CDbDatabase::ClearDatabase() {
    std::vector<CDbEntity*> entities;
    entities.swap(m_entities);
    for (CDbEntity* entity : entities) delete entity;
}

// Begin, Next and End share one cursor, so two walks cannot be interleaved. A walk is Begin, then
// Next until it gives null; after End, Next gives null at once.
CDbEntity* CDbDatabase::Begin() {
    if (m_entities.empty()) return nullptr;
    m_cursor = 0;
    return m_entities.front();
}

CDbEntity* CDbDatabase::Next() {
    // The cursor keeps counting past the end; it stops at its largest value
    // rather than wrap round to the first entity.
    if (m_cursor != std::numeric_limits<unsigned>::max()) ++m_cursor;
    return m_cursor < m_entities.size() ? m_entities[m_cursor] : nullptr;
}

CDbEntity* CDbDatabase::End() {
    if (m_entities.empty()) return nullptr;
    m_cursor = unsigned(m_entities.size() - 1);
    return m_entities.back();
}

void CDbDatabase::ShowOnScreen() {
    for (CDbEntity* entity : m_entities) entity->Draw();
}
