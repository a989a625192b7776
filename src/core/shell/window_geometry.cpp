/*
 * Computes where a window sits to be centred on the screen, with a fallback size for windows not
 * yet laid out.
 */
#include "core/shell/window_geometry.h"

namespace vantorell::shell {

Rect centred(int screen_width, int screen_height, int width, int height) {
    // Each half is rounded down, so a 1920 screen and a 1025 window give 960 - 512 = 448.
    return {screen_width / 2 - width / 2, screen_height / 2 - height / 2, width, height};
}

Rect centred_with_minimum(int screen_width, int screen_height, int width, int height) {
    if (width < 100) width = 1024;
    if (height < 100) height = 768;
    return centred(screen_width, screen_height, width, height);
}

}  // namespace vantorell::shell
