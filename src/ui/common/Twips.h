#pragma once

#include <QRect>
#include <QSize>

// Layouts are given in twips; Qt's high-DPI scaling does the rest, so a pixel here
// is a logical pixel at 15 twips.
int twipsToPixels(int twips);
QRect twipsRect(int left, int top, int width, int height);
QSize twipsSize(int width, int height);
