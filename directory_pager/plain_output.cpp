// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_pager/plain_output.h"

#include "dos_services/program.h"

#include <cerrno>
#include <unistd.h>

namespace foliscan {

void DescriptorOutput::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO; // nothing taken: the device is not accepting bytes
            dossvc::ThrowFileError("writing", name_);
        }
        // After a partial write, say 4096 of 10000 bytes, the loop goes on with the 5904 left.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace foliscan
