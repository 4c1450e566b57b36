// Recording backend: every call becomes a DrawCommand; draw calls are counted as the GLES batcher
// would issue them. Nothing is rasterised: read_frame gives a black frame, saved PNGs are blank.
#include "platform/gfx/recording/recording_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/png_encode.h"
#include "platform/gfx/text_layout.h"

using Op = DrawCommand::Op;

bool DrawCommand::is_draw() const {
    switch (op) {
        case Op::draw_world_frame:
        case Op::sprite:
        case Op::sprite_part:
        case Op::sprite_tiled:
        case Op::rectangle:
        case Op::circle:
        case Op::triangle_fan:
        case Op::triangles:
        case Op::text:
        case Op::surface:
            return true;
        default:
            return false;
    }
}

RecordingRenderer::RecordingRenderer(int w, int h) : w_(w), h_(h) {
    // The view starts as large as the screen, so tiled sprites can be counted before the first
    // set_view.
    view_.w = w, view_.h = h;
    last_stats_ = {};
}

void RecordingRenderer::set_page_size(int page, int w, int h) {
    page_sizes_[page] = {w, h};
}

void RecordingRenderer::use_pages_of(const Assets& assets) {
    // A page's number is its index in the list, the same number that Frame::page holds.
    for (std::size_t i = 0; i < assets.page_sizes().size(); ++i)
        set_page_size(static_cast<int>(i), assets.page_sizes()[i].w, assets.page_sizes()[i].h);
}

std::string RecordingRenderer::shader_name(ShaderId s) const {
    return s >= 0 && s < static_cast<int>(shader_names_.size()) ? shader_names_[static_cast<std::size_t>(s)] : "";
}

// Appends a command stamped with the state in force now, so callers choose what it shows by
// changing state before or after the call. The reference is good only until the next record, since
// the vector may move its elements when it grows.
DrawCommand& RecordingRenderer::record(Op op) {
    DrawCommand& c = commands_.emplace_back();
    c.op = op;
    c.blend = blend_;
    c.alpha_blend = alpha_blend_;
    c.colour_mask = mask_;
    c.shader = shader_;
    c.shader_name = shader_name(shader_);
    c.target = current_target();
    c.overlay = in_overlay_;
    return c;
}

// Logs the draw and counts it as a batcher would: a new call starts only when there is no open
// batch or some part of the key differs. Two sprites from page 3 in a row make one call and two
// quads; with a different blend for the second they make two calls.
DrawCommand& RecordingRenderer::record_draw(Op op, int texture, long quads) {
    DrawCommand& c = record(op);
    // A copy, so a later set_uniform does not alter what this draw reports.
    if (shader_ >= 0) c.uniforms = uniforms_[static_cast<std::size_t>(shader_)];
    // A draw that yields no quads stays in the log, so tests can find it, but it neither counts
    // nor disturbs the open batch.
    if (quads <= 0) return c;
    const BatchKey key{texture, blend_, shader_, current_target(), alpha_blend_, mask_};
    if (!have_batch_ || !(key == batch_)) ++calls_;
    batch_ = key;
    have_batch_ = true;
    quads_ += static_cast<int>(quads);
    drawn_ = true;
    return c;
}

// ---- frame ----
void RecordingRenderer::begin_world(Colour clear) {
    // Runs before anything is recorded, so the log of the new frame opens with its own
    // begin_world. Pointers handed out by the look-ups for the previous frame die here.
    if (last_frame_only_) commands_.clear();
    calls_ = quads_ = 0;
    break_batch();
    targets_.clear();
    in_overlay_ = false;
    // Remembered for the whole frame, because set_auto_present may be called again before
    // begin_overlay.
    world_direct_ = auto_present_;
    record(Op::begin_world).tint = clear;
}

void RecordingRenderer::begin_overlay() {
    targets_.clear();
    break_batch();
    // Recorded before the flag is set, so the marker itself still has overlay false, and after the
    // targets are dropped, so its target is -1.
    record(Op::begin_overlay);
    in_overlay_ = true;
    // True only if auto-present was off at begin_world and has been turned on since: the world
    // then sits in its own image and needs one more call and quad to reach the screen.
    if (auto_present_ && !world_direct_) {
        ++calls_, ++quads_;  // the world frame copied to the screen with blending off
        break_batch();
    }
}

