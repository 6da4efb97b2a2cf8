/*
 * Draws SVG text onto an in-memory Cairo surface through librsvg and saves it as PNG or JPEG.
 * Parsing and drawing finish before the target is touched, so a bad document leaves an existing
 * picture alone. The library objects are held by unique_ptr with the deleters below, which frees
 * them on each early return.
 */
#include "tools/assetgen/PictureRenderer.h"

#include "tools/assetgen/AtomicFile.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>
#include <memory>
#include <vector>

namespace assetgen {

namespace {

struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Cairo keeps premultiplied ARGB; a JPEG wants plain RGB, so the picture is flattened onto white.
bool writeJpeg(cairo_surface_t* surface, const std::filesystem::path& path) {
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // Rows may be padded, so they are stepped by stride and not by width * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<guchar> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            const int alpha = static_cast<int>(pixel >> 24);
            guchar* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // Premultiplied colour over white is the channel plus 255 - alpha. Alpha 128 with red
            // 64 gives 191; a channel is at most alpha, so the sum stays within 255.
            out[0] = static_cast<guchar>(((pixel >> 16) & 0xff) + 255 - alpha);
            out[1] = static_cast<guchar>(((pixel >> 8) & 0xff) + 255 - alpha);
            out[2] = static_cast<guchar>((pixel & 0xff) + 255 - alpha);
        }
    // The pixbuf uses rgb's memory without copying it, so rgb has to outlive it; being declared
    // first, it is destroyed last.
    std::unique_ptr<GdkPixbuf, GObjectDeleter> pixbuf(gdk_pixbuf_new_from_data(
        rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, width, height, width * 3, nullptr, nullptr));
    if (!pixbuf)
        return false;
    GError* error = nullptr;
    const gboolean saved =
        gdk_pixbuf_save(pixbuf.get(), path.c_str(), "jpeg", &error, "quality", "90", nullptr);
    if (error)
        g_error_free(error);
    return saved;
}

} // namespace

bool renderSvgToFile(const std::string& svg, int pixelWidth, int pixelHeight,
                     const std::filesystem::path& target, std::string& error) {
    GError* gerror = nullptr;
    std::unique_ptr<RsvgHandle, GObjectDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror));
    if (!handle) {
        error = std::string("the SVG does not parse: ") + (gerror ? gerror->message : "unknown error");
        if (gerror)
            g_error_free(gerror);
        return false;
    }
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    // The document is scaled to fit this viewport, so the pixel size need not equal the design
    // size.
    const RsvgRectangle viewport{0, 0, static_cast<double>(pixelWidth), static_cast<double>(pixelHeight)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
        error = std::string("the SVG does not render: ") + (gerror ? gerror->message : "unknown error");
        if (gerror)
            g_error_free(gerror);
        return false;
    }
    // The format comes from the target, not the temporary path, and the match is exact: ".jpeg" or
    // ".JPG" would be written as PNG.
    const bool jpeg = target.extension() == ".jpg";
    const bool written = publishAtomically(target, [&](const std::filesystem::path& temporary) {
        if (jpeg)
            return writeJpeg(surface.get(), temporary);
        return cairo_surface_write_to_png(surface.get(), temporary.c_str()) == CAIRO_STATUS_SUCCESS;
    });
    if (!written)
        error = "cannot write " + target.string();
    return written;
}

} // namespace assetgen
