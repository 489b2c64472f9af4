// TerritoryWorld: the one camera — travels of one second between views, exponential follow
// afterwards, spectating a player's duel, picking an island by click, and zoom.

#include <algorithm>
#include <cmath>
#include <limits>

#include "world/render/camera.h"
#include "world/territory_world.h"

namespace {

constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 LOOK_LIFT{0.0f, 2.0f, 0.0f};
// A new goal this close to the camera is taken at once instead of travelled to.
constexpr float SNAP_DISTANCE = 1.5f;
// Every island is seen from the same place whoever asks for it.
constexpr double ISLAND_VIEW_DISTANCE = 36.0;
constexpr double ISLAND_VIEW_HEIGHT = 21.0;
// The zoom multiplies the distance between camera and look point. Four steps in from 1.0 would
// give 0.52 and are held at 0.55.
constexpr double ZOOM_STEP = 0.12, ZOOM_MIN = 0.55, ZOOM_MAX = 2.4;

// Strips one trailing marker, so "p3$clone" and "p3" compare as the same player.
QString without_clone(const QString& id) {
    static const QString CLONE = "$clone";
    return id.endsWith(CLONE) ? id.left(id.size() - CLONE.size()) : id;
}

void aim(Camera* camera, const glm::vec3& look) {
    // With the camera on the look point there is no direction to turn to, so it keeps its old
    // orientation.
    if (glm::length(look - camera->position()) > 1e-4f) camera->look_at(look, UP);
}

}  // namespace

TerritoryWorld::CameraView TerritoryWorld::_island_camera_position(int index, double distance,
                                                                   double height) const {
    // Defaults for an index outside the ring or an island not yet placed: the world's centre, seen
    // from +z.
    glm::vec3 center(0.0f), dir(0.0f, 0.0f, 1.0f);
    if (index >= 0 && index < TERRITORY_COUNT) {
        distance = ISLAND_VIEW_DISTANCE;
        height = ISLAND_VIEW_HEIGHT;
        if (auto it = _territory_center.find(index); it != _territory_center.end()) center = it->second;
        if (auto it = _territory_dir.find(index); it != _territory_dir.end()) dir = it->second;
    }
    // With centre (86, 0, 0) and direction (1, 0, 0) the camera stands at (122, 21, 0) and looks
    // at (86, 2, 0).
    return {center + dir * static_cast<float>(distance) + glm::vec3(0.0f, static_cast<float>(height), 0.0f),
            center + LOOK_LIFT};
}

void TerritoryWorld::_camera_travel(const glm::vec3& pos, const glm::vec3& look) {
    // The goal is stored even when there is no camera.
    _cam_pos = pos;
    _cam_look = look;
    Camera* camera = _camera.get();
    if (!camera) return;
    const glm::vec3 desired = look + (pos - look) * static_cast<float>(_zoom);
    // Starts from where the camera is now, so a travel that interrupts another continues without a
    // jump.
    _travel_from = camera->position();
    _travel_from_look = _look_now;
    // Only the position is compared: a camera already in place turns to a new look point at once,
    // without easing.
    if (glm::length(camera->position() - desired) < SNAP_DISTANCE) {
        _travel_progress = 1.0;
        camera->set_position(desired);
        _look_now = look;
        aim(camera, look);
        return;
    }
    _travel_progress = 0.0;
}

void TerritoryWorld::_camera_step(double delta) {
    Camera* camera = _camera.get();
    if (!camera) return;
    // Worked out anew each frame, so zooming takes effect during a travel as well as after it.
    const glm::vec3 desired = _cam_look + (_cam_pos - _cam_look) * static_cast<float>(_zoom);
    if (_travel_progress < 1.0) {
        _travel_progress = std::min(1.0, _travel_progress + delta / CAM_TRAVEL_SECONDS);
        const double p = _travel_progress;
        // Smoothstep eases both ends of the travel: a quarter of the time covers about 16% of the
        // way, half the time exactly 50%.
        const float s = static_cast<float>(p * p * (3.0 - 2.0 * p));
        const glm::vec3 look = _travel_from_look + (_cam_look - _travel_from_look) * s;
        camera->set_position(_travel_from + (desired - _travel_from) * s);
        _look_now = look;
        aim(camera, look);
        return;
    }
    // The exponential weight makes the follow independent of frame rate: two half-length frames
    // close the same share of the gap as one full frame. At 60 frames a second that is about 6.4%
    // each.
    const float w = static_cast<float>(1.0 - std::exp(-4.0 * delta));
    camera->set_position(camera->position() + (desired - camera->position()) * w);
    _look_now += (_cam_look - _look_now) * w;
    aim(camera, _look_now);
}

