// WebFetcher: the request and its reply live in the page (Module.fizzaroFetched, by number) until
// the game takes the reply.
#include "platform/net/web_fetch.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, fizzaro_fetch_start, (int id, const char* url, const char* bearer, const char* body), {
    var headers = {'Content-Type': 'application/json'};
    var token = UTF8ToString(bearer);
    if (token) headers['Authorization'] = 'Bearer ' + token;
    Module.fizzaroFetched = Module.fizzaroFetched || {};
    var done = function (status, text) { Module.fizzaroFetched[id] = {status: status, body: String(text).slice(0, 65536)}; };
    var ctl = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var timer = ctl ? setTimeout(function () { ctl.abort(); }, 10000) : 0;
    try {
        fetch(UTF8ToString(url), {method: 'POST', headers: headers, body: UTF8ToString(body), signal: ctl ? ctl.signal : undefined})
            .then(function (r) { return r.text().then(function (t) { clearTimeout(timer); done(r.status, t); }); })
            .catch(function (e) { clearTimeout(timer); done(0, e); });
    } catch (e) {
        done(0, e);
    }
});

// The reply's status once it came (0: none could be had), -1 while it is on its way.
EM_JS(int, fizzaro_fetch_status, (int id), {
    var f = Module.fizzaroFetched && Module.fizzaroFetched[id];
    return f ? f.status : -1;
});

// The reply's body in UTF-8, its length first; then the page forgets the reply.
EM_JS(int, fizzaro_fetch_length, (int id), { return lengthBytesUTF8(Module.fizzaroFetched[id].body); });
EM_JS(void, fizzaro_fetch_take, (int id, char* out, int room), {
    stringToUTF8(Module.fizzaroFetched[id].body, out, room);
    delete Module.fizzaroFetched[id];
});
// clang-format on

void WebFetcher::start(const std::string& url, const std::string& bearer, const std::string& json_body) {
    id_ = next_++;
    fizzaro_fetch_start(id_, url.c_str(), bearer.c_str(), json_body.c_str());
}

bool WebFetcher::poll(HttpTransport::Reply& reply) {
    if (id_ == 0) return false;
    const int status = fizzaro_fetch_status(id_);
    if (status < 0) return false;
    std::string body(static_cast<std::size_t>(fizzaro_fetch_length(id_)) + 1, '\0');
    fizzaro_fetch_take(id_, body.data(), static_cast<int>(body.size()));
    body.resize(body.size() - 1);
    id_ = 0;
    reply.status = status;
    if (status == 0)
        reply.error = std::move(body);
    else
        reply.body = std::move(body);
    return true;
}
