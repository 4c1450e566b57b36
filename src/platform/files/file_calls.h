// FileCalls: the system calls the file layer makes, behind one small interface, so that a test
// can record them (and their order) while they still reach the real file system. The default
// forwards straight to POSIX.
#pragma once
#include <sys/types.h>

#include <cstddef>

class FileCalls {
  public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);      // ::open
    virtual ssize_t write(int fd, const void* data, std::size_t n);  // ::write
    virtual int fsync(int fd);                                       // ::fsync
    virtual int close(int fd);                                       // ::close
    virtual int rename(const char* from, const char* to);            // ::rename
    virtual int link(const char* from, const char* to);              // ::link
    virtual int unlink(const char* path);                            // ::unlink

    // The POSIX calls, shared by every Files that was given no other.
    static FileCalls& posix();
};
