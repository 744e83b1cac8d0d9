#include "ui/common/MessageBoxes.h"

namespace {
std::function<void(const ShownMessage &)> &messageSink()
{
    static std::function<void(const ShownMessage &)> sink;
    return sink;
}
} // namespace

QString applicationTitle()
{
    return QStringLiteral("QUADRIVIO");
}

void showMessage(QWidget *parent, const QString &text, const QString &title, QMessageBox::Icon icon)
{
    if (messageSink()) {
        messageSink()(ShownMessage{text, title, icon});
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void setMessageSink(std::function<void(const ShownMessage &)> sink)
{
    messageSink() = std::move(sink);
}
