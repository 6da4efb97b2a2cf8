/*
 * Formats local dates, taking the current time from a replaceable clock or, when none is set, from
 * the system.
 */
#include "engine/services/LocalTime.h"

#include <utility>

namespace engine {

std::string LocalTime::formatDate(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    // tm_mon counts from 0 and tm_year from 1900: 7, 2 and 126 give "7.3.2026".
    return std::to_string(local.tm_mday) + "." + std::to_string(local.tm_mon + 1) + "." +
           std::to_string(local.tm_year + 1900);
}

std::string LocalTime::getCurrentDate() {
    return formatDate(now());
}

void LocalTime::setClock(Clock replacement) {
    clock() = std::move(replacement);
}

std::time_t LocalTime::now() {
    return clock() ? clock()() : std::time(nullptr);
}

LocalTime::Clock& LocalTime::clock() {
    static Clock current;
    return current;
}

} // namespace engine
