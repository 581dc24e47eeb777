// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/core/qt/file_dialog_filters.h"
#include "editor/core/qt/on_screen.h"

#include "editor/core/file_filters.h"
#include "editor/core/settings_state.h"

#include <QFileDialog>
#include <QFileSystemModel>

#include <string>
#include <vector>

namespace quillbox {

namespace {

// Puts the program's own filter texts into a Qt file dialog and sets the masks on the dialog's
// file system model itself. At set-up and at each later pick, the text shown is turned into a
// 1-based index, and that into masks. The dialog's size passes to and from the settings.
std::vector<std::string> Texts(const QStringList& texts) {
    std::vector<std::string> out;
    for (const QString& text : texts)
        out.push_back(text.toStdString());
    return out;
}

// The file list's masks for the filter at index, without regard to case.
void ListFilesOf(QFileDialog* dialog, int index) {
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (!model) return;
    QStringList masks;
    for (const std::string& mask : FilterMasks(index))
        masks << QString::fromStdString(mask);
    model->setFilter(model->filter() & ~QDir::CaseSensitive);
    // Files that match no mask are hidden, not just greyed out.
    model->setNameFilterDisables(false);
    model->setNameFilters(masks);
}

} // namespace

void UseFileFilters(QFileDialog* dialog, const QStringList& texts, int index) {
    dialog->setNameFilters(texts);
    // With three texts, 3 selects the last; 0 or 4 leaves the dialog's own selection.
    if (index >= 1 && index <= texts.size())
        dialog->selectNameFilter(dialog->nameFilters().at(index - 1));
    // Read back from the dialog, so the list matches the filter shown even when index was out of
    // range.
    ListFilesOf(dialog, ShownFilterIndex(dialog, texts));
    // Qt sets its own reading of the text's masks first; these replace them.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [dialog, all = Texts(texts)](const QString& text) {
                         ListFilesOf(dialog, FilterIndexOfText(text.toStdString(), all));
                     });
}

int ShownFilterIndex(const QFileDialog* dialog, const QStringList& texts) {
    return FilterIndexOfText(dialog->selectedNameFilter().toStdString(), Texts(texts));
}

void SizeFileDialog(QFileDialog* dialog, const Settings& settings) {
    dialog->resize(settings.FileDialogWidth, settings.FileDialogHeight);
    // Fitting waits for the Show event, so a stored size too large for the screen is shrunk then.
    KeepOnFrameScreen(dialog);
}

void KeepFileDialogSize(const QFileDialog* dialog, Settings& settings) {
    settings.FileDialogWidth = dialog->width();
    settings.FileDialogHeight = dialog->height();
}

} // namespace quillbox
