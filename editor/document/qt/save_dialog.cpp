#include "editor/document/qt/save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "editor/core/file_filters.h"
#include "editor/core/qt/qt_text.h"
#include "editor/document/qt/editor_window_texts.h"

namespace quillbox {

namespace {

// Qt takes a filter's patterns from the parentheses closing its text; where the text does
// not end in its own pattern, the pattern is added.
QString QtFilter(const char* text, const char* pattern) {
    QString shown = QString::fromLatin1(text).trimmed();
    QString patterns = QString::fromLatin1(pattern).trimmed();
    if (shown.endsWith("(" + patterns + ")")) return shown;
    return shown + " (" + patterns + ")";
}

} // namespace

std::optional<std::string> RunSaveDialog(QWidget* parent, const std::string& fileName,
                                         int filterIndex) {
    QStringList filters;
    for (int i = 0; i < static_cast<int>(kOpenFilters.size()); ++i) {
        const auto& f = kOpenFilters[static_cast<std::size_t>(i)];
        const char* text = f.text;
        if (i + 1 == edit_text::kRtfFilterIndex) text = edit_text::kSaveRtfFilterText;
        if (i + 1 == edit_text::kBasicFilterIndex) text = edit_text::kSaveBasicFilterText;
        filters << QtFilter(text, f.pattern);
    }
    QFileDialog dialog(parent, QString::fromLatin1(edit_text::kSaveDialogTitle));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    if (!fileName.empty()) dialog.selectFile(FromPath(fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToPath(dialog.selectedFiles().first());
}

} // namespace quillbox
