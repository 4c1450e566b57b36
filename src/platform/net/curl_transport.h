// CurlTransport: HttpTransport over libcurl, for the desktop build. Each post is one blocking
// request with a connect timeout of 3 s and a whole-request timeout of 10 s; an abort ends a
// request that is waiting within a tenth of a second or so. Answers are cut at 64 KiB.
// libcurl and the libraries under it (TLS, Kerberos, LDAP, ...) cost some 5.5 MiB resident, so the
// game does not link it: open() loads it when a leaderboard service is asked for.
#pragma once
#include <memory>
#include <string>

#include "platform/services/net_leaderboard.h"

class CurlTransport final : public HttpTransport {
  public:
    // The runtime library's name as the loader knows it.
    static constexpr const char* kLibrary = "libcurl.so.4";
    // Loads `library` and makes one easy handle; null with the reason in `error` when the library
    // or one of its functions is missing, or libcurl cannot start.
    static std::unique_ptr<CurlTransport> open(std::string& error, const char* library = kLibrary);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    Reply post(const std::string& url, const std::string& bearer, const std::string& json_body,
               const std::atomic<bool>& abort) override;

    struct Api;  // the library's functions this client calls

  private:
    CurlTransport() = default;
    const Api* api_ = nullptr;
    void* curl_ = nullptr;  // one easy handle, reused so that its connection is kept
};