void RecordingRenderer::end_frame() {
    record(Op::end_frame);
    // The totals are saved before they are zeroed below, so stats() keeps describing this frame
    // while the next is being recorded.
    last_stats_ = {calls_, quads_};
    shown_persistence_ = persistence_;
    // A weight lasts for one frame; one that set_persistence does not renew falls back to 1.
    persistence_ = 1;
    calls_ = quads_ = 0;
    break_batch();
    in_overlay_ = false;
    ++frames_;
}

void RecordingRenderer::draw_world_frame(double x, double y) {
    DrawCommand& c = record_draw(Op::draw_world_frame, BatchKey::tex_world, 1);
    c.x = x, c.y = y;
}

void RecordingRenderer::resize(int w, int h) {
    break_batch();
    // The screen is at least 1 x 1, so resize(0, 0) still gives read_frame one pixel to return.
    w_ = std::max(w, 1), h_ = std::max(h, 1);
    view_.w = w, view_.h = h;
}

bool RecordingRenderer::read_frame(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    // frames_ goes up only in end_frame, so there is nothing to read while the first frame is
    // still being recorded.
    if (frames_ == 0) return false;
    break_batch();
    w = w_, h = h_;
    rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    // Sets each alpha byte to opaque: a 2 x 1 frame reads 0, 0, 0, 255, 0, 0, 0, 255.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

// ---- camera and state ----
void RecordingRenderer::set_view(const View& v) {
    // A batch going into an off-screen image or the overlay is kept open, since the camera does
    // not apply to those spaces.
    if (have_batch_ && batch_.target == -1 && !in_overlay_) break_batch();  // world drawing changes space
    view_ = v;
    DrawCommand& c = record(Op::set_view);
    // The view has no fields of its own in DrawCommand: its size is found in x2 and y2 and its
    // angle in rot.
    c.x = v.x, c.y = v.y, c.x2 = v.w, c.y2 = v.h, c.rot = v.angle;
}

// Does not end the batch by itself. The blend is part of the batch key, so a change costs a call
// only if a draw follows with it; switching to add and back with nothing drawn between costs none.
// The alpha blend switch and the colour mask work the same way.
void RecordingRenderer::set_blend(Blend b) {
    blend_ = b;
    record(Op::set_blend);
}

void RecordingRenderer::set_alpha_blend(bool on) {
    alpha_blend_ = on;
    record(Op::set_alpha_blend);
}

void RecordingRenderer::set_colour_write(bool r, bool g, bool b, bool a) {
    mask_ = colour_mask_bits(r, g, b, a);
    record(Op::set_colour_write);
}

// ---- sprites ----
static bool drawable(const Sprite& spr, double frame) {
    return !spr.placeholder && spr.frame(frame).page >= 0;
}

void RecordingRenderer::draw_sprite(const Sprite& spr, double frame, double x, double y, double xscale, double yscale,
                                    double rot, Colour tint, double alpha) {
    const bool ok = drawable(spr, frame);
    DrawCommand& c = record_draw(Op::sprite, ok ? spr.frame(frame).page : 0, ok ? 1 : 0);
    c.sprite = spr.name, c.frame = frame, c.x = x, c.y = y;
    c.xscale = xscale, c.yscale = yscale, c.rot = rot, c.tint = tint, c.alpha = alpha;
}

void RecordingRenderer::draw_sprite_part(const Sprite& spr, double frame, double left, double top, double w, double h,
                                         double x, double y, double xscale, double yscale, Colour tint, double alpha) {
    const bool ok = drawable(spr, frame) && w > 0 && h > 0;
    DrawCommand& c = record_draw(Op::sprite_part, ok ? spr.frame(frame).page : 0, ok ? 1 : 0);
    c.sprite = spr.name, c.frame = frame, c.x = x, c.y = y, c.xscale = xscale, c.yscale = yscale;
    c.part_left = left, c.part_top = top, c.part_w = w, c.part_h = h, c.tint = tint, c.alpha = alpha;
}

void RecordingRenderer::draw_sprite_tiled(const Sprite& spr, double frame, double x, double y, double xscale,
                                          double yscale, Colour tint, double alpha) {
    long tiles = 0;
    if (drawable(spr, frame)) {
        AreaRect area{0, 0, static_cast<double>(w_), static_cast<double>(h_)};
        if (!targets_.empty())
            area = {0, 0, double(surface_width(targets_.back())), double(surface_height(targets_.back()))};
        else if (!in_overlay_)
            area = view_area(view_);
        const double left = std::min(-spr.xorig * xscale, (spr.w - spr.xorig) * xscale);
        const double top = std::min(-spr.yorig * yscale, (spr.h - spr.yorig) * yscale);
        tiles = tile_range(area, x, y, left, top, std::abs(spr.w * xscale), std::abs(spr.h * yscale)).count();
    }
    DrawCommand& c = record_draw(Op::sprite_tiled, tiles > 0 ? spr.frame(frame).page : 0, tiles);
    c.sprite = spr.name, c.frame = frame, c.x = x, c.y = y;
    c.xscale = xscale, c.yscale = yscale, c.tint = tint, c.alpha = alpha;
}

TexRect RecordingRenderer::sprite_uvs(const Sprite& spr, double frame) const {
    const Frame& f = spr.frame(frame);
    const auto it = page_sizes_.find(f.page);
    // A page whose size was not set is taken as 2048 x 2048: a frame at x = 512 with a width of
    // 256 then spans 0.25 to 0.375. The sizes are doubles, so the divisions keep their fractions.
    const double pw = it == page_sizes_.end() ? 2048 : it->second.first;
    const double ph = it == page_sizes_.end() ? 2048 : it->second.second;
    return {f.x / pw, f.y / ph, (f.x + f.w) / pw, (f.y + f.h) / ph};
}

// ---- shapes ----
void RecordingRenderer::draw_rectangle(double x1, double y1, double x2, double y2, Colour col, double alpha) {
    // Shapes share tex_none as their texture, so rectangles, circles and triangles drawn in a row
    // under the same state fall into one batch.
    DrawCommand& c = record_draw(Op::rectangle, BatchKey::tex_none, 1);
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2, c.tint = col, c.alpha = alpha;
}

void RecordingRenderer::draw_circle(double x, double y, double r, Colour col, double alpha) {
    DrawCommand& c = record_draw(Op::circle, BatchKey::tex_none, 32);  // 64 triangles, two per quad
    c.x = x, c.y = y, c.x2 = r, c.tint = col, c.alpha = alpha;
}

void RecordingRenderer::draw_triangle_fan(std::span<const Point2> pts, Colour col, double alpha) {
    // A fan of n points has n - 2 triangles. The size test comes first because fewer than three
    // points make none, and the subtraction must not go below zero.
    const long tris = pts.size() >= 3 ? static_cast<long>(pts.size()) - 2 : 0;
    // Two triangles share a quad and an odd one takes a quad of its own: five points make three
    // triangles, so (3 + 1) / 2 = 2 quads.
    DrawCommand& c = record_draw(Op::triangle_fan, BatchKey::tex_none, (tris + 1) / 2);
    c.points.assign(pts.begin(), pts.end());
    c.tint = col, c.alpha = alpha;
}

void RecordingRenderer::draw_triangles(std::span<const Point2> pts, Colour col, double alpha) {
    // Independent triangles count one quad each, unlike a fan. Leftover points are not counted, so
    // seven points give two, though the command keeps all seven.
    DrawCommand& c = record_draw(Op::triangles, BatchKey::tex_none, static_cast<long>(pts.size() / 3));
    c.points.assign(pts.begin(), pts.end());
    c.tint = col, c.alpha = alpha;
}

// ---- text ----
void RecordingRenderer::draw_text(const Font& font, double x, double y, std::string_view text, double xscale,
                                  double yscale, double rot, Colour col, double alpha, HAlign h, VAlign v) {
    long glyphs = 0;
    // Counts one quad for each glyph the shared layout code reports, so the total follows its
    // rules for line breaks and characters. A font without a page counts none.
    if (font.page >= 0) text_layout::for_each_glyph(font, text, h, v, [&](const Glyph&, double, double) { ++glyphs; });
    DrawCommand& c = record_draw(Op::text, font.page, glyphs);
    c.sprite = font.name, c.text = std::string(text), c.x = x, c.y = y;
    c.xscale = xscale, c.yscale = yscale, c.rot = rot, c.tint = col, c.alpha = alpha, c.halign = h, c.valign = v;
}

double RecordingRenderer::text_width(const Font& font, std::string_view text) const {
    return text_layout::width(font, text);
}

double RecordingRenderer::text_height(const Font& font, std::string_view text) const {
    return text_layout::height(font, text);
}

// ---- off-screen images ----
// NOTE: like the GPU backend, making, freeing, saving or dropping images ends the batch.
SurfaceId RecordingRenderer::surface_create(int w, int h) {
    break_batch();
    // Sizes are raised to at least 1, so an image that exists has no zero side and can be told
    // from the 0 that surface_width gives for a missing one.
    surfaces_.push_back({std::max(w, 1), std::max(h, 1), true});
    return static_cast<SurfaceId>(surfaces_.size() - 1);
}

bool RecordingRenderer::surface_exists(SurfaceId s) const {
    return s >= 0 && s < static_cast<int>(surfaces_.size()) && surfaces_[static_cast<std::size_t>(s)].alive;
}

void RecordingRenderer::surface_free(SurfaceId s) {
    if (!surface_exists(s)) return;
    break_batch();
    // The slot stays and is only marked dead. New images are appended, so an old id cannot come to
    // mean a different image.
    surfaces_[static_cast<std::size_t>(s)].alive = false;
    std::erase(targets_, s);
}

int RecordingRenderer::surface_width(SurfaceId s) const {
    return surface_exists(s) ? surfaces_[static_cast<std::size_t>(s)].w : 0;
}

int RecordingRenderer::surface_height(SurfaceId s) const {
    return surface_exists(s) ? surfaces_[static_cast<std::size_t>(s)].h : 0;
}

void RecordingRenderer::set_target(SurfaceId s) {
    // Recorded before the push, so the command's target is the one in force outside, while its
    // surface field names the image being entered. An id that does not exist is logged but not
    // pushed.
    record(Op::set_target).surface = s;
    if (surface_exists(s)) targets_.push_back(s);
}

void RecordingRenderer::reset_target() {
    // Popped before recording, so the command shows the target that drawing returns to. With an
    // empty stack the call is still logged and the target stays -1.
    if (!targets_.empty()) targets_.pop_back();
    record(Op::reset_target);
}

void RecordingRenderer::clear_target(Colour col, double alpha) {
    // A clear must keep its place among the draws, so a draw after it cannot join a batch opened
    // before it. It adds nothing to the call or quad counts.
    break_batch();
    DrawCommand& c = record(Op::clear_target);
    c.tint = col, c.alpha = alpha;
}

void RecordingRenderer::draw_surface(SurfaceId s, double x, double y, double xscale, double yscale, double rot,
                                     Colour tint, double alpha) {
    // A freed or unknown image is logged with zero quads, so the draw can be found but costs
    // nothing.
    DrawCommand& c = record_draw(Op::surface, BatchKey::tex_surface(s), surface_exists(s) ? 1 : 0);
    c.surface = s, c.x = x, c.y = y, c.xscale = xscale, c.yscale = yscale, c.rot = rot;
    c.tint = tint, c.alpha = alpha;
}

bool RecordingRenderer::surface_png(SurfaceId s, std::string& png) {
    DrawCommand& c = record(Op::surface_png);
    c.surface = s;
    if (!surface_exists(s)) return false;
    break_batch();
    const int w = surface_width(s), h = surface_height(s);
    const std::vector<std::uint8_t> blank(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    return png_encode(blank.data(), w, h, png);
}

int RecordingRenderer::surfaces_alive() const {
    return static_cast<int>(
        std::count_if(surfaces_.begin(), surfaces_.end(), [](const SurfaceInfo& s) { return s.alive; }));
}

void RecordingRenderer::discard_surfaces() {
    break_batch();
    // Every id handed out so far becomes invalid at once, as the slots remain but are dead. No
    // command is logged for this call.
    for (auto& s : surfaces_) s.alive = false;
    targets_.clear();
}

// ---- shaders ----
ShaderId RecordingRenderer::shader(std::string_view name) {
    for (std::size_t i = 0; i < shader_names_.size(); ++i)
        if (shader_names_[i] == name) return static_cast<ShaderId>(i);
    // The two vectors grow together: a ShaderId indexes both the name and that program's uniform
    // values. Any name gets an id, since nothing is compiled here.
    shader_names_.emplace_back(name);
    uniforms_.emplace_back();
    return static_cast<ShaderId>(shader_names_.size() - 1);
}

void RecordingRenderer::set_shader(ShaderId s) {
    // Set before recording, so the command carries the newly chosen program and its name; an id
    // that was not handed out selects -1.
    shader_ = s >= 0 && s < static_cast<int>(shader_names_.size()) ? s : -1;
    record(Op::set_shader);
}

void RecordingRenderer::set_uniform(std::string_view name, float v) {
    set_uniform(name, std::span<const float>(&v, 1));
}

void RecordingRenderer::set_uniform(std::string_view name, std::span<const float> v) {
    break_batch();
    DrawCommand& c = record(Op::set_uniform);
    c.sprite = std::string(name), c.values.assign(v.begin(), v.end());
    // Values are kept per program and last across frames until set again, and record_draw copies
    // them into each draw made with that program. With no program selected, the call is only
    // logged.
    if (shader_ >= 0) uniforms_[static_cast<std::size_t>(shader_)][std::string(name)] = c.values;
}

void RecordingRenderer::set_sampler(std::string_view name, const Sprite& spr, double frame) {
    break_batch();
    DrawCommand& c = record(Op::set_sampler);
    // The sprite field holds the sampler's name here, and the name of the sprite that supplies the
    // texture goes into text.
    c.sprite = std::string(name), c.text = spr.name, c.frame = frame;
}

void RecordingRenderer::set_sampler(std::string_view name, SurfaceId s) {
    break_batch();
    DrawCommand& c = record(Op::set_sampler);
    c.sprite = std::string(name), c.surface = s;
}

// ---- look-ups ----
std::vector<const DrawCommand*> RecordingRenderer::find(std::string_view name) const {
    std::vector<const DrawCommand*> out;
    // The pointers lead into the log itself, in call order. Recording another command or clearing
    // the log may leave them dangling, so read them before drawing more.
    for (const auto& c : commands_)
        if (c.is_draw() && c.sprite == name) out.push_back(&c);
    return out;
}

std::vector<const DrawCommand*> RecordingRenderer::find(Op op) const {
    std::vector<const DrawCommand*> out;
    for (const auto& c : commands_)
        if (c.op == op) out.push_back(&c);
    return out;
}

// Gives the earliest match in the log, which may span several frames unless only the last one is
// kept.
const DrawCommand* RecordingRenderer::first(std::string_view name) const {
    for (const auto& c : commands_)
        if (c.is_draw() && c.sprite == name) return &c;
    return nullptr;
}

const DrawCommand* RecordingRenderer::last(std::string_view name) const {
    // Walks backwards so the latest draw is met first; &*it turns the reverse iterator into a
    // plain pointer to that command.
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it)
        if (it->is_draw() && it->sprite == name) return &*it;
    return nullptr;
}

std::vector<const DrawCommand*> RecordingRenderer::find_text(std::string_view needle) const {
    std::vector<const DrawCommand*> out;
    // The op is checked because sampler and save commands also use the text field. The match is
    // case-sensitive, and an empty needle matches every text command.
    for (const auto& c : commands_)
        if (c.op == Op::text && c.text.find(needle) != std::string::npos) out.push_back(&c);
    return out;
}
