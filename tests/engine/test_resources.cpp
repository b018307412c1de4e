/*
 * Writes JSON files below the temporary home, making the folders they need, while the constructor
 * and destructor switch the resource base there and back.
 */
#include "test_resources.h"

#include "platform/locations.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {
void write_json(const fs::path& file, const nlohmann::ordered_json& content)
{
    fs::create_directories(file.parent_path());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test reads it.
    std::ofstream(file) << content.dump();
}
} // namespace

TestResources::TestResources()
{
    locations::set_resource_base(home.path());
}

TestResources::~TestResources()
{
    locations::set_resource_base({});
}

void TestResources::write_word_list(std::string_view name, int version,
                                    const nlohmann::ordered_json& data) const
{
    write_json(home.path() / "assets" / name, {{"version", version}, {"data", data}});
}

void TestResources::write_nouns(const nlohmann::ordered_json& nouns) const
{
    write_json(home.path() / "nouns" / "nouns.dat", nouns);
}
