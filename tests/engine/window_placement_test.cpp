/*
 * Checks that a window's edge is half of what the screen has left over, negative when the window
 * is the larger.
 */
#include "core/config.h"
#include "platform/window_placement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, CentresAndTruncatesTowardZero)
{
    // A screen of 597 against a height of 600 gives -3 / 2 = -1, where rounding down would give
    // -2.
    const struct
    {
        int screen;
        int window;
        int edge;
    } table[] = {
        {1440, config::WINDOW_WIDTH, 320}, {900, config::WINDOW_HEIGHT, 150},
        {1366, config::WINDOW_WIDTH, 283}, {768, config::WINDOW_HEIGHT, 84},
        {799, config::WINDOW_WIDTH, 0},    {700, config::WINDOW_WIDTH, -50},
        {599, config::WINDOW_HEIGHT, 0},   {597, config::WINDOW_HEIGHT, -1},
        {800, config::WINDOW_WIDTH, 0},
    };
    for (const auto& row : table)
        EXPECT_EQ(centred_edge(row.screen, row.window), row.edge)
            << row.screen << " " << row.window;
}
