// Draws the application's short looping videos as movies of our own format
// (a folder with movie.json and PNG frames) into a resources folder.
//
//   movie-frames RESOURCES_DIR
//
// The frames are checked in; run this again after changing a drawing here.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>

namespace {

namespace fs = std::filesystem;
using Draw = std::function<void(cairo_t*, double phase)>;  // phase 0..1 over the loop

void writeMovie(const fs::path& folder, int width, int height, int fps, int frames, const Draw& draw) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "movie.json") << "{\"framesPerSecond\": " << fps << ", \"width\": " << width
                                         << ", \"height\": " << height << "}\n";
    for (int i = 0; i < frames; ++i) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        draw(cr, double(i) / frames);
        cairo_destroy(cr);
        char name[32];
        std::snprintf(name, sizeof name, "frame-%03d.png", i);
        cairo_surface_write_to_png(surface, (folder / name).c_str());
        cairo_surface_destroy(surface);
    }
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

// The smart-reply icon, 16 points at twice the scale: a speech bubble whose
// three dots light up in turn.
Draw mailReplyIcon(double ink) {
    return [ink](cairo_t* cr, double phase) {
        cairo_set_source_rgba(cr, ink, ink, ink, 1);
        cairo_set_line_width(cr, 2.5);
        roundedRect(cr, 3, 5, 26, 18, 6);
        cairo_stroke(cr);
        cairo_move_to(cr, 9, 23);
        cairo_line_to(cr, 7, 29);
        cairo_line_to(cr, 14, 23);
        cairo_stroke(cr);
        for (int dot = 0; dot < 3; ++dot) {
            double lit = 0.5 + 0.5 * std::cos(2 * std::numbers::pi * (phase - dot / 3.0));
            cairo_set_source_rgba(cr, 0.36, 0.42, 0.98, 0.35 + 0.65 * lit);
            cairo_arc(cr, 10 + dot * 6, 14, 1.5 + lit, 0, 2 * std::numbers::pi);
            cairo_fill(cr);
        }
    };
}

// Onboarding's first step: a text field where an underline draws itself
// under a word and a card with the correction rises over it.
Draw onboardingStep(bool older) {
    return [older](cairo_t* cr, double phase) {
        cairo_set_source_rgb(cr, older ? 0.93 : 0.95, older ? 0.94 : 0.96, 0.98);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        roundedRect(cr, 20, 20, 280, 160, older ? 6 : 12);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.78, 0.80, 0.84);
        for (int line = 0; line < 4; ++line) {
            roundedRect(cr, 40, 44 + line * 26, line == 3 ? 150 : 240, 10, 5);
            cairo_fill(cr);
        }
        const double grow = std::min(1.0, phase * 2);
        cairo_set_source_rgb(cr, 0.91, 0.27, 0.33);
        cairo_rectangle(cr, 110, 60, 70 * grow, 3);
        cairo_fill(cr);
        if (phase > 0.5) {
            const double rise = (phase - 0.5) * 2;
            cairo_set_source_rgba(cr, 0.36, 0.42, 0.98, rise);
            roundedRect(cr, 100, 120 - 20 * rise, 120, 34, 8);
            cairo_fill(cr);
        }
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: movie-frames RESOURCES_DIR\n");
        return 2;
    }
    const fs::path resources = argv[1];
    writeMovie(resources / "mail_reply_icon_light.mov", 32, 32, 12, 12, mailReplyIcon(0.15));
    writeMovie(resources / "mail_reply_icon_dark.mov", 32, 32, 12, 12, mailReplyIcon(0.92));
    writeMovie(resources / "onboarding_step_1.mp4", 320, 200, 12, 24, onboardingStep(false));
    writeMovie(resources / "onboarding_step_1_ventura.mp4", 320, 200, 12, 24, onboardingStep(true));
    return 0;
}
