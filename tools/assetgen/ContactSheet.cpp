/*
 * Lays the pictures of the index out on numbered PNG sheets for viewing. renderContactSheets()
 * reads and sorts the index, deletes old sheets, then fills one cairo surface after another, cell
 * by cell: checkerboard, picture, two lines of label. A picture that cannot be loaded is marked in
 * its cell and the run goes on, while an unreadable index or a sheet that cannot be written ends
 * it with -1.
 */
#include "tools/assetgen/ContactSheet.h"

#include "tools/assetgen/AtomicFile.h"
#include "tools/assetgen/PictureIndex.h"

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <memory>

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// Six by five cells make 30 pictures a sheet, and a sheet of 1560 by 1240 pixels with the title
// strip.
constexpr int kColumns = 6;
constexpr int kRows = 5;
constexpr int kCellWidth = 260;
constexpr int kCellHeight = 240;
// Leaves 50 of the cell's 240 pixels for the two label lines, whose baselines lie 16 and 32 below
// the picture area.
constexpr int kImageHeight = 190;
constexpr int kTitleHeight = 40;

// Lets a unique_ptr release the surface on every way out, also on the early returns.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// gdk-pixbuf reads both PNG and JPEG; cairo wants premultiplied native-endian ARGB.
Surface loadPicture(const fs::path& path) {
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
    if (!pixbuf) {
        if (error)
            g_error_free(error);
        return nullptr;
    }
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), rowstride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows may be padded, so the row start comes from rowstride and not from width times
            // channels. The same holds for the cairo stride below.
            const guchar* p = pixels + y * rowstride + x * channels;
            const uint32_t a = channels == 4 ? p[3] : 255;
            // Premultiplies: a red of 200 at alpha 128 is stored as 100. Pictures without an alpha
            // channel count as opaque and keep their values.
            const uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = (a << 24) | (r << 16) | (g << 8) | b;
        }
    // The pixels were written past cairo, which must be told before it uses the surface again.
    cairo_surface_mark_dirty(surface.get());
    // The pixels belong to the pixbuf, so it may go only after the copy.
    g_object_unref(pixbuf);
    return surface;
}

void drawChecker(cairo_t* cr, double x, double y, double w, double h) {
    const double square = 10;
    for (double yy = 0; yy < h; yy += square)
        for (double xx = 0; xx < w; xx += square) {
            // Column plus row is odd on every second square, which gives the checker pattern.
            const bool dark = (static_cast<int>(xx / square) + static_cast<int>(yy / square)) % 2;
            cairo_set_source_rgb(cr, dark ? 0.8 : 0.93, dark ? 0.8 : 0.93, dark ? 0.8 : 0.93);
            // Squares at the right and bottom edges are cut, so the pattern never leaves its area.
            cairo_rectangle(cr, x + xx, y + yy, std::min(square, w - xx), std::min(square, h - yy));
            cairo_fill(cr);
        }
}

// Measures with the font size set at the time, so callers set the size first.
void drawLabel(cairo_t* cr, const std::string& text, double x, double y, double maxWidth) {
    std::string shown = text;
    cairo_text_extents_t extents;
    cairo_text_extents(cr, shown.c_str(), &extents);
    // Shortens from the front, because the end of a name tells more alike names apart. Each pass
    // puts three dots for four characters and so loses one: "abcdefgh" becomes "...efgh", then
    // "...fgh". The size check ends the loop even if the text never fits.
    while (shown.size() > 4 && extents.x_advance > maxWidth) {
        shown = "..." + shown.substr(4);
        cairo_text_extents(cr, shown.c_str(), &extents);
    }
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, shown.c_str());
}

} // namespace

