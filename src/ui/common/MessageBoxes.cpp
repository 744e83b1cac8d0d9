#include "ui/common/MessageBoxes.h"

#include <QCoreApplication>
#include <QPushButton>

#include <utility>

namespace {

// The texts of this file, in the translations' context MessageBoxes.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(MessageBoxes)
};

std::function<void(const ShownMessage &)> &messageSink()
{
    static std::function<void(const ShownMessage &)> sink;
    return sink;
}

QuestionSink &questionSink()
{
    static QuestionSink sink;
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

Reply askQuestion(QWidget *parent, const QString &text, const QString &title)
{
    if (questionSink())
        return questionSink()(ShownMessage{text, title, QMessageBox::Question});
    QMessageBox box(QMessageBox::Question, title, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    // Set here: the standard buttons would speak the language of Qt's translations, which
    // the program does not install; these speak the program's.
    box.button(QMessageBox::Yes)->setText(Text::tr("Sì"));
    box.button(QMessageBox::No)->setText(Text::tr("No"));
    box.button(QMessageBox::Cancel)->setText(Text::tr("Annulla"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Reply::Yes;
    case QMessageBox::No:
        return Reply::No;
    default:
        return Reply::Cancel;
    }
}

QuestionSink setQuestionSink(QuestionSink sink)
{
    return std::exchange(questionSink(), std::move(sink));
}

bool askYesNo(QWidget *parent, const QString &text, const QString &title)
{
    if (questionSink())
        return questionSink()(ShownMessage{text, title, QMessageBox::Question}) == Reply::Yes;
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(Text::tr("Sì"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(Text::tr("No"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
