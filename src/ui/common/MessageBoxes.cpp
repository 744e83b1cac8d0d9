#include "ui/common/MessageBoxes.h"

#include <QPushButton>

namespace {
std::function<void(const ShownMessage &)> &messageSink()
{
    static std::function<void(const ShownMessage &)> sink;
    return sink;
}

std::function<bool(const QString &)> &questionAnswerer()
{
    static std::function<bool(const QString &)> answerer;
    return answerer;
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

bool askYesNo(QWidget *parent, const QString &text, const QString &title)
{
    if (questionAnswerer())
        return questionAnswerer()(text);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QString::fromUtf8("Sì"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void setQuestionAnswerer(std::function<bool(const QString &)> answerer)
{
    questionAnswerer() = std::move(answerer);
}
