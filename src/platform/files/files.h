// Files: the app's data directory and the few file operations the game needs. Every save goes
// through replace_atomic, so an interrupted save leaves the previous file whole. A file's full
// path and its temporary file's are worked out once per name, so a save repeated every few
// seconds allocates nothing for them.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_calls.h"

class Files {
  public:
    // Creates the directory (and its parents) when it does not exist yet.
    explicit Files(std::string data_dir);

    const std::string& data_dir() const { return dir_; }
    std::string path(std::string_view name) const;  // name inside the data directory

    // The most read() takes in: none of the game's files comes near it, and a huge file put in
    // their place must not take the memory it would need to refuse.
    static constexpr std::size_t kReadCap = 4u << 20;

    bool exists(std::string_view name) const;  // a regular file of that name exists
    // Something other than a regular file (or a link to one) sits at `name`: a directory, a
    // dangling link, a device. Nothing there, or a file, is not in the way.
    bool in_the_way(std::string_view name) const;
    bool remove(std::string_view name);
    // Whole file; none if unreadable, not a regular file (a FIFO is never waited on) or longer than
    // `cap` bytes. read_file takes a full path.
    std::optional<std::string> read(std::string_view name, std::size_t cap = kReadCap) const;
    static std::optional<std::string> read_file(const std::string& path, std::size_t cap = kReadCap);
    // Writes a temporary file beside `name`, flushes it to disk, then renames it over `name`. The
    // temporary file is never made through a link, so nothing is written outside the folder. A file
    // only the player may read (a secret) is made with `mode` 0600.
    bool replace_atomic(std::string_view name, std::string_view contents, mode_t mode = 0644);
    // The same, keeping the file it replaces as "<name>.prev" (a hard link, made under a temporary
    // name and renamed, before the new file's rename), so one good generation survives a later
    // damaged file. Where the old file cannot be linked it is copied; a backup that fails does not
    // fail the save.
    bool replace_keeping_previous(std::string_view name, std::string_view contents);
    static constexpr const char* kPreviousSuffix = ".prev";
    // Appends `text` to `name` (made when missing, never through a link, never anything but a
    // regular file), in one write.
    bool append(std::string_view name, std::string_view text);
    // Moves whatever sits at `name` to "<name>.unreadableN" (the first N free), never deleting it:
    // the name it got, or none with the reason in `why`.
    std::optional<std::string> move_aside(std::string_view name, std::string& why);
    // Clears the temporary file a replace of `name` cut short (by a kill) left behind: a file is
    // removed; anything else (a directory, a link) is moved aside, and its new name returned.
    struct TempCleared {
        std::string aside;  // where something that was no file went
        std::string error;  // why it could not be moved
    };
    TempCleared discard_temp(std::string_view name);
    // Why the last failed write or rename failed ("No space left on device", ...).
    const std::string& last_error() const { return error_; }

    // Text files of one number a line (blank lines and surrounding blanks allowed); parse_numbers
    // reads such a text, none when any line is not a finite number.
    static std::optional<std::vector<double>> parse_numbers(std::string_view text);
    std::optional<std::vector<double>> read_numbers(std::string_view name, std::size_t cap = kReadCap) const;
    bool write_numbers(std::string_view name, const std::vector<double>& values);

    // Where the folder outlives the page only as a copy kept elsewhere (the browser's storage), each
    // replace hands it to `keeper` once the new file is whole; the copy's outcome comes later, through
    // kept(), to the function on_kept set. Without a keeper a replace is durable when it returns.
    void keep_with(std::function<void()> keeper) { keeper_ = std::move(keeper); }
    bool kept_later() const { return static_cast<bool>(keeper_); }
    void on_kept(std::function<void(bool ok, const std::string& why)> outcome) { on_kept_ = std::move(outcome); }
    void kept(bool ok, const std::string& why) const {
        if (on_kept_) on_kept_(ok, why);
    }

    // Makes the next replace_atomic fail after its temporary file is written and flushed but before
    // the rename, as a crash or a full disk would; tests use it to see the old file survive.
    void fail_next_rename() { fail_rename_ = true; }
    // Routes every later system call through `calls` (which must outlive this), e.g. to record them.
    void use_calls(FileCalls& calls) { calls_ = &calls; }

  private:
    // A name's full path and its temporary file's, kept from the first time it is used.
    struct Target {
        std::string name, path, tmp, prev, prev_tmp;
    };
    bool replace(std::string_view name, std::string_view contents, bool keep_previous, mode_t mode = 0644);
    void keep_previous(const Target& to);
    const Target& target(std::string_view name) const;

    std::string dir_;
    mutable std::deque<Target> targets_;  // a deque: a Target's strings never move once made
    FileCalls* calls_ = &FileCalls::posix();
    bool fail_rename_ = false;
    std::string error_;
    std::function<void()> keeper_;
    std::function<void(bool, const std::string&)> on_kept_;
};
