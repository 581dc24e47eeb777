// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the plain listing's text goes. A write that fails is never passed over: it ends
// the run with the file error (errno, "writing", the output's name), as any other failing
// file operation does.

#include <string>
#include <string_view>

namespace foliscan {

class PlainOutput {
public:
    virtual ~PlainOutput() = default;
    // Writes all the bytes or throws dossvc::FileError.
    virtual void Write(std::string_view bytes) = 0;
};

// An open file descriptor (standard output in the program), written with write(2); an
// interrupted or partial write goes on with the rest.
class DescriptorOutput : public PlainOutput {
public:
    DescriptorOutput(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    void Write(std::string_view bytes) override;

private:
    int fd_;
    std::string name_; // for the error report: "standard output"
};

} // namespace foliscan
