// WebFetcher: HttpFetcher over the browser's fetch(), for the page. The page has one thread, so a
// request is started and its reply looked for once a frame (NetLeaderboard::pump). 10 s a request;
// replies are cut at 64 KiB. A service on another origin than the page must allow it (CORS).
#pragma once
#include "platform/services/net_leaderboard.h"

class WebFetcher final : public HttpFetcher {
  public:
    void start(const std::string& url, const std::string& bearer, const std::string& json_body) override;
    bool poll(HttpTransport::Reply& reply) override;

  private:
    int id_ = 0;  // the request under way (0: none); each one gets a new number
    int next_ = 1;
};
