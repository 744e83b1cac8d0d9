#pragma once

#include <functional>
#include <vector>

class FrmRating;
class QWidget;

// One picture: opens a window in a typical state. The main window itself is
// returned as it is; any other window is made for the picture and deleted after.
struct Screen
{
    std::function<QWidget *(FrmRating &)> open;
};

const std::vector<Screen> &screens();
