#pragma once

#include "core/statements/BulkUpdate.h"
#include "ui/common/RosterHost.h"

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QRadioButton;

// "Modifiche Globali": one rating column of the new roster changed for every player,
// or for those of a primary and/or secondary position, with one UPDATE. Opened
// modally by the main window; after each update its host reloads the rosters and
// keeps the selections.
class FrmGlobali : public QDialog
{
    Q_OBJECT

public:
    explicit FrmGlobali(RosterHost &host, QWidget *parent = nullptr);

    // The window's current choices.
    BulkUpdate chosenUpdate() const;
    // "Aggiorna": builds and writes the statement, then has the host reload.
    void Aggiorna();

private:
    void buildImpostazioni();
    void buildSettaggi();
    void setInitialChoices();
    void showTipologia(int k);

    RosterHost &m_host;
    std::vector<BulkRatingChoice> m_ratings;

    QComboBox *m_cbRatings = nullptr;
    QComboBox *m_cbPos1 = nullptr;
    QComboBox *m_cbPos2 = nullptr;
    std::array<QRadioButton *, 2> m_optTipologia{};
    QGroupBox *m_fAssegna = nullptr;
    QGroupBox *m_fRipro = nullptr;
    QComboBox *m_cbValore = nullptr;
    QRadioButton *m_optKonst = nullptr;
    QRadioButton *m_optPerc = nullptr;
    QComboBox *m_cmbMinOri = nullptr;
    QComboBox *m_cmbMaxOri = nullptr;
    QComboBox *m_cmbMinNew = nullptr;
    QComboBox *m_cmbMaxNew = nullptr;
};
