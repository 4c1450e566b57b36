// CurlTransport: one libcurl easy handle on the sender's thread, libcurl loaded at run time.
#include "platform/net/curl_transport.h"

#include <curl/curl.h>
#include <dlfcn.h>

namespace {

// Posts JSON over HTTP through a libcurl opened at run time and called by way of a table of
// function pointers. open() fills the table, starts the library and makes one handle. post()
// resets that handle, sets its options afresh and blocks until the request ends, returning either
// a status with a body or an error text. Meanwhile libcurl calls take() with reply bytes and
// progress() to learn whether to stop. Posts on one transport share the handle, so they must not
// overlap.
constexpr std::size_t kReplyCap = 64u << 10;

struct Sink {
    std::string* body;
};

// Returning a count other than the one offered makes libcurl fail the transfer. With 65,000 bytes
// held, 1,000 more would pass the cap of 65,536, so nothing is added and post() drops the body.
std::size_t take(char* data, std::size_t size, std::size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * n;
    if (sink->body->size() + bytes > kReplyCap) return 0;  // too long: the transfer fails
    sink->body->append(data, bytes);
    return bytes;
}

// A nonzero return makes libcurl abort the request. The flag is atomic so that another thread can
// raise it while post() blocks.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

// decltype does not evaluate its operand, so the exact signatures come from curl's header without
// a link-time reference to the library.
struct CurlTransport::Api {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_reset) easy_reset = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

std::unique_ptr<CurlTransport> CurlTransport::open(std::string& error, const char* library) {
    // NOTE: the library stays loaded for the life of the process (libcurl's TLS libraries do not
    // take being unloaded well), and each name is loaded once.
    static Api api;
    static std::string loaded;
    if (loaded != library) {
        // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load
        // rather than a later request.
        void* lib = dlopen(library, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            error = std::string("cannot load ") + library + (why ? std::string(" (") + why + ")" : std::string());
            return nullptr;
        }
        // Filled aside and copied to `api` only when complete, so a failed load leaves the earlier
        // table and name as they were.
        Api a;
        const char* missing = nullptr;
        const auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn && !missing) missing = name;
        };
        get(a.global_init, "curl_global_init");
        get(a.global_cleanup, "curl_global_cleanup");
        get(a.easy_init, "curl_easy_init");
        get(a.easy_cleanup, "curl_easy_cleanup");
        get(a.easy_reset, "curl_easy_reset");
        get(a.easy_setopt, "curl_easy_setopt");
        get(a.easy_perform, "curl_easy_perform");
        get(a.easy_getinfo, "curl_easy_getinfo");
        get(a.easy_strerror, "curl_easy_strerror");
        get(a.slist_append, "curl_slist_append");
        get(a.slist_free_all, "curl_slist_free_all");
        if (missing) {
            error = std::string(library) + " has no " + missing;
            return nullptr;
        }
        api = a;
        loaded = library;
    }
    std::unique_ptr<CurlTransport> t(new CurlTransport);
    // NOTE: curl_global_init is not thread-safe; the runner makes its one transport before any thread.
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = std::string(library) + " did not start";
        return nullptr;
    }
    // Set only once global_init has succeeded: the destructor takes a null api_ to mean there is
    // no global_cleanup to pair with it.
    t->api_ = &api;
    t->curl_ = api.easy_init();
    return t;
}

CurlTransport::~CurlTransport() {
    if (!api_) return;
    if (curl_) api_->easy_cleanup(static_cast<CURL*>(curl_));
    api_->global_cleanup();
}

HttpTransport::Reply CurlTransport::post(const std::string& url, const std::string& bearer,
                                         const std::string& json_body, const std::atomic<bool>& abort) {
    Reply r;
    CURL* c = static_cast<CURL*>(curl_);
    if (!c) return r.error = "no HTTP client", r;
    const Api& a = *api_;
    // Drops the options of the previous post, which pointed at its locals, but keeps the open
    // connections for reuse.
    a.easy_reset(c);
    Sink sink{&r.body};
    curl_slist* headers = a.slist_append(nullptr, "Content-Type: application/json");
    std::string auth;
    if (!bearer.empty()) {
        auth = "Authorization: Bearer " + bearer;
        headers = a.slist_append(headers, auth.c_str());
    }
    char error[CURL_ERROR_SIZE] = {};
    // NOTE: curl_easy_setopt is variadic: each value goes in as the type its option takes.
    a.easy_setopt(c, CURLOPT_URL, url.c_str());
    a.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    a.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    a.easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy this body, so it must stay alive until easy_perform returns. The
    // explicit size below lets it hold NUL bytes.
    a.easy_setopt(c, CURLOPT_POSTFIELDS, json_body.data());
    a.easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json_body.size()));
    a.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 3000L);
    a.easy_setopt(c, CURLOPT_TIMEOUT_MS, 10000L);
    a.easy_setopt(c, CURLOPT_WRITEFUNCTION, take);
    a.easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // Progress calls are off by default; without this line the abort flag would never be looked
    // at.
    a.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    a.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    a.easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort));
    a.easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = a.easy_perform(c);
    // The handle outlives this call and `error` does not, so the buffer is unhooked before it goes
    // out of scope.
    a.easy_setopt(c, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
    // CURLE_OK means that an answer arrived, not that the server agreed: a 404 or 500 also comes
    // through here, with its body.
    if (code == CURLE_OK) {
        long status = 0;
        a.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
    } else {
        r.body.clear();
        // The buffer holds the more specific message but may stay empty; the general text for the
        // code then stands in.
        r.error = error[0] ? error : a.easy_strerror(code);
    }
    a.slist_free_all(headers);
    return r;
}
