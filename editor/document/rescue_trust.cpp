// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/rescue_trust.h"

#include "editor/document/document_file.h"
#include "editor/document/document_texts.h"
#include "safe_replace/open_regular.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillbox {

const char* ReasonText(Distrust why) {
    switch (why) {
    case Distrust::Link:
        return document_text::kLinkReason;
    case Distrust::NotAFolder:
        return document_text::kNotAFolderReason;
    case Distrust::NotAFile:
        return kNotARegularFileText;
    case Distrust::OtherOwner:
        return document_text::kOtherOwnerReason;
    case Distrust::OpenToOthers:
        return document_text::kOpenToOthersReason;
    // None and Unreadable have no words here; for Unreadable the cause is the errno kept in
    // Opened::error.
    default:
        return "";
    }
}

std::string Named(const std::string& path, const char* reason) {
    return path + ": " + reason;
}

Opened OpenOwn(int at, const std::string& name, bool folder, bool othersMayWrite) {
    // O_NONBLOCK lets a pipe with no writer open at once instead of hanging, so that the fstat
    // below can turn it down as NotAFile.
    const int flags =
        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (folder ? O_DIRECTORY : 0);
    const int fd = ::openat(at, name.c_str(), flags);
    if (fd < 0) {
        // Saved first, because fstatat may overwrite errno.
        const int error = errno;
        struct stat st {};
        // The open has already failed, so this look by name only picks the reason: ENOTDIR alone
        // would not tell a link from a plain file.
        if (::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(st.st_mode)) return {-1, Distrust::Link, error};
            if (folder && !S_ISDIR(st.st_mode)) return {-1, Distrust::NotAFolder, error};
        }
        return {-1, Distrust::Unreadable, error};
    }
    struct stat st {};
    Distrust why = Distrust::None;
    int error = 0;
    // The first check that fails gives the reason, so another user's folder with mode 0775 is
    // OtherOwner, not OpenToOthers. Write bits are tested on folders only; a file that passes has
    // O_NONBLOCK cleared, as only the open needed it.
    if (::fstat(fd, &st) != 0)
        why = Distrust::Unreadable, error = errno;
    else if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        why = folder ? Distrust::NotAFolder : Distrust::NotAFile;
    else if (st.st_uid != ::geteuid())
        why = Distrust::OtherOwner;
    else if (folder && !othersMayWrite && (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        why = Distrust::OpenToOthers;
    else if (!folder && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        why = Distrust::Unreadable, error = errno;
    // The descriptor passes to the caller, who must close it; after a refusal it is closed here.
    if (why == Distrust::None) return {fd, why, 0};
    ::close(fd);
    return {-1, why, error};
}

std::optional<std::string> UntrustedDocument(const std::string& path) {
    const int fd = safereplace::OpenRegular(safereplace::SystemFiles(), path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EINVAL || errno == EISDIR) return Named(path, kNotARegularFileText);
        return std::nullopt; // missing, or unreadable: the save says why
    }
    struct stat st {};
    // A failed fstat leaves this false, so a document whose owner cannot be read is refused.
    const bool own = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
    ::close(fd);
    if (own) return std::nullopt;
    return Named(path, document_text::kOtherOwnerReason);
}

} // namespace quillbox
