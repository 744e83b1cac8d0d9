#include "ui/common/FontDatabaseLoad.h"

#include <QFontDatabase>
#include <QStringList>

// Asking for the families fills the list; the answer itself is not needed.
FontDatabaseLoad::FontDatabaseLoad()
    : BackgroundWork([] { QFontDatabase::families(); })
{
}
