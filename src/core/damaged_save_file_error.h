#pragma once

#include "core/save_file_error.h"

// The save file is refused for what it holds: it is not a save file of ours, or it breaks the
// rules of one. Nothing in this process writes to a file once it is refused.
class DamagedSaveFileError : public SaveFileError
{
public:
    using SaveFileError::SaveFileError;
};