void TerritoryWorld::zoom_by(int direction) {
    _zoom = std::clamp(_zoom + ZOOM_STEP * direction, ZOOM_MIN, ZOOM_MAX);
}

void TerritoryWorld::focus_player(const QString& player_id) {
    auto it = _territory_index.find(player_id);
    // An unknown player falls back to island 0.
    const CameraView view = _island_camera_position(it == _territory_index.end() ? 0 : it->second, 30.0, 19.0);
    _camera_travel(view.position, view.look);
}

void TerritoryWorld::spectate_player(const QString& player_id) {
    const QString raw = without_clone(player_id);
    auto home = _territory_index.find(raw);
    // The home island is the answer unless a duel below names another one.
    int index = home == _territory_index.end() ? 0 : home->second;
    // The first duel in staging order that has the player on either side wins, clones included.
    for (const auto& [key, island] : _battlefield) {
        const qsizetype bar = key.indexOf('|');
        // A key without a bar counts as a left side alone.
        const QString left = without_clone(bar < 0 ? key : key.left(bar));
        const QString right = without_clone(bar < 0 ? QString() : key.mid(bar + 1));
        if (left == raw || right == raw) {
            index = island;
            break;
        }
    }
    const CameraView view = _island_camera_position(index, 28.0, 17.0);
    _camera_travel(view.position, view.look);
}

void TerritoryWorld::_winner_view(int index) {
    glm::vec3 center(0.0f), dir(0.0f, 0.0f, 1.0f);
    if (auto c = _territory_center.find(index); c != _territory_center.end()) center = c->second;
    if (auto d = _territory_dir.find(index); d != _territory_dir.end()) dir = d->second;
    // The direction turned a quarter circle on the ground: (0, 0, 1) becomes (-1, 0, 0). Looking 6
    // units that way puts the island's centre right of the middle of the picture.
    const glm::vec3 side(-dir.z, 0.0f, dir.x);
    _camera_travel(center + dir * 16.0f + glm::vec3(0.0f, 9.0f, 0.0f), center + side * 6.0f + glm::vec3(0.0f, 2.2f, 0.0f));
}

glm::vec2 TerritoryWorld::_view_size() const {
    if (view_size_) return view_size_();
    return {1280.0f, 720.0f};
}

Node* TerritoryWorld::_model_of(const QString& id) const {
    for (const auto& [key, model] : _models) {
        // The result is null for an unknown id and also for a listed model whose node is gone.
        if (key == id) return model.get();
    }
    return nullptr;
}

QString TerritoryWorld::_player_at_territory(int index) const {
    // Seating order first: the island's owner while its model lives.
    for (const auto& [id, model] : _models) {
        auto home = _territory_index.find(id);
        if (home != _territory_index.end() && home->second == index && model) return id;
    }
    // With no living owner, the first visible model standing on the island counts, be it a
    // visiting player or a creep.
    for (const auto& [id, model] : _models) {
        Node* node = model.get();
        if (node && node->is_visible_in_tree() && _territory_at(node->global_position()) == index) return id;
    }
    return {};
}

void TerritoryWorld::try_spectate(QPointF screen_pos) {
    Camera* camera = _camera.get();
    if (!camera) return;
    const glm::vec2 size = _view_size();
    const glm::vec2 click(static_cast<float>(screen_pos.x()), static_cast<float>(screen_pos.y()));
    int best = -1;
    float best_distance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < TERRITORY_COUNT; ++i) {
        auto it = _territory_center.find(i);
        // A point behind the camera has no meaningful place on the screen and could otherwise win
        // as the nearest.
        if (it == _territory_center.end() || camera->is_position_behind(it->second)) continue;
        const float d = glm::length(camera->project(it->second + LOOK_LIFT, size) - click);
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    // A click too far from every island is ignored; at 1280×720 the limit is 640 pixels.
    if (best < 0 || best_distance > std::max(size.x, size.y) * 0.5f) return;
    const QString player = _player_at_territory(best);
    // An empty island neither moves the camera nor sends the signal.
    if (player.isEmpty()) return;
    const CameraView view = _island_camera_position(best, 22.0, 12.0);
    _camera_travel(view.position, view.look);
    Q_EMIT spectate_target_changed(player);
}
