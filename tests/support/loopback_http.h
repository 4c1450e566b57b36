// LoopbackHttp: a tiny HTTP/1.1 responder on 127.0.0.1 for tests of the game's posts. It records
// every request (path, Authorization header, body) and answers each with what `answer` says: a
// status and a body, or to hold the request unanswered until release() (a service that hangs).
// One connection at a time, Content-Length bodies only: what the game's client sends.
//   LoopbackHttp http([](const LoopbackHttp::Request& r) { return LoopbackHttp::Answer{202, "{}"}; });
//   ... "--leaderboard " + http.url() ...;  http.requests()
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttp {
  public:
    struct Request {
        std::string path, authorization, body;
    };
    struct Answer {
        int status = 200;
        std::string body;
        bool hold = false;  // keep the connection open, unanswered, until release()
    };
    using Policy = std::function<Answer(const Request&)>;

    explicit LoopbackHttp(Policy answer) : answer_(std::move(answer)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackHttp() {
        stop_ = true;
        release();
        thread_.join();
        ::close(fd_);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    std::vector<Request> requests() const {
        std::lock_guard<std::mutex> lock(m_);
        return requests_;
    }
    // Requests whose path is `path`.
    std::vector<Request> to(const std::string& path) const {
        std::vector<Request> out;
        for (const Request& r : requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    // Answers held requests from now on (with 503) and holds no more.
    void release() {
        std::lock_guard<std::mutex> lock(m_);
        released_ = true;
        cv_.notify_all();
    }

  private:
    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            while (!stop_ && one_request(c)) {
            }
            ::close(c);
        }
    }

    // Reads and answers one request on connection `c`; false when the connection is done.
    bool one_request(int c) {
        std::string in;
        std::size_t head_end = std::string::npos;
        while ((head_end = in.find("\r\n\r\n")) == std::string::npos)
            if (!read_some(c, in)) return false;
        const std::string head = in.substr(0, head_end);
        Request r;
        const auto sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
        r.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
        std::size_t length = 0;
        std::size_t at = head.find("\r\n");
        while (at != std::string::npos && at < head.size()) {
            const std::size_t next = head.find("\r\n", at + 2);
            const std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
            const auto colon = line.find(':');
            std::string name = line.substr(0, colon);
            for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            const std::string value =
                colon == std::string::npos ? "" : line.substr(line.find_first_not_of(' ', colon + 1));
            if (name == "content-length") length = std::stoul(value);
            if (name == "authorization") r.authorization = value;
            at = next;
        }
        while (in.size() < head_end + 4 + length)
            if (!read_some(c, in)) return false;
        r.body = in.substr(head_end + 4, length);
        {
            std::lock_guard<std::mutex> lock(m_);
            requests_.push_back(r);
        }
        Answer a = answer_(r);
        if (a.hold) {
            std::unique_lock<std::mutex> lock(m_);
            cv_.wait(lock, [this] { return released_; });
            a = Answer{503, "{\"error\": \"held\"}"};
        }
        const std::string out = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nContent-Type: application/json\r\n" +
                                "Content-Length: " + std::to_string(a.body.size()) + "\r\n\r\n" + a.body;
        return ::send(c, out.data(), out.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(out.size());
    }

    bool read_some(int c, std::string& in) {
        for (;;) {
            if (stop_) return false;
            pollfd p{c, POLLIN, 0};
            const int n = ::poll(&p, 1, 50);
            if (n == 0) continue;
            if (n < 0) return false;
            char buf[65536];
            const ssize_t got = ::recv(c, buf, sizeof buf, 0);
            if (got <= 0) return false;
            in.append(buf, static_cast<std::size_t>(got));
            return true;
        }
    }

    Policy answer_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
    std::vector<Request> requests_;
    std::thread thread_;
};
