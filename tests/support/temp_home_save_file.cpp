/*
 * Makes a home's save file on first request and leads callers without a fixture to the newest
 * home.
 */
#include "core/load_save.h"
#include "core/save_file.h"
#include "support/temp_home.h"

#include <stdexcept>

const std::shared_ptr<SaveFile>& TempHome::save_file()
{
    if (!home_save_file) {
        home_save_file = std::make_shared<SaveFile>(get_savefile_path());
        // Captures a plain pointer, so the callback is no further owner; the member keeps the
        // object alive until the destructor has called it.
        close_save_file = [file = home_save_file.get()] { file->close(); };
    }
    return home_save_file;
}

const std::shared_ptr<SaveFile>& home_save_file()
{
    if (!TempHome::newest)
        throw std::logic_error("no TempHome is alive");
    return TempHome::newest->save_file();
}
