#pragma once

#include "core/save_data.h"

#include <nlohmann/json.hpp>

// Everything the save file gives back, as JSON, to compare a file's content across versions of
// the program: "last_user" and every learner in file order with its fields, its list versions,
// the words of its four stores in store order with every key of their entries, and for each
// vocabulary and learned word whether its entry is the very entry of an earlier store. Reads
// every learner's stores.
nlohmann::ordered_json dump_save_data(const SaveData& data);
