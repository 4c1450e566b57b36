// Scene: entity lists by kind, the phases of a frame, creation and destruction mid-phase.
#include "core/scene.h"

#include <algorithm>

#include "platform/assets/path.h"
#include "platform/gfx/renderer.h"

void Entity::path_start(const Path& p, double speed, bool restart) {
    path = &p;
    path_position = 0;
    path_speed = speed;
    path_restart = restart;
    auto [px, py] = p.point_at(0);
    x = px;
    y = py;
}

Scene::Scene(RoomId id, Game& g, int w, int h) : width(w), height(h), id_(id), game_(&g) {
    for (auto& l : lists_) l.reserve(16);
    for (auto& pool : pools_) pool.reserve(16);
    depth_order_.reserve(512);
    graveyard_.reserve(128);
}

Scene::~Scene() {
    // NOTE: by index, and round after round: a destroy() may make new entities (an effect left
    // behind), which are created and then destroyed with the rest.
    for (bool any = true; any;) {
        any = false;
        for (auto& list : lists_)
            for (std::size_t i = 0; i < list.size(); ++i)
                if (Entity* e = list[i]; e->alive_) {
                    e->alive_ = false;
                    e->destroy(*game_);
                    any = true;
                }
    }
    for (auto& list : lists_)
        for (Entity* e : list) release(e);
    for (Entity* e : graveyard_) release(e);
    for (auto& pool : pools_)
        for (void* block : pool) free_block(block);
}

// NOTE: each block carries its size just before the entity, so that a kind's pool only ever hands
// out blocks of the size asked for (tests give one kind to several classes).
namespace {
constexpr std::size_t kBlockHeader = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
std::size_t& block_size(void* entity) {
    return *reinterpret_cast<std::size_t*>(static_cast<char*>(entity) - kBlockHeader);
}
}  // namespace

void* Scene::acquire(Kind k, std::size_t size) {
    auto& pool = pools_[idx(k)];
    // NOTE: a kind out of blocks gets as many more as it has entities (eight at least), so a
    // kind climbing to its peak allocates in a handful of frames and a steady frenzy in none.
    grow_pool(k, size, std::max<std::size_t>(8, lists_[idx(k)].size()));
    if (block_size(pool.back()) == size) {
        void* block = pool.back();
        pool.pop_back();
        return block;
    }
    void* entity = static_cast<char*>(::operator new(size + kBlockHeader)) + kBlockHeader;
    block_size(entity) = size;
    return entity;
}

void Scene::grow_pool(Kind k, std::size_t size, std::size_t more) {
    auto& pool = pools_[idx(k)];
    if (!pool.empty()) return;
    pool.reserve(lists_[idx(k)].size() + more);
    for (std::size_t i = 0; i < more; ++i) {
        void* block = static_cast<char*>(::operator new(size + kBlockHeader)) + kBlockHeader;
        block_size(block) = size;
        pool.push_back(block);
    }
}

void Scene::release(Entity* e) {
    auto& pool = pools_[idx(e->kind_)];
    const std::size_t size = block_size(e);
    e->~Entity();
    if (!pool.empty() && block_size(pool.back()) != size) {
        free_block(e);
        return;
    }
    pool.push_back(e);
}

void Scene::free_block(void* entity) {
    ::operator delete(static_cast<char*>(entity) - kBlockHeader);
}

void Scene::adopt(Entity* e, Kind k) {
    e->kind_ = k;
    e->serial_ = serial_++;
    e->born_phase_ = in_phase_ ? phase_ : 0;  // made between frames: runs in the first phase
    lists_[idx(k)].push_back(e);
    depth_fresh_ = false;  // the next draw phase sorts it in
}

void Scene::destroy(Entity& e) {
    if (!e.alive_) return;
    e.alive_ = false;
    e.destroy(*game_);
}

int Scene::count_kind(Kind k) const {
    int n = 0;
    for (const Entity* e : lists_[idx(k)]) n += e->alive_ ? 1 : 0;
    return n;
}

int Scene::count_all() const {
    int n = 0;
    for (std::size_t k = 0; k < kKindCount; ++k) n += count_kind(static_cast<Kind>(k));
    return n;
}