int renderContactSheets(const fs::path& contentDir, const fs::path& sheetDir, std::string& error) {
    std::vector<PictureEntry> entries;
    // Returns before anything is deleted, so a broken index leaves the old sheets in place.
    if (!readPictureIndex(contentDir, entries, error))
        return -1;
    // The stable sort keeps the order of the index within a folder.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PictureEntry& a, const PictureEntry& b) { return a.folder < b.folder; });
    // Sheets of an earlier, longer run would otherwise stay behind.
    std::error_code ec;
    // With the error code a missing sheet folder is just an empty range instead of an exception;
    // publishAtomically() creates it later.
    for (const auto& item : fs::directory_iterator(sheetDir, ec))
        if (item.path().filename().string().rfind("sheet_", 0) == 0 && item.path().extension() == ".png")
            fs::remove(item.path(), ec);
    const size_t perSheet = kColumns * kRows;
    int sheets = 0;
    // With 65 entries, first is 0, 30 and 60, and the last sheet holds pictures 61-65. An empty
    // index writes no sheet and returns 0.
    for (size_t first = 0; first < entries.size(); first += perSheet) {
        Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCellWidth,
                                                 kTitleHeight + kRows * kCellHeight));
        cairo_t* cr = cairo_create(sheet.get());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_select_font_face(cr, "Roboto", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 20);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        char title[96];
        std::snprintf(title, sizeof title, "Sheet %d: pictures %zu-%zu of %zu (resources-phonehd)",
                      sheets + 1, first + 1, std::min(first + perSheet, entries.size()), entries.size());
        drawLabel(cr, title, 10, 28, kColumns * kCellWidth - 20);
        for (size_t i = first; i < std::min(first + perSheet, entries.size()); ++i) {
            const PictureEntry& entry = entries[i];
            // Cells fill row by row: the eighth picture of a sheet (offset 7) is in column 1, row
            // 1, so x is 265 and y is 280.
            const double x = static_cast<double>((i - first) % kColumns) * kCellWidth + 5;
            const double y = kTitleHeight + static_cast<double>((i - first) / kColumns) * kCellHeight;
            const double w = kCellWidth - 10;
            drawChecker(cr, x, y, w, kImageHeight);
            Surface picture =
                loadPicture(picturePath(contentDir, entry.folder, "resources-phonehd", entry.name));
            if (picture) {
                const double pw = cairo_image_surface_get_width(picture.get());
                const double ph = cairo_image_surface_get_height(picture.get());
                // The smaller ratio makes both sides fit: 1000x380 in the 250x190 area gives 0.25,
                // so it is drawn 250x95 and centred 47.5 lower. Small pictures are enlarged in the
                // same way.
                const double scale = std::min(w / pw, kImageHeight / ph);
                // Saved so that the shift and scale end with the picture; the labels below use
                // sheet coordinates.
                cairo_save(cr);
                cairo_translate(cr, x + (w - pw * scale) / 2, y + (kImageHeight - ph * scale) / 2);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, picture.get(), 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            } else {
                cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
                cairo_set_font_size(cr, 16);
                drawLabel(cr, "MISSING", x + 10, y + kImageHeight / 2, w - 20);
            }
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            cairo_set_font_size(cr, 12);
            drawLabel(cr, entry.name, x, y + kImageHeight + 16, w);
            cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
            cairo_set_font_size(cr, 11);
            drawLabel(cr,
                      entry.folder + "  " + std::to_string(entry.width) + "x" + std::to_string(entry.height),
                      x, y + kImageHeight + 32, w);
        }
        cairo_destroy(cr);
        char name[32];
        // Counted up here, so the file number matches the one in the title, which used sheets + 1.
        std::snprintf(name, sizeof name, "sheet_%02d.png", ++sheets);
        const bool written = publishAtomically(sheetDir / name, [&](const fs::path& temporary) {
            return cairo_surface_write_to_png(sheet.get(), temporary.c_str()) == CAIRO_STATUS_SUCCESS;
        });
        if (!written) {
            error = "cannot write " + (sheetDir / name).string();
            return -1;
        }
    }
    return sheets;
}

} // namespace assetgen
