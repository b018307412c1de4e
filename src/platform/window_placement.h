#pragma once

// The edge that centres a window of window_size on a screen of screen_size: half the screen
// minus half the window, computed as a fraction and truncated toward zero, so a 799-pixel screen
// gives 0 (-0.5), not -1. A window larger than the screen gets a negative edge.
constexpr int centred_edge(int screen_size, int window_size)
{
    return static_cast<int>(screen_size / 2.0 - window_size / 2.0);
}
