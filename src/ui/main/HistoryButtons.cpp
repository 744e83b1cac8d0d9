#include "ui/main/HistoryButtons.h"

#include "ui/common/Controls.h"
#include "ui/common/Twips.h"
#include "ui/cronologia/FrmCronologia.h"
#include "ui/cronologia/HistoryActions.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace {

// Below "Aggiorna Percorsi" (to 1275), above the grid's headers (from 1590), and
// ending where it ends.
constexpr int StripTop = 1290;
constexpr int StripHeight = 285;

struct HistoryButton
{
    const char *name;
    const char *caption;
    const char *toolTip;
    int left;
    int width;
};

constexpr HistoryButton Buttons[] = {
    {"pAnnulla", QT_TRANSLATE_NOOP("HistoryButtons", "Annulla"),
     QT_TRANSLATE_NOOP("HistoryButtons", "Annulla l'ultima modifica scritta (Ctrl+Z)"), 7485, 1320},
    {"pRipeti", QT_TRANSLATE_NOOP("HistoryButtons", "Ripeti"),
     QT_TRANSLATE_NOOP("HistoryButtons", "Ripete l'ultima modifica annullata (Ctrl+Y)"), 8865,
     1320},
    {"pCronologia", QT_TRANSLATE_NOOP("HistoryButtons", "Cronologia"),
     QT_TRANSLATE_NOOP("HistoryButtons", "Le modifiche scritte in questo roster"), 10245, 1320},
};

} // namespace

void addHistoryButtons(QWidget *window, RosterHost &host)
{
    QPushButton *buttons[3] = {};
    for (std::size_t i = 0; i < std::size(Buttons); ++i) {
        const HistoryButton &b = Buttons[i];
        buttons[i] = controls::button(window, b.name,
                                      QCoreApplication::translate("HistoryButtons", b.caption),
                                      twipsRect(b.left, StripTop, b.width, StripHeight),
                                      QCoreApplication::translate("HistoryButtons", b.toolTip));
    }
    const auto undo = [window, &host] { moveOneStepAsked(window, host, HistoryMove::Undo); };
    const auto redo = [window, &host] { moveOneStepAsked(window, host, HistoryMove::Redo); };
    QObject::connect(buttons[0], &QPushButton::clicked, window, undo);
    QObject::connect(buttons[1], &QPushButton::clicked, window, redo);
    QObject::connect(buttons[2], &QPushButton::clicked, window, [window, &host] {
        FrmCronologia cronologia(host, window);
        cronologia.exec();
    });
    auto *undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), window);
    undoKey->setObjectName(QStringLiteral("scAnnulla"));
    QObject::connect(undoKey, &QShortcut::activated, window, undo);
    auto *redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), window);
    redoKey->setObjectName(QStringLiteral("scRipeti"));
    QObject::connect(redoKey, &QShortcut::activated, window, redo);
}
