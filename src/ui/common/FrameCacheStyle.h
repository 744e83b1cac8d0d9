#pragma once

#include <QImage>
#include <QProxyStyle>
#include <QStyleOptionFrame>

#include <map>
#include <tuple>

// The application's style, except that the panel of a line edit (its ground and its
// frame) is drawn once for each size, state and set of colours and over the same
// pixels, and copied from then on: its antialiased outline costs more than all the rest
// of a line edit's painting, and a window with hundreds of them (the comparison grid)
// would spend most of its first paint on it. A copy is used only where it gives the
// very pixels that drawing would: over the same pixels as the first time, on a plain
// raster image; anywhere else the panel is drawn as usual.
class FrameCacheStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    // One instance for the application, deleted with it.
    static FrameCacheStyle *shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

private:
    FrameCacheStyle();

    // What a line edit's panel or frame is drawn from: which of the two, the option's
    // size, state and frame, the window, highlight and base colours, the painter's brush
    // and hints.
    using Key =
        std::tuple<int, int, int, unsigned, int, int, unsigned, QRgb, QRgb, QRgb, QRgb, int, int>;

    struct Drawn
    {
        QImage before; // the pixels the frame was drawn over
        QImage after;  // the same pixels with the frame
    };

    static QImage *rasterTarget(const QPainter *painter);
    static Key keyOf(PrimitiveElement element, const QStyleOptionFrame &option,
                     const QPainter *painter);
    void drawOnto(QImage &image, PrimitiveElement element, const QStyleOptionFrame &option,
                  const QPainter *painter, const QWidget *widget) const;

    mutable std::map<Key, Drawn> m_frames;
};
