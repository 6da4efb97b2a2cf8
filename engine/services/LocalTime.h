#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace engine {

// Today's date in local time for ranking entries; the clock can be replaced so tests get a fixed day.
class LocalTime {
public:
    using Clock = std::function<std::time_t()>;

    // "7.3.2026": day.month.year, no leading zeros, in the local time zone.
    static std::string formatDate(std::time_t time);
    static std::string getCurrentDate();

    // An empty clock restores the system clock.
    static void setClock(Clock clock);
    static std::time_t now();

private:
    static Clock& clock();
};

} // namespace engine
