#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// Every message the program shows: a modal box with an OK button only, or for a
// question the buttons "Sì", "No" and "Annulla".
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

// The answers to a question; Cancel also when the box is closed or Esc is pressed.
enum class Reply { Yes, No, Cancel };

// Asks with "Sì" (the default button), "No" and "Annulla".
Reply askQuestion(QWidget *parent, const QString &text, const QString &title = applicationTitle());

// A question with the buttons "Sì" and "No" (the default), for a step that cannot be
// taken back by the same button; true for "Sì".
bool askYesNo(QWidget *parent, const QString &text, const QString &title = applicationTitle());

// Tests answer the questions: while a sink is set, askQuestion and askYesNo hand each
// question to it and return its answer (for askYesNo, true for Reply::Yes), opening no
// box. Pass nullptr to ask the user again. Returns the sink that was set before.
using QuestionSink = std::function<Reply(const ShownMessage &)>;
QuestionSink setQuestionSink(QuestionSink sink);
