#include "ui/anteprima/FrmAnteprima.h"

#include "ui/common/Controls.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

std::function<bool(const QString &, const WritePreview &)> &previewAnswer()
{
    static std::function<bool(const QString &, const WritePreview &)> answer;
    return answer;
}

constexpr int Width = 7200;
constexpr int Height = 6000;
constexpr int Margin = 120;
constexpr int ButtonWidth = 1455;
constexpr int ButtonHeight = 495;

} // namespace

FrmAnteprima::FrmAnteprima(const QString &title, const WritePreview &preview, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAnteprima"));
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsSize(Width, Height));

    const int inner = Width - 2 * Margin;
    QLabel *summary =
        controls::label(this, "lRiepilogo", QString(), twipsRect(Margin, Margin, inner, 660));
    summary->setText(preview.summary);
    summary->setWordWrap(true);
    QFont bold = summary->font();
    bold.setBold(true);
    summary->setFont(bold);

    QLabel *warning =
        controls::label(this, "lAvviso", QString(), twipsRect(Margin, Margin + 690, inner, 480));
    warning->setText(preview.warning);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: #b00000;"));

    const int detailsTop = Margin + 1200;
    const int buttonsTop = Height - Margin - ButtonHeight;
    auto *details = new QPlainTextEdit(this);
    details->setObjectName(QStringLiteral("tDettagli"));
    details->setReadOnly(true);
    details->setLineWrapMode(QPlainTextEdit::NoWrap);
    details->setPlainText(preview.lines.join(QLatin1Char('\n')));
    details->setGeometry(twipsRect(Margin, detailsTop, inner, buttonsTop - Margin - detailsTop));

    QPushButton *proceed = controls::dialogButton(
        this, "pProcedi", tr("Procedi"),
        twipsRect(Width / 2 - Margin - ButtonWidth, buttonsTop, ButtonWidth, ButtonHeight));
    QPushButton *cancel = controls::dialogButton(
        this, "pAnnulla", tr("Annulla"),
        twipsRect(Width / 2 + Margin, buttonsTop, ButtonWidth, ButtonHeight));
    connect(proceed, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing is written unless the user asks for it: Enter and Esc do not write.
    cancel->setFocus();
    centreOnScreen(this);
}

bool confirmWrite(QWidget *parent, const QString &title, const WritePreview &preview)
{
    if (previewAnswer())
        return previewAnswer()(title, preview);
    FrmAnteprima window(title, preview, parent);
    return window.exec() == QDialog::Accepted;
}

void setPreviewAnswer(std::function<bool(const QString &, const WritePreview &)> answer)
{
    previewAnswer() = std::move(answer);
}
