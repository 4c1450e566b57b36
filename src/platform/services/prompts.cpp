// DesktopPrompts: the prompt queue, scripted answers and the keyboard box.
#include "platform/services/prompts.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/gfx/renderer.h"

// Trims white space at both ends and skips one leading plus, which std::from_chars does not
// accept. The rest must be a number to its last character: " +2.5 " gives 2.5, while "2.5x" and an
// empty text give false and leave `out` as it was.
bool parse_number(const std::string& text, double& out) {
    std::size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    if (a < b && text[a] == '+') ++a;
    if (a == b) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data() + a, text.data() + b, v);
    // from_chars also reads "inf" and "nan", hence the isfinite test.
    if (ec != std::errc{} || end != text.data() + b || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Ids start at 1, each the entry's index plus one. The queue holds indices, not pointers, because
// history_ may move its entries as it grows.
int DesktopPrompts::ask(const std::string& title, bool number, std::string initial) {
    Asked a;
    a.id = static_cast<int>(history_.size()) + 1;
    a.title = title;
    a.number = number;
    a.text = std::move(initial);
    a.selected = !a.text.empty();  // as a phone's box opens: typing replaces what stands there
    history_.push_back(std::move(a));
    queue_.push_back(history_.size() - 1);
    return history_.back().id;
}

int DesktopPrompts::ask_text(const std::string& title, const std::string& initial) {
    return ask(title, false, initial);
}

int DesktopPrompts::ask_number(const std::string& title, double initial) {
    char buf[32];
    // to_chars writes the shortest text that reads back as the same value (5.0 gives "5") and no
    // terminating zero, so the string is built up to `end`.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, initial);
    return ask(title, true, ec == std::errc{} ? std::string(buf, end) : "0");
}

// Hands each answer over once: the id leaves ready_, so a second call with it returns false. The
// entry itself stays in history_. Until an answer is ready, `text` and `ok` are left alone.
bool DesktopPrompts::answer(int id, std::string& text, bool& ok) {
    const auto it = ready_.find(id);
    if (it == ready_.end()) return false;
    const Asked& a = history_[it->second];
    text = a.text;
    ok = a.ok;
    ready_.erase(it);
    return true;
}

// Closes the oldest prompt, so queue_ must not be empty. A cancelled prompt loses its text.
void DesktopPrompts::finish(bool ok) {
    Asked& a = history_[queue_.front()];
    double v = 0;
    // NOTE: a number prompt whose entry is not a number counts as cancelled.
    if (ok && a.number && !parse_number(a.text, v)) ok = false;
    a.answered = true;
    a.ok = ok;
    if (!ok) a.text.clear();
    ready_[a.id] = queue_.front();
    queue_.pop_front();
}

void DesktopPrompts::update(InputState& in) {
    if (scripted_) {
        // One update settles every waiting prompt, oldest first.
        while (!queue_.empty()) {
            const bool got = !answers_.empty();
            history_[queue_.front()].text = got ? answers_.front() : std::string();
            if (got) answers_.pop_front();
            finish(got);
        }
        return;
    }
    if (queue_.empty()) return;
    edit(in);
    // Modal: the frame's presses, keys and text belong to the box.
    for (auto& p : in.pointer) p.pressed = p.released = false;
    // Cleared even when edit() has just closed the box, so the Return that confirms it does not
    // reach the game as well.
    in.key_pressed.fill(false);
    in.text.clear();
}

void DesktopPrompts::edit(InputState& in) {
    Asked& a = history_[queue_.front()];
    // Typed text goes in before the keys are looked at, so characters arriving in the same frame
    // as Return are part of the answer.
    for (char c : in.text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) continue;
        // Filters characters, not their order: "1-2" can be typed, and finish() then cancels it.
        if (a.number && !(std::isdigit(u) || c == '.' || c == '-' || c == 'e' || c == 'E')) continue;
        // Reached only by an accepted character, so a letter typed into a number prompt leaves the
        // selected text standing.
        if (a.selected) a.text.clear(), a.selected = false;
        // The limit stops typing only; a longer initial text is kept whole.
        if (a.text.size() < 64) a.text.push_back(c);
    }
    if (in.pressed(Key::Backspace) && a.selected)
        a.text.clear(), a.selected = false;
    else if (in.pressed(Key::Backspace) && !a.text.empty())
        a.text.pop_back();
    if (in.pressed(Key::Return))
        finish(true);
    else if (in.pressed(Key::Escape))
        finish(false);
}

void DesktopPrompts::draw(Renderer& gfx, const Font* font) const {
    const Asked* a = showing();
    if (!a || scripted_) return;
    const double w = gfx.screen_width(), h = gfx.screen_height();
    gfx.draw_rectangle(0, 0, w, h, c_black, 0.6);
    gfx.draw_rectangle(w * 0.08, h * 0.38, w * 0.92, h * 0.62, 0x202020, 0.95);
    gfx.draw_rectangle(w * 0.12, h * 0.50, w * 0.88, h * 0.56, c_white, 1);
    if (!font || font->glyphs.empty()) return;
    // The sprite fonts hold capitals only; lower-case entry is shown in capitals.
    auto shown = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const double scale = (h * 0.03) / (font->line_height > 0 ? font->line_height : 1);
    gfx.draw_text(*font, w / 2, h * 0.44, shown(a->title), scale, scale, 0, c_white, 1, HAlign::centre, VAlign::middle);
    const std::string entry = shown(a->text);
    if (a->selected) {  // white on the selection's band, the cursor after it
        const double tw = gfx.text_width(*font, entry) * scale;
        gfx.draw_rectangle(w * 0.14 - 2, h * 0.505, w * 0.14 + tw + 2, h * 0.555, 0x3A7BD5, 1);
        gfx.draw_text(*font, w * 0.14, h * 0.53, entry, scale, scale, 0, c_white, 1, HAlign::left, VAlign::middle);
        gfx.draw_text(*font, w * 0.14 + tw, h * 0.53, "_", scale, scale, 0, c_black, 1, HAlign::left, VAlign::middle);
    } else {
        gfx.draw_text(*font, w * 0.14, h * 0.53, entry + "_", scale, scale, 0, c_black, 1, HAlign::left,
                      VAlign::middle);
    }
    gfx.draw_text(*font, w / 2, h * 0.59, "RETURN: OK   ESC: CANCEL", scale * 0.7, scale * 0.7, 0, c_white, 1,
                  HAlign::centre, VAlign::middle);
}
