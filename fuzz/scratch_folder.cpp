/*
 * Makes a uniquely named directory for fuzz inputs, writes and reads files in it, and removes the
 * whole tree on destruction.
 */
#include "scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {
fs::path make_root()
{
    const fs::path memory = "/dev/shm";
    std::error_code error;
    // The error-code overload makes a missing /dev/shm count as "not a directory" instead of
    // throwing.
    const fs::path parent = fs::is_directory(memory, error) ? memory : fs::temp_directory_path();
    std::string pattern = (parent / "quillby-fuzz-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so afterwards `pattern` holds the real folder name.
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    return pattern;
}
} // namespace

ScratchFolder::ScratchFolder()
    : root(make_root())
{ }

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

fs::path ScratchFolder::write(std::string_view relative, const std::uint8_t* data,
                              std::size_t size) const
{
    const fs::path file = root / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffered bytes, so a late failure such as a full disk still reaches the
    // check below.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::string ScratchFolder::read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ScratchFolder::empty(std::string_view relative) const
{
    const fs::path folder = root / relative;
    std::error_code ignored;
    // A folder that does not exist yields an end iterator, so the loop does nothing.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored))
        fs::remove_all(entry.path(), ignored);
}
