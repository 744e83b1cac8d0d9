#include "ui/common/FontDatabaseLoad.h"

#include <QFontDatabase>
#include <QStringList>

#include <system_error>

FontDatabaseLoad::FontDatabaseLoad()
{
    try {
        // Asking for the families fills the list; the answer itself is not needed.
        m_thread = std::thread([] { QFontDatabase::families(); });
    } catch (const std::system_error &) {
        // No thread: the first text measured fills the list.
    }
}

FontDatabaseLoad::~FontDatabaseLoad()
{
    wait();
}

void FontDatabaseLoad::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
