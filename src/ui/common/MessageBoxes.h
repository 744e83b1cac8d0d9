#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// Every message the program shows: a modal box with an OK button only.
struct ShownMessage
{
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// The application title, the default title of every message.
QString applicationTitle();

void showMessage(QWidget *parent, const QString &text, const QString &title = applicationTitle(),
                 QMessageBox::Icon icon = QMessageBox::NoIcon);

// Tests take the messages instead of the user: while a sink is set, showMessage
// hands each message to it and opens no box. Pass nullptr to show boxes again.
void setMessageSink(std::function<void(const ShownMessage &)> sink);