// Runs fn on every live entity that was not made during this phase, kind by kind.
template <class Fn>
void Scene::by_kind(Fn&& fn) {
    const unsigned phase = phase_;
    in_phase_ = true;
    for (auto& list : lists_)
        for (std::size_t i = 0; i < list.size(); ++i) {
            Entity* e = list[i];
            if (e->alive_ && e->born_phase_ != phase) fn(*e);
        }
    in_phase_ = false;
    ++phase_;
}

// Runs fn on every live entity in draw order: largest depth first, then creation order.
// NOTE: the order sorted for the draw phase serves the overlay phases too; it is sorted again only
// when an entity was made since or a depth changed (the check is one pass, the sort is not).
template <class Fn>
void Scene::by_depth(Fn&& fn) {
    const auto before = [](const Entity* a, const Entity* b) {
        return a->depth != b->depth ? a->depth > b->depth : a->serial_ < b->serial_;
    };
    if (!depth_fresh_ || !std::is_sorted(depth_order_.begin(), depth_order_.end(), before)) {
        depth_order_.clear();
        for (auto& list : lists_)
            for (Entity* e : list)
                if (e->alive_) depth_order_.push_back(e);
        std::sort(depth_order_.begin(), depth_order_.end(), before);
        depth_fresh_ = true;
        ++depth_sorts_;
    }
    const unsigned phase = phase_;
    in_phase_ = true;
    for (Entity* e : depth_order_)
        if (e->alive_ && e->born_phase_ != phase) fn(*e);
    in_phase_ = false;
    ++phase_;
}

void Scene::run_begin_update() {
    by_kind([this](Entity& e) { e.begin_update(*game_); });
}

void Scene::run_alarms() {
    by_kind([this](Entity& e) {
        for (int i = 0; i < static_cast<int>(e.alarm_frames.size()) && e.alive_; ++i) {
            int& a = e.alarm_frames[i];
            if (a < 0) continue;
            if (--a == 0) {
                a = -1;
                e.alarm(*game_, i);
            }
        }
    });
}

void Scene::run_update() {
    by_kind([this](Entity& e) { e.update(*game_); });
}

void Scene::run_paths() {
    by_kind([](Entity& e) {
        if (!e.path) return;
        const double len = e.path->length;
        if (len > 0) e.path_position += e.path_speed / len;
        if (e.path_position >= 1) {
            if (e.path_restart) {
                e.path_position -= static_cast<long>(e.path_position);
            } else {
                e.path_position = 1;
                e.path = nullptr;
            }
        } else if (e.path_position < 0) {
            e.path_position = e.path_restart ? e.path_position + 1 : 0;
        }
        const Path* p = e.path ? e.path : nullptr;
        if (p) {
            auto [px, py] = p->point_at(e.path_position);
            e.x = px;
            e.y = py;
        }
    });
}

void Scene::run_draw() {
    by_depth([this](Entity& e) { e.draw(*game_); });
}

void Scene::run_overlay() {
    by_depth([this](Entity& e) { e.overlay_begin(*game_); });
    by_depth([this](Entity& e) { e.overlay(*game_); });
    by_depth([this](Entity& e) { e.overlay_end(*game_); });
}

void Scene::end_frame() {
    // Compacted in place (the survivors keep their order); the lists and the graveyard keep their
    // capacity, so a frame where things die allocates nothing.
    for (auto& list : lists_) {
        std::size_t kept = 0;
        for (Entity* e : list) {
            if (e->alive_)
                list[kept++] = e;
            else
                graveyard_.push_back(e);
        }
        list.resize(kept);
    }
    for (Entity* e : graveyard_) release(e);
    graveyard_.clear();
    depth_order_.clear();
    depth_fresh_ = false;
    ++frame_;
}

void Scene::begin_world_pass(Renderer& gfx) {
    gfx.begin_world(clear_colour);
}
void Scene::begin_overlay_pass(Renderer& gfx) {
    gfx.begin_overlay();
}
void Scene::end_frame_pass(Renderer& gfx) {
    gfx.end_frame();
}
