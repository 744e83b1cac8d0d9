#include "core/settings/Language.h"
#include "ui/anteprima/FrmAnteprima.h"
#include "ui/common/MessageBoxes.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

// Widget tests run on real Qt widgets; the platform comes from QT_QPA_PLATFORM
// (offscreen unless told otherwise), the language from QUADRIVIO_TEST_LANGUAGE (Italian,
// the program's own, unless told otherwise).
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Also when CTest lists the tests, outside the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString language = qEnvironmentVariable("QUADRIVIO_TEST_LANGUAGE");
    if (!language.isEmpty() && !setLanguage(language)) {
        std::fprintf(stderr, "No translation for QUADRIVIO_TEST_LANGUAGE=%s\n",
                     qPrintable(language));
        return 1;
    }
    // The previews before the league-wide writes would wait for a user: unless a
    // test answers them itself, they go ahead, as "Procedi" does.
    setPreviewAnswer([](const QString &, const WritePreview &) { return true; });
    // A question about unsaved edits is answered "No", which goes on as before the
    // question was there.
    setQuestionSink([](const ShownMessage &) { return Reply::No; });
    return RUN_ALL_TESTS();
}
