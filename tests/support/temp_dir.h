// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh temporary directory per test, removed afterwards, with small file helpers
// shared by the tests of every program.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace testsupport {

// Owns its folder for the length of one scope. Copying is disabled because the first copy
// destroyed would delete the folder under the other.
class TempDir {
public:
    TempDir() {
        // Not const: mkdtemp overwrites the six X characters in this buffer with the name it
        // chose.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillbox-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error_code remove_all reports a file system error here instead of throwing,
        // which would end the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The names in a folder, sorted.
// Writes all of bytes to fd (a pipe's end, say), then closes it.
inline void WriteAllAndClose(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put <= 0) break;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    ::close(fd);
}

// The names in a folder, sorted.
inline std::vector<std::string> NamesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so tests could not compare lists without this.
    std::sort(names.begin(), names.end());
    return names;
}

// The inode a path names (0 when it names nothing): a file that keeps its identity keeps it.
inline ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A file that cannot be opened reads as "", the same as an empty one.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace testsupport
