// SPDX-License-Identifier: GPL-3.0-or-later
// What the open and save dialogs share: their filters, shown as the program's own texts
// while the file list uses each filter's masks, and their size, kept in the settings.
#pragma once

#include <QStringList>

class QFileDialog;

namespace quillbox {

struct Settings;

// Shows texts as the dialog's filters, selects the one at index (1-based) and lists the
// files its masks name; a filter the user picks lists the files of its own masks. Qt reads
// no masks out of the texts, so a text shows as it is, with nothing appended.
void UseFileFilters(QFileDialog* dialog, const QStringList& texts, int index);

// The 1-based index of the filter the dialog shows among texts.
int ShownFilterIndex(const QFileDialog* dialog, const QStringList& texts);

// Gives the dialog the size the settings keep for file dialogs.
void SizeFileDialog(QFileDialog* dialog, const Settings& settings);
// Keeps the dialog's size in the settings for the next file dialog.
void KeepFileDialogSize(const QFileDialog* dialog, Settings& settings);

} // namespace quillbox
