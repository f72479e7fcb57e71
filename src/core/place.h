#pragma once
// Where a control stands on a window, in twips as the layout tables give it.

namespace tav {

// A place on a window in twips: left, top, width, height.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

// The top-left corner of a control in twips.
struct Point {
    int left;
    int top;
};

} // namespace tav
