// InlineText: a string of at most N characters kept inside its owner, for an entity's caption. It
// is made and dropped with the entity's pooled block, so a caption shown every few seconds in a
// frenzy never touches the heap. Text past N characters is cut off.
#pragma once
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

template <std::size_t N>
class InlineText {
  public:
    InlineText() = default;
    InlineText(std::string_view s) { *this = s; }  // NOLINT: reads like the string it stands for
    InlineText& operator=(std::string_view s) {
        size_ = s.copy(data_.data(), N);
        return *this;
    }
    InlineText& operator+=(char c) {
        if (size_ < N) data_[size_++] = c;
        return *this;
    }
    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](std::size_t i) const { return data_[i]; }

    std::string_view view() const { return {data_.data(), size_}; }
    operator std::string_view() const { return view(); }          // NOLINT
    operator std::string() const { return std::string(view()); }  // NOLINT
    friend bool operator==(const InlineText& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const InlineText& t) { return out << t.view(); }

  private:
    std::array<char, N> data_{};
    std::size_t size_ = 0;
};
