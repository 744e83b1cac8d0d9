#pragma once

#include "core/settings/Language.h"

#include <QString>

#include <gtest/gtest.h>

// The program's texts in `language` while this lives, for a window made meanwhile;
// then again in the language the tests run in (QUADRIVIO_TEST_LANGUAGE, else Italian).
class InLanguage
{
public:
    explicit InLanguage(const char *language)
    {
        EXPECT_TRUE(setLanguage(QLatin1String(language))) << language;
    }
    ~InLanguage()
    {
        const QString running = qEnvironmentVariable("QUADRIVIO_TEST_LANGUAGE");
        setLanguage(running.isEmpty() ? QLatin1String(Language::Italian) : running);
    }
    InLanguage(const InLanguage &) = delete;
    InLanguage &operator=(const InLanguage &) = delete;
};
