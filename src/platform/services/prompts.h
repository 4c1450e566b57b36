// DesktopPrompts: modal text and number prompts for the desktop build. Headless runs answer them
// from the input script (the next queued answer; none queued cancels the prompt); a windowed run
// shows a box over the frame that takes the keyboard until Return (confirm) or Escape (cancel).
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/services/services.h"

class Renderer;
struct Font;

class DesktopPrompts final : public Prompts {
public:
    struct Asked {
        int id = 0;
        std::string title;
        bool number = false;
        std::string text;  // the entry: the initial text until answered, then the answer
        bool answered = false;
        bool ok = false;
    };

    int ask_text(const std::string& title, const std::string& initial) override;
    int ask_number(const std::string& title, double initial) override;
    bool answer(int id, std::string& text, bool& ok) override;
    bool open() const override { return !queue_.empty(); }

    // Headless: answers come from `src` (the input script); null switches back to the keyboard.
    void set_scripted(InputSource* src) { script_ = src; }
    // Once per frame after input is polled. A scripted prompt is answered at once; a shown prompt
    // takes the frame's keys, text and presses, and the game sees none of them.
    void update(InputState& in);
    // The box of the prompt being shown (keyboard mode), drawn over everything in screen pixels.
    void draw(Renderer& gfx, const Font* font) const;

    const Asked* showing() const { return queue_.empty() ? nullptr : &history_[queue_.front()]; }
    const std::vector<Asked>& history() const { return history_; }  // every prompt asked, in order

private:
    int ask(const std::string& title, bool number, std::string initial);
    void finish(bool ok);
    void edit(InputState& in);

    InputSource* script_ = nullptr;
    std::vector<Asked> history_;       // index = id - 1
    std::deque<std::size_t> queue_;    // unanswered, oldest shown first
    std::map<int, std::size_t> ready_; // answered, not yet collected
};

// Parses a whole text as a finite number; false for anything else.
bool parse_number(const std::string& text, double& out);
