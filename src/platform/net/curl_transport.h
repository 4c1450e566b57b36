// CurlTransport: HttpTransport over libcurl, for the desktop build. Each post is one blocking
// request with a connect timeout of 3 s and a whole-request timeout of 10 s; an abort ends a
// request that is waiting within a tenth of a second or so. Answers are cut at 64 KiB.
#pragma once
#include "platform/services/net_leaderboard.h"

class CurlTransport final : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    Reply post(const std::string& url, const std::string& bearer, const std::string& json_body,
               const std::atomic<bool>& abort) override;

private:
    void* curl_ = nullptr;  // one easy handle, reused so that its connection is kept
};
