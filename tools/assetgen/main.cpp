// assetgen: turns assets/ into the packaged content tree, and draws contact sheets for review.
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/IconSet.h"
#include "tools/assetgen/PackWriter.h"
#include "tools/assetgen/Process.h"
#include "tools/assetgen/Process.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

void printUsage() {
    std::cerr << "usage: assetgen --assets DIR --out DIR [--jobs N] [--force] [--only NAME]\n"
                 "       assetgen --out DIR --contact-sheet SHEETDIR\n"
                 "       assetgen --assets DIR --icons ICONDIR\n"
                 "       assetgen --out DIR --packs PACKDIR\n"
                 "  --assets DIR          the content sources (assets/ of the repository)\n"
                 "  --out DIR             the packaged content tree to write (or read, for sheets and packs)\n"
                 "  --jobs N              how many pictures or processes at once (default: the cores it may use)\n"
                 "  --force               regenerate even what is up to date\n"
                 "  --only NAME           run only the generator NAME\n"
                 "  --contact-sheet DIR   draw every generated picture into labelled sheets in DIR\n"
                 "  --icons DIR           draw the program's icon into DIR/hicolor at the usual sizes\n"
                 "  --packs DIR           write the download list and packs of the content tree into DIR\n";
}

} // namespace

// Reads all options first, then runs the requested work. The exit code is 0 on success, 1 when the
// work failed and 2 when the command line was wrong.
int main(int argc, char** argv) {
    assetgen::Context context;
    context.jobs = assetgen::usableCores();
    // An empty string means that the option was not given; the checks below rely on it.
    std::string only, sheetDir, iconDir, packDir;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Takes the next argument as it stands, even one that looks like an option, and moves i
        // past it so that the loop does not read it again.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::cerr << "assetgen: " << option << " needs a value\n";
                return false;
            }
            into = argv[++i];
            return true;
        };
        // Each test below compares the name before calling value, so an argument is consumed only
        // for the matching option. When value fails, the chain falls through to the last branch,
        // which prints the usage and ends the program.
        std::string text;
        if (option == "--assets" && value(text))
            context.assetsDir = text;
        else if (option == "--out" && value(text))
            context.outputDir = text;
        else if (option == "--jobs" && value(text)) {
            // atoi gives 0 for text that does not start with a number, so "abc" is refused by the
            // same test as 0 or -3.
            const int jobs = std::atoi(text.c_str());
            if (jobs < 1) {
                std::cerr << "assetgen: --jobs needs a positive number, not '" << text << "'\n";
                return 2;
            }
            context.jobs = static_cast<unsigned>(jobs);
        } else if (option == "--force")
            context.force = true;
        else if ((option == "--only" && value(only)) || (option == "--contact-sheet" && value(sheetDir)) ||
                 (option == "--icons" && value(iconDir)) || (option == "--packs" && value(packDir))) {
            // value() has stored the option's text.
        } else {
            if (option != "--help")
                std::cerr << "assetgen: unknown or incomplete option '" << option << "'\n";
            printUsage();
            return 2;
        }
    }
    // Drawing icons is a mode of its own: it needs the sources but no content tree, and returns
    // before any generator runs.
    if (!iconDir.empty()) {
        if (context.assetsDir.empty() || !context.outputDir.empty() || !sheetDir.empty()) {
            printUsage();
            return 2;
        }
        std::string error;
        const int icons = assetgen::IconSet::draw(context.assetsDir, iconDir, error);
        if (icons < 0) {
            std::cerr << "assetgen icons: " << error << "\n";
            return 1;
        }
        std::cout << "assetgen icons: " << icons << " icons in " << iconDir << "\n";
        return 0;
    }
    // Everything from here on works on the content tree, so --out is required. The sources may be
    // absent when only sheets or packs are wanted, because those read a tree that already exists.
    if (context.outputDir.empty() || (context.assetsDir.empty() && sheetDir.empty() && packDir.empty())) {
        printUsage();
        return 2;
    }

    // Generators run before the sheets and packs, so that one call can build the tree and then
    // read the fresh result. The first failure ends the run, and nothing is drawn or packed from a
    // half-made tree.
    if (!context.assetsDir.empty()) {
        bool ran = false;
        for (const auto& generator : assetgen::generators()) {
            if (!only.empty() && generator.name != only)
                continue;
            ran = true;
            if (!generator.generate(context)) {
                std::cerr << "assetgen: the " << generator.name << " generator failed\n";
                return 1;
            }
        }
        // With --only, a misspelt name would otherwise pass as a successful run that did nothing.
        if (!ran) {
            std::cerr << "assetgen: no generator named '" << only << "'\n";
            return 2;
        }
    }
    // Sheets and packs can be asked for together; a negative count means failure, while 0 is
    // accepted.
    if (!sheetDir.empty()) {
        std::string error;
        const int sheets = assetgen::renderContactSheets(context.outputDir, sheetDir, error);
        if (sheets < 0) {
            std::cerr << "assetgen: contact sheets: " << error << "\n";
            return 1;
        }
        std::cout << "assetgen: " << sheets << " contact sheets in " << sheetDir << "\n";
    }
    if (!packDir.empty()) {
        const int packs = assetgen::writePacks(context.outputDir, packDir);
        // Unlike the sheets, writePacks hands back no error text, so only the exit code reports
        // the failure here.
        if (packs < 0) {
            return 1;
        }
        std::cout << "assetgen: the download list and " << packs << " packs in " << packDir << "\n";
    }
    return 0;
}
