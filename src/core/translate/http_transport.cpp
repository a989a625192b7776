/*
 * Runs HTTP GET requests through a libcurl multi handle. start builds a Transfer that owns the
 * easy handle, headers, error buffer and body, and files it under a new id. run_for drives all
 * transfers and turns each finished one into an HttpResponse, abort drops one early, and http_get
 * runs a single request to completion.
 */
#include "core/translate/http_transport.h"

#include <curl/curl.h>

#include <array>
#include <mutex>
#include <stdexcept>

#include "core/translate/translate_settings.h"

namespace vantorell::translate {

struct HttpMulti::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::array<char, CURL_ERROR_SIZE> error{};
    std::string body;
    std::size_t max_body = 0;
    bool too_large = false;
    std::string proxy;

    // The easy handle is cleaned up before the header list it points at is freed.
    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headers != nullptr) curl_slist_free_all(headers);
    }
};

namespace {

void global_init() {
    static std::once_flag once;
    // curl_global_init runs once per process before the first multi handle; if it throws,
    // call_once lets a later call try again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    });
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<HttpMulti::Transfer*>(user);
    const std::size_t n = size * count;
    // With max_body 1000 and 900 bytes already held, a 200-byte chunk stops the transfer instead
    // of being kept in part.
    if (t->body.size() + n > t->max_body) {
        t->too_large = true;
        return 0;  // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// Removes every trace of the proxy's user name and password from a message.
std::string scrub(std::string message, const std::string& proxy) {
    if (proxy.empty()) return message;
    const std::string redacted = redact_proxy_url(proxy);
    const auto replace_all = [&](const std::string& secret, const std::string& with) {
        if (secret.empty()) return;
        for (std::size_t pos = 0; (pos = message.find(secret, pos)) != std::string::npos;) {
            message.replace(pos, secret.size(), with);
            // Skips past the inserted text, so a replacement that contains the secret cannot loop.
            pos += with.size();
        }
    };
    replace_all(proxy, redacted);
    const std::size_t scheme = proxy.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t at = proxy.find('@', start);
    if (at != std::string::npos) replace_all(proxy.substr(start, at - start), "***");
    return message;
}

HttpResponse finish(HttpMulti::Transfer& t, CURLcode code) {
    HttpResponse r;
    if (code == CURLE_OK) {
        // Any completed exchange counts as answered, an error status included; only transport
        // failures below are failed or timed_out.
        r.outcome = HttpResponse::Outcome::answered;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        const char* type = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type);
        if (type != nullptr) r.content_type = type;
        r.body = std::move(t.body);
        return r;
    }
    r.outcome = code == CURLE_OPERATION_TIMEDOUT ? HttpResponse::Outcome::timed_out
                                                 : HttpResponse::Outcome::failed;
    // The size limit is named first, since curl reports it only as a write error; then curl's
    // detailed buffer, then the generic text for the code.
    std::string message = t.too_large          ? std::string("response body too large")
                          : t.error[0] != '\0' ? std::string(t.error.data())
                                               : std::string(curl_easy_strerror(code));
    r.error = scrub(std::move(message), t.proxy);
    return r;
}

}  // namespace

HttpMulti::HttpMulti() {
    global_init();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) throw std::runtime_error("libcurl: no multi handle");
}

HttpMulti::~HttpMulti() {
    // Handles leave the multi handle before their Transfers are destroyed, and the multi handle is
    // cleaned up last.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpMulti::TransferId HttpMulti::start(const HttpRequest& request) {
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    // Throwing here or after add_handle frees the Transfer, and with it the easy handle, through
    // the unique_ptr.
    if (t->easy == nullptr) throw std::runtime_error("libcurl: no easy handle");
    t->max_body = request.max_body_bytes;
    t->proxy = request.proxy;
    CURL* e = t->easy;
    for (const auto& [name, value] : request.headers) {
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    }
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    // An empty string asks for every encoding curl supports, and bodies arrive decoded.
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects, at most 10, are limited to http and https like the first request.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(e, CURLOPT_PROXY, request.proxy.c_str());  // "" disables proxies
    curl_easy_setopt(e, CURLOPT_NOPROXY, "");  // a given proxy is used for every host
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error.data());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        throw std::runtime_error("libcurl: cannot add a transfer");
    }
    const TransferId id = next_id_++;
    transfers_.emplace(id, std::move(t));
    return id;
}

void HttpMulti::abort(TransferId id) {
    const auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
}

std::size_t HttpMulti::active() const {
    return transfers_.size();
}

std::vector<std::pair<HttpMulti::TransferId, HttpResponse>> HttpMulti::run_for(
    std::chrono::milliseconds wait) {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::pair<TransferId, HttpResponse>> done;
    const auto collect = [&] {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Finds the transfer by its easy handle; the break follows the erase, so the loop
            // never advances an erased iterator.
            for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
                if (it->second->easy != msg->easy_handle) continue;
                HttpResponse response = finish(*it->second, msg->data.result);
                curl_multi_remove_handle(multi, it->second->easy);
                done.emplace_back(it->first, std::move(response));
                transfers_.erase(it);
                break;
            }
        }
    };
    collect();
    // Waits only when nothing has finished yet and transfers remain, for at most wait, then
    // collects once more; a zero wait makes just one pass.
    if (done.empty() && !transfers_.empty() && wait.count() > 0) {
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
        collect();
    }
    return done;
}

HttpResponse http_get(const HttpRequest& request) {
    HttpMulti multi;
    const auto id = multi.start(request);
    for (;;) {
        // This multi handle holds only this request, so the loop returns as soon as that transfer
        // finishes.
        for (auto& [done_id, response] : multi.run_for(std::chrono::milliseconds(100))) {
            if (done_id == id) return std::move(response);
        }
    }
}

}  // namespace vantorell::translate
