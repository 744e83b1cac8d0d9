#pragma once

#include "settings/SettingsKeys.h"

#include <QWidget>

class QLabel;
class QLineEdit;

// The main window: the two roster folders, the player slots and the comparison
// grid. Closing it ends the program.
class FrmRating : public QWidget
{
    Q_OBJECT

public:
    // programDir holds QUADRIVIO.INI and the DSN files.
    explicit FrmRating(const QString &programDir, QWidget *parent = nullptr);

    const QString &programDir() const { return m_programDir; }
    const QString &numIdMax() const { return m_numIdMax; }
    const QString &numIdMaxRex() const { return m_numIdMaxRex; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildFrame();
    void readSettings();

    QString m_programDir;
    QString m_numIdMax;
    QString m_numIdMaxRex;

    QLabel *m_label1 = nullptr;
    QLineEdit *m_oldRooster = nullptr;
    QLineEdit *m_newRooster = nullptr;
};

// "QUADRIVIO versione <major>.<minor>".
QString mainWindowTitle();
