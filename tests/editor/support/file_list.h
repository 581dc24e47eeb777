// SPDX-License-Identifier: GPL-3.0-or-later
// The names a file dialog's list shows, for tests of the open and save dialogs.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <QTest>

namespace quillbox::test {

// The names listed, sorted, once they are expected (the list fills in the background), or
// after a while whatever is listed.
inline QStringList ListedNames(QFileDialog* dialog, const QStringList& expected) {
    auto* view = dialog->findChild<QAbstractItemView*>("listView");
    QStringList names;
    const auto read = [&] {
        names.clear();
        QApplication::processEvents();
        for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        names.sort();
        return names == expected;
    };
    if (!QTest::qWaitFor(read)) read();
    return names;
}

} // namespace quillbox::test
