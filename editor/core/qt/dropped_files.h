// SPDX-License-Identifier: GPL-3.0-or-later
// The files a drag carries: its local file addresses, as paths.
#pragma once

#include <QMimeData>
#include <QUrl>

#include <string>
#include <vector>

namespace quillbox {

inline std::vector<std::string> DroppedFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
    return files;
}

} // namespace quillbox
