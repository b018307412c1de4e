#pragma once

#include "support/temp_home.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

// A temporary home that also serves as the resource base: tests write the word-list files and
// the noun list they need into it. Restores the default resource base afterwards.
class TestResources
{
public:
    TestResources();
    ~TestResources();
    TestResources(const TestResources&) = delete;
    TestResources& operator=(const TestResources&) = delete;

    // assets/<name>: {"version": version, "data": data}.
    void write_word_list(std::string_view name, int version,
                         const nlohmann::ordered_json& data) const;
    // nouns/nouns.dat: an object mapping letters to arrays of nouns.
    void write_nouns(const nlohmann::ordered_json& nouns) const;

    const std::filesystem::path& path() const { return home.path(); }

private:
    TempHome home;
};
