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

// A question with the buttons "Sì" and "No" (the default), for a step that cannot be
// taken back by the same button; true for "Sì".
bool askYesNo(QWidget *parent, const QString &text, const QString &title = applicationTitle());

// Tests answer the questions instead of the user: while an answerer is set, askYesNo
// hands each question to it and returns its answer. Pass nullptr to ask again.
void setQuestionAnswerer(std::function<bool(const QString &)> answerer);

// Tests take the messages instead of the user: while a sink is set, showMessage
// hands each message to it and opens no box. Pass nullptr to show boxes again.
void setMessageSink(std::function<void(const ShownMessage &)> sink);
