// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/font_dialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

namespace quillbox {

namespace {

// Qt's own font dialog lists fonts of any writing system until its writing-system box
// says otherwise; the box is set to Latin, the characters a document shows, and held there.
void OfferLatinFontsOnly(QFontDialog& dialog) {
    const QString latin = QFontDatabase::writingSystemName(QFontDatabase::Latin);
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
        const int at = box->findText(latin);
        if (at < 0) continue;
        box->setCurrentIndex(at);
        box->setEnabled(false);
        return;
    }
}

} // namespace

std::optional<QFont> AskFont(QWidget* parent, const QFont& initial) {
    QFontDialog dialog(initial, parent);
    dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::MonospacedFonts |
                      QFontDialog::ProportionalFonts);
    OfferLatinFontsOnly(dialog);
    // The list holds the fonts themselves, not the names fontconfig maps onto them
    // ("Courier New" is Liberation Mono here): it starts on the font the window shows.
    QFont shown = initial;
    shown.setFamily(QFontInfo(initial).family());
    dialog.setCurrentFont(shown);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}

} // namespace quillbox
