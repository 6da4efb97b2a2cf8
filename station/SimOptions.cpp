/*
 * Turns the command line into a SimOptions value, or into one error text at the first argument
 * that is wrong. parse walks the arguments once: plain switches set a flag, the other options also
 * consume the next argument as their value. Each value is checked before it is stored or cast, and
 * a repeated option overwrites the earlier one. layoutPath is separate, so whether a layout can be
 * read does not show during parsing.
 */
#include "station/SimOptions.h"

#include <cmath>
#include <cstdlib>
#include <set>

namespace station {

namespace {

// Accepts only text that strtod reads to its end and that gives a finite number. The empty check
// is needed because strtod stops at once on "" and *end is then already the terminator. value is
// written even when the result is false.
bool toNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

// Stricter than toNumber, which also takes "1e3", "-5" or "80.5"; ports, seeds and layout ids need
// plain digits.
bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

std::optional<SimOptions> SimOptions::parse(const std::vector<std::string>& arguments, std::string& error) {
    SimOptions options;
    options.station.port = kDefaultPort;
    FaultSettings& faults = options.station.faults;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so a wrong option later in the line still ends in an
            // error.
            options.help = true;
            continue;
        }
        if (option == "--version") {
            options.version = true;
            continue;
        }
        if (option == "--pack") {
            faults.pack = true;
            continue;
        }
        if (option == "--silent-hears") {
            faults.silenceHears = true;
            continue;
        }
        static const std::set<std::string> kWithValue = {
            "--address", "--port", "--layout",       "--reports",    "--drop",
            "--delay",   "--seed", "--silent-after", "--silent-for", "--reply-port"};
        if (kWithValue.count(option) == 0) {
            error = "unknown option " + option;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as it stands, even when it looks like an option: "--port
        // --pack" fails as a bad port number.
        const std::string& value = arguments[++i];
        double number = 0.0;
        const bool numeric = toNumber(value, number);
        if (option == "--address") {
            options.station.bindAddress = value;
        } else if (option == "--port") {
            // number can be tested without looking at numeric: digits too long for a double make
            // strtod return infinity, which the upper limit refuses.
            if (!isDigits(value) || number > 65535) {
                error = "--port needs a port number 0 to 65535, not '" + value + "'";
                return std::nullopt;
            }
            options.station.port = static_cast<std::uint16_t>(number);
        } else if (option == "--reply-port") {
            // 0 is refused here because a replyPort of 0 means answering to the sender's own port.
            if (!isDigits(value) || number < 1 || number > 65535) {
                error = "--reply-port needs a port number 1 to 65535, not '" + value + "'";
                return std::nullopt;
            }
            options.station.replyPort = static_cast<std::uint16_t>(number);
        } else if (option == "--layout") {
            options.layout = value;
        } else if (option == "--reports") {
            if (value != "address" && value != "rfid") {
                error = "--reports needs address or rfid, not '" + value + "'";
                return std::nullopt;
            }
            options.station.reports = value == "address" ? ReportKind::Address : ReportKind::Rfid;
        } else if (option == "--drop") {
            if (!numeric || number < 0.0 || number > 1.0) {
                error = "--drop needs a fraction 0 to 1, not '" + value + "'";
                return std::nullopt;
            }
            faults.dropFraction = number;
        } else if (option == "--delay") {
            if (!numeric || number < 0.0) {
                error = "--delay needs milliseconds of 0 or more, not '" + value + "'";
                return std::nullopt;
            }
            // Kept in seconds like the other fault times: 250 ms becomes 0.25.
            faults.delaySeconds = number / 1000.0;
        } else if (option == "--silent-after" || option == "--silent-for") {
            if (!numeric || number < 0.0) {
                error = option;
                error += " needs seconds of 0 or more, not '" + value + "'";
                return std::nullopt;
            }
            (option == "--silent-after" ? faults.silentAfter : faults.silentFor) = number;
        } else {
            // Only --seed is left for this branch. A name added to kWithValue without a branch of
            // its own would be read as a seed.
            if (!isDigits(value) || number > 4294967295.0) {
                error = "--seed needs a whole number 0 to 4294967295, not '" + value + "'";
                return std::nullopt;
            }
            options.station.seed = static_cast<std::uint32_t>(number);
        }
    }
    // Checked after the loop so that the two options may come in either order. A negative
    // silentAfter means it was not given, since the option itself refuses negative values.
    if (faults.silentFor > 0.0 && faults.silentAfter < 0.0) {
        error = "--silent-for needs --silent-after";
        return std::nullopt;
    }
    return options;
}

// The defaults in brackets are plain text and have to be changed by hand along with the values in
// the option structs.
const char* SimOptions::usage() {
    return "usage: station-sim [options]\n"
           "  --address A        address to listen on (127.0.0.1)\n"
           "  --port P           UDP port, 0 = any free port (21105)\n"
           "  --reply-port P     answer to port P of the client's address, whatever its source port\n"
           "  --layout ID|FILE   shipped layout 0 to 3 or a layout file (0)\n"
           "  --reports KIND     address or rfid detector reports (address)\n"
           "  --drop FRACTION    share of datagrams lost each way (0)\n"
           "  --delay MS         delay of every datagram sent (0)\n"
           "  --silent-after S   go silent, as if unplugged, after S seconds\n"
           "  --silent-for S     ... for S seconds\n"
           "  --silent-hears     while silent, commands still arrive (only the answers are lost)\n"
           "  --pack             pack reports due together into one datagram\n"
           "  --seed N           seed of the faults (1)\n"
           "  -h, --help         print these options and exit\n"
           "  --version          print the version and exit\n";
}

// Up to five digits count as a shipped id, so "2" becomes shippedPath(2). The length limit keeps
// std::stoi within int range, where it would otherwise throw; "123456" is taken as a file name.
std::string SimOptions::layoutPath() const {
    return isDigits(layout) && layout.size() < 6 ? Layout::shippedPath(std::stoi(layout)) : layout;
}

} // namespace station
