#pragma once
// Placement of the main window on the screen.

namespace vantorell::shell {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Centres a window of the given size: x = screen width / 2 - width / 2 with each half taken
// as a whole number, the same for y.
Rect centred(int screen_width, int screen_height, int width, int height);

// The launcher's centring: a side below 100 (a window not laid out yet) becomes 1024 wide or
// 768 high before centring.
Rect centred_with_minimum(int screen_width, int screen_height, int width, int height);

}  // namespace vantorell::shell
