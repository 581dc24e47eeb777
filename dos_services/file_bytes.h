// The bytes of an open file in consecutive views, without a copy where the file can be
// mapped (a regular file that is not empty). Other files, and bytes added after the
// file was opened, are read into a buffer with read(2).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dossvc {

class FileBytes {
public:
    // fd and path stay the caller's and must outlive this; path names the file in errors.
    FileBytes(int fd, const std::string& path);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // The next bytes, at most n: fewer where the mapping or the buffer ends (call again
    // for more); empty only at the end of the file. The view holds until the next call.
    std::string_view Next(std::size_t n);

private:
    std::string_view ReadIntoBuffer(std::size_t n);

    int fd_;
    const std::string& path_;
    const char* map_ = nullptr;
    std::size_t mapSize_ = 0;
    std::size_t mapPos_ = 0;
    std::vector<char> buffer_;
};

// One read(2) of at most n bytes, retried on EINTR; throws FileError("reading", path).
std::size_t ReadSome(int fd, char* buffer, std::size_t n, const std::string& path);

} // namespace dossvc
