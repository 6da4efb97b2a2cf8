/*
 * Writes the catalogue as plain text in a fixed order of four groups. Each line of a group gives
 * its number, name, package, file and level count, followed by its levels, indented by two spaces.
 */
#include "app/ContentListing.h"

#include "content/StoryDataProvider.h"

#include <ostream>

namespace {

void PrintLines(std::ostream& out, const char* kind, const std::vector<std::unique_ptr<StoryData>>& lines) {
    for (const auto& line : lines) {
        out << kind << " " << line->storyid << " \"" << line->storyname << "\" package " << line->package
            << " (" << line->fileName << "): " << line->levels.size() << " levels\n";
        for (const auto& level : line->levels) {
            // A level may have no state; it is then listed with "no state" instead of a type name.
            out << "  level " << level->id << " \"" << level->name
                << "\": " << (level->state ? level->state->typeName : std::string("no state"));
            if (level->startAnimation) {
                out << ", start animation";
            }
            if (level->endAnimation) {
                out << ", end animation";
            }
            out << "\n";
        }
    }
}

} // namespace

void ContentListing::Print(std::ostream& out, const StoryDataProvider& catalogue) {
    PrintLines(out, "story", catalogue.storyLines);
    PrintLines(out, "more-info", catalogue.moreInfoLines);
    PrintLines(out, "game", catalogue.gameLines);
    PrintLines(out, "free-driving", catalogue.freeDrivingLines);
    // The rows end in "\n", which does not flush, so the stream is flushed once here.
    out.flush();
}
