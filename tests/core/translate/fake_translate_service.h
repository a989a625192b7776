#pragma once
// A stand-in for the web translation site on 127.0.0.1 (ephemeral port). It answers the
// mobile page request the way the service does, records every request it sees and also works
// as a plain HTTP proxy (requests in absolute form).

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vantorell::testing {

class FakeTranslateService {
public:
    // Each value fixes the status and body of one /m answer, as built in handle().
    enum class Reply {
        success,             // 200, the page with the translation "T(<text>)"
        empty_page,          // 200, a page without the result element
        too_many_requests,   // 429
        unavailable,         // 503, an error page without the result element
        unavailable_result,  // 503, but the page holds a result element
        slow,                // holds the answer until released, then a success
        drop,                // sends the headers and closes the connection
        invalid_utf8,        // 200, declared UTF-8 but holding an invalid byte
    };

    // One record per request as received, kept in arrival order and read through requests().
    struct Seen {
        std::string method;
        std::string target;  // the raw request target
        std::string host;    // of an absolute-form target (a proxied request), else empty
        std::string path;
        std::map<std::string, std::string> query;  // decoded
        std::string user_agent;
        std::string referer;
        std::string proxy_authorization;
        std::set<std::string> header_names;  // as sent, without the server's own additions
    };

    FakeTranslateService() {
        // 24 worker threads can serve well over a chunk of ten at once, so max_in_flight reflects
        // how many requests the client sends together.
        server_.new_task_queue = [] { return new httplib::ThreadPool(24); };
        // The callback runs on the listening socket while binding, which is how its descriptor is
        // captured for the second listen().
        server_.set_socket_options([this](int sock) {
            int on = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            listen_socket_ = sock;
        });
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            handle(req, res);
        });
        // Binding to port 0 lets the system pick a free port; address() reports it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The library listens with a backlog of 5, so a burst of ten connections would wait
        // for SYN retries; a second listen() raises the backlog.
        if (listen_socket_ >= 0) ::listen(listen_socket_, 64);
        // listen_after_bind blocks, so it runs on its own thread, and the loop below spins until
        // the server reports running so no test connects too early.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }

    ~FakeTranslateService() {
        release_slow();
        server_.stop();
        thread_.join();
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The replies to the next translation requests, in order; then `fallback`.
    void script(std::vector<Reply> replies) {
        std::lock_guard lock(mutex_);
        // Each call replaces the whole queue, and scripted replies take priority over the rule and
        // the fallback until the queue is used up.
        script_.assign(replies.begin(), replies.end());
    }
    void set_fallback(Reply reply) {
        std::lock_guard lock(mutex_);
        fallback_ = reply;
    }
    // Chooses the reply from the text and how many times that text was asked before (0 first).
    void set_rule(std::function<Reply(const std::string& text, int earlier)> rule) {
        std::lock_guard lock(mutex_);
        rule_ = std::move(rule);
    }

    std::vector<Seen> requests() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::size_t translation_requests() const {
        std::lock_guard lock(mutex_);
        std::size_t n = 0;
        // Only /m requests count; proxy probes to other paths are recorded but excluded here.
        for (const auto& s : seen_) n += s.path == "/m" ? 1 : 0;
        return n;
    }
    bool wait_for_requests(std::size_t count,
                           std::chrono::seconds limit = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        // Woken on every recorded request; returns false if count is not reached within the limit.
        return changed_.wait_for(lock, limit, [&] { return seen_.size() >= count; });
    }
    // The highest number of handlers running at once since construction.
    int max_in_flight() const { return max_in_flight_.load(); }

    // A one-way flag: once it is set, any later slow reply answers at once.
    void release_slow() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

    static std::string translation_of(const std::string& text) { return "T(" + text + ")"; }

private:
    // Percent-decodes query parts without turning '+' into a space; a '%' with fewer than two
    // characters after it is copied literally.
    static std::string decode(const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size()) {
                out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                out.push_back(s[i]);
            }
        }
        return out;
    }

    // Escapes <, > and &, so a text's translation cannot be read as markup inside the result
    // element.
    static std::string escape_html(const std::string& s) {
        std::string out;
        for (const char c : s) {
            if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else if (c == '&')
                out += "&amp;";
            else
                out.push_back(c);
        }
        return out;
    }

    static Seen parse(const httplib::Request& req) {
        Seen seen;
        seen.target = req.target;
        std::string rest = req.target;
        if (rest.rfind("http://", 0) == 0) {
            const std::size_t slash = rest.find('/', 7);
            seen.host = rest.substr(7, slash == std::string::npos ? std::string::npos : slash - 7);
            rest = slash == std::string::npos ? "/" : rest.substr(slash);
        }
        const std::size_t q = rest.find('?');
        seen.path = rest.substr(0, q);
        if (q != std::string::npos) {
            std::size_t pos = q + 1;
            // Pairs are split on '&' and then on the first '='. A key without '=' maps to an empty
            // value, a repeated key keeps its last value, and the <= turns a trailing '&' or an
            // empty query into one empty pair.
            while (pos <= rest.size()) {
                std::size_t amp = rest.find('&', pos);
                if (amp == std::string::npos) amp = rest.size();
                const std::string pair = rest.substr(pos, amp - pos);
                const std::size_t eq = pair.find('=');
                seen.query[decode(pair.substr(0, eq))] =
                    eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
                pos = amp + 1;
            }
        }
        seen.user_agent = req.get_header_value("User-Agent");
        seen.referer = req.get_header_value("Referer");
        seen.proxy_authorization = req.get_header_value("Proxy-Authorization");
        seen.method = req.method;
        for (const auto& [name, value] : req.headers) {
            // These names are added by the server from the socket, not sent by the client, so they
            // are left out of header_names.
            if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
                name != "LOCAL_PORT") {
                seen.header_names.insert(name);
            }
        }
        return seen;
    }

    // Called with mutex_ held. asked_ counts per text, so the rule sees 0 on a text's first ask, 1
    // on its second and so on; a request without q is counted under the empty text.
    Reply next_reply(const Seen& seen) {
        if (!script_.empty()) {
            const Reply reply = script_.front();
            script_.pop_front();
            return reply;
        }
        if (rule_) {
            const std::string& text = seen.query.count("q") ? seen.query.at("q") : "";
            return rule_(text, asked_[text]++);
        }
        return fallback_;
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        // in_flight_ counts handlers inside handle(). The compare-exchange loop raises
        // max_in_flight_ only when this count is higher, retrying if another thread changed it in
        // between.
        const int now_in_flight = ++in_flight_;
        int seen_max = max_in_flight_.load();
        while (now_in_flight > seen_max &&
               !max_in_flight_.compare_exchange_weak(seen_max, now_in_flight)) {
        }
        Seen seen = parse(req);
        const std::string text = seen.query.count("q") ? seen.query.at("q") : "";
        Reply reply = Reply::success;
        {
            std::lock_guard lock(mutex_);
            // Only /m consumes a scripted or rule reply, but every request, probe or not, is
            // recorded before the answer is built.
            if (seen.path == "/m") reply = next_reply(seen);
            seen_.push_back(seen);
        }
        // Notified after the lock is released, so waiters in wait_for_requests can take it at
        // once.
        changed_.notify_all();

        if (seen.path != "/m") {
            res.set_content("ok", "text/plain");  // a proxy probe
        } else if (reply == Reply::drop) {
            // Declares 64 bytes of content, but the provider fails immediately, so the connection
            // closes after the headers with no body.
            res.set_content_provider(
                64, "text/html",
                [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        } else {
            if (reply == Reply::slow) {
                // Waits on the same condition variable until release_slow(), or gives up after 30
                // seconds and answers anyway.
                std::unique_lock lock(mutex_);
                changed_.wait_for(lock, std::chrono::seconds(30), [&] { return released_; });
            }
            // The success page puts another div before the result, so a client must pick the
            // result-container element and not just the first div.
            const std::string result =
                "<div class=\"result-container\">" + escape_html(translation_of(text)) + "</div>";
            switch (reply) {
                case Reply::empty_page:
                    res.set_content("<html><body><p>Nothing here</p></body></html>",
                                    "text/html; charset=utf-8");
                    break;
                case Reply::too_many_requests:
                    res.status = 429;
                    res.set_content("<html><body>Too Many Requests</body></html>", "text/html");
                    break;
                case Reply::unavailable:
                    res.status = 503;
                    res.set_content("<html><body>Service Unavailable</body></html>", "text/html");
                    break;
                case Reply::invalid_utf8:
                    res.set_content(
                        "<html><body><div class=\"result-container\">\xff</div>"
                        "</body></html>",
                        "text/html; charset=utf-8");
                    break;
                case Reply::unavailable_result:
                    res.status = 503;
                    res.set_content("<html><body>" + result + "</body></html>", "text/html");
                    break;
                // Reached for success and for slow after its wait.
                default:
                    res.set_content(
                        "<html><body><div class=\"x\">menu</div>" + result + "</body></html>",
                        "text/html; charset=utf-8");
                    break;
            }
        }
        --in_flight_;
    }

    httplib::Server server_;
    int port_ = 0;
    // Stays -1 unless the socket callback stores the listening descriptor, in which case the
    // backlog is raised.
    int listen_socket_ = -1;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Reply> script_;
    Reply fallback_ = Reply::success;
    std::function<Reply(const std::string&, int)> rule_;
    std::map<std::string, int> asked_;
    std::vector<Seen> seen_;
    bool released_ = false;
    // Both counters are atomics because handlers update them outside mutex_.
    std::atomic<int> in_flight_{0};
    std::atomic<int> max_in_flight_{0};
};

}  // namespace vantorell::testing
