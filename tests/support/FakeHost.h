#pragma once

#include "core/readers/RosterLoader.h"
#include "core/settings/SettingsKeys.h"
#include "ui/common/RosterHost.h"

#include "League.h"

#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The host of a child window in its tests, without a main window: a model given as
// is, or the rosters of a league loaded as the main window loads them. It records
// every reload, every settling of player 1's edits and every player it is asked to
// show and, over a league, reads the folders again on a reload. It has no player 1,
// so settling always goes on.
class FakeHost : public RosterHost
{
public:
    FakeHost(RosterModel model, QString programDir, QString numIdMax = QStringLiteral("3061"))
        : m_model(std::move(model))
        , m_programDir(std::move(programDir))
        , m_numIdMax(std::move(numIdMax))
        , m_numIdMaxRex(QStringLiteral("937"))
    {
    }

    // The rosters that the league's settings name, loaded; NumIdMax from them too.
    explicit FakeHost(const League &league)
        : m_programDir(league.dir.path())
        , m_numIdMax(readSetting(Settings::NumIdMax, league.ini()))
        , m_numIdMaxRex(readSetting(Settings::NumIdMaxRex, league.ini()))
        , m_paths{readSetting(Settings::DirNuovo, league.ini()),
                  readSetting(Settings::DirVecchio, league.ini()), league.dir.path()}
    {
        load();
        EXPECT_FALSE(m_model.newRosterDir().isEmpty()) << "the league did not load";
    }

    const RosterModel &model() const override { return m_model; }
    const QString &programDir() const override { return m_programDir; }
    const QString &numIdMax() const override { return m_numIdMax; }
    const QString &numIdMaxRex() const override { return m_numIdMaxRex; }
    QString shownNewFolder() const override
    {
        return shownFolder.isEmpty() ? m_model.newRosterDir() : shownFolder;
    }
    QString shownOldFolder() const override { return m_paths.oldDir; }
    void showPlayerInSlot(int slot, int recordIndex) override
    {
        shownPlayers.emplace_back(slot, recordIndex);
    }
    void reloadAfterWrite(const Settled &, Selections selections) override
    {
        reloads.push_back(selections);
        if (!m_paths.newDir.isEmpty())
            load();
    }

    std::vector<Selections> reloads;
    std::vector<std::pair<int, int>> shownPlayers; // (slot, recordIndex), in order
    QString shownFolder; // what the "Nuovo" box would show; the loaded folder when empty
    int settled = 0;     // how many times an action settled player 1's edits

protected:
    bool settlePlayerOneEdits() override
    {
        ++settled;
        return true;
    }

private:
    // As the main window: a missing table or a failing load keeps the model.
    void load()
    {
        try {
            if (std::optional<LoadResult> loaded = loadRosters(m_paths))
                m_model = std::move(loaded->model);
        } catch (const LoadError &) {
        }
    }

    RosterModel m_model;
    QString m_programDir;
    QString m_numIdMax;
    QString m_numIdMaxRex;
    RosterPaths m_paths;
};
