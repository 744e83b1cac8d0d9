#pragma once

#include "core/statements/WritePreview.h"

#include <QDialog>

#include <functional>

class QWidget;

// The window that shows what a league-wide write will change before it runs, with
// "Procedi" (accept: write) and "Annulla" (reject: write nothing).
class FrmAnteprima : public QDialog
{
    Q_OBJECT

public:
    FrmAnteprima(const QString &title, const WritePreview &preview, QWidget *parent = nullptr);
};

// Shows the preview modally; true when the user chose "Procedi".
bool confirmWrite(QWidget *parent, const QString &title, const WritePreview &preview);

// Tests answer in the user's place: while an answer is set, confirmWrite hands it the
// preview and opens no window. Pass nullptr to show the window again.
void setPreviewAnswer(std::function<bool(const QString &title, const WritePreview &)> answer);
