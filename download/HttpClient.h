#pragma once

#include <functional>
#include <string>

// HTTP and HTTPS requests on libcurl, for a background thread. The server's certificate is always
// checked; redirects are followed a few times and only to http or https; a connection that cannot
// be made in kConnectSeconds, or a transfer that stalls for the stall time, fails instead of hanging.
class HttpClient {
public:
    static constexpr long kConnectSeconds = 10;
    static constexpr long kMaxRedirects = 5;

    struct Options {
        // PEM file of the certificate authorities to trust instead of the system's; empty = system.
        std::string caFile;
        long stallSeconds = 30;

        // From the asset settings; main thread only.
        static Options FromSettings();
    };

    // Bytes received so far and the expected total (0 when unknown).
    using Progress = std::function<void(long received, long total)>;
    // Asked while the transfer runs; false aborts it.
    using KeepGoing = std::function<bool()>;

    explicit HttpClient(Options options);

    // Fetches the address into the file at path (created or truncated); an HTTP error status
    // counts as failure. False, with the reason in error, on any failure.
    bool Fetch(const std::string& url, const std::string& path, const KeepGoing& keepGoing,
               const Progress& progress, std::string& error) const;
    // A HEAD request: true when the server answered at all, whatever the status.
    bool Answers(const std::string& url, std::string& error) const;

private:
    Options m_options;
};
