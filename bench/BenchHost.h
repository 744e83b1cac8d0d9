#pragma once

#include "core/roster/RosterModel.h"
#include "ui/common/RosterHost.h"

#include <QString>

#include <utility>

// What a window under measure reads of the main window: a roster loaded once, a
// program folder, the thresholds; nothing is asked and nothing reloads.
class BenchHost : public RosterHost
{
public:
    BenchHost(const RosterModel &model, QString programDir, QString numIdMax = QString(),
              QString numIdMaxRex = QString())
        : m_model(model)
        , m_programDir(std::move(programDir))
        , m_numIdMax(std::move(numIdMax))
        , m_numIdMaxRex(std::move(numIdMaxRex))
    {
    }
    const RosterModel &model() const override { return m_model; }
    const QString &programDir() const override { return m_programDir; }
    const QString &numIdMax() const override { return m_numIdMax; }
    const QString &numIdMaxRex() const override { return m_numIdMaxRex; }
    QString shownNewFolder() const override { return QString(); }
    QString shownOldFolder() const override { return QString(); }
    void showPlayerInSlot(int, int) override {}
    void reloadAfterWrite(const Settled &, Selections) override {}

protected:
    bool settlePlayerOneEdits() override { return true; }

private:
    const RosterModel &m_model;
    QString m_programDir;
    QString m_numIdMax;
    QString m_numIdMaxRex;
};
