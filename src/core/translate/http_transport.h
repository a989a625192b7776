#pragma once
// HTTP GET transfers over libcurl's multi interface, driven by the calling thread: many
// transfers run at once, and any of them can be ended at once (for a stop request or a
// deadline). An HttpMulti belongs to one thread at a time.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vantorell::translate {

struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string proxy;  // empty: direct (proxy variables of the environment are ignored)
    std::chrono::milliseconds timeout{15000};  // the whole exchange
    std::size_t max_body_bytes = 8u << 20;
};

struct HttpResponse {
    enum class Outcome {
        answered,   // a complete response arrived, whatever its status
        failed,     // connection or protocol error
        timed_out,  // the request's own time limit
    };
    Outcome outcome = Outcome::failed;
    long status = 0;
    std::string content_type;
    std::string body;
    std::string error;  // for failed and timed_out; never holds proxy credentials
};

class HttpMulti {
public:
    using TransferId = std::uint64_t;

    HttpMulti();
    ~HttpMulti();  // ends whatever still runs
    HttpMulti(const HttpMulti&) = delete;
    HttpMulti& operator=(const HttpMulti&) = delete;

    TransferId start(const HttpRequest& request);
    // Ends a transfer at once; it reports nothing.
    void abort(TransferId id);
    // Moves the transfers on for at most `wait` (less once one ends) and returns those that
    // ended.
    std::vector<std::pair<TransferId, HttpResponse>> run_for(std::chrono::milliseconds wait);
    std::size_t active() const;

    struct Transfer;

private:
    void* multi_ = nullptr;  // CURLM*
    TransferId next_id_ = 1;
    std::map<TransferId, std::unique_ptr<Transfer>> transfers_;
};

// One request, run to its end on the calling thread.
HttpResponse http_get(const HttpRequest& request);

}  // namespace vantorell::translate
