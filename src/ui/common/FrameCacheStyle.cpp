#include "ui/common/FrameCacheStyle.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>

#include <cmath>
#include <cstring>

namespace {

// More than any window needs; past it the frames are drawn afresh and kept again.
constexpr std::size_t MostFrames = 64;

bool samePixels(const QImage &image, const QRect &place, const QImage &part)
{
    if (part.format() != image.format() || part.size() != place.size())
        return false;
    const auto rowBytes = static_cast<std::size_t>(place.width()) * 4;
    for (int y = 0; y < place.height(); ++y) {
        const uchar *row = image.constScanLine(place.top() + y) + place.left() * 4;
        if (std::memcmp(row, part.constScanLine(y), rowBytes) != 0)
            return false;
    }
    return true;
}

// The pixels as they are, within the painter's clip.
void putPixels(QPainter *painter, const QPoint &at, const QImage &pixels)
{
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(at, pixels);
    painter->restore();
}

} // namespace

FrameCacheStyle::FrameCacheStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

FrameCacheStyle *FrameCacheStyle::shared()
{
    static QPointer<FrameCacheStyle> style;
    if (!style) {
        style = new FrameCacheStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

QImage *FrameCacheStyle::rasterTarget(const QPainter *painter)
{
    QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(engine->paintDevice());
    const QTransform t = painter->deviceTransform();
    const Qt::BrushStyle brush = painter->brush().style();
    const bool plain = image->depth() == 32 && image->devicePixelRatio() == 1 &&
                       t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
                       t.dy() == std::floor(t.dy()) && painter->opacity() == 1 &&
                       painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
                       (brush == Qt::NoBrush || brush == Qt::SolidPattern);
    return plain ? image : nullptr;
}

FrameCacheStyle::Key FrameCacheStyle::keyOf(PrimitiveElement element,
                                            const QStyleOptionFrame &option,
                                            const QPainter *painter)
{
    const QPalette &p = option.palette;
    const QBrush &brush = painter->brush();
    return {static_cast<int>(element),
            option.rect.width(),
            option.rect.height(),
            static_cast<unsigned>(option.state.toInt()),
            option.lineWidth,
            option.midLineWidth,
            static_cast<unsigned>(option.features.toInt()),
            p.window().color().rgba(),
            p.highlight().color().rgba(),
            p.base().color().rgba(),
            brush.style() == Qt::NoBrush ? 0U : brush.color().rgba(),
            static_cast<int>(brush.style()),
            painter->renderHints().toInt()};
}

void FrameCacheStyle::drawOnto(QImage &image, PrimitiveElement element,
                               const QStyleOptionFrame &option, const QPainter *painter,
                               const QWidget *widget) const
{
    QPainter onImage(&image);
    onImage.setBrush(painter->brush());
    onImage.setRenderHints(painter->renderHints());
    QStyleOptionFrame atOrigin = option;
    atOrigin.rect.moveTopLeft(QPoint(0, 0));
    QProxyStyle::drawPrimitive(element, &atOrigin, &onImage, widget);
}

void FrameCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    const bool lineEdit = element == PE_PanelLineEdit || element == PE_FrameLineEdit;
    QImage *target = lineEdit && frame ? rasterTarget(painter) : nullptr;
    const QPalette &p = option->palette;
    const QRect place = painter->deviceTransform().mapRect(option->rect);
    if (!target || option->rect.isEmpty() || !target->rect().contains(place) ||
        p.window().style() != Qt::SolidPattern || p.highlight().style() != Qt::SolidPattern ||
        p.base().style() != Qt::SolidPattern) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const Key key = keyOf(element, *frame, painter);
    if (const auto found = m_frames.find(key);
        found != m_frames.end() && samePixels(*target, place, found->second.before)) {
        putPixels(painter, option->rect.topLeft(), found->second.after);
        return;
    }
    if (m_frames.size() >= MostFrames)
        m_frames.clear();
    Drawn drawn{target->copy(place), {}};
    drawn.after = drawn.before.copy();
    drawOnto(drawn.after, element, *frame, painter, widget);
    putPixels(painter, option->rect.topLeft(), drawn.after);
    m_frames.insert_or_assign(key, std::move(drawn));
}
