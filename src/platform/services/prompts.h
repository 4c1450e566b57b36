// DesktopPrompts: modal text and number prompts for the desktop build. Scripted (headless) runs
// answer each prompt with the next queued answer at the next update, and cancel it when none is
// queued; a windowed run shows a box over the frame that takes the keyboard until Return (confirm)
// or Escape (cancel).
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/services/services.h"

class DesktopPrompts final : public Prompts {
  public:
    struct Asked {
        int id = 0;
        std::string title;
        bool number = false;
        std::string text;       // the entry: the initial text until answered, then the answer
        bool selected = false;  // the initial text is selected: the first key typed replaces it
        bool answered = false;
        bool ok = false;
    };

    int ask_text(const std::string& title, const std::string& initial) override;
    int ask_number(const std::string& title, double initial) override;
    bool answer(int id, std::string& text, bool& ok) override;
    bool open() const override { return !queue_.empty(); }
    void update(InputState& in) override;
    void draw(Renderer& gfx, const Font* font) const override;

    // Scripted: answers come from queue_answer() (the input script's "answer" lines), not the keyboard.
    void set_scripted(bool on) { scripted_ = on; }
    bool scripted() const { return scripted_; }
    void queue_answer(std::string text) { answers_.push_back(std::move(text)); }

    const Asked* showing() const { return queue_.empty() ? nullptr : &history_[queue_.front()]; }
    const std::vector<Asked>& history() const { return history_; }  // every prompt asked, in order

  private:
    int ask(const std::string& title, bool number, std::string initial);
    void finish(bool ok);
    void edit(InputState& in);

    bool scripted_ = false;
    std::deque<std::string> answers_;   // scripted answers not yet used
    std::vector<Asked> history_;        // index = id - 1
    std::deque<std::size_t> queue_;     // unanswered, oldest shown first
    std::map<int, std::size_t> ready_;  // answered, not yet collected
};

// Parses a whole text as a finite number; false for anything else.
bool parse_number(const std::string& text, double& out);
