#pragma once

// The answer of a reachability test.
class ReachabilityCallback {
public:
    virtual ~ReachabilityCallback() = default;
    virtual void InternetAvailable(bool available) = 0;
};
